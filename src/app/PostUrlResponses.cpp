/*
 * Enters the back end's answer records in the result registry so that they can be found by class
 * name. It is one flat list of template calls, in the same order as the operations' enum values.
 */
#include "PostUrlResponses.h"

using Trellis::Runtime::RegisterResultRecord;
using Trellis::Runtime::XHttpResponseDataSplit;

// Bridge and beam yard operations such as QueryBridgeBimScheme have no line here, since their
// records live with those scenes.
void RegisterResponseRecords()
{
    // The second argument names the base for records built on XHttpResponseDataSplit. It has to
    // match the class declaration, so changing a record's base means changing its line here too.
    // Records derived directly from XHttpResponseData, like the next one, leave it out.
    RegisterResultRecord<QueryUnitUnionResponse, XHttpResponseDataSplit>();
    RegisterResultRecord<QueryProjectInfoBridgeProjectResponse>();
    RegisterResultRecord<QueryRoadBaseBuildStatResponse>();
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
    RegisterResultRecord<UploadProjectLibraryProposedStructuresResponse, XHttpResponseDataSplit>();
    RegisterResultRecord<QueryProjectLibraryProposedStructuresListResponse>();
    RegisterResultRecord<DelProjectLibraryProposedStructuresResponse, XHttpResponseDataSplit>();
    RegisterResultRecord<QueryTunnelGeologyPredictSituationInfoResponse, XHttpResponseDataSplit>();
    RegisterResultRecord<QueryProjectInfoProjectResponse>();
    RegisterResultRecord<QueryNavigationSimBimConfigListResponse>();
    RegisterResultRecord<UploadNavigationSimBimConfigResponse>();
    RegisterResultRecord<UploadNavigationSimBuildingResponse>();
    RegisterResultRecord<QueryNavigationSimTunnelResponse>();
    RegisterResultRecord<QueryNavigationSimTunnelWithSubResponse>();
}
