/*
 * Keeps one Screen per world as a world service, and its setters filter their input so that the
 * getters return usable values.
 */
#include "Screen.h"

#include "World.h"

#include <algorithm>
#include <cmath>

namespace engine {

Screen& Screen::Of(World& world) { return world.Service<Screen>(); }

Screen& Screen::Current() { return Of(CurrentWorld()); }

void Screen::SetResolution(int width, int height)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Compared after clamping: SetResolution(0, -5) on a 1x1 screen returns here and leaves the
    // revision as it was.
    if (width == m_Width && height == m_Height)
        return;
    m_Width = width;
    m_Height = height;
    ++m_Revision;
}

void Screen::SetOrientation(ScreenOrientation orientation)
{
    int v = static_cast<int>(orientation);
    if (v >= static_cast<int>(ScreenOrientation::Portrait) && v <= static_cast<int>(ScreenOrientation::LandscapeRight))
        m_Orientation = orientation;
}

void Screen::SetDpi(float dpi)
{
    if (std::isfinite(dpi) && dpi > 0.0f)
        m_Dpi = dpi;
}

} // namespace engine
