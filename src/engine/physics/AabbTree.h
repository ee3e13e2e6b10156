#pragma once
// The physics scene's broad phase: a dynamic tree of axis-aligned boxes. A leaf starts with its
// exact box; once it moves it holds an enlarged one, so small moves need no change. Inserts pick
// the cheapest sibling by surface area and rotations keep the tree balanced.

#include <glm/glm.hpp>

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class AabbTree {
public:
    struct Box {
        glm::vec3 min { 0.0f };
        glm::vec3 max { 0.0f };
    };

    // Returns the leaf id; payload is the caller's index for the leaf.
    int Insert(const Box& box, int payload);
    void Remove(int leaf);
    // Moves a leaf to a new tight box; true when the tree changed (the box left the enlarged one).
    bool Move(int leaf, const Box& box);
    void SetPayload(int leaf, int payload) { m_Nodes[size_t(leaf)].payload = payload; }
    int Payload(int leaf) const { return m_Nodes[size_t(leaf)].payload; }
    const Box& FatBox(int leaf) const { return m_Nodes[size_t(leaf)].box; }
    int Root() const { return m_Root; }
    size_t LeafCount() const { return m_LeafCount; }
    int Height() const { return m_Root < 0 ? 0 : m_Nodes[size_t(m_Root)].height; }

    // Visits leaves whose boxes the ray crosses within [0, maxT], nearer boxes first; visit(payload,
    // tEnter) returns the new maxT (the nearest hit so far), which prunes farther boxes. maxT may be
    // infinite.
    template <class Visit>
    void Raycast(const glm::vec3& origin, const glm::vec3& invDir, float maxT,
        std::vector<std::pair<int, float>>& stack, Visit&& visit) const;

    // Visits the payload of every leaf whose (enlarged) box overlaps box.
    template <class Visit>
    void Query(const Box& box, std::vector<int>& stack, Visit&& visit) const
    {
        if (m_Root < 0)
            return;
        stack.clear();
        stack.push_back(m_Root);
        while (!stack.empty()) {
            const Node& node = m_Nodes[size_t(stack.back())];
            stack.pop_back();
            if (glm::any(glm::lessThan(node.box.max, box.min)) || glm::any(glm::greaterThan(node.box.min, box.max)))
                continue;
            if (node.IsLeaf()) {
                visit(node.payload);
            } else {
                stack.push_back(node.child1);
                stack.push_back(node.child2);
            }
        }
    }

private:
    struct Node {
        Box box;
        int parent = -1;
        int child1 = -1;
        int child2 = -1;
        int height = 0; // leaf 0, free -1
        int payload = -1;
        bool IsLeaf() const { return child1 < 0; }
    };
    int Allocate();
    void Free(int id);
    void InsertLeaf(int leaf);
    void RemoveLeaf(int leaf);
    int Balance(int a);
    static float Area(const Box& b);
    static Box Union(const Box& a, const Box& b);
    static bool Contains(const Box& outer, const Box& inner);
    // Entry distance of the ray into b within [0, maxT], or -1 when it misses.
    static float Slab(const Box& b, const glm::vec3& o, const glm::vec3& inv, float maxT);

    std::vector<Node> m_Nodes;
    int m_Root = -1;
    int m_Free = -1;
    size_t m_LeafCount = 0;
};

template <class Visit>
void AabbTree::Raycast(const glm::vec3& origin, const glm::vec3& invDir, float maxT,
    std::vector<std::pair<int, float>>& stack, Visit&& visit) const
{
    if (m_Root < 0)
        return;
    stack.clear();
    // Entries carry their entry distance: one pushed before a nearer hit shrank maxT is skipped.
    float t0 = Slab(m_Nodes[size_t(m_Root)].box, origin, invDir, maxT);
    if (t0 >= 0.0f)
        stack.push_back({ m_Root, t0 });
    while (!stack.empty()) {
        auto [id, tn] = stack.back();
        stack.pop_back();
        if (tn > maxT)
            continue;
        const Node& n = m_Nodes[size_t(id)];
        if (n.IsLeaf()) {
            maxT = visit(n.payload, tn);
            continue;
        }
        // Negative: missed. The nearer child is pushed last, so it is visited first.
        float t1 = Slab(m_Nodes[size_t(n.child1)].box, origin, invDir, maxT);
        float t2 = Slab(m_Nodes[size_t(n.child2)].box, origin, invDir, maxT);
        if (t1 >= 0.0f && t2 >= 0.0f) {
            if (t1 <= t2) {
                stack.push_back({ n.child2, t2 });
                stack.push_back({ n.child1, t1 });
            } else {
                stack.push_back({ n.child1, t1 });
                stack.push_back({ n.child2, t2 });
            }
        } else if (t1 >= 0.0f) {
            stack.push_back({ n.child1, t1 });
        } else if (t2 >= 0.0f) {
            stack.push_back({ n.child2, t2 });
        }
    }
}

} // namespace engine
