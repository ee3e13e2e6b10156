#pragma once
// The process-wide OpenGL ES 3.0 context, made current on the main thread without any window
// (EGL's surfaceless platform; rendering goes to framebuffer objects only).

#include <string>

namespace engine {

class GLContext {
public:
    // The context, created on first use; none when EGL or GLES 3.0 is unavailable (the reason is
    // logged once and kept in LastError()).
    static GLContext* Get();
    static const std::string& LastError();

    bool HasExtension(const char* name) const;
    // Half-float colour targets need EXT_color_buffer_half_float (or _float) on GLES 3.0.
    bool SupportsHalfFloatTargets() const { return m_HalfFloatTargets; }
    const std::string& RendererName() const { return m_Renderer; }

private:
    GLContext() = default;
    bool Init(std::string& error);

    void* m_Display = nullptr;
    void* m_Context = nullptr;
    std::string m_Extensions;
    std::string m_Renderer;
    bool m_HalfFloatTargets = false;
};

} // namespace engine
