/*
 * Runs the site simulation's server and file traffic and answers requests with events. Start-up
 * waits for a configuration prefix; an opening then loads the configuration, next the rock
 * colours, and after both opens the view and sets m_bInit. The scene document is requested
 * separately, kept in m_Result, shared with receivers through an event and written back by the
 * save methods. Editing states travel as ChangeFSMStateSim events into m_FSMSim. The layout
 * editor's requests do not touch the document: they fetch or post records of their own.
 */
#include "SimManager.h"

#include "QuerySimBuildingData.h"
#include "SimBackendRequests.h"
#include "SimTunnelProgressGroup.h"

#include "app/APICommandData.h"
#include "app/CommandText.h"
#include "app/InternalConditionType.h"
#include "app/LayoutEditorRecords.h"
#include "app/PostUrlResponses.h"
#include "app/RequestManager.h"
#include "app/SystemManager.h"
#include "app/UnitStateColorRecords.h"
#include "app/UserData.h"
#include "app/XFSMStateData.h"

#include "framework/ClassExtention.h"
#include "framework/QMsg.h"

#include "services/AssetName.h"

#include "engine/Log.h"
#include "engine/Node.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kRequestManagerId = 13000;
constexpr int kSystemManagerId = 4000;
// Sent as sim_bim_config_type by both the list query and the document upload, so reading and
// saving name the same type. Change it for both or for neither.
constexpr int kSimConfigType = 99;
// Fetched from SystemManager::URL_PREFIX_CONFIG, while the four file names below are joined to the
// prefix received in InitManagerConfig.
constexpr const char* kRockLevelColorFile = "config_predict_tunnel_rocklevel_color.json";
constexpr const char* kBuildingStepFile = "config_sim_building_step.json";
constexpr const char* kBuildingTruckFile = "QueryBuildingTruckResponse.json";
constexpr const char* kBuildingExceptionFile = "QueryBuildingExceptionResponse.json";
constexpr const char* kProposedStructuresFile = "QueryProjectLibraryProposedStructuresResponse.json";

// A missing message gives null, so handlers test one pointer before they look at the text.
const std::string* TextBody(const QMsg* msg)
{
    return msg ? msg->Body.As<std::string>() : nullptr;
}

const std::string* TextOf(const QBody& payload)
{
    return payload.As<std::string>();
}

// Parses a downloaded file into a record; none (logged) when it is not one.
template <class T> std::shared_ptr<T> ReadFile(const QBody& payload)
{
    const std::string* text = TextOf(payload);
    if (!text)
        return nullptr;
    auto record = std::make_shared<T>();
    // Chosen at compile time: a record with its own ReadJson receives the parsed JSON value, and
    // other records go through ParseJsonRecord with the raw text. A new record type picks its road
    // by having that method or not.
    if constexpr (requires { record->ReadJson(nlohmann::json()); }) {
        // With exceptions switched off, malformed text yields a discarded value instead of a
        // throw, so it has to be tested before ReadJson sees it.
        nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
        if (j.is_discarded()) {
            engine::LogError("Malformed JSON text for " + engine::SimpleTypeName<T>() + ".");
            return nullptr;
        }
        if (!record->ReadJson(j))
            return nullptr;
    } else if (!ParseJsonRecord(*text, *record)) {
        return nullptr;
    }
    return record;
}

// Searching backwards from position 0 can match only at the very start, so a scheme further inside
// the text does not count. The comparison is case-sensitive.
bool IsWebAddress(const std::string& url)
{
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

} // namespace

SimManager::SimManager()
    : m_FSMSim([](XFSMStateSim previous, XFSMStateSim next) {
        engine::LogInfo("Change FSM SimNav state : " + std::string(ToString(previous)) + " -> "
            + std::string(ToString(next)));
    })
{
}

// Null both when no configuration is set and when m_Config holds another type, so callers test the
// result each time instead of keeping it across a download.
std::shared_ptr<SimConfig> SimManager::Config() const
{
    return std::dynamic_pointer_cast<SimConfig>(m_Config);
}

