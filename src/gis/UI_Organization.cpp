/*
 * Draws the organisation tree as nested copies of two hidden template widgets and handles the
 * menu, panning and zooming. OnInit takes the templates and their measures, OnOpen calls Refresh,
 * and Refresh destroys the old widgets, lets Build create the new ones recursively and starts
 * DrawLines. Build records pairs of child and target in m_DictLine, and DrawLines reads them one
 * frame later, after a forced layout. The menu entries do not touch the tree: they send events,
 * and a new tree comes in through Refresh.
 */
#include "UI_Organization.h"

#include "UI_Node.h"
#include "UI_NodeGroup.h"

#include "framework/ClassExtention.h"
#include "framework/EventTriggerListener.h"
#include "framework/QMsg.h"
#include "framework/XCommonUtility.h"

#include "engine/Instantiate.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

void UI_Organization::OnInit(std::shared_ptr<IUIData>)
{
    if (UI_Node) {
        // The template stays hidden and is only copied; its size and child spacing are kept
        // because Build sizes each widget from them.
        m_TemplateNode = UI_Node->GetNode();
        m_TemplateNode->SetActive(false);
        m_TemplateNodeSizeDelta = UI_Node->sizeDelta();
        engine::Node* children = m_TemplateNode->Find("Button_Node/LayoutGroup_Children");
        auto* layout = children ? children->GetComponent<engine::ui::HorizontalLayoutGroup>() : nullptr;
        m_TemplateNodeSpacingX = layout ? layout->spacing : 0.0f;
    }
    if (UI_NodeGroup) {
        m_TemplateNodeGroup = UI_NodeGroup->GetNode();
        m_TemplateNodeGroup->SetActive(false);
    }
    if (Button_Back)
        Button_Back->GetNode()->SetActive(false);
    HideOrganizationNodeMenu();
}

void UI_Organization::RegisterUIEvent()
{
    engine::Handle<UI_Organization> self(this);
    if (Button_BG) {
        EventTriggerListener* listener = EventTriggerListener::Get(Button_BG->GetNode());
        listener->onDown = [self](engine::Node*) {
            if (UI_Organization* panel = self.Get())
                panel->HideOrganizationNodeMenu();
        };
        listener->onDrag = [self](engine::Node*, const glm::vec2& delta) {
            if (UI_Organization* panel = self.Get())
                panel->Pan(delta);
        };
    }
    // Makes the listener for a menu entry: the menu closes, the event goes out, and reset also
    // brings the view back. Only the group entry asks for that.
    auto menu = [self](QEventID id, bool reset) {
        return [self, id, reset] {
            UI_Organization* panel = self.Get();
            if (!panel)
                return;
            panel->HideOrganizationNodeMenu();
            panel->SendEvent(id);
            if (reset)
                panel->ResetView();
        };
    };
    if (Button_Back)
        Button_Back->onClick.AddListener([self] {
            if (UI_Organization* panel = self.Get())
                panel->SendEvent(QEventID::BackPreviousNode);
        });
    if (Button_Reset)
        Button_Reset->onClick.AddListener([self] {
            if (UI_Organization* panel = self.Get())
                panel->ResetView();
        });
    if (Button_Edit)
        Button_Edit->onClick.AddListener(menu(QEventID::EditNodeData, false));
    if (Button_Add)
        Button_Add->onClick.AddListener(menu(QEventID::AddSubNode, false));
    if (Button_Remove)
        Button_Remove->onClick.AddListener(menu(QEventID::RemoveSelectedNode, false));
    if (Button_Group)
        Button_Group->onClick.AddListener(menu(QEventID::SetNodeGroup, true));
}

void UI_Organization::OnOpen(std::shared_ptr<IUIData> uiData)
{
    Refresh(std::dynamic_pointer_cast<UI_NodeData>(uiData));
    // Update ignores the wheel until this is set.
    m_bInit = true;
}

void UI_Organization::OnClose()
{
    m_Config.reset();
    // Without the templates Build makes nothing until OnInit takes them again. Clear also empties
    // the line list, which leaves a pending DrawLines with nothing to draw.
    m_TemplateNode.Reset();
    m_TemplateNodeGroup.Reset();
    Clear();
    m_bInit = false;
}

void UI_Organization::ClearUIComponents()
{
    m_Data.reset();
    UI_Node.Reset();
    UI_NodeGroup.Reset();
    Button_Back.Reset();
    Button_Reset.Reset();
    Button_BG.Reset();
    LayoutGroup_Menu.Reset();
    Button_Edit.Reset();
    Button_Add.Reset();
    Button_Group.Reset();
    Button_Remove.Reset();
    Transform_Root.Reset();
}

