#pragma once
// The yard layout's view module: no state of its own; its present BIMBeamProgressPresent lays
// the beams out.

#include "framework/QViewModuleBase.h"

class BIMBeamProgressModule : public QViewModuleBase {
public:
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void OnAllInternalConditionsFinished(InternalConditionMap&) override { }
    void Initialize() override { }
    void Dispose() override { }
};
