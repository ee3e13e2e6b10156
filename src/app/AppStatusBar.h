#pragma once
// Comes with the scene content: on Android it sets the platform status bar from its two settings
// when created. The status bar here is a stand-in that only keeps what it was told.

#include "engine/Component.h"

enum class AppStatusBarStates : int {
    Unknown = 0,
    Visible = 1,
    VisibleOverContent = 2,
    TranslucentOverContent = 3,
    Hidden = 4
};

struct PlatformStatusBar {
    bool dimmed = false;
    AppStatusBarStates state = AppStatusBarStates::Visible;
    static PlatformStatusBar& Current();
};

class AppStatusBar : public engine::Component {
public:
    bool statusBar = false;
    AppStatusBarStates states = AppStatusBarStates::Visible;

protected:
    void Awake() override;
};
