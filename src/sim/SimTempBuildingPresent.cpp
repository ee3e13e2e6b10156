/*
 * Manages the temporary buildings of the scene, both saved ones and those still being placed. The
 * finished conditions lead to the grid and the placement panel, the panel to one model template
 * per building type, and the last template load to the initialised state. CreateBuilding then
 * turns a record into a model with a menu and a state machine, for saved records in OnEnabled and
 * for new ones in APISimPlaceBuilding. The record is the link between these parts: machines are
 * found by its address, and removal must clear its model, its machine, its list entry and the
 * selection. Changes to the set are followed by an event that makes the terrain adapt.
 */
#include "SimTempBuildingPresent.h"

#include "SimBuildingUtility.h"
#include "UI_SimBuildingPlacement3D.h"

#include "app/APICommandData.h"
#include "app/CommandText.h"
#include "app/InternalConditionType.h"

#include "services/camera/CameraController.h"
#include "services/camera/CameraManager.h"

#include "framework/ClassExtention.h"
#include "framework/Keystone.h"
#include "framework/QEventID.h"
#include "framework/UILevel.h"
#include "framework/UIMgr.h"
#include "framework/XCommonUtility.h"

#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <string_view>

using IC = InternalConditionType;
using U = SimBuildingUtility;

namespace {

// The pieces of the host's placing text: x, y, then the record, which may hold "#@" itself.
std::vector<std::string> SplitPlacing(const std::string& text)
{
    std::vector<std::string> parts;
    size_t start = 0;
    // At most two separators are consumed: 120#@45#@abc#@d gives 120, 45 and abc#@d. The text
    // 120#@45 gives two pieces, which the caller refuses.
    for (int i = 0; i < 2; ++i) {
        const size_t at = text.find("#@", start);
        if (at == std::string::npos)
            break;
        parts.push_back(text.substr(start, at - start));
        start = at + 2;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// Destroys the node if it still exists and empties the caller's handle, so a second call on the
// same handle does nothing.
void DestroyNode(engine::Handle<engine::Node>& handle)
{
    if (engine::Node* node = handle.Get())
        node->GetWorld().Destroy(node);
    handle.Reset();
}

} // namespace

void SimTempBuildingPresent::InitRegisterEvents()
{
    using P = SimTempBuildingPresent;
    RegisterEvent<&P::ChangeFSMStateSim>(QEventID::ChangeFSMStateSim);
    RegisterEvent<&P::APISimPlayBuildingAnimation>(QEventID::APISimPlayBuildingAnimation);
    RegisterEvent<&P::APISimPlaceBuilding>(QEventID::APISimPlaceBuilding);
    RegisterEvent<&P::SimRemovePlacingBuilding>(QEventID::SimRemovePlacingBuilding);
    RegisterEvent<&P::SimOnBuildingSaved>(QEventID::SimOnBuildingSaved);
    RegisterEvent<&P::APISimRemoveBuilding>(QEventID::APISimRemoveBuilding);
    RegisterEvent<&P::APISimDetectBuildingPlace>(QEventID::APISimDetectBuildingPlace);
    RegisterEvent<&P::ChangeFSMStateSimTempBuilding>(QEventID::ChangeFSMStateSimTempBuilding);
}

void SimTempBuildingPresent::InitViewModulePresent(OnInitFinished onInitFinished)
{
    bEnabled(true);
    for (const char* name :
        { IC::BIM_CONFIG_LOADED, IC::TERRAIN_MODEL_LOAD_SUCCESS, IC::SIM_SCENE_DATA_LOADED, IC::GIS_BUILDINGS_STEP_DEFINE })
        AddInternalCondition(name, true);
    // Despite the member's name this is a layer index; RaycastPlacement makes the bit mask from it
    // and gives up when it is negative.
    m_PlaceLayerMask = U::Layer(
        GetNode()->GetWorld(), LAYER_PLANE_COLLIDER, U::LAYER_PLANE_COLLIDER);
    if (onInitFinished)
        onInitFinished({});
}

UI_SimBuildingPlacement3D* SimTempBuildingPresent::UIPlane() const
{
    return m_UIPlane.Get();
}

engine::Node* SimTempBuildingPresent::Template(int buildType) const
{
    auto it = m_DictStructureTemplate.find(buildType);
    return it == m_DictStructureTemplate.end() ? nullptr : it->second.Get();
}

// Compares record addresses and not tags, because a building being placed has an empty tag.
// Returns null when the record has no machine.
XFSMSimTempBuilding* SimTempBuildingPresent::FSM(const QuerySimBuildingData* data) const
{
    for (const FSMEntry& entry : m_DictFSM)
        if (entry.first.get() == data)
            return entry.second.get();
    return nullptr;
}

void SimTempBuildingPresent::OnAllInternalConditionsFinished(InternalConditionMap& conditions)
{
    // Once the panel is requested, later calls must not replace the grid or open the panel again.
    if (m_PanelRequested)
        return;
    const QBody* config = U::ConditionData(conditions, IC::BIM_CONFIG_LOADED);
    const QBody* scene = U::ConditionData(conditions, IC::SIM_SCENE_DATA_LOADED);
    const QBody* steps = U::ConditionData(conditions, IC::GIS_BUILDINGS_STEP_DEFINE);
    m_Config = config ? config->Share<SimConfig>() : nullptr;
    m_Result = scene ? scene->Share<QuerySimStructureResult>() : nullptr;
    m_ArrayBuildingStep = steps ? steps->Share<std::vector<QuerySimBuildingStepResult>>() : nullptr;
    // This return comes before m_PanelRequested is set, so a later call with complete data can
    // still start the work.
    if (ClassExtention::IsNull<SimConfig>(m_Config.get())
        || ClassExtention::IsNull<QuerySimStructureResult>(m_Result.get())
        || ClassExtention::IsNull<std::vector<QuerySimBuildingStepResult>>(m_ArrayBuildingStep.get()))
        return;
    engine::World& world = GetNode()->GetWorld();
    engine::Node* root = world.FindRoot(ROOT_OBJ_NAME);
    // A root already in the world is reused; otherwise an empty one is created.
    m_BuildingRoot = root ? root : world.CreateNode(ROOT_OBJ_NAME);
    m_GridManager = U::CreateTerrainGrid(*m_Config, U::ConditionNode(conditions, IC::TERRAIN_MODEL_LOAD_SUCCESS));
    // Set before the request, so that no second one can start while the panel is loading.
    m_PanelRequested = true;
    engine::Handle<SimTempBuildingPresent> self(this);
    // The panel may arrive after the present is gone, which the handle detects. A panel of another
    // type reaches OnPanelLoaded as null and ends the start there.
    UIMgr::OpenPanel(UI_SimBuildingPlacement3D::NAME, nullptr, UILevel::Common, [self](IPanel* panel) {
        if (SimTempBuildingPresent* present = self.Get())
            present->OnPanelLoaded(dynamic_cast<UI_SimBuildingPlacement3D*>(panel));
    });
}

void SimTempBuildingPresent::OnPanelLoaded(UI_SimBuildingPlacement3D* panel)
{
    if (!panel)
        return;
    m_UIPlane = panel;
    // The panel's node serves as the pattern that CreateBuilding copies for each building, so it
    // stays hidden itself.
    panel->GetNode()->SetActive(false);
    m_BuildingModelLoadingCount = 0;
    std::vector<int> requested;
    for (const QuerySimBuildingStepResult& step : *m_ArrayBuildingStep) {
        const int type = step.build_type;
        // Each type is loaded once, however many step records name it: the types 1, 1 and 2 lead
        // to two requests. The requested list is needed because a type still loading has no
        // template yet.
        if (Template(type) || std::find(requested.begin(), requested.end(), type) != requested.end())
            continue;
        requested.push_back(type);
        ++m_BuildingModelLoadingCount;
        engine::Handle<SimTempBuildingPresent> self(this);
        m_TemplateRequests.push_back(LoadPrefabAsync(
            step.assetName,
            [self, type](engine::Node* model) {
                if (SimTempBuildingPresent* present = self.Get())
                    present->OnTemplateLoaded(type, model);
            },
            [self] {
                if (SimTempBuildingPresent* present = self.Get())
                    present->OnTemplateLoadEnded();
            }));
    }
}

void SimTempBuildingPresent::OnTemplateLoaded(int buildType, engine::Node* model)
{
    if (model) {
        // The template stays inactive in the world; its copies are switched on one by one.
        model->SetActive(false);
        m_DictStructureTemplate[buildType] = model;
    }
    // A load that ends without a model counts as well, otherwise the counter would not get down to
    // zero.
    OnTemplateLoadEnded();
}

void SimTempBuildingPresent::OnTemplateLoadEnded()
{
    // Successful and failed loads both count down, so with three requests the third to end
    // initialises the present, even if one type has no template. Buildings of that type are then
    // refused in CreateBuilding.
    if (--m_BuildingModelLoadingCount == 0) {
        m_TemplateRequests.clear();
        bInit(true);
    }
}

const QuerySimBuildingStepResult* SimTempBuildingPresent::FindStep(SimStructureType type) const
{
    return U::FindStep(m_ArrayBuildingStep.get(), int(type));
}

void SimTempBuildingPresent::OnEnabled()
{
    if (!m_Result)
        return;
    if (m_Result->simBuildingData)
        for (const std::shared_ptr<QuerySimBuildingData>& data : *m_Result->simBuildingData) {
            // Records that already have a model are skipped, so enabling again does not build them
            // twice.
            if (!data || data->model)
                continue;
            int count = 0;
            // The position comes from the record's saved cells, and CreateBuilding snaps it to a
            // cell again.
            const glm::vec3 position
                = U::AddSavedCellsAsPoints(*data, m_GridManager.get(), m_Result->pathHeight, count);
            CreateBuilding(data, position, false);
        }
    // One event after the loop is enough, since CreateBuilding has by then written the terrain
    // points of all buildings it made.
    SendEvent(QEventID::SimUpdateAdaptiveTerrain, QBody(m_Result));
}

// Snaps the position to a grid cell, writes that cell into the record and puts a copy of the
// type's template there. False means that no model was made, though the record's cell and points
// may already have changed. The caller adds a new record to the placing list and sends the terrain
// event.
bool SimTempBuildingPresent::CreateBuilding(
    const std::shared_ptr<QuerySimBuildingData>& data, const glm::vec3& position, bool isNew)
{
    if (!data || !m_Result)
        return false;
    if (!FindStep(data->type)) {
        engine::LogError("Can not find QuerySimBuildingStepResult " + U::TypeName(data->type));
        return false;
    }
    int x = 0, y = 0;
    glm::vec3 centre(0.0f);
    if (!m_GridManager || !m_GridManager->TryGetCellPosition(position, x, y, centre))
        return false;
    // The cell decides x and z, while the height comes from the scene's path height and not from
    // the position passed in.
    centre.y = m_Result->pathHeight;
    // The lists are replaced and not extended, so the record ends up with exactly one cell and one
    // terrain point, whatever was saved in it.
    data->listPath.clear();
    data->listGridCell = std::vector<GridCell> { GridCell { x, y, CellType::Structure } };
    data->listPathTerrain = { centre };
    engine::Node* templateModel = Template(int(data->type));
    if (!templateModel) {
        engine::LogError("Can not find building type template" + U::TypeName(data->type));
        return false;
    }
    engine::Node* model = engine::Instantiate(*templateModel, m_BuildingRoot.Get());
    if (!model)
        return false;
    model->SetPosition(centre);
    // The tilt of the template about x and z is kept; the record supplies just the turn about y.
    glm::vec3 angles = templateModel->GetEulerAngles();
    angles.y = data->yaw;
    model->SetEulerAngles(angles);
    model->SetActive(true);
    data->model = model;
    // A new building has no tag yet and gets its name in SimOnBuildingSaved.
    if (!isNew) {
        if (data->unit_project_tag.empty())
            engine::LogError("TempBuilding tag is null or empty! " + std::to_string(data->unit_project_id));
        model->SetName(data->unit_project_tag);
    }
    // The menu needs the collider's bounds. Without a collider the building still stands and
    // counts as created, but it gets neither menu nor machine, so later state requests for it are
    // logged and dropped.
    auto* box = model->GetComponent<engine::BoxCollider>();
    if (!box) {
        engine::LogError("Temp building model has no BoxCollider! " + model->GetName());
        return true;
    }
    auto menuData = std::make_shared<UI_SimBuildingPlacement3DData>(
        data, U::WorldBounds(*box), std::string(), m_Config->buildingRotateSpeed, std::string(), int(data->type));
    if (UI_SimBuildingPlacement3D* plane = m_UIPlane.Get()) {
        // The copy becomes a child of the model. It is made from the hidden panel, which is why it
        // is switched on explicitly.
        engine::Node* copy = engine::Instantiate(*plane->GetNode(), model);
        auto* menu = copy ? XCommonUtility::BindComponentAutomatically<UI_SimBuildingPlacement3D>(copy) : nullptr;
        if (copy)
            copy->SetActive(true);
        if (menu)
            menu->Initialized(menuData);
        data->panel = copy;
    }
    // A record has at most one machine. The entry goes into the list before the first ChangeState,
    // so that a lookup made during that change already finds it.
    if (!FSM(data.get())) {
        auto machine = std::make_shared<XFSMSimTempBuilding>(data);
        m_DictFSM.emplace_back(data, machine);
        machine->ChangeState(isNew ? XFSMStateSimTempBuilding::Edit : XFSMStateSimTempBuilding::Idle);
    }
    return true;
}

void SimTempBuildingPresent::Update()
{
    // A step may change or drop machines: the copy keeps each one alive for its step.
    const std::vector<FSMEntry> machines = m_DictFSM;
    // The lookup runs again for each entry of the copy: if the step of A removes B, the search for
    // B gives null and B is not updated in this round.
    for (const FSMEntry& entry : machines)
        if (FSM(entry.first.get()) == entry.second.get())
            entry.second->Update();
}

void SimTempBuildingPresent::OnClosed()
{
    m_SelectedData.reset();
    // Pending loads are cancelled first, so that they do not deliver templates into a present that
    // is being emptied.
    for (const LoadingRequest& request : m_TemplateRequests)
        if (request)
            CancelLoadingRequest(request);
    m_TemplateRequests.clear();
    CancelAllLoadingRequest();
    // The building models were created under this root, so they go with it; the templates are
    // separate nodes and are destroyed in the loop below.
    DestroyNode(m_BuildingRoot);
    for (auto& [type, model] : m_DictStructureTemplate)
        DestroyNode(model);
    m_DictStructureTemplate.clear();
    m_DictFSM.clear();
    m_Animator.Reset();
    if (m_UIPlane)
        UIMgr::ClosePanel(UI_SimBuildingPlacement3D::NAME);
    m_UIPlane.Reset();
    // Lets the next finished conditions open the panel and load the templates again.
    m_PanelRequested = false;
    m_BuildingModelLoadingCount = 0;
    m_GridManager.reset();
    m_Result.reset();
    m_Config.reset();
    m_ArrayBuildingStep.reset();
}

// Prefers the camera of the current controller. If the keystone, the manager, the controller or
// its camera is missing, the world's main camera is used, which the caller must still check for
// null.
engine::Camera* SimTempBuildingPresent::RayCamera() const
{
    Keystone* keystone = Keystone::Instance();
    auto* cameras = keystone ? dynamic_cast<CameraManager*>(keystone->GetManager(int(QMgrID::Camera))) : nullptr;
    if (cameras)
        if (CameraController* controller = cameras->CurrentCameraController())
            if (engine::Camera* camera = controller->Camera())
                return camera;
    return engine::Camera::Main(GetNode()->GetWorld());
}

std::optional<glm::vec3> SimTempBuildingPresent::RaycastPlacement(int x, int y) const
{
    engine::Camera* camera = RayCamera();
    // A negative layer must not reach the shift below, where it would be undefined.
    if (!camera || m_PlaceLayerMask < 0)
        return std::nullopt;
    engine::World& world = GetNode()->GetWorld();
    const float height = float(engine::Screen::Of(world).Height());
    engine::RaycastHit hit;
    // The y value is flipped: on a screen 1080 high, 100 becomes 980. The shift turns the layer
    // index into a mask with a single bit, for example 8 into 256, so other layers do not stop the
    // ray.
    if (!engine::PhysicsScene::Of(world).Raycast(camera->ScreenPointToRay({ float(x), height - float(y), 0.0f }), hit,
            MAX_RAY_DISTANCE, 1u << uint32_t(m_PlaceLayerMask)))
        return std::nullopt;
    return hit.point;
}

void SimTempBuildingPresent::Reply(APICommand command, QBody data)
{
    SendEvent(QEventID::SendCommand, QBody(APICommandData::Allocate(command, std::move(data))));
}

void SimTempBuildingPresent::ChangeFSMStateSim(int, QMsg* msg)
{
    const auto* data = msg ? msg->Body.As<XFSMStateDataSim>() : nullptr;
    if (!data)
        return;
    // The state is kept even when there is no content, since placing and detecting depend on it.
    m_State = data->state;
    // Buildings not yet saved exist just as long as the AddBuilding state lasts; any other state
    // removes them.
    if (m_State == XFSMStateSim::AddBuilding || !m_Result || !m_Result->simPlacingBuildingData)
        return;
    // DropBuilding leaves the list alone, so the loop can run over it; the list is cleared
    // afterwards in one go.
    for (const std::shared_ptr<QuerySimBuildingData>& placed : *m_Result->simPlacingBuildingData)
        if (placed)
            DropBuilding(placed);
    m_Result->simPlacingBuildingData->clear();
    SendEvent(QEventID::SimUpdateAdaptiveTerrain, QBody(m_Result));
}

// Removes the selection, the model and the machine of a record. Taking the record out of its list
// is left to the caller.
void SimTempBuildingPresent::DropBuilding(const std::shared_ptr<QuerySimBuildingData>& data)
{
    if (m_SelectedData == data)
        m_SelectedData.reset();
    DestroyNode(data->model);
    RemoveFSM(data.get());
}

void SimTempBuildingPresent::RemoveFSM(const QuerySimBuildingData* data)
{
    // Drops the list's hold on the machine. One that is in the middle of a step or a state change
    // lives on through the copy held by Update or by the state handler.
    std::erase_if(m_DictFSM, [data](const FSMEntry& entry) { return entry.first.get() == data; });
}

void SimTempBuildingPresent::APISimPlayBuildingAnimation(int, QMsg* msg)
{
    // The record, the type's step definition and the animator must all be found before anything
    // changes; the building's own node has to carry the animator.
    const auto build = U::ReadTaggedBuild(msg, m_BuildingRoot.Get(), "APISimPlayBuildingAnimation");
    if (!build)
        return;
    const std::string& tag = build->tag;
    engine::Node* building = build->building;
    const int type = build->buildType;
    if (!FindStep(SimStructureType(type))) {
        engine::LogError("Can not find QuerySimBuildingStepResult " + U::TypeName(SimStructureType(type)));
        return;
    }
    auto* animator = building->GetComponent<engine::StateAnimator>();
    if (!animator) {
        engine::LogError("Can not find temp building animator with tag " + tag);
        return;
    }
    animator->SetInteger(ANIMATOR_EVENT_BUILDING_STATE, 0);
    m_Animator = animator;
}

void SimTempBuildingPresent::APISimPlaceBuilding(int, QMsg* msg)
{
    // Outside the AddBuilding state a placed building would be left over, because the clean-up
    // runs when a state change arrives.
    if (m_State != XFSMStateSim::AddBuilding) {
        engine::LogError("APISimPlaceBuilding must be changed to sim state 4");
        return;
    }
    const std::string* text = msg ? msg->Body.As<std::string>() : nullptr;
    if (!text || text->empty()) {
        engine::LogError("APISimAddBuilding dataStr is null or empty!");
        return;
    }
    const std::vector<std::string> parts = SplitPlacing(*text);
    if (parts.size() < 3) {
        engine::LogError("APISimAddBuilding must has 3 params!");
        return;
    }
    const std::optional<int> x = CommandText::ParseInt(parts[0]);
    const std::optional<int> y = CommandText::ParseInt(parts[1]);
    if (!x || !y) {
        engine::LogError("APISimAddBuilding can not parse to int. " + parts[0] + "#@" + parts[1]);
        return;
    }
    auto data = std::make_shared<QuerySimBuildingData>();
    // Faulty input up to this point ends without a reply; from the ray on, the host gets 0 or 1.
    if (!ParseJsonRecord(parts[2], *data))
        return;
    const std::optional<glm::vec3> hit = RaycastPlacement(*x, *y);
    // A hit that cannot become a building places nothing either.
    if (!hit || !m_Result || !m_Result->simPlacingBuildingData || !CreateBuilding(data, *hit, true)) {
        Reply(APICommand::APISimPlaceBuilding, QBody(0));
        return;
    }
    // The tag stays empty until the building is saved, so it cannot be found by tag before that.
    data->unit_project_id = data->sim_building_project_id_un;
    data->unit_project_tag.clear();
    // The record must be in the list before the event, because the terrain takes its points from
    // the content sent along.
    m_Result->simPlacingBuildingData->push_back(data);
    SendEvent(QEventID::SimUpdateAdaptiveTerrain, QBody(m_Result));
    if (engine::Node* model = data->model.Get())
        SendEvent(QEventID::SimMoveCameraToPosition, QBody(model->GetPosition()));
    Reply(APICommand::APISimPlaceBuilding, QBody(1));
}

void SimTempBuildingPresent::APISimDetectBuildingPlace(int, QMsg* msg)
{
    if (m_State != XFSMStateSim::AddBuilding) {
        engine::LogError("APISimDetectBuildingPlace must be changed to sim state 4");
        return;
    }
    const auto parts = U::SplitParams(msg ? msg->Body : QBody(), "APISimDetectBuildingPlace", 2);
    if (!parts)
        return;
    const std::optional<int> x = U::ParseParam((*parts)[0], "APISimDetectBuildingPlace");
    const std::optional<int> y = x ? U::ParseParam((*parts)[1], "APISimDetectBuildingPlace") : std::nullopt;
    if (!y)
        return;
    // Tests the ray alone and creates nothing. After a 1 the placing can still answer 0, for
    // instance when the point lies in no grid cell or the type has no template.
    Reply(APICommand::APISimDetectBuildingPlace, QBody(RaycastPlacement(*x, *y) ? 1 : 0));
}

void SimTempBuildingPresent::SimRemovePlacingBuilding(int, QMsg* msg)
{
    // This shared pointer keeps the record alive while the list and the machine entry let go of
    // it, so its address stays valid for RemoveFSM.
    std::shared_ptr<QuerySimBuildingData> data = msg ? msg->Body.Share<QuerySimBuildingData>() : nullptr;
    if (!data)
        return;
    if (m_SelectedData == data)
        m_SelectedData.reset();
    DestroyNode(data->model);
    if (m_Result && m_Result->simPlacingBuildingData)
        std::erase(*m_Result->simPlacingBuildingData, data);
    RemoveFSM(data.get());
    SendEvent(QEventID::SimUpdateAdaptiveTerrain, QBody(m_Result));
}

void SimTempBuildingPresent::SimOnBuildingSaved(int, QMsg* msg)
{
    std::shared_ptr<QuerySimBuildingData> data = msg ? msg->Body.Share<QuerySimBuildingData>() : nullptr;
    if (!data)
        return;
    // From here on the model carries the saved tag as its name, like the buildings created from
    // saved records.
    if (engine::Node* model = data->model.Get())
        model->SetName(data->unit_project_tag);
    m_SelectedData = data;
    const QuerySimBuildingStepResult* step = FindStep(data->type);
    if (!step) {
        engine::LogError("Can not find QuerySimBuildingStepResult " + U::TypeName(data->type));
        return;
    }
    // The Anim state gets the number of construction steps, so a definition with 4 steps sends 4.
    // A building without a machine is renamed and selected but not animated.
    if (XFSMSimTempBuilding* machine = FSM(data.get()))
        machine->ChangeState(XFSMStateSimTempBuilding::Anim, QBody(int(step->build_step_list.size())));
}

void SimTempBuildingPresent::APISimRemoveBuilding(int, QMsg* msg)
{
    const std::string* tag = msg ? msg->Body.As<std::string>() : nullptr;
    if (!tag || tag->empty()) {
        engine::LogError("APISimRemoveBuilding tag is null!");
        return;
    }
    if (!m_Result || !m_Result->simBuildingData)
        return;
    auto& saved = *m_Result->simBuildingData;
    // The search covers saved buildings and takes the first one with the tag; those being placed
    // are removed through SimRemovePlacingBuilding.
    auto it = std::find_if(saved.begin(), saved.end(),
        [tag](const std::shared_ptr<QuerySimBuildingData>& data) { return data && data->unit_project_tag == *tag; });
    if (it == saved.end()) {
        engine::LogError("APISimRemoveBuilding Can not find building with tag! " + *tag);
        return;
    }
    // A copy and not a reference, because erase invalidates the iterator and the record is still
    // needed for RemoveFSM.
    std::shared_ptr<QuerySimBuildingData> data = *it;
    if (m_SelectedData == data)
        m_SelectedData.reset();
    DestroyNode(data->model);
    saved.erase(it);
    RemoveFSM(data.get());
    SendEvent(QEventID::SimUpdateAdaptiveTerrain, QBody(m_Result));
    // Saving is requested last, when the building is already out of the list.
    SendEvent(QEventID::SimSaveBuildingConfig);
}

void SimTempBuildingPresent::ChangeFSMStateSimTempBuilding(int, QMsg* msg)
{
    std::shared_ptr<XFSMStateDataSimTempBuilding> request
        = msg ? msg->Body.Share<XFSMStateDataSimTempBuilding>() : nullptr;
    if (!request)
        return;
    // Record and state are taken out first, since the request goes back to the cache and must not
    // be read after that.
    std::shared_ptr<QuerySimBuildingData> data = request->data.Share<QuerySimBuildingData>();
    const XFSMStateSimTempBuilding state = request->state;
    XFSMStateDataSimTempBuilding::Recycle2Cache(request);
    if (!data)
        return;
    XFSMSimTempBuilding* machine = FSM(data.get());
    if (!machine) {
        engine::LogError("FSMSimTempBuilding is not found! " + data->unit_project_tag);
        return;
    }
    // The snapshot keeps the machine alive while its change runs.
    std::shared_ptr<XFSMSimTempBuilding> keep;
    for (const FSMEntry& entry : m_DictFSM)
        if (entry.second.get() == machine)
            keep = entry.second;
    // The record travels along as the body, so the new state receives the building it works on.
    keep->ChangeState(state, QBody(data));
}
