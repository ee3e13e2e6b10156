// Tunnel progress on the simulation paths and its step animation, on a stepped world with the
// sample strip and date label models: a tunnel path "TN01" of 11 line samples from x 0 to 100
// (chainage 0 to 1000 at the scene scale of 10).

#include "../app/PanelFixture.h"
#include "SimBuildingsFixture.h"
#include "SimFixture.h"

#include "sim/SimClasses.h"
#include "sim/SimManager.h"
#include "sim/SimPrefabBuildingPresent.h"
#include "sim/SimStepAnimationPresent.h"
#include "sim/SimTunnelProgressDate3DPresent.h"
#include "sim/SimTunnelProgressPresent.h"
#include "sim/UI_SimTunnelProgress3D.h"
#include "sim/UI_SimTunnelProgressDate3D.h"

#include "app/APICommandData.h"
#include "app/InternalConditionType.h"
#include "app/PostUrlResponses.h"
#include "app/RequestManager.h"
#include "app/SystemManager.h"

#include "framework/QMsgCenter.h"

#include "engine/Node.h"
#include "engine/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using IC = InternalConditionType;
using engine::LogType;

namespace {

// CV_SAMPLE_SCRIPTS is a macro that must expand to a string literal naming the directory of the
// sample scripts.
std::string Fixture(const std::string& name) { return simtest::ReadText(std::string(CV_SAMPLE_SCRIPTS) + "/" + name); }

// Builds one record with its own progressData, so changing one record never touches another. No
// tunnel or sub unit ids are set here; a test that needs them fills them in afterwards. A start
// larger than the end describes a sub unit driven against the tunnel's chainage, such as 1000 to
// 500.
SimTunnelProgressData Record(const std::string& subTag, float start, float end, float face,
    const std::string& content = "", const std::string& tunnel = "TN01", float tunnelStart = 0.0f,
    float tunnelEnd = 1000.0f)
{
    SimTunnelProgressData data;
    data.unit_project_tag = tunnel;
    data.unit_pile_start = tunnelStart;
    data.unit_pile_end = tunnelEnd;
    data.progressData = std::make_shared<QuerySimTunnelSubProgressData>();
    data.progressData->sub_unit_tag = subTag;
    data.progressData->sub_unit_pile_start = start;
    data.progressData->sub_unit_pile_end = end;
    data.progressData->process_pile = face;
    data.progressData->content = content;
    return data;
}

// Shared stage for the strip, label and step tests. Presents are driven only by conditions and
// QMsgCenter events, and what they send back is collected as text in trace and replies, so a test
// can compare both content and order. The present pointers stay null until OpenAll or the test
// itself adds them.
struct ProgressFixture : paneltest::PanelFixture {
    std::vector<std::string> trace;
    std::vector<std::string> replies;
    // FinishConditions hands these same shared objects to the presents. Tests change the scale,
    // the tunnels or the interval here first and open the presents afterwards.
    std::shared_ptr<SimConfig> config = std::make_shared<SimConfig>();
    std::shared_ptr<QuerySimStructureResult> result = std::make_shared<QuerySimStructureResult>();
    engine::Node* pathRoot = nullptr;
    SimTunnelProgressPresent* strips = nullptr;
    SimTunnelProgressDate3DPresent* dates = nullptr;
    SimStepAnimationPresent* steps = nullptr;

    void SetUp() override
    {
        paneltest::PanelFixture::SetUp();
        RegisterSimClasses();
        // The lambda captures the pointer name by value. It points at a string literal, so it
        // stays valid after the loop has moved on.
        for (const char* name : { "UI_SimTunnelProgress3D", "UI_SimTunnelProgressDate3D" })
            loader->prefabs[name] = [name](engine::World& w) { return paneltest::BuildSamplePrefab(w, name); };
        auto* centre = QMsgCenter::Instance();
        // A reply is stored as its command number, followed by "#@" and the text when the data
        // holds a string. Command 11102 with "0" becomes "11102#@0", while one without a string is
        // just "11103".
        centre->RegisterEvent(QEventID::SendCommand, OnEvent::Make(this, "5000", [this](int, QMsg* msg) {
            auto* reply = msg->Body.As<APICommandData>();
            const std::string* text = reply ? reply->data.As<std::string>() : nullptr;
            replies.push_back(std::to_string(int(reply->command)) + (text ? "#@" + *text : std::string()));
        }));
        // Each of these events adds one line to trace: its id, then an int body or a string body
        // if it has one. A body of another type leaves the bare id, as in "19023". Since all five
        // share one list, their relative order can be asserted.
        for (int id : { 19005, 19012, 19023, 9023, 19050 })
            centre->RegisterEvent(id, OnEvent::Make(this, std::to_string(id), [this](int eventId, QMsg* msg) {
                std::string line = std::to_string(eventId);
                if (const int* value = msg->Body.As<int>())
                    line += " " + std::to_string(*value);
                if (const std::string* text = msg->Body.As<std::string>())
                    line += " " + *text;
                trace.push_back(line);
            }));
        result->globalScale = 10.0f;
        AddTunnel("TN01", 11);
    }

    // The number 19000 must match the id that AddPresent gives its presents.
    void CreateManager() { root->CreateManager<TestManager<19000>>(); }

    // A tunnel structure with its path object and samples points along x, 10 apart.
    void AddTunnel(const std::string& tag, int samples, float z = 0.0f)
    {
        // The first tunnel creates PathRoot and later ones reuse it, so all the tunnel nodes are
        // siblings. Each node is named by its tag, and a record whose tunnel has no such node is
        // refused, as the UnknownTunnel case shows.
        if (!pathRoot)
            pathRoot = world.CreateNode("PathRoot");
        world.CreateNode(tag, pathRoot);
        auto structure = std::make_shared<QuerySimStructureData>();
        structure->unit_project_tag = tag;
        structure->type = SimStructureType::Tunnel;
        // Sample i lies at x = 10 * i, so 11 samples span 0 to 100. One sample gives a path with a
        // single point, which is too short to draw a line on.
        for (int i = 0; i < samples; ++i)
            structure->listPathLineRenderer.push_back({ float(i) * 10.0f, 0.0f, z });
        result->simStructureData.push_back(structure);
    }

