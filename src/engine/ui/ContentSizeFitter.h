#pragma once
// Sizes its own rect to the minimum or preferred size its node reports, per axis.

#include "LayoutInterfaces.h"

#include "engine/Component.h"

namespace engine::ui {

enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

class ContentSizeFitter : public Component, public ILayoutSelfController {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    void Fit(int axis);
};

} // namespace engine::ui
