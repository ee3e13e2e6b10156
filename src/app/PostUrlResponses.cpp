#include "PostUrlResponses.h"

using Trellis::Runtime::RegisterResultRecord;
using Trellis::Runtime::XHttpResponseDataSplit;

void RegisterResponseRecords()
{
    RegisterResultRecord<QueryUnitUnionResponse, XHttpResponseDataSplit>();
    RegisterResultRecord<QueryProjectInfoBridgeProjectResponse>();
    RegisterResultRecord<QueryBridgeBimSchemeResponse>();
    RegisterResultRecord<QueryRoadBaseBuildStatResponse>();
    RegisterResultRecord<QueryWisdomBeamBeamFieldSummaryResponse>();
    RegisterResultRecord<QueryBridgeBimDetailSchemeResponse>();
    RegisterResultRecord<QueryInspectionRectificationUnitResponse>();
    RegisterResultRecord<QueryWisdomBeamFieldPieceStatResponse>();
    RegisterResultRecord<QueryWisdomBeamPieceInfoResponse>();
    RegisterResultRecord<QueryTunnelGeologyPredictListResponse>();
    RegisterResultRecord<QueryYsyVideoListResponse>();
    RegisterResultRecord<QueryTunnelSubUnitResponse, XHttpResponseDataSplit>();
    RegisterResultRecord<QueryTunnelSubUnitProgressStatResponse>();
    RegisterResultRecord<QueryTunnelSubUnitDurationProgressStatResponse>();
    RegisterResultRecord<QueryTunnelRockAlterRecordResponse>();
    RegisterResultRecord<QueryTunnelProgressStatResponse>();
    RegisterResultRecord<QueryTempBuildingResponse>();
    RegisterResultRecord<QueryHouseHouseSummaryResponse>();
    RegisterResultRecord<QueryTunnelDailyRecordDetailProcessRecentResponse, XHttpResponseDataSplit>();
    RegisterResultRecord<QueryTunnelRockAndLiningWithSubUnitResponse, XHttpResponseDataSplit>();
    RegisterResultRecord<QueryTunnelRockResponse>();
    RegisterResultRecord<QueryProcessConvergeRealTimeCycleResponse>();
    RegisterResultRecord<QueryProcessConvergeRealTimeCycleScenicResponse>();
    RegisterResultRecord<QueryAutoProcessCycleRoundsSubUnitInfoResponse>();
    RegisterResultRecord<QueryProjectLibraryProposedStructuresResponse>();
    RegisterResultRecord<UploadProjectLibraryProposedStructuresResponse, XHttpResponseDataSplit>();
    RegisterResultRecord<QueryProjectLibraryProposedStructuresListResponse>();
    RegisterResultRecord<DelProjectLibraryProposedStructuresResponse, XHttpResponseDataSplit>();
    RegisterResultRecord<QueryBridgeBimSchemeRangeResponse>();
    RegisterResultRecord<QueryTunnelGeologyPredictSituationInfoResponse, XHttpResponseDataSplit>();
    RegisterResultRecord<QueryProjectInfoProjectResponse>();
    RegisterResultRecord<QueryProjectInfoStructureComponentRateDailyDetailResponse>();
    RegisterResultRecord<QueryStructureBimSchemeRangeResponse>();
    RegisterResultRecord<QueryNavigationSimBimConfigListResponse>();
    RegisterResultRecord<UploadNavigationSimBimConfigResponse>();
    RegisterResultRecord<UploadNavigationSimBuildingResponse>();
    RegisterResultRecord<QueryNavigationSimTunnelResponse>();
    RegisterResultRecord<QueryNavigationSimTunnelWithSubResponse>();
    RegisterResultRecord<QueryStructureBimSchemeResponse>();
    RegisterResultRecord<QueryStructureBimDetailSchemeResponse>();
}
