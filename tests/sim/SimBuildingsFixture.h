/*
 * Prepares a world in which building presents can be driven by events and their output compared as
 * text. SetUp registers the sample prefabs, builds the terrain and camera, fills config and
 * result, and finally subscribes a listener that writes the events it hears into trace. A test
 * then adjusts config, result and steps, creates a present with AddPresent, hands it the data with
 * Condition, sends events and steps the world. Sent picks the wanted lines out of trace.
 */
#pragma once
// The building presents on a stepped world with the sample models (the temporary building kinds,
// "PrefabBuildingRoot" and the menu panel), a 500 x 500 terrain at the origin under a 50 x 50
// grid (cells of 10), a trace of the events and replies they send, and a camera over the site.

#include "../app/PanelFixture.h"

#include "sim/QuerySimStructureResponse.h"
#include "sim/SimClasses.h"
#include "sim/SimConfig.h"

#include "app/APICommandData.h"
#include "app/CommandText.h"
#include "app/InternalConditionType.h"
#include "app/LayoutEditorRecords.h"
#include "app/XFSMStateData.h"

#include "framework/QMsgCenter.h"

#include "engine/Node.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainData.h"

#include <memory>
#include <string>
#include <vector>

namespace simtest {

struct SimBuildingsFixture : paneltest::PanelFixture {
    static constexpr float kDt = 0.5f;
    std::vector<std::string> trace;
    std::vector<QBody> cameraTargets;
    std::shared_ptr<SimConfig> config = std::make_shared<SimConfig>();
    std::shared_ptr<QuerySimStructureResult> result = std::make_shared<QuerySimStructureResult>();
    std::shared_ptr<std::vector<QuerySimBuildingStepResult>> steps
        = std::make_shared<std::vector<QuerySimBuildingStepResult>>();
    engine::Node* terrain = nullptr;
    engine::Camera* camera = nullptr;
    // Derived fixtures that open the real simulation manager set this before SetUp.
    bool useSimManager = false;

    void SetUp() override
    {
        paneltest::PanelFixture::SetUp();
        RegisterSimClasses();
        for (const char* name : { "SimTempXMB", "SimTempBHZ", "SimTempGJJGC", "SimTempCLKF", "SimTempZYKF",
                 "PrefabBuildingRoot" }) {
            // Gives paths such as "SimTempXMB.prefab/SimTempXMB". The lambda holds its own copy,
            // because it can run long after this loop variable is gone.
            const std::string path = std::string(name) + ".prefab/" + name;
            loader->prefabs[name] = [path](engine::World& w) { return paneltest::BuildSamplePrefab(w, path); };
        }
        loader->prefabs["UI_SimBuildingPlacement3D"]
            = [](engine::World& w) { return paneltest::BuildSamplePrefab(w, "UI_SimBuildingPlacement3D"); };
        // The number is the manager id that AddPresent gives to presents; the test manager is left
        // out when the real one is to be used.
        if (!useSimManager)
            root->CreateManager<TestManager<19000>>();
        for (auto [layer, name] : { std::pair { 8, "PlaneCollider" }, { 10, "Hide" }, { 12, "Building" } })
            world.SetLayerName(layer, name);
        terrain = world.CreateNode("SimTerrain");
        auto* t = world.CreateNode("Terrain", terrain)->AddComponent<engine::Terrain>();
        // Half of the 500 units of the terrain data, which brings the middle of the terrain to the
        // origin; 50 cells of 10 then cover it edge to edge.
        t->GetNode()->SetPosition({ -250.0f, 0.0f, -250.0f });
        t->SetTerrainData(std::make_shared<engine::TerrainData>(33, glm::vec3(500.0f, 40.0f, 500.0f)));
        config->gridCellRowCount = 50;
        config->gridCellColumnCount = 50;
        config->buildingRotateSpeed = 90.0f;
        result->pathHeight = 12.0f;
        result->simBuildingData.emplace();
        result->simPlacingBuildingData.emplace();
        engine::Node* cameraNode = world.CreateNode("Main Camera");
        cameraNode->SetTag("MainCamera");
        cameraNode->SetPosition({ 0.0f, 200.0f, 0.0f });
        cameraNode->SetEulerAngles({ 90.0f, 0.0f, 0.0f });
        camera = cameraNode->AddComponent<engine::Camera>();
        engine::Screen::Of(world).SetResolution(1000, 1000);
        auto* centre = QMsgCenter::Instance();
        // Subscribed last, so nothing sent while the world is built gets into trace. Events with
        // other ids are not recorded, so trace cannot show that they were absent.
        for (int id : { 19001, 19011, 19025, 19043, 19044, 19048, 19062, 5000 })
            centre->RegisterEvent(id, OnEvent::Make(this, std::to_string(id), [this](int eventId, QMsg* msg) {
                trace.push_back(Line(eventId, msg->Body));
                if (eventId == 19011)
                    cameraTargets.push_back(msg->Body);
            }));
    }

