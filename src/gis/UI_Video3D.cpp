/*
 * Binds a camera record to a marker's button, so that a click sends the record as JSON in an
 * OpenGisVideo command. Initialize does the binding and adds the billboard; Dispose removes the
 * listeners and destroys the node.
 */
#include "UI_Video3D.h"

#include "GisOverlaySupport.h"

#include "app/APICommandData.h"
#include "app/CommandText.h"

#include "framework/ClassExtention.h"
#include "framework/JsonRecord.h"
#include "framework/QEventID.h"
#include "framework/QMsgCenter.h"

#include "engine/Node.h"
#include "engine/ui/Button.h"

void UI_Video3D::ClearUIComponents()
{
    m_UIData.reset();
    Button_Video.Reset();
    m_Data.reset();
}

void UI_Video3D::OnOpen(std::shared_ptr<IUIData> uiData)
{
    m_Data = std::dynamic_pointer_cast<QueryYsyVideoListResult>(uiData);
}

void UI_Video3D::Initialize(std::shared_ptr<IUIData> uiData, float alphaDistanceThreshold)
{
    auto record = std::dynamic_pointer_cast<QueryYsyVideoListResult>(uiData);
    if (ClassExtention::IsNull<QueryYsyVideoListResult>(record.get()))
        return;
    m_Data = record;
    m_UIData = record;
    GisOverlaySupport::AddBillBoard(GetNode(), alphaDistanceThreshold);
    if (engine::ui::Button* button = Button_Video.Get())
        button->onClick.AddListener(*this, [this] {
            // The record is read at the click, not captured, so one set later by OnOpen is the one
            // sent, and a null one sends nothing.
            if (!m_Data)
                return;
            if (QMsgCenter* centre = QMsgCenter::Instance())
                centre->SendEvent(QEventID::SendCommand,
                    APICommandData::Allocate(APICommand::OpenGisVideo, CommandText::Dump(WriteJsonRecord(*m_Data))), 0);
        });
}

void UI_Video3D::Dispose()
{
    if (engine::ui::Button* button = Button_Video.Get())
        button->onClick.RemoveAllListeners();
    ObjectExtension::DestroySelf(GetNode());
}
