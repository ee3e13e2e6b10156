// Configurations that no sample should hold: packed from texts written here, next to the sample's
// box model, and served by their own loopback server.

#include "../TestSupport.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "services/AssetPacker.h"
#include "services/XResourceManager.h"
#include "services/streaming/DynamicSceneManager.h"

#include <cmath>
#include <fstream>

using namespace Trellis::Runtime;
using engine::LogCapture;
using engine::LogType;
namespace fs = std::filesystem;

namespace {

// The position is pasted in as raw JSON, so a case can write numbers such as 3e9 exactly as a file
// would hold them. Neither argument is escaped.
std::string Box(const std::string& name, const std::string& position)
{
    return R"({"name": ")" + name + R"(", "position": )" + position
        + R"(, "rotation": {"x": 0, "y": 0, "z": 0}, "scale": {"x": 1, "y": 1, "z": 1}})";
}

// One group at the origin without rotation; only its scale varies. With a scale of 1, a box's
// local position is therefore also its world position.
std::string Site(const std::string& groupScale, const std::vector<std::string>& boxes)
{
    std::string list;
    for (const std::string& box : boxes)
        list += (list.empty() ? "" : ", ") + box;
    return R"({"modelRootName": "Models", "arraySceneObjectRootData": [{"name": "Boxes", "position": {"x": 0, "y": 0, "z": 0}, "rotation": {"x": 0, "y": 0, "z": 0}, "scale": )"
        + groupScale + R"(, "arraySceneObjectData": [)" + list + "]}]}";
}

// Packs the hostile configurations with the sample's box model; returns the served folder.
fs::path PackHostileAssets(const fs::path& folder)
{
    const fs::path source = folder / "source";
    fs::create_directories(source);
    // The prefab is real, so a refusal comes from the configuration text and not from an absent
    // model.
    fs::copy(testsupport::SampleSource() / "StreamBoxA.prefab", source / "StreamBoxA.prefab");
    const std::string one = R"({"x": 1, "y": 1, "z": 1})";
    // 3e9 fits a float but exceeds the largest int, 2147483647, so it parses and is stopped only
    // when it has to become a grid index. The order of the boxes matters: the tests expect the two
    // usable ones at indices 0 and 1.
    const std::map<std::string, std::string> files = {
        { "Hostile.json",
            Site(one,
                { Box("StreamBoxA", R"({"x": 0, "y": 0, "z": 0})"),
                    Box("StreamBoxA", R"({"x": 1500, "y": 0, "z": 1500})"),
                    Box("StreamBoxA", R"({"x": 3e9, "y": 0, "z": 0})"),
                    Box("StreamBoxA", R"({"x": 0, "y": 0, "z": -3e9})"),
                    Box("../StreamBoxA", R"({"x": 100, "y": 0, "z": 100})") }) },
        // A group scale that sends its model's world position beyond the float range.
        { "Overflow.json",
            Site(R"({"x": 1e30, "y": 1e30, "z": 1e30})", { Box("StreamBoxA", R"({"x": 1e30, "y": 0, "z": 0})") }) },
        { "Broken.json", R"({"modelRootName": "Models", "arraySceneObjectRootData": [)" },
        { "NotAnObject.json", "[1, 2, 3]" },
    };
    // The stream is a temporary that closes at the end of its statement, so each text is
    // completely written before packing begins.
    for (const auto& [name, text] : files)
        std::ofstream(source / name) << text;
    std::string error;
    // An EXPECT, since the ASSERT macros return without a value and cannot be used in a function
    // that returns a path.
    EXPECT_TRUE(services::AssetPacker::Pack(source, folder / "AssetBundles", "Android", nullptr, &error)) << error;
    return folder;
}

// The order of the members matters. The temporary folder is built first because the server's
// constructor argument packs into it, and it is destroyed last, after the world and the server
// that use it.
class StreamingSafetyTest : public ::testing::Test {
protected:
    StreamingSafetyTest()
        : server(PackHostileAssets(temp.Path()))
    {
        // Set in the constructor so that the path is in place before SetUp initialises the facade.
        services::HostPlatform::Of(world).persistentDataPath = (temp.Path() / "persistent").string();
    }
    void SetUp() override
    {
        ASSERT_TRUE(server.Start());
        int ready = 0;
        facade = XResourceManager::Initialize(
            server.Url(""), [&] { ++ready; }, nullptr, false);
        ASSERT_TRUE(testsupport::Pump(world, [&] { return ready > 0; }));
        dsm = world.CreateNode("Streaming")->AddComponent<DynamicSceneManager>();
    }
    // The failure message, or "" once the placeholders arrived.
    std::string Init(const std::string& name, DynamicSceneManager::Placeholders* built = nullptr)
    {
        // Both callbacks set the flag, so a failure ends the wait as quickly as a success. The
        // text stays empty on success, which lets a caller compare the result with "".
        std::string outcome;
        bool done = false;
        dsm->Initialize(
            std::vector<std::string> { name },
            [&](const DynamicSceneManager::Placeholders& all) {
                if (built)
                    *built = all;
                done = true;
            },
            [&](const std::string& message) {
                outcome = message;
                done = true;
            });
        EXPECT_TRUE(testsupport::Pump(world, [&] { return done; }));
        return outcome;
    }

