#include "XHttpRequest.h"

#include "RSAEncryptor.h"

#include "engine/ImageDecode.h"
#include "engine/Log.h"
#include "engine/World.h"


#include <cctype>

namespace Trellis::Runtime {

namespace {

// The key settings of one world (so no state leaks between worlds).
struct KeySettings {
    std::string publicKey;
    std::string privateKey;
    bool applyDataEncrypted = false;
};

KeySettings& Keys()
{
    static KeySettings none; // only without a world (nothing is sent then)
    engine::World* world = engine::World::Current();
    return world ? world->Service<KeySettings>() : none;
}

constexpr const char* kTokenHeader = "Token-Vellum";
constexpr size_t kMaxErrorBodyChars = 200;

} // namespace

// ---- XHttpRequest ----

XHttpRequest::XHttpRequest(std::string url_, XHttpSuccessAction onSuccess, XHttpFailedAction onFailed)
    : url(std::move(url_))
    , OnRequestSuccess(std::move(onSuccess))
    , OnRequestFailed(std::move(onFailed))
{
}

XHttpRequest::~XHttpRequest()
{
    if (m_WebRequest)
        m_WebRequest->Abort();
}

void XHttpRequest::SendWebRequest()
{
    m_State = XHttpRequestState::Requesting;
    if (m_TimeOut > 0)
        m_WebRequest->SetTimeoutMs(int64_t(double(m_TimeOut) * 1000.0));
    m_WebRequest->SetMaxBodyBytes(m_MaxAnswerBytes);
    m_WebRequest->Send();
}

bool XHttpRequest::IsTransferOver() const
{
    return Disposed() || !m_LocalError.empty() || !m_WebRequest || m_WebRequest->IsDone();
}

void XHttpRequest::FailLocally(std::string error)
{
    m_LocalError = error.empty() ? "Request failed" : std::move(error);
    if (m_WebRequest)
        m_WebRequest->Abort();
}

bool XHttpRequest::IsError() const
{
    if (!m_LocalError.empty())
        return true;
    if (!m_WebRequest) {
        engine::LogError("Accees XHttpRequest.IsError but m_WebRequest is null!");
        return true;
    }
    return !m_WebRequest->IsDone() || m_WebRequest->IsNetworkError() || m_WebRequest->ResponseCode() != 200;
}

std::string XHttpRequest::Error() const
{
    if (!m_LocalError.empty())
        return m_LocalError;
    if (!m_WebRequest) {
        engine::LogError("Accees XHttpRequest.Error but m_WebRequest is null!");
        return {};
    }
    std::string error = m_WebRequest->Error();
    if (!error.empty())
        return error;
    // The body goes to the log: a short prefix only (an answer may be large or echo the token).
    const std::string& body = m_WebRequest->Text();
    if (body.size() <= kMaxErrorBodyChars)
        return body;
    return body.substr(0, kMaxErrorBodyChars) + "... (" + std::to_string(body.size()) + " bytes)";
}

std::string XHttpRequest::Text() const
{
    return m_WebRequest ? m_WebRequest->Text() : std::string();
}

std::optional<std::vector<uint8_t>> XHttpRequest::Data() const
{
    if (!m_WebRequest)
        return std::nullopt;
    auto bytes = m_WebRequest->Bytes();
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

void XHttpRequest::Dispose()
{
    m_Routine = {};
    m_HasRoutine = false;
    m_State = XHttpRequestState::Dirty;
    OnRequestSuccess = nullptr;
    OnRequestFailed = nullptr;
    url.clear();
    if (m_WebRequest) {
        m_WebRequest->Abort();
        m_WebRequest.reset();
    }
    if (m_Response) {
        m_Response->Dispose();
        m_Response.reset();
    }
}

// ---- plain kinds ----

namespace {
std::unique_ptr<XHttpResponse> MadeUpEnvelope(QBody payload)
{
    auto response = std::make_unique<XHttpResponse>();
    response->state = XHttpResponseState::STATE_SUCCESS;
    response->message = "Success";
    response->ext = std::move(payload);
    return response;
}
} // namespace

bool XHttpRequestGetText::StartRequest()
{
    m_WebRequest = engine::net::WebRequest::Get(url);
    SendWebRequest();
    return true;
}

// The made-up envelope is recorded whatever the outcome, also when no transfer took place.
void XHttpRequestGetText::OnTransferOver()
{
    if (Disposed())
        return;
    m_Response = MadeUpEnvelope(QBody(Text()));
}

bool XHttpRequestGetText::IsRequestSuccess()
{
    if (IsError())
        return false;
    if (!m_Response || !m_Response->ext.As<std::string>()) {
        engine::LogError("Request text is null!");
        return false;
    }
    return true;
}

bool XHttpRequestGetTexture::StartRequest()
{
    m_WebRequest = engine::net::WebRequest::Get(url);
    SendWebRequest();
    return true;
}

void XHttpRequestGetTexture::OnTransferOver()
{
    if (Disposed())
        return;
    m_Image.reset();
    std::span<const uint8_t> bytes;
    if (m_WebRequest && m_LocalError.empty() && !m_WebRequest->IsNetworkError())
        bytes = m_WebRequest->Bytes();
    if (!bytes.empty()) {
        auto image = std::make_shared<XHttpImage>();
        if (engine::DecodeImageRGBA(bytes, image->width, image->height, image->rgba))
            m_Image = std::move(image);
    }
    m_Response = MadeUpEnvelope(m_Image ? QBody(m_Image) : QBody());
}

bool XHttpRequestGetTexture::IsRequestSuccess()
{
    if (IsError())
        return false;
    if (!m_Image) {
        engine::LogError("Request texture is null!");
        return false;
    }
    return true;
}

bool XHttpRequestGetBytes::StartRequest()
{
    m_WebRequest = engine::net::WebRequest::Get(url);
    SendWebRequest();
    return true;
}

void XHttpRequestGetBytes::OnTransferOver()
{
    if (Disposed())
        return;
    m_Response = MadeUpEnvelope(QBody(Data().value_or(std::vector<uint8_t>())));
}

bool XHttpRequestGetBytes::IsRequestSuccess()
{
    if (IsError())
        return false;
    if (!m_Response || !m_Response->ext.As<std::vector<uint8_t>>()) {
        engine::LogError("Request audio clip is null!");
        return false;
    }
    return true;
}

// ---- header-carrying kinds ----

XHttpRequestWithHeader::XHttpRequestWithHeader(std::string url_, std::shared_ptr<const XHttpHeaderTable> dictHeader,
    XHttpSuccessAction onSuccess, XHttpFailedAction onFailed)
    : XHttpRequest(std::move(url_), std::move(onSuccess), std::move(onFailed))
    , m_DictHeader(std::move(dictHeader))
{
}

void XHttpRequestWithHeader::RSAPublicKey(std::string key)
{
    KeySettings& keys = Keys();
    if (!keys.publicKey.empty())
        engine::LogWarning("RSA public key has been replaced : " + key);
    keys.publicKey = std::move(key);
}

void XHttpRequestWithHeader::RSAPrivateKey(std::string key)
{
    KeySettings& keys = Keys();
    if (!keys.privateKey.empty())
        engine::LogWarning("RSA Private key has been replaced : ");
    keys.privateKey = std::move(key);
}

void XHttpRequestWithHeader::ApplyDataEncrypted(bool on)
{
    Keys().applyDataEncrypted = on;
}
const std::string& XHttpRequestWithHeader::RSAPublicKey()
{
    return Keys().publicKey;
}
bool XHttpRequestWithHeader::ApplyDataEncrypted()
{
    return Keys().applyDataEncrypted;
}

bool XHttpRequestWithHeader::RSAEncrypt(const std::string& content, std::string& out, std::string& error)
{
    const std::string& key = Keys().publicKey;
    if (key.empty()) {
        out = content;
        return true;
    }
    return RSAEncryptor::TryEncryptByPublicKey(content, key, out, error);
}

bool XHttpRequestWithHeader::RSADecrypt(const std::string& content, std::string& out, std::string& error)
{
    const std::string& key = Keys().privateKey;
    if (key.empty()) {
        out = content;
        return true;
    }
    return RSAEncryptor::TryDecryptByPrivateKey(content, key, out, error);
}

bool XHttpRequestWithHeader::SetRequestHeader(engine::net::WebRequest& request)
{
    if (!m_DictHeader || m_DictHeader->empty())
        return true;
    // "key=value&key=value" in a text kept for its buffer (main thread only).
    static std::string plain;
    plain.clear();
    for (const auto& [name, value] : *m_DictHeader) {
        if (!plain.empty())
            plain += '&';
        plain.append(name).append(1, '=').append(value);
    }
    // The joined headers identify the user: they never leave in the clear.
    const std::string& key = Keys().publicKey;
    if (key.empty()) {
        m_LocalError = "RSA public key has not been assigned! No token is sent.";
        engine::LogError("Request not sent! RSA public key has not been assigned. " + url);
        return false;
    }
    std::string token, error;
    if (!RSAEncryptor::TryEncryptByPublicKey(plain, key, token, error)) {
        m_LocalError = error;
        engine::LogError("Request not sent! Token encryption failed : " + error + " " + url);
        return false;
    }
    request.SetRequestHeader(kTokenHeader, std::move(token));
    request.SetSameOriginRedirectsOnly(true); // the token never follows a redirect elsewhere
    return true;
}

bool XHttpRequestWithHeader::Send(std::shared_ptr<engine::net::WebRequest> request)
{
    if (!SetRequestHeader(*request))
        return false;
    m_WebRequest = std::move(request);
    SendWebRequest();
    return true;
}

void XHttpRequestWithHeader::OnTransferOver()
{
    // A request that failed here (time-out, no network) or in the transport (aborted, timed out,
    // connection lost) has no answer to read.
    if (Disposed() || !m_WebRequest || !m_LocalError.empty() || m_WebRequest->IsNetworkError())
        return;
    const std::string& body = m_WebRequest->Text();
    std::string plain; // the decrypted body, when the answer is encrypted
    const bool encrypted = ApplyDataEncrypted() && !body.empty();
    if (encrypted) {
        std::string error;
        if (!RSADecrypt(body, plain, error)) {
            engine::LogError("Http response can not be decrypted : " + error + " " + url);
            return;
        }
    }
    const std::string& text = encrypted ? plain : body;
    if (text.empty()) {
        engine::LogError("Http response text is null or empty! " + url);
        return;
    }
    auto response = std::make_unique<XHttpResponse>();
    if (XHttpResponse::Parse(text, *response))
        m_Response = std::move(response);
}

bool XHttpRequestWithHeader::IsRequestSuccess()
{
    if (IsError())
        return false;
    if (!m_Response) {
        engine::LogError("Request failed! Http response is null. " + url);
        return false;
    }
    if (m_Response->state != XHttpResponseState::STATE_SUCCESS) {
        engine::LogError("Request failed! Http response state is " + ToString(m_Response->state) + " : "
            + m_Response->message + ". " + url);
        return false;
    }
    return true;
}

std::string XHttpRequestWithHeader::FieldText(const nlohmann::ordered_json& value)
{
    if (value.is_null())
        return {};
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_boolean())
        return value.get<bool>() ? "True" : "False";
    return value.dump();
}

std::string XHttpRequestWithHeader::Escape(std::string_view text)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

XHttpRequestGet::XHttpRequestGet(std::string url_, const nlohmann::ordered_json& dataObj,
    std::shared_ptr<const XHttpHeaderTable> dictHeader, XHttpSuccessAction onSuccess, XHttpFailedAction onFailed)
    : XHttpRequestWithHeader(std::move(url_), std::move(dictHeader), std::move(onSuccess), std::move(onFailed))
{
    if (!dataObj.is_object() || dataObj.empty())
        return;
    static std::string query; // one shared builder (main thread only)
    query.clear();
    for (const auto& [name, value] : dataObj.items()) {
        if (!query.empty())
            query += '&';
        query += Escape(name);
        query += '=';
        query += Escape(FieldText(value));
    }
    url += '?';
    url += query;
}

bool XHttpRequestGet::StartRequest()
{
    return Send(engine::net::WebRequest::Get(url));
}

XHttpRequestForm::XHttpRequestForm(std::string url_, const nlohmann::ordered_json& dataObj,
    std::shared_ptr<const XHttpHeaderTable> dictHeader, XHttpSuccessAction onSuccess, XHttpFailedAction onFailed)
    : XHttpRequestWithHeader(std::move(url_), std::move(dictHeader), std::move(onSuccess), std::move(onFailed))
{
    if (!dataObj.is_object())
        return;
    for (const auto& [name, value] : dataObj.items())
        wwwForm.emplace_back(name, FieldText(value));
}

// The transport escapes form names and values.
bool XHttpRequestForm::StartRequest()
{
    return Send(engine::net::WebRequest::PostForm(url, wwwForm));
}

XHttpRequestBytes::XHttpRequestBytes(std::string url_, const nlohmann::ordered_json& dataObj,
    std::shared_ptr<const XHttpHeaderTable> dictHeader, XHttpSuccessAction onSuccess, XHttpFailedAction onFailed)
    : XHttpRequestWithHeader(std::move(url_), std::move(dictHeader), std::move(onSuccess), std::move(onFailed))
{
    if (dataObj.is_null())
        return;
    std::string text = dataObj.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    if (!ApplyDataEncrypted()) {
        arrayBytes = std::move(text);
        return;
    }
    // Without a public key the body stays as it is.
    std::string error;
    if (!RSAEncrypt(text, arrayBytes, error))
        m_BodyError = error;
}

bool XHttpRequestBytes::StartRequest()
{
    if (!m_BodyError.empty()) {
        m_LocalError = m_BodyError;
        engine::LogError("Request not sent! Body encryption failed : " + m_BodyError + " " + url);
        return false;
    }
    auto request = engine::net::WebRequest::PostRaw(url, arrayBytes, "");
    request->SetRequestHeader("CONTENT-TYPE", "text/plain; charset=utf-8");
    return Send(std::move(request));
}

} // namespace Trellis::Runtime
