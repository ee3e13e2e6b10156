#pragma once
// The steel check's module: an empty shell; BIMBeamSteelPresent (or the bridge's) does the work.

#include "framework/QViewModuleBase.h"

class BIMBeamSteelModule : public QViewModuleBase {
public:
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void Initialize() override { }
    void Dispose() override { }
};
