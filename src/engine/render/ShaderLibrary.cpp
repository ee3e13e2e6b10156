/*
 * Pairs GLSL sources held as string constants into passes with their render state and hands out
 * the finished shaders by name. The first lookup builds the whole table; later lookups only search
 * it, so callers asking for the same name share one Shader object. Two helpers fill in the common
 * pass fields, and the builder then adjusts blending, culling and depth on its local copies.
 * Vertex outputs and fragment inputs meet by name, so renaming or retyping a "v_" variable in one
 * string means changing each string it is paired with.
 */
#include "ShaderLibrary.h"

#include "Shader.h"

#include <map>
#include <string>

namespace engine {

namespace {

// The inverse transpose keeps normals perpendicular to surfaces under uneven scale: with a scale
// of (2, 1, 1) the normal's x is multiplied by 0.5, not 2. The result is not unit length, so the
// lit fragments normalise it again after interpolation. "v_Along" stays within 0 to 1 only for
// meshes whose own z runs from -0.5 to 0.5.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec4 a_Tangent;
layout(location = 3) in vec2 a_UV;
layout(location = 4) in vec4 a_Color;
uniform mat4 u_Model;
uniform mat4 u_ViewProj;
uniform vec4 _BaseMap_ST;
out vec3 v_Normal;
out vec2 v_UV;
out vec4 v_Color;
out float v_Along; // along the mesh's own z axis, 0 to 1 over -0.5 to 0.5 (tunnel segments)
void main() {
    v_Normal = transpose(inverse(mat3(u_Model))) * a_Normal;
    v_UV = a_UV * _BaseMap_ST.xy + _BaseMap_ST.zw;
    v_Color = a_Color;
    v_Along = a_Position.z + 0.5;
    gl_Position = u_ViewProj * (u_Model * vec4(a_Position, 1.0));
}
)";

// Alpha counts only when "_Surface" is above 0.5: a base alpha of 0.4 comes out as 0.4 then, and
// as 1.0 otherwise. The premultiply step comes after lighting and emission, so the glow fades with
// the surface too; at alpha 1 it changes nothing.
const char* kLitFragment = R"(
in vec3 v_Normal;
in vec2 v_UV;
in vec4 v_Color;
uniform sampler2D _BaseMap;
uniform vec4 _Color;
uniform vec4 _EmissionColor;
uniform float _Surface;
uniform vec3 u_LightDir;
uniform vec3 u_LightColor;
uniform vec3 u_Ambient;
out vec4 o_Color;
void main() {
    vec4 base = texture(_BaseMap, v_UV) * _Color;
    float ndl = max(dot(normalize(v_Normal), u_LightDir), 0.0);
    vec3 rgb = base.rgb * (u_Ambient + u_LightColor * ndl) + _EmissionColor.rgb;
    float a = _Surface > 0.5 ? base.a : 1.0;
#ifdef _ALPHAPREMULTIPLY_ON
    rgb *= a;
#endif
    o_Color = vec4(rgb, a);
}
)";

// Lit diffuse, blended by the main colour's alpha (see-through models).
const char* kTransparentDiffuseFragment = R"(
in vec3 v_Normal;
in vec2 v_UV;
in vec4 v_Color;
uniform sampler2D _BaseMap;
uniform vec4 _Color;
uniform vec3 u_LightDir;
uniform vec3 u_LightColor;
uniform vec3 u_Ambient;
out vec4 o_Color;
void main() {
    vec4 base = texture(_BaseMap, v_UV) * _Color;
    float ndl = max(dot(normalize(v_Normal), u_LightDir), 0.0);
    o_Color = vec4(base.rgb * (u_Ambient + u_LightColor * ndl), base.a);
}
)";

