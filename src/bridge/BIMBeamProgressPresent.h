#pragma once
// Lays out the loaded beam yard: one beam model per piece, on its steel-binding or casting bed,
// curing beds' sprays switched on, stored pieces stacked four to a layer on their storage beds.
// Hands the map from beam model to piece to the picking module (event 12010).

#include "BIMBeamConfig.h"
#include "BIMBeamObjectDict.h"
#include "BIMBeamRecords.h"

#include "framework/OrderedMap.h"
#include "framework/QViewModulePresentBase.h"

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/ParticleSystem.h"

#include <glm/vec3.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class BIMBeamProgressPresent : public QViewModulePresentBase {
public:
    static constexpr float STORE_BEAM_WIDTH = 3.4f;
    static constexpr float BEAM_25_HEIGHT = 1.42333f;
    static constexpr float BEAM_30_HEIGHT = 1.623418f;
    static constexpr int STORE_BEAM_ROW_COUNT = 4;

    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void InitViewModulePresent(OnInitFinished onInitFinished) override;
    void Refresh(QBody) override { }
    void CloseViewModulePresent() override;
    void OnAllInternalConditionsFinished(InternalConditionMap& conditions) override;

    bool InitModelRoot(engine::Node* model);
    engine::Node* SwitchStoreRoot(const std::string& length);
    float GetBeamModelHeight(const std::string& length) const;
    void SetSprayEnabled(const std::string& group, bool enabled);
    void Reset();

    // The model name "{type}_{position}_{length}_{status}"; false (logged) for a type that is no
    // member of the Chinese component type names.
    static bool GetBeamModelName(const QueryWisdomBeamPieceInfoResult& piece, std::string& name);

    const std::shared_ptr<BIMBeamObjectDict>& BeamModels() const { return m_DictBeamModel; }
    engine::Node* ModelRootObj() const { return m_ModelRootObj.Get(); }

private:
    // Loads one beam model for its bed; false when the layout must end.
    // The piece is shared with the answer it came in, which the pending load keeps alive.
    using Piece = std::shared_ptr<const QueryWisdomBeamPieceInfoResult>;
    bool LoadProductionBeam(Piece piece, engine::Node* bed);
    bool LoadStoredBeam(Piece piece, engine::Node* bed, const glm::vec3& position);
    // Without a position the model keeps its local pose under the bed; with one it lies there,
    // unrotated against the bed.
    void LoadBeam(const std::string& name, Piece piece, engine::Node* bed, std::optional<glm::vec3> position);

    std::shared_ptr<BIMBeamConfig> m_Config;
    engine::Handle<engine::Node> m_ModelRootObj;
    engine::Handle<engine::Node> m_ModelRoot;
    engine::Handle<engine::Node> m_ManufactureRoot_SteelBinding;
    engine::Handle<engine::Node> m_ManufactureRoot_Normal;
    engine::Handle<engine::Node> m_SprayRoot;
    engine::Handle<engine::Node> m_StoreRoot_25;
    engine::Handle<engine::Node> m_StoreRoot_30;
    std::shared_ptr<BIMBeamObjectDict> m_DictBeamModel = std::make_shared<BIMBeamObjectDict>();
    OrderedMap<std::string, std::vector<engine::Handle<engine::ParticleSystem>>> m_DictSprayPS;
};
