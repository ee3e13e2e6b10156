/*
 * Checks the curve maths against values worked out by hand, from a single quadratic Bezier up to a
 * full path. The first tests take the quadratic helpers alone. The later ones feed corner points
 * to AutoCaculateBezierCurve, which returns one control per segment, and then test those controls
 * directly or through the gradients they give at a shared corner. Turns are measured in the xz
 * plane, while y rides along at segment midpoints. The last tests cover sampling and the smooth
 * path, whose first and last controls lie outside the drawn part.
 */
#include "modelgen/BeizerUilityTools.h"
#include "modelgen/DynamicModelLibrary.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Corvid::DynamicSpwanModel;
using Lib = DynamicModelLibrary;

namespace {

// Compared with the captured log text, so it has to stay identical to the message the library
// writes for two equal slopes.
const char* kEqualSlopes = "斜率相等，无法计算贝赛点";

// Compares by distance, not per component. A NaN in either vector makes the comparison false, so
// it fails here instead of slipping through.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tol = 1e-4f)
{
    EXPECT_LT(glm::length(a - b), tol) << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                       << ", " << b.z << ")";
}

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Flat heading of a vector: y is dropped before normalizing, so two tangents of different
// steepness or length still match. A vector with no x or z part gives NaN, which ExpectNear
// rejects.
glm::vec3 Dir(const glm::vec3& v) { return glm::normalize(glm::vec3(v.x, 0, v.z)); }

// Gives one point per segment, so n points yield n - 1 midpoints. Writing k + 1 < size keeps an
// empty list from wrapping the unsigned size.
std::vector<glm::vec3> Midpoints(const std::vector<glm::vec3>& p)
{
    std::vector<glm::vec3> m;
    for (size_t k = 0; k + 1 < p.size(); ++k)
        m.push_back((p[k] + p[k + 1]) * 0.5f);
    return m;
}

} // namespace

TEST(BezierTools, EvaluatesAndInvertsTheQuadratic)
{
    // The argument order is start, end, control. At t = 0.5 the weights are 1/4, 1/4 and 1/2, so x
    // = 4/4 + 2/2 = 2 and y = 2/2 = 1.
    glm::vec3 s(0, 0, 0), e(4, 0, 0), c(2, 2, 0);
    ExpectNear(BeizerUilityTools::BezierCurve(s, e, c, 0.5f), { 2, 1, 0 });
    // Round trip: the gradient at an end is turned back into the control it came from. It holds
    // only while both functions use the same scale, at t = 0 the gradient 2(c - s) = (4, 4, 0) and
    // its inverse s + g/2.
    glm::vec3 g0 = BeizerUilityTools::BezierCurveGradient(s, e, c, 0.0f);
    ExpectNear(BeizerUilityTools::GetBezierCurePiontByGradient(g0, s, e, 0.0f), c);
    glm::vec3 g1 = BeizerUilityTools::BezierCurveGradient(s, e, c, 1.0f);
    ExpectNear(BeizerUilityTools::GetBezierCurePiontByGradient(g1, s, e, 1.0f), c);
    // A count of 1 leaves no step to measure, so the length is 0. With the control on the chord
    // the curve is straight and the sum equals the chord, 4.
    EXPECT_FLOAT_EQ(BeizerUilityTools::BezierLength(s, e, c, 1), 0.0f);
    EXPECT_NEAR(BeizerUilityTools::BezierLength(s, e, { 2, 0, 0 }, 8), 4.0f, 1e-5f);

    // linear case: the control midway, t = (v - s) / (2 (c - s))
    EXPECT_FLOAT_EQ(BeizerUilityTools::GetBizerCurveTByValue(0, 10, 5, 2.5f), 0.25f);
    // quadratic: x(t) = 8t^2 for s 0, c 0, e 8 reaches 2 at t = 0.5
    EXPECT_NEAR(BeizerUilityTools::GetBizerCurveTByValue(0, 8, 0, 2), 0.5f, 1e-6f);
    // a value outside the curve's range and a constant curve stay finite
    EXPECT_TRUE(std::isfinite(BeizerUilityTools::GetBizerCurveTByValue(0, 0, 4, 10)));
    // With all three values equal there is nothing to solve for, and the answer is fixed at 0
    // instead of a division by zero.
    EXPECT_EQ(BeizerUilityTools::GetBizerCurveTByValue(3, 3, 3, 7), 0.0f);
}

