#pragma once
// Base of the simulation's view modules that only carry their present: every step is empty and
// the manager is the one registered under the module's manager id.

#include "framework/QViewModuleBase.h"

class SimShellModule : public QViewModuleBase {
public:
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void OnAllInternalConditionsFinished(InternalConditionMap&) override { }
    void Initialize() override { }
    void Dispose() override { }
};
