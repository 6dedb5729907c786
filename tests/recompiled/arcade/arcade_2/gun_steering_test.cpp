// The opening gun enemy's steering step: the movement kinds' depth approach
// and orbit, the web lock's switch to pursuit, the pursuit's three turns and
// its end, the count state, and the escape's random draws.
#include "tests/recompiled/arcade/arcade_2/parts_fixture.h"

namespace {
using namespace arcade_2_test;

// Address of the routine's local long, 40 bytes below the stack pointer at entry. The pursuit
// passes it to the range test as the place for the distance.
constexpr u32 kFrame = kStack - 36 - 4;
inline u32 g_distance = 0;
// Answers in two ways, as the caller expects: the distance is written through r6 and the verdict
// returned in r0. SetUp does not reset g_distance, so a case that depends on it sets it first.
void distance_stand_in(SH2Context& ctx) {
    g_calls.push_back({kRangeDistance, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7]});
    put32(ctx.r[6], g_distance);
    ctx.r[0] = g_answers[kRangeDistance];
    rts(ctx);
}

class GunSteering : public PartsTest {
  protected:
    void SetUp() override {
        PartsTest::SetUp();
        stand_in(kRangeDistance, distance_stand_in);
        put8(kPart + 2, 1);
        put32(kPart + 0x34, 0x00100000);
        put32(kPart + 0x38, 0xFFE00000);
        put16(kPart + 0x58, 0x0200);
        put16(kPart + 0x5E, 0x1000);
        put16(kPart + 0x78, 0xFFFF);
        // Level 3 is why the tests fill tables of longs at +12 and tables of words at +6.
        put32(kProgress, 0x60); // level 3
    }
    void call() { PartsTest::call(p_arcade_2::f_060E64D2); }
};

TEST_F(GunSteering, the_movement_kind_steps_the_depth_and_kind_4_orbits_the_axis_first) {
    const struct {
        u32 kind;
        std::vector<u32> calls;
    } cases[] = {
        {0, {kStepLong}}, {3, {kStepLong}}, {6, {kStepLong}},
        {4, {kToward, kTurn, kHeadingVelocity, kStepLong}}, {7, {}}, {0xFF, {}},
    };
    for (const auto& c : cases) {
        // Each case starts from fresh memory and an empty call list, since the step changes both.
        SetUp();
        put16(kPart + 0x74, c.kind);
        g_answers[kToward] = 0xFFFFFFF0;
        g_answers[kTurn] = 0x1234;
        call();
        EXPECT_EQ(order(), c.calls) << c.kind;
        if (!c.calls.empty()) {
            // The arguments are the address of the depth, 0 and 1.5 in 16.16 fixed point.
            EXPECT_EQ(the(kStepLong), (Call{kStepLong, kPart + 0x3C, 0, 0x18000, the(kStepLong).r7})) << c.kind;
        }
        if (c.kind == 4) {
            // Both coordinates are negated, which gives the vector from the part back to the axis.
            EXPECT_EQ(the(kToward), (Call{kToward, 0xFFF00000, 0x00200000, the(kToward).r6, the(kToward).r7}));
            // The answer 0xFFFFFFF0 is -16, so the target is 0x3400 - 0x1000 = 0x2400.
            EXPECT_EQ(the(kTurn), (Call{kTurn, 0x1000, 0x2400, 0x300, the(kTurn).r7}))
                << "0x3400 plus the signed direction shifted left by 8";
            // The turn's answer becomes the heading, and 0x200 is the speed set up at +0x58.
            EXPECT_EQ(the(kHeadingVelocity), (Call{kHeadingVelocity, kPart + 0x40, 0x1234, 0x200, the(kHeadingVelocity).r7}));
        }
        TearDown();
    }
}

TEST_F(GunSteering, a_web_lock_replaces_the_whole_state_word_with_pursuit) {
    put16(kPart + 0x74, 0x0404);
    g_answers[kWebLock] = 0xFFFFFFFF;
    call();
    EXPECT_EQ(order().front(), kWebLock);
    EXPECT_EQ(count(kToward), 0u) << "the kind is 0 now";
    EXPECT_EQ(count(kRangeDistance), 1u) << "the pursuit runs in the same frame";
    EXPECT_EQ(get16(kPart + 0x70) & 0x8000, 0x8000u) << "the counter was 0";

    SetUp();
    put16(kPart + 0x74, 0x0404);
    // Only the all-ones answer above counts as a lock; a plain 1 leaves kind and state as they
    // were.
    g_answers[kWebLock] = 1;
    call();
    EXPECT_EQ(get16(kPart + 0x74), 0x0404u);
}

