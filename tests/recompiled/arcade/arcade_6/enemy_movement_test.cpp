// The stage 6 enemy's movement: the dispatch by state number, the start and
// approach, the hold states and their leave, pursuit and roaming, the exit
// states, and the common end with its side sprites and record angles.
#include "tests/recompiled/arcade/arcade_6/object_fixture.h"

namespace {
using namespace arcade_6_test;

// Positions and velocities here are 16.16 fixed point: 0x00640000 is 100.0 and 0x1999 about 0.1.
// The slot's field +0xBC points at kRun, a row of records 0x60 bytes apart, so kRun + 0x60 is
// record 1 and kRun + 0x120 record 3.
constexpr u32 kSlot = slot_at(50), kShip = slot_at(14), kRun = 0x060A3000;
constexpr u32 kNearest = 0x06027C96, kDirection = 0x06031E14, kSteer = 0x06041B60, kSpeed = 0x060423E0;
constexpr u32 kMove = 0x06014412, kAnimate = 0x0601417A, kDraw = 0x0600E778, kDivide = 0x06057B38;
constexpr u32 kCensus = 0x0604B006, kToward = 0x060415EC, kOnScreen = 0x0604AE64, kLength = 0x0604A550;
constexpr u32 kReach = 0x06044C2C, kLimit = 0x06027B34, kDepthSteer = 0x06041698, kDepthMove = 0x060415A0;
constexpr u32 kSide = 0x06041E54, kRecordAngles = 0x060EB680, kCameraZ = 0x0608DB60;

std::vector<u32> g_fifths;
// Arguments past the fourth arrive on the stack, at r15 on entry, while a Call holds r4 to r7. The
// fifth goes into g_fifths in the same order as the side calls, so the two lists can be compared
// index by index.
void side_stand_in(SH2Context& ctx) {
    g_calls.push_back({kSide, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7]});
    g_fifths.push_back(ld32(ctx.r[15]));
    rts(ctx);
}
// Applies the step as well as recording it: x at +0x34 gains the velocity at +0x40 and y at +0x38
// the one at +0x44. An x or y read after a frame therefore already includes that frame's movement;
// z is left alone.
void move_stand_in(SH2Context& ctx) {
    g_calls.push_back({kMove, ctx.r[4], 0, 0, 0});
    st32(ctx.r[4] + 0x34, ld32(ctx.r[4] + 0x34) + ld32(ctx.r[4] + 0x40));
    st32(ctx.r[4] + 0x38, ld32(ctx.r[4] + 0x38) + ld32(ctx.r[4] + 0x44));
    rts(ctx);
}
// Fifth and sixth arguments of the latest steer call. frame() does not clear them, so they mean
// something only once a kSteer call has been found in g_calls.
u32 g_steer_stack[2];
void steer_stand_in(SH2Context& ctx) {
    g_calls.push_back({kSteer, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7]});
    g_steer_stack[0] = ld32(ctx.r[15]);
    g_steer_stack[1] = ld32(ctx.r[15] + 4);
    rts(ctx);
}

class EnemyMovement : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        g_fifths.clear();
        stand_in(kSide, side_stand_in);
        // A limiter instead of a plain recorder, because the roaming and exit tests expect clamped
        // velocities such as 0x00028000.
        stand_in(kLimit, limiter<kLimit>);
        stand_in(kMove, move_stand_in);
        stand_in(kSteer, steer_stand_in);
        record<kNearest, kDirection, kSpeed, kAnimate, kDraw, kDivide, kCensus, kToward, kOnScreen, kLength,
               kReach, kDepthSteer, kDepthMove, kRecordAngles>();
        put8(kSlot, 0xF1);
        put32(kSlot + 0xBC, kRun);
        put32(kSlot + 0x08, kShip);
        // A nonzero census leaves states 5 and 3 as they are, so tests that are not about the
        // census are not moved to another state by it.
        g_answers[kCensus] = 1;
    }
    // Runs one frame from the given state. Only the state word and the call logs are reset;
    // countdown, flags, positions and velocities carry over from the previous frame of the same
    // test. Stack pointer and saved registers must come back unchanged, as the callers of the
    // routine rely on them.
    void frame(u32 state) {
        put16(kSlot + 0x70, state);
        g_calls.clear();
        g_fifths.clear();
        mark_saved();
        ctx.r[4] = kSlot;
        const u32 sp = ctx.r[15];
        run(p_arcade_6::f_060EA4E8);
        EXPECT_EQ(ctx.r[15], sp);
        expect_saved();
    }
    u32 state() const { return get16(kSlot + 0x70); }
    u32 flags() const { return get16(kSlot + 0x74); }
    // The calls made before the common end's side sprites and the hand-over.
    std::vector<u32> block_calls() const {
        // Dropping the side sprites and the hand-over leaves the calls of the state's own block,
        // in order, so a block can be checked without repeating the common end.
        std::vector<u32> v;
        for (const Call& c : g_calls)
            if (c.at != kSide && c.at != kRecordAngles) v.push_back(c.at);
        return v;
    }
};

