/*
 * Drives one opening of the yard as a chain of events. The open event stores the configuration and
 * asks for the view configuration; its arrival builds the modules and asks for the scene change,
 * and the finished scene change starts the model load. The outcomes of these steps and of the two
 * data queries are posted as internal conditions, with their payload on success. m_Config is the
 * state the steps share: the view-configuration and scene handlers return early while it is empty,
 * so an event arriving after Dispose starts nothing.
 */
#include "BIMBeamView.h"

#include "BIMBeamRecords.h"
#include "XFSMBIMBeam.h"

#include "app/InternalConditionType.h"
#include "app/UI_Loading.h"
#include "app/UI_LoadingData.h"

#include "framework/QMsg.h"
#include "framework/UIMgr.h"

#include "services/camera/CameraControllerData.h"

#include "engine/Log.h"
#include "engine/Node.h"

void BIMBeamView::InitRegisterEvents()
{
    RegisterEvent<&BIMBeamView::Initialize>(QEventID::OpenBIMBeamView);
    RegisterEvent<&BIMBeamView::OnReceivedViewConfig>(QEventID::OnReceivedViewConfig);
    RegisterEvent<&BIMBeamView::OnChangeSceneSuccess>(QEventID::OnChangeSceneSuccess);
    RegisterEvent<&BIMBeamView::ChangeBeamLocation>(QEventID::ChangeBeamLocation);
    RegisterEvent<&BIMBeamView::OnQueryWisdomBeamPieceInfoLoaded>(QEventID::OnQueryWisdomBeamPieceInfoLoaded);
    RegisterEvent<&BIMBeamView::OnQueryWisdomBeamBeamFieldSummaryLoaded>(
        QEventID::OnQueryWisdomBeamFieldPieceStatLoaded);
    RegisterEvent<&BIMBeamView::Dispose>(QEventID::CloseBIMBeamView);
}

// Each name registered here is posted by a handler below, as true with a payload or as false.
void BIMBeamView::InitInternalCondition()
{
    AddInternalCondition(InternalConditionType::MODEL_LOAD_SUCCESS, true);
    AddInternalCondition(InternalConditionType::BIM_CONFIG_LOADED, true);
    AddInternalCondition(InternalConditionType::BIM_BEAM_PROGRESS_DATA, true);
    AddInternalCondition(InternalConditionType::BIM_BEAM_SUMMARY_LOADED, true);
}

void BIMBeamView::Initialize(int, QMsg* msg)
{
    std::shared_ptr<BIMBeamConfig> config = msg ? msg->Body.Share<BIMBeamConfig>() : nullptr;
    if (!config) {
        OnInternalConditionFinished(InternalConditionType::BIM_CONFIG_LOADED, false);
        return;
    }
    m_Config = config;
    // The finish callback below captures this number: if opening 2 starts while the panel of
    // opening 1 is still up, that callback compares 2 with 1 and leaves m_Reply alone.
    const int opening = ++m_Opening;
    const int unitId = config->projectData ? config->projectData->unit_id : 0;
    // Begun before the panel opens and the view configuration is requested, so m_Reply already
    // belongs to this opening when either of them answers. Without project data the unit id sent
    // is 0.
    m_Reply.Begin(APICommand::InitializeBIMBeam, QBody(std::to_string(unitId)),
        [] { UIMgr::ClosePanel(UI_Loading::NAME); });
    auto loading = std::make_shared<UI_LoadingData>();
    loading->time = config->loadingTime;
    loading->content = config->projectData ? config->projectData->unit_name : std::string();
    loading->OnCancel = [] { UIMgr::HidePanel(UI_Loading::NAME); };
    // The panel may finish after the view is gone, so the callback holds a handle and tests it
    // before use.
    engine::Handle<BIMBeamView> self(this);
    loading->OnFinish = [self, opening] {
        if (self && self->m_Opening == opening)
            self->m_Reply.OnPanelClosed(*self);
    };
    UIMgr::OpenPanel(UI_Loading::NAME, loading, UILevel::Toast);
    SendEvent(QEventID::RequestViewConfig);
}

void BIMBeamView::OnReceivedViewConfig(int, QMsg* msg)
{
    // Replies are matched by manager id, so a configuration meant for another manager is ignored.
    if (!msg || msg->ManagerID != ManagerId() || !m_Config)
        return;
    const QViewConfig* viewConfig = msg->Body.As<QViewConfig>();
    if (!viewConfig) {
        OnInternalConditionFinished(InternalConditionType::BIM_CONFIG_LOADED, false);
        m_Reply.Fail(*this, "Load beam view config failed! " + m_Config->viewConfig);
        return;
    }
    // Holds the configuration through the sends below, even if one of them leads to Dispose, which
    // resets m_Config.
    std::shared_ptr<BIMBeamConfig> config = m_Config;
    // The modules are built before the requests and the condition go out, so they exist by the
    // time the results are posted.
    AddViewModules(viewConfig);
    InitAllViewModule();
    SendEvent(QEventID::ChangeSceneToBIMBeam, QBody(config));
    SendEvent(QEventID::RequestQueryWisdomBeamPieceInfo);
    SendEvent(QEventID::RequestQueryWisdomBeamFieldPieceStat);
    OnInternalConditionFinished(InternalConditionType::BIM_CONFIG_LOADED, true, QBody(config));
}

