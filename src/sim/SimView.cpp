/*
 * Runs the opening of the simulation view as a chain of events. Initialize stores the
 * configuration and requests the view configuration; its answer creates the modules and asks for
 * the scene change; the scene's arrival starts the model loads and the structure request. Each
 * result is reported as an internal condition, finished as true with its data or as false.
 * m_Config is shared by all these steps and marks the view as open, until Dispose clears it.
 */
#include "SimView.h"

#include "QuerySimStructureResponse.h"

#include "app/APICommandData.h"
#include "app/InternalConditionType.h"
#include "app/LayoutEditorRecords.h"
#include "app/PostUrlResponses.h"
#include "app/SceneType.h"
#include "app/UI_LoadingData.h"
#include "app/UI_LoadingSim.h"

#include "framework/QMsg.h"
#include "framework/UILevel.h"
#include "framework/UIMgr.h"

#include "services/AssetName.h"

#include "engine/Log.h"
#include "engine/Node.h"

using IC = InternalConditionType;

void SimView::InitRegisterEvents()
{
    RegisterEvent<&SimView::Initialize>(QEventID::OpenSimView);
    RegisterEvent<&SimView::OnReceivedViewConfig>(QEventID::OnReceivedViewConfig);
    RegisterEvent<&SimView::OnChangeSceneSuccess>(QEventID::OnChangeSceneSuccess);
    RegisterEvent<&SimView::OnQueryParamsStructureLoaded>(QEventID::OnQueryParamsStructureLoaded);
    RegisterEvent<&SimView::Dispose>(QEventID::CloseSimView);
    RegisterEvent<&SimView::OnBuildingException>(QEventID::OnBuildingException);
    RegisterEvent<&SimView::OnQueryBuildingTruckData>(QEventID::OnQueryBuildingTruckData);
    RegisterEvent<&SimView::OnRequestBuildingsData>(QEventID::OnRequestBuildingsData);
    RegisterEvent<&SimView::OnRequestBuildStepDefine>(QEventID::OnRequestBuildStepDefine);
    RegisterEvent<&SimView::OnRequestBuildConfigData>(QEventID::OnRequestBuildConfigData);
    RegisterEvent<&SimView::OnRequestBuildingRegionInfo>(QEventID::OnRequestBuildingRegionInfo);
}

void SimView::InitInternalCondition()
{
    // Every name listed here is finished by a handler below or by a LoadModel callback; a new
    // condition needs both the entry and its reporter.
    for (const char* name : { IC::BIM_CONFIG_LOADED, IC::BIM_SCENE_LOADED, IC::SIM_SCENE_DATA_LOADED,
             IC::TERRAIN_MODEL_LOAD_SUCCESS, IC::COLLIDER_OBJECT_LOADED, IC::SIM_TEMPLATE_PATH_LOADED,
             IC::GIS_BUILDINGS_STEP_DEFINE, IC::GIS_BUILDING_EXCEPTION_DATA, IC::GIS_BUILDING_EXCEPTION_UI,
             IC::GIS_BUILDING_TRUCKTYPE, IC::GIS_BUILDINGS_DATA, IC::GIS_BUILDING_CONFIG_DATA,
             IC::GIS_BUILDING_REGION_CONFIG })
        AddInternalCondition(name, true);
}

void SimView::Initialize(int, QMsg* msg)
{
    std::shared_ptr<SimConfig> config = msg ? msg->Body.Share<SimConfig>() : nullptr;
    if (!config) {
        OnInternalConditionFinished(IC::BIM_CONFIG_LOADED, false);
        return;
    }
    // Stored before RequestViewConfig is sent, because OnReceivedViewConfig reports failure when
    // m_Config is null.
    m_Config = config;
    auto loading = std::make_shared<UI_LoadingData>();
    loading->time = config->loadingTime;
    loading->content = "模拟导航";
    // Cancelling only hides the panel; the pending loads are cancelled in Dispose alone.
    loading->OnCancel = [] { UIMgr::HidePanel(UI_LoadingSim::NAME); };
    // The panel keeps this callback and may call it after the view is gone, so it holds a handle
    // and checks it instead of capturing this.
    engine::Handle<SimView> self(this);
    loading->OnFinish = [self] {
        if (SimView* view = self.Get())
            view->SendEvent(QEventID::SendCommand, QBody(APICommandData::Allocate(APICommand::InitializeSim, QBody())));
    };
    UIMgr::OpenPanel(UI_LoadingSim::NAME, loading, UILevel::Toast);
    SendEvent(QEventID::RequestViewConfig);
}

