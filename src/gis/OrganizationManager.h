#pragma once
// The organisation chart's manager (id 14000): parses the host's tree, keeps the selection and the
// expand state, and hands the menu actions to the host with the selected node's id.

#include "UI_NodeData.h"

#include "framework/QMgrBehaviour.h"

#include <memory>
#include <string_view>

class OrganizationManager : public QMgrBehaviour {
public:
    static constexpr int MANAGER_ID = 14000;
    int ManagerId() const override { return MANAGER_ID; }

    const std::shared_ptr<UI_NodeData>& Config() const { return m_Config; }
    const UI_NodeData* Selected() const { return m_Selected.get(); }
    bool IsInitialized() const { return m_bInit; }

    // The node with that id from node; none (logged) for a null node.
    static UI_NodeData* GetNodeData(UI_NodeData* node, int id);

protected:
    void InitRegisterEvents() override;

private:
    void OnInitOrganization(int, QMsg* msg);
    void OnRefreshOrganizationData(int, QMsg* msg);
    void OnResetOrganization(int, QMsg* msg);
    void OnSelectOrganizationNode(int, QMsg* msg);
    void OnEditNodeData(int, QMsg*);
    void OnAddSubNode(int, QMsg*);
    void OnSetNodeGroup(int, QMsg*);
    void OnRemoveSelectedNode(int, QMsg*);
    void OnShowSubNode(int, QMsg* msg);
    void OnHideSubNode(int, QMsg* msg);
    void OnBackPreviousNode(int, QMsg*);

    // The tree of the body's text; none logged as "UI_NodeData is null! Organization initialize failed!".
    std::shared_ptr<UI_NodeData> ParseTree(QMsg* msg);
    void Replace(std::shared_ptr<UI_NodeData> tree);
    void SendSelected(int command, std::string_view failure);
    void SetShowChildren(QMsg* msg, bool show, std::string_view failure);

    std::shared_ptr<UI_NodeData> m_Config;
    // Shares ownership with the tree it was found in, so it stays valid until re-found.
    std::shared_ptr<UI_NodeData> m_Selected;
    std::shared_ptr<UI_NodeData> m_CurrentRoot;
    bool m_bInit = false;
};
