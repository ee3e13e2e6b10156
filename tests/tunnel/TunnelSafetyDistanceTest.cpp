// The safety step distances on their own: faces, dates and rock levels from records made by
// hand, labels from a template made by hand.

#include "TunnelLabelTemplates.h"

#include "tunnel/BIMTunnelSecurityDistanceModule.h"
#include "tunnel/TunnelClasses.h"
#include "tunnel/UI_BIMTunnelSecurityDistance.h"

#include "framework/XCommonUtility.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using engine::LogType;
using labeltemplates::Add;
using labeltemplates::Period;
using labeltemplates::TextAt;

namespace {

// Builds one label template by hand and lets a test spawn labels from it. The children are added
// before the panel component, so they are all in place when BindFields and OnInit run. The raw
// pointers panel and anchor point into world, which is declared first and therefore destroyed
// last.
struct SafetyLabels {
    engine::World world;
    engine::LogCapture log;
    UI_BIMTunnelSecurityDistance* panel = nullptr;
    engine::Node* anchor = nullptr;

    SafetyLabels()
    {
        RegisterTunnelClasses();
        engine::Node* root = Add(world, "UI_BIMTunnelSecurityDistance", nullptr);
        // Half of the width of 36 gives the 18 by which the first test expects a label to stand
        // off the face.
        root->GetComponent<engine::ui::RectTransform>()->SetSizeDelta({ 36.0f, 24.0f });
        engine::Node* rows = Add(world, "Rows", root);
        // The one row in the template; spawned labels are read back with two rows, lining first
        // and invert second.
        engine::Node* row = Add(world, "Text_Type", rows, true);
        Add(world, "Text_Pile", row, true);
        Add(world, "Text_Limit", row, true);
        Add(world, "Text_Date", root, true);
        Add(world, "RockLevel", root, true);
        // Each caption gets a text of its own; together with the two rows they make up the seven
        // entries expected in ConstDefineDic.
        for (const char* caption : { "Text_Comp", "Text_Distance", "Text_LimitDistance", "Text_RockLevel", "Text_Name" })
            TextAt(Add(world, caption, root, true))->SetText(std::string("caption ") + caption);
        panel = root->AddComponent<UI_BIMTunnelSecurityDistance>();
        XCommonUtility::BindFields(*panel, *root);
        panel->OnInit(nullptr);
        // The template is switched off only after it has been bound and initialised; labels
        // spawned from it are expected to be inactive as well.
        root->SetActive(false);
        anchor = world.CreateNode("3DUIPivotPoint");
    }

    // The rows' texts ("name|shown|limit") and colours (true for red).
    std::vector<std::string> Rows(engine::Node* label) const
    {
        std::vector<std::string> rows;
        // Inactive children are skipped, so an index into the result counts shown rows only.
        for (engine::Node* row : label->FindDeep("Rows")->Children())
            if (row->ActiveSelf()) {
                engine::ui::Text* pile = TextAt(row, "Text_Pile");
                // The colour is compared with the panel's own m_Red; any other colour reads as
                // green here.
                const bool red = pile->color() == panel->m_Red;
                rows.push_back(TextAt(row)->text() + "|" + pile->text() + "|" + TextAt(row, "Text_Limit")->text()
                    + (red ? "|red" : "|green"));
            }
        return rows;
    }
};

// Makes a record that ends at the given chainage, written as kilometres+metres with two decimals:
// 12120 becomes "12+120.00" and 12087.01 becomes "12+87.01". The metres are not padded with zeros,
// and floor keeps them from 0 up to 1000.
TypeList Reach(int type, double metres)
{
    TypeList part;
    part.build_part_type = type;
    const double km = std::floor(metres / 1000.0);
    char text[64];
    std::snprintf(text, sizeof text, "%d+%.2f", int(km), metres - km * 1000.0);
    part.d_r_d_end_string = text;
    return part;
}

QueryTunnelRockAndLiningWithSubUnitData Stretch(float start, float end, const char* rock)
{
    QueryTunnelRockAndLiningWithSubUnitData stretch;
    stretch.rock_pile_start = start;
    stretch.rock_pile_end = end;
    stretch.rock = rock;
    return stretch;
}

// Makes a configuration with limits for type 11 alone. The pairs keep their order and may repeat a
// rock level, which the case with two limits for "IV" relies on. An empty list still gives the
// type 11 entry, just without limits.
std::shared_ptr<QueryTunnelSecurityDistanceReponse> Limits(std::vector<std::pair<std::string, std::string>> lining)
{
    auto config = std::make_shared<QueryTunnelSecurityDistanceReponse>();
    config->SecurityDistance.resize(1);
    config->SecurityDistance[0].tunnel_build_type = 11;
    for (auto& [rock, distance] : lining)
        config->SecurityDistance[0].distance_list.push_back({ rock, distance });
    return config;
}

} // namespace

