/*
 * Gives the beam yard tests a world they drive by hand, with no network and no real model files.
 * GETs wait in a fake client until the test answers, fails or stops them, while selected messages
 * go into the same trace as the GET lines, so one list shows the order across both. SetUp wires
 * this together, and the opening helpers then answer each download in the order the manager asks
 * for it. Tests read the outcome from the trace, the replies, the log and the node tree.
 */
#pragma once
// A stepped world with the loading panel, a stand-in asset facade, an HTTP client the test
// answers by hand, the beam yard's manager and view, and one trace of the road's events.

#include "../app/PanelFixture.h"

#include "bridge/BIMBeamClasses.h"
#include "bridge/BIMBeamManager.h"
#include "bridge/BIMBeamProgressPresent.h"
#include "bridge/BIMBeamView.h"

#include "app/APICommandData.h"
#include "app/AppClasses.h"
#include "app/SystemManager.h"
#include "app/TagData.h"

#include "framework/IXHttpClient.h"
#include "framework/QMsgCenter.h"

#include "engine/ParticleSystem.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace beamtest {

// Reads in binary so the bytes arrive unchanged. A file that cannot be opened yields an empty
// string and no error here; the failure shows later, where the text is used.
inline std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::string SampleConfig(const std::string& name) { return ReadText(std::string(CV_SAMPLE_CONFIG) + "/" + name); }

// Records GETs; the test answers or fails them. A stopped request never answers.
class FakeHttp : public engine::Component, public IXHttpClient {
public:
    // One recorded GET. An empty ok marks a request that has been answered or failed; the record
    // itself stays in the list so that tests can still count it or look at stopped.
    struct Call {
        std::string url;
        SuccessAction ok;
        FailedAction failed;
        Request request;
        bool stopped = false;
    };
    std::vector<Call> calls;
    std::vector<std::string>* trace = nullptr;

    Request GetText(const std::string& url, SuccessAction ok, FailedAction failed) override
    {
        // Written before the request is stored or answered, so the GET line stands ahead of
        // whatever its answer sets off.
        if (trace)
            trace->push_back("GET " + url);
        // An identity only: the framework compares requests and never reads them.
        auto holder = std::make_shared<char>();
        // The pointer shares ownership of a one-byte holder. The copy kept in calls keeps that
        // byte alive, so no later request can get the same address and be mistaken for this one.
        Request request(holder, reinterpret_cast<Trellis::Runtime::XHttpRequest*>(holder.get()));
        calls.push_back({ url, std::move(ok), std::move(failed), request });
        return request;
    }
    Request Post(const std::string&, const nlohmann::ordered_json&, SuccessAction, FailedAction, bool) override
    {
        // A POST is not recorded and leaves no line in the trace.
        return nullptr;
    }
    void StopRequest(const Request& request) override
    {
        for (Call& call : calls)
            if (call.request == request)
                call.stopped = true;
    }
    bool IsRequestActive(const Request& request) const override
    {
        // Active means neither stopped nor consumed. Answer and Fail empty ok before running the
        // callback, so a callback that asks about its own request already gets false.
        for (const Call& call : calls)
            if (call.request == request)
                return !call.stopped && call.ok;
        return false;
    }
    // Searches from the newest call backwards and compares only the end of the address, so a file
    // name is enough. The length test comes first because the unsigned subtraction would wrap for
    // an address shorter than the text. The pointer is valid only until the next GetText, which
    // may move the records.
    Call* Find(const std::string& end)
    {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->url.size() >= end.size() && it->url.compare(it->url.size() - end.size(), end.size(), end) == 0)
                return &*it;
        return nullptr;
    }
    // Counts stopped and answered requests too, so a test can compare the number before and after
    // a step.
    int Count(const std::string& end)
    {
        int n = 0;
        for (const Call& call : calls)
            n += call.url.size() >= end.size() && call.url.compare(call.url.size() - end.size(), end.size(), end) == 0;
        return n;
    }
    // Answers the last live call whose address ends with the text; false when there is none.
    bool Answer(const std::string& end, const std::string& text)
    {
        Call* call = Find(end);
        if (!call || call->stopped || !call->ok)
            return false;
        // The callback is taken out and the record emptied before the call. The callback may issue
        // another GET, which can reallocate calls and leave this pointer dangling. Emptying it
        // also makes a second Answer to the same record return false.
        auto ok = std::move(call->ok);
        call->ok = nullptr;
        ok(QBody(text));
        return true;
    }
    bool Fail(const std::string& end)
    {
        Call* call = Find(end);
        if (!call || call->stopped || !call->failed)
            return false;
        auto failed = std::move(call->failed);
        // Clearing ok as well ends the request: it stops being active and can no longer be
        // answered.
        call->ok = nullptr;
        failed();
        return true;
    }
};

