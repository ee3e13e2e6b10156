#pragma once
// The traffic-assurance view: loads the plans' scene, streams the chosen plan's blocks, draws one
// path at a time from the scene's line templates (the "Now" line's texture moving) and opens the
// plans panel.

#include "TrafficAssuranceConfig.h"

#include "framework/QViewBehaviour.h"

#include "services/streaming/DynamicSceneManager.h"

#include "engine/Object.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"

#include <memory>
#include <string>
#include <vector>

class UI_TrafficAssurance;

class TrafficAssuranceView : public QViewBehaviour {
public:
    void OnAwake() override { }
    int ManagerId() const override { return 15000; }

    const std::shared_ptr<TrafficAssuranceConfig>& Config() const { return m_Config; }
    UI_TrafficAssurance* Panel() const { return m_Panel.Get(); }
    Trellis::Runtime::DynamicSceneManager* StreamingManager() const { return m_DynamicSceneManager.Get(); }
    engine::Node* ModelRoot() const { return m_ModelRoot.Get(); }
    const std::vector<engine::Handle<engine::LineRenderer>>& Lines() const { return m_ListLineRenderer; }
    const std::vector<engine::Handle<engine::Node>>& PathBlocks() const { return m_ListPathBlock3D; }
    const std::shared_ptr<engine::Material>& MaterialNow() const { return m_MaterialNow; }
    bool IsDrawing() const { return m_bInit; }

    // The node at pathName below the model root: plain segments only ("..", "." and empty ones
    // are refused), never outside it.
    static engine::Node* FindPath(engine::Node* modelRoot, const std::string& pathName);

protected:
    void InitRegisterEvents() override;
    void Update() override;

private:
    void OnOpenView(int, QMsg* msg);
    void OnChangeSceneSuccess(int, QMsg* msg);
    void OnRefreshView(int, QMsg* msg);
    void OnChangePath(int, QMsg* msg);
    void OnCloseView(int, QMsg*);

    void ShowPlan(const TrafficAssuranceData* plan);
    void DrawPath(const std::string& pathName);
    void ClearPath();
    void AddLine(engine::LineRenderer* lineTemplate, engine::Node* part, bool blockEnds);
    void AddBlockEnd(const glm::vec3& position);
    static void OpenLoading(const std::string& content);

    std::shared_ptr<TrafficAssuranceConfig> m_Config;
    engine::Handle<Trellis::Runtime::DynamicSceneManager> m_DynamicSceneManager;
    engine::Handle<UI_TrafficAssurance> m_Panel;
    engine::Handle<engine::LineRenderer> m_LineRendererNow;
    engine::Handle<engine::LineRenderer> m_LineRendererOriginal;
    engine::Handle<engine::LineRenderer> m_LineRendererBlock;
    engine::Handle<engine::Node> m_UIPathBlockObj;
    std::shared_ptr<engine::Material> m_MaterialNow;
    std::shared_ptr<engine::Material> m_MaterialOriginal;
    std::shared_ptr<engine::Material> m_MaterialBlock;
    engine::Handle<engine::Node> m_ModelRoot;
    std::vector<engine::Handle<engine::LineRenderer>> m_ListLineRenderer;
    std::vector<engine::Handle<engine::Node>> m_ListPathBlock3D;
    bool m_bInit = false;
    // Advanced by every plan shown, so a late load of an older plan is dropped.
    int m_PlanGeneration = 0;
};
