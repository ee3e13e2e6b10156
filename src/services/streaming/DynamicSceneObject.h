#pragma once
// The placeholder of one streamed model: an empty scene node that loads its prepared model through
// the resource facade while it is wanted and destroys it again when it is not. The model becomes
// a child of the placeholder at zero local pose. Main thread only.

#include "engine/Component.h"
#include "engine/Object.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Node;
}

namespace Trellis::Runtime {

class XLoadingRequest;

enum class LoadingState { Unloaded = 0, Loading = 1, Loaded = 2 };

class DynamicSceneObject : public engine::Component {
public:
    using NodeAction = std::function<void(engine::Node*)>;

    const std::string& AssetName() const { return m_AssetName; }
    void SetAssetName(std::string assetName) { m_AssetName = std::move(assetName); }

    // Reported after the model is placed, and before it is destroyed.
    NodeAction OnLoaded;
    NodeAction OnUnloaded;

    bool Visible() const { return m_Visible; }
    // A change loads (true) or unloads (false) the model.
    void SetVisible(bool visible);
    LoadingState State() const { return m_State; }
    // The loaded model, or null.
    engine::Node* ModelObj() const { return m_ModelObj.Get(); }

    // From Unloaded only: requests the model. A name that is not a plain asset name is refused
    // (logged) and the state stays Unloaded.
    void Load();
    // Cancels the request, reports and destroys a held model; state Unloaded.
    void Unload();
    // Sets the asset name and state Unloaded; with bLoadImmediately marks it visible and loads.
    void Initialize(const std::string& assetName, bool bLoadImmediately);
    // Unloads and forgets the asset name and both actions.
    void Dispose();

protected:
    void OnDestroy() override;

private:
    void OnModelLoaded(engine::Node* model);

    std::string m_AssetName;
    bool m_Visible = false;
    LoadingState m_State = LoadingState::Unloaded;
    engine::Handle<engine::Node> m_ModelObj;
    std::shared_ptr<XLoadingRequest> m_LoadingRequest;
};

} // namespace Trellis::Runtime
