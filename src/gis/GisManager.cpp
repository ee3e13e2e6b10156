/*
 * Runs the GIS start-up and serves the open GIS scene. The start-up, called a road, begins once
 * the configuration root and the request manager's report are both in; it loads the configuration,
 * then the colour and state files beside the unit query, which leads to the sub-unit query, and
 * ends in one report to the system manager. Request callbacks carry their road's number and do
 * nothing once a newer road has started. Events then open and reset the view, move the camera,
 * change scenes and fetch overlay data, sharing the loaded GisConfig as their common state.
 */
#include "GisManager.h"

#include "GISTunnelProgressConfig.h"
#include "UnitTagIndex.h"

#include "app/APICommandData.h"
#include "app/InternalConditionType.h"
#include "app/RequestManager.h"
#include "app/UserData.h"

#include "framework/ClassExtention.h"
#include "framework/QMsg.h"

#include "services/AssetName.h"
#include "services/camera/CameraControllerData.h"

#include "engine/Log.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace {

// The first id is the manager whose report the road waits for, the second the one that receives
// the road's own report.
constexpr int kRequestManagerId = 13000;
constexpr int kSystemManagerId = 4000;
// These names are appended directly to the configuration root, so the root has to end with its
// separator.
constexpr const char* kRockLevelColorFile = "config_predict_tunnel_rocklevel_color.json";
constexpr const char* kBridgeUnitStateFile = "config_bridge_unit_state.json";
constexpr const char* kStructureUnitStateFile = "config_structure_unit_state.json";

// "<text> <a> <b>", the form of the merges' messages.
std::string Message(std::string_view text, const std::string& a, const std::string& b)
{
    // The text brings its own trailing space, since only the gap between a and b is added here:
    // "tag is null! ", "7" and "North" give "tag is null! 7 North".
    std::string line(text);
    line += a;
    line += ' ';
    line += b;
    return line;
}

std::shared_ptr<CameraAnimationData> FlightTo(const BIMLocationData& target)
{
    // Takes the common base of unit tags and temporary buildings, so both kinds of target fly by
    // the same three values.
    auto data = std::make_shared<CameraAnimationData>();
    data->position = target.position;
    data->rotation = target.rotation;
    data->distance = target.distance;
    data->bSaveData = false;
    return data;
}

const std::string* TextBody(const QMsg* msg)
{
    // Null stands for a missing message as well as for a body that is not text, so handlers need
    // one test.
    return msg ? msg->Body.As<std::string>() : nullptr;
}

} // namespace

// The state machine gets its log callback here, so state changes are logged in one place and not
// by the handlers that ask for them.
GisManager::GisManager()
    : m_FSMGIS([](XFSMStateGIS previous, XFSMStateGIS next) {
        engine::LogInfo(
            "Change FSM GIS state : " + std::string(ToString(previous)) + " -> " + std::string(ToString(next)));
    })
{
}

std::shared_ptr<GisConfig> GisManager::GetGisConfig() const
{
    // Null until a configuration has been loaded, and also if m_Config holds another kind of
    // configuration. Handlers use this as their test for a configured GIS.
    return std::dynamic_pointer_cast<GisConfig>(m_Config);
}

void GisManager::OnAwake()
{
    // Created once and then refilled in place by MergeTags, so receivers of SetTagConfigToBIM hold
    // the same dictionary. SceneTransfer and MoveCameraToUnitProject use it without a null check
    // and rely on this having run.
    m_DictTagConfig = std::make_shared<TagDataDict>();
}

void GisManager::InitRegisterEvents()
{
    BaseFunctionManager::InitRegisterEvents();
    RegisterEvent<&GisManager::InitManagerConfig>(QEventID::InitManagerConfig);
    RegisterEvent<&GisManager::SetUserData>(QEventID::SetUserData);
    RegisterEvent<&GisManager::OnInitAnotherManagerEvent>(QEventID::OnInitAnotherManager);
    RegisterEvent<&GisManager::InitGIS>(QEventID::InitGIS);
    RegisterEvent<&GisManager::ChangeFSMStateGIS>(QEventID::ChangeFSMStateGIS);
    RegisterEvent<&GisManager::ResetGIS>(QEventID::ResetGIS);
    RegisterEvent<&GisManager::SceneTransfer>(QEventID::SceneTransfer);
    RegisterEvent<&GisManager::MoveCameraToUnitProject>(QEventID::MoveCameraToUnitProject);
    RegisterEvent<&GisManager::MoveCameraToTempBuilding>(QEventID::MoveCameraToTempBuilding);
    RegisterEvent<&GisManager::LoadGISProgress>(QEventID::LoadGISProgress);
    RegisterEvent<&GisManager::RequestGisTunnelProgress>(QEventID::RequestGisTunnelProgress);
    RegisterEvent<&GisManager::RequestGisException>(QEventID::RequestGisException);
    RegisterEvent<&GisManager::RequestGisVideo>(QEventID::RequestGisVideo);
    RegisterEvent<&GisManager::APIEnterToBimTunnel>(QEventID::APIEnterToBimTunnel);
}

