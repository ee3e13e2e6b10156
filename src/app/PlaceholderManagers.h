#pragma once
// Stand-ins for the domain managers that start-up waits for, until each scene family brings its
// own: each has its id and does only its start-up part, reporting its set-up to the system
// manager (event 4004, receiver 4000) on each config root. Remove a stand-in when its real
// manager arrives.

#include "BaseFunctionManager.h"

#include "framework/QMsg.h"

// Reports on every config root.
template <QMgrID Id> class ConfigReportingManager : public BaseFunctionManager {
public:
    int ManagerId() const override { return int(Id); }

protected:
    void InitRegisterEvents() override
    {
        BaseFunctionManager::InitRegisterEvents();
        RegisterEvent<&ConfigReportingManager::InitManagerConfig>(QEventID::InitManagerConfig);
    }
    void InitManagerConfig(int, QMsg*) { ReportInitFinished(true, int(QMgrID::System)); }
};

class SimTunnelManager final : public ConfigReportingManager<QMgrID::SimTunnel> { };
