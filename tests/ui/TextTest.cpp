// Rich-text markup, line breaking (CJK and spaces), preferred sizes and the limited atlas.

#include "UIFixture.h"

#include "engine/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextGenerator.h"

namespace uitest {

struct RunExpect {
    std::string text;
    float size;
    bool bold;
    bool hasColor;
    // Compared just when hasColor is set; the other rows leave it empty.
    Color32 color;
};

struct RichCase {
    const char* name;
    std::string input;
    std::vector<RunExpect> runs;
};

class RichTextTable : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichTextTable, ParsesIntoStyledRuns)
{
    const RichCase& c = GetParam();
    RichTextStyle base;
    // Runs outside a size tag are expected to keep this size, which is why 14 appears throughout
    // the table.
    base.size = 14;
    auto runs = RichText::Parse(c.input, base);
    // Fatal on purpose: with a different number of runs the loop would index past the end of the
    // expected list.
    ASSERT_EQ(runs.size(), c.runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
        // The run's text is encoded back to UTF-8, so the table can hold ordinary strings.
        EXPECT_EQ(EncodeUtf8(runs[i].text), c.runs[i].text) << "run " << i;
        EXPECT_FLOAT_EQ(runs[i].style.size, c.runs[i].size) << "run " << i;
        EXPECT_EQ(runs[i].style.bold, c.runs[i].bold) << "run " << i;
        EXPECT_EQ(runs[i].style.hasColor, c.runs[i].hasColor) << "run " << i;
        if (c.runs[i].hasColor) {
            EXPECT_EQ(runs[i].style.color, c.runs[i].color) << "run " << i;
        }
    }
}

const Color32 kRed { 255, 0, 0, 255 };
// The alpha of 128 is the 80 at the end of #00FF0080.
const Color32 kHalfGreen { 0, 255, 0, 128 };

