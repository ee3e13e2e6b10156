#pragma once
// Makes a UI node follow the pointer while it is dragged: the dragging plane is the UI rectangle
// under the pointer (the previous one stays when there is none); the pointer is projected onto it
// with the press camera and the node takes that point and the plane's rotation.

#include "engine/Object.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"

#include "engine/Component.h"

class DragMe : public engine::Component,
               public engine::ui::IPointerDownHandler,
               public engine::ui::IPointerUpHandler,
               public engine::ui::IDragHandler {
public:
    void OnPointerDown(engine::ui::PointerEventData&) override { }
    void OnPointerUp(engine::ui::PointerEventData&) override { }
    void OnDrag(engine::ui::PointerEventData& e) override;
    // Only under a canvas: stops the node blocking ray casts, makes its own rectangle the dragging
    // plane and places it as on a drag.
    void CreateDragIcon(engine::ui::PointerEventData& e);

    engine::ui::RectTransform* DraggingPlane() const { return m_DraggingPlane.Get(); }

private:
    void SetDraggedPosition(const engine::ui::PointerEventData& e);

    engine::Handle<engine::ui::RectTransform> m_DraggingPlane;
};
