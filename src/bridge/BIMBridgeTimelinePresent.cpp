/*
 * Builds one state per component out of many dated snapshots and paints the bridge with the
 * result. Initialize and every timeline change request the snapshots of the total range;
 * ApplyDataToModel merges those inside the current span and passes the table to the colouring. The
 * merge appends and never removes, which is what keeps its index tables valid.
 */
#include "BIMBridgeTimelinePresent.h"

#include "app/GlobalUtility.h"
#include "app/InternalConditionType.h"

#include "engine/Log.h"

#include <string_view>
#include <unordered_map>
#include <vector>

using ICT = InternalConditionType;

void BIMBridgeTimelinePresent::Initialize()
{
    AddInternalCondition(ICT::BIM_CONFIG_LOADED, true);
    AddInternalCondition(ICT::DYNAMIC_SCENE_LOADED, true);
    AddInternalCondition(ICT::BIM_BRIDGE_MODEL_MATERIAL, true);
    RequestSnapshots();
}

void BIMBridgeTimelinePresent::RequestSnapshots()
{
    auto request = std::make_shared<UI_TimelineData>();
    request->totalStartTime = m_TotalStartTime;
    request->totalEndTime = m_TotalEndTime;
    SendEvent(QEventID::RequestBridgeBimSchemeRange, QBody(request));
}

void BIMBridgeTimelinePresent::OnAllInternalConditionsFinished(InternalConditionMap& conditions)
{
    BridgeStateColouring::Inputs inputs;
    // With an input missing the base is not called either, so its own finishing step does not run.
    if (!BridgeStateColouring::ReadInputs(conditions, inputs))
        return;
    m_Config = inputs.config;
    m_ModelRootObj = inputs.model;
    m_BridgeRoot = inputs.bridges;
    // The colour copies are prepared before the base takes over, so any painting it starts can
    // already use them.
    GeneratMaterialsCache(inputs.materials, m_Config->dictBridgeUnitStateData);
    BIMTimelinePresent::OnAllInternalConditionsFinished(conditions);
}

void BIMBridgeTimelinePresent::ApplyDataToModel()
{
    // Merged from nothing each time, so when the span narrows, states from snapshots now outside
    // it disappear.
    m_DictQueryProgressRateSummaryResult = GenerateBridgeProgressData(m_StartTime, m_EndTime);
    m_Colouring.ApplyToModel(m_BridgeRoot.Get(), m_DictQueryProgressRateSummaryResult);
}

BridgeProgressMap BIMBridgeTimelinePresent::GenerateBridgeProgressData(int startTime, int endTime) const
{
    return m_UIData ? GenerateBridgeProgressData(*m_UIData, startTime, endTime) : BridgeProgressMap();
}

BridgeProgressMap BIMBridgeTimelinePresent::GenerateBridgeProgressData(
    const UI_TimelineData& data, int startTime, int endTime)
{
    BridgeProgressMap merged;
    // Per merged sub-project and type record: component number to its place. The keys view the
    // snapshots' own numbers, which outlive the merge.
    std::vector<std::vector<std::unordered_map<std::string_view, size_t>>> places;
    for (const auto& [date, entry] : data.dictTimeData) {
        const auto* snapshot = dynamic_cast<const QueryBridgeBimSchemeRangeResult*>(entry.get());
        // The snapshot's own time decides, not the key of the entry, and both ends count: for a
        // span of 100 to 200, snapshots at 100 and 200 are merged and one at 201 is not.
        if (!snapshot || snapshot->time < startTime || snapshot->time > endTime)
            continue;
        for (const QueryBridgeBimSchemeRangeSubProjectData& sub : snapshot->detail_sub_project) {
            auto it = merged.find(sub.bridge_project_bim_id);
            if (it == merged.end()) {
                QueryBridgeBimSchemeResult fresh;
                fresh.bridge_project_bim_id = sub.bridge_project_bim_id;
                merged.insert(sub.bridge_project_bim_id, std::move(fresh));
                // Grows together with merged, so that one index addresses the same sub-project in
                // both.
                places.emplace_back();
                it = merged.end() - 1;
            }
            const size_t subIndex = size_t(it - merged.begin());
            std::vector<app::QueryBridgeBimSchemeData>& types = it->second.details;
            for (const QueryBridgeBimSchemeRangeTypeData& type : sub.details) {
                size_t typeIndex = 0;
                while (typeIndex < types.size() && types[typeIndex].bridge_component_type != type.bridge_component_type)
                    ++typeIndex;
                const size_t listed = type.bridge_component_number_process.size();
                if (typeIndex == types.size()) {
                    types.emplace_back().bridge_component_type = type.bridge_component_type;
                    types.back().bridge_component_number_process.reserve(listed);
                    // Added in the same step as the type record, for the same reason: typeIndex
                    // must fit both lists.
                    places[subIndex].emplace_back().reserve(listed);
                }
                // These references are taken only after the lists have grown, since emplace_back
                // may move the elements. The loop below adds components but no types, so they
                // hold.
                auto& components = types[typeIndex].bridge_component_number_process;
                auto& byNumber = places[subIndex][typeIndex];
                for (size_t i = 0; i < listed; ++i) {
                    const app::QueryBridgeUnitBimSchemeData& component = type.bridge_component_number_process[i];
                    // Snapshots mostly list a type's components in the same order: the same place
                    // in the merged list is tried first (numbers are unique there).
                    if (i < components.size() && components[i].bridge_component_number == component.bridge_component_number) {
                        components[i].bridge_component_state = component.bridge_component_state;
                        continue;
                    }
                    // With P1 and P2 merged, a snapshot listing P2 first misses the quick test,
                    // finds place 1 here and updates it. A new P3 is recorded with place 2, the
                    // current size, just where push_back then puts it.
                    auto [place, added] = byNumber.try_emplace(component.bridge_component_number, components.size());
                    // Only the state follows later snapshots; the other fields stay as first met.
                    // The copy keeps those state changes out of the snapshot's own record.
                    if (added)
                        components.push_back(app::GlobalUtility::DeepCopyByReflect(component));
                    else
                        components[place->second].bridge_component_state = component.bridge_component_state;
                }
            }
        }
    }
    return merged;
}

void BIMBridgeTimelinePresent::OnClosed()
{
    BIMTimelinePresent::OnClosed();
    m_ModelRootObj.Reset();
    m_BridgeRoot.Reset();
    m_Colouring.Clear();
    m_DictQueryProgressRateSummaryResult.clear();
}
