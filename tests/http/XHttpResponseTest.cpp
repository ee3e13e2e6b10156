/*
 * Checks XHttpResponse::Parse against nlohmann's full parser, which serves as the reference, so
 * the input tables carry no expected results. The first test reduces both readings of a text to a
 * small comparable struct and wants them equal, including agreement on which texts are rejected.
 * The second wraps one payload at a time in a valid envelope and compares the resulting value in
 * depth, down to the kind of each number.
 */
#include "services/http/XHttpResponse.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

using namespace Trellis::Runtime;

namespace {

struct Envelope {
    int state = 0;
    std::string message;
    std::optional<std::string> ext; // dump of the payload
    // Lets EXPECT_EQ compare two optionals of this type: a text passes when both readers give
    // equal fields or when both give nullopt.
    bool operator==(const Envelope&) const = default;
};

// The envelope as the whole JSON document reads.
std::optional<Envelope> ReadWhole(const std::string& text)
{
    // The false argument turns exceptions off, so malformed text comes back as a discarded value
    // instead of throwing.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object())
        return std::nullopt;
    auto state = j.find("state");
    // The number must be written as an integer: 0.0 and 1e2 parse as floats and are refused, as is
    // the string "0".
    if (state == j.end() || !state->is_number_integer())
        return std::nullopt;
    // Read at 64 bits so the range check runs before narrowing: 2147483647 is accepted, while
    // 2147483648 is refused rather than wrapped.
    int64_t value = state->get<int64_t>();
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    Envelope e;
    e.state = int(value);
    // A missing or non-string message doesn't fail the read; {"state":0,"message":1} yields an
    // empty message.
    if (auto it = j.find("message"); it != j.end() && it->is_string())
        e.message = it->get<std::string>();
    // An explicit null counts the same as no payload, whereas {} is kept as the text "{}".
    if (auto it = j.find("ext"); it != j.end() && !it->is_null())
        e.ext = it->dump();
    return e;
}

std::optional<Envelope> ReadEnvelope(const std::string& text)
{
    XHttpResponse response;
    // This marker tests both outcomes. A failed Parse must leave it in place, and a successful one
    // must replace it even when the text has no message, since ReadWhole then reports an empty
    // string.
    response.message = "kept";
    if (!XHttpResponse::Parse(text, response)) {
        EXPECT_EQ(response.message, "kept") << text;
        return std::nullopt;
    }
    Envelope e;
    e.state = int(response.state);
    e.message = response.message;
    // When no JSON value is held, the payload must be empty altogether, so a value of some other
    // type fails the test.
    if (const nlohmann::json* ext = response.ext.As<nlohmann::json>())
        e.ext = ext->dump();
    else
        EXPECT_FALSE(response.ext.HasValue()) << text;
    return e;
}

} // namespace

TEST(XHttpResponseTest, EnvelopeReadsAsTheWholeDocument)
{
    const char* texts[] = {
        R"({"state":0,"message":"","ext":{}})",
        R"( { "state" : 4 , "message" : "no db" , "ext" : [1, {"a": "}"}, "]"] } )",
        R"({"ext":{"b":2,"a":[true,false,null]},"state":-12,"message":"x"})",
        R"({"state":0})",
        R"({"state":0,"ext":null})",
        R"({"state":0,"ext":"text \" with } quote"})",
        R"({"state":0,"ext":12.5e1})",
        R"({"state":0,"ext":-3,"message":"m"})",
        R"({"state":0,"ext":{"a":1,"a":2}})",
        R"({"state":1,"state":2})",
        R"({"state":0,"message":1})",
        R"({"state":0,"message":null,"ext":{}})",
        R"({"state":0,"message":"caf\u00e9 \n"})",
        "{\"state\":0,\"message\":\"caf\xc3\xa9\"}",
        "{\"state\":0,\"message\":\"bad \xff\"}",
        "{\"state\":0,\"message\":\"tab\there\"}",
        "\xef\xbb\xbf{\"state\":0}",
        R"({"state":0,"other":[1,2]})",
        R"({"state":"0"})",
        R"({"state":0.0})",
        R"({"state":1e2})",
        R"({"state":-0})",
        R"({"state":01})",
        R"({"state":123456789})",
        R"({"state":2147483647})",
        R"({"state":2147483648})",
        R"({"state":-2147483648})",
        R"({"state":-2147483649})",
        R"({"state":18446744073709551615})",
        R"({"state":99999999999999999999})",
        R"({"state":0,})",
        R"({"state":0} x)",
        R"({"state":0}{})",
        R"({"state":0,"ext":{})",
        R"({"state":0,"ext":})",
        R"({"state":0,"ext":nul})",
        R"({"state":0,"ext":[1,]})",
        R"({"state":0,"ext":"\x"})",
        R"({"state":0,"ext":"unterminated)",
        R"({"state":0,"ext":{"a":"\\"}})",
        R"({"st\u0061te":0})",
        R"([{"state":0}])",
        R"({})",
        R"("state")",
        "{\"state\":0}\n\t ",
        "",
        "{",
    };
    for (const char* text : texts) {
        std::string s(text);
        EXPECT_EQ(ReadEnvelope(s), ReadWhole(s)) << s;
    }
    // The explicit length of 12 keeps the NUL byte and the closing brace, which a plain C string
    // from the table above would lose.
    const std::string withNul("{\"state\":0\0}", 12);
    EXPECT_EQ(ReadEnvelope(withNul), ReadWhole(withNul));
    // Pins the rejection itself, because the comparison above would also pass if both readers
    // accepted the text.
    EXPECT_EQ(ReadEnvelope(withNul), std::nullopt);
}

