#pragma once
// The back end's answer envelope {state, message, ext}, its state codes, and the bases of the
// typed result records that an answer's payload is read into.

#include "framework/JsonRecord.h"
#include "framework/IUIData.h"
#include "framework/QBody.h"

#include "engine/ClassRegistry.h"
#include "engine/Object.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace Trellis::Runtime {

enum class XHttpResponseState : int {
    STATE_SUCCESS = 0,
    STATE_INTERNAL = 1,
    STATE_BAD_REQUEST = 2,
    STATE_ACCESS_DB = 4,
    STATE_FORBIDDEN = 5,
};

// The member name, or the number for a code that has none.
std::string ToString(XHttpResponseState state);

// Base of the result records. Records are found by class name in the class registry; each one
// declares its JSON fields (JsonFields, JsonBase) and adds XHTTP_RESULT_RECORD(ClassName). A result
// can also be a panel's data.
class XHttpResponseData : public engine::Object, public IUIData {
public:
    // Reads the fields leniently from a JSON object; false (logged) for anything else.
    virtual bool ReadJson(const nlohmann::json& j) { return j.is_object(); }
    virtual nlohmann::ordered_json WriteJson() const { return nlohmann::ordered_json::object(); }
};

#define XHTTP_RESULT_RECORD(Class)                                                                                     \
    bool ReadJson(const nlohmann::json& j) override                                                                    \
    {                                                                                                                  \
        if (!j.is_object()) {                                                                                          \
            engine::LogError("JSON field " #Class " has a wrong type; the default is kept.");                          \
            return false;                                                                                              \
        }                                                                                                              \
        json_detail::ReadFields(j, *this, #Class);                                                                     \
        return true;                                                                                                   \
    }                                                                                                                  \
    nlohmann::ordered_json WriteJson() const override                                                                  \
    {                                                                                                                  \
        return WriteJsonRecord(*this);                                                                                 \
    }

// Base of the paged results: the counters of all pages and of this page.
class XHttpResponseDataSplit : public XHttpResponseData {
public:
    int total_count = 0;
    int total_pages = 0;
    int page = 0;
    int page_size = 0;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("total_count", &XHttpResponseDataSplit::total_count),
            JsonField("total_pages", &XHttpResponseDataSplit::total_pages),
            JsonField("page", &XHttpResponseDataSplit::page),
            JsonField("page_size", &XHttpResponseDataSplit::page_size) };
    }
    XHTTP_RESULT_RECORD(XHttpResponseDataSplit)
};

// The envelope. ext, the payload, holds the parsed JSON value (nlohmann::json; empty for null)
// until a successful completion replaces it by the typed record; a plain download's made-up
// envelope holds the text (std::string), bytes (std::vector<uint8_t>) or image (XHttpImage).
class XHttpResponse {
public:
    XHttpResponseState state = XHttpResponseState::STATE_SUCCESS;
    std::string message;
    QBody ext;

    // Parses the envelope; false (nothing recorded) for text that is not a JSON object with an
    // integer state.
    static bool Parse(std::string_view text, XHttpResponse& out);
    virtual ~XHttpResponse() = default;
    virtual void Dispose();
};

// Registers the record bases with the class registry (safe to call more than once).
void RegisterHttpClasses();

// Registers a result record class under its simple name with its direct base.
template <class T, class Base = XHttpResponseData> const engine::ClassInfo& RegisterResultRecord()
{
    RegisterHttpClasses();
    return engine::ClassRegistry::Instance().Register<T, Base>();
}

} // namespace Trellis::Runtime
