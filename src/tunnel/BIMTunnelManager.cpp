#include "BIMTunnelManager.h"

#include "TunnelRockInfoData.h"
#include "TunnelText.h"

#include "app/GlobalUtility.h"
#include "app/InternalConditionType.h"
#include "app/PostUrlResponses.h"
#include "app/RequestManager.h"
#include "app/UnitStateColorRecords.h"

#include "framework/ClassExtention.h"
#include "framework/QMsg.h"

#include "services/AssetName.h"

#include "engine/Log.h"

#include <cmath>

namespace {

constexpr const char* kSchemesShowFile = "QueryTunnelSchemesShow.json";
constexpr const char* kSecurityDistanceFile = "config_tunnel_security_distance.json";
constexpr const char* kRockLevelColorFile = "config_predict_tunnel_rocklevel_color.json";

const std::string* TextBody(const QMsg* msg) { return msg ? msg->Body.As<std::string>() : nullptr; }
const int* IntBody(const QMsg* msg) { return msg ? msg->Body.As<int>() : nullptr; }

} // namespace

std::shared_ptr<BIMTunnelConfig> BIMTunnelManager::GetConfig() const
{
    return std::dynamic_pointer_cast<BIMTunnelConfig>(m_Config);
}

void BIMTunnelManager::OnAwake()
{
    AddInternalCondition(InternalConditionType::BIM_CONFIG_LOADED, true);
}

void BIMTunnelManager::InitRegisterEvents()
{
    TunnelManagerBase::InitRegisterEvents();
    RegisterEvent<&BIMTunnelManager::InitManagerConfig>(QEventID::InitManagerConfig);
    RegisterEvent<&BIMTunnelManager::InitBIMTunnel>(QEventID::InitBIMTunnel);
    RegisterEvent<&BIMTunnelManager::ResetBIMTunnel>(QEventID::ResetBIMTunnel);
    RegisterEvent<&BIMTunnelManager::RequestTunnelProgress>(QEventID::RequestTunnelProgress);
    RegisterEvent<&BIMTunnelManager::RequestTunnelRockInfo>(QEventID::RequestTunnelRockInfo);
    RegisterEvent<&BIMTunnelManager::RequsetTunnelSubUnitInfo>(QEventID::RequsetTunnelSubUnitInfo);
    RegisterEvent<&BIMTunnelManager::RequestRockLevel>(QEventID::RequestRockLevel);
    RegisterEvent<&BIMTunnelManager::RequestTunnelSchemesShow>(QEventID::RequestTunnelSchemesShow);
    RegisterEvent<&BIMTunnelManager::RequestTunnelSecurityDistance>(QEventID::RequestTunnelSecurityDistance);
    RegisterEvent<&BIMTunnelManager::RequestTunnelProcess>(QEventID::RequestTunnelProcess);
    RegisterEvent<&BIMTunnelManager::RequestTunnelRockAndLining>(QEventID::RequestTunnelRockAndLining);
    RegisterEvent<&BIMTunnelManager::RequestTunnelRockColorConfig>(QEventID::RequestTunnelRockColorConfig);
    RegisterEvent<&BIMTunnelManager::RequestTunnelAniamtionConfig>(QEventID::RequestTunnelAniamtionConfig);
}

// ---- start-up and intake --------------------------------------------------------------------

void BIMTunnelManager::InitManagerConfig(int, QMsg* msg)
{
    const std::string* root = TextBody(msg);
    if (!root || root->empty()) {
        engine::LogError("urlConfigPrefix is null or empty");
        OnInternalConditionFinished(InternalConditionType::BIM_CONFIG_LOADED, false);
        // Reported, so start-up does not wait for this manager for ever.
        ReportInitFinished(false, -1);
        return;
    }
    m_UrlConfigPrefix = *root;
    OnInternalConditionFinished(InternalConditionType::BIM_CONFIG_LOADED, true);
}

void BIMTunnelManager::OnAllInternalConditionsFinished(InternalConditionMap&)
{
    ReportInitFinished(true, -1);
}

// ---- opening --------------------------------------------------------------------------------

