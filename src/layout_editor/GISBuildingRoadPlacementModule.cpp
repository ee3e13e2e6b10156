/*
 * Tracks which building stands in which area and turns that into roads to show and trucks to
 * start. The configuration fills the road and region lists at initialisation; after that, events
 * from placing, moving and cancelling buildings update the roads' area lists, the occupancy list
 * and the map from building name to area. CheckRoadFinishStatue compares each road with its last
 * state and sends the present only the changes. Setting a building down does not run that check by
 * itself; RefreshBuildingState does. Region materials are tinted when a building is taken in hand
 * and get their default colour back from the set-down and cancel-move handlers.
 */
#include "GISBuildingRoadPlacementModule.h"

#include "GISBuildingPlacementModule.h"
#include "GISBuildingRoadPlacementPresent.h"

#include "app/InternalConditionType.h"

#include "services/AssetName.h"

#include "engine/Log.h"
#include "engine/render/RendererComponent.h"

#include <algorithm>

using IC = InternalConditionType;

namespace {

constexpr engine::Color kWhite { 1.0f, 1.0f, 1.0f, 1.0f };
constexpr const char* kColor = "_Color";

std::shared_ptr<engine::Material> FirstChildMaterial(engine::Node* region)
{
    if (!region || region->ChildCount() == 0)
        return nullptr;
    auto* renderer = region->GetChild(0)->GetComponent<engine::RendererComponent>();
    return renderer ? renderer->GetMaterial() : nullptr;
}

} // namespace

// Walks the name one slash-separated segment at a time and fails on the first bad one: "Road/A"
// passes, while "/Road", "Road//A" and "Road/../A" do not.
bool GISBuildingRoadPlacementModule::IsNodePathBelowRoot(const std::string& name)
{
    if (name.empty())
        return false;
    size_t start = 0;
    // The bound is <= so that a trailing slash is caught: for "Road/" start becomes 5, equal to
    // the size, and the empty last segment is refused.
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        const std::string segment = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (segment.empty() || segment == "." || segment == ".." || segment.find('\\') != std::string::npos)
            return false;
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return true;
}

void GISBuildingRoadPlacementModule::OnAwake()
{
    QViewModuleEnabledBase::OnAwake();
    // BIM_CONFIG_LOADED is only waited for; the data of the other three is read in
    // OnAllInternalConditionsFinished, along with the truck factory the present hands over.
    for (const char* name :
        { IC::BIM_CONFIG_LOADED, IC::TERRAIN_MODEL_LOAD_SUCCESS, IC::GIS_BUILDING_TRUCKTYPE, IC::GIS_BUILDING_CONFIG_DATA })
        AddInternalCondition(name, true);
}

void GISBuildingRoadPlacementModule::Initialize()
{
    RegisterEvent<&GISBuildingRoadPlacementModule::StartToPlaceBuilding>(QEventID::StartToPlaceBuilding);
    RegisterEvent<&GISBuildingRoadPlacementModule::PlaceBuildingOnGround>(QEventID::PlaceBuildingOnGround);
    RegisterEvent<&GISBuildingRoadPlacementModule::EnterBuildingEditorModel>(QEventID::EnterBuildingEditorMode);
    RegisterEvent<&GISBuildingRoadPlacementModule::CancleMovingBuilding>(QEventID::CancleMovingBuilding);
    RegisterEvent<&GISBuildingRoadPlacementModule::CanclePlaceBuilding>(QEventID::CanclePlaceBuilding);
    RegisterEvent<&GISBuildingRoadPlacementModule::RelocationBuilding>(QEventID::RelocationBuilding);
    RegisterEvent<&GISBuildingRoadPlacementModule::RefreshBuildingState>(QEventID::RefreshBuildingState);
    RegisterEvent<&GISBuildingRoadPlacementModule::ToggleBuildingRoadState>(QEventID::ToggleBuildingRoadState);
    SendEvent(QEventID::RequestBuildingTruckData);
}

