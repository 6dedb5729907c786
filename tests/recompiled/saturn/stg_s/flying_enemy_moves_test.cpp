// The flying enemy's movement variants: the dispatch on variant and
// sub-phase, the countdowns and arrivals that move it on, the flags it
// raises for its caller, and the velocity limit that ends every call.
#include "tests/recompiled/saturn/stg_s/stg_s_fixture.h"

namespace stg_s_test {
namespace {

// These are the addresses of routines that the movement step calls. The recorded doubles are keyed
// by them, so a test can name a call by its address and read the registers it was given.
constexpr u32 kFirst = 0x0602AFB6;
constexpr u32 kScript = 0x060344D4;
constexpr u32 kNear = 0x06048760;
constexpr u32 kCourse = 0x06045F14;
constexpr u32 kToward = 0x06045120;
constexpr u32 kSteer = 0x060451CC;
constexpr u32 kAimSign = 0x06031B90;

class MovesTest : public StgSTest {
  protected:
    void SetUp() override {
        StgSTest::SetUp();
        // The 0x77 is a value of its own, so a check on r0 after the run can tell a leftover of
        // this first call from a result the movement step itself put there.
        record<kFirst>(0x77);
        record<kScript>();
        record<kNear>();
        record<kCourse>();
        record<kToward>();
        record<kSteer>();
        record<kAimSign>();
    }
    // Runs one movement step. The log is emptied first, so calls_to() and inner() see this step
    // alone. The rest of the slot is kept from the previous step, so a case must set the fields it
    // depends on.
    void move(u16 mode) {
        log().clear();
        put16(kSlot + 0x74, mode);
        run(p_stg_s::f_060E8128);
    }
    u32 mode() const { return get16(kSlot + 0x74); }
    // Checks that the step began with the call to kFirst, then returns the remaining call
    // addresses in order. The expectation on an empty log does not stop the test, so the erase
    // needs its own guard.
    std::vector<u32> inner() const {
        std::vector<u32> a = addresses();
        EXPECT_FALSE(a.empty());
        if (!a.empty()) {
            EXPECT_EQ(a.front(), kFirst);
            a.erase(a.begin());
        }
        return a;
    }
};

TEST_F(MovesTest, unhandled_values_only_limit_the_sideways_velocity) {
    // The limit is six units either way and signed: 7 becomes 6, -9 becomes -6, and values at or
    // inside the limit pass unchanged. The largest positive word comes down to 6, which a
    // subtraction that overflowed could get wrong.
    struct Case {
        u16 mode;
        u32 vel_x, after;
    } const cases[] = {
        {0x0200, fx(7), fx(6)}, {0x0204, u32(-fx(9)), u32(-fx(6))}, {0x0301, 0x00012345, 0x00012345},
        {0x0303, fx(6), fx(6)}, {0x0005, u32(-fx(6)), u32(-fx(6))}, {0x80FF, 0x7FFFFFFF, fx(6)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        put32(kSlot + 0x40, c.vel_x);
        put16(kSlot + 0x7A, 7);
        move(c.mode);
        EXPECT_TRUE(inner().empty());
        EXPECT_EQ(get32(kSlot + 0x40), c.after);
        // The limited velocity is also what r0 holds on return, not the 0x77 of the first call.
        EXPECT_EQ(ctx.r[0], c.after);
        EXPECT_EQ(mode(), c.mode);
        EXPECT_EQ(get16(kSlot + 0x7A), 7u);
        EXPECT_EQ(calls_to(kFirst)[0].r4, kSlot);
    }
}

TEST_F(MovesTest, column_variant_first_call_sets_the_column_and_steers) {
    // The high byte of param widens the column and the low byte gives the height. For 0x1E10 that
    // is 100 + 30 = 130 units across and a height of 16. The column takes the sign of x, and x = 0
    // counts as positive.
    struct Case {
        i32 x;
        u16 param, spawn;
        u32 column;
    } const cases[] = {{40, 0x1E10, 0, fx(130)}, {0, 0x0010, 0, fx(100)}, {-40, 0x1E10, 0, u32(-fx(130))}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        // Ten times x puts the object at 400 or -400, beyond the column at 130, so it steers. Zero
        // stays zero, which is inside, so that case brakes instead.
        put32(kSlot + 0x34, fx(c.x * 10)); // outside its column
        put32(kSlot + 0x38, fx(0));
        put16(kSlot + 0x72, c.param);
        put16(kSlot + 0x70, c.spawn);
        put16(kSlot + 0x7A, 0);
        move(0x0000);
        EXPECT_EQ(get32(kSlot + 0x50), c.column);
        EXPECT_EQ(mode(), 0x0100u);
        // The first call does not stop at choosing the column. It also steers or brakes and runs
        // the count, so the phase already stands at 19 when it returns.
        EXPECT_EQ(get16(kSlot + 0x7A), 19u);
        if (c.x != 0) {
            EXPECT_EQ(inner(), (std::vector<u32>{kSteer}));
            const Call s = calls_to(kSteer)[0];
            EXPECT_EQ((std::vector<u32>{s.r4, s.r5, s.r6, s.r7}),
                      (std::vector<u32>{kSlot + 0x40, kSlot + 0x34, c.column, 0x1999}));
        } else {
            EXPECT_EQ(inner(), (std::vector<u32>{kToward})); // inside: brakes
        }
        // Eased by 1/64 toward 16 - 132.
        EXPECT_EQ(get32(kSlot + 0x38), u32(i32(fx(16) - fx(132)) >> 6));
    }
}

TEST_F(MovesTest, column_variant_holds_once_braked_and_asks_for_the_attack) {
    // Any nonzero brake result counts as stopped, -1 as well as 1, and starts a hold of 120. Spawn
    // bits 0x0100 and 0x0200 each add 0x2000 to the new mode, the attack request. With a result of
    // 0 the mode stays and the phase just counts from 5 to 4.
    struct Case {
        u16 spawn;
        u32 braked;
        u16 mode_after, phase_after;
    } const cases[] = {
        {0x0000, 1, 0x1300, 120}, {0x0100, u32(-1), 0x3300, 120}, {0x0200, 1, 0x3300, 120},
        {0x0300, 0, 0x0100, 4},   {0x1000, 0, 0x0100, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spawn);
        // At 50 units, inside the column at 100, the step takes the braking path, so the result
        // set for kToward decides the outcome.
        put32(kSlot + 0x34, fx(50));
        put32(kSlot + 0x50, fx(100));
        put16(kSlot + 0x70, c.spawn);
        put16(kSlot + 0x72, 0);
        put16(kSlot + 0x7A, 5);
        returns(kToward, c.braked);
        move(0x0100);
        EXPECT_EQ(mode(), c.mode_after);
        EXPECT_EQ(get16(kSlot + 0x7A), c.phase_after);
        const Call b = calls_to(kToward)[0];
        EXPECT_EQ((std::vector<u32>{b.r4, b.r5, b.r6}), (std::vector<u32>{kSlot + 0x40, 0, 0x3333}));
        // Steered height with spawn bit 0x1000.
        EXPECT_EQ(calls_to(kSteer).size(), (c.spawn & 0x1000) ? 1u : 0u);
    }
}

TEST_F(MovesTest, countdowns_end_at_zero_or_when_already_zero) {
    // The count ends when the phase is zero before or after the decrement, so 1 and 0 both finish
    // with 0 stored. The test is for zero and not for a sign: -3 goes on to -4 and the mode stays.
    // The closing mode replaces the word, so 0x3304 becomes 0x8002 and loses its 0x2000.
    struct Case {
        u16 mode;
        i16 phase;
        u16 mode_after;
        i16 phase_after;
    } const cases[] = {
        {0x1300, 1, 0x8000, 0},   {0x1300, 0, 0x8000, 0}, {0x1300, 2, 0x1300, 1},
        {0x1302, 1, 0x8000, 0},   {0x1304, 1, 0x8002, 0}, {0x3304, 0, 0x8002, 0},
        {0x1304, -3, 0x1304, -4}, {0x0100, 1, 0x1100, 0}, {0x0100, 0, 0x1100, 0},
    };
    returns(kToward, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.mode << " " << c.phase);
        // Position 300 lies outside the column at 100, so the 0x0100 cases steer and can leave
        // that sub-phase only through the count.
        put32(kSlot + 0x34, fx(300));
        put32(kSlot + 0x50, fx(100));
        put16(kSlot + 0x7A, u16(c.phase));
        move(c.mode);
        EXPECT_EQ(mode(), c.mode_after);
        EXPECT_EQ(i16(get16(kSlot + 0x7A)), c.phase_after);
    }
}

TEST_F(MovesTest, depth_variant_arrives_then_drifts_within_half_a_unit) {
    // The approach step grows with the distance from home: 64 units on either side gives 2, while
    // 3 units or none gives 1. The lower bound keeps the step from shrinking to nothing close to
    // home.
    struct Case {
        i32 z, home;
        u32 step;
    } const cases[] = {{64, 0, fx(2)}, {-64, 0, fx(2)}, {3, 0, fx(1)}, {0, 0, fx(1)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        put32(kSlot + 0x3C, fx(c.z));
        put32(kSlot + 0x54, fx(c.home));
        put16(kSlot + 0x70, 0x0100);
        returns(kToward, 1);
        move(0x0001);
        const Call d = calls_to(kToward)[0];
        EXPECT_EQ((std::vector<u32>{d.r4, d.r5, d.r6}), (std::vector<u32>{kSlot + 0x3C, 0, c.step}));
        // The arrival sets a count of 150 and, because of spawn bit 0x0100, the 0x2000 attack
        // request as well.
        EXPECT_EQ(mode(), 0x3101u);
        EXPECT_EQ(get16(kSlot + 0x7A), 150u);
    }
    // The seed is held twice, in the program's memory and in this local, and both advance once per
    // step. The expected drift can then be worked out beside the real one.
    u32 seed = 0x2468ACE1;
    put32(kRandomSeed, seed);
    put32(kSlot + 0x40, 0);
    // The 150 steps use up exactly the count left in the slot by the last arrival above, so this
    // loop must follow it. The final step brings the phase to zero and the mode to 0x8001.
    for (int n = 0; n < 150; n++) {
        const u32 before = get32(kSlot + 0x40);
        move(0x1101);
        const u32 r = next_random(seed) & 15;
        // A low nibble under 8 pushes right, otherwise left, by 0x0CCC, about a twentieth of a
        // unit. Ten pushes one way from rest give 32760, and the eleventh would pass 0x8000, so it
        // is cut to that.
        i32 v = i32(before) + (r < 8 ? 0x0CCC : -0x0CCC);
        v = v > 0x8000 ? 0x8000 : v < -0x8000 ? -0x8000 : v;
        ASSERT_EQ(i32(get32(kSlot + 0x40)), v) << n;
    }
    EXPECT_EQ(mode(), 0x8001u);
}

TEST_F(MovesTest, descending_variant_turns_chooses_and_requests_shots) {
    // A turn moves the heading by 0x0100, and a pattern that differs from the last one stored
    // raises 0x0800 and is stored. The direction is chosen from the low half of the aim:
    // 0x00010000 has a zero low half and gives -1, as 0 does, while 0x8000 gives 1. A call that
    // chooses leaves the heading alone.
    struct Case {
        const char* name;
        i32 y;
        i16 dir;
        u16 heading, pattern;
        i16 last;
        u32 aim;
        i16 dir_after;
        u16 heading_after;
        bool shot;
    } const cases[] = {
        {"above: no turn", -5, 1, 0x0900, 3, 0, 0, 1, 0x0900, false},
        {"turning up", 5, 1, 0x0900, 3, 3, 0, 1, 0x0A00, false},
        {"turning down, new pattern", 5, -1, 0x0900, 4, 3, 0, -1, 0x0800, true},
        {"at heading 0", 5, -1, 0x0000, 4, 3, 0, -1, 0x0000, false},
        {"chooses down", 5, 0, 0x0800, 4, 4, 0x00010000, -1, 0x0800, false},
        {"chooses up", 5, 0, 0x0800, 4, 4, 0x8000, 1, 0x0800, false},
        {"high pattern never equal", 5, 7, 0x0800, 0x8001, i16(0x8001), 0, -1, 0x0800, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put32(kSlot + 0x38, fx(c.y));
        put16(kSlot + 0x82, u16(c.dir));
        put16(kSlot + 0x5E, c.heading);
        put16(kSlot + 0x14, c.pattern);
        put16(kSlot + 0x7A, u16(c.last));
        put16(kSlot + 0x72, 0x0020);
        returns(kAimSign, c.aim);
        move(0x0402);
        EXPECT_EQ(i16(get16(kSlot + 0x82)), c.dir_after);
        EXPECT_EQ(get16(kSlot + 0x5E), c.heading_after);
        EXPECT_EQ((mode() & 0x0800) != 0, c.shot);
        if (c.shot) {
            EXPECT_EQ(get16(kSlot + 0x7A), c.pattern);
        }
        // The height is eased by 1/64 of what remains to 32 + 132 = 164, where 32 is the parameter
        // 0x0020. From y = 5 that is 159/64, just under two and a half units a step.
        const i32 vy = i32(fx(32) - fx(c.y) + fx(132)) >> 6;
        EXPECT_EQ(i32(get32(kSlot + 0x44)), vy);
        EXPECT_EQ(mode() & 0x0300, 0u); // still far: no arrival
    }
    // Placed exactly at 164 the remaining distance is zero, and the arrival adds 0x0100 while
    // 0x0400 stays set.
    put32(kSlot + 0x38, fx(0x20 + 132));
    move(0x0402);
    EXPECT_EQ(mode(), 0x0502u);
}

TEST_F(MovesTest, descending_variant_steers_to_its_point_and_holds) {
    // The goal is 100 units to the side x is on, with 0 counted as right. The heading moves by
    // 0x0200, down on the right and up on the left, but 0x8012 is left as it is. Either bit of
    // 0x11 in the near result ends the approach, so 0x10 and 0x101 do and 0x100 does not.
    struct Case {
        i32 x;
        u16 heading;
        u32 near;
        u32 goal_x;
        u16 heading_after, mode_after;
    } const cases[] = {
        {10, 0x7E00, 0, fx(100), 0x7C00, 0x0502},    {-10, 0x7E00, 0, u32(-fx(100)), 0x8000, 0x0502},
        {10, 0x8012, 0x10, fx(100), 0x8012, 0x1302}, {-10, 0x8100, 0x101, u32(-fx(100)), 0x8300, 0x1302},
        {0, 0x0000, 0x100, fx(100), 0xFE00, 0x0502},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        put32(kSlot + 0x34, fx(c.x));
        put16(kSlot + 0x5E, c.heading);
        returns(kNear, c.near);
        move(0x0502);
        EXPECT_EQ(inner(), (std::vector<u32>{kSteer, kSteer, kNear}));
        const auto steer = calls_to(kSteer);
        EXPECT_EQ(steer[0].r6, c.goal_x);
        EXPECT_EQ(steer[1].r4, kSlot + 0x44);
        EXPECT_EQ(steer[1].r6, 0xFF680000u);
        const Call n = calls_to(kNear)[0];
        EXPECT_EQ(n.r4, kSlot + 0x34);
        EXPECT_EQ(n.r6, fx(8));
        // The near test gets a pointer to a goal of three words: the side column, a height of -152
        // units and a depth of zero. They are read from emulated memory after the run.
        EXPECT_EQ(get32(n.r5), c.goal_x);
        EXPECT_EQ(get32(n.r5 + 4), 0xFF680000u);
        EXPECT_EQ(get32(n.r5 + 8), 0u);
        EXPECT_EQ(get16(kSlot + 0x5E), c.heading_after);
        EXPECT_EQ(mode(), c.mode_after);
        if (c.mode_after == 0x1302) {
            EXPECT_EQ(get16(kSlot + 0x7A), 90u);
        }
    }
}

TEST_F(MovesTest, straight_pass_bends_at_the_centre_and_changes_speed) {
    // Within reach of the centre the course grows by 0x0200 in its own direction and the mode
    // takes its closing bits. Before that the speed drops by 16 when x is below 200, and
    // afterwards it rises by 16 when x is above 100. The bounds are tested before the step, so
    // 0x181 falls to 0x171 and 760 rises to 776, past 0x300.
    struct Case {
        u16 mode;
        i32 x;
        i16 speed, course;
        u16 spawn;
        i16 speed_after, course_after;
        u16 mode_after;
    } const cases[] = {
        {0x0003, 7, 500, 0x1000, 0, 500, 0x1200, 0xD103},
        {0x0003, -7, 500, -0x1000, 0x0200, 500, -0x1200, 0xF103},
        {0x0003, 150, 500, 0x1000, 0, 484, 0x1000, 0x0003},
        {0x0003, 150, 0x180, 0x1000, 0, 0x180, 0x1000, 0x0003},
        {0x0003, 199, 0x181, 0, 0, 0x171, 0, 0x0003},
        {0x0003, 200, 500, 0, 0, 500, 0, 0x0003},
        {0x0103, 101, 760, 0, 0, 776, 0, 0x0103},
        {0x0103, 100, 500, 0, 0, 500, 0, 0x0103},
        {0x0103, -150, 0x300, 0, 0, 0x300, 0, 0x0103},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.mode << " " << std::dec << c.x);
        put32(kSlot + 0x34, fx(c.x));
        put16(kSlot + 0x58, u16(c.speed));
        put16(kSlot + 0x7A, u16(c.course));
        put16(kSlot + 0x70, c.spawn);
        move(c.mode);
        EXPECT_EQ(inner(), (std::vector<u32>{kCourse}));
        EXPECT_EQ(i16(get16(kSlot + 0x58)), c.speed_after);
        EXPECT_EQ(i16(get16(kSlot + 0x7A)), c.course_after);
        EXPECT_EQ(mode(), c.mode_after);
        const Call v = calls_to(kCourse)[0];
        // The velocity is rebuilt after the course and speed have changed, so the call carries the
        // new values, both extended with their sign.
        EXPECT_EQ((std::vector<u32>{v.r4, v.r5, v.r6}),
                  (std::vector<u32>{kSlot + 0x40, u32(i32(c.course_after)), u32(i32(c.speed_after))}));
    }
}

TEST_F(MovesTest, scripted_variant_tests_a_copy_then_brakes_and_settles) {
    put32(kSlot + 0x34, fx(3));
    put32(kSlot + 0x38, fx(-4));
    put32(kSlot + 0x3C, fx(5));
    put16(kSlot + 0x72, 0x0030);
    // Here both bits of 0x11 are needed, unlike the descending variant, where either one is
    // enough. So 0x01 keeps the mode, and the extra 0x100 in 0x111 makes no difference.
    for (u32 near : {0x11u, 0x01u, 0x111u}) {
        SCOPED_TRACE(near);
        returns(kNear, near);
        move(0x0404);
        EXPECT_EQ(inner(), (std::vector<u32>{kScript, kNear}));
        const Call n = calls_to(kNear)[0];
        // The position tested is a copy on the stack and not the one in the slot, with the goal
        // stored right after its three words.
        EXPECT_EQ(n.r4, kStack - 32 - 24);
        EXPECT_EQ(n.r5, kStack - 32 - 12);
        EXPECT_EQ(n.r6, fx(0x30));
        EXPECT_EQ(get32(n.r4), fx(3));
        EXPECT_EQ(get32(n.r4 + 8), fx(5));
        EXPECT_EQ(mode(), (near & 0x11) == 0x11 ? 0x0104u : 0x0404u);
    }
    // Braking takes 10 off the speed and stops at zero, so 5 becomes 0 and not -5. The field at
    // 0x7A keeps its 0x4000 until the settle result is nonzero, and is then reused for the hold
    // count of 90.
    struct Case {
        i16 speed, speed_after;
        u32 settled;
        u16 mode_after;
    } const cases[] = {{100, 90, 0, 0x0104}, {5, 0, 0, 0x0104}, {10, 0, 1, 0x1304}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        put16(kSlot + 0x58, u16(c.speed));
        put16(kSlot + 0x7A, 0x4000);
        returns(kToward, c.settled);
        move(0x0104);
        EXPECT_EQ(inner(), (std::vector<u32>{kCourse, kToward}));
        EXPECT_EQ(i16(get16(kSlot + 0x58)), c.speed_after);
        EXPECT_EQ(mode(), c.mode_after);
        EXPECT_EQ(get16(kSlot + 0x7A), c.settled ? 90u : 0x4000u);
    }
}

} // namespace
} // namespace stg_s_test
