/*
 * Gives placement tests a complete small site that moves on only when a test steps it or finishes
 * pending loads. SetUp prepares layers, prefabs, ground, camera and event receivers first and
 * creates the module last, so that everything the module looks up or sends while starting is
 * already covered. A test then calls Open to finish the data conditions, Load to ask for a
 * building and DragTo to move it by touch. Results are read from Placed for the building's state,
 * from trace and bodies for events and from replies for commands sent out.
 */
#pragma once
// A stepped world with the placement module and its present, a stand-in loader whose building
// models arrive when the test says so, a level terrain slab on "Terrain", a placement area on
// "PlaneCollider", a main camera looking down, and one trace of the events the module sends.

#include "../framework/UITestSupport.h"

#include "layout_editor/GISBuildingPlacementModule.h"
#include "layout_editor/GISBuildingPlacementPresent.h"
#include "layout_editor/LayoutEditorClasses.h"

#include "app/APICommandData.h"
#include "app/CommandText.h"
#include "app/InternalConditionType.h"
#include "app/PostUrlResponses.h"

#include "framework/JsonRecord.h"
#include "framework/QMsg.h"
#include "framework/QMsgCenter.h"

#include "engine/input/InputInjector.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace placementtest {

using Module = GISBuildingPlacementModule;
using Status = BuildingStatus;

// SetUp gives these numbers their layer names; the nodes made here are assigned by number, so both
// must stay in step.
constexpr int kPlaneLayer = 8, kTerrainLayer = 9, kBuildingLayer = 10;

// A site configuration with three types: no ground check, corner rays, a 2 x 2 matrix.
inline std::string SiteConfig()
{
    // The types differ in raycast_strategy_type (0, 1 and 2), and HouseB alone has a
    // camera_fouce_on_distance other than 0. Tests choose a type by its build_identity, which is
    // also the name of its prefab.
    return R"({"gisConfigName":"Site","arrayBuildingData":{"screen_move_speed":1,"screen_edge_size":20,"build_list":[
      {"build_identity":"HouseA","build_distance":10,"rotation_speed":2,"raycast_strategy_type":0,"angle_limit":5,
       "camera_fouce_on_distance":0,"build_complex_param":{"build_pass_rate":0.75,"build_matrix_width":2,"build_matrix_length":2}},
      {"build_identity":"HouseB","build_distance":10,"rotation_speed":2,"raycast_strategy_type":1,"angle_limit":5,
       "camera_fouce_on_distance":50,"build_complex_param":{"build_pass_rate":0.75,"build_matrix_width":2,"build_matrix_length":2}},
      {"build_identity":"HouseC","build_distance":10,"rotation_speed":2,"raycast_strategy_type":2,"angle_limit":5,
       "camera_fouce_on_distance":0,"build_complex_param":{"build_pass_rate":0.75,"build_matrix_width":2,"build_matrix_length":2}}]}})";
}

inline std::string Regions()
{
    // Both entries are for HouseA in AreaA, at opposite corners: the first is turned by 90
    // degrees, the second has double scale, so a mix-up of the two shows.
    return R"({"regionArray":[{"regionName":"AreaA","buildInfoArray":[
      {"buildTypeName":"HouseA","position":{"x":30,"y":0,"z":30},"rotation":{"x":0,"y":90,"z":0},"scale":{"x":1,"y":1,"z":1}},
      {"buildTypeName":"HouseA","position":{"x":-30,"y":0,"z":-30},"rotation":{"x":0,"y":0,"z":0},"scale":{"x":2,"y":2,"z":2}}]}]})";
}

template <class T> std::shared_ptr<T> Read(const std::string& text)
{
    auto record = std::make_shared<T>();
    // ASSERT cannot be used in a function that returns a value. After a failed parse the test is
    // marked as failed but goes on with whatever the record holds.
    EXPECT_TRUE(ParseJsonRecord(text, *record));
    return record;
}

struct PlacementFixture : uitest::UIFixture {
    Module* module = nullptr;
    GISBuildingPlacementPresent* present = nullptr;
    engine::Node* area = nullptr;
    engine::Node* terrain = nullptr;
    engine::Camera* camera = nullptr;
    // Entry i here and entry i in bodies belong to the same event; replies is a separate list with
    // its own order.
    std::vector<std::string> trace;
    std::vector<QBody> bodies;
    std::vector<std::string> replies;
    std::unique_ptr<engine::InputInjector> inject;

