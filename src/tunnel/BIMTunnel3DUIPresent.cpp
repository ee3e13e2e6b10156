/*
 * Builds, switches and retranslates the progress labels that hang on the model's sub-unit anchors.
 * InitViewModulePresent registers the events and opens the template; Refresh needs that template
 * and does nothing until it is there. Refresh fills two maps keyed by sub-unit id, one with label
 * nodes for switching and destroying, one with their text items for language changes. The event
 * handlers share the lock m_IsHideUI and the remembered choice m_Switched, which Refresh applies
 * to newly built labels.
 */
#include "BIMTunnel3DUIPresent.h"

#include "BIMTunnel3DUIModule.h"
#include "TunnelText.h"

#include "framework/ClassExtention.h"
#include "framework/QEventID.h"
#include "framework/UIMgr.h"

#include "engine/Log.h"
#include "engine/World.h"

void BIMTunnel3DUIPresent::InitViewModulePresent(OnInitFinished onInitFinished)
{
    RegisterEvent<&BIMTunnel3DUIPresent::TunnelProcessState>(QEventID::TunnelProcessState);
    RegisterEvent<&BIMTunnel3DUIPresent::SwitchTunnel3DUI>(QEventID::SwitchTunnel3DUI);
    RegisterEvent<&BIMTunnel3DUIPresent::ShowTunnelProgress3DUI>(QEventID::ShowTunnelProgress3DUI);
    // The panel may finish loading after this present has gone, so the callback holds a handle and
    // gives up when it no longer resolves.
    engine::Handle<BIMTunnel3DUIPresent> self(this);
    OpenTemplet([self, onInitFinished](UI_BIMTunnel3D* panel) {
        BIMTunnel3DUIPresent* present = self.Get();
        if (!present)
            return;
        present->m_Tunnel3DUITemplet = panel;
        // Only the template: its copies draw.
        if (panel)
            panel->GetNode()->SetActive(false);
        if (onInitFinished)
            onInitFinished({});
        present->bInit(true);
    });
}

void BIMTunnel3DUIPresent::OpenTemplet(std::function<void(UI_BIMTunnel3D*)> onLoaded)
{
    UIMgr::OpenPanel(UI_BIMTunnel3D::NAME, nullptr, UILevel::Common,
        [onLoaded](IPanel* panel) { onLoaded(dynamic_cast<UI_BIMTunnel3D*>(panel)); });
}

void BIMTunnel3DUIPresent::CloseTemplet() { UIMgr::ClosePanel(UI_BIMTunnel3D::NAME); }

void BIMTunnel3DUIPresent::Refresh(QBody body)
{
    auto data = body.Share<BIMTunnel3DUIModule::TunnelBIM3DUIModuleData>();
    UI_BIMTunnel3D* templet = m_Tunnel3DUITemplet.Get();
    if (!data || !data->Data || !templet)
        return;
    // The maps must be empty before the loop, or each sub-unit built last time would be taken for
    // a duplicate below.
    DestroyLabels();
    templet->SetConfig(data->Config);
    engine::Node* pivots = data->PivotPoint.Get();
    for (const TunnelBuildSummaryResult& result : data->Data->result) {
        const std::string id = std::to_string(result.sub_unit_id);
        // Sub-unit 12, for example, needs a node at "12/3DUIPivotPoint" below the pivot node;
        // without one it is logged and skipped, and the others still get labels.
        engine::Node* anchor = pivots ? pivots->Find(id + "/3DUIPivotPoint") : nullptr;
        if (!anchor) {
            engine::LogInfo("没有找到对应的隧道进度3D标志结点 ：" + id);
            continue;
        }
        // The panel writes the parts' build_part_id: a copy keeps the answer as the others see it.
        auto summary = std::make_shared<TunnelBuildSummaryResult>(result);
        std::optional<std::vector<Tunnel3DUIItemMap>> maps;
        std::optional<std::vector<engine::Handle<engine::Node>>> labels
            = templet->Spwan3DUI(std::make_shared<UI_BIMTunnel3DData>(summary, engine::Handle<engine::Node>(anchor)), maps);
        // The first result of an id keeps its labels. The labels of a repeated one have already
        // been built at this point, so they are destroyed again here.
        if (m_Tunnel3DUIDic.contains(result.sub_unit_id)) {
            engine::LogError("隧道进度3DUI，发生重复生成：" + id);
            // Kept nowhere, so no switch could reach them.
            if (labels)
                for (engine::Handle<engine::Node>& label : *labels)
                    if (engine::Node* node = label.Get())
                        ObjectExtension::DestroySelf(node);
            continue;
        }
        if (labels)
            m_Tunnel3DUIDic.insert(result.sub_unit_id, std::move(*labels));
        // Checked on its own because a result that gave no labels leaves no entry in the label
        // map, so a second one with the same id can get this far.
        if (maps && !m_Tunnel3DUIItemDic.contains(result.sub_unit_id))
            m_Tunnel3DUIItemDic.insert(result.sub_unit_id, std::move(*maps));
    }
    // a rerun keeps what the last switch chose
    if (m_Switched)
        Change3DUIState(*m_Switched);
}

