// The tunnel's 3D progress labels and safety step distances on their own: templates made by hand,
// records made by hand.

#include "TunnelLabelTemplates.h"

#include "tunnel/TunnelClasses.h"
#include "tunnel/UI_BIMTunnel3D.h"

#include "framework/XCommonUtility.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using engine::LogType;
using DigUIStruct = UI_BIMTunnel3D::DigUIStruct;
using labeltemplates::Part;
using labeltemplates::Period;
using labeltemplates::TextAt;

namespace {

// Positions in the tests hang on this: a label is shifted by half of it, 20, and labels less than
// 40 apart are merged.
constexpr float kWidth = 40.0f;

// The progress label template: a panel kWidth wide with the bound children of the prefab.
struct ProgressLabels {
    // The world stands first because members are initialised in the order of declaration, and
    // panel and anchor are both made in it. The log comes before them too, so it already listens
    // while the template is built.
    engine::World world;
    engine::LogCapture log;
    UI_BIMTunnel3D* panel = nullptr;
    engine::Node* anchor = nullptr;

    ProgressLabels()
        : panel(labeltemplates::ProgressTemplate(world, kWidth))
        , anchor(world.CreateNode("3DUIPivotPoint"))
    {
    }

    // Runs the template on one sub-unit's data and returns the label nodes in the order the panel
    // gives them. No result and an empty result both come back as an empty list, so a test that
    // must tell them apart has to look at the log.
    std::vector<engine::Node*> Build(std::shared_ptr<TunnelBuildSummaryResult> data)
    {
        std::optional<std::vector<UI_BIMTunnel3D::Tunnel3DUIItemMap>> maps;
        auto labels = panel->Spwan3DUI(std::make_shared<UI_BIMTunnel3DData>(data, anchor), maps);
        std::vector<engine::Node*> nodes;
        if (labels)
            for (auto& label : *labels)
                nodes.push_back(label.Get());
        return nodes;
    }
    // Writes each visible row as type text, a bar and pile text. The hidden template row is
    // skipped, and so are rows waiting to be destroyed, which can still hang in the container
    // after a tab has replaced them.
    static std::vector<std::string> Rows(engine::Node* label)
    {
        std::vector<std::string> rows;
        engine::Node* container = label->FindDeep("LayoutGroup_Progress");
        for (engine::Node* row : container->Children())
            if (row->ActiveSelf() && !row->IsDestroyPending())
                rows.push_back(TextAt(row)->text() + "|" + TextAt(row->GetChild(0))->text());
        return rows;
    }
    // The tabs come in child order, without the hidden template, so index 0 is the first tab a
    // user sees.
    static std::vector<engine::ui::Text*> Tabs(engine::Node* label)
    {
        std::vector<engine::ui::Text*> tabs;
        for (engine::Node* tab : label->FindDeep("LayoutGroup_Tab")->Children())
            if (tab->ActiveSelf())
                tabs.push_back(TextAt(tab, "Text_Tab"));
        return tabs;
    }
};

// The sub-unit starts at 12000 and ends 300 m above or below it; the sign of that difference is
// what makes it run forward or backward.
std::shared_ptr<TunnelBuildSummaryResult> SubUnit(bool forward, std::vector<DurationList> periods)
{
    auto data = std::make_shared<TunnelBuildSummaryResult>();
    data->sub_unit_id = 31;
    data->sub_unit_pile_start_string = "12+000";
    data->sub_unit_pile_start = 12000.0f;
    data->sub_unit_pile_end = forward ? 12300.0f : 11700.0f;
    data->duration_list = std::move(periods);
    return data;
}

} // namespace

