// The large object's handler: set-up and its failure, the entry, the wait,
// both exits, the frame tail and trail, and the attack phases' turns.
#include "tests/recompiled/arcade/arcade_3/object_fixture.h"

namespace {
using namespace arcade_3_test;

constexpr u32 kSlot = slot_at(231);
// The record lies five strides of 96 bytes past the base, at 0x060B7B7C, so an index or stride
// error in the handler would write somewhere the checks don't look.
constexpr u32 kRunRecord = 0x060B799C + 96 * 5;
constexpr u32 kReport = 0x060EB364, kCoreFire = 0x060EB366, kCycle = 0x060EB368, kSelector = 0x0608DB70;
constexpr u32 kGameFlags = 0x060BD9A0, kRank = 0x0608DBA4;
// Main-program callees stood in.
constexpr u32 kReserve = 0x0601562A, kParts = 0x0602F2C4, kStep = 0x06015404, kBrake = 0x060150DE,
              kBrakeX = 0x06014FFA, kStepY = 0x06015288, kMove = 0x06014428, kDepth = 0x060136F0,
              kQueue = 0x0600ECAA, kTurn = 0x06028038, kTrail = 0x0602826E, kResult = 0x0603764A,
              kCreate = 0x06005CD8, kTie = 0x0601AEF0, kSound = 0x06011B44, kBrakeSteps = 0x06014E84,
              kDistance = 0x06004524, kDashSpeed = 0x06014DA0, kHalfWay = 0x06014C52, kNearest = 0x06027C96;
// The overlay's own callees stood in where a case needs it.
constexpr u32 kShipTarget = 0x060E32F6, kDecide = 0x060E39BE, kNextLeg = 0x060E3542, kAim = 0x060E3064,
              kAttackWait = 0x060E366C, kReturnCommands = 0x060E3932;

// One routine call stands for one frame of the object. The helpers poke the slot's phase byte at
// +2 directly, so a case can start in the middle of the handler's sequence without playing the
// phases before it. Recorded callees log their address and arguments in g_calls and return what
// g_answers holds for them.
class LargeObject : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        record<kReserve, kParts, kStep, kBrake, kBrakeX, kStepY, kMove, kDepth, kQueue, kTurn, kTrail,
               kResult, kCreate, kTie, kSound, kBrakeSteps, kDistance, kDashSpeed, kHalfWay, kNearest>();
        // These belong to the overlay itself and have behaviour of their own. Recording them keeps
        // their random draws and slot writes out of the handler's cases.
        record<kShipTarget, kDecide, kNextLeg, kAim, kAttackWait, kReturnCommands>();
        // A non-zero reservation is the normal path; zero selects the failure path, which has its
        // own case.
        g_answers[kReserve] = kRunRecord;
        g_answers[kCreate] = slot_at(3);
        g_answers[kStep] = 0xFFFFFFFF;
        // 127 is the kind byte of a live object after set-up, and 0 is a freed slot, so this byte
        // tells whether the object survived a frame.
        put8(kSlot, 127);
        put8(kSlot + 0x96, 5); // no trail this frame
    }
    void frame() { routine(p_arcade_3::f_060E3CA4, kSlot); }
    void phase(u32 p) { put8(kSlot + 2, p); }
    u32 phase() const { return get8(kSlot + 2); }
    // The field is sign-extended, so a target of -500 reads as -500 and not as 65036.
    i32 word(u32 at) const { return i16(get16(kSlot + at)); }
};

