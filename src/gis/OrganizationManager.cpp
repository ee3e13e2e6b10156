/*
 * Turns incoming events into changes of one organisation tree and into messages for the view and
 * the host. m_Config and m_CurrentRoot point to the same tree, and m_Selected to a node found in
 * it. Initialisation must succeed before a refresh is accepted, and a reset drops all three
 * pointers and allows a new initialisation. Edits of the expand state happen in place on that
 * tree, while the menu actions only send a command with the selected id.
 */
#include "OrganizationManager.h"

#include "app/APICommandData.h"

#include "framework/ClassExtention.h"
#include "framework/QMsg.h"

#include "engine/Log.h"

#include <string>

void OrganizationManager::InitRegisterEvents()
{
    RegisterEvent<&OrganizationManager::OnInitOrganization>(QEventID::InitOrganization);
    RegisterEvent<&OrganizationManager::OnRefreshOrganizationData>(QEventID::RefreshOrganizationData);
    RegisterEvent<&OrganizationManager::OnResetOrganization>(QEventID::ResetOrganization);
    RegisterEvent<&OrganizationManager::OnSelectOrganizationNode>(QEventID::SelectOrganizationNode);
    RegisterEvent<&OrganizationManager::OnEditNodeData>(QEventID::EditNodeData);
    RegisterEvent<&OrganizationManager::OnAddSubNode>(QEventID::AddSubNode);
    RegisterEvent<&OrganizationManager::OnSetNodeGroup>(QEventID::SetNodeGroup);
    RegisterEvent<&OrganizationManager::OnRemoveSelectedNode>(QEventID::RemoveSelectedNode);
    RegisterEvent<&OrganizationManager::OnShowSubNode>(QEventID::ShowSubNode);
    RegisterEvent<&OrganizationManager::OnHideSubNode>(QEventID::HideSubNode);
    RegisterEvent<&OrganizationManager::OnBackPreviousNode>(QEventID::BackPreviousNode);
}

UI_NodeData* OrganizationManager::GetNodeData(UI_NodeData* node, int id)
{
    // The result is a raw pointer that does not keep the node alive, so it must not outlive the
    // tree.
    if (ClassExtention::IsNull<UI_NodeData>(node, "GetNodeData failed!"))
        return nullptr;
    return node->Find(id);
}

namespace {

// The shared node of the tree whose id matches, found in the same order as UI_NodeData::Find.
std::shared_ptr<UI_NodeData> FindShared(const std::shared_ptr<UI_NodeData>& node, int id)
{
    // An absent subRoot or leaf ends its branch here, so the recursive calls below pass pointers
    // on unchecked.
    if (!node)
        return nullptr;
    if (node->organ_id == id)
        return node;
    // The subRoot branch is searched to its end before any leaf. If id 7 occurs in both, the node
    // under subRoot wins.
    if (auto found = FindShared(node->subRoot, id))
        return found;
    for (const auto& leaf : node->leaves)
        if (auto found = FindShared(leaf, id))
            return found;
    return nullptr;
}

} // namespace

std::shared_ptr<UI_NodeData> OrganizationManager::ParseTree(QMsg* msg)
{
    const std::string* text = msg ? msg->Body.As<std::string>() : nullptr;
    auto tree = text ? UI_NodeData::Parse(*text) : nullptr;
    // The result of this check is ignored because the call is there for its log entry. Callers get
    // the null tree and must test it themselves.
    ClassExtention::IsNull<UI_NodeData>(tree, "Organization initialize failed!");
    return tree;
}

void OrganizationManager::OnInitOrganization(int id, QMsg* msg)
{
    // A second initialisation counts as a refresh, so the view is not opened twice and the
    // selection can survive.
    if (m_bInit) {
        OnRefreshOrganizationData(id, msg);
        return;
    }
    // A failed parse returns before any member changes. m_bInit stays false, and the next
    // InitOrganization takes this first-time path again.
    auto tree = ParseTree(msg);
    if (!tree)
        return;
    m_Config = m_CurrentRoot = tree;
    SendEvent(QEventID::OpenOrganizationView, QBody(tree));
    m_bInit = true;
}