    template <class T> T* AddPresent(const char* name)
    {
        T* present = world.CreateNode(name)->AddComponent<T>();
        present->ManagerId(19000);
        present->InitViewModulePresent(nullptr);
        return present;
    }
    // Gives a present the four conditions by hand, with the config and the scene result as bodies.
    // Values in config, such as the step interval, have to be set before this call; until then the
    // step present uses its own default.
    void FinishConditions(QViewModulePresentBase* present)
    {
        present->OnViewInternalConditionFinished(IC::BIM_CONFIG_LOADED, true, QBody(config));
        present->OnViewInternalConditionFinished(IC::TERRAIN_MODEL_LOAD_SUCCESS, true, QBody());
        present->OnViewInternalConditionFinished(IC::SIM_SCENE_DATA_LOADED, true, QBody(result));
        present->OnViewInternalConditionFinished(IC::SIM_TEMPLATE_PATH_LOADED, true, QBody());
    }
    // The three presents with their conditions finished and their models loaded.
    void OpenAll(bool manager = true)
    {
        // BackendProgress passes false because it has already created a real SimManager in place
        // of the test manager.
        if (manager)
            CreateManager();
        strips = AddPresent<SimTunnelProgressPresent>("SimTunnelProgressModule");
        dates = AddPresent<SimTunnelProgressDate3DPresent>("SimTunnelProgressDate3DModule");
        steps = AddPresent<SimStepAnimationPresent>("SimStepAnimationModule");
        // The element type is spelled out because the three pointers have different types, and a
        // plain braced list would not deduce a common one.
        for (QViewModulePresentBase* present : std::initializer_list<QViewModulePresentBase*> { strips, dates, steps })
            FinishConditions(present);
        // This event starts the model loads, which wait in loader->pending until Finish delivers
        // them. Without Finish the strips present would not be ready to draw.
        Send(QEventID::OnSimStructurePresentInit);
        Finish();
        // A failed ASSERT only leaves this helper, not the calling test, so a test may run on and
        // report further failures after this one.
        ASSERT_TRUE(strips->bEnabled() && strips->bInit()) << log.Dump();
        ASSERT_TRUE(dates->bInit()) << log.Dump();
        // Drops what opening the presents has sent, so each test sees only the events it causes.
        // The replies list is not cleared here.
        trace.clear();
    }

    void Send(QEventID id, QBody body = {}) { QMsgCenter::Instance()->SendEvent(id, std::move(body), 0); }
    // Each call sends a fresh group that replaces the previous one. An empty list is valid and
    // removes all strips.
    void SendGroup(std::vector<SimTunnelProgressData> records)
    {
        auto group = std::make_shared<SimTunnelProgressGroup>();
        group->listSimTunnelProgressData = std::move(records);
        Send(QEventID::OnSimTunnelProgressLoaded, QBody(group));
    }
    UI_SimTunnelProgress3D* Strip(const std::string& tag = "TN01-L") const { return strips->Panel(tag); }
    std::vector<std::string> StripTags() const
    {
        std::vector<std::string> tags;
        for (const auto& [tag, handle] : strips->DictPanel3D())
            tags.push_back(tag);
        return tags;
    }
    // Handles whose label no longer exists are skipped, so the result can be shorter than
    // ListPanel.
    std::vector<std::string> LabelTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& handle : dates->ListPanel())
            if (UI_SimTunnelProgressDate3D* label = handle.Get())
                texts.push_back(label->Text_Date->text());
        return texts;
    }
    // Advances the world in quarter seconds, rounding up: 0.5 takes two steps, 1.75 takes seven,
    // and 0.6 would take three. The small margin keeps a rounding error in seconds from adding a
    // step.
    void StepFor(float seconds)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.25f)
            world.Step(0.25f);
    }
    // Uses the state in the hierarchy, so a component under a hidden parent counts as hidden. A
    // null component counts as hidden too.
    static bool Shown(engine::Component* c) { return c && c->GetNode()->ActiveInHierarchy(); }
    // The text is looked up under the first child of the tag. If any link of that chain is absent
    // the result is "?", which makes the comparison fail with a readable message instead of
    // crashing.
    static std::string DateText(engine::Node* tag)
    {
        engine::Node* text = tag && tag->ChildCount() > 0 ? tag->GetChild(0)->FindChild("Text_Date") : nullptr;
        auto* component = text ? text->GetComponent<engine::ui::Text>() : nullptr;
        return component ? component->text() : "?";
    }
};

// ---- strips --------------------------------------------------------------------------------

struct StripCase {
    const char* name;
    std::vector<SimTunnelProgressData> records;
    float scale = 10.0f;
    // Bit 0 stands for the progress display. The value 1 is the state after opening, so the test
    // sends a switch event only for a different value.
    int functionControl = 1;
    bool drawn = true;
    // An empty optional means the line must be hidden and hold no points. Values are scene x, that
    // is chainage divided by the scale: chainage 200 at scale 10 gives 20. For a sub unit driven
    // backwards the first value is the larger one.
    std::optional<glm::vec2> finished; // x of the first and the last point
    std::optional<glm::vec2> remaining;
    std::string excavatedText; // "" hidden
    float excavatedX = 0.0f;
    std::string remainingText;
    float remainingX = 0.0f;
    std::string dateText; // "" no date tag
    std::string error; // "" none
};

// Runs one StripCase per instance on the full ProgressFixture, so each row of the table starts
// from a new world.
struct StripTable : ProgressFixture, ::testing::WithParamInterface<StripCase> { };

