/*
 * Checks the static conversions of GlobalUtility and CommonUtility against known results: chainage
 * texts, positions along a path, path splitting, line renderers, rounding and dates. Bad input is
 * expected to give a fallback value, often together with a log entry, so several tests hold an
 * engine::LogCapture beside the result. Paths are given as plain point lists or as the children of
 * a node in a temporary world.
 */
#include "app/CommonUtility.h"
#include "app/GlobalUtility.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"

#include <gtest/gtest.h>

using namespace app;
using engine::LogType;

namespace {

// Takes two points as equal when they lie less than 1e-4 apart, which absorbs float rounding. A
// failure prints the first point, the computed one.
void ExpectNear(const glm::vec3& a, const glm::vec3& b)
{
    EXPECT_LT(glm::length(a - b), 1e-4f) << a.x << "," << a.y << "," << a.z;
}

// Builds a parent whose children are the points in order, so a child index equals the index of its
// point.
engine::Node* PathNode(engine::World& world, const std::vector<glm::vec3>& points)
{
    engine::Node* parent = world.CreateNode("Path");
    for (const auto& p : points)
        world.CreateNode("Point", parent)->SetPosition(p);
    return parent;
}

} // namespace

TEST(Chainage, PileTextsReadAsKilometresAndMetres)
{
    // A text is split at its plus sign: "12+345.5" is 12 * 1000 + 345.5. Without exactly one plus
    // the result is -1 and an error is logged. Parts that are not numbers log nothing: "12+x"
    // keeps its 12000, while "abc+5" gives 0 and not 5. A negative chainage carries the sign on
    // both parts. A null error means that no error may be logged.
    struct Case {
        const char* text;
        float value;
        const char* error;
    } cases[] = {
        { "12+345.5", 12345.5f, nullptr },
        { "12", -1, "Piles Error! 12" },
        { "1+2+3", -1, "Piles Error! 1+2+3" },
        { "abc+5", 0, nullptr },
        { "12+x", 12000, nullptr },
        { "", -1, "Pile string is null!" },
        { "-1+-500", -1500, nullptr },
    };
    for (const auto& c : cases) {
        // A new capture for each case, so an error from one text is not counted against the next.
        engine::LogCapture log;
        EXPECT_FLOAT_EQ(GlobalUtility::PileStr2Num(c.text), c.value) << c.text;
        // The expected values are all exact as float, so widening them to double loses nothing.
        EXPECT_DOUBLE_EQ(GlobalUtility::PileStr2NumDouble(c.text), static_cast<double>(c.value)) << c.text;
        if (c.error)
            EXPECT_TRUE(log.Has(LogType::Error, c.error)) << c.text;
        else
            EXPECT_EQ(log.CountType(LogType::Error), 0u) << c.text;
    }
    engine::LogCapture log;
    EXPECT_FLOAT_EQ(CommonUtility::PileStr2Num(""), -1);
    EXPECT_TRUE(log.Has(LogType::Error, "Pile string is null or empty!"));
}

