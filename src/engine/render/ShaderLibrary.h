#pragma once
// Our shader library: every shader the system draws with, by name.
//   "Pipeline/Lit"      lit by the directional light: "_BaseMap", "_BaseMap_ST", "_Color",
//                       "_EmissionColor", "_Surface", blend "_SrcBlend"/"_DstBlend", "_ZWrite",
//                       keyword "_ALPHAPREMULTIPLY_ON"; passes "ForwardLit" and "ShadowCaster"
//   "Scenic/TunnelSegment"  lit tunnel segment: "_BaseMap", "_BaseMap_ST", "_Color", "_EmissionColor";
//                       a joint ring every 100 tiles along u
//   "Pipeline/BridgeStateLit"  lit, its state glow picked by the float "_huanse" (0, 1, 2)
//   "Pipeline/TransparentDiffuse"  lit diffuse blended by the alpha of "_BaseMap" times "_Color",
//                       no depth writes, queue 3000, no shadow pass
//   "Scenic/PredictBand"  see-through band: "_Color_Add" (with its alpha) times "_BaseMap", lit with
//                       "_BumpMap" and the occlusion of "_Tex_ORMH"; both faces, no depth test or writes,
//                       queue 3000
//   "Pipeline/Unlit"    base map times colour times vertex colour (also used by line renderers)
//   "Pipeline/UnlitOverlay"  as "Pipeline/Unlit", alpha blended over everything drawn before it (no
//                       depth test or writes), queue 3000
//   "Hidden/Blit"       copies "_MainTex"
//   "Hidden/PipeHighlighted/StencilOpaque", "Hidden/Highlighted/Blur",
//   "Hidden/PipeHighlighted/Extend", "Hidden/Highlighted/Composite"   outline highlighting
//   "Hidden/BlurTexture"  four-tap blur reading the global "_Offset" (tap distance in texels)

#include <memory>
#include <string_view>

namespace engine {

class Shader;

class ShaderLibrary {
public:
    // The shared instance of a library shader; none for an unknown name (not logged here).
    static std::shared_ptr<Shader> Find(std::string_view name);
};

} // namespace engine
