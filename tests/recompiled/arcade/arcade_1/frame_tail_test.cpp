// The large enemy's common tail and epilogue entered by address, in the frame
// its handler's prologue leaves: the same work as the handler's own copy, the
// handler's registers and return restored.
#include "tests/recompiled/arcade/arcade_1/large_enemy_fixture.h"

namespace arcade_1_test {
namespace {

class FrameTailTest : public LargeEnemyTest {
  protected:
    // The handler's frame: its saves, its locals and the registers its
    // prologue sets, then the routine entered as a branch would (PR not set).
    void enter_in_frame(SH2Fn fn) {
        log().clear();
        made_up_registers(ctx);
        mark_saved();
        ctx.pr = kReturn;
        push_saved(ctx, 8);
        push(ctx, ctx.pr);
        ctx.r[15] -= 20;
        ctx.r[14] = kSlot;
        ctx.r[13] = 0;
        ctx.r[9] = 1;
        ctx.r[8] = 2;
        ctx.r[10] = 0x300;
        ctx.pr = 0x060E2000;
        fn(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.pr, kReturn);
        expect_saved();
    }
    // The calls with the stacked long kept only where it is an argument.
    static std::vector<Call> arguments() {
        std::vector<Call> out = log();
        for (Call& c : out)
            if (c.address != kTurnPart) c.stacked = 0;
        return out;
    }
};

TEST_F(FrameTailTest, the_tail_by_address_does_what_the_handlers_copy_does) {
    for (u32 i = 0; i < 4; i++)
        put_words(0x060E7D4C + 6 * i, {u16(0x100 * (i + 1)), u16(0xF000 + i), u16(0x0800 + i)});
    put8(kPartsDrawMode, 2);
    put8(kRecordZeroFlag, 1);
    put8(kSlot + 2, 27); // the handler goes straight to its tail
    put16(kSlot + 0x7E, 4900);
    frame();
    const std::vector<Call> by_handler = arguments();
    const u16 age = u16(get16(kSlot + 0x7E));
    put16(kSlot + 0x7E, 4900);
    enter_in_frame(f_060E2740);
    EXPECT_EQ(arguments(), by_handler);
    EXPECT_EQ(get16(kSlot + 0x7E), age);
    EXPECT_EQ(get16(kSlot + 0x74), 2u);
    EXPECT_EQ(calls_to(kPlacePart).size(), 4u);
}

TEST_F(FrameTailTest, destruction_and_time_out_by_phase_hit_points_and_timer) {
    struct Case {
        u8 phase;
        u16 hit_points, timer;
        u32 hit;
        u8 next_phase;
        bool flagged, scored;
    } const cases[] = {
        {22, 0, 100, 0xFFFFFFFF, 22, false, false},  // already leaving: the hit changes nothing
        {30, 0, 7200, 0xFFFFFFFF, 30, false, false}, // past the table: never 22 or 25
        {10, 5, 100, 0xFFFFFFFF, 25, true, false},   // destroyed with points left: no count, no score
        {10, 0, 100, 0xFFFFFFFF, 25, true, true},
        {10, 0, 7200, 0xFFFFFFFF, 25, true, true}, // destroyed as the time runs out: 25 stands
        {10, 0, 7200, 1, 22, false, false},        // time-out
        {21, 0, 7199, 0, 21, false, false},        // 7200 is not yet past
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.phase) << " " << k.hit_points << " " << k.timer);
        queued_results().clear();
        queue(kHits, {k.hit});
        put8(kSlot + 2, k.phase);
        put16(kSlot + 0x92, k.hit_points);
        put16(kSlot + 0x7E, k.timer);
        put8(kSlot + 0x90, 3);
        put8(kSlot + 0x91, 0x85);
        put32(kEnemiesDestroyed, 7);
        put16(kGameFlags, 0);
        enter_in_frame(f_060E2740);
        EXPECT_EQ(get8(kSlot + 2), k.next_phase);
        EXPECT_EQ(calls_to(kFlagDestroyed).size(), k.flagged ? 1u : 0u);
        ASSERT_EQ(calls_to(kScore).size(), k.scored ? 1u : 0u);
        if (k.scored) {
            EXPECT_EQ(calls_to(kScore)[0], (Call{kScore, kSlot, 50000, calls_to(kScore)[0].r6,
                                                 calls_to(kScore)[0].r7, calls_to(kScore)[0].stacked}));
        }
        EXPECT_EQ(get32(kEnemiesDestroyed), k.scored ? 8u : 7u);
        EXPECT_EQ(get8(kSlot + 0x90), k.flagged ? 0u : 3u);
        EXPECT_EQ(get8(kSlot + 0x91), k.flagged ? 0u : 0x85u);
        // the rest of the frame runs whatever happened
        EXPECT_EQ(tail_calls(), (std::vector<u32>{kHits, kMove, kQueue}));
    }
}

