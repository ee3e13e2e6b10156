/*
 * Fills a group box from its data and hands the button and line work to the orgchart functions,
 * with the group menu event in place of the node's. OnInit must have stored data before
 * RegisterUIEvent has any effect.
 */
#include "UI_NodeGroup.h"

#include "UI_Node.h"

#include "framework/QMsg.h"

#include "engine/Log.h"
#include "engine/Node.h"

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
            // Recorded while the frame is still in the group's own box: UI_Organization::Build
            // later moves it under the sub-tree's rect and sets these offsets there.
            m_DefaultOffsetMin = frame->offsetMin();
            m_DefaultOffsetMax = frame->offsetMax();
        }
    if (LineRenderer_Line)
        LineRenderer_Line->GetNode()->SetActive(false);
}

void UI_NodeGroup::RegisterUIEvent()
{
    // One attachment per box, and none before there is data.
    if (m_bListeners || !m_Data)
        return;
    m_bListeners = true;
    orgchart::AttachListeners(*this, Button_NodeGroup.Get(), QEventID::ShowOrganizationNodeGroupMenu,
        Button_ShowChildren.Get(), Button_HideChildren.Get());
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
