/*
 * Turns GLB bytes into one indexed triangle mesh, builds two simple shapes in code and decodes
 * texture images. LoadGlbMesh wraps ReadGlb, which goes over the primitives twice: once to add up
 * sizes against the caps, once to copy. Both passes choose primitives through ViewPrimitive and
 * View, so they accept the same ones, and they read through bounds-checked views into the model's
 * buffers. All meshes of the file are merged, each accepted primitive becoming a sub mesh, and
 * node transforms are not applied. Failures give a null pointer.
 */
#include "MeshLoader.h"

#include "engine/ImageDecode.h"

#include <tiny_gltf.h>

#include <cstring>
#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace services {

namespace {

// 0 marks a type that is not supported; View refuses such an accessor.
int ComponentSize(int componentType)
{
    switch (componentType) {
    case TINYGLTF_COMPONENT_TYPE_BYTE:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        return 1;
    case TINYGLTF_COMPONENT_TYPE_SHORT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
        return 2;
    case TINYGLTF_COMPONENT_TYPE_INT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
    case TINYGLTF_COMPONENT_TYPE_FLOAT:
        return 4;
    default:
        return 0;
    }
}

// The bytes of element i of an accessor, bounds-checked; none when out of the buffer.
struct AccessorView {
    // Points into the model's buffer, so a view must not outlive the tinygltf model.
    const uint8_t* base = nullptr;
    // Bytes from one element to the next; larger than an element when attributes are interleaved.
    size_t stride = 0;
    size_t count = 0;
    int componentType = 0;
    int components = 0;
    bool normalized = false;

    // Checks nothing itself: i must be below count and c below components, for which View has
    // checked the range. A double holds each supported integer type exactly, so vertex indices
    // survive the trip.
    double Component(size_t i, int c) const
    {
        const uint8_t* p = base + i * stride + size_t(c) * size_t(ComponentSize(componentType));
        switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: {
            float f;
            // Copied instead of cast, because p need not be aligned for the type.
            std::memcpy(&f, p, 4);
            return f;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return normalized ? *p / 255.0 : *p;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            uint16_t v;
            std::memcpy(&v, p, 2);
            return normalized ? v / 65535.0 : v;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
            uint32_t v;
            std::memcpy(&v, p, 4);
            return v;
        }
        case TINYGLTF_COMPONENT_TYPE_BYTE: {
            int8_t v;
            std::memcpy(&v, p, 1);
            // The signed range has one more negative value: -128 / 127 is about -1.008 and is
            // clamped to -1. The 16-bit case below does the same.
            return normalized ? std::max(v / 127.0, -1.0) : v;
        }
        case TINYGLTF_COMPONENT_TYPE_SHORT: {
            int16_t v;
            std::memcpy(&v, p, 2);
            return normalized ? std::max(v / 32767.0, -1.0) : v;
        }
        default:
            return 0.0;
        }
    }
};

// Follows accessor, buffer view and buffer, checking each index, and fills out only on success. An
// expectedComponents of 0 accepts any number of components. Sparse accessors are refused.
bool View(const tinygltf::Model& model, int accessorIndex, int expectedComponents, AccessorView& out)
{
    if (accessorIndex < 0 || size_t(accessorIndex) >= model.accessors.size())
        return false;
    const tinygltf::Accessor& a = model.accessors[size_t(accessorIndex)];
    if (a.bufferView < 0 || size_t(a.bufferView) >= model.bufferViews.size() || a.sparse.isSparse)
        return false;
    const tinygltf::BufferView& bv = model.bufferViews[size_t(a.bufferView)];
    if (bv.buffer < 0 || size_t(bv.buffer) >= model.buffers.size())
        return false;
    const tinygltf::Buffer& buffer = model.buffers[size_t(bv.buffer)];
    int components = tinygltf::GetNumComponentsInType(uint32_t(a.type));
    int size = ComponentSize(a.componentType);
    if (components <= 0 || size <= 0 || (expectedComponents && components != expectedComponents))
        return false;
    size_t element = size_t(components) * size_t(size);
    // A stride of 0 in the file means the elements are tightly packed.
    size_t stride = bv.byteStride ? bv.byteStride : element;
    // Offsets and counts come from the file: compared without sums or products that could wrap.
    const size_t bufferSize = buffer.data.size();
    if (stride < element || bv.byteOffset > bufferSize || bv.byteLength > bufferSize - bv.byteOffset
        || a.byteOffset > bv.byteLength)
        return false;
    const size_t available = bv.byteLength - a.byteOffset;
    // The last element needs only its own size, not a full stride. With 44 bytes available,
    // elements of 12 and a stride of 16, (44 - 12) / 16 = 2, so a count of 3 passes: the last one
    // ends at 2 * 16 + 12 = 44.
    if (a.count > 0 && (element > available || a.count - 1 > (available - element) / stride))
        return false;
    out = { buffer.data.data() + bv.byteOffset + a.byteOffset, stride, a.count, a.componentType, components,
        a.normalized };
    return true;
}

