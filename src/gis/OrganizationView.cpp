/*
 * Drives the chart's display in two stages, because the panel may open only after the scene has
 * changed. The open event stores the tree, shows the loading panel and asks for the scene change;
 * the success event then opens the chart panel with the stored tree. m_Config bridges the stages
 * and also takes trees that arrive in between. m_Panel is filled by the panel's open callback, so
 * handlers that relay to the chart do nothing until then.
 */
#include "OrganizationView.h"

#include "UI_Organization.h"

#include "app/SceneType.h"
#include "app/UI_Loading.h"
#include "app/UI_LoadingData.h"

#include "framework/ClassExtention.h"
#include "framework/QMsg.h"
#include "framework/UIMgr.h"

#include "engine/Log.h"
#include "engine/ui/RectTransform.h"

void OrganizationView::InitRegisterEvents()
{
    RegisterEvent<&OrganizationView::OnOpenOrganizationView>(QEventID::OpenOrganizationView);
    RegisterEvent<&OrganizationView::OnChangeSceneSuccess>(QEventID::OnChangeSceneSuccess);
    RegisterEvent<&OrganizationView::OnRefreshOrganizationView>(QEventID::RefreshOrganizationView);
    RegisterEvent<&OrganizationView::OnCloseOrganizationView>(QEventID::CloseOrganizationView);
    RegisterEvent<&OrganizationView::OnShowNodeMenu>(QEventID::ShowOrganizationNodeMenu);
    RegisterEvent<&OrganizationView::OnShowNodeGroupMenu>(QEventID::ShowOrganizationNodeGroupMenu);
    RegisterEvent<&OrganizationView::OnHideNodeMenu>(QEventID::HideOrganizationNodeMenu);
    RegisterEvent<&OrganizationView::OnShowBackButton>(QEventID::ShowBackButton);
}

void OrganizationView::OnOpenOrganizationView(int, QMsg* msg)
{
    auto tree = msg ? msg->Body.Share<UI_NodeData>() : nullptr;
    if (!tree) {
        engine::LogError("OrganizationTreeConfig is null!", GetName());
        return;
    }
    // Must be stored before the scene change is requested, as OnChangeSceneSuccess opens nothing
    // without it.
    m_Config = tree;
    auto loading = std::make_shared<UI_LoadingData>();
    loading->content = "组织架构";
    // Cancelling only hides the loading panel. m_Config stays set, so a scene change that succeeds
    // afterwards still opens the chart.
    loading->OnCancel = [] { UIMgr::HidePanel(UI_Loading::NAME); };
    UIMgr::OpenPanel(UI_Loading::NAME, loading, UILevel::Toast);
    SendEvent(QEventID::ChangeSceneToOrganization, QBody(tree));
}

void OrganizationView::OnChangeSceneSuccess(int, QMsg* msg)
{
    // The scene may arrive boxed as an int or as a SceneType, and both forms are accepted. Success
    // for another scene is ignored.
    const int* scene = msg ? msg->Body.As<int>() : nullptr;
    const SceneType* type = msg ? msg->Body.As<SceneType>() : nullptr;
    const bool organization
        = (scene && *scene == int(SceneType::Organization)) || (type && *type == SceneType::Organization);
    if (!organization || !m_Config)
        return;
    // The callback may run after this view is gone, so it captures a handle and checks it instead
    // of using this.
    engine::Handle<OrganizationView> self(this);
    UIMgr::OpenPanel(UI_Organization::NAME, m_Config, UILevel::Common, [self](IPanel* panel) {
        OrganizationView* view = self.Get();
        // The cast gives null both for a missing panel and for one of another type.
        auto* chart = dynamic_cast<UI_Organization*>(panel);
        if (!view || !chart)
            return;
        view->m_Panel = chart;
        // A tree that came while the panel was loading replaces the one it opened with.
        if (view->m_Config && view->m_Config != chart->Config())
            chart->Refresh(view->m_Config);
    });
    // Set once the panel is requested, so IsOpen() can be true while Panel() is still null.
    m_bInit = true;
}

void OrganizationView::OnRefreshOrganizationView(int, QMsg* msg)
{
    auto tree = msg ? msg->Body.Share<UI_NodeData>() : nullptr;
    if (ClassExtention::IsNull<UI_NodeData>(tree))
        return;
    // Kept even when no panel exists yet, so that the open callback finds the newer tree.
    m_Config = tree;
    if (UI_Organization* panel = m_Panel.Get())
        panel->Refresh(tree);
}

void OrganizationView::OnCloseOrganizationView(int, QMsg*)
{
    // Without a tree, a scene-change success that arrives after closing opens no panel.
    m_Config.reset();
    m_Panel.Reset();
    UIMgr::ClosePanel(UI_Organization::NAME);
    m_bInit = false;
}

void OrganizationView::OnShowNodeMenu(int, QMsg* msg)
{
    // A missing body or an expired handle reaches the panel as a null rect.
    auto* rect = msg ? msg->Body.As<engine::Handle<engine::ui::RectTransform>>() : nullptr;
    if (UI_Organization* panel = m_Panel.Get())
        panel->ShowOrganizationNodeMenu(rect ? rect->Get() : nullptr);
}

void OrganizationView::OnShowNodeGroupMenu(int, QMsg* msg)
{
    auto* rect = msg ? msg->Body.As<engine::Handle<engine::ui::RectTransform>>() : nullptr;
    if (UI_Organization* panel = m_Panel.Get())
        panel->ShowOrganizationNodeGroupMenu(rect ? rect->Get() : nullptr);
}

void OrganizationView::OnHideNodeMenu(int, QMsg*)
{
    if (UI_Organization* panel = m_Panel.Get())
        panel->HideOrganizationNodeMenu();
}

void OrganizationView::OnShowBackButton(int, QMsg* msg)
{
    const bool* show = msg ? msg->Body.As<bool>() : nullptr;
    // A message without a bool hides the button.
    if (UI_Organization* panel = m_Panel.Get())
        panel->ShowBackButton(show && *show);
}
