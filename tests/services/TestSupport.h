#pragma once
// Shared fixtures of the package tests: a stepped world, a temporary folder, and a loopback asset
// server serving the sample packages packed by the build.

#include "assetserver/LoopbackAssetServer.h"
#include "engine/Component.h"
#include "engine/World.h"
#include "engine/net/WebTransport.h"
#include "services/HostPlatform.h"

#include <gtest/gtest.h>

#include <atomic>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace testsupport {

inline std::filesystem::path SampleSource()
{
    return CV_SAMPLE_SOURCE;
}
inline std::filesystem::path SamplePacked()
{
    return CV_SAMPLE_PACKED;
} // .../AssetBundles

// A fresh folder below the system's temporary folder, removed at the end.
class TempDir {
public:
    TempDir()
    {
        static std::atomic<int> counter { 0 };
        m_Path = std::filesystem::temp_directory_path()
            / ("cv_assets_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(m_Path);
        std::filesystem::create_directories(m_Path);
    }
    ~TempDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_Path, ec);
    }
    const std::filesystem::path& Path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

// Steps frames (dt seconds each) until done() holds; the transport waits on its sockets between
// frames so answers arrive without the test sleeping. False when maxFrames ran out.
// How many packages the build packed from the sample folder (its CRC list's length).
inline size_t SamplePackageCount()
{
    std::ifstream file(SamplePacked() / "Android" / "AssetsBundleCRC.json");
    auto list = nlohmann::json::parse(file, nullptr, false);
    return list.is_object() && list.contains("arrayAssetsCRC") ? list["arrayAssetsCRC"].size() : 0;
}

inline bool Pump(engine::World& world, const std::function<bool()>& done, int maxFrames = 600, float dt = 0.02f)
{
    for (int i = 0; i < maxFrames; ++i) {
        if (done())
            return true;
        engine::net::WebTransport::Of(world).WaitForActivity(10);
        world.Step(dt);
    }
    return done();
}

// World, server on the packed sample folder and a persistent folder of its own.
class ServerTest : public ::testing::Test {
protected:
    ServerTest()
        : server(SamplePacked().parent_path())
    {
        services::HostPlatform::Of(world).persistentDataPath = persistent.Path().string();
    }
    void SetUp() override { ASSERT_TRUE(server.Start()); }
    // The asset root: the folder that holds "AssetBundles".
    std::string Root() const { return server.Url(""); }

    TempDir persistent;
    assetserver::LoopbackAssetServer server; // outlives the world below
    engine::World world;
};

} // namespace testsupport
