/*
 * Fills a panel with clones of two hidden templates and keeps it beside a unit on screen. A
 * matching record from ShowInfoPanel is stored by SetData and drawn by RefreshSequence, which
 * calls the subclass's Refresh to add lines and buttons. The clones are tracked in two lists, from
 * which Clear destroys them before each refill. SetAnchor picks a point in the unit's own space,
 * and Place projects it again in every LateUpdate.
 */
#include "UI_UnitInfoBase.h"

#include "framework/UIManager.h"

#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"

void UI_UnitInfoBase::SetData(std::shared_ptr<UI_UnitInfoBaseData> data)
{
    m_Data = data;
    m_UIData = std::move(data);
}

void UI_UnitInfoBase::OnInit(std::shared_ptr<IUIData>)
{
    m_RectTransform = engine::ui::RectTransform::Of(GetNode());
    m_TextContentList.clear();
    m_ButtonFunctionList.clear();
    // The templates become direct children of the panel and stay inactive, so that only their
    // activated copies are seen. They are never put in the lists, so Clear leaves them alone.
    for (engine::Component* templ :
        { static_cast<engine::Component*>(Text_Content.Get()), static_cast<engine::Component*>(Button_Function.Get()) })
        if (templ) {
            templ->GetNode()->SetParent(GetNode(), true);
            templ->GetNode()->SetActive(false);
        }
    Hide();
}

void UI_UnitInfoBase::RegisterUIEvent()
{
    RegisterEvent<&UI_UnitInfoBase::ShowInfoPanel>(QEventID::ShowInfoPanel);
    RegisterEvent<&UI_UnitInfoBase::HideInfoPanel>(QEventID::HideInfoPanel);
}

void UI_UnitInfoBase::ShowInfoPanel(int, QMsg* msg)
{
    std::shared_ptr<UI_UnitInfoBaseData> record = msg ? msg->Body.Share<UI_UnitInfoBaseData>() : nullptr;
    // A record of another class hides this panel too, so when several panels get the same event
    // only those that match stay visible.
    if (!record || !IsDataTypeMatched(*record)) {
        Hide();
        return;
    }
    SetData(record);
    RefreshSequence(record);
}

void UI_UnitInfoBase::HideInfoPanel(int, QMsg*)
{
    Hide();
}

void UI_UnitInfoBase::RefreshSequence(const std::shared_ptr<UI_UnitInfoBaseData>& record)
{
    // Clear must come first, or the new lines would be added below the old ones. The layout
    // rebuilds come last because they have to measure what Refresh has added.
    Clear();
    Show();
    SetAnchor(*record);
    Refresh();
    if (LayoutGroup_Content)
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*LayoutGroup_Content);
    if (LayoutGroup_InfoBG)
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*LayoutGroup_InfoBG);
}

void UI_UnitInfoBase::SetAnchor(const UI_UnitInfoBaseData& uiData)
{
    engine::Node* unit = uiData.unitTransform.Get();
    if (!unit) {
        engine::LogError("Unit transform is null!", GetName());
        return;
    }
    m_Unit = unit;
    m_AnchorPosition = glm::vec3(0.0f);
    // The anchor is the largest corner of the mesh bounds in local space: bounds from (-1, 0, -2)
    // to (1, 3, 2) give (1, 3, 2). A unit without a mesh is anchored at its origin.
    if (auto* filter = unit->GetComponent<engine::MeshFilter>(); filter && filter->sharedMesh)
        m_AnchorPosition = filter->sharedMesh->GetBounds().Max();
    Place();
}

void UI_UnitInfoBase::AnchorAtHalfWidth(const UI_UnitInfoBaseData& uiData)
{
    engine::Node* unit = uiData.unitTransform.Get();
    if (!unit) {
        engine::LogError("Unit transform is null!", GetName());
        return;
    }
    m_Unit = unit;
    const engine::ui::RectTransform* rect = engine::ui::RectTransform::Of(unit);
    // A width of 4 gives the local point (2, 0, 0); a unit without a RectTransform uses its
    // origin.
    m_AnchorPosition = glm::vec3(rect ? rect->rect().width * 0.5f : 0.0f, 0.0f, 0.0f);
    Place();
}

void UI_UnitInfoBase::LateUpdate()
{
    Place();
}

