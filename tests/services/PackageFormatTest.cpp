/*
 * Tests the package path from end to end: source folders are packed into ZIP archives with a
 * manifest and a CRC list, archives are opened from bytes, entries are decoded into assets, and
 * prefabs are built into node trees. Prefab text can take two routes, through a package or through
 * nlohmann and ReadNodeDesc, and several tests demand the same fields and errors from both.
 * Helpers write small archives into the test's own temporary folder. Class registration is
 * process-wide and must come before loading, since a component whose class is unregistered is left
 * out of the tree.
 */
#include "TestSupport.h"

#include "engine/ClassFields.h"
#include "engine/ClassRegistry.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "services/AssetBundleManifest.h"
#include "services/AssetPackage.h"
#include "services/AssetPacker.h"
#include "services/MeshLoader.h"
#include "services/MeshSource.h"
#include "services/NodeTree.h"
#include "services/ServicesClasses.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <cstring>
#include <fstream>
#include <sstream>

using namespace services;
using engine::LogCapture;
using engine::LogType;
namespace fs = std::filesystem;

namespace {

// Component for the field and copy tests. Awake records what it saw, so a test can tell when the
// fields were filled: speedAtAwake starts at -1, which differs from the default speed of 0, so a
// hook that never ran shows up as well.
struct TruckInfo : engine::Component {
    float speed = 0;
    int axles = 2;
    std::string label;
    // A single value fills all four channels, so a colour that could not be read shows as (1, 1,
    // 1, 1).
    glm::vec4 color { 1 };
    std::vector<std::string> cargo;
    int awakeCount = 0;
    float speedAtAwake = -1;
    std::shared_ptr<int> runtimeOnly; // no JSON form; copied by the copy hook
    void Awake() override
    {
        ++awakeCount;
        speedAtAwake = speed;
    }
};

// Registered under a name but derived from Object, which makes it a known class that must still be
// refused as a component.
struct NotAComponent : engine::Object { };

// Runs before each test of the fixture against shared registries, so the same names are registered
// again and again. awakeCount and speedAtAwake are left undeclared, so no prefab text can set
// them. runtimeOnly travels by the copy hook, which hands the same int to the copy instead of
// making a new one.
void RegisterTestClasses()
{
    RegisterServicesClasses();
    auto& registry = engine::ClassRegistry::Instance();
    registry.Register<engine::Object>("Object");
    registry.Register<TruckInfo, engine::Component>("TruckInfo");
    registry.Register<NotAComponent, engine::Object>("NotAComponent");
    engine::ClassFields::Instance()
        .Add("speed", &TruckInfo::speed)
        .Add("axles", &TruckInfo::axles)
        .Add("label", &TruckInfo::label)
        .Add("color", &TruckInfo::color)
        .Add("cargo", &TruckInfo::cargo)
        .SetCopy<TruckInfo>([](const TruckInfo& from, TruckInfo& to) { to.runtimeOnly = from.runtimeOnly; });
}

// Opens in binary mode so that no line-end translation alters the bytes that are compared or
// checksummed. A file that cannot be opened yields an empty string.
std::string ReadAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Each char converts to uint8_t modulo 256, so a char of -1 becomes 255 and byte values survive
// where char is signed.
std::vector<uint8_t> ReadBytes(const fs::path& p)
{
    std::string s = ReadAll(p);
    return { s.begin(), s.end() };
}

void WriteText(const fs::path& p, const std::string& text)
{
    // Parent folders come first because an ofstream does not create them. The stream on the next
    // line is a temporary, closed at the end of its statement, so the text is in the file when the
    // caller goes on to pack it.
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// gtest builds a new fixture object for each test, so each gets its own folder and world, while
// the class registrations made in SetUp stay from one test to the next.
class PackageFormatTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestClasses(); }
    testsupport::TempDir temp;
    engine::World world;
};

TEST_F(PackageFormatTest, PackingTheSameFolderTwiceGivesTheSameBytes)
{
    std::vector<PackedPackage> first, second;
    std::string error;
    ASSERT_TRUE(AssetPacker::Pack(testsupport::SampleSource(), temp.Path() / "one", "Android", &first, &error))
        << error;
    ASSERT_TRUE(AssetPacker::Pack(testsupport::SampleSource(), temp.Path() / "two", "Android", &second, &error))
        << error;
    ASSERT_FALSE(first.empty());
    // Counts the files while comparing them, so that the total can be checked against the reported
    // packages: with 7 packages the folder must hold 9 files.
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(temp.Path() / "one" / "Android")) {
        ++files;
        EXPECT_EQ(ReadAll(entry.path()), ReadAll(temp.Path() / "two" / "Android" / entry.path().filename()))
            << entry.path().filename();
    }
    EXPECT_EQ(files, first.size() + 2); // packages, the manifest package, the CRC list
    // The build packed the same bytes.
    EXPECT_EQ(ReadAll(temp.Path() / "one" / "Android" / "truck.prefab"),
        ReadAll(testsupport::SamplePacked() / "Android" / "truck.prefab"));
}

TEST_F(PackageFormatTest, PackerNamesPackagesAndListsDependenciesHashesAndCrcs)
{
    std::vector<PackedPackage> packed;
    std::string error;
    ASSERT_TRUE(AssetPacker::Pack(testsupport::SampleSource(), temp.Path(), "Android", &packed, &error)) << error;
    std::vector<std::string> names;
    for (const auto& p : packed)
        names.push_back(p.name);
    // the sample folder grows; these stay, named in lower case, in name order
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_EQ(names.size(), testsupport::SamplePackageCount());
    for (const char* name : { "config.json", "gis.scenic", "horn", "materials", "road.asset", "startup.lua.txt", "truck.prefab" })
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    // The manifest package carries the platform's name, so it lies at Android/Android, next to the
    // packages that it describes.
    auto manifestPackage = AssetPackage::Open("Android", ReadBytes(temp.Path() / "Android" / "Android"));
    ASSERT_TRUE(manifestPackage);
    auto manifest = std::dynamic_pointer_cast<AssetBundleManifest>(
        manifestPackage->LoadAsset(AssetBundleManifest::kEntryName, AssetType::Manifest));
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->GetAllDependencies("truck.prefab"), std::vector<std::string> { "materials" });
    EXPECT_TRUE(manifest->GetAllDependencies("config.json").empty());
    // The reported CRC covers the finished archive file and not its sources, so it is computed
    // again from the bytes in the output folder. The hash must agree with the manifest's and has
    // 32 characters.
    for (const auto& p : packed) {
        std::string bytes = ReadAll(temp.Path() / "Android" / p.name);
        EXPECT_EQ(p.crc, AssetPacker::Crc32(bytes)) << p.name;
        EXPECT_EQ(manifest->GetAssetBundleHash(p.name), p.hash);
        EXPECT_EQ(p.hash.size(), 32u);
    }
    auto crcList = nlohmann::json::parse(ReadAll(temp.Path() / "Android" / "AssetsBundleCRC.json"));
    ASSERT_EQ(crcList["arrayAssetsCRC"].size(), packed.size());
    // The list keeps the packer's order, so entry i belongs to packed[i]. Reading the checksum as
    // uint32_t keeps values above 2147483647 intact.
    for (size_t i = 0; i < packed.size(); ++i) {
        EXPECT_EQ(crcList["arrayAssetsCRC"][i]["pathName"], packed[i].name);
        EXPECT_EQ(crcList["arrayAssetsCRC"][i]["crc"].get<uint32_t>(), packed[i].crc);
    }
}

