/*
 * Places units with box colliders in front of the fixture's camera, taps them with injected
 * touches and checks which unit the selection module holds and outlines. Most tests work from
 * screen points instead of calling the module, so the press, the release, the raycast and the
 * module's registered actions are all exercised together. Input is seen only when frames are
 * stepped.
 */
#include "app/AppClasses.h"
#include "app/BIMSelectionModule.h"

#include "../camera/CameraFixture.h"

#include "framework/CustomSlider.h"
#include "framework/QViewBehaviour.h"

#include "engine/physics/BoxCollider.h"

#include "services/NodeTree.h"
#include "services/ServicesClasses.h"

#include <nlohmann/json.hpp>

#include <fstream>

using modelgen::PipeHighlightableObject;

namespace {

// Has the same id as UnitsView below, which ties the view to this manager.
class UnitsManager : public QMgrBehaviour {
public:
    int ManagerId() const override { return 10000; }
};
class UnitsView : public QViewBehaviour {
public:
    int ManagerId() const override { return 10000; }
};
class ReadyPresent : public QViewModulePresentBase {
public:
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    // Reports the end of its setup at once with an empty result, so the module does not wait for
    // data.
    void InitViewModulePresent(OnInitFinished done) override { done({}); }
    void Refresh(QBody) override {}
    void CloseViewModulePresent() override {}
};

struct SelectionTest : CameraFixture {
    BIMSelectionModule* module = nullptr;
    engine::Node* a = nullptr;
    engine::Node* b = nullptr;
    void SetUp() override
    {
        CameraFixture::SetUp();
        auto& registry = engine::ClassRegistry::Instance();
        registry.Register<BIMSelectionModule, QViewModuleBase>("BIMSelectionModule");
        registry.Register<ReadyPresent, QViewModulePresentBase>("ReadyPresent");
        registry.Register<UnitsView, QViewBehaviour>("UnitsView");
        Configure(PlainConfig());
        Step();
        a = Unit("A", -3);
        b = Unit("B", 3);
        // The manager comes first, because the module's present looks it up through
        // RegisteredManager.
        Keystone::Instance()->CreateManager<UnitsManager>();
        auto* view = Keystone::Instance()->CreateView<UnitsView>();
        module = static_cast<BIMSelectionModule*>(view->AddViewModule<BIMSelectionModule, ReadyPresent>());
        ASSERT_NE(module, nullptr);
        view->InitAllViewModule();
        Step();
    }
    engine::Node* Unit(const char* name, float x)
    {
        engine::Node* n = world.CreateNode(name);
        // Thirty units ahead and x to the side. With boxes 2 wide, A at -3 covers -4 to -2 and B
        // at 3 covers 2 to 4, so a tap on one centre cannot hit the other.
        n->SetPosition(cameraNode->GetPosition() + cameraNode->Forward() * 30.0f + cameraNode->Right() * x);
        n->SetRotation(cameraNode->GetRotation());
        n->AddComponent<engine::BoxCollider>()->size = { 2, 2, 2 };
        return n;
    }
    void Tap(const glm::vec2& at)
    {
        // Press and release are given in separate frames, so each is seen as a step of its own.
        inject.TouchDown(0, at);
        Step();
        inject.TouchUp(0, at);
        Step(2);
    }
    void TapOn(engine::Node* n) { Tap(glm::vec2(camera->WorldToScreenPoint(n->GetPosition()))); }
    std::vector<PipeHighlightableObject*> Outlines(engine::Node* n)
    {
        std::vector<PipeHighlightableObject*> live;
        // A removed component can stay on its node until the destruction is carried out, so
        // pending ones are not counted.
        for (auto* o : n->GetComponents<PipeHighlightableObject>())
            if (!o->IsDestroyPending())
                live.push_back(o);
        return live;
    }
};

} // namespace

TEST_F(SelectionTest, TapsMoveTheOutlineBetweenUnitsAndEmptySpaceClearsIt)
{
    TapOn(a);
    EXPECT_EQ(module->LastUnitSelected(), a);
    ASSERT_EQ(Outlines(a).size(), 1u);
    TapOn(b);
    EXPECT_TRUE(Outlines(a).empty());
    ASSERT_EQ(Outlines(b).size(), 1u);
    PipeHighlightableObject* outline = Outlines(b)[0];
    TapOn(b); // the same unit again changes nothing
    ASSERT_EQ(Outlines(b).size(), 1u);
    // Comparing the pointer shows that the outline was kept, not removed and added again.
    EXPECT_EQ(Outlines(b)[0], outline);
    Tap({ 10, 10 }); // empty space
    EXPECT_TRUE(Outlines(b).empty());
    EXPECT_EQ(module->LastUnitSelected(), nullptr);
    // Clearing also forgets the unit, so the next tap on A outlines it afresh.
    TapOn(a);
    EXPECT_EQ(Outlines(a).size(), 1u);
}

