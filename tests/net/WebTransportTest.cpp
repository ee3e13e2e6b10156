/*
 * Runs web requests against real servers on the loopback address and checks how they end: with an
 * answer, an HTTP error or a network error. A request is sent, then the world is stepped frame by
 * frame, and its transport moves the data and completes the request within those steps; an abort
 * or the end of the world completes it at once. The servers answer on threads of their own, so
 * values shared with their handlers are atomic. Handlers that wait must be released before their
 * server is stopped and joined.
 */
#include "engine/net/WebTransport.h"
#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/net/NetworkReachability.h"
#include "engine/net/WebRequest.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

using namespace engine;
using namespace engine::net;

namespace {

// A loopback server on a free port, stopped when the test ends.
class Loopback {
public:
    // Binding happens before the thread starts, so the port is known once the constructor returns.
    // The loop then waits until the server runs: a stop that came earlier would find nothing to
    // stop, and the join in the destructor could wait for good. The short keep-alive time stops
    // idle connections from holding up that join.
    Loopback()
    {
        m_Server.set_keep_alive_timeout(1);
        m_Port = m_Server.bind_to_any_port("127.0.0.1");
        m_Thread = std::thread([this] { m_Server.listen_after_bind(); });
        while (!m_Server.is_running())
            std::this_thread::yield();
    }
    // Stopping makes the listening call return, which lets the thread end. The join must follow,
    // because destroying a thread that is still joinable terminates the program.
    ~Loopback()
    {
        m_Server.stop();
        m_Thread.join();
    }
    httplib::Server& Server() { return m_Server; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_Port) + path; }

private:
    httplib::Server m_Server;
    int m_Port = 0;
    std::thread m_Thread;
};

// Steps frames until the request is done; the transport waits on its sockets between frames.
bool StepUntilDone(World& world, const std::shared_ptr<WebRequest>& request, int maxFrames = 500)
{
    // The frame limit turns a request that never ends into a false result instead of a hanging
    // test. The wait comes before the step, so the step finds the data that arrived meanwhile. A
    // request that is already done costs no frame, which lets tests call this for several requests
    // in turn.
    for (int i = 0; i < maxFrames && !request->IsDone(); ++i) {
        WebTransport::Of(world).WaitForActivity(20);
        world.Step(1.0f / 60.0f);
    }
    return request->IsDone();
}

class WebTransportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.Server().Get(
            "/text", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
        server.Server().Get("/bytes", [](const httplib::Request&, httplib::Response& res) {
            // The length is given explicitly because the body starts with a zero byte; built from
            // the literal alone, the string would end there. The byte 0xff also shows that the
            // body is not treated as text.
            std::string body("\x00\x01\xff\x7f", 4);
            res.set_content(body, "application/octet-stream");
        });
        server.Server().Get("/headers", [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("X-Reply", "yes");
            // The reply puts the two header values in a fixed order with a bar between them, so a
            // test can tell which of them arrived from one string.
            res.set_content(req.get_header_value("Token-Vellum") + "|" + req.get_header_value("X-Two"), "text/plain");
        });
        server.Server().Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        // The handler holds its answer for at most 200 sleeps of 10 ms, about 2 seconds, or until
        // the test sets the flag. The limit matters when a test fails early, since the server
        // thread cannot be joined while a handler is still busy.
        server.Server().Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            for (int i = 0; i < 200 && !release; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.set_content("late", "text/plain");
        });
        server.Server().Get("/redirect-file",
            [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
    }
    // Runs before the members are destroyed, so a handler still waiting in the slow route returns
    // and the server can be joined without using up its full wait.
    void TearDown() override { release = true; }

    // The server outlives the world, so the transport closes its connections first.
    Loopback server;
    World world;
    std::atomic<bool> release { false };
};

TEST_F(WebTransportTest, GetDeliversTextAndBytesInsideTheFrameLoop)
{
    auto text = WebRequest::Get(server.Url("/text"));
    auto bytes = WebRequest::Get(server.Url("/bytes"));
    text->Send();
    bytes->Send();
    // Sending only starts the exchange. The request cannot be done before the world has been
    // stepped, so a caller may still look at it after the call without its state changing
    // underneath.
    EXPECT_FALSE(text->IsDone());
    ASSERT_TRUE(StepUntilDone(world, text));
    // Both requests travel at the same time, so this one may have finished during the frames spent
    // on the first, in which case the call returns at once.
    ASSERT_TRUE(StepUntilDone(world, bytes));
    EXPECT_FALSE(text->IsNetworkError());
    EXPECT_EQ(text->ResponseCode(), 200);
    EXPECT_EQ(text->Text(), "hello");
    EXPECT_EQ(text->DownloadProgress(), 1.0f);
    EXPECT_EQ(text->Error(), "");
    std::vector<uint8_t> expected { 0x00, 0x01, 0xff, 0x7f };
    EXPECT_EQ(std::vector<uint8_t>(bytes->Bytes().begin(), bytes->Bytes().end()), expected);
    EXPECT_EQ(WebTransport::Of(world).InFlight(), 0u);
}

