#pragma once
// The three construction states of a placed building.

#include <string_view>

enum class XFSMStateBIMBuild { Idle = 0, Building = 1, Complete = 2 };

constexpr std::string_view ToString(XFSMStateBIMBuild state)
{
    switch (state) {
    case XFSMStateBIMBuild::Idle: return "Idle";
    case XFSMStateBIMBuild::Building: return "Building";
    case XFSMStateBIMBuild::Complete: return "Complete";
    }
    return "";
}
