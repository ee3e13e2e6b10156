/*
 * Opens and closes the tunnel prediction view and answers its data requests. At start-up the
 * config root leads to the rock colour download, whose outcome settles the start-up report.
 * Opening resolves the host's text into m_Pending, downloads the unit's configuration, completes
 * it with the tag, ids and scale, and sends it with the open event. Data requests are then posted
 * or downloaded, and non-empty answers go out as events. Reset drops the opening state, so a
 * configuration arriving late no longer opens the view.
 */
#include "TunnelPredictionManager.h"

#include "BIMTunnelManager.h"
#include "TunnelText.h"

#include "app/PostUrlResponses.h"
#include "app/UnitStateColorRecords.h"

#include "framework/ClassExtention.h"
#include "framework/QMsg.h"

#include "engine/Log.h"

namespace {

constexpr const char* kRockLevelColorFile = "config_predict_tunnel_rocklevel_color.json";

const std::string* TextBody(const QMsg* msg) { return msg ? msg->Body.As<std::string>() : nullptr; }
// A missing message or a body that is not an int gives 0, and the requests below are still posted
// with that id.
int IntBody(const QMsg* msg)
{
    const int* value = msg ? msg->Body.As<int>() : nullptr;
    return value ? *value : 0;
}

} // namespace

std::shared_ptr<TunnelPredictionConfig> TunnelPredictionManager::GetConfig() const
{
    // Null when no configuration is held or it is of another type, so this doubles as the test for
    // an opened view.
    return std::dynamic_pointer_cast<TunnelPredictionConfig>(m_Config);
}

// Replaces the base condition instead of adding to it: start-up here waits for the colour file,
// not just for the root. Both root hooks are overridden to finish NAME accordingly.
void TunnelPredictionManager::OnAwake() { AddInternalCondition(NAME, true); }

void TunnelPredictionManager::InitRegisterEvents()
{
    // The base call registers the events that bring the config root, the tags and the sub-unit
    // lists; without it nothing below could resolve a unit or build a file address.
    TunnelManagerBase::InitRegisterEvents();
    RegisterEvent<&TunnelPredictionManager::InitTunnelPrediction>(QEventID::InitTunnelPrediction);
    RegisterEvent<&TunnelPredictionManager::ResetTunnelPrediction>(QEventID::ResetTunnelPrediction);
    RegisterEvent<&TunnelPredictionManager::RequestTunnelPredictProgress>(QEventID::RequestTunnelPredictProgress);
    RegisterEvent<&TunnelPredictionManager::RequestGeoglyPredict>(QEventID::RequestGeoglyPredict);
    RegisterEvent<&TunnelPredictionManager::RequestRockColor>(QEventID::RequestRockColor);
    RegisterEvent<&TunnelPredictionManager::RequestTunnelPredictRockAndLining>(
        QEventID::RequestTunnelPredictRockAndLining);
    RegisterEvent<&TunnelPredictionManager::RequsetPredicSubUnitInfo>(QEventID::RequsetPredicSubUnitInfo);
    RegisterEvent<&TunnelPredictionManager::RequestPredictTunnelCompleteInfo>(
        QEventID::RequestPredictTunnelCompleteInfo);
}

// ---- start-up -------------------------------------------------------------------------------

void TunnelPredictionManager::OnConfigRootMissing()
{
    // Cleared on every root message, so each one can lead to a report of its own.
    m_bReported = false;
    FailColors();
}

void TunnelPredictionManager::OnConfigRootSet()
{
    m_bReported = false;
    // NAME stays unfinished until one of the two callbacks runs, which holds back the start-up
    // report until the download has ended.
    GetConfigFile(
        kRockLevelColorFile, [this](const std::string& text) { OnColorFileLoaded(text); }, [this] {
            engine::LogError("Download predict tunnel rocklevel failed !");
            FailColors();
        });
}

void TunnelPredictionManager::OnColorFileLoaded(const std::string& text)
{
    QueryPredicRockLevelColorResponse file;
    // Empty text must be caught here because GetConfigFile passes on an answer without text as an
    // empty string.
    if (text.empty() || !ParseJsonRecord(text, file)) {
        engine::LogError("Download predict tunnel rocklevel failed !");
        FailColors();
        return;
    }
    // An empty list is no failure here: the loop adds nothing and start-up still succeeds.
    // ReadRockColorFile, used for the request below, refuses such a file.
    for (const RockLevelColorData& entry : file.RockLevelColor)
        m_RockLevelColor.emplace(entry.rockLevel, entry.color); // the first of a level wins
    OnInternalConditionFinished(NAME, true);
}