// ---- start-up road -------------------------------------------------------------------------

void GisManager::SetUserData(int, QMsg* msg)
{
    // A message without user data leaves the name, node and account of the previous one as they
    // were.
    std::optional<UserData> data = UserData::FromBody(msg);
    if (!data)
        return;
    std::string name = std::move(data->config_gis);
    if (name.empty()) {
        engine::LogError("SetUserData config_gis is null or empty, GIS has not been initialized!");
    } else if (!services::IsPlainAssetName(name)) {
        // Only a plain file name under the config root; the name itself is not logged.
        engine::LogError("SetUserData config_gis is not a plain file name, GIS has not been initialized!");
        name.clear();
    }
    // An empty name is stored too, replacing an earlier good one: StartRoad reads it as nothing to
    // load and reports straight away. The node and account are taken over even then.
    m_ConfigFileName = std::move(name);
    m_OrganNode = data->organ_node;
    m_AccountID = data->account_id;
}

void GisManager::InitManagerConfig(int, QMsg* msg)
{
    const std::string* root = TextBody(msg);
    if (!root || root->empty()) {
        engine::LogError("urlConfigPrefix is null or empty");
        return;
    }
    // The road needs two things that can come in either order, this root and the request manager's
    // report. Whichever comes second starts it: here if the report is already noted, otherwise
    // through OnInitAllOtherManagers.
    m_UrlConfigPrefix = *root;
    if (m_bRequestManagerReported) {
        // The request manager reported before the root came: the road can start now.
        m_bRequestManagerReported = false;
        StartRoad();
        return;
    }
    // A repeated configuration event must not enter the same manager in the waiting list twice.
    const std::vector<int>& waiting = WaitingManagerIDs();
    if (std::find(waiting.begin(), waiting.end(), kRequestManagerId) == waiting.end())
        AddWaitingManagerID(kRequestManagerId);
}

void GisManager::OnInitAnotherManagerEvent(int, QMsg* msg)
{
    auto* data = msg ? msg->Body.As<WaitingManagerData>() : nullptr;
    if (ClassExtention::IsNull<WaitingManagerData>(data))
        return;
    // Only the request manager's report starts a road; other reports to all only pass through.
    if (data->senderMgrID == kRequestManagerId && (data->receiverMgrID == -1 || data->receiverMgrID == ManagerId()))
        m_bRequestManagerReported = true;
    // Runs after the flag is set, because OnInitAllOtherManagers tests that flag before it starts
    // a road.
    OnInitAnotherManager(data);
}

void GisManager::OnInitAllOtherManagers()
{
    // With the root still missing the flag stays set, and InitManagerConfig finds it there and
    // starts the road itself.
    if (!m_bRequestManagerReported || m_UrlConfigPrefix.empty())
        return;
    // The flag is used up before the start, so one report starts one road.
    m_bRequestManagerReported = false;
    StartRoad();
}

void GisManager::StopRoad()
{
    // The list holds what RoadGet and RoadPost have sent since the last stop, finished requests
    // included, as nothing is taken out when an answer comes.
    for (const HttpRequest& request : m_RoadRequests)
        StopHttpRequest(request);
    m_RoadRequests.clear();
    StopHttpRequest(m_LastHTTPRequest);
    m_LastHTTPRequest.reset();
    // The units wait here between two requests; dropping them keeps an old answer from being
    // merged on the next road.
    m_UnitAnswer.reset();
}

void GisManager::StartRoad()
{
    StopRoad();
    // Callbacks keep the number they were sent with. If road 3 starts while an answer of road 2 is
    // pending, 2 no longer equals m_RoadGeneration and the answer is ignored, even if stopping the
    // request came too late.
    const std::uint32_t road = ++m_RoadGeneration;
    // Opens the new road for its single report; success and failure both test this flag and set
    // it.
    m_bRoadReported = false;
    // Halts the GIS state machine and the handling of camera answers until InitGIS opens the scene
    // again.
    m_bInit = false;
    // The three conditions are entered before the first request goes out, so a quick answer cannot
    // complete a set that is still being built.
    AddInternalCondition(InternalConditionType::BIM_CONFIG_LOADED, true);
    AddInternalCondition(InternalConditionType::BIM_TUNNEL_ROCK_LEVEL_COLOR, true);
    AddInternalCondition(InternalConditionType::QUERY_ALL_UNIT_PROJECT_INFO, true);
    // Without a file name no request is sent whose answer could end the road, so the report has to
    // go out here.
    if (m_ConfigFileName.empty()) {
        m_bRoadReported = true;
        ReportInitFinished(CheckInternalConditions(), kSystemManagerId);
        return;
    }
    // The configuration comes first and alone, because the handlers of the other files write into
    // it.
    RoadGet(
        road, m_UrlConfigPrefix + m_ConfigFileName,
        [this, road](const std::string& text) { OnGisConfigLoaded(road, text); },
        [this] {
            engine::LogError("Load gis config failed!");
            OnInternalConditionFinished(InternalConditionType::BIM_CONFIG_LOADED, false);
            ReportRoadFailure();
        });
}

