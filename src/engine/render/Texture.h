#pragma once
// Textures: images from PNG files, runtime textures with pixel writes, and render textures
// (a colour texture with an optional depth buffer, drawn into through a framebuffer object).
// GL objects are made on first use and freed with the texture.

#include "RenderTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture {
public:
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    FilterMode GetFilterMode() const { return m_Filter; }
    void SetFilterMode(FilterMode mode);
    // Clamped textures stretch their edge texels past 0..1; others repeat.
    bool IsClamped() const { return !m_Repeat; }
    void SetClamped(bool clamped)
    {
        m_Repeat = !clamped;
        m_FilterDirty = true;
    }
    // The GL name, uploading pending pixels first; 0 without a GL context.
    virtual unsigned GLName() = 0;

protected:
    Texture() = default;
    void ApplyFilter();
    // The GL name of a CPU-side image (made on first use); uploads level 0 when dirty (and clears
    // it). False without a GL context.
    bool UploadImage(bool& dirty, int internalFormat, unsigned format, const void* pixels);
    unsigned m_Texture = 0;
    int m_Width = 0;
    int m_Height = 0;
    FilterMode m_Filter = FilterMode::Bilinear;
    bool m_Repeat = false; // images tile, render targets clamp
    bool m_FilterDirty = true;
};

// An RGBA8 image kept on the CPU; Apply() uploads the pixel writes.
class Texture2D final : public Texture {
public:
    Texture2D(int width, int height, const Color& fill = Colors::White);
    // Rows top to bottom as in the file; none (logged) when the file cannot be read.
    static std::shared_ptr<Texture2D> LoadPNG(const std::string& path);
    static std::shared_ptr<Texture2D> FromRGBA(int width, int height, const uint8_t* rgba);
    // Shared 1x1 textures used where a sampler has nothing bound.
    static const std::shared_ptr<Texture2D>& WhiteTexture();
    static const std::shared_ptr<Texture2D>& BlackTexture();

    // x from the left, y from the bottom; out-of-range writes are ignored.
    void SetPixel(int x, int y, const Color& color);
    Color GetPixel(int x, int y) const;
    void Apply() { m_Dirty = true; }
    unsigned GLName() override;

private:
    std::vector<uint8_t> m_Pixels; // bottom row first
    bool m_Dirty = true;
};

class RenderTexture final : public Texture {
public:
    explicit RenderTexture(const RenderTextureDescriptor& desc);
    ~RenderTexture() override;

    // The descriptor as asked for; the colour format actually used may fall back to ARGB32.
    const RenderTextureDescriptor& Descriptor() const { return m_Desc; }
    RenderTextureFormat ActualFormat() const { return m_Actual; }
    // 0 when no GL context exists or the target could not be made ("Render target incomplete",
    // logged once): nothing is drawn into it then.
    unsigned GLName() override;
    unsigned Framebuffer();
    // RGBA8 pixels, top row first (the order image files use).
    std::vector<uint8_t> ReadPixels();
    bool WritePNG(const std::string& path);

    // Pool bookkeeping: a target handed out again gets a new generation, so bindings made to an
    // earlier loan can tell they are stale.
    uint64_t Generation() const { return m_Generation; }
    bool IsLoaned() const { return m_Loaned; }

private:
    friend class RenderTexturePool;
    bool Create();
    RenderTextureDescriptor m_Desc;
    RenderTextureFormat m_Actual = RenderTextureFormat::ARGB32;
    unsigned m_Framebuffer = 0;
    unsigned m_Depth = 0;
    uint64_t m_Generation = 0;
    uint64_t m_LastUsedFrame = 0; // the pool frame of its last loan
    bool m_Loaned = false;
    bool m_Failed = false; // the GL target could not be made: it stays without one
};

// Temporary render targets, reused by descriptor. A target returned and not asked for again during
// kFramesKept frames is dropped (its GL objects go with the last reference).
class RenderTexturePool {
public:
    static constexpr uint64_t kFramesKept = 3;

    std::shared_ptr<RenderTexture> Get(const RenderTextureDescriptor& desc, FilterMode filter = FilterMode::Bilinear);
    void Release(const std::shared_ptr<RenderTexture>& texture);
    // Called once at the end of every rendered frame.
    void EndFrame();
    size_t LoanedCount() const;
    size_t Size() const { return m_All.size(); }

private:
    std::vector<std::shared_ptr<RenderTexture>> m_All;
    uint64_t m_Frame = 0;
};

// Writes RGBA8 pixels (top row first) as PNG; false (logged) on failure.
bool WritePNG(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

} // namespace engine
