#pragma once
// The beam yard's side panel present: opens UI_BIMBeam once the configuration, the pieces and
// the header figures are in; hides it for the steel check. BIMBeam2DUIModule is its empty module.

#include "BIMBeamConfig.h"
#include "UI_BIMBeam.h"

#include "framework/QMsg.h"
#include "framework/QViewModuleBase.h"
#include "framework/QViewModulePresentBase.h"

#include <memory>

class BIMBeam2DUIModule : public QViewModuleBase {
public:
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void Initialize() override { }
    void Dispose() override { }
};

class BIMBeam2DUIPresent : public QViewModulePresentBase {
public:
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void InitViewModulePresent(OnInitFinished onInitFinished) override;
    void OnAllInternalConditionsFinished(InternalConditionMap& conditions) override;
    void Refresh(QBody) override { }
    void CloseViewModulePresent() override;

    UI_BIMBeam* Panel() const { return m_Panel.Get(); }

private:
    void EnableCheckMode(int, QMsg*);
    void DisableCheckMode(int, QMsg*);

    std::shared_ptr<BIMBeamConfig> m_Config;
    engine::Handle<UI_BIMBeam> m_Panel;
};
