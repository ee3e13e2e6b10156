#pragma once
// What a loading panel is opened with: how long it stays (<= 0: 2 s, written back), a caption,
// the action run when it finishes and the action of its back button.

#include "framework/IUIData.h"

#include <functional>
#include <string>

struct UI_LoadingData : UIPanelData {
    float time = 0.0f;
    std::string content;
    std::function<void()> OnFinish;
    std::function<void()> OnCancel;
};
