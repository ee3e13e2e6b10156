#pragma once
// The site cameras of the GIS view: a shell module whose present places the camera markers.

#include "framework/QViewModuleBase.h"

class GISVideoModule : public QViewModuleBase {
public:
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void Initialize() override { }
    void OnAwake() override { }
    void Dispose() override { }
};
