/*
 * Runs the editor's bar of building items. Each item is a copy of its type's template, and its
 * record is kept in m_BuildUIDic under the building id. Dragging an item takes m_DragLock and
 * sends LoadPlaceBuilding; the answer arrives as a placed or cancelled event and goes through
 * ChangeUIBtnState, which updates the item and frees the lock. m_TempList collects the ids placed
 * in the session, so that a cancel can turn them back. A save's answer moves items from temporary
 * to final ids.
 */
#include "UI_BuildingEditorGroup.h"

#include "SavedIdRenames.h"

#include "app/AlertDiaglogCmd.h"

#include "framework/JsonRecord.h"
#include "framework/LocalizationManager.h"

#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace {

// Without a localization manager the key itself is shown, which is why the keys are readable text.
std::string Localized(const std::string& key)
{
    LocalizationManager* localization = LocalizationManager::Instance();
    return localization ? localization->GetText(key) : key;
}

// A missing node or label is ignored, so callers can pass the result of Find unchecked.
void SetText(engine::Node* node, const std::string& text)
{
    if (auto* label = node ? node->GetComponent<engine::ui::Text>() : nullptr)
        label->SetText(text);
}

// Returns null for a type outside 101 to 105; check it before building a string from it.
const char* TypeLabel(int type)
{
    switch (type) {
    case 101: return "项目部";
    case 102: return "拌合站";
    case 103: return "钢筋加工场";
    case 104: return "材料库房";
    case 105: return "炸药库房";
    default: return nullptr;
    }
}

} // namespace

void UI_BuildingEditorGroup::OnAwake()
{
    UIPanel::OnAwake();
    RegisterHandlers(true);
}

// The two lists must name the same events: one that is only in the first would stay registered
// after OnClose.
void UI_BuildingEditorGroup::RegisterHandlers(bool on)
{
    using P = UI_BuildingEditorGroup;
    if (on) {
        RegisterEvent<&P::AddNewBuildItem>(QEventID::AddNewBuildItem);
        RegisterEvent<&P::PlaceBuildingOnGround>(QEventID::PlaceBuildingOnGround);
        RegisterEvent<&P::CancleMovingBuilding>(QEventID::CancleMovingBuilding);
        RegisterEvent<&P::CanclePlaceBuilding>(QEventID::CanclePlaceBuilding);
        RegisterEvent<&P::GetUnFinishedBuildList>(QEventID::GetUnFinishedBuildList);
        RegisterEvent<&P::OnSaveBuildingsData>(QEventID::OnSaveBuildingsData);
        return;
    }
    UnRegisterEvent<&P::AddNewBuildItem>(QEventID::AddNewBuildItem);
    UnRegisterEvent<&P::PlaceBuildingOnGround>(QEventID::PlaceBuildingOnGround);
    UnRegisterEvent<&P::CancleMovingBuilding>(QEventID::CancleMovingBuilding);
    UnRegisterEvent<&P::CanclePlaceBuilding>(QEventID::CanclePlaceBuilding);
    UnRegisterEvent<&P::GetUnFinishedBuildList>(QEventID::GetUnFinishedBuildList);
    UnRegisterEvent<&P::OnSaveBuildingsData>(QEventID::OnSaveBuildingsData);
}

// Only the bound controls are let go; the item records in m_BuildUIDic stay.
void UI_BuildingEditorGroup::ClearUIComponents()
{
    SaveBtn.Reset();
    CancleBtn.Reset();
    GJJGC.Reset();
    CLKF.Reset();
    ZYKF.Reset();
    XMB.Reset();
    BHZ.Reset();
    Content.Reset();
}

void UI_BuildingEditorGroup::LabelButtons()
{
    if (engine::ui::Button* save = SaveBtn.Get())
        SetText(save->GetNode()->Find("Text"), Localized("保存"));
    if (engine::ui::Button* cancel = CancleBtn.Get())
        SetText(cancel->GetNode()->Find("Text"), Localized("取消"));
}

