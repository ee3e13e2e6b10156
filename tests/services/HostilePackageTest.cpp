// Packages, meshes and images as a hostile server would send them: each refused with a logged
// reason, without an exception, an out-of-bounds read or an allocation the declared sizes ask for.

#include "CraftedInput.h"
#include "TestSupport.h"

#include "engine/Log.h"
#include "services/AssetName.h"
#include "services/AssetPackage.h"
#include "services/AssetPacker.h"
#include "services/MeshLoader.h"
#include "services/NodeTree.h"
#include "services/ServicesClasses.h"

#include <fstream>
#include <sstream>

using namespace services;
using engine::LogCapture;
using engine::LogType;

namespace {

std::vector<uint8_t> Bytes(const std::string& s)
{
    return { s.begin(), s.end() };
}

std::shared_ptr<AssetPackage> PackageOf(const std::vector<std::pair<std::string, std::string>>& entries)
{
    testsupport::TempDir temp;
    auto file = temp.Path() / "p";
    if (!AssetPacker::WriteArchive(file, entries, nullptr))
        return nullptr;
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return AssetPackage::Open("p", Bytes(ss.str()));
}

struct SizeCase {
    const char* what;
    crafted::ZipEntry entry;
    const char* refusal; // logged when the archive opens
};

crafted::ZipEntry Declared(uint64_t size, bool zip64)
{
    crafted::ZipEntry e;
    e.name = "e.txt";
    e.data = crafted::DeflateZeros(16) + std::string("\x03\x00", 2);
    e.method = 8;
    e.size = size;
    e.zip64 = zip64;
    return e;
}

crafted::ZipEntry Bomb(uint64_t size)
{
    crafted::ZeroStream zeros = crafted::Zeros(size);
    crafted::ZipEntry e;
    e.name = "e.txt";
    e.data = std::move(zeros.deflated);
    e.method = 8;
    e.crc = zeros.crc;
    e.size = size;
    return e;
}

TEST(HostilePackageTest, EntrySizesAreCheckedBeforeAnythingIsAllocated)
{
    const std::vector<SizeCase> cases = {
        { "4 GB declared in 128 bytes", Declared(0xf0000000u, false),
            "The entry e.txt in package p declares 4026531840 bytes, more than 268435456." },
        { "zip64 2^40", Declared(uint64_t(1) << 40, true),
            "The entry e.txt in package p declares 1099511627776 bytes, more than 268435456." },
        { "zip64 2^63", Declared(uint64_t(1) << 63, true), nullptr },
        { "honest 1 GiB deflate bomb", Bomb(uint64_t(1) << 30),
            "The entry e.txt in package p declares 1073741824 bytes, more than 268435456." },
        { "honest 64 MiB at 1000:1", Bomb(uint64_t(64) << 20),
            "The entry e.txt in package p expands more than 500 times." },
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        std::string zip = crafted::Zip({ c.entry });
        std::shared_ptr<AssetPackage> package = AssetPackage::Open("p", Bytes(zip));
        if (!package)
            continue; // refused as an archive: nothing was read
        EXPECT_FALSE(package->LoadAsset("e.txt", AssetType::Any));
        EXPECT_TRUE(log.Has(LogType::Error, "Cannot read e.txt in package p.")) << log.Dump();
        if (c.refusal) {
            EXPECT_TRUE(log.Has(LogType::Error, c.refusal)) << log.Dump();
        }
    }
}

TEST(HostilePackageTest, AnEntryWhoseCrcIsWrongReadsNothing)
{
    crafted::ZipEntry good = crafted::Stored("good.txt", "intact text");
    crafted::ZipEntry bad = crafted::Stored("bad.txt", "damaged text");
    bad.crc ^= 1;
    auto package = AssetPackage::Open("p", Bytes(crafted::Zip({ good, bad })));
    ASSERT_TRUE(package);
    LogCapture log;
    auto text = std::dynamic_pointer_cast<TextAsset>(package->LoadAsset("good.txt", AssetType::Any));
    ASSERT_TRUE(text) << log.Dump();
    EXPECT_EQ(text->Text(), "intact text");
    EXPECT_FALSE(package->LoadAsset("bad.txt", AssetType::Any));
    EXPECT_TRUE(log.Has(LogType::Error, "Cannot read bad.txt in package p.")) << log.Dump();
}

TEST(HostilePackageTest, MaterialsHaveTheNestingLimitOfOtherEntries)
{
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    auto package = PackageOf({ { "props.mat", R"({"shader":"Lit","properties":{"a":)" + deep + "}}" },
        { "shader.mat", R"({"shader":)" + deep + "}" }, { "tags.mat", R"({"tags":{"a":)" + deep + "}}" },
        { "fine.mat", R"({"shader":"Lit","properties":{"_Color":[1,0,0,1]}})" } });
    ASSERT_TRUE(package);
    LogCapture log;
    for (const char* name : { "props.mat", "shader.mat", "tags.mat" }) {
        EXPECT_FALSE(package->LoadAsset(name, AssetType::Material)) << name;
        EXPECT_TRUE(log.Has(LogType::Error, std::string(name) + " in package p is nested deeper than 1024 levels."))
            << log.Dump();
    }
    auto fine = std::dynamic_pointer_cast<MaterialAsset>(package->LoadAsset("fine.mat", AssetType::Material));
    ASSERT_TRUE(fine);
    EXPECT_EQ(fine->shader, "Lit");
}

std::string Children(size_t count)
{
    std::string text = R"({"name":"top","children":[)";
    for (size_t i = 0; i < count; ++i)
        text += i ? ",{}" : "{}";
    return text + "]}";
}

TEST(HostilePackageTest, APackageTreeHasAtMostTheNodeCap)
{
    RegisterServicesClasses();
    std::string roots;
    for (int i = 0; i < 3; ++i)
        roots += (i ? "," : "") + Children(kMaxTreeNodes / 3);
    auto package
        = PackageOf({ { "wide.prefab", Children(kMaxTreeNodes) }, { "edge.prefab", Children(kMaxTreeNodes - 1) },
            { "wide.scenic", R"({"name":"wide","roots":[)" + roots + "," + Children(2) + "]}" } });
    ASSERT_TRUE(package);
    LogCapture log;
    EXPECT_FALSE(package->LoadAsset("wide.prefab", AssetType::Prefab));
    EXPECT_TRUE(log.Has(LogType::Error, "The node tree in wide.prefab in package p has more than 100000 nodes."))
        << log.Dump();
    EXPECT_FALSE(package->LoadAsset("wide.scenic", AssetType::Scene));
    EXPECT_TRUE(log.Has(LogType::Error, "Cannot read the scene wide.scenic in package p.")) << log.Dump();
    auto edge = std::dynamic_pointer_cast<PrefabAsset>(package->LoadAsset("edge.prefab", AssetType::Prefab));
    ASSERT_TRUE(edge);
    EXPECT_EQ(edge->Root().CountNodes(), kMaxTreeNodes);
}

// One triangle-list mesh: positions of accessor 0; indices of accessor 1 when given.
std::string GltfJson(
    const std::string& buffers, const std::string& views, const std::string& accessors, const std::string& primitives)
{
    return R"({"asset":{"version":"2.0"},"buffers":)" + buffers + R"(,"bufferViews":)" + views + R"(,"accessors":)"
        + accessors + R"(,"meshes":[{"primitives":)" + primitives + "}]}";
}

struct GlbCase {
    const char* what;
    std::string glb;
    const char* error;
};

std::string ReusedIndices(int primitives, int indices)
{
    std::string list = "[";
    for (int i = 0; i < primitives; ++i)
        list += std::string(i ? "," : "") + R"({"attributes":{"POSITION":0},"indices":1})";
    list += "]";
    std::string bin(12 + size_t(indices), '\0');
    return crafted::Glb(GltfJson("[{\"byteLength\":" + std::to_string(bin.size()) + "}]",
                            R"([{"buffer":0,"byteLength":12},{"buffer":0,"byteOffset":12,"byteLength":)"
                                + std::to_string(indices) + "}]",
                            R"([{"bufferView":0,"componentType":5126,"count":1,"type":"VEC3"},)"
                            R"({"bufferView":1,"componentType":5121,"count":)"
                                + std::to_string(indices) + R"(,"type":"SCALAR"}])",
                            list),
        bin);
}

TEST(HostilePackageTest, CraftedGlbFilesAreUnreadableMeshes)
{
    const std::string bin48(48, '\0');
    const std::string buffer48 = R"([{"byteLength":48}])";
    const std::string positions = R"([{"attributes":{"POSITION":0}}])";
    const std::vector<GlbCase> cases = {
        { "view offset near 2^64",
            crafted::Glb(GltfJson(buffer48, R"([{"buffer":0,"byteOffset":18446744073709551600,"byteLength":48}])",
                             R"([{"bufferView":0,"componentType":5126,"count":4,"type":"VEC3"}])", positions),
                bin48),
            nullptr },
        { "position count 2^62+1",
            crafted::Glb(
                GltfJson(buffer48, R"([{"buffer":0,"byteLength":48}])",
                    R"([{"bufferView":0,"componentType":5126,"count":4611686018427387905,"type":"VEC3"}])", positions),
                bin48),
            nullptr },
        { "16-bit index count 2^62+1",
            crafted::Glb(
                GltfJson(buffer48,
                    R"([{"buffer":0,"byteLength":36},{"buffer":0,"byteOffset":36,"byteLength":8,"byteStride":4}])",
                    R"([{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3"},)"
                    R"({"bufferView":1,"componentType":5123,"count":4611686018427387905,"type":"SCALAR"}])",
                    R"([{"attributes":{"POSITION":0},"indices":1}])"),
                bin48),
            nullptr },
        { "a buffer of byteLength 0", crafted::Glb(R"({"asset":{"version":"2.0"},"buffers":[{"byteLength":0}]})"),
            nullptr },
        { "20000 primitives reusing 300000 indices", ReusedIndices(20000, 300000), "more than 33554432 indices" },
    };
    for (const GlbCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        std::shared_ptr<MeshData> mesh;
        EXPECT_NO_THROW(
            mesh = LoadGlbMesh(std::span(reinterpret_cast<const uint8_t*>(c.glb.data()), c.glb.size()), &error));
        EXPECT_FALSE(mesh);
        EXPECT_FALSE(error.empty());
        if (c.error) {
            EXPECT_EQ(error, c.error);
        }
    }
    // Within the caps the same shape loads.
    std::string fine = ReusedIndices(3, 30);
    std::string error;
    auto mesh = LoadGlbMesh(std::span(reinterpret_cast<const uint8_t*>(fine.data()), fine.size()), &error);
    ASSERT_TRUE(mesh) << error;
    EXPECT_EQ(mesh->positions.size(), 1u);
    EXPECT_EQ(mesh->indices.size(), 90u);
}

