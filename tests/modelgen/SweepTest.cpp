/*
 * Checks that a flat section swept along a path of points gives the expected mesh, and that
 * refreshing this mesh after the path moved matches building it anew. Most of the tests make a
 * template from JSON, pass it with a path through one sweep helper and look at what the builder
 * handed to its callback. The mesh order they rely on is tube rings first, then the start cap,
 * then the end cap, with side, start and end triangles in submeshes 0, 1 and 2. Refreshing writes
 * into arrays that copies of a mesh share, so tests copy out the values they compare with later.
 */
#include "modelgen/DynamicModelLibrary.h"

#include "engine/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>

using namespace Corvid::DynamicSpwanModel;
using Corvid::TempletObjectBase;
using Lib = DynamicModelLibrary;

namespace {

// A 2 x 2 square section symmetric about x = 0, caps triangulated facing local +z.
std::shared_ptr<TempletObjectBase> Square()
{
    // The winding decides where the caps face. Triangle 0, 2, 1 runs (-1,0), (1,2), (-1,2): its
    // edges (2,2) and (0,2) have the cross product 2*2 - 2*0 = 4, so it faces +z like the listed
    // normals. Swapping two indices here would turn the cap checks round.
    auto json = nlohmann::json::parse(R"({
      "TypeName": "test", "ModelName": "square",
      "Vectices": [
        {"Vertices": {"x": -1, "y": 0, "z": 0}, "UV": {"x": 0, "y": 0}, "Normal": {"x": 0, "y": 0, "z": 1}},
        {"Vertices": {"x": -1, "y": 2, "z": 0}, "UV": {"x": 0, "y": 1}, "Normal": {"x": 0, "y": 0, "z": 1}},
        {"Vertices": {"x": 1, "y": 2, "z": 0}, "UV": {"x": 1, "y": 1}, "Normal": {"x": 0, "y": 0, "z": 1}},
        {"Vertices": {"x": 1, "y": 0, "z": 0}, "UV": {"x": 1, "y": 0}, "Normal": {"x": 0, "y": 0, "z": 1}}],
      "Triangles": [{"FirstVertice": 0, "SecondVertice": 2, "ThridVertice": 1},
                    {"FirstVertice": 0, "SecondVertice": 3, "ThridVertice": 2}],
      "SurfaceMaterial": "surface", "SectionMaterial": "section"})");
    // The resolver makes a bare material with no shader behind it and only carries the name over,
    // which is enough to tell the surface material from the section material in a result.
    return TempletObjectBase::FromJson("Tunnel", json, [](const std::string& name) {
        auto m = std::make_shared<engine::Material>(nullptr);
        m->name = name;
        return m;
    });
}

// What one sweep handed to its callback. The calls field starts at 0 and stays there when the
// builder refuses its input, so a test has to check it before it reads the mesh pointer, which is
// unset in that case. The materials follow the submesh order: side, start cap, end cap.
struct Build {
    MeshPlus mesh;
    std::array<std::shared_ptr<engine::Material>, 3> materials;
    glm::vec2 tiling { 0 };
    int calls = 0;
};

Build Sweep(const TempletObjectBase& t, const std::vector<glm::vec3>& path, int segment,
    Lib::TextureType type = Lib::TextureType::Tile)
{
    Build b;
    auto control = Lib::GeneratePathControlPoint(path);
    // The callback writes to a local by reference and the local is returned straight afterwards,
    // so this helper counts on the builder calling back before it returns. The control points are
    // derived from the same path that is passed in, which keeps the two in step.
    Lib::DynamicSpwanModel(t, path, control,
        [&](const MeshPlus& m, const auto& mats, const glm::vec2& tiling) {
            b.mesh = m;
            b.materials = mats;
            b.tiling = tiling;
            ++b.calls;
        },
        type, segment);
    return b;
}

// The cross product of two edges, not normalised: its length is twice the triangle's area. Callers
// use only its direction, through the sign of a component or of a dot product, so a degenerate
// triangle gives zero and fails their strict comparisons.
glm::vec3 FaceNormal(const engine::Mesh& m, size_t subMesh, size_t tri)
{
    const auto& t = m.Triangles(subMesh);
    const auto& v = m.Vertices();
    glm::vec3 a = v[t[tri * 3]];
    return glm::cross(v[t[tri * 3 + 1]] - a, v[t[tri * 3 + 2]] - a);
}

} // namespace