TEST_F(PackageFormatTest, PackerListsIndirectDependenciesDeepestFirstAndRefusesBadSources)
{
    fs::path src = temp.Path() / "src";
    WriteText(src / "a.prefab", R"({"name":"A","dependencies":["b.prefab"]})");
    WriteText(src / "b.prefab", R"({"name":"B","dependencies":["c"]})");
    // c is a folder, and a folder becomes one package under its own name.
    WriteText(src / "c" / "x.txt", "x");
    std::vector<PackedPackage> packed;
    std::string error;
    ASSERT_TRUE(AssetPacker::Pack(src, temp.Path() / "out", "Android", &packed, &error)) << error;
    // Packages come in name order, so packed[0] is a.prefab. It names just b.prefab; c comes in
    // through b. c stands first because b needs it, so going through the list from the front meets
    // each package after the ones it depends on.
    EXPECT_EQ(packed[0].dependencies, (std::vector<std::string> { "c", "b.prefab" }));

    struct Case {
        const char* file;
        const char* text;
        const char* expected;
    };
    // Three reasons for refusal: a dependency that is no package, a cycle, and a package name with
    // a space in it.
    const Case cases[] = {
        { "d.prefab", R"({"dependencies":["nowhere"]})", "package d.prefab depends on an unknown package nowhere" },
        { "c2.prefab", R"({"dependencies":["a.prefab"]})", "dependency cycle through" },
        { "bad name.json", "{}", "bad package name bad name.json" },
    };
    for (const Case& c : cases) {
        // Each case works on its own copy of the good sources, so the bad file of one case cannot
        // cause the failure of the next.
        fs::path one = temp.Path() / ("case_" + std::string(c.file));
        fs::copy(src, one, fs::copy_options::recursive);
        WriteText(one / c.file, c.text);
        // c2.prefab depending on a.prefab is no cycle by itself. Rewriting a.prefab to name
        // c2.prefab closes the loop, from a to c2 and back to a.
        if (std::string(c.file) == "c2.prefab")
            WriteText(one / "a.prefab", R"({"name":"A","dependencies":["b.prefab","c2.prefab"]})");
        // The string is reused between cases, so it is emptied to keep an old message from
        // satisfying the next check. The expected text is searched for as a part of the message,
        // so the wording around it may vary.
        error.clear();
        EXPECT_FALSE(AssetPacker::Pack(one, temp.Path() / "bad", "Android", nullptr, &error)) << c.file;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

TEST_F(PackageFormatTest, SamplePrefabLoadsAndInstantiatesWithItsTreeComponentsAndFields)
{
    auto package
        = AssetPackage::Open("truck.prefab", ReadBytes(testsupport::SamplePacked() / "Android" / "truck.prefab"));
    ASSERT_TRUE(package);
    auto prefab = std::dynamic_pointer_cast<PrefabAsset>(package->LoadAsset("truck.prefab", AssetType::Prefab));
    ASSERT_TRUE(prefab);
    EXPECT_EQ(prefab->GetName(), "Truck");
    EXPECT_FALSE(package->LoadAsset("truck.prefab", AssetType::TextAsset)); // wrong type

    engine::Node* copy = prefab->Instantiate(world);
    EXPECT_EQ(copy->GetName(), "Truck(Clone)");
    EXPECT_EQ(copy->GetTag(), "Vehicle");
    ASSERT_EQ(copy->ChildCount(), 2u);
    engine::Node* body = copy->FindChild("Body");
    engine::Node* beacon = copy->FindChild("Beacon");
    ASSERT_TRUE(body && beacon);
    EXPECT_FALSE(beacon->ActiveSelf());
    EXPECT_EQ(beacon->GetLayer(), 5);
    EXPECT_NEAR(beacon->GetLocalPosition().y, 1.6f, 1e-6f);
    EXPECT_NEAR(beacon->GetLocalEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_NEAR(beacon->GetLocalScale().x, 0.2f, 1e-6f);

    auto* source = body->GetComponent<MeshSource>();
    ASSERT_TRUE(source);
    EXPECT_EQ(source->mesh, "truck_body.glb");
    EXPECT_EQ(source->material, "truck_paint.mat");
    ASSERT_TRUE(source->Mesh());
    EXPECT_EQ(source->Mesh()->positions.size(), 24u);
    EXPECT_EQ(source->Mesh()->normals.size(), 24u);
    EXPECT_EQ(source->Mesh()->uvs.size(), 24u);
    ASSERT_EQ(source->Mesh()->subMeshes.size(), 2u);
    // The first sub mesh has 30 indices and the second starts at 30, so the two ranges meet
    // without a gap. Of the 36 indices counted at the end of the test, 36 - 30 = 6 are left for
    // the second.
    EXPECT_EQ(source->Mesh()->subMeshes[0].indexCount, 30u);
    EXPECT_EQ(source->Mesh()->subMeshes[1].indexStart, 30u);
    EXPECT_EQ(source->Mesh()->subMeshes[1].material, 1);
    ASSERT_TRUE(source->Material());
    // The packaged material keeps the shader name just as its text gives it.
    EXPECT_EQ(source->Material()->shader, "Universal Render Pipeline/Lit");
    EXPECT_EQ(source->Material()->properties["_BaseMap"], "truck_paint.png");
    EXPECT_EQ(source->Material()->renderQueue, 2000);
    auto* cube = beacon->GetComponent<MeshSource>();
    ASSERT_TRUE(cube && cube->Mesh());
    EXPECT_EQ(cube->Mesh()->GetName(), "Cube");

    auto texture = std::dynamic_pointer_cast<Texture2D>(package->LoadAsset("truck_paint.png", AssetType::Texture));
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width, 2);
    // Pixels take four bytes each: index 0 is the red of the first pixel, and index 15 = 3 * 4 + 3
    // is the alpha of the fourth.
    EXPECT_EQ(texture->rgba[0], 200);
    EXPECT_EQ(texture->rgba[15], 255);

    // HeldBytes is a static count that other open packages may add to, so the test measures the
    // change across Unload instead of an absolute value.
    size_t held = AssetPackage::HeldBytes();
    EXPECT_GT(held, 0u);
    package->Unload();
    EXPECT_EQ(AssetPackage::HeldBytes(), held - 1525u);
    // An unloaded package still answers calls, with null even for an entry that it loaded before.
    EXPECT_FALSE(package->LoadAsset("truck.prefab", AssetType::Prefab));
    // The copy and its mesh data live on without the package.
    EXPECT_EQ(source->Mesh()->indices.size(), 36u);
}

TEST_F(PackageFormatTest, NodeTreeSetsFieldsBeforeCreationHooksAndReadsLeniently)
{
    LogCapture log;
    // Broken parts stand among good ones: layer 99 is out of range, tag is a number, three of the
    // four component entries cannot be used, and one of the two children is the number 7. Reading
    // replaces or drops these parts and logs an error for each, but still returns true.
    auto j = nlohmann::json::parse(R"({
      "name": "Root", "layer": 99, "tag": 5,
      "components": [
        {"type": "TruckInfo", "fields": {"speed": 12.5, "axles": "three", "label": "T-1",
                                          "color": [1, 0, 0, 1], "cargo": ["sand", "gravel"], "unknown": 1}},
        {"type": "Missing"},
        {"type": "NotAComponent"},
        {"fields": {}}
      ],
      "children": [{"name": "Child", "active": false, "children": [{"name": "Grandchild"}]}, 7]
    })");
    NodeDesc desc;
    ASSERT_TRUE(ReadNodeDesc(j, desc, "test.prefab"));
    EXPECT_EQ(desc.layer, 0);
    EXPECT_EQ(desc.tag, "Untagged");
    ASSERT_EQ(desc.components.size(), 1u);
    ASSERT_EQ(desc.children.size(), 1u);
    // Root, Child and Grandchild; the 7 in the child list is no node.
    EXPECT_EQ(desc.CountNodes(), 3u);
    for (const char* text :
        { "Field layer is out of range in test.prefab.", "Field tag has a wrong type in test.prefab.",
            "Component class Missing is not registered; left out of test.prefab.",
            "NotAComponent is not a component class; left out of test.prefab.",
            "A component without a type in test.prefab is left out.", "A node is not an object in test.prefab." })
        EXPECT_TRUE(log.Has(LogType::Error, text)) << text << "\n" << log.Dump();

    // With the log emptied, the axles error below must come from BuildNodeTree: field values are
    // checked against the class when a node is built, not when its description is read.
    log.Clear();
    engine::Node* root = BuildNodeTree(world, desc, nullptr);
    auto* info = root->GetComponent<TruckInfo>();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->awakeCount, 1);
    EXPECT_FLOAT_EQ(info->speedAtAwake, 12.5f); // fields were in place before Awake
    EXPECT_EQ(info->axles, 2); // wrong type keeps the default
    EXPECT_TRUE(log.Has(LogType::Error, "Field axles of TruckInfo has a wrong type in Root.")) << log.Dump();
    EXPECT_EQ(info->label, "T-1");
    EXPECT_EQ(info->color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(info->cargo, (std::vector<std::string> { "sand", "gravel" }));
    // Find follows a path of names joined by slashes and reaches inactive nodes too, as well as
    // the nodes below them.
    EXPECT_FALSE(root->Find("Child")->ActiveSelf());
    EXPECT_TRUE(root->Find("Child/Grandchild"));

    // Written back and read again, the tree is the same.
    NodeDesc again;
    // DescribeNode makes its description from the live tree, so the round trip passes through the
    // built components and not just through the JSON that was read at the start.
    ASSERT_TRUE(ReadNodeDesc(WriteNodeDesc(DescribeNode(*root)), again, "again"));
    EXPECT_EQ(again.components.size(), 1u);
    EXPECT_EQ(again.components[0].fields["label"], "T-1");
    EXPECT_EQ(again.CountNodes(), 3u);
}

TEST_F(PackageFormatTest, NumbersAFloatCannotHoldAreWrongValuesAndKeepTheDefault)
{
    // speed and color are the values expected after the build. A null error means that the build
    // must log no error at all.
    struct Case {
        const char* fields;
        float speed;
        glm::vec4 color;
        const char* error;
    };
    // The largest float is about 3.4028e38, so 1e39 and -1e300 do not fit, while -3.4e38 does. One
    // bad channel rejects the whole colour, which stays (1, 1, 1, 1) instead of being filled in
    // part. 1e-50 is smaller than the smallest float and is accepted as 0: overflow is an error,
    // underflow is not.
    const Case cases[] = {
        { R"({"speed": 1e39})", 0, glm::vec4(1), "Field speed of TruckInfo has a wrong type in Root." },
        { R"({"speed": -1e300})", 0, glm::vec4(1), "Field speed of TruckInfo has a wrong type in Root." },
        { R"({"color": [1, 1e300, 0, 1]})", 0, glm::vec4(1), "Field color of TruckInfo has a wrong type in Root." },
        { R"({"speed": -3.4e38, "color": [0, 0.5, 1e-50, 1]})", -3.4e38f, glm::vec4(0, 0.5f, 0, 1), nullptr },
    };
    for (const Case& c : cases) {
        NodeDesc desc;
        ASSERT_TRUE(ReadNodeDesc(nlohmann::json::parse(std::string(R"({"name": "Root", "components": [)")
                                     + R"({"type": "TruckInfo", "fields": )" + c.fields + "}]}"),
            desc, "numbers"));
        // Capturing starts after the read, so the checks below cover the build alone.
        LogCapture log;
        engine::Node* root = BuildNodeTree(world, desc, nullptr);
        auto* info = root->GetComponent<TruckInfo>();
        ASSERT_TRUE(info);
        EXPECT_EQ(info->speed, c.speed) << c.fields;
        EXPECT_EQ(info->color, c.color) << c.fields;
        if (c.error)
            EXPECT_TRUE(log.Has(LogType::Error, c.error)) << c.fields << "\n" << log.Dump();
        else
            EXPECT_EQ(log.CountType(LogType::Error), 0u) << log.Dump();
    }
}

TEST_F(PackageFormatTest, CopyOfANodeIsNamedCloneAndTakesFieldsAndCopyHooks)
{
    engine::Node* original = world.CreateNode("Truck");
    original->SetPosition({ 1, 2, 3 });
    auto* info = original->AddComponent<TruckInfo>();
    info->speed = 7;
    info->label = "L";
    // JSON cannot carry this pointer. Finding the same pointer in the copy shows that the copy
    // hook ran and that original and copy share one int.
    info->runtimeOnly = std::make_shared<int>(42);
    info->SetEnabled(false);
    engine::Node* wheel = world.CreateNode("Wheel", original);
    wheel->SetActive(false);
    wheel->SetTag("Wheel");

    engine::Node* copy = engine::Instantiate(*original);
    // The ending goes to the root of the copy; its child keeps the plain name Wheel.
    EXPECT_EQ(copy->GetName(), "Truck(Clone)");
    EXPECT_EQ(copy->GetPosition(), glm::vec3(1, 2, 3));
    auto* copied = copy->GetComponent<TruckInfo>();
    ASSERT_TRUE(copied);
    EXPECT_NE(copied, info);
    EXPECT_FLOAT_EQ(copied->speed, 7);
    EXPECT_EQ(copied->label, "L");
    EXPECT_EQ(copied->runtimeOnly, info->runtimeOnly);
    // The enabled flag is no declared field of TruckInfo, yet the copy must carry it, just as it
    // carries the child's active flag and tag.
    EXPECT_FALSE(copied->IsEnabled());
    ASSERT_EQ(copy->ChildCount(), 1u);
    EXPECT_EQ(copy->GetChild(0)->GetName(), "Wheel");
    EXPECT_FALSE(copy->GetChild(0)->ActiveSelf());
    EXPECT_EQ(copy->GetChild(0)->GetTag(), "Wheel");
}

TEST_F(PackageFormatTest, DamagedOrForeignBytesAreNoPackageAndBrokenEntriesLoadNothing)
{
    EXPECT_FALSE(AssetPackage::Open("x", {}));
    // Starts with the signature of a ZIP entry but has too little behind it to be an archive, so a
    // matching signature alone must not be enough.
    EXPECT_FALSE(AssetPackage::Open("x", { 'P', 'K', 3, 4, 1, 2, 3 }));
    std::vector<uint8_t> bytes = ReadBytes(testsupport::SamplePacked() / "Android" / "truck.prefab");
    // A ZIP archive keeps its directory at the end, so cutting the file in half removes what is
    // needed to find the entries.
    bytes.resize(bytes.size() / 2);
    EXPECT_FALSE(AssetPackage::Open("truck.prefab", bytes));

    fs::path file = temp.Path() / "broken";
    // WriteArchive stores the texts as given, without parsing them. The result is an intact
    // archive with unreadable entries, so opening it succeeds and the failures show when the
    // entries are loaded.
    ASSERT_TRUE(AssetPacker::WriteArchive(file,
        { { "broken.prefab", "{\"name\": [1," }, { "broken.glb", "glTF-not-really" }, { "broken.png", "png?" } },
        nullptr));
    auto package = AssetPackage::Open("broken", ReadBytes(file));
    ASSERT_TRUE(package);
    LogCapture log;
    EXPECT_FALSE(package->LoadAsset("broken.prefab", AssetType::Prefab));
    EXPECT_FALSE(package->LoadAsset("broken.glb", AssetType::Mesh));
    EXPECT_FALSE(package->LoadAsset("broken.png", AssetType::Texture));
    EXPECT_FALSE(package->LoadAsset("absent", AssetType::Any));
    EXPECT_TRUE(log.Has(LogType::Error, "Cannot read the prefab broken.prefab in package broken.")) << log.Dump();
    EXPECT_TRUE(log.Has(LogType::Error, "Cannot decode the image broken.png in package broken.")) << log.Dump();
}

// A node tree levels deep: each node's only child is the next one.
std::string NestedNodes(size_t levels)
{
    std::string text;
    // Two levels give {"name":"n","children":[{"name":"n"}]}: each level but the last opens a
    // list, and the second loop closes these lists. Comparing i + 1 with levels avoids levels - 1,
    // which would wrap around for 0. Plain loops instead of recursion allow a text of 200000
    // levels.
    for (size_t i = 0; i < levels; ++i)
        text += i + 1 < levels ? R"({"name":"n","children":[)" : R"({"name":"n"})";
    for (size_t i = 0; i + 1 < levels; ++i)
        text += "]}";
    return text;
}

TEST_F(PackageFormatTest, TreesNestedTooDeepAreRefusedWithoutBuildingAnything)
{
    // A single node whose field value is what nests: 4 brackets lead to the value and 200000
    // follow, which makes 200004 levels. The text limit therefore has to count nesting inside
    // fields, not just nodes.
    const std::string deepFields = R"({"name":"n","components":[{"type":"TruckInfo","fields":{"cargo":)"
        + std::string(200000, '[') + std::string(200000, ']') + "}}]}";
    fs::path file = temp.Path() / "deep";
    // Two limits are at work: 1024 levels of JSON and 256 levels of nodes. Each node below the
    // first adds an object and a list, so 257 nodes make 2 * 256 + 1 = 513 JSON levels, which pass
    // the first limit and break the second. The 200000 nodes of huge.prefab already break the
    // first.
    ASSERT_TRUE(AssetPacker::WriteArchive(file,
        { { "huge.prefab", NestedNodes(200000) }, { "deep.prefab", NestedNodes(257) },
            { "edge.prefab", NestedNodes(256) }, { "fields.prefab", deepFields },
            { "deep.scenic", R"({"name":"deep","roots":[{"name":"ok"},)" + NestedNodes(300) + "]}" } },
        nullptr));
    auto package = AssetPackage::Open("deep", ReadBytes(file));
    ASSERT_TRUE(package);
    LogCapture log;
    EXPECT_FALSE(package->LoadAsset("huge.prefab", AssetType::Prefab));
    EXPECT_TRUE(log.Has(LogType::Error, "huge.prefab in package deep is nested deeper than 1024 levels."))
        << log.Dump();
    EXPECT_FALSE(package->LoadAsset("fields.prefab", AssetType::Prefab));
    EXPECT_TRUE(log.Has(LogType::Error, "fields.prefab in package deep is nested deeper than 1024 levels."));
    EXPECT_FALSE(package->LoadAsset("deep.prefab", AssetType::Prefab));
    EXPECT_TRUE(log.Has(LogType::Error, "The node tree in deep.prefab in package deep is deeper than 256 levels."))
        << log.Dump();
    EXPECT_TRUE(log.Has(LogType::Error, "Cannot read the prefab deep.prefab in package deep."));
    // A sound root stands before the deep one, yet the scene is refused as a whole instead of
    // being loaded without its deep part.
    EXPECT_FALSE(package->LoadAsset("deep.scenic", AssetType::Scene));
    EXPECT_TRUE(log.Has(LogType::Error, "Cannot read the scene deep.scenic in package deep.")) << log.Dump();
    // Loading produces descriptions, and nodes appear when a prefab is instantiated, so the
    // refused loads must leave the world empty.
    EXPECT_TRUE(world.RootNodes().empty());

    log.Clear();
    // 256 levels is the greatest depth allowed, one less than that of deep.prefab, so the pair
    // pins the limit from both sides.
    auto edge = std::dynamic_pointer_cast<PrefabAsset>(package->LoadAsset("edge.prefab", AssetType::Prefab));
    ASSERT_TRUE(edge) << log.Dump();
    EXPECT_EQ(edge->Root().CountNodes(), 256u);
    EXPECT_EQ(log.CountType(LogType::Error), 0u) << log.Dump();

    // Read directly, a deep tree leaves the description untouched.
    NodeDesc desc;
    desc.name = "kept";
    // nlohmann sets no depth limit of its own, so the 100000 levels reach ReadNodeDesc, and its
    // own check has to refuse them.
    EXPECT_FALSE(ReadNodeDesc(nlohmann::json::parse(NestedNodes(100000)), desc, "direct"));
    EXPECT_EQ(desc.name, "kept");
    EXPECT_TRUE(desc.children.empty());
}

} // namespace

