/*
 * Holds the adjustable values of the outline pass with their defaults and registers them with the
 * volume component base. The pass copies them at each setup.
 */
#pragma once
// Volume settings of the outline highlighting.

#include "engine/render/RenderTypes.h"
#include "engine/render/Volume.h"

namespace modelgen {

class PipeHighlightingSystem : public engine::VolumeComponent {
public:
    PipeHighlightingSystem()
    {
        // A new setting has to be listed here as well as declared below.
        AddParameters({ &BlurMinSpread, &BlurSpread, &Iterations, &DownsampleFactor, &ColorFactor, &IsSwitchNormalState,
            &OutLineWidth });
    }

    engine::VolumeParameter<float> BlurMinSpread { 0.65f };
    engine::VolumeParameter<float> BlurSpread { 0.25f };
    // The pass raises zero or negative values of this and the next setting to 1.
    engine::VolumeParameter<int> Iterations { 2 };
    engine::VolumeParameter<int> DownsampleFactor { 4 };
    engine::VolumeParameter<engine::Color> ColorFactor { engine::Colors::Green };
    engine::VolumeParameter<bool> IsSwitchNormalState { false };
    engine::VolumeParameter<float> OutLineWidth { 1.1f };

    bool IsActive() const override { return true; }
    bool IsTileCompatible() const override { return false; }
};

} // namespace modelgen
