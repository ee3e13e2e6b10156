/*
 * Answers a view's request for its configuration by fetching the text named in the scene
 * configuration and sending the parsed result as an event. The request must carry this manager's
 * id, and a configuration must have been set before. Once the fetch has begun, a failed download
 * or text that gives no configuration is answered with an empty body.
 */
#include "BaseFunctionManager.h"

#include "SystemManager.h"

#include "framework/QViewConfig.h"

#include "engine/ClassRegistry.h"

#include <typeindex>

void BaseFunctionManager::InitRegisterEvents()
{
    RegisterEvent<&BaseFunctionManager::RequestViewConfig>(QEventID::RequestViewConfig);
}

std::string BaseFunctionManager::ClassName() const
{
    // typeid of *this gives the dynamic type, so a registered derived manager is reported under
    // its own name.
    const engine::ClassInfo* info = engine::ClassRegistry::Instance().Find(std::type_index(typeid(*this)));
    return info ? info->name : "BaseFunctionManager";
}

void BaseFunctionManager::RequestViewConfig(int, QMsg* msg)
{
    if (!msg || msg->ManagerID != ManagerId())
        return;
    if (ClassExtention::IsNull<BIMConfig>(m_Config.get()))
        return;
    if (m_Config->viewConfig.empty()) {
        engine::LogError("ViewModule config name is null or empty! " + ClassName());
        return;
    }
    // The answer may come after this manager is destroyed, so both callbacks hold a handle and
    // test it before sending.
    engine::Handle<BaseFunctionManager> self(this);
    GetText(
        SystemManager::URL_PREFIX_CONFIG + m_Config->viewConfig,
        [self](const QBody& payload) {
            if (!self)
                return;
            const std::string* text = payload.As<std::string>();
            std::shared_ptr<QViewConfig> config = text ? QViewConfig::FromJson(*text) : nullptr;
            self->SendEvent(QEventID::OnReceivedViewConfig, config ? QBody(config) : QBody());
        },
        [self] {
            engine::LogError("Download view module config failed !");
            // Without an answer the view would wait for ever: an empty answer lets it close its
            // loading panel and tell the host.
            if (self)
                self->SendEvent(QEventID::OnReceivedViewConfig, QBody());
        });
}
