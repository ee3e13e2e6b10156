#pragma once
// Registers the camera auto-track's module, presents and components by class name.

void RegisterCameraAutoTrackClasses();
