// libFuzzer target: a glTF binary as a package entry could hold it.

#include "services/MeshLoader.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string error;
    std::shared_ptr<services::MeshData> mesh = services::LoadGlbMesh(std::span(data, size), &error);
    if (mesh) {
        // Every index names a vertex of the mesh.
        for (uint32_t index : mesh->indices)
            if (index >= mesh->positions.size())
                __builtin_trap();
    }
    return 0;
}
