#pragma once
// The tunnel progress strips of the GIS view: a shell module whose present draws the strips.

#include "framework/QViewModuleBase.h"

class GISTunnelProgressModule : public QViewModuleBase {
public:
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void Initialize() override { }
    void OnAwake() override { }
    void Dispose() override { }
};
