#pragma once
// What the scheme-range module hands its present: the drawn chainage range, the box template,
// the boxes' parent and the schemes.

#include "TunnelRecords.h"

#include "framework/QBody.h"

#include "engine/Node.h"
#include "engine/Object.h"

#include <string>
#include <vector>

struct TunnelSchemeShowPresentData : QRecord {
    std::string TotalStartPile;
    std::string TotalEndPile;
    engine::Handle<engine::Node> SchemeTemplet;
    engine::Handle<engine::Node> SchemePivot;
    std::vector<QueryTunnelSchemeShowResult> SchemesAreaList;
    TunnelSchemeShowPresentData() = default;
    TunnelSchemeShowPresentData(std::string start, std::string end, engine::Handle<engine::Node> templet,
        engine::Handle<engine::Node> pivot, std::vector<QueryTunnelSchemeShowResult> schemes)
        : TotalStartPile(std::move(start))
        , TotalEndPile(std::move(end))
        , SchemeTemplet(std::move(templet))
        , SchemePivot(std::move(pivot))
        , SchemesAreaList(std::move(schemes))
    {
    }
};
