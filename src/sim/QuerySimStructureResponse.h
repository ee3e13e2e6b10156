#pragma once
// The saved scene document: the paged-answer head (written 0) and exactly one scene. The scene
// (QuerySimStructureResult) is shared by reference between the manager, the view and the
// presents, which change it in place; simPlacingBuildingData is never written.

#include "QuerySimBuildingData.h"

#include "app/QuerySimStructureData.h"

#include "services/http/XHttpResponse.h"

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

class QuerySimStructureResult {
public:
    int project_id = 0;
    float globalScale = 0.0f;
    float pathHeight = 0.0f;
    float maxRangeSqr = 0.0f;
    std::vector<std::shared_ptr<QuerySimStructureData>> simStructureData;
    // Absent lists are told apart from empty ones.
    std::optional<std::vector<std::shared_ptr<QuerySimBuildingData>>> simBuildingData;
    std::vector<std::shared_ptr<QuerySimBuildingData>> simPrefabBuildingData;
    // Not written: placed, not yet uploaded.
    std::optional<std::vector<std::shared_ptr<QuerySimBuildingData>>> simPlacingBuildingData;

    static constexpr auto JsonFields()
    {
        using R = QuerySimStructureResult;
        return std::tuple { JsonField("project_id", &R::project_id), JsonField("globalScale", &R::globalScale),
            JsonField("pathHeight", &R::pathHeight), JsonField("maxRangeSqr", &R::maxRangeSqr),
            JsonField("simStructureData", &R::simStructureData), JsonField("simBuildingData", &R::simBuildingData),
            JsonField("simPrefabBuildingData", &R::simPrefabBuildingData) };
    }
};

class QuerySimStructureResponse : public Trellis::Runtime::XHttpResponseDataSplit {
public:
    using JsonBase = Trellis::Runtime::XHttpResponseDataSplit;
    std::vector<std::shared_ptr<QuerySimStructureResult>> result;
    static constexpr auto JsonFields() { return std::tuple { JsonField("result", &QuerySimStructureResponse::result) }; }
    XHTTP_RESULT_RECORD(QuerySimStructureResponse)

    // The document text of one scene, paged fields 0.
    static std::string Write(const std::shared_ptr<QuerySimStructureResult>& scene);
    // None (logged) for text that is no document.
    static std::shared_ptr<QuerySimStructureResponse> Read(const std::string& text);
};
