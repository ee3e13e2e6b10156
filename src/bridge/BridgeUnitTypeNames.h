#pragma once
// Names of the bridge component types: the member name (also the name of the type's node in a
// bridge model) and the display name of BridgeUnitType_CN, which has the same values.

#include "app/BridgeUnitType.h"

#include <optional>
#include <string_view>

// The display names of the component types; each member has the value of its BridgeUnitType.
enum class BridgeUnitType_CN : int {
    上部结构 = -2,
    下部结构 = -1,
    全部 = 0,
    桩基 = 1,
    系梁 = 2,
    承台 = 3,
    墩柱 = 4,
    盖梁 = 5,
    台身 = 6,
    现浇段 = 7,
    预制梁 = 8,
    钢箱梁 = 9,
    耳墙 = 10,
    台帽 = 11,
    扩大基础 = 12,
    湿接缝 = 13,
    斜拉索 = 15,
    拱圈 = 16,
    牛腿背墙 = 17,
    肋板 = 18,
    架梁 = 19,
    桥面系 = 20,
    护栏 = 21,
};

namespace app {
// The member name ("ZJ"), or empty for a value without a member (such as 14).
std::string_view ToString(BridgeUnitType type);
std::string_view ToString(BridgeUnitState state);
// The member of that name; none for any other text.
std::optional<BridgeUnitType> ParseBridgeUnitType(std::string_view name);
} // namespace app

// The display name ("桩基"), or empty for a value without a member.
std::string_view ToString(BridgeUnitType_CN type);
// The member of that display name; none for any other text.
std::optional<BridgeUnitType_CN> ParseBridgeUnitType_CN(std::string_view name);
inline app::BridgeUnitType ToBridgeUnitType(BridgeUnitType_CN type) { return app::BridgeUnitType(int(type)); }
inline BridgeUnitType_CN ToBridgeUnitType_CN(app::BridgeUnitType type) { return BridgeUnitType_CN(int(type)); }
