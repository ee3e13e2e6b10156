#pragma once
#include <optional>
// The tunnel's 3D progress labels, present side: opens the label panel as the template, builds
// every sub-unit's labels under its "3DUIPivotPoint" anchor, and switches them: 11045 ("1"
// hides, locked after 11034 true), 11047 (enabled hides), 11034. A rebuild replaces the labels.
// Variants change the template's panel class and where the clean-up runs.

#include "UI_BIMTunnel3D.h"

#include "framework/OrderedMap.h"
#include "framework/QMsg.h"
#include "framework/QViewModulePresentEnabledBase.h"
#include "framework/UIManager.h"

#include "engine/Node.h"
#include "engine/Object.h"

#include <vector>

class BIMTunnel3DUIPresent : public QViewModulePresentEnabledBase {
public:
    using Tunnel3DUIItem = UI_BIMTunnel3D::Tunnel3DUIItem;
    using BuildPart = UI_BIMTunnel3D::BuildPart;
    using BuildPartItem = UI_BIMTunnel3D::BuildPartItem;
    using Tunnel3DUIItemMap = UI_BIMTunnel3D::Tunnel3DUIItemMap;

    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void InitViewModulePresent(OnInitFinished onInitFinished) override;
    void Refresh(QBody data) override;
    void OnSystemLanguageChanged(LanguageId) override;
    void CloseViewModulePresent() override;
    void OnEnabled() override { Change3DUIState(true); }
    void OnDisabled() override { Change3DUIState(false); }
    void OnClosed() override { }

    // True hides every label, false shows them.
    void Change3DUIState(bool isOn);

    UI_BIMTunnel3D* Templet() const { return m_Tunnel3DUITemplet.Get(); }
    bool IsHideUI() const { return m_IsHideUI; }
    const OrderedMap<int, std::vector<engine::Handle<engine::Node>>>& Tunnel3DUIDic() const { return m_Tunnel3DUIDic; }
    const OrderedMap<int, std::vector<Tunnel3DUIItemMap>>& Tunnel3DUIItemDic() const { return m_Tunnel3DUIItemDic; }

protected:
    // Opens the template panel; onLoaded gets the panel, or none for one of another class.
    virtual void OpenTemplet(std::function<void(UI_BIMTunnel3D*)> onLoaded);
    virtual void CloseTemplet();
    // Both maps emptied, the template closed, the three events unregistered.
    void CleanUp();
    // Destroys the labels built so far and empties both maps.
    void DestroyLabels();

    void TunnelProcessState(int, QMsg* msg);
    void SwitchTunnel3DUI(int, QMsg* msg);
    void ShowTunnelProgress3DUI(int, QMsg* msg);

    engine::Handle<UI_BIMTunnel3D> m_Tunnel3DUITemplet;
    bool m_IsHideUI = false;
    // The last switch of the host or the process animation, which labels built later follow too.
    std::optional<bool> m_Switched;
    OrderedMap<int, std::vector<engine::Handle<engine::Node>>> m_Tunnel3DUIDic;
    OrderedMap<int, std::vector<Tunnel3DUIItemMap>> m_Tunnel3DUIItemDic;
};
