/*
 * Turns a list of project units into tags in the 3D scene and a grouped, selectable list in the
 * panel. OnInit must supply the unit list before Refresh, which matches units to configured tags
 * by name, starts one asynchronous load per match and builds the drop-down entries. Tags arrive
 * later through OnLocation3DLoaded, which gives them the scale and selection that are current by
 * then. Callbacks hold a handle to the panel and do nothing once it is gone. OnClose cancels loads
 * still pending and destroys the tags.
 */
#include "UI_Location.h"

#include "NodeSwitch.h"
#include "UI_Location3D.h"

#include "app/GlobalUtility.h"
#include "app/LocalizedText.h"

#include "framework/ClassExtention.h"
#include "framework/XCommonUtility.h"

#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/UITween.h"

#include <utility>

void UI_Location::ClearUIComponents()
{
    m_UIData.reset();
    m_Data.reset();
    Dropdown_Title.Reset();
    Button_Hide.Reset();
    Button_Show.Reset();
    ScrollView_Location.Reset();
    Viewport.Reset();
    LayoutGourp_Content.Reset();
    Toggle_Loaction.Reset();
    Text_Title.Reset();
    Image_Tips.Reset();
    Scrollbar.Reset();
    Image_Selected.Reset();
    ToggleGroup_Location.Reset();
}

void UI_Location::OnInit(std::shared_ptr<IUIData> uiData)
{
    // The cast yields null for data of another type, and the method then stops before touching the
    // template or the panel's active state.
    m_Data = std::dynamic_pointer_cast<QueryUnitUnionResponse>(uiData);
    if (ClassExtention::IsNull<QueryUnitUnionResponse>(m_Data))
        return;
    if (LayoutGourp_Content)
        ToggleGroup_Location = LayoutGourp_Content->GetNode()->GetComponent<engine::ui::ToggleGroup>();
    // The entry template leaves the layout; copies of it fill the list.
    if (Toggle_Loaction) {
        // ShowList destroys every child of the content node, so the template has to live elsewhere
        // to survive the first refill.
        Toggle_Loaction->GetNode()->SetParent(GetNode(), false);
        Toggle_Loaction->GetNode()->SetActive(false);
    }
    GetNode()->SetActive(false);
}

// Null means either that no tag has been loaded under this name or that its node no longer exists.
engine::Node* UI_Location::LocationTag(const std::string& unitTag) const
{
    auto it = m_DictLocationTag.find(unitTag);
    return it == m_DictLocationTag.end() ? nullptr : it->second.Get();
}

