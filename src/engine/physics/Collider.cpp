#include "Collider.h"

#include "PhysicsScene.h"
#include "Rigidbody.h"

#include "engine/Node.h"
#include "engine/World.h"

namespace engine {

Rigidbody* Collider::AttachedRigidbody() const
{
    for (Node* n = GetNode(); n; n = n->GetParent())
        if (auto* body = n->GetComponent<Rigidbody>())
            return body;
    return nullptr;
}

bool Collider::Raycast(const Ray&, RaycastHit&, float) const { return false; }

void Collider::MarkShapeChanged() { m_ForceRebuild = true; }

void Collider::OnEnable() { PhysicsScene::Of(GetWorld()).Add(*this); }

void Collider::OnDisable()
{
    if (auto* scene = GetWorld().FindService<PhysicsScene>())
        scene->Remove(*this);
}

} // namespace engine
