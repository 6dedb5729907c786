// Shared set-up for the save and record routines: the MNK fixture plus a fake
// backup library behind a function table of its own, recording stand-ins for
// callees, and pads that report presses by frame.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "recompiled/saturn/mnk/main_loop/main_loop_memory.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "tests/recompiled/saturn/mnk/mnk_fixture.h"

namespace saves_test {
using namespace mnk_test;
using namespace p_mnk;
using namespace p_mnk::saves;
using p_mnk::kModeByte;

// The fake library's table and service addresses (below the program).
constexpr u32 kFakeTable = 0x06000E00;
constexpr u32 kFakeServices = 0x06000F00; // + slot
constexpr u32 kFakeInit = 0x06000F80;

struct Call {
    u32 address, r4, r5, r6, r7;
};
// Every stand-in call in order, the library's included.
inline std::vector<Call> g_calls;
inline void log_call(u32 address, const SH2Context& ctx) {
    g_calls.push_back({address, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7]});
}
inline std::vector<Call> calls_to(u32 address) {
    std::vector<Call> v;
    for (const Call& c : g_calls)
        if (c.address == address) v.push_back(c);
    return v;
}

// A stand-in that records its call and returns r0 unchanged.
template <u32 A> void recorder(SH2Context& ctx) {
    log_call(A, ctx);
    ctx.pc = ctx.pr;
}

struct FakeBup {
    u32 stat_answer[3] = {0, 1, 1};
    u32 free_size[3] = {0x8000, 0x8000, 0x8000};
    u32 read_answer[3] = {5, 5, 5};
    std::vector<u8> file[3]; // what a read that answers 0 or 8 copies
    u32 write_answer = 0;
    std::vector<u8> written_entry, written_data;
    u32 date_answer = 0x00ABCDEF;
    u8 date_record[5] = {};
    bool reset_button_disabled_at_write = false;
};
inline FakeBup g_bup;

inline void put_block(u32 address, const std::vector<u8>& bytes) {
    for (size_t i = 0; i < bytes.size(); i++)
        put_bytes(address + u32(i), {bytes[i]});
}
inline std::vector<u8> get_block(u32 address, u32 n) {
    std::vector<u8> v(n);
    for (u32 i = 0; i < n; i++)
        v[i] = u8(get8(address + i));
    return v;
}

inline void fake_stat(SH2Context& ctx) {
    log_call(kFakeServices + bup_slot::kStat, ctx);
    const u32 d = ctx.r[4];
    const u32 answer = d < 3 ? g_bup.stat_answer[d] : 1;
    if (answer == 0) {
        put32(ctx.r[6] + 0, 0x8000);
        put32(ctx.r[6] + 4, 512);
        put32(ctx.r[6] + 8, 64);
        put32(ctx.r[6] + kStatusFreeSize, g_bup.free_size[d]);
        put32(ctx.r[6] + kStatusFreeBlocks, g_bup.free_size[d] / 58);
        put32(ctx.r[6] + 20, 1);
    }
    ctx.r[0] = answer;
    ctx.pc = ctx.pr;
}
inline void fake_read(SH2Context& ctx) {
    log_call(kFakeServices + bup_slot::kRead, ctx);
    const u32 d = ctx.r[4];
    const u32 answer = d < 3 ? g_bup.read_answer[d] : 5;
    if (answer == 0 || answer == 8) put_block(ctx.r[6], g_bup.file[d]);
    ctx.r[0] = answer;
    ctx.pc = ctx.pr;
}
inline void fake_write(SH2Context& ctx) {
    log_call(kFakeServices + bup_slot::kWrite, ctx);
    g_bup.written_entry = get_block(ctx.r[5], 36);
    g_bup.written_data = get_block(ctx.r[6], get32(ctx.r[5] + write_entry::kDataSize));
    ctx.r[0] = g_bup.write_answer;
    ctx.pc = ctx.pr;
}
inline void fake_set_date(SH2Context& ctx) {
    log_call(kFakeServices + bup_slot::kSetDate, ctx);
    for (u32 i = 0; i < 5; i++)
        g_bup.date_record[i] = u8(get8(ctx.r[4] + i));
    ctx.r[0] = g_bup.date_answer;
    ctx.pc = ctx.pr;
}
inline void fake_init(SH2Context& ctx) {
    log_call(kFakeInit, ctx);
    put_words(ctx.r[6], {1, 1, 0, 0, 0, 0});
    put32(kBupTableCell, kFakeTable);
    ctx.pc = ctx.pr;
}

// Pads: the frame service counts frames, and the button test answers with
// the newly pressed word of the frame last sampled.
constexpr u32 kFrameService = 0x06053BDA;
constexpr u32 kButtonTest = 0x06051D20;
inline int g_frames;
inline std::map<int, u16> g_presses; // frame number -> newly pressed buttons
inline u16 g_every_frame;            // buttons tapped anew in every frame
inline void fake_frame(SH2Context& ctx) {
    g_frames++;
    ctx.pc = ctx.pr;
}
inline void fake_buttons(SH2Context& ctx) {
    auto it = g_presses.find(g_frames);
    const u16 word = u16((it != g_presses.end() ? it->second : 0) | g_every_frame);
    ctx.r[0] = (word & ctx.r[4]) ? 1 : 0;
    ctx.pc = ctx.pr;
}

// The system exit ends the routine under test through this exception.
struct Exited {};
inline void fake_exit(SH2Context& ctx) {
    log_call(0x0600026C, ctx);
    throw Exited{};
}
constexpr u32 kExitService = 0x06000FC0;

class SavesTest : public MnkTest {
  protected:
    void SetUp() override {
        MnkTest::SetUp();
        g_calls.clear();
        g_bup = FakeBup{};
        g_frames = 0;
        g_presses.clear();
        g_every_frame = 0;
        put32(kBupTableCell, kFakeTable);
        put32(kBupInitCell, kFakeInit);
        for (u32 slot = 0; slot < 64; slot += 4)
            put32(kFakeTable + slot, kFakeServices + slot);
        put32(0x0600026C, kExitService);
        stand_in(kFakeServices + bup_slot::kStat, fake_stat);
        stand_in(kFakeServices + bup_slot::kRead, fake_read);
        stand_in(kFakeServices + bup_slot::kWrite, fake_write);
        stand_in(kFakeServices + bup_slot::kSetDate, fake_set_date);
        stand_in(kFakeInit, fake_init);
        stand_in(kFrameService, fake_frame);
        stand_in(kButtonTest, fake_buttons);
        stand_in(kExitService, fake_exit);
    }
    // Calls a routine as from kReturn and checks that it came back there with
    // the stack as it was.
    void run(SH2Fn fn) {
        const u32 sp = ctx.r[15];
        ctx.pr = kReturn;
        fn(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], sp);
    }
};

} // namespace saves_test
