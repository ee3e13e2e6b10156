#pragma once
// A marker for authoring tools (element kind, custom component name, comment); nothing at run
// time reads it.

#include "engine/Component.h"

#include <string>

class UIMark : public engine::Component {
public:
    int elementType = 0;
    std::string customComponentName;
    std::string comment;
};
