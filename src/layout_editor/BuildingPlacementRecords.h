#pragma once
// The event bodies and small records the placement module exchanges with the editor bar, the
// operator panel, the road module, the construction-state display and the host.

#include "app/LayoutEditorRecords.h"

#include "framework/JsonRecord.h"

#include "engine/Node.h"
#include "engine/Object.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

// Body of 9047: a building to load into the hand (the editor bar's entry being dragged out).
struct CommandLoadBuild {
    int building_id = 0;
    int building_type = 0;
    std::string building_bim_tag;
    int building_structures_id = 0;
    std::string step_name;
    int step = 0;
    int animation_step = 0;
    int step_count_num = 0;
    static constexpr auto JsonFields()
    {
        using R = CommandLoadBuild;
        return std::tuple { JsonField("building_id", &R::building_id), JsonField("building_type", &R::building_type),
            JsonField("building_bim_tag", &R::building_bim_tag),
            JsonField("building_structures_id", &R::building_structures_id), JsonField("step_name", &R::step_name),
            JsonField("step", &R::step), JsonField("animation_step", &R::animation_step),
            JsonField("step_count_num", &R::step_count_num) };
    }
};

// The JSON argument of host command 1100.
struct CommandAddBuildItem {
    int building_id = 0;
    int building_type = 0;
    std::string building_name;
    std::string building_bim_tag;
    int building_structures_id = 0;
    static constexpr auto JsonFields()
    {
        using R = CommandAddBuildItem;
        return std::tuple { JsonField("building_id", &R::building_id), JsonField("building_type", &R::building_type),
            JsonField("building_name", &R::building_name), JsonField("building_bim_tag", &R::building_bim_tag),
            JsonField("building_structures_id", &R::building_structures_id) };
    }
};

// Body of 9049 and 9054.
struct BuildingPlacementInfo {
    int BuildingID = 0;
    engine::Handle<engine::Node> building; // the root object
    int BuildingType = 0;
    std::string PlacementAreaName;
    std::string OriginalName; // the model asset name
    bool IsAdd = false;
    BuildingPlacementInfo() = default;
    BuildingPlacementInfo(int id, engine::Node* root, std::string area, std::string assetName, int type, bool add)
        : BuildingID(id), building(root), BuildingType(type), PlacementAreaName(std::move(area)),
          OriginalName(std::move(assetName)), IsAdd(add)
    {
    }
};

// One entry of the editor bar.
struct BuildItemUI {
    int BuildID = 0;
    bool BuildState = false;
    int BuildType = 0;
    std::string BuildName;
    std::string BuildBIMTag;
    int StructuresID = 0;
    engine::Handle<engine::Node> BtnIcron, BuildIcron, BuildBtn, CloseBtn, Item;
};

// What leaving the editor mode needs: the bar to hide and its unfinished entries.
struct BuildEditorUIState {
    engine::Handle<engine::Node> EditorUI;
    std::shared_ptr<std::vector<BuildItemUI>> UnFinishedBuild;
};

// Argument of reply 1107.
struct BuildStateInfo {
    bool BuildingState = false;
    int ExceptionBuildingID = 0;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("BuildingState", &BuildStateInfo::BuildingState),
            JsonField("ExceptionBuildingID", &BuildStateInfo::ExceptionBuildingID) };
    }
};

// Body of 9067: the construction step a building shows.
struct SchemePlaneData {
    int BuildID = 0;
    std::string StepName;
    int StepType = 0;
    SchemePlaneData() = default;
    SchemePlaneData(int buildId, int /*stepCount*/, std::string stepName, int stepType, int /*buildType*/)
        : BuildID(buildId), StepName(std::move(stepName)), StepType(stepType)
    {
    }
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("BuildID", &SchemePlaneData::BuildID),
            JsonField("StepName", &SchemePlaneData::StepName), JsonField("StepType", &SchemePlaneData::StepType) };
    }
};

struct StepInfoItem {
    int StepIndex = 0;
    int BuildType = 0;
    StepListItem StepInfo;
};

// Body of 9060 from the road module: the area a building was set down in.
struct RegionOccupyInfo {
    std::string AreaName;
    std::string BuildTypeName;
    bool IsOccupied = false;
};
