/*
 * Opens two info panels of different types from one shared panel name and checks which of them
 * reacts to a ShowInfoPanel message. The message body is a record, and its dynamic type decides:
 * the panel whose IsDataTypeMatched accepts it is shown and refreshed, while the other is hidden.
 * Further tests cover rebuilding, following a unit on screen, null input and language changes. The
 * last test stands apart from the fixture and checks the UI root, its layers and its scaler.
 */
#include "PanelFixture.h"

#include "app/UI_UnitInfoBase.h"

#include "framework/QMsgCenter.h"
#include "framework/UIFieldTable.h"
#include "services/ServicesClasses.h"

#include "engine/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

namespace {

struct BridgeRecord : UI_UnitInfoBaseData {
    std::vector<std::string> lines;
};
// Adds no data; the separate type is what lets a panel tell this record from a BridgeRecord.
struct BeamRecord : UI_UnitInfoBaseData { };

// Each instantiation is a class of its own, so the two panels can be registered, opened and
// fetched separately although they share this code.
template <class TRecord> class InfoPanel : public UI_UnitInfoBase {
public:
    int clicks = 0;
    int refreshes = 0;
    bool IsDataTypeMatched(const UI_UnitInfoBaseData& data) const override
    {
        // The pointer form of dynamic_cast yields null on a mismatch, where the reference form
        // would throw.
        return dynamic_cast<const TRecord*>(&data) != nullptr;
    }
    void Refresh() override
    {
        // Counted before the record is looked at, so a BeamInfo refresh counts too, although it
        // adds no lines.
        ++refreshes;
        // Refresh only adds entries and never removes old ones. The repeat test relies on them
        // being cleared outside this method, or three shows would leave six lines.
        if (auto* record = dynamic_cast<const BridgeRecord*>(Data().get()))
            for (const auto& line : record->lines)
                AddContent(line);
        AddFunction("详情", [this] { ++clicks; });
    }
};
using BridgeInfo = InfoPanel<BridgeRecord>;
using BeamInfo = InfoPanel<BeamRecord>;

struct UnitInfoPanelTest : paneltest::PanelFixture {
    engine::Camera* camera = nullptr;
    engine::Node* unit = nullptr;
    BridgeInfo* bridge = nullptr;
    BeamInfo* beam = nullptr;
    void SetUp() override
    {
        paneltest::PanelFixture::SetUp();
        auto& registry = engine::ClassRegistry::Instance();
        registry.Register<BridgeInfo, UI_UnitInfoBase>("BridgeInfo");
        registry.Register<BeamInfo, UI_UnitInfoBase>("BeamInfo");
        engine::Node* eye = world.CreateNode("Main Camera");
        eye->SetTag("MainCamera");
        camera = eye->AddComponent<engine::Camera>();
        camera->SetPixelSize(1920, 1080);
        // Matches the camera's pixel size; the off-screen position expected later, (-1920, -1080),
        // is this resolution negated.
        engine::Screen::Of(world).SetResolution(1920, 1080);
        unit = world.CreateNode("Pier 3");
        unit->SetPosition({ 0, 0, 10 });
        // Both panels are opened under the same NAME, so only the template argument tells them
        // apart.
        UIMgr::OpenPanel<BridgeInfo>(UI_UnitInfoBase::NAME, nullptr, UILevel::Common);
        UIMgr::OpenPanel<BeamInfo>(UI_UnitInfoBase::NAME, nullptr, UILevel::Common);
        Finish();
        bridge = UIMgr::GetPanel<BridgeInfo>();
        beam = UIMgr::GetPanel<BeamInfo>();
        ASSERT_NE(bridge, nullptr) << log.Dump();
        ASSERT_NE(beam, nullptr);
    }
    void Show(QBody body) { QMsgCenter::Instance()->SendEvent(QEventID::ShowInfoPanel, std::move(body), 0); }
    // A null node is allowed and gives a record without a unit, which one test uses on purpose.
    std::shared_ptr<BridgeRecord> BridgeAt(engine::Node* node)
    {
        auto record = std::make_shared<BridgeRecord>();
        record->unitTransform = node;
        record->lines = { "墩号: 3", "状态: 已完成" };
        return record;
    }
    glm::vec2 Position(UI_UnitInfoBase* panel)
    {
        return engine::ui::RectTransform::Of(panel->GetNode())->anchoredPosition();
    }
};

} // namespace