void GisManager::TrackRoad(HttpRequest request)
{
    // A null handle is left out, so the list has nothing but real requests to stop or, in
    // ResetGIS, to spare.
    if (request)
        m_RoadRequests.push_back(std::move(request));
}

GisManager::HttpRequest GisManager::RoadGet(std::uint32_t road, const std::string& url,
    std::function<void(const std::string&)> onText, std::function<void()> onFailed)
{
    // Both callbacks are wrapped with the road check, so the handlers passed in need no test of
    // their own for a late answer.
    HttpRequest request = GetText(
        url,
        [this, road, onText = std::move(onText)](const QBody& payload) {
            if (road != m_RoadGeneration)
                return;
            const std::string* text = payload.As<std::string>();
            // A payload that is not text is passed on as an empty string, which OnGisConfigLoaded
            // treats like a missing file.
            onText(text ? *text : std::string());
        },
        [this, road, onFailed = std::move(onFailed)] {
            if (road == m_RoadGeneration)
                onFailed();
        });
    TrackRoad(request);
    return request;
}

GisManager::HttpRequest GisManager::RoadPost(std::uint32_t road, const std::string& url,
    const nlohmann::ordered_json& body, std::function<void(const QBody&)> onAnswer, std::function<void()> onFailed)
{
    // Unlike RoadGet this hands over the payload untouched, so the answer handlers must check that
    // it holds the type they expect.
    HttpRequest request = Post(
        url, body,
        [this, road, onAnswer = std::move(onAnswer)](const QBody& payload) {
            if (road == m_RoadGeneration)
                onAnswer(payload);
        },
        [this, road, onFailed = std::move(onFailed)] {
            if (road == m_RoadGeneration)
                onFailed();
        });
    TrackRoad(request);
    return request;
}

void GisManager::ReportRoadFailure()
{
    // Several requests run at once and more than one can fail. If the rock colours and the unit
    // query both do, the first sends the report and the second stops here.
    if (m_bRoadReported)
        return;
    m_bRoadReported = true;
    ReportInitFinished(false, kSystemManagerId);
}

void GisManager::OnGisConfigLoaded(std::uint32_t road, const std::string& text)
{
    // Parsed into a new object, so an unreadable text leaves the configuration in m_Config as it
    // was.
    auto config = std::make_shared<GisConfig>();
    if (text.empty() || !ParseJsonRecord(text, *config)) {
        engine::LogError("GIS config is null! Initialize GIS failed!");
        OnInternalConditionFinished(InternalConditionType::BIM_CONFIG_LOADED, false);
        ReportRoadFailure();
        return;
    }
    SendGisConfigToHost(*config);
    // The three dictionaries start empty and are filled by the downloads below. They have to exist
    // before those are sent, as the handlers write into them without a check, and they stay empty
    // if a download fails.
    config->dictRockLevelColor = std::make_shared<std::unordered_map<std::string, std::string>>();
    config->dictBridgeUnitStateData = std::make_shared<BridgeUnitStateDict>();
    config->dictStructureUnitStateData = std::make_shared<BIMUnitStateDict>();
    // Set before the condition is finished, so whoever reacts to the condition already finds the
    // new configuration.
    m_Config = config;
    OnInternalConditionFinished(InternalConditionType::BIM_CONFIG_LOADED, true);
    StopHttpRequest(m_LastHTTPRequest);
    // The four requests do not wait for one another. The rock colours and the unit query each
    // finish a condition of the road; the two state files do not, so the road can end before they
    // arrive.
    LoadRockLevelColor(road);
    LoadBridgeUnitState(road);
    LoadStructureUnitState(road);
    QueryUnitUnion(road);
}

void GisManager::SendGisConfigToHost(const GisConfig& config)
{
    // The reply is a fresh configuration with nothing but the described tags set; the other fields
    // go out with their default values.
    GisConfig reply;
    for (const TagData& tag : config.arrayTagData)
        if (!tag.description.empty())
            reply.arrayTagData.push_back(tag);
    SendEvent(
        QEventID::SendCommand, APICommandData::Allocate(APICommand::APISetGisConfig, WriteJsonRecord(reply).dump()));
}

