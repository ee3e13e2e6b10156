#pragma once
// Tunnel progress of the simulation's paths, one entry per sub-unit on one tunnel path: what one
// refresh of the progress strips shows (event 19005).

#include "QuerySimTunnelProgressResponse.h"

#include <memory>
#include <string>
#include <vector>

struct QueryTunnelRockAndLiningWithSubUnitResult;

struct SimTunnelProgressData {
    int unit_project_id = 0;
    std::string unit_project_tag;
    float unit_pile_start = 0.0f;
    float unit_pile_end = 0.0f;
    std::shared_ptr<QuerySimTunnelSubProgressData> progressData;
    std::shared_ptr<QueryTunnelRockAndLiningWithSubUnitResult> rockData;
};

struct SimTunnelProgressGroup {
    std::vector<SimTunnelProgressData> listSimTunnelProgressData;
};
