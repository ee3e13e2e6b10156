#include "AabbTree.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Enlargement of a leaf's box: a tenth of its size plus a little, so small moves keep the tree.
AabbTree::Box Enlarge(const AabbTree::Box& b, float factor)
{
    glm::vec3 margin = (b.max - b.min) * (0.1f * factor) + glm::vec3(0.01f * factor);
    return { b.min - margin, b.max + margin };
}

} // namespace

float AabbTree::Area(const Box& b)
{
    glm::vec3 d = b.max - b.min;
    return 2.0f * (d.x * d.y + d.y * d.z + d.z * d.x);
}

AabbTree::Box AabbTree::Union(const Box& a, const Box& b) { return { glm::min(a.min, b.min), glm::max(a.max, b.max) }; }

bool AabbTree::Contains(const Box& outer, const Box& inner)
{
    return glm::all(glm::lessThanEqual(outer.min, inner.min)) && glm::all(glm::greaterThanEqual(outer.max, inner.max));
}

float AabbTree::Slab(const Box& b, const glm::vec3& o, const glm::vec3& inv, float maxT)
{
    float tmin = 0.0f, tmax = maxT;
    for (int i = 0; i < 3; ++i) {
        float t1 = (b.min[i] - o[i]) * inv[i];
        float t2 = (b.max[i] - o[i]) * inv[i];
        // A ray lying in a face plane gives 0 * inf = NaN: fmin/fmax then ignore that axis.
        tmin = std::fmax(tmin, std::fmin(t1, t2));
        tmax = std::fmin(tmax, std::fmax(t1, t2));
    }
    return tmin <= tmax ? tmin : -1.0f;
}

int AabbTree::Allocate()
{
    if (m_Free >= 0) {
        int id = m_Free;
        m_Free = m_Nodes[size_t(id)].parent;
        m_Nodes[size_t(id)] = Node {};
        return id;
    }
    m_Nodes.push_back(Node {});
    return int(m_Nodes.size() - 1);
}

void AabbTree::Free(int id)
{
    Node& n = m_Nodes[size_t(id)];
    n = Node {};
    n.height = -1;
    n.parent = m_Free;
    m_Free = id;
}

int AabbTree::Insert(const Box& box, int payload)
{
    int leaf = Allocate();
    Node& n = m_Nodes[size_t(leaf)];
    n.box = box; // exact until it first moves
    n.payload = payload;
    n.height = 0;
    InsertLeaf(leaf);
    ++m_LeafCount;
    return leaf;
}

void AabbTree::Remove(int leaf)
{
    RemoveLeaf(leaf);
    Free(leaf);
    --m_LeafCount;
}

bool AabbTree::Move(int leaf, const Box& box)
{
    const Box& fat = m_Nodes[size_t(leaf)].box;
    // Kept while it still holds the box and is not grossly larger than a fresh enlargement.
    if (Contains(fat, box) && Contains(Enlarge(box, 4.0f), fat))
        return false;
    // An unmoved leaf's exact box does not count as enlarged: the first move enlarges it.
    RemoveLeaf(leaf);
    m_Nodes[size_t(leaf)].box = Enlarge(box, 1.0f);
    InsertLeaf(leaf);
    return true;
}

