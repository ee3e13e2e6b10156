/*
 * Drives the record-to-JSON mapping in both directions through small local records. Each record
 * lists its fields in a static JsonFields tuple; ParseJsonRecord walks them to fill a record from
 * text, and WriteJsonRecord walks them to build JSON whose dump is compared as a string. A field
 * that cannot be read keeps its default and does not fail the parse, so the tests check the return
 * value, the field values and the captured log separately.
 */
#include "framework/JsonRecord.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

enum class Kind { None = 0, Pier = 3 };

struct BaseRecord {
    int id = -1;
    std::string name = "unnamed";
    // Pairs each key with a pointer to member, so the same list serves reading and writing. The
    // order of the tuple is the order of the keys in the output.
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("id", &BaseRecord::id), JsonField("name", &BaseRecord::name) };
    }
};

// JsonBase names the record whose fields come before these in the output. JsonFields here lists
// only the record's own members; the inherited id and name are reached through JsonBase.
struct PartRecord : BaseRecord {
    using JsonBase = BaseRecord;
    float height = 1.5f;
    bool visible = true;
    Kind kind = Kind::None;
    std::vector<float> marks;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("height", &PartRecord::height), JsonField("visible", &PartRecord::visible),
            JsonField("kind", &PartRecord::kind), JsonField("marks", &PartRecord::marks) };
    }
};

struct PlacedRecord {
    // The default is neither zero nor a value used in the inputs, so a kept default (7) can be
    // told from a component read as zero.
    glm::vec3 position { 7.0f };
    static constexpr auto JsonFields() { return std::tuple { JsonField("position", &PlacedRecord::position) }; }
};

TEST(JsonRecordTest, VectorsAreXyzObjectsWhoseMissingOrWrongComponentsReadAsZero)
{
    engine::LogCapture log;
    PlacedRecord placed;
    // x is read as 1.5, y is absent and z is a string, so both of those become 0 rather than the
    // default 7. The parse still succeeds, and the error names the path down to the component.
    ASSERT_TRUE(ParseJsonRecord(R"({"position": {"x": 1.5, "z": "far"}})", placed));
    EXPECT_EQ(placed.position, glm::vec3(1.5f, 0.0f, 0.0f));
    EXPECT_TRUE(
        log.Has(engine::LogType::Error, "JSON field PlacedRecord.position.z has a wrong type; the default is kept."))
        << log.Dump();
    // placed still holds (1.5, 0, 0) from the first parse. Getting 7 back shows that the kept
    // default is that of a new record, not the value the target had before the call.
    ASSERT_TRUE(ParseJsonRecord(R"({"position": [1, 2, 3]})", placed));
    EXPECT_EQ(placed.position, glm::vec3(7.0f)); // not an object: the default
    EXPECT_EQ(WriteJsonRecord(PlacedRecord {}).dump(), R"({"position":{"x":7.0,"y":7.0,"z":7.0}})");
}

TEST(JsonRecordTest, WritesBaseFieldsFirstInDeclarationOrder)
{
    PartRecord part;
    part.id = 4;
    part.name = "P4";
    part.kind = Kind::Pier;
    part.marks = { 0.5f, 2 };
    // The enum is written as its number, 3 for Pier, and the float 2 as 2.0.
    EXPECT_EQ(
        WriteJsonRecord(part).dump(), R"({"id":4,"name":"P4","height":1.5,"visible":true,"kind":3,"marks":[0.5,2.0]})");
    PartRecord back;
    ASSERT_TRUE(ParseJsonRecord(WriteJsonRecord(part).dump(), back));
    // The records have no equality operator, so the round trip is compared through their text.
    EXPECT_EQ(WriteJsonRecord(back).dump(), WriteJsonRecord(part).dump());
}

TEST(JsonRecordTest, WrongTypesKeepTheDefaultsAndAreLogged)
{
    engine::LogCapture log;
    PartRecord part;
    // One input covers the type rules. A string is no int, the number 1 is no bool and an object
    // is no list, so those three are refused. The integer 3 is accepted for a float and for the
    // enum. A null name and the unknown key "other" are passed over.
    ASSERT_TRUE(ParseJsonRecord(
        R"({"id": "4", "name": null, "height": 3, "visible": 1, "kind": 3, "marks": {}, "other": [1]})", part));
    EXPECT_EQ(part.id, -1);
    EXPECT_EQ(part.name, "unnamed");
    EXPECT_EQ(part.height, 3.0f);
    EXPECT_TRUE(part.visible);
    EXPECT_EQ(part.kind, Kind::Pier);
    EXPECT_TRUE(part.marks.empty());
    std::vector<std::string> errors;
    for (const engine::LogEntry& e : log.Entries())
        errors.push_back(e.text);
    // Comparing the whole list also proves that null and the unknown key log nothing. The errors
    // follow field order, with the base record's id first.
    EXPECT_EQ(errors,
        (std::vector<std::string> {
            "JSON field PartRecord.id has a wrong type; the default is kept.",
            "JSON field PartRecord.visible has a wrong type; the default is kept.",
            "JSON field PartRecord.marks has a wrong type; the default is kept.",
        }));
}

