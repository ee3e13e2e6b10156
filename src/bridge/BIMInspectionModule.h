#pragma once
// The inspection markers' view module: an empty shell; its present BIMInspectionPresent shows the
// markers.

#include "framework/QViewModuleBase.h"

class BIMInspectionModule : public QViewModuleBase {
public:
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void OnAllInternalConditionsFinished(InternalConditionMap&) override { }
    void Initialize() override { }
    void Dispose() override { }
};