void BIMTunnelManager::InitBIMTunnel(int, QMsg* msg)
{
    const std::string* body = TextBody(msg);
    const std::string text = body ? *body : std::string();
    if (text.empty()) {
        engine::LogError("Initialize BIMTunnel failed! BIM tag or Unit ID is null!");
        return;
    }
    std::optional<TunnelUnitResolution> opening = m_Resolver.Resolve(text);
    m_PendingUnitID = m_Resolver.LastUnitID();
    m_PendingSubUnitID = m_Resolver.LastSubUnitID();
    m_PendingCameraView.reset();
    if (!opening)
        return;
    m_PendingCameraView = opening->Third;
    m_TagData = opening->Tag;
    GetConfigFile(
        opening->ConfigUrl, [this](const std::string& text) { OnTunnelConfigLoaded(text); },
        [] { engine::LogError("Load tunnel config failed!"); });
}

float BIMTunnelManager::TunnelScaleOf(const QueryUnitUnionResult* unit, const std::string& tagName)
{
    const float length = unit ? std::fabs(unit->pile_end - unit->pile_start) : 0.0f;
    if (app::GlobalUtility::AreEqual(length, 0.0f)) {
        engine::LogError("Tunnel unit project length is 0, set tunnel scale to 1! "
            + (unit ? unit->unit_project_tag : tagName));
        return 1.0f;
    }
    return TUNNEL_MODLE_TOTAL_LENGTH / length;
}

void BIMTunnelManager::OnTunnelConfigLoaded(const std::string& text)
{
    auto config = std::make_shared<BIMTunnelConfig>();
    if (text.empty() || !ParseJsonRecord(text, *config)) {
        ClassExtention::IsNull<BIMTunnelConfig>(nullptr);
        return;
    }
    if (!m_TagData)
        return;
    int cameraViewType = 1;
    if (m_PendingCameraView) {
        std::optional<int> parsed = tunneltext::ParseInt(*m_PendingCameraView);
        if (!parsed) {
            engine::LogError("CameraViewType can not parse to int. " + *m_PendingCameraView);
            return;
        }
        cameraViewType = *parsed;
    }
    // Names that become downloads or loads must be plain file names.
    auto plain = [](std::string& name, const char* what) {
        if (!name.empty() && !services::IsPlainAssetName(name)) {
            engine::LogError(std::string(what) + " is not a plain file name!");
            name.clear();
        }
    };
    plain(config->viewConfig, "viewConfig");
    plain(config->tunnel_progress_anim_config, "tunnel_progress_anim_config");
    if (config->assetName && !config->assetName->empty())
        plain(config->assetName->front(), "assetName");

    if (m_TagData->projectData)
        config->projectData = std::make_shared<QueryUnitUnionResult>(*m_TagData->projectData);
    config->UnitID = m_PendingUnitID;
    config->SubUnitID = m_PendingSubUnitID;
    config->CameraViewType = cameraViewType;
    config->TunnelScale = TunnelScaleOf(config->projectData.get(), m_TagData->name);
    m_Config = config;
    SendEvent(QEventID::OpenBIMTunnelView, config);
    m_bInit = true;
}

void BIMTunnelManager::ResetBIMTunnel(int, QMsg*)
{
    if (m_bInit) {
        m_Config.reset();
        m_TagData.reset();
        SendEvent(QEventID::CloseBIMTunnelView);
    }
    StopAllHttpRequest();
    m_bInit = false;
}

// ---- data requests --------------------------------------------------------------------------

void BIMTunnelManager::RequestTunnelProgress(int, QMsg* msg)
{
    if (ClassExtention::IsNull<BIMTunnelConfig>(GetConfig()))
        return;
    const int* unit = IntBody(msg);
    QueryTunnelSubUnitDurationProgressStatRequest request;
    request.unit_proj_id = unit ? *unit : 0;
    PostOperation(PostUrl::QueryTunnelSubUnitDurationProgressStat, WriteJsonRecord(request), [this](const QBody& payload) {
        auto answer = payload.Share<QueryTunnelSubUnitDurationProgressStatResponse>();
        if (ClassExtention::IsNull<QueryTunnelSubUnitDurationProgressStatResponse>(answer))
            return;
        if (answer->result.empty()) {
            engine::LogError("Tunnel Progress QueryTunnelSubUnitDurationProgressStat.result.Length is 0!");
            return;
        }
        SendEvent(QEventID::OnTunnelProgressLoad, answer);
    });
}