// In CrossedTagsKeepTheInnerPair the closing b arrives while size is the innermost open tag, so it
// stays as text inside the 20 px run; the opening b is then never closed and shows as text too. In
// InvalidUtf8BecomesReplacement the literal is split after \xff because the following b would
// otherwise be read as another hex digit.
INSTANTIATE_TEST_SUITE_P(Markup, RichTextTable,
    ::testing::Values(RichCase { "Plain", "进度 50%", { { "进度 50%", 14, false, false, {} } } },
        RichCase { "Bold", "a<b>b</b>c", { { "a", 14, false, false, {} }, { "b", 14, true, false, {} }, { "c", 14, false, false, {} } } },
        RichCase { "SizeAndColourNested", "<size=30><color=#FF0000>红</color>字</size>",
            { { "红", 30, false, true, kRed }, { "字", 30, false, false, {} } } },
        RichCase { "ColourWithAlphaAndName", "<color=#00FF0080>x</color><color=red>y</color>",
            { { "x", 14, false, true, kHalfGreen }, { "y", 14, false, true, kRed } } },
        RichCase { "SizeCappedAt256", "<size=100000>big</size>", { { "big", 256, false, false, {} } } },
        RichCase { "UnknownTagShowsAsText", "<i>x</i>", { { "<i>x</i>", 14, false, false, {} } } },
        RichCase { "UnclosedTagShowsAsText", "<b>bold", { { "<b>bold", 14, false, false, {} } } },
        RichCase { "StrayClosingTagShowsAsText", "a</b>c", { { "a</b>c", 14, false, false, {} } } },
        RichCase { "BadSizeShowsAsText", "<size=abc>x</size>", { { "<size=abc>x</size>", 14, false, false, {} } } },
        RichCase { "NegativeSizeShowsAsText", "<size=-4>x</size>", { { "<size=-4>x</size>", 14, false, false, {} } } },
        RichCase { "BadColourShowsAsText", "<color=#12>x</color>", { { "<color=#12>x</color>", 14, false, false, {} } } },
        RichCase { "CrossedTagsKeepTheInnerPair", "<b><size=20>x</b></size>",
            { { "<b>", 14, false, false, {} }, { "x</b>", 20, false, false, {} } } },
        RichCase { "LoneAngleBracket", "a < b > c", { { "a < b > c", 14, false, false, {} } } },
        RichCase { "InvalidUtf8BecomesReplacement", std::string("a\xff" "b"), { { "a\xEF\xBF\xBD" "b", 14, false, false, {} } } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RichTextTest, StripTagsKeepsMalformedOnes)
{
    // The matched pair goes and its content stays, while the size tag with an unusable value is
    // kept as text.
    EXPECT_EQ(RichText::StripTags("<b>桥梁</b><size=x>"), "桥梁<size=x>");
}

struct BreakCase {
    const char* name;
    char32_t before, after;
    bool allowed;
};

class LineBreakTable : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreakTable, BreakOpportunity)
{
    EXPECT_EQ(TextGenerator::CanBreakBetween(GetParam().before, GetParam().after), GetParam().allowed);
}

// A break is allowed after a space but not before it, so the space stays at the end of its line
// and the next one starts with the word. Punctuation overrides the rule for ideographs: a closing
// mark may not start a line and an opening one may not end it.
INSTANTIATE_TEST_SUITE_P(Breaks, LineBreakTable,
    ::testing::Values(BreakCase { "BetweenIdeographs", U'隧', U'道', true },
        BreakCase { "LatinWord", U'a', U'b', false }, BreakCase { "AfterSpace", U' ', U'b', true },
        BreakCase { "BeforeSpace", U'a', U' ', false }, BreakCase { "IdeographThenLatin", U'道', U'K', true },
        BreakCase { "NotBeforeClosingPunctuation", U'道', U'，', false },
        BreakCase { "NotAfterOpeningPunctuation", U'（', U'道', false }),
    [](const auto& info) { return std::string(info.param.name); });

class TextTest : public UIFixture {
protected:
    // Each call adds another text node at the same place on the canvas, so one test can compare
    // several texts.
    Text* MakeText(const std::string& s, glm::vec2 size, int fontSize = 20)
    {
        Text* t = AddRect("Text", canvasNode, { 0, 0 }, size)->AddComponent<Text>();
        t->SetFontSize(fontSize);
        t->SetText(s);
        return t;
    }
};

TEST_F(TextTest, ChineseWrapsBetweenCharacters)
{
    Text* t = MakeText("隧道掌子面里程", { 65, 200 }); // three 20 px ideographs fit a line
    // No canvas update has run; asking for the generator is enough to get the current layout.
    const TextGenerator& g = t->cachedTextGenerator();
    // Three characters take 60 of the 65 px and a fourth would need 80, so seven split into 3 + 3
    // + 1.
    ASSERT_EQ(g.Lines().size(), 3u);
    EXPECT_EQ(g.Lines()[0].charCount, 3u);
    EXPECT_EQ(g.Lines()[1].charCount, 3u);
    EXPECT_EQ(g.Lines()[2].charCount, 1u);
}

TEST_F(TextTest, LatinWrapsAtSpacesAndLongWordsAtCharacters)
{
    Text* t = MakeText("ab cd", { 40, 200 });
    EXPECT_EQ(t->cachedTextGenerator().Lines().size(), 2u);
    Text* longWord = MakeText("abcdefghijkl", { 40, 200 });
    // A word without spaces offers no regular break and is cut between characters. The exact count
    // depends on the glyph widths, so just a lower bound is checked.
    EXPECT_GT(longWord->cachedTextGenerator().Lines().size(), 2u);
}

TEST_F(TextTest, PunctuationStaysWithThePreviousCharacter)
{
    // The first two ideographs would fit, but then the comma would open the second line. The break
    // moves back one character, so the second ideograph goes down with the comma.
    Text* t = MakeText("隧道，掌", { 45, 200 }); // two ideographs fit; the comma may not start a line
    const auto& lines = t->cachedTextGenerator().Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].charCount, 1u); // 隧
    EXPECT_EQ(lines[1].charCount, 2u); // 道，
    EXPECT_EQ(lines[2].charCount, 1u); // 掌
}

TEST_F(TextTest, OverflowKeepsOneLineAndPreferredWidthIsItsLength)
{
    Text* t = MakeText("隧道掌子面里程", { 65, 200 });
    t->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    EXPECT_EQ(t->cachedTextGenerator().Lines().size(), 1u);
    // Seven ideographs of 20 px on one line make 140, more than twice the rect's width.
    EXPECT_NEAR(t->preferredWidth(), 140.0f, 2.0f);
    EXPECT_NEAR(t->preferredHeight(), Font::Default()->Metrics(20).lineHeight, 1.0f);
}

