/*
 * Waits for six conditions, the last of which its own TunnelSpwanFinished handler completes, then
 * turns the progress answer into one face record per sub-unit. CatchTunnelFace has to run first,
 * because CatchTunnelFaceRockLevel looks those records up by id and uses their face length. Both
 * need the same scale, since that length is already scaled. The progress answer and the model root
 * are required; a missing configuration, rock answer or limits file leaves scale 1, empty rock
 * levels or a null limits pointer.
 */
#include "BIMTunnelSecurityDistanceModule.h"

#include "TunnelText.h"

#include "app/CommonUtility.h"
#include "app/InternalConditionType.h"

#include "framework/ClassExtention.h"

#include "engine/Log.h"
#include "engine/Node.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
using ICT = InternalConditionType;

// Every part type value, each starting at the sub-unit start.
constexpr std::array<int, 23> kPartTypes { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 20, 21, 22, 23, 102, 103 };

// Gives the three parts as numbers so that two dates can be compared part by part. Fewer than
// three parts, or one that is not a number, gives nullopt; parts beyond the third are ignored.
std::optional<std::array<int, 3>> ReadDate(const std::string& date)
{
    std::vector<std::string> parts = tunneltext::Split(date, "-");
    if (parts.size() < 3)
        return std::nullopt;
    std::array<int, 3> value {};
    for (size_t i = 0; i < 3; ++i) {
        std::optional<int> part = tunneltext::ParseInt(parts[i]);
        if (!part)
            return std::nullopt;
        value[i] = *part;
    }
    return value;
}
} // namespace

void BIMTunnelSecurityDistanceModule::Initialize()
{
    for (const char* name : { ICT::BIM_CONFIG_LOADED, ICT::BIM_TUNNEL_PROGRESSSTATE, ICT::MODEL_LOAD_SUCCESS,
             ICT::BIM_TUNNEL_SECURITY_DISTANCE, ICT::BIM_TUNNEL_ROCK_LEVEL, ICT::BIM_TUNNEL_SPWAN_FINISHED })
        AddInternalCondition(name, true);
    RegisterEvent<&BIMTunnelSecurityDistanceModule::TunnelSpwanFinished>(QEventID::TunnelSpwanFinished);
}

void BIMTunnelSecurityDistanceModule::TunnelSpwanFinished(int, QMsg*)
{
    OnInternalConditionFinished(ICT::BIM_TUNNEL_SPWAN_FINISHED, true);
}

std::string BIMTunnelSecurityDistanceModule::CompareDateTime(const std::string& kept, const std::string& next)
{
    // An empty side yields the other one without parsing it. CatchTunnelFace relies on this, as
    // its date starts out empty.
    if (kept.empty())
        return next;
    if (next.empty())
        return kept;
    std::optional<std::array<int, 3>> a = ReadDate(kept);
    std::optional<std::array<int, 3>> b = ReadDate(next);
    if (!a || !b) {
        engine::LogError("日期解析异常:" + next);
        return kept;
    }
    // Arrays compare element by element as numbers, so month 10 ranks after month 9, which
    // comparing the texts would get wrong.
    return *a > *b ? kept : next;
}

BIMTunnelSecurityDistanceModule::SecurityInfoMap BIMTunnelSecurityDistanceModule::CatchTunnelFace(
    const QueryTunnelSubUnitDurationProgressStatResponse& response, float scale)
{
    SecurityInfoMap faces;
    for (const TunnelBuildSummaryResult& result : response.result) {
        const double start = double(result.sub_unit_pile_start) * scale;
        const double end = double(result.sub_unit_pile_end) * scale;
        const bool forward = start < end;
        // Moves a reach only in the digging direction, whatever order the entries come in: rising
        // from 1000, 1120 followed by 1100 stays at 1120.
        auto adv = [forward](double a, double v) { return forward ? std::max(a, v) : std::min(a, v); };
        std::map<int, double> reach;
        for (int type : kPartTypes)
            reach[type] = start;
        double upper = start;
        double lower = start;
        std::string date;
        for (const DurationList& period : result.duration_list) {
            date = CompareDateTime(date, period.build_part_end_date);
            for (const TypeList& part : period.type_list) {
                double v = app::CommonUtility::PileStr2Num(part.d_r_d_end_string);
                if (v >= 0.0)
                    v *= scale;
                // An entry of -1 counts as the sub-unit start, which adv never takes as progress.
                // The scaling above skips negative values, so the exact comparison with -1 still
                // holds.
                if (v == -1.0)
                    v = start;
                const int type = part.build_part_type;
                // Types 1 to 4 share the upper reach and 8 to 10 the lower one, so each type in a
                // group reports the group's furthest point.
                auto setUpper = [&] { reach[1] = reach[2] = reach[3] = reach[4] = upper; };
                auto setLower = [&] { reach[8] = reach[9] = reach[10] = lower; };
                if (type == 1) {
                    upper = adv(upper, v);
                    lower = adv(lower, v);
                    setUpper();
                    setLower();
                } else if (type >= 2 && type <= 4) {
                    upper = adv(upper, v);
                    setUpper();
                } else if (type >= 8 && type <= 10) {
                    lower = adv(lower, v);
                    setLower();
                } else if ((type >= 11 && type <= 16) || type == 20) {
                    // These types keep a reach of their own and do not move the face.
                    reach[type] = adv(reach[type], v);
                }
            }
        }
        // The first record of a sub-unit id wins; a later one is logged and dropped.
        if (faces.contains(result.sub_unit_id)) {
            engine::LogError("发现重复的安全布局数据：" + std::to_string(result.sub_unit_id));
            continue;
        }
        // The face is the bench that lags behind. With scale 1 and a start of 1000 on a rising
        // chainage, type 1 at 1100, type 2 at 1150 and type 8 at 1120 give upper 1150 and lower
        // 1120, so the face is 1120 and its length 120.
        const double face = forward ? std::min(upper, lower) : std::max(upper, lower);
        SecurityDistanceInfo info;
        info.TunnelFaceLength = float(std::fabs(face - start));
        info.IsDigForward = forward;
        info.ConstructDate = date;
        info.StartPile = float(start);
        info.SecurityDistancePile = face;
        info.SecurityDic = std::move(reach);
        faces.insert(result.sub_unit_id, std::move(info));
    }
    return faces;
}

