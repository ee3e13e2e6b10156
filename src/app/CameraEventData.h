/*
 * Plain value records: the camera switch extends the record that names a camera, while the screen
 * size with its scale stands alone.
 */
#pragma once
// Bodies of the camera events the host commands send (8002, 8016).

#include "framework/QBody.h"

#include <string>

class CameraControllerData : public QRecord {
public:
    // "" is the main camera.
    std::string cameraObjName;
};

class CameraEnabledData : public CameraControllerData {
public:
    CameraEnabledData() = default;
    CameraEnabledData(bool enabled_, std::string cameraObjName_)
        : enabled(enabled_)
    {
        // The name is a member of the base class, so it cannot stand in the initialiser list.
        cameraObjName = std::move(cameraObjName_);
    }
    bool enabled = false;
};

class ScreenResolutionData : public QRecord {
public:
    ScreenResolutionData() = default;
    ScreenResolutionData(int width_, int height_, float scale_)
        : width(width_)
        , height(height_)
        , scale(scale_)
    {
    }
    int width = 0;
    int height = 0;
    float scale = 1.0f;
};