void UI_BuildingEditorGroup::OnInit(std::shared_ptr<IUIData>)
{
    if (engine::ui::Button* save = SaveBtn.Get())
        save->onClick.AddListener(*this, [this] { OnSave(); });
    if (engine::ui::Button* cancel = CancleBtn.Get())
        cancel->onClick.AddListener(*this, [this] { OnCancle(); });
    LabelButtons();
}

void UI_BuildingEditorGroup::OnClose()
{
    RegisterHandlers(false);
    m_BuildUIDic.clear();
    m_TempList.clear();
}

void UI_BuildingEditorGroup::OnDisable()
{
    // A drag that never got its answer must not lock the next editor session.
    m_DragLock = false;
}

void UI_BuildingEditorGroup::OnSystemLanguageChanged(LanguageId)
{
    for (const auto& [id, item] : m_BuildUIDic) {
        engine::Node* node = item.Item.Get();
        if (!node)
            continue;
        engine::Node* label = node->Find("Btn/BuildName");
        if (!label || !label->GetComponent<engine::ui::Text>()) {
            engine::LogError("buildNameTra is null!");
            continue;
        }
        // An item whose type has no label keeps the text it already shows.
        if (const char* text = TypeLabel(item.BuildType))
            SetText(label, Localized(text));
    }
    LabelButtons();
}

// Rebuilds the bar from scratch. The old items go before the response is examined, so a body of
// another type leaves the bar empty. The nodes are destroyed ahead of the clear because their
// handles are in the map.
void UI_BuildingEditorGroup::RefreshUIData(const QBody& data)
{
    for (const auto& [id, item] : m_BuildUIDic)
        if (engine::Node* node = item.Item.Get())
            GetWorld().Destroy(node);
    m_BuildUIDic.clear();
    const auto* response = data.As<QueryProjectLibraryProposedStructuresResponse>();
    if (!response) {
        engine::LogError("UI_BuildingEditorGroup QueryProjectLibraryProposedStructuresListResponse is null");
        return;
    }
    // Two ids are passed: the bim flag becomes StructuresID, while proposed_structures_id becomes
    // the item's key. A status of 1 means the building is already placed.
    for (const QueryProjectLibraryProposedStructuresResult& r : response->result)
        CreateBuildItem(r.proposed_structures_bim_flag, r.bim_structure_type, r.bim_structure_name,
            r.proposed_structures_bim_tag, r.proposed_structures_status, r.proposed_structures_id, 0, 0, false, "");
}

// Sets the alpha instead of multiplying it, so dimming twice looks the same as once. With a
// disabled colour of alpha 0.3 both images keep their red, green and blue and get alpha 0.3;
// without a Button the alpha is 0.5. Undimming writes opaque white, whatever the colour was
// before.
void UI_BuildingEditorGroup::SetDimmed(const BuildItemUI& item, bool dimmed)
{
    engine::ui::Button* button = item.BuildBtn.Get() ? item.BuildBtn.Get()->GetComponent<engine::ui::Button>() : nullptr;
    const float alpha = button ? button->colors.disabledColor.w : 0.5f;
    for (const engine::Handle<engine::Node>& handle : { item.BuildIcron, item.BtnIcron })
        if (auto* image = handle.Get() ? handle.Get()->GetComponent<engine::ui::Image>() : nullptr) {
            engine::Color color = dimmed ? image->color() : engine::Color { 1, 1, 1, 1 };
            color.w = dimmed ? alpha : 1.0f;
            image->SetColor(color);
        }
}

