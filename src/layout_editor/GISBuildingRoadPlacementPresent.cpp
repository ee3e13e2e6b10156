/*
 * Drives one truck at a time along each started road. Refresh starts or stops a road;
 * CreateTruckAndAnimation takes a truck from the factory and moves it with a path tween, whose
 * completion handler returns the truck and calls the same method for the next lap.
 * m_RoadAnimationDic holds the latest truck and tween per road, and the tween handlers find their
 * entry by road name. The factory is shared with the module, and the state set by ChangeTruckState
 * also holds for trucks made later.
 */
#include "GISBuildingRoadPlacementPresent.h"

#include "GISBuildingRoadPlacementModule.h"

#include "framework/QMsg.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/tween/TweenService.h"

void GISBuildingRoadPlacementPresent::InitViewModulePresent(OnInitFinished onInitFinished)
{
    RegisterEvent<&GISBuildingRoadPlacementPresent::ToggleBuildingRoadState>(QEventID::ToggleBuildingRoadState);
    RegisterEvent<&GISBuildingRoadPlacementPresent::EnterBuildingEditorModel>(QEventID::EnterBuildingEditorMode);
    RegisterEvent<&GISBuildingRoadPlacementPresent::ExitBuildingEditorModel>(QEventID::ExitBuildingEditorMode);
    RegisterEvent<&GISBuildingRoadPlacementPresent::CancleBuildingEditorModel>(QEventID::CancleBuildingEditorMode);
    m_TruckFactory = std::make_shared<TruckFactory>(GetWorld());
    // The module gets the factory through this callback and sets the truck types on it, so it must
    // exist by now.
    if (onInitFinished)
        onInitFinished(QBody(m_TruckFactory));
    bInit(true);
}

void GISBuildingRoadPlacementPresent::UnRegisterPresentEvents()
{
    UnRegisterEvent<&GISBuildingRoadPlacementPresent::ToggleBuildingRoadState>(QEventID::ToggleBuildingRoadState);
    UnRegisterEvent<&GISBuildingRoadPlacementPresent::EnterBuildingEditorModel>(QEventID::EnterBuildingEditorMode);
    UnRegisterEvent<&GISBuildingRoadPlacementPresent::ExitBuildingEditorModel>(QEventID::ExitBuildingEditorMode);
    UnRegisterEvent<&GISBuildingRoadPlacementPresent::CancleBuildingEditorModel>(QEventID::CancleBuildingEditorMode);
}

void GISBuildingRoadPlacementPresent::Refresh(QBody data)
{
    std::shared_ptr<GISBuildingRoadPlacementPresetData> road = data.Share<GISBuildingRoadPlacementPresetData>();
    if (!road)
        return;
    if (road->IsShowRoadAnima) {
        std::vector<glm::vec3> positions;
        // Points whose nodes are gone are left out, so positions can be shorter than the path
        // list.
        for (const engine::Handle<engine::Node>& point : road->RoadPathList)
            if (engine::Node* node = point.Get())
                positions.push_back(node->GetPosition());
        CreateTruckAndAnimation(road->RoadName, road->TruckMoveTime, road->RoadPathList, positions);
        return;
    }
    RoadAnimation* entry = m_RoadAnimationDic.get(road->RoadName);
    if (!entry) {
        engine::LogInfo("没有找到" + road->RoadName + "的便道小车动画!");
        return;
    }
    if (entry->TruckItem)
        if (engine::Animation* anim = entry->TruckItem->TruckAnim.Get())
            anim->Stop();
    engine::Tween tween = entry->TruckPathAnim;
    // Cleared first so that the kill cannot start another lap; the OnKill handler returns the
    // truck to the factory.
    tween.OnComplete(nullptr);
    tween.Kill(true);
}

