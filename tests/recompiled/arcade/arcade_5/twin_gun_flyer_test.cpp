// The twin-gun flyer: set-up poses and modes, launch and depth run, the
// destruction hand-over, the leave turn and modes, the special attack's steps
// and the normal behaviour's turn and aimed fire.
#include "tests/recompiled/arcade/arcade_5/object_fixture.h"

namespace {
using namespace arcade_5_test;

// Slot 150 is an arbitrary place in the object table. The tests write its fields directly, so any
// phase can be entered without playing the earlier ones.
constexpr u32 kSlot = slot_at(150);
// kChild is the address that the reservation answers with, and each test reads the child record's
// fields relative to it.
constexpr u32 kChild = 0x060C5000, kProgress = 0x0608DBA4, kFlags = 0x060BD9A0;
constexpr u32 kCopy = 0x060533DC, kReserve = 0x0601562A, kLink = 0x060136A4, kPlace = 0x06013748;
constexpr u32 kScript = 0x060141CC, kClear = 0x060407FA, kFill = 0x06040D90, kVelocity = 0x060423E0;
constexpr u32 kStepStart = 0x06030BDC, kDirection = 0x06031E14, kProject = 0x0600BEF8, kStep = 0x0601417A;
constexpr u32 kPull = 0x060415EC, kShift = 0x06042232, kHit = 0x06024826, kScore = 0x06026F26;
constexpr u32 kDeath = 0x060458D8, kHandOver = 0x06005F68, kAim = 0x060439EA, kTurn = 0x0602E8B2;
constexpr u32 kLimit = 0x06027B02, kVisible = 0x0604AF08, kRelease = 0x06015792, kMove = 0x06014412;
constexpr u32 kGun = 0x0604560A, kDrawBody = 0x0600E63A, kChildPlace = 0x06013894, kChildDraw = 0x0600ECAA;
constexpr u32 kBand = 0x06040C34, kDistance = 0x0604A47C, kMovement = 0x060E8048, kSpread = 0x0602ECDE;
constexpr u32 kFireCheck = 0x0604230C, kFire = 0x0602EFC0;
// Start of the handler's local area, 32 + 0xD0 = 240 bytes below kStack. Pointers handed to
// callees are checked as offsets from here (4, 52 and 88), so a change in the frame layout of the
// handler shows up in these tests.
constexpr u32 kFrame = kStack - 32 - 0xD0;

// Clamps the signed low 16 bits of r4 to plus or minus r5. With r4 = 0xFF00 (-256) and r5 = 0x80
// the result is -128. The result is written after the recorder has run, so it replaces whatever
// answer that left in r0.
void limit_stand_in(SH2Context& ctx) {
    recorder<kLimit>(ctx);
    const i32 v = i32(i16(ctx.r[4])), m = i32(ctx.r[5]);
    ctx.r[0] = u32(v > m ? m : v < -m ? -m : v);
}
// Gives back r5 whole, so a turn is complete after one call whatever step r6 asks for. Tests of
// the turning rate therefore look at the recorded r6, not at the heading that results.
void turn_stand_in(SH2Context& ctx) {
    recorder<kTurn>(ctx);
    ctx.r[0] = ctx.r[5];
}

class Flyer : public ObjectTest {
  protected:
    // Runs again for every table row, not just once per test, so a row starts from the same state
    // and must write every field it depends on after this call.
    void SetUp() override {
        ObjectTest::SetUp();
        record<kCopy, kReserve, kLink, kPlace, kScript, kClear, kFill, kVelocity, kStepStart, kDirection, kProject,
               kStep, kPull, kShift, kHit, kScore, kDeath, kHandOver, kAim, kVisible, kRelease, kMove, kGun,
               kDrawBody, kChildPlace, kChildDraw, kBand, kDistance, kMovement, kSpread, kFireCheck, kFire>();
        // These two need a computed result, since the handler goes on working with it; a fixed
        // answer would not do.
        stand_in(kLimit, limit_stand_in);
        stand_in(kTurn, turn_stand_in);
        g_answers[kReserve] = kChild;
        put8(kSlot, 1);
        // The same link that set-up would store, written here so that tests starting in phase 1 or
        // later find a child record.
        put32(kSlot + 188, kChild);
    }
    void frame() { handler(p_arcade_5::f_060E7454, kSlot); }
    // Earliest recorded call of a routine, or null if it was not called. The pointer goes into
    // g_calls, so it must not be kept across a clear or another frame.
    const Call* first(u32 at) const {
        for (const Call& c : g_calls)
            if (c.at == at) return &c;
        return nullptr;
    }
    size_t count(u32 at) const {
        size_t n = 0;
        for (const Call& c : g_calls)
            n += c.at == at;
        return n;
    }
};

TEST_F(Flyer, set_up_by_pose_and_mode) {
    // Row 1 splits heading 0x12AB: the high byte stays as heading 0x1200, and the low byte's
    // digits A and B spread out to 0xA0B0 in the move parameter. That row alone starts in phase 1;
    // the others go straight to phase 3. In the last row the given heading moves to the timer
    // field and 0x8000 takes its place.
    struct Case {
        u32 param, heading;
        u32 phase, mask, script, pattern, heading_after, move_param, mode_after, timer;
    } cases[] = {
        {0x1200, 0x12AB, 1, 2, 0x060EDB6C, 1, 0x1200, 0xA0B0, 0x00, 0},
        {0x0200, 0x12AB, 3, 0xC5, 0x060EDBE0, 19, 0x12AB, 0, 0x00, 0},
        {0x0002, 0x0000, 3, 0xC5, 0x060EDBCC, 24, 0x0000, 0, 0x402, 0},
        {0x0003, 0x3456, 3, 0xC5, 0x060EDBCC, 24, 0x8000, 0, 0x003, 0x3456},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param);
        // Discards the previous row's calls and memory, which also means that the parameter,
        // heading and random numbers have to be written after it.
        SetUp();
        put16(kSlot + 112, c.param);
        put16(kSlot + 94, c.heading);
        // The expected fields match the low bits of these in order: 0x0F gives 7 and 0x0E gives 6
        // by three bits, 0x07 gives 3 by two bits, and 0x3F gives 0x1F by five bits. Each number
        // has bits above its mask, so a wider mask would show.
        g_randoms = {0x0F, 0x0E, 0x07, 0x3F};
        frame();
        EXPECT_EQ(get8(kSlot), 0xDAu);
        EXPECT_EQ(get8(kSlot + 2), c.phase);
        EXPECT_EQ(get8(kSlot + 145), c.mask);
        EXPECT_EQ(first(kScript)->r5, c.script);
        EXPECT_EQ(get16(kSlot + 20), c.pattern);
        EXPECT_EQ(get16(kSlot + 94), c.heading_after);
        EXPECT_EQ(get16(kSlot + 114), c.move_param);
        EXPECT_EQ(get16(kSlot + 116), c.mode_after);
        EXPECT_EQ(get16(kSlot + 122), c.timer);
        EXPECT_EQ(get16(kChild + 74), 7u);
        EXPECT_EQ(get16(kChild + 76), 6u);
        EXPECT_EQ(get16(kSlot + 124), 3u);
        EXPECT_EQ(get8(kSlot + 150), 0x1Fu);
        EXPECT_EQ(get16(kChild + 82), 0x180u);
        // Only parameter 3 sets a velocity during set-up, and it uses the heading as it was before
        // 0x8000 replaced it.
        EXPECT_EQ(count(kVelocity), c.param == 3 ? 1u : 0u);
        if (c.param == 3) {
            EXPECT_EQ(first(kVelocity)->r5, 0x3456u) << "the spawner's heading";
        }
        EXPECT_EQ(get32(0x060CC264), 1u);
        TearDown();
    }
}