TEST_F(WebTransportTest, HttpStatusIsKeptApartFromNetworkErrors)
{
    auto missing = WebRequest::Get(server.Url("/nothing-here"));
    missing->Send();
    ASSERT_TRUE(StepUntilDone(world, missing));
    // An answer with status 404 is still an answer: the exchange worked, so it counts as an HTTP
    // error and keeps its code. The two error kinds exclude each other, as the refused connection
    // below shows from the other side.
    EXPECT_FALSE(missing->IsNetworkError());
    EXPECT_TRUE(missing->IsHttpError());
    EXPECT_EQ(missing->ResponseCode(), 404);
    EXPECT_EQ(missing->Error(), "HTTP/1.1 404");

    // A port nobody listens on: a network error without any status.
    Loopback closed;
    // The address is taken while the server runs and used after it has stopped. The system has
    // just handed out this port, so it is unlikely that another program listens on it.
    std::string url = closed.Url("/text");
    closed.Server().stop();
    auto refused = WebRequest::Get(url);
    refused->Send();
    ASSERT_TRUE(StepUntilDone(world, refused));
    EXPECT_TRUE(refused->IsNetworkError());
    EXPECT_FALSE(refused->IsHttpError());
    EXPECT_EQ(refused->ResponseCode(), 0);
    EXPECT_FALSE(refused->Error().empty());
}

TEST_F(WebTransportTest, SendsRequestHeadersAndReadsResponseHeaders)
{
    auto request = WebRequest::Get(server.Url("/headers"));
    request->SetRequestHeader("Token-Vellum", "first");
    request->SetRequestHeader("X-Two", "2");
    // Names are compared without regard to case, so this overwrites the first value instead of
    // adding a second header. The server then sees one value, and the answer is abc|2.
    request->SetRequestHeader("token-vellum", "abc"); // same name: replaces
    request->Send();
    ASSERT_TRUE(StepUntilDone(world, request));
    EXPECT_EQ(request->Text(), "abc|2");
    EXPECT_EQ(request->GetResponseHeader("x-reply"), "yes");
    EXPECT_EQ(request->GetResponseHeader("absent"), "");
}

TEST_F(WebTransportTest, ResponseHeadersAreThoseOfTheLastResponse)
{
    server.Server().Get("/moved", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("X-Only-Before", "gone");
        res.set_header("X-Reply", "before");
        res.set_redirect("/many");
    });
    server.Server().Get("/many", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("X-Reply", "yes");
        res.set_header("X-Spaced", "a  b ");
        res.set_header("X-Long", std::string(300, 'v'));
        res.set_content("ok", "text/plain");
    });
    auto request = WebRequest::Get(server.Url("/moved"));
    request->Send();
    ASSERT_TRUE(StepUntilDone(world, request));
    ASSERT_EQ(request->Text(), "ok");
    // The redirect sets X-Reply to one value and the final answer sets it to another, so the
    // lookup shows which response was kept. The spaced value keeps its two inner blanks but loses
    // the trailing one. X-Repl is the start of a header name that exists and must not match it:
    // the whole name counts.
    const std::pair<const char*, std::string> cases[] = {
        { "X-Reply", "yes" },
        { "x-reply", "yes" },
        { "X-SPACED", "a  b" }, // trimmed at both ends only
        { "X-Long", std::string(300, 'v') },
        { "Content-Type", "text/plain" },
        { "X-Only-Before", "" }, // the redirect's headers are dropped
        { "X-Repl", "" },
        { "", "" },
    };
    for (const auto& [name, value] : cases)
        EXPECT_EQ(request->GetResponseHeader(name), value) << name;
}

