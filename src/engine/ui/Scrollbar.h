#pragma once
// A value 0..1 picked by dragging a handle whose size is a share of the track; optionally in
// steps. Pressing the track outside the handle moves the value one handle size towards the press.

#include "RectTransform.h"
#include "Selectable.h"
#include "UIEvent.h"

namespace engine::ui {

enum class ScrollbarDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class Scrollbar : public Selectable,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
public:
    // prefab fields: "handleRect" (path), "direction", "value", "size", "numberOfSteps"
    NodeRef<RectTransform> handleRect;
    ScrollbarDirection m_Direction = ScrollbarDirection::LeftToRight;
    float m_Value = 0.0f;
    float m_Size = 0.2f;
    int m_NumberOfSteps = 0;
    UIEvent<float> onValueChanged;

    float value() const;
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float size() const { return m_Size; }
    void SetSize(float s); // 0..1
    int numberOfSteps() const { return m_NumberOfSteps; }
    // 0 or 1: continuous; more: that many evenly spaced values (no upper limit, so every entry of a
    // long list stays reachable).
    void SetNumberOfSteps(int steps);
    ScrollbarDirection direction() const { return m_Direction; }
    void SetDirection(ScrollbarDirection d);

    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;

protected:
    void Start() override;
    void Set(float v, bool notify);
    void UpdateVisuals();

private:
    int Axis() const;
    bool Reversed() const;
    glm::vec2 m_Offset { 0.0f };
    bool m_DragStartedOnHandle = false;
};

} // namespace engine::ui
