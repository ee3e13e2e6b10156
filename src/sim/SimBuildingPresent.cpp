/*
 * Keeps the simulation's structures in step across three forms: the shared scene data, the marker
 * nodes under each path, and the built models. Open creates paths and markers from the saved scene
 * once the start conditions are in. Later edits to points call RefreshImmediately, which reads the
 * markers back into the point lists, derives profiles, joins and smooth lines, and then refreshes
 * the models. The order of a path's children is the order of its points, and the point, cell and
 * rock level lists follow it by index. OnClosed releases what was set up.
 */
#include "SimBuildingPresent.h"

#include "SimBuildingUtility.h"
#include "SimSelectedObjects.h"
#include "XCrossSectionModelingManager.h"

#include "modelgen/DynamicModelLibrary.h"

#include "app/GlobalUtility.h"
#include "app/InternalConditionType.h"

#include "gis/BillBoard.h"

#include "framework/ClassExtention.h"
#include "framework/QEventID.h"

#include "engine/BuiltinResources.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/editing/MoveGizmo.h"
#include "engine/editing/RuntimeSelection.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainData.h"
#include "engine/ui/Text.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>

using IC = InternalConditionType;
using Corvid::DynamicSpwanModel::DynamicModelLibrary;

namespace {

constexpr float PI = 3.1415927f;

engine::Color Rgba(int r, int g, int b, int a)
{
    return { float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, float(a) / 255.0f };
}

// The squared distance is enough for finding the nearest point and spares the root. Height is left
// out, so only the place on the map counts.
float HorizontalSqr(const glm::vec3& a, const glm::vec3& b)
{
    const float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}

void SetLayerRecursively(engine::Node* node, int layer)
{
    if (!node || layer < 0)
        return;
    node->Walk([layer](engine::Node& n) { n.SetLayer(layer); });
}

// Searches below the marker's first child, then below the marker itself. Null when neither has the
// path or the node found has no Text.
engine::ui::Text* PileText(engine::Node* marker)
{
    if (!marker)
        return nullptr;
    engine::Node* label = marker->ChildCount() > 0 ? marker->GetChild(0) : nullptr;
    engine::Node* text = label ? label->Find(SimBuildingPresent::TEXT_PILE_PATH) : nullptr;
    if (!text)
        text = marker->Find(SimBuildingPresent::TEXT_PILE_PATH);
    return text ? text->GetComponent<engine::ui::Text>() : nullptr;
}

} // namespace

// Indexed by structure type minus 1 in ColorLine, so the order of the entries must follow the
// values of the type.
const std::array<engine::Color, 3> SimBuildingPresent::COLOR_PATH_TYPE
    = { Rgba(233, 255, 0, 255), Rgba(0, 198, 255, 255), Rgba(255, 130, 0, 255) };

XCrossSectionModelingManager* SimBuildingPresent::Builder(const QuerySimStructureData& structure)
{
    // Null both when no builder was attached and when the handle's object is of another class;
    // callers test for it.
    return dynamic_cast<XCrossSectionModelingManager*>(structure.modelingManager.Get());
}

void SimBuildingPresent::InitViewModulePresent(OnInitFinished onInitFinished)
{
    bEnabled(true);
    // Open reads the data of all four, so it has to wait for the last of them.
    for (const char* name :
        { IC::BIM_CONFIG_LOADED, IC::TERRAIN_MODEL_LOAD_SUCCESS, IC::SIM_SCENE_DATA_LOADED, IC::SIM_TEMPLATE_PATH_LOADED })
        AddInternalCondition(name, true);
    // Each registration here has its counterpart in OnClosed; an event added to one list must be
    // added to the other.
    RegisterEvent<&SimBuildingPresent::ChangeFSMStateSim>(QEventID::ChangeFSMStateSim);
    RegisterEvent<&SimBuildingPresent::SimAddStructure>(QEventID::SimAddStructure);
    RegisterEvent<&SimBuildingPresent::SimRemoveStructure>(QEventID::SimRemoveStructure);
    RegisterEvent<&SimBuildingPresent::SimChangeStructureType>(QEventID::SimChangeStructureType);
    RegisterEvent<&SimBuildingPresent::SimEditStructureDetail>(QEventID::SimEditStructureDetail);
    RegisterEvent<&SimBuildingPresent::APISimSelectStructure>(QEventID::APISimSelectStructure);
    RegisterEvent<&SimBuildingPresent::APISimRemoveStructure>(QEventID::APISimRemoveStructure);
    RegisterEvent<&SimBuildingPresent::APISetCurrentTunnelRockLevel>(QEventID::APISetCurrentTunnelRockLevel);
    RegisterEvent<&SimBuildingPresent::RefreshColliderObjPosition>(QEventID::RefreshColliderObjPosition);
    RegisterEvent<&SimBuildingPresent::SimAddPoint>(QEventID::SimAddPoint);
    RegisterEvent<&SimBuildingPresent::SimEditPoints>(QEventID::SimEditPoints);
    RegisterEvent<&SimBuildingPresent::SimRemovePoints>(QEventID::SimRemovePoints);
    RegisterEvent<&SimBuildingPresent::APISimPathPointOperationDirection>(QEventID::APISimPathPointOperationDirection);
    RegisterEvent<&SimBuildingPresent::APISimRemoveLastPoint>(QEventID::APISimRemoveLastPoint);
    if (onInitFinished)
        onInitFinished({});
}

void SimBuildingPresent::OnAllInternalConditionsFinished(InternalConditionMap& conditions)
{
    // Open sets the flag only near its end, so a run that stopped early can be repeated on the
    // next report, while a finished one does not build the paths twice.
    if (m_bInitialized)
        return;
    Open(conditions);
}

int SimBuildingPresent::Layer(const char* name, int fallback) const
{
    return SimBuildingUtility::Layer(GetNode()->GetWorld(), name, fallback);
}

void SimBuildingPresent::ClearObjectSelection() const
{
    if (GetNode())
        engine::RuntimeSelection::Of(GetNode()->GetWorld()).Clear();
}

