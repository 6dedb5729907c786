// The turret gunship's stay and leaving: free flight's speed and its two
// siblings, the dash's four stages, the motion block's thrust, hull steering
// and stay countdown, the hand-over to leaving and the leave itself.
#include "tests/recompiled/saturn/stg_o/stg_o_fixture.h"

namespace stg_o_test {
namespace {

constexpr u32 kHit = 0x06027A2E, kVelocity = 0x06045F14, kSteering = 0x060E5A78, kVolley = 0x060E5F7C;
constexpr u32 kOnScreen = 0x0604EBFC, kAim = 0x06031B90, kWebLock = 0x060214E0, kPush = 0x06016520;
constexpr u32 kFlame = 0x06045988, kLeaveTest = 0x0604ED24, kRelease = 0x0601788A;
constexpr u32 kFrameCounter = 0x0609010C;
// Record 30 of a table with 96 bytes a record. The object reaches it through the pointer at offset
// 188, and the record's word at 78 is the turret's heading.
constexpr u32 kTurret = 0x060BF44C + 96 * 30;
constexpr u32 kDepthTarget = 80, kFlags = 112, kStay = 114, kState = 116, kDashAim = 118, kOptions = 120;
constexpr u32 kAttacks = 124, kPhaseWord = 126, kOffset = 128;
using Hit = Answer<kHit>;
using Velocity = Answer<kVelocity>;
using Steering = Answer<kSteering>;
using Volley = Answer<kVolley>;
using OnScreen = Answer<kOnScreen>;
using Aim = Answer<kAim>;
using WebLock = Answer<kWebLock>;
using Push = Answer<kPush>;
using Flame = Answer<kFlame>;
using LeaveTest = Answer<kLeaveTest>;
using Release = Answer<kRelease>;

class GunshipStayTest : public StgOTest {
  protected:
    void SetUp() override {
        StgOTest::SetUp();
        stand_in(kHit, Hit::fn);
        stand_in(kVelocity, Velocity::fn);
        stand_in(kSteering, Steering::fn);
        stand_in(kVolley, Volley::fn);
        stand_in(kOnScreen, OnScreen::fn);
        stand_in(kAim, Aim::fn);
        stand_in(kWebLock, WebLock::fn);
        stand_in(kPush, Push::fn);
        stand_in(kFlame, Flame::fn);
        stand_in(kLeaveTest, LeaveTest::fn);
        stand_in(kRelease, Release::fn);
        Hit::value() = 0;
        OnScreen::value() = 0xFFFFFFFF;
        Aim::value() = 0x2000;
        WebLock::value() = 0;
        LeaveTest::value() = 0;
        // 1 is a multiple of neither 4 nor 8, so the hull does not turn and the periodic lock test
        // is not made unless a test changes the counter.
        put32(kFrameCounter, 1);
        put_bytes(kObj, {0xD4, 0, 2, 0});
        put16(kObj + kPattern, 9);
        put16(kObj + kSpeed, 0x300);
        put16(kObj + kHeading, 0x1000);
        // Long enough for a whole dash, 32 + 1 + 17 + 9 = 59 frames, to finish before the stay
        // does.
        put16(kObj + kStay, 100);
        // Bit 0 of this word requests a dash; it is clear here, so free flight goes on.
        put16(kObj + kAttacks, 0x200);
        put32(kObj + 188, kTurret);
        put_bytes(kTurret, {42});
        put16(kTurret + 4, 1);
        put16(kTurret + 6, 0x80);
        put16(kTurret + 78, 0x1000);
    }
    void step() { run_handler(p_stg_o::f_060E4E38); }
    u32 phase() const { return get8(kObj + kPhase); }
};

// The gap between turret and hull takes speed off: 0x1000 either way costs 0x80, and 0x80 costs 4.
// The small end is lopsided: below the hull's heading a gap of 0x71 already slows and 0x70 does
// not, while above it the gap must reach 0x80.
TEST_F(GunshipStayTest, free_flight_slows_by_the_turret_gap_and_runs_its_siblings) {
    struct Case {
        u16 turret;
        u32 speed;
    } const cases[] = {{0x2000, 0x280}, {0x0000, 0x280}, {0x1080, 0x2FC},
                       {0x0F8F, 0x2FC}, {0x0F90, 0x300}, {0x107F, 0x300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turret);
        log().clear();
        put16(kTurret + 78, c.turret);
        put16(kObj + kHeading, 0x1000);
        step();
        const std::vector<Call> v = calls_to(kVelocity);
        ASSERT_EQ(v.size(), 1u);
        EXPECT_EQ(v[0].r5, 0x1000u);
        EXPECT_EQ(v[0].r6, c.speed);
        // Only the speed handed to the velocity routine is lowered. The stored one must stay, or
        // the loss would add up from frame to frame.
        EXPECT_EQ(get16(kObj + kSpeed), 0x300u);
        EXPECT_EQ(calls_to(kSteering).size(), 1u);
        EXPECT_EQ(calls_to(kVolley).size(), 1u);
    }
}

// The limit works on the signed speed: 0xF900 is -0x700 and becomes 0xFA00, or -0x600. On screen
// 0x700 is left as it is. The volley needs a depth strictly between -0x20000 and 0x20000, so the
// last two rows lie exactly on the edges.
TEST_F(GunshipStayTest, off_screen_the_speed_is_held_to_0x600_and_far_in_depth_no_volley) {
    struct Case {
        u32 on_screen;
        u16 speed, speed_after;
        u32 z;
        size_t volleys;
    } const cases[] = {{0, 0x700, 0x600, 0x0001FFFF, 1},
                       {0, 0xF900, 0xFA00, 0xFFFE0001, 1},
                       {0xFFFFFFFF, 0x700, 0x700, 0x00020000, 0},
                       {0xFFFFFFFF, 0x300, 0x300, 0xFFFE0000, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        log().clear();
        OnScreen::value() = c.on_screen;
        put16(kObj + kSpeed, c.speed);
        put32(kObj + kZ, c.z);
        // Target and depth are equal, so there is no depth gap to close during the step.
        put32(kObj + kDepthTarget, c.z);
        step();
        EXPECT_EQ(get16(kObj + kSpeed), c.speed_after);
        EXPECT_EQ(calls_to(kVolley).size(), c.volleys);
    }
}

// A request in bit 0 starts a dash without asking for a lock. Otherwise the lock is tested when
// the frame is a multiple of 8, or on any frame while flag 0x200 from the last dash is set, and
// that flag is dropped if no dash follows. Starting clears the request, keeps the low 16 bits of
// the aim, restarts the phase word and skips steering and velocity for that frame.
TEST_F(GunshipStayTest, a_dash_starts_on_request_or_web_lock_and_takes_its_aim) {
    struct Case {
        const char* name;
        u16 attacks, flags;
        u32 frame, held;
        bool dash;
        size_t lock_tests;
    } const cases[] = {
        {"requested", 0x201, 0, 1, 0, true, 0},
        {"held, eighth frame", 0x200, 0, 8, 0xFFFFFFFF, true, 1},
        {"held, other frame", 0x200, 0, 9, 0xFFFFFFFF, false, 0},
        {"held, just dashed", 0x200, 0x200, 9, 0xFFFFFFFF, true, 1},
        {"not held, eighth frame", 0x200, 0, 16, 0, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        put16(kObj + kAttacks, c.attacks);
        put16(kObj + kFlags, c.flags);
        put16(kObj + kState, 0);
        put16(kObj + kPhaseWord, 0x345);
        put32(kFrameCounter, c.frame);
        WebLock::value() = c.held;
        Aim::value() = 0xFFFFC000;
        step();
        EXPECT_EQ(calls_to(kWebLock).size(), c.lock_tests);
        EXPECT_EQ(get16(kObj + kState), c.dash ? 0x100u : 0u);
        EXPECT_EQ(calls_to(kSteering).size(), c.dash ? 0u : 1u);
        if (!c.dash) {
            EXPECT_EQ(get16(kObj + kFlags), 0u);
            continue;
        }
        EXPECT_EQ(get16(kObj + kFlags) & 0x200, 0x200u);
        EXPECT_EQ(get16(kObj + kDashAim), 0xC000u);
        EXPECT_EQ(get16(kObj + kAttacks), 0x200u);
        EXPECT_EQ(get16(kObj + kPhaseWord), 0u);
        EXPECT_TRUE(calls_to(kVelocity).empty());
    }
}

// Follows one dash through its states, stepping until the state word changes and counting frames.
// The limit of 100 in each loop keeps a state that never ends from hanging the test.
TEST_F(GunshipStayTest, the_dash_turns_for_32_frames_then_aligns_thrusts_and_recovers) {
    put16(kObj + kState, 0x100);
    put16(kObj + kDashAim, 0);
    put32(kRandomSeed, 0x2222);
    int frames = 0;
    while (get16(kObj + kState) == 0x100 && frames < 100) {
        frames++;
        const i32 before = i16(get16(kTurret + 78));
        step();
        const i32 after = i16(get16(kTurret + 78));
        // Aim 0 lies below the turret's 0x1000, so the turret may only go down, by at most 0x300 a
        // frame.
        EXPECT_LE(std::abs(after - before), 0x300);
        EXPECT_LE(after, 0x1000);
    }
    EXPECT_EQ(frames, 32);
    EXPECT_EQ(get16(kObj + kPattern), 17u);
    // The phase word, not the turret's arrival, ends the turn: 32 frames of 0x80 make 0x1000.
    EXPECT_EQ(get16(kObj + kPhaseWord), 0x1000u);

    // Lining the turret up with the hull meets the aligning state's condition at once, so a single
    // step goes on to thrusting. With the depth target at 0, the new one is just the random part,
    // below 0x400000.
    put16(kTurret + 78, get16(kObj + kHeading));
    put32(kObj + kDepthTarget, 0);
    const u32 seed = get32(kRandomSeed);
    step();
    EXPECT_EQ(get16(kObj + kState), 0x300u);
    EXPECT_EQ(get16(kObj + kFlags) & 0x800, 0x800u);
    EXPECT_EQ(get32(kObj + kDepthTarget) & ~0x3FFFFFu, 0u);

    frames = 0;
    while (get16(kObj + kState) == 0x300 && frames < 100) {
        frames++;
        step();
    }
    EXPECT_EQ(frames, 17);
    EXPECT_EQ(get16(kObj + kFlags) & 0x800, 0u);
    // The log has not been cleared since the test began, so 16 also shows that turning and
    // aligning made no flame.
    EXPECT_EQ(calls_to(kFlame).size(), 2u * 8); // thrust in the frames showing 8 to 1
    frames = 0;
    while (get16(kObj + kState) == 0x400 && frames < 100) {
        frames++;
        step();
    }
    EXPECT_EQ(frames, 9);
    EXPECT_EQ(get16(kObj + kState), 0u);
    EXPECT_EQ(get16(kObj + kPattern), 9u);
    EXPECT_NE(get32(kRandomSeed), seed);
}

// The gap is taken in 16 bits, so from 0x7F00 to 0x8000 is +0x100 and not a long way round. Gaps
// of 0x100 and 0x80 are closed in one go, while 0x1000 moves the hull by 0x800. Frame 5 is no
// multiple of 4, so nothing moves.
TEST_F(GunshipStayTest, the_hull_follows_the_turret_every_fourth_frame_by_the_16_bit_gap) {
    struct Case {
        u16 hull, turret;
        u32 frame;
        u16 after;
    } const cases[] = {{0x7F00, 0x8000, 4, 0x8000},
                       {0x0000, 0x1000, 4, 0x0800},
                       {0x0000, 0x0080, 8, 0x0080},
                       {0x0000, 0x1000, 5, 0x0000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turret);
        // Set again for each case, since a step with hull and turret lined up can move on to
        // thrusting.
        put16(kObj + kState, 0x200); // aligning: nothing else turns
        put16(kObj + kHeading, c.hull);
        put16(kTurret + 78, c.turret);
        put32(kFrameCounter, c.frame);
        step();
        EXPECT_EQ(get16(kObj + kHeading), c.after);
    }
}

// A stay of 1 is held while the recovery still plays and drops to 0 only with picture 9, so
// leaving starts from the rest picture. The phase changes one step later.
TEST_F(GunshipStayTest, the_stay_waits_at_one_for_the_rest_picture_then_hands_over_to_leaving) {
    put16(kObj + kState, 0x400);
    put16(kObj + kPattern, 7);
    put16(kObj + kPhaseWord, 0x600);
    put16(kObj + kStay, 1);
    step();
    EXPECT_EQ(get16(kObj + kStay), 1u); // picture 8
    step();
    EXPECT_EQ(get16(kObj + kPattern), 9u);
    EXPECT_EQ(get16(kObj + kStay), 0u);
    EXPECT_EQ(phase(), 2u);
    put16(kObj + kOptions, 1);
    put32(kObj + kDepthTarget, 0);
    const u32 seed = 0x1357;
    // Seeded right before the hand-over so both draws can be worked out: the first gives the
    // depth, the second, drawn from the first, the heading.
    put32(kRandomSeed, seed);
    Aim::value() = 0xFFFFF000;
    step();
    const u32 depth = next_random(seed), heading = next_random(depth);
    EXPECT_EQ(phase(), 3u);
    EXPECT_EQ(get32(kObj + kDepthTarget), 0xFF800000 - (depth & 0x3FFFFF));
    // 0xFFFFF000 + 0x6000 wraps to 0x5000, and the draw adds up to 0x3F00, so the result lies
    // between 0x5000 and 0x8F00.
    EXPECT_EQ(get16(kObj + kOffset), u16(0xFFFFF000 + 0x6000 + (heading & 0x3F00)));
    log().clear();
    step();
    EXPECT_EQ(phase(), 4u);
    EXPECT_TRUE(calls_to(kHit).empty());
}

// The limit is tested before 0x10 is added, so 0x3FF still gains and ends at 0x40F, while 0x400
// stays. The turret moves 0x100 towards the heading in kOffset. The frame that removes the ship
// still makes its two flames, but releases it and queues nothing.
TEST_F(GunshipStayTest, leaving_speeds_up_to_0x400_turns_the_turret_and_is_removed_off_screen) {
    struct Case {
        u16 speed, speed_after;
        u32 leave;
        bool removed;
    } const cases[] = {{0x3F0, 0x400, 0, false}, {0x3FF, 0x40F, 0, false}, {0x400, 0x400, 0xFFFFFFFF, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        log().clear();
        put_bytes(kObj, {0xD4, 0, 4, 0});
        put16(kObj + kSpeed, c.speed);
        put16(kObj + kOffset, 0x9000);
        put16(kTurret + 78, 0x1000);
        LeaveTest::value() = c.leave;
        // The queue keeps growing over the cases, so only the difference counts.
        const u32 drawn = queued();
        step();
        EXPECT_EQ(get16(kObj + kSpeed), c.speed_after);
        EXPECT_EQ(get16(kTurret + 78), 0x0F00u);
        EXPECT_EQ(get16(kTurret + 4), 1u);
        EXPECT_EQ(calls_to(kFlame).size(), 2u);
        EXPECT_EQ(calls_to(kFlame)[0].stacked, 0xFFFF8000u);
        EXPECT_EQ(calls_to(kFlame)[1].r5, 0xFFFFFFF6u);
        EXPECT_EQ(get8(kObj), c.removed ? 0u : 0xD4u);
        EXPECT_EQ(calls_to(kRelease).size(), c.removed ? 1u : 0u);
        EXPECT_EQ(queued(), drawn + (c.removed ? 0u : 2u));
    }
}

} // namespace
} // namespace stg_o_test