// With a start speed of 0x200, the pursuit asks the limiter for 0x210 capped at 0x400. That 0x210
// is also the turn limit, except when the target is too close: then the part turns to the opposite
// of the aim with the wider limit 0x600.
TEST_F(GunSteering, the_pursuit_turns_wide_close_or_away_by_the_range_test) {
    const u32 range = 0x00400000; // 64.0; three quarters 48.0
    const struct {
        const char* why;
        u32 answer, distance;
        u32 target, limit;
    } cases[] = {
        {"out of range", 1, 0, 0x2000u - 0x3000u, 0x210},
        {"closer than three quarters", 0, 0x002FFFFF, 0x2000u + 0xFFFF8000u, 0x600},
        {"at three quarters", 0, 0x00300000, 0x2000u - 0x4000u, 0x210},
    };
    for (const auto& c : cases) {
        SetUp();
        put16(kPart + 0x74, 0x4000);
        // The close test is strict: three quarters of this range is 0x00300000, so 0x002FFFFF
        // turns away while 0x00300000 itself still takes the ordinary turn.
        put32(0x060EF618 + 12, range);
        g_answers[kRangeDistance] = c.answer;
        g_distance = c.distance;
        g_aims = {0x2000};
        call();
        EXPECT_EQ(the(kRangeDistance), (Call{kRangeDistance, kPart + 0x10, range, kFrame, 0})) << c.why;
        EXPECT_EQ(the(kLimit), (Call{kLimit, 0x210, 0x400, the(kLimit).r6, the(kLimit).r7})) << c.why;
        EXPECT_EQ(the(kTurn), (Call{kTurn, 0x1000, c.target, c.limit, the(kTurn).r7})) << c.why;
        TearDown();
    }
}

TEST_F(GunSteering, a_pursuit_past_its_time_stores_the_trigger_range_and_escapes_unless_bit_10_counts) {
    const struct {
        u32 counter, extra, state_after;
        bool ended;
    } cases[] = {
        {9, 2, 0x4000, false},  // 10 is not past 8 + 2
        {10, 2, 0xC000, true},  // 11 is
        {0x40A, 2, 0x4001, true},
    };
    for (const auto& c : cases) {
        SetUp();
        put16(kPart + 0x74, 0x4000);
        put16(kPart + 0x7A, c.counter);
        put16(kPart + 0x72, c.extra);
        // The time limit is this table word plus the extra at +0x72. Raising it by 0x400 for the
        // last row leaves 0x40A + 1 just one past 0x408 + 2, as in the row before.
        put16(0x060EF638 + 6, c.counter >= 0x400 ? 0x400 + 8 : 8);
        put32(0x060EF648 + 12, 0x00ABCDEF);
        put16(kPart + 0x58, 0x0100);
        call();
        EXPECT_EQ(get16(kPart + 0x7A), c.counter + 1);
        EXPECT_EQ(get16(kPart + 0x74), c.state_after) << c.counter;
        // The trigger range is copied from its table only when the pursuit ends, so an unfinished
        // one leaves 0 here.
        EXPECT_EQ(get32(kPart + 0x4C), c.ended ? 0x00ABCDEFu : 0u) << c.counter;
        // Kind 0 alone makes one such step, as the first test shows, so the second belongs to the
        // pursuit.
        EXPECT_EQ(count(kStepLong), 2u) << "a speed above 0x80 steps toward the target depth";
        TearDown();
    }
}

// In phase 2 the state word is left alone. In phase 1 the count goes from 0x8007 to 0x8008 and the
// phase moves on to 3 in the same call.
TEST_F(GunSteering, the_count_state_waits_in_phase_2) {
    for (u32 phase : {2u, 1u}) {
        SetUp();
        put8(kPart + 2, phase);
        put16(kPart + 0x74, 0x8007);
        call();
        EXPECT_EQ(get16(kPart + 0x74), phase == 2 ? 0x8007u : 0x8008u);
        EXPECT_EQ(get8(kPart + 2), phase == 2 ? 2u : 3u);
        TearDown();
    }
}

// The first draw's low bit decides whether there is a third draw at all, and the third must be
// strictly above 0xF0000000 to fetch a second aim. The number stored at +0x72 (0, 1 or 2) goes
// with the angle 0x6000, 0x4000 or 0x5000.
TEST_F(GunSteering, the_escape_draws_its_numbers_in_order_and_re_aims_only_on_a_high_third_draw) {
    const struct {
        const char* why;
        std::vector<u32> randoms;
        u32 extra_after, aim_after, target;
        size_t aims;
    } cases[] = {
        {"even first draw", {0x10, 0x00350000}, 0, 0x2000, 0u - 0x6000u, 1},
        {"odd, third not above 0xF0000000", {0x11, 0x00350000, 0xF0000000}, 1, 0x2000, 0u - 0x4000u, 1},
        {"odd, third above", {0x11, 0x00350000, 0xF0000001}, 2, 0x3000, 0u - 0x5000u, 2},
    };
    for (const auto& c : cases) {
        SetUp();
        put16(kPart + 0x74, 0xC000);
        g_randoms = std::deque<u32>(c.randoms.begin(), c.randoms.end());
        g_aims = {0x2000, 0x3000};
        call();
        EXPECT_EQ(count(kRandom), c.randoms.size()) << c.why;
        EXPECT_EQ(count(kAim), c.aims) << c.why;
        EXPECT_EQ(get16(kPart + 0x72), c.extra_after) << c.why;
        EXPECT_EQ(get16(kPart + 0x80), c.aim_after) << c.why;
        // The second draw, 0x00350000, raised by 0x00400000.
        EXPECT_EQ(get32(kPart + 0x54), 0x00750000u) << c.why;
        EXPECT_EQ(get16(kPart + 0x74), 0xC001u) << c.why;
        EXPECT_EQ(get8(kPart + 2), 3u) << c.why;
        // The start is the first aim turned by half a circle, 0x2000 + 0x8000 = 0xA000,
        // sign-extended. It stays the same in the last row, where the stored aim has already
        // become 0x3000.
        EXPECT_EQ(the(kTurn), (Call{kTurn, 0xFFFFA000, c.target, 0x1000, the(kTurn).r7}))
            << c.why << ": from straight away, toward the side times the angle";
        TearDown();
    }
}

} // namespace
