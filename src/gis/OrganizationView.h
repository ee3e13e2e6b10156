#pragma once
// The organisation chart's view: shows the loading panel, changes to the organisation scene,
// opens and refreshes the chart panel with the manager's tree and relays the node menus to it.

#include "UI_NodeData.h"

#include "framework/QViewBehaviour.h"

#include "engine/Object.h"

#include <memory>

class UI_Organization;

class OrganizationView : public QViewBehaviour {
public:
    int ManagerId() const override { return 14000; }

    const std::shared_ptr<UI_NodeData>& Config() const { return m_Config; }
    UI_Organization* Panel() const { return m_Panel.Get(); }
    bool IsOpen() const { return m_bInit; }

protected:
    void InitRegisterEvents() override;

private:
    void OnOpenOrganizationView(int, QMsg* msg);
    void OnChangeSceneSuccess(int, QMsg* msg);
    void OnRefreshOrganizationView(int, QMsg* msg);
    void OnCloseOrganizationView(int, QMsg*);
    void OnShowNodeMenu(int, QMsg* msg);
    void OnShowNodeGroupMenu(int, QMsg* msg);
    void OnHideNodeMenu(int, QMsg*);
    void OnShowBackButton(int, QMsg* msg);

    std::shared_ptr<UI_NodeData> m_Config;
    engine::Handle<UI_Organization> m_Panel;
    bool m_bInit = false;
};
