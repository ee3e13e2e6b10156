#pragma once
// The construction-state colouring the Progress and Timeline modes share: every model material
// gets one copy per state (None, Processing, Finished), made once through the view's material
// registry, and a sub-project's components are switched to the copies of their states. The
// "OTHER" and "QM" nodes are coloured as wholes; the first state of a node wins.

#include "BIMBridgeMaterialRegistry.h"
#include "BridgeRecords.h"

#include "framework/InternalConditionData.h"
#include "framework/OrderedMap.h"

#include "engine/render/RenderTypes.h"

#include <memory>
#include <string>

namespace engine {
class Node;
}

class BridgeStateColouring {
public:
    static constexpr const char* SHADER_PROPERTY_NAME_UNIT_STATE = "_huanse";
    struct StateColor {
        engine::Color color;
        engine::Color emission;
    };
    // The built-in look of states 0, 1 and 2.
    static StateColor BuiltinColor(BridgeUnitState state);

    // What a state-colouring present takes from its finished conditions: the configuration, the
    // model and its "Model/Bridges" node, and the view's materials. False, logged, when the
    // configuration, the model or the bridge node is missing.
    struct Inputs {
        std::shared_ptr<BIMBridgeConfig> config;
        engine::Node* model = nullptr;
        engine::Node* bridges = nullptr;
        std::shared_ptr<BIMBridgeModelMaterials> materials;
    };
    static bool ReadInputs(InternalConditionMap& conditions, Inputs& inputs);

    // Takes the view's materials and makes the state copies still missing.
    void GeneratMaterialsCache(
        std::shared_ptr<BIMBridgeModelMaterials> dictMaterials, const BridgeUnitStateDict& dictBridgeUnitStateData);
    // Every component (three levels below the bridge root) to None.
    void ResetModelMaterial(engine::Node* bridgeRoot);
    void SyncDataToModel(const QueryBridgeBimSchemeResult& result, engine::Node* root);
    // Reset, then each sub-project's states on its node below the bridge root, in map order.
    void ApplyToModel(engine::Node* bridgeRoot, const OrderedMap<std::string, QueryBridgeBimSchemeResult>& results);
    void SetUnitState(engine::Node* unit, BridgeUnitState state);

    const std::shared_ptr<BIMBridgeModelMaterials>& Materials() const { return m_DictMaterials; }
    void Clear() { m_DictMaterials.reset(); }

private:
    void RecolourSubtree(engine::Node& node, int state);

    // The view's materials and their registry, shared with every colouring present.
    std::shared_ptr<BIMBridgeModelMaterials> m_DictMaterials;
};