// The base class registers its own events first. A handler below is reached through its line here,
// so a new request needs an entry as well as a method.
void SimManager::InitRegisterEvents()
{
    BaseFunctionManager::InitRegisterEvents();
    RegisterEvent<&SimManager::InitManagerConfig>(QEventID::InitManagerConfig);
    RegisterEvent<&SimManager::SetUserData>(QEventID::SetUserData);
    RegisterEvent<&SimManager::OnInitAnotherManagerEvent>(QEventID::OnInitAnotherManager);
    RegisterEvent<&SimManager::SetTagConfigToBIM>(QEventID::SetTagConfigToBIM);
    RegisterEvent<&SimManager::Initialize>(QEventID::InitializeSim);
    RegisterEvent<&SimManager::ChangeFSMStateSim>(QEventID::ChangeFSMStateSim);
    RegisterEvent<&SimManager::RequestSimStructure>(QEventID::RequestSimStructure);
    RegisterEvent<&SimManager::RequestSimTunnelProgress>(QEventID::RequestSimTunnelProgress);
    RegisterEvent<&SimManager::Reset>(QEventID::ResetSim);
    RegisterEvent<&SimManager::SimSaveScene>(QEventID::SimSaveScene);
    RegisterEvent<&SimManager::SimLoadScene>(QEventID::SimLoadScene);
    RegisterEvent<&SimManager::SimResetScene>(QEventID::SimResetScene);
    RegisterEvent<&SimManager::SimChangeScene>(QEventID::SimChangeScene);
    RegisterEvent<&SimManager::UploadNavigationSimBuilding>(QEventID::UploadNavigationSimBuilding);
    RegisterEvent<&SimManager::SimSaveBuildingConfig>(QEventID::SimSaveBuildingConfig);
    RegisterEvent<&SimManager::RequestBuildConfigData>(QEventID::RequestBuildConfigData);
    RegisterEvent<&SimManager::RequestBuildingException>(QEventID::RequestBuildingException);
    RegisterEvent<&SimManager::RequestBuildingRegionInfo>(QEventID::RequestBuildingRegionInfo);
    RegisterEvent<&SimManager::RequestBuildingTruckData>(QEventID::RequestBuildingTruckData);
    RegisterEvent<&SimManager::RequestBuildingsData>(QEventID::RequestBuildingsData);
    RegisterEvent<&SimManager::SaveBuildingsData>(QEventID::SaveBuildingsData);
    RegisterEvent<&SimManager::DeletBuildingData>(QEventID::DeletBuildingData);
    RegisterEvent<&SimManager::RequestBuildStepDefine>(QEventID::RequestBuildStepDefine);
}

// The single condition start-up waits for; InitManagerConfig completes it with success or failure.
void SimManager::InitInternalCondition()
{
    AddInternalCondition(InternalConditionType::SET_URL_CONFIG_PREFIX, true);
}

// ---- handshake ---------------------------------------------------------------------------

void SimManager::InitManagerConfig(int, QMsg* msg)
{
    const std::string* root = TextBody(msg);
    if (!root || root->empty()) {
        engine::LogError("urlConfigPrefix is null or empty");
        OnInternalConditionFinished(InternalConditionType::SET_URL_CONFIG_PREFIX, false);
        // Start-up must hear of it rather than wait for ever.
        ReportInitFinished(false, kSystemManagerId);
        return;
    }
    // The prefix is stored before the condition is completed, because completing it can lead on to
    // code that builds addresses. File names are appended without a separator, so the text must
    // bring its own: "cfg/" and "a.json" give "cfg/a.json".
    m_UrlConfigPrefix = *root;
    OnInternalConditionFinished(InternalConditionType::SET_URL_CONFIG_PREFIX, true, QBody(*root));
}

void SimManager::OnAllInternalConditionsFinished(InternalConditionMap&)
{
    ReportInitFinished(true, -1);
}

void SimManager::SetUserData(int, QMsg* msg)
{
    // A body that gives no user data leaves the earlier values in place. m_OrganNode is later sent
    // with each entry that SaveBuildingsData uploads.
    std::optional<UserData> data = UserData::FromBody(msg);
    if (!data)
        return;
    m_OrganNode = data->organ_node;
    m_AccountID = data->account_id;
}

void SimManager::OnInitAnotherManagerEvent(int, QMsg* msg)
{
    // Other managers announce themselves through the same event; just the request manager's
    // message is passed on to the base class.
    auto* data = msg ? msg->Body.As<WaitingManagerData>() : nullptr;
    if (!data || data->senderMgrID != kRequestManagerId)
        return;
    OnInitAnotherManager(data);
}

void SimManager::OnInitAllOtherManagers()
{
    // Reports the conditions as they stand now, so the result is false if the prefix has not yet
    // been accepted.
    ReportInitFinished(CheckInternalConditions(), kSystemManagerId);
}

void SimManager::SetTagConfigToBIM(int, QMsg* msg)
{
    // A message without a dictionary keeps the present one instead of clearing it.
    if (auto dict = msg ? msg->Body.Share<TagDataDict>() : nullptr)
        m_TagConfigDict = std::move(dict);
}

// ---- opening -----------------------------------------------------------------------------