// State 0x0FF matches no block, so what is seen here comes from the common end. The sign of the x
// velocity picks the side: one unit is enough, and zero draws nothing. Moving left gives offsets
// 76 and 77, moving right -76 twice; 0xFFFFFFD1 is -47. The fifth arguments swap sign with the
// side, 0x6800 against 0xFFFF9800.
TEST_F(EnemyMovement, common_end_sprites_angles_and_hand_over) {
    struct Case {
        u32 vx;
        std::vector<Call> sides;
        std::vector<u32> fifths;
    } cases[] = {
        {0, {}, {}},
        {0xFFFFFFFF,
         {{kSide, kSlot + 0x10, 76, 0, 0x180}, {kSide, kSlot + 0x10, 77, 0xFFFFFFD1, 0x180}},
         {0x6800, 0x2800}},
        {1,
         {{kSide, kSlot + 0x10, 0xFFFFFFB4, 0, 0x180}, {kSide, kSlot + 0x10, 0xFFFFFFB4, 0xFFFFFFD1, 0x180}},
         {0xFFFF9800, 0xFFFFD800}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vx);
        // Google Test has already run SetUp once before the body. Running it again per case starts
        // the fixture over, so nothing from the previous case leaks in.
        SetUp();
        put32(kSlot + 0x40, c.vx);
        put16(kSlot + 0x5E, 0x9000);
        frame(0x0FF);
        std::vector<Call> sides;
        for (const Call& k : g_calls)
            if (k.at == kSide) sides.push_back(k);
        EXPECT_EQ(sides, c.sides);
        EXPECT_EQ(g_fifths, c.fifths);
        // These are field +0x4E of records 0, 2, 3, 4 and 5, which take the slot's angle
        // unchanged.
        for (u32 at : {0x4Eu, 0x10Eu, 0x16Eu, 0x1CEu, 0x22Eu})
            EXPECT_EQ(get16(kRun + at), 0x9000u) << at;
        // Record 1 gets the angle turned by half the 16-bit range: 0x9000 + 0x8000 is 0x11000,
        // which wraps to 0x1000.
        EXPECT_EQ(get16(kRun + 0xAE), 0x1000u);
        ASSERT_FALSE(g_calls.empty());
        EXPECT_EQ(g_calls.back().at, kRecordAngles);
        EXPECT_EQ(g_calls.back().r4, kSlot) << "handed over with the slot";
        EXPECT_EQ(state(), 0x0FFu) << "no block";
        TearDown();
    }
}

// The start block adds 0x0100 to the state and sets 0x1000 in the flags, keeping the other bits of
// both: 0xC000 becomes 0xC100 and 0x0201 becomes 0x1201. The target choice is its one call, which
// shows that the approach does not run in the same frame.
TEST_F(EnemyMovement, start_picks_the_target_and_flags_then_approach_next_frame) {
    g_answers[kNearest] = kShip + 0xC0;
    put16(kSlot + 0x74, 0x0201);
    frame(0xC000);
    EXPECT_EQ(get32(kSlot + 0x08), kShip + 0xC0);
    EXPECT_EQ(state(), 0xC100u);
    EXPECT_EQ(flags(), 0x1201u);
    EXPECT_EQ(block_calls(), (std::vector<u32>{kNearest}));
}