TEST(TunnelLabels, ChainageDistancesWarnOnMalformedTexts)
{
    engine::LogCapture log;
    struct Row {
        const char* start;
        const char* end;
        float metres;
        const char* warning;
    };
    // The length is end minus start, so it turns negative when the end lies lower: 12+300 to
    // 12+000 gives -300. A text must split at "+" into exactly two numbers. Otherwise the result
    // is 0 and the warning quotes the piece that would not parse, or the whole text when the count
    // of pieces is wrong.
    const Row rows[] = {
        { "12+000", "12+120.5", 120.5f, nullptr },
        { "12+300", "12+000", -300.0f, nullptr },
        { "K12+300", "12+400", 0.0f, "Piles1 is not correct!K12" },
        { "12+000", "12+x", 0.0f, "Piles2 is not correct!x" },
        { "12000", "12+000", 0.0f, "Piles is not correct!12000" },
        { "1+2+3", "12+000", 0.0f, "Piles is not correct!1+2+3" },
    };
    for (const Row& row : rows) {
        // Without this a warning from an earlier row could satisfy a later one, or spoil a row
        // that expects none.
        log.Clear();
        EXPECT_FLOAT_EQ(UI_BIMTunnel3D::CalculatePileToLength(row.start, row.end), row.metres) << row.start;
        if (row.warning) {
            EXPECT_TRUE(log.Has(LogType::Warning, row.warning)) << log.Dump();
        } else {
            EXPECT_EQ(log.CountType(LogType::Warning), 0u) << log.Dump();
        }
    }
}

TEST(TunnelLabels, EachSectionGetsOneDatedLabelWithTheRowsOfItsPeriod)
{
    ProgressLabels t;
    auto labels = t.Build(SubUnit(true,
        { Period(501,
            { Part(2, "上台阶", "12+000", "12+120", "120"), Part(8, "下台阶", "12+000", "12+100", "100.12345"),
                Part(11, "二衬", "12+000", "12+040", "40"), Part(12, "仰拱", "12+000", "12+070", "70"),
                Part(13, "仰拱回填", "12+000", "12+070", "70") }) }));
    ASSERT_EQ(labels.size(), 1u);
    engine::Node* label = labels[0];
    EXPECT_EQ(label->GetParent(), t.anchor);
    EXPECT_TRUE(label->ActiveSelf());
    EXPECT_FALSE(t.panel->GetNode()->ActiveSelf()) << "the template stays hidden";
    EXPECT_TRUE(t.panel->IsInitFinish());
    EXPECT_EQ(TextAt(label, "Text_Time")->text(), "2024-03-01至2024-03-10");
    EXPECT_EQ(TextAt(label, "Text_Dig")->text(), "台阶开挖");
    // Five parts go in and four rows come out, because type 13 is not in the template's part list
    // of 2, 8, 11 and 12. Lengths are cut to three decimals at most, so 100.12345 reads 100.123
    // while 120 gets no decimals.
    EXPECT_EQ(ProgressLabels::Rows(label),
        (std::vector<std::string> { "上台阶|12+000 -- 12+120    120米", "下台阶|12+000 -- 12+100    100.123米",
            "二衬|12+000 -- 12+040    40米", "仰拱|12+000 -- 12+070    70米" }));
    EXPECT_FLOAT_EQ(label->GetLocalPosition().z, 120.0f - kWidth / 2.0f);
    EXPECT_TRUE(ProgressLabels::Tabs(label).empty());
}

TEST(TunnelLabels, CandidatesFollowTypesDatesAndChainages)
{
    struct Row {
        const char* name;
        std::vector<DurationList> periods;
        std::vector<std::string> methods; // label order
        const char* error;
    };
    // Type 1 gives a full-face label and type 2 a bench label. Type 3 is considered as well, since
    // its missing end chainage is reported, while type 8 is passed over without an error. A
    // missing end date or end chainage costs the label and logs the texts that were found.
    const std::vector<Row> rows = {
        { "full face and bench in one period",
            { Period(7, { Part(1, "全断面", "12+000", "12+200", "200"), Part(2, "上台阶", "12+000", "12+120", "120") }) },
            { "全断面开挖", "台阶开挖" }, nullptr },
        { "no end date",
            { Period(7, { Part(2, "上台阶", "12+000", "12+120", "120") }, "2024-03-01", "") }, {},
            "开始挖掘日期异常！，故不生成标牌！ 起始日期：2024-03-01终止日期 ：" },
        { "no end chainage", { Period(7, { Part(3, "上台阶", "12+000", "", "120") }) }, {},
            "挖掘的桩号异常，故不生成标牌！起始桩号：12+000 终止桩号 ：" },
        { "other types make none", { Period(7, { Part(8, "下台阶", "12+000", "12+120", "120") }) }, {}, nullptr },
    };
    for (const Row& row : rows) {
        // A new world and log for each row keep labels and errors of one case out of the next.
        ProgressLabels t;
        // Equal starts keep the record order; the full-face section ends further away.
        auto labels = t.Build(SubUnit(true, row.periods));
        std::vector<std::string> methods;
        for (engine::Node* label : labels)
            methods.push_back(TextAt(label, "Text_Dig")->text());
        // The two labels of the first case stay apart: they stand at 200 - 20 = 180 and 120 - 20 =
        // 100, which is 80 between them and twice the width.
        EXPECT_EQ(methods, row.methods) << row.name;
        if (row.error) {
            EXPECT_TRUE(t.log.Has(LogType::Error, row.error)) << row.name << t.log.Dump();
        }
        if (labels.size() == 2) {
            EXPECT_EQ(ProgressLabels::Rows(labels[0]), ProgressLabels::Rows(labels[1])) << "same period, same rows";
        }
    }
}

