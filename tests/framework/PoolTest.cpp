/*
 * Checks the object pool behind messages and other reusable records. Recycle takes a record back,
 * runs its reset and refuses null, records already in the pool and records above the limit;
 * Allocate hands out the newest stored record or builds a new one. Pools are reached through
 * Instance and belong to the current engine world, so each test creates a world before asking for
 * one.
 */
#include "framework/QMsg.h"
#include "framework/QMsgCenter.h"
#include "framework/SafeObjectPool.h"
#include "framework/WaitingManagerData.h"

#include "engine/World.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
struct Record : IPoolable {
    int recycledCalls = 0;
    void OnRecycled() override { ++recycledCalls; }
};
} // namespace

TEST(SafeObjectPool, KeepsTwelveAndHandsOutMostRecentFirst)
{
    engine::World world;
    auto* pool = SafeObjectPool<Record>::Instance();
    // Holding every record here keeps the dropped one alive for inspection and makes the pointer
    // comparisons below meaningful.
    std::vector<std::shared_ptr<Record>> fresh;
    for (int i = 0; i < 13; ++i)
        fresh.push_back(std::make_shared<Record>());
    for (int i = 0; i < 12; ++i)
        EXPECT_TRUE(pool->Recycle(fresh[i]));
    EXPECT_FALSE(pool->Recycle(fresh[12]));
    EXPECT_EQ(fresh[12]->recycledCalls, 1) << "a dropped record still runs its reset";
    EXPECT_FALSE(pool->Recycle(fresh[0])) << "given back twice";
    EXPECT_FALSE(pool->Recycle(nullptr));

    for (int i = 11; i >= 0; --i) {
        auto r = pool->Allocate();
        EXPECT_EQ(r, fresh[i]);
        EXPECT_FALSE(r->IsRecycled);
    }
    // The pool is empty by now, so this record has to be new. Comparing it with all thirteen also
    // shows that the refused one was not stored after all.
    auto built = pool->Allocate();
    for (auto& f : fresh)
        EXPECT_NE(built, f);
}

TEST(SafeObjectPool, InitAndLimitChanges)
{
    engine::World world;
    auto* pool = SafeObjectPool<Record>::Instance();
    // The first argument is the limit and the second the number of records wanted, so 8 is cut to
    // 5. Lowering the limit to 3 then drops two stored records.
    pool->Init(5, 8);
    EXPECT_EQ(pool->CurCount(), 5);
    pool->MaxCacheCount(3);
    EXPECT_EQ(pool->CurCount(), 3);
    pool->Init(0, 20);
    EXPECT_EQ(pool->CurCount(), 20) << "0 means no limit";
}

TEST(SafeObjectPool, NestedSendsLeaveTwelveFreeMessages)
{
    engine::World world;
    QMsgCenter* centre = QMsgCenter::Instance();
    int depth = 0;
    centre->RegisterEvent(7, OnEvent::Make(&depth, "nest", [&](int, QMsg*) {
                              // The outer messages are still in use while the inner sends run, so
                              // depth 13 needs thirteen messages at once. As the calls return, all
                              // thirteen go back and the limit of twelve drops one.
                              if (++depth < 13)
                                  centre->SendEvent(7, {}, 0);
                          }));
    centre->SendEvent(7, {}, 0);
    EXPECT_EQ(depth, 13);
    EXPECT_EQ(SafeObjectPool<QMsg>::Instance()->CurCount(), 12);
}

TEST(SafeObjectPool, HandshakeRecordKeepsItsValuesInThePool)
{
    engine::World world;
    auto data = WaitingManagerData::Allocate(9000, true, -1);
    EXPECT_TRUE(WaitingManagerData::Recycle2Cache(data));
    // Unlike a message body, these values are not cleared by recycling, so they can still be read
    // after the record has gone back.
    EXPECT_EQ(data->senderMgrID, 9000);
    EXPECT_TRUE(data->bSuccess);
    EXPECT_FALSE(WaitingManagerData::Recycle2Cache(data));
}

TEST(SafeObjectPool, PoolsBelongToTheirWorld)
{
    {
        engine::World world;
        SafeObjectPool<Record>::Instance()->Recycle(std::make_shared<Record>());
        EXPECT_EQ(SafeObjectPool<Record>::Instance()->CurCount(), 1);
    }
    engine::World next;
    EXPECT_EQ(SafeObjectPool<Record>::Instance()->CurCount(), 0);
}
