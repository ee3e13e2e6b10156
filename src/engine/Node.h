#pragma once
// A named scene node: parent, ordered children, local transform, active flag, layer, tag and its
// components. Nodes are owned by their parent (top-level nodes by the world).

#include "Component.h"
#include "ComponentCast.h"
#include "Object.h"
#include "ObjectPool.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

class Node final : public Object {
public:
    Node(World& world, std::string name);
    ~Node() override;

    World& GetWorld() const { return *m_World; }
    const std::string& GetName() const { return m_Name; }
    void SetName(std::string name);

    // Hierarchy
    Node* GetParent() const { return m_Parent; }
    size_t ChildCount() const { return m_Children.size(); }
    Node* GetChild(size_t index) const;
    std::vector<Node*> Children() const;
    // Room for this many children and components, for a builder that knows how many come.
    void Reserve(size_t children, size_t components)
    {
        m_Children.reserve(children);
        m_Components.reserve(components);
    }
    // A null parent makes the node top-level. With worldPositionStays the world pose is kept.
    void SetParent(Node* parent, bool worldPositionStays = true);
    size_t GetSiblingIndex() const;
    // Moves the node within its parent's children (an index past the end makes it the last).
    void SetSiblingIndex(size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(SIZE_MAX); }
    bool IsChildOf(const Node* ancestor) const;
    Node* GetRoot();

    // Direct child by name, then a path "a/b/c" below this node; inactive nodes included. The
    // first child of a name wins; a node with many children keeps a name index, so a lookup stays
    // O(1) among thousands of them.
    Node* FindChild(std::string_view name) const;
    Node* Find(std::string_view path) const;
    // First node named so in a depth-first pre-order walk of the subtree (this node excluded).
    Node* FindDeep(std::string_view name) const;
    // Depth-first pre-order walk of this node and its subtree.
    void Walk(const std::function<void(Node&)>& visit);

    // Local transform
    const glm::vec3& GetLocalPosition() const { return m_LocalPosition; }
    const glm::quat& GetLocalRotation() const { return m_LocalRotation; }
    const glm::vec3& GetLocalScale() const { return m_LocalScale; }
    void SetLocalPosition(const glm::vec3& p)
    {
        m_LocalPosition = p;
        TransformChanged();
    }
    void SetLocalRotation(const glm::quat& r)
    {
        m_LocalRotation = r;
        TransformChanged();
    }
    void SetLocalScale(const glm::vec3& s)
    {
        m_LocalScale = s;
        TransformChanged();
    }
    glm::vec3 GetLocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // World transform. The world matrix is cached and recomputed after this node's, an ancestor's
    // or the parent's change.
    glm::mat4 LocalMatrix() const;
    const glm::mat4& LocalToWorld() const
    {
        if (m_WorldDirty)
            RefreshWorldMatrix();
        return m_WorldMatrix;
    }
    // Advances with every transform change of any node: unchanged means no node moved.
    static uint64_t TransformClock();
    // Changes whenever the world transform may have changed (own change, an ancestor's change,
    // reparenting); equal values mean an unchanged world transform.
    uint64_t TransformRevision() const
    {
        if (m_WorldDirty)
            RefreshWorldMatrix();
        return m_TransformRevision;
    }
    glm::mat4 WorldToLocal() const;
    glm::vec3 GetPosition() const;
    void SetPosition(const glm::vec3& p);
    glm::quat GetRotation() const;
    void SetRotation(const glm::quat& r);
    glm::vec3 GetEulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 GetLossyScale() const;
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const;
    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;
    void LookAt(const glm::vec3& target, const glm::vec3& up = {0, 1, 0});

    // Activation
    bool ActiveSelf() const { return m_Active; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    int GetLayer() const { return m_Layer; }
    void SetLayer(int layer);
    // This node and all its descendants, inactive ones included.
    void SetLayerRecursively(int layer);
    const std::string& GetTag() const { return m_Tag ? *m_Tag : UntaggedText(); }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return GetTag() == tag; }

    // Marks this node's top-level node to survive scene loads.
    void MarkDontDestroyOnLoad();
    bool IsDontDestroyOnLoad() const;

