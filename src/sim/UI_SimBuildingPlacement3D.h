#pragma once
// A temporary building's world-space menu. The opened panel is the inactive template; each
// building gets a copy under its model, laid out by Initialized: confirm and cancel above the
// building (ButtonBtnGroup), the two turn buttons at its foot (RotationBtnGroup) and the
// animation-finished button higher up (AnimOpreationGroup), each group facing the camera.
// ShowMenu shows the groups of one menu mode (the XFSMStateSimTempBuilding values).

#include "QuerySimBuildingData.h"

#include "app/LayoutEditorRecords.h"

#include "framework/IUIData.h"
#include "framework/UIPanel.h"

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <memory>
#include <string>

struct UI_SimBuildingPlacement3DData : UIPanelData {
    std::shared_ptr<QuerySimBuildingData> BuildingData;
    engine::Handle<engine::Node> Building; // the record's model
    int BuildingType = 0;
    engine::Bounds Bounds;
    std::string PlacementAreaName;
    float RotationSpeed = 0.0f; // degrees per second
    std::string OriginalName;
    std::shared_ptr<UIGroupParam> UIParam;

    UI_SimBuildingPlacement3DData(std::shared_ptr<QuerySimBuildingData> data, const engine::Bounds& bounds,
        std::string areaName, float rotationSpeed, std::string name, int buildingType)
        : BuildingData(std::move(data))
        , BuildingType(buildingType)
        , Bounds(bounds)
        , PlacementAreaName(std::move(areaName))
        , RotationSpeed(rotationSpeed)
        , OriginalName(std::move(name))
    {
        if (BuildingData)
            Building = BuildingData->model;
    }
};

class UI_SimBuildingPlacement3D : public UIPanel {
public:
    static inline const std::string NAME = "UI_SimBuildingPlacement3D";

    engine::Handle<engine::ui::RectTransform> ButtonBtnGroup;
    engine::Handle<engine::ui::RectTransform> RotationBtnGroup;
    engine::Handle<engine::ui::Button> Confirm;
    engine::Handle<engine::ui::Button> Close;
    engine::Handle<engine::ui::Image> Left_Rotation;
    engine::Handle<engine::ui::Image> Right_Rotation;
    engine::Handle<engine::ui::RectTransform> AnimOpreationGroup;
    engine::Handle<engine::ui::Button> Button_AnimFinish;

    void OnShow() override { }
    void OnHide() override { }
    void ClearUIComponents() override;
    // The panel leaves its UI layer for the scene, at scale one.
    void OnInit(std::shared_ptr<IUIData> uiData) override;
    void RegisterUIEvent() override { }
    void OnOpen(std::shared_ptr<IUIData>) override { }
    void OnClose() override;

    // Lays this copy out around its building and wires its controls.
    void Initialized(std::shared_ptr<UI_SimBuildingPlacement3DData> data);
    void ShowMenu(int state);
    void ParseUIParamConfig(const UIGroupParam* param);

    // The menu's actions, as its controls run them.
    void PlaceBuildingCancel();
    void PlaceBuildingConfirm();
    void AnimationFinished();
    // One frame of a held turn button: left turns positive.
    void Rotate(bool left);

    const std::shared_ptr<UI_SimBuildingPlacement3DData>& Data() const { return m_UIData; }
    float RotationSpeed() const { return m_RotationSpeed; }
    float BtnHeightScale() const { return m_BtnHeightScale; }
    float BtnAnimHeightScale() const { return m_BtnAnimHeightScale; }
    float RotatDistanceScale() const { return m_RotatDistanceScale; }
    float BtnStatueScale() const { return m_BtnStatueScale; }
    float RotateStatueScale() const { return m_RotateStatueScale; }

private:
    std::shared_ptr<UI_SimBuildingPlacement3DData> m_UIData;
    float m_RotationSpeed = 0.0f;
    float m_BtnHeightScale = 4.0f;
    float m_BtnAnimHeightScale = 5.0f;
    float m_RotatDistanceScale = 1.0f;
    float m_BtnStatueScale = 1.0f;
    float m_RotateStatueScale = 4.0f;
};
