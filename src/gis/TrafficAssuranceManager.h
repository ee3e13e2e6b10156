#pragma once
// The traffic-assurance manager (id 15000): downloads the plans' configuration when the config
// root arrives and opens and closes the plans view with it.

#include "TrafficAssuranceConfig.h"

#include "framework/QMgrBehaviour.h"

#include <memory>
#include <string>

class TrafficAssuranceManager : public QMgrBehaviour {
public:
    static inline const std::string FILE_NAME_CONFIG_TRAFFIC_ASSURANCE = "config_traffic_assurance.json";

    void OnAwake() override { }
    int ManagerId() const override { return 15000; }
    const std::shared_ptr<TrafficAssuranceConfig>& Config() const { return m_Config; }

protected:
    void InitRegisterEvents() override;
    void InitInternalCondition() override;
    void OnAllInternalConditionsFinished(InternalConditionMap&) override;

private:
    void OnInitManagerConfig(int, QMsg* msg);
    void OnInitTrafficAssurance(int, QMsg*);
    void OnResetTrafficAssurance(int, QMsg*);

    std::shared_ptr<TrafficAssuranceConfig> m_Config;
    // Advanced by every config root, so a late download of an older one is dropped.
    int m_Handshake = 0;
    bool m_bReported = false;
};
