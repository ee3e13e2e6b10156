#pragma once
// A reference from a UI component to a component on another node of the same tree (a slider's fill,
// a scroll view's content). Prefabs write it as the path from the owner's node: "Fill Area/Fill",
// "../Viewport", "" for the owner's own node. Set in code, it keeps the path too, so copies of the
// tree refer to the copied node.

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace engine::ui {

// The node at a relative path ("a/b", "..", "../x"); none when a step is missing.
Node* ResolveRelativePath(Node* from, std::string_view path);
// The relative path from one node to another of the same tree; empty when they are the same node.
std::string RelativePath(const Node* from, const Node* to);

template <class T>
class NodeRef {
public:
    std::string path;

    bool IsSet() const { return m_Set; }
    // The referenced component, resolved from the path on first use; none when missing.
    T* Get(const Component& owner) const
    {
        if (T* t = m_Target.Get())
            return t;
        if (!m_Set)
            return nullptr;
        Node* node = ResolveRelativePath(owner.GetNode(), path);
        T* found = node ? node->GetComponent<T>() : nullptr;
        m_Target = Handle<T>(found);
        return found;
    }
    void Set(const Component& owner, T* target)
    {
        m_Target = Handle<T>(target);
        m_Set = target != nullptr;
        path = target ? RelativePath(owner.GetNode(), target->GetNode()) : std::string();
    }
    void Clear()
    {
        m_Target.Reset();
        m_Set = false;
        path.clear();
    }
    void SetPath(std::string p)
    {
        path = std::move(p);
        m_Set = true;
        m_Target.Reset();
    }

private:
    mutable Handle<T> m_Target;
    bool m_Set = false;
};

template <class T>
bool ReadJsonValue(const nlohmann::json& j, NodeRef<T>& v)
{
    if (j.is_null()) {
        v.Clear();
        return true;
    }
    if (!j.is_string())
        return false;
    v.SetPath(j.get<std::string>());
    return true;
}
template <class T>
nlohmann::json WriteJsonValue(const NodeRef<T>& v)
{
    return v.IsSet() ? nlohmann::json(v.path) : nlohmann::json(nullptr);
}

} // namespace engine::ui
