#pragma once
// Event dispatch templates of EventSystem.h.

#include "engine/Component.h"
#include "engine/Node.h"

#include <vector>

namespace engine::ui {

template <class Handler>
bool HasHandler(Node* node)
{
    if (!node || !node->ActiveInHierarchy())
        return false;
    for (const auto& c : node->Components())
        if (!c->IsDestroyed() && c->IsActiveAndEnabled() && dynamic_cast<Handler*>(c.get()))
            return true;
    return false;
}

template <class Handler, class Data>
bool Execute(Node* node, Data& data, void (Handler::*method)(Data&))
{
    if (!node || !node->ActiveInHierarchy())
        return false;
    std::vector<Handle<Component>> targets;
    for (const auto& c : node->Components())
        if (!c->IsDestroyed() && c->IsActiveAndEnabled() && dynamic_cast<Handler*>(c.get()))
            targets.emplace_back(c.get());
    for (const auto& h : targets)
        if (Component* c = h.Get(); c && c->IsActiveAndEnabled())
            (dynamic_cast<Handler*>(c)->*method)(data);
    return !targets.empty();
}

template <class Handler>
Node* GetEventHandler(Node* node)
{
    for (Node* n = node; n; n = n->GetParent())
        if (HasHandler<Handler>(n))
            return n;
    return nullptr;
}

template <class Handler, class Data>
Node* ExecuteHierarchy(Node* node, Data& data, void (Handler::*method)(Data&))
{
    Node* target = GetEventHandler<Handler>(node);
    if (target)
        Execute<Handler>(target, data, method);
    return target;
}

} // namespace engine::ui