void GISBuildingRoadPlacementModule::OnAllInternalConditionsFinished(InternalConditionMap& conditions)
{
    // The lists are built once: building them again would discard the buildings already counted
    // for the roads. Dispose clears the flag.
    if (bInit())
        return;
    auto dataOf = [&](const char* name) {
        const InternalConditionData* c = conditions.get(std::string(name));
        return c ? c->data : QBody();
    };
    const auto* model = dataOf(IC::TERRAIN_MODEL_LOAD_SUCCESS).As<engine::Handle<engine::Node>>();
    m_ModelRootObj = model ? *model : engine::Handle<engine::Node>();
    auto trucks = dataOf(IC::GIS_BUILDING_TRUCKTYPE).Share<QueryBuildingTruckResponse>();
    auto config = dataOf(IC::GIS_BUILDING_CONFIG_DATA).Share<GisBuildInfo>();
    m_TruckFactory = dataOf(PRESENT_INITIALIZE_FINISHED).Share<TruckFactory>();

    if (m_TruckFactory) {
        std::vector<Truck> types;
        if (trucks)
            for (const QueryBuildingTruckResult& result : trucks->result) {
                if (!services::IsPlainAssetName(result.truck_bim_name)) {
                    engine::LogError("Refused asset name: " + result.truck_bim_name);
                    continue;
                }
                Truck type;
                type.TruckID = result.truck_id;
                type.TruckName = result.truck_bim_name;
                type.TruckTimeScale = result.truck_time_scale;
                types.push_back(std::move(type));
            }
        m_TruckFactory->InitTruckConfig(std::move(types));
    }

    engine::Node* root = m_ModelRootObj.Get();
    m_RoadStatueDic.clear();
    if (!config || !config->arrayRoadData) {
        engine::LogError("请检查GIS配置中 arrayRoadData 数据！");
    } else {
        for (const RoadData& data : *config->arrayRoadData) {
            // The name is appended to a node path here and looked up again in RefreshRoad, so it
            // is checked before it is stored.
            if (!IsNodePathBelowRoot(data.road_name)) {
                engine::LogError("Refused node path: " + data.road_name);
                continue;
            }
            RoadStatue road;
            road.RoadName = data.road_name;
            // A time of 0 or -5 becomes 40, while 25 is kept.
            road.TruckMoveTime = data.truck_move_time > 0.0f ? data.truck_move_time : kDefaultLapTime;
            for (const std::string& area : data.array_area_name)
                road.RoadConditionList.push_back(AreaStatue { area, {} });
            road.Road = root ? root->Find("Model/AccessRoad/" + data.road_name) : nullptr;
            if (engine::Node* object = road.Road.Get())
                object->SetActive(false);
            if (!m_RoadStatueDic.insert(data.road_name, std::move(road)))
                engine::LogError("The access road is named twice: " + data.road_name);
        }
    }

    m_RegionList.clear();
    if (engine::Node* regions = root ? root->Find("Model/Region") : nullptr)
        for (engine::Node* child : regions->Children())
            m_RegionList.push_back(RegionStatue { child->GetName(), child, nullptr, {} });
    bInit(true);
}

// Packs one road change for the present. On a start, the path points are the children of the node
// found under the road's name from the model root, which is a different path from the road
// object's under Model/AccessRoad. Without such a node the list stays empty, and the present then
// starts no truck.
void GISBuildingRoadPlacementModule::RefreshRoad(const RoadStatue& road, bool start)
{
    auto data = std::make_shared<GISBuildingRoadPlacementPresetData>();
    data->RoadName = road.RoadName;
    data->TruckMoveTime = road.TruckMoveTime;
    data->IsShowRoadAnima = start;
    if (start)
        if (engine::Node* path = m_ModelRootObj.Get() ? m_ModelRootObj.Get()->Find(road.RoadName) : nullptr)
            for (engine::Node* point : path->Children())
                data->RoadPathList.emplace_back(point);
    RefreshPresent(QBody(data));
}

// Acts on changes only: a road with areas A and B sends nothing when A gets a building, a start
// when B has one too, and a stop when either empties. The flag is stored last because both
// comparisons need the previous state.
void GISBuildingRoadPlacementModule::CheckRoadFinishStatue()
{
    for (auto& [name, road] : m_RoadStatueDic) {
        // all_of is true for an empty list, so a road configured without areas counts as complete
        // at the first check.
        const bool complete = std::all_of(road.RoadConditionList.begin(), road.RoadConditionList.end(),
            [](const AreaStatue& area) { return !area.BuildingIDList.empty(); });
        // The switch hides the road object but does not hold back the messages to the present,
        // which hides its trucks itself.
        if (engine::Node* object = road.Road.Get())
            object->SetActive(complete && m_IsShow);
        if (complete && !road.IsShow)
            RefreshRoad(road, true);
        else if (!complete && road.IsShow)
            RefreshRoad(road, false);
        road.IsShow = complete;
    }
}

