// The structures present and the terrain present on a small stepped world: a flat 100 x 100
// terrain at height 10 (resolution 101), a 10 x 10 grid of 10-unit cells, the path template in code.

#include "sim/SimBuildingPresent.h"
#include "sim/SimClasses.h"
#include "sim/SimManager.h"
#include "sim/SimSelectedObjects.h"
#include "sim/SimStaticTerrainPresent.h"
#include "sim/XCrossSectionModelingManager.h"

#include "modelgen/DynamicModelLibrary.h"

#include "app/InternalConditionType.h"

#include "framework/Keystone.h"
#include "framework/QMsgCenter.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/editing/MoveGizmo.h"
#include "engine/editing/RuntimeSelection.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainData.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>

using IC = InternalConditionType;
using engine::LogType;

namespace {

// Sits two units above the template ground, which is at 10, so a height of 12 read back from the
// ground can be told from untouched terrain.
constexpr float kPathHeight = 12.0f;

// Builds a world with both presents and records what they report. Opening hands config and result
// to the presents, so a test that needs other settings or saved structures must change them before
// it calls Open. Tests keep their own shared pointers to the structures, so they can look at the
// same objects the presents work on.
struct SimPathsFixture : ::testing::Test {
    engine::World world;
    engine::LogCapture log;
    SimBuildingPresent* paths = nullptr;
    SimStaticTerrainPresent* terrain = nullptr;
    std::shared_ptr<SimConfig> config = std::make_shared<SimConfig>();
    std::shared_ptr<QuerySimStructureResult> result = std::make_shared<QuerySimStructureResult>();
    engine::Node* terrainObj = nullptr;
    std::vector<int> events;
    std::vector<std::string> messages;

    void SetUp() override
    {
        RegisterSimClasses();
        Keystone::Instance()->CreateManager<SimManager>();
        config->maxSegmentSplit = 4;
        // Not the cell size the tests work with: the first test expects 10, which is the 100-unit
        // terrain divided by 10 cells.
        config->gridCellSize = 2.0f;
        config->gridCellRowCount = 10;
        config->gridCellColumnCount = 10;
        config->heightOffsetBridge = 4.0f;
        config->heightOffsetTunnel = 6.0f;
        config->heightOffsetTerrain = 0.0f;
        config->maxRangeOffsetStep = 50.0f;
        config->arrayDZAssets = { "BridgePier" };
        result->globalScale = 1.0f;
        result->pathHeight = kPathHeight;
        result->maxRangeSqr = 100.0f;
        result->simBuildingData.emplace();
        // The handler keeps the number of each event and, where the body is a string, its text.
        // messages.back() is therefore the last text from any of these ids, and a test that reads
        // it relies on no later text having arrived.
        for (int id : { 19009, 19010, 19013, 19030, 19031, 19039, 19045, 19046, 19048 })
            QMsgCenter::Instance()->RegisterEvent(id, OnEvent::Make(this, std::to_string(id), [this](int eventId, QMsg* msg) {
                events.push_back(eventId);
                if (const std::string* text = msg->Body.As<std::string>())
                    messages.push_back(*text);
            }));
    }

    // Returns the root, not the node with the Terrain component, which is one level down. The
    // presents get the root and have to reach the component below it.
    engine::Node* MakeTerrain()
    {
        engine::Node* root = world.CreateNode("SimTerrain");
        engine::Node* node = world.CreateNode("Terrain", root);
        auto* t = node->AddComponent<engine::Terrain>();
        auto data = std::make_shared<engine::TerrainData>(101, glm::vec3(100.0f, 40.0f, 100.0f));
        // Heights are fractions of the vertical size: 0.25 of 40 gives ground at 10. With 101
        // samples across 100 units there is one sample per unit, so a sample index equals a world
        // coordinate.
        data->SetHeights(0, 0, 101, 101, std::vector<float>(101 * 101, 0.25f));
        t->SetTerrainData(data);
        return root;
    }

    // The node names and their nesting matter, because TextOf looks up Label/Canvas/Text_Pile
    // below a marker. The point is scaled to 0.5 so that the opening test can tell a marker set to
    // scale 1 from a plain copy of the template.
    engine::Node* MakePathTemplate()
    {
        engine::Node* root = world.CreateNode("SimPathTemplate");
        root->AddComponent<engine::LineRenderer>();
        engine::Node* point = world.CreateNode("Point", root);
        point->SetLocalScale(glm::vec3(0.5f));
        engine::Node* label = world.CreateNode("Label", point);
        engine::Node* canvas = world.CreateNode("Canvas", label);
        world.CreateNode("Text_Pile", canvas)->AddComponent<engine::ui::Text>();
        return root;
    }

