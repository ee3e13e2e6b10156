#pragma once
// The one HTTP client: a singleton component on a node of its own that survives scene loads. It
// keeps a first-in-first-out queue of waiting requests and at most MaxRequestingCount running ones,
// runs each request as a routine on its node, turns an answer's payload into the record type
// registered for the address, and calls the address callbacks, the request's own callbacks and, on
// failure, the common failure hook. Callbacks never run inside the call that queued the request.
// Main thread only.

#include "XHttpRequest.h"
#include "XHttpResponse.h"

#include "framework/IXHttpClient.h"
#include "framework/JsonRecord.h"
#include "framework/OrderedMap.h"

#include "engine/ClassRegistry.h"
#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/TypeName.h"
#include "engine/Routine.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Trellis::Runtime {

// An address callback with an identity so that it can be removed again: two callbacks are equal
// when they are copies of one callback, or share a non-null owner and a tag.
template <class Fn> class XHttpCallback {
public:
    XHttpCallback() = default;
    XHttpCallback(Fn fn)
        : m_Fn(std::make_shared<Fn>(std::move(fn)))
    {
    }
    static XHttpCallback Make(const void* owner, std::string tag, Fn fn)
    {
        XHttpCallback c(std::move(fn));
        c.m_Owner = owner;
        c.m_Tag = std::move(tag);
        return c;
    }
    explicit operator bool() const { return m_Fn && *m_Fn; }
    const Fn& Function() const { return *m_Fn; }
    const void* Owner() const { return m_Owner; }
    friend bool operator==(const XHttpCallback& a, const XHttpCallback& b)
    {
        if (a.m_Owner || b.m_Owner)
            return a.m_Owner == b.m_Owner && a.m_Tag == b.m_Tag;
        return a.m_Fn == b.m_Fn;
    }

private:
    std::shared_ptr<Fn> m_Fn;
    const void* m_Owner = nullptr;
    std::string m_Tag;
};
using XHttpSuccessCallback = XHttpCallback<XHttpSuccessAction>;
using XHttpFailedCallback = XHttpCallback<XHttpFailedAction>;

// Marks a handler of one operation (C++ has no reflection: an object lists its handlers).
struct BindHttpOperationAttribute {
    std::string OperationName;
    const engine::ClassInfo* Type = nullptr;
    bool IsSuccess = true;
    XHttpSuccessAction OnSuccess; // IsSuccess
    XHttpFailedAction OnFailed; // !IsSuccess
};
// The handlers of a binder run only while it lives: they are bound to its life token (and, for a
// component, to its handle, so a destroyed one is not called before it is freed).
class IHttpOperationBinder {
public:
    IHttpOperationBinder() = default;
    IHttpOperationBinder(const IHttpOperationBinder&) { }
    IHttpOperationBinder& operator=(const IHttpOperationBinder&) { return *this; }
    virtual ~IHttpOperationBinder() = default;
    virtual std::vector<BindHttpOperationAttribute> HttpOperationBindings() = 0;
    std::weak_ptr<const void> BindingLife() const { return m_BindingLife; }

private:
    std::shared_ptr<const void> m_BindingLife = std::make_shared<int>(0);
};

class XHttpManager : public engine::Component, public IXHttpClient {
public:
    using Request = std::shared_ptr<XHttpRequest>;
    static constexpr const char* REQUEST_OPERATION_KEY = "?op=";
    // Default time-out of one exchange, in seconds.
    static constexpr float kDefaultTimeOut = 30.0f;

    static XHttpManager* Initialize(std::function<void()> onNetworkNotAvailable);
    // None before Initialize.
    static XHttpManager* Instance();

    // Settings
    int MaxRequestingCount() const { return m_MaxRequestingCount; }
    void MaxRequestingCount(int value);
    float TimeOut() const { return m_TimeOut; }
    // Seconds an exchange may take before it fails; 0 means no limit.
    void TimeOut(float seconds);
    // Bytes an answer may have; a larger one fails the request ("Answer is larger than N bytes").
    size_t MaxAnswerBytes() const { return m_MaxAnswerBytes; }
    void MaxAnswerBytes(size_t bytes) { m_MaxAnswerBytes = bytes; }
    void EnableLogError(bool on) { m_EnableLogError = on; }
    const std::function<void()>& OnNetworkNotAvailable() const { return m_OnNetworkNotAvailable; }
    void OnNetworkNotAvailable(std::function<void()> hook);
    const std::function<void(XHttpRequest&)>& OnRequestFailedCommon() const { return m_OnRequestFailedCommon; }
    void OnRequestFailedCommon(std::function<void(XHttpRequest&)> hook) { m_OnRequestFailedCommon = std::move(hook); }
    const std::string& UrlPrefix() const { return m_UrlPrefix; }
    void UrlPrefix(std::string prefix);
    void RSAPublicKey(std::string key) { XHttpRequestWithHeader::RSAPublicKey(std::move(key)); }
    void RSAPrivateKey(std::string key) { XHttpRequestWithHeader::RSAPrivateKey(std::move(key)); }
    void ApplyDataEncrypted(bool on) { XHttpRequestWithHeader::ApplyDataEncrypted(on); }

