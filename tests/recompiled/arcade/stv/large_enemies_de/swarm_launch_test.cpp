// The swarm's launch step, straight flight and member spawner.
#include "tests/recompiled/arcade/stv/large_enemies_de/large_fixture.h"

namespace large_test {
namespace {

constexpr u32 kVelocity = 0x0603157E, kMove2 = 0x06014412, kPlace = 0x0604AC54, kDirection = 0x06031E14;
constexpr u32 kCountKind = 0x0604B006, kLaunch = 0x0603E6CC, kRandom = enemies_entry::kRandom;
const u32 kMember = enemies_test::slot(208);

// The velocity service sees the heading as it stands at the call.
std::vector<u32> g_headings;
// The block passed in starts 16 bytes into the slot, so offset 78 here is the heading at slot
// offset 94. It is copied at the call because the launch adds its jitter to that word afterwards.
void velocity_seen(SH2Context& ctx) {
    g_seen.push_back({kVelocity, ctx.r[4], 0, 0, 0, 0});
    g_headings.push_back(ld16(ctx.r[4] + 78));
    rts(ctx);
}
// The placement fills its point with (100.0, 50.0, 0) and checks its block.
void place_point(SH2Context& ctx) {
    // The last logged field is the first longword of the block on the stack, which the aimed
    // launch test compares with the marker in kMemberAimBlock.
    g_seen.push_back({kPlace, ctx.r[4], 0, 0, 0, ld32(ctx.r[15])});
    st32(ctx.r[4], 0x00640000);
    st32(ctx.r[4] + 4, 0x00320000);
    st32(ctx.r[4] + 8, 0);
    rts(ctx);
}
// Kind counts by kind from g_result (keyed by the kind).
void count_kind(SH2Context& ctx) {
    // Answers are keyed by kind rather than by address, so one routine can report a different
    // number for each of the four kinds.
    g_seen.push_back({kCountKind, ctx.r[4], ctx.r[5], ctx.r[6], 0, 0});
    ctx.r[0] = g_result[ctx.r[4]];
    rts(ctx);
}

class SwarmLaunch : public LargeTest {
  protected:
    void SetUp() override {
        LargeTest::SetUp();
        // The heading list is a global of this file, so it has to be emptied here or headings from
        // an earlier test would remain.
        g_headings.clear();
        stand_in(kVelocity, velocity_seen);
        stand_in(kMove2, step_in<kMove2>);
        stand_in(kPlace, place_point);
        stand_in(kDirection, answering<kDirection>);
        stand_in(kRandom, random_seen);
        put32(kMemberAimBlock, 0x11223344);
    }
    void launch(u32 n, u32 burst = 0) {
        put16(kMember + member::kLaunch, n);
        put16(kMember + member::kBurst, burst);
        g_seen.clear();
        call_pushed(f_0603E6CC, kMember, 0, 0, 0, {});
    }
};

// Without the burst mark the speed rises after launch number 3 and again after 6. With it, 3 gives
// 0x1000 and 4 gives 0x2000. The number is compared as signed: 0xFFFF is -1 and falls in the
// slowest group.
TEST_F(SwarmLaunch, SpeedsByBurstMarkAndLaunchNumber) {
    struct Case {
        u32 burst, n, speed;
    };
    const Case cases[] = {{0, 3, 0x0700}, {0, 4, 0x0C00}, {0, 6, 0x0C00}, {0, 7, 0x1A00}, {0, 8, 0x1A00},
                          {1, 3, 0x1000}, {1, 4, 0x2000}, {0, 0xFFFF, 0x0700}, {0, 0xFFFE, 0x0700}};
    for (const Case& c : cases) {
        launch(c.n, c.burst);
        EXPECT_EQ(get16(kMember + member::kSpeed), c.speed) << c.burst << " " << c.n;
    }
    // A negative launch number that is no multiple of 3 sets only the speed.
    launch(0xFFFE);
    // The remainder keeps the sign of the number, so -2 % 3 is -2, which is none of the cases 0, 1
    // and 2.
    EXPECT_TRUE(g_seen.empty());
}

// Launch number 0 only sets a heading: no draw, no velocity call and no move are made, and the old
// velocity and the formation heading stay.
TEST_F(SwarmLaunch, AnAimedLaunchTurnsTowardARandomPoint) {
    put32(kMember + field::kX, 0x00100000);
    put32(kMember + field::kY, 0x00200000);
    put32(kMember + field::kVelocityX, 0x1234);
    put16(kFormationHeading, 0x0042);
    g_answers = {0xFFFFFF90}; // -0x70
    for (u32 burst : {0u, 1u}) {
        // The first pass uses up the answer, so it is given again for the second.
        g_answers = {0xFFFFFF90};
        launch(0, burst);
        EXPECT_EQ(order(), (std::vector<u32>{kPlace}));
        EXPECT_EQ(g_seen[0].fifth, 0x11223344u); // the aim block on the stack
        // The placed point minus the member's position, in 16.16: 100.0 - 16.0 = 84.0 is 0x54 and
        // 50.0 - 32.0 = 18.0 is 0x12.
        EXPECT_EQ(calls_of(kDirection)[0], (Call{kDirection, 0x00540000, 0x00120000, calls_of(kDirection)[0].r6}));
        EXPECT_EQ(get16(kMember + member::kHeading), 0xFF90u);
        EXPECT_EQ(get16(kMember + member::kSpeed), burst ? 0x1000u : 0x0700u);
        EXPECT_EQ(get32(kMember + field::kVelocityX), 0x1234u);
        EXPECT_EQ(get16(kFormationHeading), 0x42u);
        // launch() empties only g_seen, and the direction call is kept in g_calls, so that log is
        // cleared by hand before the next pass.
        g_calls.clear();
    }
}

// The opener must come first, since it stores the heading that the others build on. Launch 6 keeps
// the low byte 0x37 of its draw, and 5 and 4 add 170 and 85 to it. The velocity is taken from the
// heading before jitter; the jitter is added only after the move, from a second draw.
TEST_F(SwarmLaunch, FormationLaunchesFollowTheOpenersHeading) {
    // 6 opens with H = 0x37 (jitter +1); 5 and 4 start a third of a turn off.
    g_answers = {0x12345637, 22, 0xFFFFFFEC, 0};
    launch(6);
    EXPECT_EQ(order(), (std::vector<u32>{kRandom, kVelocity, kMove2, kRandom}));
    EXPECT_EQ(get16(kFormationHeading), 0x37u);
    EXPECT_EQ(get16(kMember + member::kHeading), 0x38u); // 22 % 21 = 1
    launch(5);
    launch(4);
    EXPECT_EQ(g_headings, (std::vector<u32>{0x37, (0x37 + 170) & 0xFF, (0x37 + 85) & 0xFF}));
    // The jitter of 5 was -20: stored as a 16-bit word with no wrap to 0-255.
    EXPECT_EQ(get16(kMember + member::kHeading), (0x37 + 85) & 0xFF);

    // 8 then 7: half a turn apart, jitter by 64.
    g_headings.clear();
    // 8 stores 0xC0 and adds 65 % 64 = 1. 7 starts at (0xC0 + 128) & 255 = 0x40, and its draw of
    // -63 brings the stored heading down to 1.
    g_answers = {0xC0, 65, 0xFFFFFFC1};
    launch(8);
    EXPECT_EQ(get16(kMember + member::kHeading), 0xC1u);
    launch(7);
    EXPECT_EQ(g_headings, (std::vector<u32>{0xC0, 0x40}));
    EXPECT_EQ(get16(kMember + member::kHeading), 0x0001u); // 0x40 - 63
}

TEST_F(SwarmLaunch, TheJitterIsStoredWithoutWrap) {
    put16(kFormationHeading, 174); // (F + 85) & 255 = 3
    g_answers = {0xFFFFFFEC};                         // -20 % 21 = -20
    launch(1);
    EXPECT_EQ(g_headings, (std::vector<u32>{3}));
    // 3 - 20 = -17, kept as 0xFFEF. Only the base heading is cut to 8 bits, not the sum with the
    // jitter.
    EXPECT_EQ(get16(kMember + member::kHeading), 0xFFEFu);
}

TEST_F(SwarmLaunch, StraightFlightMovesAlongTheHeading) {
    g_seen.clear();
    // The velocity has to be worked out before the move that uses it. The two calls take different
    // pointers: the block at offset 16, then the slot itself.
    call_pushed(f_0603E8D8, kMember, 0, 0, 0, {});
    EXPECT_EQ(order(), (std::vector<u32>{kVelocity, kMove2}));
    EXPECT_EQ(g_seen[0].r4, kMember + 16);
    EXPECT_EQ(g_seen[1].r4, kMember);
}

class Spawner : public LargeTest {
  protected:
    const u32 kParent = enemies_test::slot(300);
    void SetUp() override {
        LargeTest::SetUp();
        stand_in(kCountKind, count_kind);
        stand_in(kLaunch, step_in<kLaunch>);
        // Both tables are filled at index 2, a byte offset of 2 for the kinds and 4 * 2 = 8 for
        // the handler addresses.
        put8(kMemberKindTable + 2, 0xC3);
        put32(kMemberHandlerTable + 8, 0x0603DBD8);
        put16(kParent + member::kEntryIndex, 0x0001);
        put16(kParent + member::kOffScreen, 0xFFFF);
        put16(kParent + member::kLaunch, 6);
        put16(kParent + member::kCountMark, 0x00FF);
        put32(kParent + field::kX, 0x00010000);
        put32(kParent + field::kY, 0x00020000);
        put32(kParent + field::kZ, 0x00030000);
        only_free(208, 48);
    }
    u32 spawn() {
        g_seen.clear();
        // The index is the low half of the second argument. The 1 in the high half has to be
        // dropped, or the lookups would miss the entries filled in at index 2.
        call_pushed(f_0603E414, kParent, 0x00010002, 0, 0, {});
        return ctx.r[0];
    }
};

// A crowd word of 0x0010 or a set burst mark skips the weighing, so 20 members do no harm.
// Otherwise 7 of kind 0xC1 pass and 8 are refused, and the smaller kinds weigh in too: 5 with 3, 5
// and 7 is refused, 5 with 1, 2 and 3 passes.
TEST_F(Spawner, TheCrowdLimitWeighsTheFourKinds) {
    struct Case {
        u32 crowd, burst, c1, c2, c3, c4;
        bool made, counted;
    };
    const Case cases[] = {
        {0x0010, 0, 20, 0, 0, 0, true, false}, {0x0001, 1, 20, 0, 0, 0, true, false},
        {0x0001, 0, 7, 0, 0, 0, true, true},   {0x0001, 0, 8, 0, 0, 0, false, true},
        {0x0001, 0, 5, 3, 5, 7, false, true},  {0x0001, 0, 5, 1, 2, 3, true, true},
    };
    for (const Case& c : cases) {
        SetUp();
        put16(kParent + member::kCrowd, c.crowd);
        put16(kParent + member::kBurst, c.burst);
        g_result[0xC1] = c.c1;
        g_result[0xC2] = c.c2;
        g_result[0xC3] = c.c3;
        g_result[0xC4] = c.c4;
        const u32 made = spawn();
        EXPECT_EQ(made, c.made ? enemies_test::slot(208) : 0u) << c.c1 << " " << c.c2;
        // All four kinds are counted even when the first would already exceed the limit, as with 8
        // of kind 0xC1.
        EXPECT_EQ(seen_of(kCountKind).size(), c.counted ? 4u : 0u);
        if (c.counted) { EXPECT_EQ(calls_of(enemies_entry::kDivide).size(), 1u); }
        EXPECT_EQ(seen_of(kLaunch).size(), c.made ? 1u : 0u);
        if (!c.made) { EXPECT_EQ(get8(enemies_test::slot(208)), 0u); }
    }
}

TEST_F(Spawner, TheMemberTakesTheParentsPlaceAndWords) {
    // With the first two slots of the range taken, the member has to land in the third, slot 210.
    put8(enemies_test::slot(208), 1);
    put8(enemies_test::slot(209), 1);
    const u32 m = spawn();
    ASSERT_EQ(m, enemies_test::slot(210));
    EXPECT_EQ(get8(m), 0xC3u);
    EXPECT_EQ(get32(m + 4), 0x0603DBD8u);
    EXPECT_EQ(get16(m + member::kEntryIndex), 1u);
    EXPECT_EQ(get16(m + member::kOffScreen), 0xFFFFu);
    EXPECT_EQ(get16(m + member::kLaunch), 6u);
    EXPECT_EQ(get16(m + member::kCountMark), 0xFFu);
    EXPECT_EQ(get32(m + field::kZ), 0x00030000u);
    EXPECT_EQ(seen_of(kLaunch)[0].r4, m);
    // A full range: 0 and nothing written.
    only_free(0, 0);
    // The parent's words are copied only once a slot is found, and the launch step is not reached
    // without one.
    EXPECT_EQ(spawn(), 0u);
    EXPECT_TRUE(seen_of(kLaunch).empty());
}

} // namespace
} // namespace large_test