namespace {
// Packs pairs of entry name and text into an archive and opens it under the name texts, or gives
// null when the archive cannot be written. Calls within one test write to the same file, but Open
// receives bytes and not a path, so the next archive can replace the file while an earlier package
// is in use.
std::shared_ptr<AssetPackage> PackageOfTexts(
    const testsupport::TempDir& temp, const std::vector<std::pair<std::string, std::string>>& entries)
{
    auto file = temp.Path() / "texts.pkg";
    if (!AssetPacker::WriteArchive(file, entries, nullptr))
        return nullptr;
    return AssetPackage::Open("texts", ReadBytes(file));
}

// A prefab text packaged and loaded (package keeps its package), or null.
std::shared_ptr<PrefabAsset> PrefabOfText(
    const testsupport::TempDir& temp, const std::string& text, std::shared_ptr<AssetPackage>& package)
{
    package = PackageOfTexts(temp, { { "text.prefab", text } });
    // A package that did not open, an entry that did not load and an asset of another type come
    // back as null alike, so callers need a single check.
    return package ? std::dynamic_pointer_cast<PrefabAsset>(package->LoadAsset("text.prefab", AssetType::Prefab))
                   : nullptr;
}
} // namespace

TEST_F(PackageFormatTest, EveryCopyOfAPrefabGetsItsFieldsAndSharesItsBuiltinMeshes)
{
    // axles holds a string where the class has an int. One wrong field must not keep its
    // neighbours speed and label from being read.
    auto package = PackageOfTexts(temp, { { "yard.prefab", R"({"name": "Yard", "children": [
        {"name": "A", "components": [{"type": "MeshSource", "fields": {"mesh": "Cube"}},
                                     {"type": "TruckInfo", "fields": {"speed": 3, "axles": "x", "label": "a"}}]},
        {"name": "B", "components": [{"type": "MeshSource", "fields": {"mesh": "Cube"}}]}]})" } });
    ASSERT_TRUE(package);
    auto prefab = std::dynamic_pointer_cast<PrefabAsset>(package->LoadAsset("yard.prefab", AssetType::Prefab));
    ASSERT_TRUE(prefab);
    LogCapture log;
    engine::Node* first = prefab->Instantiate(world);
    engine::Node* second = prefab->Instantiate(world);
    for (engine::Node* copy : { first, second }) {
        auto* info = copy->Find("A")->GetComponent<TruckInfo>();
        ASSERT_TRUE(info);
        EXPECT_FLOAT_EQ(info->speed, 3.0f);
        EXPECT_EQ(info->label, "a");
        EXPECT_EQ(info->axles, 2);
    }
    // Two copies give two messages: a wrong value is reported at each build and not just at the
    // first.
    EXPECT_EQ(log.Count(LogType::Error, "Field axles of TruckInfo has a wrong type in A."), 2u) << log.Dump();
    const auto& cube = first->Find("A")->GetComponent<MeshSource>()->Mesh();
    ASSERT_TRUE(cube);
    EXPECT_EQ(cube->GetName(), "Cube");
    // Compared as pointers: one Cube serves both nodes of a copy and the next copy too.
    EXPECT_EQ(first->Find("B")->GetComponent<MeshSource>()->Mesh(), cube);
    EXPECT_EQ(second->Find("A")->GetComponent<MeshSource>()->Mesh(), cube);
}

