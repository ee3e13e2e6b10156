#pragma once
// One HTTP exchange on the web transport. Plain downloads (text, image, bytes) carry no headers of
// their own and wrap their answer into an envelope made on the spot; header-carrying requests (a
// GET with a query, a form POST, a JSON POST) send the "Token-Vellum" token and expect the JSON
// envelope in the body. The HTTP manager creates, queues, starts, tests and disposes them.
// Main thread only.

#include "XHttpResponse.h"

#include "framework/OrderedMap.h"
#include "framework/QBody.h"

#include "engine/Routine.h"
#include "engine/net/WebRequest.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Trellis::Runtime {

enum class XHttpRequestState { Dirty = 0, Waiting = 2, Requesting = 4 };

// A decoded image: RGBA8, rows top to bottom as in the file.
struct XHttpImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

using XHttpSuccessAction = std::function<void(const QBody& payload)>;
using XHttpFailedAction = std::function<void()>;
// Common headers in insertion order; sent only inside the token.
using XHttpHeaderTable = OrderedMap<std::string, std::string>;

class XHttpRequest : public std::enable_shared_from_this<XHttpRequest> {
public:
    XHttpRequest(std::string url, XHttpSuccessAction onSuccess, XHttpFailedAction onFailed);
    virtual ~XHttpRequest();
    XHttpRequest(const XHttpRequest&) = delete;
    XHttpRequest& operator=(const XHttpRequest&) = delete;

    std::string url;
    XHttpSuccessAction OnRequestSuccess;
    XHttpFailedAction OnRequestFailed;

    // Builds the transport request with its headers, sets Requesting and sends it; the transfer
    // then runs in the frame loop. False when the request cannot be sent: it has then failed
    // locally (logged) and IsError reads true.
    virtual bool StartRequest() = 0;
    // True once the transfer has ended (or the request failed locally or was disposed).
    bool IsTransferOver() const;
    // Records the answer after the transfer, unless the request was disposed meanwhile.
    virtual void OnTransferOver() = 0;
    virtual bool IsRequestSuccess() = 0;
    virtual void Dispose();

    // Fails the request without an answer (time-out, no network): the transfer, if any, is
    // aborted and error becomes the request's error text.
    void FailLocally(std::string error);

    XHttpResponse* Response() const { return m_Response ? &*m_Response : nullptr; }
    XHttpRequestState State() const { return m_State; }
    // No transport request, a network-level error, a local failure, or a status other than 200.
    bool IsError() const;
    // The local failure, else the transport's error text ("HTTP/1.1 500" for an HTTP status of
    // 400 or more), else the body text.
    std::string Error() const;
    // The body as text; empty without a transport request.
    std::string Text() const;
    // The body as bytes; none without a transport request.
    std::optional<std::vector<uint8_t>> Data() const;
    // The decoded image of an image download, else none.
    virtual std::shared_ptr<XHttpImage> Texture() const { return nullptr; }
    // HTTP status of the answer, 0 when none arrived.
    long ResponseCode() const { return m_WebRequest ? m_WebRequest->ResponseCode() : 0; }

    const engine::RoutineHandle& RoutineHandle() const { return m_Routine; }
    void SetRoutineHandle(engine::RoutineHandle routine)
    {
        m_Routine = std::move(routine);
        m_HasRoutine = true;
    }
    bool HasRoutineHandle() const { return m_HasRoutine; }

    // Whole-exchange limit in seconds applied when the request is sent; 0 means none.
    void SetTimeOut(float seconds) { m_TimeOut = seconds > 0 ? seconds : 0; }
    float TimeOut() const { return m_TimeOut; }
    void SetMaxAnswerBytes(size_t bytes) { m_MaxAnswerBytes = bytes; }

protected:
    void SendWebRequest();
    bool Disposed() const { return m_State == XHttpRequestState::Dirty; }

    // Kept in the request: an envelope costs no allocation of its own.
    mutable std::optional<XHttpResponse> m_Response;
    std::shared_ptr<engine::net::WebRequest> m_WebRequest;
    XHttpRequestState m_State = XHttpRequestState::Waiting;
    std::string m_LocalError;

private:
    engine::RoutineHandle m_Routine;
    bool m_HasRoutine = false;
    float m_TimeOut = 0;
    size_t m_MaxAnswerBytes = engine::net::WebRequest::kDefaultMaxBodyBytes;
};

