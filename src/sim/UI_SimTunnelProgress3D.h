#pragma once
// One sub-unit's progress strip on its tunnel path: the excavated and the remaining line, their
// length labels (or a date tag at the face) and a bobbing face button that asks the host to open
// that face. What it shows comes from its display strategy, picked by the function control.

#include "SimTunnelProgressGroup.h"

#include "framework/OrderedMap.h"
#include "framework/UIPanel.h"

#include "engine/Object.h"
#include "engine/tween/Tween.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string>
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
class ToggleGroup;
}
}

class UI_SimTunnelProgress3D : public UIPanel {
public:
    static inline const std::string NAME = "UI_SimTunnelProgress3D";
    static constexpr float OFFSET_POS_Y = 10.0f;
    static constexpr const char* LINE_SHADER = "Pipeline/UnlitOverlay";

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
    engine::Handle<engine::ui::ToggleGroup> ToggleGroup_Date;
    engine::Handle<engine::ui::Image> Image_Date;

    float offsetPosY = 0.0f;

    void ClearUIComponents() override;
    // Hides the rock-level text.
    void OnOpen(std::shared_ptr<IUIData>) override;
    void OnClose() override { }

    // Keeps the record, picks the strategy (a copy of the path points and the scale, 0 fixed to
    // 1) and parks the date-tag template hidden under the strip.
    void Initialize(const SimTunnelProgressData& data, const std::vector<glm::vec3>& listUnitPathPoint,
        std::shared_ptr<OrderedMap<std::string, std::string>> dictRockLevelColor, int functionControl,
        float globalSacle);
    // A camera-facing date tag at position; empty content adds nothing (warning).
    void AddDatePanel(const glm::vec3& position, const std::string& content);
    // The face button at currentPosition: its click replies 13008 with the sub-unit's union id and
    // id; it bobs offsetPosY up and down without end.
    void InitializeButtonForefront(const glm::vec3& currentPosition, const QuerySimTunnelSubProgressData& progressData);
    // The chainage tags stay hidden.
    void InitializePileText(const QuerySimTunnelSubProgressData& progressData, const glm::vec3& currentPosition,
        const glm::vec3& startPosition, const glm::vec3& endPosition);
    void ShowGisTunnelRockText(bool enabled);
    // Both lines draw over the terrain (tunnel paths run under it); copies share the material.
    void DrawLinesOverTerrain();
    // Hands the last date tag to the standing labels (19051), empties the lines, destroys the
    // date tags and stops the button.
    void Dispose();

    // Drawing steps of the strategies.
    void SetLine(engine::LineRenderer* line, const std::vector<glm::vec3>& points);
    void ShowLengthLabel(engine::ui::RectTransform* label, engine::ui::Text* text, const std::string& content,
        const glm::vec3& position);
    void HideLengthLabels();

    const SimTunnelProgressData& Data() const { return m_Data; }
    float GlobalScale() const { return m_GlobalScale; }
    const std::vector<engine::Handle<engine::LineRenderer>>& ListLineRenderer() const { return m_ListLineRenderer; }
    const std::vector<engine::Handle<engine::Node>>& ListDate() const { return List_Date; }
    const engine::Tween& Tweener() const { return m_Tweener; }
    const glm::vec3& Position() const { return m_Position; }
    const std::string& Content() const { return m_Content; }

private:
    SimTunnelProgressData m_Data;
    engine::Tween m_Tweener;
    std::vector<engine::Handle<engine::LineRenderer>> m_ListLineRenderer;
    std::vector<engine::Handle<engine::Node>> m_ListRockLevelTextObj;
    std::shared_ptr<engine::Texture2D> m_TextureRockLevel;
    // The date tags made (copies of Image_Date).
    std::vector<engine::Handle<engine::Node>> List_Date;
    glm::vec3 m_Position { 0.0f };
    std::string m_Content;
    float m_GlobalScale = 1.0f;
};