TEST_F(PackageFormatTest, AMaterialListGivesOneMaterialPerRendererSlotInEveryCopy)
{
    // The three material entries have the same text, and two of them share the file name a.mat. A
    // lookup by file name alone would give one object for both slots.
    const std::string mat = R"({"shader": "Universal Render Pipeline/Lit", "properties": {"_Color": [1, 0, 0, 1]}})";
    auto package = PackageOfTexts(temp, { { "a.mat", mat }, { "sub/a.mat", mat }, { "b.mat", mat },
        { "pier.prefab", R"({"name": "Pier", "children": [
        {"name": "Two", "components": [{"type": "MeshSource", "fields": {"mesh": "Cube", "material": "b.mat",
                                        "materials": ["a.mat", "sub/a.mat"]}}]},
        {"name": "Lost", "components": [{"type": "MeshSource", "fields": {"mesh": "Cube",
                                         "materials": ["gone.mat"]}}]}]})" } });
    ASSERT_TRUE(package);
    auto prefab = std::dynamic_pointer_cast<PrefabAsset>(package->LoadAsset("pier.prefab", AssetType::Prefab));
    ASSERT_TRUE(prefab);
    LogCapture log;
    engine::Node* first = prefab->Instantiate(world);
    // Takes the other route to a copy, from a living node instead of from the prefab. Both routes
    // must keep the slots.
    engine::Node* copy = engine::Instantiate(*first);
    for (engine::Node* pier : { first, copy }) {
        auto* source = pier->Find("Two")->GetComponent<MeshSource>();
        // b.mat is given as the single material too, but the list decides: there are two slots,
        // and their equal names come from a.mat and sub/a.mat.
        ASSERT_EQ(source->SlotMaterials().size(), 2u);
        ASSERT_TRUE(source->SlotMaterials()[0] && source->SlotMaterials()[1]);
        EXPECT_NE(source->SlotMaterials()[0], source->SlotMaterials()[1]) << "two entries, one file name";
        EXPECT_EQ(source->SlotMaterials()[0]->GetName(), source->SlotMaterials()[1]->GetName());
        auto* renderer = pier->Find("Two")->GetComponent<engine::MeshRenderer>();
        ASSERT_TRUE(renderer);
        ASSERT_EQ(renderer->sharedMaterials.size(), 2u) << "more slots than the cube's one part";
        EXPECT_NE(renderer->sharedMaterials[0], renderer->sharedMaterials[1]);
        EXPECT_EQ(renderer->sharedMaterials[0]->name, renderer->sharedMaterials[1]->name);
        // A list entry that does not load draws with the default material, as a missing material does.
        auto* lost = pier->Find("Lost")->GetComponent<engine::MeshRenderer>();
        ASSERT_TRUE(lost);
        ASSERT_EQ(lost->sharedMaterials.size(), 1u);
        EXPECT_EQ(lost->sharedMaterials[0]->name, "Default");
    }
}

