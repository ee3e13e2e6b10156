#pragma once
// Shaders of our own shader library, found by name. A shader has passes; each pass is a GLSL ES
// 3.00 program with its render state and the keywords it compiles variants for. Uniforms read
// material properties and global values by the same name ("_Color", "_BaseMap", "_BlurTex").

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Stable small integer per property name ("_StencilTex" -> id).
int PropertyToID(std::string_view name);
const std::string& PropertyName(int id);

enum class CullMode { Off, Back, Front };
enum class ZTest { LessEqual, Always };

struct ShaderPass {
    std::string name;
    std::string lightMode; // "Forward" passes draw in the camera queues; others only when asked
    std::string vertex; // GLSL ES 3.00 body, without #version
    std::string fragment;
    std::vector<std::string> keywords; // compiled as #define when the material enables them
    CullMode cull = CullMode::Back;
    ZTest zTest = ZTest::LessEqual;
    // Blend factors in the usual numbering (0 zero, 1 one, 2 dst colour, 5 src alpha, 10 one minus
    // src alpha, ...), either fixed or read from material properties when the names are set.
    int srcBlend = 1;
    int dstBlend = 0;
    std::string srcBlendProperty;
    std::string dstBlendProperty;
    bool zWrite = true;
    std::string zWriteProperty;
    int lightModeId = -1; // PropertyToID(lightMode), set by the shader
};

// Light modes the renderer tests per draw, by id.
int ForwardLightModeId();
int ShadowCasterLightModeId();

enum class ShaderPropertyType { Float, Int, Vector, Texture };

// A material property a shader reads: a uniform of its passes' sources (engine uniforms "u_..."
// excluded), known without compiling anything.
struct ShaderProperty {
    std::string name;
    ShaderPropertyType type;
};

class Shader {
public:
    Shader(std::string name, std::vector<ShaderPass> passes, int renderQueue = 2000);
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    // A shader of the library by name; none (logged) for an unknown name.
    static std::shared_ptr<Shader> Find(std::string_view name);

    const std::string& Name() const { return m_Name; }
    int RenderQueue() const { return m_RenderQueue; }
    size_t PassCount() const { return m_Passes.size(); }
    const ShaderPass& Pass(size_t index) const { return m_Passes[index]; }
    int FindPass(std::string_view name) const;

    // Declared properties in the order their passes first name them.
    const std::vector<ShaderProperty>& Properties() const { return m_Properties; }
    bool HasProperty(std::string_view name, ShaderPropertyType type) const;

    struct Uniform {
        std::string name;
        int location;
        unsigned type;
        int id; // PropertyToID(name)
        int textureId; // for "<tex>_TexelSize": the id of <tex>, else -1
    };
    struct Program {
        unsigned program = 0;
        std::vector<Uniform> uniforms;
    };
    // The program of a pass for the given enabled keywords; null when it fails to build (logged).
    const Program* GetProgram(size_t pass, const std::vector<std::string>& enabledKeywords);

private:
    std::string m_Name;
    std::vector<ShaderPass> m_Passes;
    std::vector<ShaderProperty> m_Properties;
    int m_RenderQueue;
    std::map<std::pair<size_t, std::string>, Program> m_Programs;
};

} // namespace engine
