/*
 * Starts a steel check whose panel text is read out of the name of the picked component's parent.
 * EnableCheckMode resolves the unit, lets CheckLines split the name into text lines and gives both
 * to the base's StartCheck; BackToRoaming leaves through the state machine.
 */
#include "BIMBridgeSteelPresent.h"

#include "BIMBeamRecords.h"
#include "BridgeRecords.h"
#include "BridgeUnitTypeNames.h"
#include "XFSMBIMBridge.h"

#include "app/InternalConditionType.h"
#include "app/LocalizedText.h"

#include <optional>

namespace {

// Empty pieces are kept: "A__B" gives "A", "" and "B", and an empty text gives one empty piece, so
// the positions of later pieces never shift.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        pieces.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return pieces;
        start = end + 1;
    }
}

std::optional<BeamPosition> ParseBeamPosition(const std::string& name)
{
    for (BeamPosition position : { BeamPosition::N, BeamPosition::Z, BeamPosition::W })
        if (ToString(position) == name)
            return position;
    return std::nullopt;
}

} // namespace

void BIMBridgeSteelPresent::InitInternalCondition()
{
    AddInternalCondition(InternalConditionType::DYNAMIC_SCENE_LOADED, true);
}

void BIMBridgeSteelPresent::InitRegisterEvents()
{
    // The base's handlers; 12013 reaches this class's EnableCheckMode through the virtual call.
    BIMBeamSteelPresent::InitRegisterEvents();
}

std::vector<std::string> BIMBridgeSteelPresent::CheckLines(const std::string& parentName, app::BridgeUnitType type)
{
    const std::vector<std::string> pieces = Split(parentName, '_');
    // Pieces after the third are ignored. A shorter name such as "YZL_N" gives no lines, yet the
    // check itself still starts.
    if (pieces.size() < 3)
        return {};
    std::vector<std::string> lines;
    lines.push_back(GetText("梁片类型") + "：" + GetText(std::string(ToString(ToBridgeUnitType_CN(type)))));
    std::optional<BeamPosition> position = ParseBeamPosition(pieces[1]);
    // An unknown position adds an empty line instead of none, which keeps the length in third
    // place.
    lines.push_back(position
            ? GetText("梁片位置") + "：" + GetText(std::string(ToString(BeamPosition_CN(int(*position)))))
            : std::string());
    lines.push_back(GetText("梁片长度") + "：" + pieces[2] + GetText("米"));
    return lines;
}

void BIMBridgeSteelPresent::EnableCheckMode(int, QMsg* msg)
{
    auto data = msg ? msg->Body.Share<UI_BridgeInfoData>() : nullptr;
    // A unit returned here must mean that data is set and that the unit has a parent, since both
    // are used below.
    engine::Node* unit = CheckUnit(data.get());
    if (!unit)
        return;
    const std::string& parentName = unit->GetParent()->GetName();
    const std::vector<std::string> lines = CheckLines(parentName, data->bridge_component_type);
    StartCheck(unit, CHECK_YAW_BRIDGE, &lines, parentName + "_1");
}

void BIMBridgeSteelPresent::BackToRoaming()
{
    SendEvent(QEventID::ChangeFSMStateBIMBridge,
        XFSMStateDataBIMBridge::Allocate(XFSMStateBIMBridge::Timeline, QBody()));
}
