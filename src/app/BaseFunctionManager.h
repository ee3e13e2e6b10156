#pragma once
// Base of the domain managers (one per kind of scene): the scene configuration of the unit the
// manager has open, and the answer (event 9043) to its view's request for the view
// configuration (event 9042).

#include "BIMConfig.h"

#include "framework/QMgrBehaviour.h"

#include <memory>

class BaseFunctionManager : public QMgrBehaviour {
public:
    int ManagerId() const override { return 0; }

    const std::shared_ptr<BIMConfig>& Config() const { return m_Config; }
    void Config(std::shared_ptr<BIMConfig> config) { m_Config = std::move(config); }
    // The registered class name of the manager.
    std::string ClassName() const;

protected:
    void InitRegisterEvents() override;
    void RequestViewConfig(int key, QMsg* msg);

    std::shared_ptr<BIMConfig> m_Config;
};
