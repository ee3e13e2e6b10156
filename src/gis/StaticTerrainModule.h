#pragma once
// The terrain switch of a scene: a shell module whose present shows or hides the terrain object
// on event 5002.

#include "framework/QViewModuleBase.h"

class StaticTerrainModule : public QViewModuleBase {
public:
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void Initialize() override { }
    void OnAwake() override { }
    void Dispose() override { }
};
