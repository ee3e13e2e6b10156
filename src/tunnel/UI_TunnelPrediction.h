#pragma once
// The prediction scene's screen panel: a hidden full-screen toggle and progress button, and a
// detail button that asks the host for the prediction details (8004). A data refresh fills in the
// sub-unit's chainage range, total and remaining length and the sub-unit selector (choosing an
// entry opens that sub-unit's prediction).

#include "TunnelPredictionConfig.h"
#include "UI_BIMTunnel.h"

#include "framework/UIPanel.h"

#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <memory>
#include <string>
#include <vector>

class UI_TunnelPrediction : public UIPanel {
public:
    static inline const std::string NAME = "UI_TunnelPrediction";
    using TunnelInfo = UI_BIMTunnel::TunnelInfo;

    engine::Handle<engine::ui::Button> Button_Back;
    engine::Handle<engine::ui::Button> Button_Progress;
    engine::Handle<engine::ui::Toggle> Toggle_FullScreen;
    engine::Handle<engine::ui::Text> Text_Pile;
    engine::Handle<engine::ui::Text> Text_Length;
    engine::Handle<engine::ui::Text> Text_Remain;
    engine::Handle<engine::ui::Dropdown> Dropdown_Project;
    engine::Handle<engine::ui::Button> Button_Detail;
    engine::Handle<engine::ui::RectTransform> LayoutGroup_Info;

    int TunnelSubID() const { return m_TunnelSubID; }
    void SetTunnelSubID(int subUnitId) { m_TunnelSubID = subUnitId; }
    const std::vector<TunnelInfo>& DropList() const { return m_dropList; }

    void OnInit(std::shared_ptr<IUIData> uiData) override;
    void OnClose() override;
    void ClearUIComponents() override;
    void RefreshData(std::shared_ptr<UI_TunnelPredictionData> data);
    void DropListOnValueChange(int index);

private:
    std::shared_ptr<UI_TunnelPredictionData> m_Data;
    std::vector<TunnelInfo> m_dropList;
    int m_TunnelSubID = 0;
};
