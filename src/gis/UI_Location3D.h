#pragma once
// One project unit's world-space tag over the GIS terrain: its name (a tunnel's with its length),
// the spans of a bridge's sub-units, the progress in percent with a bar, and a button that opens
// the unit's scene, shown only while the tag is in view. Every operation is virtual so that a
// scene's own labels can replace them (the simulation's structure labels keep only the language
// hook and the four first widgets).

#include "app/BIMConfig.h"
#include "app/SceneType.h"

#include "framework/UIPanel.h"

#include "engine/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace engine {
class Node;
} // namespace engine

class UI_Location3D : public UIPanel {
public:
    static inline const std::string NAME = "UI_Location3D";

    engine::Handle<engine::ui::Text> Text_Title;
    engine::Handle<engine::ui::RectTransform> Content;
    engine::Handle<engine::ui::Text> Text_Content;
    engine::Handle<engine::ui::Button> Button_ChangeScene;
    engine::Handle<engine::ui::Image> Image_PercentFinished;
    engine::Handle<engine::ui::Image> Image_PercentNotFinished;
    engine::Handle<engine::ui::Text> Text_Percent;

    // ClearContent, then SetAttributes: the metre sign and the lines follow the new language.
    void OnSystemLanguageChanged(LanguageId language) override;
    void OnShow() override { }
    void OnHide() override { }
    // Forgets the panel data, the unit and every widget.
    void ClearUIComponents() override;
    void OnInit(std::shared_ptr<IUIData>) override { }
    void RegisterUIEvent() override { UIPanel::RegisterUIEvent(); }
    // Keeps the data as the unit when it is one, else none.
    void OnOpen(std::shared_ptr<IUIData> uiData) override;
    void OnClose() override { }

    // Full set-up: unit, camera, lines, bar, billboard (fade distance when above 0), own active
    // flag from unit_project_is_show, and the button's tap.
    virtual void InitLocation3D(std::shared_ptr<IUIData> uiData, float alphaDistanceThreshold);
    // Activates the tag when unitId is its unit's.
    virtual void IsSelect(int unitId);
    // Title, content lines, percentage and bars from the unit; nothing without one.
    virtual void SetAttributes();
    virtual void AddContent(SceneType projectUnitType);
    virtual void AddElement(const std::string& contentStr);
    // Destroys every child of Content but the Text_Content template.
    virtual void ClearContent();
    // Per frame: the button shows only while the tag's own position is in view.
    virtual void AutoDisplay();
    // In front of the camera and inside its viewport (minimum inclusive, maximum exclusive); false
    // without a camera.
    virtual bool IsInView(const glm::vec3& worldPos) const;
    // The viewport test of IsInView: 0 <= x < 1 and 0 <= y < 1.
    static bool InViewport(const glm::vec3& viewport);
    virtual void SetChildActive(bool isActive);

    const std::shared_ptr<QueryUnitUnionResult>& Data() const { return m_Data; }
    // Also the panel data.
    void Data(std::shared_ptr<QueryUnitUnionResult> data);

    engine::Camera* CameraNow() const { return m_Camera.Get(); }

    // The percentage text: the value rounded to one decimal (ties to even), general format, "%".
    static std::string PercentText(float processPercent);

protected:
    void Update() override { AutoDisplay(); }
    // The camera of the camera manager's current controller, when there is one.
    void TakeCamera();

    std::shared_ptr<QueryUnitUnionResult> m_Data;
    engine::Handle<engine::Camera> m_Camera;
    engine::Handle<engine::Node> m_CameraTrans;
};
