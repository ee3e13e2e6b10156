/*
 * Opens two panels one after the other, then feeds label records to the first and switches one
 * scene node on or off. That node is chosen anew with each record that arrives, and the enable and
 * disable hooks act on whichever was chosen last.
 */
#include "BIMPredicGeogle3DUIPresent.h"

#include "TunnelText.h"
#include "UI_TunnelPredictionWarn.h"

#include "framework/ClassExtention.h"
#include "framework/QMsg.h"
#include "framework/UIMgr.h"

void BIMPredicGeogle3DUIPresent::InitViewModulePresent(OnInitFinished onInitFinished)
{
    RegisterEvent<&BIMPredicGeogle3DUIPresent::Present3DUIChangePredcitonPile>(
        QEventID::Present3DUIChangePredcitonPile);
    RegisterEvent<&BIMPredicGeogle3DUIPresent::ShowTunnelPrediction3DUI>(QEventID::ShowTunnelPrediction3DUI);
    // The callbacks hold a handle instead of this, so a panel that opens after the present is gone
    // is simply ignored.
    engine::Handle<BIMPredicGeogle3DUIPresent> self(this);
    UIMgr::OpenPanel(UI_TunnelPredict3DUI::NAME, nullptr, UILevel::Common, [self, onInitFinished](IPanel* panel) {
        BIMPredicGeogle3DUIPresent* present = self.Get();
        if (!present)
            return;
        present->m_Panel = dynamic_cast<UI_TunnelPredict3DUI*>(panel);
        UIMgr::OpenPanel<UI_TunnelPredictionWarn>(
            UI_UnitInfoBase::NAME, nullptr, UILevel::Common, [self, onInitFinished](IPanel* warn) {
                if (!self)
                    return;
                if (warn && warn->Transform())
                    warn->Transform()->SetAsFirstSibling();
                // Initialization is reported from the inner callback, after both panels have
                // answered, even if the warning panel came back null.
                if (onInitFinished)
                    onInitFinished({});
            });
        present->bInit(true);
    });
}

void BIMPredicGeogle3DUIPresent::Refresh(QBody body)
{
    auto record = body.Share<UI_TunnelPredict3DUIata>();
    if (ClassExtention::IsNull<UI_TunnelPredict3DUIata>(record))
        return;
    // The panel gets its own copy, so replacing fields in it does not alter the sender's record.
    auto data = std::make_shared<UI_TunnelPredict3DUIata>(*record);
    engine::Node* hazards = data->PredictDisasaterPviot.Get();
    m_Switched = hazards ? hazards->GetParent() : nullptr;
    if (UI_TunnelPredict3DUI* panel = m_Panel.Get())
        panel->CreateLabels(data);
}

void BIMPredicGeogle3DUIPresent::Present3DUIChangePredcitonPile(int, QMsg* msg)
{
    UI_TunnelPredict3DUI* panel = m_Panel.Get();
    // Old labels go first, whatever the message holds; without a record the panel stays empty and
    // the switched node is unchanged.
    if (panel)
        panel->RemoveLabels();
    auto record = msg ? msg->Body.Share<UI_TunnelPredict3DUIata>() : nullptr;
    if (!record)
        return;
    auto data = std::make_shared<UI_TunnelPredict3DUIata>(*record);
    m_Switched = data->PredictDisasaterPviot;
    if (panel)
        panel->CreateLabels(data);
}

void BIMPredicGeogle3DUIPresent::ShowTunnelPrediction3DUI(int, QMsg* msg)
{
    const std::string* text = msg ? msg->Body.As<std::string>() : nullptr;
    std::optional<int> value = text ? tunneltext::ParseInt(*text) : std::nullopt;
    // "1" enables, any other number disables, and text that is not a number changes nothing.
    if (value)
        bEnabled(*value == 1);
}

void BIMPredicGeogle3DUIPresent::OnEnabled()
{
    // The node may have been destroyed with the model, so the handle is tested on each switch.
    if (engine::Node* node = m_Switched.Get())
        node->SetActive(true);
}

void BIMPredicGeogle3DUIPresent::OnDisabled()
{
    if (engine::Node* node = m_Switched.Get())
        node->SetActive(false);
}

// Events are unregistered first, so no message reaches the present while its panels close.
void BIMPredicGeogle3DUIPresent::OnClosed()
{
    UnRegisterEvent<&BIMPredicGeogle3DUIPresent::Present3DUIChangePredcitonPile>(QEventID::Present3DUIChangePredcitonPile);
    UnRegisterEvent<&BIMPredicGeogle3DUIPresent::ShowTunnelPrediction3DUI>(QEventID::ShowTunnelPrediction3DUI);
    m_Panel.Reset();
    UIMgr::ClosePanel(UI_TunnelPredict3DUI::NAME);
    UIMgr::ClosePanel(UI_TunnelPredictionWarn::NAME);
    m_Switched.Reset();
}
