/*
 * Bundles the shared configuration, the faces keyed by sub-unit id and a handle to the model root,
 * which the present keeps between events.
 */
#pragma once
// What the camera-preset module hands its present.

#include "BIMTunnelSwichCameraModule.h"
#include "TunnelRecords.h"

#include "framework/QBody.h"

#include "engine/Node.h"
#include "engine/Object.h"

#include <memory>

struct BIMTunnelSwichCameraPresentData : QRecord {
    std::shared_ptr<BIMTunnelBaseConfig> Config;
    std::shared_ptr<BIMTunnelSwichCameraModule::CameraViewerInfoDict> CameraViewerInfoDic;
    engine::Handle<engine::Node> TunnelPivot;
    bool IsDigForward = true;
};