void GISBuildingRoadPlacementModule::ChangeRoadState(bool show)
{
    for (auto& [name, road] : m_RoadStatueDic)
        if (engine::Node* object = road.Road.Get())
            object->SetActive(show);
}

// One area may serve several roads, so every road naming it is updated. Adding does not look for
// duplicates, which is why PlaceBuildingOnGround calls ForgetBuilding first.
void GISBuildingRoadPlacementModule::ChangeRoadStatue(const std::string& areaName, int id, int type, bool add)
{
    for (auto& [name, road] : m_RoadStatueDic)
        for (AreaStatue& area : road.RoadConditionList) {
            if (area.Name != areaName)
                continue;
            std::vector<BuildingInfo>& list = area.BuildingIDList;
            if (add) {
                list.push_back(BuildingInfo { id, type });
                continue;
            }
            // The list size stands for "not found". The search runs from the back, so the newest
            // entry with the id goes: removing 4 from 4, 7, 4 leaves 4, 7.
            size_t position = list.size();
            for (size_t i = list.size(); i-- > 0;)
                if (list[i].BuildinID == id) {
                    position = i;
                    break;
                }
            if (position < list.size())
                list.erase(list.begin() + std::ptrdiff_t(position));
            else
                engine::LogError(std::to_string(position) + " 超出总计数：" + std::to_string(list.size()));
        }
}

// Clears the road lists only; ChangeAreaStatue drops stale occupancy entries when it records the
// new area.
void GISBuildingRoadPlacementModule::ForgetBuilding(int id)
{
    for (auto& [name, road] : m_RoadStatueDic)
        for (AreaStatue& area : road.RoadConditionList)
            std::erase_if(area.BuildingIDList, [id](const BuildingInfo& b) { return b.BuildinID == id; });
}

void GISBuildingRoadPlacementModule::ChangeAreaStatue(const BuildingPlacementInfo& info)
{
    // A building counts in one area only: an entry it left behind elsewhere goes.
    for (AreaStatue& area : m_RegionStatueList)
        if (area.Name != info.PlacementAreaName)
            std::erase_if(area.BuildingIDList, [&](const BuildingInfo& b) { return b.BuildinID == info.BuildingID; });
    // Areas emptied above must go before the search below, which takes any listed area as
    // occupied, even one without buildings.
    std::erase_if(m_RegionStatueList, [](const AreaStatue& area) { return area.BuildingIDList.empty(); });

    bool found = false;
    for (AreaStatue& area : m_RegionStatueList) {
        if (area.Name != info.PlacementAreaName)
            continue;
        found = true;
        const bool held = std::any_of(area.BuildingIDList.begin(), area.BuildingIDList.end(),
            [&](const BuildingInfo& b) { return b.BuildinID == info.BuildingID; });
        if (!held)
            area.BuildingIDList.push_back(BuildingInfo { info.BuildingID, info.BuildingType });
    }
    if (!found)
        m_RegionStatueList.push_back(
            AreaStatue { info.PlacementAreaName, { BuildingInfo { info.BuildingID, info.BuildingType } } });
    auto occupied = std::make_shared<RegionOccupyInfo>();
    occupied->AreaName = info.PlacementAreaName;
    occupied->BuildTypeName = info.OriginalName;
    // Tells whether the area had an entry before this call: the first building in an empty area
    // sends false, a second one true.
    occupied->IsOccupied = found;
    SendEvent(QEventID::RegionIsOccupied, QBody(occupied));
}

// An empty area name searches every area. Both indexes are set together, so testing one is enough;
// the type only goes into the log.
void GISBuildingRoadPlacementModule::RemoveRegionList(const std::string& areaName, int id, int type, bool logMissing)
{
    int regionIndex = -1, buildIndex = -1;
    for (size_t r = 0; r < m_RegionStatueList.size(); ++r) {
        const AreaStatue& area = m_RegionStatueList[r];
        if (!areaName.empty() && area.Name != areaName)
            continue;
        for (size_t b = 0; b < area.BuildingIDList.size(); ++b)
            if (area.BuildingIDList[b].BuildinID == id) {
                regionIndex = int(r);
                buildIndex = int(b);
            }
    }
    if (regionIndex < 0) {
        if (logMissing)
            engine::LogError("regionName :" + areaName + " type :" + std::to_string(type)
                + "regionIndex :" + std::to_string(regionIndex) + "buildIndex :" + std::to_string(buildIndex));
        return;
    }
    AreaStatue& area = m_RegionStatueList[size_t(regionIndex)];
    area.BuildingIDList.erase(area.BuildingIDList.begin() + buildIndex);
    if (area.BuildingIDList.empty())
        m_RegionStatueList.erase(m_RegionStatueList.begin() + regionIndex);
}