void SimManager::Initialize(int, QMsg* msg)
{
    // The text holds a project number and, optionally, a configuration file name. An absent or
    // empty second part selects FILE_NAME_CONFIG_SIM_COMMON.
    const std::string* text = TextBody(msg);
    if (!text || text->empty()) {
        engine::LogError("InitializeSim dataStr is null or empty!");
        return;
    }
    std::vector<std::string> parts = CommandText::Split(*text);
    std::optional<int> projectId = CommandText::ParseInt(parts[0]);
    if (!projectId) {
        engine::LogError("InitializeSim can not parse to int. " + *text);
        return;
    }
    std::string fileName = parts.size() > 1 && !parts[1].empty() ? parts[1] : FILE_NAME_CONFIG_SIM_COMMON;
    // The name is appended to the prefix to form an address, so it has to be a bare file name and
    // not a path.
    if (!services::IsPlainAssetName(fileName)) {
        engine::LogError("InitializeSim config name is not a plain file name!");
        return;
    }
    // Stored after the checks above, so a rejected opening leaves the former project and text
    // untouched. Reload sends m_OpeningText again to open the same project with the same
    // configuration.
    m_CurrentProjectID = *projectId;
    m_OpeningText = *text;
    GetText(
        m_UrlConfigPrefix + fileName,
        [this](const QBody& payload) {
            const std::string* config = TextOf(payload);
            OnSimConfigLoaded(config ? *config : std::string());
        },
        [] { engine::LogError("Load sim config failed!"); });
}

void SimManager::OnSimConfigLoaded(const std::string& text)
{
    auto config = std::make_shared<SimConfig>();
    if (!ParseJsonRecord(text, *config))
        return;
    // Created before the record becomes m_Config, so OnRockLevelColorLoaded can insert without
    // testing the pointer.
    config->dictRockLevelColor = std::make_shared<OrderedMap<std::string, std::string>>();
    if (config->fileNameSceneTemplate.empty())
        config->fileNameSceneTemplate = FILE_NAME_CONFIG_SIM_SCENE_TEMPLATE;
    // File names the configuration gives are read under the config root only.
    for (const std::string* name : { &config->viewConfig, &config->fileNameSceneTemplate })
        if (!name->empty() && !services::IsPlainAssetName(*name)) {
            engine::LogError("Sim config names a file that is not a plain file name!");
            return;
        }
    // Set once the names have passed, so a refused configuration does not replace the current one.
    // The colour file is requested afterwards because its callback fills a table inside this
    // record.
    m_Config = config;
    GetText(
        SystemManager::URL_PREFIX_CONFIG + kRockLevelColorFile,
        [this](const QBody& payload) {
            const std::string* colors = TextOf(payload);
            OnRockLevelColorLoaded(colors ? *colors : std::string());
        },
        [] { engine::LogError("Download predict tunnel rocklevel failed !"); });
}

void SimManager::OnRockLevelColorLoaded(const std::string& text)
{
    // Reset clears m_Config. A colour reply that finds no configuration therefore opens no view.
    std::shared_ptr<SimConfig> config = Config();
    if (!config)
        return;
    // Text that does not parse leaves the table empty, and the view still opens. For two entries
    // of level "III", first red and then blue, the table keeps red.
    QueryPredicRockLevelColorResponse colors;
    if (ParseJsonRecord(text, colors))
        for (const RockLevelColorData& entry : colors.RockLevelColor)
            config->dictRockLevelColor->insert(entry.rockLevel, entry.color); // the first entry wins
    SendEvent(QEventID::OpenSimView, QBody(config));
    // Lifts the gate for ChangeFSMStateSim, Update, RequestSimTunnelProgress and
    // RequestBuildStepDefine, which do nothing useful before this point.
    m_bInit = true;
}

// ---- the scene document ------------------------------------------------------------------

std::optional<std::string> SimManager::OperationUrl(PostUrl operation)
{
    // The address table belongs to the request manager. Without that manager the result is none,
    // and callers then return without sending.
    RequestManager* requests = RequestManager::Instance();
    if (ClassExtention::IsNull<RequestManager>(requests))
        return std::nullopt;
    return requests->GetUrl(operation);
}

void SimManager::RequestSimStructure(int, QMsg*)
{
    // The earlier request is stopped first, so its answer cannot arrive after the new one and
    // bring back an older scene.
    StopHttpRequest(m_RequestSimStructure);
    m_RequestSimStructure.reset();
    std::optional<std::string> url = OperationUrl(PostUrl::QueryNavigationSimBimConfigList);
    if (!url)
        return;
    QueryNavigationSimBimConfigListRequest request;
    request.sim_bim_config_type = kSimConfigType;
    request.sim_bim_config_main_id_un = m_CurrentProjectID;
    m_RequestSimStructure = Post(
        *url, WriteJsonRecord(request),
        [this](const QBody& payload) {
            auto answer = payload.Share<QueryNavigationSimBimConfigListResponse>();
            if (!answer)
                return;
            // Read when the answer arrives and not when the request is sent, since Reset may have
            // cleared the configuration in between.
            std::shared_ptr<SimConfig> config = Config();
            // An empty list means that no scene has been stored for this project. The template
            // named by the configuration then becomes its starting document, and the first save
            // uploads it under the project number.
            if (answer->result.empty()) {
                if (!config)
                    return;
                std::string address = m_UrlConfigPrefix + config->fileNameSceneTemplate;
                engine::LogInfo("No QueryNavigationSimBimConfigListResult responsed, Create new template : " + address);
                LoadSceneDocument(address);
                return;
            }
            // The first entry is the one used. Its address is already complete and is loaded as it
            // stands, whereas the template's name is joined to the prefix.
            const std::string& address = answer->result[0].config_url;
            if (!IsWebAddress(address)) {
                engine::LogError("QueryNavigationSimBimConfigList config_url is not an http(s) address!");
                return;
            }
            LoadSceneDocument(address);
        },
        [] { engine::LogError("QueryNavigationSimBimConfigList failed!"); });
}