TEST_F(Flyer, a_failed_set_up_frees_the_slot) {
    // A link result of -1 means failure. The slot byte starts at 1, so reading 0 afterwards proves
    // that the handler cleared it, and no random number may be used up on the way.
    g_answers[kLink] = 0xFFFFFFFF;
    frame();
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(count(kRandom), 0u);
    EXPECT_EQ(count(kCopy), 1u) << "the tables are copied on every run";
}

TEST_F(Flyer, launch_waits_below_minus_132_then_runs_its_script_and_depth) {
    put8(kSlot + 2, 1);
    // This is exactly -132.0 in 16.16 fixed point. The comparison is strict: the timer field stays
    // 0 here and becomes 1 only with the next representable value, 0xFF7C0001.
    put32(kSlot + 56, 0xFF7C0000);
    frame();
    EXPECT_EQ(get16(kSlot + 122), 0u);
    EXPECT_EQ(count(kGun), 0u) << "no guns in phase 1";
    put32(kSlot + 56, 0xFF7C0001);
    frame();
    EXPECT_EQ(get16(kSlot + 122), 1u);
    // Without this, first() could return a call from one of the two earlier frames.
    g_calls.clear();
    // A step result of -1 reports the end of the script. Together with a depth just above -16.0 it
    // moves the flyer to phase 2, and the pull toward 48.0 in steps of 1.0 already runs in that
    // same frame.
    g_answers[kStep] = 0xFFFFFFFF;
    put32(kSlot + 60, 0xFFF00001);
    frame();
    EXPECT_EQ(get8(kSlot + 2), 2u);
    EXPECT_EQ(get16(kSlot + 20), 24u);
    EXPECT_EQ(get8(kSlot + 145), 0xC5u);
    EXPECT_EQ(first(kPull)->r5, 0x00300000u);
    EXPECT_EQ(first(kPull)->r6, 0x10000u);

    g_calls.clear();
    // A leftover depth velocity, there to prove that arrival clears it.
    put32(kSlot + 64, 5);
    // A nonzero pull result means that the depth has been reached. The phase becomes 3 and the
    // target seen by this frame's pull is 0, no longer 48.0.
    g_answers[kPull] = 1;
    frame();
    EXPECT_EQ(get8(kSlot + 2), 3u);
    EXPECT_EQ(get32(kSlot + 64), 0u);
    EXPECT_EQ(first(kPull)->r5, 0u);
    EXPECT_EQ(count(kGun), 2u) << "the guns fire from phase 2 on";
}

