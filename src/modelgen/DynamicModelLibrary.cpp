/*
 * Rounds the corners of a point path with Bezier curves, evaluates a smooth path through control
 * points, and sweeps a section outline along it into a mesh with two end caps. DynamicSpwanModel
 * places the rings of section vertices, joins them, adds the caps and passes the record, materials
 * and tiling to its callback. DynamicSpwanRefreshModel later moves the vertices of that record,
 * using the stored control points and ring steps to find what changed. Both rely on one vertex
 * order: all rings first, then the start cap, then the end cap.
 */
#include "DynamicModelLibrary.h"

#include "BeizerUilityTools.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace Corvid::DynamicSpwanModel {

using Tools = BeizerUilityTools;

namespace {

    // Corner angles are measured in the ground plane, so a path that climbs is not taken for one
    // that bends.
    glm::vec3 Flat(const glm::vec3& v) { return { v.x, 0.0f, v.z }; }

    // A zero vector normalises to zero.
    glm::vec3 SafeNormalize(const glm::vec3& v)
    {
        float len = glm::length(v);
        return len > 1e-5f ? v / len : glm::vec3(0.0f);
    }

    // Unsigned angle in degrees; 0 when either vector is (almost) zero.
    float Angle(const glm::vec3& a, const glm::vec3& b)
    {
        float denom = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
        if (denom < 1e-15f)
            return 0.0f;
        // Rounding can push the cosine of two parallel vectors slightly past 1, where acos would
        // give NaN; the clamp prevents that.
        return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / denom, -1.0f, 1.0f)));
    }

    // A positive angle about normalize(E x F) turns E towards F; a zero axis leaves v as it is.
    glm::vec3 Rotate(const glm::vec3& v, float degrees, const glm::vec3& axis)
    {
        // The axis is zero when the two tangents are parallel or exactly opposed. Building a
        // rotation from it would not give a unit quaternion and would rescale v.
        if (glm::dot(axis, axis) < 1e-12f)
            return v;
        return glm::angleAxis(glm::radians(degrees), axis) * v;
    }

    // A control at the middle height of its segment makes the height of the curve run linearly in
    // t from one end to the other.
    float MidY(std::span<const glm::vec3> p, size_t k) { return (p[k].y + p[k + 1].y) * 0.5f; }

    glm::vec3 WithY(glm::vec3 v, float y)
    {
        v.y = y;
        return v;
    }

    // Ground-plane tangents at the inner point k: arriving along segment k-1, leaving along k.
    glm::vec3 TangentEnd(std::span<const glm::vec3> p, std::span<const glm::vec3> c, size_t k)
    {
        // Control c[k - 1] belongs to the segment from p[k - 1] to p[k]. The result is twice the
        // vector from that control to the point, so halving it gives the control arm back.
        return Tools::BezierCurveGradient(Flat(p[k - 1]), Flat(p[k]), Flat(c[k - 1]), 1.0f);
    }
    glm::vec3 TangentStart(std::span<const glm::vec3> p, std::span<const glm::vec3> c, size_t k)
    {
        return Tools::BezierCurveGradient(Flat(p[k]), Flat(p[k + 1]), Flat(c[k]), 0.0f);
    }

    // Which control a corner may move: Right the one after the point, Left the one before it,
    // Split both.
    enum class Turn { Right, Left, Split };

    // Softens the corner at inner point k when its two tangents differ by more than checkAngle, by
    // swinging control arms about the point until fixedAngle is left. The arms keep their
    // ground-plane length and the moved controls get the middle height of their segments. With an
    // angle of 90 and a fixedAngle of 10, x is 80: Right swings the leaving arm back by 80
    // degrees, Left swings the arriving one forward by 80.
    void CornerStep(std::span<const glm::vec3> p, std::vector<glm::vec3>& c, size_t k, float checkAngle,
        float fixedAngle, Turn turn)
    {
        glm::vec3 e = TangentEnd(p, c, k);
        glm::vec3 f = TangentStart(p, c, k);
        float a = Angle(e, f);
        // Written as a negation so that a NaN angle also leaves the corner as it is.
        if (!(a > checkAngle))
            return;
        float x = a - fixedAngle;
        glm::vec3 axis = SafeNormalize(glm::cross(e, f));
        // Both helpers work from e and f as they were on entry, so in a split the second move does
        // not see the first.
        auto left = [&](float degrees) { c[k - 1] = WithY(Flat(p[k]) - Rotate(e, degrees, axis) * 0.5f, MidY(p, k - 1)); };
        auto right = [&](float degrees) { c[k] = WithY(Flat(p[k]) + Rotate(f, degrees, axis) * 0.5f, MidY(p, k)); };
        switch (turn) {
        case Turn::Right:
            right(-x);
            break;
        case Turn::Left:
            left(x);
            break;
        case Turn::Split: {
            float l0 = glm::distance(Flat(p[k]), Flat(p[k - 1]));
            float l1 = glm::distance(Flat(p[k + 1]), Flat(p[k]));
            // The longer side takes the larger share of the turn. Lengths of 30 and 10 give r =
            // 0.75, so of 80 degrees the left arm turns 60 and the right one 20. Two segments of
            // no length share it equally.
            float r = l0 + l1 > 0.0f ? l0 / (l0 + l1) : 0.5f;
            left(r * x);
            right(-(1.0f - r) * x);
            break;
        }
        }
    }

    // Where the ground-plane line through a along da meets the line through b along db. Crossed
    // by direction vectors, so a direction along z (no finite slope) works too; parallel lines
    // log the equal-slope error and keep the midpoint m.
    glm::vec3 CrossLines(const glm::vec3& a, const glm::vec3& da, const glm::vec3& b, const glm::vec3& db, const glm::vec3& m)
    {
        float denom = da.x * db.z - da.z * db.x;
        float scale = std::sqrt((da.x * da.x + da.z * da.z) * (db.x * db.x + db.z * db.z));
        // The threshold grows with the lengths of both directions, so it tests the sine of the
        // angle between them and not their size. A zero direction also ends here, since 0 is not
        // greater than 0.
        if (!(std::abs(denom) > 1e-6f * scale)) {
            engine::LogError("斜率相等，无法计算贝赛点");
            return m;
        }
        // s counts in lengths of da from a, and may be negative, which puts the crossing behind a.
        // For a = (0, 0), da = (1, 1), b = (4, 0) and db = (1, -1) in x and z, denom is -2 and s
        // is 2, so the lines meet at (2, 2).
        float s = ((b.x - a.x) * db.z - (b.z - a.z) * db.x) / denom;
        return { a.x + s * da.x, 0.0f, a.z + s * da.z };
    }

    bool NearlyZero(const glm::vec3& v) { return glm::dot(v, v) < 1e-10f; }

} // namespace

