/*
 * Adds a downloaded text table to the base manager's set-up. The config root event starts the
 * download, and its result finishes the condition named by kConfigLoaded as met or failed. Both
 * outcomes also run the base class's handler, and the set-up result goes out in a pooled record.
 */
#include "XLocalizationManager.h"

#include "APICommandData.h"

#include "framework/QEventID.h"
#include "framework/WaitingManagerData.h"

namespace app {

namespace {
constexpr const char* kConfigLoaded = "BIM_CONFIG_LOADED";
}

void XLocalizationManager::InitRegisterEvents()
{
    LocalizationManager::InitRegisterEvents();
    RegisterEvent<&XLocalizationManager::InitManagerConfig>(QEventID::InitManagerConfig);
}

void XLocalizationManager::InitInternalCondition()
{
    LocalizationManager::InitInternalCondition();
    AddInternalCondition(kConfigLoaded, true);
}

void XLocalizationManager::InitManagerConfig(int, QMsg* msg)
{
    const std::string* root = msg ? msg->Body.As<std::string>() : nullptr;
    if (!root || root->empty()) {
        Log::E("urlConfigPrefix is null or empty");
        return;
    }
    m_UrlConfigPrefix = *root;
    // The file name is appended directly, so the root has to end with its separator: "root/" gives
    // "root/Localization.csv". Both callbacks capture this, so the manager must still exist when
    // they run.
    QMgrBehaviour::GetText(
        m_UrlConfigPrefix + std::string(FILE_NAME_CONFIG_LOCALIZATION),
        [this](const QBody& payload) {
            const std::string* text = payload.As<std::string>();
            // A payload that is not text is handled as an empty table.
            OnConfigLoaded(text ? *text : std::string());
        },
        [this] { OnConfigLoadFailed(); });
}

void XLocalizationManager::OnConfigLoaded(const std::string& dataStr)
{
    // The base takes in the texts before the condition is finished, since finishing it can set off
    // the report to waiting managers.
    LocalizationManager::OnConfigLoaded(dataStr);
    OnInternalConditionFinished(kConfigLoaded, true);
}

void XLocalizationManager::OnConfigLoadFailed()
{
    LocalizationManager::OnConfigLoadFailed();
    OnInternalConditionFinished(kConfigLoaded, false);
    SendEvent(QEventID::SendCommand,
        QBody(APICommandData::Allocate(
            APICommand::ShowMessageBox, QBody(std::string("Load localization config failed!")))));
    // Start-up goes on without texts (keys show as themselves): the handshake still arrives, as failed.
    auto data = WaitingManagerData::Allocate(ManagerId(), false, -1);
    SendEvent(QEventID::OnInitAnotherManager, data);
    WaitingManagerData::Recycle2Cache(data);
}

void XLocalizationManager::OnAllInternalConditionsFinished(InternalConditionMap& conditions)
{
    LocalizationManager::OnAllInternalConditionsFinished(conditions);
    auto data = WaitingManagerData::Allocate(ManagerId(), CheckInternalConditions(), -1);
    SendEvent(QEventID::OnInitAnotherManager, data);
    // Given back only after SendEvent returns, so that handlers run by that call read the record
    // before it can be reused.
    WaitingManagerData::Recycle2Cache(data);
}

} // namespace app
