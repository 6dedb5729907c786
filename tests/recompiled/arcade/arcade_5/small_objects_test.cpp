// The record defaults, the random-script effect, the velocity-pattern part
// and the swing target: the fields each writes, their calls and returns.
#include "tests/recompiled/arcade/arcade_5/object_fixture.h"

namespace {
using namespace arcade_5_test;

// Covers four small routines that other objects build on or resemble, calling them directly or
// through handler() and comparing memory, registers and calls. A record lies 16 bytes into its
// slot, so record offset 78 and slot offset 94 are the same field. PatternPart adds a parent and
// two pattern pairs to the shared fixture, because its level follows the parent's velocity.
constexpr u32 kSlot = slot_at(60), kParentSlot = slot_at(20), kRecord = kSlot + 16;
constexpr u32 kScriptStart = 0x060141CC, kScriptStep = 0x0601417A, kMove = 0x06014380, kQueue = 0x0600E352;
constexpr u32 kLink = 0x06013AA2, kQueueOffset = 0x0600E8B8, kProgress = 0x0608DBA4;

class SmallObjects : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        record<kScriptStart, kScriptStep, kMove, kQueue, kLink, kQueueOffset>();
    }
};

TEST_F(SmallObjects, the_record_defaults_keep_the_angle_and_leave_the_registers_told) {
    // Running the defaults a second time must change nothing more, neither in the record nor in
    // the registers left behind.
    for (int times : {1, 2}) {
        SetUp();
        put16(kRecord + 78, 0x1234);
        put16(kRecord + 4, 9);
        put32(kRecord + 36, 0x00110000);
        put32(kRecord + 88, 0x060EB000);
        put32(kRecord + 48, 5);
        put32(kRecord + 56, 6);
        ctx.r[5] = 0x55;
        for (int i = 0; i < times; i++) {
            // The argument register is loaded again for the second run and is not relied on to
            // survive the first.
            ctx.r[4] = kRecord;
            run(p_arcade_5::f_060E08D2);
        }
        EXPECT_EQ(get32(kRecord + 92), 0x060EE404u);
        EXPECT_EQ(get16(kRecord + 86), 0x4200u);
        EXPECT_EQ(get16(kRecord + 8), 0x4200u);
        EXPECT_EQ(get16(kRecord + 6), 0x0080u);
        EXPECT_EQ(get16(kRecord + 82), 0x0180u);
        EXPECT_EQ(get32(kRecord + 48), 0u);
        EXPECT_EQ(get32(kRecord + 56), 0u);
        EXPECT_EQ(get16(kRecord + 78), 0x1234u);
        EXPECT_EQ(get16(kRecord + 4), 9u);
        EXPECT_EQ(get32(kRecord + 36), 0x00110000u);
        EXPECT_EQ(get32(kRecord + 88), 0x060EB000u);
        // The values left in r0 to r3 are part of what is checked, along with r5 passing through
        // untouched.
        EXPECT_EQ(ctx.r[0], 82u);
        EXPECT_EQ(ctx.r[1], kRecord + 86);
        EXPECT_EQ(ctx.r[2], 0u);
        EXPECT_EQ(ctx.r[3], 0x180u);
        EXPECT_EQ(ctx.r[5], 0x55u);
        TearDown();
    }
}

TEST_F(SmallObjects, the_effect_restarts_a_random_script_every_frame_in_phase_zero) {
    for (u32 i = 0; i < 4; i++)
        put32(0x060EEB9C + 4 * i, 0x060EB100 + 0x10 * i);
    put32(kSlot + 64, 1);
    put32(kSlot + 72, 3);
    put16(kSlot + 102, 0x7777);
    // The low two bits pick the script: 0x12345677 gives 3 and 0xFFFFFFFC gives 0. The phase stays
    // 0, so the second frame draws again instead of playing the first script on.
    g_randoms = {0x12345677, 0xFFFFFFFC};
    for (u32 expected : {0x060EB130u, 0x060EB100u}) {
        g_calls.clear();
        handler(p_arcade_5::f_060E0854, kSlot);
        ASSERT_EQ(order(), (std::vector<u32>{kRandom, kScriptStart}));
        EXPECT_EQ(g_calls[1].r4, kRecord);
        EXPECT_EQ(g_calls[1].r5, expected);
        EXPECT_EQ(g_calls[1].pr, kReturn) << "the script start is a tail jump";
    }
    EXPECT_EQ(get32(kSlot + 108), 0x060EEB5Cu);
    EXPECT_EQ(get16(kSlot + 24), 0x4100u);
    EXPECT_EQ(get16(kSlot + 22), 0x0080u);
    EXPECT_EQ(get16(kSlot + 98), 0x0180u);
    EXPECT_EQ(get32(kSlot + 64), 0u);
    EXPECT_EQ(get32(kSlot + 72), 0u);
    // Unlike the record defaults, which write 0x4200 to this field at record offset 86, this
    // set-up leaves it alone.
    EXPECT_EQ(get16(kSlot + 102), 0x7777u) << "no base colour";
    EXPECT_EQ(get8(kSlot + 2), 0u);
}