// A see-through band around a tunnel part: "_Color_Add" (its alpha is the band's) over the base
// map, darkened by the occlusion channel of "_Tex_ORMH"; the normal map only tilts the light.
// The light counts on both faces, as a band is seen from outside and inside; the band shows
// through the rock around the tunnel part it encloses.
const char* kPredictBandFragment = R"(
in vec3 v_Normal;
in vec2 v_UV;
in vec4 v_Color;
uniform sampler2D _BaseMap;
uniform sampler2D _BumpMap;
uniform sampler2D _Tex_ORMH;
uniform vec4 _Color_Add;
uniform vec3 u_LightDir;
uniform vec3 u_LightColor;
uniform vec3 u_Ambient;
out vec4 o_Color;
void main() {
    vec4 base = texture(_BaseMap, v_UV) * _Color_Add;
    // An unset map samples black: no tilt, no occlusion.
    vec4 bumpTexel = texture(_BumpMap, v_UV);
    vec3 bump = dot(bumpTexel.rgb, vec3(1.0)) > 0.0 ? bumpTexel.xyz * 2.0 - 1.0 : vec3(0.0);
    vec3 normal = normalize(normalize(v_Normal) + 0.1 * bump);
    vec4 orm = texture(_Tex_ORMH, v_UV);
    float occlusion = dot(orm.rgb, vec3(1.0)) > 0.0 ? orm.r : 1.0;
    float ndl = abs(dot(normal, u_LightDir));
    o_Color = vec4(base.rgb * occlusion * (u_Ambient + u_LightColor * ndl), base.a);
}
)";

// Lit, with a darker joint ring every 100 tiles of "_BaseMap_ST" along u (lining segments). The
// share "_Alpha_Distance" of the length, counted from the face end (+z when
// "_Alpha_Direction_Bool" is 0, -z when 1), is not drawn.
const char* kSegmentFragment = R"(
in vec3 v_Normal;
in vec2 v_UV;
in vec4 v_Color;
in float v_Along;
uniform sampler2D _BaseMap;
uniform vec4 _Color;
uniform vec4 _EmissionColor;
uniform float _Alpha_Distance;
uniform float _Alpha_Direction_Bool;
uniform vec3 u_LightDir;
uniform vec3 u_LightColor;
uniform vec3 u_Ambient;
out vec4 o_Color;
void main() {
    float fromFace = _Alpha_Direction_Bool > 0.5 ? v_Along : 1.0 - v_Along;
    if (fromFace < _Alpha_Distance)
        discard;
    vec4 base = texture(_BaseMap, fract(v_UV)) * _Color;
    float ring = step(0.96, fract(v_UV.x / 100.0));
    base.rgb *= 1.0 - 0.35 * ring;
    float ndl = max(dot(normalize(v_Normal), u_LightDir), 0.0);
    o_Color = vec4(base.rgb * (u_Ambient + u_LightColor * ndl) + _EmissionColor.rgb, 1.0);
}
)";

// The faded share of a segment casts no shadow either.
const char* kSegmentDepthFragment = R"(
in float v_Along;
uniform float _Alpha_Distance;
uniform float _Alpha_Direction_Bool;
out vec4 o_Color;
void main() {
    float fromFace = _Alpha_Direction_Bool > 0.5 ? v_Along : 1.0 - v_Along;
    if (fromFace < _Alpha_Distance)
        discard;
    o_Color = vec4(0.0);
}
)";

// The lit shader of bridge models whose state colour comes from "_huanse": 0 not started (a red
// glow), 1 in progress (a blue glow), 2 finished (the plain material).
const char* kStateLitFragment = R"(
in vec3 v_Normal;
in vec2 v_UV;
in vec4 v_Color;
uniform sampler2D _BaseMap;
uniform vec4 _Color;
uniform vec4 _EmissionColor;
uniform float _huanse;
uniform vec3 u_LightDir;
uniform vec3 u_LightColor;
uniform vec3 u_Ambient;
out vec4 o_Color;
void main() {
    vec4 base = texture(_BaseMap, v_UV) * _Color;
    float ndl = max(dot(normalize(v_Normal), u_LightDir), 0.0);
    vec3 glow = _huanse < 0.5 ? vec3(0.39, 0.0, 0.0) : (_huanse < 1.5 ? vec3(0.0, 0.09, 0.435) : vec3(0.0));
    o_Color = vec4(base.rgb * (u_Ambient + u_LightColor * ndl) + _EmissionColor.rgb + glow, 1.0);
}
)";