// Highlights the regions. The default colour is read when the material is first fetched, before
// the tint; as the material is then kept, a second tint cannot mistake the highlight for the
// default. The context names the calling handler in the log.
void GISBuildingRoadPlacementModule::TintRegions(const char* context)
{
    for (RegionStatue& region : m_RegionList) {
        if (!region.RegionMat) {
            engine::Node* parent = region.RegionParent.Get();
            if (!parent || parent->ChildCount() == 0) {
                // White serves as the default for now; the next tint tries again and reads the
                // real colour once the region has a child with a material.
                region.DefaultColor = kWhite;
                engine::LogError(std::string(context) + " 还未加载对应的区域模型");
                continue;
            }
            region.RegionMat = FirstChildMaterial(parent);
            if (!region.RegionMat) {
                engine::LogError(std::string(context) + " 还未加载对应的区域模型");
                continue;
            }
            region.DefaultColor = region.RegionMat->GetColor(kColor);
        }
        region.RegionMat->SetColor(kColor, m_HighlightColor);
    }
}

void GISBuildingRoadPlacementModule::RestoreRegionsOnPlace()
{
    for (RegionStatue& region : m_RegionList) {
        if (region.RegionMat) {
            region.RegionMat->SetColor(kColor, region.DefaultColor);
            continue;
        }
        engine::Node* parent = region.RegionParent.Get();
        region.RegionMat = parent && parent->ChildCount() > 0 ? FirstChildMaterial(parent) : nullptr;
        if (!region.RegionMat) {
            engine::LogError("PlaceBuildingOnGround 还未加载对应的区域模型");
            continue;
        }
        // The colour given now is the one later restores give back: a region never tinted would
        // otherwise turn to its zero default colour at the next set-down.
        if (region.DefaultColor.w <= 0.01f)
            region.DefaultColor = kWhite;
        region.RegionMat->SetColor(kColor, region.DefaultColor);
    }
}

void GISBuildingRoadPlacementModule::RestoreRegionsOnCancel()
{
    for (RegionStatue& region : m_RegionList)
        if (region.RegionMat)
            region.RegionMat->SetColor(kColor, region.DefaultColor);
}

void GISBuildingRoadPlacementModule::StartToPlaceBuilding(int, QMsg*) { TintRegions("StartToPlaceBuilding"); }

void GISBuildingRoadPlacementModule::PlaceBuildingOnGround(int, QMsg* msg)
{
    std::shared_ptr<BuildingPlacementInfo> info = msg ? msg->Body.Share<BuildingPlacementInfo>() : nullptr;
    if (!info)
        return;
    const engine::Node* object = info->building.Get();
    const std::string name = object ? object->GetName() : std::to_string(info->BuildingID);
    // Only an adding set-down records the name and restores the colours; the road and area lists
    // below are updated either way. A name already present keeps its earlier area.
    if (info->IsAdd) {
        if (m_RoadToAreaDic.contains(name))
            engine::LogError("m_RoadToAreaDic 建筑有重复名称:" + name);
        else
            m_RoadToAreaDic[name] = info->PlacementAreaName;
        RestoreRegionsOnPlace();
    }
    // A building set down again (an undo restores it) is listed once, not once per set-down.
    ForgetBuilding(info->BuildingID);
    ChangeRoadStatue(info->PlacementAreaName, info->BuildingID, info->BuildingType, true);
    ChangeAreaStatue(*info);
}

