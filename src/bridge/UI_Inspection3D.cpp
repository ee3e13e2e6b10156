/*
 * Places an inspection marker in the scene, leaves visible only the button for its type, and on a
 * click sends the stored inspections to the host as one JSON group. Initialize has to come first,
 * as it stores the list and connects the button. Dispose disconnects the button, drops the handles
 * and destroys the node, in that order.
 */
#include "UI_Inspection3D.h"

#include "app/APICommandData.h"

#include "framework/ClassExtention.h"
#include "framework/Keystone.h"
#include "framework/XCommonUtility.h"

#include "engine/ClassRegistry.h"
#include "engine/Log.h"
#include "engine/Node.h"

// The result has to equal the name of a child node under Image_Line, so renaming either side
// breaks the match.
std::string UI_Inspection3D::ButtonName(InspectionType type)
{
    return "Button_" + std::string(ToString(type));
}

void UI_Inspection3D::Initialize(
    const glm::vec3& position, std::vector<QueryInspectionRectificationUnitData> inspections, InspectionType inspectionType)
{
    m_Inspections = std::move(inspections);
    m_Type = inspectionType;
    engine::Node* node = GetNode();
    node->SetPosition(position);
    // The billboard comes with the GIS classes; without them the marker keeps its pose.
    if (const engine::ClassInfo* billboard = engine::ClassRegistry::Instance().Find("BillBoard"))
        XCommonUtility::GetOrAddComponent(*node, *billboard);
    const std::string name = ButtonName(inspectionType);
    // Emptied before the search because the match test below relies on it to tell whether a button
    // has been found.
    Button_Inspection.Reset();
    if (engine::ui::Image* line = Image_Line.Get())
        for (engine::Node* child : line->GetNode()->Children()) {
            // After a button is found, later children of the same name are switched off like the
            // non-matching ones.
            const bool match = child->GetName() == name && !Button_Inspection.Get();
            child->SetActive(match);
            if (match)
                Button_Inspection = child->GetComponent<engine::ui::Button>();
        }
    engine::ui::Button* button = Button_Inspection.Get();
    if (!button) {
        // The position and the inspection list are already set at this point; only the click is
        // left unconnected.
        engine::LogError("Can not find inspection button! " + name);
        return;
    }
    // Calling Initialize again on the same button would otherwise send the command twice per
    // click.
    button->onClick.RemoveListeners(*this);
    button->onClick.AddListener(*this, [this] { OnClickInspection(); });
}

InspectionGroupData UI_Inspection3D::GroupData() const
{
    InspectionGroupData data;
    // The group takes the type of its first inspection, not m_Type; an empty list keeps the
    // default type.
    if (!m_Inspections.empty())
        data.type = m_Inspections.front().inspection_type;
    data.arrayInspectionData = m_Inspections;
    return data;
}

void UI_Inspection3D::OnClickInspection()
{
    Keystone* root = Keystone::Instance();
    // Without a Keystone to carry the event, the click has no effect.
    if (ClassExtention::IsNull<Keystone>(root))
        return;
    root->SendEvent(QEventID::SendCommand,
        QBody(APICommandData::Allocate(APICommand::OpenInspectionList, QBody(WriteJsonRecord(GroupData()).dump()))));
}

void UI_Inspection3D::Dispose()
{
    // Must precede OnClose, which empties the handle needed to reach the button.
    if (engine::ui::Button* button = Button_Inspection.Get())
        button->onClick.RemoveListeners(*this);
    OnClose();
    ObjectExtension::DestroySelf(GetNode());
}

void UI_Inspection3D::OnClose()
{
    Image_Line.Reset();
    Button_Inspection.Reset();
}
