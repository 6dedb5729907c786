// The output mode, command 0x82 and the level command of one effect slot.
#include "tests/recompiled/saturn/mnk/sound_modes/sound_fixture.h"

namespace {
using namespace sound_test;
using namespace p_mnk;

// Runs the recompiled routines for the output mode, command 0x82 and the level of one effect slot,
// and compares registers and emulated memory with fixed values. A test prepares the mode byte,
// mailbox or queue counts, puts the arguments in ctx.r and calls run. The outcome then shows in
// r0, in the mailbox in sound RAM, or in the queue and its counters in work RAM. State lives in
// that shared memory, so the table loops call SetUp again before each row.
class OutputAndLevel : public SoundTest {};

// The whole of r4 decides the mode: 0x100 has a zero low byte and still turns 0x00 into 0x80. With
// r4 zero, bit 7 is cleared (0xFF to 0x7F) and the queued command carries 31 and 15 instead of two
// zeros.
TEST_F(OutputAndLevel, output_mode_sets_the_mode_bit_holds_the_mailbox_and_queues_0x81) {
    struct Case {
        u32 r4;
        u8 mode_before, mode_after, left, right;
    } cases[] = {
        {1, 0x05, 0x85, 0, 0},     {2, 0x05, 0x85, 0, 0},   {0x80, 0x7F, 0xFF, 0, 0},
        {0x100, 0x00, 0x80, 0, 0}, {0, 0xFF, 0x7F, 31, 15},
    };
    for (const Case& c : cases) {
        SetUp();
        sram(kOutputModeByte) = c.mode_before;
        sram(kMailboxFlag) = 0x11;
        ctx.r[4] = c.r4;
        run(f_06050800);
        EXPECT_EQ(sram(kOutputModeByte), c.mode_after) << c.r4;
        // Bit 7 is added to what was there: 0x11 becomes 0x91.
        EXPECT_EQ(sram(kMailboxFlag), 0x91) << c.r4;
        EXPECT_EQ(sram(kMailboxCommands), 0) << c.r4;
        EXPECT_EQ(ctx.r[0], 0u);
        ASSERT_EQ(count(0), 1u) << c.r4;
        EXPECT_EQ(wram_bytes(kQueueBuffers, 4), (std::vector<u8>{0x81, 0, c.left, c.right})) << c.r4;
    }
}

TEST_F(OutputAndLevel, output_mode_changes_mode_and_flag_even_when_the_command_is_dropped) {
    // With both counts at 8 there is no room for the command, yet the mode and the flag must still
    // change.
    queue(0, 8, 8);
    sram(kOutputModeByte) = 0x80;
    ctx.r[4] = 0;
    run(f_06050800);
    EXPECT_EQ(ctx.r[0], 0xFFFFFFFFu);
    EXPECT_EQ(sram(kOutputModeByte), 0x00);
    EXPECT_EQ(sram(kMailboxFlag), 0x80);
    EXPECT_EQ(get16(kDropped), 1u);
}

// The wait ends only because each pass uses up poll budget, in every tier
// that charges time: ticks at the back edge, one tick per 15 back edges in
// fast combat, the pass's issue units in combat.
TEST_F(OutputAndLevel, output_mode_waits_for_the_driver_in_every_timing) {
    const Flags timings[] = {{}, {.fast = 1}, {.combat = 1}, {.issuing = 1, .combat = 1, .mode = 0x0602}};
    for (const Flags& f : timings) {
        SetUp();
        set(f);
        start_driver();
        busy(true);
        ctx.r[4] = 1;
        run(f_06050800);
        EXPECT_EQ(driver_loads(), 1u) << int(f.fast) << int(f.combat);
        EXPECT_EQ(sram(kOutputModeByte), 0x80);
        EXPECT_EQ(count(0), 1u);
    }
}

TEST_F(OutputAndLevel, command_82_sends_the_low_byte_only) {
    // The 0xEE fill shows which mailbox bytes are written: byte 1 and bytes 3 to 15 must keep it.
    std::memset(&sram(kMailboxCommands), 0xEE, 16);
    ctx.r[4] = 0x1234;
    run(f_060500D8);
    EXPECT_EQ(ctx.r[0], 0u);
    std::vector<u8> want(16, 0xEE);
    want[0] = 0x82;
    want[2] = 0x34;
    EXPECT_EQ(sram_bytes(kMailboxCommands, 16), want);
    EXPECT_EQ(get32(kNextSlot), slot_at(1));
    EXPECT_EQ(sram(kMailboxFlag), 0x80);
}

TEST_F(OutputAndLevel, slot_level_clears_the_tag_then_sends_or_queues_level_zero) {
    struct Case {
        bool busy;
        u32 count0, count1;
        u32 r0;
        // An entry takes 16 bytes, so with three commands queued the new one starts at 3 x 16 =
        // 48.
        u32 at; // the command's code byte; 0 = dropped
        u32 count0_after;
    } cases[] = {
        {true, 3, 0, 0, kQueueBuffers + 48, 4},
        {true, 8, 8, 0xFFFFFFFF, 0, 8},
        {false, 8, 8, 0, kQueueBuffers, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        queue(0, c.count0, c.count1);
        busy(c.busy);
        put_bytes(kEffectSlotRecords + 24, {9, 0x55});
        put32(kNextSlot, 0x12345678);
        ctx.r[4] = 2;
        // The high byte of 0x102 must not reach the command: none of the five bytes checked below
        // is 0x01.
        ctx.r[5] = 0x102;
        run(f_06050608);
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(get8(kEffectSlotRecords + 25), 0u); // cleared even when dropped
        EXPECT_EQ(get8(kEffectSlotRecords + 24), 9u);
        EXPECT_EQ(count(0), c.count0_after);
        if (c.at == 0) {
            EXPECT_EQ(get32(kNextSlot), 0x12345678u);
            EXPECT_EQ(get16(kDropped), 1u);
            continue;
        }
        EXPECT_EQ(wram_bytes(c.at, 5), (std::vector<u8>{0x05, 0, 2, 0, 2}));
        EXPECT_EQ(get32(kNextSlot), c.at + 16);
    }
}

} // namespace
