/*
 * Loads one root prefab holding the ready-made buildings, places them from the saved scene and
 * plays their building steps on request. Loading starts when the four conditions are met and ends
 * in OnRootLoaded, which sets the initialised flag that the show, play and reset calls check.
 * Buildings are shown and hidden by switching layers, and a tag on a building exempts it from the
 * hiding done during playback. At most one step animation is tracked at a time, through a shared
 * routine and animator handle that StopAnimation clears.
 */
#include "SimPrefabBuildingPresent.h"

#include "SimBuildingUtility.h"

#include "app/APICommandData.h"
#include "app/CommandText.h"
#include "app/InternalConditionType.h"

#include "framework/ClassExtention.h"
#include "framework/QEventID.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ParticleSystem.h"
#include "engine/World.h"

#include <algorithm>

using IC = InternalConditionType;
using U = SimBuildingUtility;

void SimPrefabBuildingPresent::InitRegisterEvents()
{
    RegisterEvent<&SimPrefabBuildingPresent::ChangeFSMStateSim>(QEventID::ChangeFSMStateSim);
    RegisterEvent<&SimPrefabBuildingPresent::APISimPlayPrefabBuildingAnimation>(
        QEventID::APISimPlayPrefabBuildingAnimation);
    RegisterEvent<&SimPrefabBuildingPresent::APISimStopStepAnimation>(QEventID::APISimStopStepAnimation);
    RegisterEvent<&SimPrefabBuildingPresent::APISimShowPrefabBuilding>(QEventID::APISimShowPrefabBuilding);
    RegisterEvent<&SimPrefabBuildingPresent::APISimSetPrefabBuildingActive>(QEventID::APISimSetPrefabBuildingActive);
    RegisterEvent<&SimPrefabBuildingPresent::APISimResetPrefabBuildingState>(
        QEventID::APISimResetPrefabBuildingState);
}

void SimPrefabBuildingPresent::InitViewModulePresent(OnInitFinished onInitFinished)
{
    for (const char* name :
        { IC::BIM_CONFIG_LOADED, IC::TERRAIN_MODEL_LOAD_SUCCESS, IC::SIM_SCENE_DATA_LOADED, IC::GIS_BUILDINGS_STEP_DEFINE })
        AddInternalCondition(name, true);
    if (onInitFinished)
        onInitFinished({});
}

void SimPrefabBuildingPresent::OnAllInternalConditionsFinished(InternalConditionMap& conditions)
{
    // A pending request or an existing root means the load has already begun; a second pass would
    // create a second set of buildings.
    if (m_RootRequest || m_PrefabBuildingRoot)
        return;
    const QBody* config = U::ConditionData(conditions, IC::BIM_CONFIG_LOADED);
    const QBody* scene = U::ConditionData(conditions, IC::SIM_SCENE_DATA_LOADED);
    const QBody* steps = U::ConditionData(conditions, IC::GIS_BUILDINGS_STEP_DEFINE);
    m_Config = config ? config->Share<SimConfig>() : nullptr;
    m_Result = scene ? scene->Share<QuerySimStructureResult>() : nullptr;
    m_ArrayBuildingStep = steps ? steps->Share<std::vector<QuerySimBuildingStepResult>>() : nullptr;
    // Configuration and scene are required for the grid and the placement. The step list isn't
    // checked here, as it is needed only when an animation is played.
    if (ClassExtention::IsNull<SimConfig>(m_Config.get())
        || ClassExtention::IsNull<QuerySimStructureResult>(m_Result.get()))
        return;
    m_GridManager = U::CreateTerrainGrid(*m_Config, U::ConditionNode(conditions, IC::TERRAIN_MODEL_LOAD_SUCCESS));
    // The load finishes later, when this object may be gone. The callbacks therefore hold a handle
    // and resolve it on arrival instead of capturing a raw pointer.
    engine::Handle<SimPrefabBuildingPresent> self(this);
    m_RootRequest = LoadPrefabAsync(
        ROOT_OBJ_NAME,
        [self](engine::Node* root) {
            if (SimPrefabBuildingPresent* present = self.Get())
                present->OnRootLoaded(root);
        },
        [self] {
            engine::LogError(std::string("Load sim prefab building root failed! ") + ROOT_OBJ_NAME);
            // Clearing the request reopens the guard at the top of
            // OnAllInternalConditionsFinished, so another completion can retry the load.
            if (SimPrefabBuildingPresent* present = self.Get())
                present->m_RootRequest = nullptr;
        });
}

