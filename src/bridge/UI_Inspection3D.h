#pragma once
// One inspection marker standing on the bridge model: a world-space copy of the prepared model
// "UI_Inspection3D" whose stem image `Image_Line` holds one button per inspection type
// ("Button_Safety", "Button_Quality"). Only the button of the marker's type shows; its tap sends
// the marker's inspections to the host (reply 9).

#include "BridgeRecords.h"

#include "framework/UIPanel.h"

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

class UI_Inspection3D : public UIPanel {
public:
    static inline const std::string NAME = "UI_Inspection3D";

    engine::Handle<engine::ui::Image> Image_Line;
    engine::Handle<engine::ui::Button> Button_Inspection;

    // Places the marker, turns it to the camera and keeps its group; without the type's button
    // the marker stays visible without tap action.
    void Initialize(const glm::vec3& position, std::vector<QueryInspectionRectificationUnitData> inspections,
        InspectionType inspectionType);
    // Drops the tap action, forgets the controls and destroys the marker's object.
    void Dispose();
    void OnClose() override;

    // What a tap sends: the first inspection's type and the group in order.
    InspectionGroupData GroupData() const;
    InspectionType Type() const { return m_Type; }
    const std::vector<QueryInspectionRectificationUnitData>& Inspections() const { return m_Inspections; }
    // The button name of a type: "Button_" and the type's member name.
    static std::string ButtonName(InspectionType type);

private:
    void OnClickInspection();

    std::vector<QueryInspectionRectificationUnitData> m_Inspections;
    InspectionType m_Type = InspectionType::Safety;
};
