/*
 * Turns the host's texts into records and passes them on as events for the view. Opening takes two
 * steps: InitializeSimTunnel parses the opening text into m_Result and the pending fields, then
 * OnSimTunnelConfigLoaded completes the downloaded configuration from them, stores it and sends it
 * out. The refresh handlers do not read that state; they parse a text, refuse an empty result list
 * and send the record on. ResetSimTunnel drops the stored state, closes an opened view and stops
 * the requests.
 */
#include "SimTunnelManager.h"

#include "tunnel/BIMTunnelManager.h"
#include "tunnel/TunnelText.h"

#include "app/GisQueryRecords.h"

#include "framework/ClassExtention.h"
#include "framework/QMsg.h"

#include "engine/Log.h"

namespace {

// Gives null for a missing message, so callers test the pointer before they read the text.
const std::string* TextBody(const QMsg* msg) { return msg ? msg->Body.As<std::string>() : nullptr; }

} // namespace

std::shared_ptr<BIMTunnelConfig> SimTunnelManager::GetConfig() const
{
    // Empty until a configuration has been stored and again after the reset of an open scene, so
    // callers must check it.
    return std::dynamic_pointer_cast<BIMTunnelConfig>(m_Config);
}

void SimTunnelManager::InitRegisterEvents()
{
    // The base class registers its own events here; leaving this call out would lose them.
    TunnelManagerBase::InitRegisterEvents();
    RegisterEvent<&SimTunnelManager::InitializeSimTunnel>(QEventID::InitializeSimTunnel);
    RegisterEvent<&SimTunnelManager::ResetSimTunnel>(QEventID::ResetSimTunnel);
    RegisterEvent<&SimTunnelManager::APIRefreshSimTunnelDetailProgress>(QEventID::APIRefreshSimTunnelDetailProgress);
    RegisterEvent<&SimTunnelManager::APIRefreshSimTunnelProcessAnim>(QEventID::APIRefreshSimTunnelProcessAnim);
    RegisterEvent<&SimTunnelManager::APIRefreshSimTunnelRockLevel>(QEventID::APIRefreshSimTunnelRockLevel);
}

// ---- opening --------------------------------------------------------------------------------

std::vector<std::string> SimTunnelManager::SplitOpeningText(const std::string& text)
{
    // For {"a":"x#@y"}#@5#@1 the object is measured first, so the parts are {"a":"x#@y"}, 5 and 1;
    // a plain split would cut inside the string.
    std::optional<size_t> length = tunneltext::LeadingObjectLength(text);
    // A view into the caller's text, valid only while that string lives; the parts returned are
    // copies.
    const std::string_view rest = length ? std::string_view(text).substr(*length) : std::string_view();
    // An object must be followed by nothing or by "#@". With other text right behind it, the whole
    // input is split plainly instead.
    if (!length || !(rest.empty() || rest.starts_with("#@")))
        return tunneltext::Split(text, "#@");
    std::vector<std::string> parts { text.substr(0, *length) };
    if (!rest.empty())
        for (std::string& part : tunneltext::Split(rest.substr(2), "#@"))
            parts.push_back(std::move(part));
    return parts;
}

void SimTunnelManager::InitializeSimTunnel(int, QMsg* msg)
{
    const std::string* body = TextBody(msg);
    // Unlike the refresh handlers, which ignore an empty text silently, an opening without text is
    // logged as an error.
    if (!body || body->empty()) {
        engine::LogError("Initialize SimTunnel failed! SimTunnelUnitProjectData is null!");
        return;
    }
    const std::vector<std::string> parts = SplitOpeningText(*body);
    QueryUnitUnionResult unit;
    if (!tunneltext::ReadJsonObject(parts[0], unit)) {
        ClassExtention::IsNull<QueryUnitUnionResult>(nullptr);
        return;
    }
    m_Result = unit;
    m_PendingUnitID = unit.unit_id;
    // The camera view is taken only from a text of exactly three parts; with two parts, or with
    // four, "1" is used.
    m_PendingCameraView = parts.size() == 3 ? parts[2] : std::string("1");
    // The sub-unit id enters node paths and replies: only a parsed integer is taken.
    std::optional<int> subUnit = parts.size() >= 2 ? tunneltext::ParseInt(parts[1]) : std::nullopt;
    if (!subUnit) {
        engine::LogError("Please check subUnitID " + (parts.size() >= 2 ? parts[1] : std::string()));
        // Returning here means that no configuration is requested, so this text opens no view.
        m_PendingSubUnitID = -1;
        return;
    }
    m_PendingSubUnitID = *subUnit;
    // The rest of the opening happens in the callback, which reads the pending fields when it
    // runs, not the values of this moment.
    GetConfigFile(
        FILE_NAME_CONFIG,
        [this](const std::string& text) { OnSimTunnelConfigLoaded(text); },
        [] { engine::LogError("Load sim tunnel config failed!"); });
}

