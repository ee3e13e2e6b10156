/*
 * Declares typed records for the back end's answers, each telling the JSON reader which members to
 * fill. JsonFields returns a compile-time tuple that pairs a wire key with a member pointer, and
 * XHTTP_RESULT_RECORD is given the class's own name. A record stands on one of two bases,
 * XHttpResponseData or XHttpResponseDataSplit, and RegisterResponseRecords has to register it with
 * that same base. A new operation therefore needs an enumerator, a name in the table, a record and
 * a registration that all agree.
 */
#pragma once
// The result record of every back-end operation, named after it. The unit list's and the GIS
// overview's are complete; the others are the bases the posting subsystems extend with their fields as they come.
// The bridge scene's answers live with the bridge scene (src/bridge/BridgeRecords.h), the beam
// yard's with the beam yard (src/bridge/BIMBeamRecords.h).

#include "BIMConfig.h"
#include "GisQueryRecords.h"
#include "LayoutEditorRecords.h"
#include "SimQueryRecords.h"

#include "services/http/XHttpResponse.h"

// The empty tuple means that no field is declared for this answer, so whatever rows it carries are
// not kept in the record. To read them, add a member and list it in JsonFields; a member alone is
// not enough.
class QueryProjectInfoBridgeProjectResponse : public Trellis::Runtime::XHttpResponseData {
public:
    static constexpr auto JsonFields() { return std::tuple {}; }
    XHTTP_RESULT_RECORD(QueryProjectInfoBridgeProjectResponse)
};

// Has no fields of its own yet, but the class must exist because the registration instantiates a
// template with it.
class QueryRoadBaseBuildStatResponse : public Trellis::Runtime::XHttpResponseData {
public:
    static constexpr auto JsonFields() { return std::tuple {}; }
    XHTTP_RESULT_RECORD(QueryRoadBaseBuildStatResponse)
};

// A paged answer: one page of rows together with the paging figures, which stay 0 until an answer
// fills them.
class QueryYsyVideoListResponse : public Trellis::Runtime::XHttpResponseData {
public:
    int total_count = 0;
    int total_pages = 0;
    int page = 0;
    int page_size = 0;
    // Holds the rows of the current page only, so its size is not the overall count; that is
    // total_count.
    std::vector<QueryYsyVideoListResult> result;
    static constexpr auto JsonFields()
    {
        using C = QueryYsyVideoListResponse;
        // The quoted keys are what is matched in the JSON, so a member can be renamed freely as
        // long as its string stays the same.
        return std::tuple { JsonField("total_count", &C::total_count), JsonField("total_pages", &C::total_pages),
            JsonField("page", &C::page), JsonField("page_size", &C::page_size), JsonField("result", &C::result) };
    }
    XHTTP_RESULT_RECORD(QueryYsyVideoListResponse)
};

// Built on the split base, and so registered with XHttpResponseDataSplit as the second argument.
// JsonBase names the parent record, because the tuple here lists only the member this class adds.
class QueryTunnelSubUnitResponse : public Trellis::Runtime::XHttpResponseDataSplit {
public:
    using JsonBase = Trellis::Runtime::XHttpResponseDataSplit;
    // Empty both before reading and when the back end sends no rows, so an empty list does not
    // tell the two apart.
    std::vector<QuerySubUnitResult> result;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("result", &QueryTunnelSubUnitResponse::result) };
    }
    XHTTP_RESULT_RECORD(QueryTunnelSubUnitResponse)
};

// Shares the plain base and the empty field list of the other records still waiting for their
// fields.
class QueryTunnelProgressStatResponse : public Trellis::Runtime::XHttpResponseData {
public:
    static constexpr auto JsonFields() { return std::tuple {}; }
    XHTTP_RESULT_RECORD(QueryTunnelProgressStatResponse)
};

class QueryTempBuildingResponse : public Trellis::Runtime::XHttpResponseData {
public:
    static constexpr auto JsonFields() { return std::tuple {}; }
    XHTTP_RESULT_RECORD(QueryTempBuildingResponse)
};

class QueryHouseHouseSummaryResponse : public Trellis::Runtime::XHttpResponseData {
public:
    static constexpr auto JsonFields() { return std::tuple {}; }
    XHTTP_RESULT_RECORD(QueryHouseHouseSummaryResponse)
};

// The row type carries the same name with Result in place of Response, a pattern most records with
// rows follow.
class QueryTunnelDailyRecordDetailProcessRecentResponse : public Trellis::Runtime::XHttpResponseDataSplit {
public:
    using JsonBase = Trellis::Runtime::XHttpResponseDataSplit;
    std::vector<QueryTunnelDailyRecordDetailProcessRecentResult> result;
    static constexpr auto JsonFields()
    {
        // The member pointer must name this very class; when a record is copied to make a new one,
        // this line and the macro's argument both need the new name.
        return std::tuple { JsonField("result", &QueryTunnelDailyRecordDetailProcessRecentResponse::result) };
    }
    XHTTP_RESULT_RECORD(QueryTunnelDailyRecordDetailProcessRecentResponse)
};

// Same shape as the sub-unit record above: the split base plus one list of rows.
class QueryTunnelRockAndLiningWithSubUnitResponse : public Trellis::Runtime::XHttpResponseDataSplit {
public:
    using JsonBase = Trellis::Runtime::XHttpResponseDataSplit;
    std::vector<QueryTunnelRockAndLiningWithSubUnitResult> result;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("result", &QueryTunnelRockAndLiningWithSubUnitResponse::result) };
    }
    XHTTP_RESULT_RECORD(QueryTunnelRockAndLiningWithSubUnitResponse)
};