    // Components
    template <class T, class... Args>
    T* AddComponent(Args&&... args)
    {
        auto component = MakeObjectIn<T>(WorldObjects(), std::forward<Args>(args)...);
        T* raw = component.get();
        AttachComponent(std::move(component));
        return raw;
    }
    // Attaches a component made elsewhere (the class registry); runs its creation hook when active.
    Component* AttachComponent(std::shared_ptr<Component> component);

    template <class T>
    T* GetComponent() const
    {
        for (const auto& c : m_Components)
            if (!c->IsDestroyed())
                if (T* t = ComponentCast<T>(c.get()))
                    return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const
    {
        std::vector<T*> out;
        ForEachComponent<T>([&](T* t) { out.push_back(t); });
        return out;
    }
    // Calls f(T*) for each live component of type T, in order, without collecting them.
    template <class T, class F>
    void ForEachComponent(F&& f) const
    {
        for (const auto& c : m_Components)
            if (!c->IsDestroyed())
                if (T* t = ComponentCast<T>(c.get()))
                    f(t);
    }
    // This node first, then its subtree depth-first; inactive nodes only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !ActiveInHierarchy())
            return nullptr;
        if (T* t = GetComponent<T>())
            return t;
        for (const auto& child : m_Children)
            if (T* t = child->GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    const PoolVector<std::shared_ptr<Component>>& Components() const { return m_Components; }

private:
    friend class World;
    friend class Component;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const
    {
        if (!includeInactive && !ActiveInHierarchy())
            return;
        for (const auto& c : m_Components)
            if (!c->IsDestroyed())
                if (T* t = ComponentCast<T>(c.get()))
                    out.push_back(t);
        for (const auto& child : m_Children)
            child->template CollectInChildren<T>(out, includeInactive);
    }
    // Runs creation and enable hooks for a subtree that became active in hierarchy.
    void PropagateActivation();
    // Runs disable hooks for a subtree that stopped being active in hierarchy.
    void PropagateDeactivation();
    std::shared_ptr<Node> DetachFromParent();
    // Marks this node's world transform and its subtree's as changed. A dirty node's subtree is
    // dirty too, so the walk stops at nodes nobody has read since their last change.
    void TransformChanged();
    void MarkSubtreeDirty();
    void RefreshWorldMatrix() const;
    ObjectPool* WorldObjects() const;

    // The child list or a child's name changed: the name index is stale.
    void ChildrenChanged();

    static const std::string& UntaggedText();

    // What walks, activation, destroys and the release read comes first, so they touch few cache
    // lines; the transform, which none of them reads, last. The flags and the layer fill the room
    // Object leaves after its own.
    bool m_Active = true;
    bool m_DontDestroyOnLoad = false;
    mutable bool m_WorldDirty = true;
    uint8_t m_Layer = 0; // 0 to 31
    World* m_World;
    Node* m_Parent = nullptr; // a parent outlives its children
    // In the world's pool beside the nodes and components, like them given back in O(1).
    PoolVector<std::shared_ptr<Node>> m_Children;
    PoolVector<std::shared_ptr<Component>> m_Components;
    // Name to the first child of that name; built on a lookup among many children.
    struct ChildIndex;
    mutable std::unique_ptr<ChildIndex> m_ChildIndex;
    std::string m_Name;
    std::unique_ptr<std::string> m_Tag; // none for "Untagged", as most nodes are
    uint64_t m_TransformRevision = 0;
    glm::vec3 m_LocalPosition{0.0f};
    glm::quat m_LocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_LocalScale{1.0f};
    mutable glm::mat4 m_WorldMatrix{1.0f};
};

// Rotation from Euler angles in degrees, applied z first, then x, then y.
glm::quat EulerToQuat(const glm::vec3& degrees);
// The Euler angles (degrees, each in [0, 360)) of a rotation, inverse of EulerToQuat.
glm::vec3 QuatToEuler(const glm::quat& q);
// Rotation whose forward (+z) is forward and whose up is as close to up as possible.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});
// The shortest rotation that turns the direction from onto the direction to (any lengths); opposite
// directions turn half round an axis perpendicular to from, a zero vector gives none.
glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to);

} // namespace engine