// Takes over the loaded root and moves each building to the mean of its saved cells. Cells at x
// 10, 20 and 30 give a sum of 60 and a count of 3, hence x 20. The height comes from the scene's
// path height, not from the sum.
void SimPrefabBuildingPresent::OnRootLoaded(engine::Node* root)
{
    m_RootRequest = nullptr;
    if (!root || !m_Result)
        return;
    m_PrefabBuildingRoot = root;
    for (const std::shared_ptr<QuerySimBuildingData>& record : m_Result->simPrefabBuildingData) {
        if (!record)
            continue;
        int count = 0;
        const glm::vec3 sum
            = U::AddSavedCellsAsPoints(*record, m_GridManager.get(), m_Result->pathHeight, count);
        engine::Node* building = U::FindUnderRoot(root, record->unit_project_tag);
        // Without a cell on the grid there is no mean: the building stays where the model has it.
        if (building && count > 0)
            building->SetPosition({ sum.x / float(count), m_Result->pathHeight, sum.z / float(count) });
    }
    // Set last, so CheckInitialized refuses requests until the buildings have been placed.
    bInit(true);
}

// Tests the root as well as the flag, because callers dereference the root straight afterwards and
// OnClosed releases it without touching the flag itself.
bool SimPrefabBuildingPresent::CheckInitialized() const
{
    if (bInit() && m_PrefabBuildingRoot)
        return true;
    engine::LogError("Sim prefab building present has not been initialized!");
    return false;
}

// Switches the layer of each direct child and its descendants, leaving the nodes active. With
// checkTag set, children carrying the finish tag keep the layer they have; without it the tag is
// ignored. Particles are cleared on each switched child so that no old effects remain.
void SimPrefabBuildingPresent::SimShowPrefabBuilding(bool bShow, bool checkTag)
{
    if (!CheckInitialized())
        return;
    engine::World& world = GetNode()->GetWorld();
    const int layer = bShow ? U::Layer(world, LAYER_BUILDING, U::LAYER_BUILDING)
                            : U::Layer(world, LAYER_HIDE, U::LAYER_HIDE);
    for (engine::Node* child : m_PrefabBuildingRoot->Children()) {
        if (checkTag && child->CompareTag(ANIMATOR_EVENT_BUILDING_FINISH))
            continue;
        child->SetLayerRecursively(layer);
        engine::ClearAndStopParticles(*child);
    }
}

void SimPrefabBuildingPresent::OnEnabled()
{
    StopAnimation();
    SimShowPrefabBuilding(true, false);
    SendEvent(QEventID::SimUpdateAdaptiveTerrain, QBody(m_Result));
}

void SimPrefabBuildingPresent::OnDisabled()
{
    StopAnimation();
    // Also runs when a present that never loaded closes: nothing to hide then.
    if (bInit())
        SimShowPrefabBuilding(false, false);
}

void SimPrefabBuildingPresent::OnClosed()
{
    // A load still under way is cancelled before the shared data is released. The root must be
    // destroyed while its handle still resolves, since the world is reached through the node.
    if (m_RootRequest)
        CancelLoadingRequest(m_RootRequest);
    m_RootRequest = nullptr;
    if (engine::Node* root = m_PrefabBuildingRoot.Get())
        root->GetWorld().Destroy(root);
    m_PrefabBuildingRoot.Reset();
    m_GridManager.reset();
    m_Result.reset();
    m_Config.reset();
    m_ArrayBuildingStep.reset();
}

// Can be called with nothing playing. The animator gets -1, a value outside the step indices that
// start at 0, before its handle is dropped; the routine is stopped first so it can't set another
// step.
void SimPrefabBuildingPresent::StopAnimation()
{
    if (!m_StepRoutine.IsDone())
        StopRoutine(m_StepRoutine);
    m_StepRoutine = {};
    if (engine::StateAnimator* animator = m_Animator.Get())
        animator->SetInteger(ANIMATOR_EVENT_BUILDING_STATE, -1);
    m_Animator.Reset();
}

void SimPrefabBuildingPresent::ChangeFSMStateSim(int, QMsg* msg)
{
    if (const auto* data = msg ? msg->Body.As<XFSMStateDataSim>() : nullptr)
        m_State = data->state;
}