TEST_F(PackageFormatTest, ChangedFieldValuesAreReadByTheNextBuild)
{
    // One description is built several times with its fields changed in between, so a build that
    // went on using values from an earlier one would be caught.
    NodeDesc desc;
    ASSERT_TRUE(ReadNodeDesc(
        nlohmann::json::parse(R"({"name": "R", "components": [{"type": "TruckInfo", "fields": {"speed": 1}}]})"),
        desc, "t"));
    EXPECT_FLOAT_EQ(BuildNodeTree(world, desc, nullptr)->GetComponent<TruckInfo>()->speed, 1.0f);
    desc.components[0].fields["speed"] = 2;
    EXPECT_FLOAT_EQ(BuildNodeTree(world, desc, nullptr)->GetComponent<TruckInfo>()->speed, 2.0f);
    desc.components[0].fields["label"] = "new";
    EXPECT_EQ(BuildNodeTree(world, desc, nullptr)->GetComponent<TruckInfo>()->label, "new");
    // Replacing the whole object drops speed and label as well, so the next node has the default
    // speed of 0 and not the 2 set before.
    desc.components[0].fields = nlohmann::json::parse(R"({"axles": 6})");
    auto* info = BuildNodeTree(world, desc, nullptr)->GetComponent<TruckInfo>();
    EXPECT_EQ(info->axles, 6);
    EXPECT_FLOAT_EQ(info->speed, 0.0f);
    NodeDesc copy = desc; // a copy matches its own values
    // Changes the original after the copy was made. The copy still builds 6 and not 8, so the two
    // descriptions must not share their field values.
    desc.components[0].fields["axles"] = 8;
    EXPECT_EQ(BuildNodeTree(world, copy, nullptr)->GetComponent<TruckInfo>()->axles, 6);
}

TEST_F(PackageFormatTest, PackagedFieldsInAnyOrderWithRepeatedKeysReadAsTheSameTextThroughNlohmann)
{
    // speed and label each appear twice, with other fields between the repeats. The last value
    // wins, as it does in nlohmann, so 4 and "last" are expected.
    const std::string text = R"({"name": "R", "components": [{"type": "TruckInfo",
        "fields": {"speed": 1, "label": "first", "axles": 5, "speed": 4, "color": [0.5, 0.25, 1, 1], "label": "last"}}]})";
    std::shared_ptr<AssetPackage> package;
    auto prefab = PrefabOfText(temp, text, package);
    ASSERT_TRUE(prefab);
    NodeDesc direct;
    ASSERT_TRUE(ReadNodeDesc(nlohmann::json::parse(text), direct, "r"));
    EXPECT_EQ(prefab->Root().components[0].FieldsJson(), direct.components[0].FieldsJson());
    // One node comes from the packaged prefab and the other from the description read through
    // nlohmann; both are held to the same values.
    for (engine::Node* copy : { prefab->Instantiate(world), BuildNodeTree(world, direct, nullptr) }) {
        auto* info = copy->GetComponent<TruckInfo>();
        ASSERT_TRUE(info);
        EXPECT_FLOAT_EQ(info->speed, 4.0f);
        EXPECT_EQ(info->label, "last");
        EXPECT_EQ(info->axles, 5);
        EXPECT_EQ(info->color, glm::vec4(0.5f, 0.25f, 1.0f, 1.0f));
    }
}

// The fields of a whole tree share one store, made with room for the text and given back what
// it did not use: strings of every length and nested values read back in every component.
TEST_F(PackageFormatTest, FieldsOfManyComponentsWithLongAndShortStringsReadAsTheirText)
{
    nlohmann::json children = nlohmann::json::array();
    for (int i = 0; i < 300; ++i) {
        const std::string label(size_t(i % 40), char('a' + i % 26)); // 0 to 39 bytes, around 16
        // cargo pairs a string that grows up to 299 bytes with an empty one. extra is no declared
        // field of TruckInfo, so it never reaches the component, but the description must still
        // keep it, nesting included.
        nlohmann::json fields = { { "label", label }, { "axles", i }, { "cargo", { std::string(size_t(i), 'x'), "" } },
            { "extra", { { "deep", { { { "k", label } } } } } } };
        children.push_back({ { "name", "N" + std::to_string(i) },
            { "components", { { { "type", "TruckInfo" }, { "fields", fields } } } } });
    }
    const std::string text = nlohmann::json({ { "name", "Many" }, { "children", children } }).dump();
    std::shared_ptr<AssetPackage> package;
    auto prefab = PrefabOfText(temp, text, package);
    ASSERT_TRUE(prefab);
    NodeDesc direct;
    ASSERT_TRUE(ReadNodeDesc(nlohmann::json::parse(text), direct, "many"));
    // The counts must match before the loop uses the same index in both lists.
    ASSERT_EQ(prefab->Root().children.size(), direct.children.size());
    for (size_t i = 0; i < direct.children.size(); ++i)
        ASSERT_EQ(prefab->Root().children[i].components[0].FieldsJson(), direct.children[i].components[0].FieldsJson())
            << i;
    engine::Node* copy = prefab->Instantiate(world);
    ASSERT_EQ(copy->ChildCount(), 300u);
    // Samples the shortest label, lengths around 16, the longest and the last child. For i = 299
    // the label has 299 % 40 = 19 letters, each 'a' + 299 % 26 = 'a' + 13 = 'n', and the first
    // cargo string has 299 bytes.
    for (size_t i : { 0u, 16u, 17u, 39u, 299u }) {
        auto* info = copy->GetChild(i)->GetComponent<TruckInfo>();
        ASSERT_TRUE(info);
        EXPECT_EQ(info->label, std::string(i % 40, char('a' + i % 26)));
        EXPECT_EQ(info->axles, int(i));
        EXPECT_EQ(info->cargo, (std::vector<std::string> { std::string(i, 'x'), "" }));
    }
}

