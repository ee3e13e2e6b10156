/*
 * Builds a bounding volume hierarchy over a mesh's triangles and finds the nearest ray hit in it.
 * The constructor gathers the triangles and their boxes, and Build splits them from the root down,
 * then stores them in leaf order so that each leaf is one contiguous range. Raycast walks the
 * nodes with a fixed stack, shrinking its reach at each hit. The triangles are copied, so later
 * edits to the mesh do not show up here.
 */
#include "MeshBVH.h"

#include "engine/render/Mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr uint32_t kLeafSize = 4;
constexpr int kBins = 12;
constexpr int kMaxDepth = 60; // the traversal stack below holds this many entries

// Starts inverted, so the first Grow sets both corners and an untouched box can be told by lo.x >
// hi.x.
struct Aabb {
    glm::vec3 lo { std::numeric_limits<float>::max() };
    glm::vec3 hi { -std::numeric_limits<float>::max() };
    void Grow(const glm::vec3& p)
    {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    void Grow(const Aabb& b)
    {
        lo = glm::min(lo, b.lo);
        hi = glm::max(hi, b.hi);
    }
    // Half the real surface area, which is enough because the split costs are merely compared with
    // each other.
    float Area() const
    {
        if (lo.x > hi.x)
            return 0.0f;
        glm::vec3 d = hi - lo;
        return d.x * d.y + d.y * d.z + d.z * d.x;
    }
};

// Returns the entry distance, or 0 when the origin is inside. For a zero direction component inv
// is infinite: an origin strictly between the planes gives -inf and +inf, which leaves the
// interval alone, while one strictly outside gives the same infinity twice and so a miss.
float SlabEnter(const glm::vec3& lo, const glm::vec3& hi, const glm::vec3& o, const glm::vec3& inv, float maxT)
{
    float tmin = 0.0f, tmax = maxT;
    for (int i = 0; i < 3; ++i) {
        float t1 = (lo[i] - o[i]) * inv[i];
        float t2 = (hi[i] - o[i]) * inv[i];
        tmin = std::fmax(tmin, std::fmin(t1, t2));
        tmax = std::fmin(tmax, std::fmax(t1, t2));
    }
    return tmin <= tmax ? tmin : -1.0f; // negative: missed
}

} // namespace

MeshBVH::MeshBVH(const Mesh& mesh)
{
    const std::vector<glm::vec3>& v = mesh.Vertices();
    std::vector<Tri> tris;
    int index = 0;
    for (size_t s = 0; s < mesh.SubMeshCount(); ++s) {
        const std::vector<uint32_t>& idx = mesh.Triangles(s);
        // index also advances past skipped triangles and runs on across submeshes, so it stays the
        // mesh-wide number: after a first submesh of 10 triangles, the second one starts at 10.
        for (size_t t = 0; t + 2 < idx.size(); t += 3, ++index) {
            if (idx[t] >= v.size() || idx[t + 1] >= v.size() || idx[t + 2] >= v.size())
                continue;
            const glm::vec3& a = v[idx[t]];
            tris.push_back(Tri { a, v[idx[t + 1]] - a, v[idx[t + 2]] - a, index });
        }
    }
    std::vector<glm::vec3> lo(tris.size()), hi(tris.size());
    for (size_t i = 0; i < tris.size(); ++i) {
        const Tri& t = tris[i];
        lo[i] = glm::min(t.v0, glm::min(t.v0 + t.e1, t.v0 + t.e2));
        hi[i] = glm::max(t.v0, glm::max(t.v0 + t.e1, t.v0 + t.e2));
    }
    Build(tris, lo, hi);
}

