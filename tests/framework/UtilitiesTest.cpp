/*
 * Checks small framework helpers one at a time: null tests, map and list operations, log
 * formatting, node paths, component singletons and particle scaling. The tests share no fixture,
 * so each makes what it needs. A LogCapture must exist before the calls whose messages are
 * checked, and a World before FindNode or GetComponentSingleton, which take no world argument.
 */
#include "framework/ClassExtention.h"
#include "framework/IEnumerableExtension.h"
#include "framework/Log.h"
#include "framework/ParticleScaler.h"
#include "framework/Singleton.h"
#include "framework/XCommonUtility.h"

#include "engine/Log.h"
#include "engine/World.h"

#include <gtest/gtest.h>

using engine::LogCapture;
using engine::LogType;

// The type names are part of the expected messages: this one is logged bare, the one in the
// namespace as Corvid.Scoped, with a dot.
struct PlainRecord {};
namespace Corvid {
struct Scoped {};
} // namespace Corvid

TEST(Utilities, NullTestNamesTheClass)
{
    LogCapture log;
    const PlainRecord* none = nullptr;
    PlainRecord value;
    EXPECT_FALSE(ClassExtention::IsNull<PlainRecord>(&value));
    EXPECT_TRUE(ClassExtention::IsNull<PlainRecord>(none));
    EXPECT_TRUE(ClassExtention::IsNull<PlainRecord>(none, "Get camera controller failed!"));
    EXPECT_TRUE(ClassExtention::IsNull<Corvid::Scoped>(nullptr));
    EXPECT_TRUE(log.Has(LogType::Error, "PlainRecord is null!"));
    EXPECT_TRUE(log.Has(LogType::Error, "PlainRecord is null! Get camera controller failed!"));
    EXPECT_TRUE(log.Has(LogType::Error, "Corvid.Scoped is null!"));
}

// Pairs come out in insertion order, not sorted: platform stands before dev. An empty map gives no
// value at all, not an empty text.
TEST(Utilities, JoinDictBySplit)
{
    OrderedMap<std::string, std::string> one;
    one.insert("userid", "7");
    EXPECT_EQ(XCommonUtility::JoinDictBySplit(one, "=", "&"), "userid=7");
    OrderedMap<std::string, std::string> three;
    three.insert("userid", "7");
    three.insert("platform", "android");
    three.insert("dev", "x");
    EXPECT_EQ(XCommonUtility::JoinDictBySplit(three, "=", "&"), "userid=7&platform=android&dev=x");
    EXPECT_FALSE(XCommonUtility::JoinDictBySplit({}, "=", "&").has_value());
}

TEST(Utilities, MapOperations)
{
    LogCapture log;
    using Map = OrderedMap<std::string, int>;
    Map a, b, a2;
    a.insert("a", 1);
    b.insert("b", 2);
    a2.insert("a", 2);
    // Merge builds a new map and leaves both sources at size 1.
    auto merged = IEnumerableExtension::Merge(a, {b});
    ASSERT_TRUE(merged);
    EXPECT_EQ(merged->size(), 2u);
    EXPECT_EQ(merged->begin()->first, "a");
    EXPECT_EQ(a.size(), 1u);
    EXPECT_EQ(b.size(), 1u);
    // A repeated key is accepted when its value is equal. With 1 against 2 for the key "a", the
    // whole merge fails and logs the key.
    EXPECT_EQ(IEnumerableExtension::Merge(a, {a})->size(), 1u);
    EXPECT_FALSE(IEnumerableExtension::Merge(a, {a2}));
    EXPECT_TRUE(log.Has(LogType::Error, "An item with the same key has already been added. Key: a"));

    Map target = a;
    // The flag decides who wins on a shared key: false keeps the 1, true replaces it with 2.
    IEnumerableExtension::AddRange(target, a2, false);
    EXPECT_EQ(*target.get("a"), 1);
    IEnumerableExtension::AddRange(target, a2, true);
    EXPECT_EQ(*target.get("a"), 2);
}

