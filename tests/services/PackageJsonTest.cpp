#include "services/PackageJson.h"

#include "engine/Log.h"
#include "services/NodeTree.h"
#include "services/ServicesClasses.h"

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

// A table reads every node text as a NodeDesc reads it: same verdict, same logged errors, the same
// tree when written back, and nodes in pre-order with their subtrees' extents.
TEST(PackageJson, NodeTablesReadAsNodeDescs)
{
    services::RegisterServicesClasses();
    struct Case {
        std::string text;
        std::vector<std::string> preOrder; // node names as the table holds them
    };
    const std::vector<Case> cases = {
        { R"({"name": "a"})", { "a" } },
        { R"({"name": "a", "children": [{"name": "b", "children": [{"name": "c"}, {"name": "d"}]}, {"name": "e"}]})",
            { "a", "b", "c", "d", "e" } },
        // children that are not nodes are left out; empty child lists; names past the short-string size
        { R"({"name": "a", "children": [3, {"name": "a-name-longer-than-sixteen-bytes", "children": []}, null,
            {"name": "", "children": [{"name": "x"}, "y"]}]})",
            { "a", "a-name-longer-than-sixteen-bytes", "", "x" } },
        // tags shared with the node before, and not
        { R"({"name": "a", "tag": "T", "children": [{"name": "b", "tag": "T"}, {"name": "c"}, {"name": "d", "tag": 4},
            {"name": "e", "tag": "T"}, {"name": "f", "tag": ""}]})",
            { "a", "b", "c", "d", "e", "f" } },
        // components with and without fields, fields of a wrong type, unknown classes
        { R"({"name": "a", "components": [{"type": "MeshSource"}, {"type": "MeshSource", "fields": 3},
            {"type": "Nope"}, {"type": "MeshSource", "enabled": false, "fields": {"mesh": "Cube", "mesh": "Sphere"}}],
            "children": [{"name": "b", "components": [{"type": "MeshSource", "fields": {"materials": ["m"]}}]},
            {"name": "c", "components": []}, {"name": "d", "components": [{"type": "MeshSource", "fields": {}}]}]})",
            { "a", "b", "c", "d" } },
        { R"({"layer": 40, "active": false, "transform": {"rotation": [0.5, 0.5, 0.5, 0.5], "scale": [2, 2, 2]},
            "children": [{"layer": 31, "transform": {"position": [1, 2, 3]}}]})",
            { "", "" } },
        { R"([1])", {} }, // not a node
        { "{\"children\": [{\"children\": [{\"children\": [{}]}]}]}", { "", "", "", "" } },
    };
    for (const Case& c : cases) {
        PackageJson doc;
        ASSERT_TRUE(doc.Parse(c.text, "t")) << c.text;
        services::NodeTable table;
        LogCapture log;
        const bool tableRead = services::ReadNodeTable(doc.Root(), table, "t");
        const std::string tableErrors = log.Dump();
        log.Clear();
        services::NodeDesc desc;
        const bool descRead = services::ReadNodeDesc(doc.Root(), desc, "t");
        EXPECT_EQ(tableRead, descRead) << c.text;
        EXPECT_EQ(tableErrors, log.Dump()) << c.text;
        ASSERT_EQ(table.Size(), c.preOrder.size()) << c.text;
        if (!tableRead)
            continue;
        EXPECT_EQ(services::WriteNodeDesc(table.Root()), services::WriteNodeDesc(desc)) << c.text;
        EXPECT_EQ(table.Root().CountNodes(), desc.CountNodes()) << c.text;
        for (size_t i = 0; i < table.Size(); ++i) {
            const services::NodeTable::Node& n = table.NodeAt(i);
            EXPECT_EQ(table.NameOf(n), c.preOrder[i]) << c.text;
            // a subtree is its node's children and their subtrees, and ends inside its parent's
            size_t end = i + 1;
            for (uint32_t k = 0; k < n.childCount; ++k)
                end += table.NodeAt(end).extent;
            EXPECT_EQ(end, i + n.extent) << c.text << " node " << i;
            EXPECT_LE(i + n.extent, table.Size()) << c.text;
        }
    }
}

// A read that fails leaves the table it was given as it was.
TEST(PackageJson, AFailedTableReadKeepsTheTable)
{
    services::NodeTable table;
    PackageJson doc;
    ASSERT_TRUE(doc.Parse(std::string(R"({"name": "kept", "children": [{"name": "b"}]})"), "t"));
    ASSERT_TRUE(services::ReadNodeTable(doc.Root(), table, "t"));
    for (const char* text : { "[]", R"({"children": [{}, {}, {}]})" }) {
        PackageJson bad;
        ASSERT_TRUE(bad.Parse(std::string(text), "t"));
        LogCapture log;
        EXPECT_FALSE(services::ReadNodeTable(bad.Root(), table, "t", 3)) << text;
        ASSERT_EQ(table.Size(), 2u);
        EXPECT_EQ(table.Root().name, "kept");
        EXPECT_EQ(table.Root().children[0].name, "b");
    }
}

} // namespace
