#pragma once
// The structures' 3D name labels: one UI_SimLocation3D per structure, built from the prepared
// label model, rebuilt on every structure list change (19045), shown only while roaming and
// switched as a whole by the host (9014).

#include "QuerySimStructureResponse.h"
#include "UI_SimLocation3D.h"

#include "app/XFSMStateData.h"

#include "framework/QViewModulePresentEnabledBase.h"

#include "engine/Object.h"

#include <map>
#include <memory>
#include <string>

class SimLocation3DPresent : public QViewModulePresentEnabledBase {
public:
    static constexpr const char* LABEL_MODEL = "UI_SimLocation3D";

    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void OnAllInternalConditionsFinished(InternalConditionMap& conditions) override;
    void InitViewModulePresent(OnInitFinished onInitFinished) override;
    void Refresh(QBody) override { }
    // Builds the labels.
    void OnEnabled() override;
    // Disposes every label.
    void OnDisabled() override;
    void OnClosed() override;

    // The label of a structure tag; none when there is none.
    UI_SimLocation3D* Label(const std::string& tag) const;
    size_t LabelCount() const { return m_Labels.size(); }
    XFSMStateSim State() const { return m_State; }

private:
    void ChangeFSMStateSim(int, QMsg* msg);
    void ShowGisLocation3D(int, QMsg* msg);
    void RefreshParamsStructurePanel(int, QMsg* msg);
    void OnTemplateLoaded(engine::Node* model);
    void BuildLabels();
    void DisposeLabels();
    // Labels shown exactly while roaming.
    void ApplyVisibility();

    XFSMStateSim m_State = XFSMStateSim::Idle;
    std::shared_ptr<QuerySimStructureResult> m_Result;
    engine::Handle<UI_SimLocation3D> m_Template;
    std::map<std::string, engine::Handle<UI_SimLocation3D>> m_Labels;
    LoadingRequest m_LoadingRequest;
};
