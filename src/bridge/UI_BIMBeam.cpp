/*
 * Runs the beam yard's side panel. OnInit takes the data, sets the entry template aside, binds the
 * buttons and then fills the figures and the list. Each list entry is a toggle paired with its
 * location in m_DictLocationToggle, and turning one on sends that location as an event.
 * RefreshLocations rebuilds the pairs and OnClose removes them.
 */
#include "UI_BIMBeam.h"

#include "app/APICommandData.h"
#include "app/GlobalSetting.h"
#include "app/LocalizedText.h"
#include "app/XFSMStateData.h"

#include "framework/ClassExtention.h"
#include "framework/QEventID.h"

#include "engine/Node.h"
#include "engine/ui/LayoutRebuilder.h"

void UI_BIMBeam::ClearUIComponents()
{
    for (auto* handle : { &Button_Hide, &Button_Show, &Button_Progress, &Button_Back })
        handle->Reset();
    for (auto* handle : { &Text_ProjectName, &Text_Manufacture, &Text_Store, &Text_Name, &Text_Content })
        handle->Reset();
    Location.Reset();
    Viewport.Reset();
    LayoutGourp_Project.Reset();
    Toggle_Project.Reset();
    Image_Tips.Reset();
    Scrollbar_Location.Reset();
    Image_Selected.Reset();
    ToggleGroup_Content.Reset();
    Toggle_FullScreen.Reset();
    m_Data.reset();
}

void UI_BIMBeam::OnInit(std::shared_ptr<IUIData> uiData)
{
    // The cast gives null for data of another type, and the panel is then left unbound and
    // unfilled.
    m_Data = std::dynamic_pointer_cast<UI_BIMBeamData>(uiData);
    if (ClassExtention::IsNull<UI_BIMBeamData>(m_Data))
        return;
    LocationList::SetPlainText(Text_ProjectName.Get(), m_Data->projectName);
    if (LayoutGourp_Project)
        ToggleGroup_Content = LayoutGourp_Project->GetNode()->GetComponent<engine::ui::ToggleGroup>();
    // The template is moved out from under the list because RefreshLocations destroys all the
    // list's children. Its height is set here so that the copies start with it.
    if (engine::ui::Toggle* entry = Toggle_Project.Get()) {
        entry->GetNode()->SetParent(GetNode(), false);
        LocationList::SetHeight(entry->GetNode(), DEFAULT_CONTENT_HEIGHT);
        entry->GetNode()->SetActive(false);
    }
    bShow(true);
    // The listeners capture a handle and test it on each call, so a click that arrives after the
    // panel is gone does nothing.
    engine::Handle<UI_BIMBeam> self(this);
    LocationList::Slide::BindButtons(Button_Show.Get(), Button_Hide.Get(), [self](bool show) {
        if (UI_BIMBeam* panel = self.Get())
            panel->bShow(show);
    });
    if (Button_Progress) {
        Button_Progress->onClick.RemoveAllListeners();
        Button_Progress->onClick.AddListener([self] {
            if (UI_BIMBeam* panel = self.Get())
                panel->SendEvent(
                    QEventID::SendCommand, APICommandData::Allocate(APICommand::ShowBeamProgressSummary, QBody()));
        });
        Button_Progress->GetNode()->SetActive(false);
    }
    if (Button_Back) {
        Button_Back->onClick.RemoveAllListeners();
        Button_Back->onClick.AddListener([self] {
            if (UI_BIMBeam* panel = self.Get())
                panel->OnClick_Back();
        });
    }
    if (engine::ui::Toggle* fullScreen = Toggle_FullScreen.Get()) {
        fullScreen->onValueChanged.RemoveAllListeners();
        fullScreen->onValueChanged.AddListener([self](bool isOn) {
            if (UI_BIMBeam* panel = self.Get())
                panel->SendEvent(QEventID::SwitchFullScreen, isOn ? 1 : 0);
        });
        fullScreen->GetNode()->SetActive(false);
    }
    RefreshProjectPanel();
    RefreshLocations();
}

void UI_BIMBeam::OnOpen(std::shared_ptr<IUIData>)
{
    // Set without notifying, so opening the panel shows the current mode but does not send
    // SwitchFullScreen.
    if (Toggle_FullScreen)
        Toggle_FullScreen->SetIsOnWithoutNotify(app::GlobalSetting::bFullScreen() != 0);
}

void UI_BIMBeam::bShow(bool value)
{
    m_Slide.Set(value, Location.Get(), Button_Show.Get(), Button_Hide.Get());
}

// Also runs on a language change, so the labels are looked up again on each call. With the texts
// untranslated, a beam_field_preset of 120 reads "预制总量：120片".
void UI_BIMBeam::RefreshProjectPanel()
{
    if (!m_Data)
        return;
    const QueryWisdomBeamFieldPieceStatResult& stat = m_Data->statResult;
    LocationList::SetPlainText(Text_ProjectName.Get(), stat.beam_field_name);
    LocationList::SetPlainText(Text_Manufacture.Get(),
        GetText("预制总量") + "：" + std::to_string(stat.beam_field_preset) + GetText("片"));
    LocationList::SetPlainText(
        Text_Store.Get(), GetText("存梁总量") + "：" + std::to_string(stat.beam_field_cap) + GetText("片"));
}

