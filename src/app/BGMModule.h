#pragma once
// The background-music view module: no state of its own; its present BGMPresent does the work.

#include "framework/QViewModuleBase.h"

class BGMModule : public QViewModuleBase {
public:
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void Initialize() override {}
    void Dispose() override {}
};
