/*
 * Computes a UI node's rect from its parent's rect and writes the resulting pivot position to the
 * node. The setters store a value and call Touch, the getters that depend on placement first call
 * Recompute, and Recompute pulls the parent's rect the same way, so a read brings the chain of
 * rects above up to date. Moves made directly on the node flow back into the anchored position.
 */
#include "RectTransform.h"

#include "engine/Node.h"

namespace engine::ui {

void RectTransform::Awake() {}

RectTransform* RectTransform::Of(const Node* node)
{
    return node ? node->GetComponent<RectTransform>() : nullptr;
}

RectTransform* RectTransform::Ensure(Node* node)
{
    if (!node)
        return nullptr;
    if (RectTransform* rt = node->GetComponent<RectTransform>())
        return rt;
    return node->AddComponent<RectTransform>();
}

void RectTransform::Touch()
{
    m_Dirty = true;
    Recompute();
}

glm::vec2 RectTransform::anchoredPosition() const
{
    Recompute();
    return m_AnchoredPosition;
}

void RectTransform::SetAnchorMin(const glm::vec2& v)
{
    m_AnchorMin = v;
    Touch();
}
void RectTransform::SetAnchorMax(const glm::vec2& v)
{
    m_AnchorMax = v;
    Touch();
}
void RectTransform::SetPivot(const glm::vec2& v)
{
    m_Pivot = v;
    Touch();
}
void RectTransform::SetAnchoredPosition(const glm::vec2& v)
{
    // Without this, Recompute would add a pending move of the node on top of the new value.
    Recompute(); // takes in any move of the node made since
    m_AnchoredPosition = v;
    Touch();
}
void RectTransform::SetSizeDelta(const glm::vec2& v)
{
    m_SizeDelta = v;
    Touch();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size)
{
    Rect parent = ParentRect();
    float parentSize = axis == 0 ? parent.width : parent.height;
    // The anchors already contribute their share of the parent: for size 500 in a parent 800 wide
    // with anchors 0.25 and 0.75, the delta is 500 - 400 = 100.
    m_SizeDelta[axis] = size - parentSize * (m_AnchorMax[axis] - m_AnchorMin[axis]);
    Touch();
}

glm::vec2 RectTransform::offsetMin() const
{
    Recompute();
    return m_AnchoredPosition - m_SizeDelta * m_Pivot;
}
glm::vec2 RectTransform::offsetMax() const
{
    Recompute();
    return m_AnchoredPosition + m_SizeDelta * (glm::vec2(1.0f) - m_Pivot);
}
void RectTransform::SetOffsetMin(const glm::vec2& v)
{
    // Moves one corner and leaves the opposite one in place. With pivot 0.5, size delta 100 and
    // anchored position 0, offsetMin is -50; setting -30 gives offset 20, size delta 80 and
    // position 10, so offsetMax is still 10 + 40 = 50.
    glm::vec2 offset = v - offsetMin();
    m_SizeDelta -= offset;
    m_AnchoredPosition += offset * (glm::vec2(1.0f) - m_Pivot);
    Touch();
}
void RectTransform::SetOffsetMax(const glm::vec2& v)
{
    glm::vec2 offset = v - offsetMax();
    m_SizeDelta += offset;
    m_AnchoredPosition += offset * m_Pivot;
    Touch();
}

void RectTransform::Stretch()
{
    m_AnchorMin = glm::vec2(0.0f);
    m_AnchorMax = glm::vec2(1.0f);
    m_AnchoredPosition = glm::vec2(0.0f);
    m_SizeDelta = glm::vec2(0.0f);
    Touch();
}

Rect RectTransform::ParentRect() const
{
    const RectTransform* parent = GetNode() ? Of(GetNode()->GetParent()) : nullptr;
    return parent ? parent->rect() : Rect {};
}

Rect RectTransform::rect() const
{
    Recompute();
    return m_Rect;
}

uint64_t RectTransform::Version() const
{
    Recompute();
    return m_Version;
}

void RectTransform::Apply() const
{
    Recompute();
}

void RectTransform::Recompute() const
{
    Node* node = GetNode();
    if (!node)
        return;
    const RectTransform* parent = Of(node->GetParent());
    // rect() recomputes the parent first, so the m_Version read next is current.
    Rect parentRect = parent ? parent->rect() : Rect {};
    uint64_t parentVersion = parent ? parent->m_Version : 0;

    // Someone moved the node itself: its anchored position follows.
    glm::vec2 local(node->GetLocalPosition());
    auto* self = const_cast<RectTransform*>(this);
    // Version 0 means nothing has been written yet, so on the first pass the node's position is
    // not taken for a move.
    if (m_Version != 0 && local != m_Written)
        self->m_AnchoredPosition += local - m_Written;

    Inputs inputs { m_AnchorMin, m_AnchorMax, m_Pivot, m_AnchoredPosition, m_SizeDelta };
    // Comparing the inputs as well as the dirty flag catches writes made straight to the public
    // fields, which do not go through Touch.
    if (!m_Dirty && parent == m_ParentKey && parentVersion == m_ParentVersion && inputs == m_Inputs
        && local == m_Written)
        return;
    m_Dirty = false;
    m_ParentKey = parent;
    m_ParentVersion = parentVersion;
    m_Inputs = inputs;

    // The parent rect has its pivot at the origin, so these positions are in the parent's local
    // space. For a parent 200 wide with pivot 0.5 its Min is -100, and an anchor of 0.5 lands at
    // -100 + 0.5 * 200 = 0.
    glm::vec2 anchorMinPos = parentRect.Min() + m_AnchorMin * parentRect.Size();
    glm::vec2 anchorMaxPos = parentRect.Min() + m_AnchorMax * parentRect.Size();
    glm::vec2 size = anchorMaxPos - anchorMinPos + m_SizeDelta;
    glm::vec2 pivotPos = anchorMinPos + (anchorMaxPos - anchorMinPos) * m_Pivot + m_AnchoredPosition;
    if (!parent) { // a rect without a rect above it (a world canvas) is placed by its node
        pivotPos = local;
        self->m_AnchoredPosition = local;
        m_Inputs.anchoredPosition = local;
    }
    Rect r { -m_Pivot.x * size.x, -m_Pivot.y * size.y, size.x, size.y };
    glm::vec3 p = node->GetLocalPosition();
    bool moved = p.x != pivotPos.x || p.y != pivotPos.y;
    if (moved)
        node->SetLocalPosition({ pivotPos.x, pivotPos.y, p.z });
    m_Written = pivotPos;
    // The version rises only for a real change, so children comparing it can keep their cached
    // rects.
    if (moved || !(r == m_Rect) || m_Version == 0) {
        m_Rect = r;
        ++m_Version;
    }
}

void RectTransform::GetLocalCorners(glm::vec3 corners[4]) const
{
    Rect r = rect();
    corners[0] = { r.x, r.y, 0 };
    corners[1] = { r.x, r.y + r.height, 0 };
    corners[2] = { r.x + r.width, r.y + r.height, 0 };
    corners[3] = { r.x + r.width, r.y, 0 };
}

void RectTransform::GetWorldCorners(glm::vec3 corners[4]) const
{
    GetLocalCorners(corners);
    glm::mat4 m = GetNode()->LocalToWorld();
    for (int i = 0; i < 4; ++i)
        corners[i] = glm::vec3(m * glm::vec4(corners[i], 1.0f));
}

void RectTransform::SetWorldPosition(const glm::vec3& world)
{
    // Settles pending changes first, so that the second Recompute sees just this move and turns it
    // into anchored position.
    Recompute();
    GetNode()->SetPosition(world);
    Recompute();
}

} // namespace engine::ui