// ---- curves ----

std::vector<glm::vec3> DynamicModelLibrary::AutoCaculateBezierCurve(std::span<const glm::vec3> p, bool isNeedCure,
    CurveModel model, float checkAnagle, float fixedAngle, const glm::vec3& lastGradient, const glm::vec3& nextGradient)
{
    std::vector<glm::vec3> c;
    if (p.size() < 2)
        return c;
    size_t n = p.size();
    c.reserve(n - 1);
    // One control per segment, so n points give n - 1 controls. A control at the midpoint makes
    // its segment a straight line, which is the result when no curving is asked for or a corner is
    // flat enough.
    for (size_t k = 0; k + 1 < n; ++k)
        c.push_back((p[k] + p[k + 1]) * 0.5f);
    if (!isNeedCure)
        return c;
    switch (model) {
    case CurveModel::NORMAL:
        AutoCurveByNormal(p, c, checkAnagle, fixedAngle);
        break;
    case CurveModel::LASTONESIDE:
        // The derivative at the start is twice the vector from p[0] to c[0], so half the gradient
        // makes the curve leave with exactly lastGradient. The corner steps must come after this,
        // as they build on c[0].
        c[0] = p[0] + lastGradient * 0.5f;
        AutoCurveByOneSide(p, c, checkAnagle, fixedAngle, true);
        break;
    case CurveModel::NEXTONESIDE:
        c[n - 2] = p[n - 1] + nextGradient * 0.5f;
        AutoCurveByOneSide(p, c, checkAnagle, fixedAngle, false);
        break;
    case CurveModel::BOTHSIDE:
        // One segment has a single control that must serve both end tangents, so it goes where the
        // two tangent lines cross in the ground plane. With parallel tangents the midpoint stays.
        if (n == 2) {
            glm::vec3 x = CrossLines(p[0], Flat(lastGradient), p[1], Flat(nextGradient), c[0]);
            c[0] = { x.x, MidY(p, 0), x.z };
        } else {
            c[0] = p[0] + lastGradient * 0.5f;
            // Subtracted because the derivative at the end is twice the vector from the control to
            // the point; the curve then arrives with nextGradient.
            c[n - 2] = p[n - 1] - nextGradient * 0.5f;
            AutoCurveByBothSide(p, c, checkAnagle, fixedAngle);
        }
        break;
    }
    return c;
}

void DynamicModelLibrary::AutoCurveByNormal(
    std::span<const glm::vec3> p, std::vector<glm::vec3>& c, float checkAnagle, float fixedAngle)
{
    if (p.size() < 3 || c.size() + 1 != p.size())
        return;
    // The order matters, because corner k reads the control that corner k - 1 has just set. The
    // first corner may share its turn between both sides, as nothing has settled c[0] yet; later
    // ones move the control ahead and leave the finished one behind them alone.
    for (size_t k = 1; k + 1 < p.size(); ++k)
        CornerStep(p, c, k, checkAnagle, fixedAngle, k == 1 ? Turn::Split : Turn::Right);
}

void DynamicModelLibrary::AutoCurveByOneSide(
    std::span<const glm::vec3> p, std::vector<glm::vec3>& c, float checkAnagle, float fixedAngle, bool IsBegainWithStart)
{
    if (p.size() < 3 || c.size() + 1 != p.size())
        return;
    size_t n = p.size();
    if (IsBegainWithStart) {
        // c[0] is given by the caller, so all corners move the control ahead of them and the start
        // tangent survives.
        for (size_t k = 1; k + 1 < n; ++k)
            CornerStep(p, c, k, checkAnagle, fixedAngle, Turn::Right);
        return;
    }
    // travelled backwards from the last point
    for (size_t k = n - 2; k >= 1; --k) {
        // Seen from the end of the path, e arrives at p[k] from p[k + 1] and f leaves towards p[k
        // - 1]. This mirrors a Right turn: c[k] is settled and c[k - 1] is the one that moves.
        glm::vec3 e = Tools::BezierCurveGradient(Flat(p[k + 1]), Flat(p[k]), Flat(c[k]), 1.0f);
        glm::vec3 f = Tools::BezierCurveGradient(Flat(p[k]), Flat(p[k - 1]), Flat(c[k - 1]), 0.0f);
        float a = Angle(e, f);
        if (a > checkAnagle) {
            glm::vec3 axis = SafeNormalize(glm::cross(e, f));
            c[k - 1] = WithY(Flat(p[k]) + Rotate(f, -(a - fixedAngle), axis) * 0.5f, MidY(p, k - 1));
        }
    }
}