// Moves indices in order rather than the triangles; each task owns the range [begin, end) of it,
// and the two child tasks split that range between them.
void MeshBVH::Build(std::vector<Tri>& tris, std::vector<glm::vec3>& lo, std::vector<glm::vec3>& hi)
{
    const uint32_t count = uint32_t(tris.size());
    std::vector<uint32_t> order(count);
    std::vector<glm::vec3> centroid(count);
    for (uint32_t i = 0; i < count; ++i) {
        order[i] = i;
        centroid[i] = (lo[i] + hi[i]) * 0.5f;
    }
    // An estimate, not a bound: 10 triangles reserve 6 nodes. The vector may still reallocate
    // later.
    m_Nodes.reserve(count ? 2 * count / kLeafSize + 1 : 1);

    struct Task {
        uint32_t node, begin, end;
        int depth;
    };
    std::vector<Task> tasks;
    m_Nodes.push_back(Node {});
    tasks.push_back({ 0, 0, count, 0 });
    while (!tasks.empty()) {
        Task task = tasks.back();
        tasks.pop_back();
        Aabb box, cbox;
        for (uint32_t i = task.begin; i < task.end; ++i) {
            box.Grow(lo[order[i]]);
            box.Grow(hi[order[i]]);
            cbox.Grow(centroid[order[i]]);
        }
        uint32_t n = task.end - task.begin;
        Node& node = m_Nodes[task.node];
        node.min = count ? box.lo : glm::vec3(0.0f);
        node.max = count ? box.hi : glm::vec3(0.0f);
        // Every node is first written as a leaf; a split below overwrites first and count.
        node.first = task.begin;
        node.count = n;
        if (n <= kLeafSize || task.depth >= kMaxDepth)
            continue;

        glm::vec3 extent = cbox.hi - cbox.lo;
        int axis = extent.x > extent.y ? (extent.x > extent.z ? 0 : 2) : (extent.y > extent.z ? 1 : 2);
        uint32_t mid = task.begin;
        if (extent[axis] > 0.0f) {
            // Binned surface-area split along the longest centroid axis.
            std::array<Aabb, kBins> bins;
            std::array<uint32_t, kBins> counts {};
            float scale = float(kBins) / extent[axis];
            auto binOf = [&](uint32_t t) {
                // The centroid at the far end maps to 12 exactly, so the clamp puts it into bin
                // 11.
                int b = int((centroid[t][axis] - cbox.lo[axis]) * scale);
                return std::clamp(b, 0, kBins - 1);
            };
            for (uint32_t i = task.begin; i < task.end; ++i) {
                int b = binOf(order[i]);
                ++counts[size_t(b)];
                bins[size_t(b)].Grow(lo[order[i]]);
                bins[size_t(b)].Grow(hi[order[i]]);
            }
            std::array<float, kBins - 1> leftCost {};
            Aabb acc;
            uint32_t accCount = 0;
            // leftCost[b] is the area times triangle count of bins 0 to b, ready for the sweep
            // from the right.
            for (int b = 0; b < kBins - 1; ++b) {
                acc.Grow(bins[size_t(b)]);
                accCount += counts[size_t(b)];
                leftCost[size_t(b)] = acc.Area() * float(accCount);
            }
            acc = Aabb {};
            accCount = 0;
            float best = std::numeric_limits<float>::max();
            int bestSplit = -1;
            // A split at b sends bins below b to the left: for b = 5 the cost is leftCost[4] plus
            // that of bins 5 to 11.
            for (int b = kBins - 1; b > 0; --b) {
                acc.Grow(bins[size_t(b)]);
                accCount += counts[size_t(b)];
                float cost = leftCost[size_t(b - 1)] + acc.Area() * float(accCount);
                // Both sides must hold triangles, or the split would make no progress.
                if (accCount < n && accCount > 0 && cost < best) {
                    best = cost;
                    bestSplit = b;
                }
            }
            if (bestSplit > 0) {
                // Uses the same binOf as the counting, so the two sides match the counts that were
                // costed.
                auto it = std::partition(order.begin() + task.begin, order.begin() + task.end,
                    [&](uint32_t t) { return binOf(t) < bestSplit; });
                mid = uint32_t(it - order.begin());
            }
        }
        // At least 5 triangles remain here, so half of them, 2 or more, leaves neither side empty.
        if (mid == task.begin || mid == task.end) {
            // All centroids in one bin (or one point): split by count.
            mid = task.begin + n / 2;
            std::nth_element(order.begin() + task.begin, order.begin() + mid, order.begin() + task.end,
                [&](uint32_t a, uint32_t b) { return centroid[a][axis] < centroid[b][axis]; });
        }

        // Siblings are added back to back, so one index serves for both. The node is looked up
        // again by index because push_back may have moved the array and left the earlier reference
        // dangling.
        uint32_t left = uint32_t(m_Nodes.size());
        m_Nodes.push_back(Node {});
        uint32_t right = uint32_t(m_Nodes.size());
        m_Nodes.push_back(Node {});
        m_Nodes[task.node].first = left; // the right child is left + 1
        // A count of 0 is what marks an inner node for Raycast.
        m_Nodes[task.node].count = 0;
        tasks.push_back({ right, mid, task.end, task.depth + 1 });
        tasks.push_back({ left, task.begin, mid, task.depth + 1 });
    }

    m_Tris.resize(count);
    for (uint32_t i = 0; i < count; ++i)
        m_Tris[i] = tris[order[i]];
}

