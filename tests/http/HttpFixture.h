#pragma once
// A stepped world with the HTTP client set up against the sample back end on loopback.

#include "sample/backend/SampleBackend.h"
#include "services/http/XHttpManager.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/net/NetworkReachability.h"
#include "engine/net/WebTransport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Trellis::Runtime;

// Result records of the sample operations.
struct QueryUnitUnionResult {
    int unit_id = 0;
    std::string organ;
    int organ_id_union = 0;
    std::string unit_name;
    std::string unit_project_tag;
    int scene_type = 0;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("unit_id", &QueryUnitUnionResult::unit_id),
            JsonField("organ", &QueryUnitUnionResult::organ),
            JsonField("organ_id_union", &QueryUnitUnionResult::organ_id_union),
            JsonField("unit_name", &QueryUnitUnionResult::unit_name),
            JsonField("unit_project_tag", &QueryUnitUnionResult::unit_project_tag),
            JsonField("scene_type", &QueryUnitUnionResult::scene_type) };
    }
};

class QueryUnitUnionResponse : public XHttpResponseDataSplit {
public:
    using JsonBase = XHttpResponseDataSplit;
    std::vector<QueryUnitUnionResult> result;
    static constexpr auto JsonFields() { return std::tuple { JsonField("result", &QueryUnitUnionResponse::result) }; }
    XHTTP_RESULT_RECORD(QueryUnitUnionResponse)
};

struct QueryUnitUnionRequest {
    int page = -1;
    int organ_node = 0;
    static constexpr auto JsonFields()
    {
        return std::tuple { JsonField("page", &QueryUnitUnionRequest::page),
            JsonField("organ_node", &QueryUnitUnionRequest::organ_node) };
    }
};

inline const sample::KeyPair& TestKeys()
{
    static const sample::KeyPair keys = sample::GenerateKeyPair(1024);
    return keys;
}

struct HttpFixture : ::testing::Test {
    // The back end outlives the world, so the transport closes its connections first.
    sample::SampleBackend backend { CV_SAMPLE_BACKEND_FIXTURES, TestKeys().privatePem };
    engine::World world;
    engine::LogCapture log;
    XHttpManager* http = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(backend.IsRunning());
        RegisterResultRecord<QueryUnitUnionResponse, XHttpResponseDataSplit>();
        http = XHttpManager::Initialize(nullptr);
        http->MaxRequestingCount(4);
        http->UrlPrefix(backend.Url());
        http->RSAPublicKey(TestKeys().publicPem);
        http->RegisterHeader("userid", "u1");
        http->RegisterHeader("platform", "11");
        http->RegisterHeader("dev", "d1");
    }
    void TearDown() override { backend.ReleaseSlow(); }

    std::string Op(const std::string& name) const { return backend.Url() + "?op=" + name; }

    // Steps frames (the transport waits on its sockets between them) until done holds.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 400)
    {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            engine::net::WebTransport::Of(world).WaitForActivity(10);
            world.Step(1.0f / 60.0f);
        }
        return done();
    }
    bool StepUntilIdle()
    {
        return StepUntil([&] { return http->RequestingCount() == 0 && http->WaitingCount() == 0; });
    }
    bool HasError(const std::string& text) const { return log.Has(engine::LogType::Error, text); }
};