void UI_Location::Refresh(const TagDataArray* arrayData, float ratio)
{
    if (ClassExtention::IsNull<TagDataArray>(arrayData))
        return;
    // Written as a negated comparison so that NaN is caught too, along with zero and negative
    // ratios.
    if (!(ratio > 0.0f)) {
        engine::LogError("Tag scale ratio must be greater than 0! " + app::GlobalUtility::FloatToString(ratio));
        ratio = 1.0f;
    }
    tagScaleRatio = ratio;
    // Tag names should be unique; of two tags of one name the first wins.
    for (const TagData& tag : *arrayData)
        m_DictTagData.try_emplace(tag.name, tag);
    if (ClassExtention::IsNull<QueryUnitUnionResponse>(m_Data))
        return;

    // Units by organisation in first-seen order; a unit without organ groups under "".
    std::vector<std::pair<std::string, std::vector<size_t>>> groups;
    // The map only finds a group's position quickly; the vector keeps the order, which an
    // unordered map would lose. Units of organisations A, B, A give A with indices 0 and 2, then B
    // with index 1.
    std::unordered_map<std::string, size_t> groupIndex;
    for (size_t i = 0; i < m_Data->result.size(); ++i) {
        const QueryUnitUnionResult& unit = m_Data->result[i];
        auto [it, added] = groupIndex.try_emplace(unit.organ, groups.size());
        if (added) {
            groups.push_back({ unit.organ, {} });
            // An organisation takes its id from its first unit; later units of the same
            // organisation do not change it.
            m_DictOrganID.try_emplace(unit.organ, unit.organ_id_union);
        }
        groups[it->second].second.push_back(i);
    }

    engine::Handle<UI_Location> self(this);
    for (const auto& group : groups) {
        for (size_t i : group.second) {
            // Shares the unit list, so the tag's unit lives as long as the tag needs it.
            std::shared_ptr<QueryUnitUnionResult> unit(m_Data, &m_Data->result[i]);
            auto tag = m_DictTagData.find(unit->unit_project_tag);
            // A unit without a configured tag gets no 3D tag but still appears in the list, which
            // is built from the groups further down.
            if (tag == m_DictTagData.end()) {
                engine::LogWarning("Can not find bim tag! " + unit->unit_project_tag);
                continue;
            }
            // The callbacks must strike their own request off m_LoadingRequest, but its value is
            // known only after LoadPrefabAsync returns. They therefore share this holder, which is
            // filled just below, before the request is moved into the list.
            auto holder = std::make_shared<LoadingRequest>();
            LoadingRequest request = LoadPrefabAsync(
                LOCATION3D_STR,
                [self, unit, tagData = tag->second, holder](engine::Node* obj) {
                    if (UI_Location* panel = self.Get())
                        panel->OnLocation3DLoaded(obj, unit, tagData, *holder);
                },
                [self, holder] {
                    if (UI_Location* panel = self.Get())
                        std::erase(panel->m_LoadingRequest, *holder);
                },
                LoadingPriority { 1 });
            if (!request)
                continue;
            *holder = request;
            m_LoadingRequest.push_back(std::move(request));
        }
    }

    m_locationDataList.clear();
    m_DictOrganIDIndex.clear();
    // Entry 0 holds all units, so organisations start at 1 in the drop-down.
    m_locationDataList.push_back({ GetText(ALL_BID_STR), m_Data->result });
    m_DictOrganIDIndex[0] = 0;
    for (const auto& group : groups) {
        LocationObject entry { group.first, {} };
        for (size_t i : group.second)
            entry.items.push_back(m_Data->result[i]);
        // The key is the list's size before the push, which is the index the entry is about to
        // get: the first organisation finds one entry and becomes 1.
        m_DictOrganIDIndex[int(m_locationDataList.size())] = m_DictOrganID[group.first];
        m_locationDataList.push_back(std::move(entry));
    }
    ShowList(0);
    if (Dropdown_Title) {
        Dropdown_Title->ClearOptions();
        std::vector<std::string> titles;
        for (const LocationObject& entry : m_locationDataList)
            titles.push_back(entry.title);
        Dropdown_Title->AddOptions(titles);
        // Entry 0 has already been listed above, so the drop-down is set silently to match it.
        Dropdown_Title->SetValueWithoutNotify(0);
        // Refresh can run again on the same controls, so old listeners are removed to keep one
        // reaction per change; the two buttons below follow the same rule.
        Dropdown_Title->onValueChanged.RemoveAllListeners();
        Dropdown_Title->onValueChanged.AddListener([self](int index) {
            if (UI_Location* panel = self.Get(); panel && index >= 0)
                panel->ShowList(size_t(index));
        });
    }

    ShowGisLocation3D(m_bShowLocation3D);
    Slide(true);
    if (Button_Show) {
        Button_Show->onClick.RemoveAllListeners();
        Button_Show->onClick.AddListener([self] {
            if (UI_Location* panel = self.Get())
                panel->Slide(true);
        });
    }
    if (Button_Hide) {
        Button_Hide->onClick.RemoveAllListeners();
        Button_Hide->onClick.AddListener([self] {
            if (UI_Location* panel = self.Get())
                panel->Slide(false);
        });
    }
}

void UI_Location::OnLocation3DLoaded(engine::Node* obj, const std::shared_ptr<QueryUnitUnionResult>& unit,
    const TagData& tag, const LoadingRequest& request)
{
    if (!obj)
        return;
    m_DefaultScale = obj->GetLocalScale();
    // Applies the camera ratio and the configured ratio together, as SetGisLocation3DScale does,
    // so a late tag matches the others: a default of 2, a camera ratio of 0.5 and a tag ratio of 3
    // give 3.
    obj->SetLocalScale(m_DefaultScale * m_LastScaleRatio * tagScaleRatio);
    obj->SetPosition(tag.position);
    m_DictLocationTag[unit->unit_project_tag] = obj;
    if (auto* location3D = XCommonUtility::BindComponentAutomatically<UI_Location3D>(obj)) {
        location3D->InitLocation3D(unit, tag.distance);
        // After a host show or hide, a late tag follows that choice rather than its own flag.
        if (m_HostShowChoice)
            NodeSwitch::SetActiveIfChanged(obj, *m_HostShowChoice);
        // Selection may have changed while the tag was loading, so it is told the current one
        // here; the toggle listener reaches only tags already in m_ListLocation3DObj.
        location3D->IsSelect(m_Select);
    }
    std::erase(m_LoadingRequest, request);
    m_ListLocation3DObj.emplace_back(obj);
}

// Empties the list before it checks the index, so an index past the end leaves an empty list
// rather than the previous one.
void UI_Location::ShowList(size_t index)
{
    if (!LayoutGourp_Content)
        return;
    for (engine::Node* child : LayoutGourp_Content->GetNode()->Children()) {
        child->SetActive(false);
        ObjectExtension::DestroySelf(child);
    }
    m_ListToggles.clear();
    if (index >= m_locationDataList.size())
        return;
    for (const QueryUnitUnionResult& unit : m_locationDataList[index].items)
        AddListToggle(unit);
}

