/*
 * Turns the yard's enum values into their member names, with one switch for each enum. The views
 * point at string literals, so they stay valid for the whole run. No switch has a default, which
 * lets a compiler warn when a new member lacks a case.
 */
#include "BIMBeamRecords.h"

std::string_view ToString(BedType value)
{
    switch (value) {
    case BedType::SteelBinding: return "SteelBinding";
    case BedType::Normal: return "Normal";
    case BedType::Store: return "Store";
    }
    return {};
}

std::string_view ToString(BeamState value)
{
    switch (value) {
    case BeamState::None: return "None";
    case BeamState::SteelBinding: return "SteelBinding";
    case BeamState::TemplateInstallation: return "TemplateInstallation";
    case BeamState::Pouring: return "Pouring";
    case BeamState::Maintaining: return "Maintaining";
    case BeamState::Stretching: return "Stretching";
    case BeamState::Grouting: return "Grouting";
    case BeamState::Store: return "Store";
    case BeamState::Setup: return "Setup";
    }
    // Reached for a number such as 9, which the enum's int can hold although no member has it.
    return {};
}

std::string_view ToString(BeamState_CN value)
{
    switch (value) {
    case BeamState_CN::空闲: return "空闲";
    case BeamState_CN::绑扎: return "绑扎";
    case BeamState_CN::立模: return "立模";
    case BeamState_CN::浇筑: return "浇筑";
    case BeamState_CN::养护: return "养护";
    case BeamState_CN::张拉: return "张拉";
    case BeamState_CN::压浆: return "压浆";
    case BeamState_CN::存梁: return "存梁";
    case BeamState_CN::架梁: return "架梁";
    }
    return {};
}

// These letters become part of the beam model names, as N in YZL_N_30_3, so changing one changes
// which prefab is requested.
std::string_view ToString(BeamPosition value)
{
    switch (value) {
    case BeamPosition::N: return "N";
    case BeamPosition::Z: return "Z";
    case BeamPosition::W: return "W";
    }
    return {};
}

std::string_view ToString(BeamPosition_CN value)
{
    switch (value) {
    case BeamPosition_CN::内边梁: return "内边梁";
    case BeamPosition_CN::中梁: return "中梁";
    case BeamPosition_CN::外边梁: return "外边梁";
    }
    return {};
}
