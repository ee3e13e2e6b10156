#pragma once
// A standing date label on a tunnel path: where a face stood during the step animation and the
// date text it carried then.

#include "framework/IUIData.h"
#include "framework/UIPanel.h"

#include "engine/Object.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string>

namespace engine::ui {
class Image;
class Text;
}

struct UI_SimTunnelProgressDate3DData : IUIData {
    glm::vec3 position { 0.0f };
    std::string content;
};

class UI_SimTunnelProgressDate3D : public UIPanel {
public:
    static inline const std::string NAME = "UI_SimTunnelProgressDate3D";

    engine::Handle<engine::ui::Image> Image_Line;
    engine::Handle<engine::ui::Text> Text_Date;

    void ClearUIComponents() override;
    void OnClose() override { }

    // Scales the label by the scene's scale; the line faces the camera.
    void Initialize(float tagScaleRatio);
    // Moves the label to the data's position and shows its date.
    void Refresh(std::shared_ptr<UI_SimTunnelProgressDate3DData> data);
    // Forgets the widgets and destroys the label.
    void Dispose();

    const std::shared_ptr<UI_SimTunnelProgressDate3DData>& Data() const { return m_Data; }

private:
    std::shared_ptr<UI_SimTunnelProgressDate3DData> m_Data;
};
