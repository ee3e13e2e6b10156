/*
 * Builds an HTTP request, runs it through a curl easy handle and collects the answer. Send passes
 * the request to the transport, which calls Prepare to configure the handle; curl then feeds
 * OnHeader and OnWrite while the transport steps, and Finish closes the exchange and runs the
 * completion callback. Headers are kept as length-prefixed records inside single strings. A curl
 * callback that refuses an answer leaves its reason in m_RefusedError and returns 0, and Finish
 * prefers that text to curl's. m_Sent and m_Done only go from false to true, so a request serves
 * one exchange.
 */
#include "WebRequest.h"

#include "WebTransport.h"

#include "engine/Log.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>

namespace engine::net {

namespace {

// Header names are ASCII: compared without the locale.
char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    return true;
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The result is a view into s and lives only as long as its characters. It also drops the CR LF
// that ends a header line.
std::string_view Trim(std::string_view s)
{
    size_t b = 0, e = s.size();
    while (b < e && IsSpace(s[b]))
        ++b;
    while (e > b && IsSpace(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

bool IsCSpace(char c)
{
    // The range from tab to CR also covers line feed, vertical tab and form feed, the blanks C's
    // isspace accepts.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The number at the start of text as atol reads it: blanks, a sign, then digits (at most
// three digits are given here).
long StatusDigits(std::string_view text)
{
    size_t at = 0;
    while (at < text.size() && IsCSpace(text[at]))
        ++at;
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        ++at;
    long value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        value = value * 10 + (text[at] - '0');
    return negative ? -value : value;
}

// A Content-Length value as strtoll reads the whole text: -1 unless it is all one number (up to
// a NUL) that is not negative; an empty text reads 0, as strtoll leaves it.
int64_t LengthDigits(std::string_view text)
{
    if (text.empty())
        return 0;
    size_t at = 0;
    while (at < text.size() && IsCSpace(text[at]))
        ++at;
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        ++at;
    const size_t start = at;
    uint64_t value = 0;
    bool overflow = false;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        const uint64_t digit = uint64_t(text[at] - '0');
        // Tests before multiplying, and stays set once true because value may wrap afterwards. At
        // 922337203685477580 a further digit 7 just fits INT64_MAX, while an 8 overflows.
        overflow = overflow || value > (uint64_t(INT64_MAX) - digit) / 10;
        value = value * 10 + digit;
    }
    if (at == start || (at < text.size() && text[at] != '\0'))
        return -1;
    // "-0" reads as 0. The overflow flag is needed here too, since a wrapped value could happen to
    // be 0.
    if (negative)
        return value == 0 && !overflow ? 0 : -1;
    return overflow ? INT64_MAX : int64_t(value);
}

// Form encoding: "a b&c" becomes "a+b%26c", so a '&' or '=' inside a field cannot be taken for a
// separator.
std::string UrlEncode(std::string_view s)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(s.size());
    // Unsigned, because isalnum is undefined for negative values and the shift below must give an
    // index from 0 to 15.
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '*')
            out += char(c);
        else if (c == ' ')
            out += '+';
        else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

} // namespace

std::shared_ptr<WebRequest> WebRequest::Get(std::string url)
{
    // Shared ownership matters: Send and Abort obtain their own reference through weak_from_this.
    return std::make_shared<WebRequest>(WebMethod::Get, std::move(url));
}

std::shared_ptr<WebRequest> WebRequest::PostForm(std::string url, const Fields& fields)
{
    auto request = std::make_shared<WebRequest>(WebMethod::Post, std::move(url));
    for (const auto& [key, value] : fields) {
        // Even a field with empty key and value adds "=", so a non-empty body means a field came
        // before. Fields a=1 and "b c"=2 give "a=1&b+c=2".
        if (!request->m_PostBody.empty())
            request->m_PostBody += '&';
        request->m_PostBody += UrlEncode(key) + "=" + UrlEncode(value);
    }
    request->SetRequestHeader("Content-Type", "application/x-www-form-urlencoded");
    return request;
}

std::shared_ptr<WebRequest> WebRequest::PostRaw(std::string url, std::string body, std::string contentType)
{
    auto request = std::make_shared<WebRequest>(WebMethod::Post, std::move(url));
    request->m_PostBody = std::move(body);
    // With an empty type no header is stored, and Prepare then keeps curl from adding its own.
    if (!contentType.empty())
        request->SetRequestHeader("Content-Type", std::move(contentType));
    return request;
}

WebRequest::WebRequest(WebMethod method, std::string url)
    : m_Method(method)
    , m_Url(std::move(url))
{
}

WebRequest::~WebRequest()
{
    // The handle goes before the list: curl does not copy the header list and may use it as long
    // as the handle exists.
    if (m_Easy)
        curl_easy_cleanup(static_cast<CURL*>(m_Easy));
    if (m_HeaderList)
        curl_slist_free_all(static_cast<curl_slist*>(m_HeaderList));
}

void WebRequest::SetRequestHeader(std::string_view name, std::string_view value)
{
    // Once sent, the buffer has been handed on to the response headers, so writing request records
    // would corrupt them.
    if (m_Sent)
        return;
    std::string& text = m_RequestHeaderText;
    // A header of the same name is replaced where it stands.
    size_t at = 0, old = 0;
    while (at < text.size()) {
        uint32_t sizes[2];
        std::memcpy(sizes, text.data() + at, sizeof sizes);
        // The line size already includes the name; the extra byte is the NUL. "A: b" has sizes 1
        // and 4 and takes 8 + 4 + 1 = 13 bytes.
        const size_t record = sizeof sizes + sizes[1] + 1;
        if (SameName(std::string_view(text).substr(at + sizeof sizes, sizes[0]), name)) {
            old = record;
            break;
        }
        at += record;
    }
    // A header line is far below 4 GB: curl caps it at 100 kB.
    const uint32_t sizes[2] = { uint32_t(name.size()), uint32_t(name.size() + (value.empty() ? 1 : 2 + value.size())) };
    const size_t record = sizeof sizes + sizes[1] + 1;
    if (text.empty())
        text.reserve(256); // a content type and a token, mostly; then the response headers
    // Without a match, at is the end and old is 0, so this appends. Otherwise later records shift
    // to fit the new length. The NUL fill leaves the line's terminator in place after the copies
    // below.
    text.replace(at, old, record, '\0');
    char* out = text.data() + at;
    std::memcpy(out, sizes, sizeof sizes);
    out += sizeof sizes;
    std::memcpy(out, name.data(), name.size());
    out += name.size();
    if (value.empty()) {
        *out = ';'; // curl's form of a header without a value
    } else {
        out[0] = ':';
        out[1] = ' ';
        std::memcpy(out + 2, value.data(), value.size());
    }
}

void WebRequest::Send()
{
    if (m_Sent)
        return;
    if (WebTransport* transport = WebTransport::Current()) {
        // m_Sent is left alone here, because the transport sets it itself and rejects a request
        // that already has it.
        transport->Send(weak_from_this().lock());
        return;
    }
    m_Sent = true;
    LogError("No web transport: no engine world exists.");
    Finish(true, "No web transport");
}

const char* WebRequest::RedirectProtocols(std::string_view url)
{
    constexpr std::string_view secure = "https://";
    bool isSecure = url.size() >= secure.size()
        && std::equal(secure.begin(), secure.end(), url.begin(), [](char a, char b) {
               return a == AsciiLower(b);
           });
    return isSecure ? "https" : "http,https";
}

void WebRequest::Abort()
{
    if (m_Done)
        return;
    auto keep = weak_from_this().lock(); // the transport may hold the last reference
    // Aborting before Send also uses the request up: a later Send does nothing.
    if (!m_Sent)
        m_Sent = true;
    // Must precede Finish, which forgets the transport and destroys the handle while it would
    // still be attached.
    if (m_Transport)
        m_Transport->Remove(*this);
    m_Body.clear();
    m_ResponseCode = 0;
    Finish(true, "Request aborted");
}

std::string WebRequest::Error() const
{
    if (m_NetworkError)
        return m_NetworkErrorText;
    if (IsHttpError())
        return "HTTP/1.1 " + std::to_string(m_ResponseCode);
    return {};
}

float WebRequest::DownloadProgress() const
{
    if (m_Done)
        return 1.0f;
    if (m_ExpectedBytes <= 0)
        return 0.0f;
    // Held below 1 so that only a finished exchange reads as complete; 50 of 200 expected bytes
    // give 0.25.
    return std::min(0.99f, float(double(m_Body.size()) / double(m_ExpectedBytes)));
}

std::string WebRequest::GetResponseHeader(std::string_view name) const
{
    // Walks the records from the front, so with repeated header names the first one received is
    // returned.
    std::string_view text = m_ResponseHeaderText;
    for (size_t at = 0; at + 2 * sizeof(uint32_t) <= text.size();) {
        uint32_t sizes[2];
        std::memcpy(sizes, text.data() + at, sizeof sizes);
        at += sizeof sizes;
        if (SameName(text.substr(at, sizes[0]), name))
            return std::string(text.substr(at + sizes[0], sizes[1]));
        at += size_t(sizes[0]) + sizes[1];
    }
    return {};
}

size_t WebRequest::OnWrite(char* data, size_t size, size_t count, void* self)
{
    auto* request = static_cast<WebRequest*>(self);
    size_t n = size * count;
    // Compares with the room left, so the sum cannot overflow; the min keeps the subtraction from
    // going below zero. With a limit of 100 and 90 bytes held, a chunk of 10 passes and one of 11
    // is refused.
    if (n > request->m_MaxBodyBytes - std::min(request->m_Body.size(), request->m_MaxBodyBytes)) {
        request->m_RefusedError = "Answer is larger than " + std::to_string(request->m_MaxBodyBytes) + " bytes";
        return 0; // stops the transfer
    }
    request->m_Body.append(data, n);
    return n;
}

size_t WebRequest::OnHeader(char* data, size_t size, size_t count, void* self)
{
    auto* request = static_cast<WebRequest*>(self);
    std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
        // A new response (after a redirect or 100 Continue) replaces the headers of the last one.
        request->m_ResponseHeaderText.clear();
        size_t space = line.find(' ');
        // "HTTP/1.1 302 Found" gives 302; a status line without a space gives 0, which the
        // redirect test below ignores.
        request->m_HeaderStatus = space == std::string_view::npos ? 0 : StatusDigits(line.substr(space + 1, 3));
        return size * count;
    }
    size_t colon = line.find(':');
    // The blank line that ends the headers has no colon and is passed over.
    if (colon != std::string_view::npos) {
        std::string_view key = Trim(line.substr(0, colon));
        std::string_view value = Trim(line.substr(colon + 1));
        if (SameName(key, "Content-Length")) {
            request->m_ExpectedBytes = LengthDigits(value);
            // Refuses an announced oversize before its body arrives. OnWrite still counts, since
            // the length may be absent or unreadable (-1).
            if (request->m_ExpectedBytes > 0 && uint64_t(request->m_ExpectedBytes) > request->m_MaxBodyBytes) {
                request->m_RefusedError = "Answer is larger than " + std::to_string(request->m_MaxBodyBytes) + " bytes";
                return 0;
            }
        }
        // curl hands over the headers before it follows the redirect, so returning 0 here ends the
        // transfer before the other origin is contacted.
        if (request->m_SameOriginRedirectsOnly && request->m_HeaderStatus >= 300 && request->m_HeaderStatus < 400
            && SameName(key, "Location") && !request->SameOrigin(value)) {
            request->m_RefusedError = "Redirect to another origin refused";
            return 0;
        }
        std::string& text = request->m_ResponseHeaderText;
        if (text.empty())
            text.reserve(256);
        // A header line is far below 4 GB: curl caps it at 100 kB.
        const uint32_t sizes[2] = { uint32_t(key.size()), uint32_t(value.size()) };
        text.append(reinterpret_cast<const char*>(sizes), sizeof sizes).append(key).append(value);
    }
    return size * count;
}

// Compares scheme, host and port of the request's address and a Location value. Anything that
// fails to parse leaves the result false, so the redirect is refused.
bool WebRequest::SameOrigin(std::string_view location) const
{
    CURLU* base = curl_url();
    CURLU* target = curl_url();
    bool same = false;
    // The target first takes the request's own address so that a relative location such as
    // "/login" resolves against it. The original address serves for later hops too, because hops
    // that were allowed share its origin.
    if (base && target && curl_url_set(base, CURLUPART_URL, m_Url.c_str(), 0) == CURLUE_OK
        && curl_url_set(target, CURLUPART_URL, m_Url.c_str(), 0) == CURLUE_OK
        && curl_url_set(target, CURLUPART_URL, std::string(location).c_str(), 0) == CURLUE_OK) {
        same = true;
        for (CURLUPart part : { CURLUPART_SCHEME, CURLUPART_HOST, CURLUPART_PORT }) {
            char* a = nullptr;
            char* b = nullptr;
            // The default-port flag fills in a port that is not written out, so https with and
            // without an explicit 443 compare equal.
            curl_url_get(base, part, &a, CURLU_DEFAULT_PORT);
            curl_url_get(target, part, &b, CURLU_DEFAULT_PORT);
            same = same && a && b && SameName(a, b);
            curl_free(a);
            curl_free(b);
        }
    }
    curl_url_cleanup(base);
    curl_url_cleanup(target);
    return same;
}

// Runs once per request, from the transport's Send. The handle keeps raw pointers to this object
// and its body, so the request must stay alive until the handle is removed; the transport's
// in-flight list sees to that.
bool WebRequest::Prepare()
{
    CURL* easy = curl_easy_init();
    if (!easy)
        return false;
    m_Easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, m_Url.c_str());
    // Web addresses only; a redirect may not lead elsewhere (file, other schemes), nor from https
    // to http, which would send headers and body in clear.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, RedirectProtocols(m_Url));
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    // Certificate chain and host name are always checked; there is no switch to turn them off.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequest::OnWrite);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &WebRequest::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    // Lets the transport's Poll get from a finished handle back to its request.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    if (m_TimeoutMs > 0)
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(m_TimeoutMs));
    if (m_Method == WebMethod::Post) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // The explicit size lets a body contain NUL bytes. curl does not copy the data, so
        // m_PostBody must not change during the transfer.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(m_PostBody.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, m_PostBody.data());
    }
    curl_slist* list = nullptr;
    bool hasContentType = false;
    const std::string& text = m_RequestHeaderText;
    for (size_t at = 0; at < text.size();) {
        uint32_t sizes[2];
        std::memcpy(sizes, text.data() + at, sizeof sizes);
        const char* line = text.data() + at + sizeof sizes; // NUL-terminated; curl copies it
        hasContentType = hasContentType || SameName(std::string_view(line, sizes[0]), "Content-Type");
        list = curl_slist_append(list, line);
        at += sizeof sizes + sizes[1] + 1;
    }
    if (m_Method == WebMethod::Post && !hasContentType)
        list = curl_slist_append(list, "Content-Type:"); // no invented form type for raw bodies
    // A name with nothing after the colon removes curl's own header; without this, curl may hold
    // back a larger body to wait for a 100 Continue.
    list = curl_slist_append(list, "Expect:");
    m_HeaderList = list;
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);
    // The request headers are in curl's list now: their buffer takes the response headers.
    m_ResponseHeaderText.swap(m_RequestHeaderText);
    // Clearing drops the request records but keeps the capacity, so the response headers can reuse
    // the allocation.
    m_ResponseHeaderText.clear();
    return true;
}

void WebRequest::Finish(bool networkError, std::string error)
{
    m_Done = true;
    m_NetworkError = networkError;
    // A refusal in a callback arrives as curl's general write error, so the stored reason replaces
    // it.
    m_NetworkErrorText = networkError && !m_RefusedError.empty() ? m_RefusedError : std::move(error);
    m_Transport = nullptr;
    // By now the handle has left the multi handle or never joined it, as curl requires before
    // cleanup.
    if (m_Easy) {
        curl_easy_cleanup(static_cast<CURL*>(m_Easy));
        m_Easy = nullptr;
    }
    // Runs last, so the callback sees the final state. It is moved to a local first and the member
    // reset, so it cannot run twice and may be replaced while it runs.
    if (auto onComplete = std::move(m_OnComplete)) {
        m_OnComplete = nullptr;
        onComplete(*this);
    }
}

} // namespace engine::net
