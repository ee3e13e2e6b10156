#pragma once
// One truck on an access road: its type (id, model asset, lap time scale), the holder object that
// moves along the road with the loaded model under it, and the model load while it is pending.

#include "framework/IXResourceLoader.h"

#include "engine/Animation.h"
#include "engine/Node.h"
#include "engine/Object.h"

#include <string>

class Truck {
public:
    int TruckID = 0;
    std::string TruckName; // the model asset name
    engine::Handle<engine::Animation> TruckAnim;
    engine::Handle<engine::Node> TruckModel; // the holder
    float TruckTimeScale = 0.0f;
    IXResourceLoader::Request TruckRequest;
};