TEST(TunnelSafetyDistance, TheLiningTrailsTheLessAdvancedFaceColouredByItsLimit)
{
    struct Row {
        const char* name;
        bool forward;
        float scale;
        double upper, lower, lining; // metres from the start
        std::vector<std::pair<std::string, std::string>> limits;
        const char* rock;
        std::string expected;
    };
    // The shown distance is the lower face minus the lining, 100 - 60 = 40, cut towards zero:
    // 12.99 gives 12 and -0.5 gives 0. A missing limit shows as -1 and leaves 40 green, while a
    // lining one metre past the face is red although -1 equals that limit. Scale 4 must give the
    // same metres as scale 1.
    const std::vector<Row> rows = {
        { "over the limit", true, 1.0f, 120, 100, 60, { { "IV", "35" } }, "IV", "二衬|40米|>=35|red" },
        { "at the limit", true, 4.0f, 120, 100, 60, { { "IV", "40" } }, "IV", "二衬|40米|>=40|green" },
        { "no limit", true, 1.0f, 120, 100, 60, { { "V", "10" } }, "IV", "二衬|40米|>=-1|green" },
        { "the later limit", true, 1.0f, 120, 100, 60, { { "IV", "10" }, { "IV", "50" } }, "IV", "二衬|40米|>=50|green" },
        { "half a metre ahead", true, 1.0f, 120, 100, 100.5, {}, "IV", "二衬|0米|>=-1|green" },
        { "a metre ahead", true, 1.0f, 120, 100, 101, {}, "IV", "二衬|-1米|>=-1|red" },
        { "truncated", true, 1.0f, 120, 100, 87.01, {}, "IV", "二衬|12米|>=-1|green" },
        { "truncated at scale 4", true, 4.0f, 120, 100, 87.01, {}, "IV", "二衬|12米|>=-1|green" },
        { "backward", false, 4.0f, 120, 100, 60, { { "IV", "35" } }, "IV", "二衬|40米|>=35|red" },
    };
    for (const Row& row : rows) {
        SafetyLabels t;
        // A backward unit runs from 12000 down to 11700, so its lower face at 100 m has the
        // chainage 11900 and its lining at 60 m has 11940; the distance between them is still 40.
        const double sign = row.forward ? 1.0 : -1.0;
        QueryTunnelSubUnitDurationProgressStatResponse response;
        response.result.resize(1);
        TunnelBuildSummaryResult& unit = response.result[0];
        unit.sub_unit_id = 31;
        unit.sub_unit_pile_start = 12000.0f;
        unit.sub_unit_pile_end = float(12000.0 + sign * 300.0);
        // The upper face (type 2) is 20 m ahead of the lower one (type 8), so a result built on
        // the wrong face would read 60 instead of 40.
        unit.duration_list.push_back(Period(1, { Reach(2, 12000 + sign * row.upper), Reach(8, 12000 + sign * row.lower),
                                                  Reach(11, 12000 + sign * row.lining) }));
        auto faces = BIMTunnelSecurityDistanceModule::CatchTunnelFace(response, row.scale);
        const auto* face = faces.get(31);
        ASSERT_NE(face, nullptr);
        // Lengths are kept in scaled units: at scale 4 the lower face at 100 m gives 400.
        EXPECT_NEAR(face->TunnelFaceLength, 100.0f * row.scale, 1e-2f) << row.name;
        EXPECT_EQ(face->IsDigForward, row.forward);
        UI_BIMTunnelSecurityDistanceData data;
        data.SecurityDic = face->SecurityDic;
        data.SecurityDistancePile = face->SecurityDistancePile;
        data.IsDigForward = face->IsDigForward;
        data.RockLevel = row.rock;
        data.SecurityConfig = Limits(row.limits);
        data.TunnelScale = row.scale;
        // The length itself has no sign, so the direction is put back here: the backward case
        // places its label at -400.
        data.UIPos = row.forward ? face->TunnelFaceLength : -face->TunnelFaceLength;
        data.UIPivot = t.anchor;
        auto info = t.panel->Spwan3DUI(data);
        ASSERT_NE(info, nullptr);
        engine::Node* label = info->UIItem.Get();
        EXPECT_FALSE(label->ActiveSelf()) << "labels start hidden";
        // Using at() makes a missing row fail the test with an exception instead of reading past
        // the end.
        EXPECT_EQ(t.Rows(label).at(0), row.expected) << row.name;
        // Seven bytes are two characters of three bytes each in UTF-8 plus the bar.
        EXPECT_EQ(t.Rows(label).at(1).substr(0, 7), "仰拱|") << "the invert has not moved";
        // The label is set back from the face towards the start of the unit: forward at scale 1
        // gives 100 - 18 = 82, backward at scale 4 gives -400 + 18 = -382.
        EXPECT_FLOAT_EQ(label->GetLocalPosition().z, data.UIPos + (row.forward ? -18.0f : 18.0f));
    }
}