void BIMTunnelManager::RequestTunnelRockInfo(int, QMsg* msg)
{
    auto data = msg ? msg->Body.Share<UI_TunnelRockInfoData>() : nullptr;
    if (ClassExtention::IsNull<UI_TunnelRockInfoData>(data))
        return;
    data->content = data->rockData.rock_geological_condition;
    SendEvent(QEventID::OnTunnelRockInfoLoaded, data);
}

void BIMTunnelManager::RequsetTunnelSubUnitInfo(int, QMsg*)
{
    SendEvent(QEventID::TunnelSubUnitInfoResultCallback, SubInfoDic());
}

void BIMTunnelManager::RequestRockLevel(int, QMsg* msg)
{
    if (!m_bInit)
        return;
    const int* unit = IntBody(msg);
    QueryTunnelRockAndLiningWithSubUnitRequest request;
    request.unit_proj_id_union = unit ? *unit : 0;
    PostOperation(
        PostUrl::QueryTunnelRockAndLiningWithSubUnit, WriteJsonRecord(request),
        [this](const QBody& payload) {
            auto answer = payload.Share<QueryTunnelRockAndLiningWithSubUnitResponse>();
            if (ClassExtention::IsNull<QueryTunnelRockAndLiningWithSubUnitResponse>(answer))
                return;
            if (answer->result.empty()) {
                engine::LogError("QueryTunnelRockAndLiningWithSubUnitResponse.result.Length is 0!");
                return;
            }
            SendEvent(QEventID::OnTunnelRockLeveLoad, answer);
        },
        [this] { SendEvent(QEventID::OnTunnelRockLeveLoad, std::make_shared<QueryTunnelRockAndLiningWithSubUnitResponse>()); });
}

void BIMTunnelManager::RequestTunnelSchemesShow(int, QMsg*)
{
    GetConfigFile(
        kSchemesShowFile,
        [this](const std::string& text) {
            auto file = std::make_shared<QueryTunnelSchemeShowResponse>();
            if (!tunneltext::ReadRecord(text, *file)) {
                ClassExtention::IsNull<QueryTunnelSchemeShowResponse>(nullptr);
                return;
            }
            if (file->result.empty()) {
                engine::LogError("Tunnel  QueryTunnelSchemesShow.result.Length is 0!");
                return;
            }
            SendEvent(QEventID::OnTunnelSchemesShow, file);
        },
        nullptr);
}

void BIMTunnelManager::RequestTunnelSecurityDistance(int, QMsg*)
{
    GetConfigFile(
        kSecurityDistanceFile,
        [this](const std::string& text) {
            auto file = std::make_shared<QueryTunnelSecurityDistanceReponse>();
            if (text.empty() || !ParseJsonRecord(text, *file)) {
                ClassExtention::IsNull<QueryTunnelSecurityDistanceReponse>(nullptr);
                return;
            }
            if (file->SecurityDistance.empty()) {
                engine::LogError("QueryTunnelSecurityDistanceReponse SecurityDistance is empty!");
                return;
            }
            SendEvent(QEventID::OnTunnelSecurityDistance, file);
        },
        nullptr);
}

std::optional<std::vector<QueryAutoProcessCycleRoundsSubUnitInfoResult>> BIMTunnelManager::DefaultProcessResults(
    const TunnelSubInfoDict& subUnits, int unitId)
{
    const TunnelSubUnitMap* unit = subUnits.get(unitId);
    if (!unit)
        return std::nullopt;
    std::vector<QueryAutoProcessCycleRoundsSubUnitInfoResult> results;
    for (const auto& [id, subUnit] : *unit) {
        if (subUnit.unit_proj_type != 4)
            continue;
        QueryAutoProcessCycleRoundsSubUnitInfoResult entry;
        entry.sub_unit.sub_unit_id = subUnit.sub_unit_id;
        entry.cycle_now = { 2, 10, 10 };
        results.push_back(entry);
    }
    return results;
}