void SimBuildingPresent::Open(InternalConditionMap& conditions)
{
    auto dataOf = [&conditions](const char* name) -> const QBody* {
        const InternalConditionData* data = conditions.get(std::string(name));
        return data ? &data->data : nullptr;
    };
    auto nodeOf = [&dataOf](const char* name) -> engine::Node* {
        const QBody* body = dataOf(name);
        const auto* handle = body ? body->As<engine::Handle<engine::Node>>() : nullptr;
        return handle ? handle->Get() : nullptr;
    };
    const QBody* config = dataOf(IC::BIM_CONFIG_LOADED);
    // Share gives joint ownership, so config and scene do not depend on the condition map staying
    // alive.
    m_Config = config ? config->Share<SimConfig>() : nullptr;
    const QBody* scene = dataOf(IC::SIM_SCENE_DATA_LOADED);
    m_Result = scene ? scene->Share<QuerySimStructureResult>() : nullptr;
    if (ClassExtention::IsNull<SimConfig>(m_Config.get())
        || ClassExtention::IsNull<QuerySimStructureResult>(m_Result.get()))
        return;

    engine::Node* pathTemplate = nodeOf(IC::SIM_TEMPLATE_PATH_LOADED);
    if (!pathTemplate) {
        engine::LogError("Sim path template is null! " + m_Config->templatePathName);
        return;
    }
    // The template only serves to be copied: it is detached and switched off so that it does not
    // show as a path itself.
    pathTemplate->SetParent(nullptr);
    pathTemplate->SetActive(false);
    m_TemplateSimPath = pathTemplate;
    // The first child becomes the point template and is taken out of the path template. Left
    // inside, it would be copied with each path and count as a point, because the children of a
    // path are its points.
    if (engine::Node* point = pathTemplate->ChildCount() > 0 ? pathTemplate->GetChild(0) : nullptr) {
        point->SetActive(false);
        point->SetParent(nullptr);
        // The billboard goes on the template's label, so that markers copied from it have one too;
        // the test avoids a second one.
        if (engine::Node* label = point->ChildCount() > 0 ? point->GetChild(0) : nullptr)
            if (!label->GetComponent<BillBoard>())
                label->AddComponent<BillBoard>();
        m_TemplateSimPoint = point;
    }

    engine::World& world = GetNode()->GetWorld();
    engine::Node* pathRoot = world.FindRoot(PATH_ROOT_NAME);
    if (!pathRoot)
        pathRoot = world.CreateNode(PATH_ROOT_NAME);
    m_PathRoot = pathRoot;
    // The grid comes before the structures, because their saved cells are turned into positions
    // through it.
    BuildGrid(nodeOf(IC::TERRAIN_MODEL_LOAD_SUCCESS));

    for (const auto& structure : m_Result->simStructureData) {
        if (!structure)
            continue;
        BuildPathObject(structure);
        // CreateMarker fills listPath and listGridCell from the saved cells. A cell outside the
        // grid is logged and skipped, so the path then has fewer points than were saved.
        for (const GridCell& saved : structure->listSavedGridCell) {
            glm::vec3 centre(0.0f);
            if (!m_Grid || !m_Grid->TryGetCellPosition(saved.x, saved.y, centre)) {
                engine::LogError("Position is out of grid!");
                continue;
            }
            // The index form of TryGetCellPosition returns height 0, so the scene's path height is
            // put in here.
            centre.y = m_Result->pathHeight;
            CreateMarker(*structure, centre, (*m_Grid)(saved.x, saved.y));
        }
        // The saved segment lengths are shown as they are; they are not recomputed here.
        WriteDistanceTexts(*structure, structure->listPathLengthSplit);
    }

    SendEvent(QEventID::RefreshParamsStructurePanel, QBody(m_Result));
    engine::MoveGizmo::Of(world).baseScale = 3.0f;
    engine::RuntimeSelection& selection = engine::RuntimeSelection::Of(world);
    // Copies are named after the world time and placed directly behind their originals among the
    // siblings, which makes each the next point of the path.
    selection.onDuplicate = [&world](const std::vector<engine::Node*>& nodes) {
        std::vector<engine::Node*> copies;
        const std::string name = std::to_string(world.Time().Time());
        for (engine::Node* node : nodes) {
            engine::Node* copy = engine::Instantiate(*node, node->GetParent(), false);
            if (!copy)
                continue;
            copy->SetName(name);
            copy->SetLocalPosition(node->GetLocalPosition());
            copy->SetLocalRotation(node->GetLocalRotation());
            copy->SetLocalScale(node->GetLocalScale());
            copy->SetSiblingIndex(node->GetSiblingIndex() + 1);
            copies.push_back(copy);
        }
        engine::RuntimeSelection::Of(world).SetWithUndo(copies, copies);
    };
    selection.onDelete = [&world](const std::vector<engine::Node*>& nodes) {
        for (engine::Node* node : nodes)
            world.Destroy(node);
    };

    // Sent as an event, not assigned, so that whoever listens changes too; this object's own
    // handler stores the state.
    SendEvent(QEventID::ChangeFSMStateSim, QBody(XFSMStateDataSim::Allocate(XFSMStateSim::Roaming, QBody())));
    // All paths start on the hide layer; ChangeSelection takes one back when it is selected.
    const int hide = Layer(LAYER_HIDE, DEFAULT_LAYER_HIDE);
    for (const auto& structure : m_Result->simStructureData)
        if (structure && structure->path.Get() && hide >= 0)
            structure->path.Get()->SetLayer(hide);
    // Set before the event and bInit, because RefreshImmediately and SimAddStructure do nothing
    // until it is true and either call may lead to them.
    m_bInitialized = true;
    SendEvent(QEventID::OnSimStructurePresentInit);
    bInit(true);
}

void SimBuildingPresent::BuildGrid(engine::Node* terrainObj)
{
    m_Grid.reset();
    engine::Terrain* terrain = terrainObj ? terrainObj->GetComponentInChildren<engine::Terrain>(true) : nullptr;
    const std::shared_ptr<engine::TerrainData> data = terrain ? terrain->terrainData() : nullptr;
    if (!data) {
        engine::LogError("Sim terrain data is null!");
        return;
    }
    m_TerrainSize = data->size();
    if (m_Config->gridCellRowCount <= 0 || m_Config->gridCellColumnCount <= 0) {
        engine::LogError("Sim config gridCellRowCount or gridCellColumnCount is invalid! No grid is built.");
        return;
    }
    // The bounds are relative to the terrain's node, so its world position is added to both
    // corners. The row count goes in as the grid's width and so divides the x extent.
    const engine::Bounds bounds = data->LocalBounds();
    const glm::vec3 origin = terrain->GetNode()->GetPosition();
    m_Grid = std::make_unique<GridManager>(
        m_Config->gridCellRowCount, m_Config->gridCellColumnCount, origin + bounds.Min(), origin + bounds.Max());
    // Dragged points land on cell centres, where markers, line and model agree.
    engine::MoveGizmo& gizmo = engine::MoveGizmo::Of(GetNode()->GetWorld());
    // Steps counted from the centre of cell (0, 0) land on centres: with cells of 2 and a start at
    // 0 the stops are 1, 3 and 5.
    gizmo.snapStep = m_Grid->CellSize();
    gizmo.snapOrigin = m_Grid->CellCenter(0, 0, 0.0f);
}