TEST_F(Flyer, destroyed_by_a_hit_or_the_game_flag_it_is_handed_over) {
    // Both causes must give the same ending. The hit test is called even when the game flag alone
    // destroys the flyer, so kHit heads the expected calls in both rounds.
    for (bool by_flag : {false, true}) {
        SCOPED_TRACE(by_flag);
        for (u32 phase : {2u, 3u}) {
            SCOPED_TRACE(phase);
            SetUp();
            put8(kSlot + 2, phase);
            if (by_flag) put16(kFlags, 0x0200);
            else g_answers[kHit] = 0xFFFFFFFF;
            // Entry 12 of a table of 32-bit words. The random number 0x1C has 12 in its low four
            // bits, which picks this entry, and its content must arrive as r4 of the hand-over.
            put32(0x06075620 + 4 * 12, 0x06038888);
            g_randoms = {0x1C};
            // Keeps the pull in phase 2 from reporting arrival, so that the frame differs from
            // phase 3 only in its start.
            g_answers[kPull] = 0;
            frame();
            std::vector<u32> v = order();
            // Only the tail is compared, because phases 2 and 3 make different calls before the
            // hit test.
            EXPECT_EQ(std::vector<u32>(v.end() - 5, v.end()),
                      (std::vector<u32>{kHit, kScore, kDeath, kRandom, kHandOver}));
            EXPECT_EQ(first(kScore)->r5, 3000u);
            EXPECT_EQ(first(kDeath)->r5, 0x060F1330u);
            EXPECT_EQ(first(kHandOver)->r4, 0x06038888u);
            // A destroyed flyer must not go on to its normal movement after the slot has been
            // handed over.
            EXPECT_EQ(count(kMovement), 0u);
            EXPECT_EQ(get32(0x060CC268), 1u);
            TearDown();
        }
    }
}

