#pragma once
// Loads the GIS terrain collider model; a shell module whose present does the work.

#include "framework/QViewModuleBase.h"

class TerrainColliderModule : public QViewModuleBase {
public:
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void Initialize() override { }
    void OnAwake() override { }
    void Dispose() override { }
};
