// The homing missile: its trail reserve, the ride and the launch, the slowed
// start, the aim and the homing turn, the trail's shift and its removal.
#include "tests/recompiled/saturn/stg_o/stg_o_fixture.h"

namespace stg_o_test {
namespace {

// Follows the missile from its reserve of six trail records, through the ride on its parent, to
// free flight. The script's flags decide when phase 1 gives way to phase 3. The object keeps the
// address of its first record and the number it holds, and when it ends it must give the records
// back, or the pool would run short for later missiles. Tests of the flight skip the earlier
// phases by calling flying(), which writes both the missile and its trail.
constexpr u32 kAim = 0x06031B90;
constexpr u32 kScript = 0x060EC546;
constexpr u32 kTurns = 0x060ED3B8;
constexpr u32 kSpeeds = 0x060ED398;
constexpr u32 kPool = 0x060BF44C;
constexpr u32 kAimDelay = 124, kTurnStep = 114;
using AimAt = Answer<kAim>;

void real_keep_on_parent(SH2Context& c) {
    p_mnk::f_06032912(c);
}
// Records are 96 bytes apart, and a first byte of 0 marks one as free.
constexpr u32 record(u32 k) {
    return kPool + 96 * k;
}

class MissileTest : public StgOTest {
  protected:
    void SetUp() override {
        StgOTest::SetUp();
        stand_in(enemy_callee::kKeepOnParent, real_keep_on_parent);
        stand_in(kAim, AimAt::fn);
        AimAt::value() = 0x4000;
        put_vec(kObj + kOffsetX, fx(2), fx(-3), fx(-90));
        put16(kMount + kBusy, 0xFFFF);
        // 0x35 / 0x10 gives entry 3, which lies 6 bytes into a table of 16-bit words.
        put32(kGameProgress, 0x35); // entry 3
        put16(kTurns + 6, 0x300);
        put16(kSpeeds + 6, 4);
        put_bytes(kObj, {1, 0, 0, 0});
    }
    void step() { run_handler(p_stg_o::f_060E4100); }
    // Bit 0 of the flags is the launch mark, so an odd value for the first entry launches the
    // missile in its first frame.
    void script(u8 first_flags) { put_script(kScript, {{5, 0, first_flags}, {6, 0, 1}}); }
    u32 phase() const { return get8(kObj + kPhase); }
    // A missile in flight holding records 0-5 of the pool.
    void flying(u16 delay) {
        put_bytes(kObj, {0x9B, 0, 3, 0});
        put_bytes(kObj + kSize, {8});
        put16(kObj + kPattern, 5);
        put32(kObj + 188, kPool);
        put_bytes(kObj + 157, {6});
        // The records get different positions, so a shift by one place can be told from no shift.
        for (u32 k = 0; k < 6; k++) {
            put_bytes(record(k), {0x80});
            put16(record(k) + 4, 9 + k);
            put_vec(record(k) + 36, fx(k), fx(10 * k), fx(-100));
        }
        put_vec(kObj + kX, fx(50), fx(60), fx(-100));
        put_vec(kObj + kVelocityX, fx(1), fx(2), 0x40);
        // In flight these fields hold what is taken off the velocity each frame, no longer the
        // offset from the parent.
        put_vec(kObj + kOffsetX, 0x1000, 0x1000, 0x10);
        put16(kObj + kSpeed, 4);
        put16(kObj + kHeading, 0x1000);
        put16(kObj + kTurnStep, 0x300);
        put16(kObj + kAimDelay, delay);
    }
    // Both sides must agree: the six records are free and the missile's own count is 0.
    bool trail_released() const {
        for (u32 k = 0; k < 6; k++)
            if (get8(record(k)) != 0) return false;
        return get8(kObj + 157) == 0;
    }
};

TEST_F(MissileTest, sets_up_its_trail_rides_and_is_drawn_in_its_first_frame) {
    script(2); // non-zero but even: no launch
    step();
    EXPECT_EQ(get8(kObj), 0x9Bu);
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(get32(kObj + 188), kPool);
    for (u32 k = 0; k < 6; k++) {
        SCOPED_TRACE(k);
        EXPECT_EQ(get8(record(k)), 0x80u);
        EXPECT_EQ(get16(record(k) + 4), 9 + k);
        EXPECT_EQ(get16(record(k) + 6), 0x80u);
        EXPECT_EQ(get16(record(k) + 8), 0x2A0u);
        EXPECT_EQ(get32(record(k) + 92), 0x060EF538u);
    }
    EXPECT_EQ(get8(record(6)), 0u);
    EXPECT_EQ(get16(kObj + kTurnStep), 0x300u);
    // Parent position plus offset: with offsets of 2 and -90, the results 12 and -60 put the
    // parent at x 10 and z 30.
    EXPECT_EQ(get32(kObj + kX), fx(12));
    EXPECT_EQ(get32(kObj + kZ), fx(-60));
    EXPECT_EQ(get16(kObj + kPattern), 5u);
    EXPECT_EQ(get16(kMount + kBusy), 0xFFFFu);
    // Only the missile is queued; its trail is reserved but not drawn during the ride.
    EXPECT_EQ(queued(), 1u);
}

TEST_F(MissileTest, gives_up_its_slot_without_six_free_records_in_a_row) {
    script(0);
    // Occupying records 5, 11 and so on up to 125 leaves at most five free in a row among the 128.
    for (u32 k = 5; k < 128; k += 6)
        put_bytes(record(k), {0x80});
    step();
    EXPECT_EQ(get8(kObj), 0u);
    // The first five records are free, yet a failed search must not leave them reserved.
    EXPECT_EQ(get8(record(0)), 0u);
    EXPECT_EQ(queued(), 0u);
}

TEST_F(MissileTest, launches_at_the_marked_entry_and_starts_its_trail_there) {
    // An odd value, so setting up, riding and launching all happen in this one call.
    script(0x81);
    put16(kObj + kHeading, 0x2000);
    step();
    EXPECT_EQ(phase(), 3u);
    // The launch clears only the top bit of the parent's busy word.
    EXPECT_EQ(get16(kMount + kBusy), 0x7FFFu);
    EXPECT_EQ(get8(kObj + kHitClass), 0x41u);
    EXPECT_EQ(get16(kObj + kHitShape), 1u);
    EXPECT_EQ(get8(kObj + kDamage), 10u);
    EXPECT_EQ(get16(kObj + kSpeed), 4u);
    const u32 i = 0x20;
    EXPECT_EQ(get32(kObj + kVelocityX), u32(made_up_x(i) * 4));
    EXPECT_EQ(get32(kObj + kVelocityY), 0u - u32(made_up_y(i) * 4));
    // 60 units of depth over 30 frames is 2.0 a frame. A thirtieth of that is taken off in each
    // slowed frame, so the motion in z dies out after 30 of them; the delay of 31 adds the frame
    // that aims.
    EXPECT_EQ(get32(kObj + kVelocityZ), u32(fx(60) / 30));
    EXPECT_EQ(get32(kObj + kOffsetZ), u32(fx(60) / 30 / 30));
    EXPECT_EQ(get16(kObj + kAimDelay), 31u);
    // The whole trail begins at the launch point, so it does not stretch from wherever the records
    // were last used.
    for (u32 k = 0; k < 6; k++) {
        EXPECT_EQ(get32(record(k) + 36), fx(12));
        EXPECT_EQ(get32(record(k) + 44), fx(-60));
    }
    EXPECT_EQ(enemy_stand_ins::sounds(), std::vector<u32>{47});
    EXPECT_EQ(queued(), 1u); // the missile, not its trail
}

TEST_F(MissileTest, a_lost_parent_releases_the_trail_before_the_launch) {
    script(0);
    step();
    // A changed kind byte is what tells the missile that its parent is gone.
    put_bytes(kMount, {0x55});
    step();
    EXPECT_EQ(get8(kObj), 0u);
    EXPECT_TRUE(trail_released());
    // The single draw belongs to the riding frame before the loss.
    EXPECT_EQ(queued(), 1u);
}

TEST_F(MissileTest, shifts_its_trail_behind_it_and_draws_it_first) {
    flying(5);
    step();
    EXPECT_EQ(get32(record(0) + 36), fx(50)); // where it was before the move
    EXPECT_EQ(get32(record(0) + 40), fx(60));
    // Each record takes the place its predecessor had before the call. A shift in place has to run
    // from the last record to the first, or one position would spread through the whole trail.
    for (u32 k = 1; k < 6; k++)
        EXPECT_EQ(get32(record(k) + 36), fx(k - 1));
    // The velocity is reduced before the move: 50 + (1 - 0x1000 / 0x10000).
    EXPECT_EQ(get32(kObj + kX), fx(51) - 0x1000);
    EXPECT_EQ(get32(kObj + kZ), fx(-100) + 0x30);
    EXPECT_EQ(get16(kObj + kAimDelay), 4u);
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(queued(), 7u);
}

TEST_F(MissileTest, aims_after_its_slowed_frames_then_turns_by_its_step) {
    struct Case {
        const char* name;
        // A delay of 2 only slows. A delay of 1 runs out in this frame and takes the aimed heading
        // outright, 0x1000 to 0x4000. At 0 the turn is limited to 0x300, so 0x1000 gets to 0x1300,
        // or to 0x0D00 the other way.
        u16 delay, aim;
        u16 heading_after, delay_after;
    } const cases[] = {
        {"still slowing", 2, 0x4000, 0x1000, 1},
        {"aims on the last one", 1, 0x4000, 0x4000, 0},
        {"homes by its step", 0, 0x4000, 0x1300, 0},
        {"a step's difference in one frame", 0, 0x1300, 0x1300, 0},
        {"the other way", 0, 0x0C00, 0x0D00, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        flying(c.delay);
        AimAt::value() = c.aim;
        step();
        EXPECT_EQ(get16(kObj + kHeading), c.heading_after);
        EXPECT_EQ(get16(kObj + kAimDelay), c.delay_after);
        EXPECT_EQ(calls_to(kAim).size(), c.delay == 2 ? 0u : 1u);
        if (c.delay != 2) {
            // Adding 0x80 rounds the heading to the nearest of 256 directions; 0x1300 gives index
            // 0x13.
            const u32 i = (c.heading_after + 0x80u) >> 8 & 0xFF;
            EXPECT_EQ(get32(kObj + kVelocityX), u32(made_up_x(i) * 4));
        } else {
            // Until the aim the old course goes on, less one frame's slowing.
            EXPECT_EQ(get32(kObj + kVelocityX), fx(1) - 0x1000);
        }
    }
}

TEST_F(MissileTest, leaves_with_its_trail_off_screen_or_touched) {
    struct Case {
        const char* name;
        i16 screen_x;
        // The collision answer: 0 is a contact, 0xFFFFFFFF is none.
        u32 touched;
        bool stays;
    } const cases[] = {
        {"in view", 0, 0xFFFFFFFF, true},
        {"off screen", 400, 0xFFFFFFFF, false},
        {"touched", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        flying(3);
        put16(kObj + 28, u16(c.screen_x));
        put16(kObj + 30, 0);
        put16(kObj + 96, 0x100);
        enemy_stand_ins::hit_answer() = c.touched;
        // Draws add up over the cases, so each case is measured from its own start.
        const u32 drawn = queued();
        step();
        EXPECT_EQ(get8(kObj), c.stays ? 0x9Bu : 0u);
        EXPECT_EQ(trail_released(), !c.stays);
        EXPECT_EQ(queued(), drawn + (c.stays ? 7u : 0u));
    }
}

TEST_F(MissileTest, phase_two_and_higher_do_nothing) {
    // The launch goes from phase 1 straight to 3, which is the flight, so 2 is passed over and 4
    // lies beyond the missile's course.
    for (u8 p : {2, 4}) {
        put_bytes(kObj, {0x9B, 0, p, 0});
        step();
        EXPECT_EQ(get8(kObj), 0x9Bu);
    }
    EXPECT_EQ(queued(), 0u);
}

} // namespace
} // namespace stg_o_test
