#pragma once
// The editor-bar module of the simulation view: hands the proposed structures to its present on
// every completion of its conditions.

#include "framework/QViewModuleBase.h"

class GISBuildingEditorUIModule : public QViewModuleBase {
public:
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void Initialize() override;
    void Dispose() override { }
    void OnAllInternalConditionsFinished(InternalConditionMap& conditions) override;
};
