#include "Keystone.h"

#include "FrameworkUIClasses.h"
#include "QUIBehaviour.h"
#include "UIManager.h"

#include "QViewModuleEnabledBase.h"
#include "QViewModulePresentEnabledBase.h"
#include "Singleton.h"

#include "engine/World.h"

Keystone* Keystone::Instance() { return NodalSingletonProperty<Keystone>::Instance(); }

void Keystone::OnAwake()
{
    // The bases that configuration-named classes are checked against must be known first.
    RegisterFrameworkClasses();
    if (!QMsgCenter::Instance()) {
        engine::LogError("QMsgCenter is null!");
        return;
    }
    engine::World& world = GetWorld();
    m_RootManager = world.CreateNode("RootManager", GetNode());
    m_RootView = world.CreateNode("RootView", GetNode());
}

QMgrBehaviour* Keystone::CreateManager(const engine::ClassInfo* type)
{
    const engine::ClassInfo* base = engine::ClassRegistry::Instance().Find<QMgrBehaviour>();
    if (!type || !base || !type->IsA(*base)) {
        engine::LogError("Created manager is not a QMgrBehaviour! " + (type ? type->name : std::string()));
        return nullptr;
    }
    if (!type->create) {
        engine::LogError("Created manager can not be instantiated! " + type->name);
        return nullptr;
    }
    engine::Node* node = RootManager();
    if (!node)
        return nullptr;
    auto component = std::dynamic_pointer_cast<QMgrBehaviour>(type->create());
    if (!component)
        return nullptr;
    QMgrBehaviour* manager = component.get();
    node->AttachComponent(std::move(component));
    return RegisterOrDrop(manager) ? manager : nullptr;
}

QViewBehaviour* Keystone::CreateView(const engine::ClassInfo* type)
{
    const engine::ClassInfo* base = engine::ClassRegistry::Instance().Find<QViewBehaviour>();
    if (!type || !base || !type->IsA(*base)) {
        engine::LogError("Created view is not a QViewBehaviour! " + (type ? type->name : std::string()));
        return nullptr;
    }
    if (!type->create) {
        engine::LogError("Created view can not be instantiated! " + type->name);
        return nullptr;
    }
    engine::Node* node = RootView();
    if (!node)
        return nullptr;
    auto component = std::dynamic_pointer_cast<QViewBehaviour>(type->create());
    if (!component)
        return nullptr;
    QViewBehaviour* view = component.get();
    node->AttachComponent(std::move(component));
    return RegisterOrDrop(view) ? view : nullptr;
}

bool Keystone::RegisterOrDrop(QMgrBehaviour* manager)
{
    if (RegisterManager(manager))
        return true;
    // Its handlers stay registered until the destroy runs at the end of the frame.
    GetWorld().Destroy(manager);
    return false;
}

bool Keystone::RegisterOrDrop(QViewBehaviour* view)
{
    if (RegisterView(view))
        return true;
    GetWorld().Destroy(view);
    return false;
}

bool Keystone::RegisterManager(QMgrBehaviour* manager)
{
    if (!manager)
        return false;
    int id = manager->ManagerId();
    auto it = m_DictManager.find(id);
    if (it != m_DictManager.end() && it->second) {
        engine::LogError(Log::Format("Manager {0} has been registered!", id));
        return false;
    }
    m_DictManager[id] = manager;
    return true;
}

bool Keystone::UnRegisterManager(int id)
{
    m_DictManager.erase(id);
    return true;
}

QMgrBehaviour* Keystone::GetManager(int id)
{
    QMgrBehaviour* manager = FindManager(id);
    if (!manager)
        engine::LogError("Manager has not been registered to Keystone! " + std::to_string(id));
    return manager;
}

QMgrBehaviour* Keystone::FindManager(int id) const
{
    auto it = m_DictManager.find(id);
    return it == m_DictManager.end() ? nullptr : it->second.Get();
}

bool Keystone::DisposeManager(int id)
{
    auto it = m_DictManager.find(id);
    if (it == m_DictManager.end()) {
        engine::LogError(Log::Format("Manager {0} has not been registered!", id));
        return false;
    }
    if (QMgrBehaviour* manager = it->second.Get())
        GetWorld().Destroy(manager);
    m_DictManager.erase(it);
    return true;
}

bool Keystone::RegisterView(QViewBehaviour* view)
{
    if (!view)
        return false;
    // View ids count for the whole run of the world, across root objects.
    struct NextViewId {
        int value = 0;
    };
    int taken = GetWorld().Service<NextViewId>().value++;
    view->SetId(taken);
    int id = view->Id();
    auto it = m_DictView.find(id);
    if (it != m_DictView.end() && it->second) {
        engine::LogError(Log::Format("View {0} has been registered!", id));
        return false;
    }
    m_DictView[id] = view;
    return true;
}

bool Keystone::UnRegisterView(int id) { return m_DictView.erase(id) > 0; }

QViewBehaviour* Keystone::GetView(int id)
{
    auto it = m_DictView.find(id);
    if (it == m_DictView.end() || !it->second) {
        engine::LogError("View has not been registered to Keystone! " + std::to_string(id));
        return nullptr;
    }
    return it->second.Get();
}

bool Keystone::DisposeView(int id)
{
    auto it = m_DictView.find(id);
    if (it == m_DictView.end()) {
        engine::LogError(Log::Format("View {0} has not been registered!", id));
        return false;
    }
    if (QViewBehaviour* view = it->second.Get())
        GetWorld().Destroy(view);
    m_DictView.erase(it);
    return true;
}

void Keystone::Dispose()
{
    for (auto& [id, manager] : m_DictManager)
        if (QMgrBehaviour* m = manager.Get())
            GetWorld().Destroy(m);
    m_DictManager.clear();
    for (auto& [id, view] : m_DictView)
        if (QViewBehaviour* v = view.Get())
            GetWorld().Destroy(v);
    m_DictView.clear();
}

void RegisterFrameworkClasses()
{
    auto& registry = engine::ClassRegistry::Instance();
    registry.Register<engine::Component>("Component");
    registry.Register<QNodalBehaviour, engine::Component>("QNodalBehaviour");
    registry.Register<QMgrBehaviour, QNodalBehaviour>("QMgrBehaviour");
    registry.Register<QViewBehaviour, QNodalBehaviour>("QViewBehaviour");
    registry.Register<Framework, QMgrBehaviour>("Framework");
    registry.Register<Keystone, Framework>("Keystone");
    registry.Register<QMsgCenter, engine::Component>("QMsgCenter");
    registry.Register<QViewModuleBase, QNodalBehaviour>("QViewModuleBase");
    registry.Register<QViewModulePresentBase, QNodalBehaviour>("QViewModulePresentBase");
    registry.Register<QViewModuleEnabledBase, QViewModuleBase>("QViewModuleEnabledBase");
    registry.Register<QViewModulePresentEnabledBase, QViewModulePresentBase>("QViewModulePresentEnabledBase");
    registry.Register<UIManager, QMgrBehaviour>("UIManager");
    registry.Register<UIPanel, QNodalBehaviour>("UIPanel");
    registry.Register<QUIBehaviour, UIPanel>("QUIBehaviour");
    RegisterFrameworkUIClasses();
}