void BIMBeamView::OnChangeSceneSuccess(int, QMsg* msg)
{
    const SceneType* scene = msg ? msg->Body.As<SceneType>() : nullptr;
    if (!scene || *scene != SceneType::BIMBeam || !m_Config)
        return;
    // The pointer addresses the cameraConfig member but shares ownership of the whole
    // configuration, so the member stays valid for as long as the receiver keeps it.
    SendEvent(QEventIDCamera::SetCameraConfig,
        QBody(std::shared_ptr<CameraConfig>(m_Config, &m_Config->cameraConfig)));
    LoadModel();
    // The model loads asynchronously, so the change to Roaming does not wait for it.
    SendEvent(QEventID::ChangeFSMStateBIMBeam,
        QBody(XFSMStateDataBIMBeam::Allocate(XFSMStateBIMBeam::Roaming, QBody())));
}

// Loads the first asset name alone: a list of "a" and "b" loads "a". A missing or empty list fails
// the opening before front() is reached, which would be undefined on an empty list.
void BIMBeamView::LoadModel()
{
    if (!m_Config || !m_Config->assetName || m_Config->assetName->empty()) {
        m_Reply.Fail(*this, "Array assetName in beam config is less than 1!");
        return;
    }
    const std::string assetName = m_Config->assetName->front();
    engine::Handle<BIMBeamView> self(this);
    LoadPrefabAsync(
        assetName,
        [self](engine::Node* model) {
            if (!self)
                return;
            // Posted before the reply is told, so the model is handed on within the view before
            // the host can hear of it.
            self->OnInternalConditionFinished(
                InternalConditionType::MODEL_LOAD_SUCCESS, true, QBody(engine::Handle<engine::Node>(model)));
            self->m_Reply.OnModelLoaded(*self);
        },
        [self, assetName] {
            if (!self)
                return;
            self->OnInternalConditionFinished(InternalConditionType::MODEL_LOAD_SUCCESS, false);
            self->m_Reply.Fail(*self, "Load bim beam model failed! " + assetName);
        });
}

void BIMBeamView::ChangeBeamLocation(int, QMsg* msg)
{
    const BIMLocationData* location = msg ? msg->Body.As<BIMLocationData>() : nullptr;
    if (!location)
        return;
    auto data = std::make_shared<CameraAnimationData>();
    data->position = location->position;
    data->rotation = location->rotation;
    data->distance = location->distance;
    data->bSaveData = false;
    SendEvent(QEventIDCamera::MoveCameraToPositionDirectly, QBody(data));
}

// A message without a response is posted as a failed condition rather than dropped, so the outcome
// is recorded either way.
void BIMBeamView::OnQueryWisdomBeamPieceInfoLoaded(int, QMsg* msg)
{
    std::shared_ptr<QueryWisdomBeamPieceInfoResponse> response
        = msg ? msg->Body.Share<QueryWisdomBeamPieceInfoResponse>() : nullptr;
    if (response)
        OnInternalConditionFinished(InternalConditionType::BIM_BEAM_PROGRESS_DATA, true, QBody(response));
    else
        OnInternalConditionFinished(InternalConditionType::BIM_BEAM_PROGRESS_DATA, false);
}

void BIMBeamView::OnQueryWisdomBeamBeamFieldSummaryLoaded(int, QMsg* msg)
{
    std::shared_ptr<QueryWisdomBeamFieldPieceStatResult> result
        = msg ? msg->Body.Share<QueryWisdomBeamFieldPieceStatResult>() : nullptr;
    if (result)
        OnInternalConditionFinished(InternalConditionType::BIM_BEAM_SUMMARY_LOADED, true, QBody(result));
    else
        OnInternalConditionFinished(InternalConditionType::BIM_BEAM_SUMMARY_LOADED, false);
}

// The configuration goes first, which turns late opening events into no-ops. Loads are cancelled
// before the conditions and modules are reset, so a pending model is not posted into the cleared
// state.
void BIMBeamView::Dispose(int, QMsg*)
{
    m_Config.reset();
    // A closed opening replies nothing, whenever its panel hides.
    ++m_Opening;
    m_Reply.Reset();
    CancelAllLoadingRequest();
    ResetAllInternalConditions();
    ResetAllViewModule();
}
