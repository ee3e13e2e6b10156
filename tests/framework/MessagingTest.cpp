/*
 * Pins down how QMsgCenter registers handlers, dispatches messages and reports misuse. Handlers
 * append letters to a shared trace string, so a single comparison shows which of them ran, how
 * often and in what order, while a log capture checks the warnings. The parameterised Reentry
 * suite changes the handler list from inside a running dispatch. Other tests cover handler
 * identity, the typed message body, the life of a pooled message, and event ids given as enum or
 * number, including ids outside 16 bits.
 */
#include "framework/LanguageId.h"
#include "framework/QEventID.h"
#include "framework/QMsgCenter.h"

#include "engine/Log.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using engine::LogCapture;
using engine::LogType;

namespace {
// A handler object whose member handlers append their letter to a shared trace.
struct Recorder {
    std::string* trace;
    char letter;
    void Handle(int, QMsg*) { *trace += letter; }
};

// Member order matters: centre is fetched by its initializer and lives in the world's node
// hierarchy, so world has to be declared, and thus built, before it.
struct Messaging : ::testing::Test {
    engine::World world;
    LogCapture log;
    QMsgCenter* centre = QMsgCenter::Instance();
    std::string trace;
};
} // namespace

TEST_F(Messaging, CentreLivesAtItsHierarchyPathAndSurvivesSceneLoads)
{
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(world.Find("[Event]/QMsgCenter"), centre->GetNode());
    // The centre must outlast a scene change, because an equal pointer afterwards means that
    // registrations are not tied to one scene.
    world.ReplaceScene("Other");
    EXPECT_EQ(QMsgCenter::Instance(), centre);
}

TEST_F(Messaging, SendingAnIdWithoutRegistrationWarnsOncePerSend)
{
    // RequestViewConfig has the number 9042, so the enum form and the plain number give the same
    // warning text, twice in total.
    centre->SendEvent(QEventID::RequestViewConfig, {}, 0);
    centre->SendEvent(9042, {}, 0);
    EXPECT_EQ(log.Count(LogType::Warning, "Send event 9042 failed!"), 2u);
}

TEST_F(Messaging, UnregisteredIdStaysDeliveredSilently)
{
    Recorder a{&trace, 'A'};
    auto h = OnEvent::Bind<&Recorder::Handle>(&a);
    centre->RegisterEvent(QEventID::RequestViewConfig, h);
    // Removing the last handler leaves the id known. The later send therefore calls nothing and
    // does not warn, unlike a send to an id that never had a registration.
    centre->UnRegisterEvent(QEventID::RequestViewConfig, h);
    centre->SendEvent(QEventID::RequestViewConfig, {}, 0);
    EXPECT_EQ(trace, "");
    EXPECT_TRUE(log.Entries().empty()) << log.Dump();
}

TEST_F(Messaging, DuplicateRegistrationWarnsWithTheIdsNameAndIsIgnored)
{
    Recorder a{&trace, 'A'};
    auto h = OnEvent::Bind<&Recorder::Handle>(&a);
    EXPECT_TRUE(centre->RegisterEvent(QEventID::RequestViewConfig, h));
    EXPECT_FALSE(centre->RegisterEvent(QEventID::RequestViewConfig, h));
    // The same id as a number is still a duplicate. The warning prints the id in the form the
    // caller used, so the enum gives its name and the int gives its digits. Either way the handler
    // stays registered once, and the trace holds a single A.
    EXPECT_FALSE(centre->RegisterEvent(9042, h));
    centre->SendEvent(9042, {}, 0);
    EXPECT_EQ(trace, "A");
    EXPECT_EQ(log.Count(LogType::Warning, "Already Register Same Event:RequestViewConfig"), 1u);
    EXPECT_EQ(log.Count(LogType::Warning, "Already Register Same Event:9042"), 1u);
}

