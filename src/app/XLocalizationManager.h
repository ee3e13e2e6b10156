#pragma once
// The application's localization manager: waits for the config root (event 4003), downloads
// "Localization.csv" from it, applies the current language and reports its set-up with event 4004.

#include "framework/LocalizationManager.h"

#include <string_view>

namespace app {

class XLocalizationManager : public LocalizationManager {
public:
    static constexpr std::string_view FILE_NAME_CONFIG_LOCALIZATION = "Localization.csv";

    void OnConfigLoaded(const std::string& dataStr) override;
    void OnConfigLoadFailed() override;

protected:
    void OnAwake() override { LocalizationManager::OnAwake(); }
    void InitRegisterEvents() override;
    void InitInternalCondition() override;
    void OnAllInternalConditionsFinished(InternalConditionMap& conditions) override;

private:
    void InitManagerConfig(int eventID, QMsg* msg);
};

} // namespace app
