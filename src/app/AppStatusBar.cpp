/*
 * Copies the component's two settings to the world's status bar service once, at Awake; dimmed is
 * the inverse of statusBar.
 */
#include "AppStatusBar.h"

#include "engine/RuntimePlatform.h"
#include "engine/World.h"

PlatformStatusBar& PlatformStatusBar::Current()
{
    return engine::CurrentWorld().Service<PlatformStatusBar>();
}

void AppStatusBar::Awake()
{
    if (engine::CurrentPlatform() != engine::RuntimePlatform::Android)
        return;
    PlatformStatusBar& bar = PlatformStatusBar::Current();
    bar.dimmed = !statusBar;
    bar.state = states;
}
