/*
 * Checks which bed each beam piece is placed on, which model it gets, how stored beams stack, and
 * what a bad piece or missing node does to the rest of the layout. Most tests hand configuration,
 * yard model and piece data directly to a progress component, bypassing the manager, then complete
 * the loads. They judge the result by the component's beam map, the parents of the placed nodes,
 * the log and the number of 12010 events. That count separates a piece that was merely skipped,
 * where the event still goes out, from a layout that stopped. The last test runs the whole opening
 * instead.
 */
#include "BIMBeamFixture.h"

#include "app/InternalConditionType.h"

#include <glm/gtc/epsilon.hpp>

using beamtest::BeamFixture;
using IC = InternalConditionType;

namespace {

// Fills in all three bed numbers, so the status alone decides which one is used. The cast lets a
// test pass values outside the known states, such as 8 or -3.
QueryWisdomBeamPieceInfoResult Piece(const std::string& serial, int status, const std::string& length = "25",
    const std::string& cl = "CL01", const std::string& type = "预制梁")
{
    QueryWisdomBeamPieceInfoResult p;
    p.daily_progress_info_serial = serial;
    p.daily_progress_info_type = type;
    p.wisdom_beam_piece_position = BeamPosition::Z;
    p.daily_progress_info_length = length;
    p.wisdom_beam_piece_status = BeamState(status);
    p.daily_progress_info_bz_num = "BZ01";
    p.daily_progress_info_lm_num = "LM01";
    p.daily_progress_info_cl_num = cl;
    return p;
}

struct LayoutFixture : BeamFixture {
    BIMBeamProgressPresent* present = nullptr;
    // The yard of the latest Layout call; Bed searches this one, not an earlier yard.
    engine::Node* yard = nullptr;

