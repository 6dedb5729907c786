// Remains that fall in depth: the set-up and its first frame, the
// countdown's puffs and end, the hand-overs, and the single mode.
#include "tests/recompiled/saturn/mnk/enemies_e/remains_fixture.h"

namespace {
using namespace remains_test;

// Two starting points for the same handler: falling() leaves the object in phase 1, so that the
// next call runs the set-up, and running() writes by hand what the set-up would have left and
// starts in phase 2. Tests of a single running rule use the second, which keeps the set-up's own
// calls out of the log.
class FallingRemains : public RemainsTest {
  protected:
    // A destroyed enemy's slot as the scripted set-up leaves it.
    void falling(u32 control, u32 countdown, u32 b) {
        // The group word holds a first index and a count for each group: 0x0246 makes group A
        // records 0 to 1 and group B records 4 to 9. The high digit of 0x3C is the core record, 3.
        make_remains(control, 0x0246, 0x3C);
        put16(kObject + kCountdown, countdown);
        // Before the set-up this word holds the fall speed in whole units; the set-up reads it and
        // then stores the end of group A in the same place.
        put16(kObject + kGroupAEnd, b);
        phase(1);
        put32(data::kFallingSpawnList, 0);
        // Signed offsets for the companion's x and y: 10 + 1 = 11 and 20 - 1 = 19.
        put_words(data::kFallingSpawnList + 4, {1, 0xFFFF});
        put32(data::kFallingSpawnList + 8, 0);
    }
    // The object as it stands after its set-up, alive with its run.
    void running(u32 control, u32 countdown) {
        make_remains(control, 0x0246, 0x03);
        put16(kObject + kCountdown, countdown);
        put16(kObject + kAlive, 1);
        // The group word 0x0246 already unpacked into first and end, the end not included: 0 to 2
        // and 4 to 10.
        put_words(kObject + kGroupAFirst, {0, 2, 4, 10});
        phase(2);
    }
};

TEST_F(FallingRemains, set_up_call_marks_spawns_and_runs_the_first_frame) {
    falling(0x0503, 0x0A00, 2);
    handle(f_060494C4);
    EXPECT_EQ(get32(kObject + kCompanion), 0x0602C330u);
    EXPECT_EQ(get16(kObject + kDrawFlags), 0x80u);
    // The count is the high byte of 0x0A00, ten frames, less the one that this call already uses.
    EXPECT_EQ(get16(kObject + kCountdown), 9u);
    EXPECT_EQ(get16(kObject + kBehaviourCounter), 0xFFFFu);
    EXPECT_EQ(get16(kObject + kAlive), 1u);
    EXPECT_EQ(get8(kObject + kIndexByte), 3u);
    EXPECT_EQ(get8(kObject + 2), 2u);
    const u16 groups[] = {0, 2, 4, 10};
    for (u32 k = 0; k < 4; k++)
        EXPECT_EQ(get16(kObject + kGroupAFirst + 2 * k), groups[k]);
    // The z step after the set-up: 2.0 added, then the drag.
    EXPECT_EQ(get32(kObject + kZ), fx(32));
    // z has moved by the full 2.0 and the drag is taken off only afterwards, so it first slows the
    // next frame.
    EXPECT_EQ(get32(kObject + kVelocityZ), fx(2) - data::kFallDrag);
    // The companion, two units nearer, linked as the object.
    EXPECT_EQ(get8(kFirstFree), 1u);
    EXPECT_EQ(get32(kFirstFree + 4), 0x0602C330u);
    EXPECT_EQ(get32(kFirstFree + kX), fx(11));
    EXPECT_EQ(get32(kFirstFree + kY), fx(19));
    EXPECT_EQ(get32(kFirstFree + kZ), fx(32));
    EXPECT_EQ(get32(kFirstFree + kLink), 0x060C984Cu);
    // Group A and the core record in draw mode, group B also flagged.
    for (u32 i = 0; i < 10; i++) {
        SCOPED_TRACE(i);
        // Record 2 belongs to neither group and isn't the core, so it has to stay untouched.
        const bool b = i >= 4, a = i < 2, core = i == 3;
        EXPECT_EQ(get16(record(i) + 0x52), (a || b || core) ? 0x180u : 0u);
        EXPECT_EQ(get16(record(i) + 6), b ? 0x80u : 0u);
    }
    EXPECT_EQ(get16(kObject + kDrawMode), 0x180u);
    // Without an offset list: the first part, its view copy, the core.
    const std::vector<u32> want = {callee::kShotPattern, callee::kIntToFixed, callee::kPlaceOne,
                                   callee::kPlaceViewCopy, callee::kPlaceViewCore};
    EXPECT_EQ(order(), want);
    EXPECT_EQ(log()[0].r4, kObject + 16);
    EXPECT_EQ(log()[0].r5, 5u);
    EXPECT_EQ(log()[1].r4, 2u);
    EXPECT_EQ(log()[2].r5, 4u);
    EXPECT_EQ(log()[3].r5, 0xFFFF8000u);
    EXPECT_EQ(log()[3].r6, 4u);
    // 0x8000 plus the core's index 3, sign-extended to 32 bits.
    EXPECT_EQ(log()[4].r5, 0xFFFF8003u);
}

// Only a countdown that runs out fires a shot pattern; the player flag reaches the same ending
// handler without one. The depth test includes equality, as z and the limit are both 30, and bit
// 15 of the control word switches it off.
TEST_F(FallingRemains, hand_overs_reinstall_the_set_up_record) {
    struct Case {
        const char* name;
        u32 control, countdown, flags;
        i32 depth;   // of player 1's entry, in units
        u32 handler; // 0: none
        size_t shots;
    } const cases[] = {
        {"countdown ends", 0x0200, 1, 0, -100, handler::kEnding, 1},
        {"player flag", 0x0200, 5, 0x0200, -100, handler::kEnding, 0},
        {"z at the depth limit", 0x0200, 5, 0, 30, handler::kPassed, 0},
        {"bit 15: no depth test", 0x8200, 5, 0, 30, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        running(c.control, c.countdown);
        // Written for each case, so that the flag of the second one doesn't carry over into the
        // depth cases.
        put16(kPlayerFlags, c.flags);
        put32(kDepthEntry + data::kEntryDepth, fx(c.depth));
        // A made-up address, which shows whether the handler was replaced.
        put32(kObject + 4, 0x06012345);
        handle(f_060494C4);
        EXPECT_EQ(calls_to(callee::kShotPattern).size(), c.shots);
        if (c.handler == 0) {
            EXPECT_EQ(get32(kObject + 4), 0x06012345u);
            continue;
        }
        EXPECT_EQ(get32(kObject + 4), c.handler);
        EXPECT_EQ(get8(kObject + 0), 1u);
        EXPECT_EQ(get8(kObject + 2), 1u);
        EXPECT_EQ(get8(kObject + kBehaviour), 0u) << "set up again with index 0";
        EXPECT_EQ(get16(kObject + kControl), c.control);
        EXPECT_TRUE(calls_to(callee::kPlaceOne).empty()) << "nothing placed after a hand-over";
    }
}

TEST_F(FallingRemains, puff_at_each_multiple_of_eight_with_the_reversed_heading) {
    struct Case {
        u32 heading, stack_heading;
    } const cases[] = {{0x1234, 0xFFFF9200}, {0x9234, 0xFFFF1200}};
    // Both headings lose their low byte and turn by 0x8000: 0x1200 becomes 0x9200, and 0x9200
    // wraps round to 0x1200. The upper half of the long is 0xFFFF either way.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        log().clear();
        running(0x0000, 9);
        put16(kObject + kHeading, c.heading);
        answers()[callee::kSpawnAt] = {kFirstFree};
        handle(f_060494C4);
        const std::vector<Call> puffs = calls_to(callee::kSpawnAt);
        ASSERT_EQ(puffs.size(), 1u);
        EXPECT_EQ(puffs[0].r4, handler::kTrailPuff);
        EXPECT_EQ(puffs[0].r5, fx(10));
        EXPECT_EQ(puffs[0].r6, fx(20));
        EXPECT_EQ(puffs[0].r7, fx(30));
        EXPECT_EQ(puffs[0].stack, (std::vector<u32>{c.stack_heading, 0, 0x140, 64}));
        EXPECT_EQ(get16(kFirstFree + kBehaviourCounter), 0x100u);
        EXPECT_EQ(get16(kObject + kCountdown), 8u);
    }
    log().clear();
    running(0x0000, 8);
    handle(f_060494C4);
    EXPECT_TRUE(calls_to(callee::kSpawnAt).empty()) << "7 left: no puff";
}

TEST_F(FallingRemains, parts_mode_link_correction_and_placement_by_kind_and_list) {
    struct Case {
        const char* name;
        u32 control, groups, has_offsets;
        std::vector<u32> calls;
    } const cases[] = {
        {"kind 9 corrects by the link", 0x8009, 0x0011, 0, {callee::kLinkCorrection, callee::kPlaceOne}},
        {"kind 5 does not", 0x8005, 0x0011, 0, {callee::kPlaceOne}},
        {"list with group B empty", 0x0000, 0x0000, 1, {callee::kPlaceAlong, callee::kPlaceViewCore}},
        {"list turned, group A placed",
         0x1000,
         0x0111,
         1,
         {callee::kPlaceAlongTurned, callee::kPlaceViewRun, callee::kPlaceViewCore}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        running(c.control, 5);
        put16(kObject + kGroupWord, c.groups);
        const u32 g = c.groups;
        // Unpacks the four digits as the set-up does: 0x0111 gives group A 0 to 1 and group B 1 to
        // 2, while 0x0011 leaves group A empty.
        put_words(kObject + kGroupAFirst, {u16(g >> 12 & 15), u16((g >> 12 & 15) + (g >> 8 & 15)),
                                           u16(g >> 4 & 15), u16((g >> 4 & 15) + (g & 15))});
        put16(kObject + kHasOffsets, c.has_offsets);
        put32(kSetUp + 12, kOffsets);
        handle(f_060494C4);
        EXPECT_EQ(order(), c.calls);
    }
}

TEST_F(FallingRemains, player_flag_in_the_set_up_call_comes_after_the_whole_set_up) {
    falling(0x0503, 0x0900, 2);
    put16(kPlayerFlags, 0x0200);
    // The puff's counter is written to the returned slot. Slot 330 keeps that write away from the
    // companion, which took kFirstFree.
    answers()[callee::kSpawnAt] = {slot_at(330)};
    handle(f_060494C4);
    EXPECT_EQ(get32(kObject + 4), handler::kEnding);
    EXPECT_EQ(get32(kFirstFree + 4), 0x0602C330u) << "the companion is out";
    EXPECT_EQ(calls_to(callee::kSpawnAt).size(), 1u) << "9 - 1 = 8: the puff comes first";
    EXPECT_EQ(get16(record(4) + 6), 0x80u);
}

TEST_F(FallingRemains, phase_three_skips_the_countdown) {
    running(0x0000, 9);
    // From 9 a counted frame would reach 8 and drop a puff, so both checks would notice a
    // countdown that still ran.
    phase(3);
    handle(f_060494C4);
    EXPECT_EQ(get16(kObject + kCountdown), 9u);
    EXPECT_TRUE(calls_to(callee::kSpawnAt).empty());
}

TEST_F(FallingRemains, alive_without_a_run_moves_its_z_twice_and_draws_alone) {
    running(0x1000, 5);
    // Without a run there are no records to place or draw, so only the object's own record at +16
    // is expected.
    put_bytes(kObject + kRunCount, {0});
    put32(kObject + kVelocityZ, fx(1));
    put16(kObject + kPattern, 7);
    handle(f_060494C4);
    // z += 1.0, the drag, then the three-axis move adds the reduced speed.
    EXPECT_EQ(get32(kObject + kZ), fx(30) + 2 * fx(1) - data::kFallDrag);
    EXPECT_EQ(drawn(), (std::vector<u32>{kObject + 16}));
}

TEST_F(FallingRemains, dying_object_frees_its_slot_when_the_script_ends) {
    running(0x1003, 5);
    put16(kObject + kAlive, 0);
    put_bytes(record(0), {0x80});
    put32(kObject + 0x68, 0x06032000);
    // The 0x80 in the third place ends the script at its first entry.
    put_script(0x06032000, {{5, 0, 0x80}});
    put_bytes(kObject + kBehaviour, {0});
    handle(f_060494C4);
    EXPECT_EQ(get8(kObject + 0), 0u);
    EXPECT_EQ(get8(kObject + kRunCount), 0u);
    // The run is given back along with the slot, so its first record must no longer be marked as
    // in use.
    EXPECT_EQ(get8(record(0)), 0u);
    EXPECT_TRUE(drawn().empty());
}

TEST_F(FallingRemains, dying_object_takes_the_scroll_step_of_its_kind) {
    running(0x1003, 5);
    put16(kObject + kAlive, 0);
    put16(kObject + kPattern, 7);
    put_vec(kScrollStep, fx(1), fx(2), fx(3));
    put32(kObject + 0x68, 0x06032000);
    // Without the 0x80 the script goes on, so the object stays, takes the scroll step and is
    // drawn.
    put_script(0x06032000, {{5, 4, 0}});
    put_bytes(kObject + kBehaviour, {0});
    handle(f_060494C4);
    // The scroll step is added to the starting position: x is 10 + 1 and z is 30 + 3.
    EXPECT_EQ(get32(kObject + kX), fx(11));
    EXPECT_EQ(get32(kObject + kZ), fx(33));
    EXPECT_EQ(drawn(), (std::vector<u32>{kObject + 16}));
}

} // namespace
