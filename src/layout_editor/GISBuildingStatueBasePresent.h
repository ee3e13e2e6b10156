#pragma once
// Base of the construction-state present: a box of state INITCONFIG goes to InitConfig, of
// REFRESHSTEPDATA to RefreshData; anything else is ignored.

#include "GISBuildingStatueRecords.h"

#include "framework/QViewModulePresentEnabledBase.h"

class GISBuildingStatueBasePresent : public QViewModulePresentEnabledBase {
public:
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void Refresh(QBody data) override;
    void OnClosed() override { }
    virtual void InitConfig(const BuildOriginalData& data) = 0;
    virtual void RefreshData(const BuildOriginalData& data) = 0;
};
