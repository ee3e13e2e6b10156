/*
 * Opens, loads, places and closes UI panels, one per key. An open request goes through OpenByKey,
 * which reopens a live panel or hands over to CreateByKey or CreateLuaByKey; these start a load
 * whose callback finds the panel, registers it in m_DictUI and calls OnPanelLoaded to place and
 * initialise it before it is opened. A key sits in m_DictLoadingRequest while its load is in
 * flight, which blocks a second load and lets CloseUI cancel it. Script panels need PresetLuaUI
 * before their load completes.
 */
#include "UIManager.h"

#include "Keystone.h"
#include "XCommonUtility.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/UIResources.h"

#include <typeindex>

namespace {

// Kept as a service of the world, so each world has its own manager and loader.
struct InstanceSlot {
    engine::Handle<UIManager> instance;
    UIManager::BuiltinLoader loader;
};

// A panel that is destroyed or about to be counts as absent, so a stale map entry leads to a fresh
// load instead of a call on a dying panel.
IPanel* PanelOf(const engine::Handle<engine::Component>& handle)
{
    engine::Component* component = handle.Get();
    if (!component || component->IsDestroyPending())
        return nullptr;
    return dynamic_cast<IPanel*>(component);
}

engine::Handle<engine::Component> HandleOf(IPanel* panel)
{
    return engine::Handle<engine::Component>(dynamic_cast<engine::Component*>(panel));
}

} // namespace

UIManager* UIManager::Instance()
{
    engine::World* world = engine::World::Current();
    if (!world)
        return nullptr;
    InstanceSlot& slot = world->Service<InstanceSlot>();
    if (UIManager* existing = slot.instance.Get(); existing && !existing->IsDestroyPending())
        return existing;
    // No root is built during shutdown; a live manager already in the slot was returned above.
    if (world->IsShuttingDown())
        return nullptr;
    for (UIManager* found : world->FindComponents<UIManager>(true))
        if (!found->IsDestroyPending()) {
            slot.instance = found;
            return found;
        }
    engine::Node* root
        = slot.loader ? slot.loader(NAME_UI_ROOT) : engine::ui::UIResources::Instantiate(*world, NAME_UI_ROOT);
    if (!root) {
        engine::LogError("Load UIRoot form resources failed!");
        return nullptr;
    }
    auto* manager = root->GetComponent<UIManager>();
    if (!manager)
        manager = root->AddComponent<UIManager>();
    manager->OnSingletonInit();
    slot.instance = manager;
    root->SetName(NAME_UI_ROOT);
    root->MarkDontDestroyOnLoad();
    manager->CacheRoot(*root);
    return manager;
}

void UIManager::SetBuiltinLoader(BuiltinLoader loader)
{
    // The loader is read only when Instance has to build a root, so it must be set before that
    // call; with no current world it is dropped.
    if (engine::World* world = engine::World::Current())
        world->Service<InstanceSlot>().loader = std::move(loader);
}

// A child or component the root lacks leaves its handle empty; LayerRoot then returns null for
// that layer, and SetResolution does nothing without a scaler.
void UIManager::CacheRoot(engine::Node& root)
{
    mBgTrans = root.FindChild("Bg");
    mAnimationUnderTrans = root.FindChild("AnimationUnder");
    mCommonTrans = root.FindChild("Common");
    mAnimationOnTrans = root.FindChild("AnimationOn");
    mPopUITrans = root.FindChild("PopUI");
    mConstTrans = root.FindChild("Const");
    mToastTrans = root.FindChild("Toast");
    mForwardTrans = root.FindChild("Forward");
    if (engine::Node* cameraNode = root.FindChild("UICamera"))
        mUICamera = cameraNode->GetComponent<engine::Camera>();
    mCanvas = root.GetComponent<engine::ui::Canvas>();
    mCanvasScaler = root.GetComponent<engine::ui::CanvasScaler>();
    mGraphicRaycaster = root.GetComponent<engine::ui::GraphicRaycaster>();
}

engine::Camera* UIManager::UICamera() const
{
    return mUICamera.Get();
}

void UIManager::SetResolution(int width, int height)
{
    if (engine::ui::CanvasScaler* scaler = mCanvasScaler.Get())
        scaler->referenceResolution = { static_cast<float>(width), static_cast<float>(height) };
}

void UIManager::SetMatchOnWidthOrHeight(float heightPercent)
{
    if (engine::ui::CanvasScaler* scaler = mCanvasScaler.Get())
        scaler->matchWidthOrHeight = heightPercent;
}