// The accessors of one triangle primitive; false for a primitive that is left out.
struct PrimitiveViews {
    AccessorView positions, normals, uvs, indices;
    bool hasNormals = false, hasUvs = false, hasIndices = false;
    // Holds accessor numbers for position, normal and uv, with -1 for a part that is absent or was
    // dropped.
    std::tuple<int, int, int> key; // the vertex accessors, shared by primitives that reuse them
};

bool ViewPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& p, PrimitiveViews& v)
{
    // A mode of -1 is one left unset and counts as triangles.
    if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1)
        return false;
    auto pos = p.attributes.find("POSITION");
    // Positions are required, as are readable indices when the primitive names any. Unreadable
    // normals or uvs, or ones whose count differs from the positions, are dropped and the
    // primitive is kept.
    if (pos == p.attributes.end() || !View(model, pos->second, 3, v.positions))
        return false;
    auto n = p.attributes.find("NORMAL");
    v.hasNormals = n != p.attributes.end() && View(model, n->second, 3, v.normals)
        && v.normals.count == v.positions.count;
    auto t = p.attributes.find("TEXCOORD_0");
    v.hasUvs = t != p.attributes.end() && View(model, t->second, 2, v.uvs) && v.uvs.count == v.positions.count;
    v.key = std::make_tuple(pos->second, v.hasNormals ? n->second : -1, v.hasUvs ? t->second : -1);
    v.hasIndices = p.indices >= 0;
    return !v.hasIndices || View(model, p.indices, 1, v.indices);
}

std::shared_ptr<MeshData> Fail(std::string* error, std::string why)
{
    if (error)
        *error = std::move(why);
    return nullptr;
}

std::shared_ptr<MeshData> ReadGlb(std::span<const uint8_t> bytes, std::string* error);

} // namespace

std::shared_ptr<MeshData> LoadGlbMesh(std::span<const uint8_t> bytes, std::string* error)
{
    // tinygltf throws on some malformed files (std::out_of_range): the mesh is then unreadable.
    try {
        return ReadGlb(bytes, error);
    } catch (const std::exception& e) {
        return Fail(error, std::string("unreadable glTF: ") + e.what());
    } catch (...) {
        return Fail(error, "unreadable glTF");
    }
}

namespace {

std::shared_ptr<MeshData> ReadGlb(std::span<const uint8_t> bytes, std::string* error)
{
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader([](tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*,
                              int, void*) { return true; }, // textures come as PNG entries of their own
        nullptr);
    tinygltf::Model model;
    std::string err, warn;
    // The loader takes the length as unsigned, so larger input is refused before the cast could
    // cut it short.
    if (bytes.size() > size_t(std::numeric_limits<unsigned>::max())
        || !loader.LoadBinaryFromMemory(&model, &err, &warn, bytes.data(), unsigned(bytes.size()))) {
        if (error)
            *error = err.empty() ? "not a glTF binary" : err;
        return nullptr;
    }
    // Totals first: a file may reuse one accessor in many primitives, and refusing after building
    // most of such a mesh would cost the memory the caps are there to save.
    size_t vertexTotal = 0, indexTotal = 0;
    // Vertices count once per key, as the building pass copies them once; indices count for each
    // primitive.
    std::set<std::tuple<int, int, int>> counted;
    for (const tinygltf::Mesh& m : model.meshes)
        for (const tinygltf::Primitive& p : m.primitives) {
            PrimitiveViews v;
            if (!ViewPrimitive(model, p, v))
                continue;
            // Each addend is capped at one above the limit and the total is tested after each
            // primitive, so a huge count from the file is still refused and the sum cannot wrap.
            if (counted.insert(v.key).second)
                vertexTotal += std::min(v.positions.count, kMaxMeshVertices + 1);
            // A primitive without indices gets one index per vertex in the building pass, so its
            // positions are counted here.
            indexTotal += std::min(v.hasIndices ? v.indices.count : v.positions.count, kMaxMeshIndices + 1);
            if (vertexTotal > kMaxMeshVertices)
                return Fail(error, "more than " + std::to_string(kMaxMeshVertices) + " vertices");
            if (indexTotal > kMaxMeshIndices)
                return Fail(error, "more than " + std::to_string(kMaxMeshIndices) + " indices");
        }
    auto mesh = std::make_shared<MeshData>();
    // Primitives that share their vertex accessors share their vertices.
    std::map<std::tuple<int, int, int>, uint32_t> shared;
    for (const tinygltf::Mesh& m : model.meshes) {
        for (const tinygltf::Primitive& p : m.primitives) {
            PrimitiveViews v;
            if (!ViewPrimitive(model, p, v))
                continue;
            auto known = shared.find(v.key);
            // Position in the merged mesh of this primitive's first vertex: that of the earlier
            // copy, or the current end when the vertices are new.
            uint32_t baseVertex = known != shared.end() ? known->second : uint32_t(mesh->positions.size());
            if (known == shared.end())
                shared.emplace(v.key, baseVertex);
            // known was looked up before the emplace, and inserting into a std::map leaves
            // iterators and end() valid. It therefore still equals end() for a new key and the
            // vertices are copied; for a known key the loop does not run.
            for (size_t i = 0; known == shared.end() && i < v.positions.count; ++i) {
                mesh->positions.emplace_back(
                    v.positions.Component(i, 0), v.positions.Component(i, 1), v.positions.Component(i, 2));
                if (v.hasNormals)
                    mesh->normals.emplace_back(
                        v.normals.Component(i, 0), v.normals.Component(i, 1), v.normals.Component(i, 2));
                if (v.hasUvs)
                    mesh->uvs.emplace_back(v.uvs.Component(i, 0), v.uvs.Component(i, 1));
            }
            SubMesh sub;
            sub.indexStart = uint32_t(mesh->indices.size());
            sub.material = p.material;
            if (v.hasIndices) {
                for (size_t i = 0; i < v.indices.count; ++i) {
                    double index = v.indices.Component(i, 0);
                    // One bad index fails the whole mesh, while a primitive that cannot be viewed
                    // is just skipped. The test is against this primitive's own vertices, before
                    // baseVertex is added.
                    if (index < 0 || size_t(index) >= v.positions.count) {
                        if (error)
                            *error = "index out of range";
                        return nullptr;
                    }
                    // Indices in the file start at 0 for each primitive: with baseVertex 100,
                    // index 2 becomes 102.
                    mesh->indices.push_back(baseVertex + uint32_t(index));
                }
            } else {
                for (size_t i = 0; i < v.positions.count; ++i)
                    mesh->indices.push_back(baseVertex + uint32_t(i));
            }
            sub.indexCount = uint32_t(mesh->indices.size()) - sub.indexStart;
            mesh->subMeshes.push_back(sub);
        }
    }
    // Normals and uvs are kept only when every vertex has them.
    if (mesh->normals.size() != mesh->positions.size())
        mesh->normals.clear();
    // If 100 vertices came with uvs and 50 without, 100 differs from 150 and all uvs go, since
    // they would no longer line up with the positions.
    if (mesh->uvs.size() != mesh->positions.size())
        mesh->uvs.clear();
    // Also reached when the file has meshes but each primitive was skipped.
    if (mesh->subMeshes.empty()) {
        if (error)
            *error = "no triangle mesh";
        return nullptr;
    }
    return mesh;
}

} // namespace

