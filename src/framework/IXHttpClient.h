#pragma once
// What behaviours need from the HTTP client (XHttpManager in services/http): tracked text GETs,
// posts and stops. The client registers itself with the current world when it is initialised, so
// the framework does not link the services.

#include "QBody.h"

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/World.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>

namespace Trellis::Runtime {
class XHttpRequest;
}

class IXHttpClient {
public:
    using Request = std::shared_ptr<Trellis::Runtime::XHttpRequest>;
    using SuccessAction = std::function<void(const QBody& payload)>;
    using FailedAction = std::function<void()>;

    virtual ~IXHttpClient() = default;
    virtual Request GetText(const std::string& url, SuccessAction onSuccess, FailedAction onFailed) = 0;
    // The answer's bytes (a std::vector<uint8_t> payload); none where the client has no such GET.
    virtual Request GetBytes(const std::string&, SuccessAction, FailedAction) { return nullptr; }
    virtual Request Post(const std::string& url, const nlohmann::ordered_json& dataObj, SuccessAction onSuccess,
        FailedAction onFailed, bool toJson)
        = 0;
    virtual void StopRequest(const Request& request) = 0;
    // False once the request has been disposed (completed or stopped).
    virtual bool IsRequestActive(const Request& request) const = 0;

    // The current world's client; none before it is initialised or after it is destroyed.
    static IXHttpClient* Current()
    {
        engine::World* world = engine::World::Current();
        Slot* slot = world ? world->FindService<Slot>() : nullptr;
        engine::Component* component = slot ? slot->client.Get() : nullptr;
        return component ? dynamic_cast<IXHttpClient*>(component) : nullptr;
    }
    template <class T> static void SetCurrent(T* client)
    {
        if (engine::World* world = engine::World::Current())
            world->Service<Slot>().client = engine::Handle<engine::Component>(client);
    }

private:
    struct Slot {
        engine::Handle<engine::Component> client;
    };
};