engine::Node* UIManager::LayerRoot(UILevel level) const
{
    switch (level) {
    case UILevel::Bg:
        return mBgTrans.Get();
    case UILevel::AnimationUnderPage:
        return mAnimationUnderTrans.Get();
    case UILevel::Common:
        return mCommonTrans.Get();
    case UILevel::AnimationOnPage:
        return mAnimationOnTrans.Get();
    case UILevel::PopUI:
        return mPopUITrans.Get();
    case UILevel::Const:
        return mConstTrans.Get();
    case UILevel::Toast:
        return mToastTrans.Get();
    case UILevel::Forward:
        return mForwardTrans.Get();
    // Null makes SetPanelLevel leave the panel under its present parent.
    default:
        return nullptr;
    }
}

IPanel* UIManager::FindPanel(const std::string& name) const
{
    const auto* handle = m_DictUI.get(name);
    return handle ? PanelOf(*handle) : nullptr;
}

void UIManager::OpenUI(const std::string& uiBehaviourName, std::shared_ptr<IUIData> uiData, UILevel canvasLevel,
    PanelAction OnPanelLoaded, Action OnPanelLoadFailed)
{
    OpenByKey(uiBehaviourName, std::move(uiData), canvasLevel, std::move(OnPanelLoaded), std::move(OnPanelLoadFailed),
        [this, uiBehaviourName](std::shared_ptr<IUIData> data, PanelAction loaded, Action failed, UILevel level) {
            CreateUI(uiBehaviourName, std::move(data), std::move(loaded), std::move(failed), level);
        });
}

void UIManager::OpenByKey(const std::string& key, std::shared_ptr<IUIData> uiData, UILevel level, PanelAction onLoaded,
    Action onFailed, const Creator& create)
{
    // A live panel is only opened again: it is neither initialised anew nor moved to the requested
    // level.
    if (IPanel* panel = FindPanel(key)) {
        panel->Open(uiData);
        if (onLoaded)
            onLoaded(panel);
        return;
    }
    // Runs as the onLoaded of the create step, after OnPanelLoaded has placed and initialised the
    // panel, so the order for a new panel is level, Init, Open, then the caller's callback.
    auto wrapper = [uiData, onLoaded = std::move(onLoaded)](IPanel* panel) {
        panel->Open(uiData);
        if (onLoaded)
            onLoaded(panel);
    };
    create(uiData, std::move(wrapper), std::move(onFailed), level);
}

void UIManager::CreateUI(const std::string& uiBehaviourName, std::shared_ptr<IUIData> uiData, PanelAction OnPanelLoaded,
    Action OnPanelLoadFailed, UILevel level)
{
    Binder bind = [uiBehaviourName](engine::Node* node) {
        return XCommonUtilityExtends::BindComponentAutomatically(node, uiBehaviourName);
    };
    CreateByKey(uiBehaviourName, uiBehaviourName, LoadingPriority { 0 }, bind, uiBehaviourName, std::move(uiData),
        std::move(OnPanelLoaded), std::move(OnPanelLoadFailed), level);
}

UIManager::Binder UIManager::BindByType(const engine::ClassInfo* type)
{
    return [type](engine::Node* node) { return XCommonUtilityExtends::BindComponentAutomatically(node, type); };
}

bool UIManager::CheckNotLoading(const std::string& key)
{
    // The second request ends here with a log entry; neither of its callbacks runs, and the first
    // load goes on untouched.
    if (!m_DictLoadingRequest.contains(key))
        return true;
    engine::LogError("UI panel is loading! " + key);
    return false;
}

