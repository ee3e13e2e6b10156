/*
 * Turns the config root into a parsed plans configuration and passes it to the view on request.
 * OnInitManagerConfig starts the download, and its callbacks finish the single internal condition
 * with success or failure. OnAllInternalConditionsFinished then reports the manager's start-up.
 * The open and reset events are simply forwarded to the view, the first with the stored
 * configuration.
 */
#include "TrafficAssuranceManager.h"

#include "app/InternalConditionType.h"

#include "framework/QMsg.h"

#include "engine/Log.h"

namespace {
const std::string kCondition = "SET_URL_CONFIG_PREFIX";
}

void TrafficAssuranceManager::InitRegisterEvents()
{
    RegisterEvent<&TrafficAssuranceManager::OnInitManagerConfig>(QEventID::InitManagerConfig);
    RegisterEvent<&TrafficAssuranceManager::OnInitTrafficAssurance>(QEventID::InitTrafficAssurance);
    RegisterEvent<&TrafficAssuranceManager::OnResetTrafficAssurance>(QEventID::ResetTrafficAssurance);
}

void TrafficAssuranceManager::InitInternalCondition()
{
    AddInternalCondition(kCondition, true);
}

void TrafficAssuranceManager::OnInitManagerConfig(int, QMsg* msg)
{
    // Each handshake runs the download and its report once.
    const int handshake = ++m_Handshake;
    // Both the report flag and the conditions are reset before the root is checked, so an empty
    // root also ends in a finished condition for this handshake.
    m_bReported = false;
    ResetAllInternalConditions();
    const std::string* root = msg ? msg->Body.As<std::string>() : nullptr;
    if (!root || root->empty()) {
        engine::LogError("urlConfigPrefix is null or empty", GetName());
        OnInternalConditionFinished(kCondition, false);
        return;
    }
    engine::Handle<TrafficAssuranceManager> self(this);
    GetText(
        *root + FILE_NAME_CONFIG_TRAFFIC_ASSURANCE,
        [self, handshake](const QBody& payload) {
            // If a second root arrives during the first download, m_Handshake is 2 while the first
            // callback still holds 1, so it returns without touching the conditions.
            TrafficAssuranceManager* manager = self.Get();
            if (!manager || manager->m_Handshake != handshake)
                return;
            const std::string* text = payload.As<std::string>();
            // Parsing fills a new object, so a failed parse leaves the earlier m_Config as it was.
            auto config = std::make_shared<TrafficAssuranceConfig>();
            if (!text || !ParseJsonRecord(*text, *config)) {
                manager->OnInternalConditionFinished(kCondition, false);
                return;
            }
            manager->m_Config = config;
            manager->OnInternalConditionFinished(kCondition, true);
        },
        [self, handshake] {
            TrafficAssuranceManager* manager = self.Get();
            if (!manager || manager->m_Handshake != handshake)
                return;
            engine::LogError("Load traffic assurance config failed!", manager->GetName());
            manager->OnInternalConditionFinished(kCondition, false);
        });
}

void TrafficAssuranceManager::OnAllInternalConditionsFinished(InternalConditionMap&)
{
    if (m_bReported)
        return;
    m_bReported = true;
    ReportInitFinished(true, 4000);
}

void TrafficAssuranceManager::OnInitTrafficAssurance(int, QMsg*)
{
    // m_Config is null until a download has succeeded; the view returns early when it gets no
    // configuration.
    SendEvent(QEventID::OpenTrafficAssuranceView, QBody(m_Config));
}

void TrafficAssuranceManager::OnResetTrafficAssurance(int, QMsg*)
{
    SendEvent(QEventID::CloseTrafficAssuranceView);
}