TEST(Utilities, ListOperations)
{
    LogCapture log;
    std::vector<int> two{1, 2};
    EXPECT_EQ(IEnumerableExtension::TryGet(two, 2), nullptr);
    EXPECT_EQ(*IEnumerableExtension::TryGet(two, 1), 2);
    EXPECT_EQ(IEnumerableExtension::TryGet(two, -1), nullptr);

    std::string order;
    // Runs from the end but passes the real index: value 2 at index 1 gives 21, then value 1 at
    // index 0 gives 10.
    IEnumerableExtension::ForEachReverse<int>(two, [&](const int& v, int i) { order += std::to_string(v * 10 + i); });
    EXPECT_EQ(order, "2110");
    EXPECT_FALSE(IEnumerableExtension::ForEach<int>(two, std::function<void(const int&)>{}));
    EXPECT_TRUE(log.Has(LogType::Error, "Value cannot be null. (Parameter 'action')"));

    // The copy is bounded by both lengths, whatever the range asks for.
    std::vector<int> from{1, 2, 3, 4}, to(2, 0);
    IEnumerableExtension::CopyTo(from, to, -5, 100);
    EXPECT_EQ(to, (std::vector<int>{1, 2}));
    std::vector<int> big(6, 0);
    // Elements keep their index, and the end is exclusive: 2 and 3 from indexes 1 and 2 are
    // copied, the 4 at index 3 is not.
    IEnumerableExtension::CopyTo(from, big, 1, 3);
    EXPECT_EQ(big, (std::vector<int>{0, 2, 3, 0, 0, 0}));
}

// Placeholders are filled by number, so they may appear in any order, and true prints as True.
// Without arguments the text is left as it is, braces included.
TEST(Utilities, LogLevelsAndFormatting)
{
    LogCapture log;
    Log::I("Manager {0} has been registered!", 9000);
    Log::W("{1}-{0} {2}", "a", 2.5f, true);
    Log::E("plain {0}");
    EXPECT_TRUE(log.Has(LogType::Info, "Manager 9000 has been registered!"));
    EXPECT_TRUE(log.Has(LogType::Warning, "2.5-a True"));
    EXPECT_TRUE(log.Has(LogType::Error, "plain {0}"));
    // The level is static, so it must be put back or later tests would lose their messages.
    LogLevel saved = Log::mLogLevel;
    Log::mLogLevel = LogLevel::Warning;
    log.Clear();
    Log::I("hidden");
    Log::W("shown");
    Log::mLogLevel = LogLevel::None;
    Log::E("hidden");
    Log::mLogLevel = saved;
    EXPECT_EQ(log.Dump(), "W: shown\n");
}

TEST(Utilities, FindNodeBuildsThePathOnce)
{
    engine::World world;
    engine::Node* node = NodalSingletonCreator::FindNode("[Event]/QMsgCenter", true, true);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetName(), "QMsgCenter");
    engine::Node* top = world.FindRoot("[Event]");
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->IsDontDestroyOnLoad());
    // The second call must find the existing path; a duplicate would make two root nodes.
    EXPECT_EQ(NodalSingletonCreator::FindNode("[Event]/QMsgCenter", true, true), node);
    EXPECT_EQ(world.RootNodes().size(), 1u);
    EXPECT_EQ(NodalSingletonCreator::FindNode("[Event]/Missing", false, false), nullptr);
    EXPECT_EQ(NodalSingletonCreator::FindNode("", true, true), nullptr);
}

TEST(Utilities, ComponentSingletonFindsOrCreates)
{
    struct Service : engine::Component {};
    engine::World world;
    Service* made = XCommonUtility::GetComponentSingleton<Service>();
    // The created node is named after the class.
    EXPECT_EQ(made->GetNode()->GetName(), engine::SimpleTypeName<Service>());
    EXPECT_EQ(XCommonUtility::GetComponentSingleton<Service>(), made);
}

TEST(Utilities, ParticleScalerFollowsItsScale)
{
    engine::World world;
    engine::Node* node = world.CreateNode("fx");
    auto* ps = node->AddComponent<engine::ParticleSystem>();
    ps->startSize = 2.0f;
    ps->startSpeed = 4.0f;
    auto* scaler = node->AddComponent<ParticleScaler>();
    scaler->mCurScale = 3.0f;
    // One step applies the factor 3 to both values, 2 to 6 and 4 to 12, and remembers it in
    // mPreviousScale.
    world.Step(0.016f);
    EXPECT_FLOAT_EQ(ps->startSize, 6.0f);
    EXPECT_FLOAT_EQ(ps->startSpeed, 12.0f);
    EXPECT_FLOAT_EQ(scaler->mPreviousScale, 3.0f);
}