void SimManager::LoadSceneDocument(const std::string& url)
{
    GetText(
        url,
        [this](const QBody& payload) {
            const std::string* text = TextOf(payload);
            std::shared_ptr<QuerySimStructureResponse> document
                = text ? QuerySimStructureResponse::Read(*text) : nullptr;
            // A document that cannot be read leaves m_Result as it was, and so does an empty
            // result list below.
            if (!document)
                return;
            if (document->result.empty() || !document->result[0]) {
                engine::LogError("QuerySimStructureResponse.result is empty!");
                return;
            }
            m_Result = document->result[0];
            // Gives the loaded document an empty list for buildings still being placed.
            // SaveBuildings moves a building out of this list, and skips that step when the list
            // is absent.
            m_Result->simPlacingBuildingData.emplace();
            // The event carries the m_Result pointer. SimSaveScene and SaveBuildings later write
            // whatever that object holds at the time, so receivers and the save methods depend on
            // its being the same document.
            SendEvent(QEventID::OnQueryParamsStructureLoaded, QBody(m_Result));
        },
        nullptr);
}

// ---- editing state -----------------------------------------------------------------------

void SimManager::ChangeFSMStateSim(int, QMsg* msg)
{
    if (!m_bInit) {
        engine::LogError("Can not change state while Sim module is not initialized!");
        return;
    }
    std::shared_ptr<XFSMStateDataSim> data = msg ? msg->Body.Share<XFSMStateDataSim>() : nullptr;
    if (!data)
        return;
    // The record goes back to the cache after the state machine has taken its state and data; its
    // fields must not be read after Recycle2Cache.
    m_FSMSim.ChangeState(data->state, data->data);
    XFSMStateDataSim::Recycle2Cache(data);
}

void SimManager::ChangeEditingState(XFSMStateSim state)
{
    // Sent as an event instead of calling m_FSMSim directly, so that other listeners, such as
    // SimLocation3DPresent, learn of the change along with this manager.
    SendEvent(QEventID::ChangeFSMStateSim, QBody(XFSMStateDataSim::Allocate(state, QBody())));
}

void SimManager::Update()
{
    if (m_bInit)
        m_FSMSim.Update();
}

// ---- saving ------------------------------------------------------------------------------

void SimManager::UploadDocument(HttpRequest& handle, const std::string& text)
{
    // The handle is the caller's own slot: a scene save and a building save use different ones, so
    // starting one does not stop the other. A second save of the same kind does stop the first.
    std::optional<std::string> url = OperationUrl(PostUrl::UploadNavigationSimBimConfig);
    if (!url)
        return;
    UploadNavigationSimBimConfigRequest request;
    // The project number fills both id fields. RequestSimStructure queries by the main id with the
    // same number, which is how a later opening asks for what was stored here.
    request.sim_bim_config_project_id_un = m_CurrentProjectID;
    request.sim_bim_config_main_id_un = m_CurrentProjectID;
    request.sim_bim_config_type = kSimConfigType;
    request.bim_config = text;
    handle = Post(
        *url, WriteJsonRecord(request),
        [this](const QBody& payload) {
            if (payload.Share<UploadNavigationSimBimConfigResponse>())
                SendEvent(QEventID::ShowDialog, QBody(std::string("场景保存成功！")));
        },
        [this] { SendEvent(QEventID::ShowDialog, QBody(std::string("场景保存失败！"))); });
}

void SimManager::SimSaveScene(int, QMsg*)
{
    StopHttpRequest(m_RequestSaveStructure);
    m_RequestSaveStructure.reset();
    if (!m_Result) {
        engine::LogError("SimSaveScene there is no scene to save!");
        return;
    }
    // Copies the live cells over the saved ones before the document is written. With three live
    // and five saved cells, three remain. A structure without a live list keeps its former saved
    // cells.
    for (const std::shared_ptr<QuerySimStructureData>& structure : m_Result->simStructureData)
        if (structure && structure->listGridCell)
            structure->listSavedGridCell = *structure->listGridCell;
    // Written once and used twice, so the host command and the server upload carry the same text.
    const std::string text = QuerySimStructureResponse::Write(m_Result);
    SendEvent(QEventID::SendCommand, QBody(APICommandData::Allocate(APICommand::APISimSaveScene, QBody(text))));
    UploadDocument(m_RequestSaveStructure, text);
}

