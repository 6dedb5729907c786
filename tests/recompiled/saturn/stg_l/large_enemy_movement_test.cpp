// The large enemy's flight: the target choice, the approach band and its
// arrival, the hunt on and off the screen, the second-form wander, the
// hovers, the sink, the leaves, and the tail's side parts and record angles.
#include "recompiled/saturn/mnk/memory_map.h"
#include "tests/recompiled/saturn/stg_l/queued_stand_ins.h"

namespace stg_l_test {
namespace {

constexpr u32 kChoose = 0x0602AFB6, kCount = 0x0604EE18, kToward = 0x06045120, kRandom = 0x0605B91E,
              kMove = 0x060163C2, kDirection = 0x060355B8, kSteer = 0x06045694, kVector = 0x06045F14,
              kStep = 0x0601612A, kDraw = 0x0600EC4C, kScreen = 0x0604EC70, kLength = 0x0604E324,
              kLineUp = 0x06048760, kLimit = 0x0602AE54, kDepthSteer = 0x060451CC, kDepthMove = 0x060450D4,
              kPart = 0x06045988, kTilt = 0x060EB79C;
constexpr u32 kRun = 0x060BF44C + 96 * 30;
constexpr u32 kShip = slot_at(14);

constexpr u32 rec(u32 i) {
    return kRun + 96 * i;
}

using Choose = Answer<kChoose>;
using Count = Answer<kCount>;
using Direction = Answer<kDirection>;
using Screen = Answer<kScreen>;
using Length = Answer<kLength>;
using LineUp = Answer<kLineUp>;

using Randoms = Queued<kRandom>;
// The move as the game's, so that the tail sees the velocity's sign.
void move(SH2Context& c) {
    // Only the object pointer is logged. The velocity is added to x and y but not to depth, so
    // tests that check depth look at the calls that receive its address.
    log().push_back({kMove, c.r[4], 0, 0, 0, 0});
    put32(c.r[4] + 0x34, get32(c.r[4] + 0x34) + get32(c.r[4] + 0x40));
    put32(c.r[4] + 0x38, get32(c.r[4] + 0x38) + get32(c.r[4] + 0x44));
    rts(c);
}
// The tilt's call: the movement's jump, with the movement's frame undone.
u32& tilt_stack() {
    static u32 v;
    return v;
}
void tilt(SH2Context& c) {
    log().push_back({kTilt, c.r[4], 0, 0, 0, 0});
    // Kept so that the tests can compare it with kStack: the tilt must start with the caller's
    // stack, as it will return straight to that caller.
    tilt_stack() = c.r[15];
    rts(c);
}

class LargeEnemyMovementTest : public StgLTest {
  protected:
    void SetUp() override {
        StgLTest::SetUp();
        for (auto [a, fn] : std::initializer_list<std::pair<u32, SH2Fn>>{
                 {kChoose, Choose::fn},
                 {kCount, Count::fn},
                 {kToward, Answer<kToward>::fn},
                 {kRandom, Randoms::fn},
                 {kMove, move},
                 {kDirection, Direction::fn},
                 {kSteer, Answer<kSteer>::fn},
                 {kVector, Answer<kVector>::fn},
                 {kStep, Answer<kStep>::fn},
                 {kDraw, Answer<kDraw>::fn},
                 {kScreen, Screen::fn},
                 {kLength, Length::fn},
                 {kLineUp, LineUp::fn},
                 {kLimit, limit_to_bound<kLimit>},
                 {kDepthSteer, Answer<kDepthSteer>::fn},
                 {kDepthMove, Answer<kDepthMove>::fn},
                 {kPart, Answer<kPart>::fn},
                 {kTilt, tilt},
             })
            stand_in(a, fn);
        // By default a target is found, the object counts as on screen, both lengths are 50.0 and
        // nothing is lined up. A test changes just the answers its cases depend on.
        Choose::value() = kShip;
        Count::value() = 0;
        Direction::value() = 0xFFFFFFC0;
        Screen::value() = 0;
        Length::value() = fx(50);
        LineUp::value() = 0;
        Randoms::next().clear();
        put32(kObj + 0xBC, kRun);
        put32(kObj + 0x08, kShip);
        put32(kShip + 0x34, fx(10));
        put32(kShip + 0x38, fx(-60));
    }
    // Velocity is zeroed, so an expected velocity is exactly what one call added. The target
    // pointer at +0x08 is not reset; a test that changes it has to set it for each case.
    void in_state(u16 state, i32 x, i32 y, u16 timer = 50) {
        log().clear();
        Randoms::next().clear();
        put16(kObj + 0x70, state);
        put16(kObj + 0x72, timer);
        put16(kObj + 0x74, 0);
        put32(kObj + 0x34, u32(x));
        put32(kObj + 0x38, u32(y));
        put32(kObj + 0x3C, 0);
        put32(kObj + 0x40, 0);
        put32(kObj + 0x44, 0);
    }
    // The calls before the tail's.
    std::vector<u32> body() const {
        // The side parts depend on the sign of the x velocity and the tilt ends every call, so
        // both are left out to let a case list just what its state does.
        std::vector<u32> out;
        for (u32 a : addresses())
            if (a != kPart && a != kTilt) out.push_back(a);
        return out;
    }
};

TEST_F(LargeEnemyMovementTest, ChoosingTargetStartsApproachWithoutMoving) {
    in_state(0x4000, fx(5), fx(-90));
    run(p_stg_l::f_060EA6EC);
    // No move and no side parts: the call that picks the target only changes the state, and the
    // velocity is still zero when the tail looks at it.
    EXPECT_EQ(addresses(), (std::vector<u32>{kChoose, kTilt}));
    EXPECT_EQ(get32(kObj + 0x08), kShip);
    EXPECT_EQ(get16(kObj + 0x70), 0x4100u);
    EXPECT_EQ(get16(kObj + 0x74), 0x1000u);
    EXPECT_EQ(get32(kObj + 0x34), fx(5));
    EXPECT_EQ(calls_to(kTilt)[0].r4, kObj);
    EXPECT_EQ(tilt_stack(), kStack);
}

TEST_F(LargeEnemyMovementTest, ApproachSteersOutsideBandAndArrivesWhenClimbSlows) {
    struct Case {
        i32 x;
        u32 y;
        bool steered;
        u32 distance;
        u16 state_after;
        bool fast;
    };
    // The band is 100.0 either side of zero, ends included; one unit of the last place beyond it
    // is steered, with that excess as the distance. The y velocity is a sixteenth of the way to
    // -28.0. From -43.0 that is 15/16, below 1.0, so the object arrives; from -44.0 it is exactly
    // 1.0 and the approach goes on; from -45.0 it exceeds 1.0 and adds the step and draw.
    const Case cases[] = {
        {0x00640000, fx(-28 - 15), false, 0, 0x1A00, false},
        {-0x00640000, fx(-28 - 16), false, 0, 0x0100, false},
        {0x00640001, fx(-28 - 17), true, 1, 0x0100, true},
        {-0x00650000, fx(-28 - 16), true, 0x00010000, 0x0100, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.x);
        in_state(0x100, k.x, i32(k.y));
        run(p_stg_l::f_060EA6EC);
        std::vector<u32> order{kDirection, k.steered ? kSteer : kVector, kMove};
        if (k.fast) order.insert(order.end(), {kStep, kDraw});
        EXPECT_EQ(body(), order);
        EXPECT_EQ(calls_to(kDirection)[0].r4, u32(fx(10) - u32(k.x)));
        if (k.steered) {
            // The steering angle is the direction's answer shifted up by eight bits: 0xFFFFFFC0
            // becomes 0xFFFFC000.
            EXPECT_EQ(calls_to(kSteer)[0], (Call{kSteer, kObj + 0x40, 0xFFFFC000, 1, k.distance, 0x1999}));
            // Call keeps just the first stacked argument. The second is read from the frame
            // itself, 4 bytes above the bottom of the 8-byte argument area that lies under the
            // eight saved longs.
            EXPECT_EQ(get32(kStack - 4 * 8 - 8 + 4), 1u);
        } else {
            EXPECT_EQ(calls_to(kVector)[0].r6, 768u);
        }
        EXPECT_EQ(get16(kObj + 0x70), k.state_after);
        // The difference is formed unsigned and then shifted as a signed value, so a negative one
        // would keep its sign.
        EXPECT_EQ(get32(kObj + 0x44), u32(i32(0u - k.y - fx(28)) >> 4));
    }
}

TEST_F(LargeEnemyMovementTest, HuntStopsWhileAttackRequestedAndLeavesWhenTimeRunsOut) {
    struct Case {
        const char* name;
        u16 state;
        u32 off;
        u16 timer;
        std::vector<u32> calls;
        u16 state_after, flags_after;
    };
    // On screen, a requested attack keeps the state even when the timer runs out. Off screen the
    // request bit 0x1000 is dropped; with the timer at 1 the state also becomes 0x03FD and flag
    // 0x8000 is set, and with 9 left it simply returns to 0x0200.
    const Case cases[] = {
        {"attacking",
         0x1200,
         0,
         1,
         {kDirection, kScreen, kToward, kToward, kChoose, kLimit, kMove},
         0x1200,
         0},
        {"off screen", 0x1200, 0xFFFFFFFF, 1, {kDirection, kScreen, kLimit, kMove}, 0x03FD | 0x0200, 0x8000},
        {"off screen, time left", 0x1200, 0xFFFFFFFF, 9, {kDirection, kScreen, kLimit, kMove}, 0x0200, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        in_state(k.state, fx(20), fx(-48), k.timer);
        // A target other than the ship, so that the on-screen case can prove the pointer was
        // replaced by the newly chosen one.
        put32(kObj + 0x08, kParentSlot);
        Screen::value() = k.off;
        run(p_stg_l::f_060EA6EC);
        EXPECT_EQ(body(), k.calls);
        EXPECT_EQ(get16(kObj + 0x70), k.state_after);
        EXPECT_EQ(get16(kObj + 0x74), k.flags_after);
        if (k.off != 0) {
            // x >= 0 pushes left; y at -48.0 (inclusive) pushes up.
            EXPECT_EQ(get32(kObj + 0x40), 0u - 0x1999);
            EXPECT_EQ(get32(kObj + 0x44), 0u - 0x1999);
        } else {
            EXPECT_EQ(get32(kObj + 0x08), kShip);
        }
    }
}

TEST_F(LargeEnemyMovementTest, HuntKeepsDistanceAndRequestsAttackWhenLinedUp) {
    struct Case {
        const char* name;
        u32 y;
        std::vector<u32> draws;
        u32 first_length;
        u32 lined;
        u16 timer;
        bool tested;
        u16 state_after;
        u32 vy;
    };
    // Lining up requests an attack with the timer at 31 but not at 30. At -130.0 and -40.0 the
    // height limits take over: a fixed push of 0x1999, about 0.1, with no draws and no line-up
    // test.
    const Case cases[] = {
        {"lined up", fx(-100), {3}, fx(50), 1, 31, true, 0x1200, 0},
        {"lined up, little time", fx(-100), {3}, fx(50), 1, 30, true, 0x0200, 0},
        {"nudged toward target", fx(-100), {2, 1}, 0xFFFFFFFF, 0, 60, true, 0x0200, 0u - 0x4CCC},
        {"at lowest", fx(-130), {}, fx(50), 1, 60, false, 0x0200, 0x1999},
        {"at highest", fx(-40), {}, fx(50), 1, 60, false, 0x0200, 0u - 0x1999},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        in_state(0x0200, fx(3), i32(k.y), k.timer);
        // The table holds short codes, not the numbers themselves: 3 queues 11, 2 queues 10 and 1
        // queues 3. A first draw of 11 leaves the y velocity alone, while 10 followed by 3 changes
        // it by 0x4CCC, about 0.3.
        for (u32 r : k.draws)
            Randoms::next().push_back(r == 3 ? 11 : r == 2 ? 10 : 3);
        Length::value() = k.first_length;
        LineUp::value() = k.lined;
        run(p_stg_l::f_060EA6EC);
        std::vector<u32> order{kDirection, kScreen, kLength, kLength, kSteer};
        for (size_t i = 0; i < k.draws.size(); i++)
            order.push_back(kRandom);
        if (k.tested) order.push_back(kLineUp);
        order.insert(order.end(), {kLimit, kMove});
        EXPECT_EQ(body(), order);
        const Call steer = calls_to(kSteer)[0];
        EXPECT_EQ(steer.r6, 32u);
        // The distance is passed as an absolute value, so an answer of -1 must arrive as 1.
        EXPECT_EQ(steer.r7, i32(k.first_length) < 0 ? 0u - k.first_length : k.first_length);
        EXPECT_EQ(get32(kStack - 4 * 8 - 8 + 4), 4u);
        EXPECT_EQ(calls_to(kLength)[0].r4, u32(fx(3) - fx(10)));
        EXPECT_EQ(get16(kObj + 0x70), k.state_after);
        EXPECT_EQ(get32(kObj + 0x44), k.vy);
        if (k.tested) {
            // The line-up is measured from record 1's position, not from the object's own, with
            // 56.0 as its third argument.
            EXPECT_EQ(calls_to(kLineUp)[0], (Call{kLineUp, rec(1) + 0x24, kShip + 0x34, 0x00380000,
                                                  calls_to(kLineUp)[0].r7, calls_to(kLineUp)[0].stacked}));
            EXPECT_EQ(get32(rec(1) + 0x24), fx(3));
        }
    }
}

TEST_F(LargeEnemyMovementTest, SecondFormWanderPushesBackOutsideBoundsAndDriftsInside) {
    struct Case {
        i32 x;
        std::vector<u32> draws;
        u32 vx;
    };
    // The bounds are 300.0 either side, ends included. Beyond them x is pushed back by about 0.3
    // without a draw. Inside, 10 allows a drift and the next draw picks its sign: 15 gives +0x1999
    // and 16 gives -0x1999. A first draw of 11 means no drift. The final 11 of each list goes to a
    // draw that leaves x alone.
    const Case cases[] = {
        {-0x012C0001, {11}, 0x4CCC},
        {0x012C0001, {11}, 0u - 0x4CCC},
        {0x012C0000, {10, 15, 11}, 0x1999},
        {-0x012C0000, {10, 16, 11}, 0u - 0x1999},
        {0, {11, 11}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.x);
        in_state(0x0300, k.x, fx(-100), 1);
        Randoms::next() = k.draws;
        run(p_stg_l::f_060EA6EC);
        EXPECT_EQ(calls_to(kRandom).size(), k.draws.size());
        EXPECT_EQ(get32(kObj + 0x40), k.vx);
        EXPECT_EQ(calls_to(kLimit).size(), 2u);
        // Unlike the hunt, the wander enters its leaving state with the request bit 0x1000 set.
        EXPECT_EQ(get16(kObj + 0x70), 0x13FDu);
        EXPECT_EQ(get16(kObj + 0x74), 0x8000u);
    }
}

TEST_F(LargeEnemyMovementTest, HoverBodyRequestsAttacksAndLeavesUnlessFirstFormIsAttacking) {
    struct Case {
        const char* name;
        u16 state;
        u16 timer;
        std::vector<u32> draws;
        u16 state_after, flags_after, timer_after;
    };
    // A draw of 32 requests an attack at 40 on the timer, and 1 does not; at 31 no request is made
    // even for 0. The timer stops at 0 instead of wrapping. State 2 spends its first call setting
    // 0x0100, and only the next call sets flag 0x1000, which the shots tests use to allow volleys.
    const Case cases[] = {
        {"chance hit", 0x0001, 40, {32}, 0x1001, 0x1000, 39},
        {"chance with little time", 0x0001, 31, {0}, 0x0001, 0x1000, 30},
        {"chance missed", 0x0001, 40, {1}, 0x0001, 0x1000, 39},
        {"time out", 0x0001, 1, {}, 0x03FD, 0x9000, 0},
        {"first form attacking", 0x1001, 0, {}, 0x1001, 0x1000, 0},
        {"second form attacking", 0x1301, 0, {}, 0x03FD, 0x9000, 0},
        {"five: no volley flag", 0x0005, 1, {}, 0x03FD, 0x8000, 0},
        {"two marks itself", 0x0002, 40, {1}, 0x0102, 0, 39},
        {"marked two", 0x0102, 40, {1}, 0x0102, 0x1000, 39},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The hover height here is -122.0. Starting 32.0 below that value gives a y velocity of 32
        // / 16 = 2.0, which the loop checks.
        in_state(k.state, fx(1), fx(-122 - 32), k.timer);
        put32(kObj + 0x3C, 0xFFFFFF00);
        Randoms::next() = k.draws;
        run(p_stg_l::f_060EA6EC);
        EXPECT_EQ(calls_to(kRandom).size(), k.draws.size());
        EXPECT_EQ(get16(kObj + 0x70), k.state_after);
        EXPECT_EQ(get16(kObj + 0x74), k.flags_after);
        EXPECT_EQ(get16(kObj + 0x72), k.timer_after);
        EXPECT_EQ(get32(kObj + 0x44), u32(fx(32) >> 4));
        // Depth is handed over by address and drawn back to 0 by 8 per call.
        const Call depth = calls_to(kToward)[0];
        EXPECT_EQ(depth.r4, kObj + 0x3C);
        EXPECT_EQ(depth.r5, 0u);
        EXPECT_EQ(depth.r6, 8u);
        EXPECT_TRUE(calls_to(kCount).empty());
    }
}

TEST_F(LargeEnemyMovementTest, GatheringObjectsGoneEarlyChangeLowHoverAndCountedHover) {
    struct Case {
        u16 state;
        u16 timer;
        u32 count;
        bool counted;
        u16 state_after;
    };
    // The count is consulted at 121 but no longer at 120. Only its low byte matters, so 0x100 is
    // treated as none left and moves state 5 to 4. The high byte of the state survives the change,
    // as 0x0303 to 0x0301 shows.
    const Case cases[] = {
        {0x0005, 121, 0x100, true, 0x0004}, {0x0305, 121, 1, true, 0x0305}, {0x0005, 120, 0, false, 0x0005},
        {0x0003, 121, 0, true, 0x0001},     {0x0303, 200, 0, true, 0x0301},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.state * 1000 + k.timer);
        in_state(k.state, fx(1), fx(-30), k.timer);
        // A draw that misses the attack chance, so the hover body cannot set 0x1000 and disturb
        // the expected state.
        Randoms::next() = {1};
        Count::value() = k.count;
        run(p_stg_l::f_060EA6EC);
        ASSERT_EQ(calls_to(kCount).size(), k.counted ? 1u : 0u);
        if (k.counted) {
            EXPECT_EQ(calls_to(kCount)[0].r4, 0xCBu);
            EXPECT_EQ(calls_to(kCount)[0].r5, 208u);
            EXPECT_EQ(calls_to(kCount)[0].r6, 48u);
        }
        EXPECT_EQ(get16(kObj + 0x70), k.state_after);
    }
}

TEST_F(LargeEnemyMovementTest, LowHoverAndSinkLeaveUpwardsWhenTimeRunsOut) {
    struct Case {
        u16 state, timer;
        u16 state_after, flags_after;
    };
    // An attacking first form stays in state 3 when its time ends, but the sink in state 4 leaves
    // with its request bit intact: 0x1304 becomes 0x13FF.
    const Case cases[] = {
        {0x0003, 1, 0x03FF, 0x8000},
        {0x1003, 1, 0x1003, 0},
        {0x1304, 0, 0x13FF, 0x8000},
        {0x0004, 2, 0x0004, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.state);
        in_state(k.state, fx(1), fx(-16), k.timer);
        run(p_stg_l::f_060EA6EC);
        EXPECT_EQ(get16(kObj + 0x70), k.state_after);
        EXPECT_EQ(get16(kObj + 0x74), k.flags_after);
        // Both states add 1.0 to y on each call, including the call in which they change to
        // leaving.
        EXPECT_EQ(get32(kObj + 0x38), fx(-16) + fx(1));
        if ((k.state & 0xFF) == 4) {
            // The sink also takes depth toward -128.0, by 1.0 per call.
            EXPECT_EQ(calls_to(kToward)[0], (Call{kToward, kObj + 0x3C, 0xFF800000, 0x00010000,
                                                  calls_to(kToward)[0].r7, calls_to(kToward)[0].stacked}));
        }
    }
}

TEST_F(LargeEnemyMovementTest, LeavingStatesAccelerateAway) {
    struct Case {
        u16 state;
        u32 x;
        std::vector<u32> calls;
        u32 vx;
    };
    // States 0x03FD and 0x03FE accelerate x away from zero by 0x1999, so an object at exactly 0
    // gains nothing. State 0x03FF leaves x alone, which is why it limits only one velocity.
    const Case cases[] = {
        {0x03FD, fx(-4), {kDepthSteer, kDepthMove, kLimit, kLimit, kMove}, 0u - 0x1999},
        {0x03FE, fx(4), {kLimit, kLimit, kMove}, 0x1999},
        {0x03FE, 0, {kLimit, kLimit, kMove}, 0},
        {0x03FF, fx(4), {kLimit, kMove}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.state);
        in_state(k.state, i32(k.x), fx(-16));
        run(p_stg_l::f_060EA6EC);
        EXPECT_EQ(body(), k.calls);
        EXPECT_EQ(get32(kObj + 0x40), k.vx);
        EXPECT_EQ(get32(kObj + 0x44), 0x1999u);
        // The last limit is the one for y, and its bound is 6.0.
        EXPECT_EQ(calls_to(kLimit).back().r5, 0x00060000u);
        if (k.state == 0x03FD) {
            // The depth velocity and the depth are both passed by address, with 128.0 as the
            // target and 0x2666, about 0.15, as the acceleration.
            EXPECT_EQ(calls_to(kDepthSteer)[0], (Call{kDepthSteer, kObj + 0x48, kObj + 0x3C, 0x00800000,
                                                      0x2666, calls_to(kDepthSteer)[0].stacked}));
        }
    }
}

TEST_F(LargeEnemyMovementTest, TailJumpTakesNoPollButEachCallDoes) {
    in_state(0x03FF, fx(4), fx(-16));
    // The smallest nonzero x velocity, enough to make the tail draw its two side parts and so add
    // two calls to the count.
    put32(kObj + 0x40, 1);
    ctx.poll_budget = kBudget;
    run(p_stg_l::f_060EA6EC);
    // The limit, the move and the two side parts; the tilt is reached by a
    // branch, not a call.
    EXPECT_EQ(ticks(), 4);
}

TEST_F(LargeEnemyMovementTest, TailDrawsSidePartsAgainstMotionAndTurnsRecords) {
    struct Case {
        u16 state;
        i32 vx;
        std::vector<Call> parts;
    };
    // Moving left draws the parts at 76 and 77, moving right at -76 with the angles negated within
    // 16 bits: 0x6800 becomes 0x9800 and 0x2800 becomes 0xD800. No x velocity means no parts.
    // Neither state has a body here, so the velocity reaches the tail unchanged.
    const Case cases[] = {
        {0x0009,
         -1,
         {{kPart, kObj + 0x10, 76, 0, 0x180, 0x6800}, {kPart, kObj + 0x10, 77, 0xFFFFFFD1, 0x180, 0x2800}}},
        {0x0009,
         1,
         {{kPart, kObj + 0x10, 0xFFFFFFB4, 0, 0x180, 0x9800},
          {kPart, kObj + 0x10, 0xFFFFFFB4, 0xFFFFFFD1, 0x180, 0xD800}}},
        {0x000F, 0, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.vx);
        in_state(k.state, fx(7), fx(-16));
        put32(kObj + 0x40, u32(k.vx));
        put16(kObj + 0x5E, 0x9234);
        run(p_stg_l::f_060EA6EC);
        EXPECT_TRUE(body().empty());
        EXPECT_EQ(calls_to(kPart), k.parts);
        EXPECT_EQ(get32(kObj + 0x34), fx(7));
        for (u32 i : {0u, 2u, 3u, 4u, 5u})
            EXPECT_EQ(get16(rec(i) + 0x4E), 0x9234u);
        // Record 1 faces the other way: its angle differs from the others by 0x8000, half a turn,
        // so 0x9234 becomes 0x1234.
        EXPECT_EQ(get16(rec(1) + 0x4E), 0x1234u);
        EXPECT_EQ(tilt_stack(), kStack);
    }
}

} // namespace
} // namespace stg_l_test
