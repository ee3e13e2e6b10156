#include "services/PackageJson.h"

#include "engine/Log.h"
#include "services/NodeTree.h"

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

// Node members are found by key length and read off the tape: every text reads as nlohmann reads
// it, with the same logged errors.
TEST(PackageJson, NodeTextsReadAsTheirNlohmannReading)
{
    const std::vector<std::string> texts = {
        R"({"name": "a", "active": false, "layer": 3, "tag": "T", "transform": {"position": [1, -2, 3.5],
            "rotation": [0, 90, 0], "scale": [2, 2, 2]}, "children": [{"name": "b"}]})",
        R"({"name": "first", "name": "last", "layer": 1, "layer": 4})", // the last repeated key wins
        R"({"layer": 3.0, "active": 1, "tag": 5, "name": ["x"]})",
        R"({"layer": 2.5})",
        R"({"layer": -0})",
        R"({"layer": 40})",
        R"({"layer": 18446744073709551615})",
        R"({"layer": "3"})",
        R"({"transform": {"rotation": [0.5, 0.5, 0.5, 0.5], "position": [1, 2]}})",
        R"({"transform": {"rotation": [1, 2], "scale": [1, "2", 3], "position": [1e39, 0, 0]}})",
        R"({"transform": {"scale": {"x": 1}, "position": 3}})",
        R"({"transform": [1, 2, 3]})",
        R"({"nam": 1, "names": 2, "childrens": [], "transforms": {}, "componentsX": [], "a_much_longer_key_than_any": 1,
            "name": "kept"})",
        R"({"components": {"type": "X"}, "children": {"name": "c"}})",
        R"({"components": [{"type": "Missing", "enabled": false}, {"enabled": true}, 3]})",
        R"({"children": [{"name": "c", "children": [{"name": "d"}, 7, {"name": "e", "active": null}]}]})",
    };
    for (const std::string& text : texts) {
        services::NodeDesc fast;
        services::NodeDesc slow;
        LogCapture fastLog;
        PackageJson doc;
        ASSERT_TRUE(doc.Parse(text, "t")) << text;
        bool fastRead = services::ReadNodeDesc(doc.Root(), fast, "t");
        std::string fastErrors = fastLog.Dump();
        fastLog.Clear();
        bool slowRead = services::ReadNodeDesc(nlohmann::json::parse(text), slow, "t");
        EXPECT_EQ(fastRead, slowRead) << text;
        EXPECT_EQ(fastErrors, fastLog.Dump()) << text;
        EXPECT_EQ(services::WriteNodeDesc(fast), services::WriteNodeDesc(slow)) << text;
    }
}

TEST(PackageJson, FindsEachKeyOfASetInOnePass)
{
    static constexpr std::string_view kNames[] = { "name", "scale", "position", "rotation", "a_key_longer_than_24_bytes" };
    static constexpr PackageJson::Keys kKeys(kNames);
    PackageJson doc;
    ASSERT_TRUE(doc.Parse(R"({"rotation": 1, "position": 2, "scale": 3, "scalE": 4, "nam": 5,
        "a_key_longer_than_24_bytes": 6, "a_key_longer_than_24_bytez": 7, "position": 8})",
        "t"));
    std::optional<PackageJson::Value> found[std::size(kNames)];
    doc.Root().FindEach(kKeys, found);
    EXPECT_FALSE(found[0]);
    const int expected[] = { 0, 3, 8, 1, 6 };
    for (size_t i = 1; i < std::size(kNames); ++i) {
        ASSERT_TRUE(found[i]) << kNames[i];
        EXPECT_EQ(found[i]->ToJson(), expected[i]) << kNames[i];
    }
    EXPECT_EQ(kKeys.IndexOf("position"), 2);
    EXPECT_EQ(kKeys.IndexOf("positioN"), -1);
}

// One set of found members serves many objects in turn (the node reader keeps one per object):
// each search forgets what the one before it found, on the fast path and through nlohmann alike.
TEST(PackageJson, FoundMembersHoldOnlyTheLastSearch)
{
    static constexpr std::string_view kNames[] = { "a", "bb", "ccc" };
    static constexpr PackageJson::Keys kKeys(kNames);
    // a number past 64 bits sends the whole text through nlohmann
    for (const char* big : { "1", "18446744073709551616" }) {
        PackageJson doc;
        const std::string text
            = std::string(R"([{"a": 1, "bb": 2, "ccc": 3, "bb": 4}, {"ccc": 5}, [1, 2], {}, )") + big + "]";
        ASSERT_TRUE(doc.Parse(text, "t")) << text;
        PackageJson::Found<PackageJson::Value> found;
        std::vector<std::vector<int>> seen; // per object, each key's value or -1
        doc.Root().ForEachItem([&](const PackageJson::Value& item) {
            item.FindEach(kKeys, found);
            std::vector<int> values;
            for (size_t i = 0; i < std::size(kNames); ++i)
                values.push_back(found[i] ? found[i]->ToJson().get<int>() : -1);
            seen.push_back(values);
            return true;
        });
        const std::vector<std::vector<int>> expected
            = { { 1, 4, 3 }, { -1, -1, 5 }, { -1, -1, -1 }, { -1, -1, -1 }, { -1, -1, -1 } };
        EXPECT_EQ(seen, expected) << text;
    }
}

} // namespace
