#include "XHttpRequest.h"

#include "RSAEncryptor.h"

#include "engine/ImageDecode.h"
#include "engine/Log.h"
#include "engine/World.h"

#include <cctype>
#include <charconv>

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

// Appends the compact text dump() writes when the value keeps to a plain form: strings of
// printable ASCII without quotes or backslashes, integers, the literals, and arrays and objects
// of those up to a modest depth. False for anything else (out is then partly written).
bool WritePlain(const nlohmann::ordered_json& value, std::string& out, int depth)
{
    auto plainText = [](const std::string& text) {
        for (unsigned char c : text)
            if (c < 0x20 || c >= 0x7f || c == '"' || c == '\\')
                return false;
        return true;
    };
    switch (value.type()) {
    case nlohmann::ordered_json::value_t::null:
        out += "null";
        return true;
    case nlohmann::ordered_json::value_t::boolean:
        out += *value.get_ptr<const bool*>() ? "true" : "false";
        return true;
    case nlohmann::ordered_json::value_t::number_integer:
    case nlohmann::ordered_json::value_t::number_unsigned: {
        char digits[24];
        auto end = value.is_number_unsigned()
            ? std::to_chars(digits, digits + sizeof digits, *value.get_ptr<const uint64_t*>())
            : std::to_chars(digits, digits + sizeof digits, *value.get_ptr<const int64_t*>());
        out.append(digits, end.ptr);
        return true;
    }
    case nlohmann::ordered_json::value_t::string: {
        const std::string& text = value.get_ref<const std::string&>();
        if (!plainText(text))
            return false;
        out.append(1, '"').append(text).append(1, '"');
        return true;
    }
    case nlohmann::ordered_json::value_t::array: {
        if (depth >= 32)
            return false;
        out += '[';
        bool first = true;
        for (const auto& item : value.get_ref<const nlohmann::ordered_json::array_t&>()) {
            if (!first)
                out += ',';
            first = false;
            if (!WritePlain(item, out, depth + 1))
                return false;
        }
        out += ']';
        return true;
    }
    case nlohmann::ordered_json::value_t::object: {
        if (depth >= 32)
            return false;
        out += '{';
        bool first = true;
        for (const auto& [key, item] : value.get_ref<const nlohmann::ordered_json::object_t&>()) {
            if (!plainText(key))
                return false;
            if (!first)
                out += ',';
            first = false;
            out.append(1, '"').append(key).append("\":");
            if (!WritePlain(item, out, depth + 1))
                return false;
        }
        out += '}';
        return true;
    }
    default: // floats, binary values
        return false;
    }
}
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
void MadeUpEnvelope(std::optional<XHttpResponse>& response, QBody payload)
{
    response.emplace();
    response->state = XHttpResponseState::STATE_SUCCESS;
    response->message = "Success";
    response->ext = std::move(payload);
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
    MadeUpEnvelope(m_Response, QBody(Text()));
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
    MadeUpEnvelope(m_Response, m_Image ? QBody(m_Image) : QBody());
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
    MadeUpEnvelope(m_Response, QBody(Data().value_or(std::vector<uint8_t>())));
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
    // Parse records nothing when it fails: a new envelope is made in place and dropped then.
    if (m_Response) {
        XHttpResponse::Parse(text, *m_Response);
        return;
    }
    m_Response.emplace();
    if (!XHttpResponse::Parse(text, *m_Response))
        m_Response.reset();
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
    // dump() as it is called here, but through one writer and text kept for their buffers (main
    // thread only); the text is then copied once at its size.
    static std::string text;
    static nlohmann::detail::serializer<nlohmann::ordered_json> writer(
        nlohmann::detail::output_adapter<char>(text), ' ', nlohmann::ordered_json::error_handler_t::replace);
    text.clear();
    if (!WritePlain(dataObj, text, 0)) {
        text.clear();
        writer.dump(dataObj, false, false, 0);
    }
    if (!ApplyDataEncrypted()) {
        arrayBytes = text;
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