TEST_F(LargeObject, set_up_builds_the_object_and_runs_the_tail_in_the_same_frame) {
    // The kind starts at 1 so that the 127 checked below must have been written by set-up and not
    // left by the fixture.
    put8(kSlot, 1);
    put8(kSlot + 2, 0);
    // A non-zero start value proves that the field is cleared.
    put16(kSlot + 42, 7);
    put32(kSlot + 188, kRunRecord); // what the reservation writes beside its result
    frame();
    EXPECT_EQ(get8(kSlot), 127u);
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(get8(kSlot + 16), 120u);
    // This is -400.0 in 16.16 fixed point, the height from which the descent begins.
    EXPECT_EQ(get32(kSlot + 56), 0xFE700000u);
    EXPECT_EQ(get32(kSlot + 108), 0x060E7DACu);
    EXPECT_EQ(get16(kSlot + 88), 0x180u);
    EXPECT_EQ(get16(kSlot + 120), 120u);
    EXPECT_EQ(get16(kSlot + 42), 0u);
    EXPECT_EQ(get16(kSlot + 126), 1u) << "the tail counted the first frame";
    // The fixture left 5 in this countdown, so 9 shows that set-up loads its own value.
    EXPECT_EQ(get8(kSlot + 0x96), 9u);
    EXPECT_EQ(get32(kSlot + 84), 0x000A0000u);
    EXPECT_EQ(get16(kReport), 0u);
    EXPECT_EQ(get16(kRunRecord + 6), 0x8080u);
    EXPECT_EQ(get8(kRunRecord), 120u) << "the sprite record copied into the run";
    EXPECT_EQ(count(kQueue), 1u);
    EXPECT_EQ(count(kShipTarget), 1u);
    // The call is searched for and not read at a fixed index, so its place among the other calls
    // stays open. The flag is needed because the loop would pass silently if the call never came.
    bool parts = false;
    for (const Call& c : g_calls)
        if (c.at == kParts) {
            parts = true;
            EXPECT_EQ(c.r4, kSlot);
            EXPECT_EQ(c.r5, 0x060E605Cu);
            EXPECT_EQ(c.r6, 0u);
        }
    EXPECT_TRUE(parts);
}

TEST_F(LargeObject, set_up_without_a_free_record_frees_the_slot_at_once) {
    put8(kSlot + 2, 0);
    g_answers[kReserve] = 0;
    frame();
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(phase(), 0u);
    // The one call is the reservation itself. Anything more would mean that the handler went on
    // with a slot it had just freed.
    EXPECT_EQ(g_calls.size(), 1u) << "no tail";
}

// The target at +92 is a whole-number word while y at +56 is 16.16. With a target of -100, y =
// -100.0 stays in phase 1 and y = -99.0 moves to phase 2 with one sound, so reaching the target
// exactly is not enough.
TEST_F(LargeObject, descent_ends_once_y_passes_the_target) {
    for (i32 y : {-100, -99}) {
        SCOPED_TRACE(y);
        // Running the set-up again clears the recorded calls and the slot, so the sound count
        // belongs to this y alone.
        SetUp();
        phase(1);
        put16(kSlot + 92, u32(-100));
        put32(kSlot + 56, u32(y) << 16);
        frame();
        EXPECT_EQ(phase(), y > -100 ? 2u : 1u);
        EXPECT_EQ(count(kSound), y > -100 ? 1u : 0u);
    }
}

TEST_F(LargeObject, tilt_reaches_its_pitch_in_the_91st_frame) {
    phase(2);
    int frames = 0;
    // The limit of 200 ends the loop if the phase never changes; the frame count check then
    // reports it.
    while (phase() == 2 && frames < 200) {
        frame();
        frames++;
    }
    EXPECT_EQ(frames, 91);
    EXPECT_EQ(get16(kSlot + 48), 0x2000u);
    EXPECT_EQ(get16(kSlot + 140), 90u) << "interp(90, 20) at rank 0";
    // The count covers all 91 frames, so the brake steps are worked out once and not per frame.
    EXPECT_EQ(count(kBrakeSteps), 1u);
}

