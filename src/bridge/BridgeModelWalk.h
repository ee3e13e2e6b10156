#pragma once
// Walks over the bridge model that the colouring modes share.

#include "engine/Node.h"
#include "engine/render/MeshRenderer.h"

#include <string>
#include <string_view>

namespace bridgewalk {

// Every node exactly three levels below the bridge root (sub-project, type, component), in order.
template <class F>
void ForEachComponent(engine::Node& bridgeRoot, F&& f)
{
    for (size_t i = 0; i < bridgeRoot.ChildCount(); ++i) {
        engine::Node* subProject = bridgeRoot.GetChild(i);
        for (size_t j = 0; j < subProject->ChildCount(); ++j) {
            engine::Node* type = subProject->GetChild(j);
            for (size_t k = 0; k < type->ChildCount(); ++k)
                f(type->GetChild(k));
        }
    }
}

// The active components of an active bridge root, in order: walking down active nodes answers
// for each component whether it is active in the hierarchy.
template <class F>
void ForEachActiveComponent(engine::Node& bridgeRoot, F&& f)
{
    if (!bridgeRoot.ActiveInHierarchy())
        return;
    for (size_t i = 0; i < bridgeRoot.ChildCount(); ++i) {
        engine::Node* subProject = bridgeRoot.GetChild(i);
        if (!subProject->ActiveSelf())
            continue;
        for (size_t j = 0; j < subProject->ChildCount(); ++j) {
            engine::Node* type = subProject->GetChild(j);
            if (!type->ActiveSelf())
                continue;
            for (size_t k = 0; k < type->ChildCount(); ++k)
                if (engine::Node* unit = type->GetChild(k); unit->ActiveSelf() && !unit->IsDestroyed())
                    f(*unit);
        }
    }
}

// Every enabled renderer of an active subtree (the node included), in hierarchy order.
template <class F>
void ForEachActiveRenderer(engine::Node& node, F&& f)
{
    if (auto* renderer = node.GetComponent<engine::MeshRenderer>(); renderer && renderer->IsEnabled())
        f(*renderer);
    for (size_t i = 0, n = node.ChildCount(); i < n; ++i)
        if (engine::Node* child = node.GetChild(i); child && child->ActiveSelf())
            ForEachActiveRenderer(*child, f);
}

// A component number names one child: a "/" in it would walk further down, so it finds nothing.
inline engine::Node* ComponentChild(const engine::Node* typeNode, const std::string& number)
{
    if (!typeNode || number.find('/') != std::string::npos)
        return nullptr;
    return typeNode->FindChild(number);
}

// A precast beam: the first child of the sub-project whose name begins with the type's member
// name ("YZL") and that holds the number.
inline engine::Node* FindBeam(const engine::Node& subProject, std::string_view member, const std::string& number)
{
    for (engine::Node* beams : subProject.Children())
        if (beams->GetName().rfind(member, 0) == 0)
            if (engine::Node* node = ComponentChild(beams, number))
                return node;
    return nullptr;
}

} // namespace bridgewalk