namespace {

// The value with the kind of every number spelled out (dump alone shows 3 for a signed and an
// unsigned 3 alike).
std::string Typed(const nlohmann::json& j)
{
    switch (j.type()) {
    case nlohmann::json::value_t::object: {
        std::string out = "{";
        for (const auto& [key, value] : j.items())
            out += key + ":" + Typed(value) + ",";
        return out + "}";
    }
    case nlohmann::json::value_t::array: {
        std::string out = "[";
        for (const auto& value : j)
            out += Typed(value) + ",";
        return out + "]";
    }
    case nlohmann::json::value_t::number_unsigned:
        return "u" + j.dump();
    case nlohmann::json::value_t::number_integer:
        return "i" + j.dump();
    case nlohmann::json::value_t::number_float:
        return "f" + j.dump();
    default:
        return j.dump();
    }
}

} // namespace

TEST(XHttpResponseTest, PayloadIsTheValueTheFullParserBuilds)
{
    // Each entry has to be a single payload: something like 1,"x":2 would be valid inside the
    // wrapper but not alone. A bare null doesn't fit either, as it leaves no value to compare.
    const std::string payloads[] = {
        "{}",
        "[]",
        " { } ",
        "[ ]",
        R"({"b":1,"a":-2,"c":0,"d":-0})",
        R"([true,false,null,"",  "x y",{"k":[1,[2,[3]]]}])",
        R"({"a":1,"a":"two","a":[3]})",
        R"({"n":999999999999999999,"m":-999999999999999999})",
        R"({"n":1000000000000000000})",
        R"({"n":18446744073709551615,"m":-9223372036854775808})",
        R"({"n":18446744073709551616})",
        R"({"f":1.5,"e":1e3,"E":-2E-2})",
        R"({"s":"esc\"aped","t":"tab\t","u":"\u00e9"})",
        "{\"s\":\"caf\xc3\xa9\"}",
        "{\"s\":\"del\x7f\"}",
        R"({"":""})",
        R"({"a" : [ 1 , 2 ] , "b" : { "c" : null } })",
        "\"plain\"",
        "42",
        "-7",
        "true",
        std::string(40, '[') + std::string(40, ']'),
        std::string(31, '[') + "1" + std::string(31, ']'),
        R"({"a":01})",
        R"({"a":-})",
        R"({"a":1,})",
        R"([1 2])",
        R"({"a" 1})",
        R"({a:1})",
        R"({"a":tru})",
        R"({"a":nulll})",
        R"({"a":[1,2})",
        "{\"a\":\"\x01\"}",
    };
    for (const std::string& payload : payloads) {
        const std::string text = R"({"state":0,"ext":)" + payload + "}";
        XHttpResponse response;
        const bool read = XHttpResponse::Parse(text, response);
        nlohmann::json whole = nlohmann::json::parse(payload, nullptr, false);
        // Both parsers must agree on validity before values are compared; a payload rejected by
        // both is done at this point.
        ASSERT_EQ(read, !whole.is_discarded()) << payload;
        if (!read)
            continue;
        const nlohmann::json* ext = response.ext.As<nlohmann::json>();
        ASSERT_NE(ext, nullptr) << payload;
        EXPECT_EQ(Typed(*ext), Typed(whole)) << payload;
    }
}
