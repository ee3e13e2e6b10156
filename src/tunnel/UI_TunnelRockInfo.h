#pragma once
// The rock info panel: beside the tapped lining label it shows the rock record's geological
// condition and one button that asks the host for the technical proposal of the record (3012).
// The label shown last keeps its highlight (its first child) on.

#include "TunnelRockInfoData.h"

#include "app/UI_UnitInfoBase.h"

#include <memory>
#include <string>

class UI_TunnelRockInfo : public UI_UnitInfoBase {
public:
    static inline const std::string NAME = "UI_TunnelRockInfo";
    static inline const std::string KEY_PROPOSAL = "技术方案推荐";

    bool IsDataTypeMatched(const UI_UnitInfoBaseData& data) const override;
    void SetAnchor(const UI_UnitInfoBaseData& uiData) override;
    void Refresh() override;
    void OnHide() override;
    void OnClose() override;
    void ShowTunnelRockProposal();

    const std::shared_ptr<UI_TunnelRockInfoData>& LastData() const { return m_LastData; }

private:
    static void SetHighlight(const UI_TunnelRockInfoData* data, bool on);

    std::shared_ptr<UI_TunnelRockInfoData> m_LastData;
};
