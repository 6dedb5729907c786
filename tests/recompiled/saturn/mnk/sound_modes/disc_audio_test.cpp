// Disc audio: the level command's bytes, the play, continue, seek and pause
// records handed to the CD library, the mailbox hold before each, and the
// drive state after the next periodic status.
#include "tests/recompiled/saturn/mnk/sound_modes/sound_fixture.h"

namespace {
using namespace sound_test;
using namespace p_mnk;

struct CdCall {
    u32 address, r4;
    std::vector<u8> record;
    u8 flag; // the mailbox flag when the CD command went out
};
std::vector<CdCall> g_cd_calls;
u32 g_cd_result;
std::vector<u32> g_status_results; // one per status read, the last repeats
std::vector<u8> g_status;          // what a successful read leaves

void cd_play(SH2Context& ctx) {
    g_cd_calls.push_back({callee::kCdPlay, ctx.r[4], wram_bytes(ctx.r[4], 20), sram(kMailboxFlag)});
    ctx.r[0] = g_cd_result;
    rts(ctx);
}
void cd_seek(SH2Context& ctx) {
    g_cd_calls.push_back({callee::kCdSeek, ctx.r[4], wram_bytes(ctx.r[4], 8), sram(kMailboxFlag)});
    ctx.r[0] = g_cd_result;
    rts(ctx);
}
void cd_status(SH2Context& ctx) {
    const size_t k = std::min(g_cd_calls.size(), g_status_results.size() - 1);
    g_cd_calls.push_back({callee::kCdStatus, ctx.r[4], {}, sram(kMailboxFlag)});
    ctx.r[0] = g_status_results[k];
    if (ctx.r[0] == 0)
        for (u32 i = 0; i < g_status.size(); i++)
            st8(ctx.r[4] + i, g_status[i]);
    rts(ctx);
}

// The CD block command that the library builds from a record (type, body).
std::vector<u8> position_code(const std::vector<u8>& rec, u32 at) {
    const u32 type = u32(rec[at]) << 24 | rec[at + 1] << 16 | rec[at + 2] << 8 | rec[at + 3];
    switch (type) {
    case 2:
        return {0x00, rec[at + 4], rec[at + 5]};
    case 3:
        return {0xFF, 0xFF, 0xFF};
    default:
        return {0, 0, 0};
    }
}
std::vector<u8> cd_command(const CdCall& c) {
    std::vector<u8> out{u8(c.address == callee::kCdPlay ? 0x10 : 0x11)};
    for (u8 b : position_code(c.record, 0))
        out.push_back(b);
    if (c.address == callee::kCdPlay) {
        out.push_back(c.record[16]);
        for (u8 b : position_code(c.record, 8))
            out.push_back(b);
    } else {
        out.insert(out.end(), 4, 0);
    }
    return out;
}

class DiscAudio : public SoundTest {
  protected:
    void SetUp() override {
        SoundTest::SetUp();
        g_cd_calls.clear();
        g_cd_result = 0;
        g_status_results = {0};
        g_status = {};
        stand_in(callee::kCdPlay, cd_play);
        stand_in(callee::kCdSeek, cd_seek);
        stand_in(callee::kCdStatus, cd_status);
    }
    void call(SH2Fn fn, u32 r4 = 0, u32 r5 = 0, u32 r6 = 0) {
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        run(fn);
    }
    // The level command 0x80 that went into the queue behind the held mailbox.
    std::vector<u8> queued_level() const {
        if (count(0) == 0) return {};
        return wram_bytes(kQueueBuffers, 4);
    }
};

TEST_F(DiscAudio, cd_requests_build_their_records) {
    struct Case {
        const char* what;
        SH2Fn fn;
        u32 r4, r5, r6;
        std::vector<u8> command;
        std::vector<u8> level; // the queued level command's first bytes; empty for none
    } cases[] = {
        {"one track", f_06050836, 5, 0xFF, 0, {0x10, 0, 5, 1, 0x00, 0, 5, 0x63}, {0x80, 0, 0xE0, 0xE0}},
        {"a range, repeated", f_06050836, 4, 9, 31, {0x10, 0, 4, 1, 0x0F, 0, 9, 0x63}, {0x80, 0, 0xE0, 0xE0}},
        {"mode 0x70", f_06050836, 4, 9, 0x70, {0x10, 0, 4, 1, 0x00, 0, 9, 0x63}, {0x80, 0, 0xE0, 0xE0}},
        {"mode 0xFF",
         f_06050836,
         0x104,
         0x209,
         0xFF,
         {0x10, 0, 4, 1, 0x8F, 0, 9, 0x63},
         {0x80, 0, 0xE0, 0xE0}},
        {"continue where it stands",
         f_060508B2,
         0,
         0,
         0,
         {0x10, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
         {0x80, 0, 0xE0, 0xE0}},
        {"continue from track 7",
         f_060508B2,
         7,
         0,
         0,
         {0x10, 0, 7, 1, 0xFF, 0xFF, 0xFF, 0xFF},
         {0x80, 0, 0xE0, 0xE0}},
        {"seek", f_0605091C, 3, 0, 0, {0x11, 0, 3, 1, 0, 0, 0, 0}, {}},
        {"pause", f_06050986, 0, 0, 0, {0x11, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}, {0x80, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SetUp();
        g_cd_result = 0xFFFFFFFB;
        call(c.fn, c.r4, c.r5, c.r6);
        ASSERT_EQ(g_cd_calls.size(), 1u) << c.what;
        EXPECT_EQ(cd_command(g_cd_calls[0]), c.command) << c.what;
        EXPECT_EQ(g_cd_calls[0].flag, 0x80) << c.what; // the mailbox is held
        EXPECT_EQ(ctx.r[0], 0xFFFFFFFBu) << c.what;    // the CD routine's result
        EXPECT_EQ(queued_level(), c.level) << c.what;
        EXPECT_EQ(sram(kMailboxCommands), 0) << c.what; // no command with the hold
    }
}

TEST_F(DiscAudio, continue_keeps_the_end_position_of_the_last_play) {
    call(f_06050836, 4, 9, 0);
    busy(false); // the driver took the hold
    call(f_060508B2, 0);
    const auto& rec = g_cd_calls[1].record;
    EXPECT_EQ(rec[12], 9); // end track of the play before, not written again
    EXPECT_EQ(rec[13], 99);
    EXPECT_EQ(rec[4], 4); // start track left from the play
}

TEST_F(DiscAudio, level_command_keeps_three_bits_of_each_level) {
    struct Case {
        u32 r4, r5;
        u8 b2, b3;
    } cases[] = {{15, 15, 0xE0, 0xE0}, {1, 2, 0x20, 0x40}, {8, 8, 0, 0}, {0x107, 0, 0xE0, 0}};
    for (const Case& c : cases) {
        SetUp();
        std::memset(&sram(kMailboxCommands), 0xEE, 16);
        call(f_06050218, c.r4, c.r5);
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(sram_bytes(kMailboxCommands, 6), (std::vector<u8>{0x80, 0xEE, c.b2, c.b3, 0xEE, 0xEE}));
        EXPECT_EQ(get32(kNextSlot), slot_at(1));
        EXPECT_EQ(sram(kMailboxFlag), 0x80);
        EXPECT_EQ(get32(kFillIndex), 0u);
    }
    SetUp();
    queue(0, 8, 8);
    busy(true);
    call(f_06050218, 15, 15);
    EXPECT_EQ(ctx.r[0], 0xFFFFFFFFu);
    EXPECT_EQ(get16(kDropped), 1u);
}

TEST_F(DiscAudio, drive_state_waits_for_a_periodic_report) {
    struct Case {
        std::vector<u32> results;
        u8 status, track;
        u32 r0;
        size_t reads;
    } cases[] = {
        {{0}, 0x23, 5, 0x0305, 1},
        {{0xFFFFFFFD, 0xFFFFFFF8, 0}, 0x21, 12, 0x010C, 3},
        {{0}, 0xF3, 0xFF, 0x03FF, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        g_status_results = c.results;
        g_status = {c.status, 0, 0, 0, 0, 0, c.track, 1};
        call(f_06050946);
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(g_cd_calls.size(), c.reads);
        EXPECT_EQ(g_cd_calls[0].r4, kCdStatusRecord);
        EXPECT_EQ(g_cd_calls[0].flag, 0x80);
    }
}

TEST_F(DiscAudio, cd_requests_wait_for_the_driver_before_holding_the_mailbox) {
    start_driver();
    busy(true);
    call(f_0605091C, 3);
    EXPECT_GE(driver_loads(), 1u); // the driver took the load that was waiting
    ASSERT_EQ(g_cd_calls.size(), 1u);
    EXPECT_EQ(g_cd_calls[0].flag, 0x80);
}

} // namespace
