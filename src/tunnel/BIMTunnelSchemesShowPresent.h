#pragma once
// Draws one copy of the box template per scheme under the box parent, named by the scheme id,
// as long as its chainage range (metres, unscaled) and centred on it along the parent's depth axis.

#include "framework/QViewModulePresentBase.h"

class BIMTunnelSchemesShowPresent : public QViewModulePresentBase {
public:
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void InitViewModulePresent(OnInitFinished onInitFinished) override;
    void Refresh(QBody data) override;
    void CloseViewModulePresent() override { }
};