TEST_F(Flyer, leaving_turns_faces_and_sets_its_leave_speed) {
    // The aimed heading is rounded to the nearest multiple of 0x800: 0x03FF goes to 0, 0x0400 to
    // 0x0800, and 0xFC00 wraps round to 0. The patterns fit 24 + (sector + 16) mod 32, so sector 0
    // gives 40, sector 1 gives 41 and sector 16 gives 24.
    struct Case {
        u32 heading, pattern, record_heading;
    } cases[] = {{0x03FF, 40, 0}, {0x0400, 41, 0x0800}, {0xFC00, 40, 0}, {0x8000, 24, 0x8000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        SetUp();
        put8(kSlot + 2, 4);
        put16(kSlot + 116, 0x8000);
        g_answers[kAim] = c.heading;
        put32(kSlot + 64, 0x00038000);
        frame();
        EXPECT_EQ(get16(kSlot + 20), c.pattern);
        EXPECT_EQ(get16(kChild + 78), c.record_heading);
        EXPECT_EQ(get16(kSlot + 88), 0x0100u);
        EXPECT_EQ(get16(kSlot + 116), 0x8010u);
        EXPECT_EQ(first(kTurn)->r6, 0x100u);
        TearDown();
    }
    // In mode 17 the speed holds until the pull reports arrival, then gains 8. In mode 18 it gains
    // 4 before arrival and 8 after, while the offset stops at 0x6000 before arrival and may reach
    // 0x8000 after. An angle of 0xFFFF marks the row where no velocity is set.
    struct Mode {
        u32 mode, speed, pulled, offset;
        u32 speed_after, offset_after, angle;
    } modes[] = {
        {16, 0x05FC, 0, 0, 0x0600, 0, 0x0000},
        {17, 0x0100, 0, 0, 0x0100, 0, 0xFFFF},
        {17, 0x0100, 1, 0, 0x0108, 0, 0x0000},
        {18, 0x0100, 0, 0x5F00, 0x0104, 0x6000, 0x6F00},
        {18, 0x0100, 0, 0x6000, 0x0104, 0x6000, 0x7000},
        {18, 0x0100, 1, 0x7800, 0x0108, 0x8000, 0x9000},
    };
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.mode);
        SetUp();
        put8(kSlot + 2, 4);
        // Bit 0x8000 marks the flyer as leaving, and the low bits choose the leave mode.
        put16(kSlot + 116, 0x8000 | m.mode);
        put16(kSlot + 88, m.speed);
        put16(kSlot + 140, m.offset);
        g_answers[kAim] = 0x1000;
        g_answers[kPull] = m.pulled;
        frame();
        EXPECT_EQ(get16(kSlot + 88), m.speed_after);
        EXPECT_EQ(get16(kSlot + 140), m.offset_after);
        if (m.angle == 0xFFFF) {
            EXPECT_EQ(count(kVelocity), 0u);
        } else {
            // Mode 18 adds the updated offset to the aim, as in 0x1000 + 0x6000 = 0x7000. The
            // other modes head exactly opposite to the aim: 0x1000 + 0x8000 = 0x9000.
            const u32 angle = m.mode == 18 ? (0x1000 + m.offset_after) & 0xFFFF : 0x9000;
            EXPECT_EQ(first(kVelocity)->r5, angle);
        }
        TearDown();
    }
}