TEST_F(PackageFormatTest, ADeflatedEntryWhoseDataIsDamagedLoadsNothing)
{
    fs::path file = temp.Path() / "damaged";
    std::string text = R"({"name": "Truck", "children": [)";
    // 200 nearly equal names compress well, yet leave enough packed data that a third and a half
    // of it are different places to damage.
    for (int i = 0; i < 200; ++i)
        text += std::string(i ? "," : "") + R"({"name": "Part)" + std::to_string(i) + R"("})";
    text += "]}";
    ASSERT_TRUE(AssetPacker::WriteArchive(file, { { "truck.prefab", text } }, nullptr));
    std::vector<uint8_t> bytes = ReadBytes(file);
    ASSERT_GT(bytes.size(), 30u);
    // The local header: 30 bytes, then the name and the extra field, then the deflated data.
    size_t data = 30 + size_t(bytes[26] | bytes[27] << 8) + size_t(bytes[28] | bytes[29] << 8);
    // Bytes 18 to 21 hold the compressed size, again low byte first. The checks below make sure
    // that the data is not tiny and ends before the file does, as the archive's directory follows
    // it.
    size_t packed = size_t(bytes[18] | bytes[19] << 8 | bytes[20] << 16 | bytes[21] << 24);
    ASSERT_GT(packed, 8u);
    ASSERT_LT(data + packed, bytes.size());
    for (size_t at : { data + packed / 3, data + packed / 2 }) {
        std::vector<uint8_t> damaged = bytes;
        // XOR with a value other than zero always changes the byte. The header and the directory
        // stay whole, so the archive still opens and the damage shows when the entry is read.
        damaged[at] ^= 0x5a;
        auto package = AssetPackage::Open("damaged", damaged);
        ASSERT_TRUE(package);
        LogCapture log;
        EXPECT_FALSE(package->LoadAsset("truck.prefab", AssetType::Prefab));
        EXPECT_TRUE(log.Has(LogType::Error, "Cannot read truck.prefab in package damaged.")) << log.Dump();
    }
    // The unchanged bytes load, so the failures above come from the one altered byte.
    EXPECT_TRUE(AssetPackage::Open("damaged", bytes)->LoadAsset("truck.prefab", AssetType::Prefab));
}

namespace {
// The values start at 1, so a side that was set to zero by mistake would match neither name.
enum class Side { Left = 1, Right = 2 };

// One field of every kind a component may declare, read in place or through JSON.
struct AllKinds : engine::Component {
    bool flag = false;
    // Defaults such as 7 and 9 are not zero, so a field that was left alone can be told from one
    // that was read as 0.
    int count = 7;
    unsigned size = 7;
    int64_t big = 7;
    float ratio = 0.5f;
    double exact = 0.5;
    std::string text = "default";
    glm::vec2 uv { 9 };
    glm::vec3 point { 9 };
    glm::vec4 tint { 9 };
    Side side = Side::Left;
    std::vector<std::string> names { "default" };
    std::vector<int> numbers { 7 };
    std::vector<glm::vec3> points;
    std::vector<std::vector<int>> grid;
    nlohmann::json extra;
};

// Declares each field of AllKinds. A field added to the struct needs a line here and one in
// SameFields; otherwise the comparison of the two reading paths passes without looking at the
// component's value.
void RegisterAllKinds()
{
    engine::ClassRegistry::Instance().Register<AllKinds, engine::Component>("AllKinds");
    engine::ClassFields::Instance()
        .Add("flag", &AllKinds::flag)
        .Add("count", &AllKinds::count)
        .Add("size", &AllKinds::size)
        .Add("big", &AllKinds::big)
        .Add("ratio", &AllKinds::ratio)
        .Add("exact", &AllKinds::exact)
        .Add("text", &AllKinds::text)
        .Add("uv", &AllKinds::uv)
        .Add("point", &AllKinds::point)
        .Add("tint", &AllKinds::tint)
        .Add("side", &AllKinds::side)
        .Add("names", &AllKinds::names)
        .Add("numbers", &AllKinds::numbers)
        .Add("points", &AllKinds::points)
        .Add("grid", &AllKinds::grid)
        .Add("extra", &AllKinds::extra);
}

// Doubles are compared by their bytes because == treats -0.0 and 0.0 as equal, and a reader that
// lost the sign would go unnoticed. ratio is widened from float to double first, which keeps its
// value and sign exactly.
bool SameFields(const AllKinds& a, const AllKinds& b)
{
    auto same = [](double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; }; // -0 is not 0
    return a.flag == b.flag && a.count == b.count && a.size == b.size && a.big == b.big && same(a.ratio, b.ratio)
        && same(a.exact, b.exact) && a.text == b.text && a.uv == b.uv && a.point == b.point && a.tint == b.tint
        && a.side == b.side && a.names == b.names && a.numbers == b.numbers && a.points == b.points
        && a.grid == b.grid && a.extra == b.extra;
}

// Keeps the messages in the order of the log's entries, so comparing two lists also compares the
// order in which fields were reported.
std::vector<std::string> Errors(const LogCapture& log)
{
    std::vector<std::string> out;
    for (const auto& e : log.Entries())
        if (e.type == LogType::Error)
            out.push_back(e.text);
    return out;
}
} // namespace

