/*
 * Runs a panel's life steps: Init keeps the data, Open refreshes the strategy and Close unwinds
 * both, while CloseSelf and Back go through the manager under the node's name.
 */
#include "UIPanel.h"

#include "UIManager.h"

#include "engine/Node.h"
#include "engine/World.h"

QMgrBehaviour* UIPanel::Manager()
{
    return UIManager::Instance();
}

void UIPanel::Init(std::shared_ptr<IUIData> uiData)
{
    // Stored before OnInit so that the hook can already read UIData().
    m_UIData = uiData;
    OnInit(std::move(uiData));
    RegisterUIEvent();
}

void UIPanel::Open(std::shared_ptr<IUIData> uiData)
{
    OnOpen(std::move(uiData));
    if (m_Strategy)
        m_Strategy->Refresh();
}

void UIPanel::Close(bool destroy)
{
    if (m_PanelInfo)
        m_PanelInfo->UIData = m_UIData;
    // Moved out and cleared before the call, so a nested Close does not run it again.
    if (auto action = std::move(mOnClosed)) {
        mOnClosed = nullptr;
        action();
    }
    if (auto strategy = std::move(m_Strategy)) {
        m_Strategy = nullptr;
        strategy->Dispose();
    }
    OnClose();
    if (destroy && GetNode())
        GetWorld().Destroy(GetNode());
    // Dropped last, so that OnClose still has it.
    m_UIData.reset();
}

void UIPanel::SetStrategy(std::shared_ptr<IUIPanelStrategy> strategy)
{
    if (m_Strategy)
        m_Strategy->Dispose();
    m_Strategy = std::move(strategy);
}

void UIPanel::CloseSelf()
{
    if (UIManager* manager = UIManager::Instance())
        manager->CloseUI(GetNode()->GetName());
}

void UIPanel::Back()
{
    if (UIManager* manager = UIManager::Instance())
        manager->Back(GetNode()->GetName());
}
