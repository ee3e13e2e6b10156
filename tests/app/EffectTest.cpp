/*
 * Runs EffectCtrl on a small scene and checks its play, pause and stop commands, which arrive as
 * texts of numbers. Play and stop take a group and a type, where 0 means animations and 1 means
 * particles; pause takes three numbers with the type last. The fixture builds two groups of two
 * nodes, so that a command to one group can be seen to leave the other alone. The last test builds
 * the component from a prefab file instead.
 */
#include "app/AppClasses.h"
#include "app/EffectCtrl.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"

#include "services/NodeTree.h"
#include "services/ServicesClasses.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>

using namespace app;
using engine::LogType;

namespace {

class EffectTest : public ::testing::Test {
protected:
    EffectTest()
    {
        ::RegisterAppClasses();
        engine::Node* root = world.CreateNode("Effects");
        ctrl = root->AddComponent<EffectCtrl>();
        for (int g = 0; g < 2; ++g) {
            TimeItem item;
            for (int i = 0; i < 2; ++i) {
                // The groups refer to their nodes by name, for example G1_0, so each name has to
                // be unique under the root.
                std::string name = "G" + std::to_string(g) + "_" + std::to_string(i);
                engine::Node* n = world.CreateNode(name, root);
                auto* anim = n->AddComponent<engine::Animation>();
                engine::AnimationClip clip;
                clip.name = "Spin";
                clip.length = 10;
                // The track moves x from 0 to 10 in 10 s, one unit a second. Five steps of 0.1 s
                // bring it to about 0.5, far enough to show whether a replay really rewinds.
                clip.tracks.push_back({ "", { { 0, { 0, 0, 0 } }, { 10, { 10, 0, 0 } } }, {}, {} });
                anim->clips.push_back(clip);
                n->AddComponent<engine::ParticleSystem>();
                item.m_AnimationList.push_back(name);
                item.m_ParticleSytemList.push_back(name);
            }
            ctrl->m_ParticleSytemArrary.push_back(item);
        }
    }
    engine::World world;
    EffectCtrl* ctrl;
};

} // namespace

TEST_F(EffectTest, PlayRestartsTheGroupsAnimationsEvenWhenPaused)
{
    ctrl->PlayTimeItem("0,0");
    for (int i = 0; i < 5; ++i)
        world.Step(0.1f);
    ctrl->PauseTimeItem("0,0,0");
    // Pausing disables the animation components, so the next play has to enable them again as well
    // as rewind them.
    for (auto* a : ctrl->Animations(0))
        EXPECT_FALSE(a->IsEnabled());
    ctrl->PlayTimeItem("0,0");
    for (auto* a : ctrl->Animations(0)) {
        EXPECT_TRUE(a->IsEnabled());
        EXPECT_TRUE(a->IsPlaying());
        EXPECT_EQ(a->Time(), 0.0f);
        // Checked without a step in between: play must put the node back to its first pose at
        // once, not on the next frame.
        EXPECT_EQ(a->GetNode()->GetLocalPosition().x, 0.0f);
    }
    for (auto* a : ctrl->Animations(1))
        EXPECT_FALSE(a->IsPlaying());
    ctrl->StopTimeItem("0,0");
    for (auto* a : ctrl->Animations(0)) {
        EXPECT_FALSE(a->IsPlaying());
        // Stopping leaves the component enabled, unlike pausing.
        EXPECT_TRUE(a->IsEnabled());
    }
}

TEST_F(EffectTest, ParticlesPlayPauseAndStopAndTheMiddleNumberIsIgnored)
{
    ctrl->PlayTimeItem("1,1");
    for (auto* p : ctrl->ParticleSystems(1))
        EXPECT_TRUE(p->IsPlaying());
    ctrl->PauseTimeItem("1,9,1");
    for (auto* p : ctrl->ParticleSystems(1))
        EXPECT_TRUE(p->IsPaused());
    ctrl->StopTimeItem("1,1");
    // A stopped system is neither playing nor paused, so both flags are checked.
    for (auto* p : ctrl->ParticleSystems(1))
        EXPECT_FALSE(p->IsPlaying() || p->IsPaused());
}

TEST_F(EffectTest, BadIndexTypeAndArgumentsChangeNothing)
{
    engine::LogCapture log;
    ctrl->PlayTimeItem("7,1");
    EXPECT_TRUE(log.Has(LogType::Error, "需号超出边界值: index 7type  1"));
    // Two groups exist, so 2 is the first index past the end.
    ctrl->StopTimeItem("2,0");
    EXPECT_TRUE(log.Has(LogType::Error, "需号超出边界值: index 2type  0"));
    ctrl->PauseTimeItem("5,0,1");
    EXPECT_TRUE(log.Has(LogType::Error, "StopTimeItem需号超出边界值: index 5type  1"));
    log.Clear();
    ctrl->PlayTimeItem("0,2"); // an unknown type: nothing, silently
    EXPECT_EQ(log.Entries().size(), 0u);
    // Each text breaks the form of exactly two integers in its own way: empty, one number,
    // letters, three numbers, a wrong separator, and a value too large for a 32-bit int. Since the
    // log was cleared, six errors mean one for each text.
    for (const char* bad : { "", "0", "a,b", "0,0,0", "0;1", "99999999999,0" })
        ctrl->PlayTimeItem(bad);
    EXPECT_EQ(log.CountType(LogType::Error), 6u);
    for (auto* p : ctrl->ParticleSystems(0))
        EXPECT_FALSE(p->IsPlaying());
    for (auto* a : ctrl->Animations(0))
        EXPECT_FALSE(a->IsPlaying());

    engine::Node* hidden = world.CreateNode("Hidden");
    // UIBind sits on a different node: Hide acts on the node it is given, not on its own.
    world.CreateNode("Binder")->AddComponent<UIBind>()->Hide(hidden);
    EXPECT_FALSE(hidden->ActiveSelf());
}

TEST(EffectPrefab, SampleEffectsBuildWithTwoGroups)
{
    engine::World world;
    // Classes are registered before the tree is built, so that the components named in the prefab
    // can be created.
    services::RegisterServicesClasses();
    ::RegisterAppClasses();
    std::ifstream file(std::string(CV_SAMPLE_SOURCE) + "/Effects.prefab");
    // With exceptions turned off, a file that cannot be parsed gives a discarded value, and the
    // assertion below has to catch it.
    auto json = nlohmann::json::parse(file, nullptr, false);
    services::NodeDesc desc;
    ASSERT_TRUE(services::ReadNodeDesc(json, desc, "Effects.prefab"));
    engine::Node* root = services::BuildNodeTree(world, desc, nullptr);
    auto* ctrl = root->GetComponent<EffectCtrl>();
    ASSERT_NE(ctrl, nullptr);
    ASSERT_EQ(ctrl->m_ParticleSytemArrary.size(), 2u);
    EXPECT_EQ(ctrl->Animations(0).size(), 2u);
    EXPECT_EQ(ctrl->ParticleSystems(1).size(), 2u);
    ctrl->PlayTimeItem("0,0");
    world.Step(0.5f);
    for (auto* a : ctrl->Animations(0))
        EXPECT_NEAR(a->GetNode()->GetLocalEulerAngles().y, 90.0f, 0.5f);
    ctrl->PlayTimeItem("1,1");
    for (auto* p : ctrl->ParticleSystems(1))
        EXPECT_TRUE(p->IsPlaying());
}
