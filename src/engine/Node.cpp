/*
 * Keeps the scene tree and what follows from it: ownership, cached world transforms, activation
 * and name lookup. A structural change moves a node's shared_ptr between child lists, drops the
 * parent's name index and marks transforms dirty; matrices are rebuilt only when read. Changes of
 * the effective active state run down the subtree through PropagateActivation or
 * PropagateDeactivation, which call component hooks over snapshots because hooks may alter the
 * tree. The transform clock and the snapshot stacks are shared by all nodes and have no locking.
 * The rotation helpers at the end use one Euler order, so angles can be converted both ways.
 */
#include "Node.h"

#include "Component.h"
#include "Log.h"
#include "TreeClock.h"
#include "World.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <unordered_map>
#include <cmath>

namespace engine {

// Both lists allocate from the world's pool, so that pool must outlive the node.
Node::Node(World& world, std::string name)
    : m_World(&world)
    , m_Children(PoolAllocator<std::shared_ptr<Node>>(&world.Objects()))
    , m_Components(PoolAllocator<std::shared_ptr<Component>>(&world.Objects()))
    , m_Name(std::move(name))
{
}

Node::~Node() = default;

// The AddComponent template needs the pool, but World is only declared in the header, so the
// access is kept here.
ObjectPool* Node::WorldObjects() const { return &m_World->Objects(); }

Node* Node::GetChild(size_t index) const { return index < m_Children.size() ? m_Children[index].get() : nullptr; }

// The result is a separate list, so the caller may change the tree while looping over it. The
// pointers do not keep the nodes alive, and destroyed children still in the list are included.
std::vector<Node*> Node::Children() const
{
    std::vector<Node*> out;
    out.reserve(m_Children.size());
    for (const auto& c : m_Children)
        out.push_back(c.get());
    return out;
}

// Takes the node out of its list and passes ownership to the caller, who must store the result or
// the node may be released. Returns null, with nothing changed, when the node is not in the list.
std::shared_ptr<Node> Node::DetachFromParent()
{
    // From the back: a destroyed node's children go last first, so each detach is O(1).
    auto& list = m_Parent ? m_Parent->m_Children : m_World->m_Roots;
    auto it = std::find_if(list.rbegin(), list.rend(), [this](const auto& n) { return n.get() == this; });
    if (it == list.rend())
        return nullptr;
    std::shared_ptr<Node> self = std::move(*it);
    // A reverse iterator's base() lies one element further on, hence the next(). For the last of
    // three nodes, it.base() is position 3 and next(it).base() is position 2, the node itself.
    list.erase(std::next(it).base());
    AdvanceTreeClock();
    if (m_Parent)
        m_Parent->ChildrenChanged();
    m_Parent = nullptr;
    return self;
}

namespace {
// One clock for every node, so a revision never repeats, even across a reparent.
uint64_t g_TransformClock = 0;
} // namespace

uint64_t Node::TransformClock() { return g_TransformClock; }

void Node::TransformChanged()
{
    // The revision moves even when the node is already dirty; only the walk to the children can be
    // skipped then.
    m_TransformRevision = ++g_TransformClock;
    if (!m_WorldDirty) {
        m_WorldDirty = true;
        for (const auto& child : m_Children)
            child->MarkSubtreeDirty();
    }
}

void Node::MarkSubtreeDirty()
{
    if (m_WorldDirty)
        return;
    m_WorldDirty = true;
    m_TransformRevision = ++g_TransformClock;
    for (const auto& child : m_Children)
        child->MarkSubtreeDirty();
}

void Node::RefreshWorldMatrix() const
{
    // The parent's LocalToWorld refreshes any dirty ancestors first. A clean node therefore has
    // only clean ancestors, which is what lets the dirty marking stop early.
    m_WorldMatrix = m_Parent ? m_Parent->LocalToWorld() * LocalMatrix() : LocalMatrix();
    m_WorldDirty = false;
}

void Node::SetParent(Node* parent, bool worldPositionStays)
{
    if (parent == m_Parent)
        return;
    // Either case would close a loop, and the walks up through m_Parent would never end.
    if (parent && (parent == this || parent->IsChildOf(this))) {
        LogError("Cannot parent a node to itself or to one of its children: " + m_Name);
        return;
    }
    if (parent && parent->IsBeingDestroyed()) {
        LogError("Cannot parent a node to a destroyed node: " + m_Name);
        return;
    }
    if (parent && &parent->GetWorld() != m_World) {
        LogError("Cannot parent a node to a node of another world: " + m_Name);
        return;
    }
    // The active state and world pose depend on the old parent, so they are read before the node
    // is detached.
    bool wasActive = ActiveInHierarchy();
    glm::vec3 pos = GetPosition();
    glm::quat rot = GetRotation();
    glm::vec3 scale = GetLossyScale();

    std::shared_ptr<Node> self = DetachFromParent();
    if (!self)
        return;
    m_Parent = parent;
    (parent ? parent->m_Children : m_World->m_Roots).push_back(std::move(self));
    if (parent)
        parent->ChildrenChanged();
    TransformChanged();
    // The flag is read from the top-level node only, so a node that gains a parent gives up its
    // own.
    if (parent)
        m_DontDestroyOnLoad = false;

    // The setters convert through m_Parent, so they must run after the new parent is in place.
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        glm::vec3 parentScale = parent ? parent->GetLossyScale() : glm::vec3(1.0f);
        // An axis on which the parent's scale is zero keeps the world value instead of dividing by
        // zero.
        auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
        SetLocalScale({safeDiv(scale.x, parentScale.x), safeDiv(scale.y, parentScale.y),
                       safeDiv(scale.z, parentScale.z)});
    }
    bool nowActive = ActiveInHierarchy();
    // Hooks run only if the effective state differs, so a move between two active parents triggers
    // none.
    if (wasActive != nowActive) {
        if (nowActive)
            PropagateActivation();
        else
            PropagateDeactivation();
    }
}

