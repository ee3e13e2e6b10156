/*
 * Holds handles to three nodes, the first streamed model, the terrain and a separately loaded
 * overview model, and swaps which of them are active. The first two are picked out of the start-up
 * conditions, then the overview model is loaded asynchronously. Event handlers turn an int body
 * into the enabled state or the terrain flag. On closing, the overview model is destroyed, while
 * the other two nodes are merely let go.
 */
#include "GISOverviewPresent.h"

#include "NodeSwitch.h"

#include "app/InternalConditionType.h"

#include "framework/ClassExtention.h"
#include "framework/QEventID.h"

#include "services/AssetName.h"
#include "services/streaming/DynamicSceneManager.h"

#include "engine/Log.h"
#include "engine/Node.h"

using Trellis::Runtime::DynamicSceneManager;

void GISOverviewPresent::InitViewModulePresent(OnInitFinished onInitFinished)
{
    AddInternalCondition(InternalConditionType::BIM_CONFIG_LOADED, true);
    AddInternalCondition(InternalConditionType::DYNAMIC_SCENE_LOADED, true);
    AddInternalCondition(InternalConditionType::TERRAIN_MODEL_LOAD_SUCCESS, true);
    RegisterEvent<&GISOverviewPresent::ShowGisOverviewModel>(QEventID::ShowGisOverviewModel);
    RegisterEvent<&GISOverviewPresent::ShowTerrain>(QEventID::ShowTerrain);
    if (onInitFinished)
        onInitFinished({});
}

void GISOverviewPresent::OnAllInternalConditionsFinished(InternalConditionMap& conditions)
{
    auto dataOf = [&conditions](const char* name) -> const QBody* {
        const InternalConditionData* data = conditions.get(std::string(name));
        return data ? &data->data : nullptr;
    };
    const QBody* config = dataOf(InternalConditionType::BIM_CONFIG_LOADED);
    m_Config = config ? config->Share<GisConfig>() : nullptr;
    const QBody* scene = dataOf(InternalConditionType::DYNAMIC_SCENE_LOADED);
    const auto* streaming = scene ? scene->As<engine::Handle<DynamicSceneManager>>() : nullptr;
    // Each link is checked in turn because front() needs a non-empty list. If one is missing,
    // m_ModelRootObj is not assigned here.
    if (streaming && streaming->Get() && m_Config && m_Config->assetName && !m_Config->assetName->empty())
        m_ModelRootObj = streaming->Get()->GetRootObject(m_Config->assetName->front());
    const QBody* terrain = dataOf(InternalConditionType::TERRAIN_MODEL_LOAD_SUCCESS);
    const auto* terrainNode = terrain ? terrain->As<engine::Handle<engine::Node>>() : nullptr;
    // A missing terrain gives an empty handle, and loading of the overview model still goes ahead.
    m_TerrainRootObj = terrainNode ? *terrainNode : engine::Handle<engine::Node> {};
    if (!m_Config || m_Config->assetNameOverview.empty())
        return;
    const std::string assetName = m_Config->assetNameOverview;
    // The name comes from the configuration, so it must pass this check before it reaches the
    // loader; a refused name is logged and bInit(true) is not reached.
    if (!services::IsPlainAssetName(assetName)) {
        engine::LogError("Refused asset name: " + assetName);
        return;
    }
    // Loading may end after this present is gone, so the callback goes through a handle and stops
    // if it is empty.
    engine::Handle<GISOverviewPresent> self(this);
    LoadPrefabAsync(
        assetName,
        [self](engine::Node* model) {
            GISOverviewPresent* present = self.Get();
            if (!present || !model)
                return;
            present->m_OverviewModelRootObj = model;
            // The terrain switch may have come in while the model was loading; the remembered
            // value is applied now that there is a node to apply it to.
            present->bShowTerrain(present->m_bShowTerrain);
            present->bInit(true);
        },
        [assetName] { engine::LogError("Load overview model failed! " + assetName); });
}

void GISOverviewPresent::OnEnabled()
{
    NodeSwitch::SetActiveIfChanged(m_ModelRootObj.Get(), false);
    NodeSwitch::SetActiveIfChanged(m_TerrainRootObj.Get(), false);
    NodeSwitch::SetActiveIfChanged(m_OverviewModelRootObj.Get(), true);
}

void GISOverviewPresent::OnDisabled()
{
    // Exact reverse of OnEnabled: a node added to one of the two swaps must be added to the other,
    // or it stays in the wrong state after a toggle.
    NodeSwitch::SetActiveIfChanged(m_ModelRootObj.Get(), true);
    NodeSwitch::SetActiveIfChanged(m_TerrainRootObj.Get(), true);
    NodeSwitch::SetActiveIfChanged(m_OverviewModelRootObj.Get(), false);
}

void GISOverviewPresent::OnClosed()
{
    // Pending loads are cancelled before the handles are reset, so that a late model is not stored
    // in a closed present.
    CancelAllLoadingRequest();
    UnRegisterEvent<&GISOverviewPresent::ShowGisOverviewModel>(QEventID::ShowGisOverviewModel);
    UnRegisterEvent<&GISOverviewPresent::ShowTerrain>(QEventID::ShowTerrain);
    if (engine::Node* model = m_OverviewModelRootObj.Get())
        model->GetWorld().Destroy(model);
    m_OverviewModelRootObj.Reset();
    m_ModelRootObj.Reset();
    m_TerrainRootObj.Reset();
    m_Config.reset();
}

void GISOverviewPresent::bShowTerrain(bool value)
{
    // Stored even when no model is loaded yet, because the load callback reads it back.
    m_bShowTerrain = value;
    engine::Node* model = m_OverviewModelRootObj.Get();
    NodeSwitch::SetActiveIfChanged(model ? model->Find("Model/Terrains") : nullptr, value);
}

void GISOverviewPresent::ShowGisOverviewModel(int, QMsg* msg)
{
    // A message without an int body is ignored and leaves the current state as it is.
    const int* value = msg ? msg->Body.As<int>() : nullptr;
    if (ClassExtention::IsNull<int>(value))
        return;
    bEnabled(*value != 0);
}

void GISOverviewPresent::ShowTerrain(int, QMsg* msg)
{
    const int* value = msg ? msg->Body.As<int>() : nullptr;
    if (ClassExtention::IsNull<int>(value))
        return;
    bShowTerrain(*value != 0);
}
