// The progress model's arithmetic: where sub-units lie along the tunnel and how far each
// component type has reached.

#include "tunnel/BIMTunnelProgressStatePresent.h"
#include "tunnel/BIMTunnelProgressStateModule.h"

#include "engine/Log.h"
#include "engine/World.h"

#include <gtest/gtest.h>

using engine::LogType;
using Module = BIMTunnelProgressStateModule;

namespace {

// Direction comes from the order of the two piles and the length is unsigned: 100 to 0 gives a
// backward unit of length 100. Equal piles count as backward, because the comparison is strict.
Module::SubTunnelProgressData SubUnit(int id, double start, double end)
{
    Module::SubTunnelProgressData sp;
    sp.TunnelID = id;
    sp.Sub_Unit_Start_Pile = start;
    sp.Sub_Unit_End_Pile = end;
    sp.IsDigForwarid = start < end;
    sp.TotalLength = float(std::fabs(end - start));
    return sp;
}

TypeList Reach(int type, const std::string& end)
{
    TypeList entry;
    entry.build_part_type = type;
    entry.d_r_d_end_string = end;
    return entry;
}

// Each inner vector becomes one duration record, so two vectors are two separate reports on the
// same sub-unit. The piles here are unscaled, unlike those given to SubUnit in the backward case.
TunnelBuildSummaryResult Records(float start, float end, std::vector<std::vector<TypeList>> records)
{
    TunnelBuildSummaryResult result;
    result.sub_unit_id = 31;
    result.sub_unit_pile_start = start;
    result.sub_unit_pile_end = end;
    // The reference is non-const so that the lists can be moved out. The parameter is taken by
    // value, so the case tables keep theirs.
    for (auto& types : records) {
        DurationList record;
        record.type_list = std::move(types);
        result.duration_list.push_back(std::move(record));
    }
    return result;
}

} // namespace

// An offset is where a sub-unit begins along the whole tunnel, not the sum of the lengths before
// it. In the crossing case the second unit starts at 80, inside the first, and gets 80 rather than
// 100. An overlap is only logged; the offsets are still returned.
TEST(TunnelOffsets, SubUnitsFollowEachOtherAndOverlapsOverlap)
{
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> ranges;
        std::vector<float> offsets;
        const char* overlap; // the logged overlap, or none
    };
    const Case cases[] = {
        { "end to end", { { 0, 100 }, { 100, 250 }, { 250, 300 } }, { 0, 100, 250 }, nullptr },
        { "crossing", { { 0, 100 }, { 80, 150 } }, { 0, 80 }, "隧道桩号有交叉，请检查：1与2" },
        { "twin tubes", { { 0, 1000 }, { 0, 1000 }, { 1000, 1500 } }, { 0, 0, 1000 }, "隧道桩号有交叉，请检查：1与2" },
        { "backward", { { 100, 0 }, { 250, 100 } }, { 0, 100 }, nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One capture per case, so an empty dump speaks for that case alone.
        engine::LogCapture log;
        std::vector<Module::SubTunnelProgressData> list;
        for (auto [start, end] : c.ranges)
            list.push_back(SubUnit(int(list.size()) + 1, start, end));
        EXPECT_EQ(BIMTunnelProgressStatePresent::Offsets(list), c.offsets);
        if (c.overlap)
            EXPECT_TRUE(log.Has(LogType::Error, c.overlap)) << log.Dump();
        else
            EXPECT_TRUE(log.Dump().empty()) << log.Dump();
    }
}

