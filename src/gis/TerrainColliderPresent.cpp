/*
 * Waits for the BIM configuration and the dynamic scene, then loads the collider model named in
 * the configuration and switches it with the enabled state. The present owns the loaded node and
 * destroys it on closing.
 */
#include "TerrainColliderPresent.h"

#include "GisConfig.h"
#include "NodeSwitch.h"

#include "app/InternalConditionType.h"

#include "services/AssetName.h"

#include "engine/Log.h"
#include "engine/Node.h"

void TerrainColliderPresent::InitViewModulePresent(OnInitFinished onInitFinished)
{
    bEnabled(true);
    AddInternalCondition(InternalConditionType::BIM_CONFIG_LOADED, true);
    AddInternalCondition(InternalConditionType::DYNAMIC_SCENE_LOADED, true);
    if (onInitFinished)
        onInitFinished({});
}

void TerrainColliderPresent::OnAllInternalConditionsFinished(InternalConditionMap& conditions)
{
    const InternalConditionData* data = conditions.get(std::string(InternalConditionType::BIM_CONFIG_LOADED));
    const GisConfig* config = data ? data->data.As<GisConfig>() : nullptr;
    // No configured collider means nothing is loaded, and bInit is not called.
    if (!config || config->collider.empty())
        return;
    if (!services::IsPlainAssetName(config->collider)) {
        engine::LogError("Refused asset name: " + config->collider);
        return;
    }
    // The load may finish after this present is gone, so the callback checks a handle.
    engine::Handle<TerrainColliderPresent> self(this);
    LoadPrefabAsync(
        config->collider,
        [self](engine::Node* model) {
            TerrainColliderPresent* present = self.Get();
            if (!present || !model)
                return;
            present->m_ColliderObj = model;
            present->bInit(true);
        },
        nullptr);
}

void TerrainColliderPresent::OnEnabled()
{
    NodeSwitch::SetActiveIfChanged(m_ColliderObj.Get(), true);
}

void TerrainColliderPresent::OnDisabled()
{
    NodeSwitch::SetActiveIfChanged(m_ColliderObj.Get(), false);
}

void TerrainColliderPresent::OnClosed()
{
    // Pending loads are cancelled first, because a callback running after the reset would fill
    // m_ColliderObj again.
    CancelAllLoadingRequest();
    if (engine::Node* collider = m_ColliderObj.Get())
        collider->GetWorld().Destroy(collider);
    m_ColliderObj.Reset();
}
