/*
 * Starts HTTP requests for a manager and keeps the unfinished ones in a list. The public starters
 * differ in the function and data they hand to Track, which wraps the caller's callbacks, starts
 * the request on the current client and records it. Completion removes the request through
 * Untrack, while the stop methods take it off the list before telling the client.
 */
#include "QMgrBehaviour.h"

#include <algorithm>

namespace {
// Shares StartPost's signature so that Track can take either one; a text GET uses neither the data
// nor the flag.
QMgrBehaviour::HttpRequest StartGetText(IXHttpClient& client, const std::string& url, const nlohmann::ordered_json*,
    IXHttpClient::SuccessAction onSuccess, IXHttpClient::FailedAction onFailed, bool)
{
    return client.GetText(url, std::move(onSuccess), std::move(onFailed));
}
// The data pointer must not be null; Post passes the address of its own reference argument.
QMgrBehaviour::HttpRequest StartPost(IXHttpClient& client, const std::string& url, const nlohmann::ordered_json* data,
    IXHttpClient::SuccessAction onSuccess, IXHttpClient::FailedAction onFailed, bool toJson)
{
    return client.Post(url, *data, std::move(onSuccess), std::move(onFailed), toJson);
}
} // namespace

QMgrBehaviour::HttpRequest QMgrBehaviour::GetText(
    const std::string& url, IXHttpClient::SuccessAction onSuccess, IXHttpClient::FailedAction onFailed, bool toJson)
{
    return Track(&StartGetText, url, nullptr, std::move(onSuccess), std::move(onFailed), toJson);
}

QMgrBehaviour::HttpRequest QMgrBehaviour::GetTexture(
    const std::string& url, IXHttpClient::SuccessAction onSuccess, IXHttpClient::FailedAction onFailed, bool toJson)
{
    return Track(&StartGetText, url, nullptr, std::move(onSuccess), std::move(onFailed), toJson);
}

QMgrBehaviour::HttpRequest QMgrBehaviour::Post(const std::string& url, const nlohmann::ordered_json& data,
    IXHttpClient::SuccessAction onSuccess, IXHttpClient::FailedAction onFailed, bool toJson)
{
    return Track(&StartPost, url, &data, std::move(onSuccess), std::move(onFailed), toJson);
}

// Returns null and tracks nothing when there is no client or the client gives no request.
QMgrBehaviour::HttpRequest QMgrBehaviour::Track(
    HttpRequest (*start)(IXHttpClient&, const std::string&, const nlohmann::ordered_json*, IXHttpClient::SuccessAction,
        IXHttpClient::FailedAction, bool),
    const std::string& url, const nlohmann::ordered_json* data, IXHttpClient::SuccessAction onSuccess,
    IXHttpClient::FailedAction onFailed, bool toJson)
{
    IXHttpClient* client = IXHttpClient::Current();
    if (!client) {
        engine::LogError("XHttpManager is null! Request is not sent : " + url, GetName());
        return nullptr;
    }
    // The wrappers are bound to this manager: once it is destroyed they call nothing. The client
    // never completes a request inside the call that queued it, so the request is tracked first.
    engine::Handle<QMgrBehaviour> self(this);
    // The wrappers must exist before the request they have to untrack, so they share this cell,
    // which is filled in once start has returned. It holds a bare address for comparison and owns
    // nothing.
    auto key = std::make_shared<const void*>(nullptr);
    auto success = [self, key, onSuccess = std::move(onSuccess)](const QBody& payload) {
        QMgrBehaviour* manager = self.Get();
        if (!manager)
            return;
        // Untracking comes first, so a callback that stops all requests or starts a new one finds
        // the finished one already gone.
        manager->Untrack(*key);
        if (onSuccess)
            onSuccess(payload);
    };
    auto failed = [self, key, onFailed = std::move(onFailed)]() {
        QMgrBehaviour* manager = self.Get();
        if (!manager)
            return;
        manager->Untrack(*key);
        if (onFailed)
            onFailed();
    };
    HttpRequest request = start(*client, url, data, std::move(success), std::move(failed), toJson);
    if (!request)
        return nullptr;
    *key = request.get();
    // Requests the client dropped without a callback (stopped elsewhere) leave the list here.
    std::erase_if(m_ListXHttpRequest, [client](const HttpRequest& r) { return !client->IsRequestActive(r); });
    m_ListXHttpRequest.push_back(request);
    return request;
}

// An address that is not in the list is ignored.
void QMgrBehaviour::Untrack(const void* request)
{
    auto it = std::find_if(m_ListXHttpRequest.begin(), m_ListXHttpRequest.end(),
        [request](const HttpRequest& r) { return r.get() == request; });
    if (it != m_ListXHttpRequest.end())
        m_ListXHttpRequest.erase(it);
}

void QMgrBehaviour::StopHttpRequest(const HttpRequest& request)
{
    if (!request)
        return;
    auto it = std::find(m_ListXHttpRequest.begin(), m_ListXHttpRequest.end(), request);
    if (it == m_ListXHttpRequest.end())
        return;
    m_ListXHttpRequest.erase(it);
    if (IXHttpClient* client = IXHttpClient::Current())
        client->StopRequest(request);
}

void QMgrBehaviour::StopAllHttpRequest()
{
    std::vector<HttpRequest> requests;
    // The list is emptied before the client is called, so changes to it during the stops cannot
    // disturb this loop.
    requests.swap(m_ListXHttpRequest);
    if (IXHttpClient* client = IXHttpClient::Current())
        for (const HttpRequest& request : requests)
            client->StopRequest(request);
}

void QMgrBehaviour::OnDestroy()
{
    // The base runs OnBeforeDestroy, which may still start requests; stopping comes afterwards to
    // catch those too.
    QNodalBehaviour::OnDestroy();
    // A destroyed manager's requests would otherwise still run and answer into nothing.
    StopAllHttpRequest();
}