// Plays all steps of one building. The running animation is stopped only after the tag and the
// step definition have been found, so a request with an unknown tag or type doesn't interrupt it.
void SimPrefabBuildingPresent::APISimPlayPrefabBuildingAnimation(int, QMsg* msg)
{
    if (!bEnabled()) {
        engine::LogError("Prefab building module has not been enabled!");
        return;
    }
    if (!CheckInitialized())
        return;
    const auto build = U::ReadTaggedBuild(msg, m_PrefabBuildingRoot.Get(), "APISimPlayBuildingAnimation");
    if (!build)
        return;
    const std::string& tag = build->tag;
    engine::Node* building = build->building;
    const int type = build->buildType;
    const QuerySimBuildingStepResult* definition = U::FindStep(m_ArrayBuildingStep.get(), type);
    if (!definition) {
        engine::LogError("Can not find QuerySimBuildingStepResult " + std::to_string(type));
        return;
    }
    StopAnimation();
    const int count = int(definition->build_step_list.size());
    auto* animator = building->GetComponent<engine::StateAnimator>();
    if (!animator) {
        engine::LogError("Can not find temp building animator with tag " + tag);
        return;
    }
    m_Animator = animator;
    // The tag must be set before the hiding pass below, or this building would vanish with the
    // rest. Buildings tagged by earlier requests are spared too: if A was played before and B is
    // played now, only an untagged C is hidden.
    building->SetTag(ANIMATOR_EVENT_BUILDING_FINISH);
    // The hiding pass skips tagged buildings and so wouldn't bring this one back if it was hidden
    // before.
    building->SetLayerRecursively(
        U::Layer(GetNode()->GetWorld(), LAYER_BUILDING, U::LAYER_BUILDING));
    SimShowPrefabBuilding(false, true);
    SendEvent(QEventID::SimMoveCameraToPosition, QBody(building->GetPosition()));
    m_StepRoutine = StartRoutine(AutoPlayAnimation(m_Animator, count, STEP_INTERVAL));
}

// Sets states 0 to count - 1, waiting one interval after each. With 3 steps and an interval of 2
// seconds, states 0, 1 and 2 start at 0, 2 and 4 seconds, and -1 follows at 6. The animator is
// resolved anew at each step because it may be destroyed during a wait.
engine::Routine SimPrefabBuildingPresent::AutoPlayAnimation(
    engine::Handle<engine::StateAnimator> animator, int count, float interval)
{
    for (int i = 0; i < count; ++i) {
        if (engine::StateAnimator* a = animator.Get())
            a->SetInteger(ANIMATOR_EVENT_BUILDING_STATE, i);
        engine::WaitSeconds step { interval };
        co_await step;
    }
    if (engine::StateAnimator* a = animator.Get())
        a->SetInteger(ANIMATOR_EVENT_BUILDING_STATE, -1);
    // Brings back the buildings hidden when playback began, whatever their tag, then announces the
    // end with the same command name that a requested stop uses.
    SimShowPrefabBuilding(true, false);
    SendEvent(QEventID::SendCommand,
        QBody(APICommandData::Allocate(APICommand::APISimStopStepAnimation, QBody())));
}

// Stopping the routine midway means its own closing steps don't run, so the visibility has to be
// restored here.
void SimPrefabBuildingPresent::APISimStopStepAnimation(int, QMsg*)
{
    StopAnimation();
    // The host's shown flag holds after a stop: hidden buildings stay hidden.
    SimShowPrefabBuilding(bEnabled(), false);
}

// Zero hides and any other value shows. The flag set here is the one that playback requires and
// that the stop handler consults.
void SimPrefabBuildingPresent::APISimShowPrefabBuilding(int, QMsg* msg)
{
    const int* value = msg ? msg->Body.As<int>() : nullptr;
    if (ClassExtention::IsNull<int>(value))
        return;
    bEnabled(*value != 0);
}

// Expects two parts, the building's name and a number; if either is missing or the number can't be
// parsed, nothing changes. Non-zero shows the building and tags it, so it stays visible while
// another one is animated. Zero hides it and removes the tag, which lasts until the next full
// show, such as the end of an animation.
void SimPrefabBuildingPresent::APISimSetPrefabBuildingActive(int, QMsg* msg)
{
    if (!CheckInitialized())
        return;
    const auto parts = U::SplitParams(msg ? msg->Body : QBody(), "APISimSetPrefabBuildingActive", 2);
    if (!parts)
        return;
    const std::optional<int> flag = U::ParseParam((*parts)[1], "APISimSetPrefabBuildingActive");
    if (!flag)
        return;
    engine::Node* building = m_PrefabBuildingRoot->FindChild((*parts)[0]);
    if (!building)
        return;
    engine::World& world = GetNode()->GetWorld();
    if (*flag != 0) {
        building->SetTag(ANIMATOR_EVENT_BUILDING_FINISH);
        building->SetLayerRecursively(U::Layer(world, LAYER_BUILDING, U::LAYER_BUILDING));
    } else {
        building->SetTag(ANIMATOR_EVENT_BUILDING_UNTAGGED);
        building->SetLayerRecursively(U::Layer(world, LAYER_HIDE, U::LAYER_HIDE));
    }
}

// Removes the exemption from all buildings, so the next playback hides everything but its own.
// Layers are left alone, so nothing appears or disappears at this point.
void SimPrefabBuildingPresent::APISimResetPrefabBuildingState(int, QMsg*)
{
    if (!CheckInitialized())
        return;
    for (engine::Node* child : m_PrefabBuildingRoot->Children())
        child->SetTag(ANIMATOR_EVENT_BUILDING_UNTAGGED);
}
