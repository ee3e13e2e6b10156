/*
 * Fills a name label from a structure record and keeps it over that structure's path.
 * InitLocation3D stores the record and strips the inherited tag down to its title; AutoDisplay
 * then recomputes the position from the stored record at each call, so edited path points move the
 * label.
 */
#include "UI_SimLocation3D.h"

#include "gis/BillBoard.h"
#include "gis/NodeSwitch.h"

#include "framework/ClassExtention.h"

#include "engine/Node.h"
#include "engine/World.h"

void UI_SimLocation3D::ClearUIComponents()
{
    UI_Location3D::ClearUIComponents();
    Image_PercentBG.Reset();
    m_Structure.reset();
}

void UI_SimLocation3D::InitLocation3D(std::shared_ptr<IUIData>, float)
{
    ClassExtention::IsNull<QuerySimStructureData>(nullptr);
}

void UI_SimLocation3D::InitLocation3D(std::shared_ptr<QuerySimStructureData> data, float alphaDistanceThreshold)
{
    if (ClassExtention::IsNull<QuerySimStructureData>(data.get()))
        return;
    // The argument is empty after this move, so the code below reads the member.
    m_Structure = std::move(data);
    TakeCamera();
    if (Content)
        Content->GetNode()->SetActive(false);
    if (Text_Content)
        Text_Content->GetNode()->SetActive(false);
    if (Text_Title)
        Text_Title->SetText(m_Structure->unit_project_name);
    if (Button_ChangeScene)
        if (auto* image = Button_ChangeScene->GetNode()->GetComponent<engine::ui::Image>())
            image->raycastTarget = false;
    if (Image_PercentBG)
        Image_PercentBG->GetNode()->SetActive(false);
    engine::Node* node = GetNode();
    // Reuses a billboard already on the node, so a second call doesn't add another.
    BillBoard* billboard = node->GetComponent<BillBoard>();
    if (!billboard)
        billboard = node->AddComponent<BillBoard>();
    if (alphaDistanceThreshold > 0.0f)
        billboard->alphaDistanceThreshold = alphaDistanceThreshold;
}

void UI_SimLocation3D::AutoDisplay()
{
    engine::Node* body = Button_ChangeScene ? Button_ChangeScene->GetNode() : nullptr;
    // Also guards the division below against a path with no points.
    if (!m_Structure || m_Structure->listPath.empty()) {
        NodeSwitch::SetActiveIfChanged(body, false);
        return;
    }
    glm::vec3 sum(0.0f);
    for (const glm::vec3& point : m_Structure->listPath)
        sum += point;
    // Points (0, 0, 0), (4, 0, 0) and (8, 0, 6) put the label at (4, 0, 2).
    const glm::vec3 centre = sum / float(m_Structure->listPath.size());
    GetNode()->SetPosition(centre);
    NodeSwitch::SetActiveIfChanged(body, IsInView(centre));
}

void UI_SimLocation3D::Dispose()
{
    // Drops the structure too; the node is destroyed last because nothing may use the label
    // afterwards.
    ClearUIComponents();
    GetNode()->GetWorld().Destroy(GetNode());
}
