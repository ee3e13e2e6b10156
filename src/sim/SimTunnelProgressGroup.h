#pragma once
// Tunnel progress of the simulation's paths, one entry per sub-unit on one tunnel path: what one
// refresh of the progress strips shows (event 19005).

#include "QuerySimTunnelProgressResponse.h"

#include "framework/JsonRecord.h"

#include <memory>
#include <optional>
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

    // The host's progress: one record per sub-unit of each tunnel, in order, the sub-unit record
    // itself as its progress and no tunnel id.
    static std::shared_ptr<SimTunnelProgressGroup> FromHost(const QuerySimTunnelProgressResponse& response)
    {
        auto group = std::make_shared<SimTunnelProgressGroup>();
        for (const QuerySimTunnelUnitProgressResult& tunnel : response.result)
            for (const QuerySimTunnelSubProgressData& sub : tunnel.sub_unit_details) {
                SimTunnelProgressData data;
                data.unit_project_tag = tunnel.unit_project_tag;
                data.unit_pile_start = tunnel.unit_pile_start;
                data.unit_pile_end = tunnel.unit_pile_end;
                data.progressData = std::make_shared<QuerySimTunnelSubProgressData>(sub);
                group->listSimTunnelProgressData.push_back(std::move(data));
            }
        return group;
    }
    // The host's progress text as a group; none (logged) for text the reader refuses. headTag
    // gets the tunnel's tag when the text holds exactly one tunnel.
    static std::shared_ptr<SimTunnelProgressGroup> ReadHost(
        const std::string& text, std::optional<std::string>& headTag)
    {
        QuerySimTunnelProgressResponse response;
        if (!ParseJsonRecord(text, response))
            return nullptr;
        if (response.result.size() == 1)
            headTag = response.result.front().unit_project_tag;
        return FromHost(response);
    }
};