TEST(Sweep, TwoPointsFourSegmentsSquareSectionHasTheCountsUvAndOutwardCaps)
{
    auto t = Square();
    // One span cut into 4 segments gives 5 rings. With 4 section points that is 5 * 4 = 20 tube
    // vertices plus 4 for each cap, 28 in all. The side has 4 intervals of 4 quads of 2 triangles,
    // hence 32 triangles, and the square caps have 2 triangles or 6 indices each.
    Build b = Sweep(*t, { { 0, 0, 0 }, { 0, 0, 8 } }, 4);
    ASSERT_EQ(b.calls, 1);
    const engine::Mesh& m = *b.mesh.MeshData;
    EXPECT_EQ(m.Vertices().size(), 28u); // 5 rings of 4, two caps of 4
    ASSERT_EQ(m.SubMeshCount(), 3u);
    EXPECT_EQ(m.Triangles(0).size(), 32u * 3);
    EXPECT_EQ(m.Triangles(1).size(), 6u);
    EXPECT_EQ(m.Triangles(2).size(), 6u);

    const auto& uv = *b.mesh.UV;
    // The u coordinate follows the length along the open outline: three edges of length 2 put the
    // four columns at 0, 2/6, 4/6 and 6/6. The edge that closes the section has no column of its
    // own, and v grows by a quarter per ring.
    const float u[4] = { 0, 1.0f / 3, 2.0f / 3, 1 };
    for (int r = 0; r < 5; ++r) {
        EXPECT_NEAR(m.Vertices()[r * 4].z, 2.0f * r, 1e-4f); // rings evenly spaced
        for (int j = 0; j < 4; ++j) {
            EXPECT_NEAR(uv[r * 4 + j].x, u[j], 1e-6f);
            EXPECT_NEAR(uv[r * 4 + j].y, r / 4.0f, 1e-6f);
        }
    }
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(uv[j].y, 0.0f);
        EXPECT_EQ(uv[16 + j].y, 1.0f);
    }
    // the last quad of a ring interval joins column 3 back to column 0
    EXPECT_EQ(m.Triangles(0)[18], 3u);
    // Each quad takes 6 indices, so the fourth quad of the first interval starts at index 3 * 6 =
    // 18. It has to wrap to column 0 of the same ring; running on to index 4 would tie the outline
    // to the next ring instead.
    EXPECT_EQ(m.Triangles(0)[19], 0u);
    // caps at the path ends, facing out of the tube
    EXPECT_NEAR(m.Vertices()[20].z, 0.0f, 1e-5f);
    EXPECT_NEAR(m.Vertices()[24].z, 8.0f, 1e-5f);
    EXPECT_LT(FaceNormal(m, 1, 0).z, 0.0f);
    EXPECT_GT(FaceNormal(m, 2, 0).z, 0.0f);
    // the start cap is the section mirrored left to right
    EXPECT_NEAR(m.Vertices()[20].x, 1.0f, 1e-5f);

    EXPECT_EQ(b.materials[0]->name, "surface");
    EXPECT_NE(b.materials[0], t->SurfaceMaterial); // copies owned by the result
    EXPECT_EQ(b.materials[1], b.materials[2]);
    // In Tile mode the tiling is measured in world units: 2 + 2 + 2 = 6 along the open outline and
    // 8 along the path.
    EXPECT_NEAR(b.tiling.x, 6.0f, 1e-4f);
    EXPECT_NEAR(b.tiling.y, 8.0f, 1e-3f);
}

TEST(Sweep, TextureTilingSpansTheOutlineOnce)
{
    Build b = Sweep(*Square(), { { 0, 0, 0 }, { 0, 0, 12 } }, 2, Lib::TextureType::Texture);
    // In Texture mode the outline length is the unit in both directions, which keeps the image's
    // proportions: 6 / 6 = 1 across and 12 / 6 = 2 along.
    EXPECT_NEAR(b.tiling.x, 1.0f, 1e-6f);
    EXPECT_NEAR(b.tiling.y, 2.0f, 1e-3f);
}

