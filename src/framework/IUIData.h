#pragma once
// Panel data: IUIData marks a record a panel can be given; UIPanelData is the plain base record of
// every panel's data. Records travel as shared pointers and can be event bodies.

#include "QBody.h"

struct IUIData : QRecord { };

struct UIPanelData : IUIData { };
