#pragma once
// Base of a view module's present: the behaviour that draws the module's feature (scene nodes,
// panels). It lives on the module's node and reports to its module when it is ready.

#include "QNodalBehaviour.h"

#include <functional>

class QViewModulePresentBase : public QNodalBehaviour {
public:
    using OnInitFinished = std::function<void(QBody data)>;

    int ManagerId() const { return m_ManagerId; }
    void ManagerId(int managerId) { m_ManagerId = managerId; }

    // Called by the module; the present calls onInitFinished when it is ready, at once or later.
    virtual void InitViewModulePresent(OnInitFinished onInitFinished) = 0;
    virtual void Refresh(QBody data) = 0;
    virtual void PushViewModulePresentData(QBody) { }
    virtual void PopViewModulePresentData() { }
    virtual void CloseViewModulePresent() = 0;

    // A condition the view finished: taken only when this present declared the name.
    void OnViewInternalConditionFinished(const std::string& name, bool status, const QBody& data);

protected:
    // The manager registered under the present's manager id.
    QMgrBehaviour* RegisteredManager() const;

private:
    int m_ManagerId = 0;
};
