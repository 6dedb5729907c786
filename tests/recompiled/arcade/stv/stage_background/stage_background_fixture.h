// Set-up shared by the stage background tests: every callee of other parts of
// the program stood in at its address by a small routine that logs the call
// (registers r4-r7 and the two stack longs) and, for the arithmetic ones,
// does what the game's routine does; and a background entry to work on.
#pragma once
#include <bit>
#include <deque>
#include <vector>

#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"
#include "recompiled/arcade/stv/stage_background/stage_background.h"
#include "recompiled/arcade/stv/stage_background/stage_background_memory.h"
#include "tests/recompiled/arcade/stv/stv_fixture.h"
#include "tests/support/made_up_registers.h"

namespace stv_test {

namespace bg = p_stv::stage_background;
namespace rq = p_stv::render_queue;

constexpr u32 kEntry = 0x060C1CF4; // record 1
// Routines of this subsystem that some tests stand in for.
constexpr u32 kTakePlaneBuffer = 0x0602097E;
constexpr u32 kFirstFramePreparation = 0x060214F4;
constexpr u32 kNextRow = 0x060227A4;
constexpr u32 kMapRoutine = 0x06023050;
constexpr u32 kCopyWordCells = 0x0602440C;
constexpr u32 kCopyLongCells = 0x060244EC;

// 16.16 fixed point: fx(1.5) is 0x00018000 and fx(-0.5) is 0xFFFF8000. The step through i32
// matters, since converting a negative double straight to an unsigned type is undefined. Digits
// below 1/65536 are cut off toward zero.
constexpr u32 fx(double v) {
    return u32(i32(v * 65536.0));
}

struct Call {
    u32 address, r4, r5, r6, r7, s0, s1;
    bool operator==(const Call&) const = default;
};
inline std::vector<Call> g_calls;
// What the find-by-id, free-record, byte-count, next-row and reserve
// stand-ins answer.
inline u32 g_found = 0;
inline u32 g_free = 0;
inline u32 g_cell_bytes = 0;
inline u32 g_table_bytes = 0;
// One answer is used up per call, in the order queued; both queues answer 0 once they run out.
inline std::deque<u32> g_rows;
inline std::deque<u32> g_reserved;

inline void log_call(SH2Context& ctx, u32 address) {
    const u32* r = ctx.r;
    g_calls.push_back({address, r[4], r[5], r[6], r[7], ld32(r[15]), ld32(r[15] + 4)});
}
// r0 is left as the caller had it, so this suits only routines whose result is not used.
template <u32 Address> void logged(SH2Context& ctx) {
    log_call(ctx, Address);
    rts(ctx);
}
template <u32 Address, const u32* Answer> void answering(SH2Context& ctx) {
    log_call(ctx, Address);
    ctx.r[0] = *Answer;
    rts(ctx);
}
inline u32 next_of(std::deque<u32>& q) {
    if (q.empty()) return 0;
    const u32 v = q.front();
    q.pop_front();
    return v;
}
inline void next_row_stand_in(SH2Context& ctx) {
    log_call(ctx, kNextRow);
    // The queue holds plain numbers and the answer is sixteen times the next one: a queued 3 is
    // returned as 48.
    ctx.r[0] = next_of(g_rows) * 16;
    rts(ctx);
}
inline void reserve_stand_in(SH2Context& ctx) {
    log_call(ctx, bg::kReserveLow);
    ctx.r[0] = next_of(g_reserved);
    rts(ctx);
}
// The plane buffer pool's first free buffer, as the game hands them out,
// for the tests that look at the calls.
inline void take_buffer_stand_in(SH2Context& ctx) {
    log_call(ctx, kTakePlaneBuffer);
    // Stays 0 when every buffer is marked used. Otherwise the lowest free index k wins and is
    // marked 0xFF, so a second call returns the next free buffer.
    ctx.r[0] = 0;
    for (u32 k = 0; k < bg::kPlaneBuffers; k++)
        if (ld8(bg::kPlaneBufferUsed + k) == 0) {
            st8(bg::kPlaneBufferUsed + k, 0xFF);
            ctx.r[0] = bg::kPlaneBufferPool + k * bg::kPlaneBufferSize;
            break;
        }
    rts(ctx);
}
inline void block_copy_stand_in(SH2Context& ctx) {
    log_call(ctx, bg::kBlockCopy);
    // r4 is the destination, r5 the source and r6 the length in bytes. The bytes go in ascending
    // order, and a length of 0 copies nothing.
    for (u32 i = 0; i < ctx.r[6]; i++)
        st8(ctx.r[4] + i, ld8(ctx.r[5] + i));
    rts(ctx);
}

// The arithmetic of the C run time and the fixed-point library.
inline void multiply_stand_in(SH2Context& ctx) {
    log_call(ctx, bg::kFixedMultiply);
    // The product needs 64 bits before the shift: 1.5 x 2.0 is 0x18000 x 0x20000 = 0x300000000,
    // and shifting by 16 gives 0x30000, which is 3.0. Negative products round down, so -1 x 1 in
    // raw units gives 0xFFFFFFFF, not 0.
    ctx.r[0] = u32(u64(i64(i32(ctx.r[4])) * i64(i32(ctx.r[5]))) >> 16);
    rts(ctx);
}
inline void divide_stand_in(SH2Context& ctx) {
    log_call(ctx, bg::kFixedDivide);
    // The dividend is scaled by 65536 in 64 bits so the quotient is again 16.16: 1.0 / 0.5 is
    // 0x100000000 / 0x8000 = 0x20000. A zero divisor is given the extreme value with the
    // dividend's sign.
    const i64 a = i64(i32(ctx.r[4])) * 65536, b = i32(ctx.r[5]);
    const i64 q = b == 0 ? (a >= 0 ? 0x7FFFFFFF : -0x80000000ll) : a / b;
    // Quotients that do not fit are clamped by the signs of the operands: 0x7FFF0000 / 0x8000
    // would be 0xFFFE0000 and becomes 0x7FFFFFFF.
    ctx.r[0] =
        (q > 0x7FFFFFFF || q < -0x7FFFFFFFll) ? ((a >= 0) == (b >= 0) ? 0x7FFFFFFFu : 0x80000000u) : u32(q);
    rts(ctx);
}
inline void runtime_divide_stand_in(SH2Context& ctx) {
    // Arguments come in r1 (dividend) and r0 (divisor), not r4 and r5. The division is done in 64
    // bits because 0x80000000 / -1 overflows 32.
    const i32 a = i32(ctx.r[1]), b = i32(ctx.r[0]);
    ctx.r[0] = b == 0 ? 0 : u32(i64(a) / b);
    rts(ctx);
}
inline void remainder_stand_in(SH2Context& ctx) {
    const i32 a = i32(ctx.r[1]), b = i32(ctx.r[0]);
    ctx.r[0] = b == 0 ? 0 : u32(i64(a) % b);
    rts(ctx);
}
inline void remainder16_stand_in(SH2Context& ctx) {
    // Only the low words count, each sign-extended, and the remainder takes the dividend's sign:
    // 0xFFF9 (-7) by 4 gives -3.
    const i32 a = i16(ctx.r[1]), b = i16(ctx.r[0]);
    ctx.r[0] = b == 0 ? 0 : u32(a % b);
    rts(ctx);
}
inline void absolute_stand_in(SH2Context& ctx) {
    log_call(ctx, bg::kAbsolute);
    // Negating in unsigned arithmetic leaves 0x80000000 as it is, without signed overflow.
    ctx.r[0] = i32(ctx.r[4]) > 0 ? ctx.r[4] : 0 - ctx.r[4];
    rts(ctx);
}
// The high long lies at the lower address.
inline double double_at(u32 a) {
    return std::bit_cast<double>(u64(ld32(a)) << 32 | ld32(a + 4));
}
template <bool Signed> void to_double_stand_in(SH2Context& ctx) {
    const double d = Signed ? double(i32(ctx.r[0])) : double(ctx.r[0]);
    const u64 v = std::bit_cast<u64>(d);
    // The caller pushes the address for the result and the routine takes it off again, so r15 ends
    // 4 higher than at entry.
    const u32 a = pop(ctx);
    st32(a, u32(v >> 32));
    st32(a + 4, u32(v));
    rts(ctx);
}
inline void double_multiply_stand_in(SH2Context& ctx) {
    // Stack at entry: result address at +0, first factor at +4, second at +12. The product is
    // complete before either long is stored, so the result may overlie a factor.
    const u32 sp = ctx.r[15];
    const u64 v = std::bit_cast<u64>(double_at(sp + 4) * double_at(sp + 12));
    st32(ld32(sp), u32(v >> 32));
    st32(ld32(sp) + 4, u32(v));
    // Drops all three arguments, 4 + 8 + 8 bytes; the caller does not clean up.
    ctx.r[15] += 20;
    rts(ctx);
}
inline void to_int_stand_in(SH2Context& ctx) {
    // Cuts toward zero, then keeps the low 32 bits of a 64-bit integer; -2.7 gives 0xFFFFFFFE.
    ctx.r[0] = u32(u64(i64(double_at(ctx.r[15]))));
    ctx.r[15] += 8;
    rts(ctx);
}

class StageBackgroundTest : public StvTest {
  protected:
    void SetUp() override {
        StvTest::SetUp();
        made_up_registers(ctx);
        // These globals outlive a test, so anything left from the one before would show up in this
        // one's log or answers.
        g_calls.clear();
        g_rows.clear();
        g_reserved.clear();
        g_found = 0;
        g_free = 0;
        g_cell_bytes = g_table_bytes = 0;
        for (u32 a : {bg::kOpenChange, bg::kCloseChange, bg::kSetScroll, bg::kSetZoom, bg::kConfigureScreen,
                      bg::kStreamGraphicsItem, bg::kSpawnRectangle, bg::kSpawnAroundEntry, bg::kRunScripts,
                      kMapRoutine, kCopyWordCells, kCopyLongCells, bg::kMapCellBytes, bg::kPageTableBytes})
            stand_in(a, logger(a));
        stand_in(bg::kFindById, answering<bg::kFindById, &g_found>);
        stand_in(bg::kFreeEntry, answering<bg::kFreeEntry, &g_free>);
        stand_in(kNextRow, next_row_stand_in);
        stand_in(bg::kReserveLow, reserve_stand_in);
        stand_in(bg::kBlockCopy, block_copy_stand_in);
        stand_in(bg::kFixedMultiply, multiply_stand_in);
        stand_in(bg::kFixedDivide, divide_stand_in);
        stand_in(bg::kDivide, runtime_divide_stand_in);
        stand_in(bg::kRemainder, remainder_stand_in);
        stand_in(bg::kRemainder16, remainder16_stand_in);
        stand_in(bg::kAbsolute, absolute_stand_in);
        stand_in(bg::kIntToDouble, to_double_stand_in<true>);
        stand_in(bg::kUnsignedToDouble, to_double_stand_in<false>);
        stand_in(bg::kDoubleMultiply, double_multiply_stand_in);
        stand_in(bg::kDoubleToInt, to_int_stand_in);
    }
    // The calls made to one address, in order.
    std::vector<Call> calls(u32 address) const {
        std::vector<Call> out;
        for (const Call& c : g_calls)
            if (c.address == address) out.push_back(c);
        return out;
    }
    std::vector<u32> order() const {
        std::vector<u32> out;
        for (const Call& c : g_calls)
            out.push_back(c.address);
        return out;
    }
    // Routine fn on entry e, which must keep r8-r14 and the stack.
    void on(SH2Fn fn, u32 e = kEntry) {
        // Other argument registers must be set before calling this. r4 is loaded ahead of
        // mark_saved so that the marking comes last before the run.
        ctx.r[4] = e;
        mark_saved();
        run(fn);
        expect_saved();
    }
    static u32 field(u32 offset, u32 e = kEntry) { return e + offset; }

