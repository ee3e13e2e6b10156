#pragma once
// The one global display flag shared by the scene panels.

namespace app {

class GlobalSetting {
public:
    // The full-screen flag (0 at start, non-zero means on), one per world; one process-wide flag
    // while no world exists.
    static int& bFullScreen();
};

} // namespace app
