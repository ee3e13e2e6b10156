/*
 * Start looks up the canvas group and the main camera and refreshes once, so the label is right
 * from the start. LateUpdate then hands the camera's current pose to Refresh, which compares it
 * with the pose it last applied and skips the work when they match. Otherwise Refresh sets
 * rotation and alpha and stores the pose.
 */
#include "BillBoard.h"

#include "engine/Node.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

bool BillBoard::SamePosition(const glm::vec3& a, const glm::vec3& b)
{
    const glm::vec3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

bool BillBoard::SameRotation(const glm::quat& a, const glm::quat& b)
{
    // Opposite quaternions describe the same rotation but have a dot of -1, so a sign flip counts
    // as a turn and merely costs one extra refresh.
    return glm::dot(a, b) > 0.999999f;
}

float BillBoard::AlphaAt(float distance, float threshold)
{
    // Written as a negated test so that NaN as well as zero or less gives full opacity and never
    // reaches the division. With a threshold of 100, a distance of 25 gives 0.25 and 250 gives 1.
    if (!(threshold > 0.0f))
        return 1.0f;
    return std::clamp(distance / threshold, 0.0f, 1.0f);
}

void BillBoard::Start()
{
    m_CanvasGroup = GetNode()->GetComponent<engine::ui::CanvasGroup>();
    if (engine::Camera* camera = engine::Camera::Main(GetWorld())) {
        m_CameraTrans = camera->GetNode();
        Refresh(m_CameraTrans->GetPosition(), m_CameraTrans->GetRotation());
    }
}

void BillBoard::LateUpdate()
{
    if (GetWorld().Time().FrameCount() % 2 == 0)
        return;
    if (engine::Node* camera = m_CameraTrans.Get())
        Refresh(camera->GetPosition(), camera->GetRotation());
}

void BillBoard::Refresh(const glm::vec3& cameraPosition, const glm::quat& cameraRotation)
{
    engine::Node* transform = GetNode();
    if (!transform)
        return;
    // Until the first refresh the stored pose is only the initial origin and identity, which a
    // real camera may match, hence the flag.
    if (m_bRefreshed && SamePosition(cameraPosition, m_LastPosition) && SameRotation(cameraRotation, m_LastQuaternion))
        return;
    const glm::vec3 position = transform->GetPosition();
    const glm::vec3 d = position - cameraPosition;
    const float distance = glm::length(d);
    // At the camera there is no direction to face: keep the rotation, and the label is invisible.
    if (distance > 0.0f) {
        const glm::vec3 up = cameraRotation * glm::vec3(0, 1, 0);
        transform->SetRotation(engine::LookRotation(d / distance, up));
    }
    if (engine::ui::CanvasGroup* group = m_CanvasGroup.Get())
        group->SetAlpha(distance > 0.0f ? AlphaAt(distance, alphaDistanceThreshold) : 0.0f);
    // Stored only after a refresh, so drift below the tolerance adds up against the last applied
    // pose until it triggers one.
    m_LastPosition = cameraPosition;
    m_LastQuaternion = cameraRotation;
    m_bRefreshed = true;
}