size_t Node::GetSiblingIndex() const
{
    const auto& list = m_Parent ? m_Parent->m_Children : m_World->m_Roots;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this)
            return i;
    // Zero also stands for a node that is not in the list, so SetSiblingIndex checks the entry it
    // gets.
    return 0;
}

void Node::SetSiblingIndex(size_t index)
{
    auto& list = m_Parent ? m_Parent->m_Children : m_World->m_Roots;
    size_t from = GetSiblingIndex();
    if (from >= list.size() || list[from].get() != this)
        return;
    // The check above proves the list is not empty, so the subtraction cannot wrap. SIZE_MAX
    // becomes the last position.
    index = std::min(index, list.size() - 1);
    if (index == from)
        return;
    std::shared_ptr<Node> self = std::move(list[from]);
    // The index counts positions after removal: moving A to 2 in A, B, C leaves B, C, and
    // inserting at 2 gives B, C, A.
    list.erase(list.begin() + std::ptrdiff_t(from));
    list.insert(list.begin() + std::ptrdiff_t(index), std::move(self));
    AdvanceTreeClock();
    TransformChanged();
}

bool Node::IsChildOf(const Node* ancestor) const
{
    // The search starts at the parent, so a node does not count as its own child.
    for (const Node* p = m_Parent; p; p = p->m_Parent)
        if (p == ancestor)
            return true;
    return false;
}

Node* Node::GetRoot()
{
    Node* n = this;
    while (n->m_Parent)
        n = n->m_Parent;
    return n;
}

// The keys are views into the children's own m_Name strings. The index must be dropped whenever a
// child is renamed or leaves, or the keys would dangle.
struct Node::ChildIndex {
    std::unordered_map<std::string_view, Node*> first;
};

void Node::ChildrenChanged()
{
    m_ChildIndex.reset();
}

void Node::SetName(std::string name)
{
    m_Name = std::move(name);
    if (m_Parent)
        m_Parent->ChildrenChanged();
}

