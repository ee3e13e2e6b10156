// Main-thread CPU per request of the HTTP client's queue beside bare libcurl multi, at 1, 4 and 16
// requests at once, against a trivial local server (a fixed answer: no encryption, compression or
// file reads) that runs on its own threads, so only the client side is measured. Both sides make
// the token per request (RSA encryption of the common headers), send the same post and read the
// whole answer; the queue also parses its envelope. Thread CPU time of the benchmark thread.

#include "BenchSupport.h"

#include "sample/backend/SampleBackend.h"
#include "services/http/RSAEncryptor.h"
#include "services/http/XHttpManager.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/net/WebTransport.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>

#include <sys/resource.h>

#include <memory>
#include <string>
#include <thread>

using namespace Trellis::Runtime;

namespace {

constexpr int kPosts = 400;
const char* kBody = R"({"page":1,"organ_node":7})";
const char* kHeaders = "userid=u1&platform=11&dev=d1";
const char* kAnswer = R"({"state":0,"message":"","ext":{}})";

struct Setup {
    sample::KeyPair keys = sample::GenerateKeyPair(1024);
    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::string url;
    Setup()
    {
        server.set_tcp_nodelay(true);
        server.new_task_queue = [] { return new httplib::ThreadPool(64); }; // a thread per kept-alive connection
        server.set_keep_alive_max_count(1000000);
        server.Post("/api", [](const httplib::Request&, httplib::Response& res) {
            // With a charset the answer is sent as it is: httplib compresses only plain "application/json"
            res.set_content(kAnswer, "application/json; charset=utf-8");
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::yield();
        url = "http://127.0.0.1:" + std::to_string(port) + "/api?op=Ping";
    }
    ~Setup()
    {
        server.stop();
        thread.join();
    }
};

// User and system CPU of the calling thread, in microseconds.
std::pair<double, double> ThreadCpu()
{
    rusage usage {};
    getrusage(RUSAGE_THREAD, &usage);
    return { usage.ru_utime.tv_sec * 1e6 + usage.ru_utime.tv_usec, usage.ru_stime.tv_sec * 1e6 + usage.ru_stime.tv_usec };
}

// Per request: the thread's user and system CPU (the system part is mostly the socket and poll calls).
void CountCpu(benchmark::State& state, std::pair<double, double> start)
{
    auto [user, system] = ThreadCpu();
    double requests = double(state.iterations()) * kPosts;
    state.counters["user_us"] = (user - start.first) / requests;
    state.counters["sys_us"] = (system - start.second) / requests;
}

Setup& Shared()
{
    static Setup setup;
    return setup;
}

// One round of posts through the queue (its own function, so that callgrind can count it alone:
// --toggle-collect='*QueueRound*').
[[gnu::noinline]] void QueueRound(engine::World& world, XHttpManager& http, engine::net::WebTransport& transport,
    engine::LogCapture& log, const std::string& url, const nlohmann::ordered_json& body, long& answered, long& failures)
{
    int done = 0;
    for (int i = 0; i < kPosts; ++i)
        http.Post(url, body, [&](const QBody&) { ++done, ++answered; }, [&] { ++done, ++failures; }, true);
    while (done < kPosts) {
        transport.WaitForActivity(5);
        world.Step(1.0f / 60.0f);
    }
    // The client logs a line per answer without a registered record type; the capture that keeps
    // the log quiet must not grow over the rounds (a log sink writes and forgets).
    log.Clear();
}

// The queue's side: a world with the client set up as the back end's users set it up.
struct QueueSide {
    engine::World world;
    engine::LogCapture quiet;
    XHttpManager* http = XHttpManager::Initialize(nullptr);
    nlohmann::ordered_json body = nlohmann::ordered_json::parse(kBody);
    engine::net::WebTransport& transport = engine::net::WebTransport::Of(world);
    QueueSide(const Setup& s, int concurrent)
    {
        http->MaxRequestingCount(concurrent);
        http->RSAPublicKey(s.keys.publicPem);
        http->RegisterHeader("userid", "u1");
        http->RegisterHeader("platform", "11");
        http->RegisterHeader("dev", "d1");
    }
    void Round(const Setup& s, long& answered, long& failures)
    {
        QueueRound(world, *http, transport, quiet, s.url, body, answered, failures);
    }
};

void BM_QueuePosts(benchmark::State& state)
{
    Setup& s = Shared();
    QueueSide queue(s, int(state.range(0)));
    long failures = 0, answered = 0;
    auto cpu = ThreadCpu();
    for (auto _ : state)
        queue.Round(s, answered, failures);
    CountCpu(state, cpu);
    state.counters["failures"] = double(failures);
    state.counters["answered"] = benchmark::Counter(double(answered), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * kPosts);
    if (failures)
        state.SkipWithError("requests failed");
}

size_t Sink(char* data, size_t size, size_t count, void* out)
{
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

struct Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string answer;
};

void AddTransfer(CURLM* multi, const Setup& s)
{
    auto* t = new Transfer;
    // the token is made per request, as the client makes it
    std::string token = "Token-Vellum: " + RSAEncryptor::EncryptByPublicKey(kHeaders, s.keys.publicPem);
    t->headers = curl_slist_append(nullptr, "CONTENT-TYPE: text/plain; charset=utf-8");
    t->headers = curl_slist_append(t->headers, token.c_str());
    t->headers = curl_slist_append(t->headers, "Expect:");
    t->easy = curl_easy_init();
    curl_easy_setopt(t->easy, CURLOPT_URL, s.url.c_str());
    curl_easy_setopt(t->easy, CURLOPT_POSTFIELDS, kBody);
    curl_easy_setopt(t->easy, CURLOPT_HTTPHEADER, t->headers);
    curl_easy_setopt(t->easy, CURLOPT_WRITEFUNCTION, &Sink);
    curl_easy_setopt(t->easy, CURLOPT_WRITEDATA, &t->answer);
    curl_easy_setopt(t->easy, CURLOPT_PRIVATE, t);
    // The same options as the engine's web transport (with the queue's time-out), so only the
    // queue differs.
    curl_easy_setopt(t->easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(t->easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(t->easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(t->easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(t->easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(t->easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(t->easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(t->easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(t->easy, CURLOPT_TIMEOUT_MS, long(XHttpManager::kDefaultTimeOut * 1000));
    curl_multi_add_handle(multi, t->easy);
}

// One round of posts on bare libcurl multi (--toggle-collect='*BareRound*').
[[gnu::noinline]] void BareRound(CURLM* multi, const Setup& s, int concurrent, long& answered, long& failures)
{
    int started = 0, done = 0;
    for (; started < concurrent && started < kPosts; ++started)
        AddTransfer(multi, s);
    while (done < kPosts) {
        int running = 0;
        curl_multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
            if (msg->msg != CURLMSG_DONE)
                continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
            long code = 0;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &code);
            bool ok = msg->data.result == CURLE_OK && code == 200 && t->answer == kAnswer;
            failures += !ok;
            answered += ok;
            curl_multi_remove_handle(multi, t->easy);
            curl_easy_cleanup(t->easy);
            curl_slist_free_all(t->headers);
            delete t;
            ++done;
            if (started < kPosts) {
                AddTransfer(multi, s);
                ++started;
            }
        }
        if (done < kPosts)
            curl_multi_poll(multi, nullptr, 0, 5, nullptr);
    }
}

void BM_BareCurlMulti(benchmark::State& state)
{
    Setup& s = Shared();
    const int concurrent = int(state.range(0));
    curl_global_init(CURL_GLOBAL_DEFAULT);
    CURLM* multi = curl_multi_init();
    long failures = 0, answered = 0;
    auto cpu = ThreadCpu();
    for (auto _ : state)
        BareRound(multi, s, concurrent, answered, failures);
    CountCpu(state, cpu);
    curl_multi_cleanup(multi);
    state.counters["failures"] = double(failures);
    state.counters["answered"] = benchmark::Counter(double(answered), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * kPosts);
    if (failures)
        state.SkipWithError("requests failed");
}

// Both sides in each iteration, a round each, the order swapped every iteration, each round timed
// by the thread's CPU clock: a change in the machine's load falls on both sides alike, where the
// separate benchmarks above may catch it on one side only. Counters: CPU per request of each side
// and their ratio.
void BM_PairedRounds(benchmark::State& state)
{
    Setup& s = Shared();
    const int concurrent = int(state.range(0));
    QueueSide queue(s, concurrent);
    curl_global_init(CURL_GLOBAL_DEFAULT);
    CURLM* multi = curl_multi_init();
    long failures = 0, answered = 0;
    double queueNs = 0, bareNs = 0;
    bool queueFirst = true;
    for (auto _ : state) {
        for (int side = 0; side < 2; ++side) {
            const double start = bench::ThreadNs();
            if ((side == 0) == queueFirst) {
                queue.Round(s, answered, failures);
                queueNs += bench::ThreadNs() - start;
            } else {
                BareRound(multi, s, concurrent, answered, failures);
                bareNs += bench::ThreadNs() - start;
            }
        }
        queueFirst = !queueFirst;
    }
    curl_multi_cleanup(multi);
    const double requests = double(state.iterations()) * kPosts;
    state.counters["queue_us"] = queueNs / 1e3 / requests;
    state.counters["bare_us"] = bareNs / 1e3 / requests;
    state.counters["ratio"] = bareNs > 0 ? queueNs / bareNs : 0.0;
    state.counters["failures"] = double(failures);
    if (failures)
        state.SkipWithError("requests failed");
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<bench::Ratio> ratios;
    for (int n : { 1, 4, 16 }) {
        std::string arg = "/" + std::to_string(n);
        benchmark::RegisterBenchmark(("BM_BareCurlMulti" + arg).c_str(), BM_BareCurlMulti)
            ->Arg(n)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_QueuePosts" + arg).c_str(), BM_QueuePosts)->Arg(n)->Unit(benchmark::kMillisecond);
        ratios.push_back({ "BM_QueuePosts" + arg + arg, "BM_BareCurlMulti" + arg + arg, 1.2, true });
    }
    for (int n : { 1, 4, 16 }) {
        std::string name = "BM_PairedRounds/" + std::to_string(n);
        benchmark::RegisterBenchmark(name.c_str(), BM_PairedRounds)->Arg(n)->Unit(benchmark::kMillisecond);
        ratios.push_back({ name + "/" + std::to_string(n), "", 1.2, true, "ratio" });
    }
    return bench::Main(argc, argv, std::move(ratios));
}
