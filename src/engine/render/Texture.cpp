/*
 * Holds CPU images and GPU render targets behind one texture base, creating GL objects only when a
 * GL name or framebuffer is first asked for. Texture2D keeps RGBA bytes with the bottom row first,
 * as GL expects, and uploads them while its dirty flag is set. RenderTexture allocates its storage
 * on first use, and the pool lends such targets out, reuses matching ones and drops those left
 * idle. The GL calls need a current context, and they leave their texture or framebuffer bound, so
 * callers must not count on earlier bindings.
 */
#include "Texture.h"

#include "GLContext.h"

#include "engine/Log.h"

#include <GLES3/gl3.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Clamping comes first because a value outside 0 to 1 would wrap in the byte: 1.7 gives 255, and
// 0.5 gives 127.5, rounded to 128.
uint8_t ToByte(float v)
{
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
} // namespace

Texture::~Texture()
{
    if (m_Texture)
        glDeleteTextures(1, &m_Texture);
}

// Only records the mode, so it works before the GL texture exists; ApplyFilter sends it later.
void Texture::SetFilterMode(FilterMode mode)
{
    m_Filter = mode;
    m_FilterDirty = true;
}

void Texture::ApplyFilter()
{
    // With no texture yet the flag stays set, so the settings are applied once there is one.
    if (!m_FilterDirty || !m_Texture)
        return;
    GLint f = m_Filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    glBindTexture(GL_TEXTURE_2D, m_Texture);
    // GL's default minifying filter expects mipmaps. Only level 0 is ever filled here, so without
    // this call the texture would be incomplete and sample black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    GLint wrap = m_Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    m_FilterDirty = false;
}

Texture2D::Texture2D(int width, int height, const Color& fill)
{
    m_Repeat = true;
    m_Width = std::max(1, width);
    m_Height = std::max(1, height);
    m_Pixels.resize(static_cast<size_t>(m_Width) * m_Height * 4);
    for (size_t i = 0; i < m_Pixels.size(); i += 4) {
        m_Pixels[i] = ToByte(fill.x);
        m_Pixels[i + 1] = ToByte(fill.y);
        m_Pixels[i + 2] = ToByte(fill.z);
        m_Pixels[i + 3] = ToByte(fill.w);
    }
}

// Flips the rows into GL order: for a height of 3, row 0 is taken from source row 2. Bad input
// never gives null but a texture with the default fill, its sizes raised to at least 1.
std::shared_ptr<Texture2D> Texture2D::FromRGBA(int width, int height, const uint8_t* rgba)
{
    auto texture = std::make_shared<Texture2D>(width, height);
    if (width <= 0 || height <= 0 || !rgba)
        return texture;
    size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) // file rows run top to bottom
        std::copy_n(rgba + row * (height - 1 - y), row, texture->m_Pixels.begin() + row * y);
    return texture;
}

std::shared_ptr<Texture2D> Texture2D::LoadPNG(const std::string& path)
{
    int w = 0, h = 0, n = 0;
    // Asking for 4 channels makes stb expand any image to RGBA, which FromRGBA needs; n receives
    // the file's own channel count and is not used.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) {
        LogError("Texture load failed: " + path);
        return nullptr;
    }
    auto texture = FromRGBA(w, h, data);
    stbi_image_free(data);
    return texture;
}

// One instance shared by all callers, as with BlackTexture: a pixel set on it changes for
// everyone.
const std::shared_ptr<Texture2D>& Texture2D::WhiteTexture()
{
    static auto s_White = std::make_shared<Texture2D>(1, 1, Colors::White);
    return s_White;
}

const std::shared_ptr<Texture2D>& Texture2D::BlackTexture()
{
    static auto s_Black = std::make_shared<Texture2D>(1, 1, Colors::Black);
    return s_Black;
}

// Coordinates outside the image are ignored here, while GetPixel clamps them to the nearest edge.
// Row 0 is the bottom.
void Texture2D::SetPixel(int x, int y, const Color& color)
{
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height)
        return;
    size_t i = (static_cast<size_t>(y) * m_Width + x) * 4;
    m_Pixels[i] = ToByte(color.x);
    m_Pixels[i + 1] = ToByte(color.y);
    m_Pixels[i + 2] = ToByte(color.z);
    m_Pixels[i + 3] = ToByte(color.w);
}