    // Turns one event into a line for comparison, chosen by the type of the body. A
    // QuerySimBuildingData tagged TB901 under 19048 gives "19048 TB901", a mode change gives the
    // id, " mode " and the state number, and a body of another type, or none, leaves the bare id.
    static std::string Line(int id, const QBody& body)
    {
        std::string line = std::to_string(id);
        if (const auto* reply = body.As<APICommandData>()) {
            // A reply is listed under its command number instead of the event id: command 11007
            // without data gives "11007", and data that cannot be formatted gives "11007#@?".
            line = std::to_string(int(reply->command));
            if (reply->data)
                line += "#@" + CommandText::FormatArgument(reply->data).value_or("?");
        } else if (const auto* mode = body.As<XFSMStateDataSim>()) {
            line += " mode " + std::to_string(int(mode->state));
        } else if (const auto* record = body.As<QuerySimBuildingData>()) {
            line += " " + record->unit_project_tag;
        }
        return line;
    }
    // The lines of the trace that start with the prefix.
    std::vector<std::string> Sent(const std::string& prefix) const
    {
        // The match is on leading characters, so "1904" finds 19043, 19044 and 19048 alike, and an
        // empty prefix returns the whole trace.
        std::vector<std::string> out;
        for (const std::string& line : trace)
            if (line.rfind(prefix, 0) == 0)
                out.push_back(line);
        return out;
    }

    void Send(int id, QBody body = {}) { QMsgCenter::Instance()->SendEvent(id, std::move(body), 0); }
    void Send(QEventID id, QBody body = {}) { Send(int(id), std::move(body)); }
    void Mode(XFSMStateSim state) { Send(QEventID::ChangeFSMStateSim, QBody(XFSMStateDataSim::Allocate(state, QBody()))); }
    void StepSeconds(float seconds)
    {
        // Runs whole steps and rounds up: 1.2 seconds takes 3 steps, or 1.5 seconds. The small
        // tolerance keeps a value a hair above 1.0 from costing a third step. Zero or less runs
        // none.
        for (float t = 0.0f; t < seconds - 1e-4f; t += kDt)
            world.Step(kDt);
    }

    // A step definition of the type with the asset and count steps.
    void AddSteps(int type, const std::string& asset, int count)
    {
        QuerySimBuildingStepResult step;
        step.build_type = type;
        step.assetName = asset;
        // count must not be negative, as the conversion to size_t would make it a huge length.
        step.build_step_list.resize(size_t(count));
        steps->push_back(step);
    }
    static std::shared_ptr<QuerySimBuildingData> Building(
        const std::string& tag, SimStructureType type, std::vector<GridCell> cells = {})
    {
        auto b = std::make_shared<QuerySimBuildingData>();
        b->unit_project_tag = tag;
        b->type = type;
        b->listSavedGridCell = std::move(cells);
        return b;
    }
    // Finishes the four conditions of a present.
    template <class T> void Condition(T* present)
    {
        using IC = InternalConditionType;
        present->OnViewInternalConditionFinished(IC::BIM_CONFIG_LOADED, true, QBody(config));
        present->OnViewInternalConditionFinished(
            IC::TERRAIN_MODEL_LOAD_SUCCESS, true, QBody(engine::Handle<engine::Node>(terrain)));
        present->OnViewInternalConditionFinished(IC::SIM_SCENE_DATA_LOADED, true, QBody(result));
        present->OnViewInternalConditionFinished(IC::GIS_BUILDINGS_STEP_DEFINE, true, QBody(steps));
    }
    // A placement plane on the layer "PlaneCollider".
    engine::Node* MakePlane(const glm::vec3& centre, const glm::vec3& size)
    {
        engine::Node* plane = world.CreateNode("PlaneCollider");
        plane->SetLayer(8);
        plane->SetPosition(centre);
        plane->AddComponent<engine::BoxCollider>()->size = size;
        return plane;
    }
    template <class T> T* AddPresent(const char* name)
    {
        T* present = world.CreateNode(name)->AddComponent<T>();
        // Set before the initialisation, so that the present already has its manager id there. The
        // world owns the node, so the caller must not delete the returned pointer.
        present->ManagerId(19000);
        present->InitViewModulePresent(nullptr);
        return present;
    }
};

} // namespace simtest
