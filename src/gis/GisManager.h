#pragma once
// The GIS overview's manager (id 9000). At start-up it takes the user data and the config root,
// downloads the GIS configuration, the state-colour files, the units and the sub-units, attaches
// each unit to its tag, hands tags and sub-units to the other scenes (9009, 9012, 9013) and
// reports to the system manager. While the GIS scene is open it drives the camera state machine,
// serves the overlays' back-end requests and flies the camera to tags and buildings.
//
// Each start-up road has a generation: a new road stops the earlier one's downloads and
// requests and drops their late answers. A road that fails reports {9000, false, 4000} once.

#include "GisConfig.h"
#include "XFSMGIS.h"

#include "app/BaseFunctionManager.h"
#include "app/PostUrl.h"
#include "app/PostUrlResponses.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GisManager : public BaseFunctionManager {
public:
    GisManager();

    int ManagerId() const override { return 9000; }

    // The configuration when it is a GIS configuration, else none.
    std::shared_ptr<GisConfig> GetGisConfig() const;
    const std::shared_ptr<TagDataDict>& DictTagConfig() const { return m_DictTagConfig; }
    bool IsInit() const { return m_bInit; }
    XFSMGIS& FSMGIS() { return m_FSMGIS; }
    std::uint32_t RoadGeneration() const { return m_RoadGeneration; }
    int OrganNode() const { return m_OrganNode; }
    // The user's account id, kept with the user data for the scenes that need it.
    int AccountID() const { return m_AccountID; }

    // Filters the units (empty and repeated unit_project_tag dropped, logged) and attaches each to
    // the tags of its name (each tag shares the unit of the answer); the first tag of a name goes
    // into the map. Shared with the benchmark.
    static void MergeTags(const std::shared_ptr<QueryUnitUnionResponse>& units,
        const std::shared_ptr<GisConfig>& config, TagDataDict& dict);

protected:
    void OnAwake() override;
    void InitRegisterEvents() override;
    void OnInitAllOtherManagers() override;
    void OnAllInternalConditionsFinished(InternalConditionMap&) override;
    void Update() override;

private:
    void SetUserData(int, QMsg* msg);
    void InitManagerConfig(int, QMsg* msg);
    void OnInitAnotherManagerEvent(int, QMsg* msg);
    void InitGIS(int, QMsg* msg);
    void ChangeFSMStateGIS(int, QMsg* msg);
    void ResetGIS(int, QMsg* msg);
    void SceneTransfer(int, QMsg* msg);
    void MoveCameraToUnitProject(int, QMsg* msg);
    void MoveCameraToTempBuilding(int, QMsg* msg);
    void LoadGISProgress(int, QMsg*) { }
    void RequestGisTunnelProgress(int, QMsg* msg);
    void RequestGisException(int, QMsg* msg);
    void RequestGisVideo(int, QMsg* msg);
    void APIEnterToBimTunnel(int, QMsg* msg);

    // Start-up road
    void StartRoad();
    void StopRoad();
    void OnGisConfigLoaded(std::uint32_t road, const std::string& text);
    void SendGisConfigToHost(const GisConfig& config);
    void LoadRockLevelColor(std::uint32_t road);
    void LoadBridgeUnitState(std::uint32_t road);
    void LoadStructureUnitState(std::uint32_t road);
    void QueryUnitUnion(std::uint32_t road);
    void OnSubUnitAnswer(std::uint32_t road, const QBody& payload);
    void MergeTagConfig();
    void ReportRoadFailure();
    // The road's tracked GET or post; its answers reach the actions only while the road is current.
    HttpRequest RoadGet(std::uint32_t road, const std::string& url, std::function<void(const std::string&)> onText,
        std::function<void()> onFailed);
    HttpRequest RoadPost(std::uint32_t road, const std::string& url, const nlohmann::ordered_json& body,
        std::function<void(const QBody&)> onAnswer, std::function<void()> onFailed);
    void TrackRoad(HttpRequest request);
    std::optional<std::string> OperationUrl(PostUrl operation);
    // Stops the overlay's previous request and posts the new one.
    void PostOverlay(HttpRequest& handle, PostUrl operation, const nlohmann::ordered_json& body,
        std::function<void(const QBody&)> onAnswer);
    void OnGisVideoAnswer(const QBody& payload);

    std::string m_ConfigFileName;
    int m_OrganNode = 0;
    int m_AccountID = 0;
    XFSMGIS m_FSMGIS;
    bool m_bInit = false;
    std::shared_ptr<TagDataDict> m_DictTagConfig;
    std::string m_UrlConfigPrefix;
    HttpRequest m_LastHTTPRequest;
    HttpRequest m_LastVideoHTTPRequest;
    HttpRequest m_RequestGisTunnelProgress;
    HttpRequest m_RequestGisException;

    // The current road: its number, its requests, the held unit answer and whether it reported.
    std::uint32_t m_RoadGeneration = 0;
    std::vector<HttpRequest> m_RoadRequests;
    std::shared_ptr<QueryUnitUnionResponse> m_UnitAnswer;
    bool m_bRoadReported = false;
    // The request manager has reported since the config root came (a road may start).
    bool m_bRequestManagerReported = false;
    // The tunnel-strip chain's first answer, waiting for the rock answer.
    std::shared_ptr<QueryTunnelDailyRecordDetailProcessRecentResponse> m_ProgressAnswer;
    std::uint32_t m_TunnelProgressChain = 0;
};
