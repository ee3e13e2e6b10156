#pragma once
// The back-stack record of a panel: its data at close, its layer and the prepared model it came from.

#include "IUIData.h"
#include "UILevel.h"

#include <memory>
#include <string>

struct UIPanelInfo {
    std::shared_ptr<IUIData> UIData;
    UILevel Level = UILevel::Common;
    std::string PanelName;
};
