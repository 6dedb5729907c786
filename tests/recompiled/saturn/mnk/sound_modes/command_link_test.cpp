// The command link: flush, drain, the command that is sent or queued without
// waiting, and the direct commands that drain and wait first.
#include <algorithm>

#include "tests/recompiled/saturn/mnk/sound_modes/sound_fixture.h"

namespace {
using namespace sound_test;
using namespace p_mnk;

// Checks how 16-byte commands travel from two eight-slot queue buffers in work RAM to the driver's
// mailbox in sound RAM. A flush copies the filling buffer out, marks the mailbox with 0x80 and
// makes the other buffer the filling one; a drain repeats this and waits for the driver in
// between. The output mode command falls back to a queue slot instead of waiting, while the direct
// commands drain first and then write mailbox slot 0. Tests that need a load taken start the
// driver first.
class CommandLink : public SoundTest {};

// Three queued commands make one copy of 3 * 16 = 48 bytes, the count returns to 0 and the fill
// index turns to 1. An empty buffer or a busy mailbox leaves the queue as it was.
TEST_F(CommandLink, flush_hands_over_only_the_filling_buffer_when_the_driver_is_free) {
    struct Case {
        u32 count0;
        bool busy;
        bool handed;
    } cases[] = {{0, false, false}, {3, true, false}, {3, false, true}};
    for (const Case& c : cases) {
        SetUp();
        queue(0, c.count0, 2);
        busy(c.busy);
        // The 0xEE filling makes a stray write show, as at offset 48, just past the third command.
        std::memset(&sram(kMailboxCommands), 0xEE, 128);
        const auto buffer1 = wram_bytes(kQueueBuffers + 128, 128);
        run(f_0604F5DC);
        EXPECT_EQ(sram(kMailboxFlag), c.handed || c.busy ? 0x80 : 0x00) << c.count0;
        if (c.handed) {
            EXPECT_EQ(sram_bytes(kMailboxCommands, 48), wram_bytes(kQueueBuffers, 48));
            EXPECT_EQ(sram(kMailboxCommands + 48), 0xEE); // nothing past the three
            EXPECT_EQ(count(0), 0u);
            EXPECT_EQ(get32(kFillIndex), 1u);
            ASSERT_EQ(g_library_calls.size(), 1u);
            EXPECT_EQ(g_library_calls[0],
                      (LibraryCall{callee::kCopyBytes, kMailboxCommands, kQueueBuffers, 48}));
        } else {
            EXPECT_EQ(sram(kMailboxCommands), 0xEE);
            EXPECT_EQ(count(0), c.count0);
            EXPECT_EQ(get32(kFillIndex), 0u);
            EXPECT_TRUE(g_library_calls.empty());
        }
        EXPECT_EQ(count(1), 2u);
        EXPECT_EQ(wram_bytes(kQueueBuffers + 128, 128), buffer1);
    }
}

// When the mailbox is free the filling buffer is flushed first. Seven commands leave mailbox slot
// 7 for the new one; eight leave no slot, so it goes to the next buffer or, if that is full too,
// back into the one just emptied. While busy it is appended to the filling buffer, or to the other
// when that is full, here at 3 * 16 = 48. With both full it is refused with 0xFFFFFFFF.
TEST_F(CommandLink, output_mode_command_goes_behind_the_queue_or_into_it) {
    struct Case {
        const char* what;
        bool busy;
        u32 count0, count1;
        u32 r0, fill, count0_after, count1_after;
        u32 at;   // where the command's code byte lands; 0 = nowhere
        u32 next; // 0 = unchanged
        u32 dropped;
    } cases[] = {
        {"free, empty", false, 0, 0, 0, 0, 0, 0, slot_at(0), slot_at(1), 0},
        {"free, seven queued", false, 7, 0, 0, 1, 0, 0, slot_at(7), kDriverSlotStatus, 0},
        {"free, eight queued", false, 8, 0, 0, 1, 0, 1, kQueueBuffers + 128, kQueueBuffers + 128 + 16, 0},
        {"free, both full", false, 8, 8, 0, 1, 1, 8, kQueueBuffers, kQueueBuffers + 16, 0},
        {"busy, room", true, 2, 0, 0, 0, 3, 0, kQueueBuffers + 32, kQueueBuffers + 48, 0},
        {"busy, filling full", true, 8, 3, 0, 0, 8, 4, kQueueBuffers + 128 + 48, kQueueBuffers + 128 + 64, 0},
        {"busy, both full", true, 8, 8, 0xFFFFFFFF, 0, 8, 8, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        queue(0, c.count0, c.count1);
        busy(c.busy);
        // Starting from 0xFFFF, one refused command wraps the 16-bit count to 0, and an accepted
        // one leaves it alone.
        put16(kDropped, 0xFFFF);
        put32(kNextSlot, 0x12345678);
        std::memset(&sram(kMailboxCommands), 0xEE, 128);
        // The high bytes 1 and 2 must not reach the slot; the low bytes 4 and 9 do.
        ctx.r[4] = 0x104;
        ctx.r[5] = 0x209;
        run(f_06050392);
        EXPECT_EQ(ctx.r[0], c.r0) << c.what;
        EXPECT_EQ(get32(kFillIndex), c.fill) << c.what;
        EXPECT_EQ(count(0), c.count0_after) << c.what;
        EXPECT_EQ(count(1), c.count1_after) << c.what;
        EXPECT_EQ(get16(kDropped), c.r0 == 0 ? 0xFFFFu : 0u) << c.what;
        EXPECT_EQ(get32(kNextSlot), c.next ? c.next : 0x12345678u) << c.what;
        if (c.at) {
            const bool in_ram = c.at < 0x25A00000;
            auto byte = [&](u32 k) { return in_ram ? get8(c.at + k) : u32(sram(c.at + k)); };
            EXPECT_EQ(byte(0), 0x81u) << c.what;
            EXPECT_EQ(byte(2), 4u) << c.what;
            EXPECT_EQ(byte(3), 9u) << c.what;
            if (!in_ram) {
                EXPECT_EQ(byte(1), 0xEEu) << c.what;
                EXPECT_EQ(byte(4), 0xEEu) << c.what;
            }
        }
        // Every load the link hands over is marked busy; the queued commands
        // went out in their order.
        if (!c.busy) {
            EXPECT_EQ(sram(kMailboxFlag), 0x80) << c.what;
            for (u32 k = 0; k < std::min(c.count0, 8u); k++)
                EXPECT_EQ(sram(slot_at(k)), 0x40 + k) << c.what;
        }
    }
}

TEST_F(CommandLink, output_mode_command_keeps_the_slot_bytes_it_does_not_name) {
    std::memset(&sram(kMailboxCommands), 0xEE, 128);
    ctx.r[4] = 4;
    ctx.r[5] = 9;
    run(f_06050392);
    std::vector<u8> want(16, 0xEE);
    want[0] = 0x81;
    want[2] = 4;
    want[3] = 9;
    EXPECT_EQ(sram_bytes(slot_at(0), 16), want);
    EXPECT_EQ(sram(slot_at(1)), 0xEE);
}

// Queued commands are numbered from 0x40 across the two buffers, so 0x48 in slot 0 means the
// second buffer's load. Two flushes turn the fill index from 0 to 1 and back to 0.
TEST_F(CommandLink, drain_makes_a_load_per_buffer_and_waits_for_the_driver_between) {
    start_driver();
    queue(0, 8, 2);
    run(f_0604F668);
    EXPECT_EQ(driver_loads(), 1u); // the driver took the first load
    EXPECT_EQ(driver_load(0), wram_bytes(kQueueBuffers, 128));
    EXPECT_EQ(sram(slot_at(0)), 0x48); // the second load waits in the mailbox
    EXPECT_EQ(sram(slot_at(1)), 0x49);
    EXPECT_EQ(sram(kMailboxFlag) & 0x80, 0x80);
    EXPECT_EQ(get32(kFillIndex), 0u);
    EXPECT_EQ(count(0), 0u);
    EXPECT_EQ(count(1), 0u);
}

// Buffer 1 is filling and empty here, so the five commands in buffer 0 cause neither a load nor a
// wait.
TEST_F(CommandLink, drain_of_an_empty_queue_returns_at_once_while_the_driver_is_busy) {
    queue(1, 5, 0); // only the filling buffer counts
    busy(true);
    run(f_0604F668);
    EXPECT_EQ(ticks(), 0);
    EXPECT_EQ(count(0), 5u);
    EXPECT_EQ(get32(kFillIndex), 1u);
    EXPECT_TRUE(g_library_calls.empty());
}

TEST_F(CommandLink, direct_commands_write_slot_zero_alone) {
    struct Case {
        SH2Fn fn;
        u32 r4;
        std::vector<std::pair<u32, u8>> bytes;
    } cases[] = {
        {f_060504E4, 0x1FF, {{0, 0x05}, {2, 8}, {3, 0}, {4, 0xFF}}},
        {f_06050540, 0x102, {{0, 0x03}, {2, 0x02}}},
        {f_06050594, 0xFF, {{0, 0x04}, {2, 0xFF}}},
    };
    for (const Case& c : cases) {
        SetUp();
        std::memset(&sram(kMailboxCommands), 0xEE, 128);
        ctx.r[4] = c.r4;
        run(c.fn);
        // The whole mailbox is compared, so a direct command that wrote past its named bytes or
        // into slot 1 would fail.
        std::vector<u8> want(128, 0xEE);
        for (auto [at, v] : c.bytes)
            want[at] = v;
        EXPECT_EQ(sram_bytes(kMailboxCommands, 128), want);
        EXPECT_EQ(sram(kMailboxFlag), 0x80);
        EXPECT_EQ(get32(kNextSlot), slot_at(1));
    }
}

// The three queued commands are taken as a load first. The direct command then goes into slot 0
// with a new busy mark, not behind them, so old bytes remain in the slots after it.
TEST_F(CommandLink, direct_command_sends_the_queued_commands_first_in_a_load_of_their_own) {
    start_driver();
    queue(0, 3, 0);
    ctx.r[4] = 5;
    run(f_06050540);
    ASSERT_EQ(driver_loads(), 1u);
    const auto first = driver_load(0);
    EXPECT_EQ(std::vector<u8>(first.begin(), first.begin() + 48), wram_bytes(kQueueBuffers, 48));
    EXPECT_EQ(sram(slot_at(0)), 0x03);
    EXPECT_EQ(sram(slot_at(0) + 2), 5);
    EXPECT_EQ(sram(slot_at(1)), 0x41); // the earlier load's second command stays
    EXPECT_EQ(sram(kMailboxFlag) & 0x80, 0x80);
    EXPECT_EQ(count(0), 0u);
}

} // namespace
