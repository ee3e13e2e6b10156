/*
 * Creates one EGL display and OpenGL ES context for the whole process and answers questions about
 * its extensions. Get runs Init on the first call, and later calls return that first result,
 * whether a context or null. Init chooses a display, creates the context, makes it current with no
 * surface, and only then reads the GL strings that HasExtension searches. A failure at any step
 * goes back to Get as text, which is logged and kept for LastError.
 */
#include "GLContext.h"

#include "engine/Log.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <cstring>
#include <memory>

namespace engine {

namespace {
std::string g_LastError;

// Matches whole space-separated names, since strstr alone also hits longer ones. Searching "GL_a"
// in "GL_a_b GL_a" rejects the first hit, which is followed by '_', and accepts the second.
bool HasToken(const char* list, const char* name)
{
    // eglQueryString returns null for EGL_NO_DISPLAY where client extensions are not supported;
    // that counts as having none.
    if (!list)
        return false;
    size_t n = std::strlen(name);
    for (const char* p = std::strstr(list, name); p; p = std::strstr(p + 1, name))
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0'))
            return true;
    return false;
}
} // namespace

GLContext* GLContext::Get()
{
    static std::unique_ptr<GLContext> s_Context;
    // Set before Init runs, so a failed start is neither retried nor logged again.
    static bool s_Tried = false;
    if (!s_Tried) {
        s_Tried = true;
        // The constructor is private, so std::make_unique could not call it.
        auto context = std::unique_ptr<GLContext>(new GLContext());
        std::string error;
        if (context->Init(error))
            s_Context = std::move(context);
        else {
            g_LastError = error;
            LogError("EGL: " + error);
        }
    }
    return s_Context.get();
}

// Filled by a failed first Get, so it tells nothing before Get has run.
const std::string& GLContext::LastError()
{
    return g_LastError;
}

bool GLContext::Init(std::string& error)
{
    EGLDisplay display = EGL_NO_DISPLAY;
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (HasToken(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        // Extension functions are not sure to be exported by the EGL library, so the address is
        // asked for at run time.
        auto getPlatformDisplay
            = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay)
            display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    }
    if (display == EGL_NO_DISPLAY)
        display = eglGetDisplay(EGL_DEFAULT_DISPLAY); // a device's own EGL
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        error = "cannot initialise a display";
        return false;
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        error = "OpenGL ES is not available";
        return false;
    }
    const EGLint configAttributes[] = { EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE };
    EGLConfig config = nullptr;
    EGLint configCount = 0;
    eglChooseConfig(display, configAttributes, &config, 1, &configCount);
    const EGLint contextAttributes[] = { EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE };
    // configCount stays 0 when nothing matches; the context is then requested without a config,
    // which is enough as no EGL surface is ever created here.
    EGLContext context
        = eglCreateContext(display, configCount > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        error = "cannot create an OpenGL ES 3.0 context";
        return false;
    }
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        error = "cannot make the context current without a surface";
        return false;
    }
    // Stored only after every step has succeeded.
    m_Display = display;
    m_Context = context;
    // glGetString needs a current context, so this must follow eglMakeCurrent. It may return null,
    // which std::string must not be given.
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    m_Extensions = extensions ? extensions : "";
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    m_Renderer = renderer ? renderer : "";
    // Reads m_Extensions, so it has to come after that is filled.
    m_HalfFloatTargets = HasExtension("GL_EXT_color_buffer_half_float") || HasExtension("GL_EXT_color_buffer_float");
    return true;
}

bool GLContext::HasExtension(const char* name) const
{
    return HasToken(m_Extensions.c_str(), name);
}

} // namespace engine