TEST(Chainage, NumbersWriteAsPileTexts)
{
    // The number is cut towards zero into thousands and a rest, whose whole part is padded to
    // three digits: 12005.25 gives 12 and 005.25. For -1500 the parts are -1 and -500, which the
    // parser above reads back as -1500.
    struct Case {
        const char* prefix;
        float pile;
        const char* text;
    } cases[] = {
        { "K", 12345.5f, "K12+345.5" },
        { "", 0, "0+000" },
        { "", 12005.25f, "12+005.25" },
        { "", 1000, "1+000" },
        { "", 999.5f, "0+999.5" },
        { "", -1500, "-1+-500" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(GlobalUtility::Number2PileStr(c.prefix, c.pile), c.text);
}

TEST(Chainage, PositionsAlongChildrenAtFixedIntervals)
{
    engine::World world;
    engine::Node* path = PathNode(world, { { 0, 0, 0 }, { 10, 0, 0 }, { 10, 0, 10 } });
    int index = 0;
    // With a start of 100, chainage 115 lies 15 along the path. That is one interval of 10, so
    // index 1, and half of the next one, so the point is midway between children 1 and 2.
    ExpectNear(GlobalUtility::GetPilePosition(path, 115, 10, index, 100), { 10, 0, 5 });
    EXPECT_EQ(index, 1);
    ExpectNear(GlobalUtility::GetPilePosition(path, 120, 10, index, 100), { 10, 0, 10 }); // exactly the last child
    EXPECT_EQ(index, 2);
    {
        engine::LogCapture log;
        // Chainage 130 would be three intervals on, but the last child has index 2, so the origin
        // is returned with an error.
        ExpectNear(GlobalUtility::GetPilePosition(path, 130, 10, index, 100), { 0, 0, 0 });
        EXPECT_TRUE(log.Has(LogType::Error, "Pile out of range."));
        GlobalUtility::GetPilePosition(path, 130, 0, index, 100);
        EXPECT_EQ(index, -1);
        EXPECT_TRUE(log.Has(LogType::Error, "Interval can not be 0."));
    }
    // less than one interval before the start: index 0, on the first segment's extension
    ExpectNear(GlobalUtility::GetPilePosition(path, 95, 10, index, 100), { -5, 0, 0 });
    EXPECT_EQ(index, 0);
}

TEST(Chainage, PositionsByDistanceAndRanges)
{
    std::vector<glm::vec3> points { { 0, 0, 0 }, { 10, 0, 0 }, { 10, 0, 10 } };
    // Starts at a value no result below has, so the 0 that is expected can only have been written
    // by the call.
    int index = -5;
    ExpectNear(GlobalUtility::GetPilePositionByDistance(points, 100, index, 100), { 0, 0, 0 });
    EXPECT_EQ(index, 0);
    // Here the distance is measured along the segments: 15 is the whole first segment of 10 plus 5
    // of the second.
    ExpectNear(GlobalUtility::GetPilePositionByDistance(points, 115, index, 100), { 10, 0, 5 });
    EXPECT_EQ(index, 1);
    // Unlike the interval version, this one runs on along the last segment: 25 is 10 plus 15,
    // although that segment is only 10 long.
    ExpectNear(GlobalUtility::GetPilePositionByDistance(points, 125, index, 100), { 10, 0, 15 }); // past the end
    engine::LogCapture log;
    // A single point makes no segment, so there is no direction to measure along.
    GlobalUtility::GetPilePositionByDistance(std::vector<glm::vec3> { { 1, 1, 1 } }, 1, index, 0);
    EXPECT_TRUE(log.Has(LogType::Error, "countPathPoints < 2"));

    // The bounds may come in either order, and a small tolerance applies at the ends: 100.0001
    // still counts as within 100, but 100.01 does not.
    EXPECT_TRUE(GlobalUtility::IsPileWithinRange(100.0001f, 0, 100));
    EXPECT_TRUE(GlobalUtility::IsPileWithinRange(50, 100, 0));
    EXPECT_FALSE(GlobalUtility::IsPileWithinRange(100.01f, 0, 100));
    EXPECT_FALSE(GlobalUtility::IsPileWithinRange(-1, 100, 0));
}

TEST(Paths, SplitPathCutsAtSplitPointsAndSkipsEndPoints)
{
    std::vector<glm::vec3> p { { 0, 0, 0 }, { 1, 0, 0 }, { 2, 0, 0 }, { 3, 0, 0 }, { 4, 0, 0 } };
    glm::vec3 s1(1.5f, 0, 0);
    // The index names the path point at or before the cut. The first cut lies between points 1 and
    // 2, the second exactly on point 3.
    std::vector<SplitPoint> splits { { 1, s1 }, { 3, p[3] } };
    auto pieces = GlobalUtility::SplitPath(p, splits);
    ASSERT_TRUE(pieces);
    ASSERT_EQ(pieces->size(), 3u);
    // A cut point ends one piece and starts the next, so the pieces still join up. A cut that
    // falls on a path point appears only once in each piece.
    EXPECT_EQ((*pieces)[0], (std::vector<glm::vec3> { p[0], p[1], s1 }));
    EXPECT_EQ((*pieces)[1], (std::vector<glm::vec3> { s1, p[2], p[3] }));
    EXPECT_EQ((*pieces)[2], (std::vector<glm::vec3> { p[3], p[4] }));

    engine::LogCapture log;
    // Cuts at the two ends would split nothing off. They are taken out of the caller's list with a
    // warning, and the whole path comes back as one piece.
    std::vector<SplitPoint> ends { { 0, p[0] }, { 4, p[4] } };
    pieces = GlobalUtility::SplitPath(p, ends);
    ASSERT_TRUE(pieces);
    EXPECT_EQ(pieces->size(), 1u);
    EXPECT_TRUE(ends.empty());
    EXPECT_TRUE(log.Has(LogType::Warning, "Skip split point on first or last child position! 0"));

    // With five points the valid indices are 0 to 4, so 5 is the first one too high. Either value
    // gives no result at all.
    for (int bad : { 5, -1 }) {
        std::vector<SplitPoint> outside { { bad, p[0] } };
        EXPECT_FALSE(GlobalUtility::SplitPath(p, outside));
        EXPECT_TRUE(log.Has(LogType::Error, "Index must be lower than child count! " + std::to_string(bad)));
    }
    std::vector<SplitPoint> none;
    // The cast selects the overload that takes a parent node.
    EXPECT_FALSE(GlobalUtility::SplitPath(static_cast<const engine::Node*>(nullptr), none));
    EXPECT_TRUE(log.Has(LogType::Error, "Parent can not be null!"));
}

TEST(Paths, LineRendererGoesToTheCentroidAndEmptyListsChangeNothing)
{
    engine::World world;
    engine::Node* node = world.CreateNode("Line");
    node->SetPosition({ 7, 7, 7 });
    auto* line = node->AddComponent<engine::LineRenderer>();
    // The last argument asks for colliders, yet an empty list neither creates any nor moves the
    // node.
    EXPECT_EQ(GlobalUtility::SetLineRenderer(line, {}, true), line);
    ExpectNear(node->GetPosition(), { 7, 7, 7 });
    EXPECT_EQ(node->ChildCount(), 0u);

    GlobalUtility::SetLineRenderer(line, { { 0, 0, 0 }, { 4, 0, 0 }, { 4, 0, 4 } }, true);
    // The centroid is the mean of the three points: x is (0 + 4 + 4) / 3 and z is (0 + 0 + 4) / 3.
    ExpectNear(node->GetPosition(), { 8.0f / 3, 0, 4.0f / 3 });
    EXPECT_EQ(line->positions.size(), 3u);
    // Three points make two segments, and each segment gets a child with its own capsule. The
    // first sits at the middle of its segment and faces along it, with the segment length of 4 as
    // its height.
    ASSERT_EQ(node->ChildCount(), 2u);
    engine::Node* first = node->GetChild(0);
    EXPECT_EQ(first->GetName(), "CapsuleCollider");
    ExpectNear(first->GetPosition(), { 2, 0, 0 });
    ExpectNear(first->Forward(), { 1, 0, 0 });
    auto* capsule = first->GetComponent<engine::CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_FLOAT_EQ(capsule->radius, line->startWidth * 0.5f);
    EXPECT_FLOAT_EQ(capsule->height, 4.0f);
    EXPECT_EQ(capsule->direction, 2);
    // the capsule is hit where the segment runs
    engine::RaycastHit hit;
    // The ray starts 5 above the middle of the first segment and points straight down. The second
    // segment runs along x = 4, away from the ray.
    ASSERT_TRUE(engine::Physics::Raycast({ { 2, 5, 0 }, { 0, -1, 0 } }, hit));
    EXPECT_EQ(hit.collider->GetNode(), first);
}

TEST(Numbers, RoundsHalfToEvenAndCutsFractions)
{
    // A tie goes to the even neighbour, so 2.5 falls to 2 while 3.5 rises to 4.
    EXPECT_FLOAT_EQ(GlobalUtility::Round(2.5f, 0), 2);
    EXPECT_FLOAT_EQ(GlobalUtility::Round(3.5f, 0), 4);
    EXPECT_FLOAT_EQ(GlobalUtility::Round(-2.5f, 0), -2);
    EXPECT_FLOAT_EQ(GlobalUtility::Round(1.26f, 1), 1.3f);
    EXPECT_FLOAT_EQ(GlobalUtility::Round("1.26", 1), 1.3f);
    EXPECT_FLOAT_EQ(GlobalUtility::Round("x", 1), 0);
    // The count includes the decimal point: 4 keeps ".678". The rest is cut off, not rounded, and
    // a text with a shorter fraction or none comes back unchanged.
    EXPECT_EQ(GlobalUtility::GetFraction("345.67891", 4), "345.678");
    EXPECT_EQ(GlobalUtility::GetFraction("345.67", 4), "345.67");
    EXPECT_EQ(GlobalUtility::GetFraction("345", 2), "345");
    // The line through the two points is y = 2x, so x = 1 gives 2 and y = 2 gives 1.
    EXPECT_FLOAT_EQ(GlobalUtility::StraightLineEquationByX({ 0, 0 }, { 2, 4 }, 1), 2);
    EXPECT_FLOAT_EQ(GlobalUtility::StraightLineEquationByY({ 0, 0 }, { 2, 4 }, 2), 1);
}

TEST(Dates, WritesAndComparesDates)
{
    EXPECT_EQ(GlobalUtility::IntDateToString(20230506, "-"), "2023-5-6");
    // Fields are compared as numbers, so "05" equals 5 and a text that is no number counts as 0.
    // If one date runs out of fields first, it is the earlier one: "2023-5" comes before
    // "2023-5-1".
    struct Case {
        const char *a, *b;
        int result;
    } cases[] = {
        { "2023-5-6", "2023-05-07", -1 },
        { "2023-5", "2023-5-1", -1 },
        { "2023-5-1", "2023-5", 1 },
        { "2023-5-6", "2023-5-6", 0 },
        { "2024-1-1", "2023-12-31", 1 },
        { "2023-5-6 10:20", "2023-5-6", 0 }, // a field reads as its leading digits
        { "2023-x-1", "2023-0-1", 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(GlobalUtility::CompareDateValue(c.a, c.b), c.result) << c.a << " vs " << c.b;
    engine::LogCapture log;
    // An empty date sorts before a given one, and each side logs its own message.
    EXPECT_EQ(GlobalUtility::CompareDateValue("", "2023"), -1);
    EXPECT_EQ(GlobalUtility::CompareDateValue("2023", ""), 1);
    EXPECT_TRUE(log.Has(LogType::Error, "firstDate 数据为空！"));
    EXPECT_TRUE(log.Has(LogType::Error, "secondDate 数据为空！"));
}
