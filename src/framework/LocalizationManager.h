#pragma once
// Texts by key in the current language, from the localization table. The application's subclass
// downloads the table and hands it to OnConfigLoaded; a language change rebuilds the key -> text
// map and announces itself with event 2001.

#include "CSVSerializeUtility.h"
#include "LanguageId.h"
#include "Log.h"
#include "QMgrBehaviour.h"
#include "QMsg.h"

#include <string>
#include <string_view>
#include <unordered_map>

class LocalizationManager : public QMgrBehaviour {
public:
    static constexpr std::string_view LANGUAGE_ENGLISH = "EN";
    static constexpr std::string_view LANGUAGE_SCHINESE = "CHS";
    static constexpr std::string_view LANGUAGE_TCHINESE = "CHT";
    static constexpr std::string_view LANGUAGE_JAPANESE = "JP";
    static constexpr std::string_view LANGUAGE_FRENCH = "FR";
    static constexpr std::string_view LANGUAGE_GERMAN = "GE";
    static constexpr std::string_view LANGUAGE_ITALY = "IT";
    static constexpr std::string_view LANGUAGE_KOREA = "KR";
    static constexpr std::string_view LANGUAGE_RUSSIA = "RU";
    static constexpr std::string_view LANGUAGE_SPANISH = "SP";

    // The running localization manager (the application's subclass), or none.
    static LocalizationManager* Instance();
    void OnSingletonInit() {}

    int ManagerId() const override { return 2000; }

    // The key's text in the current language; a missing key logs and answers with itself.
    std::string GetText(const std::string& key) const;
    template <class... Args> std::string GetText(const std::string& key, const Args&... args) const
    {
        return Log::Format(GetText(key), args...);
    }

    LanguageId Language() const { return m_Language; }
    void SetSystemLanguage(LanguageId language);
    void SetSystemLanguage(int eventID, QMsg* msg);
    static std::string_view GetLanguageConfigName(LanguageId language);

    virtual void OnConfigLoaded(const std::string& dataStr);
    virtual void OnConfigLoadFailed();

    const CSVSerializeUtility::Table& Table() const { return m_DictLocalizationConfig; }

protected:
    void OnAwake() override {}
    void InitRegisterEvents() override;
    void OnAllInternalConditionsFinished(InternalConditionMap& conditions) override;

    std::string m_UrlConfigPrefix;
    LanguageId m_Language = LanguageId::Chinese;
    CSVSerializeUtility::Table m_DictLocalizationConfig;
    std::unordered_map<std::string, std::string> m_DictText;
};

// The text of a key through the running localization manager; the key itself without one.
std::string LocalizedText(const std::string& key);