void TunnelPredictionManager::FailColors()
{
    // Finishing the condition may already lead to OnAllInternalConditionsFinished, which sets
    // m_bReported. The flag is therefore tested after this call, so that a second report is not
    // sent.
    OnInternalConditionFinished(NAME, false);
    // Reported all the same, so start-up does not wait for this manager for ever.
    if (!m_bReported) {
        m_bReported = true;
        ReportInitFinished(false, -1);
    }
}

void TunnelPredictionManager::OnAllInternalConditionsFinished(InternalConditionMap&)
{
    // Set before reporting, so that FailColors finds it and keeps quiet.
    m_bReported = true;
    ReportInitFinished(true, -1);
}

// ---- opening --------------------------------------------------------------------------------

void TunnelPredictionManager::InitTunnelPrediction(int, QMsg* msg)
{
    const std::string* body = TextBody(msg);
    const std::string text = body ? *body : std::string();
    engine::LogInfo(text);
    if (text.empty()) {
        engine::LogError("Initialize BIMTunnel failed! BIM tag or Unit ID is null!");
        return;
    }
    // Overwrites the former request even when nothing resolves. An earlier configuration still
    // downloading then finds m_Pending empty in OnConfigLoaded and is ignored.
    m_Pending = m_Resolver.Resolve(text);
    if (!m_Pending)
        return;
    // Held apart from m_Pending because both are needed once the file has arrived.
    m_TagData = m_Pending->Tag;
    GetConfigFile(
        m_Pending->ConfigUrl, [this](const std::string& loaded) { OnConfigLoaded(loaded); },
        [] { engine::LogError("Load tunnel config failed!"); });
}

void TunnelPredictionManager::OnConfigLoaded(const std::string& text)
{
    auto config = std::make_shared<TunnelPredictionConfig>();
    if (text.empty() || !ParseJsonRecord(text, *config)) {
        ClassExtention::IsNull<TunnelPredictionConfig>(nullptr);
        return;
    }
    // A reset during the download clears m_Pending, so the late answer ends here and the view
    // stays closed.
    if (!m_TagData || !m_Pending)
        return;
    // Whatever the file says is overruled: the flag comes from the host's text alone. No third
    // part gives false, "1" gives true, "0" or "2" gives false, and a part that is no number stops
    // the opening.
    config->IsEnterTunnelFace = false;
    if (m_Pending->Third) {
        std::optional<int> third = tunneltext::ParseInt(*m_Pending->Third);
        if (!third)
            return; // the view does not open
        config->IsEnterTunnelFace = *third == 1;
    }
    // Must precede the open event, since listeners receive these names with the configuration.
    KeepPlainNames(*config);
    // The configuration gets a record of its own, so replacing a field in it does not alter the
    // tag's.
    if (m_TagData->projectData)
        config->projectData = std::make_shared<QueryUnitUnionResult>(*m_TagData->projectData);
    config->UnitID = m_Pending->UnitID;
    config->SubUnitID = m_Pending->SubUnitID;
    // Needs projectData in place, as the scale is worked out from it and the tag's name.
    config->TunnelScale = BIMTunnelManager::TunnelScaleOf(config->projectData.get(), m_TagData->name);
    // Stored before the event, so that a listener asking for progress while handling it passes the
    // GetConfig check.
    m_Config = config;
    SendEvent(QEventID::OpenTunnelPredictionView, config);
    m_bInit = true;
}

void TunnelPredictionManager::ResetTunnelPrediction(int, QMsg*)
{
    // The close event is sent just for a view that was opened. The steps after this block run
    // regardless, because an opening may still be under way.
    if (m_bInit) {
        m_Config.reset();
        m_TagData.reset();
        SendEvent(QEventID::CloseTunnelPredictionView);
    }
    // The requests are cancelled before the list is emptied, since the list is what identifies
    // them.
    for (const LoadingRequest& request : m_LoadingRequest)
        CancelLoadingRequest(request);
    m_LoadingRequest.clear();
    m_Pending.reset();
    StopAllHttpRequest();
    m_bInit = false;
}

