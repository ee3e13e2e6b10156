#pragma once
// What the bridge, beam yard and structure managers share: the configuration root (4003), the tag
// table (9009) and a unit's opening from the host's tag. The tag is looked up, its scene
// configuration downloaded (one download at a time) and handed to OnConfigLoaded; a reset drops
// the download, so a late answer of an earlier opening opens nothing.

#include "app/BaseFunctionManager.h"
#include "app/TagData.h"

#include <cstdint>
#include <memory>
#include <string>

class BIMUnitManager : public BaseFunctionManager {
public:
    bool IsInit() const { return m_bInit; }
    const std::shared_ptr<TagData>& CurrentTag() const { return m_TagData; }

protected:
    // The scene's own error texts of an opening.
    struct OpeningTexts {
        const char* noUnit;     // empty host text
        const char* notPlain;   // urlConfig is not a plain file name
        const char* loadFailed; // the download failed
    };

    void InitRegisterEvents() override;
    void InitInternalCondition() override;
    void OnAllInternalConditionsFinished(InternalConditionMap&) override;

    // Resolves the host's tag (the message body) and downloads its configuration.
    void OpenUnit(const QMsg* msg, const OpeningTexts& texts);
    virtual void OnConfigLoaded(const std::string& text) = 0;
    // Stops the configuration download of the current opening.
    void CancelOpening();
    void StopRequest(HttpRequest& request);

    bool m_bInit = false;
    std::shared_ptr<TagDataDict> m_TagConfigDict;
    std::shared_ptr<TagData> m_TagData;
    std::string m_UrlConfigPrefix;

private:
    void InitManagerConfig(int, QMsg* msg);
    void SetTagConfigToBIM(int, QMsg* msg);

    HttpRequest m_ConfigRequest;
    std::uint32_t m_Opening = 0;
};
