#pragma once
// The nine UI layers a panel can be placed on; which one draws over which is fixed by the root.

enum class UILevel : int {
    Bg = -2,
    AnimationUnderPage = -1,
    Common = 0,
    AnimationOnPage = 1,
    PopUI = 2,
    Guide = 3,
    Const = 4,
    Toast = 5,
    Forward = 6,
};
