#include "QViewModulePresentBase.h"

#include "Keystone.h"

void QViewModulePresentBase::OnViewInternalConditionFinished(const std::string& name, bool status, const QBody& data)
{
    std::lock_guard<std::recursive_mutex> lock(ConditionLock());
    if (GetInternalCondition(name))
        OnInternalConditionFinished(name, status, data);
}

QMgrBehaviour* QViewModulePresentBase::RegisteredManager() const
{
    Keystone* root = Keystone::Instance();
    return root ? root->GetManager(m_ManagerId) : nullptr;
}