void SimBuildingPresent::BuildPathObject(const std::shared_ptr<QuerySimStructureData>& structure)
{
    engine::Node* pathTemplate = m_TemplateSimPath.Get();
    if (!pathTemplate) {
        engine::LogError("m_TemplateSimPath is null!");
        return;
    }
    // Copied without a parent and set up first; it joins the path root and is switched on only at
    // the end.
    engine::Node* path = engine::Instantiate(*pathTemplate, nullptr, false);
    if (!path)
        return;
    path->SetName(structure->unit_project_tag);
    structure->path = path;
    structure->lineRenderer = path->GetComponent<engine::LineRenderer>();
    ColorLine(*structure);
    // The builder's node is not made a child of the path, so destroying the path does not take it
    // along; SimRemoveStructure and OnClosed dispose of the builder.
    if (engine::Node* builderNode = engine::BuiltinResources::Load(path->GetWorld(), XCrossSectionModelingManager::NAME)) {
        if (auto* builder = builderNode->GetComponent<XCrossSectionModelingManager>()) {
            builder->type = structure->type;
            builder->Initialize(*m_Config, m_Result->globalScale);
            structure->modelingManager = builder;
        }
    }
    path->SetParent(m_PathRoot.Get(), false);
    // CreateMarker adds to these lists as markers are made, so entries left over here would shift
    // the indices against the markers.
    structure->listPath.clear();
    structure->listGridCell = std::vector<GridCell> {};
    structure->listPathLineRenderer.clear();
    structure->listPathTerrain.clear();
    path->SetActive(true);
}

// Adds one point at the working end and keeps the marker's sibling index, listPath and
// listGridCell aligned. Null means that the structure and the cell were left unchanged. Rock
// levels are the caller's business.
engine::Node* SimBuildingPresent::CreateMarker(QuerySimStructureData& structure, const glm::vec3& centre, GridCell& cell)
{
    engine::Node* path = structure.path.Get();
    engine::Node* pointTemplate = m_TemplateSimPoint.Get();
    if (!path || !pointTemplate)
        return nullptr;
    engine::Node* marker = engine::Instantiate(*pointTemplate, path, false);
    if (!marker)
        return nullptr;
    marker->SetName(pointTemplate->GetName());
    marker->SetPosition(centre);
    // Scaled by the configured gridCellSize, not by the grid's computed CellSize; the two can
    // differ.
    marker->SetLocalScale(pointTemplate->GetLocalScale() * m_Config->gridCellSize);
    SetLayerRecursively(marker, Layer(LAYER_PATH, DEFAULT_LAYER_PATH));
    if (m_bInsertAtStart)
        marker->SetSiblingIndex(0);
    marker->SetActive(true);
    // cell refers to the grid's own record, so the mark stays in the grid. It is set before the
    // list copies below are made, so they carry it too.
    cell.cellType = CellType::Tunnel;
    if (!structure.listGridCell)
        structure.listGridCell = std::vector<GridCell> {};
    if (m_bInsertAtStart) {
        structure.listPath.insert(structure.listPath.begin(), centre);
        structure.listGridCell->insert(structure.listGridCell->begin(), cell);
    } else {
        structure.listPath.push_back(centre);
        structure.listGridCell->push_back(cell);
    }
    return marker;
}

void SimBuildingPresent::ColorLine(QuerySimStructureData& structure) const
{
    auto* line = dynamic_cast<engine::LineRenderer*>(structure.lineRenderer.Get());
    if (!line)
        return;
    // Types 1 to 3 pick a colour; any other value is logged and drawn grey.
    const int index = int(structure.type) - 1;
    engine::Color color { 0.5f, 0.5f, 0.5f, 1.0f };
    if (index >= 0 && index < int(COLOR_PATH_TYPE.size()))
        color = COLOR_PATH_TYPE[size_t(index)];
    else
        engine::LogError("Index of color is out of COLOR_PATH_TYPE length! " + std::to_string(index));
    line->SetColor(color);
    if (!line->sharedMaterials.empty() && line->sharedMaterials[0]) {
        // Copied before colouring, because paths come from one template and may share its
        // material; changing it in place would recolour the others.
        auto own = std::make_shared<engine::Material>(*line->sharedMaterials[0]);
        own->SetColor("_Color", color);
        line->sharedMaterials[0] = own;
    }
}

std::string SimBuildingPresent::DistanceText(float distance)
{
    const float rounded = app::GlobalUtility::Round(distance, 1);
    char buffer[32];
    // to_chars writes the shortest text that reads back as the same float, with a point in any
    // locale: 12.5 gives 12.5 and 12.0 gives 12.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, rounded);
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string("0");
}

// Each marker shows the distance from the start of the path: lengths of 10 and 15 give 0, 10 and
// 25. The lengths passed in are already scaled; a segment missing from them is measured between
// its points and scaled here.
void SimBuildingPresent::WriteDistanceTexts(QuerySimStructureData& structure, const std::vector<float>& lengths) const
{
    engine::Node* path = structure.path.Get();
    if (!path)
        return;
    const float scale = m_Result ? m_Result->globalScale : 1.0f;
    float sum = 0.0f;
    for (size_t k = 0; k < path->ChildCount(); ++k) {
        if (k > 0) {
            if (k - 1 < lengths.size())
                sum += lengths[k - 1];
            else if (k < structure.listPath.size())
                sum += glm::distance(structure.listPath[k - 1], structure.listPath[k]) * scale;
        }
        if (engine::ui::Text* text = PileText(path->GetChild(k)))
            text->SetText(DistanceText(sum));
    }
}

// Takes the lengths from listPath, which must be up to date first. With segments of 10 and 15, a
// globalScale of 2 and a startPile of 100, the split becomes 20 and 30, the length 50 and endPile
// 150. An endPile entered through SimEditStructureDetail is overwritten.
void SimBuildingPresent::RecomputeLength(QuerySimStructureData& structure)
{
    const float scale = m_Result ? m_Result->globalScale : 1.0f;
    structure.listPathLengthSplit = app::GlobalUtility::GetPathLengthSplit(structure.listPath);
    float length = 0.0f;
    for (float& segment : structure.listPathLengthSplit) {
        segment *= scale;
        length += segment;
    }
    structure.length = length;
    structure.endPile = structure.startPile + length;
    WriteDistanceTexts(structure, structure.listPathLengthSplit);
}

void SimBuildingPresent::ShowDialog(const std::string& text)
{
    SendEvent(QEventID::ShowDialog, QBody(text));
}

