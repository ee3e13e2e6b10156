#pragma once
// Owns the rock info panel of the tunnel view: opens it (hidden) once the rock levels and the
// model are in, and shows it for every rock info answer (11005 -> 10019).

#include "UI_TunnelRockInfo.h"

#include "framework/QViewModulePresentBase.h"

class BIMTunnelRockInfoPresent : public QViewModulePresentBase {
public:
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void InitViewModulePresent(OnInitFinished onInitFinished) override;
    void OnAllInternalConditionsFinished(InternalConditionMap& conditions) override;
    void Refresh(QBody) override { }
    void CloseViewModulePresent() override;

    UI_TunnelRockInfo* Panel() const { return m_Panel.Get(); }
    bool IsInitialized() const { return m_bInitialized; }

private:
    void OnTunnelRockInfoLoaded(int, QMsg* msg);

    engine::Handle<UI_TunnelRockInfo> m_Panel;
    bool m_bInitialized = false;
};
