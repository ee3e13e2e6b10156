#pragma once
// Loads the engine scene of the current screen, one at a time (manager id 7000), and tells the
// host (reply 7 before loading; reply 2 after the empty scene) and the views (7001 / 7002) how it
// went. A new request cancels the pending one, whose outcome is then never reported; a start-up
// completion action carried by a cancelled empty-scene request still runs. Main thread only.

#include "SceneType.h"

#include "framework/QMgrBehaviour.h"

#include <functional>

class SceneManager : public QMgrBehaviour {
public:
    using Action = std::function<void()>;

    int ManagerId() const override { return 7000; }

    void ChangeScene(SceneType sceneType, Action OnLoaded, std::function<void(SceneType)> OnLoadFailed);
    bool IsLoading() const { return m_LoadingSceneRequest != nullptr; }

protected:
    void InitRegisterEvents() override;

private:
    void OnChangeSceneToEmpty(int eventId, QMsg* msg);
    void OnChangeSceneTo(int eventId, QMsg* msg);
    void OnChangeSceneFailed(SceneType sceneType);
    void SendReply(int command, QBody data);

    LoadingRequest m_LoadingSceneRequest;
    // The completion action of the pending empty-scene load.
    Action m_PendingCompletion;
};
