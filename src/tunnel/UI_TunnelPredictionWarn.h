#pragma once
// The prediction's warning panel, on the shared info panel: beside the tapped hazard icon it shows
// the situation's hazard text as its one line; the next touch that begins hides every info panel.

#include "app/UI_UnitInfoBase.h"

#include "framework/JsonRecord.h"

#include <string>

// One hazard tip: its situation, its place along the anchor and its hazard text.
struct UI_TunnelPredictionWarnData : UI_UnitInfoBaseData {
    int predict_situation_id = 0;
    float pos = 0.0f; // not serialised
    std::string content;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("predict_situation_id", &UI_TunnelPredictionWarnData::predict_situation_id),
            JsonField("content", &UI_TunnelPredictionWarnData::content) };
    }
};

class UI_TunnelPredictionWarn : public UI_UnitInfoBase {
public:
    static inline const std::string NAME = "UI_TunnelPredictionWarn";

    bool IsDataTypeMatched(const UI_UnitInfoBaseData& data) const override;
    void SetAnchor(const UI_UnitInfoBaseData& uiData) override { AnchorAtHalfWidth(uiData); }
    void Refresh() override;
    void OnClose() override { IsDetected = false; }

    bool IsDetected = false;

protected:
    void LateUpdate() override;
};
