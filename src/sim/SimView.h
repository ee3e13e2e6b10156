#pragma once
// The site simulation's view (manager 19000). Opened by the manager with the configuration, it
// shows the loading panel, builds its modules from the view configuration, asks for the Sim
// scene, loads the terrain, the plane collider and the path template, and gathers the scene
// document and the layout editor's data, each as one internal condition its modules and
// presents wait on. It also starts the layout editor's own requests (site configuration,
// regions, exceptions, saved proposed structures) and loads the exception marker panel.

#include "SimConfig.h"

#include "framework/QViewBehaviour.h"

#include <memory>
#include <string>

class SimView : public QViewBehaviour {
public:
    static constexpr const char* VIEW_NAME = "SimView";
    static constexpr const char* PREFAB_BUILDING_EXCEPTION_UI = "UI_BuildingException";

    int ManagerId() const override { return 19000; }
    const std::shared_ptr<SimConfig>& Config() const { return m_Config; }

protected:
    void OnAwake() override { }
    void InitRegisterEvents() override;
    void InitInternalCondition() override;

private:
    void Initialize(int, QMsg* msg);
    void OnReceivedViewConfig(int, QMsg* msg);
    void OnChangeSceneSuccess(int, QMsg* msg);
    void OnQueryParamsStructureLoaded(int, QMsg* msg);
    void Dispose(int, QMsg* msg);
    void OnBuildingException(int, QMsg* msg);
    void OnQueryBuildingTruckData(int, QMsg* msg);
    void OnRequestBuildingsData(int, QMsg* msg);
    void OnRequestBuildStepDefine(int, QMsg* msg);
    void OnRequestBuildConfigData(int, QMsg* msg);
    void OnRequestBuildingRegionInfo(int, QMsg* msg);

    // The layout editor's requests that nothing else sends.
    void RequestLayoutEditorData();
    void LoadModels();
    void LoadModel(const std::string& name, const char* condition);

    std::shared_ptr<SimConfig> m_Config;
};
