/*
 * Turns one sub-unit's excavation records into labels standing along the tunnel. Spwan3DUI
 * measures and hides the template panel, then passes the records through CollectCandidates, which
 * positions and sorts one candidate per accepted part, and Merge, which folds overlapping ones
 * together. MakeLabel copies the template for each remaining candidate and AddRows fills its
 * progress rows. Choosing a tab later runs SelectTab, which refills the same label from another
 * candidate. A label's BuildPart is shared by its tab listeners and the returned item map, so it
 * is refilled in place, not replaced.
 */
#include "UI_BIMTunnel3D.h"

#include "app/CommandText.h"
#include "app/GlobalUtility.h"

#include "framework/LocalizationManager.h"
#include "framework/XCommonUtility.h"

#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace {

// Back-end text: shown as it is, never as markup.
void SetPlain(engine::ui::Text* text, const std::string& value)
{
    if (!text)
        return;
    text->SetSupportRichText(false);
    text->SetText(value);
}

engine::ui::Text* TextOf(engine::Node* node) { return node ? node->GetComponent<engine::ui::Text>() : nullptr; }

engine::Node* NodeOf(engine::Component* component) { return component ? component->GetNode() : nullptr; }

engine::Routine ScrollToTop(engine::Handle<engine::ui::ScrollRect> scroll)
{
    co_await engine::WaitForEndOfFrame {};
    // The handle is resolved only after the wait, so a scroll rect that has gone by the end of the
    // frame is skipped.
    if (engine::ui::ScrollRect* rect = scroll.Get())
        rect->SetVerticalNormalizedPosition(1.0f);
}

// The tabs of a label: the candidates merged into it, each preceded by the ones merged into that
// one, each once; the label's own candidate last.
void CollectTabs(const std::shared_ptr<UI_BIMTunnel3D::DigUIStruct>& entry,
    std::unordered_set<const UI_BIMTunnel3D::DigUIStruct*>& seen,
    std::vector<std::shared_ptr<UI_BIMTunnel3D::DigUIStruct>>& tabs)
{
    // Merge can put one candidate into several lists; the set keeps its first visit and drops the
    // rest. With positions -38, -30 and -25 and width 10, -38 joins -30 and -30 joins -25, so
    // starting from -25 the tabs come out as -38, -30, -25.
    if (!seen.insert(entry.get()).second)
        return;
    for (const auto& merged : entry->SubWindowsList)
        CollectTabs(merged, seen, tabs);
    tabs.push_back(entry);
}

} // namespace

std::string UI_BIMTunnel3D::LocalText(const std::string& key)
{
    const LocalizationManager* localization = LocalizationManager::Instance();
    return localization ? localization->GetText(key) : key;
}

float UI_BIMTunnel3D::CalculatePileToLength(const std::string& startPile, const std::string& endPile)
{
    auto metres = [](const std::string& pile) -> std::optional<double> {
        const size_t plus = pile.find('+');
        // Exactly one plus sign is accepted: "1200" and "1+2+3" are both rejected.
        if (plus == std::string::npos || pile.find('+', plus + 1) != std::string::npos) {
            engine::LogWarning("Piles is not correct!" + pile);
            return std::nullopt;
        }
        const std::string km = pile.substr(0, plus);
        const std::string m = pile.substr(plus + 1);
        std::optional<float> kmValue = CommandText::ParseFloat(km);
        if (!kmValue) {
            engine::LogWarning("Piles1 is not correct!" + km);
            return std::nullopt;
        }
        std::optional<float> mValue = CommandText::ParseFloat(m);
        if (!mValue) {
            engine::LogWarning("Piles2 is not correct!" + m);
            return std::nullopt;
        }
        // Kept in double and narrowed to float only after the subtraction, so long chainages don't
        // lose the small difference between them. "12+345.5" becomes 12345.5, and measured from
        // "12+300" the result is 45.5.
        return double(*kmValue) * 1000.0 + double(*mValue);
    };
    std::optional<double> start = metres(startPile);
    // A malformed start returns before the end text is looked at. Callers can't tell this 0 from
    // two equal chainages, so CollectCandidates treats such a section as lying at the sub-unit
    // start.
    if (!start)
        return 0.0f;
    std::optional<double> end = metres(endPile);
    if (!end)
        return 0.0f;
    return float(*end - *start);
}