// Returns the first match. SimAddStructure refuses a tag that is already present, so adding
// through it creates no duplicates.
std::shared_ptr<QuerySimStructureData> SimBuildingPresent::FindByTag(const std::string& tag) const
{
    if (!m_Result)
        return nullptr;
    for (const auto& structure : m_Result->simStructureData)
        if (structure && structure->unit_project_tag == tag)
            return structure;
    return nullptr;
}

// Maps a marker's parent to its structure. The null test matters: a structure without a path node
// would otherwise match a null parent.
std::shared_ptr<QuerySimStructureData> SimBuildingPresent::FindByPath(const engine::Node* path) const
{
    if (!m_Result || !path)
        return nullptr;
    for (const auto& structure : m_Result->simStructureData)
        if (structure && structure->path.Get() == path)
            return structure;
    return nullptr;
}

void SimBuildingPresent::ChangeSelection(const std::shared_ptr<QuerySimStructureData>& selection)
{
    // Selecting the same structure again sends no camera event and leaves the layers alone.
    if (selection == m_SelectedData)
        return;
    m_SelectedData = selection;
    // All paths go to the hide layer first, then the selected one is taken back with its markers.
    // Clearing the selection stops after the first step.
    const int hide = Layer(LAYER_HIDE, DEFAULT_LAYER_HIDE);
    if (m_Result)
        for (const auto& structure : m_Result->simStructureData)
            if (structure && structure->path.Get() && hide >= 0)
                structure->path.Get()->SetLayer(hide);
    if (!selection)
        return;
    SetLayerRecursively(selection->path.Get(), Layer(LAYER_PATH, DEFAULT_LAYER_PATH));
    SendEvent(QEventID::SimMoveCameraToStructure, QBody(selection->unit_project_tag));
}

// ---- Events ----

void SimBuildingPresent::ChangeFSMStateSim(int, QMsg* msg)
{
    // A message without state data leaves the state as it is. SimAddPoint and RefreshModels depend
    // on this value.
    if (const auto* data = msg ? msg->Body.As<XFSMStateDataSim>() : nullptr)
        m_CurrentState = data->state;
}

void SimBuildingPresent::SimAddStructure(int, QMsg* msg)
{
    std::shared_ptr<QuerySimStructureData> structure = msg ? msg->Body.Share<QuerySimStructureData>() : nullptr;
    if (ClassExtention::IsNull<QuerySimStructureData>(structure.get()) || !m_bInitialized)
        return;
    // A new structure starts without points; entries the sender left in these lists would have no
    // markers to match.
    structure->listPath.clear();
    structure->listPathLengthSplit.clear();
    structure->listTunnelRockLevel.clear();
    if (int(structure->type) == 0) {
        engine::LogError("SimAddStructure type is invalid! Fixed to tunnel.");
        structure->type = SimStructureType::Tunnel;
    }
    // The tag is the key by which the select and remove events find a structure, so an empty or
    // repeated one is refused before the scene list changes.
    if (structure->unit_project_tag.empty()) {
        engine::LogError("Sim unit project tag is null or empty! Cancel adding action. "
            + std::to_string(structure->unit_project_id));
        return;
    }
    if (FindByTag(structure->unit_project_tag)) {
        engine::LogError("Sim unit project tag is exists! Cancel adding action. " + structure->unit_project_tag);
        return;
    }
    m_Result->simStructureData.push_back(structure);
    BuildPathObject(structure);
    SendEvent(QEventID::RefreshParamsStructurePanel, QBody(m_Result));
}

void SimBuildingPresent::SimRemoveStructure(int, QMsg* msg)
{
    std::shared_ptr<QuerySimStructureData> structure = msg ? msg->Body.Share<QuerySimStructureData>() : nullptr;
    if (ClassExtention::IsNull<QuerySimStructureData>(structure.get()) || !m_Result)
        return;
    auto& list = m_Result->simStructureData;
    // Compared by pointer, not by tag: the message has to carry the very object that is in the
    // scene, as APISimRemoveStructure does.
    auto it = std::find(list.begin(), list.end(), structure);
    if (it == list.end())
        return;
    // Both selections are let go before the path is destroyed, so that neither keeps pointing at
    // it or its markers.
    if (structure == m_SelectedData)
        ChangeSelection(nullptr);
    ClearObjectSelection();
    if (engine::Node* path = structure->path.Get(); path && path->GetParent() == m_PathRoot.Get())
        path->GetWorld().Destroy(path);
    // The local shared pointer keeps the structure alive for the builder's disposal. The erase has
    // to precede the refresh, or lines and joins would still include the structure.
    list.erase(it);
    if (XCrossSectionModelingManager* builder = Builder(*structure))
        builder->Dispose();
    RefreshImmediately();
    SendEvent(QEventID::RefreshParamsStructurePanel, QBody(m_Result));
}

void SimBuildingPresent::SimChangeStructureType(int, QMsg* msg)
{
    if (!m_SelectedData) {
        ShowDialog(NEED_SELECTION);
        return;
    }
    const int* type = msg ? msg->Body.As<int>() : nullptr;
    if (ClassExtention::IsNull<int>(type))
        return;
    // The refresh recolours the line, recomputes the height profile and, where BuiltType no longer
    // matches, takes the full model path in RefreshModels.
    m_SelectedData->type = SimStructureType(*type);
    RefreshImmediately();
}

void SimBuildingPresent::SimEditStructureDetail(int, QMsg* msg)
{
    if (!m_SelectedData) {
        ShowDialog(NEED_SELECTION);
        return;
    }
    const auto* body = msg ? msg->Body.As<QuerySimStructureData>() : nullptr;
    if (ClassExtention::IsNull<QuerySimStructureData>(body))
        return;
    // Only these details are taken over; tag, points and length stay as they are. The endPile set
    // here lasts until RecomputeLength next runs for the structure.
    m_SelectedData->unit_project_name = body->unit_project_name;
    m_SelectedData->type = body->type;
    m_SelectedData->subType = body->subType;
    m_SelectedData->startPile = body->startPile;
    m_SelectedData->endPile = body->endPile;
    RefreshImmediately();
    SendEvent(QEventID::RefreshParamsStructurePanel, QBody(m_Result));
    SendEvent(QEventID::SimSaveScene);
}

void SimBuildingPresent::APISimSelectStructure(int, QMsg* msg)
{
    if (!m_Result)
        return;
    std::shared_ptr<QuerySimStructureData> body = msg ? msg->Body.Share<QuerySimStructureData>() : nullptr;
    if (!body) {
        ChangeSelection(nullptr);
        return;
    }
    // The body only supplies the tag. The scene's own object is selected, because later edits must
    // reach the shared data.
    std::shared_ptr<QuerySimStructureData> found = FindByTag(body->unit_project_tag);
    if (!found) {
        engine::LogError("QuerySimStructureData is not found in scene config! New data has been created and saved! "
            + body->unit_project_tag);
        // Added through the event, so the checks in SimAddStructure apply. The new structure has
        // no points yet and is not selected.
        SendEvent(QEventID::SimAddStructure, QBody(body));
        SendEvent(QEventID::SimSaveScene);
        ChangeSelection(nullptr);
        return;
    }
    ChangeSelection(found);
}

