#pragma once
// Base of the controls (button, toggle, slider, scroll bar, drop-down, input field): interactable
// (also off under a canvas group that is not interactable), and a colour tint of its target
// graphic per state (normal, highlighted, pressed, selected, disabled) driven by pointer events.

#include "EventData.h"
#include "Graphic.h"
#include "NodeRef.h"

#include "engine/Component.h"

namespace engine::ui {

struct ColorBlock {
    Color normalColor { 1, 1, 1, 1 };
    Color highlightedColor { 0.96f, 0.96f, 0.96f, 1 };
    Color pressedColor { 0.78f, 0.78f, 0.78f, 1 };
    Color selectedColor { 0.96f, 0.96f, 0.96f, 1 };
    Color disabledColor { 0.78f, 0.78f, 0.78f, 0.5f };
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};

enum class Transition { None = 0, ColorTint = 1 };
enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    // prefab fields: "interactable", "transition", "targetGraphic" (path), "colors" (object of
    // normalColor, highlightedColor, pressedColor, selectedColor, disabledColor, colorMultiplier)
    bool m_Interactable = true;
    Transition transition = Transition::ColorTint;
    NodeRef<Graphic> targetGraphic;
    ColorBlock colors;

    bool interactable() const { return m_Interactable; }
    void SetInteractable(bool on);
    // Own flag, enabled and active, and every canvas group above allows interaction.
    virtual bool IsInteractable() const;
    Graphic* GetTargetGraphic() const { return targetGraphic.Get(*this); }
    void SetTargetGraphic(Graphic* g) { targetGraphic.Set(*this, g); }
    SelectionState currentSelectionState() const;
    bool IsPressed() const { return m_Pressed; }
    bool IsHighlighted() const { return m_Hovered; }
    // Makes this the selected object of the event system.
    void Select();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Applies the state's colour to the target graphic.
    virtual void DoStateTransition(SelectionState state);
    void RefreshState();

private:
    bool m_Pressed = false;
    bool m_Hovered = false;
    bool m_Selected = false;
    bool m_LastInteractable = true;
    SelectionState m_Shown = SelectionState::Normal;
    bool m_Shown0 = false;
};

} // namespace engine::ui