void UI_BuildingEditorGroup::CreateBuildItem(int structuresId, int type, const std::string& name, const std::string& tag,
    int state, int id, int, int, bool atTop, const std::string&)
{
    engine::ui::RectTransform* templ = nullptr;
    switch (type) {
    case 101: templ = XMB.Get(); break;
    case 102: templ = BHZ.Get(); break;
    case 103: templ = GJJGC.Get(); break;
    case 104: templ = CLKF.Get(); break;
    case 105: templ = ZYKF.Get(); break;
    default: break;
    }
    engine::ui::RectTransform* content = Content.Get();
    if (!templ || !content) {
        engine::LogError("生成待建建筑物UI失败 :" + std::to_string(type));
        return;
    }
    engine::Node* copy = engine::Instantiate(*templ->GetNode(), content->GetNode(), false);
    copy->SetActive(true);
    if (atTop)
        copy->SetAsFirstSibling();
    // The template's child order matters from here on: child 0 is the trigger and must carry an
    // EventTrigger, its children 0 and 1 are the icon and the name, and child 1 of the copy is the
    // close button. Reordering a template's children breaks this lookup.
    engine::Node* trigger = copy->ChildCount() > 0 ? copy->GetChild(0) : nullptr;
    if (!trigger || !trigger->GetComponent<engine::ui::EventTrigger>()) {
        engine::LogError("triggerTr is null");
        return;
    }
    engine::Node* icon = trigger->ChildCount() > 0 ? trigger->GetChild(0) : nullptr;
    if (!icon) {
        engine::LogError("buildIcronTr is null");
        return;
    }
    engine::Node* label = trigger->ChildCount() > 1 ? trigger->GetChild(1) : nullptr;
    if (!label) {
        engine::LogError("buildNameTr is null");
        return;
    }
    engine::Node* close = copy->ChildCount() > 1 ? copy->GetChild(1) : nullptr;
    if (!close) {
        engine::LogError("closeTr is null");
        return;
    }
    SetText(label, Localized(name));
    BuildItemUI item;
    item.BuildID = id;
    // Only 1 counts as placed. AddNewBuildItem passes 2, so a host's new item starts out free to
    // drag.
    item.BuildState = state == 1;
    item.BuildType = type;
    item.BuildName = name;
    item.BuildBIMTag = tag;
    item.StructuresID = structuresId;
    // The trigger node is stored twice on purpose of use: as BtnIcron for its image when dimming,
    // and as BuildBtn for its events and button colours.
    item.BtnIcron = trigger;
    item.BuildIcron = icon;
    item.BuildBtn = trigger;
    item.CloseBtn = close;
    item.Item = copy;
    if (item.BuildState) {
        SetDimmed(item, true);
        close->SetActive(false);
    }
    WireItem(item);
    if (m_BuildUIDic.contains(id)) {
        engine::LogError("m_BuildUIDic 数据重复");
        return;
    }
    m_BuildUIDic[id] = std::move(item);
}

// Can be run again on the same item, since earlier callbacks are removed first. The callbacks
// capture the id and not the record, so they look the item up when they fire; after an id changes,
// the item has to be wired again.
void UI_BuildingEditorGroup::WireItem(const BuildItemUI& item)
{
    const int id = item.BuildID;
    if (engine::Node* trigger = item.BuildBtn.Get())
        if (auto* events = trigger->GetComponent<engine::ui::EventTrigger>()) {
            // This empties the whole trigger list, including entries copied from the template,
            // whereas the close button below loses only this panel's listeners.
            events->triggers.clear();
            events->Callback(engine::ui::EventTriggerType::BeginDrag)
                .AddListener(*this, [this, id](engine::ui::BaseEventData&) { OnBeginDragItem(id); });
            events->Callback(engine::ui::EventTriggerType::PointerClick)
                .AddListener(*this, [this, id](engine::ui::BaseEventData&) { OnClickItem(id); });
        }
    if (engine::Node* close = item.CloseBtn.Get())
        if (auto* button = close->GetComponent<engine::ui::Button>()) {
            button->onClick.RemoveListeners(*this);
            button->onClick.AddListener(*this, [this, id] { OnDeleteItem(id); });
        }
}

// Shows an item as placed (dimmed, close button hidden) or free (full colour, close button
// visible). It is the common end of a drag, whatever the outcome.
void UI_BuildingEditorGroup::ChangeUIBtnState(int id, bool placed)
{
    auto found = m_BuildUIDic.find(id);
    if (found == m_BuildUIDic.end()) {
        engine::LogError("建筑物与UI中的ID，不匹配:" + std::to_string(id));
    } else {
        BuildItemUI& item = found->second;
        SetDimmed(item, placed);
        item.BuildState = placed;
        if (engine::Node* close = item.CloseBtn.Get()) {
            close->SetActive(!placed);
            // OnBeginDragItem made the close button unresponsive; a freed item needs it back,
            // while a placed one has it hidden anyway.
            if (!placed)
                if (auto* button = close->GetComponent<engine::ui::Button>())
                    button->SetInteractable(true);
        }
    }
    // Freed even when the id was not found, so that a mismatched answer does not block further
    // drags.
    m_DragLock = false;
}