    void SetUp() override
    {
        uitest::UIFixture::SetUp();
        // Has to come before the present's class is looked up by name in the registry further
        // down.
        RegisterLayoutEditorClasses();
        // The simulation manager's slot: the module sends through it.
        root->CreateManager<TestManager<19000>>();
        world.SetLayerName(kPlaneLayer, "PlaneCollider");
        world.SetLayerName(kTerrainLayer, "Terrain");
        world.SetLayerName(kBuildingLayer, "Building");
        // Prefabs are factories, so each load builds a new house with nodes of its own.
        for (const char* name : { "HouseA", "HouseB", "HouseC" })
            loader->prefabs[name] = [](engine::World& w) { return MakeHouse(w); };
        loader->prefabs["UI_BuildingPlacement3D"] = [](engine::World& w) { return MakeOperatorPanel(w); };
        area = world.CreateNode("AreaA");
        area->SetLayer(kPlaneLayer);
        // Centred on y = 0 and 0.1 thick, so its top is at 0.05, just above the ground.
        area->AddComponent<engine::BoxCollider>()->size = { 400, 0.1f, 400 };
        terrain = world.CreateNode("Ground");
        terrain->SetLayer(kTerrainLayer);
        // The slab is 1 thick, so lowering its centre by 0.5 puts its top exactly at y = 0.
        terrain->SetPosition({ 0, -0.5f, 0 });
        terrain->AddComponent<engine::BoxCollider>()->size = { 400, 1, 400 };
        engine::Node* cameraNode = world.CreateNode("Main Camera");
        cameraNode->SetTag("MainCamera");
        cameraNode->SetPosition({ 0, 100, 0 });
        // A pitch of 90 degrees turns the view straight down from a height of 100.
        cameraNode->SetRotation(engine::EulerToQuat({ 90, 0, 0 }));
        camera = cameraNode->AddComponent<engine::Camera>();
        camera->SetPixelSize(200, 200);
        inject = std::make_unique<engine::InputInjector>(world);

        auto* centre = QMsgCenter::Instance();
        centre->RegisterEvent(QEventID::SendCommand, OnEvent::Make(this, "5000", [this](int, QMsg* msg) {
            auto* reply = msg->Body.As<APICommandData>();
            const std::string* text = reply ? reply->data.As<std::string>() : nullptr;
            // The command number, followed by "#@" and the text if the data is a string; other
            // data leaves the number alone.
            replies.push_back(std::to_string(int(reply->command)) + (text ? "#@" + *text : std::string()));
        }));
        // Only these event numbers reach the trace. A test that waits for another one has to add
        // it here first.
        for (int id : { 9048, 9049, 9053, 9054, 9056, 9057, 9067, 9075, 9076, 9081, 8004, 8005 })
            centre->RegisterEvent(id, OnEvent::Make(this, std::to_string(id), [this](int eventId, QMsg* msg) {
                std::string line = std::to_string(eventId);
                // A line is the event number plus what its body shows: an int is appended as it
                // is, a placement record as ID and direction, as in "9054 17 back". Other bodies
                // leave just the number.
                if (const int* value = msg->Body.As<int>())
                    line += " " + std::to_string(*value);
                if (auto* info = msg->Body.As<BuildingPlacementInfo>())
                    line += " " + std::to_string(info->BuildingID) + (info->IsAdd ? " add" : " back");
                trace.push_back(line);
                bodies.push_back(msg->Body);
            }));

        engine::Node* node = world.CreateNode("GISBuildingPlacementModule");
        module = node->AddComponent<Module>();
        // The present is made before InitViewModule, and the null check in between stops SetUp if
        // its class is not the expected one.
        module->SetViewModulePresent(19000, engine::ClassRegistry::Instance().Find("GISBuildingPlacementPresent"));
        present = dynamic_cast<GISBuildingPlacementPresent*>(module->ViewModulePresent());
        ASSERT_NE(present, nullptr);
        module->InitViewModule();
        Finish(); // the operator panel's template
    }

