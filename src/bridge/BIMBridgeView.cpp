/*
 * Runs the bridge scene by events and hands its data out as internal conditions. RequestScene asks
 * for the scene and the component states; CollectModel and OnBridgeBimSchemeLoaded report
 * materials and states as they arrive, in either order. Once all conditions are finished, camera
 * moves are accepted and one asked for earlier is carried out. The two data objects are made once
 * and refilled in place, so the presents sharing them see each update.
 */
#include "BIMBridgeView.h"

#include "app/InternalConditionType.h"
#include "app/XFSMStateData.h"

#include "framework/ClassExtention.h"
#include "framework/QMsg.h"

#include "engine/Log.h"
#include "engine/render/MeshRenderer.h"

using ICT = InternalConditionType;

BIMBridgeView::BIMBridgeView()
    : BIMSceneView({ SceneType::BIMBridge, APICommand::InitializeBIMBridge, "Load bim bridge model failed! " })
{
}

void BIMBridgeView::InitRegisterEvents()
{
    RegisterSceneEvents();
    RegisterEvent<&BIMBridgeView::Initialize>(QEventID::OpenBIMBridgeView);
    RegisterEvent<&BIMBridgeView::Dispose>(QEventID::CloseBIMBridgeView);
    RegisterEvent<&BIMBridgeView::OnBridgeBimSchemeLoaded>(QEventID::OnBridgeBimSchemeLoaded);
    RegisterEvent<&BIMBridgeView::APIChangeBridgeLocation>(QEventID::APIChangeBridgeLocation);
}

void BIMBridgeView::InitInternalCondition()
{
    // Both objects must exist before any event is handled, because the handlers and Dispose use
    // them without a test.
    m_DictQueryProgressRateSummaryResult = std::make_shared<BIMBridgeProgressDict>();
    m_DictMaterials = std::make_shared<BIMBridgeModelMaterials>();
    AddInternalCondition(ICT::BIM_CONFIG_LOADED, true);
    AddInternalCondition(ICT::DYNAMIC_SCENE_LOADED, true);
    AddInternalCondition(ICT::BIM_BRIDGE_PROGRESS_DATA, true);
    AddInternalCondition(ICT::BIM_BRIDGE_MODEL_MATERIAL, true);
}

void BIMBridgeView::OnAllInternalConditionsFinished(InternalConditionMap&)
{
    // Set first, as ChangeBridgeLocation refuses to work without it. An id of 0 stands for no
    // sub-project chosen so far.
    m_bInit = true;
    if (m_SelectedSubProjectID != 0)
        ChangeBridgeLocation(m_SelectedSubProjectID);
}

void BIMBridgeView::Initialize(int, QMsg* msg)
{
    std::shared_ptr<BIMBridgeConfig> config = msg ? msg->Body.Share<BIMBridgeConfig>() : nullptr;
    // Kept first: the view configuration may come back before Open returns.
    if (config)
        m_Config = config;
    // A message without a config still passes null to Open, while m_Config keeps the one held
    // before.
    Open(config);
}

void BIMBridgeView::RequestScene()
{
    SendEvent(QEventID::ChangeSceneToBIMBridge, QBody(std::static_pointer_cast<BIMConfig>(m_Config)));
    SendEvent(QEventID::RequestBridgeBimScheme);
}

void BIMBridgeView::EnterFirstState()
{
    SendEvent(QEventID::ChangeFSMStateBIMBridge,
        QBody(XFSMStateDataBIMBridge::Allocate(XFSMStateBIMBridge::Timeline, QBody())));
}

