#include "XHttpManager.h"

#include "framework/Log.h"
#include "framework/XCommonUtility.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/net/NetworkReachability.h"

#include <algorithm>
#include <exception>
#include <iterator>

namespace Trellis::Runtime {

namespace {

struct InstanceSlot {
    engine::Handle<XHttpManager> instance;
};

constexpr const char* kNoNetwork = "Network is not reachable!";

// A callback that raises must not keep its request running: the failure is logged and the
// completion goes on.
template <class F> void Guarded(const std::string& url, F&& call)
{
    try {
        call();
    } catch (const std::exception& e) {
        engine::LogError("Http request callback failed! " + std::string(e.what()) + " " + url);
    } catch (...) {
        engine::LogError("Http request callback failed! " + url);
    }
}

template <class List> bool Erase(List& list, const XHttpManager::Request& request)
{
    auto it = std::find(list.begin(), list.end(), request);
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}

// The address of the request being completed, copied out of it (a callback may dispose of the
// request, which clears its address) into a text of the manager kept per nesting level.
class HeldUrl {
public:
    HeldUrl(std::deque<std::string>& texts, size_t& depth, const std::string& url)
        : m_Depth(depth)
    {
        if (texts.size() <= depth)
            texts.emplace_back();
        m_Text = &texts[depth++];
        m_Text->assign(url);
    }
    ~HeldUrl() { --m_Depth; }
    HeldUrl(const HeldUrl&) = delete;
    HeldUrl& operator=(const HeldUrl&) = delete;
    const std::string& Text() const { return *m_Text; }

private:
    size_t& m_Depth;
    std::string* m_Text;
};

} // namespace

XHttpManager* XHttpManager::Initialize(std::function<void()> onNetworkNotAvailable)
{
    XHttpManager* manager = XCommonUtility::GetComponentSingleton<XHttpManager>();
    manager->OnNetworkNotAvailable(std::move(onNetworkNotAvailable));
    manager->GetNode()->MarkDontDestroyOnLoad();
    engine::CurrentWorld().Service<InstanceSlot>().instance = manager;
    IXHttpClient::SetCurrent(manager);
    return manager;
}

XHttpManager* XHttpManager::Instance()
{
    engine::World* world = engine::World::Current();
    InstanceSlot* slot = world ? world->FindService<InstanceSlot>() : nullptr;
    return slot ? slot->instance.Get() : nullptr;
}

void XHttpManager::Awake()
{
    RegisterHttpClasses();
}

void XHttpManager::OnDestroy()
{
    Reset();
}

// ---- settings ----

void XHttpManager::MaxRequestingCount(int value)
{
    if (value < 1) {
        engine::LogError("Set failed! MaxRequestingCount must be 1 or more");
        return;
    }
    m_MaxRequestingCount = value;
}

void XHttpManager::TimeOut(float seconds)
{
    if (seconds < 0) {
        engine::LogError("Set failed! Time out seconds can not be less than 0!");
        return;
    }
    m_TimeOut = seconds;
}

void XHttpManager::OnNetworkNotAvailable(std::function<void()> hook)
{
    if (m_OnNetworkNotAvailable)
        engine::LogError("OnNetworkNotAvailable has been replaced but it's not null!");
    m_OnNetworkNotAvailable = std::move(hook);
}

void XHttpManager::UrlPrefix(std::string prefix)
{
    if (!m_UrlPrefix.empty())
        engine::LogWarning("Url prefix has been replaced : " + prefix);
    m_UrlPrefix = std::move(prefix);
}

// ---- registries ----

void XHttpManager::RegisterProtocalType(const std::string& url, const engine::ClassInfo* type)
{
    const engine::ClassInfo* base = engine::ClassRegistry::Instance().Find<XHttpResponseData>();
    if (!type || !base || !type->IsA(*base)) {
        engine::LogError("Type is not a registered XHttpResponseData! " + (type ? type->name : std::string("null")));
        return;
    }
    auto [it, added] = m_DictProtocalType.emplace(url, type);
    if (!added)
        engine::LogError("Type has been registered! " + it->second->name);
}

void XHttpManager::RegisterSuccessCallback(const std::string& url, XHttpSuccessCallback onRequestSuccess)
{
    m_DictSuccessCallback[url].push_back(std::move(onRequestSuccess));
}

void XHttpManager::RegisterFailedCallback(const std::string& url, XHttpFailedCallback onRequestFailed)
{
    m_DictFailedCallback[url].push_back(std::move(onRequestFailed));
}

void XHttpManager::RegisterHeader(const std::string& key, const std::string& value)
{
    if (std::string* old = m_DictHeader->get(key)) {
        engine::LogWarning("Header has been replaced! " + key); // values identify the user: never logged
        *old = value;
        return;
    }
    m_DictHeader->insert(key, value);
}

bool XHttpManager::UnregisterProtocalType(const std::string& url)
{
    return m_DictProtocalType.erase(url) > 0;
}

bool XHttpManager::UnregisterSuccessCallback(const std::string& url, const XHttpSuccessCallback& onRequestSuccess)
{
    auto it = m_DictSuccessCallback.find(url);
    if (it == m_DictSuccessCallback.end()) {
        engine::LogError("Unregister success callback failed! Url has not beed registered." + url);
        return false;
    }
    auto found = std::find(it->second.begin(), it->second.end(), onRequestSuccess);
    if (found == it->second.end())
        return false;
    it->second.erase(found);
    return true;
}

bool XHttpManager::UnregisterFailedCallback(const std::string& url, const XHttpFailedCallback& onRequestFailed)
{
    auto it = m_DictFailedCallback.find(url);
    if (it == m_DictFailedCallback.end()) {
        engine::LogError("Unregister failed callback failed! Url has not beed registered." + url);
        return false;
    }
    auto found = std::find(it->second.begin(), it->second.end(), onRequestFailed);
    if (found == it->second.end())
        return false;
    it->second.erase(found);
    return true;
}

bool XHttpManager::UnregisterHeader(const std::string& key)
{
    return m_DictHeader->erase(key);
}

void XHttpManager::AutoBindHttpOperation(const std::string& httpURLPrefix, IHttpOperationBinder* instance)
{
    if (!instance) {
        engine::LogError("Bind instance is null!");
        return;
    }
    // The table keeps no raw binder: each handler first checks that its binder still lives.
    std::weak_ptr<const void> life = instance->BindingLife();
    engine::Handle<engine::Component> component(dynamic_cast<engine::Component*>(instance));
    const bool isComponent = component.Key() != nullptr;
    // A component whose destroy is pending (its own or a parent node's) is called no more.
    auto alive = [life, component, isComponent] {
        if (life.expired())
            return false;
        if (!isComponent)
            return true;
        engine::Component* c = component.Get();
        if (!c || c->IsDestroyPending())
            return false;
        for (const engine::Node* n = c->GetNode(); n; n = n->GetParent())
            if (n->IsDestroyPending())
                return false;
        return true;
    };
    for (BindHttpOperationAttribute& binding : instance->HttpOperationBindings()) {
        std::string url = binding.OperationName.empty() ? httpURLPrefix
                                                        : httpURLPrefix + REQUEST_OPERATION_KEY + binding.OperationName;
        if (binding.Type)
            RegisterProtocalType(url, binding.Type);
        std::string tag = "AutoBind:" + binding.OperationName;
        if (binding.IsSuccess) {
            if (!binding.OnSuccess) { // kept as an empty entry, reported when it is due
                RegisterSuccessCallback(url, XHttpSuccessCallback::Make(instance, tag + ":success", nullptr));
                continue;
            }
            RegisterSuccessCallback(url,
                XHttpSuccessCallback::Make(instance, tag + ":success",
                    [alive, fn = std::move(binding.OnSuccess)](const QBody& payload) {
                        if (alive())
                            fn(payload);
                    }));
        } else {
            if (!binding.OnFailed) {
                RegisterFailedCallback(url, XHttpFailedCallback::Make(instance, tag + ":failed", nullptr));
                continue;
            }
            RegisterFailedCallback(url,
                XHttpFailedCallback::Make(instance, tag + ":failed", [alive, fn = std::move(binding.OnFailed)] {
                    if (alive())
                        fn();
                }));
        }
    }
}

size_t XHttpManager::UnbindHttpOperation(const IHttpOperationBinder* instance)
{
    if (!instance)
        return 0;
    size_t removed = 0;
    for (auto& [url, list] : m_DictSuccessCallback)
        removed += std::erase_if(list, [instance](const XHttpSuccessCallback& c) { return c.Owner() == instance; });
    for (auto& [url, list] : m_DictFailedCallback)
        removed += std::erase_if(list, [instance](const XHttpFailedCallback& c) { return c.Owner() == instance; });
    return removed;
}

const engine::ClassInfo* XHttpManager::ProtocalType(const std::string& url) const
{
    auto it = m_DictProtocalType.find(url);
    return it == m_DictProtocalType.end() ? nullptr : it->second;
}

// ---- requests ----

XHttpManager::Request XHttpManager::Enqueue(Request request)
{
    m_LListWaiting.push_back(request);
    TryStartRequest();
    return request;
}

XHttpManager::Request XHttpManager::GetText(const std::string& url, SuccessAction onSuccess, FailedAction onFailed)
{
    return Enqueue(std::make_shared<XHttpRequestGetText>(url, std::move(onSuccess), std::move(onFailed)));
}

XHttpManager::Request XHttpManager::GetTexture(const std::string& url, SuccessAction onSuccess, FailedAction onFailed)
{
    return Enqueue(std::make_shared<XHttpRequestGetTexture>(url, std::move(onSuccess), std::move(onFailed)));
}

XHttpManager::Request XHttpManager::GetBytes(const std::string& url, SuccessAction onSuccess, FailedAction onFailed)
{
    return Enqueue(std::make_shared<XHttpRequestGetBytes>(url, std::move(onSuccess), std::move(onFailed)));
}

XHttpManager::Request XHttpManager::Get(
    const std::string& url, const nlohmann::ordered_json& dataObj, SuccessAction onSuccess, FailedAction onFailed)
{
    return Enqueue(
        std::make_shared<XHttpRequestGet>(url, dataObj, m_DictHeader, std::move(onSuccess), std::move(onFailed)));
}

XHttpManager::Request XHttpManager::Post(const std::string& url, const nlohmann::ordered_json& dataObj,
    SuccessAction onSuccess, FailedAction onFailed, bool toJson)
{
    if (toJson)
        return Enqueue(
            std::make_shared<XHttpRequestBytes>(url, dataObj, m_DictHeader, std::move(onSuccess), std::move(onFailed)));
    return Enqueue(
        std::make_shared<XHttpRequestForm>(url, dataObj, m_DictHeader, std::move(onSuccess), std::move(onFailed)));
}

XHttpManager::Request XHttpManager::GetOperation(
    const std::string& operation, const nlohmann::ordered_json& dataObj, SuccessAction onSuccess, FailedAction onFailed)
{
    std::string url = GetUrlWithOperation(operation);
    if (url.empty())
        return nullptr;
    return Get(url, dataObj, std::move(onSuccess), std::move(onFailed));
}

XHttpManager::Request XHttpManager::PostOperation(const std::string& operation, const nlohmann::ordered_json& dataObj,
    SuccessAction onSuccess, FailedAction onFailed, bool toJson)
{
    std::string url = GetUrlWithOperation(operation);
    if (url.empty())
        return nullptr;
    return Post(url, dataObj, std::move(onSuccess), std::move(onFailed), toJson);
}

std::string XHttpManager::GetUrlWithOperation(const std::string& operation)
{
    if (operation.empty()) {
        engine::LogError("Operation is null or empty!");
        return {};
    }
    if (m_UrlPrefix.empty()) {
        engine::LogError("UrlPrefix has not been assigned!");
        return {};
    }
    m_StringBuilder.clear();
    m_StringBuilder += m_UrlPrefix;
    m_StringBuilder += REQUEST_OPERATION_KEY;
    m_StringBuilder += operation;
    return m_StringBuilder;
}

// ---- queue ----

void XHttpManager::TryStartRequest()
{
    if (m_Holding > 0 || IsDestroyed())
        return;
    while (int(m_LListRequesting.size()) < m_MaxRequestingCount && !m_LListWaiting.empty()) {
        Request request = std::move(m_LListWaiting.front());
        m_LListWaiting.pop_front();
        if (request->State() == XHttpRequestState::Dirty) {
            request->Dispose();
            continue;
        }
        m_LListRequesting.push_back(request);
        if (request->HasRoutineHandle())
            engine::LogError("Request routine handle is not null! " + request->url);
        // The time-out in force when the request starts applies to it.
        request->SetTimeOut(m_TimeOut);
        request->SetMaxAnswerBytes(m_MaxAnswerBytes);
        // The routine's first step runs now: the request is built and handed to the transport.
        engine::RoutineHandle routine = StartRoutine(StartRequest(request));
        if (request->State() != XHttpRequestState::Dirty)
            request->SetRoutineHandle(std::move(routine));
    }
}

engine::Routine XHttpManager::StartRequest(Request request)
{
    if (!engine::net::NetworkReachability::IsInternetReachable()) {
        // Failures never run inside the call that queued the request.
        co_await engine::NextFrame {};
        if (m_OnNetworkNotAvailable)
            Guarded(request->url, [&] { m_OnNetworkNotAvailable(); });
        FailAllRequests(kNoNetwork);
        co_return;
    }
    if (!request->StartRequest()) {
        co_await engine::NextFrame {};
        OnRequestFailed(request);
        co_return;
    }
    const float timeOut = request->TimeOut();
    const double deadline = engine::CurrentWorld().Time().RealTime() + double(timeOut);
    // A transfer may end inside the send (the transport refused it): the completion still waits
    // for a later frame, where the transfer is first checked.
    // A named awaitable: a temporary holding a capturing lambda is not safe in co_await here.
    // The predicate reads the routine's own frame (it runs only while the routine waits), so it
    // is small enough to be kept without an allocation.
    struct Wait {
        XHttpRequest* request;
        float timeOut;
        double deadline;
    } wait { request.get(), timeOut, deadline };
    engine::WaitUntil transferOver = engine::WaitUntil::FromNextFrame([w = &wait] {
        if (w->request->IsTransferOver())
            return true;
        if (w->timeOut > 0 && engine::CurrentWorld().Time().RealTime() >= w->deadline) {
            w->request->FailLocally("Request timed out after " + Log::ToText(w->timeOut) + " seconds!");
            return true;
        }
        return false;
    });
    co_await transferOver;
    if (request->State() == XHttpRequestState::Dirty)
        co_return;
    request->OnTransferOver();
    if (request->IsRequestSuccess())
        OnRequestSuccess(request);
    else
        OnRequestFailed(request);
}

void XHttpManager::OnRequestSuccess(const Request& request)
{
    const HeldUrl held(m_CompletingUrls, m_CompletingDepth, request->url);
    const std::string& url = held.Text();
    XHttpResponse* response = request->Response();
    if (response && response->ext) {
        if (const engine::ClassInfo* type = ProtocalType(url)) {
            auto record = engine::ClassRegistry::Instance().Create<XHttpResponseData>(*type);
            const nlohmann::json* json = response->ext.As<nlohmann::json>();
            if (!record || !json || !record->ReadJson(*json)) {
                // A payload that is not the registered record is no success.
                engine::LogError("Http response can not be read as " + type->name + "! " + url);
                OnRequestFailed(request);
                return;
            }
            response->ext = QBody(std::shared_ptr<XHttpResponseData>(std::move(record)));
        } else {
            m_StringBuilder.assign("Type not found! Returning raw data. ").append(url);
            engine::LogWarning(m_StringBuilder);
        }
    }
    QBody payload = response ? response->ext : QBody();
    if (auto it = m_DictSuccessCallback.find(url); it != m_DictSuccessCallback.end()) {
        std::vector<XHttpSuccessCallback> callbacks = it->second; // callbacks may change the table
        for (const XHttpSuccessCallback& callback : callbacks) {
            if (request->State() == XHttpRequestState::Dirty)
                break;
            if (!callback) {
                engine::LogError("One of url request success callback is lost! " + url);
                continue;
            }
            Guarded(url, [&] { callback.Function()(payload); });
        }
    }
    if (request->State() != XHttpRequestState::Dirty && request->OnRequestSuccess) {
        // Taken out of the request (which is disposed of next), so that a callback that disposes
        // of it does not destroy the running function; nothing else reads it from here on.
        XHttpSuccessAction own = std::move(request->OnRequestSuccess);
        Guarded(url, [&] { own(payload); });
    }
    Finish(request);
}

void XHttpManager::OnRequestFailed(const Request& request)
{
    const HeldUrl held(m_CompletingUrls, m_CompletingDepth, request->url);
    const std::string& url = held.Text();
    if (m_EnableLogError)
        engine::LogError(Log::Format("Http request error : {0}.\n{1}", url, request->Error()));
    if (auto it = m_DictFailedCallback.find(url); it != m_DictFailedCallback.end()) {
        std::vector<XHttpFailedCallback> callbacks = it->second;
        for (const XHttpFailedCallback& callback : callbacks) {
            if (request->State() == XHttpRequestState::Dirty)
                break;
            if (!callback) {
                engine::LogError("One of url request failed callback is lost! " + url);
                continue;
            }
            Guarded(url, [&] { callback.Function()(); });
        }
    }
    if (request->State() != XHttpRequestState::Dirty && request->OnRequestFailed) {
        XHttpFailedAction own = request->OnRequestFailed;
        Guarded(url, [&] { own(); });
    }
    if (request->State() != XHttpRequestState::Dirty && m_OnRequestFailedCommon) {
        auto hook = m_OnRequestFailedCommon;
        Guarded(url, [&] { hook(*request); });
    }
    Finish(request);
}

void XHttpManager::Finish(const Request& request)
{
    request->Dispose();
    if (Erase(m_LListRequesting, request) || Erase(m_LListWaiting, request))
        TryStartRequest();
}

void XHttpManager::FailAllRequests(const std::string& error)
{
    // Every request fails through its failure completion, the running ones first (they were
    // queued first), then the waiting ones in queue order. Requests queued by their callbacks
    // wait for the next frame.
    std::vector<Request> all;
    all.reserve(m_LListRequesting.size() + m_LListWaiting.size());
    std::move(m_LListRequesting.begin(), m_LListRequesting.end(), std::back_inserter(all));
    std::move(m_LListWaiting.begin(), m_LListWaiting.end(), std::back_inserter(all));
    m_LListRequesting.clear();
    m_LListWaiting.clear();
    ++m_Holding;
    for (const Request& request : all) {
        if (request->HasRoutineHandle())
            GetWorld().StopRoutine(request->RoutineHandle());
        if (request->State() == XHttpRequestState::Dirty)
            continue;
        request->FailLocally(error);
        request->OnTransferOver(); // plain downloads record their made-up envelope
        OnRequestFailed(request);
    }
    --m_Holding;
    if (!m_LListWaiting.empty())
        SchedulePump();
}

void XHttpManager::SchedulePump()
{
    if (m_PumpScheduled || IsDestroyed())
        return;
    m_PumpScheduled = true;
    StartRoutine(PumpNextFrame());
}

engine::Routine XHttpManager::PumpNextFrame()
{
    co_await engine::NextFrame {};
    m_PumpScheduled = false;
    TryStartRequest();
}

void XHttpManager::StopRequest(const Request& request)
{
    if (!request) {
        engine::LogError("The request you want to stop is null!");
        return;
    }
    if (request->HasRoutineHandle() && !IsDestroyed())
        GetWorld().StopRoutine(request->RoutineHandle());
    if (Erase(m_LListRequesting, request)) {
        request->Dispose();
        TryStartRequest();
        return;
    }
    Erase(m_LListWaiting, request);
    request->Dispose();
}

void XHttpManager::StopAllRequest()
{
    std::deque<Request> waiting;
    std::vector<Request> running;
    waiting.swap(m_LListWaiting);
    running.swap(m_LListRequesting);
    for (const Request& request : waiting)
        request->Dispose();
    for (const Request& request : running) {
        if (request->HasRoutineHandle() && !IsDestroyed())
            GetWorld().StopRoutine(request->RoutineHandle());
        request->Dispose();
    }
}

bool XHttpManager::IsRequestActive(const Request& request) const
{
    return request && request->State() != XHttpRequestState::Dirty;
}

void XHttpManager::Reset()
{
    StopAllRequest();
    m_StringBuilder.clear();
    std::string().swap(m_StringBuilder);
    m_OnNetworkNotAvailable = nullptr;
    m_OnRequestFailedCommon = nullptr;
    m_DictProtocalType.clear();
    for (auto& [url, list] : m_DictSuccessCallback)
        list.clear();
    m_DictSuccessCallback.clear();
    for (auto& [url, list] : m_DictFailedCallback)
        list.clear();
    m_DictFailedCallback.clear();
    m_DictHeader->clear();
}

} // namespace Trellis::Runtime