Node* Node::FindChild(std::string_view name) const
{
    // Below this many children a scan is as fast as the index.
    constexpr size_t kIndexedChildren = 32;
    if (m_Children.size() >= kIndexedChildren) {
        if (!m_ChildIndex) {
            m_ChildIndex = std::make_unique<ChildIndex>();
            m_ChildIndex->first.reserve(m_Children.size());
            // emplace does not replace an existing key, so the first child of a name wins, as in
            // the plain scan.
            for (const auto& c : m_Children)
                if (!c->IsDestroyed())
                    m_ChildIndex->first.emplace(c->m_Name, c.get());
        }
        // An index that lacks the name is trusted as a final answer, so every added or renamed
        // child has to reset it.
        auto it = m_ChildIndex->first.find(name);
        if (it == m_ChildIndex->first.end())
            return nullptr;
        if (!it->second->IsDestroyed())
            return it->second;
        // Destroyed since the index was built: the index is stale.
        m_ChildIndex.reset();
    }
    // Serves short lists, and also finds a later child of the same name when the indexed one was
    // destroyed. The index is rebuilt on the next lookup.
    for (const auto& c : m_Children)
        if (!c->IsDestroyed() && c->m_Name == name)
            return c.get();
    return nullptr;
}

Node* Node::Find(std::string_view path) const
{
    const Node* node = this;
    // For "a/b" the first round looks up "a" and leaves "b", the second looks up "b" and leaves
    // nothing. A missing segment makes node null and ends the loop.
    while (node && !path.empty()) {
        size_t slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        node = node->FindChild(segment);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path never leaves this node and gives null rather than the node itself.
    return const_cast<Node*>(node == this ? nullptr : node);
}

Node* Node::FindDeep(std::string_view name) const
{
    for (const auto& c : m_Children) {
        // Skipping a destroyed child skips everything below it too.
        if (c->IsDestroyed())
            continue;
        if (c->m_Name == name)
            return c.get();
        if (Node* found = c->FindDeep(name))
            return found;
    }
    return nullptr;
}

void Node::Walk(const std::function<void(Node&)>& visit)
{
    visit(*this);
    for (size_t i = 0; i < m_Children.size(); ++i) {
        // Holding a reference keeps the child alive if the visitor takes it out of the tree. The
        // size is read again each round, so children appended by the visitor are visited as well.
        std::shared_ptr<Node> child = m_Children[i];
        child->Walk(visit);
    }
}

glm::vec3 Node::GetLocalEulerAngles() const { return QuatToEuler(m_LocalRotation); }

void Node::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

glm::mat4 Node::LocalMatrix() const
{
    // Points are scaled first, then rotated, then moved, as the rightmost factor applies first.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), m_LocalPosition);
    m *= glm::toMat4(m_LocalRotation);
    return glm::scale(m, m_LocalScale);
}

glm::mat4 Node::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

glm::vec3 Node::GetPosition() const
{
    // The node's own matrix is not needed for its origin, so this read leaves it dirty if it was.
    return m_Parent ? glm::vec3(m_Parent->LocalToWorld() * glm::vec4(m_LocalPosition, 1.0f)) : m_LocalPosition;
}

void Node::SetPosition(const glm::vec3& p)
{
    SetLocalPosition(m_Parent ? m_Parent->InverseTransformPoint(p) : p);
}

glm::quat Node::GetRotation() const
{
    // Built from the rotations alone, so scale in the matrices cannot distort it. Each ancestor
    // multiplies on the left, as its turn applies after the child's.
    glm::quat q = m_LocalRotation;
    for (const Node* n = m_Parent; n; n = n->m_Parent)
        q = n->m_LocalRotation * q;
    return q;
}

void Node::SetRotation(const glm::quat& r)
{
    // Undoes the parent's turn first: with the parent and the target both at 90 degrees about y,
    // the local rotation is the identity. Normalizing keeps rounding errors from building up.
    SetLocalRotation(m_Parent ? glm::normalize(glm::inverse(m_Parent->GetRotation()) * r) : r);
}

glm::vec3 Node::GetEulerAngles() const { return QuatToEuler(GetRotation()); }

void Node::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }

