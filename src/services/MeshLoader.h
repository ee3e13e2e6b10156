#pragma once
// Meshes from glTF 2.0 binaries (.glb) and a few built-in primitives, as plain mesh data.

#include "Asset.h"

#include <memory>
#include <span>
#include <string>

namespace services {

// What one file may make: a file of outside origin can reuse one accessor many times.
constexpr size_t kMaxMeshVertices = size_t(1) << 23;
constexpr size_t kMaxMeshIndices = size_t(1) << 25;

// Every triangle primitive of every mesh of the file, one sub-mesh each, in file order; node
// transforms are not applied. None (with the reason in error) when the file cannot be read or
// makes more than the vertices and indices above.
std::shared_ptr<MeshData> LoadGlbMesh(std::span<const uint8_t> bytes, std::string* error);

// "Cube" (unit cube centred on the origin) and "Quad" (unit square in the xy plane, facing -z).
std::shared_ptr<MeshData> BuiltinMesh(std::string_view name);

// PNG (or any format stb_image reads) as RGBA; none when it cannot be decoded.
std::shared_ptr<Texture2D> LoadTexture(std::span<const uint8_t> bytes);

} // namespace services
