#pragma once
// Base of the tunnel scenes' managers: the unit tags and sub-unit lists they keep (9009, 9012,
// 9013) with the resolution of host texts, the config root, and the posts and file downloads
// their answers come from.

#include "TunnelUnitResolver.h"

#include "app/BaseFunctionManager.h"
#include "app/PostUrl.h"

#include <functional>
#include <optional>
#include <string>

class TunnelManagerBase : public BaseFunctionManager {
public:
    const TunnelUnitResolver& Resolver() const { return m_Resolver; }

protected:
    // Registers the intake of tags and sub-units.
    void InitRegisterEvents() override;

    std::optional<std::string> OperationUrl(PostUrl operation);
    // A POST whose answer reaches onAnswer as the operation's record (or none).
    void PostOperation(PostUrl operation, const nlohmann::ordered_json& body,
        std::function<void(const QBody&)> onAnswer, std::function<void()> onFailed = nullptr);
    // A GET of a file under the config root; the text reaches onText.
    void GetConfigFile(const std::string& name, std::function<void(const std::string&)> onText,
        std::function<void()> onFailed);

    TunnelUnitResolver m_Resolver;
    std::string m_UrlConfigPrefix;

private:
    void SetTagConfigToBIM(int, QMsg* msg) { m_Resolver.SetTagConfig(msg); }
    void SetAllTagDataToBIM(int, QMsg* msg) { m_Resolver.SetAllTagData(msg); }
    void SetSubUnitInfo(int, QMsg* msg) { m_Resolver.SetSubUnitInfo(msg); }
};