TEST(JsonRecordTest, FailedParseLeavesTheRecordUnchanged)
{
    engine::LogCapture log;
    PartRecord part;
    part.id = 9;
    // Truncated text and empty text both count as malformed, which makes two such errors. The
    // quoted string between them is valid JSON but not an object, so it is reported as a wrong
    // type for the record as a whole.
    EXPECT_FALSE(ParseJsonRecord(R"({"id": 1,)", part));
    EXPECT_FALSE(ParseJsonRecord(R"("text")", part));
    EXPECT_FALSE(ParseJsonRecord("", part));
    EXPECT_EQ(part.id, 9);
    EXPECT_EQ(log.Count(engine::LogType::Error, "Malformed JSON text for PartRecord."), 2u) << log.Dump();
    EXPECT_TRUE(log.Has(engine::LogType::Error, "JSON field PartRecord has a wrong type; the default is kept."));
}

} // namespace

TEST(JsonRecordTest, NumbersKeepTheirTypeAndShortestForm)
{
    engine::LogCapture log;
    PartRecord part;
    // 0.1f has no exact binary form, and widened to double it would print as 0.10000000149011612.
    // The output must be the shortest text that reads back as the same float.
    part.height = 0.1f;
    part.marks = {1.0000001f, 2.5f};
    EXPECT_EQ(WriteJsonRecord(part).dump(),
        R"({"id":-1,"name":"unnamed","height":0.1,"visible":true,"kind":0,"marks":[1.0000001,2.5]})");

    PartRecord read;
    // 7.0 is whole and fits an int. 1e39 is above the largest float, about 3.4e38. 3.5 is not
    // whole, so kind stays None instead of being cut down to 3, which would be Pier.
    ASSERT_TRUE(ParseJsonRecord(R"({"id":7.0,"height":1e39,"kind":3.5})", read));
    EXPECT_EQ(read.id, 7) << "a whole number written as a float";
    EXPECT_EQ(read.height, 1.5f) << "out of float range keeps the default";
    EXPECT_EQ(read.kind, Kind::None);
    EXPECT_TRUE(log.Has(engine::LogType::Error, "JSON field PartRecord.height has a wrong type; the default is kept."))
        << log.Dump();
}

namespace {
// Defaults of 1 make a refused number visible: a field that was cleared or wrapped would not read
// as 1.
struct WideRecord {
    int64_t big = 1;
    uint64_t ubig = 1;
    int small = 1;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("big", &WideRecord::big), JsonField("ubig", &WideRecord::ubig),
            JsonField("small", &WideRecord::small) };
    }
};
} // namespace

TEST(JsonRecordTest, WholeFloatsAtTheEdgeOfAnIntegerTypeReadOnlyWhenTheyFit)
{
    struct Case {
        const char* text;
        int64_t big;
        uint64_t ubig;
        int small;
    };
    // Each row sets one key, so the other two columns stay 1. Doubles just below 2^63 are 1024
    // apart, which gives 9223372036854774784 as the last one that fits. INT64_MAX itself rounds up
    // to 2^63 as a double, so a range check that compares with it by "not greater" would let 2^63
    // through. The lower limits are exact powers of two and are accepted.
    const std::vector<Case> cases = {
        { R"({"big":9223372036854775808.0})", 1, 1, 1 }, // 2^63: one past the largest
        { R"({"big":-9223372036854775808.0})", INT64_MIN, 1, 1 },
        { R"({"big":9223372036854774784.0})", 9223372036854774784, 1, 1 }, // the largest double below 2^63
        { R"({"ubig":18446744073709551616.0})", 1, 1, 1 }, // 2^64
        { R"({"ubig":-1.0})", 1, 1, 1 },
        { R"({"small":2147483648.0})", 1, 1, 1 },
        { R"({"small":-2147483648.0})", 1, 1, INT32_MIN },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::LogCapture log;
        WideRecord r;
        ASSERT_TRUE(ParseJsonRecord(c.text, r));
        EXPECT_EQ(r.big, c.big);
        EXPECT_EQ(r.ubig, c.ubig);
        EXPECT_EQ(r.small, c.small);
    }
}
