#pragma once
// The rectangle of a UI node inside its parent's rectangle: anchors (0..1 of the parent rect),
// pivot, anchored position and size delta. It drives the node's local x and y (z, rotation and
// scale stay the node's); the rect is computed on demand and follows changes of any parent rect.

#include "engine/Component.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace engine::ui {

// x, y is the lower-left corner; in the rect's own local space (the pivot is the origin).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    glm::vec2 Min() const { return { x, y }; }
    glm::vec2 Max() const { return { x + width, y + height }; }
    glm::vec2 Size() const { return { width, height }; }
    glm::vec2 Center() const { return { x + width * 0.5f, y + height * 0.5f }; }
    bool Contains(const glm::vec2& p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
};

class RectTransform : public Component {
public:
    // prefab fields: "anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta"
    glm::vec2 m_AnchorMin { 0.5f, 0.5f };
    glm::vec2 m_AnchorMax { 0.5f, 0.5f };
    glm::vec2 m_Pivot { 0.5f, 0.5f };
    glm::vec2 m_AnchoredPosition { 0.0f };
    glm::vec2 m_SizeDelta { 100.0f, 100.0f };

    const glm::vec2& anchorMin() const { return m_AnchorMin; }
    const glm::vec2& anchorMax() const { return m_AnchorMax; }
    const glm::vec2& pivot() const { return m_Pivot; }
    // (takes in a move of the node made since the last read)
    glm::vec2 anchoredPosition() const;
    const glm::vec2& sizeDelta() const { return m_SizeDelta; }
    void SetAnchorMin(const glm::vec2& v);
    void SetAnchorMax(const glm::vec2& v);
    void SetPivot(const glm::vec2& v);
    void SetAnchoredPosition(const glm::vec2& v);
    void SetSizeDelta(const glm::vec2& v);
    // Sets the size along one axis (0 x, 1 y) keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    // offsetMin/offsetMax: the lower-left and upper-right corners relative to their anchors.
    glm::vec2 offsetMin() const;
    glm::vec2 offsetMax() const;
    void SetOffsetMin(const glm::vec2& v);
    void SetOffsetMax(const glm::vec2& v);
    // Anchors and offsets such that the rect fills its parent.
    void Stretch();

    // The rect in local space (pivot at the origin).
    Rect rect() const;
    glm::vec2 Size() const { return rect().Size(); }
    // The rect of the parent's RectTransform (an empty rect at the origin when there is none).
    Rect ParentRect() const;
    // The four corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(glm::vec3 corners[4]) const;
    void GetLocalCorners(glm::vec3 corners[4]) const;
    // Moves the pivot to a world position (anchored position follows; z is kept on the node).
    void SetWorldPosition(const glm::vec3& world);

    // Brings the node's local x, y in line with the rect (done on every rect read as well).
    void Apply() const;
    // Bumped whenever the rect, the node placement or a parent's rect changed.
    uint64_t Version() const;

    static RectTransform* Of(const Node* node);
    // The RectTransform of node, added when absent.
    static RectTransform* Ensure(Node* node);

protected:
    void Awake() override;

private:
    void Touch();
    void Recompute() const;
    mutable Rect m_Rect;
    mutable uint64_t m_Version = 0;
    mutable uint64_t m_ParentVersion = ~uint64_t(0);
    mutable const void* m_ParentKey = nullptr;
    mutable bool m_Dirty = true;
    // inputs of the last computation, and the node position it wrote
    struct Inputs {
        glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        bool operator==(const Inputs&) const = default;
    };
    mutable Inputs m_Inputs {};
    mutable glm::vec2 m_Written { 0.0f };
};

} // namespace engine::ui
