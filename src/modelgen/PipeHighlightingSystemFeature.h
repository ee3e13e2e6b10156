#pragma once
// Adds the outline highlighting pass after the camera finished all rendering.

#include "PipeHighlightingSystemRenderPass.h"

#include <memory>

namespace modelgen {

class PipeHighlightingSystemFeature : public engine::ScriptableRendererFeature {
public:
    void Create() override;
    void AddRenderPasses(engine::ScriptableRenderer& renderer, engine::RenderingData& renderingData) override;

    std::unique_ptr<PipeHighlightingSystemRenderPass> m_HighlightingSystemPass;
};

} // namespace modelgen