// The key names the panel in the maps and on its node, while assetName is what gets loaded. A
// by-class call for a class registered as Game.UI_Loading with panelName Loading_A gives key
// UI_Loading and asset Loading_A.
void UIManager::CreateByKey(const std::string& key, const std::string& assetName, LoadingPriority priority,
    const Binder& bind, const std::string& infoName, std::shared_ptr<IUIData> uiData, PanelAction onLoaded,
    Action onFailed, UILevel level)
{
    // Unlike OpenByKey, creating over a live panel moves it to the level and runs Init again,
    // without Open unless the callback does so.
    if (IPanel* panel = FindPanel(key)) {
        OnPanelLoaded(panel, std::move(uiData), onLoaded, level);
        return;
    }
    if (!CheckNotLoading(key))
        return;
    auto loaded = [this, key, bind, infoName, uiData, onLoaded, onFailed, level](engine::Node* node) {
        // Removed first, so that the name is free again on each way out, a failed bind included,
        // and for callbacks that open it anew.
        m_DictLoadingRequest.erase(key);
        IPanel* panel = bind(node);
        if (!panel) {
            if (onFailed)
                onFailed();
            return;
        }
        // The matchers of the bound panel's own class: a reused panel of another class gets no
        // second panel component.
        auto* component = dynamic_cast<engine::Component*>(panel);
        XCommonUtility::ApplyMatcherAttribute(node,
            engine::ClassRegistry::Instance().Find(std::type_index(typeid(*component))),
            m_ArrayMatchers ? &*m_ArrayMatchers : nullptr);
        node->SetName(key);
        auto info = std::make_shared<UIPanelInfo>();
        info->Level = level;
        info->PanelName = infoName;
        panel->SetPanelInfo(std::move(info));
        // Registered before OnPanelLoaded, so FindPanel already sees the panel from within Init
        // and the callbacks.
        m_DictUI[key] = HandleOf(panel);
        OnPanelLoaded(panel, uiData, onLoaded, level);
    };
    auto failed = [this, key, onFailed] {
        m_DictLoadingRequest.erase(key);
        if (onFailed)
            onFailed();
    };
    // The callbacks may run inside this call, before the key could be stored. Storing it
    // afterwards without the check would leave an entry that no callback erases, and
    // CheckNotLoading would refuse the name until CloseUI or CloseAllUI cleared it.
    LoadingRequest request = LoadPrefabAsync(assetName, std::move(loaded), std::move(failed), priority);
    // A load that already finished (or was refused) inside the call is not in flight.
    if (request && IXResourceLoader::Current() && IXResourceLoader::Current()->IsRequestActive(request))
        m_DictLoadingRequest[key] = request;
}

void UIManager::OnPanelLoaded(IPanel* ui, std::shared_ptr<IUIData> uiData, const PanelAction& onLoaded, UILevel level)
{
    SetPanelLevel(ui, level);
    ui->Init(std::move(uiData));
    if (onLoaded)
        onLoaded(ui);
}

void UIManager::SetPanelLevel(IPanel* ui, UILevel level)
{
    if (!ui || !ui->Transform())
        return;
    if (engine::Node* parent = LayerRoot(level))
        ui->Transform()->SetParent(parent, false);
}

void UIManager::ShowUI(const std::string& uiBehaviourName)
{
    if (IPanel* panel = FindPanel(uiBehaviourName))
        panel->Show();
}

void UIManager::HideUI(const std::string& uiBehaviourName)
{
    if (IPanel* panel = FindPanel(uiBehaviourName))
        panel->Hide();
}

void UIManager::CloseUI(const std::string& uiBehaviourName)
{
    if (IPanel* panel = FindPanel(uiBehaviourName)) {
        panel->Close(true);
        m_DictUI.erase(uiBehaviourName);
    } else if (LoadingRequest* request = m_DictLoadingRequest.get(uiBehaviourName)) {
        // Copied because request points into the map and dies with the erase.
        LoadingRequest inFlight = *request;
        m_DictLoadingRequest.erase(uiBehaviourName);
        CancelLoadingRequest(inFlight);
    } else {
        m_DictUI.erase(uiBehaviourName); // a panel destroyed elsewhere
    }
    // The script host is forgotten too, so a script panel must be preset again before it is next
    // loaded.
    m_DictLuaUI.erase(uiBehaviourName);
}

UIPanel* UIManager::GetUI(const std::string& uiBehaviourName)
{
    // Null for a missing panel and also for an IPanel that is not a UIPanel.
    return dynamic_cast<UIPanel*>(FindPanel(uiBehaviourName));
}

void UIManager::CloseAllUI()
{
    // Each map is moved aside and emptied before its entries are cancelled or destroyed, so a
    // callback that touches the map cannot disturb the loop; clear gives the moved-from map a
    // definite state.
    auto loads = std::move(m_DictLoadingRequest);
    m_DictLoadingRequest.clear();
    for (auto& [name, request] : loads)
        CancelLoadingRequest(request);
    auto panels = std::move(m_DictUI);
    m_DictUI.clear();
    for (auto& [name, handle] : panels)
        if (engine::Component* component = handle.Get(); component && component->GetNode())
            GetWorld().Destroy(component->GetNode());
    m_DictLuaUI.clear();
}

