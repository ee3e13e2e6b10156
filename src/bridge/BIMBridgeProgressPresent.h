/*
 * Keeps the inputs of the colouring and passes the painting calls on to its BridgeStateColouring
 * member. InitViewModulePresent names the conditions, OnAllInternalConditionsFinished fills the
 * members, OnEnabled paints, and OnClosed lets go of all of them.
 */
#pragma once
// The construction-state display mode (Progress): colours each component by its state from the
// sub-projects' records (the shared state colouring). BIMBridgeProgressModule is its empty module.

#include "BIMBridgeMaterialRegistry.h"
#include "BIMBridgeView.h"
#include "BridgeRecords.h"
#include "BridgeStateColouring.h"

#include "framework/QMsg.h"
#include "framework/QViewModuleBase.h"
#include "framework/QViewModulePresentEnabledBase.h"

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/render/RenderTypes.h"

#include <memory>

class BIMBridgeProgressModule : public QViewModuleBase {
public:
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void Initialize() override { }
    void Dispose() override { }
};

class BIMBridgeProgressPresent : public QViewModulePresentEnabledBase {
public:
    static constexpr const char* SHADER_PROPERTY_NAME_UNIT_STATE = BridgeStateColouring::SHADER_PROPERTY_NAME_UNIT_STATE;
    using StateColor = BridgeStateColouring::StateColor;
    static StateColor BuiltinColor(BridgeUnitState state) { return BridgeStateColouring::BuiltinColor(state); }

    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void OnAllInternalConditionsFinished(InternalConditionMap& conditions) override;
    void InitViewModulePresent(OnInitFinished onInitFinished) override;
    void Refresh(QBody) override { }
    void OnEnabled() override;
    // Nothing is repainted here, and this class does not call ResetModelMaterial itself, so
    // putting the materials back is a separate call.
    void OnDisabled() override { }
    void OnClosed() override;

    void GeneratMaterialsCache(
        std::shared_ptr<BIMBridgeModelMaterials> dictMaterials, const BridgeUnitStateDict& dictBridgeUnitStateData)
    {
        // Only the pointer is moved on; the materials and their registry remain the object the
        // view published.
        m_Colouring.GeneratMaterialsCache(std::move(dictMaterials), dictBridgeUnitStateData);
    }
    void ApplyDataToModel();
    // The handle is empty until the conditions have finished and again after OnClosed, and null is
    // then passed on.
    void ResetModelMaterial() { m_Colouring.ResetModelMaterial(m_BridgeRoot.Get()); }
    void SyncDataToModel(const QueryBridgeBimSchemeResult& result, engine::Node* root)
    {
        m_Colouring.SyncDataToModel(result, root);
    }
    void SetUnitState(engine::Node* unit, BridgeUnitState state) { m_Colouring.SetUnitState(unit, state); }
    void ShowBridgeProgress(int eventID, QMsg* msg);

    engine::Node* BridgeRoot() const { return m_BridgeRoot.Get(); }

private:
    std::shared_ptr<BIMBridgeConfig> m_Config;
    engine::Handle<engine::Node> m_ModelRootObj;
    // A handle rather than a pointer, so each use asks Get() again and ApplyDataToModel can skip a
    // missing root.
    engine::Handle<engine::Node> m_BridgeRoot;
    std::shared_ptr<BIMBridgeProgressDict> m_DictQueryProgressRateSummaryResult;
    BridgeStateColouring m_Colouring;
};
