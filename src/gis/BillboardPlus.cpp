/*
 * Start caches the main camera's node, and Apply copies its view direction without regard to
 * position, doing nothing while no camera is held.
 */
#include "BillboardPlus.h"

#include "engine/Node.h"
#include "engine/World.h"
#include "engine/render/Camera.h"

void BillboardPlus::Start()
{
    if (engine::Camera* camera = engine::Camera::Main(GetWorld()))
        m_CameraTrans = camera->GetNode();
}

void BillboardPlus::Apply()
{
    engine::Node* camera = m_CameraTrans.Get();
    if (!camera || !GetNode())
        return;
    glm::vec3 v = -camera->Forward();
    if (PivotAxis == ::PivotAxis::Y)
        v.y = 0.0f;
    // With the vertical part removed, a camera looking straight down leaves almost no direction,
    // so the old rotation stays.
    if (glm::dot(v, v) < 0.001f)
        return;
    GetNode()->SetRotation(engine::LookRotation(-v));
}
