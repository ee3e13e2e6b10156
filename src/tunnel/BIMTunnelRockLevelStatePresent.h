#pragma once
// Opens the alteration marker panel with the module's records; closing closes it.

#include "framework/QViewModulePresentBase.h"

class BIMTunnelRockLevelStatePresent : public QViewModulePresentBase {
public:
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void InitViewModulePresent(OnInitFinished onInitFinished) override;
    void Refresh(QBody data) override;
    void CloseViewModulePresent() override;
};