void AabbTree::InsertLeaf(int leaf)
{
    if (m_Root < 0) {
        m_Root = leaf;
        m_Nodes[size_t(leaf)].parent = -1;
        return;
    }
    const Box leafBox = m_Nodes[size_t(leaf)].box;

    // Walk down toward the sibling that grows the tree's surface least.
    int index = m_Root;
    while (!m_Nodes[size_t(index)].IsLeaf()) {
        const Node& n = m_Nodes[size_t(index)];
        float area = Area(n.box);
        float combined = Area(Union(n.box, leafBox));
        float cost = 2.0f * combined;
        float inherited = 2.0f * (combined - area);
        auto childCost = [&](int child) {
            const Node& c = m_Nodes[size_t(child)];
            float grown = Area(Union(leafBox, c.box));
            return (c.IsLeaf() ? grown : grown - Area(c.box)) + inherited;
        };
        float cost1 = childCost(n.child1);
        float cost2 = childCost(n.child2);
        if (cost < cost1 && cost < cost2)
            break;
        index = cost1 < cost2 ? n.child1 : n.child2;
    }
    int sibling = index;

    int oldParent = m_Nodes[size_t(sibling)].parent;
    int newParent = Allocate(); // may move m_Nodes: no references held across it
    {
        Node& p = m_Nodes[size_t(newParent)];
        p.parent = oldParent;
        p.box = Union(leafBox, m_Nodes[size_t(sibling)].box);
        p.height = m_Nodes[size_t(sibling)].height + 1;
        p.child1 = sibling;
        p.child2 = leaf;
    }
    if (oldParent >= 0) {
        Node& op = m_Nodes[size_t(oldParent)];
        (op.child1 == sibling ? op.child1 : op.child2) = newParent;
    } else {
        m_Root = newParent;
    }
    m_Nodes[size_t(sibling)].parent = newParent;
    m_Nodes[size_t(leaf)].parent = newParent;

    for (int i = m_Nodes[size_t(leaf)].parent; i >= 0; i = m_Nodes[size_t(i)].parent) {
        i = Balance(i);
        Node& n = m_Nodes[size_t(i)];
        n.height = 1 + std::max(m_Nodes[size_t(n.child1)].height, m_Nodes[size_t(n.child2)].height);
        n.box = Union(m_Nodes[size_t(n.child1)].box, m_Nodes[size_t(n.child2)].box);
    }
}

void AabbTree::RemoveLeaf(int leaf)
{
    if (leaf == m_Root) {
        m_Root = -1;
        return;
    }
    int parent = m_Nodes[size_t(leaf)].parent;
    int grand = m_Nodes[size_t(parent)].parent;
    int sibling = m_Nodes[size_t(parent)].child1 == leaf ? m_Nodes[size_t(parent)].child2 : m_Nodes[size_t(parent)].child1;
    m_Nodes[size_t(leaf)].parent = -1;
    if (grand < 0) {
        m_Root = sibling;
        m_Nodes[size_t(sibling)].parent = -1;
        Free(parent);
        return;
    }
    Node& g = m_Nodes[size_t(grand)];
    (g.child1 == parent ? g.child1 : g.child2) = sibling;
    m_Nodes[size_t(sibling)].parent = grand;
    Free(parent);
    for (int i = grand; i >= 0; i = m_Nodes[size_t(i)].parent) {
        i = Balance(i);
        Node& n = m_Nodes[size_t(i)];
        n.box = Union(m_Nodes[size_t(n.child1)].box, m_Nodes[size_t(n.child2)].box);
        n.height = 1 + std::max(m_Nodes[size_t(n.child1)].height, m_Nodes[size_t(n.child2)].height);
    }
}

// One rotation at node a when its subtrees' heights differ by more than one; returns the node
// now standing in a's place.
int AabbTree::Balance(int a)
{
    Node& A = m_Nodes[size_t(a)];
    if (A.IsLeaf() || A.height < 2)
        return a;
    int b = A.child1, c = A.child2;
    int diff = m_Nodes[size_t(c)].height - m_Nodes[size_t(b)].height;
    if (diff >= -1 && diff <= 1)
        return a;

    // Lift the taller child `up` above a.
    int up = diff > 1 ? c : b;
    Node& U = m_Nodes[size_t(up)];
    int f = U.child1, g = U.child2;

    U.child1 = a;
    U.parent = A.parent;
    A.parent = up;
    if (U.parent >= 0) {
        Node& p = m_Nodes[size_t(U.parent)];
        (p.child1 == a ? p.child1 : p.child2) = up;
    } else {
        m_Root = up;
    }

    // The taller grandchild stays under `up`; the shorter one moves under a.
    int stay = m_Nodes[size_t(f)].height > m_Nodes[size_t(g)].height ? f : g;
    int move = stay == f ? g : f;
    U.child2 = stay;
    if (diff > 1)
        A.child2 = move;
    else
        A.child1 = move;
    m_Nodes[size_t(move)].parent = a;

    A.box = Union(m_Nodes[size_t(A.child1)].box, m_Nodes[size_t(A.child2)].box);
    A.height = 1 + std::max(m_Nodes[size_t(A.child1)].height, m_Nodes[size_t(A.child2)].height);
    U.box = Union(A.box, m_Nodes[size_t(stay)].box);
    U.height = 1 + std::max(A.height, m_Nodes[size_t(stay)].height);
    return up;
}

} // namespace engine