TEST_F(UnitInfoPanelTest, PanelsStartHiddenFromOneSharedModel)
{
    EXPECT_FALSE(bridge->GetNode()->ActiveSelf());
    EXPECT_FALSE(beam->GetNode()->ActiveSelf());
    EXPECT_EQ(bridge->GetNode()->GetName(), "BridgeInfo");
    EXPECT_FALSE(bridge->Text_Content->GetNode()->ActiveSelf());
    EXPECT_EQ(bridge->Text_Content->GetNode()->GetParent(), bridge->GetNode());
}

TEST_F(UnitInfoPanelTest, ShowsTheMatchingPanelAndHidesTheOther)
{
    // Shown by hand first, so that finding it hidden afterwards proves the bridge message did it.
    beam->Show();
    Show(BridgeAt(unit));
    EXPECT_TRUE(bridge->GetNode()->ActiveSelf());
    EXPECT_FALSE(beam->GetNode()->ActiveSelf());
    EXPECT_EQ(bridge->ContentCount(), 2u);
    EXPECT_EQ(bridge->FunctionCount(), 1u);

    auto beamRecord = std::make_shared<BeamRecord>();
    beamRecord->unitTransform = unit;
    Show(beamRecord);
    EXPECT_FALSE(bridge->GetNode()->ActiveSelf());
    EXPECT_TRUE(beam->GetNode()->ActiveSelf());

    Show(QBody(42));
    EXPECT_FALSE(beam->GetNode()->ActiveSelf()) << "a foreign body hides every info panel";
    // Shown once more, since the foreign body left both panels hidden and HideInfoPanel would have
    // nothing to change.
    Show(BridgeAt(unit));
    QMsgCenter::Instance()->SendEvent(QEventID::HideInfoPanel, QBody {}, 0);
    EXPECT_FALSE(bridge->GetNode()->ActiveSelf());
}

TEST_F(UnitInfoPanelTest, ARepeatRebuildsTheLinesWithoutDuplicates)
{
    auto record = BridgeAt(unit);
    Show(record);
    // The count after the first show is the baseline. No frame is stepped before the comparison,
    // so replaced entries must have left the parent at once, not at the end of a frame.
    size_t children = bridge->LayoutGroup_Content->GetNode()->ChildCount();
    Show(record);
    Show(record);
    EXPECT_EQ(bridge->ContentCount(), 2u);
    EXPECT_EQ(bridge->FunctionCount(), 1u);
    EXPECT_EQ(bridge->LayoutGroup_Content->GetNode()->ChildCount(), children);
    world.Step(0.02f);
}

TEST_F(UnitInfoPanelTest, FollowsTheUnitAndGoesOffScreenBehindTheCamera)
{
    Show(BridgeAt(unit));
    // Read before any step: the panel must already be in place when the message returns.
    glm::vec2 onScreen = Position(bridge);
    engine::ui::Canvas* canvas = Manager()->RootCanvas();
    float scale = canvas ? canvas->scaleFactor() : 1.0f;
    // Anchored positions are in canvas units, so screen pixels are divided by the scale factor: a
    // screen x of 960 at scale 2 becomes 480. Without a root canvas the scale counts as 1.
    glm::vec3 expected = camera->WorldToScreenPoint(unit->GetPosition()) / scale;
    EXPECT_NEAR(onScreen.x, expected.x, 0.01f);
    EXPECT_NEAR(onScreen.y, expected.y, 0.01f);

    unit->SetPosition({ 0, 0, -10 });
    // The panel follows during the frame update, so a moved unit shows its effect only after a
    // step.
    world.Step(0.02f);
    EXPECT_EQ(Position(bridge), glm::vec2(-1920, -1080));
    unit->SetPosition({ 2, 1, 10 });
    world.Step(0.02f);
    EXPECT_NE(Position(bridge), glm::vec2(-1920, -1080));
}