TEST_F(WebTransportTest, RequestHeadersKeepTheLastValueOfEachNameAcrossARedirect)
{
    server.Server().Get("/hop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/seen"); });
    server.Server().Get("/seen", [](const httplib::Request& req, httplib::Response& res) {
        std::string out;
        // For each name the route reports how often the header arrived as well as its value, such
        // as X-B=1:short. A replacement that left the old header in place would show up as a count
        // of 2, even if the value looked right.
        for (const char* name : { "X-A", "X-B", "X-Long", "X-C" })
            out += std::string(name) + "=" + std::to_string(req.get_header_value_count(name)) + ":"
                + req.get_header_value(name) + "|";
        res.set_header("X-Reply", "seen");
        res.set_content(out, "text/plain");
    });
    const std::string longValue(600, 'l'); // past the room the header text starts with
    auto request = WebRequest::Get(server.Url("/hop"));
    // The calls are ordered to replace headers that have others behind them. X-A grows while X-B
    // and X-Empty already follow it, and X-B shrinks after the 600-character value was added. The
    // headers after a replaced one have to survive both changes.
    request->SetRequestHeader("X-A", "first");
    request->SetRequestHeader("X-B", "a value longer than the one that replaces it");
    request->SetRequestHeader("X-Empty", ""); // a record of its own ("X-Empty;")
    request->SetRequestHeader("x-a", "second, and longer than the first"); // same name: replaced
    request->SetRequestHeader("X-Long", longValue);
    request->SetRequestHeader("X-B", "short");
    request->SetRequestHeader("X-C", "c");
    request->Send();
    // The headers are fixed once the request is sent, so the server must see X-C=1:c both before
    // and after the redirect.
    request->SetRequestHeader("X-C", "after the send"); // ignored
    ASSERT_TRUE(StepUntilDone(world, request));
    EXPECT_EQ(request->Text(),
        "X-A=1:second, and longer than the first|X-B=1:short|X-Long=1:" + longValue + "|X-C=1:c|");
    // The response headers, kept in the buffer the request headers had, are those of the answer.
    EXPECT_EQ(request->GetResponseHeader("X-Reply"), "seen");
    EXPECT_EQ(request->GetResponseHeader("Content-Type"), "text/plain");
}

TEST_F(WebTransportTest, PostsFormAndRawBodies)
{
    // Form encoding writes a blank as + and escapes the ampersand inside a value: 1&2 becomes
    // 1%262, that is %26 followed by 2. Without the escape the server would read the value as two
    // fields.
    auto form = WebRequest::PostForm(server.Url("/echo"), { { "op", "a b" }, { "x", "1&2" } });
    auto raw = WebRequest::PostRaw(server.Url("/echo"), "{\"k\":1}", "application/json");
    // A content type set as a header wins over the one given when the request was made, again
    // whatever the case of its name.
    raw->SetRequestHeader("CONTENT-TYPE", "text/plain; charset=utf-8");
    auto bare = WebRequest::PostRaw(server.Url("/echo"), "plain", "");
    form->Send();
    raw->Send();
    bare->Send();
    ASSERT_TRUE(StepUntilDone(world, form));
    ASSERT_TRUE(StepUntilDone(world, raw));
    ASSERT_TRUE(StepUntilDone(world, bare));
    EXPECT_EQ(form->Text(), "application/x-www-form-urlencoded|op=a+b&x=1%262");
    EXPECT_EQ(raw->Text(), "text/plain; charset=utf-8|{\"k\":1}");
    EXPECT_EQ(bare->Text(), "|plain");
}

TEST_F(WebTransportTest, CompletionCallbackRunsOnceDuringTheFrame)
{
    int calls = 0;
    auto request = WebRequest::Get(server.Url("/text"));
    request->SetOnComplete([&](WebRequest& r) {
        ++calls;
        // The callback runs within a world step, so game code called from it may rely on being
        // inside a frame.
        EXPECT_TRUE(world.InFrame());
        EXPECT_EQ(r.Text(), "hello");
    });
    request->Send();
    ASSERT_TRUE(StepUntilDone(world, request));
    // One more frame after completion shows that a finished request is not reported again.
    world.Step(0.016f);
    EXPECT_EQ(calls, 1);
}

