/*
 * Runs the bridge's side panel: a header for the whole unit and a sliding list with one entry per
 * sub-project. RefreshProjectPanel fills the header, and RefreshSubProjectLocation joins the
 * locations from OnInit with the progress records and rebuilds the list. Entries are keyed by
 * bridge_project_id in m_DictLocationToggle. A click and APIChangeBridgeLocation both work through
 * the entry's toggle, so both end in OnEntryChanged, which sends the events.
 */
#include "UI_BIMBridge.h"

#include "BIMBridgeView.h"

#include "app/APICommandData.h"
#include "app/GlobalSetting.h"
#include "app/GlobalUtility.h"
#include "app/LocalizedText.h"
#include "app/XFSMStateData.h"

#include "framework/ClassExtention.h"
#include "framework/QEventID.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/LayoutRebuilder.h"

void UI_BIMBridge::ClearUIComponents()
{
    m_Data.reset();
    for (auto* handle : { &Button_Hide, &Button_Show, &Button_Progress, &Button_Back })
        handle->Reset();
    for (auto* handle : { &Text_ProjectName, &Text_Pile, &Text_Length, &Text_Name, &Text_Content })
        handle->Reset();
    for (auto* handle : { &Location, &Viewport, &LayoutGourp_Bridge })
        handle->Reset();
    for (auto* handle : { &Toggle_Bridge, &Toggle_Terrain, &Toggle_FullScreen })
        handle->Reset();
    Image_Tips.Reset();
    Image_Selected.Reset();
    Scrollbar_Location.Reset();
    ToggleGroup_Content.Reset();
}

void UI_BIMBridge::OnInit(std::shared_ptr<IUIData> uiData)
{
    m_Data = std::dynamic_pointer_cast<UI_BIMBridgeData>(uiData);
    if (ClassExtention::IsNull<UI_BIMBridgeData>(m_Data))
        return;
    if (LayoutGourp_Bridge)
        ToggleGroup_Content = LayoutGourp_Bridge->GetNode()->GetComponent<engine::ui::ToggleGroup>();
    if (engine::ui::Toggle* entry = Toggle_Bridge.Get()) {
        // Taken out of the list because AddLocations destroys everything under it, and the
        // template must survive for the next rebuild.
        entry->GetNode()->SetParent(GetNode(), false);
        entry->GetNode()->SetActive(false);
    }
    bShow(true);
    // Listeners hold a handle instead of this, so one that outlives the panel finds null and does
    // nothing.
    engine::Handle<UI_BIMBridge> self(this);
    LocationList::Slide::BindButtons(Button_Show.Get(), Button_Hide.Get(), [self](bool show) {
        if (UI_BIMBridge* panel = self.Get())
            panel->bShow(show);
    });
    if (Toggle_FullScreen)
        Toggle_FullScreen->GetNode()->SetActive(false);
}

// Each control's listeners are removed before the new one is added, so registering again does not
// double the events.
void UI_BIMBridge::RegisterUIEvent()
{
    engine::Handle<UI_BIMBridge> self(this);
    if (Toggle_Terrain) {
        Toggle_Terrain->onValueChanged.RemoveAllListeners();
        Toggle_Terrain->onValueChanged.AddListener([self](bool isOn) {
            if (UI_BIMBridge* panel = self.Get())
                panel->OnValueChanged_ShowTerrain(isOn);
        });
    }
    if (Toggle_FullScreen) {
        Toggle_FullScreen->onValueChanged.RemoveAllListeners();
        Toggle_FullScreen->onValueChanged.AddListener([self](bool isOn) {
            if (UI_BIMBridge* panel = self.Get())
                panel->OnValueChanged_FullScreen(isOn);
        });
    }
    if (Button_Back) {
        Button_Back->onClick.RemoveAllListeners();
        Button_Back->onClick.AddListener([self] {
            if (UI_BIMBridge* panel = self.Get())
                panel->OnClick_Back();
        });
    }
}

void UI_BIMBridge::OnOpen(std::shared_ptr<IUIData>)
{
    if (Toggle_FullScreen)
        Toggle_FullScreen->SetIsOn(app::GlobalSetting::bFullScreen() != 0);
}

void UI_BIMBridge::bShow(bool value)
{
    m_Slide.Set(value, Location.Get(), Button_Show.Get(), Button_Hide.Get());
}

void UI_BIMBridge::OnValueChanged_ShowTerrain(bool isOn)
{
    // The flag is inverted: on sends 0 and off sends 1, the reverse of the full-screen event
    // below.
    SendEvent(QEventID::ShowTerrain, isOn ? 0 : 1);
}

void UI_BIMBridge::OnValueChanged_FullScreen(bool isOn)
{
    SendEvent(QEventID::SwitchFullScreen, isOn ? 1 : 0);
}