void OrganizationManager::Replace(std::shared_ptr<UI_NodeData> tree)
{
    // The root is replaced first because the lookup below searches the new tree. The old selected
    // node is still held by m_Selected while its id is read. Only the selection carries over:
    // bShowChildren values set on the old tree are not copied.
    m_Config = m_CurrentRoot = std::move(tree);
    // The selection is kept by id; a node the new tree lacks is no longer selected.
    if (m_Selected)
        m_Selected = FindShared(m_CurrentRoot, m_Selected->organ_id);
}

void OrganizationManager::OnRefreshOrganizationData(int, QMsg* msg)
{
    if (!m_bInit) {
        engine::LogError("Organization has not been initialized!", GetName());
        return;
    }
    auto tree = ParseTree(msg);
    if (!tree)
        return;
    // Passed as a copy of the shared pointer, since tree is still needed for the event that
    // follows.
    Replace(tree);
    SendEvent(QEventID::RefreshOrganizationView, QBody(tree));
}

void OrganizationManager::OnResetOrganization(int, QMsg*)
{
    m_Config.reset();
    m_Selected.reset();
    m_CurrentRoot.reset();
    SendEvent(QEventID::CloseOrganizationView);
    // With the flag cleared, a refresh is refused with an error until InitOrganization comes
    // again.
    m_bInit = false;
}

void OrganizationManager::OnSelectOrganizationNode(int, QMsg* msg)
{
    const int* id = msg ? msg->Body.As<int>() : nullptr;
    std::shared_ptr<UI_NodeData> found = id && m_CurrentRoot ? FindShared(m_CurrentRoot, *id) : nullptr;
    // An unknown id or a message without an int leaves the previous selection as it was.
    if (ClassExtention::IsNull<UI_NodeData>(found, "SelectOrganizationNode failed!"))
        return;
    m_Selected = std::move(found);
}

void OrganizationManager::SendSelected(int command, std::string_view failure)
{
    if (ClassExtention::IsNull<UI_NodeData>(m_Selected, failure))
        return;
    // Only the organ_id travels with the command, not the node. The local tree stays unchanged
    // here.
    SendEvent(QEventID::SendCommand, QBody(APICommandData::Allocate(APICommand(command), QBody(m_Selected->organ_id))));
}

void OrganizationManager::OnEditNodeData(int, QMsg*)
{
    SendSelected(int(APICommand::EditNodeData), "EditNodeDataRequest failed!");
}

void OrganizationManager::OnAddSubNode(int, QMsg*)
{
    SendSelected(int(APICommand::AddSubNode), "AddSubNodeRequest failed!");
}

void OrganizationManager::OnSetNodeGroup(int, QMsg*)
{
    SendSelected(int(APICommand::SetNodeGroup), "SetNodeGroup failed!");
}

void OrganizationManager::OnRemoveSelectedNode(int, QMsg*)
{
    SendSelected(int(APICommand::RemoveSelectedNode), "RemoveSelectedNodeRequest failed!");
}

void OrganizationManager::SetShowChildren(QMsg* msg, bool show, std::string_view failure)
{
    const UI_NodeData* body = msg ? msg->Body.As<UI_NodeData>() : nullptr;
    // The node in the message serves only for its organ_id. The flag is set on the manager's own
    // node with that id, so a body taken from an earlier tree still reaches the current one.
    UI_NodeData* node = body && m_CurrentRoot ? m_CurrentRoot->Find(body->organ_id) : nullptr;
    if (ClassExtention::IsNull<UI_NodeData>(node, failure))
        return;
    node->bShowChildren = show;
    SendEvent(QEventID::RefreshOrganizationView, QBody(m_CurrentRoot));
}

void OrganizationManager::OnShowSubNode(int, QMsg* msg)
{
    SetShowChildren(msg, true, "ShowSubNode failed!");
}

void OrganizationManager::OnHideSubNode(int, QMsg* msg)
{
    SetShowChildren(msg, false, "HideSubNode failed!");
}

void OrganizationManager::OnBackPreviousNode(int, QMsg*)
{
    // Needs no selection, unlike the commands sent through SendSelected, and so carries an empty
    // body.
    SendEvent(QEventID::SendCommand, QBody(APICommandData::Allocate(APICommand::BackPreviousNode, QBody())));
}
