#include "HttpFixture.h"

#include "services/http/RSAEncryptor.h"

#include "../services/CraftedInput.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using engine::LogType;

struct Outcome {
    int successes = 0;
    int failures = 0;
    QBody payload;
};

TEST_F(HttpFixture, JsonPostSendsOnlyTheTokenAndDeliversTheTypedRecord)
{
    http->RegisterProtocalType<QueryUnitUnionResponse>(Op("QueryUnitUnion"));
    Outcome outcome;
    auto request = http->Post(
        Op("QueryUnitUnion"), QueryUnitUnionRequest { 2, 7 },
        [&](const QBody& payload) {
            ++outcome.successes;
            outcome.payload = payload;
        },
        [&] { ++outcome.failures; }, true);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->State(), XHttpRequestState::Requesting);
    EXPECT_EQ(outcome.successes, 0); // never inside the call that queued it
    ASSERT_TRUE(StepUntilIdle());
    ASSERT_EQ(outcome.successes, 1) << log.Dump();
    EXPECT_EQ(outcome.failures, 0);
    auto* record = outcome.payload.As<QueryUnitUnionResponse>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->total_count, 5);
    ASSERT_EQ(record->result.size(), 5u);
    EXPECT_EQ(record->result[1].unit_name, "Hill Tunnel");
    EXPECT_EQ(log.CountType(LogType::Error), 0u) << log.Dump();
    EXPECT_EQ(request->State(), XHttpRequestState::Dirty);

    auto received = backend.Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].contentType, "text/plain; charset=utf-8");
    EXPECT_EQ(received[0].body, R"({"page":2,"organ_node":7})");
    EXPECT_EQ(received[0].token.size(), 172u);
    EXPECT_EQ(received[0].tokenText, "userid=u1&platform=11&dev=d1");
    EXPECT_FALSE(received[0].plainHeaders);
}

TEST_F(HttpFixture, TokenFollowsTheCommonHeadersOfTheMomentAndNeverRepeats)
{
    http->Post(Op("Ping"), nlohmann::ordered_json::object(), nullptr, nullptr, true);
    ASSERT_TRUE(StepUntilIdle());
    http->RegisterHeader("userid", "u2");
    // The key only: the values are the plain text of the token.
    EXPECT_TRUE(log.Has(LogType::Warning, "Header has been replaced! userid"));
    EXPECT_EQ(log.Dump().find("u2"), std::string::npos);
    http->Post(Op("Ping"), nlohmann::ordered_json::object(), nullptr, nullptr, true);
    ASSERT_TRUE(StepUntilIdle());
    // 118 bytes of headers need a second block.
    http->RegisterHeader("dev", std::string(118 - std::string("userid=u2&platform=11&dev=").size(), 'd'));
    http->Post(Op("Ping"), nlohmann::ordered_json::object(), nullptr, nullptr, true);
    ASSERT_TRUE(StepUntilIdle());

    auto received = backend.Received();
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].tokenText, "userid=u1&platform=11&dev=d1");
    EXPECT_EQ(received[1].tokenText, "userid=u2&platform=11&dev=d1");
    EXPECT_EQ(received[2].tokenText.size(), 118u);
    EXPECT_EQ(received[2].token.size(), 344u);
    EXPECT_TRUE(received[2].accepted);
    EXPECT_NE(received[0].token, received[1].token);
}

struct EnvelopeCase {
    const char* name;
    sample::BackendFault fault;
    bool success;
    bool hasEnvelope;
    int state;
    std::vector<std::string> errors; // "{url}" stands for the address
};

class EnvelopeTable : public HttpFixture, public ::testing::WithParamInterface<EnvelopeCase> { };

TEST_P(EnvelopeTable, StatusAndEnvelopeDecideTheOutcome)
{
    const EnvelopeCase& c = GetParam();
    backend.SetFault(c.fault);
    http->RegisterProtocalType<QueryUnitUnionResponse>(Op("QueryUnitUnion"));
    Outcome outcome;
    int hookCalls = 0;
    bool hookSawEnvelope = false;
    int hookState = -1;
    http->OnRequestFailedCommon([&](XHttpRequest& request) {
        ++hookCalls;
        hookSawEnvelope = request.Response() != nullptr;
        if (request.Response())
            hookState = int(request.Response()->state);
    });
    http->Post(
        Op("QueryUnitUnion"), QueryUnitUnionRequest { 1, 7 }, [&](const QBody&) { ++outcome.successes; },
        [&] { ++outcome.failures; }, true);
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(outcome.successes, c.success ? 1 : 0) << log.Dump();
    EXPECT_EQ(outcome.failures, c.success ? 0 : 1);
    EXPECT_EQ(hookCalls, c.success ? 0 : 1);
    if (!c.success) {
        EXPECT_EQ(hookSawEnvelope, c.hasEnvelope) << log.Dump();
        if (c.hasEnvelope) {
            EXPECT_EQ(hookState, c.state);
        }
    }
    for (std::string error : c.errors) {
        if (auto at = error.find("{url}"); at != std::string::npos)
            error.replace(at, 5, Op("QueryUnitUnion"));
        EXPECT_TRUE(HasError(error)) << error << "\n" << log.Dump();
    }
}

