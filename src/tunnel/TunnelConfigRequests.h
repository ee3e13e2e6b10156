#pragma once
// The data requests both tunnel managers answer alike (the BIM and the simulation tunnel): the
// sub-unit map (11021) and the files under the configuration root for the scheme ranges (11028),
// the safety distances (11030), the rock-level colours (11038) and the process-cycle animation
// (11054). Each download is tracked by the answering manager and answers with its event.

#include "TunnelRecords.h"

#include "framework/QMgrBehaviour.h"

#include <functional>
#include <memory>
#include <string>

class TunnelConfigRequests {
public:
    // A GET of a file under the config root; the text (empty when the answer holds none) reaches
    // onText.
    static void GetConfigFile(QMgrBehaviour& manager, const std::string& configRoot, const std::string& name,
        std::function<void(const std::string&)> onText, std::function<void()> onFailed);

    static void SubUnitInfo(QMgrBehaviour& manager, const std::shared_ptr<TunnelSubInfoDict>& subUnits);
    static void SchemesShow(QMgrBehaviour& manager, const std::string& configRoot);
    static void SecurityDistance(QMgrBehaviour& manager, const std::string& configRoot);
    static void RockColorConfig(QMgrBehaviour& manager, const std::string& configRoot);
    // The file named by the body (the configuration's `tunnel_progress_anim_config`).
    static void AniamtionConfig(QMgrBehaviour& manager, const std::string& configRoot, const QMsg* msg);

    // Names of a configuration that become downloads or loads must be plain file names: any other
    // is cleared with a log.
    static void KeepPlainNames(BIMTunnelConfig& config);
};
