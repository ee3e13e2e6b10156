#pragma once
// Shows each sub-unit's excavation-cycle step at its working face: loads the machinery model of
// the step under the face pivot and fades the finished lining-like segments where the machinery
// zone behind the face overlaps them ("_Alpha_Distance", "_Alpha_Direction_Bool"). A finished
// cycle hides the face pivot and sends 11034. A refresh replaces what the last one loaded.

#include "BIMTunnelProductionProcessesData.h"

#include "framework/QViewModulePresentBase.h"

#include "engine/Node.h"
#include "engine/Object.h"

#include <memory>
#include <string>
#include <vector>

class BIMTunnelProductionProcessesPresent : public QViewModulePresentBase {
public:
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void InitViewModulePresent(OnInitFinished onInitFinished) override;
    void Refresh(QBody data) override;
    void CloseViewModulePresent() override;

    void SpwanProjectAnimation(int tunnelID, engine::Node* prjectPivot, int workState, int processType,
        const std::vector<ProductionProgressState>& ProductionProgressStateList,
        const TunnelSpwanFinishedData& tunnelFinishData);

    // Share of a segment of length b, from its face end, inside a machinery zone starting z model
    // units from the sub-unit's start pile.
    static float FadeOf(float b, float z);

    bool IsProcessOver() const { return m_IsProcessOver; }
    int CurrentDigMethod() const { return m_CurrentDigMethod; }
    // The machinery models loaded by the last refresh that are still alive.
    std::vector<engine::Node*> Machinery() const;

protected:
    // The information line of one sub-unit's step.
    virtual std::string ProcessStateLine(int workState, int processType) const;

private:
    void DestroyMachinery();

    std::vector<ProductionProgressState> m_ProducionAnimaList;
    bool m_IsProcessOver = false;
    int m_CurrentDigMethod = int(TunnelDigMethod::SXTJ);
    std::vector<engine::Handle<engine::Node>> m_Machinery;
    std::vector<LoadingRequest> m_MachineryLoads;
};