    // Fills in what a saved record would carry. The cells go in as saved cells; path points,
    // markers and lengths stay empty until a present works them out.
    std::shared_ptr<QuerySimStructureData> Structure(const std::string& tag, SimStructureType type,
        std::vector<GridCell> cells = {}, std::string extension = {}, int subType = 0)
    {
        auto s = std::make_shared<QuerySimStructureData>();
        s->unit_project_tag = tag;
        s->type = type;
        s->subType = subType;
        s->listSavedGridCell = std::move(cells);
        s->extensionParams = std::move(extension);
        return s;
    }

    // Opens both presents; the structures present first, as in the sample view.
    void Open()
    {
        terrainObj = MakeTerrain();
        engine::Node* host = world.CreateNode("Presents");
        paths = host->AddComponent<SimBuildingPresent>();
        terrain = host->AddComponent<SimStaticTerrainPresent>();
        paths->ManagerId(19000);
        terrain->ManagerId(19000);
        // Both presents are initialised before any condition arrives. The loop then gives each one
        // the config, the terrain and the scene data in that order.
        paths->InitViewModulePresent({});
        terrain->InitViewModulePresent({});
        const QBody node { engine::Handle<engine::Node>(terrainObj) };
        for (QViewModulePresentBase* present : { static_cast<QViewModulePresentBase*>(paths),
                 static_cast<QViewModulePresentBase*>(terrain) }) {
            present->OnInternalConditionFinished(IC::BIM_CONFIG_LOADED, true, QBody(config));
            present->OnInternalConditionFinished(IC::TERRAIN_MODEL_LOAD_SUCCESS, true, node);
            present->OnInternalConditionFinished(IC::SIM_SCENE_DATA_LOADED, true, QBody(result));
        }
        // The path template comes last for the structures present, after the scene data, so the
        // saved structures are already known when their markers can be made. The terrain present
        // gets its own closing condition instead.
        paths->OnInternalConditionFinished(
            IC::SIM_TEMPLATE_PATH_LOADED, true, QBody(engine::Handle<engine::Node>(MakePathTemplate())));
        terrain->OnInternalConditionFinished(IC::GIS_BUILDINGS_STEP_DEFINE, true);
        world.Step(1.0f / 30.0f);
    }

    void Send(QEventID id, QBody body = {}) { QMsgCenter::Instance()->SendEvent(id, std::move(body), 0); }
    void Mode(XFSMStateSim state) { Send(QEventID::ChangeFSMStateSim, QBody(XFSMStateDataSim::Allocate(state, QBody()))); }
    // Hands back the record it sent, so a test can create, add and keep a structure in one
    // expression. The record comes back even when the add is refused.
    std::shared_ptr<QuerySimStructureData> Add(std::shared_ptr<QuerySimStructureData> s)
    {
        Send(QEventID::SimAddStructure, QBody(s));
        return s;
    }
    // Selecting a record whose tag is not in the scene adds it and leaves nothing selected, so
    // tests call Add first when they need a selection.
    void Select(const std::shared_ptr<QuerySimStructureData>& s) { Send(QEventID::APISimSelectStructure, QBody(s)); }
    // A tap at the centre of cell (x, y).
    void Tap(int x, int y) { Send(QEventID::SimAddPoint, QBody(glm::vec3(x * 10 + 5, kPathHeight, y * 10 + 5))); }
    // Child i of the path node is the marker of point i, so the order of the children has to
    // follow the order of the points, also when a point is put in front.
    engine::Node* Marker(const QuerySimStructureData& s, size_t i) const { return s.path.Get()->GetChild(i); }
    std::string TextOf(const QuerySimStructureData& s, size_t i) const
    {
        return Marker(s, i)->Find("Label/Canvas/Text_Pile")->GetComponent<engine::ui::Text>()->text();
    }
    static XCrossSectionModelingManager& Builder(const QuerySimStructureData& s)
    {
        return *SimBuildingPresent::Builder(s);
    }
    // Column runs along x and row along z. The stored fraction is multiplied by the terrain's
    // height of 40 to get world units.
    float Ground(int column, int row) const
    {
        return terrain->AdaptedTerrainData()->GetHeight(column, row) * 40.0f;
    }
};

TEST_F(SimPathsFixture, OpeningPlacesSavedPointsOnTheirCellsAndBuildsTheGrid)
{
    // The third cell lies outside the 10 x 10 grid. It is logged and dropped, which leaves two
    // markers.
    auto road = Structure("RD", SimStructureType::Road, { { 1, 1 }, { 4, 1 }, { 99, 1 } });
    road->listPathLengthSplit = { 30.0f };
    result->simStructureData.push_back(road);
    Open();
    ASSERT_TRUE(paths->IsInitialized());
    EXPECT_FLOAT_EQ(paths->Grid()->CellSize(), 10.0f);
    EXPECT_TRUE(log.Has(LogType::Error, "Position is out of grid!"));
    ASSERT_EQ(road->path.Get()->ChildCount(), 2u);
    EXPECT_EQ(Marker(*road, 1)->GetPosition(), glm::vec3(45, kPathHeight, 15));
    EXPECT_EQ(Marker(*road, 0)->GetLocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(road->path.Get()->GetParent(), paths->PathRoot());
    // The saved lengths start at the second point, so the single entry 30 belongs to marker 1. It
    // matches the distance from x = 15 to x = 45.
    EXPECT_EQ(TextOf(*road, 1), "30");
    // With nothing selected the path node is on the Hide layer while its markers are on Path. The
    // node moves to Path once its structure is selected.
    EXPECT_EQ(world.LayerToName(road->path.Get()->GetLayer()), "Hide");
    EXPECT_EQ(world.LayerToName(Marker(*road, 0)->GetLayer()), "Path");
    // The step is one cell and the origin is half a cell in, so snapped positions fall on cell
    // centres and not on cell borders.
    EXPECT_FLOAT_EQ(engine::MoveGizmo::Of(world).snapStep, 10.0f);
    EXPECT_EQ(engine::MoveGizmo::Of(world).snapOrigin, glm::vec3(5, 0, 5));
    EXPECT_NE(std::find(events.begin(), events.end(), 19009), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), 19046), events.end());
    // A road lays the ground at its own height under it.
    EXPECT_NEAR(Ground(25, 15), kPathHeight, 1e-3f);
}