void SimView::OnReceivedViewConfig(int, QMsg* msg)
{
    // An answer for another manager is ignored without touching the condition, whereas an unusable
    // body for this one fails it.
    if (!msg || msg->ManagerID != ManagerId())
        return;
    const QViewConfig* viewConfig = msg->Body.As<QViewConfig>();
    if (!viewConfig || !m_Config) {
        OnInternalConditionFinished(IC::BIM_CONFIG_LOADED, false);
        return;
    }
    // Modules are added and initialised before any request goes out and before the configuration
    // condition is reported, so they exist when results start to arrive.
    AddViewModules(viewConfig);
    InitAllViewModule();
    SendEvent(QEventID::ChangeSceneToSim, QBody(m_Config));
    SendEvent(QEventID::RequestBuildStepDefine);
    RequestLayoutEditorData();
    OnInternalConditionFinished(IC::BIM_CONFIG_LOADED, true, QBody(m_Config));
}

void SimView::RequestLayoutEditorData()
{
    // Needs a non-null m_Config, which the caller has checked. An empty or unsuitable name is
    // logged and skips only its own request. The body joins two values: "build.json" with
    // configName "siteA" is sent as "build.json@siteA".
    if (m_Config->buildConfigUrl.empty())
        engine::LogError("Sim config buildConfigUrl is null or empty!");
    else if (!services::IsPlainAssetName(m_Config->buildConfigUrl))
        engine::LogError("Sim config buildConfigUrl is not a plain file name!");
    else
        SendEvent(QEventID::RequestBuildConfigData, QBody(m_Config->buildConfigUrl + "@" + m_Config->configName));
    if (m_Config->regionConfigUrl.empty())
        engine::LogError("Sim config regionConfigUrl is null or empty!");
    else if (!services::IsPlainAssetName(m_Config->regionConfigUrl))
        engine::LogError("Sim config regionConfigUrl is not a plain file name!");
    else
        SendEvent(QEventID::RequestBuildingRegionInfo, QBody(m_Config->regionConfigUrl));
    // These two depend on no configured name, so they are sent even when both names above were
    // rejected.
    SendEvent(QEventID::RequestBuildingException);
    SendEvent(QEventID::RequestBuildingsData);
}

void SimView::OnChangeSceneSuccess(int, QMsg* msg)
{
    // Scene changes to anything but Sim are ignored, as is one that completes after Dispose has
    // cleared the configuration.
    const SceneType* scene = msg ? msg->Body.As<SceneType>() : nullptr;
    if (!scene || *scene != SceneType::Sim || !m_Config)
        return;
    // Sends a separate copy, so a receiver that alters it leaves m_Config unchanged.
    SendEvent(QEventIDCamera::SetCameraConfig, QBody(std::make_shared<CameraConfig>(m_Config->cameraConfig)));
    LoadModels();
    SendEvent(QEventID::RequestSimStructure);
    // Means that the scene is there, not the models: their loads have only been started and report
    // through their own conditions.
    OnInternalConditionFinished(IC::BIM_SCENE_LOADED, true);
}

