#pragma once
// Draws the current prediction as bands around a copy of the tunnel at the sub-unit's geology
// anchor: per situation one upper and one lower band, coloured by the predicted rock level.
// A tap on a band outlines its situation and tells the host (8003); 11017 outlines a situation
// and moves the camera to it; 11018 redraws for another prediction; 11049 shows or hides the
// bands. Once the host has switched the bands, bands made later follow that switch.

#include "BIMPredictGeoglePredictModule.h"

#include "framework/QViewModulePresentEnabledBase.h"

#include "services/camera/CameraControllerData.h"

#include "engine/physics/RaycastHit.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace modelgen {
class PipeHighlightableObject;
}

class BIMPredictGeoglePredictPresent : public QViewModulePresentEnabledBase {
public:
    using Module = BIMPredictGeoglePredictModule;

    static constexpr float kUpperAlpha = 0.45f;
    static constexpr float kLowerAlpha = 0.6f;
    static inline const char* const kBandShader = "Scenic/PredictBand";

    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void InitViewModulePresent(OnInitFinished onInitFinished) override;
    void Refresh(QBody data) override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnClosed() override;

    // Centre of a band along its parent: half its length past its start in the prediction's
    // direction, from the sub-unit's scaled start.
    static float BandCentre(double start, double subUnitStart, float length, bool forward);

    engine::Node* PredictTunnel() const { return m_PredictTunnel.Get(); }
    const std::vector<engine::Handle<engine::Node>>& Bands() const { return m_Bands; }
    size_t OutlineCount() const { return m_LastOutline.size(); }

    void OnTapHit(const engine::RaycastHit& hit);
    void OnTapMissed();

private:
    void PresentOutLinePredict(int, QMsg* msg);
    void PresentChangePredcitonPile(int, QMsg* msg);
    void ShowTunnelPredictionPart(int, QMsg* msg);

    void InstantiatePredictModel(const Module::GeologyPredictData& prediction);
    engine::Node* MakeBand(engine::Node& templ, engine::Node* parent, double start, float length,
        const QueryGeologyPredictList& situation, bool forward, double subUnitStart, float alpha);
    void Outline(const Module::PredictOutLineData& record);
    void SwitchOffOutlines();
    void DestroyCopy();

    std::vector<engine::Handle<modelgen::PipeHighlightableObject>> m_LastOutline;
    std::shared_ptr<Module::ColorDict> m_RockLevelColor;
    std::shared_ptr<Module::OutlineDict> m_GeologyPredicOutlineDic;
    engine::Handle<engine::Node> m_PredictTunnel;
    engine::Handle<engine::Node> m_ModelRoot;
    std::shared_ptr<Module::PartsDict> m_DictParts;
    engine::Handle<engine::Node> m_TunnelModel;
    std::shared_ptr<SubTunnelInfoDict> m_TunnelInfoDic;
    std::vector<engine::Handle<engine::Node>> m_Bands;
    float m_TunnelScale = 1.0f;
    bool m_bHostSwitched = false;
    std::shared_ptr<CameraRaycastHitActionData> m_HitAction;
    std::shared_ptr<CameraActionData> m_MissAction;
};