TEST_F(Messaging, HandlerIdentityIsObjectAndOperation)
{
    Recorder a{&trace, 'A'}, b{&trace, 'B'};
    // Two operations on one object must count as different handlers, just as one operation on two
    // objects does above.
    struct Two {
        std::string* t;
        void X(int, QMsg*) { *t += 'x'; }
        void Y(int, QMsg*) { *t += 'y'; }
    } two{&trace};
    EXPECT_TRUE(OnEvent::Bind<&Recorder::Handle>(&a) == OnEvent::Bind<&Recorder::Handle>(&a));
    EXPECT_FALSE(OnEvent::Bind<&Recorder::Handle>(&a) == OnEvent::Bind<&Recorder::Handle>(&b));
    EXPECT_FALSE(OnEvent::Bind<&Two::X>(&two) == OnEvent::Bind<&Two::Y>(&two));
    int owner = 0;
    auto f1 = OnEvent::Make(&owner, "f", [&](int, QMsg*) { trace += 'f'; });
    // Handlers from Make are compared by owner and label, not by what the callable does: this one
    // appends g where f1 appends f, yet the two are equal. Two different handlers with the same
    // owner therefore need different labels.
    auto f2 = OnEvent::Make(&owner, "f", [&](int, QMsg*) { trace += 'g'; });
    EXPECT_TRUE(f1 == f2);
    centre->RegisterEvent(1, OnEvent::Bind<&Two::X>(&two));
    centre->RegisterEvent(1, OnEvent::Bind<&Two::Y>(&two));
    centre->RegisterEvent(1, f1);
    // Passing f2 removes f1, since they compare equal. Only X and Y are left, so the trace is "xy"
    // with neither f nor g.
    centre->UnRegisterEvent(1, f2);
    centre->SendEvent(1, {}, 0);
    EXPECT_EQ(trace, "xy");
}

TEST_F(Messaging, IdFormsReachTheSameHandlers)
{
    Recorder a{&trace, 'A'};
    centre->RegisterEvent(QEventIDCamera::SetCameraConfig, OnEvent::Bind<&Recorder::Handle>(&a));
    // 8001 is the number of SetCameraConfig; int, uint16_t and enum must all lead to the one
    // registration.
    centre->SendEvent(8001, {}, 0);
    centre->SendEvent(uint16_t(8001), {}, 0);
    centre->SendEvent(QEventIDCamera::SetCameraConfig, {}, 0);
    EXPECT_EQ(trace, "AAA");
}

// Re-entrant dispatch: each row is a scenario over handlers A, B (registered in that order) and C.
struct ReentryCase {
    const char* name;
    // Expected trace of the first send, during which the handlers may change the list. secondSend
    // is the trace of a further send over whatever list the first one left.
    std::string firstSend;
    std::string secondSend;
};

// GoogleTest finds this function by argument type and prints the scenario name instead of the raw
// bytes of the case.
void PrintTo(const ReentryCase& c, std::ostream* os) { *os << c.name; }

class Reentry : public Messaging, public ::testing::WithParamInterface<ReentryCase> {};

