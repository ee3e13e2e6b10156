/*
 * Turns a host tag into a configuration text: the tag is looked up in the table from
 * SetTagConfigToBIM, its urlConfig is joined to the prefix from InitManagerConfig, and the
 * downloaded text goes to OnConfigLoaded. The table must have arrived before OpenUnit can find a
 * tag, and the prefix is the condition this class adds to the initialisation. m_Opening numbers
 * the openings; each download callback compares its own number with it to recognise that it has
 * been overtaken.
 */
#include "BIMUnitManager.h"

#include "app/InternalConditionType.h"

#include "framework/ClassExtention.h"
#include "framework/QMsg.h"

#include "services/AssetName.h"

#include "engine/Log.h"

void BIMUnitManager::InitRegisterEvents()
{
    BaseFunctionManager::InitRegisterEvents();
    RegisterEvent<&BIMUnitManager::InitManagerConfig>(QEventID::InitManagerConfig);
    RegisterEvent<&BIMUnitManager::SetTagConfigToBIM>(QEventID::SetTagConfigToBIM);
}

void BIMUnitManager::InitInternalCondition()
{
    AddInternalCondition(InternalConditionType::SET_URL_CONFIG_PREFIX, true);
}

void BIMUnitManager::OnAllInternalConditionsFinished(InternalConditionMap&)
{
    ReportInitFinished(CheckInternalConditions(), -1);
}

void BIMUnitManager::InitManagerConfig(int, QMsg* msg)
{
    const std::string* root = msg ? msg->Body.As<std::string>() : nullptr;
    if (!root || root->empty()) {
        engine::LogError("urlConfigPrefix is null or empty");
        OnInternalConditionFinished(InternalConditionType::SET_URL_CONFIG_PREFIX, false);
        return;
    }
    // Joined to urlConfig without a separator, so the prefix must bring its own.
    m_UrlConfigPrefix = *root;
    OnInternalConditionFinished(InternalConditionType::SET_URL_CONFIG_PREFIX, true);
}

void BIMUnitManager::SetTagConfigToBIM(int, QMsg* msg)
{
    std::shared_ptr<TagDataDict> dict = msg ? msg->Body.Share<TagDataDict>() : nullptr;
    // A message without a table leaves the one already held in use.
    if (ClassExtention::IsNull<TagDataDict>(dict, "SetTagConfigToBIM"))
        return;
    m_TagConfigDict = std::move(dict);
}

void BIMUnitManager::OpenUnit(const QMsg* msg, const OpeningTexts& texts)
{
    const std::string* text = msg ? msg->Body.As<std::string>() : nullptr;
    if (!text || text->empty()) {
        engine::LogError(texts.noUnit);
        return;
    }
    std::shared_ptr<TagData> tag;
    if (m_TagConfigDict)
        if (auto it = m_TagConfigDict->find(*text); it != m_TagConfigDict->end())
            tag = it->second;
    if (!tag) {
        engine::LogError("TagData is not found! " + *text);
        return;
    }
    m_TagData = tag;
    // Only a plain file name below the configuration root.
    if (!services::IsPlainAssetName(tag->urlConfig)) {
        engine::LogError(texts.notPlain);
        return;
    }
    CancelOpening();
    // CancelOpening has just raised the counter, so the number is taken after it. If a later
    // opening raises 4 to 5, a late callback that captured 4 sees 5 and returns.
    const std::uint32_t opening = m_Opening;
    const std::string loadFailed = texts.loadFailed;
    engine::Handle<BIMUnitManager> self(this);
    m_ConfigRequest = GetText(
        m_UrlConfigPrefix + tag->urlConfig,
        [self, opening](const QBody& payload) {
            BIMUnitManager* manager = self.Get();
            if (!manager || opening != manager->m_Opening)
                return;
            // Cleared before OnConfigLoaded, which may start another opening; clearing afterwards
            // would drop that new request.
            manager->m_ConfigRequest.reset();
            // A body that is not text reaches OnConfigLoaded as an empty string, so an
            // implementation has to cope with one.
            const std::string* body = payload.As<std::string>();
            manager->OnConfigLoaded(body ? *body : std::string());
        },
        [self, opening, loadFailed] {
            BIMUnitManager* manager = self.Get();
            if (!manager || opening != manager->m_Opening)
                return;
            manager->m_ConfigRequest.reset();
            engine::LogError(loadFailed);
        },
        false);
}

void BIMUnitManager::CancelOpening()
{
    StopRequest(m_ConfigRequest);
    ++m_Opening;
}

void BIMUnitManager::StopRequest(HttpRequest& request)
{
    if (request)
        StopHttpRequest(request);
    request.reset();
}
