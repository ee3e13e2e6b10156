/*
 * Keeps three tables filled from event messages and resolves a host text against them. The tag
 * list links a unit id or tag name to its configuration address, the sub-unit table checks or
 * supplies the sub-unit, and the tag dictionary gives the final tag record. Resolve therefore
 * needs all three setters to have run with usable bodies. It also overwrites the last tried ids on
 * each call, even when it fails.
 */
#include "TunnelUnitResolver.h"

#include "TunnelText.h"

#include "app/GisQueryRecords.h"
#include "app/PostUrlResponses.h"

#include "framework/ClassExtention.h"
#include "framework/QMsg.h"

#include "services/AssetName.h"

#include "engine/Log.h"

TunnelUnitResolver::TunnelUnitResolver()
    : m_TagConfigDict(std::make_shared<TagDataDict>())
    , m_SubInfoDic(std::make_shared<TunnelSubInfoDict>())
{
}

void TunnelUnitResolver::SetTagConfig(const QMsg* msg)
{
    std::shared_ptr<TagDataDict> dict = msg ? msg->Body.Share<TagDataDict>() : nullptr;
    if (dict)
        m_TagConfigDict = std::move(dict);
}

void TunnelUnitResolver::SetAllTagData(const QMsg* msg)
{
    // A body of another type leaves the earlier list in place; a valid one replaces it entirely.
    const TagDataArray* tags = msg ? msg->Body.As<TagDataArray>() : nullptr;
    if (!tags)
        return;
    m_TagAllConfigDict.clear();
    for (size_t i = 0; i < tags->size(); ++i)
        m_TagAllConfigDict.emplace(int(i), (*tags)[i]);
}

void TunnelUnitResolver::SetSubUnitInfo(const QMsg* msg)
{
    const auto* answer = msg ? msg->Body.As<QueryTunnelSubUnitResponse>() : nullptr;
    if (ClassExtention::IsNull<QueryTunnelSubUnitResponse>(answer))
        return;
    // The map is emptied and refilled in place, so holders of the pointer from SubInfoDic() see
    // the new content. After a null answer the old records stay.
    m_SubInfoDic->clear();
    for (const QuerySubUnitResult& subUnit : answer->result)
        (*m_SubInfoDic)[subUnit.unit_proj_id].insert(subUnit.sub_unit_id, subUnit);
}

std::optional<TunnelUnitResolution> TunnelUnitResolver::Resolve(const std::string& text)
{
    std::vector<std::string> parts = tunneltext::Split(text, "#@");
    std::string unitPart, subUnitPart;
    bool hasSubUnit = false;
    TunnelUnitResolution result;
    // "5#@12#@x" gives unit 5, sub-unit 12 and third field "x", while "5#@" counts as having no
    // sub-unit. With four or more fields unitPart stays empty, so tagName does too and the text is
    // refused by the tagName check at the latest.
    if (parts.size() <= 3) {
        unitPart = parts[0];
        if (parts.size() >= 2) {
            subUnitPart = parts[1];
            hasSubUnit = !subUnitPart.empty();
        }
        if (parts.size() == 3)
            result.Third = parts[2];
    }

    m_SubUnitID = -1;
    std::optional<int> unitNumber = tunneltext::ParseInt(unitPart);
    // A text that is no number leaves 0 here until a tag of that name supplies the unit id.
    m_UnitID = unitNumber.value_or(0);
    std::string tagName;
    if (unitNumber) {
        // The loop does not stop at a match, so with several entries for one unit the last one in
        // array order decides both tag name and address.
        for (const auto& [position, tag] : m_TagAllConfigDict)
            if (tag.projectData && tag.projectData->unit_id == *unitNumber) {
                tagName = tag.projectData->unit_project_tag;
                result.ConfigUrl = tag.urlConfig;
            }
    } else {
        for (const auto& [position, tag] : m_TagAllConfigDict)
            if (tag.name == unitPart) {
                result.ConfigUrl = tag.urlConfig;
                if (tag.projectData)
                    m_UnitID = tag.projectData->unit_id;
            }
        // The text itself is the key for the tag dictionary, even when no entry of the list has
        // that name; ConfigUrl is then empty and the address check refuses it.
        tagName = unitPart;
    }

    auto ids = [this] { return std::to_string(m_UnitID) + " " + std::to_string(m_SubUnitID); };
    const TunnelSubUnitMap* subUnits = m_SubInfoDic->get(m_UnitID);
    if (!hasSubUnit) {
        if (!subUnits || subUnits->empty()) {
            engine::LogError("Do not find the  Unit ID ,Check the Data!" + ids());
            return std::nullopt;
        }
        // Without a sub-unit the first entry of the unit's map is taken, hence the check for an
        // empty map above.
        m_SubUnitID = subUnits->begin()->second.sub_unit_id;
    } else {
        std::optional<int> subUnitNumber = tunneltext::ParseInt(subUnitPart);
        // A numeric unit demands a numeric sub-unit. After a tag name, a sub-unit that is no
        // number becomes -1 instead and has to pass the contains check below like any other id.
        if (unitNumber) {
            if (!subUnitNumber) {
                m_SubUnitID = -1;
                engine::LogError("Please check subUnitID " + subUnitPart);
                return std::nullopt;
            }
            m_SubUnitID = *subUnitNumber;
            if (!subUnits) {
                engine::LogError("Do not find the  Unit ID ,Check the Data! " + ids());
                return std::nullopt;
            }
        } else {
            if (!subUnits) {
                engine::LogError("Do not find the  Unit ID ,Check the Data!" + ids());
                return std::nullopt;
            }
            m_SubUnitID = subUnitNumber.value_or(-1);
        }
        if (!subUnits->contains(m_SubUnitID)) {
            engine::LogError("Do not find the Sub Unit unitTag(config.json) file!" + ids());
            return std::nullopt;
        }
    }
    if (tagName.empty()) {
        engine::LogError("unitTag is null or empty,please check !");
        return std::nullopt;
    }
    // The default iterator only fills the other branch; the next line tests the dictionary pointer
    // before it looks at found. An entry holding a null tag counts as not found.
    auto found = m_TagConfigDict ? m_TagConfigDict->find(tagName) : TagDataDict::iterator();
    result.Tag = m_TagConfigDict && found != m_TagConfigDict->end() ? found->second : nullptr;
    if (!result.Tag) {
        engine::LogError("TagData is not found!  unit_id" + std::to_string(m_UnitID) + " unitTag :" + tagName);
        return std::nullopt;
    }
    // Only a plain file name under the config root.
    if (result.ConfigUrl.empty() || !services::IsPlainAssetName(result.ConfigUrl)) {
        engine::LogError("tagConfigUrl is invalid!");
        return std::nullopt;
    }
    result.UnitID = m_UnitID;
    result.SubUnitID = m_SubUnitID;
    return result;
}
