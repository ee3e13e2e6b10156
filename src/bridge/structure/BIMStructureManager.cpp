/*
 * Opens a structure view from a downloaded configuration, runs its display modes and fetches the
 * data its panels ask for. Work arrives as events registered in InitRegisterEvents, and answers
 * leave as events too. OnConfigLoaded completes an opening and sets m_bInit, and Reset takes it
 * back; mode changes and inspection requests are refused outside that span. Each kind of data
 * keeps its running request in its own member, so a new request stops the earlier one of its kind.
 * Scheme, detail and range data come from answer files under the configuration prefix, while
 * inspections are posted to a service.
 */
#include "BIMStructureManager.h"

#include "bridge/StaticAnswerFile.h"

#include "app/GlobalUtility.h"
#include "app/PostUrl.h"
#include "app/RequestManager.h"
#include "app/SystemManager.h"

#include "framework/ClassExtention.h"
#include "framework/QMsg.h"


#include "engine/Log.h"

void BIMStructureManager::InitRegisterEvents()
{
    // The base class registers its own events here, so leaving out this call would lose them.
    BIMUnitManager::InitRegisterEvents();
    RegisterEvent<&BIMStructureManager::Initialize>(QEventID::InitBIMStructure);
    RegisterEvent<&BIMStructureManager::ChangeFSMStateBIMStructure>(QEventID::ChangeFSMStateBIMStructure);
    RegisterEvent<&BIMStructureManager::RequestStructureBimScheme>(QEventID::RequestStructureBimScheme);
    RegisterEvent<&BIMStructureManager::Reset>(QEventID::ResetBIMStructure);
    RegisterEvent<&BIMStructureManager::RequestStructureBimSchemeRange>(QEventID::RequestStructureBimSchemeRange);
    RegisterEvent<&BIMStructureManager::RequestStructureBimDetailScheme>(QEventID::RequestStructureBimDetailScheme);
    RegisterEvent<&BIMStructureManager::SetStructureUnitStateConfig>(QEventID::SetStructureUnitStateConfig);
    RegisterEvent<&BIMStructureManager::RequestInspection>(QEventID::RequestInspection);
}

void BIMStructureManager::Update()
{
    if (m_bInit)
        m_FSMBIMStructure.Update();
}

void BIMStructureManager::SetStructureUnitStateConfig(int, QMsg* msg)
{
    // The table is copied into the configuration when that loads, so it has to arrive before then
    // to count. A message without a table clears it, while Reset keeps it for the next opening.
    m_DictStructureUnitStateData = msg ? msg->Body.Share<BIMUnitStateDict>() : nullptr;
}

// ---- opening --------------------------------------------------------------------------------

void BIMStructureManager::Initialize(int, QMsg* msg)
{
    OpenUnit(msg,
        { "Initialize BIMStructure failed! project_unit_id is null!",
            "Load bim structure config failed! urlConfig is not a plain file name.",
            "Load bim structure config failed!" });
}

void BIMStructureManager::OnConfigLoaded(const std::string& text)
{
    auto config = std::make_shared<BIMStructureConfig>();
    // An empty or unreadable text changes nothing: no view is opened and the current configuration
    // stays.
    if (text.empty() || !ParseJsonRecord(text, *config))
        return;
    // The project data is copied, not shared, so later changes to the configuration's record do
    // not reach the tag's.
    if (m_TagData && m_TagData->projectData)
        config->projectData = std::make_shared<QueryUnitUnionResult>(*m_TagData->projectData);
    if (m_DictStructureUnitStateData)
        config->dictBIMUnitStateData = *m_DictStructureUnitStateData;
    m_Config = config;
    SendEvent(QEventID::OpenBIMStructureView, QBody(config));
    m_bInit = true;
}

// ---- display modes --------------------------------------------------------------------------

