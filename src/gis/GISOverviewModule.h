#pragma once
// The lighter whole-project model shown while the camera is in Overview; a shell module whose
// present does the work.

#include "framework/QViewModuleBase.h"

class GISOverviewModule : public QViewModuleBase {
public:
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void Initialize() override { }
    void Dispose() override { }
};
