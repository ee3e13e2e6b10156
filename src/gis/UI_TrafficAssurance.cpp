/*
 * Fills a side panel from a set of plans and reports the user's choices as events. OnInit copies
 * the plans into m_Contents, whose order is also the drop-down's, so an option index picks the
 * plan that ListPaths shows. ListPaths replaces the rows through AddPathToggle, and a row's change
 * comes back to OnToggle, which resizes the row and sends the chosen path's name. Slide works
 * apart from this.
 */
#include "UI_TrafficAssurance.h"

#include "app/APICommandData.h"

#include "framework/ClassExtention.h"
#include "framework/QMsg.h"

#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UITween.h"

void UI_TrafficAssurance::ClearUIComponents()
{
    m_UIData.reset();
    m_Data.reset();
    Dropdown_Scene.Reset();
    Button_Back.Reset();
    Button_Hide.Reset();
    Button_Show.Reset();
    TrafficAssurance.Reset();
    ScrollView_Road.Reset();
    Viewport.Reset();
    LayoutGourp_Content.Reset();
    Toggle_Road.Reset();
    Text_Name.Reset();
    Text_Content.Reset();
    Image_Tips.Reset();
    Scrollbar.Reset();
    Image_Selected.Reset();
    m_ToggleGroup.Reset();
}

void UI_TrafficAssurance::OnInit(std::shared_ptr<IUIData> uiData)
{
    // A null or differently typed uiData ends here, before any widget or list is touched.
    auto data = std::dynamic_pointer_cast<TrafficAssuranceConfig>(uiData);
    if (!data) {
        engine::LogError("TrafficAssuranceConfig data is null!", GetName());
        return;
    }
    m_Data = data;
    if (LayoutGourp_Content)
        m_ToggleGroup = LayoutGourp_Content->GetNode()->GetComponent<engine::ui::ToggleGroup>();
    Slide(true);
    engine::Handle<UI_TrafficAssurance> self(this);
    if (Button_Show) {
        // Should OnInit run again on the same widgets, a listener left from the earlier run would
        // make one click act twice.
        Button_Show->onClick.RemoveAllListeners();
        Button_Show->onClick.AddListener([self] {
            if (auto* panel = self.Get())
                panel->Slide(true);
        });
    }
    if (Button_Hide) {
        Button_Hide->onClick.RemoveAllListeners();
        Button_Hide->onClick.AddListener([self] {
            if (auto* panel = self.Get())
                panel->Slide(false);
        });
    }
    if (Button_Back) {
        Button_Back->onClick.RemoveAllListeners();
        Button_Back->onClick.AddListener([self] {
            if (auto* panel = self.Get())
                panel->SendEvent(
                    QEventID::SendCommand, QBody(APICommandData::Allocate(APICommand::ResetTrafficAssurance, QBody())));
        });
    }
    if (Toggle_Road) {
        // The row template must leave the content node before ListPaths, which destroys that
        // node's children; hidden, it serves as the source of the copies.
        Toggle_Road->GetNode()->SetParent(GetNode(), false);
        Toggle_Road->GetNode()->SetActive(false);
    }
    m_Contents.clear();
    for (const TrafficAssuranceData& plan : data->arrayData)
        m_Contents.push_back({ plan, plan.arrayPathData });
    ListPaths(0);
    if (Dropdown_Scene) {
        Dropdown_Scene->ClearOptions();
        std::vector<std::string> names;
        for (const ContentObject& content : m_Contents)
            names.push_back(content.trafficAssuranceData.name);
        Dropdown_Scene->AddOptions(names);
        // Plan 0 is already listed above, so the selection is set silently and sends no
        // RefreshTrafficAssuranceView.
        Dropdown_Scene->SetValueWithoutNotify(0);
        Dropdown_Scene->onValueChanged.RemoveAllListeners();
        Dropdown_Scene->onValueChanged.AddListener([self](int index) {
            UI_TrafficAssurance* panel = self.Get();
            if (!panel || index < 0 || size_t(index) >= panel->m_Contents.size())
                return;
            // The event gets its own copy of the plan, so a later OnInit that clears m_Contents
            // leaves it intact.
            auto plan = std::make_shared<TrafficAssuranceData>(panel->m_Contents[size_t(index)].trafficAssuranceData);
            panel->SendEvent(QEventID::RefreshTrafficAssuranceView, QBody(plan));
            panel->ListPaths(size_t(index));
        });
    }
}