// Counts the size in boxes: breadth is the sum over the shown leaves, depth the deepest leaf plus
// one. An unfolded root with two leaves, one of them with three leaves, measures 3 + 1 = 4 by 3. A
// group adds no level of its own but takes its sub-tree's depth: a sub-tree of 2 by 2 with one
// leaf below the group gives breadth max(1, 2) = 2 and depth 1 + 2 = 3.
UI_Organization::Extent UI_Organization::Measure(const UI_NodeData& node, ExtentMap& cache)
{
    // Build measures at each level, and the cache saves walking the same sub-trees again. It holds
    // for one state of the fold flags, so Refresh starts with an empty one.
    if (auto it = cache.find(&node); it != cache.end())
        return it->second;
    Extent extent;
    int sum = 0, deepest = 0;
    const bool open = node.bShowChildren && node.HasLeaves();
    if (open)
        for (const auto& leaf : node.leaves)
            if (leaf) {
                const Extent e = Measure(*leaf, cache);
                sum += e.breadth;
                deepest = std::max(deepest, e.depth);
            }
    extent.breadth = open ? std::max(1, sum) : 1;
    if (node.subRoot) {
        const Extent sub = Measure(*node.subRoot, cache);
        extent.breadth = std::max(extent.breadth, sub.breadth);
        extent.depth = deepest + sub.depth;
    } else {
        extent.depth = deepest + 1;
    }
    cache[&node] = extent;
    return extent;
}

int UI_Organization::Breadth(const UI_NodeData& node)
{
    ExtentMap cache;
    return Measure(node, cache).breadth;
}

int UI_Organization::Depth(const UI_NodeData& node)
{
    ExtentMap cache;
    return Measure(node, cache).depth;
}

void UI_Organization::Refresh(std::shared_ptr<UI_NodeData> tree)
{
    // A null tree leaves the present chart as it is.
    if (ClassExtention::IsNull<UI_NodeData>(tree))
        return;
    m_Config = tree;
    m_Data = tree;
    Clear();
    if (Transform_Root) {
        ExtentMap sizes;
        Build(Transform_Root->GetNode(), tree, sizes);
    }
    // A routine from an earlier call must not run on beside the new one.
    StopRoutine(m_LineRoutine);
    m_LineRoutine = StartRoutine(DrawLines());
    if (LayoutGroup_Menu)
        LayoutGroup_Menu->GetNode()->SetAsLastSibling();
}

void UI_Organization::Clear()
{
    for (const auto& handle : m_ListContent)
        if (engine::Node* node = handle.Get())
            ObjectExtension::DestroySelf(node);
    m_ListContent.clear();
    m_DictLine.clear();
    m_Widgets.clear();
}

// Creates the widget for node under parent, then its descendants, and returns the widget's rect.
// Null stands for a missing node, template or component; the loop over the leaves then records no
// line for that child.
engine::ui::RectTransform* UI_Organization::Build(
    engine::Node* parent, const std::shared_ptr<UI_NodeData>& node, ExtentMap& sizes)
{
    if (!node)
        return nullptr;
    engine::Node* widget = nullptr;
    engine::ui::RectTransform* subRect = nullptr;
    engine::Node* children = nullptr;
    engine::ui::RectTransform* hide = nullptr;
    ::UI_NodeGroup* group = nullptr;
    if (node->subRoot) {
        if (!m_TemplateNodeGroup)
            return nullptr;
        widget = engine::Instantiate(*m_TemplateNodeGroup.Get(), parent);
        // The leading :: picks the type, since the member of the same name hides it here.
        group = XCommonUtility::BindComponentAutomatically<::UI_NodeGroup>(widget);
        if (!group)
            return nullptr;
        group->Init(node);
        widget->SetName(node->organ);
        widget->SetActive(true);
        m_ListContent.emplace_back(widget);
        // The sub-tree is built whatever this group's bShowChildren says; the flag folds only the
        // leaves.
        subRect = Build(widget, node->subRoot, sizes);
        children = group->LayoutGroup_Children ? group->LayoutGroup_Children->GetNode() : nullptr;
        hide = group->Button_HideChildren ? engine::ui::RectTransform::Of(group->Button_HideChildren->GetNode())
                                          : nullptr;
    } else {
        if (!m_TemplateNode)
            return nullptr;
        widget = engine::Instantiate(*m_TemplateNode.Get(), parent);
        auto* box = XCommonUtility::BindComponentAutomatically<::UI_Node>(widget);
        if (!box)
            return nullptr;
        box->Init(node);
        widget->SetName(node->organ);
        widget->SetActive(true);
        m_ListContent.emplace_back(widget);
        children = box->LayoutGroup_Children ? box->LayoutGroup_Children->GetNode() : nullptr;
        hide = box->Button_HideChildren ? engine::ui::RectTransform::Of(box->Button_HideChildren->GetNode()) : nullptr;
    }
    // On a repeated id the entry written last replaces the earlier one.
    m_Widgets[node->organ_id] = widget;
    if (node->bShowChildren && children)
        for (const auto& leaf : node->leaves) {
            engine::ui::RectTransform* child = Build(children, leaf, sizes);
            if (!child)
                continue;
            // The line runs from the child to this box's collapse button; a null hide is kept here
            // and skipped in DrawLines.
            m_DictLine.emplace_back(child, hide);
        }
    const Extent extent = Measure(*node, sizes);
    const float w = m_TemplateNodeSizeDelta.x, h = m_TemplateNodeSizeDelta.y, s = m_TemplateNodeSpacingX;
    auto* rect = engine::ui::RectTransform::Ensure(widget);
    // With w 100, h 40, s 20, breadth 3 and depth 2 the size is 340 by 100. The horizontal spacing
    // serves both directions.
    rect->SetSizeDelta({ w * float(extent.breadth) + s * float(extent.breadth - 1),
        s * float(extent.depth - 1) + h * float(extent.depth) });
    // The frame moves into the sub-tree's rect to surround it. Its offsets are relative to the
    // parent, so the recorded ones are set again after the move.
    if (group && group->Image_BG && subRect) {
        engine::Node* frame = group->Image_BG->GetNode();
        frame->SetParent(subRect->GetNode(), false);
        if (auto* frameRect = engine::ui::RectTransform::Of(frame)) {
            frameRect->SetOffsetMin(group->DefaultOffsetMin());
            frameRect->SetOffsetMax(group->DefaultOffsetMax());
        }
        frame->SetAsFirstSibling();
    }
    return rect;
}