void GisManager::LoadRockLevelColor(std::uint32_t road)
{
    const std::string name = InternalConditionType::BIM_TUNNEL_ROCK_LEVEL_COLOR;
    RoadGet(
        road, m_UrlConfigPrefix + kRockLevelColorFile,
        [this, name](const std::string& text) {
            QueryPredicRockLevelColorResponse file;
            std::shared_ptr<GisConfig> config = GetGisConfig();
            if (!ParseJsonRecord(text, file) || !config) {
                ClassExtention::IsNull<QueryPredicRockLevelColorResponse>(nullptr);
                // A bad colour file fails the road, unlike the two state files, because the road
                // waits for this condition.
                OnInternalConditionFinished(name, false);
                ReportRoadFailure();
                return;
            }
            // Entries without a level are skipped, and emplace keeps the first colour of a level:
            // "III" listed as red and then as blue stays red.
            for (RockLevelColorData& entry : file.RockLevelColor)
                if (!entry.rockLevel.empty())
                    config->dictRockLevelColor->emplace(std::move(entry.rockLevel), std::move(entry.color));
            OnInternalConditionFinished(name, true);
        },
        [this, name] {
            engine::LogError("Download predict tunnel rocklevel failed !");
            OnInternalConditionFinished(name, false);
            ReportRoadFailure();
        });
}

void GisManager::LoadBridgeUnitState(std::uint32_t road)
{
    RoadGet(
        road, m_UrlConfigPrefix + kBridgeUnitStateFile,
        [this](const std::string& text) {
            BridgeUnitStateConfig file;
            std::shared_ptr<GisConfig> config = GetGisConfig();
            // A failure here is logged and nothing more: no condition is finished, no event is
            // sent, and the road goes on with an empty dictionary.
            if (!ParseJsonRecord(text, file) || !config) {
                engine::LogError("Download config_bridge_unit_state.json failed! Use define in code.");
                return;
            }
            // Assignment lets the last entry of a state win, the reverse of the rock colours. The
            // key is read before the entry is moved, since std::move is just a cast until the
            // assignment runs.
            for (BridgeUnitStateData& entry : file.arrayBridgeUnitStateData)
                (*config->dictBridgeUnitStateData)[entry.state] = std::move(entry);
            SendEvent(QEventID::SetBridgeUnitStateConfig, config->dictBridgeUnitStateData);
        },
        [] { engine::LogError("Download config_bridge_unit_state.json failed! Use define in code"); });
}

void GisManager::LoadStructureUnitState(std::uint32_t road)
{
    RoadGet(
        road, m_UrlConfigPrefix + kStructureUnitStateFile,
        [this](const std::string& text) {
            BIMUnitStateConfig file;
            std::shared_ptr<GisConfig> config = GetGisConfig();
            // Same rule as for the bridge states: the road neither waits for this file nor fails
            // with it.
            if (!ParseJsonRecord(text, file) || !config) {
                engine::LogError("Download config_structure_unit_state.json failed! Use define in code.");
                return;
            }
            // Here too a state listed twice ends up with its last entry.
            for (BIMUnitStateData& entry : file.arrayBIMUnitStateData)
                (*config->dictStructureUnitStateData)[entry.state] = std::move(entry);
            SendEvent(QEventID::SetStructureUnitStateConfig, config->dictStructureUnitStateData);
        },
        [] { engine::LogError("Download config_structure_unit_state.json failed! Use define in code"); });
}

std::optional<std::string> GisManager::OperationUrl(PostUrl operation)
{
    // Without a request manager there is no address. The caller decides what that means: on the
    // road it is a failure, for an overlay the request is simply not sent.
    RequestManager* requests = RequestManager::Instance();
    if (ClassExtention::IsNull<RequestManager>(requests))
        return std::nullopt;
    return requests->GetUrl(operation);
}

void GisManager::QueryUnitUnion(std::uint32_t road)
{
    const std::string condition = InternalConditionType::QUERY_ALL_UNIT_PROJECT_INFO;
    // Shared by both queries, so a break at either step finishes the same condition and ends the
    // road in one report.
    auto fail = [this, condition] {
        OnInternalConditionFinished(condition, false);
        ReportRoadFailure();
    };
    std::optional<std::string> url = OperationUrl(PostUrl::QueryUnitUnion);
    if (!url) {
        fail();
        return;
    }
    QueryUnitUnionRequest request;
    request.organ_node = m_OrganNode;
    // The sub-unit query is sent from this answer and not beside it, so the units are already
    // stored when OnSubUnitAnswer merges them.
    m_LastHTTPRequest = RoadPost(
        road, *url, WriteJsonRecord(request),
        [this, road, fail](const QBody& payload) {
            // Null if the payload holds another type. That is not tested here; MergeTagConfig does
            // so once the sub-units are in.
            m_UnitAnswer = payload.Share<QueryUnitUnionResponse>();
            std::optional<std::string> subUnitUrl = OperationUrl(PostUrl::QueryTunnelSubUnit);
            if (!subUnitUrl) {
                fail();
                return;
            }
            RoadPost(
                road, *subUnitUrl, nlohmann::ordered_json(),
                [this, road](const QBody& answer) { OnSubUnitAnswer(road, answer); }, fail);
        },
        fail);
}

