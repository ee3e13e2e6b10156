/*
 * Wires the panel's controls in OnInit and fills the texts and the selector on each RefreshData.
 * Button clicks leave as events that carry m_TunnelSubID, which a refresh or SetTunnelSubID sets.
 * The selector's options and m_dropList are built side by side, so an index chosen in the list
 * finds its record in DropListOnValueChange, which asks for a change of state instead of
 * refreshing the panel itself. Listeners hold a handle to the panel and do nothing once it is
 * gone.
 */
#include "UI_TunnelPrediction.h"

#include "app/APICommandData.h"
#include "app/CommandText.h"
#include "app/GlobalUtility.h"
#include "app/XFSMStateData.h"

#include "framework/QEventID.h"

#include "engine/Log.h"

#include <cmath>
#include <cstdio>

namespace {

std::string Fixed3(float value)
{
    // The longest float, 39 digits before the point plus sign, point and three decimals, takes 44
    // characters, so n stays within the buffer.
    char buffer[64];
    int n = std::snprintf(buffer, sizeof buffer, "%.3f", static_cast<double>(value));
    return std::string(buffer, n > 0 ? size_t(n) : 0);
}

} // namespace

void UI_TunnelPrediction::OnInit(std::shared_ptr<IUIData>)
{
    engine::Handle<UI_TunnelPrediction> self(this);
    if (Toggle_FullScreen) {
        // Old listeners go first, so that a second OnInit does not make one change send two
        // events.
        Toggle_FullScreen->onValueChanged.RemoveAllListeners();
        Toggle_FullScreen->onValueChanged.AddListener([self](bool isOn) {
            if (UI_TunnelPrediction* panel = self.Get())
                panel->SendEvent(QEventID::SwitchFullScreen, isOn ? 1 : 0);
        });
        Toggle_FullScreen->GetNode()->SetActive(false);
        if (Button_Back && Button_Back->GetNode()->GetParent())
            Button_Back->GetNode()->GetParent()->SetActive(false);
    }
    if (Button_Progress) {
        Button_Progress->onClick.RemoveAllListeners();
        Button_Progress->onClick.AddListener([self] {
            // The id is read at the click, not when the listener is added, so it follows later
            // refreshes.
            if (UI_TunnelPrediction* panel = self.Get())
                panel->SendEvent(QEventID::SendCommand,
                    APICommandData::Allocate(APICommand::ShowTunnelProgressSummary, panel->m_TunnelSubID));
        });
        Button_Progress->GetNode()->SetActive(false);
    }
    if (Button_Detail) {
        Button_Detail->onClick.RemoveAllListeners();
        Button_Detail->onClick.AddListener([self] {
            if (UI_TunnelPrediction* panel = self.Get())
                panel->SendEvent(QEventID::SendCommand,
                    APICommandData::Allocate(APICommand::ShowTunnelPredictionDetail, panel->m_TunnelSubID));
        });
    }
}

void UI_TunnelPrediction::OnClose()
{
    if (Button_Back)
        Button_Back->onClick.RemoveAllListeners();
    m_dropList.clear();
}

void UI_TunnelPrediction::ClearUIComponents()
{
    Button_Back.Reset();
    Button_Progress.Reset();
    Toggle_FullScreen.Reset();
    Text_Pile.Reset();
    Text_Length.Reset();
    Text_Remain.Reset();
    Dropdown_Project.Reset();
    Button_Detail.Reset();
    LayoutGroup_Info.Reset();
    m_Data.reset();
}

void UI_TunnelPrediction::RefreshData(std::shared_ptr<UI_TunnelPredictionData> data)
{
    if (!data || !data->Pdata)
        return;
    m_Data = data;
    m_UIData = data;
    m_TunnelSubID = data->SubUnitID;
    const TunnelBuildSummaryResult& summary = *data->Pdata;
    // The ends may run either way: 1500 to 1200 also gives 300.
    const float total = std::fabs(summary.sub_unit_pile_start - summary.sub_unit_pile_end);
    if (Text_Pile) {
        Text_Pile->SetText(
            "起止桩号:" + app::GlobalUtility::FloatToString(summary.sub_unit_pile_start) + "-" + app::GlobalUtility::FloatToString(summary.sub_unit_pile_end));
        if (Text_Length)
            Text_Length->SetText("总长度" + Fixed3(total) + "米");
        if (!data->Progress)
            engine::LogInfo("<color=red>TunnelSubUnitProgress daily_detail_pile_length is null</color>");
        else if (Text_Remain)
            Text_Remain->SetText(UI_BIMTunnel::RemainText(total, data->Progress->daily_detail_pile_length));
    }
    m_dropList.clear();
    std::vector<std::string> options;
    int selected = 0;
    if (data->SubUnitData)
        for (const auto& entry : *data->SubUnitData)
            for (const auto& subEntry : entry.second) {
                const QuerySubUnitResult& record = subEntry.second;
                // The size before the push is the index this record is about to get: with two
                // entries in the list, a match selects 2. Without a match the first entry stays
                // selected.
                if (record.sub_unit_id == m_TunnelSubID)
                    selected = int(m_dropList.size());
                options.push_back(record.sub_unit_name);
                m_dropList.push_back({ record.unit_proj_id, record.sub_unit_name, record.sub_unit_id });
            }
    if (engine::ui::Dropdown* list = Dropdown_Project.Get()) {
        // With the listener removed first and the value set without notifying, filling the list
        // cannot be taken for a user's choice and start a change of state.
        list->onValueChanged.RemoveAllListeners();
        list->ClearOptions();
        list->AddOptions(options);
        if (!m_dropList.empty())
            list->SetValueWithoutNotify(selected);
        engine::Handle<UI_TunnelPrediction> self(this);
        list->onValueChanged.AddListener([self](int index) {
            if (UI_TunnelPrediction* panel = self.Get())
                panel->DropListOnValueChange(index);
        });
    }
}

void UI_TunnelPrediction::DropListOnValueChange(int index)
{
    // The bound also covers an empty list, where index 0 is already out of range.
    if (index < 0 || size_t(index) >= m_dropList.size())
        return;
    const TunnelInfo& entry = m_dropList[size_t(index)];
    SendEvent(QEventID::ChangeFSMState,
        XFSMStateData::Allocate(XFSMState::TunnelPrediction,
            std::to_string(entry.TunnelID) + std::string(CommandText::SPLIT_FLAG) + std::to_string(entry.TunnelSubID)));
}
