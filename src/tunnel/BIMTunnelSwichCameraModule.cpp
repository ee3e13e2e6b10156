/*
 * Finds each sub-unit's working face from the progress entries and hands the results to its
 * present with the configuration and the model root. CatchTunnelFace compares raw chainages and
 * applies the tunnel scale only to the finished length. The configuration and the progress answer
 * are required, while a missing model root leaves the pivot handle as it was created.
 */
#include "BIMTunnelSwichCameraModule.h"

#include "BIMTunnelSwichCameraPresentData.h"

#include "app/GlobalUtility.h"
#include "app/InternalConditionType.h"

#include "framework/ClassExtention.h"

#include "engine/Log.h"

#include <algorithm>
#include <cmath>

namespace {
using ICT = InternalConditionType;
}

void BIMTunnelSwichCameraModule::OnAwake()
{
    AddInternalCondition(ICT::BIM_CONFIG_LOADED, true);
    AddInternalCondition(ICT::MODEL_LOAD_SUCCESS, true);
    AddInternalCondition(ICT::BIM_TUNNEL_PROGRESSSTATE, true);
}

void BIMTunnelSwichCameraModule::OnAllInternalConditionsFinished(InternalConditionMap& conditions)
{
    const InternalConditionData* config = conditions.get(std::string(ICT::BIM_CONFIG_LOADED));
    const InternalConditionData* model = conditions.get(std::string(ICT::MODEL_LOAD_SUCCESS));
    const InternalConditionData* progress = conditions.get(std::string(ICT::BIM_TUNNEL_PROGRESSSTATE));
    std::shared_ptr<BIMTunnelBaseConfig> baseConfig = config ? config->data.Share<BIMTunnelBaseConfig>() : nullptr;
    const auto* root = model ? model->data.As<engine::Handle<engine::Node>>() : nullptr;
    auto answer = progress ? progress->data.Share<QueryTunnelSubUnitDurationProgressStatResponse>() : nullptr;
    if (ClassExtention::IsNull<BIMTunnelBaseConfig>(baseConfig)
        || ClassExtention::IsNull<QueryTunnelSubUnitDurationProgressStatResponse>(answer))
        return;
    auto data = std::make_shared<BIMTunnelSwichCameraPresentData>();
    data->Config = baseConfig;
    data->CameraViewerInfoDic
        = std::make_shared<CameraViewerInfoDict>(CatchTunnelFace(*answer, baseConfig->TunnelScale));
    if (root)
        data->TunnelPivot = *root;
    RefreshPresent(data);
}

BIMTunnelSwichCameraModule::CameraViewerInfoDict BIMTunnelSwichCameraModule::CatchTunnelFace(
    const QueryTunnelSubUnitDurationProgressStatResponse& response, float tunnelScale)
{
    CameraViewerInfoDict faces;
    for (const TunnelBuildSummaryResult& result : response.result) {
        const double start = result.sub_unit_pile_start;
        const bool forward = start < double(result.sub_unit_pile_end);
        double upper = start;
        double lower = start;
        // Both faces begin at the sub-unit start and move only in the digging direction, so the
        // order of the entries does not matter: falling from 1500, 1400 followed by 1450 stays at
        // 1400.
        auto advance
            = [forward](double& face, double value) { face = forward ? std::max(face, value) : std::min(face, value); };
        for (const DurationList& record : result.duration_list) {
            for (const TypeList& entry : record.type_list) {
                if (entry.d_r_d_end_string.empty())
                    continue;
                const double pile = app::GlobalUtility::PileStr2Num(entry.d_r_d_end_string);
                // An unreadable chainage (-1) reaches nothing, whichever way the digging runs.
                if (pile < 0.0)
                    continue;
                // Type 1 counts for both faces, so it can move the result by itself. Entries of
                // only the upper or only the lower group cannot, because the lagging face decides.
                switch (entry.build_part_type) {
                case 1:
                    advance(upper, pile);
                    advance(lower, pile);
                    break;
                case 2:
                case 3:
                case 4:
                    advance(upper, pile);
                    break;
                case 8:
                case 9:
                case 10:
                    advance(lower, pile);
                    break;
                default:
                    break;
                }
            }
        }
        // The first entry for an id is kept; later ones are logged and skipped.
        if (faces.contains(result.sub_unit_id)) {
            engine::LogError("BIMTunnelSwichCameraModule 发现重复的子单位ID值！:" + std::to_string(result.sub_unit_id));
            continue;
        }
        // Rising from 1000, with upper at 1150 and lower still at 1000, the face is 1000 and its
        // length 0.
        const double face = forward ? std::min(upper, lower) : std::max(upper, lower);
        CameraViewerInfo info;
        info.IsDigForward = forward;
        // Only the length is scaled; the chainage stored below stays raw. Start 1000, face 1120
        // and scale 2 give a length of 240 and a pile of 1120.
        info.CameraFaceLength = std::fabs(face - start) * double(tunnelScale);
        info.CmaeraFacePile = face;
        faces.insert(result.sub_unit_id, info);
    }
    return faces;
}