// Multiplies scales axis by axis, 2 under 3 giving 6, and ignores rotations. Under a turned parent
// with uneven scale it is only an approximation of the real stretch.
glm::vec3 Node::GetLossyScale() const
{
    glm::vec3 s = m_LocalScale;
    for (const Node* n = m_Parent; n; n = n->m_Parent)
        s *= n->m_LocalScale;
    return s;
}

glm::vec3 Node::TransformPoint(const glm::vec3& p) const { return glm::vec3(LocalToWorld() * glm::vec4(p, 1.0f)); }

glm::vec3 Node::InverseTransformPoint(const glm::vec3& p) const
{
    return glm::vec3(WorldToLocal() * glm::vec4(p, 1.0f));
}

// Applies rotation only, so the length of the direction is kept whatever the scale.
glm::vec3 Node::TransformDirection(const glm::vec3& d) const { return GetRotation() * d; }

glm::vec3 Node::Forward() const { return GetRotation() * glm::vec3(0, 0, 1); }
glm::vec3 Node::Right() const { return GetRotation() * glm::vec3(1, 0, 0); }
glm::vec3 Node::Up() const { return GetRotation() * glm::vec3(0, 1, 0); }

void Node::LookAt(const glm::vec3& target, const glm::vec3& up)
{
    glm::vec3 dir = target - GetPosition();
    // A target at the node's own position gives no direction, and the rotation stays as it is.
    if (glm::dot(dir, dir) > 0.0f)
        SetRotation(LookRotation(dir, up));
}

bool Node::ActiveInHierarchy() const
{
    for (const Node* n = this; n; n = n->m_Parent)
        if (!n->m_Active)
            return false;
    // Only the node's own destroyed state is tested; for ancestors the active flag alone counts.
    return !IsDestroyed();
}

void Node::SetActive(bool active)
{
    if (m_Active == active)
        return;
    bool was = ActiveInHierarchy();
    m_Active = active;
    if (!active)
        AdvanceTreeClock();
    bool now = ActiveInHierarchy();
    // Under an inactive ancestor only the flag changes. The hooks wait until the whole chain is
    // active.
    if (was == now)
        return;
    if (now)
        PropagateActivation();
    else
        PropagateDeactivation();
}

namespace {
// The walks' snapshots, one stack for every node (main thread only), so a walk over a large tree
// allocates nothing per node. A walk pushes its snapshot and pops it when done.
// Plain pointers: the walks hold the world's walk guard, so nothing is released under them.
template <class T> class SnapshotStack {
public:
    // With 5 entries already on the stack, a list of 3 gets base 5 and fills 5 to 7; the
    // destructor cuts back to 5. Snapshots of one type must therefore end in reverse order.
    explicit SnapshotStack(const PoolVector<std::shared_ptr<T>>& items)
        : m_Base(Items().size())
    {
        for (const auto& item : items)
            Items().push_back(item.get());
        m_Size = items.size();
    }
    ~SnapshotStack() { Items().resize(m_Base); }
    SnapshotStack(const SnapshotStack&) = delete;
    SnapshotStack& operator=(const SnapshotStack&) = delete;
    size_t Size() const { return m_Size; }
    // By index: a nested walk may grow the stack and move its entries.
    T* operator[](size_t i) const { return Items()[m_Base + i]; }

private:
    // The static belongs to each instantiation, so nodes and components have separate stacks.
    static std::vector<T*>& Items()
    {
        static std::vector<T*> s_Items;
        return s_Items;
    }
    size_t m_Base;
    size_t m_Size = 0;
};
} // namespace