    // The prepared operator panel: the close group with its button, the turn group with two
    // turn buttons (image and trigger each).
    static engine::Node* MakeOperatorPanel(engine::World& w)
    {
        // The node names are those of the panel's fields, such as Close and Left_Rotation. The
        // UI_BuildingPlacement3D component is not added here; tests find it on the copies that the
        // present makes.
        engine::Node* panel = w.CreateNode("UI_BuildingPlacement3D");
        panel->AddComponent<engine::ui::RectTransform>();
        auto ui = [&w](const char* name, engine::Node* parent) {
            engine::Node* node = w.CreateNode(name, parent);
            node->AddComponent<engine::ui::RectTransform>();
            return node;
        };
        engine::Node* closeGroup = ui("ButtonBtnGroup", panel);
        engine::Node* close = ui("Close", closeGroup);
        close->AddComponent<engine::ui::Image>();
        close->AddComponent<engine::ui::Button>();
        engine::Node* turnGroup = ui("RotationBtnGroup", panel);
        for (const char* name : { "Left_Rotation", "Right_Rotation" }) {
            engine::Node* button = ui(name, turnGroup);
            button->AddComponent<engine::ui::Image>();
            button->AddComponent<engine::ui::EventTrigger>();
        }
        return panel;
    }

    // A 10 x 6 x 10 box house: root, then the model child with renderer and mesh collider.
    static engine::Node* MakeHouse(engine::World& w)
    {
        engine::Node* root = w.CreateNode("House(Clone)");
        engine::Node* model = w.CreateNode("Model", root);
        // Layer, renderer and collider sit on the child; the root is a bare node that carries
        // position and rotation.
        model->SetLayer(kBuildingLayer);
        model->AddComponent<engine::MeshFilter>()->sharedMesh = HouseMesh();
        auto* renderer = model->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(SharedHouseMaterial());
        auto* collider = model->AddComponent<engine::MeshCollider>();
        collider->isTrigger = true;
        return root;
    }

    // One material for every copy, as copies of one prepared model share it.
    static std::shared_ptr<engine::Material> SharedHouseMaterial()
    {
        // Created on first use and kept for the whole test run, so a colour written to this object
        // itself would carry over into later houses and tests.
        static std::shared_ptr<engine::Material> material;
        if (!material) {
            material = engine::Material::Create("Pipeline/Lit");
            material->SetColor("_Color", kHouseColor);
        }
        return material;
    }
    // The untouched colour, for comparison with what ColorOf returns.
    static constexpr engine::Color kHouseColor { 0.8f, 0.7f, 0.6f, 1 };

    // [-5, 5] x [0, 6] x [-5, 5]: the root stands on the ground.
    static std::shared_ptr<engine::Mesh> HouseMesh()
    {
        auto mesh = std::make_shared<engine::Mesh>();
        std::vector<glm::vec3> v;
        // z changes fastest and x slowest, so a corner's index is 4 for high x, plus 2 for high y,
        // plus 1 for high z: index 5 is (5, 0, 5). The triangle list relies on this order.
        for (float x : { -5.0f, 5.0f })
            for (float y : { 0.0f, 6.0f })
                for (float z : { -5.0f, 5.0f })
                    v.push_back({ x, y, z });
        mesh->SetVertices(v);
        // Two triangles for each of the six faces, in the order low x, high x, bottom, top, low z,
        // high z.
        mesh->SetTriangles({ 0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1, 2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4,
            1, 5, 7, 1, 7, 3 });
        // Needs the vertices in place; it gives centre (0, 3, 0) and size (10, 6, 10).
        mesh->RecalculateBounds();
        return mesh;
    }

    // Makes one entry of the saved layout. Open expects a list, so put the entries between square
    // brackets, separated by commas.
    std::string Saved(int id, const char* tag, glm::vec3 p, int status = 1, bool doubleEscaped = false)
    {
        nlohmann::json item = { { "BuildingID", id }, { "BuildBIMTag", tag }, { "BuildingType", 101 },
            { "Position", { { "x", p.x }, { "y", p.y }, { "z", p.z } } },
            { "Rotation", { { "x", 0 }, { "y", 0 }, { "z", 0 } } }, { "PlaceAreaName", "AreaA" }, { "IsBuild", true } };
        // The building itself travels as JSON text inside the outer JSON, not as a nested object.
        std::string text = item.dump();
        // Wraps the text once more as a JSON string, so the reader has to unpack it twice to reach
        // the building.
        if (doubleEscaped)
            text = nlohmann::json(text).dump();
        nlohmann::json result = { { "proposed_structures_id", id }, { "proposed_structures_json", text },
            { "proposed_structures_status", status }, { "proposed_structures_bim_tag", tag },
            { "bim_structure_type", 101 },
            { "category_list", { { { "plan_category_project_type", 3 }, { "plan_category_name", "基础" }, { "psp_plan_id_un", 9 } } } } };
        return result.dump();
    }