TEST(TunnelLabels, LabelsStandHalfAWidthBackOrAheadMirroredBackward)
{
    struct Row {
        bool forward;
        const char* end;
        float z;
    };
    // In numbers: 120 - 20 = 100 and 10 + 20 = 30 forward, then -120 + 20 = -100 and -10 - 20 =
    // -30 backward. Moving back from an end only 10 m in would put the label before the start of
    // the sub-unit.
    const Row rows[] = {
        { true, "12+120", 120.0f - kWidth / 2 },
        { true, "12+010", 10.0f + kWidth / 2 }, // ends within a width of the start: ahead
        { false, "11+880", -120.0f + kWidth / 2 },
        { false, "11+990", -10.0f - kWidth / 2 },
    };
    for (const Row& row : rows) {
        ProgressLabels t;
        // The length text is "1" in every row, so the position has to come from the chainages.
        auto labels = t.Build(SubUnit(row.forward, { Period(7, { Part(2, "上台阶", "12+000", row.end, "1") }) }));
        ASSERT_EQ(labels.size(), 1u) << row.end;
        EXPECT_FLOAT_EQ(labels[0]->GetLocalPosition().z, row.z) << row.end;
    }
}

TEST(TunnelLabels, CloseLabelsMergeIntoTabsAndNoSectionIsLost)
{
    auto at = [](std::vector<float> positions) {
        std::vector<std::shared_ptr<DigUIStruct>> list;
        for (float p : positions) {
            list.push_back(std::make_shared<DigUIStruct>());
            list.back()->Postion = p * kWidth;
        }
        return list;
    };
    // The labels lie at 0, 24 and 48 with a width of 40. The second is within a width of the first
    // and becomes its tab. The third is only 24 from the second but 48 from the first, the label
    // that was kept, so it stands alone.
    auto forward = at({ 0.0f, 0.6f, 1.2f });
    auto labels = UI_BIMTunnel3D::Merge(forward, kWidth);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0], forward[0]);
    EXPECT_EQ(labels[1], forward[2]);
    EXPECT_EQ(labels[0]->SubWindowsList, (std::vector<std::shared_ptr<DigUIStruct>> { forward[1] }));

    // Built: the first becomes a tab of the second, the second of the third; the third's label
    // shows all three, its own tab last and bold.
    ProgressLabels t;
    // The ends lie at -68, -44 and 20 from the sub-unit's start. The first two are more than a
    // width away and move by +20 to -48 and -24; the third is within a width and moves by -20 to
    // 0. Neighbours are 24 apart, so they merge in a chain, and the first section must survive
    // although it is 48 from the label that stays.
    auto backward = SubUnit(false,
        { Period(1, { Part(2, "上台阶", "11+900", "11+932", "32", "2024-01-01") }),
            Period(2, { Part(2, "上台阶", "11+950", "11+956", "6", "2024-02-01") }),
            Period(3, { Part(2, "上台阶", "12+000", "12+020", "20", "2024-03-01") }) });
    auto built = t.Build(backward);
    ASSERT_EQ(built.size(), 1u) << t.log.Dump();
    EXPECT_FLOAT_EQ(built[0]->GetLocalPosition().z, 0.0f);
    std::vector<engine::ui::Text*> tabs = ProgressLabels::Tabs(built[0]);
    ASSERT_EQ(tabs.size(), 3u);
    EXPECT_EQ(tabs[0]->text(), "2024-01-01");
    EXPECT_EQ(tabs[1]->text(), "2024-02-01");
    EXPECT_EQ(tabs[2]->text(), "2024-03-01");
    EXPECT_EQ(tabs[2]->m_FontStyle, engine::ui::FontStyle::Bold);
    EXPECT_EQ(tabs[0]->m_FontStyle, engine::ui::FontStyle::Normal);
}

