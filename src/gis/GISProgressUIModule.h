#pragma once
// The progress summary of the GIS view, and the one handler of the full-screen switch (9036) of
// every scene panel: it keeps the flag in GlobalSetting and tells the host (10103). It hears the
// event only while the GIS view runs it.

#include "framework/QMsg.h"
#include "framework/QViewModuleBase.h"

class GISProgressUIModule : public QViewModuleBase {
public:
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void OnAwake() override { }
    void Initialize() override;
    void Dispose() override { }

private:
    void SwitchFullScreen(int, QMsg* msg);
};
