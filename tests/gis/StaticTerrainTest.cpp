/*
 * Checks how a terrain present reacts to on and off messages before, during and after its terrain
 * node becomes known. The fixture builds a view with one module, Loaded finishes the view's load
 * condition with or without a node, and Switch sends the ShowTerrain event. Switches sent before
 * the load are remembered and applied once the node arrives.
 */
#include "gis/GisClasses.h"
#include "gis/StaticTerrainModule.h"
#include "gis/StaticTerrainPresent.h"

#include "app/InternalConditionType.h"

#include "../framework/FrameworkFixture.h"

#include "framework/QEventID.h"
#include "framework/QMsgCenter.h"

#include "engine/ClassRegistry.h"

namespace {

class TerrainView : public QViewBehaviour {
public:
    int ManagerId() const override { return 9000; }
    void InitInternalCondition() override
    {
        // The view waits for this condition; finishing it is what initialises the present, so a
        // test controls that moment by calling Loaded.
        AddInternalCondition(InternalConditionType::TERRAIN_MODEL_LOAD_SUCCESS, true);
    }
};

// A scene's own terrain present that replaces Refresh only.
class RefreshingTerrainPresent : public StaticTerrainPresent {
public:
    int refreshes = 0;
    void Refresh(QBody) override { ++refreshes; }
};

struct StaticTerrainTest : FrameworkFixture {
    TerrainView* view = nullptr;
    StaticTerrainPresent* present = nullptr;
    engine::Node* terrain = nullptr;

    // The present type is a parameter so that a subclass can be put through the same steps. The
    // cast to the base works for either type.
    template <class Present = StaticTerrainPresent> void Open()
    {
        view = root->CreateView<TerrainView>();
        auto* module = view->AddViewModule<StaticTerrainModule, Present>();
        ASSERT_NE(module, nullptr);
        present = dynamic_cast<StaticTerrainPresent*>(module->ViewModulePresent());
        ASSERT_NE(present, nullptr);
        view->InitAllViewModule();
    }
    void SetUp() override
    {
        FrameworkFixture::SetUp();
        RegisterGisClasses();
        auto& registry = engine::ClassRegistry::Instance();
        // The registry is a singleton that outlives a test, while SetUp runs for each one, so the
        // class is registered just the first time.
        if (!registry.Find("RefreshingTerrainPresent"))
            registry.Register<RefreshingTerrainPresent, QViewModulePresentEnabledBase>("RefreshingTerrainPresent");
        terrain = world.CreateNode("Terrain");
    }
    void Switch(int on) { QMsgCenter::Instance()->SendEvent(QEventID::ShowTerrain, on, 0); }
    void Loaded(QBody data)
    {
        view->OnInternalConditionFinished(InternalConditionType::TERRAIN_MODEL_LOAD_SUCCESS, true, data);
    }
    // The node travels as a shared Handle, the body type the present expects.
    void LoadedWithTerrain() { Loaded(std::make_shared<engine::Handle<engine::Node>>(terrain)); }
};

} // namespace

TEST_F(StaticTerrainTest, ASwitchOffBeforeInitialisationLeavesTheTerrainInactiveOnInit)
{
    Open();
    Switch(0);
    // The node is not known yet, so the switch cannot touch it. The wish is kept and takes effect
    // in LoadedWithTerrain.
    EXPECT_TRUE(terrain->ActiveSelf());
    EXPECT_FALSE(present->bInit());
    LoadedWithTerrain();
    EXPECT_TRUE(present->bInit());
    EXPECT_EQ(present->TerrainObj(), terrain);
    EXPECT_FALSE(terrain->ActiveSelf());
    Switch(1);
    EXPECT_TRUE(terrain->ActiveSelf());
    Switch(0);
    EXPECT_FALSE(terrain->ActiveSelf());
}

TEST_F(StaticTerrainTest, WithoutATerrainNodeItInitialisesAndSwitchesNothing)
{
    Open();
    // The node starts inactive so that a present that found it by some other way would give itself
    // away by switching it on.
    terrain->SetActive(false);
    Loaded({}); // the GIS view finishes the condition without data
    EXPECT_TRUE(present->bInit());
    EXPECT_EQ(present->TerrainObj(), nullptr);
    Switch(1);
    // The switch state is still recorded, although there is no node to apply it to.
    EXPECT_TRUE(present->bEnabled());
    EXPECT_FALSE(terrain->ActiveSelf());
}

TEST_F(StaticTerrainTest, CloseForgetsTheTerrainWithoutDestroyingItAndStopsListening)
{
    Open();
    LoadedWithTerrain();
    present->CloseViewModulePresent();
    EXPECT_EQ(present->TerrainObj(), nullptr);
    // The handle is taken before the frame runs: if closing had queued the node for destruction,
    // it would read null after the step.
    engine::Handle<engine::Node> kept(terrain);
    terrain->SetActive(true);
    Switch(0); // no longer listening
    world.Step(0.02f);
    ASSERT_NE(kept.Get(), nullptr);
    EXPECT_TRUE(terrain->ActiveSelf());
}

TEST_F(StaticTerrainTest, ASubclassReplacingRefreshKeepsTheSwitch)
{
    Open<RefreshingTerrainPresent>();
    auto* sub = dynamic_cast<RefreshingTerrainPresent*>(present);
    ASSERT_NE(sub, nullptr);
    present->Refresh({});
    EXPECT_EQ(sub->refreshes, 1);
    // The switch is handled apart from Refresh, so replacing Refresh must not lose the state sent
    // before the load.
    Switch(0);
    LoadedWithTerrain();
    EXPECT_FALSE(terrain->ActiveSelf());
    Switch(1);
    EXPECT_TRUE(terrain->ActiveSelf());
}

TEST_F(StaticTerrainTest, ANonIntBodyIsLoggedAndChangesNothing)
{
    Open();
    LoadedWithTerrain();
    // The text "0" is not converted to a number. The type mismatch is logged and the terrain stays
    // on, although the text reads like an off switch.
    QMsgCenter::Instance()->SendEvent(QEventID::ShowTerrain, std::string("0"), 0);
    EXPECT_TRUE(HasError("int is null!"));
    EXPECT_TRUE(terrain->ActiveSelf());
}
