/*
 * Turns GLSL pass sources into GL programs on demand and gives property names integer ids. The
 * constructor scans the sources for uniforms; GetProgram later compiles one variant per pass and
 * set of enabled keywords, caches it and lists its active uniforms under the ids PropertyToID
 * hands out, so values can be matched by number and not by string. Building a program needs a GL
 * context, while ids and declared properties do not.
 */
#include "Shader.h"

#include "GLContext.h"
#include "ShaderLibrary.h"

#include "engine/Log.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <unordered_map>

namespace engine {

namespace {

// Reads "uniform <type> <name>;" declarations of a GLSL source; a name met before is skipped.
void DeclareProperties(std::string_view source, std::vector<ShaderProperty>& out)
{
    static constexpr std::string_view kUniform = "uniform ";
    for (size_t at = source.find(kUniform); at != std::string_view::npos; at = source.find(kUniform, at + 1)) {
        // The word must start a line or follow a blank, so a longer identifier ending in it is not
        // taken.
        if (at > 0 && source[at - 1] != '\n' && source[at - 1] != ' ' && source[at - 1] != '\t')
            continue;
        size_t typeBegin = at + kUniform.size();
        size_t typeEnd = source.find(' ', typeBegin);
        if (typeEnd == std::string_view::npos)
            return;
        std::string_view type = source.substr(typeBegin, typeEnd - typeBegin);
        size_t nameBegin = source.find_first_not_of(' ', typeEnd);
        // Stopping at the bracket drops an array size: uniform vec4 _Points[8]; gives _Points.
        size_t nameEnd = source.find_first_of(" ;[", nameBegin);
        if (nameBegin == std::string_view::npos || nameEnd == std::string_view::npos)
            return;
        std::string_view name = source.substr(nameBegin, nameEnd - nameBegin);
        if (name.substr(0, 2) == "u_")
            continue;
        ShaderPropertyType kind;
        if (type == "float")
            kind = ShaderPropertyType::Float;
        else if (type == "int")
            kind = ShaderPropertyType::Int;
        else if (type.substr(0, 3) == "vec")
            kind = ShaderPropertyType::Vector;
        else if (type.substr(0, 7) == "sampler")
            kind = ShaderPropertyType::Texture;
        else
            continue;
        // The constructor reads a pass's vertex source first, so its type wins when both stages
        // declare the name.
        if (std::none_of(out.begin(), out.end(), [&](const ShaderProperty& p) { return p.name == name; }))
            out.push_back({ std::string(name), kind });
    }
}
// An id is the index of its name in names; entries are only added, so an id stays good for the
// life of the process.
struct PropertyTable {
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;
};
PropertyTable& Properties()
{
    static PropertyTable s_Table;
    return s_Table;
}

unsigned Compile(GLenum type, const std::string& source, std::string& log)
{
    unsigned shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buffer[2048] = {};
        glGetShaderInfoLog(shader, sizeof(buffer) - 1, nullptr, buffer);
        log = buffer;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
} // namespace

// Ids count up from 0 in the order names are first asked for, so they can differ between runs and
// should not be saved.
int PropertyToID(std::string_view name)
{
    auto& table = Properties();
    auto it = table.ids.find(std::string(name));
    if (it != table.ids.end())
        return it->second;
    int id = static_cast<int>(table.names.size());
    table.names.emplace_back(name);
    table.ids.emplace(std::string(name), id);
    return id;
}

const std::string& PropertyName(int id)
{
    static const std::string s_None;
    auto& table = Properties();
    // The reference points into a growing vector: copy the string if new names may be added while
    // it is held.
    return id >= 0 && static_cast<size_t>(id) < table.names.size() ? table.names[static_cast<size_t>(id)] : s_None;
}

Shader::Shader(std::string name, std::vector<ShaderPass> passes, int renderQueue)
    : m_Name(std::move(name))
    , m_Passes(std::move(passes))
    , m_RenderQueue(renderQueue)
{
    for (ShaderPass& pass : m_Passes) {
        pass.lightModeId = PropertyToID(pass.lightMode);
        DeclareProperties(pass.vertex, m_Properties);
        DeclareProperties(pass.fragment, m_Properties);
    }
}

bool Shader::HasProperty(std::string_view name, ShaderPropertyType type) const
{
    return std::any_of(m_Properties.begin(), m_Properties.end(),
        [&](const ShaderProperty& p) { return p.type == type && p.name == name; });
}

int ForwardLightModeId()
{
    static const int s_Id = PropertyToID("Forward");
    return s_Id;
}

int ShadowCasterLightModeId()
{
    static const int s_Id = PropertyToID("ShadowCaster");
    return s_Id;
}

Shader::~Shader()
{
    for (auto& [key, program] : m_Programs)
        if (program.program)
            glDeleteProgram(program.program);
}

std::shared_ptr<Shader> Shader::Find(std::string_view name)
{
    auto shader = ShaderLibrary::Find(name);
    if (!shader)
        LogError("Shader not found: " + std::string(name));
    return shader;
}

// Passes are tried in order and either the name or the light mode may match, so the first pass
// wins when several do.
int Shader::FindPass(std::string_view name) const
{
    for (size_t i = 0; i < m_Passes.size(); ++i)
        if (m_Passes[i].name == name || m_Passes[i].lightMode == name)
            return static_cast<int>(i);
    return -1;
}

const Shader::Program* Shader::GetProgram(size_t pass, const std::vector<std::string>& enabledKeywords)
{
    // Checked before the cache, so a call without a context is not remembered as a failed build
    // and a later one can succeed.
    if (pass >= m_Passes.size() || !GLContext::Get())
        return nullptr;
    const ShaderPass& p = m_Passes[pass];
    std::string defines;
    // Walks the pass's own keywords and not the caller's, so the order of enabledKeywords does not
    // change the key and undeclared keywords are ignored: enabling B and A for a pass that lists
    // A, B defines A, then B.
    for (const auto& k : p.keywords)
        if (std::find(enabledKeywords.begin(), enabledKeywords.end(), k) != enabledKeywords.end())
            defines += "#define " + k + " 1\n";
    auto key = std::make_pair(pass, defines);
    auto it = m_Programs.find(key);
    if (it != m_Programs.end())
        return it->second.program ? &it->second : nullptr;

    Program& program = m_Programs[key]; // a failed build stays cached as 0 and is not retried
    // GLSL ES wants #version on the first line, so it goes ahead of the defines, and pass sources
    // must not bring their own.
    const std::string header = "#version 300 es\nprecision highp float;\n" + defines;
    std::string log;
    unsigned vs = Compile(GL_VERTEX_SHADER, header + p.vertex, log);
    unsigned fs = vs ? Compile(GL_FRAGMENT_SHADER, header + p.fragment, log) : 0;
    if (!vs || !fs) {
        if (vs)
            glDeleteShader(vs);
        LogError("Shader compile failed: " + m_Name + " " + p.name + ": " + log);
        return nullptr;
    }
    unsigned prog = glCreateProgram();
    glAttachShader(prog, vs);
    glAttachShader(prog, fs);
    glLinkProgram(prog);
    // An attached shader is only flagged for deletion here; it goes with the program that holds
    // it.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(prog, GL_LINK_STATUS, &ok);
    if (!ok) {
        char buffer[2048] = {};
        glGetProgramInfoLog(prog, sizeof(buffer) - 1, nullptr, buffer);
        LogError("Shader link failed: " + m_Name + " " + p.name + ": " + buffer);
        glDeleteProgram(prog);
        return nullptr;
    }
    // Set only after a successful link; until then the cached entry reads 0, which later calls
    // answer with null.
    program.program = prog;
    GLint count = 0;
    glGetProgramiv(prog, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[256] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(prog, static_cast<GLuint>(i), sizeof(name) - 1, nullptr, &size, &type, name);
        int location = glGetUniformLocation(prog, name);
        // Members of uniform blocks, for one, have no location.
        if (location < 0)
            continue;
        std::string n = name;
        const std::string suffix = "_TexelSize";
        // For _MainTex_TexelSize this becomes the id of _MainTex; -1 marks a uniform without that
        // suffix.
        int textureId = -1;
        if (n.size() > suffix.size() && n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0)
            textureId = PropertyToID(n.substr(0, n.size() - suffix.size()));
        program.uniforms.push_back({ n, location, type, PropertyToID(n), textureId });
    }
    return &program;
}

} // namespace engine