void UI_BIMBridge::OnClick_Back()
{
    CloseSelf();
    SendEvent(QEventID::ChangeFSMState, XFSMStateData::Allocate(XFSMState::GIS, true));
}

// Null data leaves the header, the stored unit id and the progress button as they were.
void UI_BIMBridge::RefreshProjectPanel(const QueryUnitUnionResult* data)
{
    if (!data)
        return;
    LocationList::SetPlainText(Text_ProjectName.Get(), data->unit_name);
    // The prefix goes before both ends: "K" with "12+300" and "15+800" reads "K12+300 - K15+800".
    LocationList::SetPlainText(Text_Pile.Get(),
        data->pile_prefix + data->pile_start_string + " - " + data->pile_prefix + data->pile_end_string);
    LocationList::SetPlainText(Text_Length.Get(),
        GetText("总长度：") + app::GlobalUtility::FloatToString(app::GlobalUtility::Round(data->pile_length, 3))
            + GetText("米"));
    // The listener below reads this member at the time of the click, so the reply names the unit
    // of the latest refresh.
    m_UnitId = data->unit_id;
    if (Button_Progress) {
        // Replaced on every refresh, so one click sends one reply.
        Button_Progress->onClick.RemoveAllListeners();
        engine::Handle<UI_BIMBridge> self(this);
        Button_Progress->onClick.AddListener([self] {
            if (UI_BIMBridge* panel = self.Get())
                panel->SendEvent(QEventID::SendCommand,
                    APICommandData::Allocate(APICommand::ShowBridgeProgressSummary, QBody(std::to_string(panel->m_UnitId))));
        });
    }
}

// Matches each location to a progress record by name. A location without a record gets no entry,
// so the list can be shorter than arrayBridgeLocationData; its order is kept.
void UI_BIMBridge::RefreshSubProjectLocation(const BIMBridgeProgressDict* dict)
{
    if (!dict) {
        engine::LogError("Sub project progress data dictionary is null!");
        return;
    }
    if (!m_Data)
        return;
    std::vector<std::shared_ptr<BIMBridgeLocationData>> list;
    for (BIMBridgeLocationData& location : m_Data->arrayBridgeLocationData) {
        const QueryBridgeBimSchemeResult* record = dict->results.get(location.name);
        if (!record)
            continue;
        // The record is copied, so the entries do not depend on the dictionary afterwards. The
        // copy is stored in the panel's own data, and the location pushed to the list shares it.
        location.subProjectData = std::make_shared<QueryBridgeBimSchemeResult>(*record);
        list.push_back(std::make_shared<BIMBridgeLocationData>(location));
    }
    AddLocations(list);
}

// Replaces the whole list. Tracked entries go first, then whatever else is under the layout, such
// as incomplete copies. The map must be empty before the loop, or AddLocation would reject the
// same ids as duplicates.
void UI_BIMBridge::AddLocations(const std::vector<std::shared_ptr<BIMBridgeLocationData>>& list)
{
    for (auto& [id, entry] : m_DictLocationToggle)
        if (engine::ui::Toggle* toggle = entry.toggle.Get())
            LocationList::DestroyEntry(toggle->GetNode());
    m_DictLocationToggle.clear();
    if (LayoutGourp_Bridge)
        LocationList::DestroyEntries(LayoutGourp_Bridge->GetNode());
    for (const std::shared_ptr<BIMBridgeLocationData>& location : list)
        AddLocation(location);
}

void UI_BIMBridge::AddLocation(const std::shared_ptr<BIMBridgeLocationData>& data)
{
    if (!data || !data->subProjectData)
        return;
    const QueryBridgeBimSchemeResult& record = *data->subProjectData;
    // The first entry with an id wins. The test comes before the template is copied, so a
    // duplicate leaves no stray node in the list.
    if (m_DictLocationToggle.count(record.bridge_project_id)) {
        engine::LogError(
            "Can not add the same id sub project to bridge location list. " + std::to_string(record.bridge_project_id));
        return;
    }
    engine::ui::Toggle* entryTemplate = Toggle_Bridge.Get();
    engine::ui::RectTransform* list = LayoutGourp_Bridge.Get();
    if (!entryTemplate || !list)
        return;
    LocationList::Entry entry;
    if (!LocationList::AddEntry(*entryTemplate->GetNode(), *list->GetNode(), entry))
        return;
    LocationList::SetPlainText(entry.name, record.bridge_project_name);
    // The details are filled in now but stay hidden until the entry is turned on.
    entry.content->GetNode()->SetActive(false);
    // Three lines: start, end and length. Untranslated, prefix "K" with "1+200", "1+900" and
    // length "700" gives "起：K1+200", "止：K1+900" and "总长度：700米".
    LocationList::SetPlainText(entry.content,
        GetText("起") + "：" + record.bridge_project_pile_prefix + record.sub_proj_pile_start_string + "\n" + GetText("止")
            + "：" + record.bridge_project_pile_prefix + record.sub_proj_pile_end_string + "\n" + GetText("总长度：")
            + record.bridge_unit_pile_length + GetText("米"));
    if (!entry.toggle)
        return;
    entry.toggle->SetGroup(ToggleGroup_Content.Get());
    engine::Handle<UI_BIMBridge> self(this);
    // The listener keeps the id, not the entry, and looks it up on each call; an event for an
    // entry already removed finds nothing.
    const int id = record.bridge_project_id;
    entry.toggle->onValueChanged.AddListener([self, id](bool isOn) {
        if (UI_BIMBridge* panel = self.Get())
            panel->OnEntryChanged(id, isOn);
    });
    entry.node->SetActive(true);
    // Recorded last, so a toggle change raised during the setup above is ignored: OnEntryChanged
    // does not know the id yet.
    m_DictLocationToggle[id] = LocationEntry { entry.toggle, data };
}