void DynamicModelLibrary::AutoCurveByBothSide(
    std::span<const glm::vec3> p, std::vector<glm::vec3>& c, float checkAnagle, float fixedAngle)
{
    if (p.size() < 3 || c.size() + 1 != p.size())
        return;
    size_t n = p.size();
    // The corners are worked from both ends towards the middle, so the settled controls at either
    // end are kept while the loop runs. Seven points give h = 3: corners 1 and 5, then 2 and 4,
    // and corner 3 is left for the split below.
    size_t h = (n - 1) / 2;
    for (size_t i = 0; i + 2 <= h; ++i) {
        CornerStep(p, c, i + 1, checkAnagle, fixedAngle, Turn::Right);
        CornerStep(p, c, n - 2 - i, checkAnagle, fixedAngle, Turn::Left);
    }
    // An even number of segments leaves one corner in the middle, with settled controls on both
    // sides, and the remaining turn is shared between them. An odd number leaves a middle segment
    // instead: with six points, c[2] goes where the tangent arriving at p[2] meets the one leaving
    // p[3].
    if ((n - 1) % 2 == 0) {
        CornerStep(p, c, h, checkAnagle, fixedAngle, Turn::Split);
    } else {
        glm::vec3 arriving = TangentEnd(p, c, h);
        glm::vec3 leaving = TangentStart(p, c, h + 1);
        glm::vec3 x = CrossLines(Flat(p[h]), arriving, Flat(p[h + 1]), leaving, (p[h] + p[h + 1]) * 0.5f);
        c[h] = { x.x, MidY(p, h), x.z };
    }
}

void DynamicModelLibrary::CatchStartAndEndGradient(
    std::span<const glm::vec3> p, std::span<const glm::vec3> c, glm::vec3& startGradient, glm::vec3& endGradient)
{
    // Both outputs are cleared first, so a path that is too short or a control list of the wrong
    // size gives zero vectors. Otherwise they are unit directions and include the climb of the
    // path, unlike the flat tangents of the corner steps.
    startGradient = endGradient = glm::vec3(0.0f);
    if (p.size() < 2 || c.size() + 1 != p.size())
        return;
    size_t n = p.size();
    startGradient = SafeNormalize(Tools::BezierCurveGradient(p[0], p[1], c[0], 0.0f));
    endGradient = SafeNormalize(Tools::BezierCurveGradient(p[n - 2], p[n - 1], c[n - 2], 1.0f));
}

std::vector<glm::vec3> DynamicModelLibrary::TakeSimplesBezierPointList(
    std::span<const glm::vec3> p, std::span<const glm::vec3> c, int simpleCount)
{
    std::vector<glm::vec3> out;
    if (p.size() < 2 || c.size() + 1 != p.size())
        return out;
    // At least two samples per segment, because simpleCount - 1 is the divisor of the parameter
    // below.
    simpleCount = std::max(simpleCount, 2);
    out.reserve((p.size() - 1) * static_cast<size_t>(simpleCount));
    // Segments after the first skip j = 0, which would repeat the end point of the segment before.
    // Three points with simpleCount = 5 give 5 + 4 = 9 samples.
    for (size_t k = 0; k + 1 < p.size(); ++k)
        for (int j = k == 0 ? 0 : 1; j < simpleCount; ++j)
            out.push_back(Tools::BezierCurve(p[k], p[k + 1], c[k], static_cast<float>(j) / static_cast<float>(simpleCount - 1)));
    return out;
}

namespace {
    // The span of a Catmull-Rom path holding t, and the parameter inside it.
    size_t CatmullSpan(size_t m, float t, float& s)
    {
        // m control points make m - 3 spans, so m must be 4 or more. With m = 6, t = 0.5 gives u =
        // 1.5, which is span 1 at s = 0.5. At t = 1, u is 3 and the clamp keeps span 2 with s = 1,
        // so the path ends on its last span and not past it.
        float u = static_cast<float>(m - 3) * t;
        auto i = static_cast<size_t>(std::clamp(std::floor(u), 0.0f, static_cast<float>(m - 4)));
        s = u - static_cast<float>(i);
        return i;
    }
}