TEST_F(TextTest, RichSizeGrowsTheLine)
{
    Text* t = MakeText("a<size=40>B</size>", { 300, 200 });
    // The line is as high as its largest run asks for. The 30 px line height is a threshold
    // between the base size of 20 and the tagged 40.
    EXPECT_GT(t->cachedTextGenerator().Lines()[0].height, Font::Default()->Metrics(30).lineHeight);
}

TEST_F(TextTest, AlignmentPlacesTheLine)
{
    Text* left = MakeText("桥", { 100, 40 });
    Text* right = MakeText("桥", { 100, 40 });
    right->SetAlignment(TextAnchor::UpperRight);
    float lx = left->cachedTextGenerator().Quads()[0].v[0].position.x;
    float rx = right->cachedTextGenerator().Quads()[0].v[0].position.x;
    // Both texts are the same glyph and the same quad corner is compared, so its side bearing
    // cancels out and the free space remains: 100 - 20 = 80.
    EXPECT_NEAR(rx - lx, 80.0f, 2.0f);
}

TEST_F(TextTest, UnchangedTextIsNotLaidOutAgain)
{
    Text* t = MakeText("不变", { 100, 40 });
    // The first update does the initial layout and build; the counters are read after it so that
    // just later work shows.
    canvas->UpdateCanvas();
    uint64_t layouts = t->LayoutCount();
    uint64_t rebuilds = canvas->RebuildCount();
    canvas->UpdateCanvas();
    canvas->UpdateCanvas();
    EXPECT_EQ(t->LayoutCount(), layouts);
    EXPECT_EQ(canvas->RebuildCount(), rebuilds);
    t->SetText("改变");
    canvas->UpdateCanvas();
    // One change costs exactly one layout and one canvas rebuild.
    EXPECT_EQ(t->LayoutCount(), layouts + 1);
    EXPECT_EQ(canvas->RebuildCount(), rebuilds + 1);
}

TEST_F(TextTest, TruncatedLinesThatDoNotFitAreDropped)
{
    Text* t = MakeText("一\n二\n三", { 100, 50 });
    // Two 20 px lines fit into the height of 50 and the third does not, so the default vertical
    // mode drops it whole.
    EXPECT_EQ(t->cachedTextGenerator().Lines().size(), 2u);
    t->SetVerticalOverflow(VerticalWrapMode::Overflow);
    // Changing the overflow mode makes the next read lay the text out again, and the third line
    // returns.
    EXPECT_EQ(t->cachedTextGenerator().Lines().size(), 3u);
}

TEST(FontAtlasTest, AFullAtlasDropsGlyphsWithOneWarning)
{
    LogCapture log;
    // The last argument limits the atlas to one page, so it fills up quickly. The test needs this
    // font file to be installed.
    auto font = Font::Create({ "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf" }, {}, 1);
    ASSERT_TRUE(font);
    // 256 px ideographs: about 12 fit one 1024 px page
    for (char32_t c = 0x4E00; c < 0x4E00 + 40; ++c)
        font->GetGlyph(c, 256, false);
    EXPECT_EQ(font->Atlas().PageCount(), 1u);
    EXPECT_GT(font->DroppedGlyphs(), 0u);
    // Many glyphs are dropped but the warning appears once, so a full atlas does not flood the
    // log.
    EXPECT_EQ(log.Count(LogType::Warning, "Font atlas is full; further glyphs are not drawn."), 1u);
    // The last character asked for had no room left; page -1 marks a glyph that is not in the
    // atlas.
    EXPECT_EQ(font->GetGlyph(0x4E00 + 39, 256, false).page, -1);
}

TEST(FontAtlasTest, SizesAboveTheCapUseTheCap)
{
    auto font = Font::Default();
    // The comparison is exact because both requests end up at the same size of 256.
    EXPECT_FLOAT_EQ(font->Advance(U'国', 100000, false), font->Advance(U'国', 256, false));
}

TEST(FontTest, LatinFromDejaVuAndChineseFromTheFallback)
{
    auto font = Font::Default();
    EXPECT_TRUE(font->HasCharacter(U'A'));
    EXPECT_TRUE(font->HasCharacter(U'隧'));
    // An ideograph is one em wide, so its advance is about the font size.
    EXPECT_NEAR(font->Advance(U'隧', 32, false), 32.0f, 1.0f);
    EXPECT_GT(font->Advance(U'隧', 32, true), font->Advance(U'隧', 32, false)); // emboldened
}

} // namespace uitest
