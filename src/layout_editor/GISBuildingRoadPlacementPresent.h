#pragma once
// The access roads' present: it drives one truck per complete road along the road's path points,
// lap after lap (every lap a fresh truck from the pool), and shows, hides, plays and pauses the
// trucks with the editor mode and the host's road switch (1202). A truck made while the trucks
// are hidden starts hidden and paused.

#include "Truck.h"
#include "TruckFactory.h"

#include "framework/OrderedMap.h"
#include "framework/QViewModulePresentEnabledBase.h"

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/tween/Tween.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

// Module to present, one per road change.
struct GISBuildingRoadPlacementPresetData {
    float TruckMoveTime = 0.0f;
    std::string RoadName;
    std::vector<engine::Handle<engine::Node>> RoadPathList;
    bool IsShowRoadAnima = false;
};

class GISBuildingRoadPlacementPresent : public QViewModulePresentEnabledBase {
public:
    struct RoadAnimation {
        std::shared_ptr<Truck> TruckItem;
        engine::Tween TruckPathAnim;
    };

    QMgrBehaviour* Manager() override { return RegisteredManager(); }
    void InitViewModulePresent(OnInitFinished onInitFinished) override;
    void Refresh(QBody data) override;
    void CloseViewModulePresent() override;
    void OnEnabled() override { ChangeTruckState(true); }
    void OnDisabled() override { ChangeTruckState(false); }
    void OnClosed() override { }

    void ChangeTruckState(bool show);

    const std::shared_ptr<TruckFactory>& Factory() const { return m_TruckFactory; }
    const OrderedMap<std::string, RoadAnimation>& RoadAnimationDic() const { return m_RoadAnimationDic; }
    bool IsShow() const { return m_IsShow; }
    bool TrucksShown() const { return m_TrucksShown; }

private:
    void ToggleBuildingRoadState(int, QMsg* msg);
    void EnterBuildingEditorModel(int, QMsg*) { ChangeTruckState(true); }
    void ExitBuildingEditorModel(int, QMsg*) { ChangeTruckState(m_IsShow); }
    void CancleBuildingEditorModel(int, QMsg*) { ChangeTruckState(m_IsShow); }
    void CreateTruckAndAnimation(const std::string& roadName, float time,
        const std::vector<engine::Handle<engine::Node>>& points, const std::vector<glm::vec3>& positions);
    void UnRegisterPresentEvents();

    std::shared_ptr<TruckFactory> m_TruckFactory;
    OrderedMap<std::string, RoadAnimation> m_RoadAnimationDic;
    bool m_IsShow = false;
    // What the last ChangeTruckState asked: new trucks follow it.
    bool m_TrucksShown = false;
};
