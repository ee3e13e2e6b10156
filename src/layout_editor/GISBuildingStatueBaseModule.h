#pragma once
// Base of the construction-state module: the first completion of its conditions builds all step
// tables, every later one only the step list.

#include "GISBuildingStatueRecords.h"

#include "framework/QViewModuleBase.h"

class GISBuildingStatueBaseModule : public QViewModuleBase {
public:
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void OnAllInternalConditionsFinished(InternalConditionMap& conditions) override;
    void Initialize() override { }
    void Dispose() override { }
    virtual void InitBuildData(InternalConditionMap& conditions) = 0;
    virtual void RefreshBuildData(InternalConditionMap& conditions) = 0;

    void RefreshDataToPresent(std::shared_ptr<BuildOriginalData> data, BuildDataStatue state);
    bool InitState() const { return m_InitState; }

protected:
    bool m_InitState = false;
};