Bounds MeshBVH::GetBounds() const
{
    Bounds b;
    if (!m_Tris.empty())
        b.SetMinMax(m_Nodes[0].min, m_Nodes[0].max);
    return b;
}

bool MeshBVH::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxT, bool frontOnly, Hit& hit) const
{
    // Needed before the walk: the root of an empty tree has count 0 and would be taken for an
    // inner node with children that do not exist.
    if (m_Tris.empty())
        return false;
    const glm::vec3 inv = 1.0f / direction;
    float best = maxT;
    int bestTri = -1;
    // Each inner node pops one entry and pushes at most two, so the stack grows by at most one per
    // level. Nodes at depth 60 are leaves, which makes 61 entries the most it can hold.
    std::array<uint32_t, kMaxDepth + 4> stack;
    size_t top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const Node& n = m_Nodes[stack[--top]];
        // Tested again on popping, since best may have shrunk after this node was pushed.
        if (SlabEnter(n.min, n.max, origin, inv, best) < 0.0f)
            continue;
        if (n.count > 0) {
            for (uint32_t i = n.first; i < n.first + n.count; ++i) {
                const Tri& tri = m_Tris[i];
                glm::vec3 p = glm::cross(direction, tri.e2);
                float det = glm::dot(tri.e1, p);
                // det > 0: the ray sees the triangle's front (clockwise) side.
                if (det == 0.0f || (frontOnly && det < 0.0f))
                    continue;
                float invDet = 1.0f / det;
                glm::vec3 s = origin - tri.v0;
                // u and v are the hit's weights along e1 and e2; inside the triangle both are at
                // least 0 and their sum is at most 1.
                float u = glm::dot(s, p) * invDet;
                if (u < 0.0f || u > 1.0f)
                    continue;
                glm::vec3 q = glm::cross(s, tri.e1);
                float v = glm::dot(direction, q) * invDet;
                if (v < 0.0f || u + v > 1.0f)
                    continue;
                float t = glm::dot(tri.e2, q) * invDet;
                // The upper limit is inclusive, so a hit at exactly maxT counts, and of two equal
                // hits the one tested later wins.
                if (t >= 0.0f && t <= best) {
                    best = t;
                    bestTri = int(i);
                }
            }
            continue;
        }
        // Inner node: the nearer child first.
        uint32_t a = n.first, b = n.first + 1;
        float ta = SlabEnter(m_Nodes[a].min, m_Nodes[a].max, origin, inv, best);
        float tb = SlabEnter(m_Nodes[b].min, m_Nodes[b].max, origin, inv, best);
        if (ta >= 0.0f && tb >= 0.0f) {
            if (tb < ta)
                std::swap(a, b);
            stack[top++] = b;
            stack[top++] = a; // the nearer one, visited first
        } else if (ta >= 0.0f) {
            stack[top++] = a;
        } else if (tb >= 0.0f) {
            stack[top++] = b;
        }
    }
    if (bestTri < 0)
        return false;
    const Tri& tri = m_Tris[size_t(bestTri)];
    glm::vec3 n = glm::normalize(glm::cross(tri.e1, tri.e2));
    // Turns the normal against the ray, so a triangle hit from behind also reports the side that
    // was struck.
    if (glm::dot(n, direction) > 0.0f)
        n = -n;
    hit.t = best;
    hit.triangle = tri.index;
    hit.normal = n;
    return true;
}

} // namespace engine