void UI_BIMBeam::RefreshLocations()
{
    // The tracked entries go first, through their handles, which are null for toggles already
    // destroyed. DestroyEntries below then takes what is still under the list, such as copies that
    // AddEntry could not complete.
    for (auto& [toggle, location] : m_DictLocationToggle)
        if (engine::ui::Toggle* t = toggle.Get())
            LocationList::DestroyEntry(t->GetNode());
    m_DictLocationToggle.clear();
    engine::ui::RectTransform* list = LayoutGourp_Project.Get();
    engine::ui::Toggle* entryTemplate = Toggle_Project.Get();
    if (!list || !entryTemplate || !m_Data)
        return;
    LocationList::DestroyEntries(list->GetNode());
    engine::Handle<UI_BIMBeam> self(this);
    for (const BIMBeamLocationData& location : m_Data->arrayBeamLocationData) {
        LocationList::Entry entry;
        if (!LocationList::AddEntry(*entryTemplate->GetNode(), *list->GetNode(), entry))
            continue;
        LocationList::SetPlainText(entry.name, location.projectName);
        // Beam entries show just a name, so unlike the bridge panel's entries they keep a fixed
        // height.
        entry.content->GetNode()->SetActive(false);
        if (!entry.toggle)
            continue;
        entry.toggle->SetGroup(ToggleGroup_Content.Get());
        engine::Handle<engine::ui::Toggle> toggle(entry.toggle);
        // The listener gets the toggle as a handle too; if the entry has been destroyed,
        // OnEntryChanged receives null and returns.
        entry.toggle->onValueChanged.AddListener([self, toggle](bool isOn) {
            if (UI_BIMBeam* panel = self.Get())
                panel->OnEntryChanged(toggle.Get(), isOn);
        });
        // Activated and recorded only after the group and listener are set. An entry without a
        // toggle never gets here and stays hidden.
        entry.node->SetActive(true);
        m_DictLocationToggle.emplace_back(toggle, location);
    }
}

void UI_BIMBeam::OnEntryChanged(engine::ui::Toggle* toggle, bool isOn)
{
    if (!toggle)
        return;
    // From the first change on, the group keeps one entry selected: clicking the selected entry no
    // longer turns it off.
    if (engine::ui::ToggleGroup* group = ToggleGroup_Content.Get())
        group->SetAllowSwitchOff(false);
    if (engine::Node* selected = toggle->GetNode()->FindChild("Image_Selected"))
        if (engine::ui::RectTransform* rect = engine::ui::RectTransform::Of(selected))
            engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    // Moving from one entry to another changes both toggles; only the one turned on may send a
    // location.
    if (!isOn)
        return;
    for (const auto& [handle, location] : m_DictLocationToggle)
        if (handle.Get() == toggle) {
            // Sends a copy, so a receiver can keep it after the list has been rebuilt.
            SendEvent(QEventID::ChangeBeamLocation, std::make_shared<BIMBeamLocationData>(location));
            return;
        }
}

// Filters the storage beds by a plain substring of their name and leaves entries of other bed
// types as they are. With "30", a bed named "A30" stays and "A25" is hidden; an empty length
// matches every name and shows all storage beds.
void UI_BIMBeam::SwitchStoreRoot(const std::string& length)
{
    for (const auto& [handle, location] : m_DictLocationToggle)
        if (engine::ui::Toggle* toggle = handle.Get(); toggle && location.bedType == BedType::Store)
            toggle->GetNode()->SetActive(location.projectName.find(length) != std::string::npos);
}

// The location pointers point into m_DictLocationToggle, so they are valid only until the next
// RefreshLocations or OnClose.
std::vector<std::pair<engine::ui::Toggle*, const BIMBeamLocationData*>> UI_BIMBeam::Entries() const
{
    std::vector<std::pair<engine::ui::Toggle*, const BIMBeamLocationData*>> entries;
    for (const auto& [handle, location] : m_DictLocationToggle)
        if (engine::ui::Toggle* toggle = handle.Get())
            entries.emplace_back(toggle, &location);
    return entries;
}

void UI_BIMBeam::OnClick_Back()
{
    CloseSelf();
    SendEvent(QEventID::ChangeFSMState, XFSMStateData::Allocate(XFSMState::GIS, true));
}

void UI_BIMBeam::OnClose()
{
    // Stops the slide, so it does not go on moving the list of a closed panel.
    m_Slide.Kill();
    for (auto& [toggle, location] : m_DictLocationToggle)
        if (engine::ui::Toggle* t = toggle.Get())
            LocationList::DestroyEntry(t->GetNode());
    m_DictLocationToggle.clear();
}