TEST_P(StripTable, DrawsLinesAndLabelsAlongTheSubUnit)
{
    const StripCase& c = GetParam();
    // The scale has to be in place before OpenAll passes result to the presents.
    result->globalScale = c.scale;
    OpenAll();
    if (c.functionControl != 1)
        Send(QEventID::ShowGisTunnelProgress, QBody(c.functionControl & 1));
    SendGroup(c.records);
    if (!c.error.empty()) {
        EXPECT_TRUE(log.Has(LogType::Error, c.error)) << log.Dump();
    }
    UI_SimTunnelProgress3D* strip = Strip();
    // A refused record must leave neither a panel nor an entry in the dictionary. The remaining
    // checks need a strip, so the refused cases end after this pair.
    ASSERT_EQ(strip != nullptr, c.drawn) << log.Dump();
    EXPECT_EQ(StripTags().size(), c.drawn ? 1u : 0u);
    if (!strip)
        return;
    // Checks the two ends of a line and leaves the points between them open. An ASSERT inside the
    // lambda leaves only the lambda, so the second line and the labels are still checked when the
    // first line fails.
    auto checkLine = [](engine::LineRenderer* line, const std::optional<glm::vec2>& ends, const char* which) {
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(Shown(line), ends.has_value()) << which;
        if (!ends) {
            // A hidden line must also have lost its points, so that old geometry cannot reappear
            // when it is shown again.
            EXPECT_TRUE(line->positions.empty()) << which;
            return;
        }
        ASSERT_GE(line->positions.size(), 2u) << which;
        EXPECT_NEAR(line->positions.front().x, ends->x, 1e-3f) << which;
        EXPECT_NEAR(line->positions.back().x, ends->y, 1e-3f) << which;
    };
    checkLine(strip->LineRenderer_Finished.Get(), c.finished, "finished");
    checkLine(strip->LineRenderer_NotFinished.Get(), c.remaining, "remaining");
    EXPECT_EQ(Shown(strip->LengthFinished.Get()), !c.excavatedText.empty());
    EXPECT_EQ(Shown(strip->LengthNotFinished.Get()), !c.remainingText.empty());
    if (!c.excavatedText.empty()) {
        EXPECT_EQ(strip->Text_LengthFinished->text(), c.excavatedText);
        EXPECT_NEAR(strip->LengthFinished->GetNode()->GetPosition().x, c.excavatedX, 1e-3f);
    }
    if (!c.remainingText.empty()) {
        EXPECT_EQ(strip->Text_LengthNotFinished->text(), c.remainingText);
        EXPECT_NEAR(strip->LengthNotFinished->GetNode()->GetPosition().x, c.remainingX, 1e-3f);
    }
    // With progress switched off the strip object still exists, but its face button and date group
    // are hidden along with the lines and length labels.
    const bool progress = c.functionControl != 0;
    EXPECT_EQ(Shown(strip->Button_Forefront.Get()), progress);
    EXPECT_EQ(Shown(strip->ToggleGroup_Date.Get()), progress);
    // These four images stay hidden in every case of the table, whatever the switches or the
    // content.
    for (engine::ui::Image* tag : { strip->Image_CurrentPile.Get(), strip->Image_StartPile.Get(),
             strip->Image_EndPile.Get(), strip->Image_Date.Get() })
        EXPECT_FALSE(Shown(tag));
    ASSERT_EQ(strip->ListDate().size(), c.dateText.empty() ? 0u : 1u);
    if (!c.dateText.empty()) {
        engine::Node* tag = strip->ListDate().front().Get();
        EXPECT_EQ(DateText(tag), c.dateText);
        // The date tag stands at the face, which is where the finished line ends: face 200 at
        // scale 10 puts it at x 20.
        EXPECT_NEAR(tag->GetPosition().x, c.finished ? c.finished->y : 0.0f, 1e-3f);
        EXPECT_TRUE(Shown(tag->GetChild(0)->GetComponent<engine::ui::Toggle>()));
        // The toggle must belong to the strip's own group, so a choice on one strip does not
        // affect the tags of another.
        EXPECT_EQ(tag->GetChild(0)->GetComponent<engine::ui::Toggle>()->group(), strip->ToggleGroup_Date.Get());
    }
}

// Length labels sit in the middle of their stretch. In AgainstTheTunnel the drive runs from 1000
// towards 500 with its face at 800: 200 are done between x 100 and 80, label at 90, and 300 remain
// between 80 and 50, label at 65. Content replaces both length labels with a date tag. A repeated
// sub unit keeps the first record, hence face 100 and not 300. A scale of 0 is treated as 1, so x
// equals chainage.
INSTANTIATE_TEST_SUITE_P(Strips, StripTable,
    ::testing::Values(
        StripCase { "FaceAtStart", { Record("TN01-L", 0, 500, 0) }, 10, 1, true, std::nullopt, glm::vec2(0, 50), "",
            0, "剩余500米", 25, "", "" },
        StripCase { "FaceAtEnd", { Record("TN01-L", 0, 500, 500) }, 10, 1, true, glm::vec2(0, 50), std::nullopt,
            "开挖500米", 25, "", 0, "", "" },
        StripCase { "AgainstTheTunnel", { Record("TN01-L", 1000, 500, 800) }, 10, 1, true, glm::vec2(100, 80),
            glm::vec2(80, 50), "开挖200米", 90, "剩余300米", 65, "", "" },
        StripCase { "DateText", { Record("TN01-L", 0, 500, 200, "2026-12-15") }, 10, 1, true, glm::vec2(0, 20),
            glm::vec2(20, 50), "", 0, "", 0, "2026-12-15", "" },
        StripCase { "FaceOutOfRange", { Record("TN01-L", 0, 500, 600) }, 10, 1, false, {}, {}, "", 0, "", 0, "",
            "Tunnel frontest face process_pile is out of range! TN01-L->600" },
        StripCase { "UnknownTunnel", { Record("TN01-L", 0, 500, 100, "", "TN09") }, 10, 1, false, {}, {}, "", 0, "",
            0, "", "Can not find unit project tag in path root! TN09" },
        StripCase { "RepeatedSubUnit", { Record("TN01-L", 0, 500, 100), Record("TN01-L", 0, 500, 300) }, 10, 1,
            true, glm::vec2(0, 10), glm::vec2(10, 50), "开挖100米", 5, "剩余400米", 30, "",
            "Sub unit project is exists! TN01-L" },
        StripCase { "FunctionControlZero", { Record("TN01-L", 0, 500, 100) }, 10, 0, true, std::nullopt,
            std::nullopt, "", 0, "", 0, "", "" },
        StripCase { "ScaleZero", { Record("TN01-L", 0, 50, 20, "", "TN01", 0, 100) }, 0, 1, true, glm::vec2(0, 20),
            glm::vec2(20, 50), "开挖20米", 10, "剩余30米", 35, "", "Gis tunnel scale ratio can not be 0! Fixed to 1." },
        StripCase { "RoundsToThreeDecimals", { Record("TN01-L", 0, 500.5f, 123.4567f) }, 10, 1, true,
            glm::vec2(0, 12.34567f), glm::vec2(12.34567f, 50.05f), "开挖123.457米", 6.172835f, "剩余377.043米",
            31.197835f, "", "" }),
    [](const ::testing::TestParamInfo<StripCase>& info) { return std::string(info.param.name); });

TEST_F(ProgressFixture, BothLinesDrawOverTheGroundWithOneMaterial)
{
    OpenAll();
    SendGroup({ Record("TN01-L", 0, 500, 100) });
    UI_SimTunnelProgress3D* strip = Strip();
    ASSERT_NE(strip, nullptr);
    const auto& finished = strip->LineRenderer_Finished->sharedMaterials;
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0]->GetShader()->Name(), UI_SimTunnelProgress3D::LINE_SHADER);
    // Comparing the whole lists proves that the second line uses the very same material, not just
    // an equal shader.
    EXPECT_EQ(strip->LineRenderer_NotFinished->sharedMaterials, finished);
}