TEST_F(Flyer, a_leaving_flyer_off_screen_is_removed_and_otherwise_moved_armed_and_drawn) {
    put8(kSlot + 2, 3);
    put16(kSlot + 116, 0xC000); // leaving without the turn
    put8(kSlot + 150, 3);
    // A visibility result of -1 means off screen. The record is released and the slot freed before
    // the move, and the phase byte is left as it was.
    g_answers[kVisible] = 0xFFFFFFFF;
    frame();
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(get8(kSlot + 2), 3u);
    EXPECT_EQ(count(kRelease), 1u);
    EXPECT_EQ(count(kMove), 0u);

    SetUp();
    put8(kSlot + 2, 3);
    put16(kSlot + 20, 23);
    put16(kSlot + 112, 0x0200);
    put32(0x060EE390, 0x11112222);
    put32(0x060EE394, 0x33334444);
    frame();
    std::vector<u32> v = order();
    // The tail fixes the order: move first, then both guns, then the body, with the band call
    // last.
    EXPECT_EQ(std::vector<u32>(v.end() - 5, v.end()), (std::vector<u32>{kMove, kGun, kGun, kDrawBody, kBand}));
    EXPECT_EQ(count(kVisible), 0u) << "not leaving: no visibility test";
    EXPECT_EQ(count(kChildDraw), 0u) << "pattern 23 without bit 8";
    const Call* gun = first(kGun);
    EXPECT_EQ(gun->r5, kChild + 74);
    // The guns get pointers into the handler's own stack frame, valid only while that frame runs.
    EXPECT_EQ(gun->r6, kFrame + 52);
    EXPECT_EQ(gun->r7, kFrame + 4);
    EXPECT_EQ(g_calls.back().at, kBand);
}

