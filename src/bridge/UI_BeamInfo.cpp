/*
 * Writes a beam record into the info panel and turns its buttons into events. Refresh adds the
 * text lines and then the buttons through the base class; the button actions fetch the record
 * again when clicked. The steel check leaves as a state change for the beam state machine, the
 * detail view as a command for the host.
 */
#include "UI_BeamInfo.h"

#include "XFSMBIMBeam.h"

#include "app/APICommandData.h"
#include "app/LocalizedText.h"

#include "framework/QEventID.h"

#include <typeinfo>

namespace {

// The date of the stage a beam of that status is in; none outside 1 to 7.
const std::string* StageDate(const QueryWisdomBeamPieceInfoResult& piece)
{
    // The pointer leads into the record passed in, so it is valid only as long as that record;
    // Refresh holds a shared pointer throughout. A null result makes Refresh leave out the date
    // line.
    switch (piece.wisdom_beam_piece_status) {
    case BeamState::SteelBinding: return &piece.daily_progress_info_bz;
    case BeamState::TemplateInstallation: return &piece.daily_progress_info_lm;
    case BeamState::Pouring: return &piece.daily_progress_info_jz;
    case BeamState::Maintaining: return &piece.daily_progress_info_yh;
    case BeamState::Stretching: return &piece.daily_progress_info_zl;
    case BeamState::Grouting: return &piece.daily_progress_info_yf;
    case BeamState::Store: return &piece.daily_progress_info_cl;
    default: return nullptr;
    }
}

} // namespace

bool UI_BeamInfo::IsDataTypeMatched(const UI_UnitInfoBaseData& data) const
{
    // Compares the exact runtime type: a record derived from UI_BeamInfoData is refused here,
    // although the cast in Data would accept it.
    return typeid(data) == typeid(UI_BeamInfoData);
}

void UI_BeamInfo::Refresh()
{
    // Null when the panel has no record or one of another type; nothing is added then.
    std::shared_ptr<UI_BeamInfoData> data = Data();
    if (!data)
        return;
    const QueryWisdomBeamPieceInfoResult& piece = data->result;
    const std::string colon = "：";
    AddPlainContent(GetText("桥梁") + colon + piece.daily_progress_info_name);
    AddPlainContent(GetText("梁片编号") + colon + piece.daily_progress_info_serial);
    AddPlainContent(GetText("梁片类型") + colon + GetText(piece.daily_progress_info_type));
    AddPlainContent(GetText("梁片长度") + colon + piece.daily_progress_info_length + GetText("米"));
    AddPlainContent(GetText("砼强度") + colon + piece.daily_progress_info_tong);
    // Label and date come from the same status: for Pouring, the translated name of that stage
    // plus the word for time stands before daily_progress_info_jz.
    if (const std::string* date = StageDate(piece))
        AddPlainContent(GetText(std::string(ToString(BeamState_CN(int(piece.wisdom_beam_piece_status))))) + GetText("时间")
            + colon + *date);
    // The callbacks hold a handle, not a bare this, and test it on each click in case the panel is
    // gone by then.
    engine::Handle<UI_BeamInfo> self(this);
    // A beam still at steel binding gets no steel button; any other status does, even one without
    // a date.
    if (piece.wisdom_beam_piece_status != BeamState::SteelBinding)
        AddFunction(GetText("查看钢筋模型"), [self] {
            if (UI_BeamInfo* panel = self.Get())
                panel->CheckSteel();
        });
    AddFunction(GetText("查看详情"), [self] {
        if (UI_BeamInfo* panel = self.Get())
            panel->ShowBeamDetail();
    });
}

void UI_BeamInfo::CheckSteel()
{
    std::shared_ptr<UI_BeamInfoData> data = Data();
    if (!data)
        return;
    // The body holds the shared record itself, whereas ShowBeamDetail sends JSON text of the
    // result alone.
    SendEvent(QEventID::ChangeFSMStateBIMBeam, XFSMStateDataBIMBeam::Allocate(XFSMStateBIMBeam::Check, QBody(data)));
}

void UI_BeamInfo::ShowBeamDetail()
{
    std::shared_ptr<UI_BeamInfoData> data = Data();
    if (!data)
        return;
    SendEvent(QEventID::SendCommand,
        APICommandData::Allocate(APICommand::ShowBeamDetail, QBody(WriteJsonRecord(data->result).dump())));
}
