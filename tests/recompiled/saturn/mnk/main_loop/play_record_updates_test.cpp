// Play-record updates during play: end positions ORed into the stage byte,
// the stamp, the stage-play mark, the ship clear flags and the continue mark.
#include <gtest/gtest.h>

#include "recompiled/saturn/mnk/main_loop/play_record_updates.h"
#include "tests/recompiled/saturn/mnk/main_loop/saves_fixture.h"

namespace {
using namespace saves_test;
using namespace p_mnk;

// Checks what the record routines write into a player's record when a play ends, closes or
// continues. A test sets the mode, loop and stage, puts a flag and a stage byte into the second
// player's record, runs a routine and reads both bytes back. In mode 14 the record must stay as it
// was.
constexpr u32 kShiftLeft = 0x06056AA4;
constexpr u32 kRecord1 = kPlayRecords + kRecordSize;

// Takes the value in r0 and the count in r1 and answers in r0. Counts of 32 and more are handled
// apart because C++ leaves such a shift of a 32-bit value undefined.
void shift_left(SH2Context& ctx) {
    log_call(kShiftLeft, ctx);
    const i32 n = i32(ctx.r[1]);
    ctx.r[0] = n < 0 ? ctx.r[0] : n >= 32 ? 0 : ctx.r[0] << n;
    ctx.pc = ctx.pr;
}

class RecordUpdates : public SavesTest {
  protected:
    void SetUp() override {
        SavesTest::SetUp();
        stand_in(kShiftLeft, shift_left);
        put32(kSmpcClockReading, 0x060D9BE4);
        put_bytes(0x060D9BE4, {0x00, 0x00, 0x10, 0x01, 0x01, 0x26, 0x20});
        // This is the second player's score; stamped() recognises a stamp by finding it in the
        // record.
        put32(kPlayerScores + 4, 0x777);
    }
    void mode(u8 m) { put_bytes(kModeByte, {m}); }
    void update(SH2Fn fn, u32 player = 1) {
        ctx.r[4] = player;
        ctx.r[14] = 0x1414;
        run(fn);
        EXPECT_EQ(ctx.r[14], 0x1414u);
    }
    bool stamped() { return get32(kRecord1 + record::kScore) == 0x777; }
};

TEST_F(RecordUpdates, end_positions_by_routine_mode_and_stage) {
    struct Case {
        const char* name;
        SH2Fn fn;
        u8 mode;
        u32 state, stage;
        u8 stage_byte, flags;
        u8 want_stage, want_flags;
        bool stamps;
    };
    // The end position, loop * 8 + stage, goes into the low half of the stage byte: loop 1, stage
    // 3 gives 11, so 0x30 becomes 0x3B. The stage-play end and the closing go one stage back, and
    // stage 0 wraps to 7, which in loop 1 gives 15 and 0x3F. Closing a record whose high half is 0
    // gives 0xFF, where ORing 13 into 0x03 would give 0x0F.
    const Case cases[] = {
        {"game over: the current stage", f_060067E4, 6, 0, 0, 0x30, 0x80, 0x30, 0x80, true},
        {"game over in the stage play marks bit 2", f_060067E4, 7, 1, 3, 0x30, 0x80, 0x3B, 0x84, true},
        {"game over in the demonstration", f_060067E4, 14, 0, 3, 0x30, 0x80, 0x30, 0x80, false},
        {"stage-play end: the stage before", f_0600686C, 7, 0, 3, 0x30, 0x80, 0x32, 0x80, true},
        {"stage-play end at stage 0 gives 7", f_0600686C, 7, 1, 0, 0x30, 0x80, 0x3F, 0x80, true},
        {"stage-play end outside mode 7", f_0600686C, 6, 0, 3, 0x30, 0x80, 0x30, 0x80, false},
        {"closing after the sixth stage gives 5", f_060068AA, 6, 0, 6, 0x10, 0x80, 0x15, 0x80, true},
        {"closing a play started at the beginning", f_060068AA, 6, 1, 6, 0x03, 0x80, 0xFF, 0x80, true},
        {"closing in the demonstration", f_060068AA, 14, 0, 6, 0x10, 0x80, 0x10, 0x80, false},
        {"end values are ORed", f_060067E4, 6, 0, 4, 0x13, 0x80, 0x17, 0x80, true},
        {"continue mark", f_06006926, 6, 0, 4, 0x13, 0x80, 0x13, 0x88, false},
        {"continue mark in the demonstration", f_06006926, 14, 0, 4, 0x13, 0x80, 0x13, 0x80, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        mode(c.mode);
        put32(kLoopNumber, c.state);
        put32(kStageNumber, c.stage);
        put_bytes(kRecord1, {c.flags, c.stage_byte});
        update(c.fn);
        EXPECT_EQ(get8(kRecord1 + record::kStage), c.want_stage);
        EXPECT_EQ(get8(kRecord1 + record::kFlags), c.want_flags);
        EXPECT_EQ(stamped(), c.stamps);
    }
}

TEST_F(RecordUpdates, closing_sets_the_ship_clear_flag) {
    struct Case {
        u8 ship, flags_before, flags_after;
    };
    // The flag is bit ship - 1, and ships above 3 share bit 2: ship 2 turns 0x01 into 0x03, and
    // 0xFF turns 0x10 into 0x14. Ship 0 sets nothing and skips the shift helper.
    const Case cases[] = {{0, 0x80, 0x80}, {1, 0x80, 0x81}, {2, 0x01, 0x03},
                          {3, 0, 4},       {4, 0, 4},       {0xFF, 0x10, 0x14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.ship));
        SetUp();
        put_bytes(kShipChoice + 1, {c.ship});
        put_bytes(kShipClearFlags, {c.flags_before});
        put_bytes(kRecord1, {0x80, 0x20});
        update(f_060068AA);
        EXPECT_EQ(get8(kShipClearFlags), c.flags_after);
        EXPECT_TRUE(stamped());
        EXPECT_EQ(calls_to(kShiftLeft).size(), c.ship ? 1u : 0u);
    }
}

TEST_F(RecordUpdates, empty_hook_changes_nothing) {
    for (u32 i = 0; i < 16; i++)
        ctx.r[i] = 0x100 + i;
    // The loop has overwritten r15 too, so the stack pointer is put back before the copy is taken.
    ctx.r[15] = kStack;
    const SH2Context before = ctx;
    ctx.pr = kReturn;
    f_06006944(ctx);
    EXPECT_EQ(ctx.pc, kReturn);
    for (int i = 0; i < 16; i++)
        EXPECT_EQ(ctx.r[i], before.r[i]);
}

} // namespace
