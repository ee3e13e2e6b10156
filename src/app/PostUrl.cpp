/*
 * Turns an operation's enum value into the name used on the wire, by a plain lookup in a constant
 * table. The table has no keys of its own: position alone links a name to its enumerator, so the
 * two lists have to change together.
 */
#include "PostUrl.h"

namespace {
// Entry n belongs to the enumerator with value n, for example kNames[11] to QueryTunnelSubUnit =
// 11. Too many names fail to compile, but too few leave empty views at the end.
constexpr std::array<std::string_view, 40> kNames {
    "QueryUnitUnion",
    "QueryProjectInfoBridgeProject",
    "QueryBridgeBimScheme",
    "QueryRoadBaseBuildStat",
    "QueryWisdomBeamBeamFieldSummary",
    "QueryBridgeBimDetailScheme",
    "QueryInspectionRectificationUnit",
    "QueryWisdomBeamFieldPieceStat",
    "QueryWisdomBeamPieceInfo",
    "QueryTunnelGeologyPredictList",
    "QueryYsyVideoList",
    "QueryTunnelSubUnit",
    "QueryTunnelSubUnitProgressStat",
    "QueryTunnelSubUnitDurationProgressStat",
    "QueryTunnelRockAlterRecord",
    "QueryTunnelProgressStat",
    "QueryTempBuilding",
    "QueryHouseHouseSummary",
    "QueryTunnelDailyRecordDetailProcessRecent",
    "QueryTunnelRockAndLiningWithSubUnit",
    "QueryTunnelRock",
    "QueryProcessConvergeRealTimeCycle",
    "QueryProcessConvergeRealTimeCycleScenic",
    "QueryAutoProcessCycleRoundsSubUnitInfo",
    "QueryProjectLibraryProposedStructures",
    "UploadProjectLibraryProposedStructures",
    "QueryProjectLibraryProposedStructuresList",
    "DelProjectLibraryProposedStructures",
    "QueryBridgeBimSchemeRange",
    "QueryTunnelGeologyPredictSituationInfo",
    "QueryProjectInfoProject",
    "QueryProjectInfoStructureComponentRateDailyDetail",
    "QueryStructureBimSchemeRange",
    "QueryNavigationSimBimConfigList",
    "UploadNavigationSimBimConfig",
    "UploadNavigationSimBuilding",
    "QueryNavigationSimTunnel",
    "QueryNavigationSimTunnelWithSub",
    "QueryStructureBimScheme",
    "QueryStructureBimDetailScheme",
};
} // namespace

std::string_view ToString(PostUrl postUrl)
{
    int value = int(postUrl);
    // Both ends are checked before indexing, so PostUrl(-1) and PostUrl(40) give an empty view.
    // The names are literals, so a returned view stays valid for the whole run.
    return value >= 0 && value < kPostUrlCount ? kNames[size_t(value)] : std::string_view();
}