// Only the depth from the vertex stage matters here; the colour is a constant. No texture is read,
// so cut-outs or alpha in the base map do not affect what is written.
const char* kDepthFragment = R"(
out vec4 o_Color;
void main() { o_Color = vec4(0.0); }
)";

// The one fragment here that uses the vertex colour. A mesh drawn with that attribute array
// disabled gets GL's current attribute value, (0, 0, 0, 1) unless set, and so comes out black.
const char* kUnlitFragment = R"(
in vec3 v_Normal;
in vec2 v_UV;
in vec4 v_Color;
uniform sampler2D _BaseMap;
uniform vec4 _Color;
out vec4 o_Color;
void main() { o_Color = texture(_BaseMap, v_UV) * _Color * v_Color; }
)";

// Alpha is written as 1 whatever "_Outline" holds in its own alpha, so that it can stand for
// coverage; kCompositeFragment compares and divides by such alphas.
const char* kStencilFragment = R"(
uniform vec4 _Outline;
out vec4 o_Color;
void main() { o_Color = vec4(_Outline.rgb, 1.0); }
)";

// Grows the silhouette by "_Expand" target pixels, away from the object's centre on screen.
const char* kExtendVertex = R"(
layout(location = 0) in vec3 a_Position;
uniform mat4 u_Model;
uniform mat4 u_ViewProj;
uniform vec2 u_TargetSize;
uniform float _Expand;
void main() {
    vec4 clip = u_ViewProj * (u_Model * vec4(a_Position, 1.0));
    vec4 centre = u_ViewProj * (u_Model * vec4(0.0, 0.0, 0.0, 1.0));
    vec2 d = clip.xy / clip.w - centre.xy / centre.w;
    if (dot(d, d) > 0.0)
        clip.xy += normalize(d) * _Expand * 2.0 / u_TargetSize * clip.w;
    gl_Position = clip;
}
)";

// Makes one triangle covering the whole target from the vertex index alone, with no attributes.
// Indices 0, 1, 2 give p = (0,0), (2,0), (0,2), hence positions (-1,-1), (3,-1), (-1,3). The parts
// beyond 1 are clipped, which leaves "v_UV" running from 0 to 1 across the target. The draw must
// be three vertices starting at index 0.
const char* kBlitVertex = R"(
out vec2 v_UV;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_UV = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kCopyFragment = R"(
in vec2 v_UV;
uniform sampler2D _MainTex;
out vec4 o_Color;
void main() { o_Color = texture(_MainTex, v_UV); }
)";

// Averages four diagonal taps; the weights add up to 1, so overall brightness is kept. The offset
// is in source texels: with "_OffsetScale" 1 and a source 200 texels wide, each tap lies 0.005 to
// the side in UV.
const char* kConeFragment = R"(
in vec2 v_UV;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform float _OffsetScale;
out vec4 o_Color;
void main() {
    vec2 o = _MainTex_TexelSize.xy * _OffsetScale;
    o_Color = 0.25 * (texture(_MainTex, v_UV + vec2(-o.x, -o.y)) + texture(_MainTex, v_UV + vec2(o.x, -o.y)) +
                      texture(_MainTex, v_UV + vec2(-o.x, o.y)) + texture(_MainTex, v_UV + vec2(o.x, o.y)));
}
)";

// The same four taps as kConeFragment, but spaced by "_Offset". At 0 all four fall on one point
// and the pass is a plain copy.
const char* kKawaseFragment = R"(
in vec2 v_UV;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform float _Offset;
out vec4 o_Color;
void main() {
    vec2 o = _MainTex_TexelSize.xy * _Offset;
    o_Color = 0.25 * (texture(_MainTex, v_UV + vec2(-o.x, -o.y)) + texture(_MainTex, v_UV + vec2(o.x, -o.y)) +
                      texture(_MainTex, v_UV + vec2(-o.x, o.y)) + texture(_MainTex, v_UV + vec2(o.x, o.y)));
}
)";