// A timer of 2 gives two braking frames. The third finds it at 0, asks for a decision and starts a
// leg in that same frame.
TEST_F(LargeObject, wait_brakes_for_its_timer_then_decides_and_starts_a_leg) {
    phase(3);
    put16(kSlot + 140, 2);
    frame();
    frame();
    EXPECT_EQ(count(kBrake), 2u);
    EXPECT_EQ(get32(kSlot + 76), 64u);
    EXPECT_EQ(count(kDecide), 0u);
    frame();
    EXPECT_EQ(count(kDecide), 1u);
    EXPECT_EQ(count(kNextLeg), 1u);
    // A decision of -1 is the time-out answer. The timer is put back to 0 so that the decision
    // comes in the very next frame.
    g_answers[kDecide] = 0xFFFFFFFF;
    put16(kSlot + 140, 0);
    frame();
    EXPECT_EQ(count(kNextLeg), 1u) << "no leg after a time-out";
}

// Phase 13 prepares the exit and falls into phase 16 within one call. At exactly -500.0 the object
// lives on; one fraction unit lower, 0xFE0BFFFF, it is freed and the result is handed over.
TEST_F(LargeObject, defeat_exit_runs_until_y_is_past_500) {
    phase(13);
    put16(kReport, 0xFFFF);
    put32(kSlot + 56, 0xFE0C0000); // -500.0 exactly
    frame();
    EXPECT_EQ(phase(), 16u);
    EXPECT_EQ(word(92), -500);
    EXPECT_EQ(get16(kReport), 1u);
    EXPECT_EQ(get8(kSlot), 127u);
    EXPECT_EQ(count(kResult), 0u);
    put32(kSlot + 56, 0xFE0BFFFF);
    // A bit that is already set shows that the handler ORs 0x0020 in and keeps the rest of the
    // flags, giving 0x0120.
    put16(kGameFlags, 0x0100);
    frame();
    EXPECT_EQ(get8(kSlot), 0u);
    ASSERT_EQ(count(kResult), 1u);
    EXPECT_EQ(get32(kSelector), 2u);
    EXPECT_EQ(get16(kGameFlags), 0x0120u);
    // The creation has to come last, after the result call.
    EXPECT_EQ(g_calls.back().at, kCreate);
    EXPECT_EQ(g_calls.back().r4, 0x06012CCCu);
}

// The count starts at 240 and frame n reads 241 - n, so frame 141 reads 100. Frame 211 reads 30
// and tries to create the fade. That fails in frames 211 and 212, and frame 213 reads 30 again and
// succeeds, which moves the end from frame 240 to 242.
TEST_F(LargeObject, time_out_exit_lasts_240_frames_with_its_selector_and_fade) {
    phase(15);
    put32(kSlot + 56, 0);
    g_answers[kCreate] = 0; // the fade finds no slot once
    int frames = 0;
    while (get8(kSlot) == 127 && frames < 300) {
        if (frames == 212) g_answers[kCreate] = slot_at(3);
        frame();
        frames++;
        // Unlike the defeat exit, which calls for the result when the object is freed, the
        // time-out calls for it in its first frame.
        if (frames == 1) {
            EXPECT_EQ(get16(kReport), 0xFFFFu);
            EXPECT_EQ(count(kResult), 1u);
            ASSERT_FALSE(g_calls.empty());
            EXPECT_EQ(g_calls[0].at, kTie);
        }
        if (frames == 140) { EXPECT_NE(get32(kSelector), 1u); }
        if (frames == 141) { EXPECT_EQ(get32(kSelector), 1u) << "100 was read"; }
    }
    EXPECT_EQ(frames, 242) << "two failed fade creations held the count at 30 for two more frames";
    EXPECT_EQ(count(kResult), 1u);
    EXPECT_EQ(get32(kSelector), 2u);
}