TEST(Sweep, RefreshFollowsTheMovedPointAndKeepsCountsAndUv)
{
    auto t = Square();
    std::vector<glm::vec3> path { { 0, 0, 0 }, { 0, 0, 10 }, { 10, 0, 20 } };
    Build b = Sweep(*t, path, 3);
    ASSERT_EQ(b.calls, 1);
    auto mesh = b.mesh.MeshData;
    // The triangles and the coordinates are copied by value, while the mesh is held by pointer.
    // The refresh works in place, so a reference to the old arrays would only compare them with
    // themselves.
    auto trianglesBefore = mesh->Triangles(0);
    auto uvBefore = *b.mesh.UV;
    size_t count = mesh->Vertices().size();

    path[2] = { 20, 4, 20 };
    MeshPlus copy = b.mesh; // copies share the arrays: refreshing one changes what both see
    int called = 0;
    ASSERT_TRUE(Lib::DynamicSpwanRefreshModel(copy, path, Lib::GeneratePathControlPoint(path), [&] { ++called; }));
    EXPECT_EQ(called, 1);
    EXPECT_EQ(b.mesh.MeshData, mesh);
    EXPECT_EQ(mesh->Vertices().size(), count);
    EXPECT_EQ(mesh->Triangles(0), trianglesBefore);
    const auto& uv = *b.mesh.UV;
    // The last 8 vertices are the two caps, so this is the index of the first cap vertex and the
    // four before it form the last ring of the tube.
    size_t ring = count - 8;
    for (size_t i = 0; i < count; ++i) {
        EXPECT_EQ(uv[i].x, uvBefore[i].x) << i;
        if (i >= ring) {
            EXPECT_EQ(uv[i], uvBefore[i]) << i; // cap coordinates stay as built
        }
    }
    for (int j = 0; j < 4; ++j)
        EXPECT_EQ(uv[ring - 4 + j].y, 1.0f);
    // the end cap moved to the new last point: its centre lies one unit (the section's centre) off it
    glm::vec3 centre(0);
    for (size_t i = count - 4; i < count; ++i)
        centre += mesh->Vertices()[i] / 4.0f;
    EXPECT_NEAR(glm::distance(centre, path[2]), 1.0f, 1e-4f);

    engine::LogCapture log;
    // A fourth point asks for more rings than the mesh was built with. The refresh has to refuse
    // this with one error and leave the mesh as it was; only a new build can change the counts.
    path.push_back({ 30, 0, 30 });
    EXPECT_FALSE(Lib::DynamicSpwanRefreshModel(copy, path, Lib::GeneratePathControlPoint(path), nullptr));
    EXPECT_EQ(log.CountType(engine::LogType::Error), 1u);
    EXPECT_EQ(mesh->Vertices().size(), count);
}

// A refresh places again only the rings whose spans moved; whatever moved, the mesh must equal a
// fresh build on the new path bit for bit, tangents included (v changes along every column).
TEST(Sweep, RefreshAfterAnyMoveEqualsAFreshBuild)
{
    auto t = Square();
    std::vector<glm::vec3> path;
    for (int i = 0; i < 12; ++i)
        path.push_back({ 4.0f * float(i), std::sin(0.7f * float(i)), 3.0f * std::cos(0.3f * float(i)) });
    Build kept = Sweep(*t, path, 3);
    ASSERT_EQ(kept.calls, 1);
    struct Move {
        std::vector<size_t> points;
        glm::vec3 by;
    };
    // The moves add up, since neither the path nor the kept mesh is reset between them, so a ring
    // left stale by one refresh shows up in later rounds too. They cover an inner point and its
    // way back, both ends, two points far apart, no point at all, and a point moved by zero.
    const std::vector<Move> moves { { { 6 }, { 0, 5, 0 } }, { { 6 }, { 0, -5, 0 } }, { { 0 }, { 2, 0, 1 } },
        { { 11 }, { 0, 3, -2 } }, { { 2, 9 }, { 1, 1, 1 } }, { {}, { 0, 0, 0 } }, { { 5 }, { 0, 0, 0 } } };
    for (const Move& move : moves) {
        for (size_t i : move.points)
            path[i] += move.by;
        ASSERT_TRUE(Lib::DynamicSpwanRefreshModel(kept.mesh, path, Lib::GeneratePathControlPoint(path), nullptr));
        Build fresh = Sweep(*t, path, 3);
        const engine::Mesh &a = *kept.mesh.MeshData, &b = *fresh.mesh.MeshData;
        SCOPED_TRACE(move.points.empty() ? std::string("none") : std::to_string(move.points[0]));
        EXPECT_EQ(a.Vertices(), b.Vertices());
        EXPECT_EQ(a.Normals(), b.Normals());
        EXPECT_EQ(a.UVs(), b.UVs());
        EXPECT_EQ(a.Tangents(), b.Tangents());
    }
}