TEST_F(UnitInfoPanelTest, RecordWithoutUnitStillBuildsItsLines)
{
    auto record = BridgeAt(nullptr);
    Show(record);
    EXPECT_TRUE(HasError("Unit transform is null!"));
    EXPECT_TRUE(bridge->GetNode()->ActiveSelf());
    EXPECT_EQ(bridge->ContentCount(), 2u);
    // A null callback is refused with an error, and the count stays at the one entry added by
    // Refresh.
    bridge->AddFunction("x", nullptr);
    EXPECT_TRUE(HasError("Info panel add fuction failed! OnClick is null."));
    EXPECT_EQ(bridge->FunctionCount(), 1u);
}

TEST_F(UnitInfoPanelTest, LanguageChangeRebuildsOnlyAShownPanel)
{
    auto language = [] {
        QMsgCenter::Instance()->SendEvent(QEventIDLocalization::OnSystemLanguageChanged, QBody(LanguageId {}), 0);
    };
    language();
    // Both panels are still hidden, so the event must not refresh them.
    EXPECT_EQ(bridge->refreshes, 0);
    Show(BridgeAt(unit));
    language();
    // One refresh comes from the show and one from the language event. After hiding, a further
    // event leaves the count at 2.
    EXPECT_EQ(bridge->refreshes, 2);
    EXPECT_EQ(bridge->ContentCount(), 2u);
    EXPECT_EQ(beam->refreshes, 0);
    QMsgCenter::Instance()->SendEvent(QEventID::HideInfoPanel, QBody {}, 0);
    language();
    EXPECT_EQ(bridge->refreshes, 2);
}

TEST(UIRootTemplate, ComesFromTheApplicationsResourceFolder)
{
    engine::World world;
    engine::LogCapture log;
    RegisterFrameworkClasses();
    services::RegisterServicesClasses();
    // The folder is set before the first Instance() call, the point at which the root is expected
    // to exist.
    engine::ui::UIResources::SetFolder(CV_SAMPLE_SOURCE);
    UIManager* manager = UIManager::Instance();
    ASSERT_NE(manager, nullptr) << log.Dump();
    EXPECT_EQ(UIManager::Instance(), manager);
    engine::Node* root = manager->GetNode();
    EXPECT_EQ(root->GetName(), "UIRoot");
    EXPECT_TRUE(root->IsDontDestroyOnLoad());
    const UILevel levels[] = { UILevel::Bg, UILevel::AnimationUnderPage, UILevel::Common, UILevel::AnimationOnPage,
        UILevel::PopUI, UILevel::Const, UILevel::Toast, UILevel::Forward };
    // Starts at 0 and is compared strictly, so even the first layer must have sibling index 1 or
    // higher.
    size_t previous = 0;
    for (UILevel level : levels) {
        engine::Node* layer = manager->LayerRoot(level);
        ASSERT_NE(layer, nullptr) << int(level);
        EXPECT_EQ(layer->GetParent(), root);
        EXPECT_GT(layer->GetSiblingIndex(), previous) << "layers in drawing order";
        previous = layer->GetSiblingIndex();
    }
    // A level without a layer gives null, so callers of LayerRoot have to check the result.
    EXPECT_EQ(manager->LayerRoot(UILevel::Guide), nullptr);
    ASSERT_NE(UIMgr::Camera(), nullptr);
    EXPECT_EQ(UIMgr::Camera()->GetNode()->GetName(), "UICamera");
    ASSERT_NE(manager->RootCanvas(), nullptr);
    ASSERT_NE(manager->Scaler(), nullptr);
    UIMgr::SetResolution(1280, 720, 0.25f);
    EXPECT_EQ(manager->Scaler()->referenceResolution, glm::vec2(1280, 720));
    // 0.25 is exact in binary, so comparing floats for equality is sound here.
    EXPECT_EQ(manager->Scaler()->matchWidthOrHeight, 0.25f);
    EXPECT_EQ(log.CountType(engine::LogType::Error), 0u) << log.Dump();
}