void BIMBridgeView::CollectModel(engine::Node* instance)
{
    engine::Node* bridges = instance ? instance->Find("Model/Bridges") : nullptr;
    if (!bridges) {
        // Reported as failed before Clear is reached, so the materials collected earlier stay in
        // place.
        OnInternalConditionFinished(ICT::BIM_BRIDGE_MODEL_MATERIAL, false);
        return;
    }
    // Emptied rather than replaced, because presents may share this object. Renderers often wear
    // the same material, and Add ignores a name it already holds.
    m_DictMaterials->Clear();
    for (engine::MeshRenderer* renderer : bridges->GetComponentsInChildren<engine::MeshRenderer>(true))
        for (const std::shared_ptr<engine::Material>& material : renderer->sharedMaterials)
            m_DictMaterials->Add(material);
    OnInternalConditionFinished(ICT::BIM_BRIDGE_MODEL_MATERIAL, true, QBody(m_DictMaterials));
}

void BIMBridgeView::OnBridgeBimSchemeLoaded(int, QMsg* msg)
{
    auto* answer = msg ? msg->Body.As<QueryBridgeBimSchemeResponse>() : nullptr;
    if (!answer) {
        OnInternalConditionFinished(ICT::BIM_BRIDGE_PROGRESS_DATA, false);
        return;
    }
    auto& results = m_DictQueryProgressRateSummaryResult->results;
    for (const QueryBridgeBimSchemeResult& result : answer->result) {
        // A record without the key cannot be stored or matched to a location, so it alone is
        // skipped and the rest of the answer is used.
        if (result.bridge_project_bim_id.empty()) {
            engine::LogError("bridge_project_bim_id is null! " + std::to_string(result.bridge_project_id));
            continue;
        }
        // Answers add up: with A and B held, an answer listing B and C leaves A as it was,
        // overwrites B and appends C.
        if (QueryBridgeBimSchemeResult* held = results.get(result.bridge_project_bim_id))
            *held = result;
        else
            results.insert(result.bridge_project_bim_id, result);
    }
    OnInternalConditionFinished(ICT::BIM_BRIDGE_PROGRESS_DATA, true, QBody(m_DictQueryProgressRateSummaryResult));
}

void BIMBridgeView::APIChangeBridgeLocation(int, QMsg* msg)
{
    const int* id = msg ? msg->Body.As<int>() : nullptr;
    if (ClassExtention::IsNull<int>(id))
        return;
    // Remembered before the attempt, so a request that comes too early is repeated when the
    // conditions finish.
    m_SelectedSubProjectID = *id;
    ChangeBridgeLocation(*id);
}

void BIMBridgeView::ChangeBridgeLocation(int subProjectID)
{
    if (!m_bInit) {
        engine::LogError(
            "Change bridge location failed! Bridge view has not been initialized. " + std::to_string(subProjectID));
        return;
    }
    const QueryBridgeBimSchemeResult* record = nullptr;
    // The lookup takes two steps: the number finds the first record with that id, and the text id
    // of that record then finds the config entry of the same name. An id 7 whose record is called
    // "B7" moves the camera to the entry "B7".
    for (const auto& [bimId, result] : m_DictQueryProgressRateSummaryResult->results)
        if (result.bridge_project_id == subProjectID) {
            record = &result;
            break;
        }
    if (!record) {
        engine::LogInfo("ChangeBridgeLocation failed! Can not find bridge id : " + std::to_string(subProjectID));
        return;
    }
    std::shared_ptr<BIMBridgeLocationData> location;
    if (m_Config)
        for (const BIMBridgeLocationData& entry : m_Config->uiData.arrayBridgeLocationData)
            if (entry.name == record->bridge_project_bim_id) {
                // A copy, so the message owns its data even if the config is released.
                location = std::make_shared<BIMBridgeLocationData>(entry);
                break;
            }
    if (ClassExtention::IsNull<BIMBridgeLocationData>(location))
        return;
    SendEvent(QEventID::ChangeBridgeLocation, QBody(location));
}

void BIMBridgeView::Dispose(int, QMsg*)
{
    // Cleared in place, so a present that still shares the record sees no states left over from
    // the closed scene.
    m_DictQueryProgressRateSummaryResult->results.clear();
    m_Config.reset();
    DisposeScene();
}