// Plain GET; payload: the body as text (std::string).
class XHttpRequestGetText : public XHttpRequest {
public:
    using XHttpRequest::XHttpRequest;
    bool StartRequest() override;
    void OnTransferOver() override;
    bool IsRequestSuccess() override;
};

// Plain GET of an image; payload: the decoded image (XHttpImage).
class XHttpRequestGetTexture : public XHttpRequest {
public:
    using XHttpRequest::XHttpRequest;
    bool StartRequest() override;
    void OnTransferOver() override;
    bool IsRequestSuccess() override;
    std::shared_ptr<XHttpImage> Texture() const override { return m_Image; }

private:
    std::shared_ptr<XHttpImage> m_Image;
};

// Plain GET; payload: the body as bytes (std::vector<uint8_t>).
class XHttpRequestGetBytes : public XHttpRequest {
public:
    using XHttpRequest::XHttpRequest;
    bool StartRequest() override;
    void OnTransferOver() override;
    bool IsRequestSuccess() override;
};

// Base of the header-carrying kinds: the token header, the envelope, and the key settings shared
// by every request of the current world.
class XHttpRequestWithHeader : public XHttpRequest {
public:
    XHttpRequestWithHeader(std::string url, std::shared_ptr<const XHttpHeaderTable> dictHeader,
        XHttpSuccessAction onSuccess, XHttpFailedAction onFailed);

    // The key settings; replacing a non-empty key logs a warning.
    static void RSAPublicKey(std::string key);
    static void RSAPrivateKey(std::string key);
    static void ApplyDataEncrypted(bool on);
    static const std::string& RSAPublicKey();
    static bool ApplyDataEncrypted();

    // Adds the token made now from the common headers. False (logged) when a token is due but
    // cannot be made: no public key, or the encryption failed; nothing is then sent.
    bool SetRequestHeader(engine::net::WebRequest& request);
    // content unchanged without a key, else the cipher (or plain) text; false when it failed.
    static bool RSAEncrypt(const std::string& content, std::string& out, std::string& error);
    static bool RSADecrypt(const std::string& content, std::string& out, std::string& error);

    void OnTransferOver() override;
    bool IsRequestSuccess() override;

    // The query or form text of a record's field value: texts as they are, null as nothing,
    // other values as compact JSON (booleans "True" and "False").
    static std::string FieldText(const nlohmann::ordered_json& value);
    // RFC 3986 percent-encoding; only unreserved characters stay as they are.
    static std::string Escape(std::string_view text);

protected:
    // Builds transport request, token and send; the kind makes the transport request.
    bool Send(std::shared_ptr<engine::net::WebRequest> request);
    std::shared_ptr<const XHttpHeaderTable> m_DictHeader;
};

// GET of url + "?" + the record's fields as an escaped query.
class XHttpRequestGet : public XHttpRequestWithHeader {
public:
    XHttpRequestGet(std::string url, const nlohmann::ordered_json& dataObj,
        std::shared_ptr<const XHttpHeaderTable> dictHeader, XHttpSuccessAction onSuccess, XHttpFailedAction onFailed);
    bool StartRequest() override;
};

// POST of the record's fields as a form.
class XHttpRequestForm : public XHttpRequestWithHeader {
public:
    XHttpRequestForm(std::string url, const nlohmann::ordered_json& dataObj,
        std::shared_ptr<const XHttpHeaderTable> dictHeader, XHttpSuccessAction onSuccess, XHttpFailedAction onFailed);
    bool StartRequest() override;
    engine::net::WebRequest::Fields wwwForm;
};

// POST of the record as JSON text (encrypted when body encryption is on).
class XHttpRequestBytes : public XHttpRequestWithHeader {
public:
    XHttpRequestBytes(std::string url, const nlohmann::ordered_json& dataObj,
        std::shared_ptr<const XHttpHeaderTable> dictHeader, XHttpSuccessAction onSuccess, XHttpFailedAction onFailed);
    bool StartRequest() override;
    std::string arrayBytes;

private:
    std::string m_BodyError; // set when the body could not be made
};

} // namespace Trellis::Runtime