TEST_F(SmallObjects, the_effect_plays_moves_and_queues_until_its_script_ends) {
    struct Case {
        // The sign of the step's answer decides: 0 and 5 play on, while a set top bit frees the
        // slot before the move and the queueing.
        u32 step;
        bool freed;
    } cases[] = {{0, false}, {5, false}, {0x80000000, true}, {0xFFFFFFFF, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        SetUp();
        put8(kSlot, 1);
        put8(kSlot + 2, 1);
        g_answers[kScriptStep] = c.step;
        handler(p_arcade_5::f_060E0854, kSlot);
        EXPECT_EQ(get8(kSlot), c.freed ? 0u : 1u);
        const std::vector<u32> expected = c.freed ? std::vector<u32>{kScriptStep} : std::vector<u32>{kScriptStep, kMove, kQueue};
        EXPECT_EQ(order(), expected);
        if (!c.freed) {
            EXPECT_EQ(g_calls[1].r4, kSlot);
            EXPECT_EQ(g_calls[2].r4, kRecord);
            EXPECT_EQ(g_calls[2].pr, kReturn);
        }
        TearDown();
    }
    for (u32 phase : {2u, 0xFFu}) {
        SetUp();
        put8(kSlot + 2, phase);
        handler(p_arcade_5::f_060E0854, kSlot);
        EXPECT_TRUE(g_calls.empty());
        TearDown();
    }
}

class PatternPart : public SmallObjects {
  protected:
    void SetUp() override {
        SmallObjects::SetUp();
        put8(kSlot, 121);
        put32(kSlot + 8, kParentSlot);
        // One pointer for either side, chosen by bit 0 of +0x70. Each leads to a pair of patterns,
        // the first for a low level and the second for a higher one.
        put32(0x060EEBEC, 0x060EB200);
        put32(0x060EEBF0, 0x060EB210);
        put_words(0x060EB200, {31, 32});
        put_words(0x060EB210, {41, 42});
    }
    void frame(u32 velocity) {
        // The part takes its velocity from the parent, not from its own slot.
        put32(kParentSlot + 64, velocity);
        g_calls.clear();
        handler(p_arcade_5::f_060E0942, kSlot);
    }
    u32 level() const { return get16(kSlot + 0x7C); }
};

TEST_F(PatternPart, set_up_and_the_first_step_share_the_first_frame) {
    put8(kSlot + 2, 0);
    put8(kSlot + 0x90, 0x20);
    put8(kSlot + 0x91, 2);
    frame(0x10000);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get8(kSlot + 0x90), 0u);
    EXPECT_EQ(get8(kSlot + 0x91), 0u);
    EXPECT_EQ(get32(kSlot + 108), 0x060EE404u) << "the record defaults ran";
    EXPECT_EQ(level(), 128u);
    EXPECT_EQ(get16(kSlot + 20), 32u);
    ASSERT_EQ(order(), (std::vector<u32>{kLink, kQueueOffset}));
    EXPECT_EQ(g_calls[1].r4, kRecord);
    EXPECT_EQ(g_calls[1].r5, 0xFFEC0000u);
    EXPECT_EQ(g_calls[1].pr, kReturn);
}