// Takes the building out of all three records before checking the roads, so that a road whose area
// has just emptied is hidden and its truck stopped.
void GISBuildingRoadPlacementModule::CanclePlaceBuilding(int, QMsg* msg)
{
    std::shared_ptr<BuildingPlacementInfo> info = msg ? msg->Body.Share<BuildingPlacementInfo>() : nullptr;
    if (!info)
        return;
    const engine::Node* object = info->building.Get();
    m_RoadToAreaDic.erase(object ? object->GetName() : std::to_string(info->BuildingID));
    ChangeRoadStatue(info->PlacementAreaName, info->BuildingID, info->BuildingType, false);
    RemoveRegionList(info->PlacementAreaName, info->BuildingID, info->BuildingType, true);
    CheckRoadFinishStatue();
}

// Takes a placed building back in hand. Its area comes from m_RoadToAreaDic, so a building without
// an entry there is ignored and nothing is tinted. The occupancy entry stays for now: the next
// set-down moves it, and CancleMovingBuilding removes it.
void GISBuildingRoadPlacementModule::RelocationBuilding(int, QMsg* msg)
{
    std::shared_ptr<CurOperateBuilding> building = msg ? msg->Body.Share<CurOperateBuilding>() : nullptr;
    const engine::Node* object = building ? building->CursorOnBuilding.Get() : nullptr;
    if (!object)
        return;
    auto it = m_RoadToAreaDic.find(object->GetName());
    if (it == m_RoadToAreaDic.end())
        return;
    const std::string area = it->second;
    ChangeRoadStatue(area, building->BuildingID, building->BuildType, false);
    CheckRoadFinishStatue();
    m_RoadToAreaDic.erase(object->GetName());
    TintRegions("RelocationBuilding");
}

void GISBuildingRoadPlacementModule::CancleMovingBuilding(int, QMsg* msg)
{
    // Runs before the body is read, so the tint goes even when no id came.
    RestoreRegionsOnCancel();
    const int* id = msg ? msg->Body.As<int>() : nullptr;
    if (!id)
        return;
    m_RoadToAreaDic.erase(std::to_string(*id));
    // A picked-up building dropped in hand no longer occupies the area it came from.
    RemoveRegionList("", *id, 0, false);
}

// Text that does not parse leaves show untouched, so callers can pass their own field and keep its
// state. "1" gives true, "0" and "2" give false.
bool GISBuildingRoadPlacementModule::ReadRoadSwitch(const QMsg* msg, bool& show)
{
    const std::string* text = msg ? msg->Body.As<std::string>() : nullptr;
    int value = 0;
    if (!text || !GISBuildingPlacementModule::ParseBuildingId(*text, value))
        return false;
    show = value == 1;
    return true;
}

void GISBuildingRoadPlacementModule::ToggleBuildingRoadState(int, QMsg* msg)
{
    // m_IsShow is written before bEnabled is called, because OnEnabled and OnDisabled both read
    // it.
    if (ReadRoadSwitch(msg, m_IsShow))
        bEnabled(m_IsShow);
}

// Mirrors the registrations in Initialize, so a new handler needs a line in both. Clearing the
// flag and the conditions lets OnAllInternalConditionsFinished build the lists anew; m_IsShow
// keeps its last value.
void GISBuildingRoadPlacementModule::Dispose()
{
    UnRegisterEvent<&GISBuildingRoadPlacementModule::StartToPlaceBuilding>(QEventID::StartToPlaceBuilding);
    UnRegisterEvent<&GISBuildingRoadPlacementModule::PlaceBuildingOnGround>(QEventID::PlaceBuildingOnGround);
    UnRegisterEvent<&GISBuildingRoadPlacementModule::EnterBuildingEditorModel>(QEventID::EnterBuildingEditorMode);
    UnRegisterEvent<&GISBuildingRoadPlacementModule::CancleMovingBuilding>(QEventID::CancleMovingBuilding);
    UnRegisterEvent<&GISBuildingRoadPlacementModule::CanclePlaceBuilding>(QEventID::CanclePlaceBuilding);
    UnRegisterEvent<&GISBuildingRoadPlacementModule::RelocationBuilding>(QEventID::RelocationBuilding);
    UnRegisterEvent<&GISBuildingRoadPlacementModule::RefreshBuildingState>(QEventID::RefreshBuildingState);
    UnRegisterEvent<&GISBuildingRoadPlacementModule::ToggleBuildingRoadState>(QEventID::ToggleBuildingRoadState);
    m_RoadStatueDic.clear();
    m_RoadToAreaDic.clear();
    m_RegionList.clear();
    m_RegionStatueList.clear();
    m_TruckFactory.reset();
    bInit(false);
    ResetAllInternalConditions();
}
