/*
 * Describes a picked bridge component and offers actions on it. Refresh writes type and number
 * from the record itself, then state and scheme button from the detail result if there is one. The
 * actions read the record again when called and send it either to the bridge state machine or, as
 * JSON, to the host.
 */
#include "UI_BridgeInfo.h"

#include "BridgeUnitTypeNames.h"
#include "XFSMBIMBridge.h"

#include "app/APICommandData.h"
#include "app/LocalizedText.h"

#include "framework/QEventID.h"

#include <typeinfo>

bool UI_BridgeInfo::IsDataTypeMatched(const UI_UnitInfoBaseData& data) const
{
    // An exact type match; records of derived types are turned away.
    return typeid(data) == typeid(UI_BridgeInfoData);
}

void UI_BridgeInfo::Refresh()
{
    std::shared_ptr<UI_BridgeInfoData> data = Data();
    if (!data)
        return;
    // The type is converted to its Chinese name first, and that name is the key for the
    // translation. The colon belongs to the label's key as well.
    AddPlainContent(
        GetText("构件类型：") + GetText(std::string(ToString(ToBridgeUnitType_CN(data->bridge_component_type)))));
    AddPlainContent(GetText("构件编号：") + data->bridge_component_number);
    // Borrowed from the record, which the local shared pointer keeps alive. When it is null, the
    // state line and the scheme button are left out.
    const QueryBridgeBimDetailSchemeResult* result = data->result.get();
    if (result) {
        // A finished component shows its construction time in place of a status word; a state
        // outside the three adds no line.
        switch (result->bridge_component_state) {
        case BridgeUnitState::Finished: AddPlainContent(GetText("施工时间：") + result->construction_time); break;
        case BridgeUnitState::Processing: AddPlainContent(GetText("完成状态：") + GetText("正在施工")); break;
        case BridgeUnitState::None: AddPlainContent(GetText("完成状态：") + GetText("未施工")); break;
        default: break;
        }
    }
    // Button callbacks go through a handle, so a click after the panel has gone does nothing.
    engine::Handle<UI_BridgeInfo> self(this);
    if (result && result->rate_daily_progress_detail_scheme_num > 0)
        AddFunction(GetText("构件配置"), [self] {
            if (UI_BridgeInfo* panel = self.Get())
                panel->ShowBridgeUnitScheme();
        });
    AddFunction(GetText("技术方案推荐"), [self] {
        if (UI_BridgeInfo* panel = self.Get())
            panel->ShowBridgeUnitProposal();
    });
}

void UI_BridgeInfo::CheckSteel()
{
    // Passes the shared record itself, not JSON text.
    if (std::shared_ptr<UI_BridgeInfoData> data = Data())
        SendEvent(QEventID::ChangeFSMStateBIMBridge,
            XFSMStateDataBIMBridge::Allocate(XFSMStateBIMBridge::Check, QBody(data)));
}

void UI_BridgeInfo::ShowBridgeUnitScheme()
{
    if (std::shared_ptr<UI_BridgeInfoData> data = Data())
        SendEvent(QEventID::SendCommand,
            APICommandData::Allocate(APICommand::ShowBridgeUnitScheme, QBody(WriteJsonRecord(*data).dump())));
}

// Sends the same JSON as ShowBridgeUnitScheme; only the command tells the host which view is
// wanted.
void UI_BridgeInfo::ShowBridgeUnitProposal()
{
    if (std::shared_ptr<UI_BridgeInfoData> data = Data())
        SendEvent(QEventID::SendCommand,
            APICommandData::Allocate(APICommand::ShowBridgeUnitProposal, QBody(WriteJsonRecord(*data).dump())));
}
