#pragma once
// The undo store of the layout editor: one snapshot per building (taken when the editor mode
// begins, or from the saved layout when the view opens), and the restore that brings the placed
// table back to them: extras are destroyed, moved buildings put back, missing ones reloaded.

#include "CurOperateBuilding.h"

#include "framework/IXResourceLoader.h"
#include "framework/OrderedMap.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class World;
}

using PlacedTable = OrderedMap<int, std::shared_ptr<CurOperateBuilding>>;

class BuildingTimeMachine : public std::enable_shared_from_this<BuildingTimeMachine> {
public:
    class BuildingSnapShot {
    public:
        int BuildingID = 0;
        int BuildingType = 0;
        std::string AssertName;
        glm::vec3 BuildingPos { 0.0f };
        glm::quat BuildingQuater { 1.0f, 0.0f, 0.0f, 0.0f };
        int StructuresID = 0;
        float BuildingAngle = 5.0f;
        float BuildingDistance = 10.0f;
        float BuildingRotation = 1.0f;
        float CameraFouceOn = -1.0f;
        std::shared_ptr<ComplexMatrixParam> Param;
        std::shared_ptr<UIGroupParam> UIParam;
        RaycastCheckStatus RayCheckStatus = RaycastCheckStatus::SIMAPLA;
        ::BuildingStatus BuildingStatus = ::BuildingStatus::NONE;
        std::shared_ptr<std::vector<engine::Color>> MatColorList;
        std::string PlaceAreaName;
    };
    using BuildingAction = std::function<void(const std::shared_ptr<CurOperateBuilding>&)>;

    explicit BuildingTimeMachine(engine::World& world) : m_World(&world) { }

    void TakeSnapShot(const CurOperateBuilding& building);
    void TakeSnapShot(const BuildingItem& item, float angle, float distance, RaycastCheckStatus strategy,
        float rotationSpeed, float cameraDistance, std::shared_ptr<UIGroupParam> uiParam,
        std::shared_ptr<ComplexMatrixParam> matrixParam, int stepCount);
    void AddSnapShot(int id, std::shared_ptr<BuildingSnapShot> snapshot);
    // onDeleted hears each building destroyed for having no snapshot, before it goes.
    void RecoverSnapShot(PlacedTable& placed, BuildingAction onRestored, BuildingAction onRecreated,
        std::function<void()> onFinished, BuildingAction onDeleted = {});
    void DeletUnnecessaryBuilding(PlacedTable& placed, const BuildingAction& onDeleted = {});
    // The snapshot kept under from is kept under to; false when from has none or to has one.
    bool RenameSnapShot(int from, int to);
    // Cancels the restores' loads and drops every snapshot.
    void Reset();

    const OrderedMap<int, std::shared_ptr<BuildingSnapShot>>& SnapShots() const { return m_BuildingSnapShotDic; }
    size_t RequestCount() const { return m_RequesList.size(); }

private:
    // One restore's progress: the loads it started and how many have answered.
    struct Restore {
        int loads = 0;
        int answered = 0;
        bool started = false; // every load has been started
        bool finished = false;
        std::function<void()> onFinished;
    };
    static void Answer(const std::shared_ptr<Restore>& restore);

    engine::World* m_World = nullptr;
    OrderedMap<int, std::shared_ptr<BuildingSnapShot>> m_BuildingSnapShotDic;
    std::vector<IXResourceLoader::Request> m_RequesList;
};
