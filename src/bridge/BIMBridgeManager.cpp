/*
 * Answers the bridge scene's events by asking the back end and sending each answer on as another
 * event. OnConfigLoaded stores the configuration and sets m_bInit, which the display modes and
 * several requests need; Reset takes it all back. Each kind of request has its own member, and a
 * new request stops the running one of its kind. Callbacks hold a handle to the manager and do
 * nothing once it is gone.
 */
#include "BIMBridgeManager.h"

#include "BridgeUnitTypeNames.h"
#include "StaticAnswerFile.h"

#include "app/GlobalUtility.h"
#include "app/RequestManager.h"

#include "framework/ClassExtention.h"
#include "framework/QMsg.h"


#include "engine/Log.h"

#include <algorithm>
#include <climits>

namespace {

constexpr const char* kMaterialSummaryFile = "QueryBridgeMaterialSummaryResponse.json";

} // namespace

// The machine has no event access of its own and sends through this callback. It captures a bare
// this, which holds because the machine is a member and dies with the manager.
BIMBridgeManager::BIMBridgeManager()
    : m_FSMBIMBridge([this](QEventID id, QBody body) { SendEvent(id, std::move(body)); })
{
}

// Gives null while no configuration is loaded, and also if m_Config holds another type, so callers
// must check the result.
std::shared_ptr<BIMBridgeConfig> BIMBridgeManager::GetBridgeConfig() const
{
    return std::dynamic_pointer_cast<BIMBridgeConfig>(m_Config);
}

void BIMBridgeManager::InitRegisterEvents()
{
    BIMUnitManager::InitRegisterEvents();
    RegisterEvent<&BIMBridgeManager::Initialize>(QEventID::InitBIMBridge);
    RegisterEvent<&BIMBridgeManager::ChangeFSMStateBIMBridge>(QEventID::ChangeFSMStateBIMBridge);
    RegisterEvent<&BIMBridgeManager::Reset>(QEventID::ResetBIMBridge);
    RegisterEvent<&BIMBridgeManager::RequestBridgeBimScheme>(QEventID::RequestBridgeBimScheme);
    RegisterEvent<&BIMBridgeManager::RequestBridgeMaterialSummary>(QEventID::RequestBridgeMaterialSummary);
    RegisterEvent<&BIMBridgeManager::RequestBridgeBimDetailScheme>(QEventID::RequestBridgeBimDetailScheme);
    RegisterEvent<&BIMBridgeManager::RequestInspection>(QEventID::RequestInspection);
    RegisterEvent<&BIMBridgeManager::RequestBridgeBimSchemeRange>(QEventID::RequestBridgeBimSchemeRange);
    RegisterEvent<&BIMBridgeManager::SetBridgeUnitStateConfig>(QEventID::SetBridgeUnitStateConfig);
}

void BIMBridgeManager::Update()
{
    // The machine runs only between a loaded configuration and the next Reset.
    if (m_bInit)
        m_FSMBIMBridge.Update();
}

// ---- set-up ---------------------------------------------------------------------------------

void BIMBridgeManager::SetBridgeUnitStateConfig(int, QMsg* msg)
{
    // A null message clears the table. OnConfigLoaded copies it into the configuration, so a table
    // that arrives later does not reach the configuration already opened.
    m_DictBridgeUnitStateData = msg ? msg->Body.Share<BridgeUnitStateDict>() : nullptr;
}

// ---- opening --------------------------------------------------------------------------------

void BIMBridgeManager::Initialize(int, QMsg* msg)
{
    OpenUnit(msg,
        { "Initialize BIMBridge failed! project_unit_id is null!",
            "Load bim bridge config failed! urlConfig is not a plain file name.", "Load bim bridge config failed!" });
}

