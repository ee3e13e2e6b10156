/*
 * Shows the structures of a query result as editable rows and sends the user's choices as events.
 * Refresh keeps the result and builds one row per record; the row callbacks hold weak references
 * to the records, so the stored result is what this panel contributes to keeping them alive. Name
 * and pile edits write straight into the shared records, while selecting, detail and adding send
 * JSON text and deleting sends the record itself. The row template and the toggle group must be
 * set up by OnInit before the first Refresh.
 */
#include "UI_SimStructure.h"

#include "app/APICommandData.h"
#include "app/CommandText.h"
#include "app/GlobalUtility.h"

#include "framework/ClassExtention.h"
#include "framework/EventTriggerListener.h"
#include "framework/QEventID.h"
#include "framework/XCommonUtility.h"

#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITween.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace {

void SetShown(engine::ui::Button* button, bool shown)
{
    if (button)
        button->GetNode()->SetActive(shown);
}

// The input field on the first child of the row's node of that name.
engine::ui::InputField* FieldOf(engine::Node* row, const char* name)
{
    // The row itself must not be null; a missing node, child or component gives null, which
    // callers test.
    engine::Node* holder = row->FindChild(name);
    engine::Node* first = holder && holder->ChildCount() > 0 ? holder->GetChild(0) : nullptr;
    return first ? first->GetComponent<engine::ui::InputField>() : nullptr;
}

std::string RecordJson(const QuerySimStructureData& record)
{
    return CommandText::Dump(WriteJsonRecord(record));
}

} // namespace

void UI_SimStructure::ClearUIComponents()
{
    m_UIData.reset();
    for (auto* button : { &Button_Hide, &Button_Show, &Button_New, &Button_SaveScene, &Button_LoadScene,
             &Button_ResetScene, &Button_ChangeScene })
        button->Reset();
    ScrollView_Location.Reset();
    LayoutGourp_Content.Reset();
    Toggle_Loaction.Reset();
    m_ToggleGroup.Reset();
}

void UI_SimStructure::OnInit(std::shared_ptr<IUIData>)
{
    // Fetched before any row exists, because AddRow puts each row's toggle into this group.
    if (LayoutGourp_Content)
        m_ToggleGroup = LayoutGourp_Content->GetNode()->GetComponent<engine::ui::ToggleGroup>();
    Slide(true);
    engine::Handle<UI_SimStructure> self(this);
    auto wire = [self](engine::ui::Button* button, auto action) {
        if (!button)
            return;
        // Clears every listener on the button, so a repeated OnInit doesn't make one click act
        // twice.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([self, action] {
            if (UI_SimStructure* panel = self.Get())
                action(*panel);
        });
    };
    wire(Button_Show.Get(), [](UI_SimStructure& panel) { panel.Slide(true); });
    wire(Button_Hide.Get(), [](UI_SimStructure& panel) { panel.Slide(false); });
    wire(Button_New.Get(), [](UI_SimStructure& panel) { panel.NewStructure(); });
    if (Toggle_Loaction) {
        // Keeps the template outside the content node, whose children Refresh destroys. It stays
        // inactive, and AddRow activates each copy.
        Toggle_Loaction->GetNode()->SetParent(GetNode(), false);
        Toggle_Loaction->GetNode()->SetActive(false);
    }
    wire(Button_SaveScene.Get(), [](UI_SimStructure& panel) { panel.SendEvent(QEventID::SimSaveScene); });
    wire(Button_ResetScene.Get(), [](UI_SimStructure& panel) { panel.SendEvent(QEventID::SimResetScene); });
    wire(Button_LoadScene.Get(), [](UI_SimStructure& panel) { panel.SendEvent(QEventID::SimLoadScene); });
    wire(Button_ChangeScene.Get(), [](UI_SimStructure& panel) { panel.SendEvent(QEventID::SimChangeScene); });
    SetShown(Button_LoadScene.Get(), false);
    SetShown(Button_ChangeScene.Get(), false);
}

void UI_SimStructure::Slide(bool show)
{
    // Repeating the present state does nothing, so neither the tween nor the buttons are touched.
    if (show == m_bShow)
        return;
    m_bShow = show;
    // Stops a slide still under way, so that two tweens don't pull the panel in opposite
    // directions. The new one changes x and keeps the current y.
    m_Tweener.Kill();
    if (engine::ui::RectTransform* rect = engine::ui::RectTransform::Of(GetNode()))
        m_Tweener = engine::ui::UITween::AnchoredPosition(
            rect, { show ? POSITION_SHOW : POSITION_HIDE, rect->anchoredPosition().y }, durationAnim);
    if (!show)
        if (engine::ui::ToggleGroup* group = m_ToggleGroup.Get()) {
            // Hiding the panel leaves no row selected. Switching off stays allowed afterwards, as
            // Slide doesn't turn it back when the panel is shown again.
            group->SetAllowSwitchOff(true);
            group->SetAllTogglesOff();
        }
    SetShown(Button_Show.Get(), !show);
    SetShown(Button_Hide.Get(), show);
}

