/*
 * Funnels the handler interfaces into one list: each override passes its kind and event data to
 * Run, which invokes the first matching entry and does nothing when there is none. Entries come
 * from Callback or from filling triggers directly. Because the interfaces are implemented here,
 * the node counts as a handler of these events even with no entry for them.
 */
#pragma once
// A component that receives every pointer and selection event on its node and runs the callbacks
// registered per event kind. Subclasses (a listener with press-and-hold) override the handlers.

#include "EventData.h"
#include "UIEvent.h"

#include "engine/Component.h"

#include <vector>

namespace engine::ui {

// Drop, Move, Submit and Cancel have no override in EventTrigger, so their entries run only if a
// subclass passes those kinds to Run.
enum class EventTriggerType {
    PointerEnter = 0, PointerExit = 1, PointerDown = 2, PointerUp = 3, PointerClick = 4, Drag = 5, Drop = 6,
    Scroll = 7, UpdateSelected = 8, Select = 9, Deselect = 10, Move = 11, InitializePotentialDrag = 12,
    BeginDrag = 13, EndDrag = 14, Submit = 15, Cancel = 16
};

class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IScrollHandler,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public IUpdateSelectedHandler {
public:
    struct Entry {
        EventTriggerType eventID;
        // Receives the base type for each kind; a pointer event arrives as PointerEventData, so a
        // callback that needs pointer fields must cast down.
        UIEvent<BaseEventData&> callback;
    };
    // Order matters when a kind is listed twice: only the earlier entry runs.
    std::vector<Entry> triggers;
    // The entry's callback for a kind, made when absent.
    UIEvent<BaseEventData&>& Callback(EventTriggerType type);

    // A subclass that overrides one of these handlers must call the base version, or Run itself,
    // to keep the registered entries of that kind working.
    void OnPointerEnter(PointerEventData& e) override { Run(EventTriggerType::PointerEnter, e); }
    void OnPointerExit(PointerEventData& e) override { Run(EventTriggerType::PointerExit, e); }
    void OnPointerDown(PointerEventData& e) override { Run(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Run(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Run(EventTriggerType::PointerClick, e); }
    void OnInitializePotentialDrag(PointerEventData& e) override { Run(EventTriggerType::InitializePotentialDrag, e); }
    void OnBeginDrag(PointerEventData& e) override { Run(EventTriggerType::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Run(EventTriggerType::Drag, e); }
    void OnEndDrag(PointerEventData& e) override { Run(EventTriggerType::EndDrag, e); }
    void OnScroll(PointerEventData& e) override { Run(EventTriggerType::Scroll, e); }
    void OnSelect(BaseEventData& e) override { Run(EventTriggerType::Select, e); }
    void OnDeselect(BaseEventData& e) override { Run(EventTriggerType::Deselect, e); }
    void OnUpdateSelected(BaseEventData& e) override { Run(EventTriggerType::UpdateSelected, e); }

protected:
    void Run(EventTriggerType type, BaseEventData& e);
};

} // namespace engine::ui
