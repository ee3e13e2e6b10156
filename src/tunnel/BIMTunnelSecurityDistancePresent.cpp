/*
 * Opens the label panel as a hidden template and, on each refresh, has it make one label per
 * sub-unit at that sub-unit's 3DUIPivotPoint node, kept by id in m_SecurityUIDic. Labels can be
 * built only once the panel callback has stored the template. Two of the events record their
 * choice in m_Switched, which Refresh applies to the new labels; the third goes through the base
 * class's enabled state.
 */
#include "BIMTunnelSecurityDistancePresent.h"

#include "TunnelText.h"
#include "UI_BIMTunnel3D.h"

#include "framework/ClassExtention.h"
#include "framework/QEventID.h"
#include "framework/UIMgr.h"

#include "engine/Log.h"

void BIMTunnelSecurityDistancePresent::InitViewModulePresent(OnInitFinished onInitFinished)
{
    engine::Handle<BIMTunnelSecurityDistancePresent> self(this);
    UIMgr::OpenPanel<UI_BIMTunnelSecurityDistance>(UI_BIMTunnelSecurityDistance::NAME, nullptr, UILevel::Common,
        [self, onInitFinished](IPanel* panel) {
            BIMTunnelSecurityDistancePresent* present = self.Get();
            if (!present)
                return;
            // A panel of another type leaves the template empty, yet initialisation is still
            // reported as finished.
            auto* templet = dynamic_cast<UI_BIMTunnelSecurityDistance*>(panel);
            present->m_SecurityDistanceUI = templet;
            if (templet)
                templet->GetNode()->SetActive(false);
            if (onInitFinished)
                onInitFinished({});
            present->bInit(true);
        });
    RegisterEvent<&BIMTunnelSecurityDistancePresent::TunnelProcessState>(QEventID::TunnelProcessState);
    RegisterEvent<&BIMTunnelSecurityDistancePresent::SwitchTunnel3DUI>(QEventID::SwitchTunnel3DUI);
    RegisterEvent<&BIMTunnelSecurityDistancePresent::ShowTunnelSecurity3DUI>(QEventID::ShowTunnelSecurity3DUI);
}

void BIMTunnelSecurityDistancePresent::Refresh(QBody body)
{
    auto data = body.Share<BIMTunnelSecurityDistancePresentData>();
    if (!data || !data->SecurityInfoDic)
        return;
    // A rerun (the limits file arrives twice) replaces the labels rather than leaving copies.
    DestroyLabels();
    engine::Node* root = data->RootPiovt.Get();
    for (auto& [id, face] : *data->SecurityInfoDic) {
        const std::string name = std::to_string(id);
        // The root serves every sub-unit, so without it the whole refresh ends, while a missing
        // anchor below skips only its own sub-unit. The old labels are already gone at this point.
        if (!root) {
            engine::LogError("未找到隧道进度3D锚点：" + name);
            return;
        }
        engine::Node* anchor = root->Find(name + "/3DUIPivotPoint");
        if (!anchor) {
            engine::LogError("未找到隧道进度3DUI放置锚点：" + name);
            continue;
        }
        UI_BIMTunnelSecurityDistanceData label;
        // Signed offset from the sub-unit start: a face 120 along gives 120 when the chainage
        // rises and -120 when it falls.
        label.UIPos = face.IsDigForward ? face.TunnelFaceLength : -face.TunnelFaceLength;
        label.Date = face.ConstructDate;
        label.RockLevel = face.RockLevel;
        label.IsDigForward = face.IsDigForward;
        label.SecurityDic = face.SecurityDic;
        label.SecurityDistancePile = face.SecurityDistancePile;
        label.SecurityConfig = data->SecurityConfig;
        label.TunnelScale = data->TunnelScale;
        label.UIPivot = anchor;
        UI_BIMTunnelSecurityDistance* templet = m_SecurityDistanceUI.Get();
        if (!templet)
            continue;
        std::shared_ptr<SecurityUIInfo> info = templet->Spwan3DUI(label);
        if (!info)
            continue;
        // The label already exists by now, so a rejected one has to be destroyed here; no map
        // entry would refer to it.
        if (m_SecurityUIDic.contains(id)) {
            engine::LogError("创造重复的安全步距3DUI :" + name);
            ObjectExtension::DestroySelf(info->UIItem.Get());
            continue;
        }
        m_SecurityUIDic.insert(id, std::move(info));
    }
    // a rerun keeps what the last switch chose
    if (m_Switched)
        Change3DUIState(*m_Switched);
}

