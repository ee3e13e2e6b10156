/*
 * Opens and closes the tunnel view and answers its data requests. Opening runs in two steps:
 * InitBIMTunnel resolves the host text and parks the ids and camera view in the pending members,
 * then OnTunnelConfigLoaded parses the downloaded text, completes it from them and sends it out
 * with the open event. The request handlers turn a message body into a back-end query and pass
 * usable answers on as events. Several of them depend on the stored configuration or on m_bInit,
 * both of which ResetBIMTunnel clears.
 */
#include "BIMTunnelManager.h"

#include "TunnelRockInfoData.h"
#include "TunnelText.h"

#include "app/GlobalUtility.h"
#include "app/InternalConditionType.h"
#include "app/PostUrlResponses.h"
#include "app/UnitStateColorRecords.h"

#include "framework/ClassExtention.h"
#include "framework/QMsg.h"

#include "services/AssetName.h"

#include "engine/Log.h"

#include <cmath>

namespace {

// Both helpers give null for a missing message or a body of another type. The result points into
// the message body, so callers copy the value before starting anything that outlives the message.
const std::string* TextBody(const QMsg* msg) { return msg ? msg->Body.As<std::string>() : nullptr; }
const int* IntBody(const QMsg* msg) { return msg ? msg->Body.As<int>() : nullptr; }

} // namespace

std::shared_ptr<BIMTunnelConfig> BIMTunnelManager::GetConfig() const
{
    // Null both before a configuration is stored and when the stored one is of another type, so
    // callers have one check to make.
    return std::dynamic_pointer_cast<BIMTunnelConfig>(m_Config);
}

void BIMTunnelManager::InitRegisterEvents()
{
    TunnelManagerBase::InitRegisterEvents();
    RegisterEvent<&BIMTunnelManager::InitBIMTunnel>(QEventID::InitBIMTunnel);
    RegisterEvent<&BIMTunnelManager::ResetBIMTunnel>(QEventID::ResetBIMTunnel);
    RegisterEvent<&BIMTunnelManager::RequestTunnelProgress>(QEventID::RequestTunnelProgress);
    RegisterEvent<&BIMTunnelManager::RequestTunnelRockInfo>(QEventID::RequestTunnelRockInfo);
    RegisterEvent<&BIMTunnelManager::RequestRockLevel>(QEventID::RequestRockLevel);
    RegisterEvent<&BIMTunnelManager::RequestTunnelProcess>(QEventID::RequestTunnelProcess);
    RegisterEvent<&BIMTunnelManager::RequestTunnelRockAndLining>(QEventID::RequestTunnelRockAndLining);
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
    // The ids are taken over before the result is checked, so they change even when the text could
    // not be resolved. The camera view is cleared so that one from an earlier opening cannot leak
    // into this one.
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
    // A unit from 1000 to 1500 has length 500 and gets scale 4. The absolute value makes a unit
    // with descending chainage scale the same way, and a missing unit counts as length 0, which
    // avoids a division by zero.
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
    // ResetBIMTunnel clears the tag, so a configuration that arrives after a reset opens nothing.
    if (!m_TagData)
        return;
    // Without a camera view in the host text, type 1 is used. One that is present but not a number
    // cancels the opening instead of falling back to 1.
    int cameraViewType = 1;
    if (m_PendingCameraView) {
        std::optional<int> parsed = tunneltext::ParseInt(*m_PendingCameraView);
        if (!parsed) {
            engine::LogError("CameraViewType can not parse to int. " + *m_PendingCameraView);
            return;
        }
        cameraViewType = *parsed;
    }
    KeepPlainNames(*config);

    // The configuration gets its own copy of the unit record, so changes made through it do not
    // reach the tag's record.
    if (m_TagData->projectData)
        config->projectData = std::make_shared<QueryUnitUnionResult>(*m_TagData->projectData);
    config->UnitID = m_PendingUnitID;
    config->SubUnitID = m_PendingSubUnitID;
    config->CameraViewType = cameraViewType;
    config->TunnelScale = TunnelScaleOf(config->projectData.get(), m_TagData->name);
    // Stored before the event goes out, so a listener that asks for progress straight away passes
    // the GetConfig check.
    m_Config = config;
    SendEvent(QEventID::OpenBIMTunnelView, config);
    m_bInit = true;
}

void BIMTunnelManager::ResetBIMTunnel(int, QMsg*)
{
    // The close event is sent only if a view was opened, whereas running requests are stopped in
    // either case.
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
    // A message without an integer body asks for unit 0; the other requests below use the same
    // default.
    request.unit_proj_id = unit ? *unit : 0;
    PostOperation(PostUrl::QueryTunnelSubUnitDurationProgressStat, WriteJsonRecord(request), [this](const QBody& payload) {
        auto answer = payload.Share<QueryTunnelSubUnitDurationProgressStatResponse>();
        if (ClassExtention::IsNull<QueryTunnelSubUnitDurationProgressStatResponse>(answer))
            return;
        // An empty answer is logged and sends no event, so listeners of OnTunnelProgressLoad can
        // count on at least one result.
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
    // No back-end call is needed: the text is already in the record the message carries. The
    // shared record itself is completed and sent back, so the sender sees the new content too.
    data->content = data->rockData.rock_geological_condition;
    SendEvent(QEventID::OnTunnelRockInfoLoaded, data);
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
            // Sent here only with at least one result. The second callback below raises the same
            // event with an empty list, so listeners must still handle having no results.
            SendEvent(QEventID::OnTunnelRockLeveLoad, answer);
        },
        [this] { SendEvent(QEventID::OnTunnelRockLeveLoad, std::make_shared<QueryTunnelRockAndLiningWithSubUnitResponse>()); });
}

std::optional<std::vector<QueryAutoProcessCycleRoundsSubUnitInfoResult>> BIMTunnelManager::DefaultProcessResults(
    const TunnelSubInfoDict& subUnits, int unitId)
{
    const TunnelSubUnitMap* unit = subUnits.get(unitId);
    // An unknown unit gives none, while a known unit without a sub-unit of type 4 gives an empty
    // list; the caller treats only the first as an error.
    if (!unit)
        return std::nullopt;
    std::vector<QueryAutoProcessCycleRoundsSubUnitInfoResult> results;
    for (const auto& [id, subUnit] : *unit) {
        if (subUnit.unit_proj_type != 4)
            continue;
        QueryAutoProcessCycleRoundsSubUnitInfoResult entry;
        entry.sub_unit.sub_unit_id = subUnit.sub_unit_id;
        // Filled by position, so the meaning of the three numbers depends on the field order of
        // ProcessCycleState.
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
    // Copied into the callback, because the request is a local that is gone by the time the answer
    // arrives.
    const int unitId = request.unit_proj_id_union;
    PostOperation(PostUrl::QueryAutoProcessCycleRoundsSubUnitInfo, WriteJsonRecord(request),
        [this, unitId](const QBody& payload) {
            auto answer = payload.Share<QueryAutoProcessCycleRoundsSubUnitInfoResponse>();
            if (!answer) {
                engine::LogError("Tunnel QueryAutoProcessCycleRoundsSubUnitInfoResponse data is null. ");
                return;
            }
            if (answer->result.empty()) {
                // Stands in for an empty answer so that sub-units still get a cycle state to show.
                // The sub-unit lists are read when the answer arrives, not when the request was
                // made. The defaults go into the answer itself, so listeners receive the same
                // record type either way.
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
        // A null result from the check ends the request without an event.
        if (auto answer = CheckRockAndLining(payload))
            SendEvent(QEventID::OnTunnelRockAndLining, answer);
    });
}