void SimManager::UploadNavigationSimBuilding(int, QMsg* msg)
{
    std::shared_ptr<QuerySimBuildingData> building = msg ? msg->Body.Share<QuerySimBuildingData>() : nullptr;
    if (!building)
        return;
    StopHttpRequest(m_RequestUploadBuilding);
    m_RequestUploadBuilding.reset();
    if (!building->listGridCell || building->listGridCell->empty()) {
        // The request needs the building's first cell.
        engine::LogError("UploadNavigationSimBuilding building has no grid cell! " + building->unit_project_tag);
        // No request is sent on this path, so no callback would leave the editing state; it is
        // changed here instead.
        ChangeEditingState(XFSMStateSim::Roaming);
        return;
    }
    std::optional<std::string> url = OperationUrl(PostUrl::UploadNavigationSimBuilding);
    if (!url)
        return;
    UploadNavigationSimBuildingRequest request;
    request.sim_building_project_id_un = m_CurrentProjectID;
    request.sim_building_mod_id_un = building->sim_building_mod_id_un;
    request.sim_building_time_usage = building->sim_building_time_usage;
    request.sim_building_money = building->sim_building_money;
    request.sim_building_area = building->sim_building_area;
    // The position sent is that of the first cell in the list. The grid's second coordinate
    // becomes z: cell (4, 7) is sent as x 4 and z 7.
    const GridCell& first = building->listGridCell->front();
    request.sim_building_x = first.x;
    request.sim_building_z = first.y;
    // While the model exists its current rotation wins; otherwise the stored yaw is sent. The
    // angle is also kept in the building, so the document written afterwards holds the same value.
    if (engine::Node* model = building->model.Get())
        building->yaw = model->GetEulerAngles().y;
    request.sim_building_yaw = building->yaw;
    // The callback holds the shared pointer, which keeps the building alive until the answer
    // arrives.
    m_RequestUploadBuilding = Post(
        *url, WriteJsonRecord(request),
        [this, building](const QBody& payload) {
            engine::LogInfo("上传临建数据成功");
            auto answer = payload.Share<UploadNavigationSimBuildingResponse>();
            if (!answer || answer->result.empty())
                return;
            // The server's id and tag are stored before SaveBuildings writes the document and
            // before SimOnBuildingSaved is sent, so both see the final identity and not the
            // provisional one.
            building->unit_project_id = answer->result[0].upload_id;
            building->unit_project_tag = answer->result[0].sim_building_tag;
            SaveBuildings(building);
            SendEvent(QEventID::SimOnBuildingSaved, QBody(building));
            ChangeEditingState(XFSMStateSim::Roaming);
        },
        [this] {
            engine::LogError("上传临建数据失败!!");
            ChangeEditingState(XFSMStateSim::Roaming);
        });
}

void SimManager::SimSaveBuildingConfig(int, QMsg*)
{
    // Passing null saves the document without moving a building out of the placing list.
    SaveBuildings(nullptr);
}

void SimManager::SaveBuildings(const std::shared_ptr<QuerySimBuildingData>& building)
{
    StopHttpRequest(m_RequestSaveBuilding);
    m_RequestSaveBuilding.reset();
    if (!m_Result)
        return;
    if (m_Result->simBuildingData) {
        auto& saved = *m_Result->simBuildingData;
        if (building && m_Result->simPlacingBuildingData) {
            auto& placing = *m_Result->simPlacingBuildingData;
            // Looks for the very same object, not for an equal tag. With A and B being placed and
            // C saved, passing A leaves B in placing and C, A in saved. A building that is not
            // found is not added, so passing it again creates no duplicate.
            auto it = std::find(placing.begin(), placing.end(), building);
            if (it != placing.end()) {
                placing.erase(it);
                saved.push_back(building);
            }
        }
        for (const std::shared_ptr<QuerySimBuildingData>& data : saved) {
            // One incomplete building is logged and passed over; the others still get their cells
            // copied and the upload goes ahead.
            if (!data || !data->listGridCell) {
                engine::LogError("SimSaveBuildingConfig data.listGridCell == null");
                continue;
            }
            data->listSavedGridCell = *data->listGridCell;
        }
    }
    // Runs after the moves and copies above, and also when the document has no building list.
    UploadDocument(m_RequestSaveBuilding, QuerySimStructureResponse::Write(m_Result));
}

