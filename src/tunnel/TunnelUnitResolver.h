#pragma once
// The unit tags and sub-unit lists the GIS manager hands to the tunnel scenes (9009, 9012, 9013),
// and the resolution of a host text "<unit id or tag>[#@<sub-unit>[#@<third>]]" against them,
// shared by the BIM tunnel and the prediction managers. Failures log their fixed texts.

#include "TunnelRecords.h"

#include "app/TagData.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

class QMsg;

// A resolved host text.
struct TunnelUnitResolution {
    int UnitID = 0;
    int SubUnitID = 0;
    std::shared_ptr<TagData> Tag;
    std::string ConfigUrl;
    // The third field, when the text has exactly three fields.
    std::optional<std::string> Third;
};

class TunnelUnitResolver {
public:
    TunnelUnitResolver();

    // 9009: kept when not null.
    void SetTagConfig(const QMsg* msg);
    // 9012: index to tag, in array order.
    void SetAllTagData(const QMsg* msg);
    // 9013: regrouped by unit; a repeated pair keeps its first record.
    void SetSubUnitInfo(const QMsg* msg);

    // The unit, sub-unit, tag and configuration address of a host text; none (logged) when one of
    // them is not found or the address is not a plain file name. The ids tried are kept in
    // LastUnitID / LastSubUnitID either way.
    std::optional<TunnelUnitResolution> Resolve(const std::string& text);

    int LastUnitID() const { return m_UnitID; }
    int LastSubUnitID() const { return m_SubUnitID; }
    const std::shared_ptr<TagDataDict>& TagConfigDict() const { return m_TagConfigDict; }
    const std::map<int, TagData>& TagAllConfigDict() const { return m_TagAllConfigDict; }
    const std::shared_ptr<TunnelSubInfoDict>& SubInfoDic() const { return m_SubInfoDic; }

private:
    std::shared_ptr<TagDataDict> m_TagConfigDict;
    std::map<int, TagData> m_TagAllConfigDict;
    std::shared_ptr<TunnelSubInfoDict> m_SubInfoDic;
    int m_UnitID = -1;
    int m_SubUnitID = -1;
};