    testsupport::TempDir temp;
    assetserver::LoopbackAssetServer server;
    engine::World world;
    XResourceManager* facade = nullptr;
    DynamicSceneManager* dsm = nullptr;
};

TEST_F(StreamingSafetyTest, PositionsOutsideTheIntRangeAndRefusedModelNamesAreLoggedAndNeverStreamed)
{
    LogCapture log;
    DynamicSceneManager::Placeholders all;
    ASSERT_EQ(Init("Hostile", &all), "");
    EXPECT_EQ(all.size(), 5u); // all built
    EXPECT_TRUE(log.Has(LogType::Error, "Invalid position (3e+09, 0, 0). Ignore gameObject : StreamBoxA."))
        << log.Dump();
    EXPECT_TRUE(log.Has(LogType::Error, "Invalid position (0, 0, -3e+09). Ignore gameObject : StreamBoxA."));
    EXPECT_TRUE(log.Has(LogType::Error, "Refused asset name: ../StreamBoxA. Ignore gameObject : ../StreamBoxA."));
    // The grid spans the two sound placeholders only.
    EXPECT_EQ(dsm->AxisBaseOffset(), glm::vec3(-2000, 0, -2000));
    EXPECT_EQ(dsm->LengthX(), 2);
    EXPECT_EQ(dsm->LengthZ(), 2);
    // Adds up all blocks of the grid. A total of 2 shows that the three refused placeholders were
    // filed nowhere, although all five exist.
    size_t filed = 0;
    for (int x = 0; x < dsm->LengthX(); ++x)
        for (int z = 0; z < dsm->LengthZ(); ++z)
            filed += dsm->BlockPlaceholders(x, z).size();
    EXPECT_EQ(filed, 2u);

    dsm->Refresh({ 0, 0, 0 });
    ASSERT_TRUE(testsupport::Pump(world, [&] { return !dsm->bIsLoading(); }));
    EXPECT_TRUE(all[0]->ModelObj());
    EXPECT_TRUE(all[1]->ModelObj());
    // Indices 2 to 4 are the two distant boxes and the refused name. They stay unloaded after a
    // refresh that loaded both others.
    for (size_t i = 2; i < all.size(); ++i)
        EXPECT_EQ(all[i]->State(), LoadingState::Unloaded) << i;

    // Loading the refused name directly is refused as well.
    log.Clear();
    // The log was cleared first because building the placeholders had already written a refusal
    // for this name, and the check has to see a new one.
    all[4]->Load();
    EXPECT_TRUE(log.Has(LogType::Error, "Refused asset name: ../StreamBoxA"));
    EXPECT_EQ(all[4]->State(), LoadingState::Unloaded);

    // So is a focus the grid cannot place.
    dsm->Refresh({ INFINITY, 0, 0 });
    EXPECT_TRUE(log.Has(LogType::Error, "Invalid focus position (inf, 0, 0). Refresh is ignored."));
    // Finite but beyond the int range, so a test for infinity alone would let it through.
    dsm->Refresh({ 0, 0, 5e9f });
    EXPECT_TRUE(log.Has(LogType::Error, "Invalid focus position (0, 0, 5e+09). Refresh is ignored."));
    // The column is still the one of the refresh at the origin, so the two ignored calls left the
    // last position as it was.
    EXPECT_EQ(dsm->LastX(), 1);
}

TEST_F(StreamingSafetyTest, WorldPositionBeyondTheFloatRangeIsLoggedAndLeavesNoGrid)
{
    LogCapture log;
    // Initialising still succeeds: an unusable position is logged for its own placeholder and does
    // not fail the configuration. The group scale of 1e30 times the local x of 1e30 gives 1e60,
    // far above the float limit of about 3.4e38, hence inf; y and z stay 0.
    ASSERT_EQ(Init("Overflow"), "");
    EXPECT_TRUE(log.Has(LogType::Error, "Invalid position (inf, 0, 0). Ignore gameObject : StreamBoxA.")) << log.Dump();
    // The only placeholder has no usable position, so there is nothing to span a grid over, and
    // the refresh below starts no load.
    EXPECT_FALSE(dsm->HasGrid());
    dsm->Refresh({ 0, 0, 0 });
    EXPECT_FALSE(dsm->bIsLoading());
}

TEST_F(StreamingSafetyTest, TextThatIsNoConfigurationIsASerializationFailure)
{
    // The first text breaks off inside an open array. The second is valid JSON with an array at
    // the top, so parsing alone would not reject it.
    for (const char* name : { "Broken", "NotAnObject" }) {
        // The failure of the pass before leaves the manager in its loading state, so each name
        // starts from a reset one.
        dsm->Reset(false);
        EXPECT_EQ(Init(name), std::string("Serialized failed! ") + name);
        EXPECT_EQ(dsm->State(), LoadingState::Loading); // stopped; callers reset
        EXPECT_FALSE(dsm->HasSceneConfig(name));
    }
}

} // namespace