engine::Routine UI_Organization::DrawLines()
{
    engine::NextFrame next;
    co_await next;
    // The connectors read world positions, so the layout has to be rebuilt before the first one is
    // drawn.
    if (Transform_Root)
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*Transform_Root.Get());
    for (const auto& [childHandle, targetHandle] : m_DictLine) {
        engine::ui::RectTransform* child = childHandle.Get();
        engine::ui::RectTransform* target = targetHandle.Get();
        if (!child || !target)
            continue;
        if (auto* group = child->GetNode()->GetComponent<::UI_NodeGroup>())
            group->DrawConnector(target);
        else if (auto* box = child->GetNode()->GetComponent<::UI_Node>())
            box->DrawConnector(target);
    }
}

engine::Node* UI_Organization::WidgetOf(int organId) const
{
    // Null for an unknown id and for a widget destroyed since.
    auto it = m_Widgets.find(organId);
    return it == m_Widgets.end() ? nullptr : it->second.Get();
}

void UI_Organization::ShowMenu(engine::ui::RectTransform* button, float widthFactor, bool groupEnabled)
{
    if (!button || !LayoutGroup_Menu)
        return;
    engine::Node* menu = LayoutGroup_Menu->GetNode();
    const glm::vec3 position = button->GetNode()->GetPosition();
    // The rect's width is in local units; the lossy scale turns it into world units, so the offset
    // follows the zoom. Width 200, factor 0.5 and scale 1.5 give 150.
    const float offset = button->rect().width * widthFactor * button->GetNode()->GetLossyScale().x;
    if (auto* rect = engine::ui::RectTransform::Of(menu))
        rect->SetWorldPosition({ position.x + offset, position.y, menu->GetPosition().z });
    if (Button_Group)
        Button_Group->SetInteractable(groupEnabled);
    menu->SetActive(true);
}

void UI_Organization::ShowOrganizationNodeMenu(engine::ui::RectTransform* button)
{
    ShowMenu(button, 0.5f, true);
}

void UI_Organization::ShowOrganizationNodeGroupMenu(engine::ui::RectTransform* button)
{
    ShowMenu(button, 1.0f, false);
}

void UI_Organization::HideOrganizationNodeMenu()
{
    if (LayoutGroup_Menu)
        LayoutGroup_Menu->GetNode()->SetActive(false);
}

void UI_Organization::ShowBackButton(bool show)
{
    if (Button_Back)
        Button_Back->GetNode()->SetActive(show);
}

void UI_Organization::ResetView()
{
    if (!Transform_Root)
        return;
    // Undoes what Pan and Zoom have changed: the position goes back to the anchor and the scale to
    // 1.
    Transform_Root->SetAnchoredPosition({ 0.0f, 0.0f });
    Transform_Root->GetNode()->SetLocalScale(glm::vec3(1.0f));
}

void UI_Organization::Pan(const glm::vec2& delta)
{
    if (!Transform_Root)
        return;
    glm::vec2 position = Transform_Root->anchoredPosition();
    if (delta.x != 0.0f)
        position.x += delta.x;
    if (delta.y != 0.0f)
        position.y += delta.y;
    Transform_Root->SetAnchoredPosition(position);
}

bool UI_Organization::Zoom(float axis)
{
    if (!Transform_Root)
        return false;
    engine::Node* root = Transform_Root->GetNode();
    // The axis is added, not multiplied: scale 1 and axis 0.1 give 1.1. A step that would reach
    // MIN_VIEW_SCALE is dropped whole, not clamped, and leaves the scale as it was.
    const glm::vec3 scale = root->GetLocalScale() + glm::vec3(axis);
    if (scale.x <= MIN_VIEW_SCALE || scale.y <= MIN_VIEW_SCALE || scale.z <= MIN_VIEW_SCALE)
        return false;
    root->SetLocalScale(scale);
    return true;
}

void UI_Organization::Update()
{
    if (!m_bInit)
        return;
    engine::Input& input = engine::Input::Of(GetWorld());
    const float axis = input.GetAxis("Mouse ScrollWheel");
    // The wheel zooms only while the pointer is over the UI.
    if (axis != 0.0f && input.IsOverUI(input.MousePosition()))
        Zoom(axis);
}
