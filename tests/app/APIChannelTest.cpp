/*
 * Checks the text channel between host and application in both directions. Host() feeds a message
 * to the endpoint, and Catch() notes in dispatched which command it ran. Reply() sends a record
 * through the root's event, and the text the host would get lands in replies. The captured log
 * serves as a third witness, for refusals and for what may be written there.
 */
#include "AppFixture.h"

#include "app/APICommandData.h"
#include "app/APIUtility.h"
#include "app/AndroidAPIUtility.h"
#include "app/CommandText.h"
#include "app/SceneType.h"

namespace {

class APIChannelTest : public AppFixture {
protected:
    // Every dispatch of a command number: (number, argument text).
    std::vector<std::pair<int, std::string>> dispatched;
    // Only commands passed to Catch leave a trace, so an empty dispatched says nothing about other
    // numbers.
    void Catch(APICommand command)
    {
        api->RegisterCommandListener(command, { this, "catch", [this, command](const std::string& text) {
            dispatched.emplace_back(int(command), text);
        } });
    }
    // The default empty body stands for a reply without an argument.
    void Reply(APICommand command, QBody data = {})
    {
        root->SendEvent(QEventID::SendCommand, QBody(APICommandData::Allocate(command, std::move(data))));
    }
};

TEST_F(APIChannelTest, MessageIsCutOnceAtTheFirstSeparator)
{
    struct Case {
        std::string message;
        std::optional<int> command;
        std::string dataStr;
    };
    // Only the first "#@" cuts, so "3000#@12#@5" keeps "12#@5" for the command's own parsing. A
    // lone "#" is no separator, which leaves "7#" as a number text that does not parse.
    // 99999999999 is above the int limit 2147483647, which itself still passes. With an empty
    // number part the argument is dropped too, while "abc#@1" keeps its "1".
    const std::vector<Case> cases = {
        { "6", 6, "" },
        { "6#@", 6, "" },
        { "3000#@12#@5", 3000, "12#@5" },
        { " 7 #@x", 7, "x" },
        { "+7#@x", 7, "x" },
        { "-3#@", -3, "" },
        { "#@1", std::nullopt, "" },
        { "abc#@1", std::nullopt, "1" },
        { "99999999999", std::nullopt, "" },
        { "2147483647", 2147483647, "" },
        { "7#", std::nullopt, "" },
        { "", std::nullopt, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        auto split = APIUtility::SplitMessage(c.message);
        EXPECT_EQ(split.command, c.command);
        EXPECT_EQ(split.dataStr, c.dataStr);
    }
}

TEST_F(APIChannelTest, RejectedMessagesRunNothing)
{
    // Command 7 is caught because a careless parser could find that number in "#@7" or "x7#@1".
    Catch(APICommand::ChangeSceneType); // 7
    for (const char* message : { "#@7", "x7#@1", "99999999999#@1" }) {
        // Cleared for each message, so the count of one error belongs to that message alone.
        log.Clear();
        Host(message);
        EXPECT_EQ(log.CountType(engine::LogType::Error), 1u) << message;
    }
    Host("");
    EXPECT_TRUE(HasError("ExecuteCommand received null message!"));
    EXPECT_TRUE(dispatched.empty());
    // The counter-check: the same listener does run for a valid message, so the empty list above
    // really meant refusal.
    Host(" 7 #@x");
    EXPECT_EQ(dispatched, (std::vector<std::pair<int, std::string>> { { 7, "x" } }));
}

TEST_F(APIChannelTest, UnknownNumberIsLoggedOnReceiptOnly)
{
    // No listener is registered for 5 here, and that alone must not count as an error.
    Host("5");
    EXPECT_TRUE(log.Has(engine::LogType::Info, "Scenic3D ExecuteCommand : 5"));
    EXPECT_EQ(log.CountType(engine::LogType::Error), 0u);
}

TEST_F(APIChannelTest, UserDataIsNotWrittenToTheLog)
{
    Host("3#@{\"user_id\":\"u-7\",\"account\":\"secret\"}");
    EXPECT_TRUE(log.Has(engine::LogType::Info, "Scenic3D ExecuteCommand : 3#@<user data>"));
    // All entries are searched, because the argument could also leak through a line other than the
    // masked one.
    for (const auto& entry : log.Entries())
        EXPECT_EQ(entry.text.find("secret"), std::string::npos) << entry.text;
    // Shows that the masking depends on the command: the argument of 1001 is logged in full.
    Host("1001#@T-01");
    EXPECT_TRUE(log.Has(engine::LogType::Info, "Scenic3D ExecuteCommand : 1001#@T-01"));
}

class JsonReply : public JsonBodyRecord {
public:
    // The ordered JSON type keeps the keys in the order written, which the exact text comparison
    // needs.
    nlohmann::ordered_json ToJson() const override { return { { "msgID", 1 }, { "msgTitle", "标题" } }; }
};

TEST_F(APIChannelTest, RepliesWriteTheirArgumentByKind)
{
    Reply(APICommand::InitializeSystemSuccess);
    Reply(APICommand::CreateSound, QBody(3));
    Reply(APICommand::ChangeSceneType, QBody(SceneType::BIMTunnel));
    Reply(APICommand::APISetBGM, QBody(true));
    Reply(APICommand::ShowMessageBox, QBody(std::string("Load scene failed! GIS")));
    Reply(APICommand::APISetCameraAutoTrackProgress, QBody(0.25f));
    Reply(APICommand::OpenDefaultAlertDialog, QBody(std::make_shared<JsonReply>()));
    // No argument gives the bare number "1", without a separator. The enum is written as its
    // number, the boolean as "True" with a capital, and a JSON record as compact text.
    EXPECT_EQ(replies, (std::vector<std::string> { "1", "10#@3", "7#@3", "1400#@True", "10001#@Load scene failed! GIS",
                           "1301#@0.25", "10300#@{\"msgID\":1,\"msgTitle\":\"标题\"}" }));
    EXPECT_TRUE(log.Has(engine::LogType::Info, "Scenic3D SendCommand : 10#@3"));
}

TEST_F(APIChannelTest, ReplyWithoutRecordIsRefused)
{
    // The first event carries a body of the wrong type, the second an empty one; both must end in
    // the same message, hence the count of two.
    root->SendEvent(QEventID::SendCommand, QBody(5));
    root->SendEvent(QEventID::ExecuteCommandInternal, QBody());
    EXPECT_EQ(log.Count(engine::LogType::Error, "APICommandData is null!"), 2u);
    EXPECT_TRUE(replies.empty());
}

TEST_F(APIChannelTest, ReplyRecordGoesBackToItsPool)
{
    auto record = APICommandData::Allocate(APICommand::ScenicAllReady, QBody());
    // The plain pointer is taken before ownership moves into the event; it stays readable because
    // the pool keeps the object.
    APICommandData* raw = record.get();
    root->SendEvent(QEventID::SendCommand, QBody(std::move(record)));
    EXPECT_TRUE(raw->IsRecycled);
    // The next allocation returning the same address proves reuse, not just a set flag.
    EXPECT_EQ(APICommandData::Allocate(APICommand::ScenicAllReady, QBody()).get(), raw);
}

TEST_F(APIChannelTest, InternalCommandTakesTheHostsPath)
{
    Catch(APICommand::APISimAddStructure);
    root->SendEvent(QEventID::ExecuteCommandInternal,
        QBody(APICommandData::Allocate(APICommand::APISimAddStructure, QBody(std::string("{\"type\":1}")))));
    // An integer argument is turned into text on this path too, giving "1101#@3". Command 1101 is
    // logged but not caught, so dispatched holds only 11001.
    root->SendEvent(QEventID::ExecuteCommandInternal,
        QBody(APICommandData::Allocate(APICommand::CancleDragBuilding, QBody(3))));
    EXPECT_TRUE(log.Has(engine::LogType::Info, "Scenic3D ExecuteCommand : 11001#@{\"type\":1}"));
    EXPECT_TRUE(log.Has(engine::LogType::Info, "Scenic3D ExecuteCommand : 1101#@3"));
    EXPECT_EQ(dispatched, (std::vector<std::pair<int, std::string>> { { 11001, "{\"type\":1}" } }));
}

TEST_F(APIChannelTest, RepliesReachTheHostOnceItHasAnActivity)
{
    // SetUp has installed the method, so it is removed first to imitate a host that is not ready.
    HostActivity::SetMethod(world, "_ExecuteCommand", nullptr);
    Reply(APICommand::CreateSound, QBody(1));
    EXPECT_TRUE(replies.empty());
    EXPECT_TRUE(log.Has(engine::LogType::Info, "Scenic3D SendCommand : 10#@1"));
    HostActivity::SetMethod(world, "_ExecuteCommand", [this](const std::string& text) { replies.push_back(text); });
    Reply(APICommand::CreateSound, QBody(2));
    // The first reply is not queued: only "10#@2" arrives after the method is back.
    EXPECT_EQ(replies, std::vector<std::string> { "10#@2" });
}

TEST_F(APIChannelTest, EndpointLivesOnItsOwnNodeUnderTheManager)
{
    engine::Node* node = world.Find("[Framework]/Keystone/RootManager/APIUtility");
    ASSERT_NE(node, nullptr);
    EXPECT_NE(node->GetComponent<AndroidAPIUtility>(), nullptr);
    // One step of the world is run before the endpoint's log line is expected.
    world.Step(0.02f);
    EXPECT_TRUE(log.Has(engine::LogType::Info, "APIUtility (AndroidAPIUtility)"));
}

TEST(CommandTextTest, NumbersAcceptSpaceAndSignOnly)
{
    EXPECT_EQ(CommandText::ParseInt(" -12 "), -12);
    EXPECT_EQ(CommandText::ParseInt("+5"), 5);
    // One sign at most is accepted.
    EXPECT_EQ(CommandText::ParseInt("+-5"), std::nullopt);
    EXPECT_EQ(CommandText::ParseInt("0x10"), std::nullopt);
    // One above the largest int, so it is refused and not wrapped.
    EXPECT_EQ(CommandText::ParseInt("2147483648"), std::nullopt);
    EXPECT_EQ(CommandText::ParseFloat(" 0.25"), 0.25f);
    EXPECT_EQ(CommandText::ParseFloat("1e3"), 1000.0f);
    EXPECT_EQ(CommandText::ParseFloat("inf"), std::nullopt);
    // The largest float is about 3.4e38, so 1e39 overflows and is refused, as is "inf".
    EXPECT_EQ(CommandText::ParseFloat("1e39"), std::nullopt);
    // Three separators give four parts; empty ones are kept, so positions stay reliable.
    EXPECT_EQ(CommandText::Split("a#@#@b#@"), (std::vector<std::string> { "a", "", "b", "" }));
}

} // namespace