void UI_UnitInfoBase::Place()
{
    engine::Node* unit = m_Unit.Get();
    engine::ui::RectTransform* rect = m_RectTransform.Get();
    engine::Camera* camera = engine::Camera::Main(GetWorld());
    if (!unit || !rect || !camera)
        return;
    // The anchor is local, so transforming it on each call follows the unit when it moves or
    // turns.
    glm::vec3 world = unit->TransformPoint(m_AnchorPosition);
    engine::Node* eye = camera->GetNode();
    // A negative dot product means the point lies behind the camera, where a projection could
    // still give a plausible screen position. With the eye at the origin looking along +z, a point
    // at z = -5 gives -5, and on a 1920 by 1080 screen the panel goes to (-1920, -1080).
    if (glm::dot(world - eye->GetPosition(), eye->Forward()) < 0.0f) {
        const engine::Screen& screen = engine::Screen::Of(GetWorld());
        rect->SetAnchoredPosition({ -static_cast<float>(screen.Width()), -static_cast<float>(screen.Height()) });
        return;
    }
    glm::vec3 screenPoint = camera->WorldToScreenPoint(world);
    // Screen pixels are divided by the canvas scale to get canvas units: pixel (960, 540) at scale
    // 1.5 becomes (640, 360). Without a canvas, or with a scale of zero, the factor stays 1, which
    // avoids a division by zero.
    float scale = 1.0f;
    if (UIManager* manager = UIManager::Instance())
        if (engine::ui::Canvas* canvas = manager->RootCanvas(); canvas && canvas->scaleFactor() > 0)
            scale = canvas->scaleFactor();
    rect->SetAnchoredPosition(glm::vec2(screenPoint) / scale);
}

void UI_UnitInfoBase::AddContent(const std::string& contentText)
{
    if (contentText.empty() || !Text_Content || !LayoutGroup_Content)
        return;
    engine::Node* copy = engine::Instantiate(*Text_Content->GetNode(), LayoutGroup_Content->GetNode());
    auto* text = copy->GetComponent<engine::ui::Text>();
    m_TextContentList.emplace_back(text);
    if (text)
        text->SetText(contentText);
    copy->SetActive(true);
}

void UI_UnitInfoBase::AddPlainContent(const std::string& contentText)
{
    const size_t lines = m_TextContentList.size();
    AddContent(contentText);
    // AddContent may return without adding a line, for example on empty text. Without this size
    // check, back() would then change an earlier line or read an empty list.
    if (m_TextContentList.size() > lines)
        if (engine::ui::Text* text = m_TextContentList.back().Get()) {
            text->SetSupportRichText(false);
            text->SetText(contentText);
        }
}

void UI_UnitInfoBase::AddFunction(const std::string& textFunction, std::function<void()> onClick)
{
    if (!onClick) {
        engine::LogError("Info panel add fuction failed! OnClick is null.", GetName());
        return;
    }
    if (!Button_Function || !LayoutGroup_InfoBG)
        return;
    engine::Node* copy = engine::Instantiate(*Button_Function->GetNode(), LayoutGroup_InfoBG->GetNode());
    auto* button = copy->GetComponent<engine::ui::Button>();
    m_ButtonFunctionList.emplace_back(button);
    if (auto* caption = copy->GetComponentInChildren<engine::ui::Text>(true))
        caption->SetText(textFunction);
    if (button)
        button->onClick.AddListener(std::move(onClick));
    copy->SetActive(true);
}

void UI_UnitInfoBase::Clear()
{
    // A handle whose text is already gone gives null and is skipped. Destroying at once, not
    // later, keeps old clones out of the layout rebuild that follows in RefreshSequence.
    for (auto& line : m_TextContentList)
        if (engine::ui::Text* text = line.Get())
            GetWorld().DestroyImmediate(text->GetNode());
    m_TextContentList.clear();
    for (auto& entry : m_ButtonFunctionList)
        if (engine::ui::Button* button = entry.Get()) {
            button->onClick.RemoveAllListeners();
            GetWorld().DestroyImmediate(button->GetNode());
        }
    m_ButtonFunctionList.clear();
}

void UI_UnitInfoBase::ClearUIComponents()
{
    LayoutGroup_InfoBG.Reset();
    LayoutGroup_Content.Reset();
    Text_Content.Reset();
    Button_Function.Reset();
    m_Data.reset();
}

void UI_UnitInfoBase::OnSystemLanguageChanged(LanguageId)
{
    // Lines hold finished strings, so a new language means building them again from the record. A
    // hidden panel is skipped because RefreshSequence would show it.
    if (m_Data && GetNode()->ActiveInHierarchy())
        RefreshSequence(m_Data);
}
