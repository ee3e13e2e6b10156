/*
 * Drives the localization manager through the message centre, with a fake HTTP client in place of
 * the network. A config root sent as an event makes the manager request a table; the fake keeps
 * the callbacks of that request, so each test decides when and how the download ends. The fixture
 * records the handshakes and language events that follow, and the tests compare them with the
 * requests made and the text returned.
 */
#include "app/XLocalizationManager.h"

#include "../framework/FrameworkFixture.h"

#include "framework/IXHttpClient.h"
#include "framework/QEventID.h"
#include "framework/QMsgCenter.h"
#include "framework/WaitingManagerData.h"

using engine::LogType;

namespace {

// Records text GETs; the test answers them.
class FakeHttp : public engine::Component, public IXHttpClient {
public:
    struct Call {
        std::string url;
        SuccessAction ok;
        FailedAction failed;
    };
    std::vector<Call> calls;
    Request GetText(const std::string& url, SuccessAction ok, FailedAction failed) override
    {
        calls.push_back({ url, std::move(ok), std::move(failed) });
        // No handle is given out; a request is finished only through its stored callbacks.
        return nullptr;
    }
    Request Post(const std::string&, const nlohmann::ordered_json&, SuccessAction, FailedAction, bool) override
    {
        return nullptr;
    }
    void StopRequest(const Request&) override {}
    bool IsRequestActive(const Request&) const override { return false; }
};

struct LoaderTest : FrameworkFixture {
    FakeHttp* http = nullptr;
    app::XLocalizationManager* manager = nullptr;
    std::vector<std::pair<int, bool>> handshakes;
    int languageEvents = 0;
    void SetUp() override
    {
        FrameworkFixture::SetUp();
        http = world.CreateNode("Http")->AddComponent<FakeHttp>();
        // Must be set before a config root is sent, because the request goes to the current
        // client.
        IXHttpClient::SetCurrent(http);
        manager = root->CreateManager<app::XLocalizationManager>();
        ASSERT_NE(manager, nullptr);
        auto* centre = QMsgCenter::Instance();
        centre->RegisterEvent(QEventID::OnInitAnotherManager, OnEvent::Make(this, "4004", [this](int, QMsg* msg) {
            auto* data = msg->Body.As<WaitingManagerData>();
            // A body of another type is recorded as { -1, false }, so it fails the comparison
            // instead of dereferencing null.
            handshakes.emplace_back(data ? data->senderMgrID : -1, data && data->bSuccess);
        }));
        centre->RegisterEvent(QEventIDLocalization::OnSystemLanguageChanged,
            OnEvent::Make(this, "2001", [this](int, QMsg*) { ++languageEvents; }));
    }
    void SendConfigRoot(const std::string& root)
    {
        QMsgCenter::Instance()->SendEvent(QEventID::InitManagerConfig, root, 0);
    }
};

} // namespace

TEST_F(LoaderTest, DownloadsTheTableFromTheConfigRootThenAppliesAndReports)
{
    SendConfigRoot("http://h/Config/");
    ASSERT_EQ(http->calls.size(), 1u);
    EXPECT_EQ(http->calls[0].url, "http://h/Config/Localization.csv");
    EXPECT_TRUE(handshakes.empty());
    // The callback applies the table and sends both events before it returns, so no frame has to
    // be stepped.
    http->calls[0].ok(QBody(std::string("Key,CHS,EN\n开始,开始,Start\n")));
    EXPECT_EQ(handshakes, (std::vector<std::pair<int, bool>> { { 2000, true } }));
    EXPECT_EQ(languageEvents, 1);
    // Key and CHS text are equal in this table; the second one, where they differ, shows that the
    // CHS column is read.
    EXPECT_EQ(manager->GetText("开始"), "开始");

    // a second config root reloads, re-applies and reports again
    SendConfigRoot("http://h/Config/");
    ASSERT_EQ(http->calls.size(), 2u);
    http->calls[1].ok(QBody(std::string("Key,CHS,EN\n开始,开始了,Start\n")));
    EXPECT_EQ(handshakes.size(), 2u);
    EXPECT_EQ(languageEvents, 2);
    EXPECT_EQ(manager->GetText("开始"), "开始了");
}

TEST_F(LoaderTest, EmptyRootRequestsNothingAndAFailedDownloadStillReportsAsFailed)
{
    SendConfigRoot("");
    EXPECT_TRUE(HasError("urlConfigPrefix is null or empty"));
    EXPECT_TRUE(http->calls.empty());
    SendConfigRoot("http://h/Config/");
    ASSERT_EQ(http->calls.size(), 1u);
    http->calls[0].failed();
    EXPECT_TRUE(HasError("Load localization config failed!"));
    // A single entry: the empty root reported nothing, the failed download reported false.
    EXPECT_EQ(handshakes, (std::vector<std::pair<int, bool>> { { 2000, false } }));
    EXPECT_EQ(languageEvents, 0);
    // Without a table the key itself comes back.
    EXPECT_EQ(manager->GetText("开始"), "开始");
}
