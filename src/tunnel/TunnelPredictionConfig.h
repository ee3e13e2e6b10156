#pragma once
// The prediction scene's unit configuration (the tunnel unit's configuration file, read as this
// record) and the data of its screen panel. The manager completes IsEnterTunnelFace, the ids and
// the scale; uiData and RockLevelColor are carried, not read by the scene.

#include "TunnelRecords.h"

#include "framework/IUIData.h"

#include <map>
#include <memory>
#include <string>

struct UI_TunnelPredictionData : UIPanelData {
    int UnitID = 0;
    int SubUnitID = 0;
    std::shared_ptr<TunnelSubInfoDict> SubUnitData;
    std::shared_ptr<TunnelBuildSummaryResult> Pdata;
    std::shared_ptr<TunnelSubUnitProgress> Progress;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("UnitID", &UI_TunnelPredictionData::UnitID),
            JsonField("SubUnitID", &UI_TunnelPredictionData::SubUnitID) };
    }
};

struct TunnelPredictionConfig : BIMTunnelBaseConfig {
    using JsonBase = BIMTunnelBaseConfig;
    bool IsEnterTunnelFace = false;
    UI_TunnelPredictionData uiData;
    // Level to colour text; the record reader has no maps, so the file's entry is not read.
    std::map<std::string, std::string> RockLevelColor;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("IsEnterTunnelFace", &TunnelPredictionConfig::IsEnterTunnelFace),
            JsonField("uiData", &TunnelPredictionConfig::uiData) };
    }
};
