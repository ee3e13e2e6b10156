#pragma once
// What pointer and selection events carry, and the handler interfaces that UI components implement
// to receive them. Events go to the first node, from the hit node up, with a handler of the kind.

#include "engine/Node.h"
#include "engine/Object.h"

#include <glm/glm.hpp>

namespace engine {
class Camera;
}

namespace engine::ui {

class Graphic;
class EventSystem;

struct RaycastResult {
    Handle<Node> node;
    Handle<Graphic> graphic;
    const Camera* eventCamera = nullptr; // none for screen canvases; valid during the dispatch only
    float distance = 0; // along the camera ray; 0 on screen canvases
    int sortingOrder = 0;
    int depth = 0; // draw index within its canvas
    glm::vec3 worldPosition { 0.0f };
    glm::vec2 screenPosition { 0.0f };
    bool IsValid() const { return static_cast<bool>(node); }
};

class BaseEventData {
public:
    explicit BaseEventData(EventSystem* system = nullptr)
        : eventSystem(system)
    {
    }
    virtual ~BaseEventData() = default;
    EventSystem* eventSystem;
    bool used = false;
    void Use() { used = true; }
    Node* selectedObject() const;
};

class PointerEventData : public BaseEventData {
public:
    using BaseEventData::BaseEventData;
    int pointerId = -1;
    glm::vec2 position { 0.0f };
    glm::vec2 delta { 0.0f }; // movement since the last update, pixels
    glm::vec2 pressPosition { 0.0f };
    glm::vec2 scrollDelta { 0.0f };
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Handle<Node> pointerEnter;
    Handle<Node> pointerPress; // the node that got the down (or would get the click)
    Handle<Node> rawPointerPress;
    Handle<Node> pointerDrag;
    Handle<Node> lastPress;
    const Camera* pressEventCamera = nullptr;
    const Camera* enterEventCamera() const { return pointerCurrentRaycast.eventCamera; }
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = 0;
    bool IsPointerMoving() const { return delta != glm::vec2(0.0f); }
};

struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
struct IInitializePotentialDragHandler {
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
struct IScrollHandler {
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& eventData) = 0;
};
struct ISelectHandler {
    virtual ~ISelectHandler() = default;
    virtual void OnSelect(BaseEventData& eventData) = 0;
};
struct IDeselectHandler {
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect(BaseEventData& eventData) = 0;
};
struct IUpdateSelectedHandler {
    virtual ~IUpdateSelectedHandler() = default;
    virtual void OnUpdateSelected(BaseEventData& eventData) = 0;
};

} // namespace engine::ui
