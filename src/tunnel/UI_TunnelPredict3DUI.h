#pragma once
// The prediction's labels in the 3D scene, made from the panel's three templates under the
// pivots of the sub-unit's geology anchor: boundary lines above and below every stretch, the
// predicted and the replaced rock level with the stretch's length, the start and end chainage
// texts and a hazard tip (opening the warning panel) for every stretch with hazards.

#include "UI_TunnelPredictionWarn.h"
#include "TunnelPredictRecords.h"

#include "framework/IUIData.h"
#include "framework/UIPanel.h"

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The label record of one prediction, as the panel takes it.
struct UI_TunnelPredict3DUIata : UIPanelData {
    std::shared_ptr<GeologyPredictData> Data;
    double TunnelStartPile = 0.0;
    double TunnelEndPile = 0.0;
    engine::Handle<engine::Node> PredictRockUpPviot;
    engine::Handle<engine::Node> PredictRockDownPviot;
    engine::Handle<engine::Node> PredictRockLevelUpPviot;
    engine::Handle<engine::Node> PredictRockLevelDownPviot;
    engine::Handle<engine::Node> PredictDisasaterPviot;
    engine::Handle<engine::Node> StartPileTxt;
    engine::Handle<engine::Node> EndPileTxt;
    float TunnelScale = 1.0f;
    static constexpr auto JsonFields() { return std::tuple {}; }
};

class UI_TunnelPredict3DUI : public UIPanel {
public:
    static inline const std::string NAME = "UI_TunnelPredict3DUI";
    static constexpr float m_TipsWordDistance = 35.0f;
    static constexpr float m_TipsMinDistance = 13.0f;
    static constexpr float kMinLabelWidth = 90.0f;
    static constexpr double kPileTextOffset = 45.0;

    struct RockLevel {
        float PileStart = 0.0f;
        float PileEnd = 0.0f;
        float Lengh = 0.0f;
    };
    struct RockLevelTxt {
        float Pos = 0.0f;
        std::string RockLevelDst;
        std::string RockLevelSrc;
        float Lengh = 0.0f;
        float OrignalTxt = 0.0f;
    };
    struct RockLevelInfo {
        engine::Handle<engine::ui::Text> RockLevelTxt;
        std::string RockLevelValue;
        std::string Length;
    };
    struct Predict3DUI {
        std::string TotalPileStart;
        std::string TotalPileEnd;
        double TunnelStartPile = 0.0;
        double TunnelEndPile = 0.0;
        std::vector<RockLevel> RockLevelList;
        std::vector<RockLevelTxt> RockLevelTipsList;
        std::vector<std::shared_ptr<UI_TunnelPredictionWarnData>> RockDisasterTipsList;
    };

    engine::Handle<engine::ui::RectTransform> RockLevelClasstxt;
    engine::Handle<engine::ui::RectTransform> RockLevelLine;
    engine::Handle<engine::ui::RectTransform> RockDisasterTip;

    // The display record of the data; none (logged) without a prediction.
    static std::optional<Predict3DUI> BuildPredict3DUI(const UI_TunnelPredict3DUIata& data);
    // The width of a label of template width w over a stretch of L scene units.
    static float LabelWidth(float w, float L);
    // Level, "级", a line break, the length and "米".
    static std::string LabelText(const std::string& level, const std::string& length);

    void CreateLabels(std::shared_ptr<UI_TunnelPredict3DUIata> data);
    void RemoveLabels();
    const std::vector<RockLevelInfo>& RockLevelInfos() const { return m_RockLevelInfoList; }
    const std::shared_ptr<UI_TunnelPredict3DUIata>& Predict3DData() const { return m_Predict3DData; }

    void OnClose() override;
    void ClearUIComponents() override;
    void OnSystemLanguageChanged(LanguageId) override;

private:
    void PlaceLabels(const Predict3DUI& display);
    void ShapeLabel(const std::string& level, float metres, float length, float pos, engine::Node& copy);

    std::shared_ptr<UI_TunnelPredict3DUIata> m_Predict3DData;
    std::vector<RockLevelInfo> m_RockLevelInfoList;
};