TEST_F(SimPathsFixture, SavedLengthsShorterThanThePathAreCompletedFromThePoints)
{
    auto road = Structure("RD", SimStructureType::Road, { { 1, 1 }, { 4, 1 }, { 4, 3 } });
    // One saved length for three points. The lengths add up along the path: 30 is kept for the
    // second point, and the third gets 30 + 20 = 50 from the distance between cells (4, 1) and (4,
    // 3).
    road->listPathLengthSplit = { 30.0f };
    result->simStructureData.push_back(road);
    Open();
    EXPECT_EQ(TextOf(*road, 1), "30");
    EXPECT_EQ(TextOf(*road, 2), "50");
}

TEST_F(SimPathsFixture, AGridWithoutRowsOrColumnsIsNotBuilt)
{
    // A row count of zero would otherwise be a divisor for the cell size. The present still
    // finishes its initialisation, with a null grid and a snap step of 0.
    config->gridCellRowCount = 0;
    Open();
    EXPECT_TRUE(paths->IsInitialized());
    EXPECT_EQ(paths->Grid(), nullptr);
    EXPECT_FLOAT_EQ(engine::MoveGizmo::Of(world).snapStep, 0.0f);
    EXPECT_TRUE(log.Has(LogType::Error, "Sim config gridCellRowCount or gridCellColumnCount is invalid! No grid is built."));
    auto s = Add(Structure("T", SimStructureType::Tunnel));
    Select(s);
    Mode(XFSMStateSim::AddPath);
    // With a structure selected and the mode set, the missing grid is what keeps this tap from
    // adding a point.
    Tap(1, 1);
    EXPECT_TRUE(s->listPath.empty());
}

// The type is held as a plain int so that a case can pass 0, which the add has to correct. A log
// text is expected in each case, including the one that is added.
struct AddCase {
    const char* name;
    std::string tag;
    int type;
    bool added;
    const char* logText;
};

class AddStructureTest : public SimPathsFixture, public ::testing::WithParamInterface<AddCase> { };

