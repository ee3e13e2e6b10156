#pragma once
// A polyline drawn on a canvas with a thickness; in a Bezier mode the points are the control
// points of cubic curves (p0, c1, c2, p3, c4, c5, p6, ...) sampled into segments.

#include "Graphic.h"

#include <vector>

namespace engine::ui {

enum class BezierType { None = 0, Quick = 1, Basic = 2, Improved = 3 };

class UILineRenderer : public Graphic {
public:
    // prefab fields: "points", "lineThickness", "relativeSize", "bezierMode",
    // "bezierSegmentsPerCurve", "lineList"
    std::vector<glm::vec2> m_Points;
    float m_LineThickness = 2.0f;
    bool m_RelativeSize = false; // points in 0..1 of the rect
    BezierType m_BezierMode = BezierType::None;
    int m_BezierSegmentsPerCurve = 10;
    bool m_LineList = false; // pairs of points are separate segments

    const std::vector<glm::vec2>& Points() const { return m_Points; }
    void SetPoints(std::vector<glm::vec2> points);
    void SetLineThickness(float thickness);
    void SetBezierMode(BezierType mode);
    void SetRelativeSize(bool relative);
    // The drawn polyline (after Bezier sampling), in rect space.
    std::vector<glm::vec2> DrawnPoints() const;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;
};

} // namespace engine::ui
