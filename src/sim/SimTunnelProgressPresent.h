#pragma once
// Tunnel progress on the simulation paths: one UI_SimTunnelProgress3D per sub-unit along its
// tunnel's path, all rebuilt whenever a progress group arrives (19005: from the host's JSON,
// 19021, from the back end or from the step animation). The host's display switches (9016 to
// 9018) redraw them; 9023 removes them.

#include "QuerySimStructureResponse.h"
#include "SimConfig.h"
#include "SimTunnelProgressGroup.h"
#include "UI_SimTunnelProgress3D.h"

#include "framework/OrderedMap.h"
#include "framework/QMsg.h"
#include "framework/QViewModulePresentEnabledBase.h"

#include "engine/Object.h"

#include <memory>
#include <string>

namespace engine {
class Node;
}

class SimTunnelProgressPresent : public QViewModulePresentEnabledBase {
public:
    static constexpr const char* PATH_ROOT_NAME = "PathRoot";

    void OnSystemLanguageChanged(LanguageId) override;
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    // Takes the configuration, the scene content and the path root, then loads the strip model.
    void OnAllInternalConditionsFinished(InternalConditionMap& conditions) override;
    void InitViewModulePresent(OnInitFinished onInitFinished) override;
    // Keeps the group (anything else forgets it) and, while enabled, draws its valid records.
    void Refresh(QBody data) override;
    void OnEnabled() override;
    // Removes every strip.
    void OnDisabled() override;
    void OnClosed() override;

    int FunctionControl() const { return m_FunctionControl; }
    bool ShowRockLevelText() const { return m_bShowRockLevelText; }
    float GlobalScale() const { return m_GlobalScale; }
    const std::shared_ptr<SimTunnelProgressGroup>& Data() const { return m_Data; }
    const OrderedMap<std::string, engine::Handle<UI_SimTunnelProgress3D>>& DictPanel3D() const
    {
        return m_DictPanel3D;
    }
    // The strip of a sub-unit tag; none when there is none.
    UI_SimTunnelProgress3D* Panel(const std::string& subUnitTag) const;

private:
    void OnSimTunnelProgressLoaded(int, QMsg* msg);
    void ShowGisTunnelProgress(int, QMsg* msg);
    void ShowGisTunnelRockText(int, QMsg* msg);
    void ShowGisTunnelRock(int, QMsg* msg);
    void APISimRefreshTunnelProgress(int, QMsg* msg);
    void OnSimStructurePresentInit(int, QMsg* msg);
    void ResetGisTunnelProgress(int, QMsg* msg);

    void OnTemplateLoaded(engine::Node* model);
    // The records to draw, in order; the others are logged.
    std::vector<SimTunnelProgressData> Validate(const std::vector<SimTunnelProgressData>& list) const;
    void SetFunctionBit(QMsg* msg, int bit);

    std::shared_ptr<SimConfig> m_Config;
    std::shared_ptr<QuerySimStructureResult> m_Result;
    engine::Handle<engine::Node> m_PathRoot;
    OrderedMap<std::string, engine::Handle<UI_SimTunnelProgress3D>> m_DictPanel3D;
    std::shared_ptr<SimTunnelProgressGroup> m_Data;
    engine::Handle<UI_SimTunnelProgress3D> m_Template;
    LoadingRequest m_TemplateRequest;
    bool m_bShowRockLevelText = true;
    int m_FunctionControl = 1;
    float m_GlobalScale = 1.0f;
};
