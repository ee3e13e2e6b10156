/*
 * Holds the data that the construction-state display receives and keeps. The step tables travel
 * together as one BuildOriginalData inside a BuildDataBox, whose State tells a first configuration
 * from a later refresh. For a building, GISBuildingStatue carries the identity and the step to
 * show, while GISBuildComponentData carries the bar, the animator and the state machine that show
 * it. The tables sit behind shared pointers, so copying a BuildOriginalData shares its tables and
 * does not duplicate them.
 */
#pragma once
// The construction-state display's step tables, the module-to-present box, the per-building
// record and the per-building display.

#include "BuildingPlacementRecords.h"
#include "XFSMBIMBuild.h"

#include "app/LayoutEditorRecords.h"

#include "framework/OrderedMap.h"

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/render/RenderTypes.h"
#include "engine/tween/Tween.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
// Forward declarations are enough for the handle members below; code that calls into these objects
// needs their own headers.
class StateAnimator;
namespace ui {
class EventTrigger;
class Slider;
class Text;
}
}

struct GISBuildingAnimationStepStatue {
    std::vector<BuildStep> StepList;
};

using BuildStepTable = std::map<int, std::map<int, StepInfoItem>>;
using BuildTypeDefineTable = std::map<int, std::map<int, BuildingTypeDefine>>;
using UIParamTable = OrderedMap<std::string, UIGroupParam>;
using BuildAnimaTable = OrderedMap<std::string, GISBuildingAnimationStepStatue>;

struct BuildOriginalData {
    std::shared_ptr<BuildStepTable> BuildStepDic = std::make_shared<BuildStepTable>();
    // Starts null, unlike the other three tables, which start empty, so a reader has to check it
    // before use.
    std::shared_ptr<BuildTypeDefineTable> BuildTypeDefineDic;
    std::shared_ptr<UIParamTable> UIParam = std::make_shared<UIParamTable>();
    std::shared_ptr<BuildAnimaTable> BuildAnimaDic = std::make_shared<BuildAnimaTable>();
};

enum class BuildDataStatue { INITCONFIG = 0, REFRESHSTEPDATA = 1 };

struct BuildDataBox {
    std::shared_ptr<BuildOriginalData> Data;
    BuildDataStatue State = BuildDataStatue::INITCONFIG;
};

struct GISBuildingStatue {
    int BuildingID = 0;
    int StepIndex = 0;
    std::string StepName;
    int AnimationStep = 0;
    int StepCountNum = 6;
    engine::Handle<engine::Node> Building;
    engine::Bounds BuildBound;
    std::string AssertName;
    int BuildType = 0;
    std::string BuildName;
};

struct GISBuildComponentData {
    float ProgressValue = 0.0f;
    engine::Handle<engine::ui::Slider> ProgressSlider;
    engine::Handle<engine::ui::EventTrigger> ProgressEventTrigger;
    engine::Handle<engine::StateAnimator> BuildingAnimator;
    int BuildingStatue = -1;
    // Valid only while the machine in FSMBIMBuild lives; clear or replace the two together, or
    // this pointer outlives its state.
    StateBIMBuildBuilding* BuildingXFSM = nullptr; // owned by FSMBIMBuild
    std::shared_ptr<XFSMBIMBuild> FSMBIMBuild;
    engine::Tween ProgressTween;
    engine::Handle<engine::ui::Text> UIStepTitle;
    std::string BuildingName;
};