TEST(Sweep, ChangedSpansCoverEveryPointThatMoved)
{
    // Ten points make 7 spans because each span depends on four points in a row: span i uses
    // points i to i + 3. Moving point 5 therefore changes spans 5 - 3 = 2 to 5, while point 9
    // reaches only the last span, 6. Points 4 and 6 together give one joined range, from 4 - 3 = 1
    // to 6.
    const std::vector<glm::vec3> base(10, glm::vec3(0));
    struct Case {
        std::vector<size_t> moved;
        size_t first, last; // the spans (of 7) that change; first > last for none
    };
    for (const Case& c : std::vector<Case> { { {}, 1, 0 }, { { 0 }, 0, 0 }, { { 3 }, 0, 3 }, { { 5 }, 2, 5 },
             { { 9 }, 6, 6 }, { { 4, 6 }, 1, 6 } }) {
        auto after = base;
        for (size_t i : c.moved)
            after[i].y = 1.0f;
        const auto spans = Lib::ChangedSpans(base, after);
        EXPECT_EQ(spans.first, c.first);
        EXPECT_EQ(spans.last, c.last);
    }
    // Lists of different length cannot be matched point by point, so all spans of the new list
    // count as changed: 12 points give spans 0 to 8.
    const auto all = Lib::ChangedSpans(base, std::vector<glm::vec3>(12, glm::vec3(0)));
    EXPECT_TRUE(all.Holds(0) && all.Holds(8) && !all.Holds(9));
    auto nan = base;
    // NaN is not equal to itself, so a point holding it counts as moved even when both lists are
    // the same. Point 7 takes part in spans 4 to 6, which is why span 6 must be held.
    nan[7].x = std::nanf("");
    EXPECT_TRUE(Lib::ChangedSpans(nan, nan).Holds(6));
}

TEST(Sweep, RefusedInputsBuildNothing)
{
    auto t = Square();
    // Each broken template is a copy, so the cases built on the plain section fail for their path
    // or segment count alone. Index 9 lies past the four section vertices.
    auto one = std::make_shared<TempletObjectBase>(*t);
    one->Vectices.resize(1);
    auto badIndex = std::make_shared<TempletObjectBase>(*t);
    badIndex->Triangles[0].SecondVertice = 9;
    struct Case {
        const char* name;
        std::shared_ptr<TempletObjectBase> templ;
        std::vector<glm::vec3> path;
        int segment;
    } cases[] = {
        { "one section vertex", one, { { 0, 0, 0 }, { 0, 0, 5 } }, 2 },
        { "triangle index out of range", badIndex, { { 0, 0, 0 }, { 0, 0, 5 } }, 2 },
        { "one path point", t, { { 0, 0, 0 } }, 2 },
        { "segment 0", t, { { 0, 0, 0 }, { 0, 0, 5 } }, 0 },
    };
    for (const auto& c : cases) {
        engine::LogCapture log;
        Build b = Sweep(*c.templ, c.path, c.segment);
        EXPECT_EQ(b.calls, 0) << c.name;
        EXPECT_EQ(log.CountType(engine::LogType::Error), 1u) << c.name;
    }
}

TEST(Sweep, ADirectionAlongTheWorldUpGivesFiniteVertices)
{
    // The path runs along y. A sideways axis taken as the cross product of this direction and the
    // up vector would have length zero, and normalising it would spread NaN through the vertices.
    Build b = Sweep(*Square(), { { 0, 0, 0 }, { 0, 10, 0 } }, 2);
    ASSERT_EQ(b.calls, 1);
    for (const auto& v : b.mesh.MeshData->Vertices())
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
}