TEST_F(WebTransportTest, AbortEndsTheExchangeAsANetworkError)
{
    auto request = WebRequest::Get(server.Url("/slow"));
    int calls = 0;
    request->SetOnComplete([&](WebRequest&) { ++calls; });
    request->Send();
    // One frame gets the exchange under way while the slow route holds its answer, so the abort
    // meets a request that is truly in flight.
    world.Step(0.016f);
    request->Abort();
    // Abort works at once: without another frame the request is done, its callback has run and the
    // transport has let go of it. The second abort finds a finished request and must change
    // nothing, so the count stays at 1.
    EXPECT_TRUE(request->IsDone());
    EXPECT_TRUE(request->IsNetworkError());
    EXPECT_EQ(request->Error(), "Request aborted");
    EXPECT_EQ(request->Text(), "");
    EXPECT_EQ(WebTransport::Of(world).InFlight(), 0u);
    request->Abort();
    EXPECT_EQ(calls, 1);
    release = true;
}

TEST_F(WebTransportTest, TimeOutEndsASlowAnswerAsANetworkError)
{
    auto request = WebRequest::Get(server.Url("/slow"));
    // The limit of 100 ms is far below the roughly 2 seconds the slow route may take, so the
    // time-out comes first.
    request->SetTimeoutMs(100);
    request->Send();
    ASSERT_TRUE(StepUntilDone(world, request));
    release = true;
    EXPECT_TRUE(request->IsNetworkError());
    // The search leaves out the first letter so that both Timeout and timeout are found.
    EXPECT_NE(request->Error().find("imeout"), std::string::npos) << request->Error();
}

TEST_F(WebTransportTest, RefusesSchemesOtherThanHttpEvenThroughRedirects)
{
    auto file = WebRequest::Get("file:///etc/hostname");
    // The first hop of this request is plain http and is answered normally. The file address
    // appears only in the redirect, so a check of the original address alone would let it through.
    auto redirected = WebRequest::Get(server.Url("/redirect-file"));
    file->Send();
    redirected->Send();
    ASSERT_TRUE(StepUntilDone(world, file));
    ASSERT_TRUE(StepUntilDone(world, redirected));
    EXPECT_TRUE(file->IsNetworkError());
    EXPECT_EQ(file->Text(), "");
    EXPECT_TRUE(redirected->IsNetworkError());
    EXPECT_EQ(redirected->Text(), "");
}

TEST_F(WebTransportTest, ACompletionThatAbortsAnotherFinishedRequestLeavesItAborted)
{
    auto first = WebRequest::Get(server.Url("/text"));
    auto second = WebRequest::Get(server.Url("/bytes"));
    int calls = 0;
    // Whichever completes first aborts the other, which has finished in the same poll.
    first->SetOnComplete([&](WebRequest&) {
        // Take the case where the first request completes first. Its callback makes the count 1
        // and aborts the second, whose own callback runs inside that abort and makes it 2. That
        // one aborts the first, which is already done, so nothing happens. The poll must then skip
        // the second request, although its answer has arrived, or it would be completed twice.
        ++calls;
        second->Abort();
    });
    second->SetOnComplete([&](WebRequest&) {
        ++calls;
        first->Abort();
    });
    first->Send();
    second->Send();
    // Waiting without stepping lets both answers arrive while neither request is completed, so a
    // single step finds the two of them finished.
    for (int i = 0; i < 100; ++i)
        WebTransport::Of(world).WaitForActivity(20); // both answers arrive before the poll
    world.Step(1.0f / 60.0f);
    ASSERT_TRUE(first->IsDone());
    ASSERT_TRUE(second->IsDone());
    EXPECT_EQ(calls, 2);
    // Exactly one of the two may be aborted. Which one depends on the order of completion, so the
    // test picks it by its state.
    EXPECT_NE(first->IsNetworkError(), second->IsNetworkError());
    const auto& aborted = first->IsNetworkError() ? first : second;
    EXPECT_EQ(aborted->Error(), "Request aborted");
    EXPECT_EQ(aborted->Text(), "");
    EXPECT_EQ(WebTransport::Of(world).InFlight(), 0u);
}

