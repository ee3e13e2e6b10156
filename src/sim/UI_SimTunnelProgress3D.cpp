/*
 * Draws the progress of one tunnel sub-unit by leaving the choice of what to show to a strategy
 * and offering it the drawing steps. Initialize keeps the record, settles the scale and creates
 * the strategy with a pointer back to this panel. Lines passed to SetLine and tags made by
 * AddDatePanel are collected in lists, and Dispose destroys what those lists hold. The position
 * and text of the latest date tag are remembered as well, because Dispose sends them on before it
 * tears the rest down.
 */
#include "UI_SimTunnelProgress3D.h"

#include "SimTunnelProgressStrategy.h"
#include "UI_SimTunnelProgressDate3D.h"

#include "gis/GisOverlaySupport.h"

#include "app/APICommandData.h"
#include "app/GlobalUtility.h"

#include "framework/ClassExtention.h"
#include "framework/QEventID.h"
#include "framework/QMsgCenter.h"

#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {

void SetActive(engine::Component* component, bool active)
{
    if (component && component->GetNode())
        component->GetNode()->SetActive(active);
}

// Without a message centre the event is dropped silently, so callers get no sign that nothing was
// sent.
void Send(QEventID id, QBody body)
{
    if (QMsgCenter* centre = QMsgCenter::Instance())
        centre->SendEvent(id, std::move(body), 0);
}

} // namespace

// Lets go of the handles and the record without destroying any node; the lists of lines and tags
// are left to Dispose.
void UI_SimTunnelProgress3D::ClearUIComponents()
{
    m_Data = {};
    LineRenderer_Finished.Reset();
    LineRenderer_NotFinished.Reset();
    Image_CurrentPile.Reset();
    Image_StartPile.Reset();
    Image_EndPile.Reset();
    Text_CurrentPile.Reset();
    Text_StartPile.Reset();
    Text_EndPile.Reset();
    LengthFinished.Reset();
    LengthNotFinished.Reset();
    Text_LengthFinished.Reset();
    Text_LengthNotFinished.Reset();
    Text_RockLevel.Reset();
    Button_Forefront.Reset();
    ToggleGroup_Date.Reset();
    Image_Date.Reset();
}

void UI_SimTunnelProgress3D::OnOpen(std::shared_ptr<IUIData>) { SetActive(Text_RockLevel.Get(), false); }

void UI_SimTunnelProgress3D::Initialize(const SimTunnelProgressData& data,
    const std::vector<glm::vec3>& listUnitPathPoint, std::shared_ptr<OrderedMap<std::string, std::string>>,
    int functionControl, float globalSacle)
{
    Init(nullptr);
    m_Data = data;
    // The zero check runs before the strategy is created, so the strategy and GlobalScale() work
    // with the same corrected value.
    if (globalSacle == 0.0f) {
        engine::LogError("Gis tunnel scale ratio can not be 0! Fixed to 1.");
        globalSacle = 1.0f;
    }
    m_GlobalScale = globalSacle;
    SetStrategy(SimTunnelProgressStrategy::Create(functionControl, this, data, listUnitPathPoint, globalSacle));
    offsetPosY = OFFSET_POS_Y;
    // Project id 0 turns off hit testing on the button's image; the button itself is not hidden.
    if (data.unit_project_id == 0)
        if (engine::ui::Button* button = Button_Forefront.Get())
            if (auto* image = button->GetNode()->GetComponent<engine::ui::Image>())
                image->raycastTarget = false;
    if (engine::ui::Image* date = Image_Date.Get()) {
        // Copies go under the toggle group's node while the template waits, inactive, under the
        // panel's own node, so it does not show up as a tag itself.
        date->GetNode()->SetParent(GetNode(), false);
        date->GetNode()->SetActive(false);
    }
}

void UI_SimTunnelProgress3D::AddDatePanel(const glm::vec3& position, const std::string& content)
{
    // Returning here leaves m_Position and m_Content alone, so Dispose still sends the last tag
    // that was really made.
    if (content.empty()) {
        engine::LogWarning("AddDatePanel content is null or empty!");
        return;
    }
    engine::ui::Image* dateTemplate = Image_Date.Get();
    engine::ui::ToggleGroup* group = ToggleGroup_Date.Get();
    if (!dateTemplate || !group)
        return;
    engine::Node* copy = engine::Instantiate(*dateTemplate->GetNode(), group->GetNode(), false);
    if (!copy)
        return;
    copy->SetPosition(position);
    // The toggle is expected on the copy's first child and the text on that child's Text_Date. If
    // either is absent the tag is still placed and recorded, just without that part.
    if (engine::Node* first = copy->ChildCount() > 0 ? copy->GetChild(0) : nullptr)
        if (auto* toggle = first->GetComponent<engine::ui::Toggle>()) {
            toggle->SetGroup(group);
            if (engine::Node* textNode = first->FindChild("Text_Date"))
                if (auto* text = textNode->GetComponent<engine::ui::Text>())
                    text->SetText(content);
        }
    GisOverlaySupport::AddBillBoard(copy);
    // The template is inactive after Initialize and its copy starts the same way, hence the
    // explicit switch-on.
    copy->SetActive(true);
    List_Date.emplace_back(copy);
    m_Position = position;
    m_Content = content;
}