    // Registries, by exact address text
    void RegisterProtocalType(const std::string& url, const engine::ClassInfo* type);
    template <class T> void RegisterProtocalType(const std::string& url)
    {
        const engine::ClassInfo* type = engine::ClassRegistry::Instance().Find<T>();
        if (!type) {
            engine::LogError("Type is not a registered XHttpResponseData! " + engine::SimpleTypeName<T>());
            return;
        }
        RegisterProtocalType(url, type);
    }
    void RegisterSuccessCallback(const std::string& url, XHttpSuccessCallback onRequestSuccess);
    void RegisterFailedCallback(const std::string& url, XHttpFailedCallback onRequestFailed);
    void RegisterHeader(const std::string& key, const std::string& value);
    bool UnregisterProtocalType(const std::string& url);
    bool UnregisterSuccessCallback(const std::string& url, const XHttpSuccessCallback& onRequestSuccess);
    bool UnregisterFailedCallback(const std::string& url, const XHttpFailedCallback& onRequestFailed);
    bool UnregisterHeader(const std::string& key);
    void AutoBindHttpOperation(const std::string& httpURLPrefix, IHttpOperationBinder* instance);
    // Removes every address callback bound from instance; returns how many were removed.
    size_t UnbindHttpOperation(const IHttpOperationBinder* instance);

    const engine::ClassInfo* ProtocalType(const std::string& url) const;
    const XHttpHeaderTable& Headers() const { return *m_DictHeader; }

    // Requests: each is queued at the end, the queue is pumped, and the handle returned.
    Request GetText(const std::string& url, SuccessAction onSuccess, FailedAction onFailed) override;
    Request GetTexture(const std::string& url, SuccessAction onSuccess, FailedAction onFailed);
    Request GetBytes(const std::string& url, SuccessAction onSuccess, FailedAction onFailed) override;
    // dataObj: a JSON object of the record's fields in declaration order (or null for none).
    Request Get(
        const std::string& url, const nlohmann::ordered_json& dataObj, SuccessAction onSuccess, FailedAction onFailed);
    Request Post(const std::string& url, const nlohmann::ordered_json& dataObj, SuccessAction onSuccess,
        FailedAction onFailed, bool toJson) override;
    template <JsonRecordType R>
    Request Get(const std::string& url, const R& dataObj, SuccessAction onSuccess, FailedAction onFailed)
    {
        return Get(url, WriteJsonRecord(dataObj), std::move(onSuccess), std::move(onFailed));
    }
    template <JsonRecordType R>
    Request Post(const std::string& url, const R& dataObj, SuccessAction onSuccess, FailedAction onFailed, bool toJson)
    {
        return Post(url, WriteJsonRecord(dataObj), std::move(onSuccess), std::move(onFailed), toJson);
    }
    // None (nothing queued) when the address cannot be formed.
    Request GetOperation(const std::string& operation, const nlohmann::ordered_json& dataObj, SuccessAction onSuccess,
        FailedAction onFailed);
    Request PostOperation(const std::string& operation, const nlohmann::ordered_json& dataObj, SuccessAction onSuccess,
        FailedAction onFailed, bool toJson);
    std::string GetUrlWithOperation(const std::string& operation);

    // Control: a stopped request calls none of its callbacks and no hook.
    void StopRequest(const Request& request) override;
    void StopAllRequest();
    bool IsRequestActive(const Request& request) const override;
    void Reset();

    size_t WaitingCount() const { return m_LListWaiting.size(); }
    size_t RequestingCount() const { return m_LListRequesting.size(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Request Enqueue(Request request);
    void TryStartRequest();
    engine::Routine StartRequest(Request request);
    void OnRequestSuccess(const Request& request);
    void OnRequestFailed(const Request& request);
    // Fails every waiting and running request through the failure completion.
    void FailAllRequests(const std::string& error);
    void Finish(const Request& request);
    void SchedulePump();
    engine::Routine PumpNextFrame();

    std::string m_StringBuilder;
    float m_TimeOut = kDefaultTimeOut;
    size_t m_MaxAnswerBytes = engine::net::WebRequest::kDefaultMaxBodyBytes;
    bool m_EnableLogError = true;
    std::function<void()> m_OnNetworkNotAvailable;
    std::function<void(XHttpRequest&)> m_OnRequestFailedCommon;
    int m_MaxRequestingCount = 1;
    std::deque<Request> m_LListWaiting;
    std::vector<Request> m_LListRequesting; // at most MaxRequestingCount
    std::map<std::string, const engine::ClassInfo*> m_DictProtocalType;
    std::map<std::string, std::vector<XHttpSuccessCallback>> m_DictSuccessCallback;
    std::map<std::string, std::vector<XHttpFailedCallback>> m_DictFailedCallback;
    std::shared_ptr<XHttpHeaderTable> m_DictHeader = std::make_shared<XHttpHeaderTable>();
    std::string m_UrlPrefix;
    std::deque<std::string> m_CompletingUrls; // addresses of the completions under way, kept for their buffers
    size_t m_CompletingDepth = 0;
    int m_Holding = 0; // > 0 while failing every request: the queue is not pumped then
    bool m_PumpScheduled = false;
};

} // namespace Trellis::Runtime