TEST_P(AddStructureTest, AddsOnlyNewTaggedStructures)
{
    Open();
    // Added before the count is taken, so the difference below measures the second add alone.
    Add(Structure("EXIST", SimStructureType::Road));
    const size_t before = result->simStructureData.size();
    auto s = Structure(GetParam().tag, SimStructureType(GetParam().type));
    // Gives the record a rock level that does not belong to any point, to show that an added
    // structure starts with an empty list.
    s->listTunnelRockLevel = { 5 };
    Add(s);
    EXPECT_EQ(result->simStructureData.size(), before + (GetParam().added ? 1 : 0));
    EXPECT_TRUE(log.Has(LogType::Error, GetParam().logText)) << log.Dump();
    if (GetParam().added) {
        EXPECT_EQ(s->type, SimStructureType::Tunnel);
        EXPECT_TRUE(s->listTunnelRockLevel.empty());
        EXPECT_EQ(s->path.Get()->GetName(), GetParam().tag);
        // Adding does not select; that takes a separate message.
        EXPECT_EQ(paths->SelectedData(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Structures, AddStructureTest,
    ::testing::Values(AddCase { "Existing", "EXIST", 1, false, "Sim unit project tag is exists! Cancel adding action. EXIST" },
        AddCase { "EmptyTag", "", 1, false, "Sim unit project tag is null or empty! Cancel adding action. 0" },
        AddCase { "TypeZero", "NEW", 0, true, "SimAddStructure type is invalid! Fixed to tunnel." }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimPathsFixture, APointInItsOwnCellIsRefusedAndInAnotherStructuresAccepted)
{
    Open();
    auto a = Add(Structure("A", SimStructureType::Road));
    auto b = Add(Structure("B", SimStructureType::Road));
    Mode(XFSMStateSim::AddPath);
    // Nothing is selected yet, so the tap is answered with a message asking for a unit project to
    // be chosen first.
    Tap(1, 1);
    EXPECT_EQ(messages.back(), "需要选择左侧界面的单位工程！");
    Select(a);
    Tap(1, 1);
    // The same cell again within one structure: refused with the message that a new point may not
    // overlap an existing one, and the path stays at one point.
    Tap(1, 1);
    EXPECT_EQ(messages.back(), "新增路径点不能与现有路径点重叠！");
    EXPECT_EQ(a->listPath.size(), 1u);
    Select(b);
    // Overlap is checked per structure, so B may start in the cell A already uses. That is what
    // lets two structures meet in a shared cell.
    Tap(1, 1);
    EXPECT_EQ(b->listPath.size(), 1u);
    // Both structures are roads, yet the cell is marked Tunnel: path points use this cell type
    // whatever the type of their structure.
    EXPECT_EQ(paths->Grid()->operator()(1, 1).cellType, CellType::Tunnel);
    // One point: length 0 and the text "0".
    EXPECT_FLOAT_EQ(b->length, 0.0f);
    EXPECT_FLOAT_EQ(b->endPile, b->startPile);
    EXPECT_EQ(TextOf(*b, 0), "0");
}

TEST_F(SimPathsFixture, TheStartDirectionPutsPointsFirstAndUndoTakesThemBack)
{
    Open();
    auto s = Add(Structure("S", SimStructureType::Road));
    Select(s);
    Mode(XFSMStateSim::AddPath);
    Send(QEventID::APISetCurrentTunnelRockLevel, QBody(4));
    Tap(1, 1);
    Tap(3, 1);
    // Direction 0 puts new points at the start of the path, and it also decides which end the undo
    // takes from.
    Send(QEventID::APISimPathPointOperationDirection, QBody(0));
    Send(QEventID::APISetCurrentTunnelRockLevel, QBody(2));
    // The order is now (5, 1), (1, 1), (3, 1), at x = 55, 15 and 35. The length is 40 + 20 = 60,
    // and the rock level 2 goes to the front together with its point.
    Tap(5, 1);
    EXPECT_EQ(Marker(*s, 0)->GetPosition(), glm::vec3(55, kPathHeight, 15));
    EXPECT_EQ(s->listGridCell->front(), (GridCell { 5, 1 }));
    EXPECT_EQ(s->listTunnelRockLevel, (std::vector<int> { 2, 4, 4 }));
    EXPECT_FLOAT_EQ(s->length, 60.0f);
    EXPECT_EQ(TextOf(*s, 2), "60");
    Send(QEventID::APISimRemoveLastPoint);
    // Checked without a world step, so the removed marker must leave the path node at once; a
    // child that lingered would shift the index of the markers after it.
    EXPECT_EQ(s->path.Get()->ChildCount(), 2u);
    EXPECT_EQ(s->listGridCell->front(), (GridCell { 1, 1 }));
    EXPECT_EQ(s->listTunnelRockLevel, (std::vector<int> { 4, 4 }));
    EXPECT_FLOAT_EQ(s->length, 20.0f);
}

TEST_F(SimPathsFixture, SelectingAnUnknownTagAddsAndSavesItAndSelectsNothing)
{
    Open();
    auto s = Structure("NEW", SimStructureType::Bridge);
    Select(s);
    EXPECT_EQ(result->simStructureData.size(), 1u);
    EXPECT_EQ(paths->SelectedData(), nullptr);
    EXPECT_NE(std::find(events.begin(), events.end(), 19039), events.end());
    EXPECT_TRUE(log.Has(LogType::Error,
        "QuerySimStructureData is not found in scene config! New data has been created and saved! NEW"));
    // The first message only created the record. The same message sent again finds the tag and
    // selects it, moves the path to the visible layer and reports the tag as text.
    Select(s);
    EXPECT_EQ(paths->SelectedData(), s);
    EXPECT_EQ(world.LayerToName(s->path.Get()->GetLayer()), "Path");
    EXPECT_EQ(messages.back(), "NEW");
}

TEST_F(SimPathsFixture, TypesOutsideTheColourTableDrawGrey)
{
    Open();
    // The table is indexed with type - 1, so 99 and 101 look up 98 and 100. Both fall outside it
    // and get grey and an error instead of an out-of-range read.
    for (int type : { 99, 101 }) {
        auto s = Add(Structure("G" + std::to_string(type), SimStructureType(type)));
        auto* line = dynamic_cast<engine::LineRenderer*>(s->lineRenderer.Get());
        EXPECT_EQ(line->startColor, engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
        EXPECT_TRUE(log.Has(LogType::Error, "Index of color is out of COLOR_PATH_TYPE length! " + std::to_string(type - 1)));
    }
}

TEST_F(SimPathsFixture, ProfilesSinkUnderBridgesAndRiseOverTunnelsCappedByTheTerrain)
{
    Open();
    auto bridge = Structure("B", SimStructureType::Bridge);
    bridge->listPath = { { 0, 12, 0 }, { 40, 12, 0 } };
    // The last argument is the sample distance: 40 units at 20 give samples at x = 0, 20 and 40.
    // The ends stay at path height, and the middle one sinks by half of heightOffsetBridge, to 10.
    const auto b = paths->TerrainProfile(bridge->listPath, *bridge, 20.0f);
    ASSERT_EQ(b.size(), 3u);
    EXPECT_FLOAT_EQ(b[0].y, 12.0f);
    EXPECT_FLOAT_EQ(b[1].y, 12.0f - 0.5f * 4.0f);
    EXPECT_EQ(b[1].x, 20.0f);
    EXPECT_FLOAT_EQ(b[2].y, 12.0f);
    // Half the end distance 100 beats heightOffsetTunnel; the ridge is capped at half of 40.
    auto tunnel = Structure("T", SimStructureType::Tunnel);
    const std::vector<glm::vec3> points { { 0, 12, 0 }, { 100, 12, 0 }, { 200, 12, 0 } };
    const auto t = paths->TerrainProfile(points, *tunnel, 100.0f);
    EXPECT_NEAR(t[1].y, 12.0f + 20.0f, 1e-4f);
    // With samples 10 units apart, sample 1 lies near the start rather than in the middle. Its
    // rise of 5 is below the cap of 20, so the cap does not hide the slope.
    const auto small = paths->TerrainProfile(points, *tunnel, 10.0f);
    EXPECT_NEAR(small[1].y, 12.0f + 5.0f, 1e-4f);
}

// The main runs along z = 55 from x = 15 to x = 95. The branch, marked by sub type 3, runs at x =
// 55 from z = 15 to z = 45 and ends one cell from the main's middle point.
TEST_F(SimPathsFixture, ABranchRisesByAQuarterSineToItsNeighboursProfilePlusTwenty)
{
    result->simStructureData.push_back(Structure("MAIN", SimStructureType::Tunnel, { { 1, 5 }, { 5, 5 }, { 9, 5 } }));
    auto branch = Structure("BR", SimStructureType::Tunnel, { { 5, 1 }, { 5, 4 } }, {}, 3);
    result->simStructureData.push_back(branch);
    // Changed before Open, since the profiles are already worked out when Open returns.
    config->heightOffsetTunnel = 1.0f;
    Open();
    const auto& main = result->simStructureData[0]->listPathTerrain;
    ASSERT_EQ(main.size(), 3u);
    // Main: ridge of half its 80 end distance, capped at 20, at its middle point.
    EXPECT_NEAR(main[1].y, kPathHeight + 20.0f, 1e-3f);
    ASSERT_EQ(branch->listPathTerrain.size(), 3u);
    const float h = main[1].y + 20.0f; // the branch end lies beside the main's middle point
    // With the main at 32, h is 52 and the product is 52 * 0.5 * 40 / 52 = 20, half the terrain
    // height. The branch then ends at 32, and its middle sample is at 12 + 20 * sin(45 degrees),
    // about 26.14.
    const float capped = h * 0.5f * (40.0f / h);
    EXPECT_NEAR(branch->listPathTerrain[0].y, kPathHeight, 1e-3f);
    EXPECT_NEAR(branch->listPathTerrain[1].y, kPathHeight + capped * std::sin(3.1415927f / 4.0f), 1e-3f);
    EXPECT_NEAR(branch->listPathTerrain[2].y, kPathHeight + capped, 1e-3f);
}

TEST_F(SimPathsFixture, StructuresSharingAnEndCellShareControlPoints)
{
    auto a = Structure("A", SimStructureType::Road, { { 1, 1 }, { 3, 1 }, { 5, 2 } });
    auto b = Structure("B", SimStructureType::Road, { { 5, 2 }, { 7, 3 }, { 8, 5 } });
    result->simStructureData = { a, b };
    Open();
    // The links are weak pointers, so two neighbours do not keep each other alive and have to be
    // locked before use.
    EXPECT_EQ(a->next.lock(), b);
    EXPECT_EQ(b->prev.lock(), a);
    // At the shared cell each path borrows the neighbour's next point as its outer control point,
    // so the two curves meet with a common direction.
    EXPECT_EQ(a->listPathControl.back(), b->listPath[1]);
    EXPECT_EQ(b->listPathControl.front(), a->listPath[1]);
    // A free end has no neighbour, so the second point is mirrored through the first: from x = 15
    // and x = 35 the control point lands at x = -5.
    EXPECT_EQ(a->listPathControl.front(), 2.0f * a->listPath[0] - a->listPath[1]);
    // Three points times a split of 4, plus the closing sample, make 13.
    ASSERT_EQ(a->listPathLineRenderer.size(), 3u * 4u + 1u);
    EXPECT_EQ(a->listPathLineRenderer.front(), a->listPath.front());
    // The last sample comes out of the interpolation, so it is compared with a tolerance.
    EXPECT_NEAR(glm::distance(a->listPathLineRenderer.back(), a->listPath.back()), 0.0f, 1e-4f);
}

// The values in ts are positions along the whole smoothed path, from 0 at its start to 1 at its
// end, one for each expected pier.
struct PierCase {
    const char* name;
    std::vector<GridCell> cells;
    std::string extension;
    std::vector<float> ts;
};

class PierTest : public SimPathsFixture, public ::testing::WithParamInterface<PierCase> { };

TEST_P(PierTest, BridgesStandOnPiersAlongTheSmoothedPath)
{
    auto bridge = Structure("B", SimStructureType::Bridge, GetParam().cells, GetParam().extension);
    result->simStructureData.push_back(bridge);
    Open();
    const std::vector<engine::Node*> piers = Builder(*bridge).Piers();
    ASSERT_EQ(piers.size(), GetParam().ts.size());
    for (size_t i = 0; i < piers.size(); ++i) {
        // The expected position is computed from the bridge's own control points, so the test
        // checks where piers stand on the curve and not the curve itself.
        const glm::vec3 expected
            = Corvid::DynamicSpwanModel::DynamicModelLibrary::LerpSmoothPath(bridge->listPathControl, GetParam().ts[i]);
        EXPECT_NEAR(glm::distance(piers[i]->GetPosition(), expected), 0.0f, 1e-3f) << i;
        EXPECT_TRUE(piers[i]->ActiveInHierarchy());
    }
    ASSERT_NE(Builder(*bridge).Model(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Bridges, PierTest,
    ::testing::Values(PierCase { "SpanThree", { { 1, 1 }, { 4, 2 }, { 7, 2 } }, R"({"span":3})",
                          { 0.0f, 1.0f / 3.0f, 2.0f / 3.0f, 1.0f } },
        PierCase { "FivePoints", { { 1, 1 }, { 2, 2 }, { 3, 3 }, { 4, 4 }, { 5, 5 } }, "{}",
            { 0.0f, 0.25f, 0.5f, 0.75f, 1.0f } },
        PierCase { "SpanZero", { { 1, 1 }, { 4, 1 } }, R"({"span":0})", { 0.0f } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimPathsFixture, AnEditPathDragRefreshesInPlaceAndRecomputesLengthAtItsEnd)
{
    auto road = Structure("R", SimStructureType::Road, { { 1, 1 }, { 4, 1 }, { 7, 1 } });
    result->simStructureData.push_back(road);
    Open();
    Mode(XFSMStateSim::EditPath);
    const float saved = road->length;
    // The mesh and the model node are remembered to show that a drag updates the same objects and
    // does not replace them.
    auto mesh = Builder(*road).Kept()->MeshData;
    engine::Node* model = Builder(*road).Model();
    ASSERT_TRUE(mesh);
    engine::RuntimeSelection::Of(world).Set({ Marker(*road, 1) });
    engine::MoveGizmo& gizmo = engine::MoveGizmo::Of(world);
    gizmo.SetEnabled(true);
    ASSERT_TRUE(gizmo.BeginDrag());
    // The offset snaps to (0, 0, 20), which takes the marker from (45, 15) to (45, 35), the centre
    // of cell (4, 3).
    gizmo.DragTo({ 1, 0, 21 }); // snapped: two cells up
    auto selected = std::make_shared<SimSelectedObjects>(SimSelectedObjects { Marker(*road, 1) });
    Send(QEventID::SimEditPoints, QBody(selected));
    EXPECT_EQ(Builder(*road).Kept()->MeshData, mesh);
    EXPECT_EQ(Builder(*road).Model(), model);
    EXPECT_EQ(road->listGridCell->at(1), (GridCell { 4, 3 }));
    EXPECT_FLOAT_EQ(road->length, saved); // not yet: the drag goes on
    gizmo.EndDrag();
    // The same message as before, but the gizmo is no longer dragging, so the length is now worked
    // out: two legs of 30 by 20 units, about 72.11 in total.
    Send(QEventID::SimEditPoints, QBody(selected));
    EXPECT_NEAR(road->length, 2.0f * std::sqrt(30.0f * 30.0f + 20.0f * 20.0f), 1e-3f);
    EXPECT_EQ(TextOf(*road, 2), SimBuildingPresent::DistanceText(road->length));
    // A type change with the same count rebuilds with the new cross-section.
    Send(QEventID::APISimSelectStructure, QBody(road));
    // The message carries just the new type, here 2 for a bridge, so the structure it applies to
    // has to be selected first.
    Send(QEventID::SimChangeStructureType, QBody(2));
    EXPECT_EQ(Builder(*road).BuiltType(), SimStructureType::Bridge);
    EXPECT_NE(Builder(*road).Kept()->MeshData, mesh);
}

TEST_F(SimPathsFixture, AMarkerDraggedOffTheGridReturnsToItsCell)
{
    auto road = Structure("R", SimStructureType::Road, { { 1, 1 }, { 4, 1 } });
    result->simStructureData.push_back(road);
    Open();
    // x = 150 is past the 100-unit grid. The cell stored for the point stays as it was, and the
    // marker is put back on its centre.
    Marker(*road, 1)->SetPosition({ 150, kPathHeight, 15 });
    Send(QEventID::SimEditPoints, QBody(std::make_shared<SimSelectedObjects>(SimSelectedObjects { Marker(*road, 1) })));
    EXPECT_EQ(Marker(*road, 1)->GetPosition(), glm::vec3(45, kPathHeight, 15));
    EXPECT_EQ(road->listGridCell->at(1), (GridCell { 4, 1 }));
}

TEST_F(SimPathsFixture, DeletingSelectedPointsTakesTheirRockLevelsAndLeavesOtherObjects)
{
    auto road = Structure("R", SimStructureType::Tunnel, { { 1, 1 }, { 4, 1 }, { 7, 1 } });
    road->listTunnelRockLevel = { 3, 4, 5 };
    result->simStructureData.push_back(road);
    Open();
    engine::Node* other = world.CreateNode("Other");
    engine::Handle<engine::Node> kept(other);
    // The selection mixes a marker with an unrelated node. The removal must pick out the path
    // markers and leave the rest of the selection alone.
    engine::RuntimeSelection::Of(world).Set({ Marker(*road, 1), other });
    Send(QEventID::SimRemovePoints);
    // Lets pending destruction take place, so that a live handle to the other node proves it was
    // not destroyed.
    world.Step(1.0f / 30.0f);
    EXPECT_NE(kept.Get(), nullptr);
    EXPECT_EQ(road->path.Get()->ChildCount(), 2u);
    // Rock levels go by point index: removing point 1 takes the 4 out and keeps 3 and 5 with their
    // own points.
    EXPECT_EQ(road->listTunnelRockLevel, (std::vector<int> { 3, 5 }));
    EXPECT_FLOAT_EQ(road->length, 60.0f);
    Send(QEventID::SimRemovePoints);
    EXPECT_TRUE(log.Has(LogType::Error, "No path points selected!"));
}

TEST_F(SimPathsFixture, APathCutToOnePointDropsItsModelAndLineSamples)
{
    auto road = Structure("R", SimStructureType::Road, { { 1, 1 }, { 4, 1 } });
    result->simStructureData.push_back(road);
    Open();
    ASSERT_FALSE(road->listPathLineRenderer.empty());
    Select(road);
    Send(QEventID::APISimRemoveLastPoint);
    world.Step(1.0f / 30.0f);
    // A single point has no segment to smooth or model, so the samples and the model go. The line
    // renderer still holds that one position.
    EXPECT_TRUE(road->listPathLineRenderer.empty());
    EXPECT_EQ(Builder(*road).Model(), nullptr);
    EXPECT_EQ(dynamic_cast<engine::LineRenderer*>(road->lineRenderer.Get())->positions.size(), 1u);
}

TEST_F(SimPathsFixture, ASegmentSplitBelowOneKeepsTheDefault)
{
    // A split of 0 would leave no samples between points, so the builder stays at 4: two points
    // give 2 * 4 + 1 = 9 samples.
    config->maxSegmentSplit = 0;
    auto road = Structure("R", SimStructureType::Road, { { 1, 1 }, { 4, 1 } });
    result->simStructureData.push_back(road);
    Open();
    EXPECT_EQ(Builder(*road).SegmentSplit(), 4);
    EXPECT_EQ(road->listPathLineRenderer.size(), 2u * 4u + 1u);
}

TEST_F(SimPathsFixture, RemovingAStructureDisposesItsBuilderAndPath)
{
    auto road = Structure("R", SimStructureType::Road, { { 1, 1 }, { 4, 1 } });
    result->simStructureData.push_back(road);
    Open();
    // Taken before the removal, because the builder is looked up through the structure. The handle
    // reads null once the node has been destroyed.
    engine::Handle<engine::Node> builder(Builder(*road).GetNode());
    Send(QEventID::APISimRemoveStructure, QBody(std::string("R")));
    world.Step(1.0f / 30.0f);
    EXPECT_TRUE(result->simStructureData.empty());
    EXPECT_EQ(road->path.Get(), nullptr);
    EXPECT_EQ(builder.Get(), nullptr);
    Send(QEventID::APISimRemoveStructure, QBody(std::string("R")));
    EXPECT_TRUE(log.Has(LogType::Error, "APISimRemoveStructure can not find tag! R"));
}

TEST_F(SimPathsFixture, RangeButtonsDownToZeroRestoreTheTemplate)
{
    auto road = Structure("R", SimStructureType::Bridge, { { 1, 5 }, { 8, 5 } });
    result->simStructureData.push_back(road);
    Open();
    // Makes sure the bridge has bent the ground; otherwise the comparison after the range drops to
    // zero would prove nothing.
    EXPECT_NE(terrain->AdaptedTerrainData()->Heights(), terrain->Template()->Heights());
    // Each press changes the squared range by one maxRangeOffsetStep: 100 - 50 - 50 = 0. At zero
    // no structure reaches the ground any more.
    Send(QEventID::SimAddMaxRangeOffset, QBody(-1));
    Send(QEventID::SimAddMaxRangeOffset, QBody(-1));
    EXPECT_FLOAT_EQ(terrain->MaxRangeSqr(), 0.0f);
    EXPECT_EQ(terrain->AdaptedTerrainData()->Heights(), terrain->Template()->Heights());
}

TEST_F(SimPathsFixture, ReadyMadeBuildingsBendTheGroundOnlyWhileSwitchedOn)
{
    auto building = std::make_shared<QuerySimBuildingData>();
    building->listPathTerrain = { { 50, 30, 50 } };
    result->simPrefabBuildingData.push_back(building);
    Open();
    // A copy by value, so it still holds the earlier heights after the terrain has been adapted
    // again.
    const std::vector<float> ground = terrain->AdaptedTerrainData()->Heights();
    EXPECT_EQ(ground, terrain->Template()->Heights());
    Send(QEventID::APISimShowPrefabBuilding, QBody(1));
    EXPECT_NEAR(Ground(50, 50), 30.0f, 1e-3f);
    Send(QEventID::APISimShowPrefabBuilding, QBody(0));
    EXPECT_EQ(terrain->AdaptedTerrainData()->Heights(), ground);
}

} // namespace

TEST_F(SimPathsFixture, ADuplicateSitsBesideItsSourceSelectedAndUndoTakesItBack)
{
    Open();
    engine::Node* parent = world.CreateNode("Parent");
    engine::Node* source = world.CreateNode("Source", parent);
    // A later sibling, so that a copy placed right behind its source can be told from one appended
    // at the end.
    world.CreateNode("Next", parent);
    source->SetLocalPosition({ 1.0f, 2.0f, 3.0f });
    auto& selection = engine::RuntimeSelection::Of(world);
    selection.Set({ source });
    selection.Duplicate();
    ASSERT_EQ(selection.Selected().size(), 1u);
    engine::Node* copy = selection.Selected()[0];
    EXPECT_NE(copy, source);
    EXPECT_EQ(copy->GetParent(), parent);
    EXPECT_EQ(copy->GetSiblingIndex(), source->GetSiblingIndex() + 1);
    EXPECT_EQ(copy->GetLocalPosition(), source->GetLocalPosition());
    // The copy is named after the world clock. The comparison holds because the world has not been
    // stepped since the duplicate was made.
    EXPECT_EQ(copy->GetName(), std::to_string(world.Time().Time()));

    engine::Handle<engine::Node> made(copy);
    ASSERT_TRUE(selection.Undo());
    world.Step(1.0f / 30.0f);
    EXPECT_EQ(made.Get(), nullptr);
    // Undo brings back the earlier selection as well as removing the copy, so the source is
    // selected again.
    EXPECT_EQ(selection.Selected(), (std::vector<engine::Node*> { source }));
    EXPECT_EQ(parent->ChildCount(), 2u);
}
