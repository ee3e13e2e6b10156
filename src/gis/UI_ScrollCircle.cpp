/*
 * Turns drags of a knob into camera steps: Start reads the radius, the camera and the step factor
 * that OnDrag uses.
 */
#include "UI_ScrollCircle.h"

#include "engine/Node.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

#include <glm/glm.hpp>

void UI_ScrollCircle::Start()
{
    ScrollRect::Start();
    m_MainCamera = engine::Camera::Main(GetWorld());
    if (auto* rect = engine::ui::RectTransform::Of(GetNode()))
        mRadius = rect->Size().x * 0.5f;
    // Dividing by the starting zoom makes the step relative to it: with sensitivity 0.5 and size
    // 10 the factor is 0.05, so at size 20 one drag moves the camera 1.0.
    if (engine::Camera* camera = m_MainCamera.Get(); camera && camera->orthographicSize != 0.0f)
        m_TouchScale = m_CameraSensitivity / camera->orthographicSize;
}

void UI_ScrollCircle::OnDrag(engine::ui::PointerEventData& e)
{
    ScrollRect::OnDrag(e);
    engine::ui::RectTransform* knob = GetContent();
    if (!knob)
        return;
    glm::vec2 position = knob->anchoredPosition();
    const float length = glm::length(position);
    if (length > mRadius && length > 0.0f) {
        position *= mRadius / length;
        knob->SetAnchoredPosition(position);
    }
    engine::Camera* camera = m_MainCamera.Get();
    if (!camera || glm::length(position) == 0.0f)
        return;
    const glm::vec2 d = glm::normalize(position) * camera->orthographicSize * m_TouchScale;
    engine::Node* node = camera->GetNode();
    const glm::vec3 p = node->GetPosition();
    // Knob up moves the camera along +x and knob right along -z; the height stays.
    node->SetPosition({ p.x + d.y, p.y, p.z - d.x });
}
