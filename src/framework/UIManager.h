#pragma once
// The UI manager (manager id 1000): owns the UI root (a screen canvas with its UI camera and one
// node per layer), keeps one panel per name, loads missing panels from prepared models through
// the resource facade, binds them, places them on their layer and drives their lifecycle. Other
// code goes through the UIMgr facade. Main thread only.

#include "IPanel.h"
#include "OrderedMap.h"
#include "QMgrBehaviour.h"
#include "Singleton.h"
#include "UILevel.h"
#include "UIPanel.h"

#include "engine/ClassRegistry.h"
#include "engine/Object.h"
#include "engine/TypeName.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Camera;
class Node;
} // namespace engine

class UIManager : public QMgrBehaviour, public ISingleton {
public:
    using PanelAction = std::function<void(IPanel*)>;
    using Action = std::function<void()>;
    // Makes a fresh copy of a built-in prepared model by name; none when there is none.
    using BuiltinLoader = std::function<engine::Node*(std::string_view name)>;

    static constexpr const char* NAME_UI_ROOT = "UIRoot";

    int ManagerId() const override { return 1000; }
    void OnSingletonInit() override { }

    // The manager of the current world: an existing UIManager in the scene, else one made from the
    // root template; none (logged) without the template.
    static UIManager* Instance();
    // Where the root template comes from: the engine's built-in UI resources unless set.
    static void SetBuiltinLoader(BuiltinLoader loader);

    engine::ui::Canvas* RootCanvas() const { return mCanvas.Get(); }
    engine::ui::CanvasScaler* Scaler() const { return mCanvasScaler.Get(); }
    engine::Camera* UICamera() const;
    void SetResolution(int width, int height);
    void SetMatchOnWidthOrHeight(float heightPercent);
    const std::optional<std::vector<std::string>>& ArrayMatchers() const { return m_ArrayMatchers; }
    void SetArrayMatchers(std::optional<std::vector<std::string>> matchers) { m_ArrayMatchers = std::move(matchers); }

    void OpenUI(const std::string& uiBehaviourName, std::shared_ptr<IUIData> uiData = nullptr,
        UILevel canvasLevel = UILevel::Common, PanelAction OnPanelLoaded = nullptr, Action OnPanelLoadFailed = nullptr);
    template <class T>
    void OpenUI(const std::string& panelName, std::shared_ptr<IUIData> uiData = nullptr,
        UILevel canvasLevel = UILevel::Common, PanelAction OnPanelLoaded = nullptr, Action OnPanelLoadFailed = nullptr)
    {
        OpenByClass<T>(false, panelName, std::move(uiData), canvasLevel, std::move(OnPanelLoaded),
            std::move(OnPanelLoadFailed));
    }
    void CreateUI(const std::string& uiBehaviourName, std::shared_ptr<IUIData> uiData, PanelAction OnPanelLoaded,
        Action OnPanelLoadFailed, UILevel level);
    template <class T>
    void CreateUI(const std::string& panelName, std::shared_ptr<IUIData> uiData, PanelAction OnPanelLoaded,
        Action OnPanelLoadFailed, UILevel level)
    {
        const engine::ClassInfo* type = engine::ClassRegistry::Instance().Find<T>();
        CreateByKey(PanelName<T>(), panelName, LoadingPriority { 1 }, BindByType(type), panelName, std::move(uiData),
            std::move(OnPanelLoaded), std::move(OnPanelLoadFailed), level);
    }

    void ShowUI(const std::string& uiBehaviourName);
    void HideUI(const std::string& uiBehaviourName);
    void CloseUI(const std::string& uiBehaviourName);
    UIPanel* GetUI(const std::string& uiBehaviourName);
    template <class T> void ShowUI() { ShowUI(PanelName<T>()); }
    template <class T> void HideUI() { HideUI(PanelName<T>()); }
    template <class T> void CloseUI() { CloseUI(PanelName<T>()); }
    template <class T> T* GetUI() { return dynamic_cast<T*>(GetUI(PanelName<T>())); }

    // Destroys every panel without closing it and cancels every load; the back stack stays.
    void CloseAllUI();

    // Keeps the panel's info on the back stack, closes it and forgets it.
    void Push(IPanel* view);
    template <class T> void Push() { Push(GetUI<T>()); }
    // Closes the current panel and reopens the one on top of the back stack.
    void Back(const std::string& currentPanelName);

    void OnPanelLoaded(IPanel* ui, std::shared_ptr<IUIData> uiData, const PanelAction& OnPanelLoaded, UILevel level);
    void SetPanelLevel(IPanel* ui, UILevel level);

