#pragma once
// The sub-project summary's module: keeps the sub-projects' progress and, for each chosen
// location (10017), hands its record and place to the summary present.

#include "BIMBridgeView.h"

#include "framework/QMsg.h"
#include "framework/QViewModuleBase.h"

#include <memory>

class BIMBridge3DUIModule : public QViewModuleBase {
public:
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void Initialize() override { }
    void Dispose() override { m_DictQueryProgressRateSummaryResult.reset(); }
    void OnAllInternalConditionsFinished(InternalConditionMap& conditions) override;

protected:
    void InitInternalCondition() override;
    void InitRegisterEvents() override;

private:
    void ChangeBridgeLocation(int, QMsg* msg);

    std::shared_ptr<BIMBridgeProgressDict> m_DictQueryProgressRateSummaryResult;
};
