// The shot-down enemy's ground step: walking limits, the walk animation's
// skipped patterns, take-off odds and the landing.
#include <deque>

#include "tests/recompiled/saturn/stg_c/stg_c_fixture.h"

namespace stg_c_test {
namespace {

constexpr u32 kSettleY = 0x06016FDE, kSettleX = 0x06016FAA, kLaunch = 0x06044816, kBurst = 0x0602B58E;
constexpr u32 kPlace = 0x060156D8, kRandom = 0x0605B91E;
constexpr u32 kBurstRecord = 0x060E7EE0;
constexpr u32 kView = 0x060C5534, kViewEntry = 0x060C970C + 0x140;
// These halfwords and the pattern belong to the slot, so they carry over from one step to the next
// unless a test rewrites them.
constexpr u32 kFlags = kSlot + 112, kTimer = kSlot + 114, kPhase = kSlot + 126, kPattern = kSlot + 20;

// The draws a test has scripted, first one served first. The static outlives a test, which is why
// SetUp empties it.
std::deque<u32>& draws() {
    static std::deque<u32> d;
    return d;
}
// With nothing scripted it answers 0xFFFFFFFF, which the odds reject, so a test that sets no draws
// never takes off by chance. The zeros keep leftover register values out of the log.
void drawn(SH2Context& c) {
    log().push_back({kRandom, 0, 0, 0, 0, 0});
    c.r[0] = draws().empty() ? 0xFFFFFFFF : draws().front();
    if (!draws().empty()) draws().pop_front();
    rts(c);
}
// What the spawner saw of the record copy it was handed.
void burst(SH2Context& c) {
    // The record's address is logged relative to the stack pointer, so 0 means that the copy lies
    // right at the stack top. The long at offset 24 is read now, while the routine's frame still
    // exists.
    log().push_back({kBurst, c.r[4], c.r[5] - c.r[15], c.r[6], c.r[7], get32(c.r[5] + 24)});
    rts(c);
}

class WalkHopTest : public StgCTest {
  protected:
    void SetUp() override {
        StgCTest::SetUp();
        draws().clear();
        stand_in(kSettleY, recorder<kSettleY>);
        stand_in(kSettleX, recorder<kSettleX>);
        stand_in(kLaunch, recorder<kLaunch>);
        stand_in(kPlace, recorder<kPlace>);
        stand_in(kBurst, burst);
        stand_in(kRandom, drawn);
        // Nine longs with different values, so a long found elsewhere tells its place in the
        // record: index 6 is 0x07070707.
        for (u32 i = 0; i < 9; i++)
            put32(kBurstRecord + 4 * i, 0x01010101 * (i + 1));
        put32(kView, kViewEntry);
    }
    // Runs one frame. Only the flags and the screen x are written, so the timer, velocity and
    // phase must be reset by the caller where a row depends on them.
    void step(u32 flags, i16 screen_x) {
        log().clear();
        put16(kFlags, flags);
        put16(kSlot + 28, u16(screen_x));
        run(p_stg_c::f_060E5882);
    }
};

// Bit 0x0010 picks the direction: set, the velocity is 0x1999 (about 0.1) and the limit is x =
// 100; clear, it is -0x1999 and the limit is -100. Reaching the limit sets the timer to 1 and
// leaves velocity and pattern alone. With 0x2000 set neither limit counts, and with 0x0110 at x =
// 99 the pattern advances but no velocity is set.
TEST_F(WalkHopTest, walking_limits_and_the_x_step) {
    struct Case {
        u32 flags;
        i16 x;
        u32 timer, velocity, pattern;
    } const cases[] = {
        {0x0010, 100, 1, 0, 0},           {0x0010, 99, 0, 0x1999, 38}, {0x0000, -100, 1, 0, 0},
        {0x0000, -99, 0, 0xFFFFE667, 34}, {0x0110, 100, 1, 0, 0},      {0x2010, 100, 0, 0, 0},
        {0x2000, -300, 0, 0, 0},          {0x0110, 99, 0, 0, 4},       {0x1000, 0, 0, 0xFFFFE667, 26},
        {0x0001, 0, 0, 0xFFFFE667, 26},   {0x8010, 0, 0, 0x1999, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.flags << " " << std::dec << c.x);
        put16(kTimer, 0);
        put32(kSlot + 64, 0);
        put16(kPattern, 0);
        put16(kPhase, 0);
        step(c.flags, c.x);
        EXPECT_EQ(get16(kTimer), c.timer);
        EXPECT_EQ(get32(kSlot + 64), c.velocity);
        EXPECT_EQ(get16(kPattern), c.pattern);
    }
}

// Going forward, 15 is followed by 20 and 20 by 23, and 31 wraps to 3. The 27 steps are enough to
// pass that wrap and see the cycle begin again.
TEST_F(WalkHopTest, walk_animation_skips_two_patterns_each_way) {
    put16(kPhase, 0);
    std::vector<u32> forward;
    for (int i = 0; i < 27; i++) {
        step(0x1010, 0);
        forward.push_back(get16(kPattern));
    }
    std::vector<u32> expected;
    for (u32 p = 4; p <= 15; p++)
        expected.push_back(p);
    expected.push_back(20);
    for (u32 p = 23; p <= 31; p++)
        expected.push_back(p);
    for (u32 p = 3; p <= 7; p++)
        expected.push_back(p);
    EXPECT_EQ(forward, expected);

    // Only the phase is reset; the pattern still holds 7 from the forward walk. That the next
    // pattern is 26 shows that the place in the cycle is kept in the phase.
    put16(kPhase, 0);
    std::vector<u32> backward;
    for (int i = 0; i < 25; i++) {
        step(0x1000, 0);
        backward.push_back(get16(kPattern));
    }
    expected.clear();
    for (u32 p = 26; p >= 20; p--)
        expected.push_back(p);
    // Backward is not the forward list reversed: 20 drops to 15, then 16 follows and the count
    // runs down to 3 before wrapping to 26.
    expected.push_back(15);
    for (u32 p = 16; p >= 3; p--)
        expected.push_back(p);
    expected.push_back(26);
    expected.push_back(25);
    expected.push_back(24);
    EXPECT_EQ(backward, expected);
    EXPECT_EQ(get16(kPhase), 0x1500u);
}

// Take-off needs a draw below 0x08000000, compared unsigned, which is 1 chance in 32; as a signed
// number 0xFFFFFFFF would pass. The height rows agree with keeping bits 0x003F0000 of the second
// draw and setting 0x00100000: 0x00200000 becomes 0x00300000, and all ones become 0x003F0000, so
// heights run from 16.0 to 63.0.
TEST_F(WalkHopTest, take_off_odds_height_and_burst) {
    struct Case {
        u32 draw, height_draw;
        bool takes_off;
        u32 height;
    } const cases[] = {
        {0x08000000, 0, false, 0},
        {0xFFFFFFFF, 0, false, 0},
        {0x07FFFFFF, 0xFFFFFFFF, true, 0x003F0000},
        {0, 0x00100000, true, 0x00100000},
        {0, 0x00200000, true, 0x00300000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.draw << " " << c.height_draw);
        // A row that stays on the ground uses just the first draw. Assigning the whole queue drops
        // the unused one before the next row.
        draws() = {c.draw, c.height_draw};
        answers()[kLaunch] = 0x00051234;
        put32(kSlot + 72, 0);
        put32(kSlot + 84, 0x7777);
        put32(kStack - 52 + 24, 0); // where the record copy goes
        step(0x2000, 0);
        EXPECT_EQ(get32(kStack - 52 + 24), 0x07070707u) << "copied on every call";
        if (!c.takes_off) {
            EXPECT_EQ(order(), (std::vector<u32>{kSettleY, kRandom}));
            EXPECT_EQ(get16(kFlags), 0x2000u);
            continue;
        }
        EXPECT_EQ(order(), (std::vector<u32>{kSettleY, kRandom, kRandom, kLaunch, kBurst}));
        EXPECT_EQ(log()[3].r4, c.height);
        // Index 4 is the burst because the order was checked first. The third value, 0, is the
        // record's distance from the stack top.
        EXPECT_EQ(log()[4], (Call{kBurst, kSlot + 16, 0, 0x140, 64, 0x07070707}));
        EXPECT_EQ(get16(kFlags), 0x2100u);
        EXPECT_EQ(get32(kSlot + 72), 0x00051234u);
        // The launch speed is stored but the height is not moved by it in the same frame.
        EXPECT_EQ(get32(kSlot + 84), 0x7777u);
    }
}

// A landing is expected once height plus speed is 0 or less: 0x10001 - 0x10000 leaves 1 and flies
// on, 0x10000 - 0x10000 leaves 0 and lands. The landing clears 0x2100 from the flags and sets
// 0x1000, turning 0x2117 into 0x1017.
TEST_F(WalkHopTest, flight_draws_nothing_and_a_landing_settles_and_places) {
    struct Case {
        u32 speed, height;
        bool lands;
    } const cases[] = {{0x10000, 0x20000, false},
                       {0xFFFF0000, 0x10001, false},
                       {0xFFFF0000, 0x10000, true},
                       {0xFFF00000, 0x10000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.speed << " " << c.height);
        put32(kSlot + 72, c.speed);
        put32(kSlot + 84, c.height);
        put32(kSlot + 68, 0x00010000);
        put32(kViewEntry + 52, 0xFFFFFFF9); // -7 / 3 rounds toward 0
        step(0x2117, 0);
        if (!c.lands) {
            EXPECT_TRUE(log().empty());
            EXPECT_EQ(get16(kFlags), 0x2117u);
            continue;
        }
        EXPECT_EQ(order(), (std::vector<u32>{kSettleX, kPlace}));
        EXPECT_EQ(log()[0].r4, kSlot + 16);
        EXPECT_EQ(log()[1].r4, kSlot);
        // A third of the view entry's long is subtracted: 0x00010000 - (-2). Rounding down to -3
        // would give 0x00010003.
        EXPECT_EQ(get32(kSlot + 68), 0x00010002u);
        EXPECT_EQ(get16(kFlags), 0x1017u);
        EXPECT_EQ(get32(kSlot + 72), 0u);
        EXPECT_EQ(get32(kSlot + 84), 0u);
    }
}

} // namespace
} // namespace stg_c_test
