// The swivel gun: its frame on the parent, the phase table's cases, the
// break-off's draws and the fall into the explosion, the common tail, and
// the command modes that choose its goal, rate and shots.
#include "tests/recompiled/saturn/stg_a/stg_a_fixture.h"

namespace stg_a_test {
namespace {

constexpr u32 kFollow = 0x06015D48, kTurn = 0x0602B3C8, kColour = 0x06027790, kDraw = 0x0600F03E,
              kAimed = 0x06032014, kDebris = 0x0602BFEC, kSound = 0x060120EC, kLeave = 0x06016476,
              kMove = 0x06016330, kHandOver = 0x06007EC8, kScatterShots = 0x06032562,
              kTrackShots = 0x06032616, kBlend = 0x0602AF0C, kNearest = 0x0602B0E8, kClamp = 0x0602AD80;
// The phase table holds 16-bit offsets, two bytes per phase. They count from 0x060E1F16, six bytes
// before the table itself, as the test with an unknown entry shows.
constexpr u32 kPhaseTable = 0x060E1F1C, kCommand = 0x060E91A8;
// Tables of 32-bit pointers lying back to back: 64 bytes from the track lists to the muzzles, room
// for 16 pointers, and 8 bytes from there to the scatter lists, room for two muzzles.
constexpr u32 kTrackLists = 0x060E7B9C, kMuzzles = 0x060E7BDC, kScatterLists = 0x060E7BE4;
// The progress value picks the shot list at two scales: 0xE0 gives scatter index 7, one step per
// 32, while 0x35 gives track index 3, one step per 16.
constexpr u32 kProgress = 0x06090120, kFrameCounterLow = 0x0609010E;
// r14-r8 and PR saved, then the scratch long.
constexpr u32 kScratch = kStack - 36;
// The case entries, one per phase 0 to 12, in the order of the phases the gun writes.
constexpr u16 kEntries[13] = {32, 82, 160, 228, 272, 338, 426, 582, 464, 490, 928, 680, 866};

// Each test writes the gun's slot, runs one or more frames of the handler and reads back the slot
// and the call log. In the slot, byte 0 is zero when free and byte 2 is the phase; +90 is the
// goal, +92 the angle, +94 the heading, +120 the turn rate, +122 a hold or shot counter, +124 the
// shot timer, +128 the spin and +130 the length of the fall.
class SwivelGunTest : public StgATest {
  protected:
    // Leaves a gun in phase 1 with a live parent, so a test only writes the fields it is about.
    void SetUp() override {
        StgATest::SetUp();
        for (u32 a : {kFollow, kTurn, kColour, kDraw, kAimed, kDebris, kSound, kLeave, kMove, kHandOver,
                      kScatterShots, kTrackShots, kBlend, kNearest, kClamp})
            stand_in_at(a);
        for (u32 p = 0; p < 13; p++)
            put16(kPhaseTable + 2 * p, kEntries[p]);
        put32(kSlot + 8, kParentSlot);
        put16(kParentSlot + 94, 0x1000);
        // Byte 0 is 120 for a gun in use, the value that phase 0 writes, and byte 2 puts it in
        // phase 1, where the command is looked at.
        put_bytes(kSlot, {120, 0, 1});
        put16(kCommand, 7); // no mode
        // A fixed seed makes the random numbers repeatable, and draws() can work them out
        // beforehand.
        put32(kRandomSeed, 0x00C0FFEE);
    }
    void stand_in_at(u32 a) {
        switch (a) {
#define STAND_IN(x)                                                                                          \
    case x:                                                                                                  \
        record<x>();                                                                                         \
        break;
            STAND_IN(kFollow)
            STAND_IN(kTurn)
            STAND_IN(kColour)
            STAND_IN(kDraw)
            STAND_IN(kAimed)
            STAND_IN(kDebris) STAND_IN(kSound) STAND_IN(kLeave) STAND_IN(kMove) STAND_IN(kHandOver)
                STAND_IN(kScatterShots) STAND_IN(kTrackShots) STAND_IN(kBlend) STAND_IN(kNearest)
                    STAND_IN(kClamp)
#undef STAND_IN
        }
    }
    void phase(u8 p) {
        put_bytes(kSlot + 2, {p});
    }
    u32 phase() const {
        return get8(kSlot + 2);
    }
    // The next numbers of the game's generator from the seed the test left.
    std::vector<u32> draws(int n) {
        // Works on a copy, so the game's own seed does not move. Call it before the run whose
        // numbers are wanted. A number drawn is also the new seed, which is why tests compare the
        // seed in memory with the last element.
        u32 seed = get32(kRandomSeed);
        std::vector<u32> out;
        for (int i = 0; i < n; i++)
            out.push_back(next_random(seed));
        return out;
    }
    // Calls after the frame's follow, without the tail's turn, colour and draw.
    std::vector<u32> case_calls() const {
        std::vector<u32> out;
        for (u32 a : order())
            if (a != kFollow && a != kTurn && a != kColour && a != kDraw) out.push_back(a);
        return out;
    }
    // Holds for frames that turn the gun. The fall's own frames skip the turn call, so they can't
    // be checked with this.
    void expect_tail() {
        EXPECT_EQ(calls_to(kTurn).size(), 1u);
        EXPECT_EQ(calls_to(kDraw).size(), 1u);
        EXPECT_EQ(order().back(), kDraw);
    }
};

// A result of -1 from the follow call means that the parent is gone. Phases 0 to 10 then free the
// slot at once, with no tail, while 11 and 12 never ask for the parent and so outlive it.
TEST_F(SwivelGunTest, a_lost_parent_frees_the_gun_in_phases_up_to_ten) {
    for (u8 p = 0; p <= 12; p++) {
        SCOPED_TRACE(int(p));
        // Phases 11 and 12 do not use the queued result, and the log would otherwise keep the
        // calls of the pass before.
        log().clear();
        results().clear();
        put_bytes(kSlot, {120, 0, p});
        // A fall with 5 left does not run out in a single run, so phase 12 keeps its slot here.
        put16(kSlot + 130, 5);
        queue(kFollow, {0xFFFFFFFF});
        run(p_stg_a::f_060E1E9E);
        if (p <= 10) {
            EXPECT_EQ(order(), (std::vector<u32>{kFollow}));
            EXPECT_EQ(get8(kSlot), 0u);
        } else {
            EXPECT_TRUE(calls_to(kFollow).empty());
            EXPECT_NE(get8(kSlot), 0u);
        }
    }
}

TEST_F(SwivelGunTest, set_up_then_the_tail_turns_colours_and_draws) {
    put_bytes(kSlot, {0, 0, 0});
    put16(kSlot + 90, 0xF000);
    put16(kSlot + 92, 0xF800);
    put16(kSlot + 120, 0x0180);
    put16(kParentSlot + 94, 0x0C00);
    run(p_stg_a::f_060E1E9E);
    EXPECT_EQ(get8(kSlot), 120u);
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(get16(kSlot + 22), 160u);
    EXPECT_EQ(get16(kSlot + 24), 0x2100u);
    EXPECT_EQ(get16(kSlot + 102), 0x2100u);
    EXPECT_EQ(get32(kSlot + 108), 0x060E7AE4u);
    EXPECT_EQ(get16(kSlot + 20), 9u);
    EXPECT_EQ(get16(kSlot + 98), 384u);
    EXPECT_EQ(order(), (std::vector<u32>{kFollow, kTurn, kColour, kDraw}));
    EXPECT_EQ(calls_to(kFollow)[0].r4, kSlot);
    // The turn call gets the address of the angle, to change it in place, and the goal
    // sign-extended: 0xF000 arrives as 0xFFFFF000.
    const Call turn = calls_to(kTurn)[0];
    EXPECT_EQ((std::vector<u32>{turn.r4, turn.r5, turn.r6}),
              (std::vector<u32>{kSlot + 92, 0xFFFFF000, 0x180}));
    const Call colour = calls_to(kColour)[0];
    EXPECT_EQ((std::vector<u32>{colour.r4, colour.r5, colour.r6}),
              (std::vector<u32>{kParentSlot + 16, kSlot + 16, 0x500}));
    EXPECT_EQ(calls_to(kDraw)[0].r4, kSlot + 16);
    EXPECT_EQ(get16(kSlot + 94), 0x0400u) << "parent heading plus the angle, wrapped";
}

// The command -1 is obeyed from inside a firing phase, here 5, without going back through phase 1.
// The tail still runs with its turn call, although the phase is already 12.
TEST_F(SwivelGunTest, command_minus_one_breaks_off_in_the_same_frame) {
    phase(5);
    put16(kCommand, 0xFFFF);
    // Four numbers, used in this order: speed, direction, spin, length of the fall.
    const std::vector<u32> r = draws(4);
    run(p_stg_a::f_060E1E9E);
    std::vector<u32> expected = {kAimed};
    expected.insert(expected.end(), 16, kDebris);
    expected.insert(expected.end(), {kSound, kLeave});
    EXPECT_EQ(case_calls(), expected);
    const Call aimed = calls_to(kAimed)[0];
    EXPECT_EQ((std::vector<u32>{aimed.r4, aimed.r5, aimed.r6, aimed.r7}),
              (std::vector<u32>{kSlot + 16, 0x060E62D8, 256, 64}));
    EXPECT_EQ(calls_to(kDebris)[15].r4, kSlot + 52);
    EXPECT_EQ(calls_to(kSound)[0].r4, 69u);
    // The ranges are 0x8000 to 0xFFFF for the speed, -0x2000 to 0x1F00 in steps of 0x100 for the
    // direction, -64 to 63 for the spin and 75 to 138 for the length of the fall.
    const u32 speed = (r[0] & 0x7FFF) + 0x8000;
    const u32 direction = exts16((r[1] & 0x3F00) - 0x2000);
    EXPECT_EQ(get32(kSlot + 72), speed);
    EXPECT_EQ(get16(kSlot + 128), ((r[2] & 0x7F) - 64) & 0xFFFF);
    EXPECT_EQ(get16(kSlot + 130), (r[3] & 0x3F) + 75);
    const Call leave = calls_to(kLeave)[0];
    EXPECT_EQ((std::vector<u32>{leave.r4, leave.r5, leave.r6}),
              (std::vector<u32>{kSlot + 64, direction, speed}));
    EXPECT_EQ(get16(kScratch), direction & 0xFFFF);
    EXPECT_EQ(phase(), 12u);
    EXPECT_EQ(get32(kRandomSeed), r[3]) << "the debris stand-in draws none";
    expect_tail();
}

// The count is lowered first and the fall ends when it goes below zero: 2 becomes 1, then 0, then
// 0xFFFF, so the third run hands the slot over and does not draw. The spin is added to the heading
// with wrap: 0x0010 - 0x30 gives 0xFFE0, then 0xFFB0.
TEST_F(SwivelGunTest, the_fall_spins_and_ends_in_the_explosion_after_t_plus_one_runs) {
    phase(12);
    put16(kSlot + 130, 2);
    put16(kSlot + 128, u16(-0x30));
    put16(kSlot + 94, 0x0010);
    for (int run_no = 1; run_no <= 3; run_no++) {
        SCOPED_TRACE(run_no);
        log().clear();
        run(p_stg_a::f_060E1E9E);
        if (run_no < 3) {
            EXPECT_EQ(order(), (std::vector<u32>{kMove, kColour, kDraw}));
            EXPECT_EQ(get16(kSlot + 94), u16(0x0010 - 0x30 * run_no));
        } else {
            EXPECT_EQ(order(), (std::vector<u32>{kMove, kHandOver}));
            const Call hand = calls_to(kHandOver)[0];
            EXPECT_EQ(hand.r4, 0x0602C28Cu);
            EXPECT_EQ(hand.r5, kSlot);
            EXPECT_EQ(get16(kSlot + 130), 0xFFFFu);
        }
    }
}

// Phase 13 lies past the 13 entries, so neither the table nor the parent is used.
TEST_F(SwivelGunTest, phases_past_the_table_run_only_the_tail_and_unknown_entries_go_by_address) {
    phase(13);
    run(p_stg_a::f_060E1E9E);
    EXPECT_EQ(order(), (std::vector<u32>{kTurn, kColour, kDraw}));

    log().clear();
    phase(7);
    put16(kPhaseTable + 14, 0x0200); // no case of the handler
    // Standing in at base plus offset catches the jump to an entry that the handler has no case
    // for. That target takes over the rest of the frame: the log shows no tail after it, and r4
    // still holds the slot.
    stand_in(0x060E1F16 + 0x200, recorder<0x060E1F16 + 0x200>);
    ctx.r[4] = kSlot;
    p_stg_a::f_060E1E9E(ctx);
    EXPECT_EQ(order(), (std::vector<u32>{kFollow, 0x060E1F16 + 0x200}));
    EXPECT_EQ(calls_to(0x060E1F16 + 0x200)[0].r4, kSlot);
}

// The values 0x44, 0x77, 0x55 and 0x66 are markers. Where a row repeats one, that command must
// leave the field alone: command 1 changes only the phase, and 5 changes nothing.
TEST_F(SwivelGunTest, the_command_dispatch_moves_the_gun_into_its_mode) {
    struct Case {
        u16 command;
        u32 phase, goal, rate, counter, timer;
    } const cases[] = {
        {0, 1, 0, 64, 0x55, 0x66}, {1, 2, 0x44, 0x77, 0x55, 0x66}, {2, 7, 0x44, 256, 0x55, 0x66},
        {3, 9, 0x44, 0x77, 1, 1},  {4, 4, 0x44, 0x77, 0x55, 0x66}, {5, 1, 0x44, 0x77, 0x55, 0x66},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        log().clear();
        phase(1);
        put16(kCommand, c.command);
        put16(kSlot + 90, 0x44);
        put16(kSlot + 120, 0x77);
        put16(kSlot + 122, 0x55);
        put16(kSlot + 124, 0x66);
        // An odd frame counter, so that command 3 starts its shot counter at 1, from bit 0.
        put16(kFrameCounterLow, 0x1235);
        run(p_stg_a::f_060E1E9E);
        EXPECT_EQ(phase(), c.phase);
        EXPECT_EQ(get16(kSlot + 90), c.goal);
        EXPECT_EQ(get16(kSlot + 120), c.rate);
        EXPECT_EQ(get16(kSlot + 122), c.counter);
        EXPECT_EQ(get16(kSlot + 124), c.timer);
        EXPECT_TRUE(case_calls().empty());
        expect_tail();
    }
}

TEST_F(SwivelGunTest, sweep_picks_a_goal_hold_and_rate_only_under_its_command) {
    phase(2);
    put16(kCommand, 1);
    const std::vector<u32> r = draws(3);
    run(p_stg_a::f_060E1E9E);
    // The goal lies from -0x1800 to 0x17FF, the hold from 0 to 15 and the rate from 384 to 639,
    // one number each and in that order.
    EXPECT_EQ(get16(kSlot + 90), u16((r[0] % 0x3000) - 0x1800));
    EXPECT_EQ(get16(kSlot + 122), r[1] & 0x0F);
    EXPECT_EQ(get16(kSlot + 120), (r[2] & 0xFF) + 384);
    EXPECT_EQ(phase(), 3u);
    EXPECT_EQ(get32(kRandomSeed), r[2]);
    EXPECT_EQ(get32(kScratch - 4), kSlot + 122) << "the pushed counter address";

    // Under another command the sweep falls back to phase 1 and must not use up a number, or later
    // draws would shift.
    phase(2);
    put16(kCommand, 4);
    const u32 seed = get32(kRandomSeed);
    run(p_stg_a::f_060E1E9E);
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(get32(kRandomSeed), seed);
}

// With a hold of 3 the counter has to pass zero before the phase changes, which takes five runs.
// Command 0 is not the sweep's own, and the hold runs to its end all the same. The angle equals
// the goal from the start because the turn is only recorded.
TEST_F(SwivelGunTest, a_sweep_hold_of_h_ends_in_run_h_plus_two_whatever_the_command) {
    put16(kCommand, 0);
    put16(kSlot + 90, 0x0123);
    put16(kSlot + 92, 0x0123);
    put16(kSlot + 122, 3);
    for (int n = 1; n <= 5; n++) {
        phase(3);
        run(p_stg_a::f_060E1E9E);
        EXPECT_EQ(phase(), n == 5 ? 2u : 3u) << "run " << n;
    }
    // Away from the goal the hold does not count.
    put16(kSlot + 92, 0x0124);
    put16(kSlot + 122, 0);
    run(p_stg_a::f_060E1E9E);
    EXPECT_EQ(get16(kSlot + 122), 0u);
}

// Walks through the three phases of the mode: 4 picks a goal, 5 waits for the angle to reach it
// and fires, 6 pauses and returns to 4.
TEST_F(SwivelGunTest, scatter_fire_goal_shots_and_pause) {
    put32(kProgress, 0xE0); // index 7 of the scatter lists
    put32(kScatterLists + 28, 0x060E5550);
    put16(kCommand, 4);
    // Next goal.
    phase(4);
    std::vector<u32> r = draws(2);
    run(p_stg_a::f_060E1E9E);
    // The goal lies from -0x800 to 0x7FF and the rate from 128 to 383.
    EXPECT_EQ(get16(kSlot + 90), u16((r[0] & 0xFFF) - 0x800));
    EXPECT_EQ(get16(kSlot + 120), (r[1] & 0xFF) + 128);
    EXPECT_EQ(phase(), 5u);
    // Fire, away from the goal: nothing but the mode check.
    put16(kSlot + 92, get16(kSlot + 90) ^ 1);
    u32 seed = get32(kRandomSeed);
    run(p_stg_a::f_060E1E9E);
    EXPECT_EQ(get32(kRandomSeed), seed);
    EXPECT_EQ(phase(), 5u);
    // Fire at the goal.
    log().clear();
    // Firing needs the angle to equal the goal exactly; one unit off was enough to hold it back
    // above.
    put16(kSlot + 92, get16(kSlot + 90));
    queue(kBlend, {0x5A});
    r = draws(2);
    run(p_stg_a::f_060E1E9E);
    EXPECT_EQ(case_calls(), (std::vector<u32>{kScatterShots, kBlend}));
    // The third argument is a random angle from -0x700 to 0x800 in steps of 0x100. The second
    // number, plus the blend's result, gives the pause, cut to 0 to 63.
    EXPECT_EQ(calls_to(kScatterShots)[0],
              (Call{kScatterShots, kSlot, 0x060E5550, (r[0] & 0xF00) - 0x700, 256, 128}));
    EXPECT_EQ(calls_to(kBlend)[0].r4, 120u);
    EXPECT_EQ(calls_to(kBlend)[0].r5, 70u);
    EXPECT_EQ(get16(kSlot + 122), (r[1] + 0x5A) & 0x3F);
    EXPECT_EQ(get32(kScratch - 4), kSlot + 122);
    EXPECT_EQ(get32(kScratch - 8), 0x5Au);
    EXPECT_EQ(phase(), 6u);
    // Pause of 1: ends in the third run; a changed command sets phase 1.
    put16(kSlot + 122, 1);
    for (int n = 1; n <= 3; n++) {
        phase(6);
        run(p_stg_a::f_060E1E9E);
        EXPECT_EQ(phase(), n == 3 ? 4u : 6u) << "run " << n;
    }
    // Unlike the sweep's hold, the pause looks at the command, and a new one ends it in the next
    // run.
    put16(kCommand, 2);
    phase(6);
    run(p_stg_a::f_060E1E9E);
    EXPECT_EQ(phase(), 1u);
}

// A timer of t fires in run t + 2. The dispatch sets 1, so the first shot comes in run 3; the
// blend then gives 0, so the next ones follow in runs 5 and 7. The counter's low bit picks the
// muzzle and flips with each shot.
TEST_F(SwivelGunTest, track_and_fire_alternates_muzzles_on_the_blended_interval) {
    put32(kProgress, 0x35); // index 3 of the track lists
    put32(kTrackLists + 12, 0x060E6660);
    put32(kMuzzles, 0x060E7000);
    put32(kMuzzles + 4, 0x060E700C);
    put16(kCommand, 3);
    put16(kFrameCounterLow, 1);
    phase(1);
    run(p_stg_a::f_060E1E9E); // dispatch: counter 1, timer 1
    std::vector<u32> muzzles;
    for (int n = 1; n <= 7; n++) {
        log().clear();
        queue(kBlend, {0});
        phase(9);
        run(p_stg_a::f_060E1E9E);
        for (const Call& c : calls_to(kTrackShots)) {
            EXPECT_EQ(c.r4, kSlot);
            EXPECT_EQ(c.r5, 0x060E6660u);
            EXPECT_EQ(c.r7, 0xFFFF8000u);
            EXPECT_EQ(c.stack, 256u);
            muzzles.push_back(c.r6);
        }
        if (n <= 2) {
            EXPECT_TRUE(calls_to(kTrackShots).empty()) << "first shot on the third run";
        }
        if (!calls_to(kBlend).empty()) {
            EXPECT_EQ(calls_to(kBlend)[0].r4, 40u);
        }
        // The target is looked up on every run, whether or not a shot is due.
        EXPECT_EQ(calls_to(kNearest).size(), 1u);
        EXPECT_EQ(phase(), 9u);
    }
    // Runs 3, 5 and 7 fire (the blend gives 0), from muzzle 1 first: the frame counter's bit 0.
    EXPECT_EQ(muzzles, (std::vector<u32>{0x060E700C, 0x060E7000, 0x060E700C}));
}

// Command 2 or 3 keeps the gun tracking, in phase 7 or 9, and command 4 sends it to phase 1 with
// no lookup at all.
TEST_F(SwivelGunTest, track_clamps_the_turned_bearing_about_the_parent_heading) {
    struct Case {
        u16 command, parent_heading, bearing;
        u32 phase_after;
        bool tracks;
    } const cases[] = {
        {2, 0x1000, 0x3000, 7, true},
        {3, 0x7000, 0x0100, 9, true}, // the bounds wrap near half a turn
        {4, 0x1000, 0x3000, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        log().clear();
        results().clear();
        phase(7);
        put16(kCommand, c.command);
        put16(kParentSlot + 94, c.parent_heading);
        put16(kSlot + 118, c.bearing);
        put16(kSlot + 124, 100);
        queue(kClamp, {0x00001234});
        run(p_stg_a::f_060E1E9E);
        EXPECT_EQ(phase(), c.phase_after);
        if (!c.tracks) {
            EXPECT_TRUE(case_calls().empty());
            continue;
        }
        const Call nearest = calls_to(kNearest)[0];
        EXPECT_EQ((std::vector<u32>{nearest.r4, nearest.r5, nearest.r6, nearest.stack}),
                  (std::vector<u32>{kSlot + 52, kSlot + 116, kSlot + 118, kSlot + 112}));
        // The parent's heading is taken off in 16 bits and written back over the bearing: 0x3000 -
        // 0x1000 = 0x2000, and 0x0100 - 0x7000 = 0x9100.
        const u16 relative = u16(c.bearing - c.parent_heading);
        EXPECT_EQ(get16(kSlot + 118), relative);
        const u32 p = exts16(c.parent_heading);
        const Call clamp = calls_to(kClamp)[0];
        // The clamp works on 32-bit signed numbers. The first row passes 0x2000 - 0x8000 = -0x6000
        // with bounds -0x800 and 0x2800; in the second the upper bound is 0x8800, past the 16-bit
        // signed range and not cut down.
        EXPECT_EQ(clamp.r4, exts16(relative) - 0x8000);
        EXPECT_EQ(clamp.r5, p - 0x1800);
        EXPECT_EQ(clamp.r6, p + 0x1800);
        // Only the low 16 bits of the clamp's result become the goal.
        EXPECT_EQ(get16(kSlot + 90), 0x1234u);
        EXPECT_EQ(get16(kScratch), c.parent_heading);
    }
}

} // namespace
} // namespace stg_a_test