TEST_F(PackageFormatTest, PackagedFieldsOfEveryKindReadAsTheSameTextThroughNlohmann)
{
    RegisterAllKinds();
    // No result is fixed for a single value; both paths just have to treat it alike. Many values
    // sit at the edge of a type: 4294967295 is the largest 32-bit unsigned and 4294967296 one too
    // many, 2147483648 is one above the largest int, and -9223372036854775808 is the smallest
    // int64_t. Repeated keys, nulls and wrong types are mixed in.
    const char* const cases[] = {
        R"({"flag": true, "count": -5, "size": 4000000000, "big": -9223372036854775808, "ratio": 2, "exact": 1e300,
            "text": "caf\u00e9\n\"x\"", "uv": [1, 2], "point": [0.5, -1, 3e2], "tint": [0, 0, 0, 1], "side": 2,
            "names": ["a", "", "b"], "numbers": [1, -2, 3.0], "points": [[1, 2, 3], [4, 5, 6]],
            "grid": [[1], [2, 3]], "extra": {"b": [1, {"c": null}], "a": 1, "a": 2}})",
        R"({"count": 2147483648, "size": -1, "big": 9223372036854775808, "ratio": 1e39, "exact": "1",
            "text": 5, "uv": [1, 2, 3], "point": [1, "2", 3], "tint": [1, 2, 3, null], "side": 1.5,
            "names": ["a", 1], "numbers": [1, 2.5], "points": [[1, 2]], "grid": [["x"]], "flag": 1})",
        R"({"count": 3.0, "size": 4294967295, "big": 9.0e15, "ratio": -0, "exact": -0.0, "text": "",
            "numbers": [], "names": [], "points": [], "grid": [], "extra": [true, false, -1, 18446744073709551615]})",
        R"({"count": -2147483649, "size": 4294967296, "big": 9.5e15, "ratio": -3.4e38, "exact": 0,
            "flag": null, "text": null, "uv": null, "point": {}, "tint": [], "side": "Left", "names": "a",
            "numbers": {"a": 1}, "extra": null, "count": 4})",
        R"({"big": 1.5, "ratio": 1e-50, "exact": -1e-320, "uv": [1e39, 0], "numbers": [2147483648],
            "unknown": {"deep": [[[1]]]}, "count": 1e15})",
        // a number the fast parser refuses: the whole text is read through nlohmann
        R"({"exact": 18446744073709551616, "count": 1, "text": "slow", "count": 9, "unknown": 1})",
    };
    for (const char* fields : cases) {
        const std::string text = std::string(R"({"name": "Root", "components": [{"type": "AllKinds", "fields": )")
            + fields + "}]}";
        auto package = PackageOfTexts(temp, { { "kinds.prefab", text } });
        ASSERT_TRUE(package);
        auto prefab = std::dynamic_pointer_cast<PrefabAsset>(package->LoadAsset("kinds.prefab", AssetType::Prefab));
        ASSERT_TRUE(prefab) << fields;
        NodeDesc direct;
        ASSERT_TRUE(ReadNodeDesc(nlohmann::json::parse(text), direct, "kinds"));
        EXPECT_EQ(prefab->Root().components[0].FieldsJson(), direct.components[0].FieldsJson()) << fields;
        // nlohmann's == calls 1 and 1.0 equal. Comparing the written texts as well catches a
        // number whose kind changed on one path, since one is written as 1 and the other as 1.0.
        EXPECT_EQ(WriteNodeDesc(prefab->Root()).dump(), WriteNodeDesc(direct).dump()) << fields;
        LogCapture packagedLog;
        engine::Node* packaged = prefab->Instantiate(world);
        // Taken out before the second build starts, because packagedLog is still alive then and
        // the list must hold the errors of the first build alone.
        std::vector<std::string> packagedErrors = Errors(packagedLog);
        LogCapture directLog;
        engine::Node* read = BuildNodeTree(world, direct, nullptr);
        ASSERT_TRUE(packaged->GetComponent<AllKinds>() && read->GetComponent<AllKinds>());
        EXPECT_TRUE(SameFields(*packaged->GetComponent<AllKinds>(), *read->GetComponent<AllKinds>())) << fields;
        // A value refused on both paths leaves equal defaults, so the components alone cannot show
        // a path that refuses in silence. The messages have to match too.
        EXPECT_EQ(packagedErrors, Errors(directLog)) << fields;
    }
}

namespace {
// Its test declares the two fields at different times: first before the prefab is loaded, second
// afterwards.
struct LateFields : engine::Component {
    int first = 0;
    std::string second;
};
} // namespace

TEST_F(PackageFormatTest, AFieldDeclaredAfterThePrefabLoadedIsReadFromItsText)
{
    engine::ClassRegistry::Instance().Register<LateFields, engine::Component>("LateFields");
    engine::ClassFields::Instance().Add("first", &LateFields::first);
    auto package = PackageOfTexts(temp, { { "late.prefab", R"({"name": "Late", "components": [
        {"type": "LateFields", "fields": {"second": "later", "first": 3, "second": "last"}}]})" } });
    ASSERT_TRUE(package);
    auto prefab = std::dynamic_pointer_cast<PrefabAsset>(package->LoadAsset("late.prefab", AssetType::Prefab));
    ASSERT_TRUE(prefab);
    auto* before = prefab->Instantiate(world)->GetComponent<LateFields>();
    // first was declared before the load and is filled; second is still an unknown field at this
    // point and keeps its default.
    EXPECT_EQ(before->first, 3);
    EXPECT_EQ(before->second, "");
    // From here on the class knows second. The prefab is not loaded again, so the value must come
    // from the field text that it kept, where the last of the two entries counts. A second copy
    // checks that the result holds beyond the first build after the change.
    engine::ClassFields::Instance().Add("second", &LateFields::second);
    for (int copy = 0; copy < 2; ++copy) {
        auto* after = prefab->Instantiate(world)->GetComponent<LateFields>();
        EXPECT_EQ(after->first, 3);
        EXPECT_EQ(after->second, "last");
    }
}

namespace {
// What the creation hooks of copies saw, in order: "<node>:<hook>:<label>", ":drawn" when the node
// had a mesh renderer by then.
std::vector<std::string>& HookLog()
{
    // One list serves the whole process: components append to it, and tests empty it before a step
    // whose hooks they want to see alone.
    static std::vector<std::string> s_Log;
    return s_Log;
}

// Writes down each creation hook at the moment it runs. The label in an entry shows that the
// fields were filled before the hook, and the renderer check shows whether meshes had been
// resolved by then.
struct HookRecorder : engine::Component {
    std::string label;
    std::string Entry(const char* hook) const
    {
        // The parentheses matter: + binds tighter than ?:, so without them the joined text would
        // be taken into the condition.
        return GetName() + ":" + hook + ":" + label + (GetNode()->GetComponent<engine::MeshRenderer>() ? ":drawn" : "");
    }
    void Awake() override { HookLog().push_back(Entry("Awake")); }
    void OnEnable() override { HookLog().push_back(Entry("OnEnable")); }
    void Start() override { HookLog().push_back(Entry("Start")); }
};

// A creation hook that changes the copy's tree while the copy is switched on.
struct TreeChanger : engine::Component {
    std::string change;
    void Awake() override
    {
        engine::Node* node = GetNode();
        // The mesh name is set after AddComponent has returned. That is still in time, because the
        // meshes of a copy are resolved once its hooks are done.
        if (change == "add")
            node->AddComponent<MeshSource>()->mesh = "Cube";
        else if (change == "destroy")
            GetWorld().DestroyImmediate(node->FindChild("Doomed")->GetComponent<MeshSource>());
        else if (change == "move")
            node->FindChild("Moved")->SetParent(nullptr);
    }
};

// Has to run before the prefab is loaded. Reading a prefab leaves out components whose class is
// not registered, and their hooks would then never run.
void RegisterHookClasses()
{
    auto& registry = engine::ClassRegistry::Instance();
    registry.Register<HookRecorder, engine::Component>("HookRecorder");
    registry.Register<TreeChanger, engine::Component>("TreeChanger");
    engine::ClassFields::Instance().Add("label", &HookRecorder::label).Add("change", &TreeChanger::change);
}
} // namespace

