#pragma once
// The marker of one site camera; a tap hands the camera's record to the host (1022).

#include "app/BIMConfig.h"
#include "app/GisQueryRecords.h"

#include "framework/IUIData.h"
#include "framework/UIPanel.h"

#include "engine/Object.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace engine::ui {
class Button;
}

// Declared panel data of the marker; nothing creates it.
struct UI_Video3DData : IUIData {
    std::string num;
    glm::vec3 position { 0.0f };
    glm::vec3 rotation { 0.0f };
    float distance = 0.0f;
};

class UI_Video3D : public UIPanel {
public:
    static constexpr const char* NAME = "UI_Video3D";

    engine::Handle<engine::ui::Button> Button_Video;

    void ClearUIComponents() override;
    void OnOpen(std::shared_ptr<IUIData> uiData) override;
    void OnClose() override { }
    void Initialize(std::shared_ptr<IUIData> uiData, float alphaDistanceThreshold);
    void Dispose();

    const std::shared_ptr<QueryYsyVideoListResult>& Data() const { return m_Data; }

private:
    std::shared_ptr<QueryYsyVideoListResult> m_Data;
};