    void SetUp() override
    {
        BeamFixture::SetUp();
        // Models for statuses 0 and 8 can be loaded too, so when nothing is placed for them the
        // layout decided it, not a missing prefab.
        for (const char* beam : { "YZL_Z_25_0", "YZL_Z_25_3", "YZL_Z_25_5", "YZL_Z_30_7", "YZL_Z_25_8" })
            loader->prefabs[beam] = [beam](engine::World& w) { return w.CreateNode(beam); };
        // A component of the test's own, driven directly through its methods; no view module has
        // to be opened for it.
        present = world.CreateNode("Progress")->AddComponent<BIMBeamProgressPresent>();
        present->ManagerId(12000);
        present->InitViewModulePresent(nullptr);
    }
    // Lays the yard out with the pieces and finishes every beam load.
    void Layout(std::vector<QueryWisdomBeamPieceInfoResult> pieces, engine::Node* model = nullptr, bool finish = true)
    {
        yard = model ? model : beamtest::BuildYard(world);
        auto response = std::make_shared<QueryWisdomBeamPieceInfoResponse>();
        response->result = std::move(pieces);
        // The three inputs are reported as finished conditions, with the piece data last, when
        // configuration and yard are already there. With finish set to false the beam loads stay
        // pending, so a test can step in before they arrive.
        present->OnInternalConditionFinished(IC::BIM_CONFIG_LOADED, true, QBody(std::make_shared<BIMBeamConfig>()));
        present->OnInternalConditionFinished(IC::MODEL_LOAD_SUCCESS, true, QBody(engine::Handle<engine::Node>(yard)));
        present->OnInternalConditionFinished(IC::BIM_BEAM_PROGRESS_DATA, true, QBody(response));
        if (finish)
            Finish();
    }
    engine::Node* Bed(const std::string& path) const { return yard->Find(path); }
    // The placed beams in the order they arrived, as "<bed path>:<model name>".
    std::vector<std::string> Placed() const
    {
        std::vector<std::string> out;
        // A beam's parent is its bed and its grandparent the root, which gives for example
        // "StoreRoot_25/CL01:YZL_Z_25_7". Handles whose node is gone are left out.
        for (const auto& [model, piece] : *present->BeamModels())
            if (engine::Node* node = model.Get())
                out.push_back(node->GetParent()->GetParent()->GetName() + "/" + node->GetParent()->GetName() + ":"
                    + node->GetName());
        return out;
    }
    int Sent12010() const { return int(std::count(trace.begin(), trace.end(), "12010")); }
};

// One status with the beams it should place and the errors it should log. An empty placed list
// means the piece is not shown.
struct Route {
    int status;
    std::vector<std::string> placed;
    std::vector<std::string> errors;
};

class BeamRouteTest : public LayoutFixture, public testing::WithParamInterface<Route> { };

TEST_P(BeamRouteTest, StatusPicksTheBed)
{
    const Route& route = GetParam();
    Layout({ Piece("S-1", route.status) });
    EXPECT_EQ(Placed(), route.placed);
    for (const std::string& error : route.errors)
        EXPECT_TRUE(HasError(error)) << error << log.Dump();
    // A route without expected errors must not log a failed bed lookup either, which an empty
    // placed list alone would not reveal.
    if (route.errors.empty()) {
        EXPECT_FALSE(log.Has(engine::LogType::Error, "bed number")) << log.Dump();
    }
    // The map is handed out once even when the only piece was refused or not shown.
    EXPECT_EQ(Sent12010(), 1);
}

// Status 1 goes to the binding bed, 2 to 6 to the casting bed and 7 to storage. Status 0 places
// nothing and logs nothing, while 8 and -3 each log two errors.
INSTANTIATE_TEST_SUITE_P(Statuses, BeamRouteTest,
    testing::Values(Route { 0, {}, {} }, Route { 1, { "ManufactureRoot_SteelBinding/BZ01:YZL_Z_25_1" }, {} },
        Route { 2, { "ManufactureRoot_Normal/LM01:YZL_Z_25_2" }, {} },
        Route { 3, { "ManufactureRoot_Normal/LM01:YZL_Z_25_3" }, {} },
        Route { 4, { "ManufactureRoot_Normal/LM01:YZL_Z_25_4" }, {} },
        Route { 5, { "ManufactureRoot_Normal/LM01:YZL_Z_25_5" }, {} },
        Route { 6, { "ManufactureRoot_Normal/LM01:YZL_Z_25_6" }, {} },
        Route { 7, { "StoreRoot_25/CL01:YZL_Z_25_7" }, {} },
        Route { 8, {}, { "Beam status error! S-1", "Can not find bed number : BZ01" } },
        Route { -3, {}, { "Beam status error! S-1", "Can not find bed number : BZ01" } }));

TEST_F(LayoutFixture, MissingBedIsNamedAndSkipped)
{
    auto piece = Piece("S-1", 2);
    // The yard has no LM09. The faulty piece comes first, so S-2 on its bed shows that the loop
    // went on.
    piece.daily_progress_info_lm_num = "LM09";
    Layout({ piece, Piece("S-2", 1) });
    EXPECT_TRUE(HasError("Can not find bed number : LM09"));
    EXPECT_EQ(Placed(), (std::vector<std::string> { "ManufactureRoot_SteelBinding/BZ01:YZL_Z_25_1" }));
}

struct Name {
    const char* type;
    BeamPosition position;
    const char* length;
    int status;
    const char* name;
};

class BeamNameTest : public testing::TestWithParam<Name> { };

// The name is built without a world or a yard, so this suite needs no fixture. The result comes
// back through the second argument and the return value tells whether it could be built: position
// Z, length "25" and status 4 end in "_Z_25_4".
TEST_P(BeamNameTest, ModelNameIsTypePositionLengthStatus)
{
    QueryWisdomBeamPieceInfoResult piece;
    piece.daily_progress_info_type = GetParam().type;
    piece.wisdom_beam_piece_position = GetParam().position;
    piece.daily_progress_info_length = GetParam().length;
    piece.wisdom_beam_piece_status = BeamState(GetParam().status);
    std::string name;
    ASSERT_TRUE(BIMBeamProgressPresent::GetBeamModelName(piece, name));
    EXPECT_EQ(name, GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Names, BeamNameTest,
    testing::Values(Name { "预制梁", BeamPosition::Z, "25", 4, "YZL_Z_25_4" },
        Name { "预制梁", BeamPosition::N, "30", 7, "YZL_N_30_7" },
        Name { "预制梁", BeamPosition::W, "25", 1, "YZL_W_25_1" }));

TEST_F(LayoutFixture, UnknownTypeEndsTheLayoutWithoutHandingTheMap)
{
    // The unknown type is second on purpose. S-1 before it stays placed, S-3 and S-4 after it are
    // not reached, and no map goes out, unlike a missing bed, which costs only its own piece.
    Layout({ Piece("S-1", 1), Piece("S-2", 2, "25", "CL01", "钢梁"), Piece("S-3", 2), Piece("S-4", 7) });
    EXPECT_TRUE(HasError("Can not parse BridgeUnitType_CN 钢梁"));
    EXPECT_EQ(Placed(), (std::vector<std::string> { "ManufactureRoot_SteelBinding/BZ01:YZL_Z_25_1" }));
    EXPECT_EQ(Sent12010(), 0);
}

// A beam length with the vertical distance expected between two layers of that length.
struct Stack {
    const char* length;
    float height;
};

class BeamStackTest : public LayoutFixture, public testing::WithParamInterface<Stack> { };

TEST_P(BeamStackTest, SixStoredBeamsFillOneLayerAndStartTheNext)
{
    const std::string length = GetParam().length;
    std::vector<QueryWisdomBeamPieceInfoResult> pieces;
    for (int i = 0; i < 6; ++i)
        pieces.push_back(Piece("S-" + std::to_string(i), 7, length));
    // Built here and not by Layout because the bed has to be moved and turned before the beams are
    // placed.
    engine::Node* model = beamtest::BuildYard(world);
    // A turned, raised bed: offsets follow its right axis, layers the world's vertical.
    engine::Node* bed = model->Find("StoreRoot_" + length + "/CL01");
    bed->SetLocalPosition({ 20, 2, 5 });
    // After a quarter turn the bed's right axis no longer lies along the world's x axis, so
    // offsets applied in world space would miss the expected positions.
    bed->SetLocalEulerAngles({ 0, 90, 0 });
    Layout(pieces, model);
    ASSERT_EQ(present->BeamModels()->size(), 6u);
    // Four places 3.4 apart, centred on the bed. The fifth beam, index 4, starts again at -5.1 one
    // layer up, which is 1.42333 higher for length 25.
    const float offsets[] = { -5.1f, -1.7f, 1.7f, 5.1f, -5.1f, -1.7f };
    const glm::vec3 right = bed->Right();
    int i = 0;
    // Counting with i relies on the map yielding the beams in the order of the pieces.
    for (const auto& [handle, piece] : *present->BeamModels()) {
        engine::Node* beam = handle.Get();
        ASSERT_NE(beam, nullptr);
        EXPECT_EQ(beam->GetParent(), bed);
        const float layer = i < 4 ? 0.0f : GetParam().height;
        const glm::vec3 expected = bed->GetPosition() + right * offsets[i] + glm::vec3(0, layer, 0);
        EXPECT_TRUE(glm::all(glm::epsilonEqual(beam->GetPosition(), expected, 1e-4f)))
            << i << ": " << beam->GetPosition().x << " " << beam->GetPosition().y << " " << beam->GetPosition().z;
        // The beam must also take over the bed's rotation, not just its position.
        EXPECT_TRUE(glm::all(glm::epsilonEqual(beam->GetRotation() * glm::vec3(1, 0, 0), right, 1e-4f)));
        ++i;
    }
    EXPECT_TRUE(bed->GetParent()->ActiveSelf());
    // Only the storage root that matches the length stays active; the other one is hidden.
    EXPECT_FALSE(model->FindChild(length == "25" ? "StoreRoot_30" : "StoreRoot_25")->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Lengths, BeamStackTest,
    testing::Values(Stack { "25", 1.42333f }, Stack { "30", 1.623418f }));

TEST_F(LayoutFixture, StoredBeamOfAnotherLengthIsRejectedWithoutAGap)
{
    // S-1 fixes the storage length at 25, so the 30 piece is refused. S-2 must then take the
    // second place at -1.7, not the third at 1.7: a refused piece uses up no place.
    Layout({ Piece("S-1", 7), Piece("S-20", 7, "30"), Piece("S-2", 7) });
    EXPECT_TRUE(HasError("Store beam S-20 length 30 is not same with current beam field store length 25!"));
    ASSERT_EQ(present->BeamModels()->size(), 2u);
    engine::Node* bed = Bed("StoreRoot_25/CL01");
    auto it = present->BeamModels()->begin();
    ++it;
    // This bed is not turned, so its right axis is the world's x axis and the offset can be
    // written directly.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(it->first->GetPosition(), bed->GetPosition() + glm::vec3(-1.7f, 0, 0), 1e-4f)));
}

TEST_F(LayoutFixture, StorageLengthComesFromTheFirstRealPiece)
{
    auto response = std::make_shared<QueryWisdomBeamPieceInfoResponse>();
    // The leading null entry must not decide the length. The 30 comes from the second entry, and
    // its position value 2 appears as Z in the model name.
    ASSERT_TRUE(response->ReadJson(nlohmann::json::parse(
        R"({"result":[null,{"daily_progress_info_serial":"S-1","daily_progress_info_type":"预制梁",
            "wisdom_beam_piece_position":2,"daily_progress_info_length":"30","wisdom_beam_piece_status":7,
            "daily_progress_info_cl_num":"CL01"}]})")));
    Layout(response->result);
    EXPECT_EQ(Placed(), (std::vector<std::string> { "StoreRoot_30/CL01:YZL_Z_30_7" }));
}

TEST_F(LayoutFixture, MissingStoreBedIsNamedAndTheNextGroupGoesOn)
{
    // Stored pieces are handled in groups by bed. The group for CL09 is dropped with an error, the
    // CL01 group is still stacked and the map still goes out.
    Layout({ Piece("S-1", 7, "25", "CL09"), Piece("S-2", 7) });
    EXPECT_TRUE(HasError("Can not find store bed number : CL09"));
    EXPECT_EQ(Placed(), (std::vector<std::string> { "StoreRoot_25/CL01:YZL_Z_25_7" }));
    EXPECT_EQ(Sent12010(), 1);
}

TEST_F(LayoutFixture, UnknownStorageLengthPlacesNoStacks)
{
    Layout({ Piece("S-1", 1, "20"), Piece("S-2", 7, "20") });
    EXPECT_TRUE(HasError("No store root found with target length! 20"));
    EXPECT_EQ(Sent12010(), 0);
    // An unknown length falls back to the height for 30 and logs an error, so callers still get a
    // usable number.
    EXPECT_EQ(present->GetBeamModelHeight("20"), BIMBeamProgressPresent::BEAM_30_HEIGHT);
    EXPECT_TRUE(HasError("No height found with target length! 20"));
}

TEST_F(LayoutFixture, CuringStartsItsBedsSprayAndClosingStopsIt)
{
    Layout({ Piece("S-1", 4) });
    engine::Node* group = Bed("SprayRoot_Normal/LM01");
    // Both effects of the group must play, including the one on the inactive deeper node.
    auto effects = group->GetComponentsInChildren<engine::ParticleSystem>(true);
    ASSERT_EQ(effects.size(), 2u);
    for (auto* ps : effects)
        EXPECT_TRUE(ps->IsPlaying());
    // The neighbouring bed has no curing piece, so its effects must stay off.
    for (auto* ps : Bed("SprayRoot_Normal/LM02")->GetComponentsInChildren<engine::ParticleSystem>(true))
        EXPECT_FALSE(ps->IsPlaying());
    present->SetSprayEnabled("LM07", true);
    EXPECT_TRUE(HasError("Can not find spray! LM07"));
    present->CloseViewModulePresent();
    for (auto* ps : effects)
        EXPECT_FALSE(ps->IsPlaying());
}

TEST_F(LayoutFixture, EmptyAnswerLeavesThe30RootActiveAndSendsNothing)
{
    // With no piece there is no length to go by: the 30 root stays active, the 25 root is hidden
    // and no map is sent.
    Layout({});
    EXPECT_TRUE(yard->FindChild("StoreRoot_30")->ActiveSelf());
    EXPECT_FALSE(yard->FindChild("StoreRoot_25")->ActiveSelf());
    EXPECT_EQ(Sent12010(), 0);
}

class BeamRootTest : public LayoutFixture, public testing::WithParamInterface<const char*> { };

TEST_P(BeamRootTest, MissingRootStopsTheLayout)
{
    // Both pieces have beds that would otherwise take them, so an empty map can only come from the
    // missing root. Even the spray root is required, although neither piece is curing.
    Layout({ Piece("S-1", 1), Piece("S-2", 7) }, beamtest::BuildYard(world, { GetParam() }));
    EXPECT_TRUE(HasError(std::string("Can not find ") + GetParam() + " node!"));
    EXPECT_TRUE(present->BeamModels()->empty());
    // The roots are checked before any beam is requested, so the loader must not have started the
    // model of S-1.
    EXPECT_TRUE(loader->started.empty() || std::count(loader->started.begin(), loader->started.end(), "YZL_Z_25_1") == 0);
    EXPECT_EQ(Sent12010(), 0);
}

INSTANTIATE_TEST_SUITE_P(Roots, BeamRootTest,
    testing::Values("ManufactureRoot_SteelBinding", "ManufactureRoot_Normal", "SprayRoot_Normal", "StoreRoot_25",
        "StoreRoot_30"));

TEST_F(LayoutFixture, NewLayoutWithLoadsPendingLeavesNoStaleBeam)
{
    // The first layout's loads are still pending when the second starts. The Finish in the second
    // call completes the old ones as well, and those late beams must not turn up in the new yard
    // or the map.
    Layout({ Piece("S-1", 1), Piece("S-2", 7) }, nullptr, false);
    Layout({ Piece("S-3", 2) });
    Step(0.1f);
    EXPECT_EQ(Placed(), (std::vector<std::string> { "ManufactureRoot_Normal/LM01:YZL_Z_25_2" }));
    EXPECT_EQ(Bed("ManufactureRoot_SteelBinding/BZ01")->ChildCount(), 0u);
    EXPECT_EQ(Bed("StoreRoot_25/CL01")->ChildCount(), 0u);
}

TEST_F(LayoutFixture, CloseWithLoadsPendingPlacesNothing)
{
    Layout({ Piece("S-1", 1), Piece("S-2", 7) }, nullptr, false);
    present->CloseViewModulePresent();
    // The loads complete after the close. Their callbacks must neither add beams nor bring back
    // the model root.
    Finish();
    Step(0.1f);
    EXPECT_TRUE(present->BeamModels()->empty());
    EXPECT_EQ(present->ModelRootObj(), nullptr);
}

TEST_F(LayoutFixture, SecondLayoutRemovesTheFirstOnesBeamsAndSprays)
{
    Layout({ Piece("S-1", 4), Piece("S-2", 7) });
    // Collected before the second layout so that the same effects are checked afterwards. That
    // layout reuses the yard, where leftovers of the first would still be visible.
    auto effects = Bed("SprayRoot_Normal/LM01")->GetComponentsInChildren<engine::ParticleSystem>(true);
    Layout({ Piece("S-3", 1) }, yard);
    Step(0.1f);
    EXPECT_EQ(Placed(), (std::vector<std::string> { "ManufactureRoot_SteelBinding/BZ01:YZL_Z_25_1" }));
    for (auto* ps : effects)
        EXPECT_FALSE(ps->IsPlaying());
    EXPECT_EQ(Bed("ManufactureRoot_Normal/LM01")->ChildCount(), 0u);
}

TEST_F(LayoutFixture, BeamNameFromFileTextsMustBePlain)
{
    // The length becomes part of the model name, so a path in it would reach the loader. The piece
    // has to be refused before a load starts.
    auto piece = Piece("S-1", 1, "../25");
    Layout({ piece });
    EXPECT_TRUE(HasError("Beam model name is not a plain file name! S-1"));
    EXPECT_TRUE(loader->started.empty() || loader->started.back() != "YZL_Z_../25_1");
    EXPECT_TRUE(present->BeamModels()->empty());
}

TEST_F(BeamFixture, SampleYardFillsItsBedsAndStack)
{
    // Replaces the hand-built yard with the sample prefab, so bed names and sample data are tested
    // against each other.
    loader->prefabs["BeamYard"] = [](engine::World& w) {
        return paneltest::BuildSamplePrefab(w, "BeamYard.prefab/BeamYard");
    };
    Open();
    BIMBeamProgressPresent* present = Present();
    ASSERT_NE(present, nullptr);
    // 1, 2, 4 and 6 on their beds; five of six stored (the 30 m one is refused); 8 is not shown.
    EXPECT_EQ(present->BeamModels()->size(), 9u);
    EXPECT_TRUE(HasError("Beam status error! S-05"));
    EXPECT_TRUE(HasError("Store beam S-20 length 30 is not same with current beam field store length 25!"));
    ASSERT_EQ(beamObjectData.size(), 1u);
    // Compares pointers: the event must carry the component's own map, not a copy of it.
    EXPECT_EQ(beamObjectData[0].Share<BIMBeamObjectDict>(), present->BeamModels());
    engine::Node* yard = present->ModelRootObj();
    ASSERT_NE(yard, nullptr);
    EXPECT_EQ(yard->Find("StoreRoot_25/CL01")->ChildCount(), 5u + 2u); // five beams and two sleepers
    for (auto* ps : yard->Find("SprayRoot_Normal/LM01")->GetComponentsInChildren<engine::ParticleSystem>(true))
        EXPECT_TRUE(ps->IsPlaying());
}

} // namespace
