#pragma once
// One HTTP exchange on the world's web transport: GET of text or bytes, form or raw POST, request
// headers, a time-out and abort. A network failure (no connection, time-out, abort) is kept apart
// from the HTTP status: a 404 is a finished exchange with status 404 and no network error.
// Certificate and host-name checks are always on. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::net {

class WebTransport;

enum class WebMethod { Get, Post };

class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    static std::shared_ptr<WebRequest> Get(std::string url);
    // Fields sent as "application/x-www-form-urlencoded", in the given order.
    static std::shared_ptr<WebRequest> PostForm(std::string url, const Fields& fields);
    // The body as it is; a request header of the same name overrides contentType.
    static std::shared_ptr<WebRequest> PostRaw(
        std::string url, std::string body, std::string contentType = "application/octet-stream");

    // The schemes a redirect of url may lead to: an https address stays on https.
    static const char* RedirectProtocols(std::string_view url);

    WebRequest(WebMethod method, std::string url);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // Before Send: a later value for the same name (case-insensitive) replaces the earlier one.
    void SetRequestHeader(std::string_view name, std::string_view value);
    // Whole-exchange limit in seconds; 0 (the default) means none.
    void SetTimeout(int seconds) { m_TimeoutMs = seconds > 0 ? int64_t(seconds) * 1000 : 0; }
    void SetTimeoutMs(int64_t milliseconds) { m_TimeoutMs = milliseconds > 0 ? milliseconds : 0; }
    // Answers of more bytes fail as a network error (an answer is outside input and may not end).
    static constexpr size_t kDefaultMaxBodyBytes = size_t(64) << 20;
    void SetMaxBodyBytes(size_t bytes) { m_MaxBodyBytes = bytes; }
    size_t MaxBodyBytes() const { return m_MaxBodyBytes; }
    // For a request that carries a secret header: a redirect is followed only within the same
    // scheme, host and port; one that leads elsewhere fails the request before anything goes there.
    void SetSameOriginRedirectsOnly(bool on) { m_SameOriginRedirectsOnly = on; }
    // Called once when the exchange ends (also after Abort), during the transport's poll.
    void SetOnComplete(std::function<void(WebRequest&)> onComplete) { m_OnComplete = std::move(onComplete); }

    // Hands the request to the current world's transport. A second Send is ignored.
    void Send();
    // Stops the exchange: done, network error "Request aborted", no body. No effect once done.
    void Abort();

    WebMethod Method() const { return m_Method; }
    const std::string& Url() const { return m_Url; }
    bool IsSent() const { return m_Sent; }
    bool IsDone() const { return m_Done; }
    bool IsNetworkError() const { return m_NetworkError; }
    // HTTP status 400 or above on a finished exchange.
    bool IsHttpError() const { return m_Done && !m_NetworkError && m_ResponseCode >= 400; }
    // Network error text, or "HTTP/1.1 <code>" for an HTTP error; empty on success.
    std::string Error() const;
    // HTTP status, 0 when no answer arrived.
    long ResponseCode() const { return m_ResponseCode; }
    // 0..1; 1 once done.
    float DownloadProgress() const;

    const std::string& Text() const { return m_Body; }
    std::span<const uint8_t> Bytes() const
    {
        return { reinterpret_cast<const uint8_t*>(m_Body.data()), m_Body.size() };
    }
    // Response header by name, case-insensitive; empty when absent.
    std::string GetResponseHeader(std::string_view name) const;
    // Releases the body (a caller that took what it needed).
    void ReleaseBody() { std::string().swap(m_Body); }

private:
    friend class WebTransport;
    static size_t OnWrite(char* data, size_t size, size_t count, void* self);
    static size_t OnHeader(char* data, size_t size, size_t count, void* self);
    bool SameOrigin(std::string_view location) const;
    bool Prepare();
    void Finish(bool networkError, std::string error);

    WebMethod m_Method;
    std::string m_Url;
    std::string m_PostBody;
    // Request headers in one text, each as the line curl is given: the name's and the line's sizes
    // (4 bytes each), then "name: value" (or "name;" for an empty value) and a NUL. Its buffer
    // goes on to hold the response headers once the request is handed to curl.
    std::string m_RequestHeaderText;
    // Response headers of the last response in one text: per header the name's and the value's
    // sizes (4 bytes each), then the name and the value.
    std::string m_ResponseHeaderText;
    int64_t m_TimeoutMs = 0;
    std::function<void(WebRequest&)> m_OnComplete;
    std::string m_Body;
    std::string m_NetworkErrorText;
    long m_ResponseCode = 0;
    int64_t m_ExpectedBytes = -1;
    size_t m_MaxBodyBytes = kDefaultMaxBodyBytes;
    long m_HeaderStatus = 0; // status of the response whose headers are arriving
    std::string m_RefusedError; // why a callback stopped the transfer
    bool m_SameOriginRedirectsOnly = false;
    void* m_Easy = nullptr;
    void* m_HeaderList = nullptr;
    WebTransport* m_Transport = nullptr; // set while in flight; the transport outlives it then
    bool m_Sent = false;
    bool m_Done = false;
    bool m_NetworkError = false;
};

} // namespace engine::net
