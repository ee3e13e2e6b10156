/*
 * Finds the terrain node once configuration and scene are loaded, and makes its active flag follow
 * the enabled state of the present. ShowTerrain turns an event body into that state, and OnEnabled
 * and OnDisabled carry it over to the node. The node is held by a handle, so a switch that comes
 * before it is found, or after it is gone, touches nothing.
 */
#include "BIMTerrainModule.h"

#include "BIMConfig.h"
#include "InternalConditionType.h"

#include "framework/Log.h"
#include "framework/QEventID.h"

#include "services/streaming/DynamicSceneManager.h"

#include "engine/Node.h"

using Trellis::Runtime::DynamicSceneManager;

void BIMTerrainPresent::InitViewModulePresent(OnInitFinished onInitFinished)
{
    bEnabled(true);
    AddInternalCondition(InternalConditionType::BIM_CONFIG_LOADED, true);
    AddInternalCondition(InternalConditionType::DYNAMIC_SCENE_LOADED, true);
    RegisterEvent<&BIMTerrainPresent::ShowTerrain>(QEventID::ShowTerrain);
    if (onInitFinished)
        onInitFinished({});
}

void BIMTerrainPresent::OnAllInternalConditionsFinished(InternalConditionMap& conditions)
{
    const InternalConditionData* configData = conditions.get(std::string(InternalConditionType::BIM_CONFIG_LOADED));
    const InternalConditionData* sceneData = conditions.get(std::string(InternalConditionType::DYNAMIC_SCENE_LOADED));
    const BIMConfig* config = configData ? configData->data.As<BIMConfig>() : nullptr;
    engine::Node* root = nullptr;
    if (sceneData) {
        // either the block-streaming manager (its root for the first asset) or the model's root
        DynamicSceneManager* streaming = nullptr;
        // The body is matched by its stored type. A handle to a general component counts only if
        // the cast shows that the component is a streaming manager.
        if (auto* handle = sceneData->data.As<engine::Handle<DynamicSceneManager>>())
            streaming = handle->Get();
        else if (auto* any = sceneData->data.As<engine::Handle<engine::Component>>())
            streaming = dynamic_cast<DynamicSceneManager*>(any->Get());
        if (streaming) {
            // Only the first asset name is looked up. Without a name the root stays null and the
            // search ends without a terrain.
            if (config && config->assetName && !config->assetName->empty())
                root = streaming->GetRootObject(config->assetName->front());
        } else if (auto* node = sceneData->data.As<engine::Handle<engine::Node>>()) {
            root = node->Get();
        }
    }
    engine::Node* terrain = root ? root->Find("Model/Terrains") : nullptr;
    if (!terrain)
        return; // no terrain: the switch only records its state
    m_TerrainObj = terrain;
    bInit(true);
}

void BIMTerrainPresent::ShowTerrain(int, QMsg* msg)
{
    // Zero hides and any other number shows; a missing message or a body of another type leaves
    // the state as it was.
    const int* value = msg ? msg->Body.As<int>() : nullptr;
    if (!value) {
        Log::E("ShowTerrain body is not an int!");
        return;
    }
    bEnabled(*value != 0);
}

void BIMTerrainPresent::OnEnabled()
{
    // The active flag is compared first, so a node already in the wanted state is not set again.
    if (engine::Node* terrain = m_TerrainObj.Get(); terrain && !terrain->ActiveSelf())
        terrain->SetActive(true);
}

void BIMTerrainPresent::OnDisabled()
{
    if (engine::Node* terrain = m_TerrainObj.Get(); terrain && terrain->ActiveSelf())
        terrain->SetActive(false);
}

void BIMTerrainPresent::OnClosed()
{
    UnRegisterEvent<&BIMTerrainPresent::ShowTerrain>(QEventID::ShowTerrain);
    m_TerrainObj.Reset();
}
