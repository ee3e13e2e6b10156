/*
 * Checks the bridge name tables and the JSON records by pushing literal values through them and
 * comparing the results. The name tests walk one table of numbers, member names and display names
 * in both directions, so the two enums must agree on every row. The record tests either parse a
 * JSON answer and look at the nested fields, or fill a request and compare its dumped text. No
 * state is shared between the tests, so they can run in any order.
 */
#include "bridge/BridgeRecords.h"
#include "bridge/BridgeUnitTypeNames.h"

#include <gtest/gtest.h>

namespace {

struct TypeRow {
    int value;
    const char* member;
    const char* display;
};

// The numbers run from -2 to 21 with 14 left out. A new member needs a row here, since the loop
// below checks nothing beyond this table.
const TypeRow kTypes[] = { { -2, "SBJG", "上部结构" }, { -1, "XBJG", "下部结构" }, { 0, "OTHER", "全部" },
    { 1, "ZJ", "桩基" }, { 2, "XL", "系梁" }, { 3, "CT", "承台" }, { 4, "DZ", "墩柱" }, { 5, "GL", "盖梁" },
    { 6, "TS", "台身" }, { 7, "XJL", "现浇段" }, { 8, "YZL", "预制梁" }, { 9, "GXL", "钢箱梁" },
    { 10, "EQ", "耳墙" }, { 11, "TM", "台帽" }, { 12, "JC", "扩大基础" }, { 13, "SJF", "湿接缝" },
    { 15, "XLS", "斜拉索" }, { 16, "GQ", "拱圈" }, { 17, "NTBQ", "牛腿背墙" }, { 18, "LB", "肋板" },
    { 19, "JL", "架梁" }, { 20, "QM", "桥面系" }, { 21, "HL", "护栏" } };

TEST(BridgeUnitTypeNames, MemberAndDisplayNamesShareValues)
{
    // Each row is checked as a round trip in both enums: 1 gives "ZJ" and "桩基", and either text
    // parses back to 1. Printing the number with a failure shows which row broke.
    for (const TypeRow& row : kTypes) {
        EXPECT_EQ(app::ToString(app::BridgeUnitType(row.value)), row.member) << row.value;
        EXPECT_EQ(ToString(BridgeUnitType_CN(row.value)), row.display) << row.value;
        EXPECT_EQ(app::ParseBridgeUnitType(row.member), app::BridgeUnitType(row.value));
        EXPECT_EQ(ParseBridgeUnitType_CN(row.display), BridgeUnitType_CN(row.value));
    }
    // The loop reaches members through integer casts; this line names one enumerator of each enum
    // directly, so swapped declarations would show up here.
    EXPECT_EQ(int(BridgeUnitType_CN::预制梁), int(app::BridgeUnitType::YZL));
}

TEST(BridgeUnitTypeNames, ValueFourteenAndUnknownTextsHaveNoMember)
{
    // A cast can produce 14 although no row has it. Converting it must yield an empty text instead
    // of a neighbour's name.
    EXPECT_EQ(app::ToString(app::BridgeUnitType(14)), "");
    EXPECT_EQ(ToString(BridgeUnitType_CN(14)), "");
    // A failed parse tests as false, which keeps it apart from the valid member OTHER with value
    // 0. The lower-case "zj" fails because matching is case-sensitive.
    EXPECT_FALSE(ParseBridgeUnitType_CN("钢梁"));
    EXPECT_FALSE(app::ParseBridgeUnitType("zj"));
}

TEST(BridgeRecords, SchemeAnswerReadsSubProjectsTypesAndComponents)
{
    QueryBridgeBimSchemeResponse answer;
    ASSERT_TRUE(answer.ReadJson(nlohmann::json::parse(R"({"page":1,"result":[{"bridge_project_id":11,
        "bridge_project_name":"SP1","bridge_project_bim_id":"SP1","details":[{"bridge_component_type":1,
        "bridge_component_number_process":[{"bridge_component_number":"ZJ-1","bridge_component_state":2}]}]}]})")));
    EXPECT_EQ(answer.page, 1);
    // The sizes are asserted before indexing, because reading element 0 of an empty vector is
    // undefined behaviour.
    ASSERT_EQ(answer.result.size(), 1u);
    EXPECT_EQ(answer.result[0].bridge_project_id, 11);
    ASSERT_EQ(answer.result[0].details.size(), 1u);
    EXPECT_EQ(answer.result[0].details[0].bridge_component_type, app::BridgeUnitType::ZJ);
    EXPECT_EQ(answer.result[0].details[0].bridge_component_number_process[0].bridge_component_state,
        app::BridgeUnitState::Finished);
}

