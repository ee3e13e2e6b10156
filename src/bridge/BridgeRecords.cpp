/*
 * Turns inspection types into fixed names and enters the bridge's answer classes in the shared
 * class registry.
 */
#include "BridgeRecords.h"

#include "engine/ClassRegistry.h"

std::string_view ToString(InspectionType type)
{
    switch (type) {
    case InspectionType::Safety: return "Safety";
    case InspectionType::Quality: return "Quality";
    }
    // Reached by a number outside the enumerators, such as a cast 7: the view is empty.
    return {};
}

void RegisterBridgeResponseRecords()
{
    using Trellis::Runtime::RegisterResultRecord;
    using Trellis::Runtime::XHttpResponseDataSplit;
    engine::ClassRegistry& registry = engine::ClassRegistry::Instance();
    // The first class stands for all five, since they are registered together.
    if (registry.Find("QueryBridgeBimSchemeResponse"))
        return;
    RegisterResultRecord<QueryBridgeBimSchemeResponse, XHttpResponseDataSplit>();
    RegisterResultRecord<QueryBridgeBimDetailSchemeResponse, XHttpResponseDataSplit>();
    RegisterResultRecord<QueryBridgeBimSchemeRangeResponse, XHttpResponseDataSplit>();
    RegisterResultRecord<QueryBridgeMaterialSummaryResponse, XHttpResponseDataSplit>();
    RegisterResultRecord<QueryInspectionRectificationUnitResponse, XHttpResponseDataSplit>();
}