void BIMTunnelSecurityDistanceModule::CatchTunnelFaceRockLevel(
    SecurityInfoMap& faces, const QueryTunnelRockAndLiningWithSubUnitResponse* rocks, float scale)
{
    if (!rocks)
        return;
    for (const QueryTunnelRockAndLiningWithSubUnitResult& result : rocks->result) {
        SecurityDistanceInfo* info = faces.get(result.sub_unit_id);
        if (!info) {
            engine::LogError("在安全步距数据中没有找到与围岩等级对应的子单位工程:" + std::to_string(result.sub_unit_id));
            continue;
        }
        const double p = double(result.sub_unit_pile_start) * scale;
        const double q = double(result.sub_unit_pile_end) * scale;
        const bool ascending = p < q;
        // Rebuilds the face position from the scaled start and the unsigned length: 1000 and 120
        // give 1120 when the chainage rises, 880 when it falls.
        const double b = ascending ? p + info->TunnelFaceLength : p - info->TunnelFaceLength;
        for (const QueryTunnelRockAndLiningWithSubUnitData& rock : result.rock_list) {
            const double a = double(rock.rock_pile_start) * scale;
            const double c = double(rock.rock_pile_end) * scale;
            // Both ends count as inside, so a face exactly on the border of two stretches takes
            // the later one in the list. A face in no stretch leaves RockLevel empty.
            if ((ascending && a <= b && b <= c) || (!ascending && a >= b && b >= c))
                info->RockLevel = rock.rock;
        }
    }
}

void BIMTunnelSecurityDistanceModule::OnAllInternalConditionsFinished(InternalConditionMap& conditions)
{
    auto data = [&conditions](const char* name) -> const QBody* {
        const InternalConditionData* condition = conditions.get(std::string(name));
        return condition ? &condition->data : nullptr;
    };
    const QBody* configBody = data(ICT::BIM_CONFIG_LOADED);
    const QBody* progressBody = data(ICT::BIM_TUNNEL_PROGRESSSTATE);
    const QBody* modelBody = data(ICT::MODEL_LOAD_SUCCESS);
    const QBody* limitsBody = data(ICT::BIM_TUNNEL_SECURITY_DISTANCE);
    const QBody* rockBody = data(ICT::BIM_TUNNEL_ROCK_LEVEL);
    auto config = configBody ? configBody->Share<BIMTunnelBaseConfig>() : nullptr;
    auto progress = progressBody ? progressBody->Share<QueryTunnelSubUnitDurationProgressStatResponse>() : nullptr;
    const auto* rootHandle = modelBody ? modelBody->As<engine::Handle<engine::Node>>() : nullptr;
    engine::Node* root = rootHandle ? rootHandle->Get() : nullptr;
    // Without a progress answer there is no face to measure from.
    if (ClassExtention::IsNull<QueryTunnelSubUnitDurationProgressStatResponse>(progress)
        || ClassExtention::IsNull<engine::Node>(root, "MODEL_LOAD_SUCCESS"))
        return;
    if (progress->result.empty()) {
        ClassExtention::IsNull<TunnelBuildSummaryResult>(nullptr);
        return;
    }
    // A zero scale would collapse the chainages and a negative one would mirror them, so both
    // become 1, like a missing configuration.
    const float scale = config && config->TunnelScale > 0.0f ? config->TunnelScale : 1.0f;
    auto faces = std::make_shared<SecurityInfoMap>(CatchTunnelFace(*progress, scale));
    auto rocks = rockBody ? rockBody->Share<QueryTunnelRockAndLiningWithSubUnitResponse>() : nullptr;
    CatchTunnelFaceRockLevel(*faces, rocks.get(), scale);
    auto present = std::make_shared<BIMTunnelSecurityDistancePresentData>();
    present->SecurityInfoDic = faces;
    present->SecurityConfig = limitsBody ? limitsBody->Share<QueryTunnelSecurityDistanceReponse>() : nullptr;
    present->RootPiovt = root->Find("Tunnel3DPiovt");
    present->TunnelScale = scale;
    RefreshPresent(present);
}