void BIMTunnelSecurityDistancePresent::DestroyLabels()
{
    for (auto& [id, info] : m_SecurityUIDic)
        if (engine::Node* node = info ? info->UIItem.Get() : nullptr) {
            // Hiding comes first so that the old label is out of sight even if the node is removed
            // later than this call.
            node->SetActive(false);
            ObjectExtension::DestroySelf(node);
        }
    m_SecurityUIDic.clear();
}

void BIMTunnelSecurityDistancePresent::OnSystemLanguageChanged(LanguageId)
{
    // Rewrites the texts in place: fixed ones by their stored key, measured ones from the stored
    // value plus the translated unit. int() drops the fraction, so 35.8 shows as 35.
    for (auto& [id, info] : m_SecurityUIDic) {
        if (!info)
            continue;
        for (auto& [key, text] : info->ConstDefineDic)
            if (engine::ui::Text* element = text.Get())
                element->SetText(UI_BIMTunnel3D::LocalText(key));
        for (Variable& variable : info->VariableList)
            if (engine::ui::Text* element = variable.VarText.Get())
                element->SetText(std::to_string(int(variable.VarValue)) + UI_BIMTunnel3D::LocalText("米"));
    }
}

void BIMTunnelSecurityDistancePresent::CloseViewModulePresent()
{
    m_SecurityUIDic.clear();
    m_SecurityDistanceUI.Reset();
    UIMgr::ClosePanel(UI_BIMTunnelSecurityDistance::NAME);
    // Mirrors the registrations in InitViewModulePresent; a handler added there needs its
    // counterpart here.
    UnRegisterEvent<&BIMTunnelSecurityDistancePresent::TunnelProcessState>(QEventID::TunnelProcessState);
    UnRegisterEvent<&BIMTunnelSecurityDistancePresent::SwitchTunnel3DUI>(QEventID::SwitchTunnel3DUI);
    UnRegisterEvent<&BIMTunnelSecurityDistancePresent::ShowTunnelSecurity3DUI>(QEventID::ShowTunnelSecurity3DUI);
}

void BIMTunnelSecurityDistancePresent::Change3DUIState(bool isOn)
{
    // Acts on the labels that exist now and stores nothing; a caller that wants later labels to
    // follow sets m_Switched as well.
    for (auto& [id, info] : m_SecurityUIDic)
        if (engine::Node* node = info ? info->UIItem.Get() : nullptr)
            node->SetActive(isOn);
}

void BIMTunnelSecurityDistancePresent::TunnelProcessState(int, QMsg* msg)
{
    const bool* value = msg ? msg->Body.As<bool>() : nullptr;
    if (ClassExtention::IsNull<bool>(value))
        return;
    // True hides, so m_Switched and the labels get the inverted value.
    m_IsHideUI = *value;
    m_Switched = !*value;
    Change3DUIState(!*value);
}

void BIMTunnelSecurityDistancePresent::SwitchTunnel3DUI(int, QMsg* msg)
{
    std::optional<int> value = tunneltext::IntOfTextBody(msg ? msg->Body : QBody(), "SwitchTunnel3DUI");
    if (!value)
        return;
    // Any number other than 1 hides; a body that yields no number has already returned and changes
    // nothing.
    m_Switched = *value == 1;
    Change3DUIState(*value == 1);
}

void BIMTunnelSecurityDistancePresent::ShowTunnelSecurity3DUI(int, QMsg* msg)
{
    std::optional<int> value = tunneltext::IntOfTextBody(msg ? msg->Body : QBody(), "ShowTunnelSecurity3DUI");
    if (!value)
        return;
    // m_Switched stays as it is, so a later refresh goes by the last of the other two events.
    bEnabled(*value == 1);
}
