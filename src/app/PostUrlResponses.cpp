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
    RegisterResultRecord<QueryYsyVideoListResponse>();
    RegisterResultRecord<QueryTunnelSubUnitResponse, XHttpResponseDataSplit>();
    RegisterResultRecord<QueryTunnelProgressStatResponse>();
    RegisterResultRecord<QueryTempBuildingResponse>();
    RegisterResultRecord<QueryHouseHouseSummaryResponse>();
    RegisterResultRecord<QueryTunnelDailyRecordDetailProcessRecentResponse, XHttpResponseDataSplit>();
    RegisterResultRecord<QueryTunnelRockAndLiningWithSubUnitResponse, XHttpResponseDataSplit>();
    RegisterResultRecord<QueryProcessConvergeRealTimeCycleResponse>();
    RegisterResultRecord<QueryProcessConvergeRealTimeCycleScenicResponse>();
    RegisterResultRecord<QueryProjectLibraryProposedStructuresResponse>();
    RegisterResultRecord<UploadProjectLibraryProposedStructuresResponse>();
    RegisterResultRecord<QueryProjectLibraryProposedStructuresListResponse>();
    RegisterResultRecord<DelProjectLibraryProposedStructuresResponse>();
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
