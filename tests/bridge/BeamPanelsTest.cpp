// The beam yard's side panel, picking with its info panels and the steel check, on the whole
// opening road with the sample panels.

#include "BIMBeamFixture.h"

#include "bridge/BIMBeam2DUIPresent.h"
#include "bridge/BIMBeamInfoModule.h"
#include "bridge/BIMBeamInfoPresent.h"
#include "bridge/BIMBeamSteelPresent.h"

#include "modelgen/PipeHighlightableObject.h"

#include "services/ServicesClasses.h"
#include "services/camera/CameraControllerData.h"

#include "engine/ClassRegistry.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"

#include <nlohmann/json.hpp>

using beamtest::BeamFixture;

namespace {

// Extends the beam fixture so a test can act as a user would: Tap hands a node to the picker,
// Press clicks a panel button by its caption, and Lines, Buttons and LastReply read back what was
// shown or sent. The accessors look the view parts up afresh on each call, so they need an opened
// road first.
struct BeamPanelsFixture : BeamFixture {
    // One "on" or "off" per SetCameraEnabled event, oldest first. Events sent while the road opens
    // land here too, so a test that compares the whole list clears it first.
    std::vector<std::string> cameraSwitches;
    engine::Node* checkCamera = nullptr;

    void SetUp() override
    {
        BeamFixture::SetUp();
        services::RegisterServicesClasses();
        // Copies carry registered components only: with the outline registered, a copy of an
        // outlined beam would carry it.
        engine::ClassRegistry::Instance().Register<modelgen::PipeHighlightableObject, engine::Component>(
            "PipeHighlightableObject");
        // The lambda copies the name pointer because the loader runs it long after the loop
        // variable is gone; the literals it points to live for the whole program.
        for (const char* name : { "UI_BIMBeam", "UI_CheckMode" })
            loader->prefabs[name] = [name](engine::World& w) { return paneltest::BuildSamplePrefab(w, name); };
        // A beam with a mesh of its own, so the check's copy has a material to turn see-through.
        loader->prefabs["YZL_N_25_7"] = [](engine::World& w) {
            engine::Node* beam = w.CreateNode("YZL_N_25_7");
            auto* renderer = beam->AddComponent<engine::MeshRenderer>();
            auto material = engine::Material::Create("Pipeline/Lit");
            material->name = "Concrete";
            renderer->sharedMaterials = { material };
            return beam;
        };
        loader->prefabs["YZL_N_25_1"] = [](engine::World& w) { return w.CreateNode("YZL_N_25_1"); };
        // The copy and the steel model are expected on layer 13, so the name has to be in place
        // before a check starts.
        world.SetLayerName(13, "Check");
        // The steel check stops with an error when it finds no usable check camera, so this node
        // has to exist for the normal path; one test switches it off to force that error.
        checkCamera = world.CreateNode("CheckCamera");
        checkCamera->AddComponent<engine::Camera>();
        QMsgCenter::Instance()->RegisterEvent(QEventIDCamera::SetCameraEnabled,
            OnEvent::Make(this, "8015", [this](int, QMsg* msg) {
                auto* data = msg->Body.As<CameraEnabledData>();
                // A message without camera data is recorded as "off", the same as an explicit
                // disable.
                cameraSwitches.push_back(data && data->enabled ? "on" : "off");
            }));
    }
    // Passing true includes inactive nodes, which matters because panels are looked up while they
    // are hidden.
    template <class T> T* Find() const { return root->RootView()->GetComponentInChildren<T>(true); }
    UI_BIMBeam* Panel() const { return Find<BIMBeam2DUIPresent>()->Panel(); }
    BIMBeamInfoModule* Picker() const { return Find<BIMBeamInfoModule>(); }
    BIMBeamSteelPresent* Steel() const { return Find<BIMBeamSteelPresent>(); }
    UI_BeamInfo* BeamInfo() const { return Find<BIMBeamInfoPresent>()->PanelBeamInfo(); }
    UI_BedInfo* BedInfo() const { return Find<BIMBeamInfoPresent>()->PanelBedInfo(); }
    // Scans the present's map from model to piece and returns the first model whose piece has this
    // serial, or null when there is none. Callers must check for null before using the node.
    engine::Node* Model(const std::string& serial) const
    {
        for (const auto& [model, piece] : *Present()->BeamModels())
            if (piece.daily_progress_info_serial == serial)
                return model.Get();
        return nullptr;
    }
    // Skips the ray itself: just the node of the hit is filled in, so the picker's choice between
    // beam and bed rests on the node alone.
    void Tap(engine::Node* node)
    {
        engine::RaycastHit hit;
        hit.node = node;
        Picker()->HitUnit(hit);
    }
    // Reads the direct children in order and skips inactive ones, so rows a panel has hidden are
    // not counted. An index into the result is therefore a position among the visible lines.
    static std::vector<std::string> Lines(UI_UnitInfoBase* panel)
    {
        std::vector<std::string> lines;
        for (engine::Node* child : panel->LayoutGroup_Content->GetNode()->Children())
            if (auto* text = child->GetComponent<engine::ui::Text>(); text && child->ActiveSelf())
                lines.push_back(text->text());
        return lines;
    }
    // The function buttons shown, by caption, and the button of a caption.
    static std::vector<engine::ui::Button*> FunctionButtons(UI_UnitInfoBase* panel)
    {
        std::vector<engine::ui::Button*> buttons;
        for (engine::Node* child : panel->LayoutGroup_InfoBG->GetNode()->Children())
            if (auto* button = child->GetComponent<engine::ui::Button>();
                button && child->ActiveSelf() && button != panel->Button_Function.Get())
                buttons.push_back(button);
        return buttons;
    }
    static std::string Caption(engine::ui::Button* button)
    {
        auto* text = button->GetNode()->GetComponentInChildren<engine::ui::Text>(true);
        // A button without a text gives an empty caption instead of a crash, so it shows up as an
        // extra entry in Buttons.
        return text ? text->text() : std::string();
    }
    static std::vector<std::string> Buttons(UI_UnitInfoBase* panel)
    {
        std::vector<std::string> captions;
        for (engine::ui::Button* button : FunctionButtons(panel))
            captions.push_back(Caption(button));
        return captions;
    }
    // Clicks the first visible button with this caption. A missing caption marks the test as
    // failed but does not stop it.
    void Press(UI_UnitInfoBase* panel, const std::string& caption)
    {
        for (engine::ui::Button* button : FunctionButtons(panel))
            if (Caption(button) == caption) {
                button->onClick.Invoke();
                // Leaves right after the click, since the handler may hide or rebuild the buttons
                // that the loop would go on to read.
                return;
            }
        ADD_FAILURE() << "no button " << caption;
    }
    // Searches from the newest reply back, so an earlier reply with the same number does not hide
    // the latest. For number "4002" the prefix is "4002#@", and the text after those 4 + 2
    // characters is returned. No match gives an empty string, which Keys cannot parse.
    std::string LastReply(const std::string& number) const
    {
        for (auto it = replies.rbegin(); it != replies.rend(); ++it)
            if (it->rfind(number + "#@", 0) == 0)
                return it->substr(number.size() + 2);
        return {};
    }
    static std::vector<std::string> Keys(const std::string& json)
    {
        std::vector<std::string> keys;
        // The ordered variant keeps the keys as they stand in the text; the plain json type would
        // sort them, and the checks on the first, ninth and last key would mean nothing.
        const nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(json);
        for (auto it = parsed.begin(); it != parsed.end(); ++it)
            keys.push_back(it.key());
        return keys;
    }
    // Picks the beam and starts its steel check through the panel's button.
    void StartCheck(const std::string& serial)
    {
        Tap(Model(serial));
        // A failed ASSERT here leaves just this helper; the calling test carries on with its own
        // checks.
        ASSERT_NE(BeamInfo(), nullptr);
        Press(BeamInfo(), "查看钢筋模型");
    }
};

TEST_F(BeamPanelsFixture, PanelShowsTheYardFiguresAndOnlyTheStorageOfTheFirstPiecesLength)
{
    Send(QEventID::InitBIMBeam, std::string("BY01"));
    // Answers must follow the order in which the road asks: each ASSERT also proves that the
    // request was already waiting when its answer came.
    ASSERT_TRUE(http->Answer("config_beam_BY01.json", beamtest::SampleConfig("config_beam_BY01.json")));
    ASSERT_TRUE(http->Answer("view_beam.json", beamtest::SampleConfig("view_beam.json")));
    ASSERT_TRUE(http->Answer(BIMBeamManager::PIECE_INFO_FILE,
        R"({"result":[{"daily_progress_info_serial":"S-20","daily_progress_info_type":"预制梁",
           "wisdom_beam_piece_position":2,"daily_progress_info_length":"30","wisdom_beam_piece_status":7,
           "daily_progress_info_cl_num":"CL01"}]})"));
    ASSERT_TRUE(http->Answer(BIMBeamManager::FIELD_PIECE_STAT_FILE, beamtest::SampleConfig(BIMBeamManager::FIELD_PIECE_STAT_FILE)));
    Send(QEventID::OnChangeSceneSuccess, QBody(SceneType::BIMBeam));
    Finish();
    Finish();
    UI_BIMBeam* panel = Panel();
    ASSERT_NE(panel, nullptr) << log.Dump();
    EXPECT_EQ(panel->Text_Manufacture->text(), "预制总量：120片");
    EXPECT_EQ(panel->Text_Store->text(), "存梁总量：60片");
    std::vector<std::string> shown;
    // Entries also holds toggles that are switched off, so the active flag decides what counts as
    // shown. With a single piece of length 30, the storage entry left is the one for 30m.
    for (auto [toggle, location] : panel->Entries())
        if (toggle->GetNode()->ActiveSelf())
            shown.push_back(location->projectName);
    EXPECT_EQ(shown, (std::vector<std::string> { "制梁区", "存梁区 30m" }));
    EXPECT_FALSE(panel->Button_Progress->GetNode()->ActiveSelf());
    EXPECT_FALSE(panel->Toggle_FullScreen->GetNode()->ActiveSelf());
}

