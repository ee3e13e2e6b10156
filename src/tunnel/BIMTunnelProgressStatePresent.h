#pragma once
// Builds the tunnel from the module's summaries: lays the sub-units end to end along the model's
// forward axis, places one 3D pivot and one geology pivot per sub-unit, spawns a finished and an
// unfinished segment per component type from the model's templates (tiling through per-renderer
// overrides) and announces the build with 11046. A new build replaces the previous one.

#include "BIMTunnelProgressStateModule.h"
#include "TunnelSpwanFinishedData.h"

#include "framework/QViewModulePresentBase.h"

#include "engine/render/Material.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

class BIMTunnelProgressStatePresent : public QViewModulePresentBase {
public:
    using SubTunnelProgressData = BIMTunnelProgressStateModule::SubTunnelProgressData;
    using ComponentInfo = BIMTunnelProgressStateModule::ComponentInfo;

    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void InitViewModulePresent(OnInitFinished onInitFinished) override;
    void Refresh(QBody data) override;
    void CloseViewModulePresent() override;

    // Offsets of the sorted sub-units along the tunnel: each starts where the earlier ones reach,
    // measured from their lower piles, so overlapping sub-units (twin tubes) overlap in the model.
    // Overlaps are logged.
    static std::vector<float> Offsets(const std::vector<SubTunnelProgressData>& list);
    // Render-queue offset of a component type.
    static int QueueOffset(int type);

    engine::Node* PivotParent() const { return m_3DUIPiovtParent.Get(); }
    engine::Node* GeologyPivotParent() const { return m_GeogeolgyPiovtParent.Get(); }

protected:
    // A variant's own ways: where the two announced maps come from on each refresh, whether a
    // segment too short to show is logged, and the record that announces the build.
    virtual void PrepareSpwanMaps();
    virtual bool LogsZeroLength() const { return true; }
    virtual std::shared_ptr<TunnelSpwanFinishedData> NewSpwanFinishedData(int digMethod) const;

    std::shared_ptr<TunnelFaceDistanceDict> m_FaceAreaDistanceDic;
    std::shared_ptr<TunnelComponentDict> m_TunnelComponentDic;

private:
    void InstantializeTunnelModel(const std::vector<SubTunnelProgressData>& list,
        const BIMTunnelProgressStateModule::PartsDict& parts);
    void SpwanTunnelModel(const SubTunnelProgressData& subUnit, float offset,
        const BIMTunnelProgressStateModule::PartsDict& parts);
    void SpwanTunnelPiovt(const SubTunnelProgressData& subUnit, float lengthOffset);
    void SpwanTunnelComponentType(int tunnelID, const ComponentInfo& info, float postionOffset, float pileLerp,
        float scaleLength, bool IsFinished, const BIMTunnelProgressStateModule::PartsDict& parts, bool isDigForwarid);
    // The shared material of that source and queue (copied once per pair, not per segment).
    std::shared_ptr<engine::Material> QueuedMaterial(const std::shared_ptr<engine::Material>& source, int queue);
    void DestroyBuild();

    engine::Handle<engine::Node> m_TunnelRockSTJModel;
    engine::Handle<engine::Node> m_TunnelRockXTJModel;
    engine::Handle<engine::Node> m_STJparent;
    engine::Handle<engine::Node> m_XTJparent;
    engine::Handle<engine::Node> m_Templet3UIPiovt;
    engine::Handle<engine::Node> m_3DUIPiovtParent;
    engine::Handle<engine::Node> m_TempletGeogeolgyPiovt;
    engine::Handle<engine::Node> m_GeogeolgyPiovtParent;
    std::map<std::pair<const engine::Material*, int>, std::shared_ptr<engine::Material>> m_QueuedMaterials;
};