// The table fits a lean of 0x80 for each whole 0x1000 of velocity, limited to 0x800 either way.
// Speeds below 0x1000 aim at 0 with the larger step 0x80. At 16.0 the product is 0x100 * 0x80 =
// 0x8000, which is negative as a 16-bit word, so the lean flips to -0x800.
TEST_F(LargeObject, tail_leans_with_the_x_velocity_and_trails_every_few_frames) {
    struct Case {
        u32 vx, target, step;
    } cases[] = {
        {0x0FFF, 0, 0x80},           {0xFFFFF001, 0, 0x80},        {0x1000, 0x80, 48},
        {0x000FFFFF, 0x800, 48},     {0x00100000, 0xFFFFF800, 48}, // from 16.0 the shifted value wraps
        {0xFFF00000, 0xFFFFF800, 48}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vx);
        SetUp();
        phase(20);
        put32(kSlot + 64, c.vx);
        frame();
        // Asserted before the loop, which would check nothing if the call were missing.
        ASSERT_EQ(count(kTurn), 1u);
        for (const Call& k : g_calls)
            if (k.at == kTurn) {
                EXPECT_EQ(k.r4, kSlot + 94);
                EXPECT_EQ(k.r5, c.target);
                EXPECT_EQ(k.r6, c.step);
            }
    }
    // A countdown of 0 makes this frame create a trail object; its fields are then read from the
    // slot that the creation answers with.
    put8(kSlot + 0x96, 0);
    g_answers[kTrail] = slot_at(330);
    g_randoms = {0xFFFFFFFF};
    g_calls.clear();
    frame();
    EXPECT_EQ(get16(slot_at(330) + 94), 0x8000u);
    EXPECT_EQ(get16(slot_at(330) + 88), 0x300u);
    EXPECT_EQ(get16(slot_at(330) + 112), 0x100u);
    // The remainder is unsigned: 0xFFFFFFFF mod 5 is 0, so the new count is 3. A signed remainder
    // of -1 would give 2.
    EXPECT_EQ(get8(kSlot + 0x96), 3u + 0xFFFFFFFFu % 5);
    EXPECT_EQ(g_calls.back().at, kRandom);
}

// With marks of 50 and 20, the base command changes from 3 to 4 once the timer is down to 50, and
// the gun word is written while the timer is above 20 and at most 50.
TEST_F(LargeObject, roaming_commands_follow_the_timer_against_the_rank_marks) {
    put32(kRank, 0);
    put16(0x060E5AD8, 50);
    put16(0x060E5AE8, 20);
    struct Case {
        u16 timer;
        u32 base, gun;
    } cases[] = {{51, 3, 0x7777}, {50, 4, 0xFFFF}, {21, 4, 0xFFFF}, {20, 4, 0x7777}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timer);
        phase(5);
        // 0x7777 is a filler; finding it afterwards means that the handler left the gun word
        // alone.
        put16(kSlot + 122, 0x7777);
        put16(kSlot + 140, c.timer);
        frame();
        EXPECT_EQ(get16(kSlot + 130), c.base);
        EXPECT_EQ(get16(kSlot + 122), c.gun);
    }
    // An expired timer returns to the wait with 60 frames and clears the base command, without
    // moving the object in that frame.
    put16(kSlot + 140, 0);
    g_calls.clear();
    frame();
    EXPECT_EQ(phase(), 3u);
    EXPECT_EQ(get16(kSlot + 130), 0u);
    EXPECT_EQ(get16(kSlot + 140), 60u);
    EXPECT_EQ(count(kStep), 0u);
}

// The dash speed is judged by its low 16 bits, so 0x10007 counts as 7 and ends the dash. The
// return ends strictly below -128.0, and it still steps y in the frame in which it ends.
TEST_F(LargeObject, dash_ends_below_eight_and_the_return_past_minus_128) {
    for (u32 d : {8u, 7u, 0x10007u}) {
        SCOPED_TRACE(d);
        SetUp();
        phase(9);
        g_answers[kDashSpeed] = d;
        frame();
        EXPECT_EQ(phase(), (d & 0xFFFF) < 8 ? 10u : 9u);
        EXPECT_EQ(count(kReturnCommands), (d & 0xFFFF) < 8 ? 1u : 0u);
    }
    for (u32 y : {0xFF800000u, 0xFF7FFFFFu}) {
        SCOPED_TRACE(y);
        SetUp();
        phase(10);
        put32(kSlot + 56, y);
        frame();
        EXPECT_EQ(phase(), y == 0xFF800000u ? 10u : 3u);
        EXPECT_EQ(count(kStepY), 1u);
    }
}

