// The rock module's arithmetic: chainage marks, the records' band columns and lining labels, the
// colour lookup, the lining font size, and the RGB8 band texture.

#include "tunnel/BIMTunnelRockAndLiningPresent.h"
#include "tunnel/BIMTunnelRockAndLingModule.h"

#include "engine/Log.h"
#include "engine/render/RGBTexture2D.h"

#include <gtest/gtest.h>

#include <cmath>

using Module = BIMTunnelRockAndLingModule;
using Present = BIMTunnelRockAndLiningPresent;

namespace {

// Piles are whole metres, and a start greater than the end describes a record on a descending
// tunnel. The lining type matters little to the arithmetic, so it has a default.
QueryTunnelRockResult Rock(int id, int start, int end, const std::string& level, const std::string& lining = "S")
{
    QueryTunnelRockResult r;
    r.rock_id = id;
    r.rock_pile_start = start;
    r.rock_pile_end = end;
    r.rock = level;
    r.lining_type = lining;
    return r;
}

// Keeps the order and any repeated levels, which the lookup depends on.
QueryPredicRockLevelColorResponse Colors(std::vector<std::pair<std::string, std::string>> entries)
{
    QueryPredicRockLevelColorResponse colors;
    for (auto& [level, color] : entries)
        colors.RockLevelColor.push_back({ level, color });
    return colors;
}

// Wraps the records as an answer and runs the collection. With the default arguments positions are
// in metres and each level is white, as no colour matches.
std::vector<RockLiningStructData> Collect(std::vector<QueryTunnelRockResult> records, float start, float end,
    float scale = 1.0f, const QueryPredicRockLevelColorResponse& colors = {})
{
    QueryTunnelRockResponse answer;
    answer.result = std::move(records);
    return Module::CollectTunnelRockResponseData(answer, colors, start, end, scale);
}

std::vector<std::string> Labels(const std::vector<TunnelPile>& marks)
{
    std::vector<std::string> labels;
    for (const TunnelPile& mark : marks)
        labels.push_back(mark.Pile);
    return labels;
}

// Samples one pixel in row 250, halfway up the 500 rows. The tolerance is a little over two 8-bit
// steps, enough for the rounding of a stored channel.
bool Painted(const engine::RGBTexture2D& texture, int x, const engine::Color& color)
{
    const engine::Color c = texture.GetPixel(x, 250);
    return std::fabs(c.x - color.x) < 0.01f && std::fabs(c.y - color.y) < 0.01f && std::fabs(c.z - color.z) < 0.01f;
}

} // namespace