void GisManager::OnSubUnitAnswer(std::uint32_t, const QBody& payload)
{
    std::shared_ptr<QueryTunnelSubUnitResponse> answer = payload.Share<QueryTunnelSubUnitResponse>();
    if (ClassExtention::IsNull<QueryTunnelSubUnitResponse>(answer)) {
        OnInternalConditionFinished(InternalConditionType::QUERY_ALL_UNIT_PROJECT_INFO, false);
        ReportRoadFailure();
        return;
    }
    // An empty list is logged but accepted, as a project may have units without sub-units; a
    // missing answer above fails the road.
    if (answer->result.empty())
        engine::LogError("QueryTunnelSubUnitResponse.result.Length is 0!");
    // Merging comes before the events, so the dictionary and the tags sent below already carry
    // their units.
    MergeTagConfig();
    SendEvent(QEventID::SetTagConfigToBIM, m_DictTagConfig);
    std::shared_ptr<GisConfig> config = GetGisConfig();
    // This pointer shares the ownership of the configuration but points at its tag list: nothing
    // is copied, and a receiver that keeps the list keeps the configuration alive. Without a
    // configuration an empty list is sent.
    std::shared_ptr<TagDataArray> tags
        = config ? std::shared_ptr<TagDataArray>(config, &config->arrayTagData) : std::make_shared<TagDataArray>();
    SendEvent(QEventID::SetAllTagDataToBIM, tags);
    SendEvent(QEventID::SetSubUnitInfo, answer);
}

void GisManager::MergeTagConfig()
{
    std::shared_ptr<GisConfig> config = GetGisConfig();
    // Both halves are needed, the units of the first query and the tags of the configuration; with
    // either missing the condition fails.
    if (!m_UnitAnswer || !config) {
        ClassExtention::IsNull<QueryUnitUnionResponse>(m_UnitAnswer);
        OnInternalConditionFinished(InternalConditionType::QUERY_ALL_UNIT_PROJECT_INFO, false);
        ReportRoadFailure();
        return;
    }
    MergeTags(m_UnitAnswer, config, *m_DictTagConfig);
    // MergeTags has filtered this same object in place, so the group data holds just units with a
    // tag, one per tag.
    config->projectGroupData = m_UnitAnswer;
    // The merge runs only on a road, so it finishes the road's condition even when the GIS scene
    // was opened meanwhile.
    OnInternalConditionFinished(InternalConditionType::QUERY_ALL_UNIT_PROJECT_INFO, true);
}

void GisManager::MergeTags(
    const std::shared_ptr<QueryUnitUnionResponse>& units, const std::shared_ptr<GisConfig>& config, TagDataDict& dict)
{
    // Cleared first, so entries of an earlier configuration are gone even when this call has no
    // configuration to merge.
    dict.clear();
    // Filtered in place, in answer order: a kept unit moves only when an earlier one was dropped.
    std::vector<QueryUnitUnionResult>& result = units->result;
    UnitTagIndex byTag(result.size());
    size_t kept = 0;
    for (size_t i = 0; i < result.size(); ++i) {
        QueryUnitUnionResult& unit = result[i];
        if (unit.unit_project_tag.empty()) {
            engine::LogError(Message("QueryAllUnitProjectInfoResult.unit_project_tag is null! ",
                std::to_string(unit.unit_id), unit.unit_name));
            continue;
        }
        // Insert is reached just for units with a tag and refuses one seen before, so the first
        // unit of a tag wins. The number Find returns later is used as the place in the filtered
        // list, which fits because tags are entered in the order units are kept.
        if (!byTag.Insert(unit.unit_project_tag)) {
            engine::LogError(Message("QueryAllUnitProjectInfoResult.unit_project_tag is exists already! ",
                std::to_string(unit.unit_id), unit.unit_name));
            continue;
        }
        // With the tags "A", "", "A" and "B", unit 0 stays where it is, 1 and 2 are dropped, and
        // "B" moves from 3 to 1. The test avoids moving a unit onto itself.
        if (kept != i)
            result[kept] = std::move(unit);
        ++kept;
    }
    // Cuts off the moved and dropped units. This has to be done before the tags take pointers into
    // the vector.
    result.erase(result.begin() + std::ptrdiff_t(kept), result.end());
    // Without a configuration the call still filters the units; there are just no tags to join.
    if (!config)
        return;
    dict.reserve(config->arrayTagData.size());
    for (TagData& tag : config->arrayTagData) {
        const size_t unit = byTag.Find(tag.name);
        if (unit == UnitTagIndex::npos) {
            engine::LogWarning("QueryUnitUnionResult is not found! " + tag.name);
            // Drops a unit from an earlier merge. The tag also gets no dictionary entry, so scene
            // changes and camera flights to it are answered with "not found".
            tag.projectData.reset();
            continue;
        }
        // The tag shares the unit of the answer, which lives as long as any of its tags.
        tag.projectData = std::shared_ptr<const QueryUnitUnionResult>(units, &result[unit]);
        // The entry shares the tag, which lives as long as its configuration.
        dict.emplace(tag.name, std::shared_ptr<TagData>(config, &tag));
    }
}

