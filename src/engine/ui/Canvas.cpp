/*
 * Places a canvas, walks its node tree and batches the visible graphics into one mesh.
 * UpdateCanvas runs placement, then layout, then Collect, which records for each graphic its
 * matrix, clip rect and alpha and appends the unculled ones to m_Order. Rebuild turns that order
 * into vertices and sub-meshes, but only if Collect or the comparison with the previous order
 * found a change. World canvases are updated on demand by GetMeshForCamera.
 */
#include "Canvas.h"

#include "CanvasGroup.h"
#include "CanvasScaler.h"
#include "EventSystem.h"
#include "LayoutRebuilder.h"
#include "RectMask2D.h"
#include "UISystem.h"

#include "engine/Node.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <limits>

namespace engine::ui {

// The clip rect in canvas space (min x, min y, max x, max y) of the masks above a node.
struct ClipState {
    glm::vec4 rect { 0.0f };
    // While this is false no mask applies yet and rect has no meaning.
    bool active = false;
    float alpha = 1.0f; // canvas-group alpha
};

namespace {
// Each batched vertex carries a clip rect, so an unclipped graphic gets one this large instead of
// a special case.
constexpr float kNoClip = 1.0e9f;

// Returns the axis-aligned box around the transformed rect. Positive padding moves the left,
// bottom, right and top edges inward, in that order. For a turned rect the box is larger than the
// rect: a 100 by 100 square at 45 degrees gives a box about 141 wide.
glm::vec4 CanvasRectOf(const RectTransform& rt, const glm::mat4& toCanvas, const glm::vec4& padding)
{
    Rect r = rt.rect();
    glm::vec2 mn(r.x + padding.x, r.y + padding.y), mx(r.x + r.width - padding.z, r.y + r.height - padding.w);
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (glm::vec2 c : { mn, glm::vec2(mn.x, mx.y), mx, glm::vec2(mx.x, mn.y) }) {
        glm::vec2 p(toCanvas * glm::vec4(c, 0.0f, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return { lo, hi };
}

glm::vec4 Intersect(const glm::vec4& a, const glm::vec4& b)
{
    return { std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w) };
}
} // namespace

Canvas::Canvas()
{
    m_Mesh = std::make_shared<Mesh>();
    m_Mesh->name = "Canvas";
}

Camera* Canvas::GetWorldCamera() const
{
    return worldCamera.Get(*this);
}

void Canvas::SetWorldCamera(Camera* camera)
{
    worldCamera.Set(*this, camera);
}

bool Canvas::IsRootCanvas() const
{
    for (Node* n = GetNode()->GetParent(); n; n = n->GetParent())
        if (n->GetComponent<Canvas>())
            return false;
    return true;
}

Canvas* Canvas::RootCanvas()
{
    Canvas* root = this;
    // The walk goes on to the top of the tree, so the last canvas found is the outermost one.
    for (Node* n = GetNode()->GetParent(); n; n = n->GetParent())
        if (Canvas* c = n->GetComponent<Canvas>())
            root = c;
    return root;
}

Canvas* Canvas::Of(const Node* node)
{
    for (const Node* n = node; n; n = n->GetParent())
        if (Canvas* c = n->GetComponent<Canvas>())
            return c;
    return nullptr;
}

Camera* Canvas::EventCamera() const
{
    // A nested canvas follows its root, whatever its own render mode or camera says.
    const Canvas* root = const_cast<Canvas*>(this)->RootCanvas();
    if (root->IsScreenSpace())
        return nullptr; // screen canvases are hit in screen pixels
    if (Camera* c = root->GetWorldCamera())
        return c;
    return Camera::Main(GetWorld());
}

glm::vec2 Canvas::ScreenSize() const
{
    return UISystem::Of(GetWorld()).ScreenSize();
}

glm::mat4 Canvas::CanvasToWorld() const
{
    return GetNode()->LocalToWorld();
}

size_t Canvas::BatchCount() const
{
    return m_BatchTextures.size();
}

void Canvas::Awake()
{
    sharedMaterials.clear();
}

void Canvas::OnEnable()
{
    RendererComponent::OnEnable();
    UISystem::Of(GetWorld()).Register(this);
    EventSystem::Of(GetWorld()); // pointers reach every canvas from its first frame

}

void Canvas::OnDisable()
{
    RendererComponent::OnDisable();
    if (!GetWorld().IsShuttingDown())
        if (UISystem* ui = GetWorld().FindService<UISystem>())
            ui->Unregister(this);
}

void Canvas::PlaceOnScreen()
{
    RectTransform* rt = RectTransform::Ensure(GetNode());
    // World canvases and nested ones keep the placement they were given. A nested one only takes
    // over the factor its root last computed.
    if (!IsScreenSpace() || !IsRootCanvas()) {
        m_ScaleFactor = IsRootCanvas() ? 1.0f : RootCanvas()->m_ScaleFactor;
        return;
    }
    glm::vec2 screen = ScreenSize();
    const CanvasScaler* scaler = GetNode()->GetComponent<CanvasScaler>();
    m_ScaleFactor = scaler && scaler->IsEnabled() ? scaler->ComputeScaleFactor(screen) : 1.0f;
    // The size is in canvas units: a 1920 by 1080 screen with factor 2 gives 960 by 540, which the
    // node's scale of 2 brings back to full screen pixels.
    glm::vec2 size = screen / m_ScaleFactor;
    // Written only on a difference, so a canvas that already fits is left untouched on later
    // updates.
    if (rt->m_AnchorMin != glm::vec2(0.0f) || rt->m_AnchorMax != glm::vec2(0.0f) || rt->m_Pivot != glm::vec2(0.5f)
        || rt->m_SizeDelta != size) {
        rt->SetAnchorMin(glm::vec2(0.0f));
        rt->SetAnchorMax(glm::vec2(0.0f));
        rt->SetPivot(glm::vec2(0.5f));
        rt->SetSizeDelta(size);
    }
    Node* node = GetNode();
    glm::vec3 scale(m_ScaleFactor);
    if (node->GetLocalScale() != scale)
        node->SetLocalScale(scale);
    if (node->GetLocalRotation() != glm::quat(1, 0, 0, 0))
        node->SetLocalRotation(glm::quat(1, 0, 0, 0));
    // the canvas centre sits at the screen centre, whatever the canvas hangs under
    glm::vec3 centre(screen * 0.5f, 0.0f);
    if (node->GetPosition() != centre) {
        node->SetPosition(centre);
        rt->Apply();
    }
}

void Canvas::UpdateCanvas()
{
    if (!GetNode() || !IsActiveAndEnabled())
        return;
    PlaceOnScreen();
    RectTransform* rt = RectTransform::Ensure(GetNode());
    // Layout has to run before Collect, which reads the resulting rects and matrices.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*rt);
    bool changed = false;
    std::vector<Handle<Graphic>> order;
    order.reserve(m_Order.size());
    // Keeps the previous order for the comparison below and leaves m_Order empty for Collect to
    // fill.
    m_Order.swap(order);
    ClipState clip;
    clip.alpha = 1.0f;
    // groups above the canvas node count too
    if (GetNode()->GetParent())
        clip.alpha = CanvasGroup::GroupAlpha(GetNode()->GetParent());
    // Starting from the identity makes all matrices relative to the canvas node, so moving the
    // canvas itself does not cause a rebuild.
    Collect(*GetNode(), glm::mat4(1.0f), clip, changed);
    // Collect notices changes only in graphics it still visits; this finds those removed, hidden
    // or reordered. An old handle that is now empty also counts as a change, even if its key
    // matches.
    if (order.size() != m_Order.size())
        changed = true;
    else
        for (size_t i = 0; i < order.size() && !changed; ++i)
            if (order[i].Key() != m_Order[i].Key() || !order[i])
                changed = true;
    if (changed)
        Rebuild();
}

void Canvas::Collect(Node& node, const glm::mat4& toCanvas, const ClipState& parentClip, bool& changed)
{
    if (!node.ActiveSelf())
        return;
    // A copy, so masks and groups of this node reach its children but not its siblings.
    ClipState clip = parentClip;
    RectTransform* rt = RectTransform::Of(&node);
    if (rt)
        rt->Apply();
    // Groups are handled in a pass of their own, so that their alpha applies to the node's
    // graphics regardless of component order. A group of 0.5 under another of 0.5 gives 0.25, or
    // 0.5 if it ignores its parents.
    for (const auto& c : node.Components()) {
        if (c->IsDestroyed() || !c->IsEnabled())
            continue;
        if (auto* g = dynamic_cast<CanvasGroup*>(c.get()))
            clip.alpha = g->ignoreParentGroups ? g->alpha() : clip.alpha * g->alpha();
    }
    for (const auto& c : node.Components()) {
        if (c->IsDestroyed() || !c->IsEnabled() || !rt)
            continue;
        glm::vec4 padding(0.0f);
        bool masks = false;
        if (auto* m = dynamic_cast<RectMask2D*>(c.get())) {
            masks = true;
            padding = m->padding;
        } else if (dynamic_cast<Mask*>(c.get()))
            masks = true;
        if (masks) {
            glm::vec4 r = CanvasRectOf(*rt, toCanvas, padding);
            // The first mask sets the rect and deeper ones can only narrow it.
            clip.rect = clip.active ? Intersect(clip.rect, r) : r;
            clip.active = true;
        }
    }
    // A mask with a hidden graphic still clips its children; only its own drawing is left out.
    bool hideGraphic = false;
    if (const Mask* mask = node.GetComponent<Mask>(); mask && mask->IsEnabled() && !mask->showMaskGraphic)
        hideGraphic = true;
    for (const auto& c : node.Components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || g->IsDestroyed() || !g->IsEnabled() || hideGraphic)
            continue;
        g->m_Canvas = Handle<Canvas>(this);
        // Fetched before m_Builds is compared below, so that a build made by this call is noticed
        // in the same pass.
        const VertexHelper& vh = g->GetMesh();
        // the node's own mask clips the masks' children, not its own graphic
        const ClipState& own = parentClip;
        glm::vec4 clipRect = g->maskable && own.active ? own.rect : glm::vec4(-kNoClip, -kNoClip, kNoClip, kNoClip);
        bool culled = vh.Vertices().empty();
        if (!culled && g->maskable && own.active) {
            glm::vec4 b = CanvasRectOf(*rt, toCanvas, glm::vec4(0.0f));
            // With a clip of 0..100 on x, a rect at 120..180 is culled, while one starting exactly
            // at 100 is kept. An empty clip rect culls everything under it.
            culled = b.z < clipRect.x || b.x > clipRect.z || b.w < clipRect.y || b.y > clipRect.w
                || clipRect.z <= clipRect.x || clipRect.w <= clipRect.y;
        }
        // These are the inputs the batch was last built from. A further per-graphic value used in
        // Rebuild must be compared and stored here too, or changes to it would not reach the mesh.
        if (g->m_BatchedBuild != g->m_Builds || g->m_ToCanvas != toCanvas || g->m_Clip != clipRect
            || g->m_Culled != culled || g->m_GroupAlpha != clip.alpha) {
            changed = true;
            g->m_BatchedBuild = g->m_Builds;
            g->m_ToCanvas = toCanvas;
            g->m_Clip = clipRect;
            g->m_Culled = culled;
            g->m_GroupAlpha = clip.alpha;
        }
        // Appending before visiting the children draws a parent behind its children, and earlier
        // siblings behind later ones.
        if (!culled)
            m_Order.emplace_back(g);
    }
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        Node* child = node.GetChild(i);
        if (!child || child->IsDestroyed() || child->GetComponent<Canvas>())
            continue; // nested canvases batch themselves
        if (RectTransform* crt = RectTransform::Of(child))
            crt->Apply(); // its placement first, then its matrix
        // Passes on the clip with this node's own masks included, unlike the parent clip used for
        // its graphics above.
        Collect(*child, toCanvas * child->LocalMatrix(), clip, changed);
    }
}

void Canvas::Rebuild()
{
    ++m_Rebuilds;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec4> clips;
    std::vector<glm::vec2> uvs;
    std::vector<Color> colors;
    std::vector<std::vector<uint32_t>> subMeshes;
    m_BatchTextures.clear();
    for (const Handle<Graphic>& h : m_Order) {
        Graphic* g = h.Get();
        if (!g)
            continue;
        const VertexHelper& vh = g->GetMesh();
        // Mesh indices count from the graphic's own first vertex. With 8 vertices already batched,
        // its index 2 becomes 10.
        auto base = static_cast<uint32_t>(positions.size());
        for (const UIVertex& v : vh.Vertices()) {
            positions.push_back(glm::vec3(g->m_ToCanvas * glm::vec4(v.position, 1.0f)));
            clips.push_back(g->m_Clip);
            uvs.push_back(v.uv0);
            Color c = v.color.ToColor();
            // Group alpha is baked into the vertex colours, so a colour alpha of 0.8 in a group of
            // 0.5 becomes 0.4.
            c.w *= g->m_GroupAlpha;
            colors.push_back(c);
        }
        const auto& runs = vh.TextureRuns();
        const auto& indices = vh.Indices();
        size_t runIndex = 0;
        // A graphic without runs uses its main texture throughout. With runs, indices before the
        // first run fall back to white.
        std::shared_ptr<Texture> texture = runs.empty() ? g->mainTexture() : nullptr;
        for (size_t i = 0; i < indices.size(); ++i) {
            // With runs starting at 0 and 6, indices 0 to 5 use the first texture and the rest the
            // second. If several runs start at the same index, the last one wins.
            while (runIndex < runs.size() && runs[runIndex].firstIndex <= i) {
                texture = runs[runIndex].texture;
                ++runIndex;
            }
            if (!texture)
                texture = Texture2D::WhiteTexture();
            // Only neighbours in draw order share a batch. Textures A, A, B, A make three batches,
            // since joining the last A to the first would draw it beneath B.
            if (m_BatchTextures.empty() || m_BatchTextures.back() != texture) {
                m_BatchTextures.push_back(texture);
                subMeshes.emplace_back();
            }
            subMeshes.back().push_back(base + indices[i]);
        }
    }
    // The old triangles are dropped before the vertices are replaced, so none of them refers past
    // the end of a shorter vertex array.
    m_Mesh->SetSubMeshCount(1);
    m_Mesh->SetTriangles({}, 0);
    m_Mesh->SetVertices(std::move(positions));
    // The tangent channel carries the clip rects.
    m_Mesh->SetTangents(std::move(clips));
    m_Mesh->SetUVs(std::move(uvs));
    m_Mesh->SetColors(std::move(colors));
    m_Mesh->SetSubMeshCount(std::max<size_t>(1, subMeshes.size()));
    for (size_t i = 0; i < subMeshes.size(); ++i)
        m_Mesh->SetTriangles(std::move(subMeshes[i]), i);
    m_Mesh->RecalculateBounds();
    UISystem& ui = UISystem::Of(GetWorld());
    // Materials are listed in batch order, so each index matches the sub-mesh of the same index.
    sharedMaterials.clear();
    for (const auto& t : m_BatchTextures)
        sharedMaterials.push_back(ui.MaterialFor(t));
}

std::shared_ptr<Mesh> Canvas::GetMeshForCamera(const Camera& camera)
{
    (void)camera;
    if (IsScreenSpace() && RootCanvas()->IsScreenSpace())
        return nullptr; // drawn last, into the screen target
    uint64_t frame = GetWorld().Time().FrameCount();
    // Several cameras may ask in one frame, but only the first request updates the canvas. The
    // initial m_UpdatedFrame is the largest 64-bit value, so the very first request does not count
    // as already done.
    if (frame != m_UpdatedFrame) {
        m_UpdatedFrame = frame;
        UpdateCanvas();
    }
    return m_BatchTextures.empty() ? nullptr : m_Mesh;
}

} // namespace engine::ui
