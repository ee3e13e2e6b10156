#pragma once
// Holds the beam yard's two info panels (beam and bed), opened hidden from the shared prepared
// info panel once the model and the pieces are in.

#include "UI_BedInfo.h"
#include "UI_BeamInfo.h"

#include "framework/QViewModulePresentBase.h"

class BIMBeamInfoPresent : public QViewModulePresentBase {
public:
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void InitViewModulePresent(OnInitFinished onInitFinished) override;
    void OnAllInternalConditionsFinished(InternalConditionMap& conditions) override;
    void Refresh(QBody) override { }
    void CloseViewModulePresent() override;

    UI_BeamInfo* PanelBeamInfo() const { return m_PanelBeamInfo.Get(); }
    UI_BedInfo* PanelBedInfo() const { return m_PanelBedInfo.Get(); }

private:
    engine::Handle<UI_BeamInfo> m_PanelBeamInfo;
    engine::Handle<UI_BedInfo> m_PanelBedInfo;
};