// Outline = processed mask outside the object's own mask, in the mask's colour.
const char* kCompositeFragment = R"(
in vec2 v_UV;
uniform sampler2D _MainTex;
uniform sampler2D _StencilTex;
uniform sampler2D _BlurTex;
out vec4 o_Color;
void main() {
    vec4 src = texture(_MainTex, v_UV);
    vec4 mask = texture(_StencilTex, v_UV);
    vec4 glow = texture(_BlurTex, v_UV);
    float k = clamp((glow.a - mask.a) * 2.0, 0.0, 1.0);
    vec3 colour = glow.a > 0.0 ? glow.rgb / glow.a : vec3(0.0);
    o_Color = vec4(mix(src.rgb, colour, k), src.a);
}
)";

// Fields not set here keep the ShaderPass defaults: back faces culled, depth tested and written,
// and blend factors 1 and 0, which overwrite the target. An empty light mode keeps the pass out of
// the camera queues. The sources are copied into the pass's strings.
ShaderPass MeshPass(std::string name, std::string lightMode, const char* vs, const char* fs)
{
    ShaderPass p;
    p.name = std::move(name);
    p.lightMode = std::move(lightMode);
    p.vertex = vs;
    p.fragment = fs;
    return p;
}

// The triangle lies at a fixed mid depth, so a LessEqual test could reject it against nearer
// geometry in the target; Always lets it through, and the depth already there is left unchanged.
// Blending stays at 1 and 0, so the output replaces what was there.
ShaderPass BlitPass(const char* fs)
{
    ShaderPass p = MeshPass("Blit", "", kBlitVertex, fs);
    p.cull = CullMode::Off;
    p.zTest = ZTest::Always;
    p.zWrite = false;
    return p;
}