// Unfolds or folds an entry and, when it is turned on, reports it. Switching from one entry to
// another calls this for both, and the one turned off returns before any event is sent.
void UI_BIMBridge::OnEntryChanged(int bridgeProjectId, bool isOn)
{
    auto it = m_DictLocationToggle.find(bridgeProjectId);
    engine::ui::Toggle* toggle = it != m_DictLocationToggle.end() ? it->second.toggle.Get() : nullptr;
    if (!toggle)
        return;
    // Once an entry has been chosen, a click on it can no longer leave the list without a
    // selection.
    if (engine::ui::ToggleGroup* group = ToggleGroup_Content.Get())
        group->SetAllowSwitchOff(false);
    engine::Node* selected = toggle->GetNode()->FindChild("Image_Selected");
    engine::Node* content = selected ? selected->FindChild("Text_Content") : nullptr;
    // Shown or hidden before the layout rebuild, since the rebuild has to measure the entry in its
    // new state.
    if (content)
        content->SetActive(isOn);
    // Rebuilt at once instead of later in the frame, because the height of the details is read
    // below.
    if (engine::ui::RectTransform* rect = selected ? engine::ui::RectTransform::Of(selected) : nullptr)
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    if (!isOn) {
        // Folds the entry back to the height of its name row.
        LocationList::SetHeight(toggle->GetNode(), DEFAULT_CONTENT_HEIGHT);
        return;
    }
    // Sends a copy of the location. The data pointer is not null here, as AddLocation records no
    // entry without it.
    SendEvent(QEventID::ChangeBridgeLocation, std::make_shared<BIMBridgeLocationData>(*it->second.data));
    auto* contentRect = content ? engine::ui::RectTransform::Of(content) : nullptr;
    // The name row plus the details: details 66 high give 66 + 80 = 146. Without a details node
    // the entry stays at 80.
    LocationList::SetHeight(toggle->GetNode(), (contentRect ? contentRect->rect().height : 0.0f) + DEFAULT_CONTENT_HEIGHT);
    SendEvent(QEventID::SendCommand,
        APICommandData::Allocate(APICommand::ShowSubBridgeProgressSummary, QBody(std::to_string(bridgeProjectId))));
}

// Selects an entry on request from outside. It does not send the events itself: turning the toggle
// on runs the listener, as a click would. An unknown id is logged and changes nothing.
void UI_BIMBridge::APIChangeBridgeLocation(int id)
{
    engine::ui::Toggle* toggle = Entry(id);
    if (!toggle) {
        engine::LogError("Can not find bridge location id. " + std::to_string(id));
        return;
    }
    // The scrollbar runs against the list order, so the ratio is reversed: 0 sets the bar to 1,
    // and 0.25 sets it to 0.75.
    if (Scrollbar_Location)
        Scrollbar_Location->SetValue(1.0f - GetPositionRatio(toggle->GetNode()));
    toggle->SetIsOn(true);
}

// Null both for an unknown id and for an entry whose toggle has been destroyed, so callers need
// just one test.
engine::ui::Toggle* UI_BIMBridge::Entry(int bridgeProjectId) const
{
    auto it = m_DictLocationToggle.find(bridgeProjectId);
    return it == m_DictLocationToggle.end() ? nullptr : it->second.toggle.Get();
}

void UI_BIMBridge::OnClose()
{
    // Ends a slide in progress before the entries go. The data stays until ClearUIComponents, but
    // the list is empty until the next RefreshSubProjectLocation.
    m_Slide.Kill();
    for (auto& [id, entry] : m_DictLocationToggle)
        if (engine::ui::Toggle* toggle = entry.toggle.Get())
            LocationList::DestroyEntry(toggle->GetNode());
    m_DictLocationToggle.clear();
}