TEST_F(BeamPanelsFixture, BeamPanelLinesAndButtonsFollowTheStatus)
{
    Open();
    struct Row {
        int status;
        size_t lines;
        bool steelButton;
    };
    // Every row gets the same three dates, so a different line count can come from the status
    // alone. Status 1, for example, gives six lines and no steel button, while status 0 gives five
    // lines and both buttons.
    for (Row row : { Row { 0, 5, true }, Row { 1, 6, false }, Row { 4, 6, true }, Row { 7, 6, true }, Row { 8, 5, true } }) {
        auto data = std::make_shared<UI_BeamInfoData>();
        data->unitTransform = Model("S-11");
        data->result.daily_progress_info_serial = "S-11";
        data->result.daily_progress_info_type = "预制梁";
        data->result.wisdom_beam_piece_status = BeamState(row.status);
        data->result.daily_progress_info_yh = "2024-05-01";
        data->result.daily_progress_info_bz = "2024-04-01";
        data->result.daily_progress_info_cl = "2024-06-01";
        // The event goes out again for each row without closing the panel in between, so lines
        // left over from the row before would break the count, as in the step from six lines at
        // status 7 to five at status 8.
        Send(QEventID::ShowInfoPanel, QBody(data));
        UI_BeamInfo* panel = BeamInfo();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(Lines(panel).size(), row.lines) << row.status;
        std::vector<std::string> buttons = row.steelButton ? std::vector<std::string> { "查看钢筋模型", "查看详情" }
                                                           : std::vector<std::string> { "查看详情" };
        EXPECT_EQ(Buttons(panel), buttons) << row.status;
    }
}

