/*
 * Fills a chart box from its UI_NodeData and draws its connector; the orgchart functions do the
 * parts that UI_NodeGroup uses as well. OnInit stores the data and hides the line, RegisterUIEvent
 * then attaches the button listeners, and DrawConnector shows the line once the boxes have their
 * places. The listeners only send events: they change neither the tree nor the chart themselves.
 */
#include "UI_Node.h"

#include "framework/QMsg.h"

#include "engine/Log.h"
#include "engine/Node.h"

// Components of 0 to 255 are divided down to the 0 to 1 range.
const std::array<engine::Color, 5> UI_Node::DEFAULT_COLOR = {
    engine::Color(85, 125, 253, 255) / 255.0f,
    engine::Color(7, 184, 250, 255) / 255.0f,
    engine::Color(252, 143, 2, 255) / 255.0f,
    engine::Color(254, 70, 144, 255) / 255.0f,
    engine::Color(151, 101, 254, 255) / 255.0f,
};

// The remainder of a negative number is negative in C++, hence the second step: -1 % 5 is -1, plus
// 5 is 4, and 4 % 5 stays 4. A kind of 7 gives 2.
const engine::Color& UI_Node::ColorOf(int organType)
{
    const int n = int(DEFAULT_COLOR.size());
    return DEFAULT_COLOR[size_t(((organType % n) + n) % n)];
}

// The two inner points lie at half the end's height, which bends the curve. v = (100, 80) with h =
// 20 gives middle 30 and the points (0, 0), (25, 30), (75, 30), (100, 60).
std::vector<glm::vec2> UI_Node::ConnectorPoints(const glm::vec2& v, float h)
{
    const float middle = (v.y - h) / 2.0f;
    return { { 0.0f, 0.0f }, { 0.25f * v.x, middle }, { 0.75f * v.x, middle }, { v.x, v.y - h } };
}

namespace orgchart {

// Rect positions reach the nodes when read; the chain is read from the top down.
glm::vec3 PlacedPosition(engine::Node* node)
{
    std::vector<engine::ui::RectTransform*> chain;
    for (engine::Node* n = node; n; n = n->GetParent())
        if (auto* rect = engine::ui::RectTransform::Of(n))
            chain.push_back(rect);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        (*it)->Apply();
    return node->GetPosition();
}

void DrawConnector(engine::ui::UILineRenderer* line, engine::ui::RectTransform* target)
{
    if (!line || !target)
        return;
    const glm::vec3 world = PlacedPosition(target->GetNode());
    // Called for its effect alone: the line's own transform must be placed before
    // InverseTransformPoint uses it.
    PlacedPosition(line->GetNode());
    const glm::vec3 local = line->GetNode()->InverseTransformPoint(world);
    line->SetBezierMode(engine::ui::BezierType::Basic);
    line->SetPoints(UI_Node::ConnectorPoints({ local.x, local.y }, target->rect().height));
    line->GetNode()->SetActive(true);
}

void ShowChildButtons(engine::ui::Button* show, engine::ui::Button* hide, const UI_NodeData& data)
{
    const bool leaves = data.HasLeaves();
    if (show)
        show->GetNode()->SetActive(leaves && !data.bShowChildren);
    if (hide)
        hide->GetNode()->SetActive(leaves && data.bShowChildren);
}

// The select button sends the id and then the menu event with its rect; the expand and collapse
// buttons hide the menu and send the box's data.
void AttachListeners(
    UIPanel& box, engine::ui::Button* select, QEventID menu, engine::ui::Button* show, engine::ui::Button* hide)
{
    engine::Handle<UIPanel> self(&box);
    // Looks the data up at click time. A non-null result also means that the box is still alive,
    // which lets the callbacks use self without another test.
    auto data = [self]() -> std::shared_ptr<UI_NodeData> {
        UIPanel* panel = self.Get();
        return panel ? std::dynamic_pointer_cast<UI_NodeData>(panel->UIData()) : nullptr;
    };
    if (select) {
        engine::Handle<engine::ui::RectTransform> rect(engine::ui::RectTransform::Of(select->GetNode()));
        select->onClick.AddListener([self, data, menu, rect] {
            auto node = data();
            if (!node || !rect)
                return;
            self->SendEvent(QEventID::SelectOrganizationNode, QBody(node->organ_id));
            self->SendEvent(menu, QBody(rect));
        });
    }
    auto toggle = [self, data](QEventID id) {
        return [self, data, id] {
            auto node = data();
            if (!node)
                return;
            self->SendEvent(QEventID::HideOrganizationNodeMenu);
            self->SendEvent(id, QBody(node));
        };
    };
    if (show)
        show->onClick.AddListener(toggle(QEventID::ShowSubNode));
    if (hide)
        hide->onClick.AddListener(toggle(QEventID::HideSubNode));
}

} // namespace orgchart

void UI_Node::DrawConnector(engine::ui::RectTransform* target)
{
    orgchart::DrawConnector(LineRenderer_Line.Get(), target);
}

void UI_Node::OnInit(std::shared_ptr<IUIData> uiData)
{
    auto data = std::dynamic_pointer_cast<UI_NodeData>(uiData);
    if (!data) {
        // The clearing leaves m_Data null, so RegisterUIEvent attaches nothing.
        ClearUIComponents();
        engine::LogError("UI_NodeData data is null!", GetName());
        return;
    }
    m_Data = data;
    m_bShowChildren = data->bShowChildren;
    orgchart::ShowChildButtons(Button_ShowChildren.Get(), Button_HideChildren.Get(), *data);
    if (Text_Name)
        Text_Name->SetText(data->organ);
    if (Image_BG)
        Image_BG->SetColor(ColorOf(data->organ_type));
    if (LineRenderer_Line)
        LineRenderer_Line->GetNode()->SetActive(false);
}

void UI_Node::RegisterUIEvent()
{
    // Attaching again would send each event twice. Without data the flag stays false, so a later
    // call can still attach.
    if (m_bListeners || !m_Data)
        return;
    m_bListeners = true;
    orgchart::AttachListeners(*this, Button_Node.Get(), QEventID::ShowOrganizationNodeMenu, Button_ShowChildren.Get(),
        Button_HideChildren.Get());
}

void UI_Node::ClearUIComponents()
{
    m_Data.reset();
    Image_BG.Reset();
    LineRenderer_Line.Reset();
    Button_Node.Reset();
    Text_Name.Reset();
    Button_ShowChildren.Reset();
    Button_HideChildren.Reset();
    LayoutGroup_Children.Reset();
}