// Find calls this once. The transparent comparator std::less<> lets the map be searched with a
// string_view without building a string.
std::map<std::string, std::shared_ptr<Shader>, std::less<>> Build()
{
    std::map<std::string, std::shared_ptr<Shader>, std::less<>> all;
    auto add = [&](std::string name, std::vector<ShaderPass> passes, int queue = 2000) {
        // Adding a name a second time replaces the earlier shader without notice, so names must be
        // unique.
        all[name] = std::make_shared<Shader>(name, std::move(passes), queue);
    };

    ShaderPass lit = MeshPass("ForwardLit", "Forward", kMeshVertex, kLitFragment);
    // One shader serves both opaque and see-through materials: the blend factors and depth writes
    // come from the material's properties, not from the fixed fields. The queue passed below stays
    // 2000 either way.
    lit.srcBlendProperty = "_SrcBlend";
    lit.dstBlendProperty = "_DstBlend";
    lit.zWriteProperty = "_ZWrite";
    lit.keywords = { "_ALPHAPREMULTIPLY_ON" };
    ShaderPass shadow = MeshPass("ShadowCaster", "ShadowCaster", kMeshVertex, kDepthFragment);
    add("Pipeline/Lit", { lit, shadow });

    ShaderPass segment = MeshPass("ForwardLit", "Forward", kMeshVertex, kSegmentFragment);
    // A separate depth fragment is needed because kDepthFragment never discards. Both segment
    // fragments must keep the same cut: with "_Alpha_Distance" 0.3 and direction 0, fragments with
    // "v_Along" above 0.7 are dropped from the picture and from the shadow alike.
    ShaderPass segmentShadow = MeshPass("ShadowCaster", "ShadowCaster", kMeshVertex, kSegmentDepthFragment);
    add("Scenic/TunnelSegment", { segment, segmentShadow });
    ShaderPass state = MeshPass("ForwardLit", "Forward", kMeshVertex, kStateLitFragment);
    // The initializer list copies its passes, so the shadow pass already given to "Pipeline/Lit"
    // can be reused here unchanged.
    add("Pipeline/BridgeStateLit", { state, shadow });

    ShaderPass transparent = MeshPass("ForwardLit", "Forward", kMeshVertex, kTransparentDiffuseFragment);
    // Straight alpha blending: a fragment of alpha 0.25 adds a quarter of its colour to three
    // quarters of the target's. The fragment must therefore not multiply its colour by alpha
    // itself.
    transparent.srcBlend = 5;
    transparent.dstBlend = 10;
    transparent.zWrite = false;
    add("Pipeline/TransparentDiffuse", { transparent }, 3000);

    ShaderPass band = MeshPass("ForwardLit", "Forward", kMeshVertex, kPredictBandFragment);
    band.srcBlend = 5;
    band.dstBlend = 10;
    band.zWrite = false;
    // Goes with the abs() in the fragment's light term, which lights back faces too. With no depth
    // test both walls of the band are blended: at alpha 0.5 each, a quarter of the background
    // remains visible through the two.
    band.cull = CullMode::Off;
    band.zTest = ZTest::Always; // drawn over the rock it encloses
    add("Scenic/PredictBand", { band }, 3000);

    ShaderPass unlit = MeshPass("Unlit", "Forward", kMeshVertex, kUnlitFragment);
    unlit.cull = CullMode::Off;
    // Blending follows the material as in "Pipeline/Lit", but no keyword is declared, so the
    // colour is never premultiplied by alpha here.
    unlit.srcBlendProperty = "_SrcBlend";
    unlit.dstBlendProperty = "_DstBlend";
    unlit.zWriteProperty = "_ZWrite";
    add("Pipeline/Unlit", { unlit });

    // Unlit and drawn over what is in front of it: marks on paths that run under the ground.
    ShaderPass overlay = MeshPass("Unlit", "Forward", kMeshVertex, kUnlitFragment);
    overlay.cull = CullMode::Off;
    // Fixed factors with no property names: unlike "Pipeline/Unlit", a material's "_SrcBlend",
    // "_DstBlend" and "_ZWrite" have no effect on this shader.
    overlay.srcBlend = 5;
    overlay.dstBlend = 10;
    overlay.zWrite = false;
    overlay.zTest = ZTest::Always;
    add("Pipeline/UnlitOverlay", { overlay }, 3000);

    ShaderPass stencil = MeshPass("StencilOpaque", "", kMeshVertex, kStencilFragment);
    // The whole silhouette is marked, including parts that lie behind other geometry.
    stencil.zTest = ZTest::Always;
    stencil.zWrite = false;
    add("Hidden/PipeHighlighted/StencilOpaque", { stencil });

    // In the vertex stage, pixels become clip units as "_Expand" * 2 / size: 3 pixels on a target
    // 600 wide are 0.01 when the push is purely sideways. Multiplying by clip.w cancels the later
    // perspective divide, so the width is the same at any distance.
    ShaderPass extend = MeshPass("Extend", "", kExtendVertex, kStencilFragment);
    extend.zTest = ZTest::Always;
    extend.zWrite = false;
    // Moving vertices on screen can reverse a triangle's winding, and culling would then leave
    // holes in the grown shape.
    extend.cull = CullMode::Off;
    add("Hidden/PipeHighlighted/Extend", { extend });

    add("Hidden/Blit", { BlitPass(kCopyFragment) });
    add("Hidden/Highlighted/Blur", { BlitPass(kConeFragment) });
    // Outside the object (mask alpha 0) a glow alpha of 0.25 mixes in half of the outline colour,
    // and 0.5 or more all of it; inside, where the mask alpha is 1, nothing is added. Dividing by
    // the glow's alpha restores a colour that blurring mixed with empty texels: (0.5, 0, 0, 0.5)
    // becomes full red. This relies on empty mask texels being zero in all channels.
    add("Hidden/Highlighted/Composite", { BlitPass(kCompositeFragment) });
    add("Hidden/BlurTexture", { BlitPass(kKawaseFragment) });
    return all;
}

} // namespace

// Returns null for an unknown name, so callers must test the result. The object is shared and not
// const: whatever is changed on it is seen by everyone using that shader.
std::shared_ptr<Shader> ShaderLibrary::Find(std::string_view name)
{
    // Initialised on the first call, once even if threads race to it. The table keeps a reference
    // to each shader until the program exits, so a shader outlives the callers that drop it.
    static const auto s_All = Build();
    auto it = s_All.find(name);
    return it == s_All.end() ? nullptr : it->second;
}

} // namespace engine