TEST_F(BeamPanelsFixture, TappingABeamShowsItsPieceAndTheDetailCarriesTheNineteenKeys)
{
    Open();
    engine::Node* beam = Model("S-11");
    ASSERT_NE(beam, nullptr);
    Tap(beam);
    // The second tap on the same beam must not stack another highlight component, hence the count
    // of exactly one below.
    Tap(beam);
    EXPECT_EQ(beam->GetComponents<modelgen::PipeHighlightableObject>().size(), 1u);
    UI_BeamInfo* panel = BeamInfo();
    ASSERT_TRUE(panel->GetNode()->ActiveSelf());
    EXPECT_EQ(Lines(panel)[1], "梁片编号：S-11");
    EXPECT_EQ(Lines(panel)[5], "存梁时间：" + panel->Data()->result.daily_progress_info_cl);
    EXPECT_FALSE(BedInfo()->GetNode()->ActiveSelf());
    Press(panel, "查看详情");
    // Order matters as well as number: the status has to stand ninth, at index 8, between the
    // fixed first and last keys.
    const std::vector<std::string> keys = Keys(LastReply("4002"));
    ASSERT_EQ(keys.size(), 19u);
    EXPECT_EQ(keys.front(), "beam_field_id");
    EXPECT_EQ(keys[8], "wisdom_beam_piece_status");
    EXPECT_EQ(keys.back(), "daily_progress_info_cl");
    Picker()->UnHitUnit();
    EXPECT_FALSE(panel->GetNode()->ActiveSelf());
    // Destroying a component may wait for the end of the frame, and no frame has run since
    // UnHitUnit, so both gone and marked for destruction are accepted.
    EXPECT_TRUE(beam->GetComponents<modelgen::PipeHighlightableObject>().empty()
        || beam->GetComponent<modelgen::PipeHighlightableObject>()->IsDestroyPending());
}