class QueryProcessConvergeRealTimeCycleResponse : public Trellis::Runtime::XHttpResponseData {
public:
    static constexpr auto JsonFields() { return std::tuple {}; }
    XHTTP_RESULT_RECORD(QueryProcessConvergeRealTimeCycleResponse)
};

// A separate class from the non-scenic cycle answer, although both are empty, because each
// operation finds its record by its own name.
class QueryProcessConvergeRealTimeCycleScenicResponse : public Trellis::Runtime::XHttpResponseData {
public:
    static constexpr auto JsonFields() { return std::tuple {}; }
    XHTTP_RESULT_RECORD(QueryProcessConvergeRealTimeCycleScenicResponse)
};

// Querying uses the plain base, while uploading and deleting the same structures use the split
// one. The three records are not interchangeable, even though each holds a single list called
// result.
class QueryProjectLibraryProposedStructuresResponse : public Trellis::Runtime::XHttpResponseData {
public:
    std::vector<QueryProjectLibraryProposedStructuresResult> result;
    static constexpr auto JsonFields() { return std::tuple { JsonField("result", &QueryProjectLibraryProposedStructuresResponse::result) }; }
    XHTTP_RESULT_RECORD(QueryProjectLibraryProposedStructuresResponse)
};

// The upload is answered with rows as well, in a row type of its own rather than the one used by
// the query.
class UploadProjectLibraryProposedStructuresResponse : public Trellis::Runtime::XHttpResponseDataSplit {
public:
    using JsonBase = Trellis::Runtime::XHttpResponseDataSplit;
    std::vector<UploadProjectLibraryProposedStructuresResult> result;
    static constexpr auto JsonFields() { return std::tuple { JsonField("result", &UploadProjectLibraryProposedStructuresResponse::result) }; }
    XHTTP_RESULT_RECORD(UploadProjectLibraryProposedStructuresResponse)
};

// Differs from QueryProjectLibraryProposedStructuresResponse by the List in its name only; this
// one declares no rows.
class QueryProjectLibraryProposedStructuresListResponse : public Trellis::Runtime::XHttpResponseData {
public:
    static constexpr auto JsonFields() { return std::tuple {}; }
    XHTTP_RESULT_RECORD(QueryProjectLibraryProposedStructuresListResponse)
};

class DelProjectLibraryProposedStructuresResponse : public Trellis::Runtime::XHttpResponseDataSplit {
public:
    using JsonBase = Trellis::Runtime::XHttpResponseDataSplit;
    std::vector<DelProjectLibraryProposedStructuresResult> result;
    static constexpr auto JsonFields() { return std::tuple { JsonField("result", &DelProjectLibraryProposedStructuresResponse::result) }; }
    XHTTP_RESULT_RECORD(DelProjectLibraryProposedStructuresResponse)
};

// Rows sit under the key result here too, next to what the split base holds.
class QueryTunnelGeologyPredictSituationInfoResponse : public Trellis::Runtime::XHttpResponseDataSplit {
public:
    using JsonBase = Trellis::Runtime::XHttpResponseDataSplit;
    std::vector<QueryTunnelGeologyPredictSituationInfoResult> result;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("result", &QueryTunnelGeologyPredictSituationInfoResponse::result) };
    }
    XHTTP_RESULT_RECORD(QueryTunnelGeologyPredictSituationInfoResponse)
};

class QueryProjectInfoProjectResponse : public Trellis::Runtime::XHttpResponseData {
public:
    static constexpr auto JsonFields() { return std::tuple {}; }
    XHTTP_RESULT_RECORD(QueryProjectInfoProjectResponse)
};

// Its row type is shared with the upload answer below, so a change to that row affects both
// operations.
class QueryNavigationSimBimConfigListResponse : public Trellis::Runtime::XHttpResponseData {
public:
    std::vector<QueryNavigationSimBimConfigListResult> result;
    static constexpr auto JsonFields() { return std::tuple { JsonField("result", &QueryNavigationSimBimConfigListResponse::result) }; }
    XHTTP_RESULT_RECORD(QueryNavigationSimBimConfigListResponse)
};

// Reuses the list query's row type, so uploaded configurations come back in the form in which the
// list delivers them.
class UploadNavigationSimBimConfigResponse : public Trellis::Runtime::XHttpResponseData {
public:
    std::vector<QueryNavigationSimBimConfigListResult> result;
    static constexpr auto JsonFields() { return std::tuple { JsonField("result", &UploadNavigationSimBimConfigResponse::result) }; }
    XHTTP_RESULT_RECORD(UploadNavigationSimBimConfigResponse)
};

// Unlike the configuration upload, this one has its own row type.
class UploadNavigationSimBuildingResponse : public Trellis::Runtime::XHttpResponseData {
public:
    std::vector<UploadNavigationSimBuildingResult> result;
    static constexpr auto JsonFields() { return std::tuple { JsonField("result", &UploadNavigationSimBuildingResponse::result) }; }
    XHTTP_RESULT_RECORD(UploadNavigationSimBuildingResponse)
};

class QueryNavigationSimTunnelResponse : public Trellis::Runtime::XHttpResponseData {
public:
    static constexpr auto JsonFields() { return std::tuple {}; }
    XHTTP_RESULT_RECORD(QueryNavigationSimTunnelResponse)
};

// The variant with sub-units declares rows, whereas the plain tunnel query above declares none.
class QueryNavigationSimTunnelWithSubResponse : public Trellis::Runtime::XHttpResponseData {
public:
    std::vector<QueryNavigationSimTunnelWithSubResult> result;
    static constexpr auto JsonFields() { return std::tuple { JsonField("result", &QueryNavigationSimTunnelWithSubResponse::result) }; }
    XHTTP_RESULT_RECORD(QueryNavigationSimTunnelWithSubResponse)
};

// Registers every operation's result record under its class name (idempotent).
void RegisterResponseRecords();