void SimBuildingPresent::APISimRemoveStructure(int, QMsg* msg)
{
    const std::string* tag = msg ? msg->Body.As<std::string>() : nullptr;
    if (ClassExtention::IsNull<std::string>(tag))
        return;
    std::shared_ptr<QuerySimStructureData> found = FindByTag(*tag);
    if (!found) {
        engine::LogError("APISimRemoveStructure can not find tag! " + *tag);
        return;
    }
    SendEvent(QEventID::SimRemoveStructure, QBody(found));
}

void SimBuildingPresent::APISetCurrentTunnelRockLevel(int, QMsg* msg)
{
    // Applies to points added from now on; those already placed keep their level.
    if (const int* level = msg ? msg->Body.As<int>() : nullptr)
        m_CurrentTunnelRockLevel = *level;
}

void SimBuildingPresent::RefreshColliderObjPosition(int, QMsg* msg)
{
    if (!m_Result)
        return;
    const float* ratio = msg ? msg->Body.As<float>() : nullptr;
    if (ClassExtention::IsNull<float>(ratio))
        return;
    // The bar's ratio times the terrain height: 0.25 of 120 puts the markers at 30. The value is
    // also kept as pathHeight, which Open uses when it places saved cells.
    const float height = *ratio * TerrainHeight();
    for (const auto& structure : m_Result->simStructureData)
        if (engine::Node* path = structure ? structure->path.Get() : nullptr)
            for (engine::Node* marker : path->Children()) {
                // The markers themselves are moved, because the refresh reads the heights back
                // from them.
                glm::vec3 position = marker->GetPosition();
                position.y = height;
                marker->SetPosition(position);
            }
    m_Result->pathHeight = height;
    RefreshImmediately();
}

void SimBuildingPresent::SimAddPoint(int, QMsg* msg)
{
    if (m_CurrentState != XFSMStateSim::AddPath)
        return;
    if (!m_SelectedData) {
        ShowDialog(NEED_SELECTION);
        return;
    }
    const glm::vec3* tapped = msg ? msg->Body.As<glm::vec3>() : nullptr;
    if (ClassExtention::IsNull<glm::vec3>(tapped))
        return;
    int x = 0, y = 0;
    glm::vec3 centre(0.0f);
    // This form keeps the tapped height, so the marker stands over the cell's centre at the height
    // of the tap.
    if (!m_Grid || !m_Grid->TryGetCellPosition(*tapped, x, y, centre)) {
        engine::LogError("Position is out of grid!");
        return;
    }
    QuerySimStructureData& structure = *m_SelectedData;
    // Only the structure's own cells are compared. Two structures may share a cell, and must do so
    // at their ends for UpdateJoins to connect them.
    if (structure.listGridCell)
        for (const GridCell& cell : *structure.listGridCell)
            if (cell.x == x && cell.y == y) {
                SendEvent(QEventID::ShowMessage, QBody(std::string(POINT_OVERLAP)));
                return;
            }
    if (!CreateMarker(structure, centre, (*m_Grid)(x, y)))
        return;
    RecomputeLength(structure);
    auto& levels = structure.listTunnelRockLevel;
    // Inserted at the same end as the marker, so that level k belongs to marker k.
    levels.insert(m_bInsertAtStart ? levels.begin() : levels.end(), m_CurrentTunnelRockLevel);
    RefreshImmediately();
}

void SimBuildingPresent::SimEditPoints(int, QMsg* msg)
{
    const auto* moved = msg ? msg->Body.As<SimSelectedObjects>() : nullptr;
    if (!moved || moved->empty() || !m_Grid)
        return;
    // Markers are grouped by path so that each structure is handled once. The vector keeps the
    // order of arrival, which a map keyed by pointers does not.
    std::map<engine::Node*, std::vector<engine::Node*>> groups;
    std::vector<engine::Node*> order;
    for (const auto& handle : *moved)
        if (engine::Node* node = handle.Get(); node && node->GetParent()) {
            auto [it, fresh] = groups.try_emplace(node->GetParent());
            if (fresh)
                order.push_back(node->GetParent());
            it->second.push_back(node);
        }
    bool any = false;
    for (engine::Node* parent : order) {
        std::shared_ptr<QuerySimStructureData> structure = FindByPath(parent);
        if (!structure)
            continue;
        any = true;
        if (!structure->listGridCell)
            continue;
        for (engine::Node* child : groups[parent]) {
            const size_t index = child->GetSiblingIndex();
            int x = 0, y = 0;
            // A marker over the grid updates its cell. One outside leaves the last valid cell in
            // place, and UpdatePoints uses that cell to bring the marker back.
            if (index < structure->listGridCell->size() && m_Grid->TryGetCellIndex(child->GetPosition(), x, y))
                (*structure->listGridCell)[index] = (*m_Grid)(x, y);
        }
    }
    if (!any)
        return;
    RefreshImmediately();
    // A finished drag brings lengths, chainage and texts up to the moved points.
    if (engine::Node* node = GetNode(); node && !engine::MoveGizmo::Of(node->GetWorld()).IsDragging())
        for (engine::Node* parent : order)
            if (std::shared_ptr<QuerySimStructureData> structure = FindByPath(parent))
                RecomputeLength(*structure);
}

void SimBuildingPresent::SimRemovePoints(int, QMsg*)
{
    engine::World& world = GetNode()->GetWorld();
    engine::RuntimeSelection& selection = engine::RuntimeSelection::Of(world);
    // A copy, because the selection is cleared below before these nodes are used.
    const std::vector<engine::Node*> selected = selection.Selected();
    if (selected.empty()) {
        engine::LogError("No path points selected!");
        return;
    }
    selection.Clear();
    // Only point markers of structures go; their rock levels go with them.
    std::map<QuerySimStructureData*, std::vector<size_t>> removed;
    std::vector<engine::Node*> doomed;
    for (engine::Node* node : selected) {
        std::shared_ptr<QuerySimStructureData> structure = FindByPath(node->GetParent());
        if (!structure)
            continue;
        // Sibling indices are read for all nodes before any is destroyed, because each removal
        // shifts the ones behind it.
        removed[structure.get()].push_back(node->GetSiblingIndex());
        doomed.push_back(node);
    }
    for (auto& [structure, indices] : removed) {
        // Sorts highest first. For indices 1 and 3, erasing 1 first would move entry 3 to 2, and
        // the wrong level would go.
        std::sort(indices.rbegin(), indices.rend());
        for (size_t index : indices)
            if (index < structure->listTunnelRockLevel.size())
                structure->listTunnelRockLevel.erase(structure->listTunnelRockLevel.begin() + std::ptrdiff_t(index));
    }
    // Destroyed at once, because the refresh below reads the remaining children.
    for (engine::Node* node : doomed)
        world.DestroyImmediate(node);
    RefreshImmediately();
    // Comes after the refresh, since it is UpdatePoints that shortens listPath to the markers
    // left.
    if (m_Result)
        for (const auto& structure : m_Result->simStructureData)
            if (structure)
                RecomputeLength(*structure);
}