TEST_F(BeamPanelsFixture, ABedIsTypedByItsParentRoot)
{
    Open();
    engine::Node* yard = Present()->ModelRootObj();
    // Sits directly under the model root with no typed root between, which is the case that must
    // yield type 0 and three empty numbers.
    engine::Node* stray = world.CreateNode("X01", yard);
    struct Row {
        engine::Node* bed;
        BedType type;
        std::string bz, lm, cl;
    };
    std::vector<std::shared_ptr<UI_BedInfoData>> asked;
    // Keeps a share of each request's data, so it can still be inspected after the event has been
    // dispatched.
    QMsgCenter::Instance()->RegisterEvent(QEventID::RequestQueryWisdomBedPieceInfo,
        OnEvent::Make(this, "12006", [&](int, QMsg* msg) { asked.push_back(msg->Body.Share<UI_BedInfoData>()); }));
    // The root above the bed picks both the type and the one number that is filled: CL01 under
    // StoreRoot_25 becomes a Store bed with cl set to "CL01", and bz and lm stay empty.
    for (const Row& row : { Row { yard->Find("ManufactureRoot_SteelBinding/BZ01"), BedType::SteelBinding, "BZ01", "", "" },
             Row { yard->Find("ManufactureRoot_Normal/LM01"), BedType::Normal, "", "LM01", "" },
             Row { yard->Find("StoreRoot_25/CL01"), BedType::Store, "", "", "CL01" },
             Row { stray, BedType(0), "", "", "" } }) {
        // No frame is stepped between the tap and the checks, so the request has to go out within
        // the tap itself.
        Tap(row.bed);
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked.back()->bedType, row.type) << row.bed->GetName();
        EXPECT_EQ(asked.back()->daily_progress_info_bz_num, row.bz);
        EXPECT_EQ(asked.back()->daily_progress_info_lm_num, row.lm);
        EXPECT_EQ(asked.back()->daily_progress_info_cl_num, row.cl);
    }
}

TEST_F(BeamPanelsFixture, AStorageBedShowsTheAnswersCountAndItsDetailCarriesTheSixKeys)
{
    Open();
    Tap(Present()->ModelRootObj()->Find("StoreRoot_25/CL01"));
    // Tapping the bed has asked for its pieces; the stored count of 11 comes from this answer, not
    // from the pieces loaded when the road opened.
    ASSERT_TRUE(http->Answer(BIMBeamManager::PIECE_INFO_FILE, beamtest::SampleConfig(BIMBeamManager::PIECE_INFO_FILE)));
    UI_BedInfo* panel = BedInfo();
    ASSERT_TRUE(panel->GetNode()->ActiveSelf());
    EXPECT_EQ(Lines(panel), (std::vector<std::string> { "台座编号：CL01", "存梁数量：11" }));
    EXPECT_FALSE(BeamInfo()->GetNode()->ActiveSelf());
    Press(panel, "查看详情");
    EXPECT_EQ(Keys(LastReply("4001")), (std::vector<std::string> { "beam_field_id", "daily_progress_info_bz_num",
                                           "daily_progress_info_lm_num", "daily_progress_info_cl_num", "bedType", "result" }));
}