TEST(TunnelSafetyDistance, FullFaceAdvancesBothFacesAndAnEmptyRockLevelReadsNone)
{
    SafetyLabels t;
    QueryTunnelSubUnitDurationProgressStatResponse response;
    response.result.resize(1);
    response.result[0].sub_unit_id = 5;
    response.result[0].sub_unit_pile_start = 0.0f;
    response.result[0].sub_unit_pile_end = 500.0f;
    // Type 1 at 80 m counts for all the types in the loop below, 160 at scale 2. Type 12 at 50 m
    // gives the invert row (160 - 100) / 2 = 30 m.
    response.result[0].duration_list.push_back(Period(1, { Reach(1, 80), Reach(12, 50), Reach(5, 400) }));
    auto faces = BIMTunnelSecurityDistanceModule::CatchTunnelFace(response, 2.0f);
    const auto& dic = faces.get(5)->SecurityDic;
    for (int type : { 1, 2, 3, 4, 8, 9, 10 })
        EXPECT_DOUBLE_EQ(dic.at(type), 160.0) << type;
    // Type 5 reaches 400 m in the record, so it would read 800 here if it were taken into account.
    EXPECT_DOUBLE_EQ(dic.at(5), 0.0) << "an ignored type keeps the start";
    EXPECT_FLOAT_EQ(faces.get(5)->TunnelFaceLength, 160.0f);

    // RockLevel and SecurityConfig stay unset on purpose: the first must show the word for none
    // with a warning, the second must give the limit -1.
    UI_BIMTunnelSecurityDistanceData data;
    data.SecurityDic = dic;
    data.SecurityDistancePile = faces.get(5)->SecurityDistancePile;
    data.IsDigForward = true;
    data.TunnelScale = 2.0f;
    data.UIPivot = t.anchor;
    // The tags show that the date is taken literally: the text keeps them and rich text is off.
    data.Date = "<b>2024-03-10</b>";
    auto info = t.panel->Spwan3DUI(data);
    ASSERT_NE(info, nullptr);
    engine::Node* label = info->UIItem.Get();
    EXPECT_EQ(TextAt(label, "RockLevel")->text(), "无");
    EXPECT_TRUE(t.log.Has(LogType::Warning, "安全步距,围岩等级数据为空！"));
    EXPECT_EQ(TextAt(label, "Text_Date")->text(), "<b>2024-03-10</b>");
    EXPECT_FALSE(TextAt(label, "Text_Date")->m_RichText);
    EXPECT_EQ(t.Rows(label).at(1), "仰拱|30米|>=-1|green");
    EXPECT_EQ(info->ConstDefineDic.size(), 7u) << "five captions and the two rows";
}