void SimBuildingPresent::APISimPathPointOperationDirection(int, QMsg* msg)
{
    // 0 makes the start of the path the working end, any other number its far end. Adding points
    // and removing the last one both follow it.
    if (const int* direction = msg ? msg->Body.As<int>() : nullptr)
        m_bInsertAtStart = *direction == 0;
}

void SimBuildingPresent::APISimRemoveLastPoint(int, QMsg*)
{
    if (!m_SelectedData) {
        ShowDialog(NEED_SELECTION);
        return;
    }
    QuerySimStructureData& structure = *m_SelectedData;
    engine::Node* path = structure.path.Get();
    if (!path || path->ChildCount() == 0)
        return;
    ClearObjectSelection();
    auto& levels = structure.listTunnelRockLevel;
    // The point to go is the one at the working end: with four markers, index 0 when inserting at
    // the start and 3 otherwise.
    size_t index = 0;
    if (m_bInsertAtStart) {
        if (!levels.empty())
            levels.erase(levels.begin());
    } else {
        index = path->ChildCount() - 1;
        if (!levels.empty())
            levels.pop_back();
    }
    // The lists are cut by hand, because RecomputeLength runs before the refresh that would
    // rebuild them.
    if (index < structure.listPath.size())
        structure.listPath.erase(structure.listPath.begin() + std::ptrdiff_t(index));
    if (structure.listGridCell && index < structure.listGridCell->size())
        structure.listGridCell->erase(structure.listGridCell->begin() + std::ptrdiff_t(index));
    path->GetWorld().DestroyImmediate(path->GetChild(index));
    structure.isReachLength = false;
    RecomputeLength(structure);
    RefreshImmediately();
}

// ---- Refresh pass ----

void SimBuildingPresent::OnEnabled()
{
    RefreshImmediately();
}

void SimBuildingPresent::RefreshImmediately()
{
    // Handlers may call this at any time; until Open has finished, or once the root is gone, it
    // does nothing.
    if (!m_bInitialized || !m_PathRoot.Get() || !m_Result)
        return;
    // The order matters: the path pass brings points and profiles up to date, the event hands them
    // to its listeners, and the models follow last.
    RefreshPath();
    SendEvent(QEventID::SimUpdateAdaptiveTerrain, QBody(m_Result));
    RefreshModels();
}

int SimBuildingPresent::SegmentSplit() const
{
    // A configured value below 1 is replaced by the default, so a 0 from the config cannot reach
    // the division in UpdateLine.
    return m_Config && m_Config->maxSegmentSplit >= 1 ? m_Config->maxSegmentSplit
                                                      : XCrossSectionModelingManager::DEFAULT_SEGMENT_SPLIT;
}

// Rebuilds both lists from the markers, which are the leading copy of the points. Without a path
// node or a grid both lists end up empty.
void SimBuildingPresent::UpdatePoints(QuerySimStructureData& structure)
{
    std::vector<glm::vec3> points;
    std::vector<GridCell> cells;
    const std::vector<GridCell> before = structure.listGridCell.value_or(std::vector<GridCell> {});
    size_t childIndex = 0;
    engine::Node* path = structure.path.Get();
    if (path && m_Grid)
        for (engine::Node* marker : path->Children()) {
            // Counted before the active test, so that index stays the marker's sibling index even
            // behind an inactive one.
            const size_t index = childIndex++;
            if (!marker->ActiveSelf())
                continue;
            int x = 0, y = 0;
            glm::vec3 centre(0.0f);
            if (!m_Grid->TryGetCellPosition(marker->GetPosition(), x, y, centre)) {
                // A marker dragged off the grid goes back to the cell it stood on.
                if (index >= before.size() || !m_Grid->Contains(before[index].x, before[index].y))
                    continue;
                x = before[index].x;
                y = before[index].y;
                centre = m_Grid->CellCenter(x, y, marker->GetPosition().y);
                marker->SetPosition(centre);
            }
            cells.push_back((*m_Grid)(x, y));
            // The cell's centre is stored, not the marker's own place, so the line keeps to
            // centres while a marker is between them. The height is the marker's.
            points.push_back(centre);
        }
    structure.listPath = std::move(points);
    structure.listGridCell = std::move(cells);
}

// Returns the points with their heights shifted by h times a ratio that depends on the share of
// the length covered. A plain tunnel between two points 100 apart gets an h0 of 50; with a smaller
// heightOffsetTunnel and a terrain height of 120, its middle is raised by 25.
std::vector<glm::vec3> SimBuildingPresent::TerrainProfile(
    const std::vector<glm::vec3>& points, const QuerySimStructureData& structure, float h0) const
{
    if (points.size() < 2)
        return points;
    std::vector<glm::vec3> profile;
    std::vector<float> lengths;
    // Except for subType 3 tunnels, the sine is 0 at both ends, so two points alone would show no
    // shift; a middle point is put in to carry it.
    if (points.size() == 2) {
        const glm::vec3 mid = (points[0] + points[1]) / 2.0f;
        profile = { points[0], mid, points[1] };
        lengths = { glm::distance(points[0], mid), glm::distance(mid, points[1]) };
    } else {
        profile = points;
        lengths = app::GlobalUtility::GetPathLengthSplit(points);
    }
    // For a tunnel h0 is a lower bound beside the configured offset; a bridge ignores it and takes
    // its configured offset as it is.
    float h = h0;
    if (structure.type == SimStructureType::Bridge)
        h = m_Config ? m_Config->heightOffsetBridge : 0.0f;
    else if (structure.type == SimStructureType::Tunnel)
        h = std::max(m_Config ? m_Config->heightOffsetTunnel : 0.0f, h0);
    float total = 0.0f;
    for (float length : lengths)
        total += length;
    float before = 0.0f;
    for (size_t k = 0; k < profile.size(); ++k) {
        if (k > 0)
            before += lengths[k - 1];
        // Points that all lie on one spot give a total of 0; t is then 0 and nothing is divided.
        const float t = total > 0.0f ? before / total : 0.0f;
        profile[k].y += h * GetHeightOffsetRatio(t, structure, h);
    }
    return profile;
}

