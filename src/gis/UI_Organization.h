#pragma once
// The organisation chart panel: builds one box per node (groups as framed sub-trees) under a
// pannable, zoomable root, sized from the node template, draws the connectors once the layout has
// placed the boxes, and shows the node menu whose entries go to the manager.

#include "UI_NodeData.h"

#include "framework/UIPanel.h"

#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/RectTransform.h"

#include <glm/vec2.hpp>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class UI_Organization : public UIPanel {
public:
    static inline const std::string NAME = "UI_Organization";
    static constexpr float MIN_VIEW_SCALE = 0.5f;

    std::shared_ptr<UI_NodeData> m_Data;
    engine::Handle<engine::ui::RectTransform> UI_Node;
    engine::Handle<engine::ui::RectTransform> UI_NodeGroup;
    engine::Handle<engine::ui::Button> Button_Back;
    engine::Handle<engine::ui::Button> Button_Reset;
    engine::Handle<engine::ui::Button> Button_BG;
    engine::Handle<engine::ui::VerticalLayoutGroup> LayoutGroup_Menu;
    engine::Handle<engine::ui::Button> Button_Edit;
    engine::Handle<engine::ui::Button> Button_Add;
    engine::Handle<engine::ui::Button> Button_Group;
    engine::Handle<engine::ui::Button> Button_Remove;
    engine::Handle<engine::ui::RectTransform> Transform_Root;

    void OnInit(std::shared_ptr<IUIData> uiData) override;
    void RegisterUIEvent() override;
    void OnOpen(std::shared_ptr<IUIData> uiData) override;
    void OnClose() override;
    void ClearUIComponents() override;

    // Rebuilds the chart for the tree; a null tree is ignored.
    void Refresh(std::shared_ptr<UI_NodeData> tree);
    void ShowOrganizationNodeMenu(engine::ui::RectTransform* button);
    void ShowOrganizationNodeGroupMenu(engine::ui::RectTransform* button);
    void HideOrganizationNodeMenu();
    void ShowBackButton(bool show);
    void ResetView();
    void Pan(const glm::vec2& delta);
    // Adds the axis to every scale component unless one would reach MIN_VIEW_SCALE or below.
    bool Zoom(float axis);

    // breadth and depth of a node's box in node widths and heights.
    static int Breadth(const UI_NodeData& node);
    static int Depth(const UI_NodeData& node);

    const std::shared_ptr<UI_NodeData>& Config() const { return m_Config; }
    const std::vector<engine::Handle<engine::Node>>& ListContent() const { return m_ListContent; }
    size_t LineCount() const { return m_DictLine.size(); }
    bool IsOpen() const { return m_bInit; }
    const glm::vec2& TemplateNodeSizeDelta() const { return m_TemplateNodeSizeDelta; }
    float TemplateNodeSpacingX() const { return m_TemplateNodeSpacingX; }
    // The box made for a node id in the last build, or none.
    engine::Node* WidgetOf(int organId) const;

protected:
    void Update() override;

private:
    struct Extent {
        int breadth = 1;
        int depth = 1;
    };
    using ExtentMap = std::unordered_map<const UI_NodeData*, Extent>;
    static Extent Measure(const UI_NodeData& node, ExtentMap& cache);
    engine::ui::RectTransform* Build(engine::Node* parent, const std::shared_ptr<UI_NodeData>& node, ExtentMap& sizes);
    void Clear();
    void ShowMenu(engine::ui::RectTransform* button, float widthFactor, bool groupEnabled);
    engine::Routine DrawLines();

    std::shared_ptr<UI_NodeData> m_Config;
    std::vector<engine::Handle<engine::Node>> m_ListContent;
    // Child box -> its parent's collapse button, in build order.
    std::vector<std::pair<engine::Handle<engine::ui::RectTransform>, engine::Handle<engine::ui::RectTransform>>>
        m_DictLine;
    std::map<int, engine::Handle<engine::Node>> m_Widgets;
    bool m_bInit = false;
    engine::Handle<engine::Node> m_TemplateNode;
    engine::Handle<engine::Node> m_TemplateNodeGroup;
    glm::vec2 m_TemplateNodeSizeDelta { 0.0f };
    float m_TemplateNodeSpacingX = 0.0f;
    engine::RoutineHandle m_LineRoutine;
};
