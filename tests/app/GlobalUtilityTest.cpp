/*
 * Runs the static helpers of GlobalUtility and CommonUtility, the GlobalSetting flag and the JSON
 * functions of the scheme records, often by passing a table of inputs through one call and
 * streaming the input into the failure text. The material cases first check the switches stored on
 * a material, then draw a scene and read pixels to show that those switches have an effect. The
 * full-screen cases depend on which engine::World is current, so the scopes around their worlds
 * are part of the test.
 */
#include "app/GlobalUtility.h"
#include "app/CommonUtility.h"
#include "app/GlobalSetting.h"

#include "../engine/render/SceneFixture.h"

#include "engine/Log.h"

#include "framework/OrderedMap.h"

#include <map>
#include <memory>

using namespace app;
using engine::Color;
using rendertest::Near;

namespace {

// Each row gets a new material, so a switch left by one row cannot make a later row pass.
TEST(GlobalUtilityTest, ChangePipeMaterialModeSetsEachModesSwitches)
{
    // The first three numbers are the arguments and the rest is the state expected afterwards. A
    // queue of -1 asks for the default of the surface, 2000 for surface 0 and 3000 for surface 1;
    // another value is stored as given, as 2450 and 3100 show.
    struct Case {
        int surface, blend, queue;
        int expectedQueue, src, dst, zWrite;
        bool premultiply, shadow;
        std::string renderType;
    };
    // The blend argument counts only for surface 1: the second row passes blend 3 with surface 0
    // and still expects factors 1 and 0 and no premultiply keyword, while the last row passes the
    // same blend with surface 1 and gets both.
    const Case cases[] = {
        { 0, 0, -1, 2000, 1, 0, 1, false, true, "" },
        { 0, 3, 2450, 2450, 1, 0, 1, false, true, "" },
        { 1, 0, -1, 3000, 5, 10, 0, false, false, "Transparent" },
        { 1, 1, -1, 3000, 1, 1, 0, false, false, "Transparent" },
        { 1, 2, 3100, 3100, 2, 0, 0, false, false, "Transparent" },
        { 1, 3, -1, 3000, 1, 10, 0, true, false, "Transparent" },
    };
    for (const Case& c : cases) {
        engine::Material m(nullptr);
        GlobalUtility::ChangePipeMaterialMode(&m, c.surface, c.blend, c.queue);
        std::string row = std::to_string(c.surface) + "/" + std::to_string(c.blend);
        EXPECT_EQ(m.GetFloat("_Surface"), static_cast<float>(c.surface)) << row;
        EXPECT_EQ(m.GetRenderQueue(), c.expectedQueue) << row;
        EXPECT_EQ(m.GetInt("_SrcBlend"), c.src) << row;
        EXPECT_EQ(m.GetInt("_DstBlend"), c.dst) << row;
        EXPECT_EQ(m.GetInt("_ZWrite"), c.zWrite) << row;
        EXPECT_EQ(m.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"), c.premultiply) << row;
        EXPECT_EQ(m.GetShaderPassEnabled("ShadowCaster"), c.shadow) << row;
        EXPECT_EQ(m.GetTag("RenderType"), c.renderType) << row;
        EXPECT_EQ(m.HasProperty("_Blend"), c.surface != 0) << row; // opaque leaves "_Blend" alone
    }
}

// An unknown mode is applied in part: the queue and "_Blend" follow the call, while the factors
// and the keyword keep what they had. The first call sets the factors to 1 and 0, so there are
// known values to keep.
TEST(GlobalUtilityTest, UnknownBlendModeSetsNoBlendFactors)
{
    engine::Material m(nullptr);
    GlobalUtility::ChangePipeMaterialMode(&m, 0, 0, -1);
    // Switched on by hand because surface 0 leaves it off; only then can the check below tell
    // "left alone" from "switched off".
    m.EnableKeyword("_ALPHAPREMULTIPLY_ON");
    GlobalUtility::ChangePipeMaterialMode(&m, 1, 7, -1);
    EXPECT_EQ(m.GetInt("_SrcBlend"), 1);
    EXPECT_EQ(m.GetInt("_DstBlend"), 0);
    EXPECT_TRUE(m.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"));
    EXPECT_EQ(m.GetFloat("_Blend"), 7.0f);
    EXPECT_EQ(m.GetRenderQueue(), 3000);
    GlobalUtility::ChangePipeMaterialMode(nullptr, 1, 0, -1); // nothing to change
}

// Adds nothing to SceneFixture; it gives the render case a suite name of its own.
class MaterialModeRender : public rendertest::SceneFixture { };

TEST_F(MaterialModeRender, OpaqueSwitchedToTransparentAndBackDrawsAccordingly)
{
    AddCube("Back", { 0, 0, 3 }, { 0, 1, 0, 1 }, 4.0f);
    engine::Node* front = AddCube("Front", { 0, 0, 0 }, { 1, 0, 0, 0.5f }, 1.0f);
    // This is the material the renderer itself draws with, so each mode change below shows in the
    // next Frame without being assigned again.
    engine::Material* m = front->GetComponent<engine::MeshRenderer>()->sharedMaterials[0].get();
    Frame();
    EXPECT_TRUE(Near(At(32, 32), 255, 0, 0)) << At(32, 32);
    GlobalUtility::ChangePipeMaterialMode(m, 1, 0, -1);
    Frame();
    // Half of each colour: red is clamped to 1 and then weighted by alpha 0.5, giving 128, and the
    // green behind keeps the other half, 128. Without the switch the alpha had no effect and red
    // stood at 255.
    EXPECT_TRUE(Near(At(32, 32), 128, 128, 0, 8)) << At(32, 32);
    // premultiplied: the lit red (1.2, over-bright) is scaled by alpha before it is clamped
    GlobalUtility::ChangePipeMaterialMode(m, 1, 3, -1);
    Frame();
    // 1.2 * 0.5 = 0.6, which is 153 of 255, where the plain alpha mode gave 128. The green share
    // is the same in both modes.
    EXPECT_TRUE(Near(At(32, 32), 153, 128, 0, 8)) << At(32, 32);
    // Going back must also undo the blend factors and the depth setting, or green would still show
    // through.
    GlobalUtility::ChangePipeMaterialMode(m, 0, 0, -1);
    Frame();
    EXPECT_TRUE(Near(At(32, 32), 255, 0, 0)) << At(32, 32);
}

TEST(GlobalUtilityTest, HexToRgbReadsTheHtmlFormsAndOtherwiseGivesWhite)
{
    struct Case {
        std::string text;
        Color expected;
    };
    // With three or four digits each digit is doubled, so "#0F08" reads as 00 FF 00 88 and its
    // alpha is 136 / 255. "#FF00" is therefore a four-digit form, yellow with alpha 0, and not a
    // cut-off six-digit one. A missing '#', a non-hex digit or another length gives opaque white.
    const Case cases[] = {
        { "#FF000080", { 1, 0, 0, 128 / 255.0f } },
        { "#00ff00", { 0, 1, 0, 1 } },
        { "#F00", { 1, 0, 0, 1 } },
        { "#0F08", { 0, 1, 0, 136 / 255.0f } },
        { "FF0000", { 1, 1, 1, 1 } },
        { "#FF00", { 1, 1, 0, 0 } },
        { "#FF000", { 1, 1, 1, 1 } },
        { "#GG0000", { 1, 1, 1, 1 } },
        { "#", { 1, 1, 1, 1 } },
        { "", { 1, 1, 1, 1 } },
        { "#FF0000FF00", { 1, 1, 1, 1 } },
    };
    for (const Case& c : cases) {
        Color got = GlobalUtility::HexToRgb(c.text);
        // The length of the difference covers all four channels in one check, alpha included.
        EXPECT_NEAR(glm::length(got - c.expected), 0.0f, 1e-6f) << c.text;
    }
}

TEST(GlobalUtilityTest, RichTextColourMarkup)
{
    // The colour is passed without '#', which the markup adds; HexToRgb above needs it in its
    // input.
    EXPECT_EQ(GlobalUtility::SetColorToRichText("FF0000", "12"), "<color=#FF0000>12</color>");
}

TEST(GlobalUtilityTest, BridgeMeasureWordsFollowTheTable)
{
    using T = BridgeUnitType;
    // Values are plain ints so that numbers without a measure word can stand in the same table: 14
    // inside the range, and -2, -1, 0, 21 and 99 outside it, give an empty text.
    const std::pair<int, const char*> table[] = {
        { 1, "根" },
        { 2, "根" },
        { 3, "座" },
        { 4, "根" },
        { 5, "根" },
        { 6, "座" },
        { 7, "段" },
        { 8, "片" },
        { 9, "跨" },
        { 10, "个" },
        { 11, "个" },
        { 12, "座" },
        { 13, "跨" },
        { 15, "组" },
        { 16, "段" },
        { 17, "个" },
        { 18, "个" },
        { 19, "片" },
        { 20, "m²" },
        { -2, "" },
        { -1, "" },
        { 0, "" },
        { 14, "" },
        { 21, "" },
        { 99, "" },
    };
    for (const auto& [value, text] : table)
        EXPECT_EQ(GlobalUtility::GetBridgeMemberUnit(static_cast<T>(value)), text) << value;
}

TEST(GlobalUtilityTest, StructureMeasureWords)
{
    EXPECT_EQ(GlobalUtility::GetStructureMemberUnit(StructureUnitType::basics), "m²");
    for (int v = 2; v <= 8; ++v)
        EXPECT_EQ(GlobalUtility::GetStructureMemberUnit(static_cast<StructureUnitType>(v)), "个") << v;
    // The words cover 1 to 8, so 0 and 9 test both edges.
    for (int v : { -2, -1, 0, 9, 12 })
        EXPECT_EQ(GlobalUtility::GetStructureMemberUnit(static_cast<StructureUnitType>(v)), "") << v;
}

TEST(GlobalUtilityTest, AssignUnitFillsOnlyAnEmptyUnit)
{
    // Type YZL has a word of its own, as the third record shows, so "t" survives only because the
    // unit was already filled.
    QueryBridgeBimSchemeData kept;
    kept.bridge_component_type = BridgeUnitType::YZL;
    kept.rate_daily_progress_detail_unit = "t";
    GlobalUtility::AssignBridgeTypeUnit(&kept);
    EXPECT_EQ(kept.rate_daily_progress_detail_unit, "t");
    QueryBridgeBimSchemeData none;
    none.bridge_component_type = static_cast<BridgeUnitType>(14);
    GlobalUtility::AssignBridgeTypeUnit(&none);
    EXPECT_EQ(none.rate_daily_progress_detail_unit, "");
    QueryBridgeBimSchemeData beam;
    beam.bridge_component_type = BridgeUnitType::YZL;
    GlobalUtility::AssignBridgeTypeUnit(&beam);
    EXPECT_EQ(beam.rate_daily_progress_detail_unit, "片");
    QueryStructureBimSchemeData wall;
    wall.bridge_component_type = StructureUnitType::wall;
    GlobalUtility::AssignStructureTypeUnit(&wall);
    EXPECT_EQ(wall.rate_daily_progress_detail_unit, "个");
    // A null record is accepted; the check is that both calls return.
    GlobalUtility::AssignBridgeTypeUnit(nullptr);
    GlobalUtility::AssignStructureTypeUnit(nullptr);
}

TEST(CommonUtilityTest, EscapesForJsonStringLiterals)
{
    // The text is joined from two literals because a hex escape takes every hex digit that
    // follows: "\x01d" would be the single character 0x1D.
    EXPECT_EQ(CommonUtility::AddEscapeForJSON(std::string("a\"b/c\x01") + "d"), "a\\\"b\\/c\\u0001d");
    EXPECT_EQ(CommonUtility::AddEscapeForJSON("\b\t\n\f\r\\"), "\\b\\t\\n\\f\\r\\\\");
    EXPECT_EQ(CommonUtility::AddEscapeForJSON(std::string("\x1f", 1)), "\\u001F");
    EXPECT_EQ(CommonUtility::AddEscapeForJSON("隧道 ~\x7f"), "隧道 ~\x7f");
    EXPECT_EQ(CommonUtility::AddEscapeForJSON(""), "");
    // Built from a count and a character, since a literal would end at its first NUL and give an
    // empty string.
    std::string nul(1, '\0');
    EXPECT_EQ(CommonUtility::AddEscapeForJSON(nul), "\\u0000");
}

TEST(CommonUtilityTest, DiceElementAddKeepsTheFirstValue)
{
    std::map<int, std::string> dict;
    CommonUtility::DiceElementAdd(dict, 1, std::string("first"));
    CommonUtility::DiceElementAdd(dict, 1, std::string("second"));
    EXPECT_EQ(dict.at(1), "first");
    // The same helper must accept both map types; here the size shows that the second add made no
    // new entry.
    OrderedMap<std::string, int> ordered;
    CommonUtility::DiceElementAdd(ordered, std::string("k"), 1);
    CommonUtility::DiceElementAdd(ordered, std::string("k"), 2);
    EXPECT_EQ(ordered.size(), 1u);
}

TEST(CommonUtilityTest, ListElementAddLogsAnExistingElement)
{
    engine::LogCapture log;
    // A duplicate is left out and reported at Info level, with the element itself as the start of
    // the message. The string list repeats this for an element that is already text.
    std::vector<int> list;
    CommonUtility::ListElementAdd(list, 5);
    CommonUtility::ListElementAdd(list, 5);
    EXPECT_EQ(list, std::vector<int> { 5 });
    EXPECT_TRUE(log.Has(engine::LogType::Info, "5 is exist")) << log.Dump();
    std::vector<std::string> names;
    CommonUtility::ListElementAdd(names, std::string("a"));
    CommonUtility::ListElementAdd(names, std::string("a"));
    EXPECT_TRUE(log.Has(engine::LogType::Info, "a is exist"));
}

TEST(GlobalUtilityTest, DeepCopyIsIndependentOfTheSource)
{
    auto source = std::make_shared<QueryBridgeBimSchemeData>();
    source->bridge_component_number_process.push_back({ "P1", BridgeUnitState::Finished });
    auto copy = GlobalUtility::DeepCopyByReflect(source);
    ASSERT_NE(copy, source);
    // Changes an element inside the copied list: if the two records shared that list, the source
    // would now read "P2".
    copy->bridge_component_number_process[0].bridge_component_number = "P2";
    EXPECT_EQ(source->bridge_component_number_process[0].bridge_component_number, "P1");
    // An empty pointer stays empty, and plain values such as "x" and 3 come back equal.
    EXPECT_EQ(GlobalUtility::DeepCopyByReflect(std::shared_ptr<QueryBridgeUnitBimSchemeData>()), nullptr);
    EXPECT_EQ(GlobalUtility::DeepCopyByReflect(std::string("x")), "x");
    EXPECT_EQ(GlobalUtility::DeepCopyByReflect(3), 3);
}

TEST(GlobalSettingTest, FullScreenFlagStartsOffInEveryWorld)
{
    {
        engine::World world;
        EXPECT_EQ(GlobalSetting::bFullScreen(), 0);
        // The accessor returns a reference, so the flag is set by assigning to the call. The value
        // belongs to the current world and ends with it, which is why the next world reads 0
        // again.
        GlobalSetting::bFullScreen() = 1;
        EXPECT_EQ(GlobalSetting::bFullScreen(), 1);
    }
    engine::World fresh;
    EXPECT_EQ(GlobalSetting::bFullScreen(), 0);
}

TEST(GlobalSettingTest, FullScreenFlagWorksWithoutAWorld)
{
    // A world left current by another test would supply its own flag and hide the one tested here.
    ASSERT_EQ(engine::World::Current(), nullptr);
    EXPECT_EQ(GlobalSetting::bFullScreen(), 0);
    GlobalSetting::bFullScreen() = 1;
    EXPECT_EQ(GlobalSetting::bFullScreen(), 1);
    {
        engine::World world;
        // The new world starts at 0 although the flag outside any world is 1; that one is visible
        // again once the block ends.
        EXPECT_EQ(GlobalSetting::bFullScreen(), 0);
    }
    EXPECT_EQ(GlobalSetting::bFullScreen(), 1);
    // This flag outlives the test, so it is put back for whatever runs next.
    GlobalSetting::bFullScreen() = 0;
}

TEST(SchemeRecordsTest, ReadLenientlyAndWriteInDeclarationOrder)
{
    engine::LogCapture log;
    // Holds three kinds of bad input: "many" is text where a number belongs, "extra" is not a
    // field of the record, and 5 is a list element that is no object. The first is logged and
    // leaves 0, and the last still yields an entry, so the list has two.
    auto json = nlohmann::json::parse(R"({"bridge_component_type": 8, "total_num": "many", "extra": 1,
        "bridge_component_number_process": [{"bridge_component_number": "YZL-1", "bridge_component_state": 2}, 5]})");
    QueryBridgeBimSchemeData d = ReadQueryBridgeBimSchemeData(json);
    EXPECT_EQ(d.bridge_component_type, BridgeUnitType::YZL);
    EXPECT_EQ(d.total_num, 0.0f);
    EXPECT_TRUE(log.Has(engine::LogType::Error, "Wrong type of field total_num")) << log.Dump();
    ASSERT_EQ(d.bridge_component_number_process.size(), 2u);
    EXPECT_EQ(d.bridge_component_number_process[0].bridge_component_state, BridgeUnitState::Finished);
    EXPECT_EQ(ReadQueryBridgeBimSchemeData(nlohmann::json::array()).total_num, 0.0f);
    auto out = ToJson(d);
    // Compared as a list because order matters: "total_num" comes before "not_finished", which a
    // container sorted by key would turn round. "extra" is not written back.
    std::vector<std::string> keys;
    for (auto it = out.begin(); it != out.end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys,
        (std::vector<std::string> { "bridge_component_type", "bridge_component_type_string",
            "rate_daily_progress_detail_unit", "total_num", "rate_daily_progress_detail_num", "not_finished",
            "bridge_component_number_process", "total_finished_percent" }));
    QueryStructureBimSchemeData s
        = ReadQueryStructureBimSchemeData(nlohmann::json::parse(R"({"bridge_component_type": 1})"));
    EXPECT_EQ(s.bridge_component_type, StructureUnitType::basics);
}

} // namespace