TEST(BezierTools, LineCrossingBySlopesKeepsTheMidpointForEqualSlopes)
{
    engine::LogCapture log;
    // The lines z = x and z = -(x - 10) meet at x = 5, z = 5. The y of 0 shows that the last
    // argument, with y = 5, was not used; it is the fallback for equal slopes below.
    ExpectNear(BeizerUilityTools::CaculateBeizerNodeByTwoLine(1, -1, { 0, 0, 0 }, { 10, 0, 0 }, { 5, 5, 5 }), { 5, 0, 5 });
    ExpectNear(BeizerUilityTools::CaculateBeizerNodeByTwoLine(2, 2, { 0, 0, 0 }, { 10, 0, 0 }, { 5, 5, 5 }), { 5, 5, 5 });
    EXPECT_TRUE(log.Has(engine::LogType::Error, kEqualSlopes));
}

TEST(CurveModels, StraightPathKeepsMidpointsInEveryModel)
{
    // Straight only when seen from above: the heights 0, 1, 3, 0 vary, yet the corners count as no
    // turn, so the inner control keeps its midpoint, height included.
    std::vector<glm::vec3> p { { 0, 0, 0 }, { 5, 1, 0 }, { 10, 3, 0 }, { 20, 0, 0 } };
    for (CurveModel model : { CurveModel::NORMAL, CurveModel::LASTONESIDE, CurveModel::NEXTONESIDE, CurveModel::BOTHSIDE }) {
        auto c = Lib::AutoCaculateBezierCurve(p, true, model, 0, 0, { 1, 0, 0 }, { 1, 0, 0 });
        ASSERT_EQ(c.size(), 3u);
        // the one-sided and both-sided ends take the gradient, which here points along the line
        for (size_t k = 1; k + 1 < c.size(); ++k)
            ExpectNear(c[k], (p[k] + p[k + 1]) * 0.5f);
    }
    // With the flag off no control is fitted at all, so even the end segments keep plain
    // midpoints.
    auto straight = Lib::AutoCaculateBezierCurve(p, false, CurveModel::NORMAL, 0, 0, {}, {});
    auto mid = Midpoints(p);
    for (size_t k = 0; k < mid.size(); ++k)
        ExpectNear(straight[k], mid[k]);
    // One point makes no segment, so there are no controls.
    EXPECT_TRUE(Lib::AutoCaculateBezierCurve(std::vector<glm::vec3> { { 1, 1, 1 } }, true, CurveModel::NORMAL, 0, 0, {}, {}).empty());
}

TEST(CurveModels, RightAngleSplitsTheTurnByTheSegmentLengths)
{
    // flat lengths 4 and 2: the left tangent turns 2/3 of the 90 degrees, the right one 1/3
    std::vector<glm::vec3> p { { 0, 0, 0 }, { 4, 2, 0 }, { 4, 6, 2 } };
    auto c = Lib::AutoCaculateBezierCurve(p, true, CurveModel::NORMAL, 0, 0, {}, {});
    ASSERT_EQ(c.size(), 2u);
    // The control sits half a segment from the corner (4, 0) in the flat view. Its offset (-1,
    // -sqrt 3) has length 2, and the tangent through the corner is turned 60 degrees from the x
    // axis. The height 1 is the midpoint's.
    ExpectNear(c[0], { 3, 1, -std::sqrt(3.0f) });
    // The offset (0.5, sqrt(3)/2) has length 1, half of the second segment, and points the same 60
    // degrees, which is what makes the two curves join without a kink.
    ExpectNear(c[1], { 4.5f, 4, std::sqrt(3.0f) / 2 });
    glm::vec3 left = BeizerUilityTools::BezierCurveGradient(p[0], p[1], c[0], 1);
    glm::vec3 right = BeizerUilityTools::BezierCurveGradient(p[1], p[2], c[1], 0);
    ExpectNear(Dir(left), Dir(right));
}