TEST_F(PatternPart, the_level_rises_with_the_velocity_and_falls_without_it) {
    // Side 0 rises with positive velocity and side 1 with negative, by the size divided by 512:
    // 0x10000 adds 128 and 0x1FF adds nothing. 0x7C0 + 128 is capped at 0x800. Otherwise the level
    // loses 4 and stops at 0, so 12 becomes 8 and 3 becomes 0. The pattern follows the new level:
    // 8 still shows the low one, 0x1C the other. Side 0x1235 is odd and so acts as side 1.
    struct Case {
        u32 side, level, velocity, after, pattern;
    } cases[] = {
        {0, 0, 0x10000, 128, 32},        {0, 0x7C0, 0x10000, 0x800, 32}, {0, 0x800, 0x7FFFFFFF, 0x800, 32},
        {0, 100, 0x1FF, 100, 32},        {0, 12, 0, 8, 31},              {0, 9, 0, 5, 31},
        {0, 3, 0xFFFF0000, 0, 31},       {1, 0, 0xFFFF0000, 128, 42},    {1, 0x20, 0x10000, 0x1C, 42},
        {1, 0x20, 0, 0x1C, 42},          {0x1235, 0, 0x10000, 0, 41},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        SetUp();
        put8(kSlot + 2, 1);
        put16(kSlot + 0x70, c.side);
        put16(kSlot + 0x7C, c.level);
        frame(c.velocity);
        EXPECT_EQ(level(), c.after);
        EXPECT_EQ(get16(kSlot + 20), c.pattern);
        TearDown();
    }
}

TEST_F(PatternPart, a_lost_parent_frees_the_slot_without_a_draw_and_other_phases_only_draw) {
    put8(kSlot + 2, 1);
    g_answers[kLink] = 0xFFFFFFFF;
    frame(0x10000);
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(order(), std::vector<u32>{kLink});
    SetUp();
    // Past phase 1 the part is still linked and drawn, but its level and pattern stand still
    // despite the parent's velocity.
    put8(kSlot + 2, 2);
    put16(kSlot + 20, 7);
    frame(0x10000);
    EXPECT_EQ(get16(kSlot + 20), 7u);
    EXPECT_EQ(level(), 0u);
    EXPECT_EQ(order(), (std::vector<u32>{kLink, kQueueOffset}));
}

TEST_F(SmallObjects, the_swing_target_is_the_centre_plus_or_minus_the_amplitude) {
    // Progress / 16 picks the amplitude, so 15 still uses 0x20 and 16 uses 0x100. An odd counter
    // adds it and an even one subtracts it, in 16 bits: 0xFFF0 + 0x20 wraps to 0x0010. In the last
    // row the amplitude is -1, so adding it to 0x8000 gives 0x7FFF.
    struct Case {
        u32 progress, counter, centre, target;
    } cases[] = {{0, 1, 0xFFF0, 0x0010}, {15, 0, 0x1000, 0x0FE0}, {16, 3, 0x1000, 0x1100},
                 {16, 2, 0x1000, 0x0F00}, {255, 1, 0x8000, 0x7FFF}};
    put_words(0x060EBE88, {0x0020, 0x0100});
    put16(0x060EBE88 + 30, 0xFFFF); // a negative amplitude swaps the sides
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        put32(kProgress, c.progress);
        put16(kSlot + 114, c.counter);
        put16(kSlot + 118, c.centre);
        ctx.r[4] = kSlot;
        run(p_arcade_5::f_060E1334);
        EXPECT_EQ(get16(kSlot + 130), c.target);
        EXPECT_EQ(ctx.r[0], 130u);
    }
}

TEST_F(SmallObjects, poll_ticks_come_at_calls_and_none_at_the_tail_jumps) {
    // A call that returns to the routine costs one tick and a closing jump costs none. The
    // effect's play phase makes three calls but ticks twice, because the queueing is its tail
    // jump.
    struct Case {
        const char* what;
        SH2Fn fn;
        u32 phase;
        i32 ticks;
    } cases[] = {
        {"effect set-up: the random call", p_arcade_5::f_060E0854, 0, 1},
        {"effect play: step and move", p_arcade_5::f_060E0854, 1, 2},
        {"effect idle", p_arcade_5::f_060E0854, 2, 0},
        {"part set-up: link and record defaults", p_arcade_5::f_060E0942, 0, 2},
        {"part running: link", p_arcade_5::f_060E0942, 1, 1},
        {"record defaults", p_arcade_5::f_060E08D2, 0, 0},
        {"swing target", p_arcade_5::f_060E1334, 0, 0},
        {"colour cycle", p_arcade_5::f_060E0000, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        put8(kSlot + 2, c.phase);
        put32(kSlot + 8, kParentSlot);
        // The record defaults take the record's address, the other routines the slot's.
        ctx.r[4] = c.fn == p_arcade_5::f_060E08D2 ? kRecord : kSlot;
        run(c.fn);
        EXPECT_EQ(ticks(), c.ticks);
        TearDown();
    }
}

} // namespace
