/*
 * Makes the auto-track's classes known to the class registry by name and lists the fields of its
 * config and component by name. It can be called repeatedly, since the first registered class
 * serves as the mark that the work is done.
 */
#include "CameraAutoTrackClasses.h"

#include "CameraAutoTrack.h"
#include "CameraAutoTrackAnimationPresent.h"
#include "CameraAutoTrackConfig.h"
#include "CameraAutoTrackModule.h"
#include "CameraAutoTrackPresent.h"

#include "engine/ClassFields.h"
#include "engine/ClassRegistry.h"

void RegisterCameraAutoTrackClasses()
{
    engine::ClassRegistry& registry = engine::ClassRegistry::Instance();
    // This one name stands for the whole group, so the classes here need to be registered together
    // and not one by one elsewhere.
    if (registry.Find("CameraAutoTrackModule"))
        return;
    // The second template argument is the base each class is registered under: module, present or
    // component.
    registry.Register<CameraAutoTrackModule, QViewModuleBase>("CameraAutoTrackModule");
    registry.Register<CameraAutoTrackPresent, QViewModulePresentEnabledBase>("CameraAutoTrackPresent");
    registry.Register<CameraAutoTrackAnimationPresent, QViewModulePresentEnabledBase>(
        "CameraAutoTrackAnimationPresent");
    registry.Register<CameraAutoTrackConfig, engine::Component>("CameraAutoTrackConfig");
    registry.Register<CameraAutoTrack, engine::Component>("CameraAutoTrack");
    using C = CameraAutoTrackConfig;
    // Each member pointer ties a field name to its class; startProgress belongs to
    // CameraAutoTrack, the others to the config.
    engine::ClassFields::Instance()
        .Add("name", &C::name)
        .Add("totalTime", &C::totalTime)
        .Add("initPosition", &C::initPosition)
        .Add("initRotation", &C::initRotation)
        .Add("cameraOffsetPosition", &C::cameraOffsetPosition)
        .Add("cameraOffsetRotation", &C::cameraOffsetRotation)
        .Add("lockRotationX", &C::lockRotationX)
        .Add("lockRotationY", &C::lockRotationY)
        .Add("lockRotationZ", &C::lockRotationZ)
        .Add("hideGISTunnelProgress", &C::hideGISTunnelProgress)
        .Add("startProgress", &CameraAutoTrack::startProgress);
}