void BIMStructureManager::ChangeFSMStateBIMStructure(int, QMsg* msg)
{
    if (!m_bInit) {
        engine::LogError("Can not change state while BIMStructure module is not initialized!");
        return;
    }
    std::shared_ptr<XFSMStateDataBIMStructure> data = msg ? msg->Body.Share<XFSMStateDataBIMStructure>() : nullptr;
    if (!data)
        return;
    m_FSMBIMStructure.ChangeState(data->state, data->data);
    // The request goes back to the cache only after its state and data have been passed on, and
    // must not be used from here on.
    XFSMStateDataBIMStructure::Recycle2Cache(std::move(data));
}

void BIMStructureManager::Reset(int, QMsg*)
{
    // A configuration still downloading must not open the view after the state was left.
    CancelOpening();
    if (m_bInit) {
        m_Config.reset();
        m_TagData.reset();
        m_UnitInfoRequest.reset();
        m_ProgressRequest.reset();
        m_TimelineRequest.reset();
        m_InspectionRequest.reset();
        m_DictStructureInfoData.clear();
        m_DictStructureBimSchemeResult.clear();
        StopAllHttpRequest();
        // The Idle request is sent while m_bInit is still true, as ChangeFSMStateBIMStructure
        // turns requests down once it is false. Clearing the flag earlier would leave the machine
        // in its last mode.
        SendEvent(QEventID::ChangeFSMStateBIMStructure,
            QBody(XFSMStateDataBIMStructure::Allocate(XFSMStateBIMStructure::Idle, QBody())));
        SendEvent(QEventID::CloseBIMStructureView);
    }
    m_bInit = false;
}

// ---- data -----------------------------------------------------------------------------------

void BIMStructureManager::RequestStructureBimScheme(int, QMsg*)
{
    StopRequest(m_ProgressRequest);
    // The answer may come after the manager is destroyed, so the callback holds a handle and
    // checks it; the other requests do the same.
    engine::Handle<BIMStructureManager> self(this);
    m_ProgressRequest = GetText(
        SystemManager::URL_PREFIX_CONFIG + SCHEME_FILE,
        [self](const QBody& payload) {
            BIMStructureManager* manager = self.Get();
            if (!manager)
                return;
            manager->m_ProgressRequest.reset();
            std::shared_ptr<QueryStructureBimSchemeResponse> answer = ReadAnswerFile<QueryStructureBimSchemeResponse>(payload);
            if (!answer)
                return;
            for (QueryStructureBimSchemeResult& result : answer->result) {
                // The units are assigned before the result is copied into the dictionary, so both
                // the stored copy and the answer in the event have them.
                for (app::QueryStructureBimSchemeData& type : result.details)
                    app::GlobalUtility::AssignStructureTypeUnit(&type);
                // The first result of a project id wins; a repeat, also one from a later load
                // before Reset, is logged and not stored. The event still carries the full answer.
                if (manager->m_DictStructureBimSchemeResult.count(result.bridge_project_id))
                    engine::LogError("Structure sub project is exists! " + result.bridge_project_name);
                else
                    manager->m_DictStructureBimSchemeResult.emplace(result.bridge_project_id, result);
            }
            manager->SendEvent(QEventID::OnStructureBimSchemeLoaded, QBody(answer));
        },
        nullptr);
}

std::shared_ptr<UI_StructureInfoData> BIMStructureManager::CachedInfo(const engine::Handle<engine::Node>& unit) const
{
    // An equal handle is not enough: the node must still exist, so the entry of a destroyed unit,
    // or a request without a unit, finds nothing.
    for (const auto& [node, record] : m_DictStructureInfoData)
        if (node == unit && node.Get())
            return record;
    return nullptr;
}

