// The start of stream channel 0 and the stage data loader object.
#include "tests/recompiled/saturn/mnk/game_state/stream_fixture.h"

namespace {
using namespace game_state_test;
using namespace p_mnk;
namespace e = gs_entry;

// Runs f_06012D9C, which opens channel 0 on a named file, and f_060136B0, which drives the loader
// object, on emulated SH-2 registers and memory. The disc routines below them are stubs: answer()
// scripts what a stub returns, and g_calls records which calls were made, in what order and with
// which arguments. An open leaves its outcome in the kCh0 longs, where a kCh0Unit of 0xFF marks
// the idle channel, so tests that open repeatedly call SetUp() in between unless they want the
// refusal.
constexpr u32 kFile = 0x06062000;
constexpr u32 kBuffer = 0x00280000;

class BufferStreamOpenTest : public StreamTest {
  protected:
    // Clears the rewind long because a 1 there makes the next open stop and close the file behind
    // kCh0Handle first. The transfer server's answer of 1 lets the first poll succeed.
    void SetUp() override {
        StreamTest::SetUp();
        put_string(kFile, "DATA.BIN");
        file("DATA.BIN", 14);
        put32(kCh0Rewind, 0);
        answer<e::kTransferServer>({1});
    }
    // SH-2 calls pass four arguments in r4 to r7 and the fifth on the stack, so the flags are
    // pushed first and the stack pointer is put back afterwards. The result comes back in r0.
    u32 open(u32 units, u32 sectors, u32 flags) {
        ctx.r[4] = kFile;
        ctx.r[5] = units;
        ctx.r[6] = sectors;
        ctx.r[7] = kBuffer;
        ctx.r[15] -= 4;
        put32(ctx.r[15], flags);
        run(f_06012D9C);
        ctx.r[15] += 4;
        return ctx.r[0];
    }
};

TEST_F(BufferStreamOpenTest, flags_pick_the_first_state_and_the_rewind) {
    struct Case {
        u32 flags, phase, rewind;
        bool polled;
    };
    // Rewind follows bit 0 of the flags: 0x0011 and 0x2001 give 1, the others 0. Only 0x0011
    // starts without a poll here, so it returns file id 14 instead of the poll's 1.
    const Case cases[] = {
        {0x1110, 3, 0, true}, {0x0110, 0, 0, true}, {0x0011, 2, 1, false},
        {0, 1, 0, true},      {0x2001, 1, 1, true},
    };
    for (const Case& c : cases) {
        SetUp();
        const u32 result = open(4, 104, c.flags);
        EXPECT_EQ(get32(kCh0Phase), c.phase) << std::hex << c.flags;
        EXPECT_EQ(get32(kCh0Rewind), c.rewind);
        EXPECT_EQ(calls_to(StreamTest::kSetHandleParameter)[0].r5, c.rewind);
        EXPECT_EQ(count(e::kTransferServer), c.polled ? 1u : 0u);
        EXPECT_EQ(result, c.polled ? 1u : 14u); // the poll's answer, or the file id
        EXPECT_EQ(get32(kStreamResult), result);
        EXPECT_EQ(get32(kCh0Unit), 0u);
        EXPECT_EQ(get32(kCh0Handle), kHandle0);
        EXPECT_EQ(get32(kCh0Destination), kBuffer);
        EXPECT_EQ(get32(kCh0Write), kBuffer);
    }
}

TEST_F(BufferStreamOpenTest, units_are_the_signed_quotient_and_the_read_ahead_asks_for_whole_units) {
    struct Case {
        u32 units, sectors, count, asked;
    };
    // 100 sectors in units of 3 make 33 units, so the read-ahead asks for 33 * 3 = 99 and the last
    // sector is left out. A unit size of 0 must give a count and a request of 0.
    const Case cases[] = {{4, 104, 26, 104}, {3, 100, 33, 99}, {0, 100, 0, 0}};
    for (const Case& c : cases) {
        SetUp();
        open(c.units, c.sectors, 0x10);
        EXPECT_EQ(get32(kCh0UnitCount), c.count);
        EXPECT_EQ(get32(kCh0UnitSectors), c.units);
        EXPECT_EQ(calls_to(e::kReadAhead)[0].r5, c.asked);
        EXPECT_EQ(calls_to(StreamTest::kSetTransferMode)[0].r5, 3u);
        EXPECT_EQ(calls_to(StreamTest::kSetReadUnit)[0].r5, c.units);
    }
}

TEST_F(BufferStreamOpenTest, a_busy_channel_or_a_missing_name_opens_nothing) {
    put32(kCh0Unit, 3);
    put32(kCh0Phase, 4);
    // The refusal comes before any disc call and leaves the running stream's unit and phase alone.
    EXPECT_EQ(open(4, 104, 0), u32(-100));
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(get32(kCh0Unit), 3u);
    EXPECT_EQ(get32(kCh0Phase), 4u);

    SetUp();
    put_string(kFile, "MISSING");
    EXPECT_EQ(open(4, 104, 0), disc_code::kNotFound);
    EXPECT_EQ(get32(kCh0Unit), 0xFFu);
    EXPECT_EQ(get32(kCh0FileName), kFile);
    EXPECT_EQ(get32(kStreamResult), disc_code::kNotFound);
    EXPECT_EQ(count(e::kOpenFile), 0u);
}

TEST_F(BufferStreamOpenTest, a_kept_file_is_stopped_and_closed_before_the_new_one_opens) {
    // A rewind of 1 with a handle stands for a file kept open by an earlier stream.
    put32(kCh0Rewind, 1);
    put32(kCh0Handle, 0x06060200);
    open(4, 104, 0x10);
    const int stop = position(e::kStopTransfer), close = position(e::kCloseFile),
              opened = position(e::kOpenFile);
    EXPECT_LT(stop, close);
    EXPECT_LT(close, opened);
    EXPECT_EQ(calls_to(e::kCloseFile)[0].r4, 0x06060200u);
    EXPECT_EQ(calls_to(e::kOpenFile)[0].r4, 14u);
}

TEST_F(BufferStreamOpenTest, a_busy_first_poll_leaves_the_stream_open) {
    answer<e::kTransferServer>({u32(-18)});
    EXPECT_EQ(open(4, 104, 0x100), u32(-18));
    EXPECT_EQ(get32(kCh0Unit), 0u);
    EXPECT_EQ(get32(kCh0Phase), 0u);
    // Unit 0 already counts as busy, so this open is refused although the phase is still 0.
    EXPECT_EQ(open(4, 104, 0x100), u32(-100));
}

TEST_F(BufferStreamOpenTest, a_failed_start_loads_the_file_whole_and_leaves_the_channel_idle) {
    struct Case {
        u32 server, read_ahead;
    };
    // Either failure is enough: the server's first answer, or the read-ahead after a good poll.
    // Both fall back to loading file 14 whole into the stream's buffer.
    const Case cases[] = {{u32(-1), 0}, {1, u32(-11)}};
    for (const Case& c : cases) {
        SetUp();
        answer<e::kTransferServer>({c.server});
        answer<e::kReadAhead>({c.read_ahead});
        EXPECT_EQ(open(4, 104, 0x1000), 0xFFu);
        EXPECT_EQ(loads(), (std::vector<std::pair<u32, u32>>{{14, kBuffer}}));
        EXPECT_EQ(get32(kCh0Unit), 0xFFu);
        EXPECT_EQ(get32(kCh0Phase), 0xFFFFFFFFu);
    }
}

class StageDataLoaderTest : public StreamTest {
  protected:
    static constexpr u32 kSlot = kObjectTable + kObjectSlotSize * 9;
    // Byte 0 is the in-use mark that freeing the slot clears, and byte 2 is the phase.
    void phase(u32 p) { put_bytes(kSlot, {1, 0, u8(p)}); }
    void handle_frame() {
        ctx.r[4] = kSlot;
        run(f_060136B0);
    }
};

TEST_F(StageDataLoaderTest, first_frame_only_moves_to_stepping) {
    phase(0);
    put_bytes(kSlot + loader_slot::kScratch0, {7, 7});
    handle_frame();
    EXPECT_EQ(get8(kSlot + loader_slot::kPhase), 1u);
    EXPECT_EQ(get8(kSlot + loader_slot::kScratch0), 0u);
    EXPECT_EQ(get8(kSlot + loader_slot::kScratch1), 0u);
    EXPECT_EQ(get8(kSlot), 1u);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(StageDataLoaderTest, the_first_non_zero_step_raises_the_flag_and_frees_the_slot) {
    // Any non-zero answer ends the load, whether it is an error such as -1 or a plain 1. The two
    // zeros before it keep the slot alive for two frames.
    for (u32 end : {u32(-1), 0xFFu, 1u}) {
        SetUp();
        put32(kCh0StageDone, 0);
        phase(1);
        answer<e::kCh0Step>({0, 0, end});
        handle_frame();
        handle_frame();
        EXPECT_EQ(get8(kSlot), 1u);
        EXPECT_EQ(get32(kCh0StageDone), 0u);
        handle_frame();
        EXPECT_EQ(get8(kSlot), 0u);
        EXPECT_EQ(get32(kCh0StageDone), 1u);
    }
    SetUp();
    phase(2);
    handle_frame();
    EXPECT_TRUE(g_calls.empty());
}

} // namespace