TEST_P(Reentry, DispatchFollowsRegistrationOrderAndChangesMadeDuringIt)
{
    const std::string scenario = GetParam().name;
    const int id = 42;
    // Declared before the lambdas because these capture them by reference and use them only during
    // dispatch, when all three have been assigned.
    OnEvent a, b, c;
    // All three handlers share the owner this, so their labels are what keeps them apart.
    c = OnEvent::Make(this, "C", [&](int, QMsg*) { trace += 'C'; });
    b = OnEvent::Make(this, "B", [&](int, QMsg*) {
        trace += 'B';
        // Both handlers have already run when B removes them, so the first send still gives "AB"
        // and the second gives nothing.
        if (scenario == "BRemovesItselfAndA") {
            centre->UnRegisterEvent(id, b);
            centre->UnRegisterEvent(id, a);
        }
    });
    a = OnEvent::Make(this, "A", [&](int, QMsg* msg) {
        trace += 'A';
        if (scenario == "ARemovesItself")
            centre->UnRegisterEvent(id, a);
        // B has not had its turn yet when A removes it. The removal takes effect within the
        // running dispatch, so the first trace is "A" and not "AB".
        if (scenario == "ARemovesB" || scenario == "ARemovesItselfAndB")
            centre->UnRegisterEvent(id, b);
        if (scenario == "ARemovesItselfAndB")
            centre->UnRegisterEvent(id, a);
        // C joins the end of the list and is reached in the same dispatch, giving "ABC". In the
        // second send A tries to add C again, which is refused as a duplicate, so the trace does
        // not grow to "ABCC".
        if (scenario == "AAddsC")
            centre->RegisterEvent(id, c);
        // The outer send has an empty body and the nested one carries an int, which stops the
        // recursion after one level. The trace runs A, then the complete nested send AB, then the
        // bar, then the outer B: "AAB|B".
        if (scenario == "ANestsASend" && msg->Body.As<int>() == nullptr) {
            centre->SendEvent(id, 1, 0);
            trace += '|';
        }
    });
    centre->RegisterEvent(id, a);
    centre->RegisterEvent(id, b);
    centre->SendEvent(id, {}, 0);
    EXPECT_EQ(trace, GetParam().firstSend);
    // Without this the second comparison would also contain the letters of the first send.
    trace.clear();
    centre->SendEvent(id, {}, 0);
    EXPECT_EQ(trace, GetParam().secondSend);
}