    // Script panels: a prepared model attached to a host panel registered in advance.
    bool PresetLuaUI(const std::string& uiBehaviourName, IPanel* panelInstance);
    void OpenLuaUI(const std::string& uiBehaviourName, std::shared_ptr<IUIData> uiData = nullptr,
        UILevel canvasLevel = UILevel::Common, PanelAction OnPanelLoaded = nullptr, Action OnPanelLoadFailed = nullptr);
    template <class T>
    void OpenLuaUI(const std::string& panelName, std::shared_ptr<IUIData> uiData = nullptr,
        UILevel canvasLevel = UILevel::Common, PanelAction OnPanelLoaded = nullptr, Action OnPanelLoadFailed = nullptr)
    {
        OpenByClass<T>(true, panelName, std::move(uiData), canvasLevel, std::move(OnPanelLoaded),
            std::move(OnPanelLoadFailed));
    }
    void CreateLuaUI(const std::string& uiBehaviourName, std::shared_ptr<IUIData> uiData, PanelAction OnPanelLoaded,
        Action OnPanelLoadFailed, UILevel level);
    template <class T>
    void CreateLuaUI(const std::string& panelName, std::shared_ptr<IUIData> uiData, PanelAction OnPanelLoaded,
        Action OnPanelLoadFailed, UILevel level)
    {
        CreateLuaByKey(PanelName<T>(), panelName, panelName, std::move(uiData), std::move(OnPanelLoaded),
            std::move(OnPanelLoadFailed), level);
    }

    // The panel name of a class: its registered name, else its simple name (cached).
    template <class T> std::string PanelName()
    {
        std::string full = engine::FullTypeName<T>();
        auto it = mFullname4UIBehaviourName.find(full);
        if (it == mFullname4UIBehaviourName.end()) {
            const engine::ClassInfo* info = engine::ClassRegistry::Instance().Find<T>();
            std::string name = info ? info->name : engine::SimpleTypeName<T>();
            if (size_t dot = name.rfind('.'); dot != std::string::npos)
                name = name.substr(dot + 1);
            it = mFullname4UIBehaviourName.emplace(std::move(full), std::move(name)).first;
        }
        return it->second;
    }

    // State, for the tests and the facade.
    engine::Node* LayerRoot(UILevel level) const;
    bool IsLoading(const std::string& uiBehaviourName) const { return m_DictLoadingRequest.contains(uiBehaviourName); }
    const std::vector<std::shared_ptr<UIPanelInfo>>& UIStack() const { return mUIStack; }
    size_t PanelCount() const { return m_DictUI.size(); }

private:
    using Binder = std::function<IPanel*(engine::Node*)>;
    using Creator = std::function<void(std::shared_ptr<IUIData>, PanelAction, Action, UILevel)>;

    static Binder BindByType(const engine::ClassInfo* type);
    // The by-class open: a missing panel is created from panelName, as a script panel when lua.
    template <class T>
    void OpenByClass(bool lua, const std::string& panelName, std::shared_ptr<IUIData> uiData, UILevel level,
        PanelAction onLoaded, Action onFailed)
    {
        OpenByKey(PanelName<T>(), std::move(uiData), level, std::move(onLoaded), std::move(onFailed),
            [this, lua, panelName](std::shared_ptr<IUIData> data, PanelAction loaded, Action failed, UILevel at) {
                if (lua)
                    CreateLuaUI<T>(panelName, std::move(data), std::move(loaded), std::move(failed), at);
                else
                    CreateUI<T>(panelName, std::move(data), std::move(loaded), std::move(failed), at);
            });
    }
    // Looks up the layer roots, the UI camera and the canvas components below the root node.
    void CacheRoot(engine::Node& root);
    IPanel* FindPanel(const std::string& name) const;
    void OpenByKey(const std::string& key, std::shared_ptr<IUIData> uiData, UILevel level, PanelAction onLoaded,
        Action onFailed, const Creator& create);
    void CreateByKey(const std::string& key, const std::string& assetName, LoadingPriority priority, const Binder& bind,
        const std::string& infoName, std::shared_ptr<IUIData> uiData, PanelAction onLoaded, Action onFailed,
        UILevel level);
    void CreateLuaByKey(const std::string& key, const std::string& assetName, const std::string& infoName,
        std::shared_ptr<IUIData> uiData, PanelAction onLoaded, Action onFailed, UILevel level);
    // Refuses a second load of a name in flight; true when a load may start.
    bool CheckNotLoading(const std::string& key);

    OrderedMap<std::string, engine::Handle<engine::Component>> m_DictUI;
    OrderedMap<std::string, LoadingRequest> m_DictLoadingRequest;
    engine::Handle<engine::Node> mBgTrans;
    engine::Handle<engine::Node> mAnimationUnderTrans;
    engine::Handle<engine::Node> mCommonTrans;
    engine::Handle<engine::Node> mAnimationOnTrans;
    engine::Handle<engine::Node> mPopUITrans;
    engine::Handle<engine::Node> mConstTrans;
    engine::Handle<engine::Node> mToastTrans;
    engine::Handle<engine::Node> mForwardTrans;
    engine::Handle<engine::Camera> mUICamera;
    engine::Handle<engine::ui::Canvas> mCanvas;
    engine::Handle<engine::ui::CanvasScaler> mCanvasScaler;
    engine::Handle<engine::ui::GraphicRaycaster> mGraphicRaycaster;
    std::vector<std::shared_ptr<UIPanelInfo>> mUIStack;
    std::optional<std::vector<std::string>> m_ArrayMatchers;
    std::map<std::string, std::string> mFullname4UIBehaviourName;
    OrderedMap<std::string, engine::Handle<engine::Component>> m_DictLuaUI;
};