TEST_F(SelectionTest, ARepeatedRegistrationReplacesTheModulesOwnActionsAndDisposeRemovesAll)
{
    InternalConditionMap none;
    module->OnAllInternalConditionsFinished(none); // again: the old actions are replaced, not added
    int others = 0;
    auto other = std::make_shared<const std::function<void(const engine::RaycastHit&)>>([&](const engine::RaycastHit&) { ++others; });
    Send(QEventIDCamera::AddRaycastSuccessAction, std::make_shared<CameraRaycastHitActionData>(other));
    TapOn(a);
    EXPECT_EQ(Outlines(a).size(), 1u);
    // The foreign action runs beside the module's own, once for the one tap.
    EXPECT_EQ(others, 1);
    module->Dispose();
    TapOn(b);
    EXPECT_TRUE(Outlines(b).empty());
    EXPECT_EQ(others, 1); // other modules' actions went too
}

TEST_F(SelectionTest, SamplePickableUnitsAreTappedOneByOneAndCarryTheirTerrain)
{
    services::RegisterServicesClasses();
    std::ifstream file(std::string(CV_SAMPLE_SOURCE) + "/PickUnits.prefab");
    services::NodeDesc desc;
    ASSERT_TRUE(services::ReadNodeDesc(nlohmann::json::parse(file, nullptr, false), desc, "PickUnits.prefab"));
    // The fixture's units stand at distance 30 and the piers at 40, so A and B could catch the ray
    // first.
    world.Destroy(a);
    world.Destroy(b);
    Step();
    engine::Node* units = services::BuildNodeTree(world, desc, nullptr);
    ASSERT_TRUE(units->Find("Model/Terrains"));
    // in front of the camera, facing it
    units->SetPosition(cameraNode->GetPosition() + cameraNode->Forward() * 40.0f);
    // The right-hand rotation acts first: the model is tipped by -90 degrees about x, then turned
    // with the camera.
    units->SetRotation(cameraNode->GetRotation() * engine::EulerToQuat({ -90, 0, 0 }));
    for (const char* name : { "Pier1", "Pier2", "Pier3" }) {
        engine::Node* pier = units->Find(std::string("Model/Units/") + name);
        ASSERT_TRUE(pier);
        TapOn(pier);
        EXPECT_EQ(module->LastUnitSelected(), pier) << name;
        EXPECT_EQ(Outlines(pier).size(), 1u) << name;
    }
}

TEST_F(SelectionTest, ACustomSliderHoldsTheRoamingCameraWhilePressed)
{
    RegisterAppClasses();
    engine::Node* sliderNode = world.CreateNode("Slider");
    auto* slider = sliderNode->AddComponent<CustomSlider>();
    auto* roaming = manager->GetCameraController("")->TBGisRoaming();
    ASSERT_NE(roaming, nullptr);
    engine::ui::PointerEventData press;
    slider->OnPointerDown(press);
    // Nothing links this slider to the controller in the test; the press alone disables roaming
    // and the release enables it again.
    EXPECT_FALSE(roaming->IsEnabled());
    slider->OnPointerUp(press);
    EXPECT_TRUE(roaming->IsEnabled());
}

TEST_F(SelectionTest, APressAndReleaseMoreThanEightPixelsApartPicksNothing)
{
    struct Row {
        float offset;
        bool picks;
    };
    // The limit is inclusive: 8.0 pixels still counts as a tap, 8.5 does not.
    for (Row row : { Row { 0.0f, true }, Row { 8.0f, true }, Row { 8.5f, false }, Row { 40.0f, false } }) {
        // Clears the pick of the previous row; otherwise a row that picks nothing would still find
        // A selected.
        module->UnHitUnit();
        const glm::vec2 at(camera->WorldToScreenPoint(a->GetPosition()));
        inject.TouchDown(0, at);
        Step();
        // Only the release is moved, and along one axis, so the distance equals the offset.
        inject.TouchUp(0, at + glm::vec2(0.0f, row.offset));
        Step(2);
        EXPECT_EQ(module->LastUnitSelected() == a, row.picks) << row.offset;
    }
}
