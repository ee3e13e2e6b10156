/*
 * Checks that opening a scene sends exactly one reply, either success once the panel has closed
 * and the model has loaded, or failure with its text. Begin arms the reply, the two events or Fail
 * use it up, and Reset drops it. Replies go out through a manager as messages, which the fixture
 * records as number and text.
 */
#include "bridge/SceneOpeningReply.h"

#include "app/APICommandData.h"

#include "framework/Keystone.h"
#include "framework/QMgrBehaviour.h"
#include "framework/QMsg.h"
#include "framework/QMsgCenter.h"

#include "engine/Log.h"
#include "engine/World.h"

#include <gtest/gtest.h>

namespace {

class Sender : public QMgrBehaviour {
public:
    int ManagerId() const override { return 10000; }
};

struct OpeningReplyFixture : ::testing::Test {
    engine::World world;
    engine::LogCapture log;
    Sender* sender = nullptr;
    std::vector<std::string> replies;
    int panelCloses = 0;
    SceneOpeningReply reply;

    void SetUp() override
    {
        sender = Keystone::Instance()->CreateManager<Sender>();
        QMsgCenter::Instance()->RegisterEvent(QEventID::SendCommand, OnEvent::Make(this, "5000", [this](int, QMsg* msg) {
            auto* data = msg->Body.As<APICommandData>();
            const std::string* text = data->data.As<std::string>();
            replies.push_back(std::to_string(int(data->command)) + (text ? "#@" + *text : ""));
        }));
        // Each test starts with an opening already armed, and panelCloses counts how often the
        // reply object itself asks for the panel to be closed.
        reply.Begin(APICommand::InitializeBIMBridge, QBody(std::string("7")), [this] { ++panelCloses; });
    }
};

TEST_F(OpeningReplyFixture, RepliesOnceBothPanelAndModelAreDoneInEitherOrder)
{
    reply.OnPanelClosed(*sender);
    EXPECT_TRUE(replies.empty());
    reply.OnModelLoaded(*sender);
    EXPECT_EQ(replies, std::vector<std::string> { "2000#@7" });
    reply.OnPanelClosed(*sender);
    reply.OnModelLoaded(*sender);
    EXPECT_EQ(replies.size(), 1u);

    // A finished reply can be armed again with Begin. The close callback may be empty, since the
    // success path doesn't call it.
    reply.Begin(APICommand::InitializeBIMBridge, QBody(std::string("8")), {});
    reply.OnModelLoaded(*sender);
    reply.OnPanelClosed(*sender);
    EXPECT_EQ(replies.back(), "2000#@8");
}

TEST_F(OpeningReplyFixture, FailureClosesThePanelAndRepliesTheLoggedText)
{
    reply.OnPanelClosed(*sender);
    reply.Fail(*sender, "Load bim bridge model failed! BIMBridge_BR01");
    EXPECT_EQ(panelCloses, 1);
    EXPECT_EQ(replies, std::vector<std::string> { "10001#@Load bim bridge model failed! BIMBridge_BR01" });
    EXPECT_TRUE(log.Has(engine::LogType::Error, "Load bim bridge model failed! BIMBridge_BR01"));
    // The panel was already reported closed, so this event would complete the pair if the failure
    // had not used up the reply.
    reply.OnModelLoaded(*sender);
    EXPECT_EQ(replies.size(), 1u);
}

TEST_F(OpeningReplyFixture, ResetRepliesNothingAfterwards)
{
    reply.Reset();
    reply.OnPanelClosed(*sender);
    reply.OnModelLoaded(*sender);
    // After Reset even a failure is ignored: it neither replies nor closes the panel.
    reply.Fail(*sender, "late");
    EXPECT_TRUE(replies.empty());
    EXPECT_EQ(panelCloses, 0);
}

} // namespace
