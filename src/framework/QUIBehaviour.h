#pragma once
// A second name for the panel base.

#include "UIPanel.h"

class QUIBehaviour : public UIPanel { };