// Hooks may destroy, add or move components and children, or switch the node again: the walks
// run over snapshots and check each entry where it stands now.
void Node::PropagateActivation()
{
    // Must come before the snapshots, whose plain pointers rely on nothing being released.
    World::WalkGuard walk(*m_World);
    {
        SnapshotStack<Component> components(m_Components);
        for (size_t i = 0; i < components.Size(); ++i) {
            Component* c = components[i];
            // A hook may have switched the node off. The remaining components and the children are
            // then left alone.
            if (!ActiveInHierarchy())
                return;
            // Skips components that an earlier hook destroyed or moved to another node.
            if (c->IsBeingDestroyed() || c->m_Node != this)
                continue;
            c->RunAwake();
            c->RefreshEnabledState();
        }
    }
    SnapshotStack<Node> children(m_Children);
    // After a large build the children no longer sit in the cache: each child is asked for three
    // ahead, its component list two ahead and its components one ahead, so their loads overlap.
    // Nothing is released during the walk, so reading a child ahead is safe wherever a hook put it.
    const size_t count = children.Size();
    for (size_t i = 0; i < count && i < 3; ++i)
        PrefetchObject(children[i]);
    // Child 5, for example, is requested at i = 2, its component list at i = 3 and its components
    // at i = 4, before it is visited at i = 5.
    for (size_t i = 0; i < count; ++i) {
        if (i + 3 < count)
            PrefetchObject(children[i + 3]);
        if (i + 2 < count)
            PrefetchLine(children[i + 2]->m_Components.data());
        if (i + 1 < count)
            for (const auto& c : children[i + 1]->m_Components)
                PrefetchObject(c.get());
        Node* child = children[i];
        // A child that is switched off itself keeps its whole subtree inactive, so the walk does
        // not enter it.
        if (child->m_Parent == this && child->m_Active && !child->IsBeingDestroyed())
            child->PropagateActivation();
    }
}

void Node::PropagateDeactivation()
{
    World::WalkGuard walk(*m_World);
    {
        SnapshotStack<Component> components(m_Components);
        for (size_t i = 0; i < components.Size(); ++i) {
            Component* c = components[i];
            if (!c->IsDestroyed() && c->m_Node == this)
                c->RefreshEnabledState();
        }
    }
    SnapshotStack<Node> children(m_Children);
    for (size_t i = 0; i < children.Size(); ++i) {
        Node* child = children[i];
        // A child with its own flag off was inactive before this change, so nothing below it has
        // to be switched off now.
        if (child->m_Parent == this && child->m_Active)
            child->PropagateDeactivation();
    }
}

void Node::SetLayer(int layer)
{
    // Checked before narrowing to eight bits, where 256 would turn into layer 0.
    if (layer < 0 || layer > 31) {
        LogError("Layer must be between 0 and 31: " + std::to_string(layer));
        return;
    }
    m_Layer = uint8_t(layer);
}

void Node::SetLayerRecursively(int layer)
{
    // Tested before anything is written, so a bad value leaves the whole subtree unchanged.
    if (layer < 0 || layer > 31) {
        LogError("Layer must be between 0 and 31: " + std::to_string(layer));
        return;
    }
    m_Layer = uint8_t(layer);
    for (const auto& child : m_Children)
        if (!child->IsDestroyed())
            child->SetLayerRecursively(layer);
}

// GetTag returns a reference, so nodes without a stored tag need one string that lasts for the
// whole run.
const std::string& Node::UntaggedText()
{
    static const std::string s_Untagged = "Untagged";
    return s_Untagged;
}

void Node::SetTag(std::string tag)
{
    // The default tag is stored as no string at all; otherwise an existing string is reused before
    // a new one is allocated.
    if (tag == UntaggedText())
        m_Tag.reset();
    else if (m_Tag)
        *m_Tag = std::move(tag);
    else
        m_Tag = std::make_unique<std::string>(std::move(tag));
}

void Node::MarkDontDestroyOnLoad() { GetRoot()->m_DontDestroyOnLoad = true; }

bool Node::IsDontDestroyOnLoad() const
{
    const Node* n = this;
    while (n->m_Parent)
        n = n->m_Parent;
    return n->m_DontDestroyOnLoad;
}

Component* Node::AttachComponent(std::shared_ptr<Component> component)
{
    if (!component)
        return nullptr;
    if (IsBeingDestroyed()) {
        LogError("Cannot add a component to a destroyed node: " + m_Name);
        return nullptr;
    }
    Component* raw = component.get();
    // Set before the hooks below run, so they already find the component on its node.
    raw->m_Node = this;
    m_Components.push_back(std::move(component));
    AdvanceTreeClock();
    // On an inactive node no hook runs here; PropagateActivation calls them once the node becomes
    // active.
    if (ActiveInHierarchy()) {
        // Nothing is released while the hooks run, even if they destroy the component at once.
        World::WalkGuard walk(*m_World);
        raw->RunAwake();
        raw->RefreshEnabledState();
    }
    return raw;
}