// ---- reset and reload --------------------------------------------------------------------

void SimManager::Reset(int, QMsg*)
{
    m_Config.reset();
    // Stops running requests before their handles are dropped, so that replies meant for the
    // closed project do not reach the next one.
    StopAllHttpRequest();
    m_RequestSimStructure.reset();
    m_RequestTunnelProgress.reset();
    m_RequestUploadBuilding.reset();
    m_RequestSaveStructure.reset();
    m_RequestSaveBuilding.reset();
    // Sent while m_bInit is still true, because ChangeFSMStateSim refuses changes once it is
    // false. Moving the last line of this method up would lose the change to Idle. m_OpeningText
    // is left alone so that Reload still has it.
    ChangeEditingState(XFSMStateSim::Idle);
    SendEvent(QEventID::CloseSimView);
    m_bInit = false;
}

void SimManager::Reload()
{
    // The host's own opening text, so its chosen configuration stays.
    std::string text = m_OpeningText.empty() ? std::to_string(m_CurrentProjectID) : m_OpeningText;
    // Asks the application's state machine to enter Sim again instead of calling Initialize. With
    // no opening text and project 42 the body is "42", which Initialize reads as project 42 with
    // the default configuration.
    SendEvent(QEventID::ChangeFSMState, QBody(XFSMStateData::Allocate(XFSMState::Sim, QBody(text))));
}

void SimManager::SimLoadScene(int, QMsg*)
{
    // The server's copy is fetched anew by way of a full reopening; edits held only in m_Result
    // are not uploaded first.
    Reload();
}

void SimManager::SimResetScene(int, QMsg*)
{
    SendEvent(QEventID::ShowDialog, QBody(std::string("重置场景成功！")));
    Reload();
}

void SimManager::SimChangeScene(int, QMsg*)
{
    Reload();
}

// ---- tunnel progress ---------------------------------------------------------------------

void SimManager::RequestSimTunnelProgress(int, QMsg*)
{
    // Progress is requested for an opened simulation only; a call before that is dropped without a
    // log entry.
    if (!m_bInit)
        return;
    StopHttpRequest(m_RequestTunnelProgress);
    m_RequestTunnelProgress.reset();
    std::optional<std::string> url = OperationUrl(PostUrl::QueryNavigationSimTunnelWithSub);
    if (!url)
        return;
    QueryNavigationSimTunnelSubListRequest request;
    request.sim_tunnel_project_id_un = m_CurrentProjectID;
    m_RequestTunnelProgress = Post(
        *url, WriteJsonRecord(request),
        [this](const QBody& payload) {
            auto answer = payload.Share<QueryNavigationSimTunnelWithSubResponse>();
            if (!answer)
                return;
            // Flattens the nested answer into one entry per sub unit. Two tunnels with three and
            // one sub units give four entries, with the tunnel's own fields repeated in each.
            auto group = std::make_shared<SimTunnelProgressGroup>();
            for (const QueryNavigationSimTunnelWithSubResult& result : answer->result) {
                const QueryNavigationSimTunnelWithSubUnitData& tunnel = result.sim_tunnel;
                // A tunnel without sub units has no progress to show, so it is logged and left out
                // while the remaining tunnels are still processed.
                if (result.sub_unit_details.empty()) {
                    engine::LogError("Tunnel unit project has no sub unit projects! " + tunnel.sim_tunnel_tag);
                    continue;
                }
                for (const QueryNavigationSimTunnelWithSubSubUnitData& sub : result.sub_unit_details) {
                    SimTunnelProgressData data;
                    data.unit_project_id = tunnel.sim_tunnel_id;
                    data.unit_project_tag = tunnel.sim_tunnel_tag;
                    data.unit_pile_start = tunnel.sim_tunnel_pile_start;
                    data.unit_pile_end = tunnel.sim_tunnel_pile_end;
                    auto progress = std::make_shared<QuerySimTunnelSubProgressData>();
                    progress->unit_proj_id_union = tunnel.sim_tunnel_id;
                    progress->sub_unit_id = sub.sim_tunnel_sub_id;
                    progress->sub_unit_tag = sub.sim_tunnel_sub_tag;
                    progress->sub_unit_pile_start = sub.sim_tunnel_sub_pile_start;
                    progress->sub_unit_pile_end = sub.sim_tunnel_sub_pile_end;
                    // Piles may count up or down along the tunnel, and progress follows that
                    // direction. From 100 to 400 with length 50 the result is 150; from 400 to 100
                    // it is 350. Equal ends take the subtracting branch.
                    progress->process_pile = sub.sim_tunnel_sub_pile_start < sub.sim_tunnel_sub_pile_end
                        ? sub.sim_tunnel_sub_pile_start + sub.process_length
                        : sub.sim_tunnel_sub_pile_start - sub.process_length;
                    data.progressData = std::move(progress);
                    group->listSimTunnelProgressData.push_back(std::move(data));
                }
            }
            // Sent even if no entry was added, so receivers must accept an empty list.
            SendEvent(QEventID::OnSimTunnelProgressLoaded, QBody(group));
        },
        [] { engine::LogError("QueryNavigationSimTunnelSubList failed!"); });
}