void GISBuildingRoadPlacementPresent::CreateTruckAndAnimation(const std::string& roadName, float time,
    const std::vector<engine::Handle<engine::Node>>& points, const std::vector<glm::vec3>& positions)
{
    // A road started again lets go of its earlier truck first.
    if (RoadAnimation* earlier = m_RoadAnimationDic.get(roadName); earlier && earlier->TruckItem && earlier->TruckPathAnim.IsActive()) {
        earlier->TruckPathAnim.OnComplete(nullptr);
        earlier->TruckPathAnim.Kill(false);
    }
    std::shared_ptr<Truck> truck = m_TruckFactory ? m_TruckFactory->SpawnTruck() : nullptr;
    if (!truck) {
        engine::LogInfo("没有获取到对应类型的小车！！roadName " + roadName);
        return;
    }
    engine::Node* holder = truck->TruckModel.Get();
    engine::Node* first = points.empty() ? nullptr : points.front().Get();
    if (!holder || !first || positions.empty()) {
        // A road without path points has nowhere to drive.
        engine::LogError("The access road has no path points: " + roadName);
        // The truck was already taken from the factory, so it has to go back before leaving.
        m_TruckFactory->RecycleTruck(truck);
        return;
    }
    holder->SetPosition(positions.front());
    holder->SetRotation(engine::LookRotation(first->Forward()));
    holder->SetName(std::to_string(truck->TruckID));
    if (engine::Animation* anim = truck->TruckAnim.Get())
        anim->Play();

    engine::PathOptions options;
    options.type = engine::PathType::Linear;
    options.resolution = 10;
    options.orientation = engine::PathOrientation::LookAhead;
    options.lookAhead = 0.01f;
    // A time of 40 with a truck scale of 1.5 gives a lap of 60. One loop is enough, since the
    // completion handler starts the next lap with a newly spawned truck.
    engine::Tween tween = engine::TweenService::Of(GetWorld())
                              .Path(holder, positions, time * truck->TruckTimeScale, options)
                              .SetLoops(1)
                              .SetAutoKill(true);
    // The handlers keep neither the present nor the truck alive; both are looked up again when a
    // handler runs.
    engine::Handle<GISBuildingRoadPlacementPresent> self(this);
    std::weak_ptr<Truck> weak = truck;
    tween.OnComplete([self, weak, roadName, time, points, positions] {
        GISBuildingRoadPlacementPresent* present = self.Get();
        if (!present)
            return;
        RoadAnimation* entry = present->m_RoadAnimationDic.get(roadName);
        std::shared_ptr<Truck> lapTruck = weak.lock();
        if (present->m_TruckFactory)
            present->m_TruckFactory->RecycleTruck(lapTruck);
        // Emptied before the next lap, so that CreateTruckAndAnimation does not treat the returned
        // truck as one still driving.
        if (entry && entry->TruckItem == lapTruck)
            entry->TruckItem.reset();
        // Passes the unscaled time. The scaled one would compound: 60, then 90, for trucks with a
        // scale of 1.5.
        present->CreateTruckAndAnimation(roadName, time, points, positions);
    });
    tween.OnKill([self, weak, roadName] {
        GISBuildingRoadPlacementPresent* present = self.Get();
        std::shared_ptr<Truck> lapTruck = weak.lock();
        if (!present || !lapTruck)
            return;
        // Nothing is left to do once the completion handler has emptied the entry or another truck
        // has taken its place.
        RoadAnimation* entry = present->m_RoadAnimationDic.get(roadName);
        if (!entry || entry->TruckItem != lapTruck)
            return;
        if (present->m_TruckFactory)
            present->m_TruckFactory->RecycleTruck(lapTruck);
        entry->TruckItem.reset();
    });
    // A truck started while the trucks are hidden stays hidden and paused.
    holder->SetActive(m_TrucksShown);
    if (!m_TrucksShown)
        tween.Pause();
    m_RoadAnimationDic[roadName] = RoadAnimation { truck, tween };
}

void GISBuildingRoadPlacementPresent::ChangeTruckState(bool show)
{
    // Stored even when no truck is driving, for those made later. The loop below plays or pauses
    // only tweens that are still active.
    m_TrucksShown = show;
    for (auto& [name, road] : m_RoadAnimationDic) {
        if (road.TruckItem)
            if (engine::Node* holder = road.TruckItem->TruckModel.Get())
                holder->SetActive(show);
        if (!road.TruckPathAnim.IsActive())
            continue;
        if (show)
            road.TruckPathAnim.Play();
        else
            road.TruckPathAnim.Pause();
    }
}

void GISBuildingRoadPlacementPresent::ToggleBuildingRoadState(int, QMsg* msg)
{
    // Unreadable text changes neither m_IsShow nor the enabled state.
    if (GISBuildingRoadPlacementModule::ReadRoadSwitch(msg, m_IsShow))
        bEnabled(m_IsShow);
}

void GISBuildingRoadPlacementPresent::CloseViewModulePresent()
{
    UnRegisterPresentEvents();
    // Killed while the entries and the factory still exist, because the OnKill handler needs both
    // to return a truck. That handler empties TruckItem but adds or removes no entry, so the loop
    // stays valid.
    for (auto& [name, road] : m_RoadAnimationDic)
        road.TruckPathAnim.Kill(false);
    m_RoadAnimationDic.clear();
    if (m_TruckFactory)
        m_TruckFactory->Reset();
    m_TruckFactory.reset();
    QViewModulePresentEnabledBase::CloseViewModulePresent();
}
