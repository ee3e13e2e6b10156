#pragma once
// The camera auto-track of the GIS view: a shell module; its present flies the camera.

#include "framework/QViewModuleBase.h"

class CameraAutoTrackModule : public QViewModuleBase {
public:
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void Initialize() override { }
    void OnAwake() override { }
    void Dispose() override { }
};