void UI_Location::AddListToggle(const QueryUnitUnionResult& unit)
{
    if (!Toggle_Loaction || !LayoutGourp_Content)
        return;
    engine::Node* copy = engine::Instantiate(*Toggle_Loaction->GetNode(), LayoutGourp_Content->GetNode());
    copy->SetName(Toggle_Loaction->GetNode()->GetName());
    // Writes the unit's name into every text found in the copy, at whatever depth.
    copy->Walk([&unit](engine::Node& node) {
        if (auto* text = node.GetComponent<engine::ui::Text>())
            text->SetText(unit.unit_name);
    });
    copy->SetActive(true);
    auto* toggle = copy->GetComponent<engine::ui::Toggle>();
    if (!toggle)
        return;
    // Set silently and before the listener is added, so rebuilding the list restores the selected
    // entry without announcing a new selection.
    toggle->SetIsOnWithoutNotify(unit.unit_id == m_Select);
    toggle->SetGroup(ToggleGroup_Location.Get());
    m_ListToggles.emplace_back(toggle);
    engine::Handle<UI_Location> self(this);
    // The listener outlives the unit reference, so it captures the id by value.
    const int unitId = unit.unit_id;
    toggle->onValueChanged.AddListener([self, unitId](bool on) {
        UI_Location* panel = self.Get();
        // Choosing another entry also switches the previous one off; ignoring the off event leaves
        // m_Select to the newly chosen toggle.
        if (!panel || !on)
            return;
        panel->m_Select = unitId;
        for (const auto& obj : panel->m_ListLocation3DObj)
            if (engine::Node* node = obj.Get())
                if (auto* location3D = node->GetComponent<UI_Location3D>())
                    location3D->IsSelect(unitId);
    });
}

std::vector<engine::ui::Toggle*> UI_Location::ListToggles() const
{
    std::vector<engine::ui::Toggle*> toggles;
    for (const auto& handle : m_ListToggles)
        if (auto* toggle = handle.Get())
            toggles.push_back(toggle);
    return toggles;
}

// Affects only tags already loaded and stores nothing; SetHostShowChoice is what carries a choice
// over to tags that arrive later.
void UI_Location::ShowGisLocation3D(bool bShow)
{
    for (const auto& obj : m_ListLocation3DObj)
        NodeSwitch::SetActiveIfChanged(obj.Get(), bShow);
}

// The scale is computed from the stored default rather than from a node's present scale, so
// repeated changes do not add up. The ratio is remembered even with no tags loaded, and later
// arrivals pick it up.
void UI_Location::SetGisLocation3DScale(float ratio)
{
    if (ratio == m_LastScaleRatio)
        return;
    const glm::vec3 scale = m_DefaultScale * ratio * tagScaleRatio;
    for (const auto& obj : m_ListLocation3DObj)
        if (engine::Node* node = obj.Get())
            node->SetLocalScale(scale);
    m_LastScaleRatio = ratio;
}

// A call for the state already held returns at once, so it neither restarts the tween nor touches
// the buttons.
void UI_Location::Slide(bool show)
{
    if (show == m_bShow)
        return;
    m_bShow = show;
    // A slide still running is stopped first, so two tweens never pull the list in opposite
    // directions. The new one starts from wherever the list stands and keeps its height.
    m_Tweener.Kill();
    if (engine::ui::RectTransform* list
        = ScrollView_Location ? engine::ui::RectTransform::Of(ScrollView_Location->GetNode()) : nullptr) {
        const glm::vec2 position = list->anchoredPosition();
        m_Tweener = engine::ui::UITween::AnchoredPosition(
            list, { show ? POSITION_SHOW : POSITION_HIDE, position.y }, durationAnim);
    }
    if (Button_Show)
        Button_Show->GetNode()->SetActive(!show);
    if (Button_Hide)
        Button_Hide->GetNode()->SetActive(show);
}

void UI_Location::OnClose()
{
    m_Tweener.Kill();
    // Pending loads are cancelled before the tags are destroyed, so that none adds a new tag to
    // the closed panel.
    for (const LoadingRequest& request : m_LoadingRequest)
        CancelLoadingRequest(request);
    m_LoadingRequest.clear();
    for (const auto& obj : m_ListLocation3DObj)
        if (engine::Node* node = obj.Get())
            ObjectExtension::DestroySelf(node);
    m_ListLocation3DObj.clear();
    m_DictLocationTag.clear();
    m_LastScaleRatio = 1.0f;
}
