#pragma once
// The sub-project summary label's present: opens the label, moves the camera to a chosen
// sub-project (8005; twice as far in a tall portrait screen) and refreshes the label there.
// Host 2011 (10030) shows or hides it.

#include "BridgeRecords.h"
#include "UI_BIMBridge3D.h"

#include "framework/QMsg.h"
#include "framework/QViewModulePresentEnabledBase.h"

#include <memory>

class BIMBridge3DUIPresent : public QViewModulePresentEnabledBase {
public:
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void InitViewModulePresent(OnInitFinished onInitFinished) override;
    void OnAllInternalConditionsFinished(InternalConditionMap& conditions) override;
    void Refresh(QBody data) override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnClosed() override;

    UI_BIMBridge3D* Panel() const { return m_Panel.Get(); }
    // The camera distance for a screen: larger by height / width in portrait.
    static float CameraDistance(float distance);

protected:
    void InitRegisterEvents() override;

private:
    void ShowSubProjectSummary3D(int, QMsg* msg);

    std::shared_ptr<BIMBridgeConfig> m_Config;
    engine::Handle<UI_BIMBridge3D> m_Panel;
};