TEST_F(FrameTailTest, attack_level_follows_the_timer_bands_and_its_wrap) {
    struct Case {
        u16 timer;
        u16 level; // after the frame, from 0x7777
    } const cases[] = {
        {2399, 0x7777}, {2400, 1},   {4800, 1},        {4801, 2},
        {7199, 2},      {0x7FFF, 2}, {0x8000, 0x7777}, {0, 0x7777},
    };
    put8(kSlot + 2, 27);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.timer);
        put16(kSlot + 0x74, 0x7777);
        put16(kSlot + 0x7E, k.timer);
        enter_in_frame(f_060E2740);
        EXPECT_EQ(get16(kSlot + 0x7E), u32(u16(k.timer + 1)));
        EXPECT_EQ(get16(kSlot + 0x74), k.level);
    }
}

TEST_F(FrameTailTest, the_epilogue_alone_keeps_r0_to_r7_and_costs_time_only_per_instruction) {
    struct Case {
        u8 combat;
        bool charged;
    } const cases[] = {{0, false}, {1, true}}; // combat on the master: the per-instruction tier
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.combat));
        set({.combat = k.combat});
        ostrel_timing::pending_issue_units = 0;
        ctx.poll_budget = kBudget;
        for (int i = 0; i < 8; i++)
            ctx.r[i] = 0x1000 + i;
        mark_saved();
        ctx.pr = kReturn;
        push_saved(ctx, 8);
        push(ctx, ctx.pr);
        ctx.r[15] -= 20;
        for (int i = 8; i <= 14; i++)
            ctx.r[i] = 0;
        ctx.pr = 0;
        f_060E2984(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        expect_saved();
        for (int i = 0; i < 8; i++)
            EXPECT_EQ(ctx.r[i], 0x1000u + i);
        EXPECT_EQ(ticks() != 0 || ostrel_timing::pending_issue_units != 0, k.charged);
    }
}

} // namespace
} // namespace arcade_1_test

namespace arcade_1_test {
namespace {

// Outside combat each call and each loop back costs one tick, whichever
// entry runs the code.
TEST_F(FrameTailTest, outside_combat_each_call_and_loop_back_ticks_once) {
    put8(kPartsDrawMode, 2);
    put8(kRecordZeroFlag, 1);
    put8(kSlot + 2, 27);
    struct Case {
        u8 parts_mode;
        i32 ticks;
    } const cases[] = {{2, 7 + 8 + 1}, {0, 7}}; // seven calls, four parts of two calls, one loop back
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.parts_mode));
        put8(kPartsDrawMode, k.parts_mode);
        ctx.poll_budget = kBudget;
        enter_in_frame(f_060E2740);
        EXPECT_EQ(ticks(), k.ticks);
    }
    ctx.poll_budget = kBudget;
    enter_in_frame(f_060E2984);
    EXPECT_EQ(ticks(), 0);
}

} // namespace
} // namespace arcade_1_test