// The reported type and the types it advances differ: 1 moves 2 and 8, 3 moves 2, 10 moves 8, and
// 16 moves 22 and 23 while its own entry stays at 0. Types 11 and 12 advance themselves and also
// 103 and 13. Between records the longest reach is kept, so 80 followed by 50 stays 80.
TEST(TunnelReach, RecordsAdvanceTheirTypesAndTheFurthestWins)
{
    struct Case {
        const char* name;
        std::vector<std::vector<TypeList>> records;
        std::vector<std::pair<int, float>> lengths; // type -> finished length
    };
    const Case cases[] = {
        { "full section moves both faces", { { Reach(1, "0+040") } }, { { 2, 40 }, { 8, 40 } } },
        { "bench parts", { { Reach(3, "0+030"), Reach(10, "0+020") } }, { { 2, 30 }, { 8, 20 } } },
        { "ditches", { { Reach(16, "0+050") } }, { { 22, 50 }, { 23, 50 }, { 16, 0 } } },
        { "lining and invert", { { Reach(11, "0+010"), Reach(12, "0+015") } }, { { 11, 10 }, { 103, 10 }, { 12, 15 }, { 13, 15 } } },
        { "the further record wins", { { Reach(2, "0+080") }, { Reach(2, "0+050") } }, { { 2, 80 } } },
        { "an empty reach is the start", { { Reach(2, "") } }, { { 2, 0 } } },
        { "no records", {}, { { 2, 0 }, { 8, 0 }, { 23, 0 }, { 103, 0 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World world;
        engine::LogCapture log;
        // A fresh sub-unit each time, since the comparison writes its results into it.
        Module::SubTunnelProgressData sp = SubUnit(31, 0, 100);
        EXPECT_TRUE(Module::CompareComponentData(Records(0, 100, c.records), sp, 1.0, nullptr));
        for (auto [type, length] : c.lengths) {
            const Module::ComponentInfo* info = sp.ComponentDataDic.get(type);
            // Types without a record still need an entry, with length 0. A null here has to stop
            // the test before the dereference below.
            ASSERT_NE(info, nullptr) << type;
            EXPECT_FLOAT_EQ(info->Length, length) << type;
        }
        EXPECT_FALSE(sp.ComponentDataDic.contains(1));
    }
}

TEST(TunnelReach, BackwardDiggingCountsFromTheStartAndUnknownTypesAreSkipped)
{
    engine::World world;
    engine::LogCapture log;
    // These piles are already multiplied by 4, while the records stay in metres and get their
    // factor through the scale argument. The reach 450 becomes 1800, which lies 200 from the start
    // at 2000.
    Module::SubTunnelProgressData sp = SubUnit(32, 500 * 4.0, 300 * 4.0);
    // The unknown type 99 makes the result false, yet type 2 beside it is still worked out.
    EXPECT_FALSE(Module::CompareComponentData(
        Records(500, 300, { { Reach(2, "0+450"), Reach(99, "0+400") } }), sp, 4.0, nullptr));
    EXPECT_FLOAT_EQ(sp.ComponentDataDic.get(2)->Length, 200.0f);
    EXPECT_DOUBLE_EQ(sp.ComponentDataDic.get(2)->EndPile, 1800.0);
    EXPECT_TRUE(log.Has(LogType::Error, "隧道构件中未定义此部件：99"));
    // The types met come first, then every other type from 2 up in ascending order.
    std::vector<int> order;
    for (const auto& [type, info] : sp.ComponentDataDic)
        order.push_back(type);
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(order[0], 2);
    EXPECT_EQ(order[1], 3);
    EXPECT_EQ(order.back(), 103);
}

// Several types share an offset, such as 11 and 15 at 8 or 12 and 102 at 6, so it cannot be used
// to tell types apart. Types 3 and 16 get 0.
TEST(TunnelQueue, OffsetsByType)
{
    const std::pair<int, int> cases[] = { { 2, 1 }, { 8, 1 }, { 11, 8 }, { 15, 8 }, { 12, 6 }, { 13, 5 }, { 14, 3 },
        { 22, 4 }, { 23, 7 }, { 102, 6 }, { 103, 9 }, { 3, 0 }, { 16, 0 } };
    for (auto [type, offset] : cases)
        EXPECT_EQ(BIMTunnelProgressStatePresent::QueueOffset(type), offset) << type;
}
