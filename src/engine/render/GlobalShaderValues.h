#pragma once
// Global shader values by property id: floats and textures that shaders read when a material has
// no value of that name. A pooled target bound here reads as black once its loan ends.

#include "Texture.h"

#include <memory>
#include <unordered_map>

namespace engine {

class GlobalShaderValues {
public:
    void SetFloat(int id, float value) { m_Floats[id] = value; }
    float GetFloat(int id) const;
    const float* FindFloat(int id) const;

    void SetTexture(int id, std::shared_ptr<Texture> texture);
    // A render target; a pooled one is remembered with its loan's generation.
    void SetTarget(int id, const std::shared_ptr<RenderTexture>& target);
    Texture* ResolveTexture(int id) const;

private:
    std::unordered_map<int, float> m_Floats;
    struct GlobalTexture {
        std::shared_ptr<Texture> texture;
        std::shared_ptr<RenderTexture> target; // set for pooled targets, checked by generation
        uint64_t generation = 0;
    };
    std::unordered_map<int, GlobalTexture> m_Textures;
};

} // namespace engine
