#include "TunnelManagerBase.h"

#include "app/RequestManager.h"

#include "framework/ClassExtention.h"
#include "framework/QMsg.h"

void TunnelManagerBase::InitRegisterEvents()
{
    BaseFunctionManager::InitRegisterEvents();
    RegisterEvent<&TunnelManagerBase::SetTagConfigToBIM>(QEventID::SetTagConfigToBIM);
    RegisterEvent<&TunnelManagerBase::SetAllTagDataToBIM>(QEventID::SetAllTagDataToBIM);
    RegisterEvent<&TunnelManagerBase::SetSubUnitInfo>(QEventID::SetSubUnitInfo);
}

std::optional<std::string> TunnelManagerBase::OperationUrl(PostUrl operation)
{
    RequestManager* requests = RequestManager::Instance();
    if (ClassExtention::IsNull<RequestManager>(requests))
        return std::nullopt;
    return requests->GetUrl(operation);
}

void TunnelManagerBase::PostOperation(PostUrl operation, const nlohmann::ordered_json& body,
    std::function<void(const QBody&)> onAnswer, std::function<void()> onFailed)
{
    std::optional<std::string> url = OperationUrl(operation);
    if (!url) {
        if (onFailed)
            onFailed();
        return;
    }
    Post(*url, body, std::move(onAnswer), std::move(onFailed));
}

void TunnelManagerBase::GetConfigFile(
    const std::string& name, std::function<void(const std::string&)> onText, std::function<void()> onFailed)
{
    GetText(
        m_UrlConfigPrefix + name,
        [onText = std::move(onText)](const QBody& payload) {
            const std::string* text = payload.As<std::string>();
            onText(text ? *text : std::string());
        },
        std::move(onFailed));
}