std::string UI_BIMTunnel3D::DigMethodText(DigMethod method)
{
    return UI_BIMTunnel3D::LocalText(method == DigMethod::STJ ? "台阶开挖" : "全断面开挖");
}

std::string UI_BIMTunnel3D::DateText(const std::string& start, const std::string& end)
{
    return start + UI_BIMTunnel3D::LocalText("至") + end;
}

bool UI_BIMTunnel3D::CheckCandidate(const DurationList& period, const TypeList& part) const
{
    // An empty period date rejects each type 1 to 3 part of that period, while an empty chainage
    // rejects just the one part.
    if (period.build_part_date.empty() || period.build_part_end_date.empty()) {
        engine::LogError("开始挖掘日期异常！，故不生成标牌！ 起始日期：" + period.build_part_date + "终止日期 ："
            + period.build_part_end_date);
        return false;
    }
    if (part.d_r_d_start_string.empty() || part.d_r_d_end_string.empty()) {
        engine::LogError("挖掘的桩号异常，故不生成标牌！起始桩号：" + part.d_r_d_start_string + " 终止桩号 ："
            + part.d_r_d_end_string);
        return false;
    }
    return true;
}

void UI_BIMTunnel3D::SetDateLine(engine::ui::Text* text, const DigUIStruct& entry) const
{
    SetPlain(text, DateText(entry.Start_Date, entry.End_Date));
}

void UI_BIMTunnel3D::ClearUIComponents()
{
    // m_Config and m_IsInitFinish are left as they are here; the configuration is released in
    // OnClose.
    m_Data.reset();
    m_UITemplet.Reset();
    Image_Finish.Reset();
    Image_Late.Reset();
    Text_Time.Reset();
    Text_Dig.Reset();
    LayoutGroup_Progress.Reset();
    ScrollRect_Progress.Reset();
    LayoutGroup_Tab.Reset();
    Text_Type.Reset();
    Toggle_Tab.Reset();
}

std::vector<std::shared_ptr<UI_BIMTunnel3D::DigUIStruct>> UI_BIMTunnel3D::CollectCandidates(
    TunnelBuildSummaryResult& data, float width) const
{
    const float scale = m_Config ? m_Config->TunnelScale : 1.0f;
    // Equal chainages count as forward. This decides only which way a label is shifted; the sign
    // of its distance comes from the chainage texts.
    const bool forward = data.sub_unit_pile_start <= data.sub_unit_pile_end;
    std::vector<std::shared_ptr<DigUIStruct>> candidates;
    for (DurationList& period : data.duration_list)
        for (TypeList& part : period.type_list) {
            const int type = part.build_part_type;
            // Set ahead of the type filter because the row pass below groups by this id and also
            // takes in parts that make no candidate.
            part.build_part_id = period.build_part_id;
            if (type != 1 && type != 2 && type != 3)
                continue;
            if (!CheckCandidate(period, part))
                continue;
            auto entry = std::make_shared<DigUIStruct>();
            entry->Start_Plie = part.d_r_d_start_string;
            entry->End_Plie = part.d_r_d_end_string;
            entry->Start_Date = part.daily_build_date_start;
            entry->End_Date = period.build_part_end_date;
            entry->Method = type == 1 ? DigMethod::QDM : DigMethod::STJ;
            entry->Build_Part_ID = period.build_part_id;
            const float p = CalculatePileToLength(data.sub_unit_pile_start_string, entry->End_Plie) * scale;
            float offset = 0.0f;
            // p is the section end, in model units from the sub-unit start. Within one width of
            // the start the label is pushed half a width onward, further out it is pulled half a
            // width back. With width 10, forward, p = 4 gives 9 and p = 30 gives 25; backward, p =
            // -30 gives -25.
            if (std::fabs(p) < width)
                offset = forward ? width : -width;
            else
                offset = forward ? -width : width;
            entry->Postion = p + 0.5f * offset;
            candidates.push_back(std::move(entry));
        }

    // Rows: every listed part of the candidate's period, in record order.
    std::unordered_map<int, std::vector<ItemData>> rowsById;
    // Rows are gathered only if there is a row template to copy. The key is the period's id, so a
    // candidate shows the rows of its whole period, and periods with the same id pool theirs.
    if (m_Config && Text_Type)
        for (const DurationList& period : data.duration_list)
            for (const TypeList& part : period.type_list) {
                const auto& listed = m_Config->tunnel_part_list;
                if (std::find(listed.begin(), listed.end(), part.build_part_type) == listed.end()
                    || part.d_r_d_start_string.empty() || part.d_r_d_end_string.empty())
                    continue;
                rowsById[part.build_part_id].push_back({ part.build_part,
                    app::GlobalUtility::GetFraction(part.d_r_d_start_string, 4) + " -- "
                        + app::GlobalUtility::GetFraction(part.d_r_d_end_string, 4) + "    "
                        + app::GlobalUtility::GetFraction(part.d_r_d_length, 4) });
            }
    // The rows are copied, not moved, because several candidates can carry the same id.
    for (const auto& entry : candidates)
        if (!entry->Start_Plie.empty())
            if (auto it = rowsById.find(entry->Build_Part_ID); it != rowsById.end())
                entry->ItemDataList = it->second;

    // Ascending distance of the section start from the sub-unit start.
    std::vector<std::pair<float, std::shared_ptr<DigUIStruct>>> keyed;
    keyed.reserve(candidates.size());
    // std::move is only a cast here: the pair takes the pointer after both arguments are
    // evaluated, so reading Start_Plie beside it is valid.
    for (auto& entry : candidates)
        keyed.emplace_back(CalculatePileToLength(data.sub_unit_pile_start_string, entry->Start_Plie), std::move(entry));
    // The keys are signed, so where chainages fall from the sub-unit start the farthest section
    // comes first. The sort is stable: equal keys, including the 0 of a malformed text, keep
    // record order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    candidates.clear();
    for (auto& [key, entry] : keyed)
        candidates.push_back(std::move(entry));
    return candidates;
}

