// 1,000 small JSON posts through the HTTP client's queue (limit 4) against the sample back end,
// beside bare libcurl multi with 4 transfers at once against the same server, in the same run.
// Goal: the queue takes at most 1.2x the bare libcurl time. The bare peer uses the transport's
// curl options (compressed answers accepted included), so only the queue and the token differ.

#include "sample/backend/SampleBackend.h"
#include "services/http/RSAEncryptor.h"
#include "services/http/XHttpManager.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/net/WebTransport.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <memory>
#include <string>

using namespace Trellis::Runtime;

namespace {

constexpr int kPosts = 1000;
constexpr int kConcurrent = 4;
const char* kBody = R"({"page":1,"organ_node":7})";
const char* kHeaders = "userid=u1&platform=11&dev=d1";

struct Setup {
    sample::KeyPair keys = sample::GenerateKeyPair(1024);
    sample::SampleBackend backend{CV_SAMPLE_BACKEND_FIXTURES, keys.privatePem};
    std::string url = backend.Url() + "?op=Ping";
};

Setup& Shared()
{
    static Setup setup;
    return setup;
}

void BM_QueuePosts(benchmark::State& state)
{
    Setup& s = Shared();
    engine::World world;
    engine::LogCapture quiet;
    XHttpManager* http = XHttpManager::Initialize(nullptr);
    http->MaxRequestingCount(kConcurrent);
    http->RSAPublicKey(s.keys.publicPem);
    http->RegisterHeader("userid", "u1");
    http->RegisterHeader("platform", "11");
    http->RegisterHeader("dev", "d1");
    nlohmann::ordered_json body = nlohmann::ordered_json::parse(kBody);
    auto& transport = engine::net::WebTransport::Of(world);
    int failures = 0;
    long frames = 0;
    for (auto _ : state) {
        int done = 0;
        for (int i = 0; i < kPosts; ++i)
            http->Post(s.url, body, [&](const QBody&) { ++done; }, [&] { ++done, ++failures; }, true);
        while (done < kPosts) {
            transport.WaitForActivity(5);
            world.Step(1.0f / 60.0f);
            ++frames;
        }
    }
    state.counters["failures"] = failures;
    state.counters["frames"] = double(frames) / double(state.iterations());
    state.SetItemsProcessed(state.iterations() * kPosts);
}

void BM_BareCurlMulti(benchmark::State& state)
{
    Setup& s = Shared();
    curl_global_init(CURL_GLOBAL_DEFAULT);
    const std::string token = "Token-Vellum: " + RSAEncryptor::EncryptByPublicKey(kHeaders, s.keys.publicPem);
    CURLM* multi = curl_multi_init();
    curl_slist* headers = curl_slist_append(nullptr, "CONTENT-TYPE: text/plain; charset=utf-8");
    headers = curl_slist_append(headers, token.c_str());
    headers = curl_slist_append(headers, "Expect:");
    auto sink = +[](char*, size_t size, size_t count, void*) { return size * count; };
    auto add = [&] {
        CURL* easy = curl_easy_init();
        curl_easy_setopt(easy, CURLOPT_URL, s.url.c_str());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, kBody);
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, sink);
        // The same options as the engine's web transport, so only the queue differs.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_multi_add_handle(multi, easy);
    };
    int failures = 0;
    for (auto _ : state) {
        int started = 0, done = 0;
        for (; started < kConcurrent; ++started)
            add();
        while (done < kPosts) {
            int running = 0;
            curl_multi_perform(multi, &running);
            int queued = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
                if (msg->msg != CURLMSG_DONE)
                    continue;
                long code = 0;
                curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &code);
                failures += msg->data.result != CURLE_OK || code != 200;
                curl_multi_remove_handle(multi, msg->easy_handle);
                curl_easy_cleanup(msg->easy_handle);
                ++done;
                if (started < kPosts) {
                    add();
                    ++started;
                }
            }
            if (done < kPosts)
                curl_multi_poll(multi, nullptr, 0, 5, nullptr);
        }
    }
    curl_slist_free_all(headers);
    curl_multi_cleanup(multi);
    state.counters["failures"] = failures;
    state.SetItemsProcessed(state.iterations() * kPosts);
}

} // namespace

BENCHMARK(BM_BareCurlMulti)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_QueuePosts)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