void BIMTunnelManager::RequestTunnelProcess(int, QMsg* msg)
{
    const int* unit = IntBody(msg);
    QueryAutoProcessCycleRoundsSubUnitInfoRequset request;
    request.unit_proj_id_union = unit ? *unit : 0;
    const int unitId = request.unit_proj_id_union;
    PostOperation(PostUrl::QueryAutoProcessCycleRoundsSubUnitInfo, WriteJsonRecord(request),
        [this, unitId](const QBody& payload) {
            auto answer = payload.Share<QueryAutoProcessCycleRoundsSubUnitInfoResponse>();
            if (!answer) {
                engine::LogError("Tunnel QueryAutoProcessCycleRoundsSubUnitInfoResponse data is null. ");
                return;
            }
            if (answer->result.empty()) {
                auto defaults = DefaultProcessResults(*SubInfoDic(), unitId);
                if (!defaults) {
                    engine::LogError("Tunnel QueryAutoProcessCycleRoundsSubUnitInfoResponse data is 0 !!");
                    return;
                }
                answer->result = std::move(*defaults);
            }
            SendEvent(QEventID::OnTunnelProcess, answer);
        });
}

void BIMTunnelManager::RequestTunnelRockAndLining(int, QMsg* msg)
{
    if (!m_bInit)
        return;
    const int* unit = IntBody(msg);
    QueryTunnelRockRequest request;
    request.unit_proj_id = unit ? *unit : 0;
    PostOperation(PostUrl::QueryTunnelRock, WriteJsonRecord(request), [this](const QBody& payload) {
        if (auto answer = CheckRockAndLining(payload))
            SendEvent(QEventID::OnTunnelRockAndLining, answer);
    });
}

std::shared_ptr<QueryPredicRockLevelColorResponse> BIMTunnelManager::ReadRockColorFile(const std::string& text)
{
    auto file = std::make_shared<QueryPredicRockLevelColorResponse>();
    if (text.empty() || !ParseJsonRecord(text, *file)) {
        ClassExtention::IsNull<QueryPredicRockLevelColorResponse>(nullptr);
        engine::LogError("QueryPredicRockLevelColorResponse  response is null!");
        return nullptr;
    }
    if (file->RockLevelColor.empty()) {
        engine::LogError("QueryPredicRockLevelColorResponse Count is 0");
        return nullptr;
    }
    return file;
}

std::shared_ptr<QueryTunnelRockResponse> BIMTunnelManager::CheckRockAndLining(const QBody& payload)
{
    auto answer = payload.Share<QueryTunnelRockResponse>();
    if (!answer) {
        engine::LogError("Tunnel QueryTunnelRockResponse data is null. ");
        return nullptr;
    }
    if (answer->result.empty()) {
        engine::LogError("Tunnel QueryTunnelRockResponse data is 0 !!");
        return nullptr;
    }
    return answer;
}

void BIMTunnelManager::RequestTunnelRockColorConfig(int, QMsg*)
{
    GetConfigFile(
        kRockLevelColorFile,
        [this](const std::string& text) {
            if (auto file = ReadRockColorFile(text))
                SendEvent(QEventID::OnTunnelRockColorConfig, file);
        },
        [] { engine::LogError("Download predict tunnel rocklevel failed !"); });
}

void BIMTunnelManager::RequestTunnelAniamtionConfig(int, QMsg* msg)
{
    const std::string* body = TextBody(msg);
    const std::string name = body ? *body : std::string();
    if (name.empty() || !services::IsPlainAssetName(name)) {
        engine::LogError("Download predict tunnel aniamtion config failed !");
        return;
    }
    GetConfigFile(
        name,
        [this, name](const std::string& text) {
            auto file = std::make_shared<TunnelAnimationConfig>();
            if (text.empty() || !ParseJsonRecord(text, *file)) {
                ClassExtention::IsNull<TunnelAnimationConfig>(nullptr);
                engine::LogError(name + "response is null!");
                return;
            }
            if (file->tunnel_progress_anim_array.empty()) {
                engine::LogError(name + " Count is 0");
                return;
            }
            SendEvent(QEventID::OnTunnelAniamtionConfig, file);
        },
        [] { engine::LogError("Download predict tunnel aniamtion config failed !"); });
}
