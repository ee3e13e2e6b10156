#include "services/PackageJson.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <string>

using engine::LogCapture;
using engine::LogType;
using services::PackageJson;

namespace {

std::string Nested(size_t levels)
{
    return std::string(levels, '[') + std::string(levels, ']');
}

// The fast path gives what nlohmann gives, value for value and verdict for verdict.
TEST(PackageJson, ReadsEveryTextAsNlohmannDoes)
{
    const std::vector<std::string> texts = {
        R"({"a": 1, "b": -2, "c": 3.5, "d": "x", "e": true, "f": null, "g": [1, [2, {}]]})",
        R"({"big": 18446744073709551615, "neg": -9223372036854775808, "exp": 1e300, "tiny": 5e-324})",
        R"({"k": 1, "k": 2})", // a repeated key keeps the last value
        R"("just a string")",
        R"({"s": "\u00e9\ud83d\ude00\n"})",
        R"({"a": 1,})", // malformed
        R"({"a": 1e400})",
        R"({"s": "\ud800"})", // lone surrogate
        "[1, 2",
        "",
        "\xff",
        Nested(1024),
    };
    for (const std::string& text : texts) {
        nlohmann::json expected = nlohmann::json::parse(text, nullptr, false);
        PackageJson doc;
        bool parsed = doc.Parse(text, "t");
        EXPECT_EQ(parsed, !expected.is_discarded()) << text;
        if (parsed && !expected.is_discarded()) {
            EXPECT_EQ(doc.Root().ToJson(), expected) << text;
            EXPECT_EQ(doc.Root().ToJson().dump(), expected.dump()) << text; // number kinds too
        }
    }
}

TEST(PackageJson, RefusesTextsNestedDeeperThanTheLimitWithTheSameError)
{
    LogCapture log;
    PackageJson doc;
    EXPECT_TRUE(doc.Parse(Nested(services::kMaxJsonDepth), "edge.prefab"));
    EXPECT_FALSE(doc.Parse(Nested(services::kMaxJsonDepth + 1), "deep.prefab"));
    EXPECT_EQ(log.Count(LogType::Error, "deep.prefab is nested deeper than 1024 levels."), 1u) << log.Dump();
    EXPECT_FALSE(doc.Parse("{\"a\":" + Nested(5000) + "}", "deeper.prefab"));
    EXPECT_EQ(log.Count(LogType::Error, "deeper.prefab is nested deeper than 1024 levels."), 1u) << log.Dump();
}

TEST(PackageJson, FindsMembersAndWalksItems)
{
    PackageJson doc;
    ASSERT_TRUE(doc.Parse(R"({"name": "n", "list": [1, 2, 3], "name": "last"})", "t"));
    auto name = doc.Root().Find("name");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->String(), "last");
    EXPECT_FALSE(doc.Root().Find("missing"));
    auto list = doc.Root().Find("list");
    ASSERT_TRUE(list && list->IsArray());
    EXPECT_EQ(list->Size(), 3u);
    int sum = 0;
    list->ForEachItem([&](const PackageJson::Value& v) {
        sum += v.ToJson().get<int>();
        return sum < 3;
    });
    EXPECT_EQ(sum, 3);
    EXPECT_EQ(list->At(2).ToJson(), 3);
}

} // namespace
