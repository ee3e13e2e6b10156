/*
 * Offers some panel operations both by name and by class T. The templates are defined here so that
 * callers can instantiate them; the other functions are defined in UIMgr.cpp. Both kinds start at
 * the private Manager() and test its result before forwarding, and the class holds no data of its
 * own.
 */
#pragma once
// The static facade through which other code opens, hides and closes panels; every member
// forwards to UIManager::Instance(). Without a manager, a call logs and does nothing.

#include "UIManager.h"

class UIMgr {
public:
    using PanelAction = UIManager::PanelAction;
    using Action = UIManager::Action;

    static void OpenPanel(const std::string& uiBehaviourName, std::shared_ptr<IUIData> uiData = nullptr,
        UILevel level = UILevel::Common, PanelAction OnPanelLoaded = nullptr, Action OnPanelLoadFailed = nullptr);
    // T cannot be deduced from the arguments, so OpenPanel(name) picks the overload above and this
    // one needs OpenPanel<T>(name). The name is still passed on beside T.
    template <class T>
    static void OpenPanel(const std::string& panelName, std::shared_ptr<IUIData> uiData = nullptr,
        UILevel level = UILevel::Common, PanelAction OnPanelLoaded = nullptr, Action OnPanelLoadFailed = nullptr)
    {
        if (UIManager* manager = Manager())
            manager->OpenUI<T>(
                panelName, std::move(uiData), level, std::move(OnPanelLoaded), std::move(OnPanelLoadFailed));
    }
    static void HidePanel(const std::string& uiBehaviourName);
    static void ClosePanel(const std::string& uiBehaviourName);
    // Takes no name: the manager gets T alone to find the panel.
    template <class T> static void ClosePanel()
    {
        if (UIManager* manager = Manager())
            manager->CloseUI<T>();
    }
    static void CloseAllPanel();
    static UIPanel* GetPanel(const std::string& uiBehaviourName);
    // nullptr also covers a missing manager, so test the result before use.
    template <class T> static T* GetPanel()
    {
        UIManager* manager = Manager();
        return manager ? manager->GetUI<T>() : nullptr;
    }
    static void Push(UIPanel* panel);
    template <class T> static void Push()
    {
        if (UIManager* manager = Manager())
            manager->Push<T>();
    }
    static engine::Camera* Camera();
    static void SetResolution(int width, int height, float matchOnWidthOrHeight);
    static std::optional<std::vector<std::string>> ArrayMatchers();
    static void SetArrayMatchers(std::optional<std::vector<std::string>> matchers);
    static bool PresetLuaPanel(const std::string& uiBehaviourName, IPanel* panelInstance);
    static void OpenLuaPanel(const std::string& uiBehaviourName, std::shared_ptr<IUIData> uiData = nullptr,
        UILevel level = UILevel::Common, PanelAction OnPanelLoaded = nullptr, Action OnPanelLoadFailed = nullptr);

private:
    // The manager; none with "UIManager is null!".
    static UIManager* Manager();
};