INSTANTIATE_TEST_SUITE_P(HttpManager, EnvelopeTable,
    ::testing::Values(EnvelopeCase { "Ok", sample::BackendFault::None, true, true, 0, {} },
        EnvelopeCase { "State5", sample::BackendFault::State5, false, true, 5,
            { "Request failed! Http response state is STATE_FORBIDDEN : Forbidden. {url}" } },
        EnvelopeCase { "State3", sample::BackendFault::State3, false, true, 3,
            { "Request failed! Http response state is 3 : Unlisted. {url}" } },
        EnvelopeCase { "EmptyBody", sample::BackendFault::EmptyBody, false, false, 0,
            { "Http response text is null or empty! {url}", "Request failed! Http response is null. {url}" } },
        EnvelopeCase {
            "Html", sample::BackendFault::Html, false, false, 0, { "Request failed! Http response is null. {url}" } },
        EnvelopeCase { "Status201", sample::BackendFault::Status201, false, true, 0, {} },
        EnvelopeCase { "Status204", sample::BackendFault::Status204, false, false, 0,
            { "Http response text is null or empty! {url}" } },
        EnvelopeCase { "Status500", sample::BackendFault::Status500, false, true, 1,
            { "Http request error : {url}.\nHTTP/1.1 500" } },
        EnvelopeCase { "Status404", sample::BackendFault::Status404, false, false, 0,
            { "Http request error : {url}.\nHTTP/1.1 404" } },
        EnvelopeCase { "Dropped", sample::BackendFault::Drop, false, false, 0, {} }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpFixture, PlainDownloadThatFailsStillCarriesTheMadeUpEnvelope)
{
    Outcome outcome;
    std::string message;
    int state = -1;
    http->OnRequestFailedCommon([&](XHttpRequest& request) {
        ASSERT_NE(request.Response(), nullptr);
        state = int(request.Response()->state);
        message = request.Response()->message;
    });
    http->EnableLogError(false);
    http->GetText(backend.FileUrl("missing.json"), nullptr, [&] { ++outcome.failures; });
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(log.CountType(engine::LogType::Error), 0u) << log.Dump();
    EXPECT_EQ(state, 0);
    EXPECT_EQ(message, "Success");
}

TEST_F(HttpFixture, AddressWithoutTypeDeliversRawPayloadAndAddressCallbacksRunFirst)
{
    std::vector<std::string> order;
    const std::string url = Op("QueryTunnelSubUnit");
    http->RegisterSuccessCallback(url, XHttpSuccessCallback([&](const QBody& p) {
        order.push_back(p.As<nlohmann::json>() ? "address:json" : "address:other");
    }));
    http->RegisterSuccessCallback(url, XHttpSuccessCallback());
    http->Post(
        url, nullptr,
        [&](const QBody& p) {
            const nlohmann::json* json = p.As<nlohmann::json>();
            order.push_back(json && (*json)["result"].size() == 2 ? "own:json" : "own:other");
        },
        nullptr, true);
    http->Post(
        url, nullptr, [&](const QBody&) { order.push_back("own:second"); }, nullptr, true);
    ASSERT_TRUE(StepUntilIdle());
    ASSERT_EQ(order.size(), 4u) << log.Dump();
    // Each completion runs the address callbacks, then the request's own (the two answers may
    // arrive in either order).
    EXPECT_EQ(order[0], "address:json");
    EXPECT_EQ(order[2], "address:json");
    EXPECT_EQ(std::set<std::string>({ order[1], order[3] }), (std::set<std::string> { "own:json", "own:second" }));
    EXPECT_EQ(log.Count(LogType::Warning, "Type not found! Returning raw data. " + url), 2u);
    EXPECT_EQ(log.Count(LogType::Error, "One of url request success callback is lost! " + url), 2u);
}

TEST_F(HttpFixture, NullPayloadReachesCallbacksWithoutConversion)
{
    http->RegisterProtocalType<QueryUnitUnionResponse>(Op("Null"));
    bool called = false, empty = false;
    http->Post(
        Op("Null"), nullptr, [&](const QBody& p) { called = true, empty = !p.HasValue(); }, nullptr, true);
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_TRUE(called) << log.Dump();
    EXPECT_TRUE(empty);
    EXPECT_EQ(log.CountType(LogType::Warning), 0u);
}

TEST_F(HttpFixture, PayloadThatIsNotTheRecordFails)
{
    // The fixture of this operation is an array.
    http->RegisterProtocalType<QueryUnitUnionResponse>(Op("List"));
    Outcome outcome;
    http->Post(
        Op("List"), nullptr, [&](const QBody&) { ++outcome.successes; }, [&] { ++outcome.failures; }, true);
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(outcome.successes, 0);
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_TRUE(HasError("Http response can not be read as QueryUnitUnionResponse! " + Op("List")));
}

TEST_F(HttpFixture, HeaderGetAndFormEscapeTheirValues)
{
    auto get = http->Get(backend.Url(), QueryUnitUnionRequest { 2, 7 }, nullptr, nullptr);
    EXPECT_EQ(get->url, backend.Url() + "?page=2&organ_node=7");
    nlohmann::ordered_json odd = { { "name", "a&b=c d" }, { "flag", true }, { "none", nullptr } };
    auto escaped = http->Get(backend.Url(), odd, nullptr, nullptr);
    EXPECT_EQ(escaped->url, backend.Url() + "?name=a%26b%3Dc%20d&flag=True&none=");
    auto form = http->Post(Op("Ping"), odd, nullptr, nullptr, false);
    ASSERT_TRUE(StepUntilIdle());
    auto received = backend.Received();
    ASSERT_EQ(received.size(), 1u); // the GETs go to an address the back end does not serve by GET
    EXPECT_EQ(received[0].body, "name=a%26b%3Dc+d&flag=True&none=");
    EXPECT_TRUE(received[0].accepted);
}

TEST_F(HttpFixture, SixRequestsWithLimitFourStartInQueueOrder)
{
    backend.SetFault(sample::BackendFault::Slow);
    backend.SetSlowMilliseconds(5000);
    std::vector<int> done;
    std::vector<XHttpManager::Request> requests;
    for (int i = 0; i < 6; ++i)
        requests.push_back(http->Post(
            Op("Ping"), nullptr, [&, i](const QBody&) { done.push_back(i); }, [&, i] { done.push_back(100 + i); },
            true));
    EXPECT_EQ(http->RequestingCount(), 4u);
    EXPECT_EQ(http->WaitingCount(), 2u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(requests[size_t(i)]->State(), XHttpRequestState::Requesting) << i;
    EXPECT_EQ(requests[4]->State(), XHttpRequestState::Waiting);

    // Stopping a waiting request starts nothing; stopping a running one starts the next waiting.
    http->StopRequest(requests[5]);
    EXPECT_EQ(http->WaitingCount(), 1u);
    EXPECT_EQ(http->RequestingCount(), 4u);
    http->StopRequest(requests[0]);
    EXPECT_EQ(requests[4]->State(), XHttpRequestState::Requesting);
    EXPECT_EQ(http->WaitingCount(), 0u);
    http->StopRequest(requests[0]); // twice: nothing more
    http->StopRequest(nullptr);
    EXPECT_TRUE(HasError("The request you want to stop is null!"));

    backend.ReleaseSlow();
    ASSERT_TRUE(StepUntilIdle());
    std::sort(done.begin(), done.end());
    EXPECT_EQ(done, (std::vector<int> { 1, 2, 3, 4 }));
    http->StopRequest(requests[1]); // after completion: nothing
}

TEST_F(HttpFixture, FifthStartsOnlyWhenOneOfTheFourHasLeft)
{
    http->MaxRequestingCount(0);
    EXPECT_TRUE(HasError("Set failed! MaxRequestingCount must be 1 or more"));
    EXPECT_EQ(http->MaxRequestingCount(), 4);
    std::vector<std::pair<int, size_t>> seen; // (request, waiting count inside its callback)
    for (int i = 0; i < 6; ++i)
        http->Post(
            Op("Ping"), nullptr, [&, i](const QBody&) { seen.emplace_back(i, http->WaitingCount()); }, nullptr, true);
    ASSERT_TRUE(StepUntilIdle());
    ASSERT_EQ(seen.size(), 6u);
    // The completing request still holds its slot while its callbacks run.
    EXPECT_EQ(seen[0].second, 2u);
    EXPECT_LT(seen[0].first, 4);
    EXPECT_EQ(seen.back().second, 0u);
}

TEST_F(HttpFixture, FifthStartsWhenTheFirstCompletesAndTheQueueFinishesInOrder)
{
    // Requests 1-3 are held by the back end, so 0, 4 and 5 pass one after another through the
    // one free slot.
    backend.SetFault(sample::BackendFault::Slow, "List");
    backend.SetSlowMilliseconds(60000);
    const char* ops[] = { "Ping", "List", "List", "List", "Ping", "Ping" };
    std::vector<int> done;
    std::vector<XHttpManager::Request> requests;
    std::vector<XHttpRequestState> fifthInFirst;
    for (int i = 0; i < 6; ++i)
        requests.push_back(http->Post(
            Op(ops[i]), nullptr,
            [&, i](const QBody&) {
                done.push_back(i);
                if (i == 0)
                    fifthInFirst.push_back(requests[4]->State());
            },
            nullptr, true));
    std::vector<std::pair<size_t, XHttpRequestState>> fifthAfter; // (finished count, state of the fifth)
    ASSERT_TRUE(StepUntil([&] {
        if (fifthAfter.empty() || fifthAfter.back().first != done.size())
            fifthAfter.emplace_back(done.size(), requests[4]->State());
        return done.size() == 3;
    }));
    EXPECT_EQ(done, (std::vector<int> { 0, 4, 5 }));
    // Waiting while the first's callbacks run, running as soon as the first has left.
    EXPECT_EQ(fifthInFirst, (std::vector<XHttpRequestState> { XHttpRequestState::Waiting }));
    EXPECT_EQ(fifthAfter.front(), std::make_pair(size_t(0), XHttpRequestState::Waiting));
    EXPECT_EQ(fifthAfter[1], std::make_pair(size_t(1), XHttpRequestState::Requesting));
    EXPECT_EQ(http->RequestingCount(), 3u);
    backend.ReleaseSlow();
    ASSERT_TRUE(StepUntilIdle());
    ASSERT_EQ(done.size(), 6u);
    std::sort(done.begin() + 3, done.end()); // released together: any order
    EXPECT_EQ(done, (std::vector<int> { 0, 4, 5, 1, 2, 3 }));
}

TEST_F(HttpFixture, StoppedRequestsCallNothing)
{
    backend.SetFault(sample::BackendFault::Slow);
    int calls = 0;
    http->OnRequestFailedCommon([&](XHttpRequest&) { ++calls; });
    auto running = http->Post(
        Op("Ping"), nullptr, [&](const QBody&) { ++calls; }, [&] { ++calls; }, true);
    http->MaxRequestingCount(1);
    auto waiting = http->Post(
        Op("Ping"), nullptr, [&](const QBody&) { ++calls; }, [&] { ++calls; }, true);
    EXPECT_EQ(waiting->State(), XHttpRequestState::Waiting);
    http->StopAllRequest();
    EXPECT_EQ(running->State(), XHttpRequestState::Dirty);
    EXPECT_EQ(waiting->State(), XHttpRequestState::Dirty);
    for (int i = 0; i < 10; ++i)
        world.Step(1.0f / 60.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(http->RequestingCount() + http->WaitingCount(), 0u);
}

TEST_F(HttpFixture, StalledTransferFailsAfterTheTimeOut)
{
    EXPECT_EQ(http->TimeOut(), 30.0f);
    http->TimeOut(-1);
    EXPECT_TRUE(HasError("Set failed! Time out seconds can not be less than 0!"));
    http->TimeOut(5);
    backend.SetFault(sample::BackendFault::Slow);
    backend.SetSlowMilliseconds(60000);
    Outcome outcome;
    auto request = http->Post(
        Op("Ping"), nullptr, [&](const QBody&) { ++outcome.successes; }, [&] { ++outcome.failures; }, true);
    // Stepped time: four seconds pass, then the fifth.
    for (int i = 0; i < 4; ++i)
        world.Step(1.0f);
    EXPECT_EQ(outcome.failures, 0);
    world.Step(1.0f);
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(outcome.successes, 0);
    EXPECT_TRUE(HasError("Http request error : " + Op("Ping") + ".\nRequest timed out after 5 seconds!")) << log.Dump();
    // No answer arrived, so there is no empty answer to report.
    EXPECT_FALSE(HasError("Http response text is null or empty! " + Op("Ping"))) << log.Dump();
    EXPECT_EQ(log.CountType(LogType::Error), 2u) << log.Dump(); // the refused setting and the time-out
    EXPECT_EQ(http->RequestingCount(), 0u);
}

TEST_F(HttpFixture, TimeOutInForceWhenTheRequestStartsApplies)
{
    backend.SetFault(sample::BackendFault::Slow);
    backend.SetSlowMilliseconds(60000);
    http->MaxRequestingCount(1);
    auto first = http->Post(Op("Ping"), nullptr, nullptr, nullptr, true);
    int failures = 0;
    http->Post(Op("Ping"), nullptr, nullptr, [&] { ++failures; }, true);
    http->TimeOut(2); // the second request has not started yet
    http->StopRequest(first);
    world.Step(1.0f);
    EXPECT_EQ(failures, 0);
    world.Step(1.0f);
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(HasError("Http request error : " + Op("Ping") + ".\nRequest timed out after 2 seconds!")) << log.Dump();
}

TEST_F(HttpFixture, NoNetworkFailsEveryQueuedAndRunningRequest)
{
    int hook = 0;
    http->OnNetworkNotAvailable([&] { ++hook; });
    EXPECT_FALSE(HasError("OnNetworkNotAvailable has been replaced but it's not null!"));
    engine::net::NetworkReachability::Of(world).SetReachable(false);
    std::vector<int> failed;
    for (int i = 0; i < 6; ++i)
        http->Post(
            Op("Ping"), nullptr, nullptr, [&, i] { failed.push_back(i); }, true);
    EXPECT_TRUE(failed.empty());
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(hook, 1);
    EXPECT_EQ(failed, (std::vector<int> { 0, 1, 2, 3, 4, 5 }));
    EXPECT_EQ(log.Count(LogType::Error, "Http request error : " + Op("Ping") + ".\nNetwork is not reachable!"), 6u);
    EXPECT_EQ(http->RequestingCount() + http->WaitingCount(), 0u);
    EXPECT_EQ(backend.ReceivedCount(), 0u);

    // A request queued again from a failure callback fails on a later frame, not inside it.
    int retries = 0;
    std::function<void()> retry = [&] {
        if (++retries < 3)
            http->Post(Op("Ping"), nullptr, nullptr, retry, true);
    };
    http->Post(Op("Ping"), nullptr, nullptr, retry, true);
    for (int i = 0; i < 10; ++i)
        world.Step(1.0f / 60.0f);
    EXPECT_EQ(retries, 3);
}

TEST_F(HttpFixture, PlainDownloadsWithoutNetworkStillCarryTheMadeUpEnvelope)
{
    std::vector<int> states;
    http->OnRequestFailedCommon([&](XHttpRequest& request) {
        states.push_back(request.Response() ? int(request.Response()->state) : -1);
        if (request.Response()) {
            EXPECT_EQ(request.Response()->message, "Success");
        }
    });
    engine::net::NetworkReachability::Of(world).SetReachable(false);
    int failures = 0;
    http->GetText(backend.FileUrl("Ping.json"), nullptr, [&] { ++failures; });
    http->GetBytes(backend.FileUrl("Ping.json"), nullptr, [&] { ++failures; });
    http->GetTexture(backend.FileUrl("Ping.json"), nullptr, [&] { ++failures; });
    http->Post(Op("Ping"), nullptr, nullptr, [&] { ++failures; }, true);
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(failures, 4);
    // The header-carrying request had no answer, so no envelope: the hook reports nothing for it.
    EXPECT_EQ(states, (std::vector<int> { 0, 0, 0, -1 }));
    EXPECT_FALSE(HasError("Http response text is null or empty! " + Op("Ping"))) << log.Dump();
}

TEST_F(HttpFixture, TokenIsNeverSentInTheClear)
{
    struct Case {
        const char* name;
        std::string key;
        std::string error;
    };
    const Case cases[] = {
        { "no key", "", "Request not sent! RSA public key has not been assigned. " },
        { "unreadable key", "not a key",
            "Request not sent! Token encryption failed : RSA public key can not be read! " },
    };
    for (const Case& c : cases) {
        http->RSAPublicKey(c.key);
        int failures = 0;
        http->Post(
            Op("Ping"), nullptr, nullptr, [&] { ++failures; }, true);
        EXPECT_EQ(failures, 0) << c.name;
        ASSERT_TRUE(StepUntilIdle());
        EXPECT_EQ(failures, 1) << c.name;
        EXPECT_TRUE(HasError(c.error + Op("Ping"))) << c.name << "\n" << log.Dump();
    }
    EXPECT_EQ(backend.ReceivedCount(), 0u);
    EXPECT_TRUE(log.Has(LogType::Warning, "RSA public key has been replaced : "));
}

TEST_F(HttpFixture, EmptyCommonHeadersSendNoToken)
{
    http->UnregisterHeader("userid");
    http->UnregisterHeader("platform");
    EXPECT_TRUE(http->UnregisterHeader("dev"));
    EXPECT_FALSE(http->UnregisterHeader("dev"));
    http->Post(Op("Ping"), nullptr, nullptr, nullptr, true);
    ASSERT_TRUE(StepUntilIdle());
    auto received = backend.Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].token, "");
    EXPECT_FALSE(received[0].accepted);
}

TEST_F(HttpFixture, EncryptedBodiesAndAnswersRoundTrip)
{
    http->ApplyDataEncrypted(true);
    http->RSAPrivateKey(TestKeys().privatePem);
    auto request = std::static_pointer_cast<XHttpRequestBytes>(
        http->Post(Op("Ping"), QueryUnitUnionRequest { 3, 4 }, nullptr, nullptr, true));
    EXPECT_EQ(
        RSAEncryptor::DecryptByPrivateKey(request->arrayBytes, TestKeys().privatePem), R"({"page":3,"organ_node":4})");
    ASSERT_TRUE(StepUntilIdle());
    // The sample back end answers in the clear, which does not decrypt: the request fails.
    EXPECT_TRUE(HasError("Request failed! Http response is null. " + Op("Ping"))) << log.Dump();
    http->RSAPrivateKey(TestKeys().privatePem);
    EXPECT_TRUE(log.Has(LogType::Warning, "RSA Private key has been replaced : "));
}

TEST_F(HttpFixture, EncryptedBodyWithoutPublicKeyStaysAsItIs)
{
    http->UnregisterHeader("userid");
    http->UnregisterHeader("platform");
    http->UnregisterHeader("dev"); // no token is due, so the request may go out without a key
    http->RSAPublicKey("");
    http->ApplyDataEncrypted(true);
    int failures = 0;
    auto request = std::static_pointer_cast<XHttpRequestBytes>(
        http->Post(Op("Ping"), QueryUnitUnionRequest { 3, 4 }, nullptr, [&] { ++failures; }, true));
    EXPECT_EQ(request->arrayBytes, R"({"page":3,"organ_node":4})");
    ASSERT_TRUE(StepUntilIdle());
    ASSERT_EQ(backend.ReceivedCount(), 1u) << log.Dump();
    EXPECT_EQ(backend.Received()[0].body, R"({"page":3,"organ_node":4})");
}

TEST_F(HttpFixture, RegistriesAndAddressesKeepTheirRules)
{
    http->RegisterProtocalType<QueryUnitUnionResponse>("a");
    http->RegisterProtocalType<XHttpResponseDataSplit>("a");
    EXPECT_TRUE(HasError("Type has been registered! QueryUnitUnionResponse"));
    struct Unregistered : XHttpResponseData {};
    http->RegisterProtocalType<Unregistered>("c");
    EXPECT_EQ(http->ProtocalType("c"), nullptr);
    EXPECT_TRUE(http->UnregisterProtocalType("a"));
    EXPECT_FALSE(http->UnregisterProtocalType("a"));

    XHttpFailedCallback failed = XHttpFailedCallback::Make(this, "f", [] {});
    EXPECT_FALSE(http->UnregisterFailedCallback("b", failed));
    EXPECT_TRUE(HasError("Unregister failed callback failed! Url has not beed registered.b"));
    EXPECT_FALSE(http->UnregisterSuccessCallback("b", XHttpSuccessCallback()));
    EXPECT_TRUE(HasError("Unregister success callback failed! Url has not beed registered.b"));
    http->RegisterFailedCallback("b", failed);
    EXPECT_TRUE(http->UnregisterFailedCallback("b", XHttpFailedCallback::Make(this, "f", [] {})));
    EXPECT_FALSE(http->UnregisterFailedCallback("b", failed));

    EXPECT_EQ(http->GetUrlWithOperation("Ping"), backend.Url() + "?op=Ping");
    EXPECT_EQ(http->GetUrlWithOperation(""), "");
    EXPECT_TRUE(HasError("Operation is null or empty!"));
    http->UrlPrefix("http://127.0.0.1:1/x?y=1");
    EXPECT_TRUE(log.Has(LogType::Warning, "Url prefix has been replaced : http://127.0.0.1:1/x?y=1"));
    EXPECT_EQ(http->GetUrlWithOperation("Ping"), "http://127.0.0.1:1/x?y=1?op=Ping");
    http->UrlPrefix("");
    EXPECT_EQ(http->PostOperation("Ping", nullptr, nullptr, nullptr, true), nullptr);
    EXPECT_TRUE(HasError("UrlPrefix has not been assigned!"));
    EXPECT_EQ(http->RequestingCount(), 0u);
}

TEST_F(HttpFixture, CallbackThatThrowsDoesNotKeepItsSlot)
{
    http->MaxRequestingCount(1);
    bool second = false;
    http->Post(
        Op("Ping"), nullptr, [](const QBody&) { throw std::runtime_error("boom"); }, nullptr, true);
    http->Post(
        Op("Ping"), nullptr, [&](const QBody&) { second = true; }, nullptr, true);
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_TRUE(second);
    EXPECT_TRUE(HasError("Http request callback failed! boom " + Op("Ping")));
}

TEST_F(HttpFixture, BinderHandlersBecomeAddressCallbacks)
{
    struct Binder : IHttpOperationBinder {
        int ok = 0;
        std::vector<BindHttpOperationAttribute> HttpOperationBindings() override
        {
            return { { "QueryUnitUnion", engine::ClassRegistry::Instance().Find<QueryUnitUnionResponse>(), true,
                [this](const QBody& p) { ok += p.As<QueryUnitUnionResponse>() != nullptr; }, nullptr } };
        }
    } binder;
    http->AutoBindHttpOperation(backend.Url(), nullptr);
    EXPECT_TRUE(HasError("Bind instance is null!"));
    http->AutoBindHttpOperation(backend.Url(), &binder);
    http->PostOperation("QueryUnitUnion", WriteJsonRecord(QueryUnitUnionRequest { 1, 7 }), nullptr, nullptr, true);
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(binder.ok, 1) << log.Dump();
}

// A binder that counts its own calls (through this) and all calls (through a shared counter).
struct CountingBinder : IHttpOperationBinder {
    int* calls = nullptr;
    int own = 0;
    std::vector<BindHttpOperationAttribute> HttpOperationBindings() override
    {
        return { { "Ping", nullptr, true, [this](const QBody&) { ++own, ++*calls; }, nullptr } };
    }
};
class BinderComponent : public engine::Component, public CountingBinder {};

TEST_F(HttpFixture, DestroyedOrUnboundBinderIsNeverCalled)
{
    int calls = 0;
    auto gone = std::make_unique<CountingBinder>();
    gone->calls = &calls;
    CountingBinder unbound, kept;
    unbound.calls = kept.calls = &calls;
    auto* component = world.CreateNode("Binder")->AddComponent<BinderComponent>();
    component->calls = &calls;
    for (IHttpOperationBinder* binder : std::initializer_list<IHttpOperationBinder*> { gone.get(), &unbound, &kept, component })
        http->AutoBindHttpOperation(backend.Url(), binder);
    EXPECT_EQ(http->UnbindHttpOperation(&unbound), 1u);
    gone.reset();
    world.Destroy(component); // destroyed now, freed at the end of the frame
    http->PostOperation("Ping", nullptr, nullptr, nullptr, true);
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(kept.own, 1);
    EXPECT_EQ(calls, 1);
}

TEST_F(HttpFixture, PlainDownloadsDeliverTextBytesAndImages)
{
    std::string text;
    std::vector<uint8_t> bytes;
    std::shared_ptr<XHttpImage> image;
    http->GetText(
        backend.FileUrl("Ping.json"), [&](const QBody& p) { text = *p.As<std::string>(); }, nullptr);
    http->GetBytes(
        backend.FileUrl("pixel.png"), [&](const QBody& p) { bytes = *p.As<std::vector<uint8_t>>(); }, nullptr);
    http->GetTexture(
        backend.FileUrl("pixel.png"), [&](const QBody& p) { image = p.Share<XHttpImage>(); }, nullptr);
    int notImage = 0;
    http->GetTexture(backend.FileUrl("Ping.json"), nullptr, [&] { ++notImage; });
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(text, "{}\n");
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(bytes[1], 'P');
    ASSERT_TRUE(image) << log.Dump();
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 1);
    EXPECT_EQ(image->rgba, (std::vector<uint8_t> { 255, 0, 0, 255, 0, 0, 255, 255 }));
    EXPECT_EQ(notImage, 1);
    EXPECT_TRUE(HasError("Request texture is null!"));
    EXPECT_TRUE(
        log.Has(engine::LogType::Warning, "Type not found! Returning raw data. " + backend.FileUrl("Ping.json")));
}

