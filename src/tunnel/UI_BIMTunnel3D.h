#pragma once
// The label panel of the tunnel's 3D progress labels: the opened panel is the template, and
// Spwan3DUI copies it under a sub-unit's label anchor once per excavation section (sections whose
// labels would overlap share one label with a tab each). Variants change the candidate checks
// and the panel's set-up.

#include "TunnelRecords.h"

#include "framework/IUIData.h"
#include "framework/OrderedMap.h"
#include "framework/UIPanel.h"

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <glm/vec2.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct UI_BIMTunnel3DData : UIPanelData {
    UI_BIMTunnel3DData() = default;
    UI_BIMTunnel3DData(std::shared_ptr<TunnelBuildSummaryResult> data, engine::Handle<engine::Node> pivot)
        : Data(std::move(data))
        , PivotPoint(pivot)
    {
    }
    std::shared_ptr<TunnelBuildSummaryResult> Data;
    engine::Handle<engine::Node> PivotPoint;
};

class UI_BIMTunnel3D : public UIPanel {
public:
    static inline const std::string NAME = "UI_BIMTunnel3D";

    enum class DigMethod { QDM = 0, STJ = 1 };

    struct ItemData {
        std::string moduleType;
        std::string modulePlie;
    };

    // One label candidate; SubWindowsList holds the candidates merged into it.
    struct DigUIStruct {
        int Build_Part_ID = 0;
        std::string Start_Plie;
        std::string End_Plie;
        std::string Start_Date;
        std::string End_Date;
        DigMethod Method = DigMethod::QDM;
        float Postion = 0.0f;
        std::vector<ItemData> ItemDataList;
        std::vector<std::shared_ptr<DigUIStruct>> SubWindowsList;
    };

    // The texts of one row, and one label's rows.
    struct BuildPartItem {
        engine::Handle<engine::ui::Text> BuildPartNameTxt;
        engine::Handle<engine::ui::Text> BuildPartPileTxt;
        std::string BuildPartName;
        std::string BuildPartPile;
    };
    struct BuildPart {
        std::vector<BuildPartItem> BuildPartList;
    };

    // One label's texts for a language change (kept by the present).
    struct Tunnel3DUIItem {
        engine::Handle<engine::ui::Text> DigMethod;
        engine::Handle<engine::ui::Text> DigDate;
        std::shared_ptr<BuildPart> BuildPartInfo;
        std::string StartDate;
        std::string EndDate;
        UI_BIMTunnel3D::DigMethod DigType = UI_BIMTunnel3D::DigMethod::QDM;
    };
    using Tunnel3DUIItemMap = OrderedMap<int, Tunnel3DUIItem>;

    // Fields bound by name from the panel resource.
    engine::Handle<engine::ui::Image> Image_Finish;
    engine::Handle<engine::ui::Image> Image_Late;
    engine::Handle<engine::ui::Text> Text_Time;
    engine::Handle<engine::ui::Text> Text_Dig;
    engine::Handle<engine::ui::LayoutGroup> LayoutGroup_Progress;
    engine::Handle<engine::ui::ScrollRect> ScrollRect_Progress;
    engine::Handle<engine::ui::LayoutGroup> LayoutGroup_Tab;
    engine::Handle<engine::ui::Text> Text_Type;
    engine::Handle<engine::ui::Toggle> Toggle_Tab;

    // The labels of one sub-unit (their top nodes), or none; itemMaps gets one map per label
    // (build_part_id -> texts), or stays empty when none is built.
    std::optional<std::vector<engine::Handle<engine::Node>>> Spwan3DUI(
        std::shared_ptr<UI_BIMTunnel3DData> data, std::optional<std::vector<Tunnel3DUIItemMap>>& itemMaps);
    // Metres of the second chainage minus metres of the first; 0 (warned) for a malformed text.
    static float CalculatePileToLength(const std::string& startPile, const std::string& endPile);
    // The candidates of one sub-unit in label order, before merging; positions in model units.
    // Visiting a part gives it its period's build_part_id.
    std::vector<std::shared_ptr<DigUIStruct>> CollectCandidates(TunnelBuildSummaryResult& data, float width) const;
    // Merges candidates closer than width; the result holds the ones that make labels, each with
    // its tabs (merged candidates, and those merged into them ahead of them, each once).
    static std::vector<std::shared_ptr<DigUIStruct>> Merge(
        const std::vector<std::shared_ptr<DigUIStruct>>& candidates, float width);
    // The key's text in the current language (the key itself without a localization manager).
    static std::string LocalText(const std::string& key);
    // The method text of a label.
    static std::string DigMethodText(DigMethod method);
    static std::string DateText(const std::string& start, const std::string& end);

    void SetConfig(std::shared_ptr<BIMTunnelConfig> config) { m_Config = std::move(config); }
    const std::shared_ptr<BIMTunnelConfig>& Config() const { return m_Config; }
    bool IsInitFinish() const { return m_IsInitFinish; }
    const glm::vec2& WidthAndHeight() const { return widthAndHeight; }

    void OnClose() override { m_Config.reset(); }
    void ClearUIComponents() override;

protected:
    // Whether a type 1 to 3 part of a period makes a candidate; the BIM labels need both dates
    // and both chainage texts (logged otherwise).
    virtual bool CheckCandidate(const DurationList& period, const TypeList& part) const;
    // The date line of a label or of a selected tab.
    virtual void SetDateLine(engine::ui::Text* text, const DigUIStruct& entry) const;

    std::shared_ptr<UI_BIMTunnel3DData> m_Data;
    engine::Handle<engine::Node> m_UITemplet;
    glm::vec2 widthAndHeight { 0.0f };
    bool m_IsInitFinish = false;
    engine::Color m_FontColor { 1.0f, 1.0f, 1.0f, 0.7f };
    std::shared_ptr<BIMTunnelConfig> m_Config;

private:
    engine::Node* MakeLabel(engine::Node& templ, engine::Node* parent, const std::shared_ptr<DigUIStruct>& entry,
        const std::shared_ptr<BuildPart>& rows);
    static void AddRows(UI_BIMTunnel3D& label, const DigUIStruct& entry, BuildPart& rows);
    static void SelectTab(engine::Handle<UI_BIMTunnel3D> templ, engine::Handle<UI_BIMTunnel3D> label,
        engine::Handle<engine::ui::Text> tabText, std::shared_ptr<DigUIStruct> entry, std::shared_ptr<BuildPart> rows,
        bool select);
};
