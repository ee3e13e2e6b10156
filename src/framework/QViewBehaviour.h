#pragma once
// Base of every view: a behaviour on the "RootView" node with an id given once by the root object,
// reaching its manager by the manager's id. A view is assembled from view modules (each with its
// present) named in its view configuration, and passes every condition it finishes on to them.

#include "OrderedMap.h"
#include "QNodalBehaviour.h"
#include "QViewConfig.h"

#include "engine/ClassRegistry.h"
#include "engine/Object.h"
#include "engine/TypeName.h"

#include <string>
#include <vector>

class QViewModuleBase;

class QViewBehaviour : public QNodalBehaviour {
public:
    int Id() const { return m_Id; }
    // Stores the id the first time; later calls log "Id has been set!" and keep the first one.
    void SetId(int id);
    // The manager registered under ManagerId, looked up on every call.
    QMgrBehaviour* Manager() override;
    virtual int ManagerId() const = 0;
    // The view's plain class name, which configurations name: its registered name, else the
    // class name without namespace.
    std::string ClassName() const;

    // Not found: logged, and no module hears of it. Otherwise stored, passed on to every module
    // and present that declared the name, then the view's own check.
    void OnInternalConditionFinished(const std::string& name, bool status, QBody data = {}) override;

    // Build the modules named for this view's class and the running platform.
    void AddViewModules(const QViewConfig* config);
    void AddViewModules(const QViewModuleConfig* config);
    void AddViewModules(const std::vector<QViewModuleData>* arrayViewModuleData);
    // Both classes are checked against their bases before anything is created; a refused entry
    // creates nothing. Returns the new module, or none.
    QViewModuleBase* AddViewModule(const engine::ClassInfo* typeViewModule, const engine::ClassInfo* typePresent);
    // The same for registered classes named by type.
    template <class TModule, class TPresent> QViewModuleBase* AddViewModule()
    {
        const engine::ClassRegistry& registry = engine::ClassRegistry::Instance();
        const engine::ClassInfo* typeModule = registry.Find<TModule>();
        const engine::ClassInfo* typePresent = registry.Find<TPresent>();
        if (ClassExtention::IsNull<engine::ClassInfo>(typeModule, engine::SimpleTypeName<TModule>())
            || ClassExtention::IsNull<engine::ClassInfo>(typePresent, engine::SimpleTypeName<TPresent>()))
            return nullptr;
        return AddViewModule(typeModule, typePresent);
    }
    void RemoveViewModule(const std::string& name);
    void InitAllViewModule();
    void PushViewModuleData();
    void PopViewModuleData();
    // Disposes every module at once; their nodes go at the end of the frame.
    void ResetAllViewModule();

    QViewModuleBase* GetViewModule(const std::string& name) const;
    size_t ViewModuleCount() const { return m_DictViewModule.size(); }
    // Module class names in insertion order.
    std::vector<std::string> ViewModuleNames() const;

private:
    // The modules as they are now, for walks during which modules may be added or removed.
    std::vector<std::pair<std::string, engine::Handle<QViewModuleBase>>> SnapshotModules() const;
    bool StillHolds(const std::string& name, const engine::Handle<QViewModuleBase>& module) const;

    int m_Id = -1;
    bool m_bSetID = false;
    OrderedMap<std::string, engine::Handle<QViewModuleBase>> m_DictViewModule;
};