glm::vec3 DynamicModelLibrary::LerpSmoothPath(std::span<const glm::vec3> q, float t)
{
    if (q.size() < 4)
        return q.empty() ? glm::vec3(0.0f) : q.front();
    float s;
    size_t i = CatmullSpan(q.size(), t, s);
    const glm::vec3 &p0 = q[i], &p1 = q[i + 1], &p2 = q[i + 2], &p3 = q[i + 3];
    // Span i runs from p1 at s = 0 to p2 at s = 1; p0 and p3 shape only the tangents. The path
    // therefore starts at the second control point and ends at the last but one.
    return p1 + 0.5f * (p2 - p0) * s + 0.5f * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * s * s
        + 0.5f * (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * s * s * s;
}

glm::vec3 DynamicModelLibrary::LerpSmoothPathTangent(std::span<const glm::vec3> q, float t)
{
    if (q.size() < 4)
        return glm::vec3(0.0f);
    float s;
    size_t i = CatmullSpan(q.size(), t, s);
    const glm::vec3 &p0 = q[i], &p1 = q[i + 1], &p2 = q[i + 2], &p3 = q[i + 3];
    // The derivative is taken by s, not by t, so it is smaller by the number of spans than the
    // speed along the whole path. The sweep uses its direction, for which this makes no
    // difference.
    return 0.5f * (p2 - p0) + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * s
        + 1.5f * (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * s * s;
}

// Uses the same span arithmetic as LerpSmoothPath, so a ring is assigned to exactly the span that
// places it, rounding included.
size_t DynamicModelLibrary::SmoothPathSpan(size_t controlCount, float t)
{
    float s;
    return controlCount < 4 ? 0 : CatmullSpan(controlCount, t, s);
}

DynamicModelLibrary::SpanRange DynamicModelLibrary::ChangedSpans(
    std::span<const glm::vec3> before, std::span<const glm::vec3> after)
{
    const size_t spans = after.size() < 4 ? 1 : after.size() - 3;
    // With a different count the same t falls on other spans, so comparing points one by one would
    // mean nothing and all spans count as changed.
    if (before.size() != after.size())
        return { 0, spans - 1 };
    size_t first = after.size(), last = 0;
    for (size_t i = 0; i < after.size(); ++i)
        if (before[i] != after[i]) { // NaN differs from itself, so it counts as moved
            first = std::min(first, i);
            last = i;
        }
    if (first == after.size())
        return {};
    // Span i reads control points i to i + 3, so a moved point j touches spans j - 3 to j. With 8
    // points and 5 spans, moving point 5 alone gives 2 to 4, where the upper end is cut to the
    // last span.
    return { first < 3 ? 0 : first - 3, std::min(last, spans - 1) };
}

float DynamicModelLibrary::GetSmoothPathLength(std::span<const glm::vec3> q, int pointCount)
{
    if (q.size() < 2 || pointCount < 1)
        return 0.0f;
    float length = 0.0f;
    glm::vec3 last = LerpSmoothPath(q, 0.0f);
    for (int i = 1; i <= pointCount; ++i) {
        glm::vec3 p = LerpSmoothPath(q, static_cast<float>(i) / static_cast<float>(pointCount));
        length += glm::distance(last, p);
        last = p;
    }
    return length;
}

std::vector<glm::vec3> DynamicModelLibrary::GeneratePathControlPoint(std::span<const glm::vec3> p)
{
    std::vector<glm::vec3> out;
    if (p.size() < 2)
        return out;
    size_t n = p.size();
    out.reserve(n + 2);
    // The path does not reach its outermost control points, so an extra one is mirrored at either
    // end to make it pass through all of p. Points at x = 0 and x = 3 get a first extra point at x
    // = -3. Two points become four controls, the fewest LerpSmoothPath can use, and n points give
    // n - 1 spans.
    out.push_back(2.0f * p[0] - p[1]);
    out.insert(out.end(), p.begin(), p.end());
    out.push_back(2.0f * p[n - 1] - p[n - 2]);
    return out;
}

float DynamicModelLibrary::VectorConversionToSlope(const glm::vec3& dir) { return Tools::VectorConversionToSlope(dir); }

glm::vec3 DynamicModelLibrary::CaculateBeizerNodeByTwoLine(
    float k1, float k2, const glm::vec3& a, const glm::vec3& b, const glm::vec3& m)
{
    return Tools::CaculateBeizerNodeByTwoLine(k1, k2, a, b, m);
}

// ---- templates ----

DynamicModelLibrary::MeshTemplet::MeshTemplet(std::shared_ptr<std::vector<glm::vec3>> vertices,
    std::shared_ptr<std::vector<int>> triangels, std::shared_ptr<std::vector<glm::vec3>> normals,
    std::shared_ptr<std::vector<glm::vec2>> uv)
    : Vertices(std::move(vertices))
    , Triangels(std::move(triangels))
    , Normals(std::move(normals))
    , UV(std::move(uv))
{
}

namespace {
    std::shared_ptr<engine::Mesh> MakeMesh(
        const std::vector<glm::vec3>& v, const std::vector<int>& tris, const std::vector<glm::vec3>& n, const std::vector<glm::vec2>& uv)
    {
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->SetVertices(v);
        mesh->SetNormals(n);
        mesh->SetUVs(uv);
        std::vector<uint32_t> idx;
        idx.reserve(tris.size());
        for (int i : tris)
            idx.push_back(i < 0 ? UINT32_MAX : static_cast<uint32_t>(i)); // a negative index is refused below
        mesh->SetTriangles(std::move(idx));
        return mesh;
    }
}

// Builds a new mesh on each call, so a change to one result does not reach another.
std::shared_ptr<engine::Mesh> DynamicModelLibrary::MeshTemplet::GetMesh() const
{
    return MakeMesh(*Vertices, *Triangels, *Normals, *UV);
}

std::shared_ptr<engine::Mesh> DynamicModelLibrary::MeshTemplet::GetInverseMesh() const
{
    // Winding and normals must be flipped together: the winding decides which side is drawn, the
    // normals how that side is lit.
    return MakeMesh(*Vertices, InverseTriangle(*Triangels), InverseNormal(*Normals), *UV);
}

void DynamicModelLibrary::MeshTemplet::DebugVertices() const
{
    for (const auto& v : *Vertices) {
        std::ostringstream text;
        text << "<color=red>(" << v.x << ", " << v.y << ", " << v.z << ")</color>";
        engine::LogInfo(text.str());
    }
}

// Swapping the last two corners reverses the winding while the first stays: 0, 1, 2 becomes 0, 2,
// 1. Indices left over at the end that make no full triangle are copied unchanged.
std::vector<int> DynamicModelLibrary::MeshTemplet::InverseTriangle(std::span<const int> triangles)
{
    std::vector<int> out(triangles.begin(), triangles.end());
    for (size_t t = 0; t + 2 < out.size(); t += 3)
        std::swap(out[t + 1], out[t + 2]);
    return out;
}

std::vector<glm::vec3> DynamicModelLibrary::MeshTemplet::InverseNormal(std::span<const glm::vec3> normals)
{
    std::vector<glm::vec3> out;
    out.reserve(normals.size());
    for (const auto& n : normals)
        out.push_back(-n);
    return out;
}

DynamicModelLibrary::MeshTemplet DynamicModelLibrary::ParseModelTemplet(const TempletObjectBase& t)
{
    auto v = std::make_shared<std::vector<glm::vec3>>();
    auto n = std::make_shared<std::vector<glm::vec3>>();
    auto uv = std::make_shared<std::vector<glm::vec2>>();
    auto tris = std::make_shared<std::vector<int>>();
    v->reserve(t.Vectices.size());
    n->reserve(t.Vectices.size());
    uv->reserve(t.Vectices.size());
    // The three lists are filled in step, so one index finds the position, UV and normal of the
    // same section vertex. The sweep relies on that when it copies the caps.
    for (const auto& d : t.Vectices) {
        v->push_back(d.Vertices);
        uv->push_back(d.UV);
        n->push_back(d.Normal);
    }
    tris->reserve(t.Triangles.size() * 3);
    for (const auto& d : t.Triangles)
        tris->insert(tris->end(), { d.FirstVertice, d.SecondVertice, d.ThridVertice });
    return MeshTemplet(std::move(v), std::move(tris), std::move(n), std::move(uv));
}

// ---- sweep ----

DynamicModelLibrary::MeshShell::MeshShell(size_t vCapacity, size_t tCapcity, size_t subCapcity)
    : Vertices(std::make_shared<std::vector<glm::vec3>>(vCapacity, glm::vec3(0.0f)))
    , Triangles(std::make_shared<std::vector<int>>(tCapcity, 0))
    , Normals(std::make_shared<std::vector<glm::vec3>>(vCapacity, glm::vec3(0.0f)))
    , UV(std::make_shared<std::vector<glm::vec2>>(vCapacity, glm::vec2(0.0f)))
    , SubTriangels(std::make_shared<std::vector<std::vector<int>>>(subCapcity))
{
}

// index is the place in the flat index list, not the number of the triangle, so the next triangle
// starts 3 further on. The list is sized in the constructor and does not grow here.
void DynamicModelLibrary::MeshShell::AddTriangles(size_t index, int p0, int p1, int p2)
{
    auto& t = *Triangles;
    t[index] = p0;
    t[index + 1] = p1;
    t[index + 2] = p2;
}

namespace {
    std::vector<uint32_t> ToIndices(const std::vector<int>& v) { return { v.begin(), v.end() }; }
}

MeshPlus DynamicModelLibrary::MeshShell::GetMesh(const MeshTemplet& templet, int segment) const
{
    auto mesh = std::make_shared<engine::Mesh>();
    MeshPlus plus(Vertices->size(), mesh, templet.Vertices, templet.Normals, templet.UV, templet.Triangels, segment);
    *plus.Vertices = *Vertices;
    *plus.Normals = *Normals;
    *plus.UV = *UV;
    mesh->SetVertices(*plus.Vertices);
    // Submesh 0 holds the surface between the rings; submeshes 1 and 2 take the start and end cap,
    // in the order of the three materials passed to the callback.
    mesh->SetTriangles(ToIndices(*Triangles), 0);
    mesh->SetNormals(*plus.Normals);
    mesh->SetUVs(*plus.UV);
    mesh->SetSubMeshCount(3);
    for (size_t i = 0; i < SubTriangels->size() && i < 2; ++i)
        mesh->SetTriangles(ToIndices((*SubTriangels)[i]), i + 1);
    // The normals set above are scratch values for the rings, so they are computed from the
    // triangles here. Tangents come last because they depend on the finished normals and the UVs.
    mesh->RecalculateNormals();
    mesh->RecalculateTangents();
    return plus;
}

// Turns the section so that its local z axis points along forward, then moves it to parentPos. A
// forward of almost no length gives no direction, and all points then collapse onto parentPos.
glm::vec3 DynamicModelLibrary::localToWorld(const glm::vec3& localPos, const glm::vec3& parentPos, const glm::vec3& forward)
{
    if (NearlyZero(forward))
        return parentPos;
    return parentPos + engine::LookRotation(forward, { 0.0f, 1.0f, 0.0f }) * localPos;
}

// The section's triangles count from 0, while a cap's vertices start at verticeCount in the shared
// list, so each index is shifted by that amount.
std::vector<int> DynamicModelLibrary::GetSubTriangelsList(int verticeCount, const MeshTemplet& templet, size_t tCapacity)
{
    std::vector<int> out;
    out.reserve(tCapacity);
    for (int i : *templet.Triangels)
        out.push_back(i + verticeCount);
    return out;
}

// Copies the section as one cap and advances verticeIndex past it, so the next call continues
// behind this cap. The caller's triangle offsets must follow the same order.
void DynamicModelLibrary::AddMaskTemplet(const MeshTemplet& templet, MeshShell& shell, const glm::vec3& curPosition,
    const glm::vec3& firstGradient, size_t& verticeIndex)
{
    const auto& v = *templet.Vertices;
    for (size_t i = 0; i < v.size(); ++i) {
        shell.AddVertices(verticeIndex, localToWorld(v[i], curPosition, firstGradient));
        shell.AddNormals(verticeIndex, (*templet.Normals)[i]);
        shell.AddUV(verticeIndex, (*templet.UV)[i]);
        ++verticeIndex;
    }
}

void DynamicModelLibrary::RefreshMaskVertice(std::span<const glm::vec3>, size_t verticesCount,
    std::span<const glm::vec3> templeteVertice, std::span<glm::vec3> refreshVertice, size_t verticeIndex,
    const glm::vec3& firstGradient, const glm::vec3& parentPos)
{
    // Rewrites cap positions only; UVs and triangles do not depend on the path. The loop stops at
    // the shortest of the requested count, the section and the target.
    for (size_t i = 0; i < verticesCount && i < templeteVertice.size() && verticeIndex + i < refreshVertice.size(); ++i)
        refreshVertice[verticeIndex + i] = localToWorld(templeteVertice[i], parentPos, firstGradient);
}

float DynamicModelLibrary::CaculateSqrDistance(const glm::vec3& start, const glm::vec3& end)
{
    return glm::distance(start, end);
}

namespace {

    // Ring positions along the path; the ring normals are placeholders until recomputed.
    // Rings first to last (of 0 to k) on the path; their scratch normals are (0, 0, 1).
    void PlaceRings(std::span<const glm::vec3> control, std::span<const glm::vec3> section, size_t k, size_t first,
        size_t last, std::span<glm::vec3> vertices, std::span<glm::vec3> normals)
    {
        size_t l = section.size();
        for (size_t r = first; r <= last; ++r) {
            // Vertex j of ring r is stored at r * l + j, and ring r sits at t = r / k. The refresh
            // uses the same quotient to decide which rings moved, so the two must be changed
            // together.
            float t = static_cast<float>(r) / static_cast<float>(k);
            glm::vec3 centre = DynamicModelLibrary::LerpSmoothPath(control, t);
            glm::vec3 direction = DynamicModelLibrary::LerpSmoothPathTangent(control, t);
            // one rotation per ring, as localToWorld would give for each vertex
            bool collapsed = NearlyZero(direction);
            glm::mat3 turn = glm::mat3_cast(engine::LookRotation(direction, { 0.0f, 1.0f, 0.0f }));
            for (size_t j = 0; j < l; ++j) {
                vertices[r * l + j] = collapsed ? centre : centre + turn * section[j];
                normals[r * l + j] = { 0.0f, 0.0f, 1.0f };
            }
        }
    }

    // The column steps of rings first to last (1 to k): ring r's distance to ring r - 1.
    void RingSteps(std::span<const glm::vec3> vertices, size_t l, size_t first, size_t last, std::span<float> steps)
    {
        // The step of ring r is stored in row r - 1, as ring 0 has none. Both rings must already
        // be in place when this runs.
        for (size_t r = first; r <= last; ++r)
            for (size_t j = 0; j < l; ++j)
                steps[(r - 1) * l + j] = glm::distance(vertices[(r - 1) * l + j], vertices[r * l + j]);
    }

    // v along each column from its steps: 0 on the first ring, exactly 1 on the last; a column of no
    // length is 0. Allocates the two per-column sums.
    void ColumnV(std::span<const float> steps, size_t l, size_t k, std::span<glm::vec2> uv)
    {
        std::vector<float> columnLength(l, 0.0f);
        for (size_t r = 1; r <= k; ++r)
            for (size_t j = 0; j < l; ++j)
                columnLength[j] += steps[(r - 1) * l + j];
        // ring by ring, in memory order; each column still sums its steps from ring 1 up
        std::vector<float> along(l, 0.0f);
        for (size_t r = 0; r <= k; ++r)
            for (size_t j = 0; j < l; ++j) {
                if (r > 0)
                    along[j] += steps[(r - 1) * l + j];
                // A column with steps 1 and 3 gets v = 0, 0.25 and 1. The last ring is set to 1
                // outright, because the summed quotient could miss it by rounding.
                uv[r * l + j].y = columnLength[j] > 0.0f ? (r == k ? 1.0f : along[j] / columnLength[j]) : 0.0f;
            }
    }

    bool CheckSweepInput(size_t outline, float outlineLength, size_t pathPoints, size_t controls, int segment)
    {
        std::string why;
        // The negated comparison also refuses a NaN length, which would otherwise spread into the
        // UVs and the tiling. The outline is measured from the first vertex to the last, without
        // the closing edge.
        if (outline < 2 || !(outlineLength > 0.0f))
            why = "the section needs 2 or more vertices and an outline of some length";
        else if (pathPoints < 2)
            why = "the path needs 2 or more points";
        else if (controls < 4)
            why = "the control list needs 4 or more points";
        else if (segment < 1)
            why = "the segment count must be 1 or more";
        if (why.empty())
            return true;
        engine::LogError("Sweep refused: " + why + ".");
        return false;
    }

} // namespace

void DynamicModelLibrary::DynamicSpwanModel(const TempletObjectBase& templ, std::span<const glm::vec3> listPath,
    std::span<const glm::vec3> control, const FinishCallback& finishCallback, TextureType textureType, int segment)
{
    MeshTemplet templet = ParseModelTemplet(templ);
    const auto& section = *templet.Vertices;
    float outlineLength = Tools::GetTotalLength(section);
    if (!CheckSweepInput(section.size(), outlineLength, listPath.size(), control.size(), segment))
        return;
    size_t l = section.size();
    // Checked before anything is built, since a bad cap index would point into another part of the
    // shared vertex list or past its end. A refusal returns without calling finishCallback.
    for (int i : *templet.Triangels)
        if (i < 0 || static_cast<size_t>(i) >= l) {
            engine::LogError("Sweep refused: section triangle index " + std::to_string(i) + " is out of range.");
            return;
        }

    // The materials are copied for each build, so a tiling set on them by the callback does not
    // reach the template's own. Both caps share one copy.
    auto surface = templ.SurfaceMaterial ? std::make_shared<engine::Material>(*templ.SurfaceMaterial) : nullptr;
    auto sectionMaterial = templ.SectionMaterial ? std::make_shared<engine::Material>(*templ.SectionMaterial) : nullptr;

    size_t n = listPath.size();
    // Three path points with 10 segments give k = 20 steps and 21 rings. For a section of 4
    // vertices that is 84 ring vertices, 92 with the two caps, and 6 * 4 * 20 = 480 surface
    // indices.
    size_t k = static_cast<size_t>(segment) * (n - 1);
    float pathLength = GetSmoothPathLength(control, static_cast<int>(k));
    size_t ringVertices = (k + 1) * l;
    MeshShell shell((k + 3) * l, 6 * l * k, 2);

    PlaceRings(control, section, k, 0, k, *shell.Vertices, *shell.Normals);
    std::vector<float> u(l, 0.0f);
    for (size_t j = 1; j < l; ++j)
        u[j] = u[j - 1] + glm::distance(section[j - 1], section[j]);
    // u is the share of the outline up to column j and is the same on all rings; the last column
    // is set to exactly 1. A refresh leaves it alone, as the section does not change.
    for (size_t r = 0; r <= k; ++r)
        for (size_t j = 0; j < l; ++j)
            (*shell.UV)[r * l + j].x = j + 1 == l ? 1.0f : u[j] / outlineLength;
    auto steps = std::make_shared<std::vector<float>>(k * l);
    RingSteps(*shell.Vertices, l, 1, k, *steps);
    ColumnV(*steps, l, k, *shell.UV);

    auto li = static_cast<int>(l);
    for (size_t h = 0; h < k; ++h)
        for (size_t c = 0; c < l; ++c) {
            int hc = static_cast<int>(h) * li;
            int c0 = static_cast<int>(c);
            // The last column joins back to column 0, which closes the tube around the section.
            int c1 = c + 1 == l ? 0 : c0 + 1;
            // Two triangles fill the quad between rings h and h + 1. For l = 4, h = 1 and c = 3
            // they are (7, 4, 11) and (11, 4, 8), written from index 42. The refresh uses the same
            // row size of 6 * l indices to find a ring's triangles.
            shell.AddTriangles(6 * (h * l + c), c0 + hc, c1 + hc, c0 + hc + li);
            shell.AddTriangles(6 * (h * l + c) + 3, c0 + hc + li, c1 + hc, c1 + hc + li);
        }

    size_t index = ringVertices;
    shell.AddSubTriangles(0, GetSubTriangelsList(static_cast<int>(ringVertices), templet, templet.Triangels->size()));
    // The start cap looks backwards along the path and the end cap forwards, so both face out of
    // the body. The caps sit on the ends of listPath while the rings follow control, so the two
    // meet only if control runs through those ends, as the list from GeneratePathControlPoint
    // does.
    AddMaskTemplet(templet, shell, listPath[0], -LerpSmoothPathTangent(control, 0.0f), index);
    shell.AddSubTriangles(1, GetSubTriangelsList(static_cast<int>(ringVertices + l), templet, templet.Triangels->size()));
    AddMaskTemplet(templet, shell, listPath[n - 1], LerpSmoothPathTangent(control, 1.0f), index);

    MeshPlus plus = shell.GetMesh(templet, segment);
    // The control points and ring steps are kept in the record so that a refresh can compare with
    // them and redo just a part.
    plus.Control->assign(control.begin(), control.end());
    plus.RingSteps = std::move(steps);
    std::array<std::shared_ptr<engine::Material>, 3> materials { surface, sectionMaterial, sectionMaterial };
    // Tile repeats the texture once per unit of length both ways; the other mode fits it once
    // around the outline and keeps its proportions along the path. An outline of 2 and a path of
    // 10 give (2, 10) or (1, 5).
    glm::vec2 tiling = textureType == TextureType::Tile ? glm::vec2(outlineLength, pathLength)
                                                        : glm::vec2(1.0f, pathLength / outlineLength);
    if (finishCallback)
        finishCallback(plus, materials, tiling);
}

bool DynamicModelLibrary::DynamicSpwanRefreshModel(MeshPlus& mesh, std::span<const glm::vec3> listPath,
    std::span<const glm::vec3> control, const std::function<void()>& callback)
{
    if (!mesh.MeshData || !mesh.Vertices || !mesh.Normals || !mesh.UV || !mesh.Templete_Vertices) {
        engine::LogError("Sweep refresh refused: the record holds no build.");
        return false;
    }
    const auto& section = *mesh.Templete_Vertices;
    if (!CheckSweepInput(section.size(), Tools::GetTotalLength(section), listPath.size(), control.size(), mesh.Segment))
        return false;
    size_t l = section.size();
    size_t n = listPath.size();
    size_t k = static_cast<size_t>(mesh.Segment) * (n - 1);
    // The triangles are not rebuilt, so the new path must give the same number of vertices. With
    // 10 segments and 4 section vertices, going from 3 path points to 4 would need 132 instead of
    // 92 and is refused before anything changes.
    size_t count = (k + 3) * l;
    if (mesh.Vertices->size() != count || mesh.UV->size() != count || mesh.Normals->size() != count
        || mesh.MeshData->Vertices().size() != count) {
        engine::LogError("Sweep refresh refused: the path gives " + std::to_string(count) + " vertices, the build has "
            + std::to_string(mesh.Vertices->size()) + ".");
        return false;
    }
    auto& vertices = *mesh.Vertices;
    // Only the rings on spans whose control points moved change; the rest stay bit for bit. A
    // record without the comparison arrays is refreshed whole every time.
    std::vector<float> ownSteps;
    auto& steps = mesh.RingSteps ? *mesh.RingSteps : ownSteps;
    bool whole = !mesh.Control || steps.size() != k * l;
    // m control points have m - 3 spans, so the last index is m - 4; the input check above
    // guarantees m is at least 4.
    SpanRange spans = whole ? SpanRange { 0, control.size() - 4 } : ChangedSpans(*mesh.Control, control);
    // Starts as an empty range, with first above last, and stays so when no control point moved.
    // The rings are then left alone, while the v values and caps are still redone.
    size_t first = k + 1, last = 0;
    for (size_t r = 0; r <= k; ++r)
        if (spans.Holds(SmoothPathSpan(control.size(), static_cast<float>(r) / static_cast<float>(k)))) {
            first = std::min(first, r);
            last = r;
        }
    whole = whole || (first == 0 && last == k);
    if (first <= last)
        PlaceRings(control, section, k, first, last, vertices, *mesh.Normals);
    if (whole) {
        steps.resize(k * l);
        RingSteps(vertices, l, 1, k, steps);
    } else if (first <= last) {
        // A moved ring changes the step before it and the one after it, hence last + 1. If rings 5
        // to 8 moved, the steps of rings 5 to 9 are measured again.
        RingSteps(vertices, l, std::max<size_t>(first, 1), std::min(last + 1, k), steps);
    }
    // Redone for all rings even after a small change, because v is a share of the column's total
    // length and one new step alters that total.
    ColumnV(steps, l, k, *mesh.UV);
    size_t ringVertices = (k + 1) * l;
    RefreshMaskVertice(listPath, l, section, vertices, ringVertices, -LerpSmoothPathTangent(control, 0.0f), listPath[0]);
    RefreshMaskVertice(listPath, l, section, vertices, ringVertices + l, LerpSmoothPathTangent(control, 1.0f), listPath[n - 1]);

    engine::Mesh& data = *mesh.MeshData;
    // The new positions must reach the mesh before the normals are computed, as these are derived
    // from them.
    data.UpdateVertices(vertices);
    data.UpdateUVs(*mesh.UV);
    // Normals of the rings next to a moved one change too; the surface rows touching those rings
    // are all that feed them. The caps are redone whole.
    bool partial = !whole && data.Normals().size() == count;
    if (partial && first <= last) {
        // v0 to v1 are the rings that need new normals, h0 to h1 the rows of quads that touch
        // them. If rings 5 to 8 moved, rings 4 to 9 are redone from rows 3 to 9; with l = 4 that
        // is vertices 16 to 39 and indices 72 to 239.
        size_t v0 = first == 0 ? 0 : first - 1, v1 = std::min(last + 1, k);
        size_t h0 = v0 == 0 ? 0 : v0 - 1, h1 = std::min(v1, k - 1);
        partial = data.RecalculateNormals(v0 * l, (v1 + 1) * l, 0, 6 * l * h0, 6 * l * (h1 + 1));
    }
    // Each cap is its own submesh with its own vertices, so its normals depend on nothing but its
    // own triangles. If one of the partial calls returns false, the chain stops and the full
    // computation below takes over.
    partial = partial && data.RecalculateNormals(ringVertices, ringVertices + l, 1, 0, data.Triangles(1).size())
        && data.RecalculateNormals(ringVertices + l, ringVertices + 2 * l, 2, 0, data.Triangles(2).size());
    if (!partial) {
        data.UpdateNormals(*mesh.Normals);
        data.RecalculateNormals();
    }
    // v changes along every column when one stretch does, so every tangent does too
    data.RecalculateTangents();
    // Stored after the mesh has been updated, so the next refresh compares with the path the mesh
    // really shows.
    if (mesh.Control)
        mesh.Control->assign(control.begin(), control.end());
    if (callback)
        callback();
    return true;
}

} // namespace Corvid::DynamicSpwanModel