void SimView::LoadModel(const std::string& name, const char* condition)
{
    // Copied into a string that the callbacks own, since they run later. They reach the view and
    // pass on the model through handles, because either may be destroyed by then.
    const std::string conditionName = condition;
    engine::Handle<SimView> self(this);
    LoadPrefabAsync(
        name,
        [self, conditionName](engine::Node* model) {
            if (SimView* view = self.Get())
                view->OnInternalConditionFinished(conditionName, true, QBody(engine::Handle<engine::Node>(model)));
        },
        [self, conditionName] {
            if (SimView* view = self.Get())
                view->OnInternalConditionFinished(conditionName, false);
        });
}

void SimView::LoadModels()
{
    // Covers both a null list and an empty one, and returns before any of the four loads starts.
    if (!m_Config->assetName || m_Config->assetName->empty()) {
        engine::LogError("Array assetName in sim config is less than 1!");
        return;
    }
    // Only the first name is loaded as terrain; further entries are not used here.
    LoadModel(m_Config->assetName->front(), IC::TERRAIN_MODEL_LOAD_SUCCESS);
    LoadModel(m_Config->planeColliderName, IC::COLLIDER_OBJECT_LOADED);
    LoadModel(m_Config->templatePathName, IC::SIM_TEMPLATE_PATH_LOADED);
    LoadModel(PREFAB_BUILDING_EXCEPTION_UI, IC::GIS_BUILDING_EXCEPTION_UI);
}

void SimView::OnQueryParamsStructureLoaded(int, QMsg* msg)
{
    std::shared_ptr<QuerySimStructureResult> result = msg ? msg->Body.Share<QuerySimStructureResult>() : nullptr;
    // A missing or mistyped body fails the condition, so whoever waits on it learns that no
    // structure came.
    if (result)
        OnInternalConditionFinished(IC::SIM_SCENE_DATA_LOADED, true, QBody(result));
    else
        OnInternalConditionFinished(IC::SIM_SCENE_DATA_LOADED, false);
}

void SimView::Dispose(int, QMsg*)
{
    // Cleared first, so a late scene change finds no configuration. Loads are cancelled before the
    // conditions are reset, so that anything they still report is wiped by the reset.
    m_Config.reset();
    CancelAllLoadingRequest();
    ResetAllInternalConditions();
    ResetAllViewModule();
}

void SimView::OnBuildingException(int, QMsg* msg)
{
    // Without a usable answer the condition stays as it was; it is not reported as failed.
    if (auto answer = msg ? msg->Body.Share<QueryBuildingExceptionResponse>() : nullptr)
        OnInternalConditionFinished(IC::GIS_BUILDING_EXCEPTION_DATA, true, QBody(answer));
}

void SimView::OnQueryBuildingTruckData(int, QMsg* msg)
{
    // The view sends no request for truck data itself; it only passes on the answer, and ignores
    // an unusable one.
    if (auto answer = msg ? msg->Body.Share<QueryBuildingTruckResponse>() : nullptr)
        OnInternalConditionFinished(IC::GIS_BUILDING_TRUCKTYPE, true, QBody(answer));
}

void SimView::OnRequestBuildingsData(int, QMsg* msg)
{
    // Finished as true even without a message, then with an empty body, so users of this condition
    // must check the body. The build configuration and region handlers below do the same.
    OnInternalConditionFinished(IC::GIS_BUILDINGS_DATA, true, msg ? msg->Body : QBody());
}

void SimView::OnRequestBuildStepDefine(int, QMsg* msg)
{
    // Unlike its neighbours, this answer is filtered by manager, so one addressed to another
    // manager does not finish the condition.
    if (!msg || msg->ManagerID != ManagerId())
        return;
    OnInternalConditionFinished(IC::GIS_BUILDINGS_STEP_DEFINE, true, msg->Body);
}

void SimView::OnRequestBuildConfigData(int, QMsg* msg)
{
    OnInternalConditionFinished(IC::GIS_BUILDING_CONFIG_DATA, true, msg ? msg->Body : QBody());
}

void SimView::OnRequestBuildingRegionInfo(int, QMsg* msg)
{
    OnInternalConditionFinished(IC::GIS_BUILDING_REGION_CONFIG, true, msg ? msg->Body : QBody());
}
