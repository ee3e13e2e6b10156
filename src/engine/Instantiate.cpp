/*
 * Copies a node tree within the world of the original. The new top node is created and switched
 * off first, then CopySubtree goes down depth-first while CopyComponents rebuilds each node's
 * components through the class registry and field tables. Only then is the copy parented, posed
 * and given the original's own active flag, the step that can start its hooks.
 */
#include "Instantiate.h"

#include "ClassFields.h"
#include "ClassRegistry.h"
#include "Component.h"
#include "Log.h"
#include "Node.h"
#include "World.h"

#include <typeindex>

namespace engine {

namespace {

void CopyComponents(const Node& from, Node& to)
{
    ClassRegistry& registry = ClassRegistry::Instance();
    ClassFields& fields = ClassFields::Instance();
    for (const auto& component : from.Components()) {
        if (component->IsDestroyed())
            continue;
        // Through a reference, typeid gives the object's real class; on the pointer it would give
        // only the pointer's type.
        const Component& source = *component;
        const ClassInfo* info = registry.Find(std::type_index(typeid(source)));
        std::shared_ptr<Component> copy;
        if (info)
            copy = registry.Create<Component>(*info);
        if (!copy) {
            LogError("Cannot copy a component of an unregistered class on " + from.GetName() + ".");
            continue;
        }
        // A copy exists only when info was found, so info can be dereferenced here.
        fields.Copy(*info, source, *copy);
        copy->SetEnabled(source.IsEnabled());
        to.AttachComponent(std::move(copy));
    }
}

void CopySubtree(const Node& from, Node& to)
{
    to.SetLayer(from.GetLayer());
    to.SetTag(from.GetTag());
    CopyComponents(from, to);
    for (size_t i = 0; i < from.ChildCount(); ++i) {
        const Node* child = from.GetChild(i);
        // A destroyed child is left out together with its whole subtree.
        if (!child || child->IsDestroyed())
            continue;
        Node* copy = to.GetWorld().CreateNode(child->GetName(), &to);
        copy->SetActive(child->ActiveSelf());
        copy->SetLocalPosition(child->GetLocalPosition());
        copy->SetLocalRotation(child->GetLocalRotation());
        copy->SetLocalScale(child->GetLocalScale());
        CopySubtree(*child, *copy);
    }
}

} // namespace

Node* Instantiate(const Node& original, Node* parent, bool worldPositionStays)
{
    World& world = original.GetWorld();
    // Built inactive and apart, so no hook runs on a half-made copy and a parent inside the
    // original's subtree is not copied into itself.
    Node* copy = world.CreateNode(original.GetName() + "(Clone)");
    copy->SetActive(false);
    CopySubtree(original, *copy);
    // No pose is kept here, because one of the two branches below sets it in full.
    if (parent)
        copy->SetParent(parent, false);
    if (!parent || worldPositionStays) {
        copy->SetPosition(original.GetPosition());
        copy->SetRotation(original.GetRotation());
        glm::vec3 scale = original.GetLossyScale();
        if (parent) {
            glm::vec3 parentScale = parent->GetLossyScale();
            // Divides out the parent's scale on each axis: world scale 6 under a parent of 2 gives
            // local 3. A zero parent axis keeps the undivided value.
            for (int i = 0; i < 3; ++i)
                scale[i] = parentScale[i] != 0.0f ? scale[i] / parentScale[i] : scale[i];
        }
        copy->SetLocalScale(scale);
    } else {
        copy->SetLocalPosition(original.GetLocalPosition());
        copy->SetLocalRotation(original.GetLocalRotation());
        copy->SetLocalScale(original.GetLocalScale());
    }
    copy->SetActive(original.ActiveSelf());
    return copy;
}

} // namespace engine