void BIMStructureManager::RequestStructureBimDetailScheme(int, QMsg* msg)
{
    std::shared_ptr<UI_StructureInfoData> data = msg ? msg->Body.Share<UI_StructureInfoData>() : nullptr;
    if (ClassExtention::IsNull<UI_StructureInfoData>(data))
        return;
    // The earlier request is stopped even when the cache can answer, so a late reply for the
    // previous unit does not follow this one. On a hit the stored record goes out, not the one in
    // the request.
    StopRequest(m_UnitInfoRequest);
    if (std::shared_ptr<UI_StructureInfoData> cached = CachedInfo(data->unitTransform)) {
        SendEvent(QEventID::OnStructureBimDetailSchemeLoaded, QBody(cached));
        return;
    }
    engine::Handle<BIMStructureManager> self(this);
    m_UnitInfoRequest = GetText(
        SystemManager::URL_PREFIX_CONFIG + DETAIL_SCHEME_FILE,
        [self, data](const QBody& payload) {
            BIMStructureManager* manager = self.Get();
            if (!manager)
                return;
            manager->m_UnitInfoRequest.reset();
            auto answer = ReadAnswerFile<QueryStructureBimDetailSchemeResponse>(payload);
            if (!answer || answer->result.empty()) {
                engine::LogError("Structure unit json has not been imported to server!");
                return;
            }
            // Only the first entry of the answer is used. It is put into the record that came with
            // the request, which then serves as both event body and cache entry.
            data->result = std::make_shared<QueryStructureBimDetailSchemeResult>(answer->result.front());
            // Nothing is stored for a unit destroyed during the download, and no second entry for
            // a unit already held.
            if (data->unitTransform.Get() && !manager->CachedInfo(data->unitTransform))
                manager->m_DictStructureInfoData.emplace_back(data->unitTransform, data);
            manager->SendEvent(QEventID::OnStructureBimDetailSchemeLoaded, QBody(data));
        },
        nullptr);
}

void BIMStructureManager::RequestStructureBimSchemeRange(int, QMsg* msg)
{
    // Stopping comes before the data check, so a request without data just cancels the one under
    // way.
    StopRequest(m_TimelineRequest);
    std::shared_ptr<UI_TimelineData> data = msg ? msg->Body.Share<UI_TimelineData>() : nullptr;
    if (!data)
        return;
    engine::Handle<BIMStructureManager> self(this);
    m_TimelineRequest = GetText(
        SystemManager::URL_PREFIX_CONFIG + SCHEME_RANGE_FILE,
        [self, data](const QBody& payload) {
            BIMStructureManager* manager = self.Get();
            if (!manager)
                return;
            manager->m_TimelineRequest.reset();
            auto answer = ReadAnswerFile<QueryStructureBimSchemeRangeResponse>(payload);
            if (!answer || !answer->result) {
                engine::LogError("QueryStructureBimSchemeRangeResponse is null!");
                return;
            }
            // The object that came with the request is filled and sent back; without a result it
            // stays untouched and no event goes out.
            FillTimelineData(*data, *answer->result);
            manager->SendEvent(QEventID::OnTimeDataLoaded, QBody(data));
        },
        nullptr);
}

void BIMStructureManager::RequestInspection(int, QMsg*)
{
    if (!m_bInit || !m_Config)
        return;
    StopRequest(m_InspectionRequest);
    RequestManager* requests = RequestManager::Instance();
    if (ClassExtention::IsNull<RequestManager>(requests))
        return;
    std::optional<std::string> url = requests->GetUrl(PostUrl::QueryInspectionRectificationUnit);
    if (!url)
        return;
    QueryInspectionRectificationUnitRequest request;
    // Without project data the query goes out with unit id 0.
    request.project_unit_id = m_Config->projectData ? m_Config->projectData->unit_id : 0;
    engine::Handle<BIMStructureManager> self(this);
    m_InspectionRequest = Post(
        *url, WriteJsonRecord(request),
        [self](const QBody& payload) {
            BIMStructureManager* manager = self.Get();
            if (!manager)
                return;
            manager->m_InspectionRequest.reset();
            // The payload is expected to hold the typed response already, unlike the file answers,
            // which go through ReadAnswerFile. Without one, the error is logged and no event is
            // sent.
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
