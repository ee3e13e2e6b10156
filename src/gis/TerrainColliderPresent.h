#pragma once
// Loads the prepared collider model named by the GIS configuration's collider once the streaming
// has loaded, and keeps it active while enabled; the model is destroyed when the view closes.

#include "framework/QViewModulePresentEnabledBase.h"

#include "engine/Object.h"

namespace engine {
class Node;
}

class TerrainColliderPresent : public QViewModulePresentEnabledBase {
public:
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void InitViewModulePresent(OnInitFinished onInitFinished) override;
    void Refresh(QBody) override { }
    void OnAllInternalConditionsFinished(InternalConditionMap& conditions) override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnClosed() override;

    engine::Node* ColliderObj() const { return m_ColliderObj.Get(); }

private:
    engine::Handle<engine::Node> m_ColliderObj;
};
