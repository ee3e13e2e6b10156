#pragma once
// The root object at "[Framework]/Keystone": owns "RootManager" (one component per manager) and
// "RootView" (one per view), and finds managers by manager id and views by view id. It reports
// manager id 0 but is not in its own registry.

#include "Framework.h"
#include "QMgrBehaviour.h"
#include "QViewBehaviour.h"

#include "engine/ClassRegistry.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/TypeName.h"

#include <map>
#include <string_view>
#include <type_traits>

class Keystone : public Framework {
public:
    static constexpr std::string_view mPathInHierarchy = "[Framework]/Keystone";

    static Keystone* Instance();
    void OnSingletonInit() override {}

    engine::Node* RootManager() const { return m_RootManager.Get(); }
    engine::Node* RootView() const { return m_RootView.Get(); }

    template <class T>
    T* CreateManager()
    {
        if constexpr (!std::is_base_of_v<QMgrBehaviour, T>) {
            engine::LogError("Created manager is not a QMgrBehaviour! " + engine::FullTypeName<T>());
            return nullptr;
        } else {
            engine::Node* node = RootManager();
            if (!node)
                return nullptr;
            T* manager = node->AddComponent<T>();
            return RegisterOrDrop(manager) ? manager : nullptr;
        }
    }
    // By registered class; the base is checked before anything is created.
    QMgrBehaviour* CreateManager(const engine::ClassInfo* type);

    template <class T>
    T* CreateView()
    {
        if constexpr (!std::is_base_of_v<QViewBehaviour, T>) {
            engine::LogError("Created view is not a QViewBehaviour! " + engine::FullTypeName<T>());
            return nullptr;
        } else {
            engine::Node* node = RootView();
            if (!node)
                return nullptr;
            T* view = node->AddComponent<T>();
            return RegisterOrDrop(view) ? view : nullptr;
        }
    }
    QViewBehaviour* CreateView(const engine::ClassInfo* type);

    bool RegisterManager(QMgrBehaviour* manager);
    bool UnRegisterManager(int id);
    QMgrBehaviour* GetManager(int id);
    // The same lookup without the error line, for callers to whom a missing manager is normal.
    QMgrBehaviour* FindManager(int id) const;
    bool DisposeManager(int id);

    bool RegisterView(QViewBehaviour* view);
    bool UnRegisterView(int id);
    QViewBehaviour* GetView(int id);
    bool DisposeView(int id);

    void Dispose();

protected:
    void OnAwake() override;

private:
    bool RegisterOrDrop(QMgrBehaviour* manager);
    bool RegisterOrDrop(QViewBehaviour* view);

    engine::Handle<engine::Node> m_RootManager;
    engine::Handle<engine::Node> m_RootView;
    std::map<int, engine::Handle<QMgrBehaviour>> m_DictManager;
    std::map<int, engine::Handle<QViewBehaviour>> m_DictView;
};

// Registers the framework's classes in the class registry (idempotent).
void RegisterFrameworkClasses();