void UI_TrafficAssurance::ListPaths(size_t plan)
{
    if (!LayoutGourp_Content)
        return;
    for (engine::Node* child : LayoutGourp_Content->GetNode()->Children()) {
        // Leaves the layout at once; the node goes at the end of the frame.
        child->SetActive(false);
        ObjectExtension::DestroySelf(child);
    }
    m_Toggles.clear();
    // New rows all start off, which the group must permit until the first pick; OnToggle then
    // withdraws the permission.
    if (m_ToggleGroup)
        m_ToggleGroup->SetAllowSwitchOff(true);
    // An index past the end, such as 0 with no plans, leaves the list empty, since the old rows
    // are already on their way out.
    if (plan >= m_Contents.size())
        return;
    for (const PathData& path : m_Contents[plan].items)
        AddPathToggle(path);
}

void UI_TrafficAssurance::AddPathToggle(const PathData& path)
{
    if (!Toggle_Road || !LayoutGourp_Content)
        return;
    // The texts go into the template first, so that the copy made below already holds them.
    if (Text_Name)
        Text_Name->SetText(path.pathName);
    if (Text_Content)
        Text_Content->SetText(path.pathContent);
    engine::Node* copy = engine::Instantiate(*Toggle_Road->GetNode(), LayoutGourp_Content->GetNode());
    copy->SetName(Toggle_Road->GetNode()->GetName());
    engine::Node* selected = copy->FindChild("Image_Selected");
    if (!selected) {
        engine::LogError("Image_Selected is not found!", GetName());
        return;
    }
    if (engine::Node* content = selected->FindChild("Text_Content"))
        content->SetActive(false);
    copy->SetActive(true);
    auto* toggle = copy->GetComponent<engine::ui::Toggle>();
    if (!toggle)
        return;
    // Set off before the row joins the group and has its listener, so building the list sends no
    // path event.
    toggle->SetIsOnWithoutNotify(false);
    toggle->SetGroup(m_ToggleGroup.Get());
    m_Toggles.emplace_back(toggle);
    engine::Handle<UI_TrafficAssurance> self(this);
    engine::Handle<engine::Node> node(copy);
    // Copied by value, because path refers into m_Contents, which OnInit clears while the row's
    // listener may still exist.
    const std::string pathName = path.pathName;
    toggle->onValueChanged.AddListener([self, node, pathName](bool on) {
        UI_TrafficAssurance* panel = self.Get();
        if (panel && node)
            panel->OnToggle(node.Get(), pathName, on);
    });
}

void UI_TrafficAssurance::OnToggle(engine::Node* toggleNode, const std::string& pathName, bool on)
{
    if (m_ToggleGroup)
        m_ToggleGroup->SetAllowSwitchOff(false);
    engine::Node* selected = toggleNode->FindChild("Image_Selected");
    engine::Node* content = selected ? selected->FindChild("Text_Content") : nullptr;
    if (content)
        content->SetActive(on);
    // The description is activated first and the layout rebuilt at once, because its height is
    // read in this same call. A description 45 high gives a row of 125; switched off, the row
    // returns to 80.
    float contentHeight = 0.0f;
    if (auto* selectedRect = selected ? engine::ui::RectTransform::Of(selected) : nullptr) {
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*selectedRect);
        if (auto* contentRect = content ? engine::ui::RectTransform::Of(content) : nullptr)
            contentHeight = contentRect->rect().height;
    }
    if (auto* rect = engine::ui::RectTransform::Of(toggleNode))
        rect->SetSizeWithCurrentAnchors(
            1, on ? contentHeight + float(DEFAULT_CONTENT_HEIGHT) : float(DEFAULT_CONTENT_HEIGHT));
    // Switching from one path to another changes two rows, but only the one turned on sends an
    // event.
    if (on)
        SendEvent(QEventID::ChangeTrafficAssurancePath, QBody(pathName));
}

std::vector<engine::ui::Toggle*> UI_TrafficAssurance::PathToggles() const
{
    std::vector<engine::ui::Toggle*> toggles;
    for (const auto& handle : m_Toggles)
        if (auto* toggle = handle.Get())
            toggles.push_back(toggle);
    return toggles;
}

void UI_TrafficAssurance::Slide(bool show)
{
    // Nothing happens when the state is unchanged; as m_bShow begins true, the first OnInit starts
    // no tween.
    if (show == m_bShow)
        return;
    m_bShow = show;
    // A slide still running is stopped first, so that two tweens don't drive the same position.
    m_Tweener.Kill();
    if (TrafficAssurance) {
        const glm::vec2 position = TrafficAssurance->anchoredPosition();
        m_Tweener = engine::ui::UITween::AnchoredPosition(
            TrafficAssurance.Get(), { show ? POSITION_SHOW : POSITION_HIDE, position.y }, durationAnim);
    }
    if (Button_Show)
        Button_Show->GetNode()->SetActive(!show);
    if (Button_Hide)
        Button_Hide->GetNode()->SetActive(show);
}

void UI_TrafficAssurance::OnClose()
{
    m_Tweener.Kill();
}