  private:
    static SH2Fn logger(u32 a);
};

// The logging stand-ins by address, one instance each.
inline SH2Fn StageBackgroundTest::logger(u32 a) {
    switch (a) {
    case bg::kOpenChange:
        return logged<bg::kOpenChange>;
    case bg::kCloseChange:
        return logged<bg::kCloseChange>;
    case bg::kSetScroll:
        return logged<bg::kSetScroll>;
    case bg::kSetZoom:
        return logged<bg::kSetZoom>;
    case bg::kConfigureScreen:
        return logged<bg::kConfigureScreen>;
    case bg::kStreamGraphicsItem:
        return logged<bg::kStreamGraphicsItem>;
    case bg::kSpawnRectangle:
        return logged<bg::kSpawnRectangle>;
    case bg::kSpawnAroundEntry:
        return logged<bg::kSpawnAroundEntry>;
    case bg::kRunScripts:
        return logged<bg::kRunScripts>;
    case kMapRoutine:
        return logged<kMapRoutine>;
    case kCopyWordCells:
        return logged<kCopyWordCells>;
    case kCopyLongCells:
        return logged<kCopyLongCells>;
    case bg::kMapCellBytes:
        return answering<bg::kMapCellBytes, &g_cell_bytes>;
    // Catches every address not listed above, which would then be logged under kPageTableBytes and
    // answer g_table_bytes.
    default:
        return answering<bg::kPageTableBytes, &g_table_bytes>;
    }
}

} // namespace stv_test
