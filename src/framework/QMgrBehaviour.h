#pragma once
// Base of every manager: a behaviour with a fixed manager id that is its own manager. A manager
// starts its HTTP requests through GetText, GetTexture and Post so that it tracks them; a request
// leaves the list when it completes or is stopped, and a destroyed manager's requests are stopped.

#include "IXHttpClient.h"
#include "QNodalBehaviour.h"

#include <vector>

class QMgrBehaviour : public QNodalBehaviour {
public:
    using HttpRequest = IXHttpClient::Request;

    QMgrBehaviour* Manager() override { return this; }
    virtual int ManagerId() const = 0;

    // Tracked requests through the current HTTP client; none (logged) without a client.
    // toJson is not used by the text GETs.
    virtual HttpRequest GetText(const std::string& url, IXHttpClient::SuccessAction onSuccess,
        IXHttpClient::FailedAction onFailed, bool toJson = true);
    // A text GET like GetText.
    virtual HttpRequest GetTexture(const std::string& url, IXHttpClient::SuccessAction onSuccess,
        IXHttpClient::FailedAction onFailed, bool toJson = true);
    virtual HttpRequest Post(const std::string& url, const nlohmann::ordered_json& data,
        IXHttpClient::SuccessAction onSuccess, IXHttpClient::FailedAction onFailed, bool toJson = true);
    // Only a request this manager tracks is stopped.
    virtual void StopHttpRequest(const HttpRequest& request);
    void StopAllHttpRequest();
    const std::vector<HttpRequest>& TrackedHttpRequests() const { return m_ListXHttpRequest; }

    void OnDestroy() override;

private:
    HttpRequest Track(HttpRequest (*start)(IXHttpClient&, const std::string&, const nlohmann::ordered_json*,
                          IXHttpClient::SuccessAction, IXHttpClient::FailedAction, bool),
        const std::string& url, const nlohmann::ordered_json* data, IXHttpClient::SuccessAction onSuccess,
        IXHttpClient::FailedAction onFailed, bool toJson);
    void Untrack(const void* request);

    std::vector<HttpRequest> m_ListXHttpRequest;
};