void GisManager::OnAllInternalConditionsFinished(InternalConditionMap&)
{
    // If a failure has already been reported, conditions completed later must not add a success to
    // it.
    if (m_bRoadReported)
        return;
    m_bRoadReported = true;
    ReportInitFinished(true, kSystemManagerId);
}

// ---- the GIS scene -------------------------------------------------------------------------

void GisManager::Update()
{
    // The state machine rests before InitGIS and after ResetGIS or a new road.
    if (m_bInit)
        m_FSMGIS.Update();
}

void GisManager::InitGIS(int, QMsg* msg)
{
    std::shared_ptr<GisConfig> config = GetGisConfig();
    if (!config)
        return;
    const bool* back = msg ? msg->Body.As<bool>() : nullptr;
    // A missing message or a body that is not a bool counts as false. It is set before the event
    // because the view receives this same configuration object.
    config->moveToLastCameraPosition = back && *back;
    SendEvent(QEventID::OpenGisView, config);
    m_bInit = true;
}

void GisManager::ChangeFSMStateGIS(int, QMsg* msg)
{
    std::shared_ptr<XFSMStateDataGIS> data = msg ? msg->Body.Share<XFSMStateDataGIS>() : nullptr;
    std::shared_ptr<GisConfig> config = GetGisConfig();
    if (!data || !config)
        return;
    // Whatever data the sender put in is replaced by the configured overview height, so every
    // state change starts with that value.
    data->data = QBody(config->overviewPosY);
    m_FSMGIS.ChangeState(data->state, data->data);
    // Goes back to the cache last; the object may be reused from here on, so nothing may read it
    // afterwards.
    XFSMStateDataGIS::Recycle2Cache(data);
}

void GisManager::ResetGIS(int, QMsg*)
{
    // Every request but the start-up road's: a road in flight still ends in its one report.
    std::vector<HttpRequest> stopped;
    // Gathered first and stopped in a second loop, so the tracked list is not walked while
    // StopHttpRequest works on it.
    for (const HttpRequest& request : TrackedHttpRequests())
        if (std::find(m_RoadRequests.begin(), m_RoadRequests.end(), request) == m_RoadRequests.end())
            stopped.push_back(request);
    for (const HttpRequest& request : stopped)
        StopHttpRequest(request);
    m_LastVideoHTTPRequest.reset();
    m_RequestGisTunnelProgress.reset();
    m_RequestGisException.reset();
    // An answer of the tunnel chain that still gets through now fails its number check and sends
    // nothing.
    ++m_TunnelProgressChain;
    SendEvent(QEventID::ChangeFSMStateGIS, XFSMStateDataGIS::Allocate(XFSMStateGIS::Idle, QBody()));
    SendEvent(QEventID::CloseGisView);
    // From here on Update does nothing and a late camera answer is dropped.
    m_bInit = false;
}

void GisManager::SceneTransfer(int, QMsg* msg)
{
    const std::string* name = TextBody(msg);
    // A missing name leads to the end iterator as well, so both cases share the error below.
    auto it = name ? m_DictTagConfig->find(*name) : m_DictTagConfig->end();
    if (it == m_DictTagConfig->end()) {
        engine::LogError("TagData is not found! " + (name ? *name : std::string()));
        return;
    }
    const TagData& tag = *it->second;
    // Checked before anything is sent, so a tag without a scene configuration changes neither the
    // camera data nor the state.
    if (tag.urlConfig.empty()) {
        engine::LogError("TagData.urlConfig is null!" + tag.name);
        return;
    }
    // Sent while the GIS camera is still in place, ahead of the state change at the end.
    SendEvent(QEventIDCamera::SaveCameraPositionData);
    // Left without a value on purpose of the switch: each case sets it and the default returns, so
    // a new case must set it too.
    XFSMState state;
    switch (tag.sceneType) {
    case SceneType::BIMBridge:
        state = XFSMState::BIMBridge;
        break;
    case SceneType::BIMTunnel:
        state = XFSMState::BIMTunnel;
        break;
    case SceneType::BIMBeam:
        state = XFSMState::BIMBeam;
        break;
    case SceneType::BIMStructure:
        state = XFSMState::BIMStructure;
        break;
    default:
        engine::LogError("SceneTransfer can not find scene type : " + std::string(ToString(tag.sceneType)));
        return;
    }
    SendEvent(QEventID::ChangeFSMState, XFSMStateData::Allocate(state, *name));
}

