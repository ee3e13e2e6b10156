#pragma once
// The operator panel of a placed building: a close button above the building (ButtonBtnGroup) and
// two turn buttons around its foot (RotationBtnGroup). The opened panel is the hidden template;
// each building gets a copy under its root, laid out around the building by Initialized. Holding
// a turn button turns the building every frame until the finger lifts, wherever it has slid.

#include "app/LayoutEditorRecords.h"

#include "framework/IUIData.h"
#include "framework/UIPanel.h"

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectTransform.h"

#include <memory>
#include <string>

struct UI_BuildingPlacement3DData : UIPanelData {
    engine::Handle<engine::Node> Building; // the building's root
    int BuildingType = 0;
    engine::Bounds Bounds;
    std::string PlacementAreaName;
    float RotationSpeed = 0.0f;
    std::string OriginalName; // the model asset name
    std::shared_ptr<UIGroupParam> UIParam;
    UI_BuildingPlacement3DData() = default;
    UI_BuildingPlacement3DData(engine::Node* building, const engine::Bounds& bounds, std::string areaName,
        float rotationSpeed, std::string name, int type)
        : Building(building), BuildingType(type), Bounds(bounds), PlacementAreaName(std::move(areaName)),
          RotationSpeed(rotationSpeed), OriginalName(std::move(name))
    {
    }
};

class UI_BuildingPlacement3D : public UIPanel {
public:
    static inline const std::string NAME = "UI_BuildingPlacement3D";

    engine::Handle<engine::ui::RectTransform> ButtonBtnGroup;
    engine::Handle<engine::ui::RectTransform> RotationBtnGroup;
    engine::Handle<engine::ui::Button> Close;
    engine::Handle<engine::ui::EventTrigger> Left_Rotation;
    engine::Handle<engine::ui::EventTrigger> Right_Rotation;

    void OnShow() override { }
    void OnHide() override { }
    void ClearUIComponents() override;
    // The panel becomes a top-level object of scale 1.
    void OnInit(std::shared_ptr<IUIData> uiData) override;
    void RegisterUIEvent() override { }
    void OnOpen(std::shared_ptr<IUIData>) override { }
    void OnClose() override { UnRegisterUIEvent(); }

    // Lays this copy out around its building and wires its controls.
    void Initialized(std::shared_ptr<UI_BuildingPlacement3DData> data);
    void ParseUIParamConfig(const UIGroupParam* param);
    void AddEventListener();
    void UnRegisterUIEvent();
    // The close button: 9054 for the building named by the root.
    void PlaceBuildingCancel();
    // Unwires and collapses both groups.
    void Reset();

    bool IsRotation() const { return m_IsRotation; }
    float RotationSpeed() const { return m_RotationSpeed; }
    float BtnHightScale() const { return m_BtnHightScale; }
    float RotatDistanceScale() const { return m_RotatDistanceScale; }
    float BtnStatueScale() const { return m_BtnStatueScale; }
    float RotateStatueScale() const { return m_RotateStatueScale; }
    const std::shared_ptr<UI_BuildingPlacement3DData>& Data() const { return m_UIData; }

protected:
    void Update() override;

private:
    void TurnLeft();
    void TurnRight();
    void StopTurning() { m_IsRotation = false; }
    void ResetUIPostion();

    std::shared_ptr<UI_BuildingPlacement3DData> m_UIData;
    // Listener ids of the entries this panel added to the turn buttons' triggers.
    int m_LeftEntryPointerDown = 0, m_LeftEntryPointerUp = 0, m_RightEntryPointerDown = 0, m_RightEntryPointerUp = 0,
        m_LeftEntryPointerExit = 0, m_RightEntryPointerExit = 0;
    bool m_IsRotation = false;
    float m_RotationSpeed = 0.0f;
    float m_BtnHightScale = 1.0f;
    float m_RotatDistanceScale = 1.0f;
    float m_BtnStatueScale = 1.0f;
    float m_RotateStatueScale = 1.0f;
};