TEST(BridgeRecords, RequestsWriteTheirFieldsInOrder)
{
    QueryBridgeBimDetailSchemeRequest detail;
    detail.sub_unit_id = 11;
    detail.build_type = app::BridgeUnitType::ZJ;
    detail.build_number = "ZJ-9";
    // Comparing the dumped text pins key order as well as values. The page was not set above and
    // is still written, as -1.
    EXPECT_EQ(WriteJsonRecord(detail).dump(), R"({"sub_unit_id":11,"build_type":1,"build_number":"ZJ-9","page":-1})");
    QueryBridgeBimSchemeRangeRequest range;
    range.project_unit_id = 7;
    EXPECT_EQ(WriteJsonRecord(range).dump(), R"({"project_unit_id":7,"time_start":0,"time_end":0})");
    QueryInspectionRectificationUnitRequest inspection;
    inspection.project_unit_id = 7;
    EXPECT_EQ(WriteJsonRecord(inspection).dump(), R"({"project_unit_id":7,"tunnel_id":0})");
}

TEST(BridgeRecords, RangeAndInspectionAnswersTellAMissingResultFromAnEmptyOne)
{
    QueryBridgeBimSchemeRangeResponse none;
    none.ReadJson(nlohmann::json::object());
    EXPECT_FALSE(none.result);
    QueryBridgeBimSchemeRangeResponse range;
    range.ReadJson(nlohmann::json::parse(R"({"result":[{"time":20240102,"detail_sub_project":[
        {"bridge_project_bim_id":"SP1","details":[{"bridge_component_type":8}]}]}]})"));
    ASSERT_TRUE(range.result);
    EXPECT_EQ((*range.result)[0].time, 20240102);
    EXPECT_EQ((*range.result)[0].detail_sub_project[0].details[0].bridge_component_type, app::BridgeUnitType::YZL);
    QueryInspectionRectificationUnitResponse inspections;
    inspections.ReadJson(nlohmann::json::parse(R"({"result":[{"unit_id":3,"scenic_flag":"SP1",
        "project_unit_type":2,"safety_inspections":[null,{"inspection_id":"a","inspection_type":1}]}]})"));
    ASSERT_TRUE(inspections.result);
    // The null entry is dropped while reading, so two array elements leave one record and index 0
    // is the inspection "a".
    ASSERT_EQ((*inspections.result)[0].safety_inspections.size(), 1u);
    EXPECT_EQ((*inspections.result)[0].safety_inspections[0].inspection_type, InspectionType::Quality);
}

TEST(BridgeRecords, InspectionGroupWritesTypeAndAllFiveKeys)
{
    InspectionGroupData group;
    group.type = InspectionType::Quality;
    // The braces fill the members by position, so reordering the struct's fields would put these
    // texts under the wrong keys.
    group.arrayInspectionData.push_back({ "i1", "1+025", "topic", "2024-01-02", InspectionType::Quality });
    EXPECT_EQ(WriteJsonRecord(group).dump(),
        R"({"type":1,"arrayInspectionData":[{"inspection_id":"i1","inspection_pile":"1+025",)"
        R"("inspection_topic":"topic","inspection_date":"2024-01-02","inspection_type":1}]})");
}

TEST(BridgeRecords, ConfigurationReadsBaseKeysAndLocations)
{
    BIMBridgeConfig config;
    ASSERT_TRUE(ReadJsonRecord(nlohmann::json::parse(R"({"viewConfig":"v.json","assetName":["BIMBridge_BR01"],
        "loadingTime":1.5,"uiData":{"arrayBridgeLocationData":[{"name":"SP1","distance":40}]},
        "dictBridgeUnitStateData":{"0":{}}})"), config));
    EXPECT_EQ(config.viewConfig, "v.json");
    // 1.5 and 40 are exactly representable as float, so plain equality is enough here.
    EXPECT_EQ(config.loadingTime, 1.5f);
    ASSERT_EQ(config.uiData.arrayBridgeLocationData.size(), 1u);
    EXPECT_EQ(config.uiData.arrayBridgeLocationData[0].name, "SP1");
    EXPECT_EQ(config.uiData.arrayBridgeLocationData[0].distance, 40.0f);
    // The input does hold an entry "0" for this key, yet the map stays empty after a successful
    // read.
    EXPECT_TRUE(config.dictBridgeUnitStateData.empty());
}

} // namespace