TEST_F(Flyer, the_special_attack_steps_through_its_spreads) {
    // A script result of -1 or the progress value moves a step on. Step 21 stays at progress 0x7F
    // and advances at 0x80, but if the script ends first, the attack is over: step and mode bit
    // 0x2000 both return to 0. In step 1 the script's end leads to step 2 instead. Steps 11 and 31
    // also fire a spread as they advance.
    struct Case {
        u32 step, param, progress, script;
        u32 step_after, mode_after, spreads;
        u32 list;
    } cases[] = {
        {0, 0x0200, 0, 0, 2, 0x2000, 0, 0},
        {1, 0, 0, 0xFFFFFFFF, 2, 0x2000, 0, 0},
        {1, 0, 0, 0, 1, 0x2000, 0, 0},
        {5, 0, 0, 0, 6, 0x2000, 0, 0},
        {11, 0, 0x40, 0, 12, 0x2000, 1, 24},
        {31, 0, 0x80, 0, 32, 0x2000, 1, 84},
        {21, 0, 0x80, 0, 22, 0x2000, 0, 0},
        {21, 0, 0x7F, 0, 21, 0x2000, 0, 0},
        {21, 0, 0x7F, 0xFFFFFFFF, 0, 0x0000, 0, 0},
        {41, 0, 0xFF, 0xFFFFFFFF, 0, 0x0000, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        SetUp();
        put8(kSlot + 2, 3);
        put16(kSlot + 92, c.step);
        put16(kSlot + 112, c.param);
        // Bit 0x2000 selects the special attack; the expected mode shows whether it is still
        // running.
        put16(kSlot + 116, 0x2000);
        put32(kProgress, c.progress);
        g_answers[kStep] = c.script;
        frame();
        EXPECT_EQ(get16(kSlot + 92), c.step_after);
        EXPECT_EQ(get16(kSlot + 116), c.mode_after);
        EXPECT_EQ(count(kSpread), c.spreads);
        if (c.spreads) {
            // Each firing step has its own list in the table area on the stack, here at 24 or 84
            // bytes from its start.
            EXPECT_EQ(first(kSpread)->r5, kFrame + 88 + c.list);
            EXPECT_EQ(first(kSpread)->r7, 256u);
        }
        EXPECT_EQ(count(kFireCheck) + count(kFire), 0u) << "no aimed fire in the special attack";
        // Step 0 turns the flyer to 0x8000 before the steps that follow.
        if (c.step == 0) {
            EXPECT_EQ(get16(kSlot + 94), 0x8000u);
        }
        TearDown();
    }
}

TEST_F(Flyer, turns_toward_the_player_every_fourth_pass_and_fires_aimed_groups) {
    // The step is half the gap, held between 0x80 and 0x800: 0x0300 gives 0x180, 0x0050 is raised
    // to 0x80, and 0x2000 is cut to 0x800. The first row fits a gap taken between signed 16-bit
    // values, where 0x7F00 and 0x8100 lie 0xFE00 apart, so it gives the full 0x800.
    struct Case {
        u32 heading, aim, step;
    } cases[] = {{0x7F00, 0x8100, 0x800}, {0x0000, 0x0050, 0x80}, {0x0000, 0x0300, 0x180}, {0x0000, 0x2000, 0x800}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aim);
        SetUp();
        put8(kSlot + 2, 3);
        // The pass counter goes from 3 to 4, a multiple of four, which makes this a turning pass.
        put16(kSlot + 126, 3);
        put16(kSlot + 94, c.heading);
        g_answers[kAim] = c.aim;
        frame();
        EXPECT_EQ(get16(kSlot + 126), 4u);
        EXPECT_EQ(first(kTurn)->r6, c.step);
        EXPECT_EQ(get16(kFrame + 4), c.step);
        TearDown();
    }
    // Bit 0x0800 fires regardless of check and countdown. Otherwise bit 0x1000, a passed check and
    // a finished countdown are all needed. A countdown of 1 fires as it runs out, and one already
    // at 0 fires too instead of wrapping to 0xFF.
    struct Fire {
        const char* what;
        u32 mode, clock, check, countdown;
        bool fired;
        u32 countdown_after;
    } fires[] = {
        {"at once", 0x0800, 3, 0, 5, true, 0x14},
        {"not allowed", 0x0000, 0, 1, 0, false, 0},
        {"turning pass", 0x1000, 4, 1, 0, false, 0},
        {"check fails", 0x1000, 1, 0, 0, false, 0},
        {"counting", 0x1000, 1, 1, 2, false, 1},
        {"count ends", 0x1000, 1, 1, 1, true, 0x14},
        {"countdown 0", 0x1400, 1, 1, 0, true, 0x14},
    };
    for (const Fire& fc : fires) {
        SCOPED_TRACE(fc.what);
        SetUp();
        put8(kSlot + 2, 3);
        put16(kSlot + 116, fc.mode);
        put16(kSlot + 126, fc.clock);
        put16(kSlot + 90, fc.mode == 0x1400 ? 0 : 1); // no turning
        put8(kSlot + 150, fc.countdown);
        // Base of the countdown's reload. The low bits of the random number 0x24 add 4, giving
        // 0x10 + 4 = 0x14.
        put8(kSlot + 151, 0x10);
        put16(kChild + 78, 0x9800);
        put16(kSlot + 112, 0x0200); // keeps the record heading
        g_answers[kFireCheck] = fc.check;
        // The answer is the new shot's slot, which the handler then fills in.
        g_answers[kFire] = slot_at(280);
        g_randoms = {0x24};
        frame();
        EXPECT_EQ(count(kFire), fc.fired ? 1u : 0u);
        EXPECT_EQ(get8(kSlot + 150), fc.countdown_after);
        if (fc.fired) {
            // The record heading 0x9800 is passed sign-extended to 32 bits.
            EXPECT_EQ(first(kFire)->r6, 0xFFFF9800u);
            EXPECT_EQ(first(kFire)->r5, kFrame + 88);
            EXPECT_EQ(get16(slot_at(280) + 116), 7u);
            EXPECT_EQ(get16(slot_at(280) + 120), 3u);
            // The request to fire at once is used up by the shot; left set, it would fire again on
            // the next pass.
            EXPECT_EQ(get16(kSlot + 116) & 0x0800, 0u);
        }
        TearDown();
    }
}

} // namespace
