#include "QViewBehaviour.h"

#include "Keystone.h"

void QViewBehaviour::SetId(int id)
{
    if (m_bSetID) {
        engine::LogError("Id has been set!", GetName());
        return;
    }
    m_Id = id;
    m_bSetID = true;
}

QMgrBehaviour* QViewBehaviour::Manager()
{
    Keystone* root = Keystone::Instance();
    return root ? root->GetManager(ManagerId()) : nullptr;
}