TEST_F(HttpFixture, PlainDownloadsCarryNoTokenAndHeaderGetsDo)
{
    http->GetText(backend.FileUrl("Ping.json"), nullptr, nullptr);
    http->GetBytes(backend.FileUrl("pixel.png"), nullptr, nullptr);
    http->GetTexture(backend.FileUrl("pixel.png"), nullptr, nullptr);
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(backend.TokenedGets(), 0);
    http->Get(backend.Url(), QueryUnitUnionRequest { 2, 7 }, nullptr, nullptr);
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(backend.TokenedGets(), 1);
}

TEST_F(HttpFixture, ABinderWhoseDestroyIsPendingIsNotCalledInTheSameDispatch)
{
    int calls = 0;
    engine::Node* parent = world.CreateNode("Parent");
    auto* own = world.CreateNode("Own")->AddComponent<BinderComponent>();
    auto* child = world.CreateNode("Child", parent)->AddComponent<BinderComponent>();
    own->calls = child->calls = &calls;
    // An earlier callback of the same answer asks for both destroys, deferred to the frame's end.
    http->RegisterSuccessCallback(Op("Ping"), XHttpSuccessCallback([&](const QBody&) {
        world.Destroy(own);
        world.Destroy(parent);
    }));
    http->AutoBindHttpOperation(backend.Url(), own);
    http->AutoBindHttpOperation(backend.Url(), child);
    http->PostOperation("Ping", nullptr, nullptr, nullptr, true);
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpFixture, TheTokenNeverFollowsARedirectToAnotherOrigin)
{
    // "localhost" is another host than "127.0.0.1", on the same server.
    std::string elsewhere = "http://localhost:" + std::to_string(backend.Port()) + "/api?op=Ping";
    for (int code : { 301, 302, 303, 307, 308 }) {
        SCOPED_TRACE(code);
        size_t before = backend.ReceivedCount();
        backend.SetRedirect(code, elsewhere);
        int failures = 0;
        http->PostOperation("Ping", nlohmann::ordered_json::object(), nullptr, [&] { ++failures; }, true);
        ASSERT_TRUE(StepUntilIdle());
        EXPECT_EQ(failures, 1);
        EXPECT_EQ(backend.ReceivedCount(), before + 1) << "only the first request arrives";
        EXPECT_TRUE(HasError("Http request error : " + Op("Ping") + ".\nRedirect to another origin refused"))
            << log.Dump();
    }
}

