#include "QViewBehaviour.h"

#include "Keystone.h"
#include "QViewModuleBase.h"
#include "QViewModulePresentBase.h"
#include "XCommonUtility.h"

#include "engine/Node.h"
#include "engine/RuntimePlatform.h"
#include "engine/World.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeindex>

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

std::string QViewBehaviour::ClassName() const
{
    const std::type_info& type = typeid(*this);
    if (const engine::ClassInfo* info = engine::ClassRegistry::Instance().Find(std::type_index(type)))
        return info->name;
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    std::string head = name.substr(0, name.find('<'));
    size_t colon = head.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

void QViewBehaviour::OnInternalConditionFinished(const std::string& name, bool status, QBody data)
{
    std::lock_guard<std::recursive_mutex> lock(ConditionLock());
    InternalConditionData* condition = InternalConditionDict().get(name);
    if (!condition) {
        engine::LogError("Internal condition " + name + " is not found!");
        return;
    }
    condition->status = status;
    condition->data = data;
    for (const auto& [moduleName, handle] : SnapshotModules())
        if (QViewModuleBase* module = handle.Get(); module && StillHolds(moduleName, handle))
            module->OnViewInternalConditionFinished(name, status, data);
    if (CheckInternalConditions())
        OnAllInternalConditionsFinished(InternalConditionDict());
}

void QViewBehaviour::AddViewModules(const QViewConfig* config)
{
    if (ClassExtention::IsNull<QViewConfig>(config))
        return;
    std::string className = ClassName();
    auto it = std::find_if(config->arrayViewModuleConfig.begin(), config->arrayViewModuleConfig.end(),
        [&](const QViewModuleConfig& entry) { return entry.view == className; });
    if (it == config->arrayViewModuleConfig.end())
        return;
    AddViewModules(&*it);
}

void QViewBehaviour::AddViewModules(const QViewModuleConfig* config)
{
    if (ClassExtention::IsNull<QViewModuleConfig>(config))
        return;
    const int platform = static_cast<int>(engine::CurrentPlatform());
    for (const QViewModulePlatformData& branch : config->arrayViewModulePlatformData) {
        const std::vector<int>& platforms = branch.arrayPlatform;
        if (std::find(platforms.begin(), platforms.end(), platform) != platforms.end()) {
            AddViewModules(&branch.arrayViewModuleData);
            return;
        }
    }
}

void QViewBehaviour::AddViewModules(const std::vector<QViewModuleData>* arrayViewModuleData)
{
    if (ClassExtention::IsNull<std::vector<QViewModuleData>>(arrayViewModuleData))
        return;
    // A copy: creation steps of the modules may run code that changes the configuration.
    const std::vector<QViewModuleData> entries = *arrayViewModuleData;
    for (const QViewModuleData& entry : entries) {
        const engine::ClassInfo* typeModule = XCommonUtilityExtends::GetType(entry.module);
        if (ClassExtention::IsNull<engine::ClassInfo>(typeModule, entry.module))
            continue;
        const engine::ClassInfo* typePresent = XCommonUtilityExtends::GetType(entry.present);
        if (ClassExtention::IsNull<engine::ClassInfo>(typePresent, entry.present))
            continue;
        AddViewModule(typeModule, typePresent);
    }
}

QViewModuleBase* QViewBehaviour::AddViewModule(
    const engine::ClassInfo* typeViewModule, const engine::ClassInfo* typePresent)
{
    if (ClassExtention::IsNull<engine::ClassInfo>(typeViewModule))
        return nullptr;
    const std::string& name = typeViewModule->name;
    if (m_DictViewModule.contains(name)) {
        engine::LogError("View module is existed! " + name, GetName());
        return nullptr;
    }
    // Both classes are checked before anything is made: a configuration can name any registered
    // class, and a component's creation steps run as soon as it is added.
    const engine::ClassRegistry& registry = engine::ClassRegistry::Instance();
    const engine::ClassInfo* moduleBase = registry.Find<QViewModuleBase>();
    if (!moduleBase || !typeViewModule->IsA(*moduleBase) || !typeViewModule->create) {
        engine::LogError("Add view module failed! The type of view modult must be a subclass of QViewModuleBase, and "
                         "it can not with generic type.",
            GetName());
        return nullptr;
    }
    const engine::ClassInfo* presentBase = registry.Find<QViewModulePresentBase>();
    if (!typePresent || !presentBase || !typePresent->IsA(*presentBase) || !typePresent->create) {
        engine::LogError(QViewModuleBase::PresentTypeError(typePresent), GetName());
        return nullptr;
    }
    auto made = registry.Create<QViewModuleBase>(*typeViewModule);
    if (!made)
        return nullptr;
    engine::Node* node = GetWorld().CreateNode(name, GetNode());
    QViewModuleBase* module = made.get();
    node->AttachComponent(std::move(made));
    engine::Handle<QViewModuleBase> handle(module);
    module->SetViewModulePresent(ManagerId(), typePresent);
    // The creation steps may have destroyed the module or added one of the same name.
    if (!handle || m_DictViewModule.contains(name)) {
        if (handle) {
            engine::LogError("View module is existed! " + name, GetName());
            handle->DisposeViewModule();
        }
        GetWorld().Destroy(node);
        return nullptr;
    }
    m_DictViewModule.insert(name, handle);
    return module;
}

void QViewBehaviour::RemoveViewModule(const std::string& name)
{
    engine::Handle<QViewModuleBase>* entry = m_DictViewModule.get(name);
    if (!entry)
        return;
    // Disposed while still listed, so its dispose steps can reach its sibling modules.
    engine::Handle<QViewModuleBase> handle = *entry;
    if (QViewModuleBase* module = handle.Get()) {
        module->DisposeViewModule();
        engine::Node* node = module->GetNode();
        GetWorld().Destroy(module);
        GetWorld().Destroy(node);
    }
    if (engine::Handle<QViewModuleBase>* still = m_DictViewModule.get(name); still && *still == handle)
        m_DictViewModule.erase(name);
}

void QViewBehaviour::InitAllViewModule()
{
    for (const auto& [name, handle] : SnapshotModules())
        if (QViewModuleBase* module = handle.Get(); module && StillHolds(name, handle))
            module->InitViewModule();
}

void QViewBehaviour::PushViewModuleData()
{
    for (const auto& [name, handle] : SnapshotModules())
        if (QViewModuleBase* module = handle.Get(); module && StillHolds(name, handle))
            module->PushViewModuleData();
}

void QViewBehaviour::PopViewModuleData()
{
    for (const auto& [name, handle] : SnapshotModules())
        if (QViewModuleBase* module = handle.Get(); module && StillHolds(name, handle))
            module->PopViewModuleData();
}

void QViewBehaviour::ResetAllViewModule()
{
    // Every module is disposed while the map still lists them all; then the map is emptied.
    auto modules = SnapshotModules();
    for (const auto& [name, handle] : modules)
        if (QViewModuleBase* module = handle.Get()) {
            module->DisposeViewModule();
            GetWorld().Destroy(module->GetNode());
        }
    m_DictViewModule.clear();
}

QViewModuleBase* QViewBehaviour::GetViewModule(const std::string& name) const
{
    const engine::Handle<QViewModuleBase>* entry = m_DictViewModule.get(name);
    return entry ? entry->Get() : nullptr;
}

std::vector<std::string> QViewBehaviour::ViewModuleNames() const
{
    std::vector<std::string> names;
    for (const auto& [name, handle] : m_DictViewModule)
        names.push_back(name);
    return names;
}

std::vector<std::pair<std::string, engine::Handle<QViewModuleBase>>> QViewBehaviour::SnapshotModules() const
{
    return { m_DictViewModule.begin(), m_DictViewModule.end() };
}

bool QViewBehaviour::StillHolds(const std::string& name, const engine::Handle<QViewModuleBase>& module) const
{
    const engine::Handle<QViewModuleBase>* entry = m_DictViewModule.get(name);
    return entry && entry->Key() == module.Key();
}
