/*
 * Turns a list of points into quads of a given thickness. The setters store a value and mark the
 * vertices dirty; OnPopulateMesh then asks DrawnPoints for the final polyline, scaled to the rect
 * and sampled along curves where needed, and emits its segments and joints.
 */
#include "UILineRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {
glm::vec2 Cubic(const glm::vec2& p0, const glm::vec2& c1, const glm::vec2& c2, const glm::vec2& p3, float t)
{
    // Cubic Bernstein weights: t = 0 gives exactly p0 and t = 1 exactly p3, so neighbouring curves
    // meet.
    float u = 1.0f - t;
    return u * u * u * p0 + 3.0f * u * u * t * c1 + 3.0f * u * t * t * c2 + t * t * t * p3;
}
} // namespace

void UILineRenderer::SetPoints(std::vector<glm::vec2> points)
{
    m_Points = std::move(points);
    SetVerticesDirty();
}

void UILineRenderer::SetLineThickness(float thickness)
{
    m_LineThickness = thickness;
    SetVerticesDirty();
}

void UILineRenderer::SetBezierMode(BezierType mode)
{
    m_BezierMode = mode;
    SetVerticesDirty();
}

void UILineRenderer::SetRelativeSize(bool relative)
{
    m_RelativeSize = relative;
    SetVerticesDirty();
}

std::vector<glm::vec2> UILineRenderer::DrawnPoints() const
{
    std::vector<glm::vec2> pts = m_Points;
    if (m_RelativeSize) {
        Rect r = rectTransform()->rect();
        // With a rect from (-50, -20) sized (100, 40), the point (0.5, 1) becomes (0, 20).
        for (auto& p : pts)
            p = r.Min() + p * r.Size();
    }
    if (m_BezierMode == BezierType::None || pts.size() < 4 || m_LineList)
        return pts;
    // cubic segments sharing end points: p0 c1 c2 p3 c4 c5 p6 ...
    int segments = std::max(1, m_BezierSegmentsPerCurve);
    // The first point is added once and s starts at 1, so shared ends are not doubled: 7 points at
    // 10 segments give 21. Points after the last full curve are dropped.
    std::vector<glm::vec2> out { pts[0] };
    for (size_t i = 0; i + 3 < pts.size(); i += 3)
        for (int s = 1; s <= segments; ++s)
            out.push_back(Cubic(pts[i], pts[i + 1], pts[i + 2], pts[i + 3], float(s) / float(segments)));
    return out;
}

void UILineRenderer::OnPopulateMesh(VertexHelper& vh)
{
    std::vector<glm::vec2> pts = DrawnPoints();
    Color32 c = VertexColor();
    float half = m_LineThickness * 0.5f;
    auto segment = [&](const glm::vec2& a, const glm::vec2& b) {
        glm::vec2 d = b - a;
        float len = glm::length(d);
        // Coinciding points have no direction, and dividing by their length would give NaN
        // vertices.
        if (len < 1e-6f)
            return;
        glm::vec2 n = glm::vec2(-d.y, d.x) / len * half;
        UIVertex q[4] = { { { a - n, 0 }, c, { 0, 0 } }, { { a + n, 0 }, c, { 0, 1 } }, { { b + n, 0 }, c, { 1, 1 } },
            { { b - n, 0 }, c, { 1, 0 } } };
        vh.AddQuad(q);
    };
    if (m_LineList) {
        // An odd last point has no partner and is not drawn.
        for (size_t i = 0; i + 1 < pts.size(); i += 2)
            segment(pts[i], pts[i + 1]);
        return;
    }
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        segment(pts[i], pts[i + 1]);
        // fill the joint with a small fan, so corners show no gap
        if (i + 2 < pts.size()) {
            glm::vec2 d0 = pts[i + 1] - pts[i], d1 = pts[i + 2] - pts[i + 1];
            if (glm::length(d0) < 1e-6f || glm::length(d1) < 1e-6f)
                continue;
            glm::vec2 n0 = glm::normalize(glm::vec2(-d0.y, d0.x)) * half;
            glm::vec2 n1 = glm::normalize(glm::vec2(-d1.y, d1.x)) * half;
            // Taken before the five vertices are added, because the triangle indices count from
            // it. One triangle fills each side of the corner, whichever way the line turns.
            auto base = uint32_t(vh.currentVertCount());
            glm::vec2 p = pts[i + 1];
            vh.AddVert({ p, 0 }, c, { 0.5f, 0.5f });
            vh.AddVert({ p + n0, 0 }, c, { 0, 1 });
            vh.AddVert({ p + n1, 0 }, c, { 1, 1 });
            vh.AddVert({ p - n0, 0 }, c, { 0, 0 });
            vh.AddVert({ p - n1, 0 }, c, { 1, 0 });
            vh.AddTriangle(base, base + 1, base + 2);
            vh.AddTriangle(base, base + 3, base + 4);
        }
    }
}

} // namespace engine::ui