TEST_F(ProgressFixture, AStripOutsideTheTunnelRangeIsDrawnWithItsWarnings)
{
    OpenAll();
    // Both ends lie outside the tunnel's 0 to 1000, which is only logged. A face outside its own
    // sub unit is stricter: FaceOutOfRange in the table draws nothing.
    SendGroup({ Record("TN01-L", -100, 1200, 100) });
    EXPECT_TRUE(log.Has(LogType::Error, "Tunnel sub unit start pile is out of range! TN01-L"));
    EXPECT_TRUE(log.Has(LogType::Error, "Tunnel sub unit end pile is out of range! TN01-L"));
    EXPECT_NE(Strip(), nullptr);
}

TEST_F(ProgressFixture, ARefreshReplacesEveryStrip)
{
    OpenAll();
    SendGroup({ Record("TN01-L", 0, 500, 100), Record("TN01-R", 1000, 500, 900) });
    ASSERT_EQ(StripTags(), (std::vector<std::string> { "TN01-L", "TN01-R" }));
    // The old node is kept so that it can be read after the refresh. No world step runs in
    // between, so it must already be inactive when SendGroup returns.
    engine::Node* old = Strip("TN01-L")->GetNode();
    SendGroup({ Record("TN01-R", 1000, 500, 700) });
    EXPECT_EQ(StripTags(), (std::vector<std::string> { "TN01-R" }));
    EXPECT_FALSE(old->ActiveSelf()) << "gone from the frame at once";
    EXPECT_FLOAT_EQ(Strip("TN01-R")->Data().progressData->process_pile, 700.0f);
}

TEST_F(ProgressFixture, TheFaceButtonRepliesTheUnionAndSubUnitIds)
{
    OpenAll();
    SimTunnelProgressData record = Record("TN01-L", 0, 500, 100);
    // A tunnel id other than 0 is what lets the button take taps. The reply carries the union id
    // and then the sub unit id, so 12 and 34 become "13008#@12#@34".
    record.unit_project_id = 12;
    record.progressData->unit_proj_id_union = 12;
    record.progressData->sub_unit_id = 34;
    SendGroup({ record });
    UI_SimTunnelProgress3D* strip = Strip();
    ASSERT_NE(strip, nullptr);
    engine::Node* button = strip->Button_Forefront->GetNode();
    EXPECT_NEAR(button->GetPosition().x, 10.0f, 1e-3f);
    EXPECT_TRUE(button->GetComponent<engine::ui::Image>()->raycastTarget);
    EXPECT_TRUE(strip->Tweener().IsPlaying());
    strip->Button_Forefront->onClick.Invoke();
    EXPECT_EQ(replies, (std::vector<std::string> { "13008#@12#@34" }));
    // Two quarter-second steps are enough for the running tween to lift the button by more than
    // half a unit.
    StepFor(0.5f);
    EXPECT_GT(button->GetLocalPosition().y, 0.5f) << "the button bobs up";

    SendGroup({ Record("TN01-L", 0, 500, 100) });
    EXPECT_FALSE(Strip()->Button_Forefront->GetNode()->GetComponent<engine::ui::Image>()->raycastTarget)
        << "host progress carries no tunnel id: the button takes no taps";
}

TEST_F(ProgressFixture, HostRefreshMovesTheCameraThenStopsTheAnimationThenDraws)
{
    OpenAll();
    // The order matters: the camera event comes first, the running animation is stopped next, and
    // the new strips are drawn last, so the stop cannot clear them.
    Send(QEventID::APISimRefreshTunnelProgress, QBody(Fixture("sim_progress.json")));
    EXPECT_EQ(trace, (std::vector<std::string> { "19012 TN01", "19023", "9023", "19050 0", "19005" }));
    EXPECT_EQ(StripTags(), (std::vector<std::string> { "TN01-L", "TN01-R" }));
    EXPECT_EQ(Strip("TN01-L")->Text_LengthFinished->text(), "开挖300米");
    EXPECT_EQ(Strip("TN01-R")->Text_LengthNotFinished->text(), "剩余250米");
    EXPECT_EQ(Strip("TN01-R")->Data().unit_project_id, 0);

    trace.clear();
    // Empty text and broken JSON must be rejected before any of the recorded events goes out.
    // Otherwise a bad message would already have moved the camera or stopped a play.
    Send(QEventID::APISimRefreshTunnelProgress, QBody(std::string()));
    EXPECT_TRUE(log.Has(LogType::Error, "APISimRefreshTunnelProgress dataStr is null or empty!"));
    Send(QEventID::APISimRefreshTunnelProgress, QBody(std::string("{not json")));
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(StripTags().size(), 2u) << "bad input leaves the strips";
}

TEST_F(ProgressFixture, SwitchesRedrawTheStripsAndTheLanguageRedrawsTheLabels)
{
    OpenAll();
    SendGroup({ Record("TN01-L", 0, 500, 100) });
    // The switches are separate bits: progress is 1 and rock is 2. The value goes from 1 to 3
    // here, then through 2 to 0, and the last switch brings it back to 1. Strip() is fetched anew
    // after each event because a switch redraws the strips and replaces the panels.
    Send(QEventID::ShowGisTunnelRock, QBody(1));
    EXPECT_EQ(strips->FunctionControl(), 3);
    EXPECT_TRUE(Shown(Strip()->LengthFinished.Get()));
    Send(QEventID::ShowGisTunnelProgress, QBody(0));
    Send(QEventID::ShowGisTunnelRock, QBody(0));
    EXPECT_EQ(strips->FunctionControl(), 0);
    EXPECT_FALSE(Shown(Strip()->LengthFinished.Get()));
    Send(QEventID::ShowGisTunnelProgress, QBody(1));
    EXPECT_TRUE(Shown(Strip()->LengthFinished.Get()));
    // The rock text has a flag of its own and does not change the function control bits.
    Send(QEventID::ShowGisTunnelRockText, QBody(0));
    EXPECT_FALSE(strips->ShowRockLevelText());
    EXPECT_FALSE(Shown(Strip()->Text_RockLevel.Get()));
}

// ---- mends -------------------------------------------------------------------------------

