/*
 * Registers a small class tree, then looks classes up by name under a required base and creates
 * one of them. Resolving yields only a description, and an object comes into being later, when
 * Create is called with it. A second test checks how C++ types are spelled as names.
 */
#include "engine/ClassRegistry.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/World.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
int g_Created = 0;
struct RegBase : Component {
    RegBase() { ++g_Created; }
};
struct RegDerived : RegBase {};
struct RegOther : Component {
    RegOther() { ++g_Created; }
};
} // namespace

TEST(ClassRegistry, ResolvesOnlyRegisteredClassesOfTheRequiredBase)
{
    auto& registry = ClassRegistry::Instance();
    registry.Register<Component>("Component");
    registry.Register<RegBase, Component>("RegBase");
    ClassInfo& derived = registry.Register<RegDerived, RegBase>("RegDerived");
    registry.Register<RegOther, Component>("RegOther");
    derived.fields.push_back({"title", "Text", "", "", nullptr});
    registry.Find<RegBase>();

    // Reset right before resolving, so that a constructor run by a lookup would show up in the
    // count.
    g_Created = 0;
    std::string error;
    // The name is registered, but its class does not derive from RegBase; this gets a different
    // error from an unknown name.
    EXPECT_EQ(registry.Resolve<RegBase>("RegOther", &error), nullptr);
    EXPECT_EQ(error, "wrong base");
    EXPECT_EQ(registry.Resolve<RegBase>("Missing", &error), nullptr);
    EXPECT_EQ(error, "not registered");
    EXPECT_EQ(g_Created, 0) << "nothing is created while resolving";

    const ClassInfo* info = registry.Resolve<RegBase>("RegDerived");
    ASSERT_NE(info, nullptr);
    World world;
    // Asked for as the base type, yet the object made is a RegDerived, as the cast below confirms.
    auto made = registry.Create<Component>(*info);
    ASSERT_NE(made, nullptr);
    Component* c = world.CreateNode("n")->AttachComponent(made);
    EXPECT_NE(dynamic_cast<RegDerived*>(c), nullptr);
    EXPECT_EQ(info->AllFields().size(), 1u);
    // The same entry comes back, so a ClassInfo pointer kept from earlier still matches.
    const ClassInfo* again = &registry.Register<RegDerived, RegBase>("RegDerived");
    EXPECT_EQ(again, info) << "registering again is idempotent";
}

TEST(TypeName, FullAndSimpleNames)
{
    // The namespace is joined with a dot, not with two colons.
    EXPECT_EQ(FullTypeName<engine::World>(), "engine.World");
    EXPECT_EQ(SimpleTypeName<engine::World>(), "World");
    EXPECT_EQ(FullTypeName<int>(), "int");
}
