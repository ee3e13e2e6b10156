/*
 * Answers the SetUserData event: the parsed user data becomes HTTP headers first, and then the
 * table of operation addresses and result types is built. FormUrl makes the address text that both
 * BindProtocal and GetUrl use, so the stored and the requested address follow one rule. The two
 * maps are filled together in BindProtocal, keyed by the same PostUrl member, and GetUrl relies on
 * that pairing. SetUserData has to succeed, or BindAllProtocals be called, before GetUrl can
 * return an address.
 */
#include "RequestManager.h"

#include "InternalConditionType.h"

#include "framework/Keystone.h"

#include "services/HostPlatform.h"
#include "services/http/XHttpManager.h"

#include "engine/ClassRegistry.h"

using Trellis::Runtime::XHttpManager;
using Trellis::Runtime::XHttpResponseData;

RequestManager* RequestManager::Instance()
{
    Keystone* root = Keystone::Instance();
    // The cast gives null when the manager under that id has another type, so callers must expect
    // null both then and when there is no Keystone.
    return root ? dynamic_cast<RequestManager*>(root->GetManager(int(QMgrID::Request))) : nullptr;
}

void RequestManager::InitRegisterEvents()
{
    RegisterEvent<&RequestManager::SetUserData>(QEventID::SetUserData);
}

void RequestManager::InitInternalCondition()
{
    AddInternalCondition(InternalConditionType::SET_USER_DATA, true);
}

void RequestManager::SetUserData(int, QMsg* msg)
{
    std::optional<UserData> data = UserData::FromBody(msg);
    // A body that does not parse marks the condition as failed and leaves the earlier user data,
    // headers and table untouched.
    if (!data) {
        OnInternalConditionFinished(InternalConditionType::SET_USER_DATA, false);
        return;
    }
    m_UserData = std::move(*data);
    if (XHttpManager* http = XHttpManager::Instance()) {
        http->RegisterHeader(HEADER_USER_ID, m_UserData.userid);
        http->RegisterHeader(HEADER_PLATFORM, std::to_string(m_UserData.platform));
        http->RegisterHeader(HEADER_DEVICE, services::HostPlatform::Current().DeviceUniqueIdentifier());
    } else {
        engine::LogError("XHttpManager is null!");
    }
    // A receiver of -1 goes out with the report that follows the building of the table; only a
    // later call, with the conditions already met, names Sim or GIS.
    int receiver = -1;
    if (CheckInternalConditions()) {
        receiver = m_UserData.config_gis.empty() ? int(QMgrID::Sim) : int(QMgrID::GIS);
    } else {
        // Both maps are emptied together so that no member keeps an address without its type, or
        // the reverse.
        m_PostUrlDict.clear();
        m_PostUrlType.clear();
        BindAllProtocals();
        OnInternalConditionFinished(InternalConditionType::SET_USER_DATA, true);
    }
    ReportInitFinished(true, receiver);
}

void RequestManager::BindAllProtocals()
{
    const engine::ClassInfo* base = engine::ClassRegistry::Instance().Find<XHttpResponseData>();
    // Counts up from 0 and casts each value, so the PostUrl members must run without gaps from 0
    // to kPostUrlCount - 1.
    for (int value = 0; value < kPostUrlCount; ++value) {
        auto member = PostUrl(value);
        std::string typeName = std::string(ToString(member)) + "Response";
        const engine::ClassInfo* type = engine::ClassRegistry::Instance().Find(typeName);
        // The result type is found by name, the member name plus "Response", and must derive from
        // XHttpResponseData. A member that fails is logged and left unbound, and the loop goes on
        // with the others; GetUrl then returns nothing for it.
        if (!type || !base || !type->IsA(*base)) {
            engine::LogError("Can not get protocal response type! " + typeName);
            continue;
        }
        BindProtocal(member, type);
    }
}

std::string RequestManager::FormUrl(PostUrl postUrl)
{
    XHttpManager* http = XHttpManager::Instance();
    // The member string is reused between calls, so it has to be emptied first; the caller
    // receives its own copy. Without an HTTP client the result lacks the prefix and starts at the
    // operation key.
    m_StringBuilder.clear();
    if (http)
        m_StringBuilder += http->UrlPrefix();
    m_StringBuilder += XHttpManager::REQUEST_OPERATION_KEY;
    m_StringBuilder += ToString(postUrl);
    return m_StringBuilder;
}

void RequestManager::BindProtocal(PostUrl postUrlType, const engine::ClassInfo* type)
{
    std::string url = FormUrl(postUrlType);
    if (XHttpManager* http = XHttpManager::Instance())
        http->RegisterProtocalType(url, type);
    m_PostUrlDict[postUrlType] = url;
    m_PostUrlType[postUrlType] = type;
}

std::optional<std::string> RequestManager::GetUrl(PostUrl postUrl)
{
    auto it = m_PostUrlDict.find(postUrl);
    if (it == m_PostUrlDict.end()) {
        engine::LogError("未注册该地址：" + std::string(ToString(postUrl)));
        return std::nullopt;
    }
    // The server may have been named after the table was built: the address follows it, and its
    // result type goes with it.
    std::string url = FormUrl(postUrl);
    // If the prefix was P when the table was built and is now Q, the stored P address is replaced
    // by the Q one. The type is registered under the new address only when the client has none
    // there yet.
    if (url != it->second) {
        it->second = url;
        if (XHttpManager* http = XHttpManager::Instance(); http && !http->ProtocalType(url))
            http->RegisterProtocalType(url, m_PostUrlType[postUrl]);
    }
    return url;
}
