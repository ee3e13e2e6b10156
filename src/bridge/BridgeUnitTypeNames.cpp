/*
 * Translates bridge component types between number, member name and display name through a single
 * table. ToString finds the row by value with ByValue, and the parse functions scan for an exact,
 * case-sensitive text. Both enums use the same numbers, so each row serves both.
 */
#include "BridgeUnitTypeNames.h"

#include <array>

namespace {

struct TypeName {
    int value;
    std::string_view member;
    std::string_view display;
};

// The values skip 14, so a value is not an index: ZJ has value 1 but sits at position 3. The size
// must match the rows: an extra row does not compile, while a missing one leaves a row of value 0
// with empty names.
constexpr std::array<TypeName, 23> kTypes { {
    { -2, "SBJG", "上部结构" },
    { -1, "XBJG", "下部结构" },
    { 0, "OTHER", "全部" },
    { 1, "ZJ", "桩基" },
    { 2, "XL", "系梁" },
    { 3, "CT", "承台" },
    { 4, "DZ", "墩柱" },
    { 5, "GL", "盖梁" },
    { 6, "TS", "台身" },
    { 7, "XJL", "现浇段" },
    { 8, "YZL", "预制梁" },
    { 9, "GXL", "钢箱梁" },
    { 10, "EQ", "耳墙" },
    { 11, "TM", "台帽" },
    { 12, "JC", "扩大基础" },
    { 13, "SJF", "湿接缝" },
    { 15, "XLS", "斜拉索" },
    { 16, "GQ", "拱圈" },
    { 17, "NTBQ", "牛腿背墙" },
    { 18, "LB", "肋板" },
    { 19, "JL", "架梁" },
    { 20, "QM", "桥面系" },
    { 21, "HL", "护栏" },
} };

// Null for a value without a row, such as 14; both callers turn that into an empty view.
const TypeName* ByValue(int value)
{
    for (const TypeName& t : kTypes)
        if (t.value == value)
            return &t;
    return nullptr;
}

} // namespace

namespace app {

std::string_view ToString(BridgeUnitType type)
{
    const TypeName* t = ByValue(int(type));
    return t ? t->member : std::string_view();
}

std::string_view ToString(BridgeUnitState state)
{
    switch (state) {
    case BridgeUnitState::None: return "None";
    case BridgeUnitState::Processing: return "Processing";
    case BridgeUnitState::Finished: return "Finished";
    }
    return {};
}

std::optional<BridgeUnitType> ParseBridgeUnitType(std::string_view name)
{
    for (const TypeName& t : kTypes)
        if (t.member == name)
            return BridgeUnitType(t.value);
    return std::nullopt;
}

} // namespace app

std::string_view ToString(BridgeUnitType_CN type)
{
    const TypeName* t = ByValue(int(type));
    return t ? t->display : std::string_view();
}

std::optional<BridgeUnitType_CN> ParseBridgeUnitType_CN(std::string_view name)
{
    for (const TypeName& t : kTypes)
        if (t.display == name)
            return BridgeUnitType_CN(t.value);
    return std::nullopt;
}
