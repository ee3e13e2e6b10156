/*
 * Picks a plane for each drag event, projects the pointer onto it and moves the node there; the
 * plane is kept between events as a handle, which CreateDragIcon fills first.
 */
#include "DragMe.h"

#include "engine/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransformUtility.h"

void DragMe::OnDrag(engine::ui::PointerEventData& e)
{
    SetDraggedPosition(e);
}

void DragMe::CreateDragIcon(engine::ui::PointerEventData& e)
{
    engine::Node* parent = GetNode()->GetParent();
    if (!parent || !engine::ui::Canvas::Of(parent))
        return;
    auto* group = GetNode()->GetComponent<engine::ui::CanvasGroup>();
    if (!group)
        group = GetNode()->AddComponent<engine::ui::CanvasGroup>();
    // If the dragged node still blocked ray casts, the pointer would hit it instead of the
    // rectangle beneath.
    group->blocksRaycasts = false;
    m_DraggingPlane = engine::ui::RectTransform::Ensure(GetNode());
    SetDraggedPosition(e);
}

void DragMe::SetDraggedPosition(const engine::ui::PointerEventData& e)
{
    if (engine::Node* hit = e.pointerEnter.Get())
        if (auto* plane = engine::ui::RectTransform::Of(hit))
            m_DraggingPlane = plane;
    engine::ui::RectTransform* plane = m_DraggingPlane.Get();
    if (!plane)
        return;
    glm::vec3 world;
    // When the projection fails, the node keeps its last position and rotation.
    if (engine::ui::RectTransformUtility::ScreenPointToWorldPointInRectangle(
            *plane, e.position, e.pressEventCamera, world)) {
        GetNode()->SetPosition(world);
        GetNode()->SetRotation(plane->GetNode()->GetRotation());
    }
}