TEST(CurveModels, CornerAtOrBelowTheCheckAngleAndDoublingBackStayUnrotated)
{
    std::vector<glm::vec3> corner { { 0, 0, 0 }, { 4, 2, 0 }, { 4, 6, 2 } };
    // The corner turns exactly 90 degrees and the check angle is 90, so the limit itself counts as
    // not sharp enough to rotate.
    auto atCheck = Lib::AutoCaculateBezierCurve(corner, true, CurveModel::NORMAL, 90, 0, {}, {});
    auto mid = Midpoints(corner);
    ExpectNear(atCheck[0], mid[0]);
    ExpectNear(atCheck[1], mid[1]);

    // The path returns along its own line, a turn of 180 degrees with no side to prefer, so both
    // controls stay at the midpoints.
    std::vector<glm::vec3> back { { 0, 1, 0 }, { 4, 3, 0 }, { 2, 5, 0 } };
    auto c = Lib::AutoCaculateBezierCurve(back, true, CurveModel::NORMAL, 0, 0, {}, {});
    mid = Midpoints(back);
    ExpectNear(c[0], mid[0]);
    ExpectNear(c[1], mid[1]);
}

TEST(CurveModels, OneSidedModelsTakeTheGivenEndTangent)
{
    std::vector<glm::vec3> p { { 0, 0, 0 }, { 10, 0, 0 }, { 10, 0, 10 } };
    auto last = Lib::AutoCaculateBezierCurve(p, true, CurveModel::LASTONESIDE, 0, 0, { 0, 0, 4 }, {});
    // The first control is the start plus half the given vector, (0, 0, 4) / 2.
    ExpectNear(last[0], { 0, 0, 2 });
    glm::vec3 l = BeizerUilityTools::BezierCurveGradient(p[0], p[1], last[0], 1);
    glm::vec3 r = BeizerUilityTools::BezierCurveGradient(p[1], p[2], last[1], 0);
    // Only the heading has to agree at the corner; the two gradients may differ in length.
    ExpectNear(Dir(l), Dir(r));

    auto next = Lib::AutoCaculateBezierCurve(p, true, CurveModel::NEXTONESIDE, 0, 0, {}, { 4, 0, 0 });
    // Here half the vector is added to the end point: (10, 0, 10) + (2, 0, 0).
    ExpectNear(next[1], { 12, 0, 10 });
    l = BeizerUilityTools::BezierCurveGradient(p[0], p[1], next[0], 1);
    r = BeizerUilityTools::BezierCurveGradient(p[1], p[2], next[1], 0);
    ExpectNear(Dir(l), Dir(r));
}

