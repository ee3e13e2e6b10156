#pragma once
// The enumerations of the tunnel records: component types (build_part_type, tunnel_build_type,
// tunnel_part_list) and dig methods (build_part_dig_method), integers on the wire.

#include <array>
#include <optional>
#include <string_view>

enum class TunnelUnitType_EN : int {
    Default = 0,
    QDM = 1,
    CZS = 2,
    CZSZ = 3,
    CZSY = 4,
    CZZ = 5,
    CZZZ = 6,
    CZZY = 7,
    CZX = 8,
    CZXZ = 9,
    CZXY = 10,
    EC = 11,
    YG = 12,
    YGHT = 13,
    ZPC = 14,
    PSG = 15,
    DLG = 16,
    FSC = 20,
    LM = 21,
    ZDLG = 22,
    YDLG = 23,
    YGGJ = 102,
    ECGJ = 103,
};

// Every member in ascending value.
inline constexpr std::array<TunnelUnitType_EN, 23> kTunnelUnitTypes { TunnelUnitType_EN::Default,
    TunnelUnitType_EN::QDM, TunnelUnitType_EN::CZS, TunnelUnitType_EN::CZSZ, TunnelUnitType_EN::CZSY,
    TunnelUnitType_EN::CZZ, TunnelUnitType_EN::CZZZ, TunnelUnitType_EN::CZZY, TunnelUnitType_EN::CZX,
    TunnelUnitType_EN::CZXZ, TunnelUnitType_EN::CZXY, TunnelUnitType_EN::EC, TunnelUnitType_EN::YG,
    TunnelUnitType_EN::YGHT, TunnelUnitType_EN::ZPC, TunnelUnitType_EN::PSG, TunnelUnitType_EN::DLG,
    TunnelUnitType_EN::FSC, TunnelUnitType_EN::LM, TunnelUnitType_EN::ZDLG, TunnelUnitType_EN::YDLG,
    TunnelUnitType_EN::YGGJ, TunnelUnitType_EN::ECGJ };

// The member name; "" for a value that is no member.
std::string_view ToString(TunnelUnitType_EN type);
// The member of that value, or none.
std::optional<TunnelUnitType_EN> TunnelUnitTypeOf(int value);

enum class TunnelDigMethod : int {
    QDM = 1,
    SXTJ = 2,
    SXZYTJ = 3,
    SZYXTJ = 4,
    SZYXZYTJ = 5,
    SZXTJ = 6,
    SZZYXTJ = 7,
    SZXZYTJ = 8,
    SZYZXTJ = 9,
};

std::string_view ToString(TunnelDigMethod method);
