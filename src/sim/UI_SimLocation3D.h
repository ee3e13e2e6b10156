#pragma once
// A structure's world-space name label: it floats at the mean of the structure's path points and
// shows its body only while that point is in view. Of the unit tag it keeps the four first
// widgets and the language hook.

#include "gis/UI_Location3D.h"

#include "app/QuerySimStructureData.h"

#include "engine/Object.h"
#include "engine/ui/Image.h"

#include <memory>

class UI_SimLocation3D : public UI_Location3D {
public:
    static inline const std::string NAME = "UI_SimLocation3D";
    static constexpr const char* NULL_LABEL = "UI_SimLocation3D panel or gameobject is null!";

    engine::Handle<engine::ui::Image> Image_PercentBG;

    void ClearUIComponents() override;
    void OnOpen(std::shared_ptr<IUIData>) override { }
    // A unit record is no structure: logged by the null test.
    void InitLocation3D(std::shared_ptr<IUIData> uiData, float alphaDistanceThreshold) override;
    // Title from the name, no content lines or bar, an untappable body, a billboard (fade distance
    // when above 0).
    void InitLocation3D(std::shared_ptr<QuerySimStructureData> data, float alphaDistanceThreshold);
    // Follows the path's mean point; the body is shown only while that point is in view.
    void AutoDisplay() override;
    // Forgets the widgets and destroys the label.
    void Dispose();

    const std::shared_ptr<QuerySimStructureData>& Structure() const { return m_Structure; }

private:
    std::shared_ptr<QuerySimStructureData> m_Structure;
};