TEST_F(HttpFixture, AnswersLargerThanTheSettingFailTheRequest)
{
    EXPECT_EQ(http->MaxAnswerBytes(), size_t(64) << 20);
    backend.SetFile("big.txt", std::string(5000, 'x'));
    http->MaxAnswerBytes(4999);
    int failures = 0;
    http->GetText(backend.FileUrl("big.txt"), nullptr, [&] { ++failures; });
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(HasError("Http request error : " + backend.FileUrl("big.txt") + ".\nAnswer is larger than 4999 bytes"))
        << log.Dump();
    http->MaxAnswerBytes(5000);
    std::string text;
    http->GetText(backend.FileUrl("big.txt"), [&](const QBody& p) { text = *p.As<std::string>(); }, nullptr);
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(text.size(), 5000u);
}

TEST_F(HttpFixture, ANonSuccessAnswerLogsOnlyAShortPrefixOfItsBody)
{
    backend.SetFile("created.txt", "echo:" + std::string(2 << 20, 'y'), 201);
    int failures = 0;
    http->GetText(backend.FileUrl("created.txt"), nullptr, [&] { ++failures; });
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(HasError("Http request error : " + backend.FileUrl("created.txt") + ".\necho:"
        + std::string(195, 'y') + "... (2097157 bytes)"))
        << log.Dump().substr(0, 2000);
}