void BIMTunnel3DUIPresent::DestroyLabels()
{
    for (auto& [id, labels] : m_Tunnel3DUIDic)
        for (engine::Handle<engine::Node>& label : labels)
            if (engine::Node* node = label.Get()) {
                // Hidden first, so an old label is out of sight beside its replacement even if its
                // destruction takes effect later.
                node->SetActive(false);
                ObjectExtension::DestroySelf(node);
            }
    m_Tunnel3DUIDic.clear();
    m_Tunnel3DUIItemDic.clear();
}

void BIMTunnel3DUIPresent::OnSystemLanguageChanged(LanguageId)
{
    // Labels are not rebuilt: each text is composed again from the raw values kept in its item. In
    // the pile text only the unit is translated, the number stays as it is. Text handles that no
    // longer resolve are skipped.
    for (auto& [id, maps] : m_Tunnel3DUIItemDic)
        for (Tunnel3DUIItemMap& map : maps)
            for (auto& [partId, item] : map) {
                if (engine::ui::Text* method = item.DigMethod.Get())
                    method->SetText(UI_BIMTunnel3D::DigMethodText(item.DigType));
                if (engine::ui::Text* date = item.DigDate.Get())
                    date->SetText(UI_BIMTunnel3D::DateText(item.StartDate, item.EndDate));
                if (!item.BuildPartInfo)
                    continue;
                for (BuildPartItem& row : item.BuildPartInfo->BuildPartList) {
                    if (engine::ui::Text* name = row.BuildPartNameTxt.Get())
                        name->SetText(UI_BIMTunnel3D::LocalText(row.BuildPartName));
                    if (engine::ui::Text* pile = row.BuildPartPileTxt.Get())
                        pile->SetText(row.BuildPartPile + UI_BIMTunnel3D::LocalText("米"));
                }
            }
}

void BIMTunnel3DUIPresent::CleanUp()
{
    m_Tunnel3DUIDic.clear();
    m_Tunnel3DUIItemDic.clear();
    CloseTemplet();
    UnRegisterEvent<&BIMTunnel3DUIPresent::ShowTunnelProgress3DUI>(QEventID::ShowTunnelProgress3DUI);
    UnRegisterEvent<&BIMTunnel3DUIPresent::TunnelProcessState>(QEventID::TunnelProcessState);
    UnRegisterEvent<&BIMTunnel3DUIPresent::SwitchTunnel3DUI>(QEventID::SwitchTunnel3DUI);
}

void BIMTunnel3DUIPresent::CloseViewModulePresent() { CleanUp(); }

void BIMTunnel3DUIPresent::Change3DUIState(bool isOn)
{
    for (auto& [id, labels] : m_Tunnel3DUIDic)
        for (engine::Handle<engine::Node>& label : labels)
            if (engine::Node* node = label.Get())
                node->SetActive(!isOn);
}

void BIMTunnel3DUIPresent::TunnelProcessState(int, QMsg* msg)
{
    const bool* value = msg ? msg->Body.As<bool>() : nullptr;
    if (ClassExtention::IsNull<bool>(value))
        return;
    // True shows the labels and locks out SwitchTunnel3DUI; false hides them and lifts the lock.
    // The choice is stored inverted because m_Switched, like Change3DUIState, uses true for
    // hidden.
    m_IsHideUI = *value;
    m_Switched = !*value;
    Change3DUIState(!*value);
}

void BIMTunnel3DUIPresent::SwitchTunnel3DUI(int, QMsg* msg)
{
    // While locked, a request is dropped and not remembered, so it does not take effect when the
    // lock is lifted.
    if (m_IsHideUI)
        return;
    std::optional<int> value = tunneltext::IntOfTextBody(msg ? msg->Body : QBody(), "SwitchTunnel3DUI");
    if (!value)
        return;
    // The number 1 hides the labels and any other number shows them; a body that yields no number
    // changes nothing.
    m_Switched = *value == 1;
    Change3DUIState(*value == 1);
}

void BIMTunnel3DUIPresent::ShowTunnelProgress3DUI(int, QMsg* msg)
{
    std::optional<int> value = tunneltext::IntOfTextBody(msg ? msg->Body : QBody(), "ShowTunnelProgress3DUI");
    if (!value)
        return;
    // This handler neither looks at the lock nor writes m_Switched, so a later Refresh does not
    // repeat the choice made here.
    bEnabled(*value == 1);
}
