#pragma once
// The text shown for a localization key in the current language; a key without text (or before
// the localization table is in place) shows as itself.

#include "framework/Keystone.h"
#include "framework/LocalizationManager.h"

#include <string>
#include <string_view>

inline std::string GetText(std::string_view key)
{
    Keystone* root = Keystone::Instance();
    auto* manager = root ? dynamic_cast<LocalizationManager*>(root->FindManager(int(QMgrID::Localization))) : nullptr;
    return manager ? manager->GetText(std::string(key)) : std::string(key);
}
