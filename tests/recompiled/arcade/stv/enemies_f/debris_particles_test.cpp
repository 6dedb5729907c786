// The debris piece (set-up draws and fields, the hit delay, the burst after
// a hit or on a solid cell, out of sight) and the two particles (start,
// flight and arrival of the converging one; start sides, outward flight,
// drift and return of the scattering one).
#include "tests/recompiled/arcade/stv/enemies_f/parts_fixture.h"

namespace kit_test {
namespace {

constexpr u32 kRandom = 0x06058176, kVelocity3 = 0x0603162C, kSteps = 0x06014E84, kProject = 0x0600BEF8;
constexpr u32 kSlowX = 0x06014FFA, kSlowY = 0x0601502E, kMove = 0x06014380, kHitTest = 0x0602535C;
constexpr u32 kBackground = 0x06026BD0, kPhaseStep = 0x0602E5AE, kDraw = 0x0600DBAE, kSpawnAt = 0x0602EC96;
constexpr u32 kDirection = 0x06031E14;
const u32 kBurst = enemies_test::slot(340);

// The spawn-at-a-point call with its four stacked longs.
inline std::vector<u32> g_stacked;
// The four longs are read from r15 upward before returning. The vector is emptied first, so it
// holds the arguments of the latest call only.
void spawn_at_stand_in(SH2Context& ctx) {
    log_call(kSpawnAt, ctx);
    g_stacked.clear();
    for (u32 i = 0; i < 4; i++)
        g_stacked.push_back(ld32(ctx.r[15] + 4 * i));
    ctx.r[0] = next_answer();
    rts(ctx);
}

class Debris : public PartsTest {
  protected:
    void SetUp() override {
        PartsTest::SetUp();
        for (auto [target, fn] :
             std::initializer_list<std::pair<u32, SH2Fn>>{{kRandom, per_target<kRandom>},
                                                          {kVelocity3, per_target<kVelocity3>},
                                                          {kSteps, per_target<kSteps>},
                                                          {kProject, per_target<kProject>},
                                                          {kSlowX, per_target<kSlowX>},
                                                          {kSlowY, per_target<kSlowY>},
                                                          {kHitTest, per_target<kHitTest>},
                                                          {kBackground, per_target<kBackground>},
                                                          {kOutOfView, per_target<kOutOfView>},
                                                          {kPhaseStep, per_target<kPhaseStep>},
                                                          {kDraw, per_target<kDraw>}})
            stand_in(target, fn);
        // This one draws from the shared g_answers instead; its answer is the burst's slot, or 0
        // for none.
        stand_in(kSpawnAt, spawn_at_stand_in);
        // Each word equals its own index, so the pattern computed from the table shows which entry
        // was read.
        put_words(0x06068B9C, {0, 1, 2, 3, 4, 5, 6, 7});
        factors(0xAB, 2, 3);
    }
    void set_up() {
        put8(kPart + part::kPhase, 0);
        // The order matters, as each draw feeds a different field. The second one, 0x1234ABCD,
        // becomes the heading 0xAB00: only its low word is used, with the low byte cleared.
        g_by_target[kRandom] = {0xFFFFFFFF, 0x1234ABCD, 0x7F, 0x3, 0xFF};
        // For the background test 0xFFFFFFFF means no solid cell, and 0 means a solid one.
        g_by_target[kBackground] = {0xFFFFFFFF};
        g_by_target[kPhaseStep] = {2};
        frame();
    }
    void frame() {
        g_calls.clear();
        run_kit(f_06043002, kPart);
    }
};

TEST_F(Debris, SetUpDrawsAndFirstStep) {
    put32(kPart + part::kVelocityZ, 0x00010000);
    set_up();
    EXPECT_EQ(get8(kPart), 0xD0u);
    EXPECT_EQ(get8(kPart + part::kPhase), 1u);
    EXPECT_EQ(calls_of(kRandom).size(), 5u);
    EXPECT_EQ(get16(kPart + part::kSpeed), 0x5FFu);
    EXPECT_EQ(get16(kPart + part::kHeading), 0xAB00u);
    EXPECT_EQ(get16(kPart + part::kAngle), 64u);
    EXPECT_EQ(get16(kPart + 114), 3u);
    EXPECT_EQ(get16(kPart + 122), 0x49u);
    // The delay is 16 when set. While it is not 0 the hit test is skipped, which is why no such
    // call is expected below.
    EXPECT_EQ(get16(kPart + 126), 15u); // counted down in the set-up call
    EXPECT_EQ(get8(kPart + part::kHitMask), 2u);
    EXPECT_EQ(get16(kPart + part::kHitShape), 1u);
    EXPECT_EQ(get8(kPart + part::kSize), 4u);
    // The planar velocity at speed + 0x100 replaces the 3D one's x and y.
    EXPECT_EQ(get32(kPart + part::kVelocityX), 2u * 0x6FF);
    // The factor is applied with its sign turned: −3 × (0x5FF + 0x100).
    EXPECT_EQ(get32(kPart + part::kVelocityY), u32(-3 * 0x6FF));
    // One step takes 0x1F5C off the z velocity.
    EXPECT_EQ(get32(kPart + part::kVelocityZ), 0x00010000u - 0x1F5C);
    ASSERT_EQ(calls_of(kSteps).size(), 1u);
    EXPECT_EQ(calls_of(kSteps)[0].r5, 90u);
    EXPECT_TRUE(calls_of(kHitTest).empty());
    // 2 is the table word for the phase step's answer, 3 the value drawn into offset 114, which
    // selects a group of 8 patterns, and 101 the base: 127 in all.
    EXPECT_EQ(get16(kPart + part::kPattern), 2u + 8 * 3 + 101);
    EXPECT_EQ(calls_of(kDraw).size(), 1u);
}

TEST_F(Debris, HitBackgroundAndSight) {
    // Set-up runs once and leaves phase 1. The rows below restore only the fields that a step
    // changes or that the checks depend on.
    set_up();
    // The checks run in the order hit, background, sight. A hit skips the background test, and
    // leaving sight frees the piece without a burst.
    struct Case {
        u32 z, hit, background, out_of_view, child;
        size_t hit_calls, background_calls;
        bool burst;
        u32 child_word;
    } cases[] = {
        {0x00300000, 1, 0, 0, kBurst, 1, 0, true, 0},          // a hit wins over the background
        {0xFFD00000, 1, 0xFFFFFFFF, 0, kBurst, 1, 0, true, 0}, // |z| counts
        {0x00200000, 1, 0, 0, kBurst, 0, 1, true, 0x100},      // not hittable at 2.0
        {0x00300000, 2, 0, 0, kBurst, 1, 1, true, 0x100},      // only exactly 1 is a hit
        {0x00300000, 0, 0xFFFFFFFF, 1, kBurst, 1, 1, false, 0},
        {0x00300000, 1, 0, 0, 0, 1, 0, true, 0}, // no free slot: freed only
    };
    for (const Case& c : cases) {
        put8(kPart, 0xD0);
        // The delay has to be over, or the hit test would not be reached.
        put16(kPart + 126, 0);
        put32(kPart + part::kZ, c.z);
        // 0x1F5C less the step's own 0x1F5C leaves a z velocity of 0.
        put32(kPart + part::kVelocityZ, 0x1F5C);
        put16(kPart + part::kHeading, 0x2000);
        // A marker in the burst's slot: when no slot is free it must still be there, which shows
        // that nothing was written.
        put16(kBurst + part::kSpeed, 0xBEEF);
        g_by_target[kHitTest] = {c.hit};
        g_by_target[kBackground] = {c.background};
        g_by_target[kOutOfView] = {c.out_of_view};
        g_by_target[kRandom] = {0x3};
        g_answers = {c.child};
        frame();
        EXPECT_EQ(get8(kPart), 0u) << std::hex << c.z << " " << c.hit;
        EXPECT_EQ(calls_of(kHitTest).size(), c.hit_calls) << std::hex << c.z << " " << c.hit;
        EXPECT_EQ(calls_of(kBackground).size(), c.background_calls);
        EXPECT_EQ(calls_of(kSpawnAt).size(), c.burst ? 1u : 0u);
        EXPECT_TRUE(calls_of(kDraw).empty());
        if (!c.burst) continue;
        EXPECT_EQ(calls_of(kSpawnAt)[0].r4, 0x0602B954u);
        // The first long is the heading turned by half a circle and sign-extended: 0x2000 + 0x8000
        // = 0xA000, passed as 0xFFFFA000. The last one equals the angle the piece got at set-up.
        EXPECT_EQ(g_stacked, (std::vector<u32>{0xFFFFA000, 1, 0x140, 64}));
        // The word tells the causes apart: 0 after a hit, 0x100 on a solid cell.
        EXPECT_EQ(get16(kBurst + part::kSpeed), c.child != 0 ? c.child_word : 0xBEEF);
    }
    // A piece that is neither hit nor on a solid cell, in sight: drawn.
    put8(kPart, 0xD0);
    // The state byte must be set again first, since the last row freed the piece.
    g_by_target[kHitTest] = {0};
    g_by_target[kBackground] = {0xFFFFFFFF};
    frame();
    EXPECT_EQ(calls_of(kDraw).size(), 1u);
}

class Particles : public PartsTest {
  protected:
    void SetUp() override {
        PartsTest::SetUp();
        stand_in(kRandom, per_target<kRandom>);
        stand_in(kDirection, per_target<kDirection>);
        stand_in(kDraw, per_target<kDraw>);
    }
};

TEST_F(Particles, ConvergingStartFlightArrival) {
    constexpr u32 kTarget = kValue;
    put8(kRecord, 1);
    // The start angle is this heading plus the first draw modulo the spread: 0x0E00 + 0x1234 =
    // 0x2034, which picks the factors at 0x20.
    put16(kRecord + rec::kHeading, 0x0E00);
    put32(kRecord + rec::kVelocityZ, 0x77);
    factors(0x20, 10, 20);
    // The second draw gives the depth angle: 0x3C05 modulo 0x3C00 is 5, whose high byte is 0.
    factors(0, 7, 9);
    factors(0x40, 100, 0);
    g_by_target[kRandom] = {0x1234, 0x3C05};
    // The direction toward the target, 0x40, picks the factors for the velocity.
    g_by_target[kDirection] = {0x40};
    EXPECT_EQ(run_kit(f_060448E0, kRecord, kTarget, 0x10200, 0x4000, {0x3C00}), 0u);
    EXPECT_EQ(get8(kRecord), 2u);
    EXPECT_EQ(get32(kRecord + rec::kX), 10u * 0x4000);
    EXPECT_EQ(get32(kRecord + rec::kY), u32(-20 * 0x4000));
    EXPECT_EQ(get32(kRecord + rec::kZ), 7u * 0x4000); // the depth offset's x component
    // Only the low word of the speed 0x10200 is used, so the factor 100 is multiplied by 0x200.
    EXPECT_EQ(get32(kRecord + rec::kVelocityX), 100u * 0x200);
    // The 0x77 left from before must be cleared at the start.
    EXPECT_EQ(get32(kRecord + rec::kVelocityZ), 0u);
    EXPECT_EQ(calls_of(kRandom).size(), 2u);
    EXPECT_TRUE(calls_of(kDraw).empty());

    // A spread of 0: both remainders give 0 and the error word is set.
    put8(kRecord, 1);
    g_by_target[kRandom] = {0x1234, 0x3C05};
    EXPECT_EQ(run_kit(f_060448E0, kRecord, kTarget, 0x200, 0x4000, {0}), 0u);
    EXPECT_EQ(get32(p_stv::kRuntimeErrorWord), 0x44Eu);

    // Flying: x within 1.0 stops; y moves; z follows within its step.
    put32(kRecord + rec::kX, 0x00008000);
    put32(kRecord + rec::kY, 0x00100000);
    put32(kRecord + rec::kZ, 0x00001000);
    put32(kRecord + rec::kVelocityX, 0xFFFF0000);
    put32(kRecord + rec::kVelocityY, 0xFFFF8000);
    // z is 0x1000 short of the target, less than one step, so it lands exactly on 0x2000 instead
    // of passing it.
    put32(kTarget + 8, 0x00002000);
    EXPECT_EQ(run_kit(f_060448E0, kRecord, kTarget, 0x200, 0x4000, {0x3C00}), 1u);
    EXPECT_EQ(get32(kRecord + rec::kVelocityX), 0u);
    EXPECT_EQ(get32(kRecord + rec::kX), 0x00008000u);
    EXPECT_EQ(get32(kRecord + rec::kY), 0x000F8000u);
    EXPECT_EQ(get32(kRecord + rec::kZ), 0x00002000u);
    EXPECT_EQ(calls_of(kDraw).size(), 1u);
    // Arrived once both are stopped: state 1 again, not moved, not drawn.
    put32(kRecord + rec::kVelocityY, 0);
    g_calls.clear();
    // The result reports the course of the flight: 0 on the start call, 1 while flying, 2 on
    // arrival. State 1 makes the next call start the particle afresh.
    EXPECT_EQ(run_kit(f_060448E0, kRecord, kTarget, 0x200, 0x4000, {0x3C00}), 2u);
    EXPECT_EQ(get8(kRecord), 1u);
    EXPECT_TRUE(calls_of(kDraw).empty());
}

TEST_F(Particles, ScatteringStartSides) {
    // With heading 0 the factors at 0 point along it, on y, while those at 0x40 and 0xC0 point to
    // the two sides, on x. Units of 1 and −1 make the distances readable in the results.
    factors(0x40, 1, 0);
    factors(0xC0, -1, 0);
    factors(0, 0, 1);
    // In the first two rows the first draw, 3, is the distance along the side, 3 × 256, and bit 3
    // of the second draw picks the side. In the last two the start is 9 × 256 out, and the draw 7
    // is reduced by the limit 5 to 2, giving y = −0x200. Those rows begin in state 3 and skip the
    // outward flight.
    struct Case {
        std::initializer_list<u32> draws;
        u32 state, mode, x, y, frames;
        size_t draw_count;
    } cases[] = {
        {{3, 0x0F, 5, 3}, 2, 0, 0x300, 0, 18, 4},               // k = 3 to the + side
        {{3, 0x07, 1, 3}, 2, 2, u32(-0x300), 0, 18, 4},         // - side, then no turning
        {{9, 7, 0x0F, 5, 0}, 3, 0, 0x900, u32(-0x200), 15, 5},  // k = 0: along, then 9 out
        {{14, 7, 0x0F, 5, 0}, 3, 0, 0x900, u32(-0x200), 15, 5}, // k = 5
    };
    for (const Case& c : cases) {
        put8(kRecord, 1);
        put32(kRecord + rec::kX, 0);
        put32(kRecord + rec::kY, 0);
        put16(kRecord + rec::kHeading, 0);
        // Values left from an earlier flight in the distance and the deviation; the start has to
        // clear both, which the combined check below confirms.
        put32(kRecord + 68, 9);
        put16(kRecord + 76, 9);
        g_by_target[kRandom] = c.draws;
        g_calls.clear();
        EXPECT_EQ(run_kit(f_060449BE, kRecord, 0x170, 9, 5), 0u);
        EXPECT_EQ(get8(kRecord), c.state) << *c.draws.begin();
        EXPECT_EQ(get16(kRecord + 74), c.mode) << *c.draws.begin();
        EXPECT_EQ(get32(kRecord + rec::kX), c.x) << *c.draws.begin();
        EXPECT_EQ(get32(kRecord + rec::kY), c.y) << *c.draws.begin();
        // The drift lasts 15 frames plus the last draw: 15 + 3 = 18 or 15 + 0 = 15.
        EXPECT_EQ(get8(kRecord + 2), c.frames);
        EXPECT_EQ(calls_of(kRandom).size(), c.draw_count);
        EXPECT_EQ(get32(kRecord + rec::kVelocityY), u32(-0x170));
        EXPECT_EQ(get16(kRecord + 72), 0x170u);
        EXPECT_EQ(get32(kRecord + 68) | get16(kRecord + 76), 0u);
        EXPECT_EQ(listed(), 0u);
    }
}

TEST_F(Particles, ScatteringFlightDriftAndReturn) {
    factors(0, 0, 1);
    put16(kRecord + 4, 1); // a pattern, so appends show
    // Outward flight: reaching exactly D × 256 stays, one more switches.
    put8(kRecord, 2);
    // Each frame adds the speed 0x170 to the distance flown. From 0x390 it reaches 0x500 = 5 ×
    // 256, which is not yet past the limit; one more makes 0x501 and starts the drift.
    put32(kRecord + 68, 0x500 - 0x170);
    EXPECT_EQ(run_kit(f_060449BE, kRecord, 0x170, 9, 5), 1u);
    EXPECT_EQ(get8(kRecord), 2u);
    put32(kRecord + 68, 0x500 - 0x170 + 1);
    run_kit(f_060449BE, kRecord, 0x170, 9, 5);
    EXPECT_EQ(get8(kRecord), 3u);
    // Both frames were queued for drawing, the one that switches state included.
    EXPECT_EQ(listed(), 2u);

    // Drift: turns, speed limits, and the draws per mode.
    struct Case {
        // A small first draw turns one way and a large one the other, with modes 0 and 1 mirrored.
        // The last draw changes the speed by 8: 3 slows down, 12 speeds up, held between 8 and
        // 0x170. So 0x100 becomes 0x0F8 or 0x108.
        u16 mode, speed;
        std::initializer_list<u32> draws;
        u16 deviation, speed_after;
    } cases[] = {
        {0, 0x100, {3, 0x7FF, 3}, 0x07FF, 0x0F8},
        {0, 8, {12, 0x10, 3}, 0xFFF0, 8},         // turned back; no slower than 8
        {1, 0x170, {3, 0x10, 12}, 0xFFF0, 0x170}, // no faster than S
        {1, 0x100, {12, 0x10, 12}, 0x0010, 0x108},
        {2, 0x100, {12}, 0, 0x108}, // no turn draws
    };
    for (const Case& c : cases) {
        put8(kRecord, 3);
        put8(kRecord + 2, 5);
        put16(kRecord + 74, c.mode);
        put16(kRecord + 72, c.speed);
        // The turn is added to the deviation, so it must start from 0 for each row: turning back
        // by 0x10 then reads 0xFFF0.
        put16(kRecord + 76, 0);
        g_by_target[kRandom] = c.draws;
        g_calls.clear();
        run_kit(f_060449BE, kRecord, 0x170, 9, 5);
        EXPECT_EQ(get16(kRecord + 76), c.deviation) << c.mode << " " << c.speed;
        EXPECT_EQ(get16(kRecord + 72), c.speed_after) << c.mode << " " << c.speed;
        EXPECT_EQ(calls_of(kRandom).size(), c.draws.size());
        EXPECT_EQ(get8(kRecord + 2), 4u);
    }
    // The last drift frame: back home, state 1, result 2, not drawn.
    put32(kRecord + 60, 0x1111);
    // The home position is kept at offsets 60 and 64, and the particle is put back there when the
    // count at offset 2 runs out.
    put32(kRecord + 64, 0x2222);
    put8(kRecord + 2, 1);
    put16(kRecord + 74, 0);
    g_by_target[kRandom] = {3, 0x20};
    const u32 before = listed();
    EXPECT_EQ(run_kit(f_060449BE, kRecord, 0x170, 9, 5), 2u);
    EXPECT_EQ(get32(kRecord + rec::kX), 0x1111u);
    EXPECT_EQ(get32(kRecord + rec::kY), 0x2222u);
    EXPECT_EQ(get8(kRecord), 1u);
    // The turn is still applied in the last frame, although the particle has already gone home.
    EXPECT_EQ(get16(kRecord + 76), 0x20u);
    EXPECT_EQ(listed(), before);
    // Other states: the byte comes back and nothing changes.
    for (u32 state : {0u, 4u, 0xFFu}) {
        put8(kRecord, state);
        g_calls.clear();
        EXPECT_EQ(run_kit(f_060449BE, kRecord, 0x170, 9, 5), state);
        EXPECT_TRUE(g_calls.empty());
    }
}

} // namespace
} // namespace kit_test