TEST_F(ProgressFixture, RemovingStripsBeforeTheStripModelArrivesKeepsItsLoad)
{
    CreateManager();
    strips = AddPresent<SimTunnelProgressPresent>("SimTunnelProgressModule");
    FinishConditions(strips);
    Send(QEventID::OnSimStructurePresentInit);
    // One load is under way at this point. The reset that follows may remove strips but must not
    // cancel this load, or the present would never become enabled and later groups would draw
    // nothing.
    ASSERT_EQ(loader->pending.size(), 1u);
    Send(QEventID::ResetGisTunnelProgress);
    ASSERT_EQ(loader->pending.size(), 1u) << "the strip model is still on its way";
    Finish();
    EXPECT_TRUE(strips->bEnabled());
    SendGroup({ Record("TN01-L", 0, 500, 100) });
    EXPECT_NE(Strip(), nullptr);
}

TEST_F(ProgressFixture, APathWithoutTwoLineSamplesIsSkipped)
{
    // The short path has to be added before OpenAll passes on the scene data. Its record is sent
    // first, which shows that skipping it does not end the loop over the remaining records.
    AddTunnel("TN02", 1, 50.0f);
    OpenAll();
    SendGroup({ Record("TN02-L", 0, 500, 100, "", "TN02"), Record("TN01-L", 0, 500, 100) });
    EXPECT_TRUE(log.Has(LogType::Error, "Tunnel path has less than two line points! TN02->TN02-L")) << log.Dump();
    EXPECT_EQ(StripTags(), (std::vector<std::string> { "TN01-L" }));
}

TEST_F(ProgressFixture, ResetForgetsTheGroupSoSwitchesDrawNothingAgain)
{
    OpenAll();
    SendGroup({ Record("TN01-L", 0, 500, 100) });
    engine::Node* first = Strip()->GetNode();
    // The language change rebuilds the strips from the stored group, so the node differs from the
    // first one although the data is the same.
    QMsgCenter::Instance()->SendEvent(QEventIDLocalization::OnSystemLanguageChanged, QBody(LanguageId::English), 0);
    ASSERT_NE(Strip(), nullptr);
    EXPECT_NE(Strip()->GetNode(), first) << "a language change draws the strips again";
    Send(QEventID::ResetGisTunnelProgress);
    EXPECT_TRUE(StripTags().empty());
    EXPECT_EQ(strips->Data(), nullptr);
    // After the reset there is no stored group. Switching off and on and changing the language all
    // try to redraw, and each must find nothing to draw.
    Send(QEventID::ShowGisTunnelProgress, QBody(0));
    Send(QEventID::ShowGisTunnelProgress, QBody(1));
    QMsgCenter::Instance()->SendEvent(QEventIDLocalization::OnSystemLanguageChanged, QBody(LanguageId::English), 0);
    EXPECT_TRUE(StripTags().empty());
    SendGroup({ Record("TN01-L", 0, 500, 100) });
    EXPECT_EQ(StripTags().size(), 1u) << "a refresh draws as before";
}

// ---- standing date labels ------------------------------------------------------------------

TEST_F(ProgressFixture, DateLabelsStandOnlyWhileSwitchedOn)
{
    OpenAll();
    // A label comes from a strip that is being removed, not from one being drawn. That is why a
    // strip with content is sent and then replaced by an empty group; with the switch off nothing
    // may remain.
    SendGroup({ Record("TN01-L", 0, 500, 100, "2026-12-01") });
    SendGroup({});
    EXPECT_TRUE(dates->ListPanel().empty()) << "switched off: a disposed strip leaves nothing";
    Send(QEventID::SimSetTunnelDatePanel3DEnabled, QBody(1));
    SendGroup({ Record("TN01-L", 0, 500, 100, "2026-12-01") });
    // Replacing the strip leaves its date behind as a label at the old face, chainage 100 or x 10.
    // The new strip at 200 has no content yet.
    SendGroup({ Record("TN01-L", 0, 500, 200) });
    ASSERT_EQ(LabelTexts(), (std::vector<std::string> { "2026-12-01" }));
    UI_SimTunnelProgressDate3D* label = dates->ListPanel().front().Get();
    EXPECT_NEAR(label->GetNode()->GetPosition().x, 10.0f, 1e-3f);
    EXPECT_FLOAT_EQ(label->GetNode()->GetLocalScale().x, 0.12f) << "the label model's scale times the scene's";
    // The strip removed here has no content, so it only logs a warning and the earlier label
    // stays. Labels go when they are cleared explicitly.
    SendGroup({});
    EXPECT_TRUE(log.Has(LogType::Warning, "SimSaveTunnelDatePanel3D content is null or empty!"));
    EXPECT_EQ(LabelTexts().size(), 1u);
    Send(QEventID::SimClearTunnelDatePanel3D);
    EXPECT_TRUE(dates->ListPanel().empty());
}

// ---- step animation ----------------------------------------------------------------------

struct StepFixture : ProgressFixture {
    // One sub unit of a play message. The timeline keeps pairs of time and content in list order,
    // and that order matters because steps and faces are derived from it.
    struct Sub {
        std::string tag;
        float start, end;
        std::vector<std::pair<int, std::string>> timeline;
    };
    // Writes the JSON of a play message for tunnel TN01, with sub unit ids counted from 1. Every
    // timeline entry claims a face of 999, outside all sub units used here, so a test would notice
    // if the host's value were used instead of the computed one. It is static so that
    // StepWithBuildings can call it without deriving from this fixture.
    static std::string Play(const std::vector<Sub>& subs)
    {
        nlohmann::json details = nlohmann::json::array();
        int id = 1;
        for (const Sub& sub : subs) {
            nlohmann::json timeline = nlohmann::json::array();
            for (const auto& [time, content] : sub.timeline)
                timeline.push_back({ { "time", time }, { "process_pile", 999 }, { "content", content } });
            details.push_back({ { "sub_unit_id", id++ }, { "sub_unit_tag", sub.tag },
                { "sub_unit_pile_start", sub.start }, { "sub_unit_pile_end", sub.end }, { "process_pile", 0 },
                { "timeline_details", timeline } });
        }
        nlohmann::json tunnel = { { "unit_project_tag", "TN01" }, { "unit_pile_start", 0 },
            { "unit_pile_end", 1000 }, { "sub_unit_details", details } };
        return nlohmann::json({ { "result", nlohmann::json::array({ tunnel }) } }).dump();
    }
    void SendPlay(const std::string& json) { Send(QEventID::APISimPlayStepAnimation, QBody(json)); }
    // Returns -1 when the sub unit has no strip in the current step, a value no test uses as a
    // chainage.
    float Face(const std::string& tag) const
    {
        UI_SimTunnelProgress3D* strip = Strip(tag);
        return strip ? strip->Data().progressData->process_pile : -1.0f;
    }
    std::string Content(const std::string& tag) const
    {
        UI_SimTunnelProgress3D* strip = Strip(tag);
        return strip ? strip->Data().progressData->content : "?";
    }
    void OpenWithInterval(float interval)
    {
        // The interval must be written before OpenAll, since the present takes it from the config
        // that arrives with the conditions.
        config->stepAnimationIntervalTime = interval;
        OpenAll();
        EXPECT_FLOAT_EQ(steps->StepAnimationIntervalTime(), interval);
    }
};