TEST_F(WebTransportTest, AnswersLargerThanTheCapFailWithAClearError)
{
    const std::string body(10000, 'x');
    server.Server().Get("/big", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(body, "text/plain");
    });
    server.Server().Get("/big-stream", [&](const httplib::Request&, httplib::Response& res) {
        // A chunked answer does not announce its length, so the limit has to be checked while the
        // data comes in. It sends 10 pieces of 1000 bytes, the same 10000 as the plain route,
        // whose length is known in advance.
        res.set_chunked_content_provider("text/plain", [&](size_t, httplib::DataSink& sink) {
            for (int i = 0; i < 10; ++i)
                sink.write(body.data(), 1000);
            sink.done();
            return true;
        });
    });
    for (const char* path : { "/big", "/big-stream" }) {
        SCOPED_TRACE(path);
        auto capped = WebRequest::Get(server.Url(path));
        // The two limits sit on both sides of the 10000-byte body: 9999 is one byte short and
        // fails, while 10000 fits, so the limit itself is still allowed. The failed request also
        // drops the part it had received.
        capped->SetMaxBodyBytes(9999);
        auto fits = WebRequest::Get(server.Url(path));
        fits->SetMaxBodyBytes(10000);
        capped->Send();
        fits->Send();
        ASSERT_TRUE(StepUntilDone(world, capped));
        ASSERT_TRUE(StepUntilDone(world, fits));
        EXPECT_TRUE(capped->IsNetworkError());
        EXPECT_EQ(capped->Error(), "Answer is larger than 9999 bytes");
        EXPECT_EQ(capped->Text(), "");
        EXPECT_FALSE(fits->IsNetworkError()) << fits->Error();
        EXPECT_EQ(fits->Text().size(), 10000u);
    }
    EXPECT_EQ(WebRequest::kDefaultMaxBodyBytes, size_t(64) << 20);
}

TEST_F(WebTransportTest, ARequestWithASecretFollowsRedirectsOnlyWithinItsOrigin)
{
    // The second server has the same host and scheme and differs only in its port, which is enough
    // to make it another origin. It counts every visit and every token that reaches it, for GET
    // and for POST, because the redirect code decides which of the two arrives.
    Loopback elsewhere;
    std::atomic<int> tokensSeen { 0 }, hits { 0 };
    elsewhere.Server().Get("/seen", [&](const httplib::Request& req, httplib::Response& res) {
        ++hits;
        tokensSeen += req.has_header("Token-Vellum");
        res.set_content("elsewhere", "text/plain");
    });
    elsewhere.Server().Post("/seen", [&](const httplib::Request& req, httplib::Response& res) {
        ++hits;
        tokensSeen += req.has_header("Token-Vellum");
        res.set_content("elsewhere", "text/plain");
    });
    auto redirect = [&](const httplib::Request& req, httplib::Response& res) {
        // The route carries both the redirect code and the target. For /go/307/away the first
        // group is 307 and the second is away, which leads to the other server; home leads to a
        // path on the same one.
        int code = std::stoi(req.matches[1]);
        res.set_redirect(req.matches[2] == "away" ? elsewhere.Url("/seen") : "/headers", code);
    };
    server.Server().Get(R"(/go/(\d+)/(away|home))", redirect);
    server.Server().Post(R"(/go/(\d+)/(away|home))", redirect);
    server.Server().Post("/headers", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.get_header_value("Token-Vellum"), "text/plain");
    });
    for (int code : { 301, 302, 303, 307, 308 }) {
        SCOPED_TRACE(code);
        std::string base = server.Url("/go/" + std::to_string(code));
        auto away = WebRequest::PostRaw(base + "/away", "body");
        away->SetRequestHeader("Token-Vellum", "secret");
        away->SetSameOriginRedirectsOnly(true);
        auto home = WebRequest::PostRaw(base + "/home", "body");
        home->SetRequestHeader("Token-Vellum", "secret");
        home->SetSameOriginRedirectsOnly(true);
        auto plain = WebRequest::Get(base + "/away"); // no secret: redirects are followed
        for (auto& r : { away, home, plain })
            r->Send();
        for (auto& r : { away, home, plain })
            ASSERT_TRUE(StepUntilDone(world, r));
        EXPECT_TRUE(away->IsNetworkError());
        EXPECT_EQ(away->Error(), "Redirect to another origin refused");
        EXPECT_FALSE(home->IsNetworkError()) << home->Error();
        // 307 and 308 repeat the POST; the others turn it into a GET (whose route adds "|").
        EXPECT_EQ(home->Text(), code >= 307 ? "secret" : "secret|");
        EXPECT_EQ(plain->Text(), "elsewhere");
    }
    EXPECT_EQ(tokensSeen, 0);
    // Each of the 5 codes brings one visit, from the plain request. Had the guarded request been
    // followed as well, there would be 10, so this shows that it was stopped before contact and
    // not merely stripped of its token.
    EXPECT_EQ(hits, 5);
}

