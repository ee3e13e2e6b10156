/*
 * Turns static calls into calls on the current UIManager. Each public function asks Manager() for
 * the pointer at the time of the call and keeps no copy, so no state lives here. With a manager
 * the arguments pass straight through; without one, the void functions return at once and the
 * others give nullptr, nullopt or false. Shared data and callbacks are moved on only inside the
 * guarded branch.
 */
#include "UIMgr.h"

#include "ClassExtention.h"

// The one place that tests the instance, so the callers need only a plain pointer check.
UIManager* UIMgr::Manager()
{
    UIManager* manager = UIManager::Instance();
    if (ClassExtention::IsNull<UIManager>(manager))
        return nullptr;
    return manager;
}

void UIMgr::OpenPanel(const std::string& uiBehaviourName, std::shared_ptr<IUIData> uiData, UILevel level,
    PanelAction OnPanelLoaded, Action OnPanelLoadFailed)
{
    // Without a manager neither callback is called, OnPanelLoadFailed included.
    if (UIManager* manager = Manager())
        manager->OpenUI(
            uiBehaviourName, std::move(uiData), level, std::move(OnPanelLoaded), std::move(OnPanelLoadFailed));
}

void UIMgr::HidePanel(const std::string& uiBehaviourName)
{
    if (UIManager* manager = Manager())
        manager->HideUI(uiBehaviourName);
}

void UIMgr::ClosePanel(const std::string& uiBehaviourName)
{
    if (UIManager* manager = Manager())
        manager->CloseUI(uiBehaviourName);
}

void UIMgr::CloseAllPanel()
{
    if (UIManager* manager = Manager())
        manager->CloseAllUI();
}

UIPanel* UIMgr::GetPanel(const std::string& uiBehaviourName)
{
    UIManager* manager = Manager();
    return manager ? manager->GetUI(uiBehaviourName) : nullptr;
}

void UIMgr::Push(UIPanel* panel)
{
    if (UIManager* manager = Manager())
        manager->Push(panel);
}

engine::Camera* UIMgr::Camera()
{
    UIManager* manager = Manager();
    return manager ? manager->UICamera() : nullptr;
}

void UIMgr::SetResolution(int width, int height, float matchOnWidthOrHeight)
{
    if (UIManager* manager = Manager()) {
        manager->SetResolution(width, height);
        manager->SetMatchOnWidthOrHeight(matchOnWidthOrHeight);
    }
}

std::optional<std::vector<std::string>> UIMgr::ArrayMatchers()
{
    UIManager* manager = Manager();
    // nullopt can mean no manager as well as a manager that returns none.
    return manager ? manager->ArrayMatchers() : std::nullopt;
}

void UIMgr::SetArrayMatchers(std::optional<std::vector<std::string>> matchers)
{
    if (UIManager* manager = Manager())
        manager->SetArrayMatchers(std::move(matchers));
}

bool UIMgr::PresetLuaPanel(const std::string& uiBehaviourName, IPanel* panelInstance)
{
    UIManager* manager = Manager();
    // The && keeps a null pointer from being used and yields false in that case.
    return manager && manager->PresetLuaUI(uiBehaviourName, panelInstance);
}

void UIMgr::OpenLuaPanel(const std::string& uiBehaviourName, std::shared_ptr<IUIData> uiData, UILevel level,
    PanelAction OnPanelLoaded, Action OnPanelLoadFailed)
{
    if (UIManager* manager = Manager())
        manager->OpenLuaUI(
            uiBehaviourName, std::move(uiData), level, std::move(OnPanelLoaded), std::move(OnPanelLoadFailed));
}