void GisManager::MoveCameraToUnitProject(int, QMsg* msg)
{
    const std::string* name = TextBody(msg);
    // Looks in the merged dictionary, so a tag that found no unit cannot be flown to.
    auto it = name ? m_DictTagConfig->find(*name) : m_DictTagConfig->end();
    if (it == m_DictTagConfig->end()) {
        engine::LogError("TagData is not found! " + (name ? *name : std::string()));
        return;
    }
    SendEvent(QEventIDCamera::MoveCameraToPositionDirectly, FlightTo(*it->second));
}

void GisManager::MoveCameraToTempBuilding(int, QMsg* msg)
{
    const std::string* name = TextBody(msg);
    std::shared_ptr<GisConfig> config = GetGisConfig();
    if (!name || !config)
        return;
    // The first building of that name wins; a name that matches none is ignored without a message.
    for (const TempBuildingData& building : config->arrayTempBuidingData) {
        if (building.name == *name) {
            SendEvent(QEventIDCamera::MoveCameraToPositionDirectly, FlightTo(building));
            return;
        }
    }
}

void GisManager::APIEnterToBimTunnel(int, QMsg* msg)
{
    auto* record = msg ? msg->Body.As<QueryTunnelDailyRecordDetailProcessRecentResult>() : nullptr;
    std::shared_ptr<GisConfig> config = GetGisConfig();
    if (ClassExtention::IsNull<QueryTunnelDailyRecordDetailProcessRecentResult>(record) || !config)
        return;
    const TagData* found = nullptr;
    for (const TagData& tag : config->arrayTagData) {
        // projectData is null until the merge and for tags without a unit, so it is tested first.
        // The scene type is compared along with the id, and tags of other types are passed over.
        if (tag.projectData && tag.projectData->scene_type == SceneType::BIMTunnel
            && tag.projectData->unit_id == record->unit_proj_id_union) {
            found = &tag;
            break;
        }
    }
    if (!found) {
        engine::LogError("Can not find TagData! " + std::to_string(record->unit_proj_id_union));
        return;
    }
    if (found->urlConfig.empty()) {
        engine::LogError("TagData.urlConfig is null!" + found->name);
        return;
    }
    // The scene is not changed here; the host gets a command whose text joins the two ids with
    // "#@": unit 12 and sub-unit 5 give "12#@5".
    SendEvent(QEventID::SendCommand,
        APICommandData::Allocate(APICommand::ChangeSceneToTunnelForefront,
            std::to_string(record->unit_proj_id_union) + "#@" + std::to_string(record->sub_unit_id)));
}

// ---- overlay requests ----------------------------------------------------------------------

void GisManager::PostOverlay(HttpRequest& handle, PostUrl operation, const nlohmann::ordered_json& body,
    std::function<void(const QBody&)> onAnswer)
{
    // One request per handle: a new one stops its predecessor. The handle is cleared as well, so
    // it does not keep the old request when no address is found and nothing is sent.
    StopHttpRequest(handle);
    handle.reset();
    std::optional<std::string> url = OperationUrl(operation);
    if (!url)
        return;
    // No failure handler is given, so a failed overlay request sends no event.
    handle = Post(*url, body, std::move(onAnswer), {});
}

