/*
 * Makes the answer classes of the tunnel operations known to the class registry, so that they can
 * be found by name. Repeated calls return early.
 */
#include "TunnelRecords.h"

#include "engine/ClassRegistry.h"

void RegisterTunnelRecords()
{
    using Trellis::Runtime::RegisterResultRecord;
    using Trellis::Runtime::XHttpResponseDataSplit;
    // The first class registered below stands for the whole set, so this name and that line must
    // change together.
    if (engine::ClassRegistry::Instance().Find("QueryTunnelSubUnitDurationProgressStatResponse"))
        return;
    RegisterResultRecord<QueryTunnelSubUnitDurationProgressStatResponse, XHttpResponseDataSplit>();
    RegisterResultRecord<QueryTunnelRockResponse, XHttpResponseDataSplit>();
    RegisterResultRecord<QueryAutoProcessCycleRoundsSubUnitInfoResponse>();
    RegisterResultRecord<QueryTunnelGeologyPredictListResponse, XHttpResponseDataSplit>();
    RegisterResultRecord<QueryTunnelRockAlterRecordResponse, XHttpResponseDataSplit>();
    RegisterResultRecord<QueryTunnelSubUnitProgressStatResponse, XHttpResponseDataSplit>();
    RegisterResultRecord<QueryTunnelSchemeShowResponse, XHttpResponseDataSplit>();
}
