/*
 * Leaves standing date labels in the scene: one hidden template is loaded, and a label is copied
 * from it for each save event that is accepted. Loading starts once the scene data condition is
 * met, and saves are dropped until the template is in place and the present is switched on. The
 * copies are tracked in m_ListPanel, which the clear event, switching off and closing all empty
 * through ClearPanels.
 */
#include "SimTunnelProgressDate3DPresent.h"

#include "QuerySimStructureResponse.h"

#include "app/InternalConditionType.h"

#include "framework/ClassExtention.h"
#include "framework/QEventID.h"
#include "framework/XCommonUtility.h"

#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/Node.h"

using IC = InternalConditionType;

void SimTunnelProgressDate3DPresent::InitViewModulePresent(OnInitFinished onInitFinished)
{
    AddInternalCondition(IC::SIM_SCENE_DATA_LOADED, true);
    RegisterEvent<&SimTunnelProgressDate3DPresent::SimSetTunnelDatePanel3DEnabled>(
        QEventID::SimSetTunnelDatePanel3DEnabled);
    RegisterEvent<&SimTunnelProgressDate3DPresent::SimSaveTunnelDatePanel3D>(QEventID::SimSaveTunnelDatePanel3D);
    RegisterEvent<&SimTunnelProgressDate3DPresent::SimClearTunnelDatePanel3D>(QEventID::SimClearTunnelDatePanel3D);
    if (onInitFinished)
        onInitFinished({});
}

void SimTunnelProgressDate3DPresent::OnAllInternalConditionsFinished(InternalConditionMap& conditions)
{
    // If this runs again while a load is under way or done, no second template is requested.
    if (m_Template || m_TemplateRequest)
        return;
    const InternalConditionData* condition = conditions.get(std::string(IC::SIM_SCENE_DATA_LOADED));
    const QuerySimStructureResult* content = condition ? condition->data.As<QuerySimStructureResult>() : nullptr;
    // Without scene data the scale falls back to 1. The value is captured by copy, so the callback
    // does not need the condition map.
    const float globalScale = content ? content->globalScale : 1.0f;
    // The load may end after this present is gone, so the callbacks hold a handle and do nothing
    // once it no longer resolves.
    engine::Handle<SimTunnelProgressDate3DPresent> self(this);
    m_TemplateRequest = LoadPrefabAsync(
        UI_SimTunnelProgressDate3D::NAME,
        [self, globalScale](engine::Node* model) {
            if (SimTunnelProgressDate3DPresent* present = self.Get())
                present->OnTemplateLoaded(model, globalScale);
        },
        [self] {
            if (SimTunnelProgressDate3DPresent* present = self.Get())
                present->m_TemplateRequest = nullptr;
        });
}

void SimTunnelProgressDate3DPresent::OnTemplateLoaded(engine::Node* model, float globalScale)
{
    m_TemplateRequest = nullptr;
    auto* label = XCommonUtility::BindComponentAutomatically<UI_SimTunnelProgressDate3D>(model);
    if (!label)
        return;
    // The scale is set on the template only: the save handler copies the node and does not call
    // Initialize on the copy.
    label->Initialize(globalScale);
    model->SetActive(false);
    m_Template = label;
    // Set last, since SimSaveTunnelDatePanel3D takes this flag as the sign that m_Template can be
    // copied.
    bInit(true);
}

void SimTunnelProgressDate3DPresent::ClearPanels()
{
    // Handles whose label is already gone are skipped. The list is emptied either way, so a second
    // call finds nothing to do.
    for (const auto& handle : m_ListPanel)
        if (UI_SimTunnelProgressDate3D* label = handle.Get()) {
            label->GetNode()->SetActive(false);
            label->Dispose();
        }
    m_ListPanel.clear();
}

void SimTunnelProgressDate3DPresent::OnDisabled() { ClearPanels(); }

void SimTunnelProgressDate3DPresent::OnClosed()
{
    // Cancelled first, so that a late model does not set m_Template again after it is released
    // below.
    if (m_TemplateRequest)
        CancelLoadingRequest(m_TemplateRequest);
    m_TemplateRequest = nullptr;
    ClearPanels();
    UnRegisterEvent<&SimTunnelProgressDate3DPresent::SimSetTunnelDatePanel3DEnabled>(
        QEventID::SimSetTunnelDatePanel3DEnabled);
    UnRegisterEvent<&SimTunnelProgressDate3DPresent::SimSaveTunnelDatePanel3D>(QEventID::SimSaveTunnelDatePanel3D);
    UnRegisterEvent<&SimTunnelProgressDate3DPresent::SimClearTunnelDatePanel3D>(QEventID::SimClearTunnelDatePanel3D);
    if (UI_SimTunnelProgressDate3D* label = m_Template.Get())
        ObjectExtension::DestroySelf(label->GetNode());
    m_Template.Reset();
}

void SimTunnelProgressDate3DPresent::SimSetTunnelDatePanel3DEnabled(int, QMsg* msg)
{
    const int* value = msg ? msg->Body.As<int>() : nullptr;
    if (ClassExtention::IsNull<int>(value))
        return;
    // Any nonzero number switches on, so 2 counts like 1.
    bEnabled(*value != 0);
}

void SimTunnelProgressDate3DPresent::SimSaveTunnelDatePanel3D(int, QMsg* msg)
{
    if (!bEnabled() || !bInit())
        return;
    std::shared_ptr<UI_SimTunnelProgressDate3DData> data
        = msg ? msg->Body.Share<UI_SimTunnelProgressDate3DData>() : nullptr;
    if (ClassExtention::IsNull<UI_SimTunnelProgressDate3DData>(data.get()))
        return;
    if (data->content.empty()) {
        engine::LogWarning("SimSaveTunnelDatePanel3D content is null or empty!");
        return;
    }
    UI_SimTunnelProgressDate3D* labelTemplate = m_Template.Get();
    if (!labelTemplate)
        return;
    engine::Node* copy = engine::Instantiate(*labelTemplate->GetNode());
    if (!copy)
        return;
    // The template is kept inactive, so its copy has to be switched on.
    copy->SetActive(true);
    auto* label = XCommonUtility::BindComponentAutomatically<UI_SimTunnelProgressDate3D>(copy);
    if (!label) {
        // An unbound copy would not enter m_ListPanel, so ClearPanels could not remove it later.
        ObjectExtension::DestroySelf(copy);
        return;
    }
    label->Refresh(std::move(data));
    m_ListPanel.emplace_back(label);
}

void SimTunnelProgressDate3DPresent::SimClearTunnelDatePanel3D(int, QMsg*) { ClearPanels(); }
