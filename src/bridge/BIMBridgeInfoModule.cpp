/*
 * Identifies a tapped component by its place in the scene tree, which must be sub-project, then
 * type, then component. The type and the sub-project's progress record are resolved from the node
 * names, and the detail request is sent only when both are found. The base class handles the
 * selection itself; this class adds the request on a hit and hides the info panel on a miss.
 */
#include "BIMBridgeInfoModule.h"

#include "BridgeUnitTypeNames.h"

#include "app/InternalConditionType.h"

#include "engine/Log.h"
#include "engine/Node.h"

using ICT = InternalConditionType;

void BIMBridgeInfoModule::Initialize()
{
    AddInternalCondition(ICT::DYNAMIC_SCENE_LOADED, true);
    AddInternalCondition(ICT::BIM_BRIDGE_PROGRESS_DATA, true);
    // The test keeps a repeated Initialize from registering the handler twice.
    if (!HasPrivateEvent(int(QEventID::EnableCheckMode)))
        RegisterEvent<&BIMBridgeInfoModule::EnableCheckMode>(QEventID::EnableCheckMode);
}

void BIMBridgeInfoModule::OnAllInternalConditionsFinished(InternalConditionMap& conditions)
{
    const InternalConditionData* progress = conditions.get(std::string(ICT::BIM_BRIDGE_PROGRESS_DATA));
    m_DictQueryProgressRateSummaryResult = progress ? progress->data.Share<BIMBridgeProgressDict>() : nullptr;
    BIMSelectionModule::OnAllInternalConditionsFinished(conditions);
}

void BIMBridgeInfoModule::HitUnit(const engine::RaycastHit& hit)
{
    // Runs first, so the base class has handled the hit even when a lookup below fails and no
    // detail is requested.
    BIMSelectionModule::HitUnit(hit);
    engine::Node* component = hit.node.Get();
    engine::Node* parent = component ? component->GetParent() : nullptr;
    if (!parent)
        return;
    const std::string& typeName = parent->GetName();
    std::optional<BridgeUnitType> type;
    // Matches at the start of the name only: "YZL-01" counts as a beam, while "A-YZL" goes to the
    // parser.
    if (typeName.rfind(TAG_BEAM, 0) == 0)
        type = BridgeUnitType::YZL;
    else
        type = app::ParseBridgeUnitType(typeName);
    if (!type) {
        engine::LogError("Can not parse unit type! " + typeName);
        return;
    }
    engine::Node* subProject = parent->GetParent();
    // A type node without a parent gives an empty name, which is looked up and logged like any
    // other unknown sub-project.
    const std::string subProjectName = subProject ? subProject->GetName() : std::string();
    const QueryBridgeBimSchemeResult* record = m_DictQueryProgressRateSummaryResult
        ? m_DictQueryProgressRateSummaryResult->results.get(subProjectName)
        : nullptr;
    if (!record) {
        engine::LogError("Can not find bridge progress data! " + subProjectName);
        return;
    }
    auto data = std::make_shared<UI_BridgeInfoData>();
    data->unitTransform = component;
    // The project id comes from the progress record, while the component number is simply the
    // tapped node's name.
    data->bridge_component_project_id_union = record->bridge_project_id;
    data->bridge_component_type = *type;
    data->bridge_component_number = component->GetName();
    SendEvent(QEventID::RequestBridgeBimDetailScheme, data);
}

void BIMBridgeInfoModule::UnHitUnit()
{
    BIMSelectionModule::UnHitUnit();
    SendEvent(QEventID::HideInfoPanel);
}

void BIMBridgeInfoModule::EnableCheckMode(int, QMsg*)
{
    // Entering the check is treated as a miss, which drops the selection as well as hiding the
    // panel.
    UnHitUnit();
}
