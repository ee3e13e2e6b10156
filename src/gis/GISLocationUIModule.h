#pragma once
// The unit tags of the GIS view: a shell module whose present opens the project panel and its
// tags.

#include "framework/QViewModuleBase.h"

class GISLocationUIModule : public QViewModuleBase {
public:
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void Initialize() override { }
    void OnAllInternalConditionsFinished(InternalConditionMap&) override { }
    void Dispose() override { }
};
