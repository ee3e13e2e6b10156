#pragma once
// A view that scrolls its content inside its viewport by dragging: unrestricted, elastic (pulled
// back past the edges) or clamped; with inertia the content glides on after release and slows by
// the deceleration rate. The normalized position (0..1 per axis, 0 = left/bottom) and optional
// scroll bars follow the content; listeners get every change of the normalized position.

#include "RectTransform.h"
#include "Scrollbar.h"
#include "UIEvent.h"

#include "engine/Component.h"

namespace engine::ui {

enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    // prefab fields: "content", "viewport", "horizontalScrollbar", "verticalScrollbar" (paths),
    // "horizontal", "vertical", "movementType", "elasticity", "inertia", "decelerationRate",
    // "scrollSensitivity"
    NodeRef<RectTransform> content;
    NodeRef<RectTransform> viewport;
    NodeRef<Scrollbar> horizontalScrollbar;
    NodeRef<Scrollbar> verticalScrollbar;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1.0f;
    UIEvent<glm::vec2> onValueChanged;

    RectTransform* GetContent() const { return content.Get(*this); }
    RectTransform* GetViewport() const;
    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(const glm::vec2& p);
    float horizontalNormalizedPosition() const;
    float verticalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v);
    void SetVerticalNormalizedPosition(float v);
    const glm::vec2& velocity() const { return m_Velocity; }
    void SetVelocity(const glm::vec2& v) { m_Velocity = v; }
    void StopMovement() { m_Velocity = glm::vec2(0.0f); }
    bool IsDragging() const { return m_Dragging; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    struct Bounds2 {
        glm::vec2 min, max;
        glm::vec2 Size() const { return max - min; }
        glm::vec2 Center() const { return (min + max) * 0.5f; }
    };
    Bounds2 ViewBounds() const;
    Bounds2 ContentBounds() const;
    glm::vec2 CalculateOffset(const glm::vec2& delta) const;
    void SetContentAnchoredPosition(glm::vec2 p);
    void UpdateScrollbars();
    void ListenToScrollbars();
    void SetNormalized(int axis, float value);
    float NormalizedOnAxis(int axis) const;
    glm::vec2 m_PointerStartLocal { 0.0f };
    glm::vec2 m_ContentStartPosition { 0.0f };
    glm::vec2 m_Velocity { 0.0f };
    glm::vec2 m_PrevPosition { 0.0f };
    glm::vec2 m_LastNormalized { -1.0f };
    bool m_Dragging = false;
    bool m_HasPrev = false;
    Handle<Scrollbar> m_HBar, m_VBar;
    int m_HListener = 0, m_VListener = 0;
};

} // namespace engine::ui
