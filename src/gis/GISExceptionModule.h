#pragma once
// The geology warnings of the GIS view: a shell module whose present places the markers.

#include "framework/QViewModuleBase.h"

class GISExceptionModule : public QViewModuleBase {
public:
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void Initialize() override { }
    void OnAwake() override { }
    void Dispose() override { }
};
