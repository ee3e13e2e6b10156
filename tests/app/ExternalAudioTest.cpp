/*
 * Tests ExternalAudioManager, which downloads audio into a cache folder and loads it from there,
 * and the BGM module that plays such audio on commands from the host. A local backend serves WAV
 * files written by the tests, and the world is stepped until a download has answered. The music
 * tests build on the same fixture: they send numbered commands through Host and read the answers
 * from replies.
 */
#include "AppFixture.h"

#include "../services/TestSupport.h"

#include "app/BGMModule.h"
#include "app/BGMPresent.h"

#include "sample/backend/SampleBackend.h"
#include "services/ExternalAudioManager.h"
#include "services/HostPlatform.h"
#include "services/http/XHttpManager.h"

#include "engine/ClassRegistry.h"
#include "engine/Node.h"

#include <cstring>
#include <fstream>

namespace {

using Trellis::Runtime::ExternalAudioManager;

// A mono 16-bit PCM WAV file of silence.
void WriteWav(const std::filesystem::path& path, float seconds, int rate = 8000)
{
    // A mono 16-bit frame takes two bytes, so 1 s at the default rate is 8000 frames and 16000
    // data bytes.
    uint32_t frames = uint32_t(seconds * float(rate));
    uint32_t dataBytes = frames * 2;
    std::ofstream out(path, std::ios::binary);
    // Numbers go out in memory order, which is the little-endian order of a WAV file when the
    // machine is little-endian too.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size counts what follows this field: 36 header bytes plus the data, 16036 for 1 s.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    // The first 1 marks plain PCM, the second is the number of channels.
    u16(1);
    u16(1);
    u32(uint32_t(rate));
    u32(uint32_t(rate) * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    std::vector<char> zeros(dataBytes, 0);
    out.write(zeros.data(), std::streamsize(zeros.size()));
}

// Serves its own folder of audio files.
struct AudioServer {
    // Declared before the backend, so the backend is destroyed first and the folder exists for as
    // long as it is being served.
    testsupport::TempDir folder;
    std::unique_ptr<sample::SampleBackend> backend;
    AudioServer() { backend = std::make_unique<sample::SampleBackend>(folder.Path().string(), ""); }
    std::string Url(const std::string& name) const { return backend->FileUrl(name); }
};

class ExternalAudioTest : public AppFixture {
protected:
    void SetUp() override
    {
        // Set before the base SetUp runs, so the path is in place by the time the manager derives
        // its cache folder from it.
        services::HostPlatform::Of(world).persistentDataPath = persistent.Path().string();
        AppFixture::SetUp();
        Trellis::Runtime::XHttpManager::Initialize(nullptr);
        audio = ExternalAudioManager::Instance();
        ASSERT_NE(audio, nullptr);
        WriteWav(server.folder.Path() / "bell.wav", 1.0f);
    }
    // Loads and steps until the load has answered; "loaded", "failed" or "" (no answer).
    std::string Load(const std::string& url)
    {
        std::string result;
        audio->LoadSound(url, [&] { result = "loaded"; }, [&] { result = "failed"; });
        // A clip that is already held answers inside LoadSound, in which case the condition is
        // true from the start.
        testsupport::Pump(world, [&] { return !result.empty(); }, 300);
        return result;
    }

    testsupport::TempDir persistent;
    AudioServer server;
    ExternalAudioManager* audio = nullptr;
};

TEST_F(ExternalAudioTest, TheExternalVariantIsTheRunsAudioManager)
{
    // Both Instance calls give the same object, so code that only knows AudioManager also works
    // with downloaded sounds.
    EXPECT_EQ(AudioManager::Instance(), audio);
    EXPECT_NE(world.FindRoot("ExternalAudioManager"), nullptr);
    EXPECT_EQ(audio->PATH_AUDIO, persistent.Path().string() + "/Audio/");
}

TEST_F(ExternalAudioTest, DownloadedOnceThenFoundInTheCacheWithoutADownload)
{
    std::string url = server.Url("bell.wav");
    EXPECT_EQ(Load(url), "loaded");
    EXPECT_TRUE(audio->HasSound(url));
    EXPECT_TRUE(std::filesystem::is_regular_file(audio->CacheFile(url)));
    bool again = false;
    audio->LoadSound(url, [&] { again = true; }, nullptr);
    // No step has run since the call: a clip in memory is answered immediately.
    EXPECT_TRUE(again);
    // Drops the clip from memory but leaves the cached file, which is what the next load relies on
    // once the server is gone.
    audio->UnloadSound(url);
    EXPECT_FALSE(audio->HasSound(url));
    server.backend.reset(); // nothing to download from any more
    EXPECT_EQ(Load(url), "loaded");
    int id = audio->CreateSound(url, false, true);
    ASSERT_NE(audio->Source(id), nullptr);
    EXPECT_FLOAT_EQ(audio->Source(id)->clip()->Length(), 1.0f);
}

TEST_F(ExternalAudioTest, AddressesWithTheSameLastSegmentStayApart)
{
    AudioServer other;
    // The two files share a name but last 1 s and 2 s, so a mix-up in the cache would show in the
    // clip lengths as well as in the paths.
    WriteWav(other.folder.Path() / "bell.wav", 2.0f);
    std::string first = server.Url("bell.wav");
    std::string second = other.Url("bell.wav");
    EXPECT_NE(audio->CacheFile(first), audio->CacheFile(second));
    EXPECT_EQ(Load(first), "loaded");
    EXPECT_EQ(Load(second), "loaded");
    int a = audio->CreateSound(first, true, true);
    int b = audio->CreateSound(second, true, true);
    EXPECT_FLOAT_EQ(audio->Source(a)->clip()->Length(), 1.0f);
    EXPECT_FLOAT_EQ(audio->Source(b)->clip()->Length(), 2.0f);
}

TEST_F(ExternalAudioTest, CacheFileStaysInTheAudioFolderAndKeepsTheExtension)
{
    // Dots, slashes and backslashes from an address must not end up as path steps in the file
    // name, not even those that stand in a query.
    for (const char* url : { "http://h/a/..", "http://h/../../etc/passwd", "..\\..\\x.mp3", "http://h/a.MP3?x=1/../y" }) {
        SCOPED_TRACE(url);
        std::filesystem::path file = audio->CacheFile(url);
        // parent_path has no slash at its end while PATH_AUDIO has one, so it is added for the
        // comparison.
        EXPECT_EQ(file.parent_path().string() + "/", audio->PATH_AUDIO);
        EXPECT_EQ(file.filename().string().find(".."), std::string::npos);
    }
    // The extension is taken from the part before the query and keeps its case.
    EXPECT_EQ(std::filesystem::path(audio->CacheFile("http://h/music/a.MP3?v=2")).extension(), ".MP3");
    EXPECT_EQ(std::filesystem::path(audio->CacheFile("http://h/music/a")).extension(), "");
    // The type is found without regard to case. Both "acc" and "aac" are taken as AAC, and an
    // extension that is not known gives UNKNOWN.
    EXPECT_EQ(ExternalAudioManager::AudioTypeOf("x.MP3"), engine::AudioType::MPEG);
    EXPECT_EQ(ExternalAudioManager::AudioTypeOf("x.ogg"), engine::AudioType::OGGVORBIS);
    EXPECT_EQ(ExternalAudioManager::AudioTypeOf("x.wav"), engine::AudioType::WAV);
    EXPECT_EQ(ExternalAudioManager::AudioTypeOf("x.acc"), engine::AudioType::AAC);
    EXPECT_EQ(ExternalAudioManager::AudioTypeOf("x.aac"), engine::AudioType::AAC);
    EXPECT_EQ(ExternalAudioManager::AudioTypeOf("x.flac"), engine::AudioType::UNKNOWN);
}

TEST_F(ExternalAudioTest, FileThatDoesNotDecodeIsDeleted)
{
    {
        // The inner block closes the stream, so the bytes are on disk before the server is asked
        // for them.
        std::ofstream junk(server.folder.Path() / "bad.wav", std::ios::binary);
        junk << "this is not audio";
    }
    std::string url = server.Url("bad.wav");
    EXPECT_EQ(Load(url), "failed");
    // Neither the file nor its ".part" form may remain, or a later load would find the broken data
    // in the cache.
    EXPECT_FALSE(std::filesystem::exists(audio->CacheFile(url)));
    EXPECT_FALSE(std::filesystem::exists(audio->CacheFile(url) + ".part"));
    // An empty address and a missing file are answered as failures too, so a caller is not left
    // waiting.
    EXPECT_EQ(Load(""), "failed");
    EXPECT_EQ(Load(server.Url("missing.wav")), "failed");
}

TEST_F(ExternalAudioTest, RepeatedLoadInProgressIsAnsweredToo)
{
    std::string url = server.Url("bell.wav");
    int loaded = 0;
    audio->LoadSound(url, [&] { ++loaded; }, nullptr);
    // The repeated call is logged as an error, yet its callback is kept and both are answered.
    audio->LoadSound(url, [&] { ++loaded; }, nullptr);
    EXPECT_TRUE(log.Has(engine::LogType::Error, "Audio asset is loading form server! " + url));
    ASSERT_TRUE(testsupport::Pump(world, [&] { return loaded == 2; }, 300));
}

TEST_F(ExternalAudioTest, UnloadWhileDownloadingStopsItAndAnswersNothing)
{
    std::string url = server.Url("bell.wav");
    int answers = 0;
    audio->LoadSound(url, [&] { ++answers; }, [&] { ++answers; });
    EXPECT_TRUE(audio->IsDownloading(url));
    audio->UnloadSound(url);
    EXPECT_FALSE(audio->IsDownloading(url));
    // 30 steps of 0.02 s give a late answer 0.6 s to show up before the count is checked.
    for (int i = 0; i < 30; ++i)
        world.Step(0.02f);
    EXPECT_EQ(answers, 0);
    EXPECT_FALSE(audio->HasSound(url));
}

class BGMTest : public ExternalAudioTest {
protected:
    struct MusicManager : QMgrBehaviour {
        // The same id is passed to SetViewModulePresent below, which ties the module to this
        // manager.
        int ManagerId() const override { return 9000; }
    };
    void SetUp() override
    {
        ExternalAudioTest::SetUp();
        root->CreateManager<MusicManager>();
        engine::Node* node = world.CreateNode("BGM");
        module = node->AddComponent<BGMModule>();
        // The present is given as a class from the registry. The object itself is fetched after
        // InitViewModule and cast to its real type.
        module->SetViewModulePresent(9000, engine::ClassRegistry::Instance().Find("BGMPresent"));
        module->InitViewModule();
        present = dynamic_cast<BGMPresent*>(module->ViewModulePresent());
        ASSERT_NE(present, nullptr);
        // Plays the part of the finished configuration load, after which the present must report
        // itself as initialised.
        module->OnViewInternalConditionFinished("BIM_CONFIG_LOADED", true, {});
        ASSERT_TRUE(present->bInit());
    }
    BGMModule* module = nullptr;
    BGMPresent* present = nullptr;
};

TEST_F(BGMTest, HostSequenceLoadsRepliesAndLoopsTheMusic)
{
    std::string url = server.Url("bell.wav");
    // A message is a number, "#@" and a value. 1400 sets the address, 1401 turns the music on or
    // off, 1402 seeks, 1403 mutes and 1404 pauses.
    Host("1400#@" + url);
    // Sent before the download has answered, so it is refused. It is not remembered either: after
    // the load there is still no sound, and the command has to be sent again.
    Host("1401#@1");
    EXPECT_TRUE(HasError("Need to set BGM first!"));
    ASSERT_TRUE(testsupport::Pump(world, [&] { return !replies.empty(); }, 300));
    EXPECT_EQ(replies, std::vector<std::string> { "1400#@1" });
    EXPECT_EQ(present->SoundId(), -1);
    Host("1401#@1");
    ASSERT_NE(present->SoundId(), -1);
    engine::AudioSource* source = audio->Source(present->SoundId());
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->loop);
    // 60 steps of 1/30 s make 2 s, twice the length of the clip, so only a looping sound is still
    // there afterwards.
    for (int i = 0; i < 60; ++i)
        world.Step(1.0f / 30.0f);
    EXPECT_NE(audio->Source(present->SoundId()), nullptr);
    Host("1402#@0.5");
    // The value is a fraction of the clip, and half of 1 s is 0.5 s.
    EXPECT_FLOAT_EQ(audio->Source(present->SoundId())->time(), 0.5f);
    Host("1404#@1");
    EXPECT_TRUE(audio->Source(present->SoundId())->isPaused());
    Host("1404#@0");
    EXPECT_TRUE(audio->Source(present->SoundId())->isPlaying());
    Host("1403#@1");
    EXPECT_TRUE(audio->IsMuted());
    Host("1401#@0");
    // Turning the music off also forgets the sound id, which is why the seek that follows is
    // refused.
    EXPECT_EQ(present->SoundId(), -1);
    Host("1402#@0.5");
    EXPECT_TRUE(HasError("Need to set BGM enabled first!"));
}

TEST_F(BGMTest, MissingTrackRepliesZero)
{
    Host("1400#@" + server.Url("missing.wav"));
    ASSERT_TRUE(testsupport::Pump(world, [&] { return !replies.empty(); }, 300));
    // The reply repeats the command number, with 1 for a loaded track and 0 for a failed one.
    EXPECT_EQ(replies, std::vector<std::string> { "1400#@0" });
}

TEST_F(BGMTest, SecondAddressWhileDownloadingAnswersOnce)
{
    std::string url = server.Url("bell.wav");
    Host("1400#@" + url);
    Host("1400#@" + url);
    ASSERT_TRUE(testsupport::Pump(world, [&] { return !replies.empty(); }, 300));
    // Steps on after the first reply, so that a second one would have time to arrive and fail the
    // comparison.
    for (int i = 0; i < 10; ++i)
        world.Step(0.02f);
    EXPECT_EQ(replies, std::vector<std::string> { "1400#@1" });
}

} // namespace