TEST_F(StepFixture, DistinctTimesBecomeStepsInTheOrderTheyFirstOccur)
{
    OpenWithInterval(1.0f);
    // The first sub unit contributes times 1 and 2, the second adds only 3, which makes three
    // steps. In step 0 only TN01-L has an entry, in step 1 both do, and in step 2 only TN01-R is
    // left.
    SendPlay(Play({ { "TN01-L", 0, 500, { { 1, "t1" }, { 2, "t2" } } },
        { "TN01-R", 1000, 500, { { 2, "t2" }, { 3, "t3" } } } }));
    EXPECT_EQ(trace, (std::vector<std::string> { "19012 TN01", "9023", "19050 0", "19050 1", "19005" }));
    EXPECT_EQ(replies, (std::vector<std::string> { "11102#@0" }));
    EXPECT_EQ(StripTags(), (std::vector<std::string> { "TN01-L" }));
    EXPECT_EQ(steps->ListSimStepAnimationPresentData().size(), 2u);
    StepFor(0.5f);
    EXPECT_EQ(replies.size(), 1u);
    StepFor(0.5f);
    EXPECT_EQ(replies, (std::vector<std::string> { "11102#@0", "11102#@1" }));
    EXPECT_EQ(StripTags(), (std::vector<std::string> { "TN01-L", "TN01-R" }));
    EXPECT_EQ(Content("TN01-R"), "t2");
    StepFor(1.0f);
    EXPECT_EQ(StripTags(), (std::vector<std::string> { "TN01-R" }));
    EXPECT_EQ(Content("TN01-R"), "t3");
    // The last step also lasts a full interval. Only then does 11103 follow, and the strips and
    // labels are removed with it.
    StepFor(1.0f);
    EXPECT_EQ(replies, (std::vector<std::string> { "11102#@0", "11102#@1", "11102#@2", "11103" }));
    EXPECT_TRUE(StripTags().empty());
    EXPECT_TRUE(dates->ListPanel().empty());
    EXPECT_FALSE(steps->IsPlaying());
    EXPECT_NE(steps->Data(), nullptr) << "the played group stays";
}

TEST_F(StepFixture, AnEarlierTimeListedLaterPlaysLater)
{
    OpenWithInterval(1.0f);
    // Times are keys, not a sort order. Time 2 is listed first and becomes step 0, and the faces
    // follow the list as well: 100 for the first entry and 200 for the second.
    SendPlay(Play({ { "TN01-L", 100, 200, { { 2, "t2" }, { 1, "t1" } } } }));
    EXPECT_EQ(Content("TN01-L"), "t2");
    EXPECT_FLOAT_EQ(Face("TN01-L"), 100.0f);
    StepFor(1.0f);
    EXPECT_EQ(Content("TN01-L"), "t1");
    EXPECT_FLOAT_EQ(Face("TN01-L"), 200.0f);
}

TEST_F(StepFixture, FacesAreSpacedEvenlyWhateverTheHostSent)
{
    OpenWithInterval(1.0f);
    // Three entries over 100 to 200 are placed at the start, the middle and the end: 100, 150,
    // 200. The face of 999 in the message has no effect.
    SendPlay(Play({ { "TN01-L", 100, 200, { { 1, "a" }, { 2, "b" }, { 3, "c" } } },
        { "TN01-R", 300, 400, { { 1, "one" } } } }));
    EXPECT_FLOAT_EQ(Face("TN01-L"), 100.0f);
    EXPECT_FLOAT_EQ(Face("TN01-R"), 300.0f) << "a single entry stands at the start";
    StepFor(1.0f);
    EXPECT_FLOAT_EQ(Face("TN01-L"), 150.0f);
    StepFor(1.0f);
    EXPECT_FLOAT_EQ(Face("TN01-L"), 200.0f);
}

TEST_F(StepFixture, TwoEntriesOfOneTimeKeepTheLater)
{
    OpenWithInterval(1.0f);
    // Both entries fall into one step. Faces are assigned before the duplicate is dropped, so A
    // gets 100 and B gets 200; B replaces A and brings its own face along. With a single step the
    // play ends after one interval.
    SendPlay(Play({ { "TN01-L", 100, 200, { { 1, "A" }, { 1, "B" } } } }));
    EXPECT_TRUE(log.Has(LogType::Info, "SimTunnelProgressData is exists! TN01-L"));
    EXPECT_EQ(Content("TN01-L"), "B");
    EXPECT_FLOAT_EQ(Face("TN01-L"), 200.0f);
    StepFor(1.0f);
    EXPECT_EQ(replies, (std::vector<std::string> { "11102#@0", "11103" }));
}

TEST_F(StepFixture, AStopMidPlayRemovesEverythingAtOnceWithoutAReply)
{
    OpenWithInterval(1.0f);
    SendPlay(Play({ { "TN01-L", 0, 500, { { 1, "d1" }, { 2, "d2" }, { 3, "d3" } } } }));
    StepFor(1.0f);
    ASSERT_EQ(LabelTexts(), (std::vector<std::string> { "d1" }));
    // Both nodes are taken before the stop and read again without a world step, so they must be
    // inactive as soon as the event returns.
    engine::Node* strip = Strip()->GetNode();
    engine::Node* label = dates->ListPanel().front()->GetNode();
    Send(QEventID::APISimStopStepAnimation);
    EXPECT_TRUE(StripTags().empty());
    EXPECT_TRUE(dates->ListPanel().empty());
    EXPECT_FALSE(strip->ActiveSelf());
    EXPECT_FALSE(label->ActiveSelf());
    // Three seconds cover more than the rest of the play. A timer that survived the stop would
    // show up here as another 11102 or as 11103.
    StepFor(3.0f);
    EXPECT_EQ(replies, (std::vector<std::string> { "11102#@0", "11102#@1" }));
    EXPECT_TRUE(StripTags().empty());
}

