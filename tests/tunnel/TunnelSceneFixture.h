/*
 * Brings a ScenicView up against a running sample back end and hands it to each test ready for
 * command 3000. SetUp sends the start-up commands one at a time and waits for the reply to each,
 * then subscribes to the tunnel's events, so trace and builds hold nothing from start-up. Tests
 * advance the view through StepUntil, read replies, trace and builds for what happened, and look
 * up the resulting nodes with Model and At.
 */
#pragma once
// The sample tunnel from the host's point of view: a view started up against the sample back end
// (user data given, start-up finished), its replies, and a trace of the tunnel's events.

#include "../services/TestSupport.h"

#include "tunnel/BIMTunnelView.h"
#include "tunnel/TunnelSpwanFinishedData.h"

#include "app/InternalConditionType.h"
#include "app/ScenicView.h"
#include "host/DomainClasses.h"
#include "sample/backend/SampleBackend.h"

#include "framework/QMsgCenter.h"

#include "engine/Log.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tunnelscene {

// Generated on first use and then shared by every test in the process. The back end takes the
// private half and the view the public half, so both must come from this one pair.
inline const sample::KeyPair& Keys()
{
    static const sample::KeyPair keys = sample::GenerateKeyPair(1024);
    return keys;
}

// Command 3 with its JSON body; the two adjacent literals join into one string.
inline const char* const kUser = R"(3#@{"userid":"demo-user","platform":11,"organ_id":1,"organ_node":1,)"
                    R"("config_gis":"config_gis_demo.json","account_id":7,"authority":"1111"})";

struct TunnelSceneTest : ::testing::Test {
    sample::SampleBackend backend { CV_SAMPLE_BACKEND_FIXTURES, Keys().privatePem, CV_SAMPLE_SERVER };
    testsupport::TempDir data;
    engine::LogCapture log;
    std::unique_ptr<ScenicView> view;
    std::vector<std::string> replies;
    std::vector<std::string> trace;
    std::vector<std::shared_ptr<TunnelSpwanFinishedData>> builds;

    void SetUp() override
    {
        ASSERT_TRUE(backend.IsRunning());
        RegisterDomainClasses();
        ScenicViewSettings settings;
        settings.persistentDataPath = data.Path().string();
        settings.rsaPublicKey = Keys().publicPem;
        settings.resourcesPath = CV_SAMPLE_SOURCE;
        view = std::make_unique<ScenicView>(settings);
        view->SetReplyOutlet([this](const std::string& text) { replies.push_back(text); });
        // The view reports "0" by itself, before it has been given any command.
        ASSERT_TRUE(StepUntil([&] { return Has("0"); }));
        view->ExecuteCommand("0#@" + backend.Url() + "#@1.0.0");
        view->ExecuteCommand(kUser);
        ASSERT_TRUE(StepUntil([&] { return Has("1"); })) << log.Dump();
        // The same user data is sent a second time: the first round ends with "1", this one with
        // "2".
        view->ExecuteCommand(kUser);
        ASSERT_TRUE(StepUntil([&] { return Has("2"); })) << log.Dump();
        auto* centre = QMsgCenter::Instance();
        for (int id : { 9042, 9043, 7005, 7001, 11002, 11021, 11024, 11028, 11030, 11032, 11036, 11038, 11054, 8001 })
            centre->RegisterEvent(id, OnEvent::Make(this, std::to_string(id), [this](int key, QMsg*) {
                trace.push_back(std::to_string(key));
            }));
        centre->RegisterEvent(QEventID::TunnelSpwanFinished, OnEvent::Make(this, "11046", [this](int, QMsg* msg) {
            trace.push_back("11046");
            // Keeps a share of the body, so a test can inspect the build after the dispatch is
            // over. An entry may be null and should be checked before use.
            builds.push_back(msg->Body.Share<TunnelSpwanFinishedData>());
        }));
    }
    void TearDown() override
    {
        // The view goes first, while the back end, the log and the vectors its callbacks write to
        // still exist.
        view.reset();
        backend.ReleaseSlow();
    }
    bool Has(const std::string& reply) const { return std::find(replies.begin(), replies.end(), reply) != replies.end(); }
    // Tests the condition before each frame and once more at the end, so it may run many times and
    // should have no side effects. The default 900 frames are 30 seconds of view time. A condition
    // that is never true simply runs maxFrames frames.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 900)
    {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            view->WaitForActivity(10);
            view->Step(1.0f / 30.0f);
        }
        return done();
    }
    engine::Node* Model() const { return engine::World::Current()->FindRoot("tunnel_demo"); }
    // Looks the model up afresh on each call, because reopening or rebuilding can replace nodes;
    // null when there is no model.
    engine::Node* At(const std::string& path) const
    {
        engine::Node* model = Model();
        return model ? model->Find(path) : nullptr;
    }
    // Counts exact name matches, to show that something was replaced and not doubled. A null top
    // counts as 0.
    static int CountNamed(engine::Node* top, const std::string& name)
    {
        int n = 0;
        if (top)
            top->Walk([&](engine::Node& node) { n += node.GetName() == name; });
        return n;
    }
};

} // namespace tunnelscene

using tunnelscene::TunnelSceneTest;
