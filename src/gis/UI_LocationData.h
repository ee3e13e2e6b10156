#pragma once
// The panel-data records of the project panel and of a unit tag; both carry nothing.

#include "framework/IUIData.h"

struct UI_LocationData : UIPanelData { };

struct UI_Location3DData : UIPanelData { };