TEST_F(StepFixture, ANewPlayStopsTheOldOneSilently)
{
    OpenWithInterval(1.0f);
    SendPlay(Play({ { "TN01-L", 0, 500, { { 1, "a" }, { 2, "b" }, { 3, "c" } } } }));
    StepFor(1.0f);
    // Step replies count from 0 by position, not by time, so times 5 and 6 report as 0 and 1. The
    // interrupted play sends no 11103, and the only one in the list belongs to the new play.
    SendPlay(Play({ { "TN01-R", 1000, 500, { { 5, "x" }, { 6, "y" } } } }));
    EXPECT_EQ(StripTags(), (std::vector<std::string> { "TN01-R" }));
    EXPECT_TRUE(dates->ListPanel().empty()) << "the old play's labels went with it";
    StepFor(2.0f);
    EXPECT_EQ(replies, (std::vector<std::string> { "11102#@0", "11102#@1", "11102#@0", "11102#@1", "11103" }));
}

TEST_F(StepFixture, AnIntervalOfZeroShowsEachStepForOneFrame)
{
    OpenWithInterval(0.0f);
    SendPlay(Play({ { "TN01-L", 0, 500, { { 1, "a" }, { 2, "b" }, { 3, "c" } } } }));
    EXPECT_EQ(replies.size(), 1u);
    // Each world step moves on by exactly one step instead of running through the whole play.
    // Frames 1 and 2 bring replies for steps 1 and 2, and frame 3 brings the end, four replies in
    // total.
    for (size_t frame = 1; frame <= 3; ++frame) {
        world.Step(0.25f);
        EXPECT_EQ(replies.size(), frame + 1) << frame;
    }
    EXPECT_EQ(replies.back(), "11103");
}

TEST_F(StepFixture, TheDateTrailGrowsByOneLabelPerStep)
{
    OpenWithInterval(1.0f);
    SendPlay(Play({ { "TN01-L", 0, 500, { { 1, "d1" }, { 2, "d2" }, { 3, "d3" } } } }));
    // The first step has no predecessor, so there is no label yet. Each change of step removes a
    // strip and leaves its content as a label; d3 never becomes one because the end clears the
    // trail.
    EXPECT_TRUE(LabelTexts().empty());
    StepFor(1.0f);
    EXPECT_EQ(LabelTexts(), (std::vector<std::string> { "d1" }));
    StepFor(1.0f);
    EXPECT_EQ(LabelTexts(), (std::vector<std::string> { "d1", "d2" }));
    // Three entries over 0 to 500 put the second face at 250, which is x 25 at scale 10.
    EXPECT_NEAR(dates->ListPanel()[1]->GetNode()->GetPosition().x, 25.0f, 1e-3f);
    StepFor(1.0f);
    EXPECT_TRUE(LabelTexts().empty()) << "the end removes the trail";
}

TEST_F(StepFixture, BeforeTheConfigurationTheIntervalIsTwoSeconds)
{
    // No conditions are finished in this test, so no config has arrived and no strips are drawn.
    // The steps still run and reply, because the timing depends only on the step present.
    CreateManager();
    steps = AddPresent<SimStepAnimationPresent>("SimStepAnimationModule");
    strips = AddPresent<SimTunnelProgressPresent>("SimTunnelProgressModule");
    EXPECT_FLOAT_EQ(steps->StepAnimationIntervalTime(), 2.0f);
    SendPlay(Play({ { "TN01-L", 0, 500, { { 1, "a" }, { 2, "b" } } } }));
    // Seven quarter steps stay just short of the two seconds, and the eighth reaches them.
    StepFor(1.75f);
    EXPECT_EQ(replies, (std::vector<std::string> { "11102#@0" }));
    StepFor(0.25f);
    EXPECT_EQ(replies, (std::vector<std::string> { "11102#@0", "11102#@1" }));
}

TEST_F(StepFixture, BadInputStartsNothingAndNoSubUnitsEndsAtOnce)
{
    OpenWithInterval(1.0f);
    SendPlay(Play({ { "TN01-L", 0, 500, { { 1, "a" }, { 2, "b" } } } }));
    trace.clear();
    // Both messages are rejected before the running play is touched, so trace stays empty and the
    // play continues.
    SendPlay("");
    SendPlay("[1,2");
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(steps->IsPlaying()) << "the running play goes on";
    SendPlay(R"({"result":[{"unit_project_tag":"TN01","sub_unit_details":[]}]})");
    // The first four entries are the usual start, which also stops the old play. With no steps
    // there is no 19005, and the closing pair "9023" and "19050 0" follows at once. For the same
    // reason the replies gain 11103 but no second 11102.
    EXPECT_EQ(trace, (std::vector<std::string> { "19012 TN01", "9023", "19050 0", "19050 1", "9023", "19050 0" }));
    EXPECT_EQ(replies, (std::vector<std::string> { "11102#@0", "11103" }));
    EXPECT_FALSE(steps->IsPlaying());
}

// ---- with the ready-made buildings ---------------------------------------------------------

struct StepWithBuildings : simtest::SimBuildingsFixture {
    SimPrefabBuildingPresent* buildings = nullptr;
    SimTunnelProgressPresent* strips = nullptr;
    SimTunnelProgressDate3DPresent* dates = nullptr;
    SimStepAnimationPresent* steps = nullptr;

