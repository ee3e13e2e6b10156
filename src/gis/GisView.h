#pragma once
// The view of the GIS overview (manager 9000). On 9034 it fetches its view configuration, builds
// its modules, has the GIS scene loaded, configures the camera, starts the block streaming of the
// project's scene models, puts the camera state machine into Roaming and tells the host (1000).
// On 9035 it tears all of that down.

#include "GisConfig.h"

#include "framework/QMsg.h"
#include "framework/QViewBehaviour.h"

#include "services/streaming/DynamicSceneManager.h"

#include "engine/Object.h"

#include <memory>
#include <string>

class GisView : public QViewBehaviour {
public:
    int ManagerId() const override { return 9000; }

    const std::shared_ptr<GisConfig>& Config() const { return m_Config; }
    Trellis::Runtime::DynamicSceneManager* DynamicSceneManagerNow() const { return m_DynamicSceneManager.Get(); }

protected:
    void OnAwake() override { }
    void InitRegisterEvents() override;
    void InitInternalCondition() override;

private:
    void OpenGisView(int, QMsg* msg);
    void OnReceivedViewConfig(int, QMsg* msg);
    void OnChangeSceneSuccess(int, QMsg* msg);
    void CloseGisView(int, QMsg* msg);
    void LoadDynamicScene();
    void OnDynamicSceneFailed(const std::string& message);
    void SendReply(int command, QBody data = {});

    std::shared_ptr<GisConfig> m_Config;
    engine::Handle<Trellis::Runtime::DynamicSceneManager> m_DynamicSceneManager;
    // Each opening's streaming answers carry its number; a later opening or a close drops them.
    unsigned m_Opening = 0;
};