void UI_SimTunnelProgress3D::InitializeButtonForefront(
    const glm::vec3& currentPosition, const QuerySimTunnelSubProgressData& progressData)
{
    engine::ui::Button* button = Button_Forefront.Get();
    if (!button) {
        engine::LogError("Button_Forefront is null!");
        return;
    }
    // Clearing first keeps a repeated call from stacking listeners, which would send the command
    // several times per click.
    button->onClick.RemoveAllListeners();
    // Union id 12 and sub-unit id 345 give "12#@345". The lambda holds its own copy, so
    // progressData need not outlive this call.
    const std::string text = std::to_string(progressData.unit_proj_id_union) + "#@"
        + std::to_string(progressData.sub_unit_id);
    button->onClick.AddListener(*this, [text] {
        Send(QEventID::SendCommand,
            QBody(APICommandData::Allocate(APICommand::ChangeSceneToSimTunnelForefront, QBody(text))));
    });
    engine::Node* node = button->GetNode();
    node->SetPosition(currentPosition);
    GisOverlaySupport::AddBillBoard(node);
    m_Tweener.Kill();
    // Read after SetPosition and Kill, so a second call starts from the new resting height and not
    // from somewhere in the old bob. A local y of 3 with an offset of 10 swings between 3 and 13,
    // one second each way.
    const float top = node->GetLocalPosition().y + offsetPosY;
    m_Tweener = engine::TweenService::Of(GetWorld())
                    .LocalMoveAxis(node, engine::Axis::Y, top, 1.0f)
                    .SetEase(engine::Ease::InOutQuad)
                    .SetLoops(-1, engine::LoopType::Yoyo);
}

void UI_SimTunnelProgress3D::InitializePileText(
    const QuerySimTunnelSubProgressData&, const glm::vec3&, const glm::vec3&, const glm::vec3&)
{
    SetActive(Image_CurrentPile.Get(), false);
    SetActive(Image_StartPile.Get(), false);
    SetActive(Image_EndPile.Get(), false);
}

void UI_SimTunnelProgress3D::ShowGisTunnelRockText(bool enabled)
{
    for (const auto& label : m_ListRockLevelTextObj)
        if (engine::Node* node = label.Get())
            node->SetActive(enabled);
}

void UI_SimTunnelProgress3D::DrawLinesOverTerrain()
{
    // If the material cannot be created, both lines keep the materials they have.
    std::shared_ptr<engine::Material> material = engine::Material::Create(LINE_SHADER);
    if (!material)
        return;
    for (engine::LineRenderer* line : { LineRenderer_Finished.Get(), LineRenderer_NotFinished.Get() })
        if (line)
            line->sharedMaterials = { material };
}

void UI_SimTunnelProgress3D::SetLine(engine::LineRenderer* line, const std::vector<glm::vec3>& points)
{
    if (!line)
        return;
    // Recording the line hands it to Dispose, which destroys the node of each line in this list.
    m_ListLineRenderer.emplace_back(line);
    app::GlobalUtility::SetLineRenderer(line, points, false);
    SetActive(line, true);
}

void UI_SimTunnelProgress3D::ShowLengthLabel(
    engine::ui::RectTransform* label, engine::ui::Text* text, const std::string& content, const glm::vec3& position)
{
    // Text and label are checked separately, so the text is updated even when there is no label to
    // place.
    if (text)
        text->SetText(content);
    if (!label)
        return;
    label->GetNode()->SetPosition(position);
    GisOverlaySupport::AddBillBoard(label->GetNode());
    label->GetNode()->SetActive(true);
}

void UI_SimTunnelProgress3D::HideLengthLabels()
{
    SetActive(LengthFinished.Get(), false);
    SetActive(LengthNotFinished.Get(), false);
}

void UI_SimTunnelProgress3D::Dispose()
{
    auto date = std::make_shared<UI_SimTunnelProgressDate3DData>();
    date->position = m_Position;
    date->content = m_Content;
    Send(QEventID::SimSaveTunnelDatePanel3D, QBody(date));
    // The strategy was given a pointer to this panel, so it is disposed while the lines and tags
    // still exist.
    if (m_Strategy)
        m_Strategy->Dispose();
    m_Strategy.reset();
    m_TextureRockLevel.reset();
    for (const auto& handle : m_ListLineRenderer)
        if (engine::LineRenderer* line = handle.Get()) {
            line->SetPositions({});
            ObjectExtension::DestroySelf(line->GetNode());
        }
    m_ListLineRenderer.clear();
    for (const auto& label : m_ListRockLevelTextObj)
        ObjectExtension::DestroySelf(label.Get());
    m_ListRockLevelTextObj.clear();
    for (const auto& tag : List_Date)
        ObjectExtension::DestroySelf(tag.Get());
    List_Date.clear();
    // The bob loops without end and would not stop by itself, so it has to be killed here.
    m_Tweener.Kill();
    m_Tweener = {};
}
