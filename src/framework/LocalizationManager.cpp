#include "LocalizationManager.h"

#include "Keystone.h"
#include "QEventID.h"

LocalizationManager* LocalizationManager::Instance()
{
    Keystone* root = Keystone::Instance();
    return root ? dynamic_cast<LocalizationManager*>(root->GetManager(static_cast<int>(QMgrID::Localization))) : nullptr;
}

std::string LocalizationManager::GetText(const std::string& key) const
{
    auto it = m_DictText.find(key);
    if (it != m_DictText.end())
        return it->second;
    Log::E("Can not find text key! " + key);
    return key;
}

std::string_view LocalizationManager::GetLanguageConfigName(LanguageId language)
{
    int value = static_cast<int>(language);
    if (value < 0 || value > 42)
        return LANGUAGE_SCHINESE;
    switch (language) {
    case LanguageId::Chinese:
    case LanguageId::Hungarian:
    case LanguageId::ChineseSimplified:
        return LANGUAGE_SCHINESE;
    case LanguageId::ChineseTraditional:
        return LANGUAGE_TCHINESE;
    case LanguageId::Japanese:
        return LANGUAGE_JAPANESE;
    case LanguageId::French:
        return LANGUAGE_FRENCH;
    case LanguageId::German:
        return LANGUAGE_GERMAN;
    case LanguageId::Italian:
        return LANGUAGE_ITALY;
    case LanguageId::Korean:
        return LANGUAGE_KOREA;
    case LanguageId::Russian:
        return LANGUAGE_RUSSIA;
    case LanguageId::Spanish:
        return LANGUAGE_SPANISH;
    default:
        return LANGUAGE_ENGLISH;
    }
}

void LocalizationManager::SetSystemLanguage(LanguageId language)
{
    m_Language = language;
    m_DictText.clear();
    std::string column(GetLanguageConfigName(language));
    // A language whose column the table lacks leaves the map empty: lookups answer with the key.
    for (const auto& [key, row] : m_DictLocalizationConfig.Rows()) {
        const std::string* cell = row.get(column);
        if (!cell)
            continue;
        if (cell->empty()) {
            Log::E("The key to text is null or empty! " + key);
            continue;
        }
        m_DictText.emplace(key, *cell);
    }
    SendEvent(QEventIDLocalization::OnSystemLanguageChanged, language);
}

void LocalizationManager::SetSystemLanguage(int, QMsg* msg)
{
    if (!msg)
        return;
    if (const LanguageId* language = msg->Body.As<LanguageId>())
        SetSystemLanguage(*language);
    else if (const int* number = msg->Body.As<int>())
        SetSystemLanguage(static_cast<LanguageId>(*number));
    else
        Log::E("LanguageId is null!");
}

void LocalizationManager::OnConfigLoaded(const std::string& dataStr)
{
    m_DictLocalizationConfig = CSVSerializeUtility::DeserializeCSV(dataStr);
}

void LocalizationManager::OnConfigLoadFailed() { Log::E("Load localization config failed!"); }

void LocalizationManager::InitRegisterEvents()
{
    constexpr void (LocalizationManager::*handler)(int, QMsg*) = &LocalizationManager::SetSystemLanguage;
    RegisterEvent<handler>(QEventIDLocalization::SetSystemLanguage);
}

void LocalizationManager::OnAllInternalConditionsFinished(InternalConditionMap&) { SetSystemLanguage(m_Language); }

std::string LocalizedText(const std::string& key)
{
    LocalizationManager* manager = LocalizationManager::Instance();
    return manager ? manager->GetText(key) : key;
}