TEST(TunnelSafetyDistance, TheLatestDateWinsAndUnreadableDatesAreLogged)
{
    engine::LogCapture log;
    using M = BIMTunnelSecurityDistanceModule;
    // An empty side yields the other one without an error.
    EXPECT_EQ(M::CompareDateTime("", "2024-3-1"), "2024-3-1");
    EXPECT_EQ(M::CompareDateTime("2024-3-1", ""), "2024-3-1");
    // Padded and unpadded dates are mixed, in both orders. Compared as plain text "2024-3-1" would
    // win, because '3' sorts after '0'; compared as dates the tenth is later.
    EXPECT_EQ(M::CompareDateTime("2024-03-10", "2024-3-1"), "2024-03-10");
    EXPECT_EQ(M::CompareDateTime("2024-3-1", "2024-03-10"), "2024-03-10");
    // Checked before the bad date goes in, so the four calls above are known to log no error.
    EXPECT_EQ(log.CountType(LogType::Error), 0u);
    // A date without a day cannot be read; the readable one is returned and the other is named in
    // the log.
    EXPECT_EQ(M::CompareDateTime("2024-03-10", "2024-03"), "2024-03-10");
    EXPECT_TRUE(log.Has(LogType::Error, "日期解析异常:2024-03"));
}

TEST(TunnelSafetyDistance, TheFaceTakesTheRockLevelOfItsStretch)
{
    engine::LogCapture log;
    BIMTunnelSecurityDistanceModule::SecurityInfoMap faces;
    BIMTunnelSecurityDistanceModule::SecurityDistanceInfo face;
    face.TunnelFaceLength = 400.0f; // 100 m at scale 4
    // Both units share the same face length, so their results differ only by direction and
    // stretches.
    faces.insert(31, face);
    faces.insert(32, face);
    QueryTunnelRockAndLiningWithSubUnitResponse rocks;
    rocks.result.resize(3);
    rocks.result[0].sub_unit_id = 31;
    rocks.result[0].sub_unit_pile_start = 12000.0f;
    rocks.result[0].sub_unit_pile_end = 12500.0f;
    // The face is at 12000 + 100 = 12100, which is the end of "IV" and the start of "V". Both ends
    // count as inside, so both stretches match.
    rocks.result[0].rock_list = { Stretch(12000.0f, 12100.0f, "IV"), Stretch(12100.0f, 12300.0f, "V") };
    rocks.result[1].sub_unit_id = 32;
    rocks.result[1].sub_unit_pile_start = 12500.0f;
    rocks.result[1].sub_unit_pile_end = 12000.0f;
    // Backward the face is at 12500 - 100 = 12400, inside a stretch whose start is greater than
    // its end.
    rocks.result[1].rock_list = { Stretch(12500.0f, 12300.0f, "III") };
    // No face is stored for 99, so it must be reported and leave the others alone.
    rocks.result[2].sub_unit_id = 99;
    BIMTunnelSecurityDistanceModule::CatchTunnelFaceRockLevel(faces, &rocks, 4.0f);
    EXPECT_EQ(faces.get(31)->RockLevel, "V") << "the last matching stretch";
    EXPECT_EQ(faces.get(32)->RockLevel, "III");
    EXPECT_TRUE(log.Has(LogType::Error, "在安全步距数据中没有找到与围岩等级对应的子单位工程:99"));
}

TEST(TunnelSafetyDistance, ALimitThatIsNoWholeNumberDoesNotMatch)
{
    engine::LogCapture log;
    // All three entries carry the rock level asked for, and a later match normally wins. If "3.5"
    // were cut to 3 it would replace 35.
    auto config = Limits({ { "IV", "35" }, { "IV", "3.5" }, { "IV", "x" } });
    EXPECT_EQ(UI_BIMTunnelSecurityDistance::LimitOf(config.get(), 11, "IV"), 35);
    EXPECT_TRUE(log.Has(LogType::Error, "安全步距限值不是整数：3.5"));
    // Type 12 has no entry in this configuration, which gives the same -1 as a missing rock level.
    EXPECT_EQ(UI_BIMTunnelSecurityDistance::LimitOf(config.get(), 12, "IV"), -1);
}
