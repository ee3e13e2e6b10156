#pragma once
// The back end's operations: a member's name is the operation's name on the wire, and its result
// is read into the record class of that name followed by "Response".

#include <array>
#include <string_view>

enum class PostUrl : int {
    QueryUnitUnion = 0,
    QueryProjectInfoBridgeProject = 1,
    QueryBridgeBimScheme = 2,
    QueryRoadBaseBuildStat = 3,
    QueryWisdomBeamBeamFieldSummary = 4,
    QueryBridgeBimDetailScheme = 5,
    QueryInspectionRectificationUnit = 6,
    QueryWisdomBeamFieldPieceStat = 7,
    QueryWisdomBeamPieceInfo = 8,
    QueryTunnelGeologyPredictList = 9,
    QueryYsyVideoList = 10,
    QueryTunnelSubUnit = 11,
    QueryTunnelSubUnitProgressStat = 12,
    QueryTunnelSubUnitDurationProgressStat = 13,
    QueryTunnelRockAlterRecord = 14,
    QueryTunnelProgressStat = 15,
    QueryTempBuilding = 16,
    QueryHouseHouseSummary = 17,
    QueryTunnelDailyRecordDetailProcessRecent = 18,
    QueryTunnelRockAndLiningWithSubUnit = 19,
    QueryTunnelRock = 20,
    QueryProcessConvergeRealTimeCycle = 21,
    QueryProcessConvergeRealTimeCycleScenic = 22,
    QueryAutoProcessCycleRoundsSubUnitInfo = 23,
    QueryProjectLibraryProposedStructures = 24,
    UploadProjectLibraryProposedStructures = 25,
    QueryProjectLibraryProposedStructuresList = 26,
    DelProjectLibraryProposedStructures = 27,
    QueryBridgeBimSchemeRange = 28,
    QueryTunnelGeologyPredictSituationInfo = 29,
    QueryProjectInfoProject = 30,
    QueryProjectInfoStructureComponentRateDailyDetail = 31,
    QueryStructureBimSchemeRange = 32,
    QueryNavigationSimBimConfigList = 33,
    UploadNavigationSimBimConfig = 34,
    UploadNavigationSimBuilding = 35,
    QueryNavigationSimTunnel = 36,
    QueryNavigationSimTunnelWithSub = 37,
    QueryStructureBimScheme = 38,
    QueryStructureBimDetailScheme = 39,
};

inline constexpr int kPostUrlCount = 40;

// The member's name; "" for a value that is no member.
std::string_view ToString(PostUrl postUrl);