TEST_F(HttpFixture, ImagesLargerThanTheCapAreNotDecoded)
{
    backend.SetFile("huge.png", crafted::BlackPng(16000, 16000));
    int failures = 0;
    http->GetTexture(backend.FileUrl("huge.png"), nullptr, [&] { ++failures; });
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(HasError("The image is 16000 x 16000 pixels, larger than 8192 x 8192.")) << log.Dump();
    EXPECT_TRUE(HasError("Request texture is null!"));
}

TEST_F(HttpFixture, TheSampleBackEndRefusesATokenWhosePlatformIsNotANumber)
{
    http->RegisterHeader("platform", "android");
    int failures = 0;
    http->PostOperation("Ping", nlohmann::ordered_json::object(), nullptr, [&] { ++failures; }, true);
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(failures, 1);
    auto received = backend.Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].tokenText, "userid=u1&platform=android&dev=d1");
    EXPECT_FALSE(received[0].accepted);
}

TEST_F(HttpFixture, ARequestStoppedFromItsOwnCompletionEndsThereWithItsAddressStillLogged)
{
    http->MaxRequestingCount(1);
    XHttpManager::Request first;
    int own = 0, failed = 0, hooks = 0;
    http->OnRequestFailedCommon([&](XHttpRequest&) { ++hooks; });
    http->RegisterSuccessCallback(Op("Ping"), XHttpSuccessCallback([&](const QBody&) {
        if (first && http->IsRequestActive(first)) {
            http->StopRequest(first); // clears the request's address
            throw std::runtime_error("stopped");
        }
    }));
    // A long body first, then a short one: each request sends its own text.
    first = http->Post(
        Op("Ping"), nlohmann::ordered_json { { "page", 123456 }, { "organ_node", std::string(100, 'n') } },
        [&](const QBody&) { ++own; }, [&] { ++failed; }, true);
    int second = 0;
    http->Post(Op("Ping"), nlohmann::ordered_json { { "page", 1 } }, [&](const QBody&) { ++second; }, nullptr, true);
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(own, 0); // its own callbacks no longer run once it is stopped
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(hooks, 0);
    EXPECT_EQ(second, 1) << log.Dump();
    EXPECT_EQ(first->State(), XHttpRequestState::Dirty);
    EXPECT_TRUE(first->url.empty());
    EXPECT_TRUE(HasError("Http request callback failed! stopped " + Op("Ping"))) << log.Dump();
    auto received = backend.Received();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].body, R"({"page":123456,"organ_node":")" + std::string(100, 'n') + R"("})");
    EXPECT_EQ(received[1].body, R"({"page":1})");
}