TEST(TunnelLabels, ASelectedTabShowsItsSectionOnceTheTemplateHasBuilt)
{
    ProgressLabels t;
    // The ends at 100 and 110 give positions 80 and 90, close enough for the second section to
    // become a tab of the first.
    auto first = SubUnit(true, { Period(1, { Part(2, "上台阶", "12+000", "12+100", "100", "2024-01-01") }),
                                   Period(2, { Part(2, "上台阶", "12+100", "12+110", "10", "2024-02-01") }, "2024-02-01",
                                       "2024-02-05") });
    auto labels = t.Build(first);
    ASSERT_EQ(labels.size(), 1u);
    // The start date is the part's own, 2024-01-01, and not the period's default of 2024-03-01;
    // the end date is the period's.
    EXPECT_EQ(TextAt(labels[0], "Text_Time")->text(), "2024-01-01至2024-03-10");
    auto tabs = labels[0]->FindDeep("LayoutGroup_Tab")->Children();
    ASSERT_EQ(tabs.size(), 3u); // the hidden template, the merged section, the label's own
    auto* toggle = tabs[1]->GetComponent<engine::ui::Toggle>();
    EXPECT_TRUE(toggle->isOn());
    // The toggle already reports on, so it is switched off first to make switching it on a real
    // change that selects the section.
    toggle->SetIsOn(false);
    toggle->SetIsOn(true);
    EXPECT_EQ(TextAt(labels[0], "Text_Time")->text(), "2024-02-01至2024-02-05");
    EXPECT_EQ(ProgressLabels::Rows(labels[0]), (std::vector<std::string> { "上台阶|12+100 -- 12+110    10米" }));
}

TEST(TunnelLabels, AnEmptyPartListGivesLabelsWithoutRows)
{
    ProgressLabels t;
    // The panel shares this configuration, so the change counts for the next build. An empty list
    // means no rows, not rows for each type, and the heading does not depend on it.
    t.panel->Config()->tunnel_part_list.clear();
    auto labels = t.Build(SubUnit(true, { Period(7, { Part(2, "上台阶", "12+000", "12+120", "120") }) }));
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(TextAt(labels[0], "Text_Dig")->text(), "台阶开挖");
    EXPECT_TRUE(ProgressLabels::Rows(labels[0]).empty());
}

TEST(TunnelLabels, BackEndTextsAreNeverMarkup)
{
    ProgressLabels t;
    // The period's dates are "x" and "y", yet a label is built: date texts must be present but
    // need not be dates.
    auto labels = t.Build(SubUnit(true,
        { Period(7, { Part(2, "<b>上台阶</b>", "12+000", "12+120", "120", "<color=red>2024</color>") }, "x", "y") }));
    ASSERT_EQ(labels.size(), 1u);
    for (const char* path : { "Text_Time", "Text_Dig" })
        EXPECT_FALSE(TextAt(labels[0], path)->m_RichText) << path;
    // Child 0 is the hidden template row, so the first built row is child 1. Its text keeps the
    // tags as plain characters, because rich text is off.
    engine::Node* row = labels[0]->FindDeep("LayoutGroup_Progress")->GetChild(1);
    EXPECT_EQ(TextAt(row)->text(), "<b>上台阶</b>");
    EXPECT_FALSE(TextAt(row)->m_RichText);
    EXPECT_FALSE(TextAt(row->GetChild(0))->m_RichText);
}

TEST(TunnelLabels, AMissingProgressListBuildsNothing)
{
    ProgressLabels t;
    auto data = SubUnit(true, {});
    // An id other than SubUnit's usual 31 shows that the logged number is taken from the data.
    data->sub_unit_id = 77;
    EXPECT_TRUE(t.Build(data).empty());
    EXPECT_TRUE(t.log.Has(LogType::Error, "隧道当前进度数据为空 :77"));
}