void UIManager::Push(IPanel* view)
{
    if (!view)
        return;
    // A panel without info is closed all the same but leaves nothing for Back to return to.
    if (view->PanelInfo())
        mUIStack.push_back(view->PanelInfo());
    // Read before Close, so the lookup does not depend on the node outliving that call. The load
    // callbacks set the node name to the key, which is why it finds the map entry.
    std::string name = view->Transform() ? view->Transform()->GetName() : std::string();
    view->Close(true);
    m_DictUI.erase(name);
}

void UIManager::Back(const std::string& currentPanelName)
{
    // With an empty stack the current panel stays open, since this check comes before CloseUI.
    if (mUIStack.empty()) {
        engine::LogError("UI stack is empty! " + currentPanelName);
        return;
    }
    std::shared_ptr<UIPanelInfo> info = mUIStack.back();
    mUIStack.pop_back();
    CloseUI(currentPanelName);
    OpenUI(info->PanelName, info->UIData, info->Level);
}

bool UIManager::PresetLuaUI(const std::string& uiBehaviourName, IPanel* panelInstance)
{
    // A preset name stays taken until CloseUI or CloseAllUI frees it.
    if (m_DictLuaUI.contains(uiBehaviourName)) {
        engine::LogError("Lua panel is exits! " + uiBehaviourName);
        return false;
    }
    m_DictLuaUI[uiBehaviourName] = HandleOf(panelInstance);
    return true;
}

void UIManager::OpenLuaUI(const std::string& uiBehaviourName, std::shared_ptr<IUIData> uiData, UILevel canvasLevel,
    PanelAction OnPanelLoaded, Action OnPanelLoadFailed)
{
    OpenByKey(uiBehaviourName, std::move(uiData), canvasLevel, std::move(OnPanelLoaded), std::move(OnPanelLoadFailed),
        [this, uiBehaviourName](std::shared_ptr<IUIData> data, PanelAction loaded, Action failed, UILevel level) {
            CreateLuaUI(uiBehaviourName, std::move(data), std::move(loaded), std::move(failed), level);
        });
}

void UIManager::CreateLuaUI(const std::string& uiBehaviourName, std::shared_ptr<IUIData> uiData,
    PanelAction OnPanelLoaded, Action OnPanelLoadFailed, UILevel level)
{
    CreateLuaByKey(uiBehaviourName, uiBehaviourName, uiBehaviourName, std::move(uiData), std::move(OnPanelLoaded),
        std::move(OnPanelLoadFailed), level);
}

void UIManager::CreateLuaByKey(const std::string& key, const std::string& assetName, const std::string& infoName,
    std::shared_ptr<IUIData> uiData, PanelAction onLoaded, Action onFailed, UILevel level)
{
    if (IPanel* panel = FindPanel(key)) {
        OnPanelLoaded(panel, std::move(uiData), onLoaded, level);
        return;
    }
    if (!CheckNotLoading(key))
        return;
    auto loaded = [this, key, infoName, uiData, onLoaded, onFailed, level](engine::Node* node) {
        m_DictLoadingRequest.erase(key);
        // The loaded node is not bound itself but becomes a child of the preset host, and the host
        // is what m_DictUI registers. The host is looked up only now, so it may be preset while
        // the load is still running.
        const auto* hostHandle = m_DictLuaUI.get(key);
        IPanel* host = hostHandle ? PanelOf(*hostHandle) : nullptr;
        if (!host || !host->Transform()) {
            engine::LogError("Need to preset lua panel first! " + key);
            if (onFailed)
                onFailed();
            return;
        }
        node->SetParent(host->Transform(), true);
        host->Transform()->SetName(key);
        auto info = std::make_shared<UIPanelInfo>();
        info->Level = level;
        info->PanelName = infoName;
        host->SetPanelInfo(std::move(info));
        m_DictUI[key] = HandleOf(host);
        OnPanelLoaded(host, uiData, onLoaded, level);
    };
    auto failed = [this, key, onFailed] {
        m_DictLoadingRequest.erase(key);
        if (onFailed)
            onFailed();
    };
    LoadingRequest request = LoadPrefabAsync(assetName, std::move(loaded), std::move(failed), LoadingPriority { 0 });
    // Stored only while active, for the same reason as in CreateByKey.
    if (request && IXResourceLoader::Current() && IXResourceLoader::Current()->IsRequestActive(request))
        m_DictLoadingRequest[key] = request;
}
