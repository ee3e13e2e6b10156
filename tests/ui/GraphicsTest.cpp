// Graphic meshes (filled and sliced images, raw image uv, Bezier lines, outline), batching only
// what changed, group alpha, tween shortcuts and built-in resources by name.

#include "UIFixture.h"

#include "engine/Log.h"
#include "engine/render/Mesh.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UILineRenderer.h"
#include "engine/ui/UIResources.h"
#include "engine/ui/UITween.h"

#include <algorithm>
#include <limits>

namespace uitest {

namespace {
// Bounds of a mesh's vertices: min x, min y, max x, max y.
glm::vec4 BoundsOf(const VertexHelper& vh)
{
    // The box starts inside out, so the first vertex replaces all four values. A mesh with no
    // vertices returns it unchanged, with each min above its max.
    glm::vec4 b(std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
        -std::numeric_limits<float>::max(), -std::numeric_limits<float>::max());
    for (const UIVertex& v : vh.Vertices())
        b = { std::min(b.x, v.position.x), std::min(b.y, v.position.y), std::max(b.z, v.position.x),
            std::max(b.w, v.position.y) };
    return b;
}
// Area covered by a mesh's triangles.
float AreaOf(const VertexHelper& vh)
{
    float area = 0;
    const auto& i = vh.Indices();
    const auto& v = vh.Vertices();
    // Testing k + 2 against the size, rather than subtracting from it, keeps an empty index list
    // from wrapping the unsigned value.
    for (size_t k = 0; k + 2 < i.size(); k += 3) {
        glm::vec2 a(v[i[k]].position), b(v[i[k + 1]].position), c(v[i[k + 2]].position);
        // The absolute value makes winding irrelevant. Each triangle is added separately, so
        // overlapping triangles count twice and push the area above the expected one.
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}
} // namespace

// Bounds and area are checked together because either alone can mislead: a triangle and a
// rectangle may share bounds, and a fill from the wrong side has the right area.
struct FillCase {
    const char* name;
    FillMethod method;
    // The meaning depends on the method: 0 is the left edge for Horizontal and the bottom edge for
    // Vertical, while the Radial360 rows start at the bottom with 0 and at the top with 2.
    int origin;
    float amount;
    glm::vec4 bounds; // in the 100 x 50 rect from (0, 0)
    float area;
};

class ImageFillTable : public UIFixture, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFillTable, FilledImageCoversItsShare)
{
    const FillCase& c = GetParam();
    Image* image = AddImage("Bar", canvasNode, { 0, 0 }, { 100, 50 });
    image->SetType(ImageType::Filled);
    image->SetFillMethod(c.method);
    image->SetFillOrigin(c.origin);
    image->SetFillAmount(c.amount);
    // No sprite is set, so the fill is cut from the plain rect, and both checks below measure this
    // same mesh.
    const VertexHelper& vh = image->GetMesh();
    glm::vec4 b = BoundsOf(vh);
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(b[k], c.bounds[k], 1e-3f) << "bound " << k;
    EXPECT_NEAR(AreaOf(vh), c.area, 1e-2f);
}

// A horizontal fill of 0.25 is 25 x 50 = 1250. The radial rows sweep clockwise: half a turn from
// the bottom centre covers the left half, and a quarter turn from the top centre covers the upper
// right quadrant, 50 x 25 = 1250.
INSTANTIATE_TEST_SUITE_P(Fills, ImageFillTable,
    ::testing::Values(FillCase { "HorizontalFromLeft", FillMethod::Horizontal, 0, 0.25f, { 0, 0, 25, 50 }, 1250 },
        FillCase { "HorizontalFromRight", FillMethod::Horizontal, 1, 0.25f, { 75, 0, 100, 50 }, 1250 },
        FillCase { "VerticalFromBottom", FillMethod::Vertical, 0, 0.5f, { 0, 0, 100, 25 }, 2500 },
        FillCase { "RadialHalfFromTheBottom", FillMethod::Radial360, 0, 0.5f, { 0, 0, 50, 50 }, 2500 },
        FillCase { "RadialQuarter", FillMethod::Radial360, 2, 0.25f, { 50, 25, 100, 50 }, 1250 }),
    [](const auto& info) { return std::string(info.param.name); });

class GraphicsTest : public UIFixture {};

TEST_F(GraphicsTest, SlicedImageKeepsItsBordersAndZeroFillDrawsNothing)
{
    // Borders of 10 on all sides cut the 30 x 30 texture into a 3 x 3 grid, which gives nine quads
    // of four vertices, the middle one included.
    auto sprite = Sprite::Create("Frame", std::make_shared<Texture2D>(30, 30), { 10, 10, 10, 10 });
    Image* image = AddImage("Frame", canvasNode, { 0, 0 }, { 200, 60 });
    image->SetSprite(sprite);
    image->SetType(ImageType::Sliced);
    const VertexHelper& vh = image->GetMesh();
    EXPECT_EQ(vh.currentVertCount(), 9u * 4u);
    EXPECT_FLOAT_EQ(vh.Vertices()[0].uv0.x, 0.0f);
    // Vertex 2 is the corner of the first quad opposite vertex 0, so its x is the width of the
    // left column. That stays 10 although the image is stretched to 200.
    EXPECT_FLOAT_EQ(vh.Vertices()[2].position.x, 10.0f); // the left column is 10 px wide
    image->SetType(ImageType::Filled);
    image->SetFillAmount(0);
    // The mesh is fetched again because the type and the fill amount have changed since the last
    // call.
    EXPECT_EQ(image->GetMesh().currentVertCount(), 0u);
}

TEST_F(GraphicsTest, RawImageUsesItsUVRect)
{
    Node* n = AddRect("Minimap", canvasNode, { 0, 0 }, { 100, 100 });
    RawImage* raw = n->AddComponent<RawImage>();
    // The values are x, y, width and height, not two corners, so the far corner is (0.25 + 0.5,
    // 0.5 + 0.5) = (0.75, 1).
    raw->SetUVRect({ 0.25f, 0.5f, 0.5f, 0.5f });
    const VertexHelper& vh = raw->GetMesh();
    EXPECT_EQ(vh.Vertices()[0].uv0, glm::vec2(0.25f, 0.5f));
    EXPECT_EQ(vh.Vertices()[2].uv0, glm::vec2(0.75f, 1.0f));
}

TEST_F(GraphicsTest, BasicBezierLineRunsThroughItsEndPoints)
{
    Node* n = AddRect("LineRenderer_Line", canvasNode, { 0, 0 }, { 100, 100 });
    UILineRenderer* line = n->AddComponent<UILineRenderer>();
    // Four points make one cubic segment: two ends and two control points, which the curve does
    // not pass through.
    line->SetPoints({ { 0, 0 }, { 25, -30 }, { 75, -30 }, { 100, -60 } });
    line->SetBezierMode(BezierType::Basic);
    std::vector<glm::vec2> pts = line->DrawnPoints();
    // Ten steps give eleven points, because both ends are included. Index 5 is therefore the
    // middle of the curve, t = 0.5.
    ASSERT_EQ(pts.size(), 11u);
    EXPECT_EQ(pts.front(), glm::vec2(0, 0));
    EXPECT_EQ(pts.back(), glm::vec2(100, -60));
    EXPECT_NEAR(pts[5].x, 50.0f, 1e-3f);
    // At t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8. The two control points share y = -30, so y
    // = -22.5 - 7.5 = -30.
    EXPECT_NEAR(pts[5].y, -30.0f * 0.75f - 60.0f * 0.125f, 1e-3f);
    // Ten sections need at least one quad each; the check leaves room for extra geometry.
    EXPECT_GE(line->GetMesh().currentVertCount(), 10u * 4u);
}

TEST_F(GraphicsTest, OutlineDrawsFourCopiesBehindTheGraphic)
{
    Image* image = AddImage("Box", canvasNode, { 0, 0 }, { 10, 10 });
    image->GetNode()->AddComponent<Outline>()->effectDistance = { 2, 2 };
    const VertexHelper& vh = image->GetMesh();
    // Four shifted copies and the original make five quads of four vertices.
    ASSERT_EQ(vh.currentVertCount(), 20u);
    // the last two triangles are the original's
    const auto& i = vh.Indices();
    // The original keeps vertices 0 to 3 but its indices come last, so it is drawn over the
    // copies.
    EXPECT_LT(*std::max_element(i.end() - 6, i.end()), 4u);
    // Vertex 4 is the first one of a copy. No effect colour is set here, so this is the default,
    // black at half alpha.
    EXPECT_EQ(vh.Vertices()[4].color, Color32::From({ 0, 0, 0, 0.5f }));
}

TEST_F(GraphicsTest, OnlyTheChangedGraphicIsRebuilt)
{
    Image* a = AddImage("A", canvasNode, { 0, 0 }, { 10, 10 });
    Image* b = AddImage("B", canvasNode, { 20, 0 }, { 10, 10 });
    // The first update builds everything, so the counters read after it are a baseline for the
    // single change below.
    canvas->UpdateCanvas();
    uint64_t aBuilds = a->MeshBuildCount(), bBuilds = b->MeshBuildCount(), rebuilds = canvas->RebuildCount();
    b->SetColor({ 1, 0, 0, 1 });
    canvas->UpdateCanvas();
    EXPECT_EQ(a->MeshBuildCount(), aBuilds);
    EXPECT_EQ(b->MeshBuildCount(), bBuilds + 1);
    EXPECT_EQ(canvas->RebuildCount(), rebuilds + 1);
    EXPECT_EQ(canvas->BatchCount(), 1u); // one texture: one draw
    // A's four vertices come first in the merged mesh, so index 4 is B's first vertex.
    EXPECT_EQ(canvas->BatchMesh()->Colors()[4], glm::vec4(1, 0, 0, 1));
}

TEST_F(GraphicsTest, GroupAlphaFadesTheBatchWithoutRebuildingMeshes)
{
    Image* a = AddImage("A", canvasNode, { 0, 0 }, { 10, 10 });
    CanvasGroup* group = a->GetNode()->AddComponent<CanvasGroup>();
    canvas->UpdateCanvas();
    uint64_t builds = a->MeshBuildCount();
    UITween::Fade(group, 0.0f, 0.5f);
    // The frames must add up to at least the 0.5 s of the fade, since the checks expect its end
    // value.
    for (int i = 0; i < 40; ++i)
        Frame();
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    // The alpha reaches the batch's colours without touching the image's own mesh, so the build
    // count stays as it was.
    EXPECT_EQ(a->MeshBuildCount(), builds);
    EXPECT_FLOAT_EQ(canvas->BatchMesh()->Colors()[0].w, 0.0f);
}

TEST_F(GraphicsTest, TweenShortcutsMoveResizeAndRecolour)
{
    Image* a = AddImage("A", canvasNode, { 0, 0 }, { 10, 10 });
    RectTransform* rt = a->rectTransform();
    UITween::AnchoredPosition(rt, { 100, 50 }, 0.25f);
    UITween::SizeDelta(rt, { 40, 20 }, 0.25f);
    UITween::ColorTo(a, { 0, 1, 0, 1 }, 0.25f);
    for (int i = 0; i < 30; ++i)
        Frame();
    // These comparisons are exact, so a tween has to finish on its target value and not merely
    // close to it.
    EXPECT_EQ(rt->anchoredPosition(), glm::vec2(100, 50));
    EXPECT_EQ(rt->sizeDelta(), glm::vec2(40, 20));
    EXPECT_EQ(a->color(), glm::vec4(0, 1, 0, 1));
    world.DestroyImmediate(a->GetNode()); // the tweens die with their targets
    Frame();
}

TEST(UIResourcesTest, BuiltInSpritesByNameAndRefusedNames)
{
    LogCapture log;
    auto knob = UIResources::LoadSprite("Knob");
    ASSERT_TRUE(knob);
    // Equal pointers show that a second load hands out the same sprite instead of making another.
    EXPECT_EQ(knob, UIResources::LoadSprite("Knob"));
    EXPECT_TRUE(UIResources::LoadSprite("UISprite")->HasBorder());
    EXPECT_FALSE(UIResources::LoadSprite("../secret"));
    EXPECT_TRUE(log.Has(LogType::Error, "Resource name is refused: ../secret"));
    // A plain slash is enough for a refusal, even without dots, and the prefab loader follows the
    // same rule as the sprite loader.
    EXPECT_FALSE(UIResources::LoadPrefabJson("a/b"));
    EXPECT_TRUE(log.Has(LogType::Error, "Resource name is refused: a/b"));
}

} // namespace uitest