std::vector<std::shared_ptr<UI_BIMTunnel3D::DigUIStruct>> UI_BIMTunnel3D::Merge(
    const std::vector<std::shared_ptr<DigUIStruct>>& candidates, float width)
{
    // The vector is const but its entries are shared, and their SubWindowsList grows here, so a
    // second call with the same candidates would append to the lists again.
    std::vector<bool> merged(candidates.size(), false);
    for (size_t i = 0; i < candidates.size(); ++i) {
        // A merged candidate no longer draws others in. With width 10 and positions 25, 30 and 38,
        // 30 joins 25 and is then skipped, so 38 keeps its own label although it is only 8 from
        // 30.
        if (merged[i])
            continue;
        for (size_t j = i + 1; j < candidates.size(); ++j) {
            const float a = candidates[i]->Postion;
            const float b = candidates[j]->Postion;
            // Labels exactly one width apart stay separate, and a width of 0 merges nothing.
            if (std::fabs(a - b) >= width)
                continue;
            // The one further from the sub-unit start joins the other (j on a tie).
            const bool iJoins = std::fabs(a) > std::fabs(b);
            const size_t from = iJoins ? i : j;
            const size_t into = iJoins ? j : i;
            // The inner loop goes on even after i has joined another, and j may already be merged,
            // so one candidate can join several. Each join leads to a smaller absolute position,
            // or to the lower index on a tie, so the lists can't form a cycle and CollectTabs
            // ends.
            merged[from] = true;
            candidates[into]->SubWindowsList.push_back(candidates[from]);
        }
    }
    std::vector<std::shared_ptr<DigUIStruct>> labels;
    for (size_t i = 0; i < candidates.size(); ++i)
        if (!merged[i])
            labels.push_back(candidates[i]);
    return labels;
}

