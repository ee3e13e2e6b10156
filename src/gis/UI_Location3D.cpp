/*
 * Fills and runs one unit's tag from m_Data, which the text methods read and treat as optional.
 * InitLocation3D is the full path: it stores the unit, looks up the camera, writes the texts
 * through SetAttributes and AddContent, and wires the button. After that Update calls AutoDisplay,
 * which tests the tag's position against the camera taken at set-up and switches the button alone.
 * A language change clears the copied lines and writes everything again from the same unit.
 * Widgets are held by handles and tested before use, so a tag may lack some of them.
 */
#include "UI_Location3D.h"

#include "BillBoard.h"
#include "NodeSwitch.h"

#include "app/GlobalUtility.h"
#include "app/LocalizedText.h"

#include "framework/ClassExtention.h"
#include "framework/Keystone.h"
#include "framework/QEventID.h"

#include "services/camera/CameraController.h"
#include "services/camera/CameraManager.h"

#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/render/Camera.h"

void UI_Location3D::OnSystemLanguageChanged(LanguageId)
{
    // AddContent only appends, so the old lines must go first or each language change would double
    // them.
    ClearContent();
    SetAttributes();
}

void UI_Location3D::ClearUIComponents()
{
    m_UIData.reset();
    m_Data.reset();
    Text_Title.Reset();
    Content.Reset();
    Text_Content.Reset();
    Button_ChangeScene.Reset();
    Image_PercentFinished.Reset();
    Image_PercentNotFinished.Reset();
    Text_Percent.Reset();
}

void UI_Location3D::OnOpen(std::shared_ptr<IUIData> uiData)
{
    m_Data = std::dynamic_pointer_cast<QueryUnitUnionResult>(uiData);
}

void UI_Location3D::Data(std::shared_ptr<QueryUnitUnionResult> data)
{
    m_Data = data;
    m_UIData = std::move(data);
}

void UI_Location3D::TakeCamera()
{
    // Dropped first, so that a failed lookup leaves no camera and IsInView answers false instead
    // of testing against the old one.
    m_Camera.Reset();
    m_CameraTrans.Reset();
    Keystone* root = Keystone::Instance();
    auto* cameras = root ? dynamic_cast<CameraManager*>(root->GetManager(int(QMgrID::Camera))) : nullptr;
    CameraController* controller = cameras ? cameras->CurrentCameraController() : nullptr;
    if (engine::Camera* camera = controller ? controller->Camera() : nullptr) {
        m_Camera = camera;
        m_CameraTrans = camera->GetNode();
    }
}

void UI_Location3D::InitLocation3D(std::shared_ptr<IUIData> uiData, float alphaDistanceThreshold)
{
    auto unit = std::dynamic_pointer_cast<QueryUnitUnionResult>(uiData);
    if (ClassExtention::IsNull<QueryUnitUnionResult>(unit))
        return;
    Data(unit);
    TakeCamera();
    // The template stays inactive; AddElement switches on the copies it makes.
    if (Text_Content)
        Text_Content->GetNode()->SetActive(false);
    SetAttributes();
    engine::Node* node = GetNode();
    BillBoard* billboard = node->GetComponent<BillBoard>();
    if (!billboard)
        billboard = node->AddComponent<BillBoard>();
    if (alphaDistanceThreshold > 0.0f)
        billboard->alphaDistanceThreshold = alphaDistanceThreshold;
    NodeSwitch::SetActiveIfChanged(node, unit->unit_project_is_show);
    if (!Button_ChangeScene)
        return;
    // A second set-up would otherwise add a second listener, and one tap would send the event
    // twice.
    Button_ChangeScene->onClick.RemoveAllListeners();
    engine::Handle<UI_Location3D> self(this);
    Button_ChangeScene->onClick.AddListener([self] {
        // The unit is read at the tap, not captured, so data given later through Data is what
        // counts, and a destroyed tag or one without a unit does nothing.
        UI_Location3D* tag = self.Get();
        if (!tag || !tag->m_Data)
            return;
        if (tag->m_Data->unit_project_is_bim)
            tag->SendEvent(QEventID::SceneTransfer, QBody(tag->m_Data->unit_project_tag));
        else
            engine::LogWarning(std::to_string(tag->m_Data->unit_id) + " has no bim.");
    });
}

void UI_Location3D::IsSelect(int unitId)
{
    // Only switches on: another unit's id leaves the tag as it is.
    if (m_Data && unitId == m_Data->unit_id)
        NodeSwitch::SetActiveIfChanged(GetNode(), true);
}