    // Finishes the five data conditions; the saved layout as the JSON of its result list.
    void Open(const std::string& savedResults = "[]", bool withSaved = true)
    {
        using IC = InternalConditionType;
        module->OnViewInternalConditionFinished(IC::BIM_CONFIG_LOADED, true, {});
        module->OnViewInternalConditionFinished(IC::TERRAIN_MODEL_LOAD_SUCCESS, true, {});
        module->OnViewInternalConditionFinished(IC::GIS_BUILDING_CONFIG_DATA, true, QBody(Read<GisBuildInfo>(SiteConfig())));
        module->OnViewInternalConditionFinished(
            IC::GIS_BUILDING_REGION_CONFIG, true, QBody(Read<GisBuildRegionConfig>(Regions())));
        // Without withSaved the body stays empty: the condition still finishes as successful but
        // brings no answer. That differs from the default "[]", which is an answer with an empty
        // list.
        QBody saved;
        if (withSaved) {
            auto answer = std::make_shared<QueryProjectLibraryProposedStructuresResponse>();
            answer->ReadJson(nlohmann::json::parse(R"({"result":)" + savedResults + "}"));
            saved = QBody(answer);
        }
        module->OnViewInternalConditionFinished(IC::GIS_BUILDINGS_DATA, true, saved);
    }

    void Send(QEventID id, QBody body = {}) { QMsgCenter::Instance()->SendEvent(id, std::move(body), 0); }
    // Every frame lasts exactly the fixed time step, so results depend on the number of frames and
    // not on real time.
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            world.Step(world.Time().FixedDeltaTime());
    }
    // Only sends the command; the model is not there yet on return and arrives once the loader is
    // finished. The type 101 is the one Saved writes too.
    void Load(int id, const char* tag)
    {
        auto command = std::make_shared<CommandLoadBuild>();
        command->building_id = id;
        command->building_type = 101;
        command->building_bim_tag = tag;
        Send(QEventID::LoadPlaceBuilding, QBody(command));
    }
    // Screen point over a world point on the ground (the camera looks straight down).
    glm::vec2 Screen(const glm::vec3& p) const { return glm::vec2(camera->WorldToScreenPoint(p)); }
    // Loads a building and drags it with one finger to the ground point p, then lifts.
    void DragTo(const glm::vec3& p, bool lift = true)
    {
        // Sends touches only, so the building must have been loaded before. Each change of the
        // finger is followed by steps, so that the module sees it in a frame of its own.
        inject->TouchDown(0, Screen(p));
        Step();
        // Half a pixel is enough to make this a movement while the finger stays practically over
        // p.
        inject->TouchMove(0, Screen(p) + glm::vec2(0.5f, 0));
        Step(2);
        // With lift false the finger stays down, for checks in the middle of a drag; the test then
        // has to lift it.
        if (lift) {
            inject->TouchUp(0, Screen(p));
            Step(2);
        }
    }
    // Null if the module holds no building with this ID.
    std::shared_ptr<CurOperateBuilding> Placed(int id) const
    {
        const auto* found = module->BuildPlaceDic().get(id);
        return found ? *found : nullptr;
    }
    // Compares whole lines: "9054" alone does not count "9054 17 back".
    int Count(const std::string& line) const { return int(std::count(trace.begin(), trace.end(), line)); }
    // Looks at the first material only; a building without materials gives a default colour
    // instead of an access past the end.
    engine::Color ColorOf(const CurOperateBuilding& b) const { return b.Mats.empty() ? engine::Color {} : b.Mats[0]->GetColor("_Color"); }
};

} // namespace placementtest
