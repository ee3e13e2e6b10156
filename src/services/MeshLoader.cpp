#include "MeshLoader.h"

#include "engine/ImageDecode.h"

#include <tiny_gltf.h>

#include <cstring>
#include <map>
#include <tuple>

namespace services {

namespace {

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
    const uint8_t* base = nullptr;
    size_t stride = 0;
    size_t count = 0;
    int componentType = 0;
    int components = 0;
    bool normalized = false;

    double Component(size_t i, int c) const
    {
        const uint8_t* p = base + i * stride + size_t(c) * size_t(ComponentSize(componentType));
        switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: {
            float f;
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
    size_t stride = bv.byteStride ? bv.byteStride : element;
    // Offsets and counts come from the file: compared without sums or products that could wrap.
    const size_t bufferSize = buffer.data.size();
    if (stride < element || bv.byteOffset > bufferSize || bv.byteLength > bufferSize - bv.byteOffset
        || a.byteOffset > bv.byteLength)
        return false;
    const size_t available = bv.byteLength - a.byteOffset;
    if (a.count > 0 && (element > available || a.count - 1 > (available - element) / stride))
        return false;
    out = { buffer.data.data() + bv.byteOffset + a.byteOffset, stride, a.count, a.componentType, components,
        a.normalized };
    return true;
}

} // namespace

namespace {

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
    if (bytes.size() > size_t(std::numeric_limits<unsigned>::max())
        || !loader.LoadBinaryFromMemory(&model, &err, &warn, bytes.data(), unsigned(bytes.size()))) {
        if (error)
            *error = err.empty() ? "not a glTF binary" : err;
        return nullptr;
    }
    auto mesh = std::make_shared<MeshData>();
    // Primitives that share their vertex accessors share their vertices.
    std::map<std::tuple<int, int, int>, uint32_t> shared;
    for (const tinygltf::Mesh& m : model.meshes) {
        for (const tinygltf::Primitive& p : m.primitives) {
            if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1)
                continue;
            auto pos = p.attributes.find("POSITION");
            AccessorView positions;
            if (pos == p.attributes.end() || !View(model, pos->second, 3, positions))
                continue;
            AccessorView normals, uvs;
            auto n = p.attributes.find("NORMAL");
            bool hasNormals
                = n != p.attributes.end() && View(model, n->second, 3, normals) && normals.count == positions.count;
            auto t = p.attributes.find("TEXCOORD_0");
            bool hasUvs = t != p.attributes.end() && View(model, t->second, 2, uvs) && uvs.count == positions.count;
            auto key = std::make_tuple(pos->second, hasNormals ? n->second : -1, hasUvs ? t->second : -1);
            auto known = shared.find(key);
            if (known == shared.end() && positions.count > kMaxMeshVertices - mesh->positions.size())
                return Fail(error, "more than " + std::to_string(kMaxMeshVertices) + " vertices");
            uint32_t baseVertex = known != shared.end() ? known->second : uint32_t(mesh->positions.size());
            if (known == shared.end())
                shared.emplace(key, baseVertex);
            for (size_t i = 0; known == shared.end() && i < positions.count; ++i) {
                mesh->positions.emplace_back(
                    positions.Component(i, 0), positions.Component(i, 1), positions.Component(i, 2));
                if (hasNormals)
                    mesh->normals.emplace_back(
                        normals.Component(i, 0), normals.Component(i, 1), normals.Component(i, 2));
                if (hasUvs)
                    mesh->uvs.emplace_back(uvs.Component(i, 0), uvs.Component(i, 1));
            }
            SubMesh sub;
            sub.indexStart = uint32_t(mesh->indices.size());
            sub.material = p.material;
            AccessorView indices;
            if (p.indices >= 0 && !View(model, p.indices, 1, indices))
                continue;
            if ((p.indices >= 0 ? indices.count : positions.count) > kMaxMeshIndices - mesh->indices.size())
                return Fail(error, "more than " + std::to_string(kMaxMeshIndices) + " indices");
            if (p.indices >= 0) {
                for (size_t i = 0; i < indices.count; ++i) {
                    double v = indices.Component(i, 0);
                    if (v < 0 || size_t(v) >= positions.count) {
                        if (error)
                            *error = "index out of range";
                        return nullptr;
                    }
                    mesh->indices.push_back(baseVertex + uint32_t(v));
                }
            } else {
                for (size_t i = 0; i < positions.count; ++i)
                    mesh->indices.push_back(baseVertex + uint32_t(i));
            }
            sub.indexCount = uint32_t(mesh->indices.size()) - sub.indexStart;
            mesh->subMeshes.push_back(sub);
        }
    }
    // Normals and uvs are kept only when every vertex has them.
    if (mesh->normals.size() != mesh->positions.size())
        mesh->normals.clear();
    if (mesh->uvs.size() != mesh->positions.size())
        mesh->uvs.clear();
    if (mesh->subMeshes.empty()) {
        if (error)
            *error = "no triangle mesh";
        return nullptr;
    }
    return mesh;
}

} // namespace

std::shared_ptr<MeshData> BuiltinMesh(std::string_view name)
{
    auto mesh = std::make_shared<MeshData>();
    mesh->SetName(std::string(name));
    if (name == "Quad") {
        mesh->positions = { { -0.5f, -0.5f, 0 }, { 0.5f, -0.5f, 0 }, { 0.5f, 0.5f, 0 }, { -0.5f, 0.5f, 0 } };
        mesh->normals.assign(4, { 0, 0, -1 });
        mesh->uvs = { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } };
        mesh->indices = { 0, 2, 1, 0, 3, 2 };
    } else if (name == "Cube") {
        const glm::vec3 normals[6]
            = { { 1, 0, 0 }, { -1, 0, 0 }, { 0, 1, 0 }, { 0, -1, 0 }, { 0, 0, 1 }, { 0, 0, -1 } };
        for (const glm::vec3& nrm : normals) {
            glm::vec3 u = std::abs(nrm.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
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
    mesh->subMeshes.push_back({ 0, uint32_t(mesh->indices.size()), -1 });
    return mesh;
}

std::shared_ptr<Texture2D> LoadTexture(std::span<const uint8_t> bytes)
{
    auto texture = std::make_shared<Texture2D>();
    if (!engine::DecodeImageRGBA(bytes, texture->width, texture->height, texture->rgba))
        return nullptr;
    return texture;
}

} // namespace services