// Gives the share of the offset at t, from 0 to 1 along the path. A bridge goes to -0.5 in the
// middle and a tunnel to 0.5, while a tunnel of subType 3 keeps rising and reaches 0.5 at its end.
// Other types stay flat.
float SimBuildingPresent::GetHeightOffsetRatio(float t, const QuerySimStructureData& structure, float heightOffset) const
{
    switch (structure.type) {
    case SimStructureType::Bridge:
        return -0.5f * std::sin(PI * t);
    case SimStructureType::Tunnel: {
        float ratio = structure.subType == 3 ? 0.5f * std::sin(PI * t / 2.0f) : 0.5f * std::sin(PI * t);
        if (heightOffset != 0.0f) {
            // Limits the shift to half the terrain height: with an offset of 50 and a height of
            // 30, cap is 0.6, the ratio at most 0.3 and the shift at most 15.
            const float cap = TerrainHeight() / heightOffset;
            if (cap < 1.0f)
                ratio *= cap;
        }
        return ratio;
    }
    default:
        return 0.0f;
    }
}

// Finds the profile height of the nearest tunnel that is not of subType 3, at the place where this
// path ends. Those tunnels need their listPathTerrain filled first, which is why RefreshPath
// handles branches second. Without such a tunnel the result is 0.
float SimBuildingPresent::BranchEndHeight(const QuerySimStructureData& branch) const
{
    if (branch.listPath.empty() || !m_Result)
        return 0.0f;
    const glm::vec3 end = branch.listPath.back();
    const std::vector<glm::vec3>* best = nullptr;
    size_t bestIndex = 0;
    float bestDistance = std::numeric_limits<float>::max();
    for (const auto& other : m_Result->simStructureData) {
        if (!other || other.get() == &branch || other->type != SimStructureType::Tunnel || other->subType == 3
            || other->listPathTerrain.empty())
            continue;
        for (size_t k = 0; k < other->listPathTerrain.size(); ++k) {
            // The nearest profile point only narrows the search to the one or two segments that
            // meet there; the height is then interpolated on them.
            const float d = HorizontalSqr(other->listPathTerrain[k], end);
            if (d < bestDistance) {
                bestDistance = d;
                best = &other->listPathTerrain;
                bestIndex = k;
            }
        }
    }
    if (!best)
        return 0.0f;
    const std::vector<glm::vec3>& line = *best;
    // Drops the end point onto the segment from a to b in the horizontal plane and interpolates
    // the height there. With a at x 0 and height 10, b at x 10 and height 20, both at z 0, and the
    // end at x 4, z 3: along is 40, dd 100, the ratio 0.4, the height 14 and distance 9.
    auto heightOn = [&end](const glm::vec3& a, const glm::vec3& b, float& distance) {
        float ratio = 0.0f;
        const glm::vec2 p(end.x, end.z), p1(a.x, a.z), p2(b.x, b.z);
        const glm::vec2 d = p2 - p1;
        const float dd = glm::dot(d, d);
        const float along = glm::dot(d, p - p1);
        // If a and b share one spot, dd and along are both 0, so the height is a's. The clamp
        // keeps a point beyond the segment at the nearer tip.
        ratio = std::clamp(dd != 0.0f ? along / dd : along, 0.0f, 1.0f);
        const glm::vec2 off = p - (p1 + ratio * d);
        distance = glm::dot(off, off);
        return a.y + (b.y - a.y) * ratio;
    };
    float unused = 0.0f;
    if (line.size() == 1)
        return line[0].y;
    if (bestIndex == 0)
        return heightOn(line[0], line[1], unused);
    if (bestIndex + 1 == line.size())
        return heightOn(line[bestIndex - 1], line[bestIndex], unused);
    float before = 0.0f, after = 0.0f;
    const float hBefore = heightOn(line[bestIndex - 1], line[bestIndex], before);
    const float hAfter = heightOn(line[bestIndex], line[bestIndex + 1], after);
    // The closer segment decides; a tie goes to the later one.
    return before < after ? hBefore : hAfter;
}

void SimBuildingPresent::UpdateJoins()
{
    auto& list = m_Result->simStructureData;
    // Old links go first, so a structure whose end was moved away from a join does not keep it.
    for (const auto& structure : list)
        if (structure) {
            structure->prev.reset();
            structure->next.reset();
        }
    auto cellsOf = [](const QuerySimStructureData& s) -> const std::vector<GridCell>* {
        return s.listGridCell && s.listGridCell->size() >= 2 ? &*s.listGridCell : nullptr;
    };
    for (const auto& a : list) {
        const std::vector<GridCell>* ac = a ? cellsOf(*a) : nullptr;
        if (!ac)
            continue;
        for (const auto& b : list) {
            const std::vector<GridCell>* bc = b ? cellsOf(*b) : nullptr;
            if (!bc)
                continue;
            // Structures join where one ends in the cell in which the other starts; two starts or
            // two ends in a cell are not linked. If several match, the last in the list wins. a
            // also meets itself here, so a path closed on one cell is its own neighbour.
            if (ac->front() == bc->back()) {
                b->next = a;
                a->prev = b;
            }
            if (ac->back() == bc->front()) {
                a->next = b;
                b->prev = a;
            }
        }
    }
}

// Adds one point before and one after the path, n + 2 in all. At a join it is the neighbour's
// point next to the shared cell, so both sides of the join are shaped by the same points. At a
// free end the second point is mirrored: 0 and 10 give -10.
void SimBuildingPresent::UpdateControl(QuerySimStructureData& structure)
{
    const auto& p = structure.listPath;
    // An older control list stays in place here; UpdateLine does not read it for fewer than two
    // points.
    if (p.size() < 2)
        return;
    const size_t n = p.size();
    std::vector<glm::vec3> control;
    control.reserve(n + 2);
    std::shared_ptr<QuerySimStructureData> prev = structure.prev.lock();
    std::shared_ptr<QuerySimStructureData> next = structure.next.lock();
    control.push_back(prev && prev->listPath.size() > 1 ? prev->listPath[prev->listPath.size() - 2] : 2.0f * p[0] - p[1]);
    control.insert(control.end(), p.begin(), p.end());
    control.push_back(next && next->listPath.size() > 1 ? next->listPath[1] : 2.0f * p[n - 1] - p[n - 2]);
    structure.listPathControl = std::move(control);
}

