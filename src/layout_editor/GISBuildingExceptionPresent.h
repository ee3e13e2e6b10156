#pragma once
// Puts a pulsing marker (UI_BuildingException) above every placed building with an exception; a
// tap sends the building's id to the host (1102). Every marker of a building is kept, so that
// entering the editor mode (9050) removes them all.

#include "app/LayoutEditorRecords.h"

#include "framework/OrderedMap.h"
#include "framework/QMsg.h"
#include "framework/QViewModulePresentBase.h"

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/render/RenderTypes.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct GISBuildingExceptionPresentData {
    struct BuildingException {
        int ExceptionID = 0;
        int BuildingID = 0;
        int BuildingType = 0;
        std::string BuildingBimName;
    };
    struct Building {
        int BuildID = 0;
        int BuildingType = 0;
        engine::Handle<engine::Node> BuildingTarget;
        engine::Bounds BuildingBounds;
    };
    std::vector<BuildingException> BuildingExceptionList;
    std::shared_ptr<std::map<int, Building>> BuildingDic;
    engine::Handle<engine::Node> WarningUITemplet;
    std::shared_ptr<OrderedMap<std::string, UIGroupParam>> UIParamDic;
    float WaringHeightScale = 0.0f;
};

class GISBuildingExceptionPresent : public QViewModulePresentBase {
public:
    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void InitViewModulePresent(OnInitFinished onInitFinished) override;
    void Refresh(QBody data) override;
    void CloseViewModulePresent() override;

    // Markers per building id, in the order made.
    const std::map<int, std::vector<engine::Handle<engine::Node>>>& WarningDic() const { return m_WarningDic; }
    bool IsShow() const { return m_IsShow; }

private:
    void EnterBuildingEditorMode(int, QMsg* msg);
    void ToggleBuildingExceptionState(int, QMsg* msg);
    void RemoveAllMarkers();

    std::map<int, std::vector<engine::Handle<engine::Node>>> m_WarningDic;
    // (building id, exception id) of every marker made, so a repeated refresh makes none again.
    std::map<int, std::vector<int>> m_ShownExceptions;
    bool m_IsShow = true;
};