// ---- data requests --------------------------------------------------------------------------

void TunnelPredictionManager::RequestTunnelPredictProgress(int, QMsg* msg)
{
    // Progress is answered only while a configuration is held; the other requests below have no
    // such condition.
    if (ClassExtention::IsNull<TunnelPredictionConfig>(GetConfig()))
        return;
    QueryTunnelSubUnitDurationProgressStatRequest request;
    request.unit_proj_id = IntBody(msg);
    PostOperation(PostUrl::QueryTunnelSubUnitDurationProgressStat, WriteJsonRecord(request), [this](const QBody& payload) {
        auto answer = payload.Share<QueryTunnelSubUnitDurationProgressStatResponse>();
        if (ClassExtention::IsNull<QueryTunnelSubUnitDurationProgressStatResponse>(answer))
            return;
        // An empty result is logged and sends no event, so a listener must not wait for one as a
        // sign of completion.
        if (answer->result.empty()) {
            engine::LogError("TunnelPrediction Progress QueryTunnelSubUnitDurationProgressStat.result.Length is 0!");
            return;
        }
        SendEvent(QEventID::OnTunnelPredictProgressLoad, answer);
    });
}

void TunnelPredictionManager::RequestGeoglyPredict(int, QMsg* msg)
{
    // The id goes in through the constructor here, while the other requests set a field after
    // construction.
    QueryTunnelGeologyPredictListRequest request(IntBody(msg));
    PostOperation(PostUrl::QueryTunnelGeologyPredictList, WriteJsonRecord(request), [this](const QBody& payload) {
        auto answer = payload.Share<QueryTunnelGeologyPredictListResponse>();
        if (ClassExtention::IsNull<QueryTunnelGeologyPredictListResponse>(answer))
            return;
        if (answer->result.empty()) {
            engine::LogError("Tunnel Progress QueryTunnelGeologyPredictListResult.result.Length is 0!");
            return;
        }
        SendEvent(QEventID::OnGeoglyPredictData, answer);
    });
}

void TunnelPredictionManager::RequestTunnelPredictRockAndLining(int, QMsg* msg)
{
    QueryTunnelRockRequest request;
    request.unit_proj_id = IntBody(msg);
    PostOperation(PostUrl::QueryTunnelRock, WriteJsonRecord(request), [this](const QBody& payload) {
        // CheckRockAndLining has logged a missing or empty answer, so null needs no further
        // handling.
        if (auto answer = CheckRockAndLining(payload))
            SendEvent(QEventID::OnTunnelPredictRockAndLining, answer);
    });
}

void TunnelPredictionManager::RequestRockColor(int, QMsg*)
{
    // Downloads the file again for each request instead of using m_RockLevelColor, because the
    // event carries the whole file record and not the level map.
    GetConfigFile(
        kRockLevelColorFile,
        [this](const std::string& text) {
            if (auto file = ReadRockColorFile(text))
                SendEvent(QEventID::OnRockColorData, file);
        },
        [] { engine::LogError("Download predict tunnel rocklevel failed !"); });
}

void TunnelPredictionManager::RequsetPredicSubUnitInfo(int, QMsg*)
{
    // Sends the resolver's dictionary at once under the prediction view's own event, without
    // checking what it holds.
    SendEvent(QEventID::PredictSubUnitInfoResultCallback, m_Resolver.SubInfoDic());
}

void TunnelPredictionManager::RequestPredictTunnelCompleteInfo(int, QMsg* msg)
{
    QueryTunnelSubUnitProgressStatRequest request;
    // The body is a sub-unit id here, whereas the progress and rock requests take the id of the
    // whole unit.
    request.sub_unit_id = IntBody(msg);
    PostOperation(PostUrl::QueryTunnelSubUnitProgressStat, WriteJsonRecord(request), [this](const QBody& payload) {
        auto answer = payload.Share<QueryTunnelSubUnitProgressStatResponse>();
        if (ClassExtention::IsNull<QueryTunnelSubUnitProgressStatResponse>(answer))
            return;
        if (answer->result.empty()) {
            engine::LogError("QueryProjectInfoProjectBuildRockResponse.result.Length is 0!");
            return;
        }
        SendEvent(QEventID::OnPredictTunnelCompleteInfo, answer);
    });
}