// The first and last marks are written in full with their decimals, those between have rounded
// metres. In between, the kilometre appears only when it rises, so a descending run shows 13000 as
// +000. From 11000.25 the middle mark lies at 12000.25 and reads 12+000.
TEST(TunnelChainageMarks, MarksRunFromStartToEndAndRepeatKilometresOnlyWhereTheyGrow)
{
    struct Case {
        const char* name;
        float start, end;
        int count;
        std::vector<std::string> labels;
        float step;
    };
    const Case cases[] = {
        { "ascending", 12000, 14000, 20,
            { "12+000", "+100", "+200", "+300", "+400", "+500", "+600", "+700", "+800", "+900", "13+000", "+100",
                "+200", "+300", "+400", "+500", "+600", "+700", "+800", "+900", "14+000" },
            100 },
        { "descending", 14000, 12000, 20,
            { "14+000", "+900", "+800", "+700", "+600", "+500", "+400", "+300", "+200", "+100", "+000", "+900",
                "+800", "+700", "+600", "+500", "+400", "+300", "+200", "+100", "12+000" },
            -100 },
        { "metres rounded", 12000, 12010.5f, 2, { "12+000", "+005", "12+010.5" }, 5.25f },
        { "kilometre grows", 11000.25f, 13000.25f, 2, { "11+000.25", "12+000", "13+000.25" }, 1000 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<TunnelPile> marks = Module::CaculateTunnelPile(c.start, c.end, c.count, 1.0f);
        EXPECT_EQ(Labels(marks), c.labels);
        // Positions count from the start and carry a sign, so they are negative on a descending
        // tunnel. The tolerance allows for float rounding at chainages this large.
        for (size_t i = 0; i < marks.size(); ++i)
            EXPECT_NEAR(marks[i].Position, c.step * float(i), 1e-2f) << i;
    }
}

// 500 metres in ten parts are 50 each, times the scale of 4 is 200. The scale changes the position
// only; the label of the fourth mark is still in metres.
TEST(TunnelChainageMarks, ScaledMarksOfTheSampleLie200Apart)
{
    const std::vector<TunnelPile> marks = Module::CaculateTunnelPile(12000, 12500, 10, 4.0f);
    ASSERT_EQ(marks.size(), 11u);
    for (size_t i = 0; i < marks.size(); ++i)
        EXPECT_FLOAT_EQ(marks[i].Position, 200.0f * float(i));
    EXPECT_EQ(marks[3].Pile, "+150");
}

// The error does not stop the calculation: four intervals still give five marks.
TEST(TunnelChainageMarks, NegativeChainagesAreLoggedAndMarked)
{
    engine::LogCapture log;
    EXPECT_EQ(Module::CaculateTunnelPile(-1, 100, 4, 1.0f).size(), 5u);
    EXPECT_TRUE(log.Has(engine::LogType::Error, "隧道起始桩号有问题 ：-1 : 100")) << log.Dump();
}

// Zero and negative counts take the default given as second argument, and a huge one is cut to the
// limit, which bounds the number of marks.
TEST(TunnelChainageMarks, ConfiguredIntervalCountsAreKeptDefaultedOrCapped)
{
    EXPECT_EQ(Module::SpiltCount(10, 20), 10);
    EXPECT_EQ(Module::SpiltCount(0, 20), 20);
    EXPECT_EQ(Module::SpiltCount(-3, 20), 20);
    EXPECT_EQ(Module::SpiltCount(2000000000, 20), Module::kMaxPileSpiltCount);
}

// The record covers 500 to 800 of 2000 metres, so 0.25 to 0.4 of the band. The split lies at its
// end, 800, and the label's centre half a length before it, 800 - 150 = 650.
TEST(TunnelRockRecords, ARecordInsideTheUnitPaintsItsColumnsAndCentresItsLabel)
{
    const engine::Color blue { 0, 0, 1, 1 };
    auto list = Collect({ Rock(1, 12000, 12500, "III"), Rock(7, 12500, 12800, "IV") }, 12000, 14000, 1.0f,
        Colors({ { "IV", "#FF0000" }, { "IV", "#0000FF" } }));
    ASSERT_EQ(list.size(), 2u);
    const RockLiningStructData& entry = list[1];
    EXPECT_FLOAT_EQ(entry.RockLevelData.rock_pile_start_percent, 0.25f);
    EXPECT_FLOAT_EQ(entry.RockLevelData.rock_pile_end_percent, 0.4f);
    EXPECT_FLOAT_EQ(entry.LingData.SpiltPostion, 800.0f);
    EXPECT_FLOAT_EQ(entry.SplitPosition, 800.0f);
    EXPECT_FLOAT_EQ(entry.LingData.SpiltPostion - entry.LingData.Position, 650.0f); // the label's centre
    EXPECT_FLOAT_EQ(entry.LingData.Length, 300.0f);
    EXPECT_FLOAT_EQ(entry.LingData.SpiltPostion - list[0].LingData.SpiltPostion, 300.0f); // its width

    // Built from the second entry alone, so the columns on both sides keep the white background.
    // The end is exclusive: 0.4 * 2000 = 800 is the first column not painted.
    auto texture = Present::BuildRockLevelTexture({ entry });
    EXPECT_EQ(texture->Width(), 2000);
    EXPECT_EQ(texture->Height(), 500);
    EXPECT_TRUE(texture->HasMipChain());
    // A full chain halves the longer side down to one: 2000, 1000, 500 and so on to 1 is eleven
    // levels.
    EXPECT_EQ(texture->MipCount(), 11);
    EXPECT_TRUE(Painted(*texture, 499, engine::Colors::White));
    EXPECT_TRUE(Painted(*texture, 500, blue));
    EXPECT_TRUE(Painted(*texture, 799, blue));
    EXPECT_TRUE(Painted(*texture, 800, engine::Colors::White));
}

// Levels are compared with regard to case, so v does not find V. A level without an entry and a
// colour that cannot be parsed both end up white.
TEST(TunnelRockRecords, TheLastMatchingColourWinsAndOthersAreWhite)
{
    const auto colors = Colors({ { "IV", "#FF0000" }, { "IV", "#0000FF" }, { "V", "#00FF00" } });
    struct Case {
        const char* level;
        engine::Color color;
    };
    const Case cases[] = {
        { "IV", { 0, 0, 1, 1 } },
        { "V", { 0, 1, 0, 1 } },
        { "v", engine::Colors::White },
        { "III", engine::Colors::White },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const engine::Color got = Module::GetRockLevelColor(colors, c.level);
        EXPECT_EQ(got, c.color);
    }
    EXPECT_EQ(Module::GetRockLevelColor(Colors({ { "IV", "not a colour" } }), "IV"), engine::Colors::White);
}

// Whether a record lies outside is decided in the direction of the tunnel, so the range 11000 to
// 11900 is dropped from both an ascending and a descending unit.
TEST(TunnelRockRecords, RecordsOutsideAreDroppedAndRecordsPastAnEndStopThere)
{
    EXPECT_TRUE(Collect({ Rock(1, 11000, 11900, "IV") }, 12000, 14000).empty());
    EXPECT_TRUE(Collect({ Rock(1, 14100, 14900, "IV") }, 12000, 14000).empty());
    EXPECT_TRUE(Collect({ Rock(1, 11000, 11900, "IV") }, 14000, 12000).empty());

    auto past = Collect({ Rock(1, 13900, 14500, "IV") }, 12000, 14000, 1.0f, Colors({ { "IV", "#FF0000" } }));
    ASSERT_EQ(past.size(), 1u);
    EXPECT_FLOAT_EQ(past[0].RockLevelData.rock_pile_start_percent, 0.95f);
    // Cut at the unit's end, as 14500 would give 1.25. The label's length is cut as well, to 14000
    // - 13900 = 100, while the stored pile keeps its own 14500.
    EXPECT_FLOAT_EQ(past[0].RockLevelData.rock_pile_end_percent, 1.0f);
    EXPECT_FLOAT_EQ(past[0].RockLevelData.rock_pile_end, 14500.0f);
    EXPECT_FLOAT_EQ(past[0].LingData.Length, 100.0f);
    auto texture = Present::BuildRockLevelTexture(past);
    EXPECT_FALSE(Painted(*texture, 1900, engine::Colors::White));
    EXPECT_FALSE(Painted(*texture, 1999, engine::Colors::White));

    // Descending: the part before the start is cut off too.
    auto before = Collect({ Rock(1, 14500, 13500, "IV") }, 14000, 12000, 2.0f);
    ASSERT_EQ(before.size(), 1u);
    EXPECT_FLOAT_EQ(before[0].RockLevelData.rock_pile_start_percent, 0.0f);
    EXPECT_FLOAT_EQ(before[0].RockLevelData.rock_pile_end_percent, 0.25f);
    // The record ends 500 metres along a descending unit, which is -500 * 2 = -1000 in the scene.
    // Only 14000 to 13500 counts, so the offset to the label is half of that, -500.
    EXPECT_FLOAT_EQ(before[0].LingData.SpiltPostion, -1000.0f);
    EXPECT_FLOAT_EQ(before[0].LingData.Position, -500.0f);
}

// Start and end are equal, so a share of the length would mean dividing by zero. The record is
// still returned, but its percentages must be numbers and must not colour any column.
TEST(TunnelRockRecords, AUnitWithoutLengthPaintsNoColumn)
{
    auto list = Collect({ Rock(1, 11000, 13000, "IV") }, 12000, 12000, 1.0f, Colors({ { "IV", "#FF0000" } }));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_FALSE(std::isnan(list[0].RockLevelData.rock_pile_start_percent));
    EXPECT_FALSE(std::isnan(list[0].RockLevelData.rock_pile_end_percent));
    auto texture = Present::BuildRockLevelTexture(list);
    for (int x : { 0, 1, 1000, 1999 })
        EXPECT_TRUE(Painted(*texture, x, engine::Colors::White)) << x;
    // Whatever the percentages say, no column outside the texture and no NaN conversion.
    RockLiningStructData odd;
    odd.RockLevelData.rock_pile_start_percent = std::nanf("");
    odd.RockLevelData.rock_pile_end_percent = 1e30f;
    RockLiningStructData wide;
    // Taken literally this would run from column -10000 to 14000. Clipped, it fills the band from
    // the first column to the last.
    wide.RockLevelData.rock_pile_start_percent = -5.0f;
    wide.RockLevelData.rock_pile_end_percent = 7.0f;
    wide.RockLevelData.rock_color = { 1, 0, 0, 1 };
    auto clipped = Present::BuildRockLevelTexture({ odd, wide });
    EXPECT_TRUE(Painted(*clipped, 0, { 1, 0, 0, 1 }));
    EXPECT_TRUE(Painted(*clipped, 1999, { 1, 0, 0, 1 }));
}

// From a base of 80 the size drops by the overflow times the font scale. S-IVa needs 5 * 1.5 =
// 7.5; with a length of 5 it overflows by 2.5, times 4 is 10, which leaves 70. The result is kept
// between 1 and 80.
TEST(TunnelLiningLabels, ALongTextShrinksWithinItsSizesAndHidesBelowThirty)
{
    struct Case {
        const char* name;
        std::string text;
        float charLength, fontScale, length;
        // No value means the text fits and needs no size of its own: 7.5 is within the 8
        // available.
        std::optional<int> size;
    };
    const Case cases[] = {
        { "shrinks", "S-IVa", 1.5f, 4, 5, 70 },
        { "no length", "S-IVa", 1.5f, 4, 0, 50 },
        { "hidden", "S-IVa", 1.5f, 8, 0, 20 },
        { "fits", "S-IVa", 1.5f, 4, 8, std::nullopt },
        { "wide characters count once", "衬砌Va", 2.0f, 10, 4, 40 },
        { "negative scale stays at 80", "S-IVa", 1.5f, -100, 0, 80 },
        { "huge scale stays at 1", "S-IVa", 1.5f, 1e30f, 0, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RockLiningParam param;
        param.CharLength = c.charLength;
        param.FontScale = c.fontScale;
        EXPECT_EQ(Present::LiningFontSize(c.text, c.length, param), c.size);
    }
    // Counts UTF-16 units and not bytes: a Chinese character is one although it takes three bytes
    // in UTF-8, and a character outside the basic plane is two.
    EXPECT_EQ(Present::TextUnits("S-IVa"), 5u);
    EXPECT_EQ(Present::TextUnits("衬砌"), 2u);
    EXPECT_EQ(Present::TextUnits("\xF0\x9F\x98\x80"), 2u); // a surrogate pair
}

// Writes beyond the edges are ignored rather than wrapped or moved to the border, and a pixel
// reads back with alpha 1 whatever alpha was written.
TEST(RGBTexture2D, PixelWritesAreClippedAndAlphaIsDropped)
{
    engine::RGBTexture2D texture(4, 2, engine::Colors::Black, false);
    EXPECT_EQ(texture.MipCount(), 1);
    texture.SetPixel(3, 1, { 1, 0.5f, 0, 0.2f });
    texture.SetPixel(4, 1, engine::Colors::White);
    // The third and fourth arguments are an exclusive end corner, so after clipping only column 0
    // is filled and column 1 stays black.
    texture.FillRect(-3, -3, 1, 9, { 0, 0, 1, 1 });
    EXPECT_NEAR(texture.GetPixel(3, 1).y, 0.5f, 0.01f);
    EXPECT_EQ(texture.GetPixel(3, 1).w, 1.0f);
    EXPECT_EQ(texture.GetPixel(0, 0), (engine::Color { 0, 0, 1, 1 }));
    EXPECT_EQ(texture.GetPixel(1, 0), (engine::Color { 0, 0, 0, 1 }));
    EXPECT_EQ(texture.GLName(), texture.GLName()); // no context: 0, with one: the same name
}