std::optional<std::vector<engine::Handle<engine::Node>>> UI_BIMTunnel3D::Spwan3DUI(
    std::shared_ptr<UI_BIMTunnel3DData> data, std::optional<std::vector<Tunnel3DUIItemMap>>& itemMaps)
{
    // Cleared first, so an early return can't leave the caller with maps from a previous call.
    itemMaps.reset();
    m_Data = std::move(data);
    engine::Node* templ = GetNode();
    m_UITemplet = templ;
    // Without a RectTransform the previous size stays in use. It starts at 0, which means no shift
    // and no merging.
    if (auto* rect = templ ? templ->GetComponent<engine::ui::RectTransform>() : nullptr)
        widthAndHeight = rect->Size();
    const float width = widthAndHeight.x;
    // The template, its row and its tab are hidden before any copy is made, even if no label
    // follows. MakeLabel and AddRows switch on only what they fill, and SelectTab relies on the
    // row template being inactive.
    if (templ)
        templ->SetActive(false);
    if (engine::Node* row = NodeOf(Text_Type.Get()))
        row->SetActive(false);
    if (engine::Node* tab = NodeOf(Toggle_Tab.Get()))
        tab->SetActive(false);
    if (m_Data && m_Data->Data && m_Data->Data->duration_list.empty())
        engine::LogError("隧道当前进度数据为空 :" + std::to_string(m_Data->Data->sub_unit_id));
    if (!m_Config || !m_Data || !templ || !m_Data->Data || m_Data->Data->duration_list.empty())
        return std::nullopt;

    std::vector<std::shared_ptr<DigUIStruct>> labels = Merge(CollectCandidates(*m_Data->Data, width), width);
    std::vector<engine::Handle<engine::Node>> objects;
    std::vector<Tunnel3DUIItemMap> maps;
    engine::Node* parent = m_Data->PivotPoint.Get();
    for (const std::shared_ptr<DigUIStruct>& entry : labels) {
        // Created here so that the item map and the tab listeners hold the same object; after a
        // tab change the map sees the new rows.
        auto rows = std::make_shared<BuildPart>();
        engine::Node* copy = MakeLabel(*templ, parent, entry, rows);
        if (!copy)
            continue;
        UI_BIMTunnel3D* label = copy->GetComponent<UI_BIMTunnel3D>();
        Tunnel3DUIItem item;
        item.StartDate = entry->Start_Date;
        item.EndDate = entry->End_Date;
        item.DigType = entry->Method;
        item.DigMethod = label ? label->Text_Dig : engine::Handle<engine::ui::Text>();
        item.DigDate = label ? label->Text_Time : engine::Handle<engine::ui::Text>();
        item.BuildPartInfo = rows;
        Tunnel3DUIItemMap map;
        map.insert(entry->Build_Part_ID, std::move(item));
        maps.push_back(std::move(map));
        objects.emplace_back(copy);
    }
    // Raised after the labels are built. On a panel's first run, a listener call made during
    // MakeLabel finds it false, and SelectTab then leaves the rows alone.
    m_IsInitFinish = true;
    itemMaps = std::move(maps);
    return objects;
}

void UI_BIMTunnel3D::AddRows(UI_BIMTunnel3D& label, const DigUIStruct& entry, BuildPart& rows)
{
    engine::Node* rowTemplate = NodeOf(label.Text_Type.Get());
    engine::Node* container = NodeOf(label.LayoutGroup_Progress.Get());
    if (!rowTemplate)
        return;
    for (const ItemData& data : entry.ItemDataList) {
        engine::Node* row = engine::Instantiate(*rowTemplate, container ? container : rowTemplate->GetParent(), false);
        row->SetActive(true);
        // The item keeps the untranslated name and the chainage text without its unit, so both
        // texts can be composed again in another language.
        BuildPartItem item;
        item.BuildPartName = data.moduleType;
        item.BuildPartPile = data.modulePlie;
        engine::ui::Text* name = TextOf(row);
        // The name is on the row node itself, the chainage on its first child. If either text is
        // absent, the row is still listed, with an empty handle.
        engine::ui::Text* pile = row->GetChild(0) ? TextOf(row->GetChild(0)) : nullptr;
        SetPlain(name, UI_BIMTunnel3D::LocalText(data.moduleType));
        SetPlain(pile, data.modulePlie + UI_BIMTunnel3D::LocalText("米"));
        item.BuildPartNameTxt = name;
        item.BuildPartPileTxt = pile;
        rows.BuildPartList.push_back(std::move(item));
    }
}

