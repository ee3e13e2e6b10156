#include "UI_NodeGroup.h"

#include "framework/QMsg.h"

#include "engine/Log.h"
#include "engine/Node.h"

namespace orgchart {
void DrawConnector(engine::ui::UILineRenderer* line, engine::ui::RectTransform* target);
void ShowChildButtons(engine::ui::Button* show, engine::ui::Button* hide, const UI_NodeData& data);
} // namespace orgchart

void UI_NodeGroup::DrawConnector(engine::ui::RectTransform* target)
{
    orgchart::DrawConnector(LineRenderer_Line.Get(), target);
}

void UI_NodeGroup::OnInit(std::shared_ptr<IUIData> uiData)
{
    auto data = std::dynamic_pointer_cast<UI_NodeData>(uiData);
    if (!data) {
        ClearUIComponents();
        engine::LogError("UI_NodeGroupData data is null!", GetName());
        return;
    }
    m_Data = data;
    m_bShowChildren = data->bShowChildren;
    orgchart::ShowChildButtons(Button_ShowChildren.Get(), Button_HideChildren.Get(), *data);
    if (Text_Name)
        Text_Name->SetText(data->organ);
    if (Image_BG)
        if (auto* frame = engine::ui::RectTransform::Of(Image_BG->GetNode())) {
            m_DefaultOffsetMin = frame->offsetMin();
            m_DefaultOffsetMax = frame->offsetMax();
        }
    if (LineRenderer_Line)
        LineRenderer_Line->GetNode()->SetActive(false);
}

void UI_NodeGroup::RegisterUIEvent()
{
    if (m_bListeners || !m_Data)
        return;
    m_bListeners = true;
    engine::Handle<UI_NodeGroup> self(this);
    if (Button_NodeGroup)
        Button_NodeGroup->onClick.AddListener([self] {
            UI_NodeGroup* group = self.Get();
            if (!group || !group->m_Data || !group->Button_NodeGroup)
                return;
            group->SendEvent(QEventID::SelectOrganizationNode, QBody(group->m_Data->organ_id));
            group->SendEvent(QEventID::ShowOrganizationNodeGroupMenu,
                QBody(engine::Handle<engine::ui::RectTransform>(
                    engine::ui::RectTransform::Of(group->Button_NodeGroup->GetNode()))));
        });
    auto toggle = [self](QEventID id) {
        return [self, id] {
            UI_NodeGroup* group = self.Get();
            if (!group || !group->m_Data)
                return;
            auto data = group->m_Data;
            group->SendEvent(QEventID::HideOrganizationNodeMenu);
            group->SendEvent(id, QBody(data));
        };
    };
    if (Button_ShowChildren)
        Button_ShowChildren->onClick.AddListener(toggle(QEventID::ShowSubNode));
    if (Button_HideChildren)
        Button_HideChildren->onClick.AddListener(toggle(QEventID::HideSubNode));
}

void UI_NodeGroup::ClearUIComponents()
{
    m_Data.reset();
    LineRenderer_Line.Reset();
    Button_NodeGroup.Reset();
    Text_Name.Reset();
    LayoutGroup_Children.Reset();
    Button_ShowChildren.Reset();
    Button_HideChildren.Reset();
    Image_BG.Reset();
}