void SimBuildingPresent::UpdateLine(QuerySimStructureData& structure)
{
    ColorLine(structure);
    auto* line = dynamic_cast<engine::LineRenderer*>(structure.lineRenderer.Get());
    const size_t n = structure.listPath.size();
    // One point or none cannot be smoothed: the line gets the raw points and the sample list is
    // emptied.
    if (n < 2) {
        structure.listPathLineRenderer.clear();
        if (line) {
            line->positions.resize(n);
            for (size_t i = 0; i < n; ++i)
                line->positions[i] = structure.listPath[i];
        }
        return;
    }
    const int samples = int(n) * SegmentSplit();
    structure.listPathLineRenderer.clear();
    structure.listPathLineRenderer.reserve(size_t(samples) + 1);
    // Both ends are included: 3 points with a split of 10 give 30 steps and 31 samples.
    // UpdateControl must have run first, since the curve is taken from its list.
    for (int j = 0; j <= samples; ++j)
        structure.listPathLineRenderer.push_back(
            DynamicModelLibrary::LerpSmoothPath(structure.listPathControl, float(j) / float(samples)));
    if (line)
        line->SetPositions(structure.listPathLineRenderer);
}

// Works in passes over the whole list, because a structure can need results from others: branches
// need the profiles of other tunnels, joins need all cell lists, and control points need the joins
// and the neighbours' points.
void SimBuildingPresent::RefreshPath()
{
    if (!m_Result)
        return;
    auto& list = m_Result->simStructureData;
    for (const auto& structure : list) {
        if (!structure)
            continue;
        UpdatePoints(*structure);
        if (structure->type == SimStructureType::Tunnel && structure->subType == 3)
            continue;
        const auto& p = structure->listPath;
        // Half the straight distance between the two ends, not half the length along the path.
        const float h0 = p.size() < 2 ? 0.0f : glm::distance(p.front(), p.back()) / 2.0f;
        structure->listPathTerrain = TerrainProfile(p, *structure, h0);
    }
    // Tunnels of subType 3 come second, when the profiles that BranchEndHeight searches are
    // complete.
    for (const auto& structure : list)
        if (structure && structure->type == SimStructureType::Tunnel && structure->subType == 3)
            structure->listPathTerrain
                = TerrainProfile(structure->listPath, *structure, BranchEndHeight(*structure) + 20.0f);
    UpdateJoins();
    for (const auto& structure : list)
        if (structure)
            UpdateControl(*structure);
    for (const auto& structure : list)
        if (structure)
            UpdateLine(*structure);
}

void SimBuildingPresent::RefreshModels()
{
    for (const auto& structure : m_Result->simStructureData) {
        XCrossSectionModelingManager* builder = structure ? Builder(*structure) : nullptr;
        if (!builder)
            continue;
        engine::Node* path = structure->path.Get();
        // With fewer than two markers there is nothing to span: the mesh is cleared, but the
        // builder stays for points added later.
        if (!path || path->ChildCount() < 2) {
            builder->ClearMesh();
            continue;
        }
        // Puts the markers' own positions in place of the cell centres from UpdatePoints. The line
        // has been set by now, so this reaches the builder and later readers of listPath.
        structure->listPath.clear();
        for (engine::Node* marker : path->Children())
            structure->listPath.push_back(marker->GetPosition());
        const int count = int(structure->listPath.size());
        // RefreshMesh is used only while points are being edited and the point count, the built
        // type and the kept state all still fit. Anything else, such as an added point, takes the
        // full Refresh and records the new count.
        if (m_CurrentState == XFSMStateSim::EditPath && structure->lastPathCount == count
            && builder->BuiltType() == structure->type && builder->Kept()) {
            builder->RefreshMesh(*structure);
        } else {
            structure->lastPathCount = count;
            builder->Refresh(*structure);
        }
    }
}

void SimBuildingPresent::OnClosed()
{
    // Handlers go first, so that no event reaches them while the rest is being taken down.
    UnRegisterEvent<&SimBuildingPresent::ChangeFSMStateSim>(QEventID::ChangeFSMStateSim);
    UnRegisterEvent<&SimBuildingPresent::SimAddStructure>(QEventID::SimAddStructure);
    UnRegisterEvent<&SimBuildingPresent::SimRemoveStructure>(QEventID::SimRemoveStructure);
    UnRegisterEvent<&SimBuildingPresent::SimChangeStructureType>(QEventID::SimChangeStructureType);
    UnRegisterEvent<&SimBuildingPresent::SimEditStructureDetail>(QEventID::SimEditStructureDetail);
    UnRegisterEvent<&SimBuildingPresent::APISimSelectStructure>(QEventID::APISimSelectStructure);
    UnRegisterEvent<&SimBuildingPresent::APISimRemoveStructure>(QEventID::APISimRemoveStructure);
    UnRegisterEvent<&SimBuildingPresent::APISetCurrentTunnelRockLevel>(QEventID::APISetCurrentTunnelRockLevel);
    UnRegisterEvent<&SimBuildingPresent::RefreshColliderObjPosition>(QEventID::RefreshColliderObjPosition);
    UnRegisterEvent<&SimBuildingPresent::SimAddPoint>(QEventID::SimAddPoint);
    UnRegisterEvent<&SimBuildingPresent::SimEditPoints>(QEventID::SimEditPoints);
    UnRegisterEvent<&SimBuildingPresent::SimRemovePoints>(QEventID::SimRemovePoints);
    UnRegisterEvent<&SimBuildingPresent::APISimPathPointOperationDirection>(
        QEventID::APISimPathPointOperationDirection);
    UnRegisterEvent<&SimBuildingPresent::APISimRemoveLastPoint>(QEventID::APISimRemoveLastPoint);
    // Open detached both templates, so they do not go away with a parent node and are destroyed
    // here.
    if (engine::Node* pathTemplate = m_TemplateSimPath.Get())
        pathTemplate->GetWorld().Destroy(pathTemplate);
    if (engine::Node* pointTemplate = m_TemplateSimPoint.Get())
        pointTemplate->GetWorld().Destroy(pointTemplate);
    if (m_Result)
        for (const auto& structure : m_Result->simStructureData)
            if (XCrossSectionModelingManager* builder = structure ? Builder(*structure) : nullptr)
                builder->Dispose();
    if (GetNode()) {
        engine::RuntimeSelection& selection = engine::RuntimeSelection::Of(GetNode()->GetWorld());
        // Both callbacks hold a reference to the world and would otherwise stay installed after
        // this object has closed.
        selection.onDuplicate = nullptr;
        selection.onDelete = nullptr;
    }
    m_SelectedData.reset();
    m_Grid.reset();
    // Turns RefreshImmediately off and lets Open run again.
    m_bInitialized = false;
}
