// Shared set-up for the tests of the firmware's copies of cabinet routines:
// a clean board with the firmware active, timing off, a poll budget that
// stays above 0, and the cabinet routines they call stood in at their
// addresses by one recording routine each.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "recompiled/arcade/firmware/library/library.h"
#include "runtime/board/board.h"
#include "runtime/core/frame.h"
#include "tests/support/made_up_registers.h"

namespace library_test {

constexpr i32 kBudget = 100000;
constexpr u32 kStack = 0x060FFF00;
constexpr u32 kReturn = 0x06001000;

inline void put8(u32 a, u32 v) { wram::put8(wram_image(a), a & 0xFFFFF, v); }
inline void put16(u32 a, u32 v) { wram::put16(wram_image(a), a & 0xFFFFF, v); }
inline void put32(u32 a, u32 v) { wram::put32(wram_image(a), a & 0xFFFFF, v); }
inline u32 get8(u32 a) { return wram::get8(wram_image(a), a & 0xFFFFF); }
inline u32 get16(u32 a) { return wram::get16(wram_image(a), a & 0xFFFFF); }
inline u32 get32(u32 a) { return wram::get32(wram_image(a), a & 0xFFFFF); }
inline void put_rom16(u32 a, u32 v) {
    g_board.firmware[a] = u8(v >> 8);
    g_board.firmware[a + 1] = u8(v);
}
inline void put_rom32(u32 a, u32 v) {
    put_rom16(a, v >> 16);
    put_rom16(a + 2, v);
}

// The page's tables as the 3D kit's tests use them: texture 5 maps to record
// 2 (source 0x1111, size 0x2222, the given width and height, mode bits 0x80),
// colour 3 is 0x0100; the command and link pools start empty.
inline void put_page_tables(u32 width, u32 height) {
    put16(p_firmware::kCabinetSpriteMap + 2 * 5, 2);
    const u32 record = p_firmware::kCabinetSpriteEntries + 32;
    put16(record + 0, 0x1111);
    put16(record + 2, 0x2222);
    put16(record + 4, width);
    put16(record + 6, height);
    put16(record + 8, 0x0080);
    put16(p_firmware::kCabinetPaletteTable + 2 * 3, 0x0100);
    put32(p_firmware::kCabinetNextCommand, 0x06039AA0);
    put32(p_firmware::kCabinetNextNode, 0x060355F0);
}

// One call of a stood-in routine: its address, r0, r1, r4-r7, PR and the four
// longs at the top of the SH-2 stack.
struct Call {
    u32 address, r0, r1, r4, r5, r6, r7, pr;
    u32 stack[4];
};
inline std::vector<Call> g_calls;
// What a stand-in does besides recording (sets r0, changes memory).
inline std::map<u32, std::function<void(SH2Context&)>> g_behaviour;

template <u32 A>
void recorder(SH2Context& ctx) {
    const u32* r = ctx.r;
    Call c{A, r[0], r[1], r[4], r[5], r[6], r[7], ctx.pr, {}};
    for (u32 k = 0; k < 4; k++)
        c.stack[k] = ld32(r[15] + 4 * k);
    g_calls.push_back(c);
    if (auto b = g_behaviour.find(A); b != g_behaviour.end()) b->second(ctx);
    rts(ctx);
}

class LibraryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        sh2_registry_init();
        sh2_deactivate_all();
        sh2_activate(&p_firmware::module);
        std::memset(g_wram_h, 0, kWorkRamSize);
        std::memset(g_wram_l, 0, kWorkRamSize);
        g_board.firmware.assign(kFirmwareSize, 0);
        g_board.path = "-";
        std::memset(&ctx, 0, sizeof ctx);
        made_up_registers(ctx);
        ctx.r[15] = kStack;
        ctx.poll_budget = kBudget;
        g_cpu = &g_master;
        sh2_issue::reset();
        ostrel_timing::combat_active = 0;
        ostrel_timing::pending_issue_units = 0;
        timing_estimate::pending = nullptr;
        g_calls.clear();
        g_behaviour.clear();
    }
    void TearDown() override {
        while (!stand_ins_.empty())
            stand_ins_.pop_back();
        g_behaviour.clear();
    }
    template <u32 A>
    void stand_in(std::function<void(SH2Context&)> behaviour = {}) {
        if (behaviour) g_behaviour[A] = std::move(behaviour);
        stand_ins_.push_back(std::make_unique<RoutineOverride>(A, recorder<A>));
    }
    // Calls the routine as a caller at kReturn would and checks it came back there.
    void run(SH2Fn fn) {
        ctx.pr = kReturn;
        fn(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        // What the caller's next step would charge: a leaf timed by the estimate.
        timing_estimate::settle_pending(ctx);
    }
    void mark_saved() {
        for (int i = 8; i <= 14; i++)
            ctx.r[i] = 0xA5A50000u + i;
    }
    void expect_saved() {
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0xA5A50000u + i) << "r" << i;
        EXPECT_EQ(ctx.r[15], kStack);
    }
    std::vector<u32> called() const {
        std::vector<u32> out;
        for (const Call& c : g_calls)
            out.push_back(c.address);
        return out;
    }
    size_t calls_of(u32 a) const {
        size_t n = 0;
        for (const Call& c : g_calls)
            n += c.address == a;
        return n;
    }
    i32 ticks() const { return kBudget - ctx.poll_budget; }
    SH2Context ctx;

  private:
    std::vector<std::unique_ptr<RoutineOverride>> stand_ins_;
};

} // namespace library_test
