#pragma once
// One tunnel sub-unit's strip on the GIS terrain: the excavated and the remaining line, their
// length labels, the rock-level stretches with their labels and the bobbing face marker that
// opens the tunnel. What it shows comes from its strategy, picked by the display bit set.

#include "GISTunnelProgressConfig.h"

#include "framework/IUIData.h"
#include "framework/UIPanel.h"

#include "engine/Object.h"
#include "engine/tween/Tween.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class LineRenderer;
class Node;
class Texture2D;
namespace ui {
class Button;
class Image;
class RectTransform;
class Text;
}
}

struct UI_GISTunnelProgress3DData : IUIData { };

using RockLevelColorDict = std::unordered_map<std::string, std::string>;

class UI_GISTunnelProgress3D : public UIPanel {
public:
    static constexpr const char* NAME = "UI_GISTunnelProgress3D";
    static constexpr float DEFAULT_OFFSET_POS_Y = 10.0f;
    static constexpr int ROCK_TEXTURE_WIDTH = 1024;

    engine::Handle<engine::LineRenderer> LineRenderer_Finished;
    engine::Handle<engine::LineRenderer> LineRenderer_NotFinished;
    engine::Handle<engine::ui::Image> Image_CurrentPile;
    engine::Handle<engine::ui::Image> Image_StartPile;
    engine::Handle<engine::ui::Image> Image_EndPile;
    engine::Handle<engine::ui::Text> Text_CurrentPile;
    engine::Handle<engine::ui::Text> Text_StartPile;
    engine::Handle<engine::ui::Text> Text_EndPile;
    engine::Handle<engine::ui::RectTransform> LengthFinished;
    engine::Handle<engine::ui::RectTransform> LengthNotFinished;
    engine::Handle<engine::ui::Text> Text_LengthFinished;
    engine::Handle<engine::ui::Text> Text_LengthNotFinished;
    engine::Handle<engine::ui::Text> Text_RockLevel;
    engine::Handle<engine::ui::Button> Button_Forefront;

    float offsetPosY = DEFAULT_OFFSET_POS_Y;

    void Initialize(const GISTunnelProgressData& data, engine::Node* parent,
        std::shared_ptr<RockLevelColorDict> dictRockLevelColor, int functionControl, float gisTunnelScaleRatio);
    void ShowGisTunnelRockText(bool show);
    void Dispose();
    void OnOpen(std::shared_ptr<IUIData> uiData) override;
    void OnClose() override { }

    // Drawing steps shared by the strategies.
    void DrawLine(engine::LineRenderer* line, const std::vector<glm::vec3>& points);
    void SetLengthLabel(engine::ui::RectTransform* box, engine::ui::Text* text, const std::string& content,
        const glm::vec3& position);
    void SetForefront(const glm::vec3& position, const QueryTunnelDailyRecordDetailProcessRecentResult& record);
    void HideLengthLabels();
    void HideForefront();
    void HideChainageImages();
    // Draws the remaining line from chainage pile in rock colours, or plainly on fallbackPath.
    void DrawRockLevel(const std::optional<QueryTunnelRockAndLiningWithSubUnitResult>& rock,
        const std::vector<glm::vec3>& fallbackPath, int pathIndex, float pile, const RockLevelColorDict* colors);
    // Marks the strip as one whose chainage step is undefined: the present drops it.
    void SetPathInvalid(const std::string& tag);
    bool IsPathInvalid() const { return m_bPathInvalid; }

    engine::Node* PathParent() const { return m_Parent.Get(); }
    const std::vector<engine::Handle<engine::Node>>& RockLevelTextObjs() const { return m_ListRockLevelTextObj; }
    const std::shared_ptr<engine::Texture2D>& RockLevelTexture() const { return m_TextureRockLevel; }
    const engine::Tween& Tweener() const { return m_Tweener; }

    // The rock list's checks in order; false (logged) when a pair fails.
    static bool CheckRockList(const QueryTunnelRockAndLiningWithSubUnitResult& rock);
    // The index of the segment holding pile (rising when rising is true), or -1.
    static int FindRockSegment(
        const std::vector<QueryTunnelRockAndLiningWithSubUnitData>& list, float pile, bool rising);
    // One stretch of texture columns [first, last] and its colour.
    struct ColumnRun {
        int first = 0;
        int last = -1;
        std::string rock;
        float rockPileStart = 0.0f;
    };
    // The column runs of the stretch pile..end (width columns); empty when nothing is painted.
    static std::vector<ColumnRun> RockColumns(
        const std::vector<QueryTunnelRockAndLiningWithSubUnitData>& list, float pile, float end, int width);

private:
    void PaintRockTexture(const QueryTunnelRockAndLiningWithSubUnitResult& rock, float pile,
        const RockLevelColorDict* colors);

    engine::Handle<engine::Node> m_Parent;
    engine::Tween m_Tweener;
    std::vector<engine::Handle<engine::LineRenderer>> m_ListLineRenderer;
    std::vector<engine::Handle<engine::Node>> m_ListRockLevelTextObj;
    std::shared_ptr<engine::Texture2D> m_TextureRockLevel;
    bool m_bPathInvalid = false;
};
