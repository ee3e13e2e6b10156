/*
 * Shows a date text at a position taken from a shared data record. Initialize sets scale and
 * billboard, Refresh can then run repeatedly, and Dispose ends the label.
 */
#include "UI_SimTunnelProgressDate3D.h"

#include "gis/BillBoard.h"

#include "framework/ClassExtention.h"

#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void UI_SimTunnelProgressDate3D::ClearUIComponents()
{
    Image_Line.Reset();
    Text_Date.Reset();
    m_Data.reset();
}

void UI_SimTunnelProgressDate3D::Initialize(float tagScaleRatio)
{
    engine::Node* node = GetNode();
    // The ratio multiplies the current scale, so calls add up: 0.5 applied twice leaves a quarter
    // of the size.
    node->SetLocalScale(node->GetLocalScale() * tagScaleRatio);
    if (engine::ui::Image* line = Image_Line.Get())
        if (!line->GetNode()->GetComponent<BillBoard>())
            line->GetNode()->AddComponent<BillBoard>();
}

void UI_SimTunnelProgressDate3D::Refresh(std::shared_ptr<UI_SimTunnelProgressDate3DData> data)
{
    // Null data leaves the previous position and text standing.
    if (ClassExtention::IsNull<UI_SimTunnelProgressDate3DData>(data.get()))
        return;
    m_Data = std::move(data);
    GetNode()->SetPosition(m_Data->position);
    if (engine::ui::Text* text = Text_Date.Get())
        text->SetText(m_Data->content);
}

void UI_SimTunnelProgressDate3D::Dispose()
{
    ClearUIComponents();
    ObjectExtension::DestroySelf(GetNode());
}
