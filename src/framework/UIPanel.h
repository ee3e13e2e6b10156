#pragma once
// Base of every screen panel: a behaviour on the panel's node that the UI manager initialises,
// opens and closes. Panel classes keep their panel name in a static NAME and supply OnClose.

#include "IPanel.h"
#include "IUIPanelStrategy.h"
#include "QNodalBehaviour.h"

#include <functional>
#include <memory>

class UIPanel : public QNodalBehaviour, public IPanel {
public:
    // Destroy steps: the behaviour base's; then the bound controls are dropped.
    void OnBeforeDestroy() override { ClearUIComponents(); }
    // The UI manager (created on first use).
    QMgrBehaviour* Manager() override;

    engine::Node* Transform() override { return GetNode(); }
    const std::shared_ptr<UIPanelInfo>& PanelInfo() const override { return m_PanelInfo; }
    void SetPanelInfo(std::shared_ptr<UIPanelInfo> info) override { m_PanelInfo = std::move(info); }
    // Stores the data, then OnInit and RegisterUIEvent.
    void Init(std::shared_ptr<IUIData> uiData) override;
    // OnOpen (the data is not stored again), then the strategy's Refresh.
    void Open(std::shared_ptr<IUIData> uiData) override;
    void Show() override { QNodalBehaviour::Show(); }
    void Hide() override { QNodalBehaviour::Hide(); }
    // Keeps the data in the panel info, runs the one-shot close action, disposes the strategy,
    // OnClose, destroys the node when asked, forgets the data.
    void Close(bool destroy) override;
    virtual void ClearUIComponents() { }
    virtual void OnInit(std::shared_ptr<IUIData>) { }
    virtual void RegisterUIEvent() { }
    virtual void OnOpen(std::shared_ptr<IUIData>) { }
    virtual void OnClose() = 0;

    IUIPanelStrategy* Strategy() const { return m_Strategy.get(); }
    // Disposes the previous strategy, if any, before storing the new one.
    void SetStrategy(std::shared_ptr<IUIPanelStrategy> strategy);
    // Asks the manager to close the panel of this node's name.
    void CloseSelf();
    // The manager's Back with this node's name.
    void Back();
    // The action run at the next close, replacing an earlier one.
    void OnClosed(std::function<void()> action) { mOnClosed = std::move(action); }

    const std::shared_ptr<IUIData>& UIData() const { return m_UIData; }

protected:
    std::shared_ptr<UIPanelInfo> m_PanelInfo;
    std::shared_ptr<IUIData> m_UIData;
    std::shared_ptr<IUIPanelStrategy> m_Strategy;
    std::function<void()> mOnClosed;
};