// Turns the downloaded text into the configuration and opens the view. On a failure it returns
// before m_Config, the event and m_bInit are touched.
void BIMBridgeManager::OnConfigLoaded(const std::string& text)
{
    auto config = std::make_shared<BIMBridgeConfig>();
    // Empty text and text that does not parse both end as a null config, so the one check below
    // covers both.
    if (text.empty() || !ParseJsonRecord(text, *config))
        config.reset();
    if (ClassExtention::IsNull<BIMBridgeConfig>(config))
        return;
    // The configuration gets its own copy of the project data, so a change to one does not show in
    // the other.
    if (m_TagData && m_TagData->projectData)
        config->projectData = std::make_shared<QueryUnitUnionResult>(*m_TagData->projectData);
    if (m_DictBridgeUnitStateData)
        config->dictBridgeUnitStateData = *m_DictBridgeUnitStateData;
    // Stored before the event goes out, so a handler that calls GetBridgeConfig finds the new
    // configuration.
    m_Config = config;
    SendEvent(QEventID::OpenBIMBridgeView, QBody(config));
    m_bInit = true;
}

// Gives 0 when there is no configuration or it has no project data. Requests put this value in as
// project_unit_id without a further check.
int BIMBridgeManager::UnitId() const
{
    return m_Config && m_Config->projectData ? m_Config->projectData->unit_id : 0;
}

// ---- display modes --------------------------------------------------------------------------

void BIMBridgeManager::ChangeFSMStateBIMBridge(int, QMsg* msg)
{
    if (!m_bInit) {
        engine::LogError("Can not change state while BIMBridge module is not initialized!");
        return;
    }
    std::shared_ptr<XFSMStateDataBIMBridge> data = msg ? msg->Body.Share<XFSMStateDataBIMBridge>() : nullptr;
    if (ClassExtention::IsNull<XFSMStateDataBIMBridge>(data))
        return;
    // The machine must take the state and its body before the record goes back to the cache. After
    // the move below, data is no longer to be used.
    m_FSMBIMBridge.ChangeState(data->state, data->data);
    XFSMStateDataBIMBridge::Recycle2Cache(std::move(data));
}

void BIMBridgeManager::Reset(int, QMsg*)
{
    // A configuration still downloading must not open the view after the state was left.
    CancelOpening();
    // The rest is needed only if a configuration was loaded. m_DictBridgeUnitStateData is left
    // alone, so the next opening uses the same table again.
    if (m_bInit) {
        m_Config.reset();
        m_TagData.reset();
        StopRequest(m_UnitInfoRequest);
        StopRequest(m_ProgressRequest);
        StopRequest(m_MaterialSummaryRequest);
        StopRequest(m_TimelineRequest);
        StopRequest(m_InspectionRequest);
        m_DictBridgeInfoData.clear();
        m_DictBridgeBimSchemeResult.clear();
        StopAllHttpRequest();
        // Has to be sent before m_bInit is cleared below, because ChangeFSMStateBIMBridge refuses
        // a change when the flag is false.
        SendEvent(QEventID::ChangeFSMStateBIMBridge,
            QBody(XFSMStateDataBIMBridge::Allocate(XFSMStateBIMBridge::Idle, QBody())));
        SendEvent(QEventID::CloseBIMBridgeView);
    }
    m_bInit = false;
}

// ---- requests -------------------------------------------------------------------------------

std::optional<std::string> BIMBridgeManager::OperationUrl(PostUrl operation)
{
    // An empty result means that there is no RequestManager; the callers then give up without
    // posting.
    RequestManager* requests = RequestManager::Instance();
    if (ClassExtention::IsNull<RequestManager>(requests))
        return std::nullopt;
    return requests->GetUrl(operation);
}

