#pragma once
// A value between a minimum and a maximum set by dragging the handle (or pressing the track),
// shown by stretching the fill rect and placing the handle rect.

#include "RectTransform.h"
#include "Selectable.h"
#include "UIEvent.h"

namespace engine::ui {

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    // prefab fields: "fillRect", "handleRect" (paths), "direction", "minValue", "maxValue",
    // "wholeNumbers", "value"
    NodeRef<RectTransform> fillRect;
    NodeRef<RectTransform> handleRect;
    SliderDirection m_Direction = SliderDirection::LeftToRight;
    float m_MinValue = 0.0f;
    float m_MaxValue = 1.0f;
    bool m_WholeNumbers = false;
    float m_Value = 0.0f;
    UIEvent<float> onValueChanged;

    float value() const;
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float v);
    float minValue() const { return m_MinValue; }
    float maxValue() const { return m_MaxValue; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool whole);
    SliderDirection direction() const { return m_Direction; }
    void SetDirection(SliderDirection d);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;

protected:
    void Start() override;
    // Sets the value from a pointer position over the track.
    void UpdateDrag(const PointerEventData& e, const Camera* camera);
    void Set(float v, bool notify);
    void UpdateVisuals();
    bool MayDrag(const PointerEventData& e) const;

private:
    glm::vec2 m_Offset { 0.0f };
};

} // namespace engine::ui