TEST(CurveModels, BothSidedCrossingsStayFiniteAndParallelGradientsKeepTheMidpoint)
{
    engine::LogCapture log;
    std::vector<glm::vec3> two { { 0, 0, 0 }, { 10, 2, 10 } };
    // parallel gradients: error line, midpoint
    auto c = Lib::AutoCaculateBezierCurve(two, true, CurveModel::BOTHSIDE, 0, 0, { 1, 0, 0 }, { 2, 0, 0 });
    ExpectNear(c[0], { 5, 1, 5 });
    EXPECT_TRUE(log.Has(engine::LogType::Error, kEqualSlopes));
    // Without this the error logged for the parallel case would still be found by the EXPECT_FALSE
    // below.
    log.Clear();
    // a gradient with x = 0 has no slope; the crossing by directions still finds (0, 10)
    c = Lib::AutoCaculateBezierCurve(two, true, CurveModel::BOTHSIDE, 0, 0, { 0, 0, 1 }, { 1, 0, 0 });
    ExpectNear(c[0], { 0, 1, 10 });
    EXPECT_FALSE(log.Has(engine::LogType::Error, kEqualSlopes));

    // three points: the middle corner is split; four points: the middle control lies on both end tangents
    std::vector<glm::vec3> three { { 0, 0, 0 }, { 10, 0, 0 }, { 10, 0, 10 } };
    c = Lib::AutoCaculateBezierCurve(three, true, CurveModel::BOTHSIDE, 0, 0, { 0, 0, 4 }, { 0, 0, 4 });
    for (const auto& v : c)
        EXPECT_TRUE(Finite(v));
    ExpectNear(Dir(BeizerUilityTools::BezierCurveGradient(three[0], three[1], c[0], 1)),
        Dir(BeizerUilityTools::BezierCurveGradient(three[1], three[2], c[1], 0)));

    std::vector<glm::vec3> four { { 0, 0, 0 }, { 10, 0, 0 }, { 20, 0, 10 }, { 30, 0, 10 } };
    c = Lib::AutoCaculateBezierCurve(four, true, CurveModel::BOTHSIDE, 0, 0, { 0, 0, 4 }, { 4, 0, 0 });
    ExpectNear(c[0], { 0, 0, 2 });
    ExpectNear(c[2], { 28, 0, 10 });
    // The first curve reaches (10, 0) along (10, -2), the line z = -(x - 10) / 5. The last one
    // leaves (20, 10) along z = 10. They meet at x = -40, far outside the path but still tangent
    // to both neighbours.
    ExpectNear(c[1], { -40, 0, 10 });
}

TEST(CurveModels, GradientsOfAZeroLengthPathAreZero)
{
    std::vector<glm::vec3> p { { 1, 1, 1 }, { 1, 1, 1 } };
    glm::vec3 s, e;
    // The two points coincide, so there is no direction to normalize; zero vectors come back
    // through s and e instead of NaN.
    Lib::CatchStartAndEndGradient(p, Midpoints(p), s, e);
    ExpectNear(s, { 0, 0, 0 });
    ExpectNear(e, { 0, 0, 0 });
}

TEST(CurveModels, SamplesShareSegmentEnds)
{
    std::vector<glm::vec3> p { { 0, 0, 0 }, { 4, 0, 0 }, { 8, 0, 0 } };
    // Five samples per segment with the joint stored once give 5 + 4 = 9, which puts the middle
    // corner at index 4.
    auto s = Lib::TakeSimplesBezierPointList(p, Midpoints(p), 5);
    ASSERT_EQ(s.size(), 9u);
    ExpectNear(s[4], p[1]);
    ExpectNear(s[8], p[2]);
}

TEST(SmoothPath, MirroredEndsRunExactlyFromFirstToLastPoint)
{
    glm::vec3 a(1, 2, 3), b(5, 2, 3);
    std::vector<glm::vec3> two { a, b };
    auto q = Lib::GeneratePathControlPoint(two);
    ASSERT_EQ(q.size(), 4u);
    // The added controls mirror the neighbour through the end point: (-3, 2, 3) before and (9, 2,
    // 3) after. All four are then 4 apart in x, so the position is linear in t and 0.25 gives x =
    // 2.
    ExpectNear(q[0], 2.0f * a - b);
    ExpectNear(q[3], 2.0f * b - a);
    ExpectNear(Lib::LerpSmoothPath(q, 0), a);
    ExpectNear(Lib::LerpSmoothPath(q, 1), b);
    ExpectNear(Lib::LerpSmoothPath(q, 0.25f), { 2, 2, 3 });
    EXPECT_NEAR(Lib::GetSmoothPathLength(q, 10), 4.0f, 1e-4f);
    ExpectNear(Lib::LerpSmoothPathTangent(q, 0.5f), { 4, 0, 0 });

    std::vector<glm::vec3> five { { 0, 0, 0 }, { 1, 0, 0 }, { 2, 0, 1 }, { 3, 0, 1 }, { 4, 5, 6 } };
    ExpectNear(Lib::LerpSmoothPath(five, 1), five[3]); // the second-to-last control, not beyond
    // A single control is too few for the curve, and the length is 0 rather than a read past the
    // list.
    EXPECT_EQ(Lib::GetSmoothPathLength(std::vector<glm::vec3> { a }, 10), 0.0f);
}
