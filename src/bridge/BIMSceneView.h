#pragma once
// What the bridge and structure views share: the opening (loading panel, reply, view
// configuration), the scene change, the model load and the disposal. A subclass names its scene
// and supplies the steps that differ: the requests after the view configuration, the first
// display state, what it collects from the loaded model and the data it drops on disposal.

#include "SceneOpeningReply.h"

#include "app/APICommand.h"
#include "app/BIMConfig.h"
#include "app/SceneType.h"

#include "framework/QViewBehaviour.h"

#include "engine/Node.h"
#include "engine/Object.h"

#include <memory>

class BIMSceneView : public QViewBehaviour {
public:
    void LoadModel();
    // The loading panel's finish action.
    void OnLoadingPanelClosed();

    bool IsInit() const { return m_bInit; }
    int SelectedSubProjectID() const { return m_SelectedSubProjectID; }
    engine::Node* ModelRoot() const { return m_ModelRoot.Get(); }
    const SceneOpeningReply& OpeningReply() const { return m_Reply; }

protected:
    struct Scene {
        SceneType type;
        APICommand reply;       // sent once the panel has closed and the model is in
        const char* modelFailed; // "Load bim … model failed! "
    };
    explicit BIMSceneView(Scene scene) : m_Scene(scene) { }

    void OnAwake() override { }
    // The shared events: 9043, 7001 and the failed scene change.
    void RegisterSceneEvents();

    // Opens the scene with the configuration; false when there is none. Modules get it as sent,
    // in its own type.
    template <class Config>
    bool Open(const std::shared_ptr<Config>& config)
    {
        return OpenScene(config, QBody(config));
    }
    // After the view modules are built: the scene change and the data requests.
    virtual void RequestScene() = 0;
    // After the scene has loaded: the first display state.
    virtual void EnterFirstState() = 0;
    // After the model has loaded (DYNAMIC_SCENE_LOADED finished): what the scene takes from it.
    virtual void CollectModel(engine::Node* instance) = 0;
    // Returns to the closed state; the subclass drops its own data first.
    void DisposeScene();

    bool m_bInit = false;
    int m_SelectedSubProjectID = 0;
    SceneOpeningReply m_Reply;

private:
    bool OpenScene(std::shared_ptr<BIMConfig> config, QBody typedConfig);
    void OnReceivedViewConfig(int, QMsg* msg);
    void OnChangeSceneSuccess(int, QMsg* msg);
    void OnChangeSceneFailed(int, QMsg* msg);
    void OnModelLoaded(engine::Node* instance);
    void CloseLoadingPanel();

    Scene m_Scene;
    std::shared_ptr<BIMConfig> m_SceneConfig;
    QBody m_ConfigBody;
    engine::Handle<engine::Node> m_ModelRoot;
    LoadingRequest m_ModelRequest;
};
