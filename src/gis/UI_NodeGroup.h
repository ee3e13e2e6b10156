/*
 * Holds a group box's widgets, its data and the two frame offsets that the chart needs after the
 * box is filled. UI_Organization::Build fills the box through Init, builds the sub-tree inside it,
 * then moves Image_BG into that sub-tree's rect with the stored offsets.
 */
#pragma once
// A group of the organisation chart: a framed box holding the sub-tree rooted at the group, with
// its own name, expand and collapse buttons, child row and connector line.

#include "UI_NodeData.h"

#include "framework/UIPanel.h"

#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILineRenderer.h"

#include <memory>
#include <string>

class UI_NodeGroup : public UIPanel {
public:
    static inline const std::string NAME = "UI_NodeGroup";

    engine::Handle<engine::ui::UILineRenderer> LineRenderer_Line;
    engine::Handle<engine::ui::Button> Button_NodeGroup;
    engine::Handle<engine::ui::Text> Text_Name;
    engine::Handle<engine::ui::HorizontalLayoutGroup> LayoutGroup_Children;
    engine::Handle<engine::ui::Button> Button_ShowChildren;
    engine::Handle<engine::ui::Button> Button_HideChildren;
    engine::Handle<engine::ui::Image> Image_BG;

    const std::shared_ptr<UI_NodeData>& Data() const { return m_Data; }
    // The fold state as it was at OnInit; a later change of the data's flag does not reach it.
    bool ShowChildren() const { return m_bShowChildren; }
    const glm::vec2& DefaultOffsetMin() const { return m_DefaultOffsetMin; }
    const glm::vec2& DefaultOffsetMax() const { return m_DefaultOffsetMax; }
    void DrawConnector(engine::ui::RectTransform* target);

    void OnInit(std::shared_ptr<IUIData> uiData) override;
    void RegisterUIEvent() override;
    void OnClose() override { }
    void ClearUIComponents() override;

private:
    std::shared_ptr<UI_NodeData> m_Data;
    // Both offsets stay zero when Image_BG or its rect is missing at OnInit.
    glm::vec2 m_DefaultOffsetMax { 0.0f };
    glm::vec2 m_DefaultOffsetMin { 0.0f };
    bool m_bShowChildren = true;
    // Set when the listeners are attached, so that a repeated RegisterUIEvent adds none.
    bool m_bListeners = false;
};