// Asks for the component states of the whole unit. The answer fills m_DictBridgeBimSchemeResult
// first and is then sent on, so handlers of the event can read the dictionary.
void BIMBridgeManager::RequestBridgeBimScheme(int, QMsg*)
{
    if (!m_bInit) {
        engine::LogError("BIMBridgeManager has not been initialized!");
        return;
    }
    // The old request and its results go before the new one is posted, so answers of two requests
    // do not mix. With no URL, the dictionary simply stays empty.
    StopRequest(m_ProgressRequest);
    m_DictBridgeBimSchemeResult.clear();
    std::optional<std::string> url = OperationUrl(PostUrl::QueryBridgeBimScheme);
    if (!url)
        return;
    QueryBridgeBimSchemeRequest request;
    request.project_unit_id = UnitId();
    engine::Handle<BIMBridgeManager> self(this);
    m_ProgressRequest = Post(
        *url, WriteJsonRecord(request),
        [self](const QBody& payload) {
            BIMBridgeManager* manager = self.Get();
            if (!manager)
                return;
            std::shared_ptr<QueryBridgeBimSchemeResponse> answer = payload.Share<QueryBridgeBimSchemeResponse>();
            if (ClassExtention::IsNull<QueryBridgeBimSchemeResponse>(answer))
                return;
            // Taken by reference: AssignBridgeTypeUnit works on the answer itself, before the copy
            // into the dictionary, so both the copy and the event carry what it sets.
            for (QueryBridgeBimSchemeResult& result : answer->result) {
                for (app::QueryBridgeBimSchemeData& type : result.details)
                    app::GlobalUtility::AssignBridgeTypeUnit(&type);
                // The first result of an id wins and later ones are only logged. With ids 5, 7, 5
                // the dictionary holds two entries, while the event still carries all three
                // results.
                if (manager->m_DictBridgeBimSchemeResult.count(result.bridge_project_id))
                    engine::LogError("Bridge sub project is exists! " + result.bridge_project_name);
                else
                    manager->m_DictBridgeBimSchemeResult.emplace(result.bridge_project_id, result);
            }
            manager->SendEvent(QEventID::OnBridgeBimSchemeLoaded, QBody(answer));
        },
        {});
}

// Gets the details of one picked component, from the cache if its node was asked for before, else
// from the back end. Both ways end in the same event, so the receiver need not tell them apart.
void BIMBridgeManager::RequestBridgeBimDetailScheme(int, QMsg* msg)
{
    std::shared_ptr<UI_BridgeInfoData> data = msg ? msg->Body.Share<UI_BridgeInfoData>() : nullptr;
    if (ClassExtention::IsNull<UI_BridgeInfoData>(data))
        return;
    // Stopped even when the cache can answer, so that a late answer for the previous pick does not
    // replace this one.
    StopRequest(m_UnitInfoRequest);
    const engine::Node* node = data->unitTransform.Get();
    if (node)
        if (auto it = m_DictBridgeInfoData.find(node); it != m_DictBridgeInfoData.end() && it->second.node.Get() == node) {
            // The event carries the record kept from the earlier request, not the one in this
            // message.
            SendEvent(QEventID::OnBridgeBimDetailSchemeLoaded, QBody(it->second.data));
            return;
        }
    std::optional<std::string> url = OperationUrl(PostUrl::QueryBridgeBimDetailScheme);
    if (!url)
        return;
    QueryBridgeBimDetailSchemeRequest request;
    request.sub_unit_id = data->bridge_component_project_id_union;
    request.build_type = data->bridge_component_type;
    request.build_number = data->bridge_component_number;
    request.page = -1;
    engine::Handle<BIMBridgeManager> self(this);
    // The callback keeps data alive until the answer comes, and a copy of request for the error
    // text.
    m_UnitInfoRequest = Post(
        *url, WriteJsonRecord(request),
        [self, data, request](const QBody& payload) {
            BIMBridgeManager* manager = self.Get();
            if (!manager)
                return;
            auto* answer = payload.As<QueryBridgeBimDetailSchemeResponse>();
            // Nothing is cached on this path, so picking the component again sends a new request.
            if (!answer || answer->result.empty()) {
                engine::LogError("Bridge unit json has not been imported to server! id:"
                    + std::to_string(request.sub_unit_id) + ", type:" + std::string(app::ToString(request.build_type))
                    + ", number:" + request.build_number);
                return;
            }
            // Only the first result is used. It is written into the record that came with the
            // message, so other holders of that record see it too.
            data->result = std::make_shared<QueryBridgeBimDetailSchemeResult>(answer->result.front());
            // The node may be gone by now; the details are then sent but not cached. An entry
            // under the same address whose handle no longer gives this node is overwritten.
            if (const engine::Node* picked = data->unitTransform.Get()) {
                auto it = manager->m_DictBridgeInfoData.find(picked);
                if (it == manager->m_DictBridgeInfoData.end() || it->second.node.Get() != picked)
                    manager->m_DictBridgeInfoData[picked] = { data->unitTransform, data };
            }
            manager->SendEvent(QEventID::OnBridgeBimDetailSchemeLoaded, QBody(data));
        },
        {});
}

