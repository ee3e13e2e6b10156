/*
 * Fills the BIM tunnel panel from a data record and turns its controls into events. OnInit wires
 * the controls that need no data, while RefreshData writes the texts, rebuilds the selector and
 * has InitPartsOfComp wire the controls that depend on the configuration. The selector works by
 * position: m_dropList holds the ids behind each option, so both lists must be filled in step.
 * Widgets are tested before use, so a panel lacking some of them still works with the rest.
 */
#include "UI_BIMTunnel.h"

#include "app/APICommandData.h"
#include "app/CommandText.h"
#include "app/GlobalSetting.h"
#include "app/GlobalUtility.h"
#include "app/XFSMStateData.h"

#include "framework/QEventID.h"

#include "services/camera/CameraControllerData.h"

#include "engine/Log.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

std::string Fixed2(float value)
{
    char buffer[64];
    int n = std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    return std::string(buffer, n > 0 ? size_t(n) : 0);
}

std::string Shortest(float value)
{
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace

void UI_BIMTunnel::SetData(std::shared_ptr<UI_BIMTunnelData> data)
{
    // Copied before the move below, so that both members point to the same record; m_Data keeps
    // the concrete type.
    m_Data = data;
    m_UIData = std::move(data);
}

void UI_BIMTunnel::ClearUIComponents()
{
    Text_Pile.Reset();
    Text_Length.Reset();
    Text_Remain.Reset();
    Dropdown_Project.Reset();
    Toggle_Reset.Reset();
    Button_Progress.Reset();
    Button_Back.Reset();
    Toggle_FullScreen.Reset();
    m_Data.reset();
}

void UI_BIMTunnel::OnInit(std::shared_ptr<IUIData>)
{
    // The listeners hold a handle instead of this and do nothing once it no longer yields the
    // panel.
    engine::Handle<UI_BIMTunnel> self(this);
    if (Button_Back) {
        // Clearing first keeps a repeated initialisation from sending the event twice per click.
        Button_Back->onClick.RemoveAllListeners();
        Button_Back->onClick.AddListener([self] {
            if (UI_BIMTunnel* panel = self.Get())
                panel->OnClick_Back();
        });
    }
    if (Toggle_FullScreen) {
        Toggle_FullScreen->onValueChanged.RemoveAllListeners();
        Toggle_FullScreen->onValueChanged.AddListener([self](bool isOn) {
            if (UI_BIMTunnel* panel = self.Get())
                panel->OnValueChanged_FullScreen(isOn);
        });
        Toggle_FullScreen->GetNode()->SetActive(false);
    }
}

void UI_BIMTunnel::OnOpen(std::shared_ptr<IUIData>)
{
    if (Toggle_FullScreen)
        Toggle_FullScreen->SetIsOn(app::GlobalSetting::bFullScreen() != 0);
}

void UI_BIMTunnel::OnClose()
{
    m_dropList.clear();
}

void UI_BIMTunnel::OnClick_Back()
{
    CloseSelf();
    SendEvent(QEventID::ChangeFSMState, XFSMStateData::Allocate(XFSMState::GIS, true));
}

void UI_BIMTunnel::OnValueChanged_FullScreen(bool isOn)
{
    SendEvent(QEventID::SwitchFullScreen, isOn ? 1 : 0);
}

std::string UI_BIMTunnel::PileText(const std::string& pile) { return app::GlobalUtility::GetFraction(pile, 3); }

// For a total of 120.5, a dug length of "20" shows 100.5, "abc" shows 120.5, and an empty text
// leaves the number out between label and unit.
std::string UI_BIMTunnel::RemainText(float total, const std::string& dug)
{
    std::string remain;
    if (!dug.empty()) {
        // A dug length that is no number counts as nothing dug.
        std::optional<float> done = CommandText::ParseFloat(dug);
        remain = Shortest(total - done.value_or(0.0f));
    }
    return "剩余长度:" + remain + "米";
}

void UI_BIMTunnel::RefreshData(std::shared_ptr<UI_BIMTunnelData> data)
{
    // Without a summary the whole refresh is dropped and the panel keeps its earlier data and
    // texts.
    if (!data || !data->Pdata)
        return;
    SetData(data);
    InitPartsOfComp(data->Config);
    m_TunnelSubID = data->Config ? data->Config->SubUnitID : 0;
    const TunnelBuildSummaryResult& summary = *data->Pdata;
    // Chainage may run either way: from 1500 to 1200 is a length of 300.
    const float total = std::fabs(summary.sub_unit_pile_start - summary.sub_unit_pile_end);
    if (Text_Pile)
        Text_Pile->SetText("起止桩号:" + PileText(summary.sub_unit_pile_start_string) + "-"
            + PileText(summary.sub_unit_pile_end_string));
    if (Text_Length)
        Text_Length->SetText("总长度:" + Fixed2(total) + "米");
    // Without progress data the remaining-length text is left as it was, not cleared.
    if (!data->Progress)
        engine::LogInfo("<color=red>TunnelSubUnitProgress daily_detail_pile_length is null</color>");
    else if (Text_Remain)
        Text_Remain->SetText(RemainText(total, data->Progress->daily_detail_pile_length));

    // A refresh rebuilds the selector rather than adding its entries again.
    m_dropList.clear();
    std::vector<std::string> options;
    // Stays at the first entry when the configured sub-unit is not among the records.
    int selected = 0;
    const int unitId = data->Config ? data->Config->UnitID : 0;
    if (data->SubUnitData)
        for (const auto& entry : *data->SubUnitData)
            for (const auto& subEntry : entry.second) {
                const QuerySubUnitResult& record = subEntry.second;
                // The data may cover several units, but the selector offers only sub-units of the
                // configured one.
                if (record.unit_proj_id != unitId)
                    continue;
                // The size before the push is the position this record is about to take, so a
                // match on the third kept record selects index 2.
                if (record.sub_unit_id == m_TunnelSubID)
                    selected = int(m_dropList.size());
                options.push_back(record.sub_unit_name);
                m_dropList.push_back({ record.unit_proj_id, record.sub_unit_name, record.sub_unit_id });
            }
    if (engine::ui::Dropdown* list = Dropdown_Project.Get()) {
        // The old listener goes before the options change and the new one is added last. Together
        // with SetValueWithoutNotify this keeps a refresh from calling DropListOnValueChange,
        // which would ask for the tunnel state again without a user's choice.
        list->onValueChanged.RemoveAllListeners();
        list->ClearOptions();
        list->AddOptions(options);
        if (!m_dropList.empty()) {
            if (engine::ui::Text* caption = list->captionText.Get(*list))
                caption->SetText(m_dropList[size_t(selected)].TunnelSubName);
            list->SetValueWithoutNotify(selected);
        }
        engine::Handle<UI_BIMTunnel> self(this);
        list->onValueChanged.AddListener([self](int index) {
            if (UI_BIMTunnel* panel = self.Get())
                panel->DropListOnValueChange(index);
        });
    }
}

void UI_BIMTunnel::InitPartsOfComp(const std::shared_ptr<BIMTunnelConfig>& config)
{
    engine::Handle<UI_BIMTunnel> self(this);
    if (Toggle_Reset) {
        Toggle_Reset->onValueChanged.RemoveAllListeners();
        // The listener shares ownership of the configuration, so the camera poses stay valid until
        // the next call replaces the listener. Without a configuration the toggle does nothing.
        Toggle_Reset->onValueChanged.AddListener([self, config](bool isOn) {
            UI_BIMTunnel* panel = self.Get();
            if (!panel || !config)
                return;
            auto move = std::make_shared<CameraAnimationData>();
            move->bSaveData = false;
            // On moves to the near pose; off returns to the configured original one, whose
            // rotation is built from pitch and yaw with no roll.
            if (isOn) {
                move->position = config->NearPosition;
                move->rotation = config->NearRotation;
                move->distance = float(config->NearDistance);
            } else {
                move->position = config->cameraConfig.originalPosition;
                move->rotation = { config->cameraConfig.originalPitch, config->cameraConfig.originalYaw, 0.0f };
                move->distance = config->cameraConfig.originalDistance;
            }
            panel->SendEvent(QEventIDCamera::MoveCameraToPositionDirectly, move);
        });
    }
    if (Button_Progress) {
        Button_Progress->onClick.RemoveAllListeners();
        // The sub-unit id is read at the click, not captured, so the command carries the one from
        // the latest refresh.
        Button_Progress->onClick.AddListener([self] {
            if (UI_BIMTunnel* panel = self.Get())
                panel->SendEvent(QEventID::SendCommand,
                    APICommandData::Allocate(APICommand::ShowTunnelProgressSummary, panel->m_TunnelSubID));
        });
    }
}

void UI_BIMTunnel::DropListOnValueChange(int index)
{
    engine::LogInfo("选中" + std::to_string(index));
    // Covers an index that arrives after OnClose has emptied the list.
    if (index < 0 || size_t(index) >= m_dropList.size())
        return;
    const TunnelInfo& entry = m_dropList[size_t(index)];
    // The unit id comes first and the sub-unit id second, the order in which
    // TunnelUnitResolver::Resolve reads its fields.
    SendEvent(QEventID::ChangeFSMState,
        XFSMStateData::Allocate(XFSMState::BIMTunnel,
            std::to_string(entry.TunnelID) + std::string(CommandText::SPLIT_FLAG) + std::to_string(entry.TunnelSubID)));
}