engine::Node* UI_BIMTunnel3D::MakeLabel(
    engine::Node& templ, engine::Node* parent, const std::shared_ptr<DigUIStruct>& entry, const std::shared_ptr<BuildPart>& rows)
{
    engine::Node* copy = engine::Instantiate(templ, parent, false);
    copy->SetActive(true);
    UI_BIMTunnel3D* label = XCommonUtility::BindComponentAutomatically<UI_BIMTunnel3D>(copy);
    // Without the component there is nothing to fill, and the copy is returned with no rows and no
    // shift along z.
    if (!label)
        return copy;
    // Called on the copy because SetDateLine is virtual and a variant may write the line
    // differently.
    label->SetDateLine(label->Text_Time.Get(), *entry);
    SetPlain(label->Text_Dig.Get(), DigMethodText(entry->Method));
    AddRows(*label, *entry, *rows);

    engine::Node* tabTemplate = NodeOf(label->Toggle_Tab.Get());
    engine::Node* tabParent = NodeOf(label->LayoutGroup_Tab.Get());
    if (!entry->SubWindowsList.empty() && tabTemplate) {
        std::vector<std::shared_ptr<DigUIStruct>> tabs;
        std::unordered_set<const DigUIStruct*> seen;
        CollectTabs(entry, seen, tabs);
        // Listeners outlive this call. Engine objects are captured as handles, which are checked
        // when used, while the shared pointers keep the candidate and the rows alive. The template
        // is passed besides the label because Spwan3DUI raises m_IsInitFinish on the template.
        engine::Handle<UI_BIMTunnel3D> templHandle(this);
        engine::Handle<UI_BIMTunnel3D> labelHandle(label);
        engine::ui::Text* lastText = nullptr;
        for (size_t k = 0; k < tabs.size(); ++k) {
            engine::Node* tab = engine::Instantiate(*tabTemplate, tabParent ? tabParent : tabTemplate->GetParent(), false);
            tab->SetActive(true);
            engine::ui::Text* text = TextOf(tab->FindDeep("Text_Tab"));
            SetPlain(text, tabs[k]->Start_Date);
            lastText = text;
            if (auto* toggle = tab->GetComponent<engine::ui::Toggle>()) {
                engine::Handle<engine::ui::Text> textHandle(text);
                std::shared_ptr<DigUIStruct> tabEntry = tabs[k];
                toggle->onValueChanged.AddListener(*toggle, [templHandle, labelHandle, textHandle, tabEntry, rows](bool on) {
                    SelectTab(templHandle, labelHandle, textHandle, tabEntry, rows, on);
                });
                toggle->SetIsOn(k == 0);
            }
        }
        // CollectTabs puts the label's own candidate last, and its dates, method and rows are what
        // the label was just filled with, so that tab gets the selected look.
        if (lastText) {
            lastText->SetFontStyle(engine::ui::FontStyle::Bold);
            lastText->SetColor({ 1.0f, 1.0f, 1.0f, 1.0f });
        }
    }
    if (label->ScrollRect_Progress)
        label->StartRoutine(ScrollToTop(label->ScrollRect_Progress));
    // Added to the position the copy received under its parent, so Postion acts as an offset along
    // z from the anchor.
    copy->SetPosition(copy->GetPosition() + glm::vec3(0.0f, 0.0f, entry->Postion));
    return copy;
}

void UI_BIMTunnel3D::SelectTab(engine::Handle<UI_BIMTunnel3D> templ, engine::Handle<UI_BIMTunnel3D> label,
    engine::Handle<engine::ui::Text> tabText, std::shared_ptr<DigUIStruct> entry, std::shared_ptr<BuildPart> rows,
    bool select)
{
    engine::ui::Text* text = tabText.Get();
    UI_BIMTunnel3D* owner = templ.Get();
    // A deselected tab only returns to the normal look; the label's content is left to the tab
    // being selected. A call before the first build has finished is handled the same way.
    if (!select || !owner || !owner->m_IsInitFinish) {
        if (text) {
            text->SetFontStyle(engine::ui::FontStyle::Normal);
            text->SetColor(owner ? owner->m_FontColor : engine::Color(1.0f, 1.0f, 1.0f, 0.7f));
        }
        return;
    }
    if (text) {
        text->SetFontStyle(engine::ui::FontStyle::Bold);
        text->SetColor({ 1.0f, 1.0f, 1.0f, 1.0f });
    }
    UI_BIMTunnel3D* panel = label.Get();
    if (!panel || !entry || !rows)
        return;
    panel->SetDateLine(panel->Text_Time.Get(), *entry);
    SetPlain(panel->Text_Dig.Get(), DigMethodText(entry->Method));
    if (engine::Node* container = NodeOf(panel->LayoutGroup_Progress.Get())) {
        // A copy of the child list, walked backwards, so destroying nodes can't disturb the loop.
        // Inactive children are spared because the hidden row template may be among them and
        // AddRows still needs it.
        std::vector<engine::Node*> children = container->Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if ((*it)->ActiveSelf() && !(*it)->IsDestroyPending())
                (*it)->GetWorld().Destroy(*it);
    }
    // Emptied in place, which drops the entries of the destroyed rows before AddRows appends the
    // new ones to the same shared list.
    rows->BuildPartList.clear();
    AddRows(*panel, *entry, *rows);
}