TEST_F(BeamPanelsFixture, SteelCheckShowsATransparentCopyWithItsSteelModelAndReturnsToRoaming)
{
    Open();
    engine::Node* beam = Model("S-11");
    ASSERT_NE(beam, nullptr);
    // Drops what opening the road recorded, so the single "off" expected below belongs to the
    // check.
    cameraSwitches.clear();
    StartCheck("S-11");
    BIMBeamSteelPresent* steel = Steel();
    EXPECT_EQ(cameraSwitches, (std::vector<std::string> { "off" }));
    EXPECT_TRUE(checkCamera->ActiveSelf());
    EXPECT_FALSE(Panel()->GetNode()->ActiveSelf());
    EXPECT_FALSE(BeamInfo()->GetNode()->ActiveSelf());
    EXPECT_TRUE(steel->PanelCheckMode()->GetNode()->ActiveSelf());
    engine::Node* copy = steel->CloneModel();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, beam);
    EXPECT_EQ(copy->GetLayer(), 13);
    EXPECT_TRUE(copy->GetComponentsInChildren<modelgen::PipeHighlightableObject>(true).empty());
    const auto& materials = copy->GetComponent<engine::MeshRenderer>()->Materials();
    ASSERT_EQ(materials.size(), 1u);
    EXPECT_EQ(materials[0]->GetShader(), engine::Shader::Find(BIMBeamSteelPresent::TRANSPARENT_SHADER));
    // Only the opacity is lowered, to 0.25; the red channel staying at 1 shows that the tint was
    // not replaced along with the shader.
    EXPECT_FLOAT_EQ(materials[0]->GetColor("_Color").w, 0.25f);
    EXPECT_FLOAT_EQ(materials[0]->GetColor("_Color").x, 1.0f);
    // The beam in the yard must keep its own shader, so the copy needs materials of its own;
    // changing the shared one would turn the original see-through too.
    EXPECT_NE(beam->GetComponent<engine::MeshRenderer>()->sharedMaterials[0]->GetShader(), materials[0]->GetShader());
    // Beam model YZL_N_25_7 leads to steel model YZL_N_25_1. At this point its load has merely
    // started, and the model is there once Finish has run.
    EXPECT_EQ(loader->started.back(), "YZL_N_25_1");
    Finish();
    ASSERT_NE(steel->SteelModel(), nullptr);
    EXPECT_EQ(steel->SteelModel()->GetLayer(), 13);

    // The hide toggle hides the copy only.
    steel->PanelCheckMode()->Toggle_HideModel->SetIsOn(true);
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_TRUE(steel->SteelModel()->ActiveSelf());
    steel->PanelCheckMode()->Toggle_HideModel->SetIsOn(false);
    EXPECT_TRUE(copy->ActiveSelf());

    steel->PanelCheckMode()->Button_Back->onClick.Invoke();
    EXPECT_EQ(cameraSwitches.back(), "on");
    EXPECT_EQ(manager->FSM().CurState(), XFSMStateBIMBeam::Roaming);
    EXPECT_FALSE(checkCamera->ActiveSelf());
    EXPECT_TRUE(Panel()->GetNode()->ActiveSelf());
    EXPECT_FALSE(steel->PanelCheckMode()->GetNode()->ActiveSelf());
    EXPECT_FALSE(steel->PanelCheckMode()->Toggle_HideModel->isOn());
    // Leaving the check switches cameras, panels and state at once, while the two models are
    // expected to be gone after one more frame.
    Step();
    EXPECT_EQ(steel->CloneModel(), nullptr);
    EXPECT_EQ(steel->SteelModel(), nullptr);
}

TEST_F(BeamPanelsFixture, ACheckThatCannotStartReturnsToRoamingOnTheNextFrame)
{
    // An inactive camera counts as missing for the check, which is what produces the error
    // expected below.
    checkCamera->SetActive(false);
    Open();
    StartCheck("S-11");
    EXPECT_TRUE(HasError("Check camera is null!"));
    // The failed start does not change the state from within itself: Check still holds here, and
    // the return to Roaming comes with the next step. No copy has been made by then.
    EXPECT_EQ(manager->FSM().CurState(), XFSMStateBIMBeam::Check);
    EXPECT_EQ(Steel()->CloneModel(), nullptr);
    Step();
    EXPECT_EQ(manager->FSM().CurState(), XFSMStateBIMBeam::Roaming);
    EXPECT_TRUE(Panel()->GetNode()->ActiveSelf());
}

TEST_F(BeamPanelsFixture, ClosingTheSteelCheckDuringALoadCancelsItAndDropsTheCopy)
{
    Open();
    StartCheck("S-11");
    BIMBeamSteelPresent* steel = Steel();
    // Without a load under way the rest of the test would prove nothing about cancelling.
    ASSERT_TRUE(steel->IsLoadingSteel());
    // Taken before closing, because the present may forget its copy on close. The node can still
    // be read afterwards since no frame has run; after Finish it is no longer touched.
    engine::Node* copy = steel->CloneModel();
    steel->CloseViewModulePresent();
    EXPECT_FALSE(steel->IsLoadingSteel());
    EXPECT_TRUE(copy->IsDestroyPending());
    // Gives the cancelled load the chance to complete, so a late result would show up as a steel
    // model or as a stray root node.
    Finish();
    EXPECT_EQ(steel->SteelModel(), nullptr);
    EXPECT_EQ(world.FindRoot("YZL_N_25_1"), nullptr);
}

} // namespace