// ---- layout editor data road -------------------------------------------------------------

void SimManager::RequestBuildStepDefine(int, QMsg*)
{
    if (!m_bInit)
        return;
    GetText(
        m_UrlConfigPrefix + kBuildingStepFile,
        [this](const QBody& payload) {
            auto file = ReadFile<QueryBuildingTypeDefineResponse>(payload);
            if (!file)
                return;
            if (file->result.empty()) {
                engine::LogError("QueryBuildingTypeDefineResponse.result.Length is 0!");
                return;
            }
            // Receivers get the step list alone, not the response around it. The list is moved
            // because the file record is not used again.
            SendEvent(QEventID::OnRequestBuildStepDefine,
                QBody(std::make_shared<std::vector<QuerySimBuildingStepResult>>(std::move(file->result))));
        },
        nullptr);
}

void SimManager::RequestBuildingTruckData(int, QMsg*)
{
    // Needs the prefix but no opened view, so unlike RequestBuildStepDefine it does not test
    // m_bInit.
    GetText(
        m_UrlConfigPrefix + kBuildingTruckFile,
        [this](const QBody& payload) {
            auto file = ReadFile<QueryBuildingTruckResponse>(payload);
            if (!file)
                return;
            if (file->result.empty()) {
                engine::LogError("QueryBuildingTruckResponse.result.Length is 0!");
                return;
            }
            SendEvent(QEventID::OnQueryBuildingTruckData, QBody(file));
        },
        nullptr);
}

void SimManager::RequestBuildingException(int, QMsg*)
{
    GetText(
        m_UrlConfigPrefix + kBuildingExceptionFile,
        [this](const QBody& payload) {
            auto file = ReadFile<QueryBuildingExceptionResponse>(payload);
            if (!file)
                return;
            // An empty list is logged and not announced, so receivers of OnBuildingException get a
            // record with at least one entry.
            if (file->result.empty()) {
                engine::LogError("QueryBuildingExceptionResponse.result.Length is 0!");
                return;
            }
            SendEvent(QEventID::OnBuildingException, QBody(file));
        },
        nullptr);
}

void SimManager::RequestBuildingsData(int, QMsg*)
{
    GetText(
        m_UrlConfigPrefix + kProposedStructuresFile,
        [this](const QBody& payload) {
            auto file = ReadFile<QueryProjectLibraryProposedStructuresResponse>(payload);
            if (!file)
                return;
            // Here an empty list is logged and still sent. A failed download sends the same event
            // without a body, so receivers have to handle an empty result as well as a missing
            // one.
            if (file->result.empty())
                engine::LogError("QueryProjectLibraryProposedStructuresResponse.result.Length is 0!");
            SendEvent(QEventID::OnRequestBuildingsData, QBody(file));
        },
        [this] { SendEvent(QEventID::OnRequestBuildingsData); });
}

void SimManager::RequestBuildConfigData(int, QMsg* msg)
{
    const std::string* body = TextBody(msg);
    if (!body || body->empty()) {
        engine::LogError("gis build data is null or empty!");
        return;
    }
    // The body has the form file@name: "gis.json@north" gives "gis.json" and "north". Parts beyond
    // the second are ignored.
    std::vector<std::string> parts;
    for (size_t start = 0;;) {
        size_t at = body->find('@', start);
        parts.push_back(body->substr(start, at == std::string::npos ? std::string::npos : at - start));
        // The last part is pushed before this test, so the text after the final separator is kept
        // even when it is empty, and text without a separator yields one part.
        if (at == std::string::npos)
            break;
        start = at + 1;
    }
    if (parts.size() < 2) {
        engine::LogError("gis build data conteng is error!");
        return;
    }
    if (!services::IsPlainAssetName(parts[0])) {
        engine::LogError("gis build data file is not a plain file name!");
        return;
    }
    // Copied so that the callback owns its text, since the message may be gone by the time the
    // file arrives.
    const std::string name = parts[1];
    GetText(
        m_UrlConfigPrefix + parts[0],
        [this, name](const QBody& payload) {
            auto file = ReadFile<GisBuildConfig>(payload);
            if (!file)
                return;
            // A missing list and an empty one are told apart in the log: the first means the file
            // lacks the key, the second that it holds no entries.
            if (!file->gisInfoList) {
                engine::LogError("Gis build config gisInfoList is null");
                return;
            }
            if (file->gisInfoList->empty()) {
                engine::LogError("Gis  gisBuildConfig.gisInfoList.Count is 0!");
                return;
            }
            for (GisBuildInfo& info : *file->gisInfoList)
                if (info.gisConfigName == name) {
                    // The first entry with the name wins. It is moved out of the record, and the
                    // return right after keeps the loop from touching that entry again.
                    SendEvent(QEventID::OnRequestBuildConfigData, QBody(std::make_shared<GisBuildInfo>(std::move(info))));
                    return;
                }
            engine::LogError(
                "没有找到当前gis对应的拟建配置信息,请检查GisBuildConfig中的gisAssetName字段，是否包含：" + name);
        },
        nullptr);
}