// A ship to the right gives -128.0 and any other ship position +128.0; without a ship the object's
// own x is the base. The first draw of 0 then takes 16.0 off, so the results are -144.0, 112.0 and
// 32.0 - 16.0 = 16.0.
TEST_F(LargeObject, dash_aim_picks_the_side_away_from_the_ship) {
    struct Case {
        u32 ship, ship_x, own_x, x;
    } cases[] = {{slot_at(14), 1, 0, 0xFF800000u - 0x00100000u},
                 {slot_at(14), 0, 0, 0x00800000u - 0x00100000u},
                 {0, 0, 0x00200000, 0x00100000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ship_x);
        SetUp();
        phase(8);
        g_answers[kNearest] = c.ship;
        put32(slot_at(14) + 52, c.ship_x);
        put32(kSlot + 52, c.own_x);
        g_randoms = {0, 0xFFFFFFFF};
        // Any speed of at least 8 keeps the dash going, so phase 9 can still be seen after the
        // frame.
        g_answers[kDashSpeed] = 100;
        frame();
        EXPECT_EQ(get32(kSlot + 76), c.x);
        EXPECT_EQ(get32(kSlot + 80), 0x004F0000u);
        EXPECT_EQ(phase(), 9u);
        EXPECT_EQ(count(kDashSpeed), 1u) << "the dash runs in the same frame";
    }
}

// The expected words agree with the fight time modulo 400: remainders below 100 give 0 and the
// others 0xFFFE. Thus 2499 leaves 99 and gives 0, while 2500 leaves 100 and gives 0xFFFE.
TEST_F(LargeObject, long_attack_fires_by_the_fight_time_and_ends_in_the_defeat_exit) {
    g_answers[kAttackWait] = 0xFFFFFFFF;
    struct Case {
        u16 frames;
        u32 fire;
    } cases[] = {{2399, 0xFFFE}, {2400, 0}, {2499, 0}, {2500, 0xFFFE}, {2799, 0xFFFE}, {2800, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        phase(11);
        put16(kSlot + 126, c.frames);
        frame();
        EXPECT_EQ(get16(kCoreFire), c.fire);
    }
    // While the attack wait answers -1 the phase holds; an answer of 0 ends the attack.
    g_answers[kAttackWait] = 0;
    frame();
    EXPECT_EQ(phase(), 13u);
    EXPECT_EQ(get16(kCoreFire), 1u);
    EXPECT_EQ(get16(kCycle), 3u);
}

// The command is still 0 in the frame that starts with the timer at 21 and becomes 1 in the next,
// which starts at 20.
TEST_F(LargeObject, wind_up_commands_its_last_20_frames_and_runs_the_charge_body) {
    phase(6);
    put16(kSlot + 140, 21);
    g_answers[kDistance] = 20;
    frame();
    EXPECT_EQ(get16(kSlot + 130), 0u);
    frame();
    EXPECT_EQ(get16(kSlot + 130), 1u);
    EXPECT_EQ(count(kStep), 2u);
    put16(kSlot + 140, 0);
    g_answers[kDistance] = 15;
    frame();
    EXPECT_EQ(phase(), 7u);
    EXPECT_EQ(get16(kSlot + 140), 149u) << "the charge's timer counted in the same frame";
    // The count spans all three frames, so the two wind-up frames step without braking and the
    // brake belongs to the charge.
    EXPECT_EQ(count(kBrake), 1u);
}

} // namespace
