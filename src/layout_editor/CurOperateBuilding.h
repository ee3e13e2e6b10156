#pragma once
// One building of the layout editor, in hand or placed: its ids and type, its root object (named
// with the id) and model child, its type configuration and the state of its tint and overlaps.

#include "BuildingPlacementTypes.h"

#include "app/LayoutEditorRecords.h"

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTypes.h"

#include <memory>
#include <string>
#include <vector>

class CurOperateBuilding {
public:
    int BuildingID = 0;
    int BuildType = 0;
    std::string Build_BIM_Tag;
    engine::Handle<engine::Node> CursorOnBuilding; // the root object
    engine::Handle<engine::Node> Building;         // the root's first child, the model proper
    int StructuresID = 0;
    std::string PlaceAreaName;
    engine::Bounds BuildingBounds;
    std::vector<std::shared_ptr<engine::Material>> Mats; // empty until first tinted
    bool IsCanPlacement = true;
    float BuildingAngle = 5.0f;
    float BuildingDistance = 10.0f;
    float BuildingRotation = 1.0f;
    float CameraFouceOnDistance = -1.0f;
    std::shared_ptr<ComplexMatrixParam> Param;
    RaycastCheckStatus RayCheckStatus = RaycastCheckStatus::SIMAPLA;
    ::BuildingStatus BuildingStatus = ::BuildingStatus::NONE;
    std::shared_ptr<UIGroupParam> UIParam;
    engine::Handle<engine::Node> Operator3DUI; // the operator panel copy, made by the present
    bool IsContract = false;
    // Shared with the snapshot taken of the building.
    std::shared_ptr<std::vector<engine::Color>> m_MatColorList = std::make_shared<std::vector<engine::Color>>();
    std::vector<int> ObstacleList;

    // Destroys the root and the operator panel copy and drops what the record holds.
    void Destory();
};