// Names are matched exactly, including case; any other name gives null. Both shapes are centred on
// the origin with sides of length 1.
std::shared_ptr<MeshData> BuiltinMesh(std::string_view name)
{
    auto mesh = std::make_shared<MeshData>();
    mesh->SetName(std::string(name));
    if (name == "Quad") {
        mesh->positions = { { -0.5f, -0.5f, 0 }, { 0.5f, -0.5f, 0 }, { 0.5f, 0.5f, 0 }, { -0.5f, 0.5f, 0 } };
        mesh->normals.assign(4, { 0, 0, -1 });
        mesh->uvs = { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } };
        // Wound to agree with the normal: (p2 - p0) x (p1 - p0) = (1,1,0) x (1,0,0) = (0,0,-1).
        mesh->indices = { 0, 2, 1, 0, 3, 2 };
    } else if (name == "Cube") {
        const glm::vec3 normals[6]
            = { { 1, 0, 0 }, { -1, 0, 0 }, { 0, 1, 0 }, { 0, -1, 0 }, { 0, 0, 1 }, { 0, 0, -1 } };
        // Each face gets four vertices of its own, 24 in all, because a corner shared by three
        // faces would need three normals.
        for (const glm::vec3& nrm : normals) {
            // u must not be parallel to the normal, or the cross product would be zero; so the two
            // faces along y use the x axis.
            glm::vec3 u = std::abs(nrm.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
            // With v = nrm x u, the product u x v is nrm again, so the triangles below wind to
            // match the outward normal. For nrm (1,0,0), u is (0,1,0), v is (0,0,1) and the first
            // corner is (0.5,-0.5,-0.5).
            glm::vec3 v = glm::cross(nrm, u);
            uint32_t b = uint32_t(mesh->positions.size());
            glm::vec3 c = nrm * 0.5f;
            mesh->positions.push_back(c - u * 0.5f - v * 0.5f);
            mesh->positions.push_back(c + u * 0.5f - v * 0.5f);
            mesh->positions.push_back(c + u * 0.5f + v * 0.5f);
            mesh->positions.push_back(c - u * 0.5f + v * 0.5f);
            for (int i = 0; i < 4; ++i)
                mesh->normals.push_back(nrm);
            mesh->uvs.insert(mesh->uvs.end(), { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } });
            mesh->indices.insert(mesh->indices.end(), { b, b + 1, b + 2, b, b + 2, b + 3 });
        }
    } else {
        return nullptr;
    }
    // One sub mesh covers all indices; -1 stands for no material.
    mesh->subMeshes.push_back({ 0, uint32_t(mesh->indices.size()), -1 });
    return mesh;
}

std::shared_ptr<Texture2D> LoadTexture(std::span<const uint8_t> bytes)
{
    auto texture = std::make_shared<Texture2D>();
    // A failed decode discards the new texture with whatever was filled in, and the caller gets
    // null.
    if (!engine::DecodeImageRGBA(bytes, texture->width, texture->height, texture->rgba))
        return nullptr;
    return texture;
}

} // namespace services
