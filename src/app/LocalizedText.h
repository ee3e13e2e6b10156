#pragma once
// The text shown for a localization key. Until the localization table is in place a key shows as
// itself, which is also what a missing key gives.

#include <string>
#include <string_view>

inline std::string GetText(std::string_view key)
{
    return std::string(key);
}
