#pragma once
// The construction-state display: above every placed building a progress bar (a copy of the
// panel's template) and, through the building's animator, the construction step the host names;
// the last step fills the bar, hides it and completes the building. A bar's tap names its
// building to the host (1103) while the building is Building. Main thread only.

#include "GISBuildingStatueBasePresent.h"
#include "GISBuildingStatueRecords.h"
#include "UI_BuildingProgress3D.h"

#include "framework/QMsg.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CurOperateBuilding;

class GISBuildingStatuePresent : public GISBuildingStatueBasePresent {
public:
    static constexpr const char* ANIMATOR_PARAMETER = "BuildingState";
    static constexpr glm::vec3 kTemplatePosition { 10000.0f, 10000.0f, 0.0f };

    struct StepLookup {
        int StepIndex = 0;
        std::string StepName;
        int BuildType = -1;
        int StepCount = -1;
    };

    void OnAwake() override;
    void InitViewModulePresent(OnInitFinished onInitFinished) override;
    void CloseViewModulePresent() override;
    void OnEnabled() override { Change3DProgressUI(m_IsShow); }
    void OnDisabled() override { Change3DProgressUI(m_IsShow); }
    void InitConfig(const BuildOriginalData& data) override;
    void RefreshData(const BuildOriginalData& data) override;

    void Change3DProgressUI(bool show);
    StepLookup GetStepIndex(int buildId, int stepType) const;
    int GetAnimationStep(int buildType, int stepType) const;
    void BuildingStepCallback(int index, int animationIndex, int stepCount, int animationCount, int buildId,
        const std::string& stepName, XFSMStateBIMBuild state);

    // State, for tests.
    bool IsShow() const { return m_IsShow; }
    const std::vector<int>& WaitingToDeletList() const { return m_WaitingToDeletList; }
    const std::map<int, std::shared_ptr<GISBuildingStatue>>& BuildStatueInfoDic() const { return m_BuildStatueInfoDic; }
    const std::map<int, std::shared_ptr<GISBuildComponentData>>& BuildStatueComponetDic() const
    {
        return m_BuildStatueComponetDic;
    }
    UI_BuildingProgress3D* ProgressPlane() const { return m_UIProgressPlane.Get(); }

protected:
    void Update() override;

private:
    void EnterBuildingEditorMode(int, QMsg* msg);
    void CancleBuildingEditorMode(int, QMsg* msg);
    void ExitBuildingEditorMode(int, QMsg* msg);
    void CanclePlaceBuilding(int, QMsg* msg);
    void RefreshBuildingState(int, QMsg* msg);
    void EnterBuildingStatus(int, QMsg* msg);
    void ExitBuildingStatus(int, QMsg* msg);
    void ChangeBuildingStepState(int, QMsg* msg);
    void ShowBuilding3DProgressUI(int, QMsg* msg);
    void OnSaveBuildingsData(int, QMsg* msg);

    bool CheckTables(const GISBuildingStatue& statue) const;
    void CreateNewBuildState(const std::shared_ptr<GISBuildingStatue>& statue);
    void RefreshBuildState(const std::shared_ptr<GISBuildingStatue>& statue);
    engine::Node* CreateProgressBar(const GISBuildingStatue& statue, GISBuildComponentData& display);
    void CreateMachine(const GISBuildingStatue& statue, const std::shared_ptr<GISBuildComponentData>& display);
    void StartBuilding(const GISBuildingStatue& statue, const std::shared_ptr<GISBuildComponentData>& display);
    void AddBtnListener(GISBuildComponentData& display, int buildId);
    // Drops what the display holds of a building that is gone; the record itself stays.
    static void ReleaseDisplay(GISBuildComponentData& display);
    void RegisterHandlers(bool on);

    engine::Handle<UI_BuildingProgress3D> m_UIProgressPlane;
    std::vector<int> m_WaitingToDeletList;
    bool m_IsShow = true;
    std::shared_ptr<UIParamTable> m_UIParamDic;
    std::shared_ptr<BuildTypeDefineTable> m_BuildTypeDefineDic;
    std::shared_ptr<BuildStepTable> m_BuildStepDic;
    std::shared_ptr<BuildAnimaTable> m_BuildAnimaDic;
    std::map<int, std::shared_ptr<GISBuildingStatue>> m_BuildStatueInfoDic;
    std::map<int, std::shared_ptr<GISBuildComponentData>> m_BuildStatueComponetDic;
};
