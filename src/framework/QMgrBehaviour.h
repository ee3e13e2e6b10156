#pragma once
// Base of every manager: a behaviour with a fixed manager id that is its own manager.

#include "QNodalBehaviour.h"

class QMgrBehaviour : public QNodalBehaviour {
public:
    QMgrBehaviour* Manager() override { return this; }
    virtual int ManagerId() const = 0;
};
