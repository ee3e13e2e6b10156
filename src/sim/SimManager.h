#pragma once
// The site simulation's manager (id 19000). It opens the simulation from the host's text (the
// configuration, the rock-level colours, then the view), fetches the saved scene document of the
// project (or the template), owns the editing state machine, saves the document to the host and
// the back end, uploads temporary buildings, fetches tunnel progress, and serves the layout
// editor's data requests (files under the configuration root, proposed-structure saves and
// deletes).
//
// The scene's ready flag (m_bInit) is kept apart from the start-up handshake: the request
// manager's later handshakes report again but never stop an open scene.

#include "QuerySimStructureResponse.h"
#include "SimConfig.h"
#include "XFSMSim.h"

#include "app/BaseFunctionManager.h"
#include "app/PostUrl.h"
#include "app/TagData.h"

#include <memory>
#include <optional>
#include <string>

class QuerySimBuildingData;

class SimManager : public BaseFunctionManager {
public:
    static constexpr const char* FILE_NAME_CONFIG_SIM_COMMON = "config_sim_common.json";
    static constexpr const char* FILE_NAME_CONFIG_SIM_SCENE_TEMPLATE = "config_sim_scene_template.json";

    SimManager();

    int ManagerId() const override { return 19000; }

    // The configuration when it is a simulation configuration, else none.
    std::shared_ptr<SimConfig> Config() const;
    const std::shared_ptr<QuerySimStructureResult>& Result() const { return m_Result; }
    XFSMSim& FSMSim() { return m_FSMSim; }
    bool IsInit() const { return m_bInit; }
    int CurrentProjectID() const { return m_CurrentProjectID; }
    int OrganNode() const { return m_OrganNode; }
    int AccountID() const { return m_AccountID; }

protected:
    void OnAwake() override { }
    void InitRegisterEvents() override;
    void OnInitAllOtherManagers() override;
    void InitInternalCondition() override;
    void OnAllInternalConditionsFinished(InternalConditionMap&) override;
    void Update() override;

private:
    void InitManagerConfig(int, QMsg* msg);
    void SetUserData(int, QMsg* msg);
    void OnInitAnotherManagerEvent(int, QMsg* msg);
    void SetTagConfigToBIM(int, QMsg* msg);
    void Initialize(int, QMsg* msg);
    void ChangeFSMStateSim(int, QMsg* msg);
    void RequestSimStructure(int, QMsg* msg);
    void RequestSimTunnelProgress(int, QMsg* msg);
    void Reset(int, QMsg* msg);
    void SimSaveScene(int, QMsg* msg);
    void SimLoadScene(int, QMsg* msg);
    void SimResetScene(int, QMsg* msg);
    void SimChangeScene(int, QMsg* msg);
    void UploadNavigationSimBuilding(int, QMsg* msg);
    void SimSaveBuildingConfig(int, QMsg* msg);

    // Layout editor data road
    void RequestBuildStepDefine(int, QMsg* msg);
    void RequestBuildingTruckData(int, QMsg* msg);
    void RequestBuildingException(int, QMsg* msg);
    void RequestBuildingsData(int, QMsg* msg);
    void RequestBuildConfigData(int, QMsg* msg);
    void RequestBuildingRegionInfo(int, QMsg* msg);
    void SaveBuildingsData(int, QMsg* msg);
    void DeletBuildingData(int, QMsg* msg);

    void OnSimConfigLoaded(const std::string& text);
    void OnRockLevelColorLoaded(const std::string& text);
    void LoadSceneDocument(const std::string& url);
    void SaveBuildings(const std::shared_ptr<QuerySimBuildingData>& building);
    // Posts the document text as the project's saved scene; the answer shows 19030.
    void UploadDocument(HttpRequest& handle, const std::string& text);
    void Reload();
    void ChangeEditingState(XFSMStateSim state);
    std::optional<std::string> OperationUrl(PostUrl operation);

    std::string m_UrlConfigPrefix;
    int m_OrganNode = 0;
    int m_AccountID = 0;
    std::shared_ptr<TagDataDict> m_TagConfigDict;
    std::shared_ptr<QuerySimStructureResult> m_Result;
    XFSMSim m_FSMSim;
    bool m_bInit = false;
    HttpRequest m_RequestSimStructure;
    HttpRequest m_RequestTunnelProgress;
    HttpRequest m_RequestUploadBuilding;
    HttpRequest m_RequestSaveStructure;
    HttpRequest m_RequestSaveBuilding;
    int m_CurrentProjectID = 0;
    // The host's opening text, which a reload opens again.
    std::string m_OpeningText;
};
