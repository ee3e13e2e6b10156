#pragma once
// The script of the start scene: at its first frame (or when the host view calls Initialize
// earlier) it creates the framework, the services, every manager in their fixed order, and then
// keeps its node across scene loads.

#include "engine/Component.h"

class Keystone;

class Main : public engine::Component {
public:
    void Initialize();
    bool IsInitialized() const { return m_bInitialized; }

protected:
    void Start() override;

private:
    void InitializeNetworkManager();

    bool m_bInitialized = false;
};
