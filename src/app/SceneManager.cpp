/*
 * Turns scene events into asynchronous scene loads and reports each stage through replies and
 * events. Both handlers end in ChangeScene, which cancels a running load, announces the new scene
 * and starts it. m_LoadingSceneRequest marks the load in progress, and m_PendingCompletion holds
 * the action that came with an empty-scene request. The callbacks hold a handle instead of a plain
 * pointer, since the manager may be gone when a load ends.
 */
#include "SceneManager.h"

#include "APICommandData.h"

#include "framework/QMsg.h"

#include "engine/Log.h"
#include "services/XLoadingRequest.h"

namespace {
struct SceneEvent {
    int eventId;
    SceneType scene;
};
// Read twice: to register the events and to find the scene of an incoming one, so a new row is
// enough for both. The ids do not follow the enum order: 7007 stands for BIMStructure, whose value
// is 9.
const SceneEvent kSceneEvents[] = {
    { 7003, SceneType::GIS },
    { 7004, SceneType::BIMBridge },
    { 7005, SceneType::BIMTunnel },
    { 7006, SceneType::BIMBeam },
    { 7007, SceneType::BIMStructure },
    { 7008, SceneType::TrafficAssurance },
    { 7009, SceneType::Organization },
    { 7010, SceneType::TunnelPrediction },
    { 7011, SceneType::Sim },
    { 7012, SceneType::SimTunnel },
};
} // namespace

void SceneManager::InitRegisterEvents()
{
    RegisterEvent<&SceneManager::OnChangeSceneToEmpty>(QEventID::ChangeSceneToEmpty);
    for (const SceneEvent& e : kSceneEvents)
        RegisterEvent(e.eventId, OnEvent::Bind<&SceneManager::OnChangeSceneTo>(this));
}

void SceneManager::SendReply(int command, QBody data)
{
    SendEvent(QEventID::SendCommand, QBody(APICommandData::Allocate(APICommand(command), std::move(data))));
}

void SceneManager::ChangeScene(SceneType sceneType, Action OnLoaded, std::function<void(SceneType)> OnLoadFailed)
{
    if (m_LoadingSceneRequest) {
        const auto& name = m_LoadingSceneRequest->AssetName();
        engine::LogError("Cancel loading scene : " + name.value_or(""));
        CancelLoadingRequest(m_LoadingSceneRequest);
        // Cleared before the completion runs, so that an action which starts another scene does
        // not find the cancelled request here.
        m_LoadingSceneRequest = nullptr;
        // The start-up's completion (reply 6) must not be lost with the empty scene it waited for.
        if (Action completion = std::exchange(m_PendingCompletion, nullptr))
            completion();
    }
    SendReply(int(APICommand::ChangeSceneType), QBody(int(sceneType)));
    engine::Handle<SceneManager> self(this);
    LoadingRequest request;
    request = LoadSceneAsync(
        std::string(ToString(sceneType)),
        [self, sceneType, OnLoaded] {
            SceneManager* manager = self.Get();
            if (!manager)
                return;
            // Cleared before the success event goes out; otherwise a listener that asks for the
            // next scene would cancel a load that has already finished.
            manager->m_LoadingSceneRequest = nullptr;
            manager->SendEvent(QEventID::OnChangeSceneSuccess, QBody(sceneType));
            if (OnLoaded)
                OnLoaded();
        },
        [self, sceneType, OnLoadFailed] {
            SceneManager* manager = self.Get();
            if (!manager)
                return;
            manager->m_LoadingSceneRequest = nullptr;
            // A failed load drops the waiting completion action without running it, unlike a
            // cancelled one.
            manager->m_PendingCompletion = nullptr;
            manager->SendEvent(QEventID::OnChangeSceneFailed, QBody(sceneType));
            if (OnLoadFailed)
                OnLoadFailed(sceneType);
        },
        false);
    m_LoadingSceneRequest = request;
}

void SceneManager::OnChangeSceneFailed(SceneType sceneType)
{
    std::string text = "Load scene failed! " + std::string(ToString(sceneType));
    engine::LogError(text);
    SendReply(int(APICommand::ShowMessageBox), QBody(text));
}

void SceneManager::OnChangeSceneToEmpty(int, QMsg* msg)
{
    Action completion;
    // The action is optional: without a message, or with a body of another type, completion stays
    // empty and only the reply follows the load.
    if (msg)
        if (auto* action = msg->Body.As<Action>())
            completion = *action;
    engine::Handle<SceneManager> self(this);
    auto fail = [self](SceneType type) {
        if (SceneManager* manager = self.Get())
            manager->OnChangeSceneFailed(type);
    };
    ChangeScene(
        SceneType::Empty,
        [self] {
            SceneManager* manager = self.Get();
            if (!manager)
                return;
            // The completion runs before the reply is sent. It may destroy the manager, hence the
            // second look at the handle afterwards.
            if (Action done = std::exchange(manager->m_PendingCompletion, nullptr))
                done();
            if ((manager = self.Get()))
                manager->SendReply(int(APICommand::ChangeSceneToEmpty), QBody());
        },
        fail);
    // Stored only after ChangeScene has returned, because ChangeScene runs any action found here
    // when it cancels an older load. Set earlier, the new action would run at once, before its
    // empty scene was loaded.
    m_PendingCompletion = std::move(completion);
}

void SceneManager::OnChangeSceneTo(int eventId, QMsg*)
{
    // An event id without a row does nothing. These loads carry no success action, so only the
    // OnChangeSceneSuccess event tells of their end.
    for (const SceneEvent& e : kSceneEvents)
        if (e.eventId == eventId) {
            engine::Handle<SceneManager> self(this);
            ChangeScene(e.scene, nullptr, [self](SceneType type) {
                if (SceneManager* manager = self.Get())
                    manager->OnChangeSceneFailed(type);
            });
            return;
        }
}