glm::quat EulerToQuat(const glm::vec3& degrees)
{
    // A turn of +0 is exactly the identity, so most axes of most nodes need no sine.
    auto turn = [](float deg, const glm::vec3& axis) {
        // Negative zero compares equal to zero, so signbit sends it down the full path, where its
        // sign is kept.
        return deg == 0.0f && !std::signbit(deg) ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f)
                                                 : glm::angleAxis(glm::radians(deg), axis);
    };
    glm::quat qx = turn(degrees.x, glm::vec3(1, 0, 0));
    glm::quat qy = turn(degrees.y, glm::vec3(0, 1, 0));
    glm::quat qz = turn(degrees.z, glm::vec3(0, 0, 1));
    // The rightmost turn applies first: z, then x, then y. QuatToEuler relies on this order.
    return qy * qx * qz;
}

glm::vec3 QuatToEuler(const glm::quat& qIn)
{
    // R = Ry * Rx * Rz; m[col][row] in glm.
    glm::mat3 m = glm::toMat3(glm::normalize(qIn));
    float sx = -m[2][1]; // R(1,2) = -sin(x)
    // Rounding can push the sine slightly past 1, for which asin would return NaN.
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Near x = 90 or -90 degrees, y and z turn about the same axis and cannot be told apart. The
    // other branch sets z to 0 and puts the whole turn into y: (90, 30, 10) comes back as (90, 20,
    // 0).
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]); // R(0,2)=sy cx, R(2,2)=cy cx
        z = std::atan2(m[0][1], m[1][1]); // R(1,0)=cx sz, R(1,1)=cx cz
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        deg[i] = std::fmod(deg[i], 360.0f);
        // Moves negative angles into range, so -90 becomes 270.
        if (deg[i] < 0.0f)
            deg[i] += 360.0f;
        // A tiny negative angle lands at or just below 360 after the addition; it is reported as
        // 0.
        if (deg[i] >= 359.9999f)
            deg[i] = 0.0f;
    }
    return deg;
}

glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to)
{
    float lf = glm::length(from), lt = glm::length(to);
    // Written as negated comparisons so that a NaN length also ends here.
    if (!(lf > 1e-12f) || !(lt > 1e-12f) || !std::isfinite(lf) || !std::isfinite(lt))
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    glm::vec3 a = from / lf, b = to / lt;
    float d = glm::dot(a, b);
    // Here 1 + d and the cross product both approach zero, so the general formula below would have
    // nothing to normalize.
    if (d < -0.999999f) {
        // Opposite: any perpendicular axis is a shortest turn.
        glm::vec3 axis = glm::cross(glm::vec3(1, 0, 0), a);
        // When from lies along x the first cross product vanishes, and the y axis is used instead.
        if (glm::dot(axis, axis) < 1e-8f)
            axis = glm::cross(glm::vec3(0, 1, 0), a);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    glm::vec3 c = glm::cross(a, b);
    // Adding 1 to the cosine yields the half angle without trigonometry. For perpendicular
    // directions w is 1 and the cross product has length 1, so w normalizes to about 0.707, a 90
    // degree turn.
    return glm::normalize(glm::quat(1.0f + d, c.x, c.y, c.z));
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up)
{
    if (glm::dot(forward, forward) < 1e-12f)
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f); // no direction: no rotation
    glm::vec3 f = glm::normalize(forward);
    glm::vec3 r = glm::cross(up, f);
    // An up vector that is zero or parallel to forward gives no right axis. World y replaces it,
    // or x when forward itself is almost vertical.
    if (glm::dot(r, r) < 1e-12f)
        r = glm::cross(std::abs(f.y) < 0.999f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), f);
    r = glm::normalize(r);
    // Recomputed from the other two axes, since the given up need not be perpendicular to forward
    // and the matrix must be a pure rotation.
    glm::vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f); // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

} // namespace engine