void UI_BuildingEditorGroup::OnBeginDragItem(int id)
{
    if (m_DragLock) {
        engine::LogInfo("拖拽已经上锁！");
        return;
    }
    engine::LogInfo("buildID :" + std::to_string(id));
    auto found = m_BuildUIDic.find(id);
    // Unknown and placed items leave before the lock is taken; no answer would come to free it.
    if (found == m_BuildUIDic.end() || found->second.BuildState)
        return;
    const BuildItemUI& item = found->second;
    // Taken before the event goes out: if a handler answers within the send, ChangeUIBtnState
    // frees the lock, and setting it afterwards would leave it stuck.
    m_DragLock = true;
    SetDimmed(item, true);
    if (engine::Node* close = item.CloseBtn.Get())
        if (auto* button = close->GetComponent<engine::ui::Button>())
            button->SetInteractable(false);
    engine::LogInfo("发送修建数据 :" + item.BuildBIMTag);
    auto command = std::make_shared<CommandLoadBuild>();
    command->building_id = id;
    command->building_type = item.BuildType;
    command->building_bim_tag = item.BuildBIMTag;
    command->building_structures_id = item.StructuresID;
    SendEvent(QEventID::LoadPlaceBuilding, QBody(command));
}

// Only a placed building can be focused; a click on a free item does nothing.
void UI_BuildingEditorGroup::OnClickItem(int id)
{
    auto found = m_BuildUIDic.find(id);
    if (found != m_BuildUIDic.end() && found->second.BuildState)
        SendEvent(QEventID::FoucsOnFinishedBuild, QBody(id));
}

// Only opens the question; the item is removed in the dialog's callback, and only for the answer
// 1.
void UI_BuildingEditorGroup::OnDeleteItem(int id)
{
    auto found = m_BuildUIDic.find(id);
    auto cmd = std::make_shared<AlertDiaglogCmd>();
    cmd->DialogTitle = "建筑删除";
    cmd->DialogContent = "是否删除" + (found != m_BuildUIDic.end() ? found->second.BuildName : std::string());
    cmd->DialogConfirmTxt = "是";
    cmd->DialogCancelTxe = "否";
    // The answer may come after the bar has closed.
    engine::Handle<UI_BuildingEditorGroup> self(this);
    cmd->DialogCallback = [self, id](int result) {
        UI_BuildingEditorGroup* bar = self.Get();
        if (!bar || result != 1)
            return;
        // Looked up again, because the bar may have been refreshed or the item renamed while the
        // dialog was open.
        auto item = bar->m_BuildUIDic.find(id);
        if (item == bar->m_BuildUIDic.end()) {
            engine::LogError("SaveBtn 并没有找到对应删除的ID ：" + std::to_string(id));
        } else {
            if (engine::Node* node = item->second.Item.Get())
                bar->GetWorld().Destroy(node);
            bar->m_BuildUIDic.erase(item);
        }
        // A host item never reached the back end.
        if (id >= 0)
            bar->SendEvent(QEventID::DeletBuildingData, QBody(std::to_string(id)));
    };
    SendEvent(QEventID::OpenDefaultAlertDialogCmd, QBody(cmd));
}

void UI_BuildingEditorGroup::OnSave()
{
    // The handle lets the code after the send notice that the bar's node is gone, instead of using
    // a stale pointer.
    engine::Handle<engine::Node> bar(GetNode());
    SendEvent(QEventID::ExitBuildingEditorMode, QBody(bar));
    // The placement module hides the bar once it left the editor mode; a refused leave (an
    // overlap) keeps the session, and a later cancel still needs the placed ids.
    if (engine::Node* node = bar.Get(); node && !node->ActiveSelf())
        m_TempList.clear();
}