// A yard model with the five roots, binding bed BZ01, casting beds LM01 and LM02 (each with a
// spray group of two effects, one inactive), and storage bed CL01 under both storage roots.
inline engine::Node* BuildYard(engine::World& world, const std::vector<std::string>& skipRoots = {})
{
    engine::Node* yard = world.CreateNode("BeamYard");
    // A skipped root returns null, so the blocks below leave out its beds and effects along with
    // it.
    auto root = [&](const char* name) -> engine::Node* {
        for (const std::string& skip : skipRoots)
            if (skip == name)
                return nullptr;
        return world.CreateNode(name, yard);
    };
    if (engine::Node* steel = root("ManufactureRoot_SteelBinding"))
        world.CreateNode("BZ01", steel)->SetLocalPosition({ -30, 0, 0 });
    if (engine::Node* normal = root("ManufactureRoot_Normal")) {
        world.CreateNode("LM01", normal)->SetLocalPosition({ -20, 0, 0 });
        world.CreateNode("LM02", normal)->SetLocalPosition({ -10, 0, 0 });
    }
    if (engine::Node* spray = root("SprayRoot_Normal")) {
        for (const char* name : { "LM01", "LM02" }) {
            engine::Node* group = world.CreateNode(name, spray);
            world.CreateNode("Spray1", group)->AddComponent<engine::ParticleSystem>();
            // The second effect lies one level deeper and is inactive, so it is found only by a
            // search that goes through the whole subtree and includes inactive nodes.
            engine::Node* deep = world.CreateNode("Spray2", world.CreateNode("Pipe", group));
            deep->AddComponent<engine::ParticleSystem>();
            deep->SetActive(false);
        }
    }
    // Both storage roots hold a bed of the same name at the same place; only the root tells the
    // two lengths apart.
    for (const char* name : { "StoreRoot_25", "StoreRoot_30" })
        if (engine::Node* store = root(name))
            world.CreateNode("CL01", store)->SetLocalPosition({ 20, 0, 0 });
    return yard;
}

struct BeamFixture : paneltest::PanelFixture {
    std::shared_ptr<FakeHttp> httpOwner;
    FakeHttp* http = nullptr;
    BIMBeamManager* manager = nullptr;
    BIMBeamView* view = nullptr;
    std::vector<std::string> trace;
    // Holds just the SendCommand lines, which are also in trace, so a test can compare the
    // complete list of replies.
    std::vector<std::string> replies;
    // Bodies of the 12010 events, kept so a test can check which map was handed out.
    std::vector<QBody> beamObjectData;

    static constexpr const char* kRoot = "http://h/Config/";

    // The base class must be set up first, since world, root and loader are used from here on.
    void SetUp() override
    {
        paneltest::PanelFixture::SetUp();
        RegisterBIMBeamClasses();
        SystemManager::URL_PREFIX_CONFIG = kRoot;
        http = world.CreateNode("Http")->AddComponent<FakeHttp>();
        http->trace = &trace;
        IXHttpClient::SetCurrent(http);
        // Trace handlers first, so each event shows before what its handlers do.
        auto* centre = QMsgCenter::Instance();
        for (auto [id, name] : { std::pair { QEventID::InitBIMBeam, "12000" },
                 std::pair { QEventID::OpenBIMBeamView, "12009" }, std::pair { QEventID::RequestViewConfig, "9042" },
                 std::pair { QEventID::OnReceivedViewConfig, "9043" },
                 std::pair { QEventID::ChangeSceneToBIMBeam, "7006" },
                 std::pair { QEventID::RequestQueryWisdomBeamPieceInfo, "12002" },
                 std::pair { QEventID::RequestQueryWisdomBeamFieldPieceStat, "12004" },
                 std::pair { QEventID::OnChangeSceneSuccess, "7001" },
                 std::pair { QEventID::ChangeFSMStateBIMBeam, "12001" },
                 std::pair { QEventID::EnableCheckMode, "12013" }, std::pair { QEventID::DisableCheckMode, "12014" },
                 std::pair { QEventID::CloseBIMBeamView, "12017" } })
            centre->RegisterEvent(id, OnEvent::Make(this, name, [this, name](int, QMsg*) { trace.push_back(name); }));
        centre->RegisterEvent(QEventIDCamera::SetCameraConfig,
            OnEvent::Make(this, "8001", [this](int, QMsg*) { trace.push_back("8001"); }));
        centre->RegisterEvent(QEventIDCamera::MoveCameraToPositionDirectly,
            OnEvent::Make(this, "8005", [this](int, QMsg*) { trace.push_back("8005"); }));
        centre->RegisterEvent(QEventID::SetBeamObjectData, OnEvent::Make(this, "12010", [this](int, QMsg* msg) {
            trace.push_back("12010");
            beamObjectData.push_back(msg->Body);
        }));
        centre->RegisterEvent(QEventID::SendCommand, OnEvent::Make(this, "5000", [this](int, QMsg* msg) {
            auto* reply = msg->Body.As<APICommandData>();
            const std::string* text = reply ? reply->data.As<std::string>() : nullptr;
            // A line is the command number, followed by "#@" and the text when the data holds a
            // string: command 4000 with "1220" becomes "4000#@1220".
            std::string line = std::to_string(int(reply->command)) + (text ? "#@" + *text : std::string());
            trace.push_back(line);
            replies.push_back(line);
        }));
        manager = root->CreateManager<BIMBeamManager>();
        view = root->CreateView<BIMBeamView>();
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(view, nullptr);
        Send(QEventID::InitManagerConfig, std::string(kRoot));
        // The key is the id later sent with InitBIMBeam, and urlConfig is the file that opening
        // then requests. Unit id 1220 comes back in the success reply.
        auto tags = std::make_shared<TagDataDict>();
        auto tag = std::make_shared<TagData>();
        tag->name = "BY01";
        tag->urlConfig = "config_beam_BY01.json";
        QueryUnitUnionResult unit;
        unit.unit_id = 1220;
        unit.unit_name = "North Beam Yard";
        tag->projectData = std::make_shared<const QueryUnitUnionResult>(unit);
        (*tags)["BY01"] = tag;
        Send(QEventID::SetTagConfigToBIM, QBody(tags));
        loader->prefabs["BeamYard"] = [](engine::World& w) { return BuildYard(w); };
        // Models are looked up by exact name. The captured pointer refers to a string literal, so
        // it outlives the loop.
        for (const char* beam : { "YZL_Z_25_1", "YZL_Z_25_2", "YZL_Z_25_4", "YZL_Z_25_6", "YZL_N_25_7", "YZL_Z_25_7",
                 "YZL_W_25_7", "YZL_Z_30_7" })
            loader->prefabs[beam] = [beam](engine::World& w) { return w.CreateNode(beam); };
    }

