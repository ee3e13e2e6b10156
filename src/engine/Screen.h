#pragma once
// The screen of the current world: size in pixels, orientation and DPI. A stand-in for the host
// device's screen; the host, tests and the renderer's shared screen target read and set it.

namespace engine {

class World;

enum class ScreenOrientation : int {
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
};

class Screen {
public:
    // The current world's screen (made on first use).
    static Screen& Of(World& world);
    static Screen& Current();

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    // Sizes below one pixel are clamped to one.
    void SetResolution(int width, int height);

    ScreenOrientation Orientation() const { return m_Orientation; }
    // Values outside the enumeration are ignored.
    void SetOrientation(ScreenOrientation orientation);

    float Dpi() const { return m_Dpi; }
    // A setting of the device; non-positive or non-finite values are ignored.
    void SetDpi(float dpi);
    // A device that cannot tell its DPI reports 0.
    void SetDpiUnknown() { m_Dpi = 0.0f; }

    // Bumped whenever the size changes, so render targets that follow the screen can resize.
    unsigned Revision() const { return m_Revision; }

private:
    int m_Width = 1920;
    int m_Height = 1080;
    ScreenOrientation m_Orientation = ScreenOrientation::LandscapeLeft;
    float m_Dpi = 160.0f;
    unsigned m_Revision = 0;
};

} // namespace engine
