#include "QViewModuleBase.h"

#include "Keystone.h"

#include "engine/Node.h"
#include "engine/World.h"

#include <typeindex>

void QViewModuleBase::SetViewModulePresent(int managerId, const engine::ClassInfo* typePresent)
{
    m_ManagerId = managerId;
    const engine::ClassRegistry& registry = engine::ClassRegistry::Instance();
    const engine::ClassInfo* presentBase = registry.Find<QViewModulePresentBase>();
    if (!typePresent || !presentBase || !typePresent->IsA(*presentBase) || !typePresent->create) {
        engine::LogError(PresentTypeError(typePresent), GetName());
        return;
    }
    QViewModulePresentBase* present = nullptr;
    for (QViewModulePresentBase* candidate : GetNode()->GetComponents<QViewModulePresentBase>()) {
        const engine::ClassInfo* info = registry.Find(std::type_index(typeid(*candidate)));
        if (info && info->IsA(*typePresent)) {
            present = candidate;
            break;
        }
    }
    if (!present) {
        auto made = registry.Create<QViewModulePresentBase>(*typePresent);
        if (!made)
            return;
        present = made.get();
        GetNode()->AttachComponent(std::move(made));
    }
    m_ViewModulePresent = present;
    present->ManagerId(managerId);
}

std::string QViewModuleBase::PresentTypeError(const engine::ClassInfo* typePresent)
{
    return "Add view module failed! The type of view module present must be a subclass of QViewModulePresentBase, "
           "and it can not with generic type. "
        + (typePresent ? typePresent->name : std::string());
}

void QViewModuleBase::InitViewModule()
{
    Initialize();
    AddInternalCondition(PRESENT_INITIALIZE_FINISHED, true);
    QViewModulePresentBase* present = m_ViewModulePresent.Get();
    if (!present)
        return;
    engine::Handle<QViewModuleBase> self(this);
    engine::Handle<QViewModulePresentBase> presentHandle(present);
    present->InitViewModulePresent([self, presentHandle](QBody data) {
        // A report from a present that has been closed, or for a module that is gone, is dropped.
        QViewModuleBase* module = self.Get();
        QViewModulePresentBase* from = presentHandle.Get();
        if (!module || !from || from->IsDestroyPending() || module->m_ViewModulePresent.Get() != from)
            return;
        module->OnInternalConditionFinished(PRESENT_INITIALIZE_FINISHED, true, std::move(data));
    });
}

void QViewModuleBase::DisposeViewModule()
{
    Dispose();
    // Handlers and loads stop now, not at the end-of-frame destroy: a view reopened in this frame
    // must not hear the old module, and a load finishing later must not build into a closed present.
    if (QViewModulePresentBase* present = m_ViewModulePresent.Get()) {
        present->CloseViewModulePresent();
        present->UnRegisterAllEvent();
        present->CancelAllLoadingRequest();
        GetWorld().Destroy(present);
    }
    m_ViewModulePresent.Reset();
    ResetAllInternalConditions();
    UnRegisterAllEvent();
    CancelAllLoadingRequest();
}

void QViewModuleBase::PushViewModuleData()
{
    QBody data = OnCreatePushViewModuleData();
    if (QViewModulePresentBase* present = m_ViewModulePresent.Get())
        present->PushViewModulePresentData(std::move(data));
}

void QViewModuleBase::PopViewModuleData()
{
    if (QViewModulePresentBase* present = m_ViewModulePresent.Get())
        present->PopViewModulePresentData();
}

void QViewModuleBase::RefreshPresent(QBody data)
{
    QViewModulePresentBase* present = m_ViewModulePresent.Get();
    if (!present) {
        engine::LogError("ViewModulePresent is null! ", GetName());
        return;
    }
    present->Refresh(std::move(data));
}

void QViewModuleBase::OnViewInternalConditionFinished(const std::string& name, bool status, const QBody& data)
{
    std::lock_guard<std::recursive_mutex> lock(ConditionLock());
    if (GetInternalCondition(name))
        OnInternalConditionFinished(name, status, data);
    if (QViewModulePresentBase* present = m_ViewModulePresent.Get())
        present->OnViewInternalConditionFinished(name, status, data);
}

QMgrBehaviour* QViewModuleBase::RegisteredManager() const
{
    Keystone* root = Keystone::Instance();
    return root ? root->GetManager(m_ManagerId) : nullptr;
}