TEST(WebRequestTest, RedirectsOfAnHttpsAddressStayOnHttps)
{
    // A request that starts encrypted may not be redirected to plain http, whereas one that starts
    // on http may move to either. The scheme is recognised in any case, but the separator has to
    // follow it: the bare word https does not count as an https address.
    EXPECT_STREQ(WebRequest::RedirectProtocols("https://host/a"), "https");
    EXPECT_STREQ(WebRequest::RedirectProtocols("HTTPS://host/a"), "https");
    EXPECT_STREQ(WebRequest::RedirectProtocols("http://host/a"), "http,https");
    EXPECT_STREQ(WebRequest::RedirectProtocols("https"), "http,https");
}

TEST_F(WebTransportTest, DestroyingTheWorldAbortsRequestsInFlight)
{
    std::shared_ptr<WebRequest> request;
    {
        World inner;
        request = WebRequest::Get(server.Url("/slow"));
        // The request belongs to the inner world when it is sent, but the outer pointer keeps it
        // alive afterwards. The world is destroyed while the slow route still holds its answer, so
        // only the destruction itself can have finished the request.
        request->Send();
        inner.Step(0.016f);
    }
    release = true;
    EXPECT_TRUE(request->IsDone());
    EXPECT_TRUE(request->IsNetworkError());
}

// A self-signed certificate for 127.0.0.1, written as PEM files for the TLS test server.
bool WriteSelfSignedCertificate(const std::string& certPath, const std::string& keyPath)
{
    EVP_PKEY* key = EVP_RSA_gen(2048);
    X509* cert = X509_new();
    if (!key || !cert)
        return false;
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), 0);
    // Valid for 3600 seconds from now, so the certificate is within its dates while the test runs.
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(
        name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Using the subject as issuer is what makes the certificate self-signed. The signature covers
    // the fields set so far, so signing has to come after the last of them.
    X509_set_issuer_name(cert, name);
    X509_sign(cert, key, EVP_sha256());
    FILE* c = std::fopen(certPath.c_str(), "wb");
    FILE* k = std::fopen(keyPath.c_str(), "wb");
    bool ok = c && k && PEM_write_X509(c, cert) && PEM_write_PrivateKey(k, key, nullptr, nullptr, 0, nullptr, nullptr);
    // Both files are closed here, which writes out what is still buffered; the server reads them
    // right after this function returns.
    if (c)
        std::fclose(c);
    if (k)
        std::fclose(k);
    X509_free(cert);
    EVP_PKEY_free(key);
    return ok;
}

TEST(WebTransportTlsTest, RefusesAServerWhoseCertificateIsNotTrusted)
{
    auto dir = std::filesystem::temp_directory_path();
    std::string certPath = (dir / "cv_net_test_cert.pem").string();
    std::string keyPath = (dir / "cv_net_test_key.pem").string();
    ASSERT_TRUE(WriteSelfSignedCertificate(certPath, keyPath));
    httplib::SSLServer server(certPath.c_str(), keyPath.c_str());
    ASSERT_TRUE(server.is_valid());
    server.Get(
        "/secret", [](const httplib::Request&, httplib::Response& res) { res.set_content("data", "text/plain"); });
    int port = server.bind_to_any_port("127.0.0.1");
    // From here until the join the checks only record failures. A fatal assertion would leave the
    // function with the thread still joinable, which terminates the program.
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running())
        std::this_thread::yield();
    {
        World world;
        auto request = WebRequest::Get("https://127.0.0.1:" + std::to_string(port) + "/secret");
        request->Send();
        EXPECT_TRUE(StepUntilDone(world, request));
        EXPECT_TRUE(request->IsNetworkError());
        EXPECT_EQ(request->Text(), "");
        // Code 0 shows that the connection was given up during the TLS handshake, before any HTTP
        // status was read.
        EXPECT_EQ(request->ResponseCode(), 0);
    }
    server.stop();
    thread.join();
    std::filesystem::remove(certPath);
    std::filesystem::remove(keyPath);
}

TEST(NetworkReachabilityTest, ReachableUntilSwitchedOff)
{
    World world;
    EXPECT_TRUE(NetworkReachability::IsInternetReachable());
    // The switch is set on the world's own object but read through static calls, so both sides
    // have to agree on the same world.
    NetworkReachability::Of(world).SetReachable(false);
    EXPECT_EQ(NetworkReachability::Current(), Reachability::NotReachable);
    EXPECT_FALSE(NetworkReachability::IsInternetReachable());
    NetworkReachability::Of(world).SetReachable(true);
    EXPECT_TRUE(NetworkReachability::IsInternetReachable());
}

} // namespace
