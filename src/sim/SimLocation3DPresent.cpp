/*
 * Keeps one 3D label per structure tag in step with the latest structure list. When the three
 * start conditions are met, a label model is loaded and kept hidden as the template; BuildLabels
 * then drops outdated labels, copies the template for new tags and refreshes the rest. The list,
 * the roaming state and the host's switch arrive as separate events, so m_Result and m_State are
 * stored and applied when labels are built or shown.
 */
#include "SimLocation3DPresent.h"

#include "app/InternalConditionType.h"

#include "framework/ClassExtention.h"
#include "framework/QEventID.h"
#include "framework/QMsg.h"
#include "framework/XCommonUtility.h"

#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"

#include <set>

using IC = InternalConditionType;

void SimLocation3DPresent::InitViewModulePresent(OnInitFinished onInitFinished)
{
    for (const char* name : { IC::BIM_CONFIG_LOADED, IC::TERRAIN_MODEL_LOAD_SUCCESS, IC::SIM_SCENE_DATA_LOADED })
        AddInternalCondition(name, true);
    RegisterEvent<&SimLocation3DPresent::ChangeFSMStateSim>(QEventID::ChangeFSMStateSim);
    RegisterEvent<&SimLocation3DPresent::ShowGisLocation3D>(QEventID::ShowGisLocation3D);
    RegisterEvent<&SimLocation3DPresent::RefreshParamsStructurePanel>(QEventID::RefreshParamsStructurePanel);
    if (onInitFinished)
        onInitFinished({});
}

void SimLocation3DPresent::OnAllInternalConditionsFinished(InternalConditionMap&)
{
    // Should the conditions complete again, a running load or a template already bound ends the
    // call, so no second template is loaded.
    if (m_LoadingRequest || m_Template)
        return;
    // The load may end after this object is gone. The callbacks therefore hold a handle and do
    // nothing once Get returns null.
    engine::Handle<SimLocation3DPresent> self(this);
    m_LoadingRequest = LoadPrefabAsync(
        LABEL_MODEL,
        [self](engine::Node* model) {
            if (SimLocation3DPresent* present = self.Get())
                present->OnTemplateLoaded(model);
        },
        [self] {
            if (SimLocation3DPresent* present = self.Get())
                present->m_LoadingRequest = nullptr;
        });
}

void SimLocation3DPresent::OnTemplateLoaded(engine::Node* model)
{
    m_LoadingRequest = nullptr;
    auto* label = XCommonUtility::BindComponentAutomatically<UI_SimLocation3D>(model);
    if (!label)
        return;
    // The template itself stays hidden; BuildLabels activates the copies it makes. m_Template is
    // set before bEnabled because new labels cannot be made without it.
    model->SetActive(false);
    m_Template = label;
    bInit(true);
    bEnabled(true);
}

UI_SimLocation3D* SimLocation3DPresent::Label(const std::string& tag) const
{
    auto it = m_Labels.find(tag);
    return it == m_Labels.end() ? nullptr : it->second.Get();
}

void SimLocation3DPresent::BuildLabels()
{
    if (ClassExtention::IsNull<QuerySimStructureResult>(m_Result.get()))
        return;
    // With labels A and B and a new list of B and C, label A is disposed, B is kept and refreshed,
    // and C is copied from the template. Structures with the same tag share one label, which ends
    // up initialised from the last of them.
    std::set<std::string> tags;
    for (const auto& structure : m_Result->simStructureData)
        if (structure)
            tags.insert(structure->unit_project_tag);
    for (auto it = m_Labels.begin(); it != m_Labels.end();) {
        if (tags.count(it->first)) {
            ++it;
            continue;
        }
        if (UI_SimLocation3D* label = it->second.Get())
            label->Dispose();
        // erase returns the next valid iterator, so this branch must not advance it again.
        it = m_Labels.erase(it);
    }
    UI_SimLocation3D* labelTemplate = m_Template.Get();
    for (const auto& structure : m_Result->simStructureData) {
        if (!structure)
            continue;
        UI_SimLocation3D* label = Label(structure->unit_project_tag);
        if (!label && labelTemplate) {
            engine::Node* copy = engine::Instantiate(*labelTemplate->GetNode(), nullptr, false);
            copy->SetName(structure->unit_project_tag);
            copy->SetActive(true);
            // The copy's widgets are its own children, bound by name like the template's.
            label = XCommonUtility::BindComponentAutomatically<UI_SimLocation3D>(copy);
            m_Labels[structure->unit_project_tag] = label;
        }
        if (label)
            label->InitLocation3D(structure, 1.0f);
    }
    // New copies were activated above, so the current state has to be applied or they would show
    // outside roaming.
    ApplyVisibility();
}

void SimLocation3DPresent::ApplyVisibility()
{
    const bool shown = m_State == XFSMStateSim::Roaming;
    for (const auto& [tag, handle] : m_Labels) {
        UI_SimLocation3D* label = handle.Get();
        if (!label) {
            engine::LogError(UI_SimLocation3D::NULL_LABEL);
            continue;
        }
        if (label->GetNode()->ActiveSelf() != shown)
            label->GetNode()->SetActive(shown);
    }
}

void SimLocation3DPresent::DisposeLabels()
{
    for (const auto& [tag, handle] : m_Labels)
        if (UI_SimLocation3D* label = handle.Get())
            label->Dispose();
    m_Labels.clear();
}

void SimLocation3DPresent::OnEnabled()
{
    BuildLabels();
}

void SimLocation3DPresent::OnDisabled()
{
    DisposeLabels();
}

void SimLocation3DPresent::OnClosed()
{
    if (m_LoadingRequest)
        CancelLoadingRequest(m_LoadingRequest);
    m_LoadingRequest = nullptr;
    // The template is not in m_Labels, so DisposeLabels does not reach it and its node is
    // destroyed here.
    if (UI_SimLocation3D* label = m_Template.Get())
        label->GetNode()->GetWorld().Destroy(label->GetNode());
    m_Template.Reset();
    m_Result.reset();
}

void SimLocation3DPresent::ChangeFSMStateSim(int, QMsg* msg)
{
    const auto* data = msg ? msg->Body.As<XFSMStateDataSim>() : nullptr;
    if (!data)
        return;
    m_State = data->state;
    ApplyVisibility();
}

void SimLocation3DPresent::ShowGisLocation3D(int, QMsg* msg)
{
    const int* value = msg ? msg->Body.As<int>() : nullptr;
    if (!ClassExtention::IsNull<int>(value))
        bEnabled(*value != 0);
}

void SimLocation3DPresent::RefreshParamsStructurePanel(int, QMsg* msg)
{
    std::shared_ptr<QuerySimStructureResult> content = msg ? msg->Body.Share<QuerySimStructureResult>() : nullptr;
    if (ClassExtention::IsNull<QuerySimStructureResult>(content.get()))
        return;
    // Stored even while the labels are off, so that OnEnabled can later build from the newest
    // list.
    m_Result = content;
    // Labels switched off by the host stay off.
    if (bInit() && bEnabled())
        BuildLabels();
}
