// Shared set-up for the cabinet page kit's tests: a clean board with the
// cabinet program active, a context whose poll budget stays above 0 (so no
// device runs and every tick shows in the budget), and small stand-ins for
// the routines of the program's other part, each recording its calls.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

#include "recompiled/arcade/cabinet/kit_menus/kit_menus.h"
#include "runtime/board/board.h"
#include "runtime/core/frame.h"
#include "tests/support/made_up_registers.h"

namespace kit_test {

using namespace p_cabinet;

constexpr i32 kBudget = 100000;
constexpr u32 kStack = 0x060FFF00;
constexpr u32 kReturn = 0x06010200; // a caller inside the cabinet program

inline void put8(u32 a, u32 v) { st8(a, v); }
inline void put16(u32 a, u32 v) { st16(a, v); }
inline void put32(u32 a, u32 v) { st32(a, v); }
inline void put_bytes(u32 a, std::initializer_list<u8> bytes) {
    for (u8 b : bytes)
        st8(a++, b);
}
inline void put_words(u32 a, std::initializer_list<u16> words) {
    for (u16 w : words) {
        st16(a, w);
        a += 2;
    }
}
inline void put_longs(u32 a, std::initializer_list<u32> longs) {
    for (u32 l : longs) {
        st32(a, l);
        a += 4;
    }
}
inline u32 get8(u32 a) { return ld8(a); }
inline u32 get16(u32 a) { return ld16(a); }
inline u32 get32(u32 a) { return ld32(a); }

// One call a stand-in saw: its address and r4-r7.
struct Call {
    u32 at, r4, r5, r6, r7;
    bool operator==(const Call&) const = default;
};
inline std::vector<Call> g_calls;

// A stand-in that only records its call and returns.
template <u32 A>
void recorder(SH2Context& ctx) {
    g_calls.push_back({A, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7]});
    rts(ctx);
}

// A printer that records the cursor it prints at (r6, r7 of the call: column
// and row) and moves it on by 2 cells; the two-digit printer's value is its
// low byte.
template <u32 A>
void cursor_recorder(SH2Context& ctx) {
    g_calls.push_back({A, ctx.r[4], A == 0x06017596 ? (ctx.r[5] & 0xFF) : ctx.r[5], get32(kCursorColumn),
                       get32(kCursorRow)});
    put32(kCursorColumn, get32(kCursorColumn) + 2);
    rts(ctx);
}

// The division and shift run time as the program's other part does it.
inline void signed_divide(SH2Context& ctx) {
    const i32 n = i32(ctx.r[1]), d = i32(ctx.r[0]);
    ctx.r[0] = d == 0 ? 0 : (n == INT32_MIN && d == -1) ? u32(n) : u32(n / d);
    ctx.r[1] = ctx.r[0];
    rts(ctx);
}
inline void signed_remainder(SH2Context& ctx) {
    const i32 n = i32(ctx.r[1]), d = i32(ctx.r[0]);
    ctx.r[0] = d == 0 || d == -1 ? 0 : u32(n % d);
    rts(ctx);
}
inline void unsigned_divide(SH2Context& ctx) {
    ctx.r[0] = ctx.r[0] == 0 ? 0 : ctx.r[1] / ctx.r[0];
    ctx.r[1] = ctx.r[0];
    rts(ctx);
}
inline void unsigned_remainder(SH2Context& ctx) {
    ctx.r[0] = ctx.r[0] == 0 ? 0 : ctx.r[1] % ctx.r[0];
    rts(ctx);
}
inline void shift_left(SH2Context& ctx) {
    const i32 n = i32(ctx.r[1]);
    if (n >= 32) ctx.r[0] = 0;
    else if (n >= 0) ctx.r[0] <<= n;
    rts(ctx);
}
inline void shift_right(SH2Context& ctx) {
    const i32 n = i32(ctx.r[1]);
    if (n >= 32) ctx.r[0] = i32(ctx.r[0]) < 0 ? 0xFFFFFFFF : 0;
    else if (n >= 0) ctx.r[0] = u32(i32(ctx.r[0]) >> n);
    rts(ctx);
}
inline void half_copy(SH2Context& ctx) {
    u32* r = ctx.r;
    g_calls.push_back({kit::kHalfCopy, r[4], r[5], r[6], r[7]});
    do {
        st16(r[4], ld16(r[5]));
        r[4] += 2;
        r[5] += 2;
    } while (--r[6] != 0);
    rts(ctx);
}

class KitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        sh2_registry_init();
        sh2_deactivate_all();
        sh2_activate(&p_cabinet::module);
        std::memset(g_wram_h, 0, kWorkRamSize);
        std::memset(g_wram_l, 0, kWorkRamSize);
        g_board.path = "-";
        g_board.countdown = 0;
        std::memset(&ctx, 0, sizeof ctx);
        made_up_registers(ctx);
        ctx.r[15] = kStack;
        ctx.pr = kReturn;
        ctx.poll_budget = kBudget;
        g_cpu = &g_master;
        ostrel_timing::combat_active = 0;
        ostrel_timing::fast_combat = 0;
        g_calls.clear();
        put32(kVdp2Base, kVdp2Image);
        stand_in(kit::kSignedDivide, signed_divide);
        stand_in(kit::kSignedRemainder, signed_remainder);
        stand_in(kit::kUnsignedDivide, unsigned_divide);
        stand_in(kit::kUnsignedRemainder, unsigned_remainder);
        stand_in(kit::kShiftLeft, shift_left);
        stand_in(kit::kShiftRight, shift_right);
        stand_in(kit::kHalfCopy, half_copy);
    }
    void TearDown() override {
        while (!stand_ins_.empty())
            stand_ins_.pop_back();
    }
    // A test routine in place of the callee at address until the test ends.
    void stand_in(u32 address, SH2Fn fn) { stand_ins_.push_back(std::make_unique<RoutineOverride>(address, fn)); }
    // Calls the routine as a caller at kReturn would and checks it came back there.
    void run(SH2Fn fn) {
        ctx.pr = kReturn;
        fn(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
    }
    i32 ticks() const { return kBudget - ctx.poll_budget; }
    void mark_saved() {
        for (int i = 8; i <= 14; i++)
            ctx.r[i] = 0xA5A50000u + i;
    }
    void expect_saved() {
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0xA5A50000u + i) << "r" << i;
        EXPECT_EQ(ctx.r[15], kStack);
    }
    // Text cursor and layout.
    void cursor(u32 column, u32 row, u32 layout = 0) {
        put32(kCursorColumn, column);
        put32(kCursorRow, row);
        put8(kLayoutByte, layout);
    }
    static u32 cell(u32 column, u32 row) { return get16(kTextMap + row * 128 + column * 2); }
    u32 image(u32 offset) const { return get16(kVdp2Image + offset); }
    SH2Context ctx;

  private:
    std::vector<std::unique_ptr<RoutineOverride>> stand_ins_;
};

} // namespace kit_test