TEST(HostilePackageTest, ImagesLargerThanTheCapAreRefusedBeforeDecoding)
{
    const std::string huge = crafted::BlackPng(16000, 16000);
    EXPECT_LT(huge.size(), 300000u);
    auto package = PackageOf({ { "huge.png", huge }, { "small.png", crafted::BlackPng(3, 2) } });
    ASSERT_TRUE(package);
    LogCapture log;
    EXPECT_FALSE(package->LoadAsset("huge.png", AssetType::Texture));
    EXPECT_TRUE(log.Has(LogType::Error, "The image is 16000 x 16000 pixels, larger than 8192 x 8192.")) << log.Dump();
    EXPECT_TRUE(log.Has(LogType::Error, "Cannot decode the image huge.png in package p."));
    auto small = std::dynamic_pointer_cast<Texture2D>(package->LoadAsset("small.png", AssetType::Texture));
    ASSERT_TRUE(small) << log.Dump();
    EXPECT_EQ(small->width, 3);
    ASSERT_EQ(small->rgba.size(), 3u * 2u * 4u);
    EXPECT_EQ(small->rgba[3], 255); // black, opaque
}

TEST(HostilePackageTest, OnlyPlainNamesAreAssetNames)
{
    const std::vector<std::pair<const char*, bool>> cases = { { "truck.prefab", true }, { "a-b_c.1", true },
        { ".", false }, { "..", false }, { "a..b", false }, { "", false }, { "a/b", false }, { "http:x", false } };
    for (const auto& [name, plain] : cases)
        EXPECT_EQ(IsPlainAssetName(name), plain) << name;
}

} // namespace