std::vector<engine::Node*> UI_SimStructure::Rows() const
{
    std::vector<engine::Node*> rows;
    // Skips handles whose node is gone. The returned pointers are good only until the rows are
    // next destroyed, so they shouldn't be kept across a Refresh.
    for (const auto& row : m_Rows)
        if (engine::Node* node = row.Get())
            rows.push_back(node);
    return rows;
}

void UI_SimStructure::Refresh(const std::shared_ptr<QuerySimStructureResult>& content)
{
    // A null result keeps the present list, whereas a result with no structures empties it.
    if (!content)
        return;
    // Keeping the result matters beyond this call: once the last owner lets a record go, the weak
    // references in its row expire and edits there do nothing.
    m_Content = content;
    if (LayoutGourp_Content)
        for (engine::Node* child : LayoutGourp_Content->GetNode()->Children()) {
            // An inactive child takes no room in the layout forced below, even if its destruction
            // comes later.
            child->SetActive(false);
            ObjectExtension::DestroySelf(child);
        }
    m_Rows.clear();
    for (const auto& structure : content->simStructureData)
        if (structure)
            AddRow(structure);
    if (LayoutGourp_Content)
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*LayoutGourp_Content);
}

void UI_SimStructure::SendRecordCommand(QEventID id, int command, const QuerySimStructureData* record)
{
    // The record is turned into text here, so later edits don't alter a command already sent. A
    // null record gives an empty body.
    SendEvent(id, QBody(APICommandData::Allocate(APICommand(command), record ? QBody(RecordJson(*record)) : QBody())));
}

// Copies the template and fills the copy in silence: values are set without notifying and the
// toggle's own listener is added last, so building the list sends no selection. Parts missing from
// the template are skipped one by one, but a copy without a toggle stays in m_Rows with nothing
// filled in.
void UI_SimStructure::AddRow(const std::shared_ptr<QuerySimStructureData>& structure)
{
    if (!Toggle_Loaction || !LayoutGourp_Content)
        return;
    engine::Node* row = engine::Instantiate(*Toggle_Loaction->GetNode(), LayoutGourp_Content->GetNode());
    if (!row)
        return;
    row->SetName(Toggle_Loaction->GetNode()->GetName());
    row->SetActive(true);
    m_Rows.emplace_back(row);
    auto* toggle = row->GetComponent<engine::ui::Toggle>();
    if (!toggle)
        return;
    toggle->SetIsOnWithoutNotify(false);
    toggle->SetGroup(m_ToggleGroup.Get());
    const engine::Handle<engine::ui::Toggle> rowToggle(toggle);
    // Weak, so that a row's callbacks don't prolong the life of a record that a later Refresh has
    // replaced.
    const std::weak_ptr<QuerySimStructureData> weak = structure;
    engine::Handle<UI_SimStructure> self(this);
    // Shared by the row's inputs: working in any of them selects the row they belong to.
    auto switchOn = [rowToggle] {
        if (engine::ui::Toggle* t = rowToggle.Get())
            t->SetIsOn(true);
    };
    auto onSelect = [switchOn](engine::Node*) { switchOn(); };

    if (engine::Node* title = row->FindChild("Text_ProjectName"))
        if (auto* text = title->GetComponent<engine::ui::Text>())
            text->SetText(structure->unit_project_name);
    if (engine::ui::InputField* name = FieldOf(row, "ProjectName")) {
        name->SetTextWithoutNotify(structure->unit_project_name);
        EventTriggerListener::Get(name->GetNode())->onSelect = onSelect;
        // Writes the shared record only; no event is sent for a new name.
        name->onEndEdit.AddListener([weak](const std::string& text) {
            if (auto record = weak.lock())
                record->unit_project_name = text;
        });
    }
    if (engine::Node* dropdownNode = row->FindChild("Dropdown")) {
        if (auto* dropdown = dropdownNode->GetComponent<engine::ui::Dropdown>()) {
            // The list counts from 0 and the type from 1: type 1 shows entry 0, and picking entry
            // 2 sends 3.
            dropdown->SetValueWithoutNotify(int(structure->type) - 1);
            EventTriggerListener::Get(dropdownNode)->onSelect = onSelect;
            dropdown->onValueChanged.AddListener([self](int index) {
                // The event carries the type number alone, without the record it is meant for;
                // selecting the dropdown has switched its row on through onSelect.
                if (UI_SimStructure* panel = self.Get())
                    panel->SendEvent(QEventID::SimChangeStructureType, QBody(index + 1));
            });
        }
        if (engine::Node* remove = dropdownNode->FindChild("Button_Delete"))
            if (auto* button = remove->GetComponent<engine::ui::Button>())
                button->onClick.AddListener([self, weak] {
                    UI_SimStructure* panel = self.Get();
                    // Locking gives a shared pointer that travels in the event, so the record
                    // outlives its removal from a list while the body exists.
                    if (auto record = weak.lock(); panel && record)
                        panel->SendEvent(QEventID::SimRemoveStructure, QBody(record));
                });
    }
    using Pile = std::pair<const char*, float QuerySimStructureData::*>;
    // One loop serves both pile fields, with a member pointer naming the float to read and write.
    for (const Pile& pile : { Pile { "StartPile", &QuerySimStructureData::startPile },
             Pile { "EndPile", &QuerySimStructureData::endPile } }) {
        float QuerySimStructureData::*member = pile.second;
        engine::ui::InputField* field = FieldOf(row, pile.first);
        if (!field)
            continue;
        field->SetTextWithoutNotify(app::GlobalUtility::FloatToString(structure.get()->*member));
        EventTriggerListener::Get(field->GetNode())->onSelect = onSelect;
        // Selects the row first, even when the text is then ignored. "12.5" is stored, empty text
        // leaves the old value, and text that isn't a number is logged without changing the
        // record. A valid number whose record is gone is dropped silently.
        field->onEndEdit.AddListener([switchOn, weak, member](const std::string& text) {
            switchOn();
            if (text.empty())
                return;
            auto record = weak.lock();
            if (std::optional<float> value = CommandText::ParseFloat(text); value && record)
                record.get()->*member = *value;
            else if (!value)
                engine::LogError(PARSE_ERROR + text);
        });
    }
    if (engine::Node* detail = row->FindChild("Button_Detail"))
        if (auto* button = detail->GetComponent<engine::ui::Button>())
            button->onClick.AddListener([self, weak, switchOn] {
                // Comes first, so that a row that was off sends its select command ahead of the
                // detail command.
                switchOn();
                UI_SimStructure* panel = self.Get();
                if (auto record = weak.lock(); panel && record)
                    panel->SendRecordCommand(
                        QEventID::SendCommand, int(APICommand::APISimEditStructureDetail), record.get());
            });
    toggle->onValueChanged.AddListener([self, weak](bool on) {
        UI_SimStructure* panel = self.Get();
        if (!panel)
            return;
        auto record = weak.lock();
        // Switching off, or a record that is gone, sends the select command with an empty body.
        panel->SendRecordCommand(QEventID::ExecuteCommandInternal, int(APICommand::APISimSelectStructure),
            on && record ? record.get() : nullptr);
    });
}