void BIMBridgeManager::RequestBridgeBimSchemeRange(int, QMsg* msg)
{
    // Comes before the checks, so even a message without usable data ends the running request.
    StopRequest(m_TimelineRequest);
    std::shared_ptr<UI_TimelineData> data = msg ? msg->Body.Share<UI_TimelineData>() : nullptr;
    if (ClassExtention::IsNull<UI_TimelineData>(data))
        return;
    if (!m_bInit || !m_Config)
        return;
    std::optional<std::string> url = OperationUrl(PostUrl::QueryBridgeBimSchemeRange);
    if (!url)
        return;
    QueryBridgeBimSchemeRangeRequest request;
    request.project_unit_id = UnitId();
    request.time_start = data->totalStartTime;
    request.time_end = data->totalEndTime;
    engine::Handle<BIMBridgeManager> self(this);
    // The record from the message is filled with the answer and sent back as the event's body, so
    // the asker can match the answer to its own range.
    m_TimelineRequest = Post(
        *url, WriteJsonRecord(request),
        [self, data](const QBody& payload) {
            BIMBridgeManager* manager = self.Get();
            if (!manager)
                return;
            auto* answer = payload.As<QueryBridgeBimSchemeRangeResponse>();
            if (!answer || !answer->result) {
                engine::LogError("QueryBridgeBimSchemeRangeResponse is null!");
                return;
            }
            FillTimelineData(*data, *answer->result);
            manager->SendEvent(QEventID::OnTimeDataLoaded, QBody(data));
        },
        {});
}

// Reads a file beside the configuration instead of calling an operation, so neither m_bInit nor
// the RequestManager is needed.
void BIMBridgeManager::RequestBridgeMaterialSummary(int, QMsg*)
{
    StopRequest(m_MaterialSummaryRequest);
    engine::Handle<BIMBridgeManager> self(this);
    m_MaterialSummaryRequest = GetText(
        m_UrlConfigPrefix + kMaterialSummaryFile,
        [self](const QBody& payload) {
            BIMBridgeManager* manager = self.Get();
            if (!manager)
                return;
            const std::string* text = payload.As<std::string>();
            auto answer = std::make_shared<QueryBridgeMaterialSummaryResponse>();
            // Parsing with exceptions off gives a discarded value for bad text. A payload that is
            // no string gives a JSON null, which is left to ReadJson to judge.
            nlohmann::json json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
            if (json.is_discarded() || !answer->ReadJson(json))
                answer.reset();
            if (ClassExtention::IsNull<QueryBridgeMaterialSummaryResponse>(answer))
                return;
            manager->SendEvent(QEventID::OnBridgeMaterialSummaryLoaded, QBody(answer));
        },
        {}, false);
}

void BIMBridgeManager::RequestInspection(int, QMsg*)
{
    if (!m_bInit || !m_Config)
        return;
    StopRequest(m_InspectionRequest);
    std::optional<std::string> url = OperationUrl(PostUrl::QueryInspectionRectificationUnit);
    if (!url)
        return;
    QueryInspectionRectificationUnitRequest request;
    request.project_unit_id = UnitId();
    engine::Handle<BIMBridgeManager> self(this);
    m_InspectionRequest = Post(
        *url, WriteJsonRecord(request),
        [self](const QBody& payload) {
            BIMBridgeManager* manager = self.Get();
            if (!manager)
                return;
            // Dropped before the answer is looked at, so a finished request is not kept, whether
            // the answer is usable or not.
            manager->m_InspectionRequest.reset();
            std::shared_ptr<QueryInspectionRectificationUnitResponse> answer
                = payload.Share<QueryInspectionRectificationUnitResponse>();
            if (!answer) {
                engine::LogError("Inspection data is null. ");
                return;
            }
            manager->SendEvent(QEventID::OnInspectionLoaded, QBody(answer));
        },
        {});
}
