/*
 * Turns a tap, a left press and release at nearly the same spot, into one ray through the camera
 * and calls either the hit or the miss actions. Actions are kept in the order added, and Update
 * has to run every frame to catch both button edges. Dispose clears the lists and the camera,
 * after which Update does nothing.
 */
#include "CameraRaycast.h"

#include "engine/Node.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsScene.h"

#include <algorithm>

namespace {
// Removes one entry, the latest match, so an action added twice needs two removals. A reverse
// iterator's base lies one element further on, hence the next: for [a, b, a] the last a is erased,
// leaving [a, b].
template <class T> void RemoveLast(std::vector<T>& list, const T& item)
{
    auto it = std::find(list.rbegin(), list.rend(), item);
    if (it != list.rend())
        list.erase(std::next(it).base());
}
} // namespace

CameraRaycast::CameraRaycast(engine::Camera* camera, int cullingMask)
    : m_Camera(camera)
    , m_RaycastLayerMask(cullingMask)
{
}

// Null pointers are refused here, which lets Update dereference each entry.
void CameraRaycast::AddRaycastSuccessAction(const RaycastHitAction& action)
{
    if (action)
        m_RaycastSuccessAction.push_back(action);
}
void CameraRaycast::RemoveRaycastSuccessAction(const RaycastHitAction& action)
{
    RemoveLast(m_RaycastSuccessAction, action);
}
void CameraRaycast::RemoveAllRaycastSuccessAction()
{
    while (!m_RaycastSuccessAction.empty())
        m_RaycastSuccessAction.pop_back();
}
void CameraRaycast::AddRaycastFailedAction(const RaycastMissAction& action)
{
    if (action)
        m_RaycastFailedAction.push_back(action);
}
void CameraRaycast::RemoveRaycastFailedAction(const RaycastMissAction& action)
{
    RemoveLast(m_RaycastFailedAction, action);
}
void CameraRaycast::RemoveAllRaycastFailedAction()
{
    while (!m_RaycastFailedAction.empty())
        m_RaycastFailedAction.pop_back();
}

void CameraRaycast::Update()
{
    engine::Camera* camera = m_Camera.Get();
    if (!camera || !camera->GetNode()->ActiveInHierarchy())
        return;
    if (m_RaycastSuccessAction.empty() && m_RaycastFailedAction.empty())
        return;
    engine::World& world = camera->GetWorld();
    const engine::Input& input = engine::Input::Of(world);
    glm::vec2 pointer = input.MousePosition();
    // Leaves before either button is read, so a release over the UI casts no ray.
    if (input.IsOverUI(pointer))
        return;
    // Stored before the release test, so a press and release within one frame measures an offset
    // of zero and counts as a tap.
    if (input.GetMouseButtonDown(0))
        m_LastMouseDownPosition = glm::vec3(pointer, 0.0f);
    if (!input.GetMouseButtonUp(0))
        return;
    glm::vec3 offset = glm::vec3(pointer, 0.0f) - m_LastMouseDownPosition;
    // The limit is compared with the squared distance: a drag of 3 by 4 pixels counts as 25, not
    // 5.
    if (glm::dot(offset, offset) > MAX_RAYCAST_OFFSET_POSITION)
        return;
    engine::Ray ray = camera->ScreenPointToRay(glm::vec3(pointer, 0.0f));
    engine::RaycastHit hit;
    // Over copies: an action may add or remove actions.
    if (engine::PhysicsScene::Of(world).Raycast(ray, hit, engine::kRaycastUnlimited, uint32_t(m_RaycastLayerMask))) {
        auto actions = m_RaycastSuccessAction;
        // The pointer is known to be set, but the function it holds may still be empty, and
        // calling an empty std::function throws.
        for (const auto& a : actions)
            if (*a)
                (*a)(hit);
    } else {
        auto actions = m_RaycastFailedAction;
        for (const auto& a : actions)
            if (*a)
                (*a)();
    }
}

void CameraRaycast::Dispose()
{
    RemoveAllRaycastSuccessAction();
    RemoveAllRaycastFailedAction();
    m_RaycastLayerMask = 0;
    m_Camera.Reset();
}