TEST_F(EnemyMovement, approach_steers_by_x_and_closes_in_on_y) {
    struct Case {
        u32 x;
        bool fixed;
        u32 distance;
    } cases[] = {{0x00640000, true, 0}, {0xFF9C0000, true, 0}, {0x00640001, false, 1}, {0xFF9BFFFF, false, 1},
                 {0x01000000, false, 0x009C0000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        SetUp();
        put32(kSlot + 0x34, c.x);
        put32(kShip + 0x34, 0x00100000);
        put32(kShip + 0x38, 0x00200000);
        put32(kSlot + 0x38, 0xFFE40000);
        // The upper half is junk on purpose. Only the low 16 bits may count, sign-extended and
        // shifted up by 8: 0xFFC0 becomes 0xFFFFC000.
        g_answers[kDirection] = 0x1234FFC0;
        frame(0x0100);
        const Call* d = first(kDirection);
        EXPECT_EQ(d->r4, 0x00100000 - c.x);
        EXPECT_EQ(d->r5, 0x00200000u - 0xFFE40000u);
        if (c.fixed) {
            EXPECT_EQ(given(*first(kSpeed), 3), (Call{kSpeed, kSlot + 0x40, 0xFFFFC000, 0x300, 0}));
            EXPECT_EQ(count(kSteer), 0u);
        } else {
            EXPECT_EQ(*first(kSteer), (Call{kSteer, kSlot + 0x40, 0xFFFFC000, 1, c.distance}));
            EXPECT_EQ(g_steer_stack[0], 0x1999u);
            EXPECT_EQ(g_steer_stack[1], 1u);
        }
        EXPECT_EQ(get32(kSlot + 0x44), 0u);
        EXPECT_EQ(state(), 0x1A00u) << "y velocity below 1.0 ends the approach";
        TearDown();
    }

    // The y velocity is a sixteenth of the distance to -28.0, shifted arithmetically. 16.0 away
    // gives exactly 1.0, which keeps the approach going but does not draw; 0x100010 away gives
    // 0x10001, which draws too. 0xF away truncates to 0, while one unit past the goal rounds down
    // to -1, and both end the approach.
    struct Y {
        u32 y, vy, state;
        bool drawn;
    } ys[] = {{0xFFE40000 - 0x100000, 0x10000, 0x0100, false}, {0xFFE40000 - 0x100010, 0x10001, 0x0100, true},
              {0xFFE40000 - 0xF, 0, 0x1A00, false},          {0xFFE40001, 0xFFFFFFFF, 0x1A00, false}};
    for (const Y& c : ys) {
        SCOPED_TRACE(c.y);
        SetUp();
        put32(kSlot + 0x38, c.y);
        put32(kCameraZ, 0x01000000);
        put32(kSlot + 0x3C, 0x00800000);
        g_answers[kDivide] = 0xABCD1234;
        frame(0x0100);
        EXPECT_EQ(get32(kSlot + 0x44), c.vy);
        EXPECT_EQ(state(), c.state);
        EXPECT_EQ(count(kDraw), c.drawn ? 1u : 0u);
        if (c.drawn) {
            EXPECT_EQ(given(*first(kDraw), 2), (Call{kDraw, kRun + 0x120, 0x00020000, 0, 0}));
            EXPECT_EQ(first(kDivide)->r5, 0x00800000u);
            // The low half of the quotient is what is stored, in record 3.
            EXPECT_EQ(get16(kRun + 0x120 + 0x50), 0x1234u);
        }
        TearDown();
    }
}

// The countdown stops at zero instead of wrapping, and reaching zero leaves for 0x3FD without a
// random draw. Bit 0x1000 of the state, the sequence flag, holds the enemy back, except in 0x1301,
// which leaves and drops the bit. State 1 may start a sequence only while more than 30 frames
// remain: 32 counts to 31 and starts, 31 counts to 30 and does not. State 0x0002 starts with 9
// left. Leaving keeps the upper bits, so 0xE405 becomes 0xE7FD.
TEST_F(EnemyMovement, hold_countdown_leave_and_random_start) {
    struct Case {
        u32 state, countdown, random, state_after, flags_after, countdown_after;
        size_t draws;
    } cases[] = {
        {0x0001, 0, 0, 0x03FD, 0x9000, 0, 0},          {0x1001, 0, 0, 0x1001, 0x1000, 0, 0},
        {0x1301, 0, 0, 0x03FD, 0x9000, 0, 0},          {0x0001, 1, 0, 0x03FD, 0x9000, 0, 0},
        {0x0001, 32, 0x20, 0x1001, 0x1000, 31, 1},     {0x0001, 31, 0x20, 0x0001, 0x1000, 30, 1},
        {0x0001, 32, 0x21, 0x0001, 0x1000, 31, 1},     {0x0005, 0x8000, 1, 0x0005, 0, 0x7FFF, 1},
        {0x0002, 10, 0, 0x0102, 0, 9, 1},               {0xE405, 0, 0, 0xE7FD, 0x8000, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        SCOPED_TRACE(c.countdown);
        SetUp();
        put16(kSlot + 0x72, c.countdown);
        g_randoms = {c.random};
        frame(c.state);
        EXPECT_EQ(state(), c.state_after);
        EXPECT_EQ(flags(), c.flags_after);
        EXPECT_EQ(get16(kSlot + 0x72), c.countdown_after);
        EXPECT_EQ(count(kRandom), c.draws);
        TearDown();
    }
}

// State 1 heads for y -122.0 at a sixteenth of the distance: from 0 that is -7.625, or 0xFFF86000.
// Its depth step is z shifted right by 5, then made positive, so 0x20 gives 1, 0x1F gives 0 and -1
// still gives 1. State 4 heads for y 0 and depth -128.0, with a step of 1.0 at z 0 and 1.5 at
// -64.0.
TEST_F(EnemyMovement, hold_y_and_depth_steps) {
    struct Case {
        u32 state, y, z, vy, target, step;
    } cases[] = {{0x0001, 0xFF860000, 0x00000020, 0, 0, 1},        {0x0001, 0, 0x0000001F, 0xFFF86000, 0, 0},
                 {0x0001, 0, 0xFFFFFFFF, 0xFFF86000, 0, 1},        {0x0004, 0x10, 0, 0xFFFFFFFF, 0xFF800000, 0x10000},
                 {0x0004, 0, 0xFFC00000, 0, 0xFF800000, 0x18000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        SCOPED_TRACE(c.z);
        SetUp();
        put16(kSlot + 0x72, 50);
        put32(kSlot + 0x38, c.y);
        put32(kSlot + 0x3C, c.z);
        g_randoms = {1};
        frame(c.state);
        EXPECT_EQ(get32(kSlot + 0x44), c.vy);
        EXPECT_EQ(given(*first(kToward), 3), (Call{kToward, kSlot + 0x3C, c.target, c.step, 0}));
        TearDown();
    }
}

// The limit is tested before the countdown is decremented: 121 asks for the census, 120 does not.
// A countdown of 0xFFFF does not ask either, so it does not count as a large number. An answer of
// 0x100 changes the state just as 0 does, because its low byte is zero. The 0x0300 part of the
// state survives the change.
TEST_F(EnemyMovement, census_changes_states_5_and_3_only_above_120) {
    struct Case {
        u32 state, countdown, census, state_after;
        size_t censuses;
    } cases[] = {{0x0005, 121, 0x100, 0x0004, 1}, {0x0005, 121, 1, 0x0005, 1}, {0x0005, 120, 0, 0x0005, 0},
                 {0x0305, 200, 0, 0x0304, 1},     {0x0003, 121, 0, 0x0001, 1}, {0x0303, 121, 0, 0x0301, 1},
                 {0x0003, 0xFFFF, 0, 0x0003, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        SCOPED_TRACE(c.countdown);
        SetUp();
        put16(kSlot + 0x72, c.countdown);
        g_answers[kCensus] = c.census;
        g_randoms = {1};
        frame(c.state);
        EXPECT_EQ(state(), c.state_after);
        EXPECT_EQ(count(kCensus), c.censuses);
        if (c.censuses) {
            EXPECT_EQ(given(*first(kCensus), 3), (Call{kCensus, 0xCB, 208, 48, 0}));
        }
        TearDown();
    }
    SetUp();
    put16(kSlot + 0x72, 1);
    frame(0x1003);
    EXPECT_EQ(state(), 0x1003u) << "the sequence holds state 3";
    // The first frame used up the countdown and frame() restores only the state, so it is set
    // again. State 3 leaves for 0x3FF, where states 1 and 5 leave for 0x3FD.
    put16(kSlot + 0x72, 1);
    frame(0x0303);
    EXPECT_EQ(state(), 0x03FFu);
    EXPECT_EQ(flags(), 0x8000u);
}

TEST_F(EnemyMovement, pursuit_branches) {
    put16(kSlot + 0x72, 50);
    g_answers[kOnScreen] = 0xFFFFFFFF;
    put32(kSlot + 0x34, 0);
    put32(kSlot + 0x38, 0xFFCE0000); // -50.0: inside the off-screen band
    frame(0x1A00);
    EXPECT_EQ(state(), 0x0A00u) << "off screen clears the sequence flag";
    EXPECT_EQ(get32(kSlot + 0x40), 0u - 0x1999);
    EXPECT_EQ(get32(kSlot + 0x44), 0u);
    EXPECT_EQ(count(kRandom), 0u);

    // With the countdown at zero the block brakes through two kToward calls and asks for a new
    // target. The answer 0 is stored as it is, leaving the slot without a target.
    SetUp();
    put16(kSlot + 0x72, 0);
    g_answers[kNearest] = 0;
    frame(0x1200);
    EXPECT_EQ(block_calls(), (std::vector<u32>{kDirection, kOnScreen, kToward, kToward, kNearest, kLimit, kMove}));
    EXPECT_EQ(get32(kSlot + 0x08), 0u);
    EXPECT_EQ(state(), 0x1200u) << "waits braked for the sequence";

    // At -130.0 and -40.0 the enemy is pushed back towards the middle band at 0.1, with no draws
    // and no reach test. At -64.0 a first draw of 11 gives no y velocity, while 10 or 0 leads to a
    // second draw that picks the sign of 0.3. The sequence flag is set when the target is in reach
    // with more than 30 frames left; an answer of 0x110 does not count as in reach.
    struct Case {
        u32 y, countdown, reached, first_length;
        std::deque<u32> randoms;
        u32 vy, state_after;
    } chase[] = {
        {0xFF7E0000, 50, 1, 5, {}, 0x1999, 0x0200},
        {0xFFD80000, 50, 1, 5, {}, 0u - 0x1999, 0x0200},
        {0xFFC00000, 31, 1, 5, {11}, 0, 0x1200},
        {0xFFC00000, 30, 1, 5, {11}, 0, 0x0200},
        {0xFFC00000, 50, 0x110, 5, {10, 4}, 0x4CCC, 0x0200},
        {0xFFC00000, 50, 1, 5, {0, 3}, 0u - 0x4CCC, 0x1200},
    };
    for (const Case& c : chase) {
        SCOPED_TRACE(c.y);
        SCOPED_TRACE(c.countdown);
        SetUp();
        put16(kSlot + 0x72, c.countdown);
        put32(kSlot + 0x38, c.y);
        put32(kSlot + 0x34, 0x00050000);
        put32(kSlot + 0x3C, 0x00070000);
        put32(kShip + 0x38, 0xFFF00000);
        g_answers[kReach] = c.reached;
        g_answers[kLength] = 0x00300000;
        g_answers[kDirection] = 0x40;
        g_randoms = c.randoms;
        frame(0x0200);
        EXPECT_EQ(get32(kSlot + 0x44), c.vy);
        EXPECT_EQ(state(), c.state_after);
        EXPECT_EQ(*first(kSteer), (Call{kSteer, kSlot + 0x40, 0x4000, 32, 0x00300000}));
        EXPECT_EQ(g_steer_stack[1], 4u);
        EXPECT_EQ(count(kLength), 2u);
        const bool middle = !c.randoms.empty();
        EXPECT_EQ(count(kReach), middle ? 1u : 0u);
        if (middle) {
            EXPECT_EQ(given(*first(kReach), 3), (Call{kReach, kRun + 0x84, kShip + 0x34, 0x00380000, 0}));
            // The slot's z has been copied to record 1 at +0x2C, eight bytes past the address
            // +0x24 that is handed to the reach test.
            EXPECT_EQ(get32(kRun + 0x60 + 0x2C), 0x00070000u);
        }
        TearDown();
    }
}

// Two lengths are measured per frame. The steering distance takes its size from the second and its
// sign from the first: -1 and 32.0 give -32.0, or 0xFFE00000. The y of -256.0 keeps the enemy out
// of the middle band.
TEST_F(EnemyMovement, pursuit_distance_takes_the_first_lengths_sign) {
    put16(kSlot + 0x72, 50);
    put32(kSlot + 0x38, 0xFF000000);
    stand_in(kLength, [](SH2Context& ctx) {
        // The toggle flips twice per frame, so it is back at false when the test ends.
        static bool second = false;
        g_calls.push_back({kLength, ctx.r[4], ctx.r[5], 0, 0});
        ctx.r[0] = second ? 0x00200000 : 0xFFFFFFFF;
        second = !second;
        rts(ctx);
    });
    frame(0x0200);
    EXPECT_EQ(first(kSteer)->r7, 0xFFE00000u);
}

// Past 300.0 on either side the enemy is sent back at 0.3 without a draw; exactly 300.0 still
// counts as inside. There a first draw of 11 stops it, and 10 or 0 leads to a second draw that
// chooses between -0.1 and 0.1.
TEST_F(EnemyMovement, roaming_sideways_draws_and_leave) {
    struct Case {
        u32 x;
        std::deque<u32> randoms;
        u32 vx;
        size_t draws;
    } cases[] = {{0xFED3FFFF, {}, 0x4CCC, 0},       {0x012C0001, {}, 0u - 0x4CCC, 0},
                 {0xFED40000, {11}, 0, 1},          {0x012C0000, {10, 16}, 0u - 0x1999, 2},
                 {0, {0, 15}, 0x1999, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        SetUp();
        put16(kSlot + 0x72, 50);
        put32(kSlot + 0x34, c.x);
        put32(kSlot + 0x38, 0xFF000000);
        g_randoms = c.randoms;
        frame(0x0300);
        EXPECT_EQ(get32(kSlot + 0x40), c.vx);
        EXPECT_EQ(count(kRandom), c.draws);
        EXPECT_EQ(state(), 0x1300u);
        TearDown();
    }
    SetUp();
    put16(kSlot + 0x72, 1);
    put32(kSlot + 0x38, 0xFF000000);
    put32(kSlot + 0x40, 0x00030000);
    frame(0x1300);
    EXPECT_EQ(state(), 0x13FDu) << "leaves whatever the sequence flag";
    EXPECT_EQ(flags(), 0x8000u);
    // 3.0 is cut to 2.5 even in the frame that leaves.
    EXPECT_EQ(get32(kSlot + 0x40), 0x00028000u) << "x limited first";
}

// Y gains 0.1 per frame up to 6.0, and x gains 0.1 away from the centre up to 4.0, except in
// 0x3FF, which leaves x alone. Drawing needs a y velocity above 1.0: 0xE667 + 0x1999 is exactly
// 0x10000 and is not drawn, 0xE668 gives 0x10001 and is. Only 0x3FD steers the depth.
TEST_F(EnemyMovement, exit_states_fall_away_and_draw_record_3) {
    struct Case {
        u32 state, x, vx, vy, vx_after, vy_after;
        bool depth, drawn;
    } cases[] = {
        {0x3FD, 0xFFFFFFFF, 0, 0, 0u - 0x1999, 0x1999, true, false},
        {0x3FE, 1, 0x0003F000, 0xE667, 0x00040000, 0x10000, false, false},
        {0x3FE, 0, 0xFFFB0000, 0x00060000, 0xFFFC0000, 0x00060000, false, true},
        {0x3FF, 5, 0x00001234, 0x0000E668, 0x00001234, 0x10001, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        SetUp();
        put32(kSlot + 0x34, c.x);
        put32(kSlot + 0x40, c.vx);
        put32(kSlot + 0x44, c.vy);
        frame(c.state);
        EXPECT_EQ(get32(kSlot + 0x40), c.vx_after);
        EXPECT_EQ(get32(kSlot + 0x44), c.vy_after);
        EXPECT_EQ(count(kDepthSteer), c.depth ? 1u : 0u);
        EXPECT_EQ(count(kAnimate), c.drawn ? 1u : 0u);
        EXPECT_EQ(state(), c.state);
        TearDown();
    }
    SetUp();
    frame(0x3FD);
    EXPECT_EQ(block_calls(), (std::vector<u32>{kDepthSteer, kDepthMove, kLimit, kLimit, kMove}));
    EXPECT_EQ(g_calls[0], (Call{kDepthSteer, kSlot + 0x48, kSlot + 0x3C, 0x00800000, 0x2666}));
}

} // namespace

namespace {
using namespace arcade_6_test;

TEST_F(EnemyMovement, outside_combat_each_call_and_the_hand_over_poll_once) {
    frame(0x0FF);
    EXPECT_EQ(ticks(), 1) << "the hand-over alone";
    // ticks() keeps counting across frames, so 3 here means two more polls in this frame.
    frame(0x000);
    EXPECT_EQ(ticks(), 3) << "the target choice and the hand-over";
}

} // namespace