Color Texture2D::GetPixel(int x, int y) const
{
    x = std::clamp(x, 0, m_Width - 1);
    y = std::clamp(y, 0, m_Height - 1);
    size_t i = (static_cast<size_t>(y) * m_Width + x) * 4;
    return Color(m_Pixels[i], m_Pixels[i + 1], m_Pixels[i + 2], m_Pixels[i + 3]) / 255.0f;
}

// Creates the texture on first use and sends pixels only while the caller's flag is set, then
// clears that flag. False means there is no GL context; the flag is kept, so a later call can
// still upload.
bool Texture::UploadImage(bool& dirty, int internalFormat, unsigned format, const void* pixels)
{
    if (!GLContext::Get())
        return false;
    if (!m_Texture) {
        glGenTextures(1, &m_Texture);
        m_FilterDirty = true;
    }
    if (dirty) {
        glBindTexture(GL_TEXTURE_2D, m_Texture);
        // Rows are tightly packed. GL's default alignment of 4 would misread formats whose row
        // length is not a multiple of 4 bytes.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, m_Width, m_Height, 0, format, GL_UNSIGNED_BYTE, pixels);
        dirty = false;
    }
    return true;
}

unsigned Texture2D::GLName()
{
    if (!UploadImage(m_Dirty, GL_RGBA8, GL_RGBA, m_Pixels.data()))
        return 0;
    ApplyFilter();
    return m_Texture;
}

RenderTexture::RenderTexture(const RenderTextureDescriptor& desc)
    : m_Desc(desc)
{
    m_Desc.width = std::max(1, desc.width);
    m_Desc.height = std::max(1, desc.height);
    m_Width = m_Desc.width;
    m_Height = m_Desc.height;
    m_Actual = m_Desc.colorFormat;
}

// Frees only the framebuffer and depth buffer; the colour texture is deleted by the base
// destructor, which runs afterwards.
RenderTexture::~RenderTexture()
{
    if (m_Framebuffer)
        glDeleteFramebuffers(1, &m_Framebuffer);
    if (m_Depth)
        glDeleteRenderbuffers(1, &m_Depth);
}

bool RenderTexture::Create()
{
    GLContext* context = GLContext::Get();
    // A missing context is not recorded as a failure, so creation is tried again at the next use.
    if (!context || m_Failed)
        return false;
    if (m_Actual == RenderTextureFormat::ARGBHalf && !context->SupportsHalfFloatTargets())
        m_Actual = RenderTextureFormat::ARGB32;
    glGenTextures(1, &m_Texture);
    glBindTexture(GL_TEXTURE_2D, m_Texture);
    if (m_Actual == RenderTextureFormat::ARGBHalf)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, m_Width, m_Height, 0, GL_RGBA, GL_HALF_FLOAT, nullptr);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, m_Width, m_Height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    m_FilterDirty = true;
    ApplyFilter();
    glGenFramebuffers(1, &m_Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_Texture, 0);
    if (m_Desc.depthBufferBits > 0) {
        glGenRenderbuffers(1, &m_Depth);
        glBindRenderbuffer(GL_RENDERBUFFER, m_Depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, m_Width, m_Height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_Depth);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        LogError("Render target incomplete");
        // nothing may draw into or sample the half-made target: free it and do not try again
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &m_Framebuffer);
        glDeleteTextures(1, &m_Texture);
        if (m_Depth)
            glDeleteRenderbuffers(1, &m_Depth);
        // Zeroed names keep the destructors from deleting the objects again, and m_Failed stops
        // GLName and Framebuffer from retrying at each call.
        m_Framebuffer = m_Texture = m_Depth = 0;
        m_Failed = true;
        return false;
    }
    return true;
}

unsigned RenderTexture::GLName()
{
    if (!m_Framebuffer && !Create())
        return 0;
    ApplyFilter();
    return m_Texture;
}

unsigned RenderTexture::Framebuffer()
{
    if (!m_Framebuffer && !Create())
        return 0;
    return m_Framebuffer;
}