    void Send(QEventID id, QBody body = {}) { QMsgCenter::Instance()->SendEvent(id, std::move(body), 0); }
    void ChangeState(XFSMStateBIMBeam state, QBody data = {})
    {
        Send(QEventID::ChangeFSMStateBIMBeam, QBody(XFSMStateDataBIMBeam::Allocate(state, std::move(data))));
    }
    // 12000 to the answered view configuration and both static files.
    void OpenToFiles()
    {
        // The order is fixed: the view configuration is requested only once the beam configuration
        // has been answered, and Answer returns false for a request not yet made. A failed ASSERT
        // leaves this helper only, not the test that called it.
        Send(QEventID::InitBIMBeam, std::string("BY01"));
        ASSERT_TRUE(http->Answer("config_beam_BY01.json", SampleConfig("config_beam_BY01.json")));
        ASSERT_TRUE(http->Answer("view_beam.json", SampleConfig("view_beam.json")));
        ASSERT_TRUE(
            http->Answer(BIMBeamManager::PIECE_INFO_FILE, SampleConfig(BIMBeamManager::PIECE_INFO_FILE)));
        ASSERT_TRUE(http->Answer(
            BIMBeamManager::FIELD_PIECE_STAT_FILE, SampleConfig(BIMBeamManager::FIELD_PIECE_STAT_FILE)));
    }
    // The whole opening: files, scene, yard model, beams and the loading panel's time.
    void Open()
    {
        OpenToFiles();
        Send(QEventID::OnChangeSceneSuccess, QBody(SceneType::BIMBeam));
        // Finishing one load can start others, as the yard model does for its beams, so loads and
        // time alternate. The four rounds add up to two seconds.
        for (int i = 0; i < 4; ++i) {
            Finish();
            Step(0.5f);
        }
    }
    BIMBeamProgressPresent* Present() const
    {
        engine::Node* rootView = root->RootView();
        return rootView ? rootView->GetComponentInChildren<BIMBeamProgressPresent>(true) : nullptr;
    }
    // Matches whole lines, starting at from, and returns npos when there is none.
    size_t IndexOf(const std::string& line, size_t from = 0) const
    {
        for (size_t i = from; i < trace.size(); ++i)
            if (trace[i] == line)
                return i;
        return std::string::npos;
    }
    // The lines appear in this order (others may come between).
    bool InOrder(const std::vector<std::string>& lines) const
    {
        size_t at = 0;
        for (const std::string& line : lines) {
            at = IndexOf(line, at);
            if (at == std::string::npos)
                return false;
            // Steps past the hit so that a repeated line needs two entries. With the trace A, B, A
            // the list A, A holds, through entries 0 and 2, but B, B does not.
            ++at;
        }
        return true;
    }
};

} // namespace beamtest
