/*
 * Carries a placeholder between Unloaded, Loading and Loaded. Load asks the resource facade for
 * the model, and OnModelLoaded takes delivery, during that call or later, keeping the model only
 * if the placeholder is still visible. Unload ends either stage; hiding, re-initialising,
 * disposing and destruction all go through it.
 */
#include "DynamicSceneObject.h"

#include "services/AssetName.h"
#include "services/XResourceManager.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"

namespace Trellis::Runtime {

void DynamicSceneObject::SetVisible(bool visible)
{
    if (m_Visible == visible)
        return;
    // Written before Load because a model delivered within that call is discarded while the flag
    // is false.
    m_Visible = visible;
    if (visible)
        Load();
    else
        Unload();
}

void DynamicSceneObject::Load()
{
    if (m_State != LoadingState::Unloaded)
        return;
    if (!services::IsPlainAssetName(m_AssetName)) {
        engine::LogError("Refused asset name: " + m_AssetName, GetName());
        return;
    }
    XResourceManager* facade = XResourceManager::Instance();
    if (!facade) {
        engine::LogError("XResourceManager is not initialized! Load " + m_AssetName + " failed.", GetName());
        return;
    }
    // Set before the request: a delivery within the call moves the state on to Loaded or Unloaded,
    // and setting Loading afterwards would overwrite that.
    m_State = LoadingState::Loading;
    engine::Handle<DynamicSceneObject> self(this);
    // The handle keeps a destroyed placeholder from being called back; its model is dropped.
    auto request = facade->LoadPrefabAsync(
        m_AssetName,
        [self](engine::Node* model) {
            if (DynamicSceneObject* placeholder = self.Get())
                placeholder->OnModelLoaded(model);
            else if (model)
                model->GetWorld().DestroyImmediate(model);
        },
        nullptr, XLoadingRequestPriority::Normal);
    // A package already in memory may deliver within the call.
    if (m_State == LoadingState::Loading)
        m_LoadingRequest = std::move(request);
}

void DynamicSceneObject::OnModelLoaded(engine::Node* model)
{
    m_LoadingRequest.reset();
    if (engine::Node* held = m_ModelObj.Get()) {
        engine::LogError(m_AssetName + " m_ModelObj != null.", GetName());
        held->GetWorld().Destroy(held);
    }
    if (!model)
        return;
    if (!m_Visible || GetNode()->IsBeingDestroyed()) {
        // Arrived after it stopped being wanted: never placed, drawn nor reported.
        model->GetWorld().DestroyImmediate(model);
        m_ModelObj.Reset();
        m_State = LoadingState::Unloaded;
        return;
    }
    m_ModelObj = model;
    m_State = LoadingState::Loaded;
    model->SetParent(GetNode(), false);
    model->SetLocalPosition(glm::vec3(0.0f));
    model->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    model->SetLocalScale(glm::vec3(1.0f));
    model->SetActive(true);
    // Called through a copy, so an action that replaces or clears OnLoaded, for instance by
    // calling Dispose, does not destroy the function it is running in.
    if (auto loaded = OnLoaded)
        loaded(model);
}

void DynamicSceneObject::Unload()
{
    if (m_State == LoadingState::Unloaded)
        return;
    // Held only while the model is on its way, since OnModelLoaded releases it on delivery.
    if (m_LoadingRequest) {
        if (XResourceManager* facade = XResourceManager::Instance())
            facade->CancelLoadingRequest(m_LoadingRequest);
        m_LoadingRequest.reset();
    }
    if (engine::Node* model = m_ModelObj.Get()) {
        if (auto unloaded = OnUnloaded)
            unloaded(model);
        // The callback may have destroyed it already.
        if (engine::Node* still = m_ModelObj.Get())
            still->GetWorld().Destroy(still);
    }
    m_ModelObj.Reset();
    m_State = LoadingState::Unloaded;
}

void DynamicSceneObject::Initialize(const std::string& assetName, bool bLoadImmediately)
{
    // One placeholder never holds two models.
    Unload();
    m_AssetName = assetName;
    if (bLoadImmediately) {
        // Set directly because SetVisible does nothing when the flag is already true, which would
        // leave the new asset unrequested.
        m_Visible = true;
        Load();
    }
}

void DynamicSceneObject::Dispose()
{
    // Comes first so that OnUnloaded can still report a held model before the action is cleared.
    Unload();
    m_AssetName.clear();
    OnLoaded = nullptr;
    OnUnloaded = nullptr;
}

void DynamicSceneObject::OnDestroy()
{
    Unload();
}

} // namespace Trellis::Runtime
