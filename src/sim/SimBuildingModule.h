#pragma once
// The simulation's structures module: an empty shell for its present.

#include "framework/QViewModuleBase.h"

class SimBuildingModule : public QViewModuleBase {
public:
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void Initialize() override { }
    void OnAwake() override { }
    void Dispose() override { }
};
