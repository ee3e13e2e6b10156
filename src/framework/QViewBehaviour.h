#pragma once
// Base of every view: a behaviour on the "RootView" node with an id given once by the root object,
// reaching its manager by the manager's id.

#include "QNodalBehaviour.h"

class QViewBehaviour : public QNodalBehaviour {
public:
    int Id() const { return m_Id; }
    // Stores the id the first time; later calls log "Id has been set!" and keep the first one.
    void SetId(int id);
    // The manager registered under ManagerId, looked up on every call.
    QMgrBehaviour* Manager() override;
    virtual int ManagerId() const = 0;

private:
    int m_Id = -1;
    bool m_bSetID = false;
};