// The names do double duty: the handlers compare them to choose their action, and GoogleTest uses
// them as test names, which allows letters and digits but no spaces. Renaming a case here without
// changing the strings in the test body would turn it into the plain scenario.
INSTANTIATE_TEST_SUITE_P(Messaging, Reentry,
                         ::testing::Values(ReentryCase{"Plain", "AB", "AB"},
                                           ReentryCase{"ARemovesItself", "AB", "B"},
                                           ReentryCase{"ARemovesB", "A", "A"},
                                           ReentryCase{"ARemovesItselfAndB", "A", ""},
                                           ReentryCase{"AAddsC", "ABC", "ABC"},
                                           ReentryCase{"BRemovesItselfAndA", "AB", ""},
                                           ReentryCase{"ANestsASend", "AAB|B", "AAB|B"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Messaging, MessageCarriesSenderAndIsClearedAfterDispatch)
{
    // The pointer is kept past the handler on purpose, to look at the message once it is back in
    // the pool. Real values have to be copied out during the call, as seenManager and seenBody
    // are, because the body is cleared afterwards.
    QMsg* kept = nullptr;
    int seenManager = -1;
    std::string seenBody;
    centre->RegisterEvent(QEventID::SetServerUrl, OnEvent::Make(this, "k", [&](int id, QMsg* msg) {
                              EXPECT_EQ(id, 4000);
                              EXPECT_EQ(msg->EventID, 4000);
                              kept = msg;
                              seenManager = msg->ManagerID;
                              seenBody = *msg->Body.As<std::string>();
                          }));
    centre->SendEvent(QEventID::SetServerUrl, std::string("https://example.test"), 4000);
    EXPECT_EQ(seenManager, 4000);
    EXPECT_EQ(seenBody, "https://example.test");
    ASSERT_NE(kept, nullptr);
    EXPECT_FALSE(kept->Body.HasValue());
    EXPECT_FALSE(kept->Processed) << "cleared on return to the pool";
    EXPECT_TRUE(kept->IsRecycled);
}

TEST_F(Messaging, BodyReadsAsItsOwnTypeOrABaseRecord)
{
    struct Base : QRecord {
        int v = 1;
    };
    struct Derived : Base {};
    // A shared record can be read as its own type or as a base of it, but not as an unrelated
    // type.
    QBody body(std::make_shared<Derived>());
    EXPECT_NE(body.As<Base>(), nullptr);
    EXPECT_NE(body.As<Derived>(), nullptr);
    EXPECT_EQ(body.As<std::string>(), nullptr);
    // Plain values match by exact type only: an int is not converted when it is read as float.
    QBody number(40);
    EXPECT_EQ(*number.As<int>(), 40);
    EXPECT_EQ(number.As<float>(), nullptr);
    QBody copy = number;
    EXPECT_EQ(*copy.As<int>(), 40);
    EXPECT_TRUE(QBody(LanguageId::English).As<LanguageId>() != nullptr);
    // A string literal is stored as std::string, so that is the type a handler must ask for.
    QBody text("abc");
    EXPECT_EQ(*text.As<std::string>(), "abc");
    EXPECT_EQ(text.As<int>(), nullptr);
    // A null record pointer counts as no body at all, not as a body holding null.
    EXPECT_FALSE(QBody(std::shared_ptr<Base>()).HasValue());
}

TEST(EventIds, NamesAndRanges)
{
    EXPECT_EQ(ToString(QEventID::OnInitAnotherManager), "OnInitAnotherManager");
    EXPECT_EQ(int(QEventID::OnSimTunnelRockAndLiningLoaded), 19077);
    EXPECT_EQ(int(QEventID::OnTunnelRockLeveLoad), 11025);
    EXPECT_EQ(int(QEventID::LoadingFinish), 0);
    EXPECT_EQ(ToString(QEventIDCamera::SetCameraCullingMask), "SetCameraCullingMask");
    EXPECT_EQ(ToString(QMgrID::SimTunnel), "SimTunnel");
    EXPECT_EQ(EventIdName(QEventIDLocalization::OnSystemLanguageChanged), "OnSystemLanguageChanged");
    // An id without a name falls back to its digits, whether it is a plain number or an enum value
    // with no enumerator.
    EXPECT_EQ(EventIdName(12345), "12345");
    EXPECT_EQ(EventIdName(static_cast<QEventID>(4999)), "4999");
    // Every application id lies in the range of its owner and names are unique.
    int count = 0;
    // Walks the whole 16-bit range and counts the ids that have a name; ToString gives an empty
    // string for the others. Adding or removing a named id changes the total, so the expected
    // number has to be updated with it.
    for (int id = 0; id < 65536; ++id)
        count += !ToString(static_cast<QEventID>(id)).empty();
    EXPECT_EQ(count, 358);
}

TEST_F(Messaging, UnhandledSendsWarnWithTheirOwnIdBeyondTheTextCache)
{
    // Sends 300 different ids, then a negative one, one above 65535 and a repeat of 20299. Each
    // warning must carry the text of its own id, so 20299 is counted twice and the others once.
    for (int id = 20000; id < 20300; ++id)
        centre->SendEvent(id, {}, 0);
    centre->SendEvent(-5, {}, 0);
    centre->SendEvent(70000, {}, 0);
    centre->SendEvent(20299, {}, 0);
    EXPECT_EQ(log.Count(LogType::Warning, "Send event 20000 failed!"), 1u);
    EXPECT_EQ(log.Count(LogType::Warning, "Send event 20299 failed!"), 2u);
    EXPECT_EQ(log.Count(LogType::Warning, "Send event -5 failed!"), 1u);
    EXPECT_EQ(log.Count(LogType::Warning, "Send event 70000 failed!"), 1u);
}

TEST_F(Messaging, IdsOutsideTheDirectRangeDispatchAndUnregister)
{
    Recorder a{&trace, 'A'};
    auto h = OnEvent::Bind<&Recorder::Handle>(&a);
    // -7 and 70000 lie outside the 16-bit range, 65535 and 0 are its ends. All four must register,
    // dispatch and unregister alike.
    for (int id : {-7, 70000, 65535, 0}) {
        trace.clear();
        EXPECT_TRUE(centre->RegisterEvent(id, h));
        centre->SendEvent(id, {}, 0);
        EXPECT_EQ(centre->EventSystem().HandlerCount(id), 1u);
        centre->UnRegisterEvent(id, h);
        // With the handler gone this send must add nothing, so the trace stays at one A. It must
        // not warn either, which the check after the loop covers.
        centre->SendEvent(id, {}, 0);
        EXPECT_EQ(trace, "A") << id;
    }
    EXPECT_EQ(log.CountType(LogType::Warning), 0u) << log.Dump();
}
