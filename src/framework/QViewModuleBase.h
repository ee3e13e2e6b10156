#pragma once
// Base of a view module: the logic and state of one feature of a view, on its own child node of
// the view's node, paired with a present on the same node. The module waits for its present
// ("PRESENT_INITIALIZE_FINISHED") and for the conditions it declares, which the view passes on.

#include "QNodalBehaviour.h"
#include "QViewModulePresentBase.h"

#include "engine/ClassRegistry.h"

#include <string>

class QViewModuleBase : public QNodalBehaviour {
public:
    static constexpr const char* PRESENT_INITIALIZE_FINISHED = "PRESENT_INITIALIZE_FINISHED";

    void OnAllInternalConditionsFinished(InternalConditionMap&) override { }
    virtual QBody OnCreatePushViewModuleData() { return {}; }
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;

    int ManagerId() const { return m_ManagerId; }
    QViewModulePresentBase* ViewModulePresent() const { return m_ViewModulePresent.Get(); }

    // Uses the present already on the node when it is of that class, otherwise adds one. A class
    // that is not a creatable present class is refused before anything is made.
    void SetViewModulePresent(int managerId, const engine::ClassInfo* typePresent);
    void InitViewModule();
    // Disposes the module and closes and destroys its present. Both stop hearing events at once,
    // so a view rebuilt in the same frame is not told twice.
    void DisposeViewModule();
    void PushViewModuleData();
    void PopViewModuleData();
    void RefreshPresent(QBody data);
    void OnViewInternalConditionFinished(const std::string& name, bool status, const QBody& data);

    // The error for a class that is not a creatable present class.
    static std::string PresentTypeError(const engine::ClassInfo* typePresent);

protected:
    // The manager registered under the module's manager id.
    QMgrBehaviour* RegisteredManager() const;

private:
    int m_ManagerId = 0;
    engine::Handle<QViewModulePresentBase> m_ViewModulePresent;
};
