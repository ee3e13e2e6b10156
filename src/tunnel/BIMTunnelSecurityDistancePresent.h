#pragma once
// The tunnel's safety step distances, present side: opens the label panel as the template, makes
// one hidden label per sub-unit at its working face, and switches them: 11045 ("1" shows),
// 11048 (enabled shows), 11034 (true hides). A rebuild replaces the labels.

#include "BIMTunnelSecurityDistanceModule.h"
#include "UI_BIMTunnelSecurityDistance.h"

#include "framework/OrderedMap.h"
#include "framework/QMsg.h"
#include "framework/QViewModulePresentEnabledBase.h"

#include "engine/Object.h"

#include <memory>
#include <optional>

class BIMTunnelSecurityDistancePresent : public QViewModulePresentEnabledBase {
public:
    using SecurityUIInfo = UI_BIMTunnelSecurityDistance::SecurityUIInfo;
    using Variable = UI_BIMTunnelSecurityDistance::Variable;

    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void InitViewModulePresent(OnInitFinished onInitFinished) override;
    void Refresh(QBody data) override;
    void OnSystemLanguageChanged(LanguageId) override;
    void CloseViewModulePresent() override;
    void OnEnabled() override { Change3DUIState(true); }
    void OnDisabled() override { Change3DUIState(false); }
    void OnClosed() override { }

    // True shows every label, false hides them.
    void Change3DUIState(bool isOn);

    UI_BIMTunnelSecurityDistance* Templet() const { return m_SecurityDistanceUI.Get(); }
    bool IsHideUI() const { return m_IsHideUI; }
    const OrderedMap<int, std::shared_ptr<SecurityUIInfo>>& SecurityUIDic() const { return m_SecurityUIDic; }

private:
    void DestroyLabels();
    void TunnelProcessState(int, QMsg* msg);
    void SwitchTunnel3DUI(int, QMsg* msg);
    void ShowTunnelSecurity3DUI(int, QMsg* msg);

    engine::Handle<UI_BIMTunnelSecurityDistance> m_SecurityDistanceUI;
    bool m_IsHideUI = false;
    // The last switch of the host or the process animation, which labels built later follow too.
    std::optional<bool> m_Switched;
    OrderedMap<int, std::shared_ptr<SecurityUIInfo>> m_SecurityUIDic;
};
