#pragma once
// The beam yard's steel check (state Check): the picked beam alone under the check camera, as a
// transparent copy on the layer "Check" with its steel-cage model, and the check panel. It is also
// the base of the bridge's steel check, which overrides the set-up, the entry and the way back.
// A check that cannot start asks for the way back on the next frame.

#include "UI_CheckMode.h"

#include "app/UI_UnitInfoBaseData.h"

#include "framework/QMsg.h"
#include "framework/QViewModulePresentBase.h"

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"

#include <memory>
#include <string>
#include <vector>

#include "services/camera/TBOrbitExtends.h"

#include "engine/render/Camera.h"

namespace engine {
class Shader;
} // namespace engine

class BIMBeamSteelPresent : public QViewModulePresentBase {
public:
    static constexpr const char* CHECK_CAMERA_OBJECT_NAME = "CheckCamera";
    static constexpr const char* CHECK_LAYER_MASK = "Check";
    static constexpr const char* TRANSPARENT_SHADER = "Pipeline/TransparentDiffuse";
    static constexpr float CHECK_DISTANCE = 16.0f;
    static constexpr float CHECK_PITCH = 45.0f;
    static constexpr float CHECK_YAW = 90.0f;
    static constexpr float COPY_ALPHA = 0.25f;

    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void InitViewModulePresent(OnInitFinished onInitFinished) override;
    void OnAllInternalConditionsFinished(InternalConditionMap& conditions) override;
    void Refresh(QBody) override { }
    // Closes the check panel; a running check's copy, steel model and load go with it.
    void CloseViewModulePresent() override;

    virtual void InitCheckMode();
    virtual void EnableCheckMode(int eventID, QMsg* msg);
    virtual void BackToRoaming();
    void DisableCheckMode(int eventID, QMsg* msg);
    void HideBeamModel(int eventID, QMsg* msg);

    engine::Camera* CheckCamera() const { return m_CheckCamera.Get(); }
    TBOrbitExtends* Orbit() const { return m_Orbit.Get(); }
    engine::Node* CloneModel() const { return m_CloneModel.Get(); }
    engine::Node* SteelModel() const { return m_SteelModel.Get(); }
    UI_CheckMode* PanelCheckMode() const { return m_PanelCheckMode.Get(); }
    bool IsLoadingSteel() const { return static_cast<bool>(m_LoadingRequestSteel); }

protected:
    void InitInternalCondition() override;
    void InitRegisterEvents() override;

    // The steps every check shares once its data is known: camera switch, orbit, panel lines,
    // transparent copy and the steel model (none for an empty name).
    void StartCheck(engine::Node* unit, float idealYaw, const std::vector<std::string>* lines,
        const std::string& steelModelName);
    // The failed entry: the way back is asked for on the next frame, outside the state change.
    void FailCheck(const std::string& error);
    // The record's unit; none (the check fails) without unit, parent or check camera.
    engine::Node* CheckUnit(const UI_UnitInfoBaseData* data);
    void ClearCheck();

    std::shared_ptr<engine::Shader> m_ShaderTransparent;
    engine::Handle<engine::Camera> m_CheckCamera;
    engine::Handle<TBOrbitExtends> m_Orbit;
    engine::Handle<engine::Node> m_CloneModel;
    engine::Handle<engine::Node> m_SteelModel;
    LoadingRequest m_LoadingRequestSteel;
    engine::Handle<UI_CheckMode> m_PanelCheckMode;

private:
    engine::Routine ReturnNextFrame();
    void OnSteelModelLoaded(engine::Node* model);
    void CancelSteelLoad();

    bool m_bFailedStart = false;
};
