#pragma once
// Finds the working face of every sub-unit in the excavation records and hands the faces, the
// configuration and the model root to the camera-preset present. Runs when the configuration, the
// model and the progress answer are in, in the same dispatch as the progress build.

#include "TunnelRecords.h"

#include "framework/OrderedMap.h"
#include "framework/QViewModuleBase.h"

class BIMTunnelSwichCameraModule : public QViewModuleBase {
public:
    struct CameraViewerInfo {
        bool IsDigForward = true;
        // Distance of the face from the sub-unit's start pile, in model units.
        double CameraFaceLength = 0.0;
        // Chainage of the face in metres.
        double CmaeraFacePile = 0.0;
    };
    using CameraViewerInfoDict = OrderedMap<int, CameraViewerInfo>;

    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void OnAwake() override;
    void Initialize() override { }
    void Dispose() override { }
    void OnAllInternalConditionsFinished(InternalConditionMap& conditions) override;

    // The less advanced of the upper and the lower face per sub-unit; the first of a repeated id wins.
    static CameraViewerInfoDict CatchTunnelFace(
        const QueryTunnelSubUnitDurationProgressStatResponse& response, float tunnelScale);
};