    // Builds the same TN01 path as ProgressFixture, by hand because this fixture has another base.
    // The scene result and the interval are filled in before the first Condition call.
    void SetUp() override
    {
        SimBuildingsFixture::SetUp();
        for (const char* name : { "UI_SimTunnelProgress3D", "UI_SimTunnelProgressDate3D" })
            loader->prefabs[name] = [name](engine::World& w) { return paneltest::BuildSamplePrefab(w, name); };
        AddSteps(99, "", 3);
        result->globalScale = 10.0f;
        world.CreateNode("TN01", world.CreateNode("PathRoot"));
        auto tunnel = std::make_shared<QuerySimStructureData>();
        tunnel->unit_project_tag = "TN01";
        for (int i = 0; i < 11; ++i)
            tunnel->listPathLineRenderer.push_back({ float(i) * 10.0f, 0.0f, 0.0f });
        result->simStructureData.push_back(tunnel);
        config->stepAnimationIntervalTime = 1.0f;
        buildings = AddPresent<SimPrefabBuildingPresent>("SimPrefabBuildingModule");
        Condition(buildings);
        strips = AddPresent<SimTunnelProgressPresent>("SimTunnelProgressModule");
        dates = AddPresent<SimTunnelProgressDate3DPresent>("SimTunnelProgressDate3DModule");
        steps = AddPresent<SimStepAnimationPresent>("SimStepAnimationModule");
        for (QViewModulePresentBase* present : std::initializer_list<QViewModulePresentBase*> { strips, dates, steps }) {
            Condition(present);
            // The tunnel presents get this condition in addition to those from Condition; the
            // buildings present is set up without it.
            present->OnViewInternalConditionFinished(InternalConditionType::SIM_TEMPLATE_PATH_LOADED, true, QBody());
        }
        Send(QEventID::OnSimStructurePresentInit);
        Finish();
    }
    // Layers of PB01, PB02 and PB03 in that order. In the test below 12 goes with a shown building
    // and 10 with a hidden one.
    std::vector<int> Layers() const
    {
        std::vector<int> out;
        for (const char* tag : { "PB01", "PB02", "PB03" })
            out.push_back(buildings->Root()->FindChild(tag)->GetLayer());
        return out;
    }
};

TEST_F(StepWithBuildings, AStopMidPlayShowsTheReadyMadeBuildings)
{
    ASSERT_NE(buildings->Root(), nullptr) << log.Dump();
    ASSERT_TRUE(strips->bEnabled()) << log.Dump();
    Send(QEventID::APISimShowPrefabBuilding, QBody(1));
    Send(QEventID::APISimPlayPrefabBuildingAnimation, QBody(std::string("PB01#@99")));
    EXPECT_EQ(Layers(), (std::vector<int> { 12, 10, 10 })) << "the others hide while PB01 plays";
    // The step play starts while the building animation still has two buildings hidden, so the
    // stop has to put both features back in order.
    Send(QEventID::APISimPlayStepAnimation,
        QBody(StepFixture::Play({ { "TN01-L", 0, 500, { { 1, "d1" }, { 2, "d2" }, { 3, "d3" } } } })));
    // One interval leads to step 1: one strip is drawn, and the strip of step 0 has left one
    // label.
    StepSeconds(1.0f);
    ASSERT_EQ(strips->DictPanel3D().size(), 1u);
    ASSERT_EQ(dates->ListPanel().size(), 1u);
    trace.clear();
    Send(QEventID::APISimStopStepAnimation);
    EXPECT_TRUE(strips->DictPanel3D().empty());
    EXPECT_TRUE(dates->ListPanel().empty());
    EXPECT_EQ(Layers(), (std::vector<int> { 12, 12, 12 }));
    // Far longer than the remaining steps, so a late end reply from any surviving timer would be
    // caught.
    StepSeconds(20.0f);
    EXPECT_TRUE(Sent("11103").empty()) << "a stop replies nothing";
}

// ---- progress from the back end ----------------------------------------------------------

struct BackendProgress : ProgressFixture {
    simtest::FakeHttp* http = nullptr;
    SimManager* sim = nullptr;

    // The fake client is made current and the URL prefix is set before the managers are created,
    // so requests from either manager reach the fake. TN02 gets a valid path, so its absence from
    // the strips can only come from the missing sub units.
    void SetUp() override
    {
        ProgressFixture::SetUp();
        http = world.CreateNode("Http")->AddComponent<simtest::FakeHttp>();
        IXHttpClient::SetCurrent(http);
        SystemManager::URL_PREFIX_CONFIG = simtest::SimFixture::kRoot;
        sim = root->CreateManager<SimManager>();
        root->CreateManager<RequestManager>();
        AddTunnel("TN02", 11, 50.0f);
    }
    // Answers the request whose address Find matches to end, and returns false if there is none or
    // it is a post. The callback is copied before it runs, so it stays valid even if its handler
    // sends further requests through the same fake.
    bool AnswerGet(const std::string& end, const std::string& text)
    {
        simtest::FakeHttp::Call* call = http->Find(end);
        if (!call || call->post)
            return false;
        auto ok = call->ok;
        ok(QBody(text));
        return true;
    }
};

TEST_F(BackendProgress, SubUnitsOfTheSampleBackEndGetStripsAndATunnelWithoutIsLogged)
{
    Send(QEventID::InitManagerConfig, std::string(simtest::SimFixture::kRoot));
    Send(QEventID::SetUserData, std::string(R"({"userid":"u1","organ_node":3,"account_id":7})"));
    Send(QEventID::InitializeSim, std::string("12"));
    // Both configuration requests have to be answered in this order before progress is requested;
    // AnswerGet fails the test here if either one was never sent.
    ASSERT_TRUE(AnswerGet("config_sim_common.json", R"({"viewConfig":"view_sim.json"})"));
    ASSERT_TRUE(AnswerGet("config_predict_tunnel_rocklevel_color.json", R"({"RockLevelColor":[]})"));
    OpenAll(false);
    Send(QEventID::RequestSimTunnelProgress);
    simtest::FakeHttp::Call* call = http->Find("?op=QueryNavigationSimTunnelWithSub");
    ASSERT_NE(call, nullptr);
    // This callback receives a parsed response object, not raw text as in AnswerGet, so the sample
    // JSON goes through ReadJson first.
    auto answer = std::make_shared<QueryNavigationSimTunnelWithSubResponse>();
    answer->ReadJson(nlohmann::json::parse(
        simtest::ReadText(std::string(CV_SAMPLE_BACKEND_FIXTURES) + "/QueryNavigationSimTunnelWithSub.json")));
    auto ok = call->ok;
    ok(QBody(answer));
    EXPECT_TRUE(log.Has(LogType::Error, "Tunnel unit project has no sub unit projects! TN02"));
    EXPECT_EQ(StripTags(), (std::vector<std::string> { "TN01-L", "TN01-R" })) << log.Dump();
    // Progress from the back end carries a real tunnel id, unlike host progress where it is 0. The
    // face button therefore takes taps, and its reply names tunnel 1205 and sub unit 2.
    EXPECT_EQ(Strip("TN01-L")->Data().unit_project_id, 1205);
    EXPECT_TRUE(Strip("TN01-L")->Button_Forefront->GetNode()->GetComponent<engine::ui::Image>()->raycastTarget);
    Strip("TN01-R")->Button_Forefront->onClick.Invoke();
    EXPECT_EQ(replies, (std::vector<std::string> { "13008#@1205#@2" }));
}

} // namespace
