#pragma once
// The BIM tunnel's screen panel: a back button to the GIS overview and a (hidden) full-screen
// toggle. A data refresh also fills in the sub-unit's chainage range, total and remaining
// length, the sub-unit selector (choosing an entry opens that sub-unit), a camera reset toggle
// and a progress-summary button.

#include "TunnelRecords.h"

#include "framework/UIPanel.h"

#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <memory>
#include <string>
#include <vector>

class UI_BIMTunnel : public UIPanel {
public:
    static inline const std::string NAME = "UI_BIMTunnel";

    // One selector entry.
    struct TunnelInfo {
        int TunnelID = 0;
        std::string TunnelSubName;
        int TunnelSubID = 0;
    };

    engine::Handle<engine::ui::Text> Text_Pile;
    engine::Handle<engine::ui::Text> Text_Length;
    engine::Handle<engine::ui::Text> Text_Remain;
    engine::Handle<engine::ui::Dropdown> Dropdown_Project;
    engine::Handle<engine::ui::Toggle> Toggle_Reset;
    engine::Handle<engine::ui::Button> Button_Progress;
    engine::Handle<engine::ui::Button> Button_Back;
    engine::Handle<engine::ui::Toggle> Toggle_FullScreen;

    const std::shared_ptr<UI_BIMTunnelData>& Data() const { return m_Data; }
    // Also the panel's data.
    void SetData(std::shared_ptr<UI_BIMTunnelData> data);
    const std::vector<TunnelInfo>& DropList() const { return m_dropList; }
    int TunnelSubID() const { return m_TunnelSubID; }

    void OnInit(std::shared_ptr<IUIData> uiData) override;
    void OnOpen(std::shared_ptr<IUIData> uiData) override;
    void OnClose() override;
    void ClearUIComponents() override;

    void OnClick_Back();
    void OnValueChanged_FullScreen(bool isOn);
    void RefreshData(std::shared_ptr<UI_BIMTunnelData> data);
    void InitPartsOfComp(const std::shared_ptr<BIMTunnelConfig>& config);
    void DropListOnValueChange(int index);

    // At most two digits after the decimal point.
    static std::string PileText(const std::string& pile);
    // "剩余长度:" + the remaining metres (nothing for an empty dug length) + "米".
    static std::string RemainText(float total, const std::string& dug);

private:
    std::vector<TunnelInfo> m_dropList;
    std::shared_ptr<UI_BIMTunnelData> m_Data;
    int m_TunnelSubID = 0;
};