// Frees every item placed in this session before the event is sent, then hides the bar itself,
// unlike OnSave, which leaves hiding to the receiver. The loop runs over a copy, so a change to
// m_TempList on the way cannot upset it.
void UI_BuildingEditorGroup::OnCancle()
{
    for (int id : std::vector<int>(m_TempList))
        ChangeUIBtnState(id, false);
    m_TempList.clear();
    engine::Handle<engine::Node> bar(GetNode());
    SendEvent(QEventID::CancleBuildingEditorMode, QBody(bar));
    if (engine::Node* node = bar.Get())
        node->SetActive(false);
}

void UI_BuildingEditorGroup::AddNewBuildItem(int, QMsg* msg)
{
    const std::string* text = msg ? msg->Body.As<std::string>() : nullptr;
    CommandAddBuildItem item;
    if (!text || !ParseJsonRecord(*text, item)) {
        engine::LogError("CommandAddBuildItem is null!");
        return;
    }
    // The negated counter gives a temporary id: with m_TempIdenty at 3 the item gets -3 and the
    // next one -4. OnDeleteItem relies on the sign to tell such items from those the back end
    // knows.
    CreateBuildItem(item.building_structures_id, item.building_type, item.building_name, item.building_bim_tag, 2,
        -m_TempIdenty, 0, 0, true, "");
    ++m_TempIdenty;
}

// Remembers the id for a later cancel. An id placed twice is listed twice, which only makes
// OnCancle free the same item again.
void UI_BuildingEditorGroup::PlaceBuildingOnGround(int, QMsg* msg)
{
    const BuildingPlacementInfo* info = msg ? msg->Body.As<BuildingPlacementInfo>() : nullptr;
    if (!info)
        return;
    ChangeUIBtnState(info->BuildingID, true);
    m_TempList.push_back(info->BuildingID);
}

void UI_BuildingEditorGroup::CancleMovingBuilding(int, QMsg* msg)
{
    if (const int* id = msg ? msg->Body.As<int>() : nullptr)
        ChangeUIBtnState(*id, false);
}

// The id stays in m_TempList; a later OnCancle then frees an item that is already free, with the
// same result.
void UI_BuildingEditorGroup::CanclePlaceBuilding(int, QMsg* msg)
{
    if (const BuildingPlacementInfo* info = msg ? msg->Body.As<BuildingPlacementInfo>() : nullptr)
        ChangeUIBtnState(info->BuildingID, false);
}

// Answers through the message itself: copies of the free items are appended to the sender's
// vector, which is not cleared first, so the sender must read it after the event has been handled.
void UI_BuildingEditorGroup::GetUnFinishedBuildList(int, QMsg* msg)
{
    auto* list = msg ? msg->Body.As<std::vector<BuildItemUI>>() : nullptr;
    if (!list) {
        engine::LogError("List<BuildItemUI> unFinishedBuild 为 null!");
        return;
    }
    for (const auto& [id, item] : m_BuildUIDic)
        if (!item.BuildState)
            list->push_back(item);
}

// Moves each item from its temporary id to the saved one. For a rename of -2 to 57, the record is
// taken out under -2, gets 57 as key and BuildID, and goes back in, so its node and state are
// kept.
void UI_BuildingEditorGroup::OnSaveBuildingsData(int, QMsg* msg)
{
    for (const auto& [from, to] : SavedIdRenames(msg)) {
        // An item already under the new id wins; the rename is then skipped, for m_TempList too.
        if (m_BuildUIDic.contains(to))
            continue;
        if (auto item = m_BuildUIDic.extract(from)) {
            item.key() = to;
            item.mapped().BuildID = to;
            // The old callbacks still carry the temporary id, so without new ones a drag, click or
            // delete would look up an id that no longer exists.
            WireItem(item.mapped());
            m_BuildUIDic.insert(std::move(item));
        }
        // Done even when no item was found, so a cancel after the save looks for the new id.
        std::replace(m_TempList.begin(), m_TempList.end(), from, to);
    }
}
