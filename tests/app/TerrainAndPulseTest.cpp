/*
 * Runs the BIM terrain module and the ScaleAnim component inside a live engine world and checks
 * node visibility, size and colour. The terrain fixture builds a view with one module and its
 * present, then feeds it two inputs: ShowTerrain events sent through the message centre, and the
 * two load conditions reported by hand. The tests send these in either order, because a switch can
 * come before there is a terrain to act on. The pulse test needs no fixture and steps its own
 * world frame by frame.
 */
#include "app/AppClasses.h"
#include "app/BIMConfig.h"
#include "app/BIMTerrainModule.h"
#include "app/InternalConditionType.h"
#include "app/ScaleAnim.h"

#include "../framework/FrameworkFixture.h"

#include "framework/QEventID.h"
#include "framework/QMsgCenter.h"
#include "framework/QViewBehaviour.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIClasses.h"

namespace {

class TerrainManager : public QMgrBehaviour {
public:
    int ManagerId() const override { return 10000; }
};
class TerrainView : public QViewBehaviour {
public:
    int ManagerId() const override { return 10000; }
    void InitInternalCondition() override
    {
        AddInternalCondition(InternalConditionType::BIM_CONFIG_LOADED, true);
        AddInternalCondition(InternalConditionType::DYNAMIC_SCENE_LOADED, true);
    }
};

struct TerrainTest : FrameworkFixture {
    TerrainView* view = nullptr;
    BIMTerrainPresent* present = nullptr;
    engine::Node* terrain = nullptr;
    engine::Node* model = nullptr;
    void SetUp() override
    {
        FrameworkFixture::SetUp();
        RegisterAppClasses();
        // TerrainView is local to this file, so RegisterAppClasses cannot cover it; it is
        // registered together with its base before CreateView asks for it.
        engine::ClassRegistry::Instance().Register<TerrainView, QViewBehaviour>("TerrainView");
        root->CreateManager<TerrainManager>();
        view = root->CreateView<TerrainView>();
        auto* module = view->AddViewModule<BIMTerrainModule, BIMTerrainPresent>();
        // A failed ASSERT only leaves SetUp, but googletest then skips the test body, so the tests
        // can use present without a null check.
        ASSERT_NE(module, nullptr);
        present = dynamic_cast<BIMTerrainPresent*>(module->ViewModulePresent());
        ASSERT_NE(present, nullptr);
        view->InitAllViewModule();
        model = world.CreateNode("Bridge(Clone)");
        // The inner call runs first, which gives Bridge(Clone) / Model / Terrains: the terrain is
        // a grandchild of the model root.
        terrain = world.CreateNode("Terrains", world.CreateNode("Model", model));
    }
    void Switch(int on) { QMsgCenter::Instance()->SendEvent(QEventID::ShowTerrain, on, 0); }
    // The parameter hides the fixture's root member, so the handle wraps the node passed in. The
    // configuration is reported before the scene, and it names the asset Bridge whichever node is
    // given.
    void Loaded(engine::Node* root)
    {
        auto config = std::make_shared<BIMConfig>();
        config->assetName = std::vector<std::string> { "Bridge" };
        view->OnInternalConditionFinished(InternalConditionType::BIM_CONFIG_LOADED, true, config);
        view->OnInternalConditionFinished(
            InternalConditionType::DYNAMIC_SCENE_LOADED, true, std::make_shared<engine::Handle<engine::Node>>(root));
    }
};

} // namespace

TEST_F(TerrainTest, ASwitchBeforeTheModelLoadsIsAppliedWhenItArrives)
{
    Switch(0);
    EXPECT_TRUE(terrain->ActiveSelf()); // nothing to switch yet
    Loaded(model);
    EXPECT_EQ(present->TerrainObj(), terrain);
    EXPECT_FALSE(terrain->ActiveSelf());
    Switch(1);
    EXPECT_TRUE(terrain->ActiveSelf());
    Switch(0);
    EXPECT_FALSE(terrain->ActiveSelf());
}

TEST_F(TerrainTest, TheTerrainShowsByDefaultAndAModelWithoutOneIgnoresTheSwitch)
{
    // Hidden first, so the check after loading proves that the load itself shows the terrain when
    // no switch was sent.
    terrain->SetActive(false);
    Loaded(model);
    EXPECT_TRUE(terrain->ActiveSelf());
    present->CloseViewModulePresent();
    Switch(0); // closed: no longer listening
    EXPECT_EQ(present->TerrainObj(), nullptr);

    engine::Node* bare = world.CreateNode("Bare");
    // This reassigns view, present, model and terrain, so the expectations below concern the
    // second present.
    TerrainTest::SetUp(); // a fresh view and present in the same world
    Loaded(bare);
    EXPECT_EQ(present->TerrainObj(), nullptr);
    Switch(0);
    EXPECT_FALSE(present->bEnabled());
}

TEST(ScaleAnimTest, PulsesFromTwentyGrowingAndFadingThenHoldsAndJumpsBack)
{
    engine::World world;
    engine::ui::RegisterUIClasses();
    engine::Node* node = world.CreateNode("Dot");
    auto* rect = node->AddComponent<engine::ui::RectTransform>();
    // Any size other than 20 x 20 will do here; it shows that the later size comes from the
    // component.
    rect->SetSizeDelta({ 64, 64 });
    auto* image = node->AddComponent<engine::ui::Image>();
    node->SetActive(false);
    auto* pulse = node->AddComponent<app::ScaleAnim>();
    node->SetActive(true);
    EXPECT_EQ(pulse->image(), image);
    EXPECT_EQ(rect->Size(), glm::vec2(20, 20));
    // grows and fades (a step every second frame), holds, then jumps back to 20 x 20
    float largest = 20.0f;
    int frames = 0;
    for (; frames < 60; ++frames) {
        world.Step(0.1f);
        largest = std::max(largest, rect->Size().x);
        // The size is also 20 before the first growth step, so the loop may stop only once
        // something larger was seen. A break skips the increment, so frames == 60 means the jump
        // back never came.
        if (largest > 20.0f && rect->Size().x == 20.0f)
            break;
        if (rect->Size().x > 20.0f) {
            EXPECT_LT(image->color().w, 1.0f);
        }
    }
    EXPECT_LT(frames, 60);
    // With r = 0.5 at each step the factor is 1.05, and seven steps take 20 to about 28.1.
    EXPECT_GT(largest, 28.0f); // the factors 1 + 0.1 r compound over the steps
    EXPECT_GT(frames, 20);     // about 1.2 s of growth and 0.6 s of hold at 10 frames a second
    // A leftover size of 50 would break the upper bound below. That bound of 20.5 allows a first
    // factor just under 1.025.
    rect->SetSizeDelta({ 50, 50 });
    pulse->SetEnabled(false);
    pulse->SetEnabled(true); // starts over at 20 x 20, its first step taken at once
    EXPECT_GE(rect->Size().x, 20.0f);
    EXPECT_LT(rect->Size().x, 20.5f);
}
