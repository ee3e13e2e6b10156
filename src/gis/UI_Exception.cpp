/*
 * Shows one geology warning as a billboard that pulses until closed. Initialize stores the record,
 * connects the button and starts the endless scale tween; a tap sends the stored record as a JSON
 * command.
 */
#include "UI_Exception.h"

#include "GisOverlaySupport.h"

#include "app/APICommandData.h"
#include "app/CommandText.h"

#include "framework/JsonRecord.h"
#include "framework/QEventID.h"
#include "framework/QMsgCenter.h"

#include "engine/Node.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Button.h"

void UI_Exception::OnClose()
{
    // The tween repeats without end, so it has to be killed here rather than left to finish.
    m_Tweener.Kill();
    m_Tweener = {};
}

void UI_Exception::Initialize(
    const std::optional<QueryTunnelGeologyPredictSituationInfoResult>& data, float alphaDistanceThreshold)
{
    // Without a record nothing is set up: no listener, no billboard and no pulse.
    if (!data)
        return;
    m_Data = data;
    if (engine::ui::Button* button = Button_Exception.Get()) {
        if (button->GetNode()->ChildCount() > 0)
            button->GetNode()->GetChild(0)->SetActive(true);
        button->onClick.AddListener(*this, [this] { OnClick_ShowDetail(); });
    }
    engine::Node* node = GetNode();
    GisOverlaySupport::AddBillBoard(node, alphaDistanceThreshold);
    m_DefaultScale = node->GetLocalScale();
    m_Tweener.Kill();
    m_Tweener = engine::TweenService::Of(GetWorld())
                    .Scale(node, m_DefaultScale * ANIMATION_SCALE_RATIO, ANIMATION_DURATION)
                    .SetEase(engine::Ease::OutElastic)
                    .SetLoops(-1, engine::LoopType::Restart);
}

void UI_Exception::OnClick_ShowDetail()
{
    if (!m_Data)
        return;
    if (QMsgCenter* centre = QMsgCenter::Instance())
        centre->SendEvent(QEventID::SendCommand,
            APICommandData::Allocate(APICommand::ShowGisExceptionDetail, CommandText::Dump(WriteJsonRecord(*m_Data))),
            0);
}
