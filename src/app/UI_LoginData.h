#pragma once
// The login panel's record.

#include "framework/IUIData.h"

struct UI_LoginData : UIPanelData {
    int id = 1024;
};
