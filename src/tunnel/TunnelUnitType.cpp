/*
 * Maps the tunnel enumerations to their member names and checks raw integers against the component
 * types. The switches have no default branch, so an integer cast to an enumeration without a
 * matching member falls out of the switch and yields an empty string. A new member needs its own
 * case here, and a new component type also needs an entry in kTunnelUnitTypes.
 */
#include "TunnelUnitType.h"

std::string_view ToString(TunnelUnitType_EN type)
{
    using T = TunnelUnitType_EN;
    switch (type) {
    case T::Default: return "Default";
    case T::QDM: return "QDM";
    case T::CZS: return "CZS";
    case T::CZSZ: return "CZSZ";
    case T::CZSY: return "CZSY";
    case T::CZZ: return "CZZ";
    case T::CZZZ: return "CZZZ";
    case T::CZZY: return "CZZY";
    case T::CZX: return "CZX";
    case T::CZXZ: return "CZXZ";
    case T::CZXY: return "CZXY";
    case T::EC: return "EC";
    case T::YG: return "YG";
    case T::YGHT: return "YGHT";
    case T::ZPC: return "ZPC";
    case T::PSG: return "PSG";
    case T::DLG: return "DLG";
    case T::FSC: return "FSC";
    case T::LM: return "LM";
    case T::ZDLG: return "ZDLG";
    case T::YDLG: return "YDLG";
    case T::YGGJ: return "YGGJ";
    case T::ECGJ: return "ECGJ";
    }
    return "";
}

std::optional<TunnelUnitType_EN> TunnelUnitTypeOf(int value)
{
    // Searching the member list instead of testing a range respects the gaps in the values: 16
    // gives DLG, 17 gives none and 20 gives FSC.
    for (TunnelUnitType_EN type : kTunnelUnitTypes)
        if (int(type) == value)
            return type;
    return std::nullopt;
}

std::string_view ToString(TunnelDigMethod method)
{
    using M = TunnelDigMethod;
    // Numbering starts at 1, so a method value of 0 ends as "".
    switch (method) {
    case M::QDM: return "QDM";
    case M::SXTJ: return "SXTJ";
    case M::SXZYTJ: return "SXZYTJ";
    case M::SZYXTJ: return "SZYXTJ";
    case M::SZYXZYTJ: return "SZYXZYTJ";
    case M::SZXTJ: return "SZXTJ";
    case M::SZZYXTJ: return "SZZYXTJ";
    case M::SZXZYTJ: return "SZXZYTJ";
    case M::SZYZXTJ: return "SZYZXTJ";
    }
    return "";
}
