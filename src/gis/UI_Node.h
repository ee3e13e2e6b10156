#pragma once
// One box of the organisation chart: the node's name on a background coloured by its kind, the
// expand and collapse buttons, the row of child boxes and the connector line to its parent.

#include "UI_NodeData.h"

#include "framework/UIPanel.h"

#include "engine/render/RenderTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILineRenderer.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class UI_Node : public UIPanel {
public:
    static inline const std::string NAME = "UI_Node";
    static const std::array<engine::Color, 5> DEFAULT_COLOR;

    engine::Handle<engine::ui::Image> Image_BG;
    engine::Handle<engine::ui::UILineRenderer> LineRenderer_Line;
    engine::Handle<engine::ui::Button> Button_Node;
    engine::Handle<engine::ui::Text> Text_Name;
    engine::Handle<engine::ui::Button> Button_ShowChildren;
    engine::Handle<engine::ui::Button> Button_HideChildren;
    engine::Handle<engine::ui::HorizontalLayoutGroup> LayoutGroup_Children;

    // The colour of a kind; a negative kind wraps like a positive one (-3 like 2).
    static const engine::Color& ColorOf(int organType);
    // The connector from the origin to a target at v (in the line's space) of height h.
    static std::vector<glm::vec2> ConnectorPoints(const glm::vec2& v, float h);

    const std::shared_ptr<UI_NodeData>& Data() const { return m_Data; }
    bool ShowChildren() const { return m_bShowChildren; }
    // Draws the connector to the target rect and shows it.
    void DrawConnector(engine::ui::RectTransform* target);

    void OnInit(std::shared_ptr<IUIData> uiData) override;
    void RegisterUIEvent() override;
    void OnClose() override { }
    void ClearUIComponents() override;

protected:
    std::shared_ptr<UI_NodeData> m_Data;
    bool m_bShowChildren = true;
    bool m_bListeners = false;
};

// What the node and the group boxes share.
namespace orgchart {
void DrawConnector(engine::ui::UILineRenderer* line, engine::ui::RectTransform* target);
// With leaves: expand shown while collapsed, collapse while expanded; without: neither.
void ShowChildButtons(engine::ui::Button* show, engine::ui::Button* hide, const UI_NodeData& data);
void AttachListeners(
    UIPanel& box, engine::ui::Button* select, QEventID menu, engine::ui::Button* show, engine::ui::Button* hide);
} // namespace orgchart