TEST(Templates, ParsingCopiesAndInvertingFlipsTriangles)
{
    auto t = Square();
    auto a = Lib::ParseModelTemplet(*t);
    auto b = Lib::ParseModelTemplet(*t);
    (*a.Vertices)[0].x = 99;
    EXPECT_EQ((*b.Vertices)[0].x, -1.0f);
    EXPECT_EQ(t->Vectices[0].Vertices.x, -1.0f);
    // Inverting swaps the second and third index of each triple, so 0, 1, 2 becomes 0, 2, 1 and
    // the face turns round while its first vertex stays. The normals have to be negated with it,
    // or lighting and winding would disagree.
    std::vector<int> tri { 0, 1, 2, 2, 1, 3 };
    EXPECT_EQ(Lib::MeshTemplet::InverseTriangle(tri), (std::vector<int> { 0, 2, 1, 2, 3, 1 }));
    auto inverse = b.GetInverseMesh();
    EXPECT_EQ(inverse->Normals()[0], glm::vec3(0, 0, -1));

    t->Triangles.clear();
    // A section without triangles still sweeps: the caps keep their vertices but draw nothing. One
    // segment gives 2 rings of 4 plus 2 caps of 4, 16 vertices.
    Build caps = Sweep(*t, { { 0, 0, 0 }, { 0, 0, 5 } }, 1);
    ASSERT_EQ(caps.calls, 1);
    EXPECT_TRUE(caps.mesh.MeshData->Triangles(1).empty());
    EXPECT_EQ(caps.mesh.MeshData->Vertices().size(), 16u);
    // There is no resolver to ask for a material here, so the template has to be turned down
    // before any lookup.
    EXPECT_EQ(TempletObjectBase::FromJson("Pipe", nlohmann::json::object(), nullptr), nullptr);
}

TEST(Templates, SampleSectionsSweepIntoClosedModels)
{
    for (const char* kind : { "Road", "Bridge", "Tunnel" }) {
        std::ifstream file(std::string(CV_SAMPLE_SOURCE) + "/SectionTemplates/" + kind + ".asset");
        // With exceptions switched off, a missing or malformed file gives a discarded value, so
        // the assertion below can name the sample that failed.
        auto asset = nlohmann::json::parse(file, nullptr, false);
        ASSERT_FALSE(asset.is_discarded()) << kind;
        EXPECT_EQ(asset["type"], kind);
        std::vector<std::string> materials;
        auto t = TempletObjectBase::FromJson(asset["type"], asset["data"], [&](const std::string& name) {
            materials.push_back(name);
            return std::make_shared<engine::Material>(nullptr);
        });
        ASSERT_TRUE(t) << kind;
        EXPECT_EQ(materials.size(), 2u);
        for (const auto& v : t->Vectices)
            EXPECT_LT(std::abs(v.Vertices.z), 1e-6f); // the section lies in its plane
        engine::LogCapture log;
        // The path starts along +z and its last span runs from (0,0,10) to (10,0,20), in the
        // direction (1,0,1). An outward start cap therefore has a negative z, and an outward end
        // cap a positive dot product with (1,0,1).
        Build b = Sweep(*t, { { 0, 0, 0 }, { 0, 0, 10 }, { 10, 0, 20 } }, 4);
        ASSERT_EQ(b.calls, 1) << kind << log.Dump();
        const engine::Mesh& m = *b.mesh.MeshData;
        ASSERT_FALSE(m.Triangles(1).empty()) << kind;
        // both caps face away from the path
        for (size_t tri = 0; tri < m.Triangles(1).size() / 3; ++tri)
            EXPECT_LT(FaceNormal(m, 1, tri).z, 0.0f) << kind << " start cap " << tri;
        for (size_t tri = 0; tri < m.Triangles(2).size() / 3; ++tri)
            EXPECT_GT(glm::dot(FaceNormal(m, 2, tri), glm::vec3(1, 0, 1)), 0.0f) << kind << " end cap " << tri;
    }
}