TEST_F(PackageFormatTest, CopiesRunTheirHooksInTreeOrderBeforeTheirMeshesResolveEveryTime)
{
    RegisterHookClasses();
    std::shared_ptr<AssetPackage> package;
    auto prefab = PrefabOfText(temp, R"({"name": "P", "components": [
        {"type": "HookRecorder", "fields": {"label": "a"}}, {"type": "MeshSource", "fields": {"mesh": "Cube"}}],
        "children": [
        {"name": "One", "components": [{"type": "HookRecorder", "fields": {"label": "b"}}]},
        {"name": "Off", "active": false, "components": [{"type": "HookRecorder", "fields": {"label": "c"}},
            {"type": "MeshSource", "fields": {"mesh": "Cube"}}],
         "children": [{"name": "Deep", "components": [{"type": "MeshSource", "fields": {"mesh": "Quad"}}]}]}]})",
        package);
    ASSERT_TRUE(prefab);
    // The second round copies a prefab that was used before, so whatever the first build left
    // behind must change neither the order of hooks nor the result.
    for (int round = 0; round < 2; ++round) {
        HookLog().clear();
        engine::Node* copy = prefab->Instantiate(world);
        // Hooks run once the whole copy is built, node by node and component by component, before
        // any mesh source has its renderer.
        EXPECT_EQ(HookLog(),
            (std::vector<std::string> { "P(Clone):Awake:a", "P(Clone):OnEnable:a", "One:Awake:b", "One:OnEnable:b" }))
            << "round " << round;
        // An inactive subtree's sources are resolved too; its hooks wait for its activation.
        for (const char* path : { "Off", "Off/Deep" }) {
            engine::Node* node = copy->Find(path);
            ASSERT_TRUE(node) << path;
            ASSERT_TRUE(node->GetComponent<MeshSource>()->Mesh()) << path;
            EXPECT_TRUE(node->GetComponent<engine::MeshRenderer>()) << path;
        }
        EXPECT_EQ(copy->Find("Off/Deep")->GetComponent<MeshSource>()->Mesh()->GetName(), "Quad");
        HookLog().clear();
        // Start waits for the next step, when the meshes are in place. P has a source and counts
        // as drawn by then; One has none, so its entry lacks the ending. Off is still inactive and
        // logs nothing.
        world.Step(0.02f);
        EXPECT_EQ(HookLog(), (std::vector<std::string> { "P(Clone):Start:a:drawn", "One:Start:b" })) << "round " << round;
        HookLog().clear();
        // Activation runs Awake and OnEnable at once, with no step in between. The renderer is
        // already there, because the sources below Off were resolved while it was inactive.
        copy->Find("Off")->SetActive(true);
        EXPECT_EQ(HookLog(), (std::vector<std::string> { "Off:Awake:c:drawn", "Off:OnEnable:c:drawn" }))
            << "round " << round;
        world.DestroyImmediate(copy);
        world.Step(0.02f);
    }
}

TEST_F(PackageFormatTest, CreationHooksThatChangeTheCopyLeaveTheSourcesAWalkOfItFinds)
{
    RegisterHookClasses();
    struct Case {
        const char* change;
        const char* children; // the prefab's children
        const char* node; // the node that holds the source afterwards, found from the copy or the top
        bool underCopy;
        bool drawn; // whether its source resolves and draws
    };
    // The tree as the hook left it is what counts. A source added by the hook is resolved with the
    // copy, a destroyed one leaves nothing behind on its node, and one moved out of the copy stays
    // unresolved although it still exists.
    const Case cases[] = {
        { "add", "[]", "", true, true },
        { "destroy", R"([{"name": "Doomed", "components": [{"type": "MeshSource", "fields": {"mesh": "Cube"}}]}])",
            "Doomed", true, false },
        { "move", R"([{"name": "Moved", "components": [{"type": "MeshSource", "fields": {"mesh": "Cube"}}]}])",
            "Moved", false, false },
    };
    for (const Case& c : cases) {
        std::shared_ptr<AssetPackage> package;
        auto prefab = PrefabOfText(temp,
            std::string(R"({"name": "P", "components": [{"type": "TreeChanger", "fields": {"change": ")") + c.change
                + R"("}}], "children": )" + c.children + "}",
            package);
        ASSERT_TRUE(prefab) << c.change;
        engine::Node* copy = prefab->Instantiate(world);
        // A node text without characters stands for the copy itself. A moved node is no longer
        // below the copy, so it is looked up among the roots of the world.
        engine::Node* node = *c.node == 0 ? copy : c.underCopy ? copy->Find(c.node) : world.FindRoot(c.node);
        ASSERT_TRUE(node) << c.change;
        EXPECT_EQ(node->GetComponent<engine::MeshRenderer>() != nullptr, c.drawn) << c.change;
        EXPECT_EQ(node->GetComponent<engine::MeshFilter>() != nullptr, c.drawn) << c.change;
        // There are two ways of not drawing: the moved source exists with a null mesh, while the
        // destroyed one is gone, and then the case must not expect any drawing.
        if (MeshSource* source = node->GetComponent<MeshSource>())
            EXPECT_EQ(source->Mesh() != nullptr, c.drawn) << c.change;
        else
            EXPECT_FALSE(c.drawn) << c.change;
        world.DestroyImmediate(copy);
        // Destroying the copy does not reach a node that was moved out of it, so that node is
        // removed separately.
        if (!c.underCopy)
            world.DestroyImmediate(node);
    }
}

// The passes that give a copy's sources their meshes and renderers look ahead along the list of
// sources: with more sources than they look ahead, whether the list is the build's or a walk's (a
// creation hook destroyed one), each source draws its own mesh, once, and the destroyed one none.
TEST_F(PackageFormatTest, EverySourceOfALargeCopyDrawsItsOwnMeshOnceWhetherOrNotAHookChangedTheCopy)
{
    RegisterHookClasses();
    constexpr size_t kChildren = 20;
    constexpr size_t kDoomed = 11;
    // Multiples of 3 get a Quad, so 10 and 11 are Cubes and 12 is a Quad. Once the source of child
    // 11 is gone, the next one in line is a Quad where a Cube stood, and a pass that slipped by
    // one place would hand out a wrong mesh.
    auto meshOf = [](size_t i) { return i % 3 ? "Cube" : "Quad"; };
    std::string children;
    // Children are called C0, C1 and so on, except number 11, which takes the name that
    // TreeChanger looks for.
    for (size_t i = 0; i < kChildren; ++i)
        children += std::string(i ? ", " : "") + R"({"name": ")" + (i == kDoomed ? "Doomed" : "C" + std::to_string(i))
            + R"(", "components": [{"type": "MeshSource", "fields": {"mesh": ")" + meshOf(i) + R"("}}]})";
    for (bool changed : { false, true }) {
        SCOPED_TRACE(changed ? "changed by a hook" : "as built");
        std::shared_ptr<AssetPackage> package;
        const std::string hooks = changed ? R"([{"type": "TreeChanger", "fields": {"change": "destroy"}}])" : "[]";
        auto prefab = PrefabOfText(
            temp, R"({"name": "P", "components": )" + hooks + R"(, "children": [)" + children + "]}", package);
        ASSERT_TRUE(prefab);
        engine::Node* copy = prefab->Instantiate(world);
        ASSERT_EQ(copy->ChildCount(), kChildren);
        for (size_t i = 0; i < kChildren; ++i) {
            engine::Node* child = copy->GetChild(i);
            // The name Doomed has no effect by itself: without the hook, child 11 draws like its
            // neighbours.
            const bool drawn = !(changed && i == kDoomed);
            // Counting components instead of asking for one catches a source that was handled
            // twice, which would leave two filters on its node.
            EXPECT_EQ(child->GetComponents<engine::MeshFilter>().size(), drawn ? 1u : 0u) << i;
            EXPECT_EQ(child->GetComponents<engine::MeshRenderer>().size(), drawn ? 1u : 0u) << i;
            if (!drawn)
                continue;
            const MeshSource* source = child->GetComponent<MeshSource>();
            ASSERT_TRUE(source && source->Mesh()) << i;
            EXPECT_EQ(source->Mesh()->GetName(), meshOf(i)) << i;
            const engine::MeshFilter* filter = child->GetComponent<engine::MeshFilter>();
            ASSERT_TRUE(filter->sharedMesh) << i;
            EXPECT_EQ(filter->sharedMesh->name, meshOf(i)) << i;
        }
        // Removes the copy so that the next pass of the loop starts without its nodes.
        world.DestroyImmediate(copy);
    }
}