// Builds a record whose id and tag are not yet in the given content; null content means nothing is
// taken. At 12.7 seconds the id starts at 12 and the tag's stamp at 12.7. If ids 12 and 13 are
// taken the id becomes 14, and if the tag is taken the stamp goes on to 13.7. The two are searched
// separately, so their numbers can drift apart.
std::shared_ptr<QuerySimStructureData> UI_SimStructure::MakeNewStructure(
    double seconds, const QuerySimStructureResult* content)
{
    auto taken = [content](auto test) {
        // Null entries are passed over, as in Refresh.
        if (content)
            for (const auto& structure : content->simStructureData)
                if (structure && test(*structure))
                    return true;
        return false;
    };
    auto record = std::make_shared<QuerySimStructureData>();
    int id = int(std::trunc(seconds));
    while (taken([id](const QuerySimStructureData& s) { return s.unit_project_id == id; }))
        ++id;
    float stamp = float(seconds);
    std::string tag = NEW_STRUCTURE_NAME + app::GlobalUtility::FloatToString(stamp);
    while (taken([&tag](const QuerySimStructureData& s) { return s.unit_project_tag == tag; })) {
        stamp += 1.0f;
        tag = NEW_STRUCTURE_NAME + app::GlobalUtility::FloatToString(stamp);
    }
    record->unit_project_id = id;
    record->unit_project_tag = tag;
    record->unit_project_name = tag;
    record->extensionParams = NEW_STRUCTURE_EXTENSION;
    return record;
}

void UI_SimStructure::NewStructure()
{
    // The record isn't put into m_Content or given a row; it lives just long enough to be written
    // into the command, and the list changes through a later Refresh.
    const auto record = MakeNewStructure(GetNode()->GetWorld().Time().RealTime(), m_Content.get());
    SendRecordCommand(QEventID::ExecuteCommandInternal, int(APICommand::APISimAddStructure), record.get());
}

void UI_SimStructure::OnClose()
{
    // Ends a running slide, so that it doesn't go on moving a closed panel.
    m_Tweener.Kill();
    // Releases the panel's hold on the records; rows whose records have no other owner stop
    // editing or sending them.
    m_Content.reset();
    m_Rows.clear();
}
