#pragma once
// The text shown for a localization key in the current language; a key without text (or before
// the localization table is in place) shows as itself.

#include "framework/LocalizationManager.h"

#include <string>
#include <string_view>

inline std::string GetText(std::string_view key)
{
    LocalizationManager* manager = LocalizationManager::Instance();
    return manager ? manager->GetText(std::string(key)) : std::string(key);
}