void SimTunnelManager::OnSimTunnelConfigLoaded(const std::string& text)
{
    auto config = std::make_shared<BIMTunnelConfig>();
    if (text.empty() || !ParseJsonRecord(text, *config)) {
        ClassExtention::IsNull<BIMTunnelConfig>(nullptr);
        return;
    }
    // Resetting an open scene empties m_Result, and the lines below dereference it.
    if (!m_Result)
        return;
    // The camera view text is checked only now, after the download; one that is no integer is
    // logged and the view stays unopened.
    std::optional<int> cameraViewType = tunneltext::ParseInt(m_PendingCameraView);
    if (!cameraViewType) {
        engine::LogError("CameraViewType can not parse to int. " + m_PendingCameraView);
        return;
    }
    KeepPlainNames(*config);
    // The configuration gets its own copy of the record, so a later opening text or a reset does
    // not change what the view holds.
    config->projectData = std::make_shared<QueryUnitUnionResult>(*m_Result);
    config->UnitID = m_PendingUnitID;
    config->SubUnitID = m_PendingSubUnitID;
    config->CameraViewType = *cameraViewType;
    config->TunnelScale = BIMTunnelManager::TunnelScaleOf(&*m_Result, m_Result->unit_project_tag);
    // Stored before the event is sent, so a listener that calls GetConfig finds the same object.
    m_Config = config;
    SendEvent(QEventID::OpenSimTunnelView, config);
    m_bInit = true;
}

void SimTunnelManager::ResetSimTunnel(int, QMsg*)
{
    // The close event is sent only if an opening was completed; otherwise there is no view to
    // close.
    if (m_bInit) {
        m_Config.reset();
        m_Result.reset();
        SendEvent(QEventID::CloseSimTunnelView);
    }
    // Outside the branch because a configuration may still be downloading while m_bInit is false.
    StopAllHttpRequest();
    m_bInit = false;
}

// ---- host data ------------------------------------------------------------------------------

void SimTunnelManager::APIRefreshSimTunnelDetailProgress(int, QMsg* msg)
{
    const std::string* text = TextBody(msg);
    if (!text || text->empty())
        return;
    auto answer = std::make_shared<QueryTunnelSubUnitDurationProgressStatResponse>();
    if (!tunneltext::ReadRecord(*text, *answer)) {
        ClassExtention::IsNull<QueryTunnelSubUnitDurationProgressStatResponse>(nullptr);
        return;
    }
    // A record without results is not sent, so the view keeps the progress it received before.
    if (answer->result.empty()) {
        engine::LogError("Tunnel Progress QueryTunnelSubUnitDurationProgressStat.result.Length is 0!");
        return;
    }
    SendEvent(QEventID::OnSimTunnelDetailProgressLoaded, answer);
}

void SimTunnelManager::APIRefreshSimTunnelProcessAnim(int, QMsg* msg)
{
    const std::string* text = TextBody(msg);
    if (!text || text->empty())
        return;
    // Allocated anew for each text, so a record already handed to the view is never overwritten by
    // the next one.
    auto answer = std::make_shared<QueryAutoProcessCycleRoundsSubUnitInfoResponse>();
    if (!tunneltext::ReadRecord(*text, *answer)) {
        engine::LogError("Tunnel QueryAutoProcessCycleRoundsSubUnitInfoResponse data is null. ");
        return;
    }
    // Unlike the back end's answer, an empty host text gets no default results.
    if (answer->result.empty()) {
        engine::LogError("Tunnel QueryAutoProcessCycleRoundsSubUnitInfoResponse data is 0 !!");
        return;
    }
    SendEvent(QEventID::OnSimTunnelProcessLoaded, answer);
}

void SimTunnelManager::APIRefreshSimTunnelRockLevel(int, QMsg* msg)
{
    const std::string* text = TextBody(msg);
    if (!text || text->empty())
        return;
    auto answer = std::make_shared<QueryTunnelRockResponse>();
    if (!tunneltext::ReadRecord(*text, *answer)) {
        ClassExtention::IsNull<QueryTunnelRockResponse>(nullptr);
        return;
    }
    // As with the progress, an empty list leaves the view's earlier rock data in place.
    if (answer->result.empty()) {
        engine::LogError("Tunnel QueryTunnelRockResponse data is 0 !!");
        return;
    }
    SendEvent(QEventID::OnSimTunnelRockLevelLoaded, answer);
}