TEST(XHttpRequestBytesTest, BodyIsTheTextDumpWrites)
{
    engine::World world; // the key settings live in a world
    using Json = nlohmann::ordered_json;
    std::string deep = "1";
    for (int i = 0; i < 40; ++i)
        deep = "[" + deep + "]";
    const Json values[] = {
        Json::object(),
        Json::array(),
        Json { { "page", 1 }, { "organ_node", 7 } },
        Json { { "z", -9223372036854775807LL - 1 }, { "a", 18446744073709551615ULL }, { "m", 0 } },
        Json { { "t", true }, { "f", false }, { "n", nullptr }, { "s", "" }, { "e", Json::array() } },
        Json { { "nested", { { "list", { 1, "two", { { "three", 3 } } } } } } },
        Json { { "q", "a \"quoted\" \\ text" }, { "c", "tab\tand\nline" }, { "u", "caf\u00e9" } },
        Json { { "bad", std::string("\xff\xfe ok") } },
        Json { { "f", 1.5 }, { "g", -0.0 }, { "h", 1e300 } },
        Json { { "del", "\x7f" }, { "key \"q\"", 1 } },
        Json::parse(deep),
        Json { { "after", { 1, 2.25, "x" } } },
        Json("text"),
        Json(42),
    };
    for (const Json& value : values) {
        XHttpRequestBytes request("http://127.0.0.1/", value, nullptr, nullptr, nullptr);
        EXPECT_EQ(request.arrayBytes, value.dump(-1, ' ', false, Json::error_handler_t::replace));
    }
}

} // namespace

// The view connects in one frame and sends its request in a later one, and on a loaded machine a
// frame can take seconds: a connection whose first request comes late is still answered.
TEST_F(HttpFixture, TheSampleBackEndAnswersAConnectionWhoseFirstRequestComesLate)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(backend.Port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // longer than a kept-alive connection waits for its next request
    std::this_thread::sleep_for(std::chrono::seconds(sample::SampleBackend::kKeepAliveSeconds + 1));
    const std::string request = "GET /files/Ping.json HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    ASSERT_EQ(::send(fd, request.data(), request.size(), MSG_NOSIGNAL), ssize_t(request.size()));
    std::string answer;
    char buffer[4096];
    for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
        answer.append(buffer, size_t(n));
    ::close(fd);
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 200")) << "answer: " << answer.substr(0, 80);
}