void GisManager::RequestGisTunnelProgress(int, QMsg*)
{
    if (!GetGisConfig())
        return;
    // Each request starts a new chain; the answers of an earlier chain are dropped.
    const std::uint32_t chain = ++m_TunnelProgressChain;
    QueryTunnelDailyRecordDetailProcessRecentRequest request;
    request.organ_node = m_OrganNode;
    // Two queries in a row, then a join: the rock query is sent from the progress answer, and the
    // lambdas carry the chain number and the progress along.
    PostOverlay(m_RequestGisTunnelProgress, PostUrl::QueryTunnelDailyRecordDetailProcessRecent,
        WriteJsonRecord(request), [this, chain](const QBody& payload) {
            auto progress = payload.Share<QueryTunnelDailyRecordDetailProcessRecentResponse>();
            // The number is tested at both answers, because a new request or a reset can come
            // between them.
            if (chain != m_TunnelProgressChain || !progress)
                return;
            std::optional<std::string> rockUrl = OperationUrl(PostUrl::QueryTunnelRockAndLiningWithSubUnit);
            if (!rockUrl)
                return;
            QueryTunnelRockAndLiningWithSubUnitRequest rockRequest;
            rockRequest.organ_node = m_OrganNode;
            // The first request is completing here: its handle is replaced, not stopped.
            m_RequestGisTunnelProgress = Post(*rockUrl, WriteJsonRecord(rockRequest),
                [this, chain, progress](const QBody& rockPayload) {
                    auto rock = rockPayload.Share<QueryTunnelRockAndLiningWithSubUnitResponse>();
                    if (chain != m_TunnelProgressChain || !rock)
                        return;
                    auto joined = std::make_shared<GISTunnelProgressConfig>();
                    // Progress records lead the join. Progress for "A" and "B" with rock data for
                    // "A" and "C" gives "A" with rock data and "B" without; "C" is left out, and
                    // so are progress records without a tag.
                    for (const QueryTunnelDailyRecordDetailProcessRecentResult& record : progress->result) {
                        if (record.sub_unit_tag.empty())
                            continue;
                        GISTunnelProgressData entry { record, std::nullopt };
                        for (const QueryTunnelRockAndLiningWithSubUnitResult& rockRecord : rock->result)
                            if (!rockRecord.sub_unit_tag.empty() && rockRecord.sub_unit_tag == record.sub_unit_tag)
                                entry.rockData = rockRecord; // the last one wins
                        joined->arrayData.push_back(std::move(entry));
                    }
                    SendEvent(QEventID::OnGisTunnelProgressLoaded, joined);
                },
                {});
        });
}

void GisManager::RequestGisException(int, QMsg*)
{
    if (!GetGisConfig())
        return;
    QueryTunnelGeologyPredictSituationInfoRequest request;
    request.organ_node = m_OrganNode;
    PostOverlay(m_RequestGisException, PostUrl::QueryTunnelGeologyPredictSituationInfo, WriteJsonRecord(request),
        [this](const QBody& payload) {
            // The answer is passed on as it came, without a join or filter; one of another type is
            // dropped.
            if (auto answer = payload.Share<QueryTunnelGeologyPredictSituationInfoResponse>())
                SendEvent(QEventID::OnGisExceptionLoaded, answer);
        });
}

void GisManager::RequestGisVideo(int, QMsg*)
{
    if (!GetGisConfig())
        return;
    QueryYsyVideoListRequest request;
    request.organ_node = m_OrganNode;
    // The answer is not sent on directly: OnGisVideoAnswer first filters the cameras and attaches
    // them to their locations.
    PostOverlay(m_LastVideoHTTPRequest, PostUrl::QueryYsyVideoList, WriteJsonRecord(request),
        [this](const QBody& payload) { OnGisVideoAnswer(payload); });
}

void GisManager::OnGisVideoAnswer(const QBody& payload)
{
    auto answer = payload.Share<QueryYsyVideoListResponse>();
    std::shared_ptr<GisConfig> config = GetGisConfig();
    // An answer that comes before InitGIS or after ResetGIS has no open scene to show it and is
    // dropped.
    if (!m_bInit || !answer || !config)
        return;
    std::vector<QueryYsyVideoListResult> filtered;
    for (QueryYsyVideoListResult& camera : answer->result) {
        if (camera.video_tag_bim.empty()) {
            engine::LogError(Message(
                "QueryYsyVideoListResult.video_tag_bim is null! ", std::to_string(camera.video_id), camera.camera));
            continue;
        }
        // Compares with the cameras kept so far, so the first camera of a tag wins and later ones
        // are logged.
        bool taken = false;
        for (const QueryYsyVideoListResult& kept : filtered)
            taken = taken || kept.video_tag_bim == camera.video_tag_bim;
        if (taken) {
            engine::LogError(Message("QueryYsyVideoListResult.video_tag_bim is exists already! ",
                std::to_string(camera.video_id), camera.video_tag_bim));
            continue;
        }
        // Moves the record out of the answer, which is why the error messages above read it before
        // this point. The emptied list is replaced after the loop.
        filtered.push_back(std::move(camera));
    }
    answer->result = std::move(filtered);
    for (const QueryYsyVideoListResult& camera : answer->result) {
        // The camera is copied into the first location with its tag. A camera without such a
        // location stays in the answer but reaches no marker.
        for (VideoLocationData& location : config->arrayVideoData) {
            if (location.name == camera.video_tag_bim) {
                location.result = camera;
                break;
            }
        }
    }
    // Sends the configuration's own list, not a copy, under shared ownership. GISVideoPresent
    // writes its marker handles into these same entries.
    SendEvent(
        QEventID::OnGisVideoLoaded, std::shared_ptr<std::vector<VideoLocationData>>(config, &config->arrayVideoData));
}
