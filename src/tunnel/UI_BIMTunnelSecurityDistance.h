#pragma once
// The label panel of the safety step distances: the opened panel is the template, and Spwan3DUI
// fills one copy per sub-unit at its working face with the face's rock level, the latest period
// date, and how far the secondary lining and the invert trail the face, green or red against
// the rock level's limit.

#include "BIMTunnelSecurityDistanceModule.h"
#include "TunnelRecords.h"

#include "framework/IUIData.h"
#include "framework/OrderedMap.h"
#include "framework/UIPanel.h"

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Text.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct UI_BIMTunnelSecurityDistanceData : UIPanelData {
    std::map<int, double> SecurityDic;
    std::shared_ptr<QueryTunnelSecurityDistanceReponse> SecurityConfig;
    engine::Handle<engine::Node> UIPivot;
    float UIPos = 0.0f;
    bool IsDigForward = false;
    std::string Date;
    std::string RockLevel;
    double SecurityDistancePile = 0.0;
    float TunnelScale = 1.0f;
};

class UI_BIMTunnelSecurityDistance : public UIPanel {
public:
    static inline const std::string NAME = "UI_BIMTunnelSecurityDistance";

    struct Variable {
        engine::Handle<engine::ui::Text> VarText;
        float VarValue = 0.0f;
    };
    // One label: its object, the caption texts by key, the distances shown.
    struct SecurityUIInfo {
        engine::Handle<engine::Node> UIItem;
        OrderedMap<std::string, engine::Handle<engine::ui::Text>> ConstDefineDic;
        std::vector<Variable> VariableList;
    };

    engine::Handle<engine::ui::Text> Text_Type;
    engine::Handle<engine::ui::Text> Text_Date;
    engine::Handle<engine::ui::Text> RockLevel;
    engine::Handle<engine::ui::Text> Text_Comp;
    engine::Handle<engine::ui::Text> Text_Distance;
    engine::Handle<engine::ui::Text> Text_LimitDistance;
    engine::Handle<engine::ui::Text> Text_RockLevel;
    engine::Handle<engine::ui::Text> Text_Name;
    float UIWidth = 0.0f;
    engine::Color m_Red { 252.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f };
    engine::Color m_Green { 24.0f / 255.0f, 204.0f / 255.0f, 14.0f / 255.0f, 1.0f };

    void OnInit(std::shared_ptr<IUIData>) override;
    void OnClose() override;

    // One label under data.UIPivot, or none (logged).
    std::shared_ptr<SecurityUIInfo> Spwan3DUI(const UI_BIMTunnelSecurityDistanceData& data);

    // The limit of a part type at a rock level (-1 without one; the last match wins).
    static int LimitOf(const QueryTunnelSecurityDistanceReponse* config, int type, const std::string& rockLevel);
    // The whole metres shown for a part that trails the face by metres (truncated), and its colour.
    static int ShownMetres(double metres);
    static bool IsRed(double metres, int limit);

private:
    void CheckDistanceByRockLevel(UI_BIMTunnelSecurityDistance& label, const UI_BIMTunnelSecurityDistanceData& data,
        int type, const std::string& name, SecurityUIInfo& info);
    void SetCompValue(engine::Node& row, double metres, int limit, SecurityUIInfo& info);
};