// Returns rows top to bottom, the reverse of GL's order, as PNG writing needs. If the target
// cannot be created the result still has full size but is all zeros. Half-float values are clamped
// to 0 to 1, so brighter ones are cut to 255.
std::vector<uint8_t> RenderTexture::ReadPixels()
{
    std::vector<uint8_t> rgba(static_cast<size_t>(m_Width) * m_Height * 4);
    unsigned fb = Framebuffer();
    if (!fb)
        return rgba;
    glBindFramebuffer(GL_FRAMEBUFFER, fb);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<uint8_t> bottomUp(rgba.size());
    if (m_Actual == RenderTextureFormat::ARGBHalf) { // float targets read back as floats only
        std::vector<float> values(rgba.size());
        glReadPixels(0, 0, m_Width, m_Height, GL_RGBA, GL_FLOAT, values.data());
        for (size_t i = 0; i < values.size(); ++i)
            bottomUp[i] = ToByte(values[i]);
    } else
        glReadPixels(0, 0, m_Width, m_Height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    size_t row = static_cast<size_t>(m_Width) * 4;
    for (int y = 0; y < m_Height; ++y)
        std::copy_n(bottomUp.begin() + row * (m_Height - 1 - y), row, rgba.begin() + row * y);
    return rgba;
}

bool RenderTexture::WritePNG(const std::string& path)
{
    return engine::WritePNG(path, m_Width, m_Height, ReadPixels());
}

// Lends a free target whose descriptor matches exactly, or makes a new one. Sizes are clamped
// first because stored descriptors are clamped too; a width of 0 would otherwise never match. A
// reused target still holds its previous contents, so the borrower must clear or overwrite it.
std::shared_ptr<RenderTexture> RenderTexturePool::Get(const RenderTextureDescriptor& desc, FilterMode filter)
{
    RenderTextureDescriptor wanted = desc;
    wanted.width = std::max(1, desc.width);
    wanted.height = std::max(1, desc.height);
    for (const auto& t : m_All) {
        const auto& d = t->Descriptor();
        if (!t->m_Loaned && d.width == wanted.width && d.height == wanted.height
            && d.depthBufferBits == wanted.depthBufferBits && d.colorFormat == wanted.colorFormat) {
            t->m_Loaned = true;
            // The count changes on loan and on release, so a kept pointer can be recognised as
            // outdated: 1 when new, 2 once released, 3 when lent again.
            ++t->m_Generation;
            t->m_LastUsedFrame = m_Frame;
            t->SetFilterMode(filter);
            return t;
        }
    }
    auto t = std::make_shared<RenderTexture>(wanted);
    t->m_Loaned = true;
    t->m_Generation = 1;
    t->m_LastUsedFrame = m_Frame;
    t->SetFilterMode(filter);
    m_All.push_back(t);
    return t;
}

void RenderTexturePool::Release(const std::shared_ptr<RenderTexture>& texture)
{
    // A null pointer or a second release does nothing, so the generation moves once per loan.
    if (texture && texture->m_Loaned) {
        texture->m_Loaned = false;
        ++texture->m_Generation;
    }
}

void RenderTexturePool::EndFrame()
{
    ++m_Frame;
    std::erase_if(m_All, [this](const std::shared_ptr<RenderTexture>& t) {
        // Idle time counts from the start of the last loan, not from its release: a target held
        // longer than kFramesKept frames goes at the first EndFrame after its release. Erasing
        // drops only the pool's reference.
        return !t->m_Loaned && m_Frame - t->m_LastUsedFrame > kFramesKept;
    });
}

size_t RenderTexturePool::LoanedCount() const
{
    return static_cast<size_t>(std::count_if(m_All.begin(), m_All.end(), [](const auto& t) { return t->m_Loaned; }));
}

bool WritePNG(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba)
{
    // The size is checked before stb reads the buffer; extra bytes are accepted and ignored. Rows
    // are expected top to bottom, as ReadPixels returns them.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4
        || !stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        LogError("PNG write failed: " + path);
        return false;
    }
    return true;
}

} // namespace engine
