#pragma once
// The bridge fixture with the timeline, material and progress modes, the sample timeline panel
// and a trace of the picked dates (10024, 10025), snapshot requests (5006) and host replies.

#include "BridgeFixture.h"

#include "bridge/BIMBridgeMaterialPresent.h"
#include "bridge/BIMBridgeTimelinePresent.h"
#include "bridge/UI_Timeline.h"

#include "services/NodeTree.h"
#include "services/ServicesClasses.h"

#include "bridge/BridgeUnitTypeNames.h"

#include "engine/RuntimePlatform.h"
#include "engine/render/Shader.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace bridgetest {

inline const char* kModesViewConfig = R"({"arrayViewModuleConfig":[{"view":"BIMBridgeView","arrayViewModulePlatformData":[
  {"arrayPlatform":[11],"arrayViewModuleData":[
   {"module":"BIMBridgeProgressModule","present":"BIMBridgeProgressPresent"},
   {"module":"BIMBridgeMaterialModule","present":"BIMBridgeMaterialPresent"},
   {"module":"BIMTimelineModule","present":"BIMBridgeTimelinePresent"}]}]}]})";

struct TimelineFixture : BridgeFixture {
    services::NodeDesc panelDesc;

    void SetUp() override
    {
        BridgeFixture::SetUp();
        services::RegisterServicesClasses();
        std::ifstream file(std::string(CV_SAMPLE_SOURCE) + "/UI_Timeline_Mobile.prefab");
        ASSERT_TRUE(services::ReadNodeDesc(nlohmann::json::parse(file, nullptr, false), panelDesc, "UI_Timeline_Mobile"));
        loader->prefabs["UI_Timeline_Mobile"] = [this](engine::World& w) {
            return services::BuildNodeTree(w, panelDesc, nullptr);
        };
        auto* centre = QMsgCenter::Instance();
        for (auto [id, name] : { std::pair { QEventID::SetTimelineStart, "10024" },
                 std::pair { QEventID::SetTimelineEnd, "10025" } })
            centre->RegisterEvent(id, OnEvent::Make(this, name, [this, name = std::string(name)](int, QMsg* msg) {
                const int* date = msg ? msg->Body.As<int>() : nullptr;
                trace.push_back(name + "(" + (date ? std::to_string(*date) : "?") + ")");
            }));
        centre->RegisterEvent(QEventID::RequestBridgeBimSchemeRange, OnEvent::Make(this, "5006", [this](int, QMsg* msg) {
            auto* data = msg ? msg->Body.As<UI_TimelineData>() : nullptr;
            trace.push_back("5006 " + (data ? std::to_string(data->totalStartTime) + "-" + std::to_string(data->totalEndTime)
                                            : std::string("?")));
        }));
    }

    // The scene with the three modes, the model and the first component states; the Timeline
    // state is entered on the scene's load.
    void OpenModes()
    {
        Send(QEventID::InitBIMBridge, std::string("BR01"));
        ASSERT_TRUE(AnswerGet("BR01.json", kConfig));
        ASSERT_TRUE(AnswerGet("view_bridge.json", kModesViewConfig));
        Send(QEventID::OnChangeSceneSuccess, QBody(SceneType::BIMBridge));
        Finish();
        ASSERT_TRUE(AnswerPost<QueryBridgeBimSchemeResponse>("QueryBridgeBimScheme", kScheme));
    }
    // Answers the last snapshot request and loads the panel.
    void AnswerRange(const std::string& json)
    {
        ASSERT_TRUE(AnswerPost<QueryBridgeBimSchemeRangeResponse>("QueryBridgeBimSchemeRange", json));
        Finish();
    }
    template <class T> T* Present() const
    {
        for (engine::Node* node : view->GetNode()->Children())
            if (T* present = node->GetComponent<T>())
                return present;
        return nullptr;
    }
    UI_Timeline* Panel() { return Manager()->GetUI<UI_Timeline>(); }
    void Step(int frames, float dt = 1.0f / 30.0f)
    {
        for (int i = 0; i < frames; ++i)
            world.Step(dt);
    }
    bool HasWarning(const std::string& text) const { return log.Has(engine::LogType::Warning, text); }
};

// An answer of n snapshots dated 2024-01-05 + k days (k = 0..n-1); snapshot k lists component
// ZJ-1 of SP1 as Processing for the even k and Finished for the odd k.
inline std::string Snapshots(int n)
{
    nlohmann::json result = nlohmann::json::array();
    for (int k = 0; k < n; ++k)
        result.push_back({ { "time", 20240105 + k },
            { "detail_sub_project",
                { { { "bridge_project_bim_id", "SP1" },
                    { "details",
                        { { { "bridge_component_type", 1 },
                            { "bridge_component_number_process",
                                { { { "bridge_component_number", "ZJ-1" }, { "bridge_component_state", k % 2 ? 2 : 1 } } } } } } } } } } });
    return nlohmann::json { { "result", result } }.dump();
}

} // namespace bridgetest