void SimManager::RequestBuildingRegionInfo(int, QMsg* msg)
{
    const std::string* body = TextBody(msg);
    if (!body || !services::IsPlainAssetName(*body)) {
        engine::LogError("Gis RegionInfo config name is not a plain file name!");
        return;
    }
    // The message body is the file name itself, with no second part, and the whole record is sent
    // on without picking an entry from it.
    GetText(
        m_UrlConfigPrefix + *body,
        [this](const QBody& payload) {
            auto file = ReadFile<GisBuildRegionConfig>(payload);
            if (!file) {
                engine::LogError("Gis RegionInfo config is null");
                return;
            }
            SendEvent(QEventID::OnRequestBuildingRegionInfo, QBody(file));
        },
        nullptr);
}

void SimManager::SaveBuildingsData(int, QMsg* msg)
{
    std::shared_ptr<BuildingData> data = msg ? msg->Body.Share<BuildingData>() : nullptr;
    if (ClassExtention::IsNull<BuildingData>(data))
        return;
    UploadProjectLibraryProposedStructuresRequest request;
    // Builds one upload entry per item and sends them in a single request. The status is 1 for a
    // built item and 2 otherwise, and the item's JSON text is added for built items alone.
    for (const BuildingItem& item : data->BuildingItemDataList) {
        UploadProjectLibraryProposedStructuresData entry;
        entry.proposed_structures_id = item.BuildingID;
        entry.proposed_structures_bim_flag = item.StructuresID;
        entry.proposed_structures_status = item.IsBuild ? 1 : 2;
        entry.proposed_structures_organ_id_un = m_OrganNode;
        entry.proposed_structures_bim_tag = item.BuildBIMTag;
        entry.bim_structure_type = item.BuildingType;
        // The item's JSON text; the request's own writer escapes it once on the wire.
        if (item.IsBuild)
            entry.proposed_structures_json = CommandText::Dump(WriteJsonRecord(item));
        request.upload_list.push_back(std::move(entry));
    }
    std::optional<std::string> url = OperationUrl(PostUrl::UploadProjectLibraryProposedStructures);
    if (!url)
        return;
    // The request handle is not kept, so a later save does not stop this one and both answers are
    // reported.
    Post(
        *url, WriteJsonRecord(request),
        [this](const QBody& payload) {
            engine::LogInfo("上传成功");
            auto answer = payload.Share<UploadProjectLibraryProposedStructuresResponse>();
            if (!answer) {
                engine::LogError("UploadProjectLibraryProposedStructures 返回消息为空");
                return;
            }
            // An empty result is noted and still passed on, so receivers of OnSaveBuildingsData
            // must allow for a list without entries.
            if (answer->result.empty())
                engine::LogInfo("UploadProjectLibraryProposedStructures uploadProjectResponse.result.Length == 0");
            SendEvent(QEventID::OnSaveBuildingsData, QBody(answer));
        },
        [] { engine::LogError("上传数据失败!!"); });
}

void SimManager::DeletBuildingData(int, QMsg* msg)
{
    const std::string* ids = TextBody(msg);
    if (!ids || ids->empty()) {
        engine::LogInfo("删除建筑数据为空！");
        return;
    }
    DelProjectLibraryProposedStructuresRequest request;
    // The ids are forwarded as one text exactly as received; nothing here splits or checks them
    // beyond the test for empty.
    request.proposed_structures_ids = *ids;
    std::optional<std::string> url = OperationUrl(PostUrl::DelProjectLibraryProposedStructures);
    if (!url)
        return;
    // The callbacks outlive the message that ids points into, so they capture a copy for their log
    // lines. The outcome is logged and no event is sent.
    const std::string text = *ids;
    Post(
        *url, WriteJsonRecord(request),
        [text](const QBody& payload) {
            if (!payload.Share<DelProjectLibraryProposedStructuresResponse>()) {
                engine::LogError("DelProjectLibraryProposedStructuresResponse 返回消息为空");
                return;
            }
            engine::LogInfo("删除建筑物成功：" + text);
        },
        [text] { engine::LogError("删除数据失败!!" + text); });
}