std::string UI_Location3D::PercentText(float processPercent)
{
    return app::GlobalUtility::FloatToString(app::GlobalUtility::Round(processPercent, 1)) + "%";
}

void UI_Location3D::SetAttributes()
{
    if (!m_Data)
        return;
    const QueryUnitUnionResult& unit = *m_Data;
    if (Text_Title) {
        if (unit.scene_type == SceneType::BIMTunnel) {
            Text_Title->SetSupportRichText(true);
            Text_Title->SetText(unit.unit_name + " <size=30><color=#0F87EDFF>"
                + (unit.pile_length + GetText("米") + "</color></size>"));
        } else {
            Text_Title->SetText(unit.unit_name);
        }
    }
    if (Button_ChangeScene)
        if (auto* image = Button_ChangeScene->GetNode()->GetComponent<engine::ui::Image>())
            image->raycastTarget = false;
    AddContent(unit.scene_type);
    if (Text_Percent)
        Text_Percent->SetText(PercentText(unit.process_percent));
    // Finished goes by the counts and the fill by the percentage: 3 of 4 with 75 percent shows the
    // unfinished bar filled to 0.75. A plan of 0 with 0 done counts as finished.
    const bool finished = unit.total_finish >= unit.total_plan;
    engine::ui::Image* shown = (finished ? Image_PercentFinished : Image_PercentNotFinished).Get();
    if (Image_PercentFinished)
        Image_PercentFinished->GetNode()->SetActive(finished);
    if (Image_PercentNotFinished)
        Image_PercentNotFinished->GetNode()->SetActive(!finished);
    if (shown)
        shown->SetFillAmount(unit.process_percent * 0.01f);
}

void UI_Location3D::AddContent(SceneType projectUnitType)
{
    if (!m_Data || !Content)
        return;
    if (projectUnitType != SceneType::BIMBridge || m_Data->sub_unit_list.empty()) {
        Content->GetNode()->SetActive(false);
        return;
    }
    // Stays false until the first non-empty span, so a list whose spans are all empty ends with
    // Content hidden.
    bool added = false;
    for (const QuerySubUnitUnionData& subUnit : m_Data->sub_unit_list) {
        if (!subUnit.sub_proj_span.empty()) {
            AddElement(subUnit.sub_proj_span);
            added = true;
        }
        Content->GetNode()->SetActive(added);
    }
}

void UI_Location3D::AddElement(const std::string& contentStr)
{
    if (!Text_Content || !Content)
        return;
    engine::Node* copy = engine::Instantiate(*Text_Content->GetNode(), Content->GetNode());
    copy->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    copy->SetLocalScale(glm::vec3(1.0f));
    copy->SetLocalPosition(glm::vec3(0.0f));
    if (auto* text = copy->GetComponent<engine::ui::Text>())
        text->SetText(contentStr);
    copy->SetActive(true);
}

void UI_Location3D::ClearContent()
{
    if (!Content)
        return;
    // The template can be a child of Content; once it were destroyed, AddElement would have
    // nothing to copy.
    engine::Node* keep = Text_Content ? Text_Content->GetNode() : nullptr;
    for (engine::Node* child : Content->GetNode()->Children()) {
        if (child == keep)
            continue;
        // Out of the layout at once; the node goes at the end of the frame.
        child->SetActive(false);
        ObjectExtension::DestroySelf(child);
    }
}

void UI_Location3D::AutoDisplay()
{
    SetChildActive(IsInView(GetNode()->GetPosition()));
}

bool UI_Location3D::IsInView(const glm::vec3& worldPos) const
{
    const engine::Camera* camera = m_Camera.Get();
    const engine::Node* cameraTrans = m_CameraTrans.Get();
    if (!camera || !cameraTrans)
        return false;
    // A point behind a perspective camera can still project into the viewport, so the side is
    // tested first. With the camera at the origin facing (0, 0, 1) and the point at (0, 0, -5) the
    // dot product is -5 and the point is rejected. Written as a negated comparison, the test
    // rejects NaN too.
    if (!(glm::dot(cameraTrans->Forward(), worldPos - cameraTrans->GetPosition()) > 0.0f))
        return false;
    return InViewport(camera->WorldToViewportPoint(worldPos));
}

bool UI_Location3D::InViewport(const glm::vec3& viewport)
{
    return viewport.x >= 0.0f && viewport.x < 1.0f && viewport.y >= 0.0f && viewport.y < 1.0f;
}

void UI_Location3D::SetChildActive(bool isActive)
{
    if (Button_ChangeScene)
        NodeSwitch::SetActiveIfChanged(Button_ChangeScene->GetNode(), isActive);
}
