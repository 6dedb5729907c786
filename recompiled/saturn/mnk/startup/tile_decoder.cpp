// The tile graphics decoder and its preparation routine.
//
// The stream is a run of records opened by a signed control byte: 0 ends it,
// 1..127 is a literal of that many bytes, 0x80 | n a back-reference of n bytes
// at distance d + 1 (one distance byte d follows). Each call writes from the
// window start until the window is full or the stream ends and keeps any run
// that the full window cut off in tile_decoder_state for the next call. The
// bytes of a piece are copied by two unrolled runs of 127 three-instruction
// elements, entered at element 127 - n by a computed branch (BRAF).
//
// Time: the tier is fixed at entry; the transfer record of the call site
// (ostrel_timing::tile_transfer) prices every instruction on top of it. Each
// instruction is reported, then charged, then done, so a poll always sees the
// registers and memory of the instructions before it.
#include "recompiled/saturn/mnk/startup/tile_decoder.h"

#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/module.h"
#include "runtime/core/frame.h"

namespace p_mnk {

Routine r_06004D3C{module, 0x06004D3C, f_06004D3C, 10};
Routine r_06004D54{module, 0x06004D54, decode_tile_graphics_06004D54, 876};

namespace {
using namespace tile_state;

constexpr u32 kLiteralRun = 0x06004DC0;  // element i at + 6i, loop control at + 762
constexpr u32 kCopyRun = 0x0600510C;
constexpr u32 kRunLength = 127;
constexpr u32 kElementSize = 6;

// One decoder call: its tier and its transfer record, both fixed at entry.
struct Decode {
    SH2Context& ctx;
    Timing tm;
    ostrel_timing::GraphicsTransfer tr;

    void steps(u32 n) {
        if (tr.enable) tr.advance(ctx, n);
    }
    void units(u32 n) { ::block(ctx, tm, n); }
    // A register instruction (moves, constants, arithmetic, compares, extensions).
    void reg(u32 a) {
        issue(ctx, tm, a);
        steps(4);
    }
    void regs(u32 first, u32 last) {
        for (u32 a = first; a <= last; a += 2) reg(a);
    }
    // A long access of the stack or of tile_decoder_state.
    void mem(u32 a) {
        issue(ctx, tm, a);
        steps(tr.width);
    }
    // The control byte: always the full stream price.
    void control_read(u32 a) {
        issue(ctx, tm, a);
        steps(tr.multiplier);
    }
    // The line rule: a read in the line of the previous line-rule read is
    // cheap when the record prices by line; the line is kept in any case.
    u32 line(u32 address, u32 full) {
        const u32 l = address >> 4, previous = tr.last;
        tr.last = l;
        return tr.cycle_mode && l == previous ? 4 : full;
    }
    // BT and BF, with T as the compare left it; fine timing prices the outcome.
    bool branch_if(u32 a, bool taken) {
        issue(ctx, tm, a);
        steps(tr.cycle_mode ? (taken ? 12 : 4) : 8);
        return taken;
    }
    bool bt(u32 a) { return branch_if(a, ctx.t != 0); }
    bool bf(u32 a) { return branch_if(a, ctx.t == 0); }
    // BRA or BRAF with its slot.
    void bra(u32 a) {
        issue(ctx, tm, a);
        steps(12);
    }
    // A loop back-edge polls only when the record charges nothing.
    void back_edge() {
        if (!tr.enable) branch_poll(ctx, tm);
    }
    // RTS with its slot, the last pop.
    void ret(u32 a) {
        issue(ctx, tm, a);
        steps(8 + tr.width);
    }

    // One run element at a: load the next byte from S, store it at r4, step r4.
    template <bool Literal>
    void element(u32 a) {
        u32& s = ctx.r[Literal ? 5 : 2];
        units(7);
        issue(ctx, tm, a);
        steps(line(s, Literal ? tr.multiplier : tr.width));
        ctx.r[3] = lds8(s);
        s += 1;
        issue(ctx, tm, a + 2);
        steps(tr.width);
        st8(ctx.r[4], ctx.r[3]);
        issue(ctx, tm, a + 4);
        steps(4);
        ctx.r[4] += 1;
    }

    // The BRAF into a run: offset 6i enters element i, 762 the loop control.
    // Any other offset leaves the routine through the call path (false).
    template <bool Literal>
    bool run(u32 offset) {
        const u32 base = Literal ? kLiteralRun : kCopyRun;
        if (offset > kRunLength * kElementSize || offset % kElementSize != 0) {
            ostrel_call(ctx, base + offset);
            return false;
        }
        switch (offset / kElementSize) {
#define E(i)                                   \
    case i:                                    \
        element<Literal>(base + 6 * i);        \
        [[fallthrough]];
    E(0)
    E(1)
    E(2)
    E(3)
    E(4)
    E(5)
    E(6)
    E(7)
    E(8)
    E(9)
    E(10)
    E(11)
    E(12)
    E(13)
    E(14)
    E(15)
    E(16)
    E(17)
    E(18)
    E(19)
    E(20)
    E(21)
    E(22)
    E(23)
    E(24)
    E(25)
    E(26)
    E(27)
    E(28)
    E(29)
    E(30)
    E(31)
    E(32)
    E(33)
    E(34)
    E(35)
    E(36)
    E(37)
    E(38)
    E(39)
    E(40)
    E(41)
    E(42)
    E(43)
    E(44)
    E(45)
    E(46)
    E(47)
    E(48)
    E(49)
    E(50)
    E(51)
    E(52)
    E(53)
    E(54)
    E(55)
    E(56)
    E(57)
    E(58)
    E(59)
    E(60)
    E(61)
    E(62)
    E(63)
    E(64)
    E(65)
    E(66)
    E(67)
    E(68)
    E(69)
    E(70)
    E(71)
    E(72)
    E(73)
    E(74)
    E(75)
    E(76)
    E(77)
    E(78)
    E(79)
    E(80)
    E(81)
    E(82)
    E(83)
    E(84)
    E(85)
    E(86)
    E(87)
    E(88)
    E(89)
    E(90)
    E(91)
    E(92)
    E(93)
    E(94)
    E(95)
    E(96)
    E(97)
    E(98)
    E(99)
    E(100)
    E(101)
    E(102)
    E(103)
    E(104)
    E(105)
    E(106)
    E(107)
    E(108)
    E(109)
    E(110)
    E(111)
    E(112)
    E(113)
    E(114)
    E(115)
    E(116)
    E(117)
    E(118)
    E(119)
    E(120)
    E(121)
    E(122)
    E(123)
    E(124)
    E(125)
    E(126)
#undef E
        default:
            break;
        }
        return true;
    }
};

// (127 - n) x 6: where a run of n elements starts.
inline u32 run_offset(u32 n) { return (kRunLength - n) * kElementSize; }
}  // namespace

void f_06004D3C(SH2Context& ctx) {
    enter(ctx, r_06004D3C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    block(ctx, tm, 23);
    issue(ctx, tm, 0x06004D3C, 0x06004D3E);
    ctx.r[1] = kTileDecoderState;
    ctx.r[0] = 0;
    issue(ctx, tm, 0x06004D40);
    st32(ctx.r[1] + kSource, ctx.r[5]);
    issue(ctx, tm, 0x06004D42);
    st32(ctx.r[1] + kPendingCount, ctx.r[0]);
    issue(ctx, tm, 0x06004D44);
    st32(ctx.r[1] + kPendingFrom, ctx.r[0]);
    issue(ctx, tm, 0x06004D46);
    st32(ctx.r[1] + kWindowStart, ctx.r[4]);
    issue(ctx, tm, 0x06004D48);
    ctx.r[4] += ctx.r[6];
    issue(ctx, tm, 0x06004D4A);
    st32(ctx.r[1] + kWindowEnd, ctx.r[4]);
    issue(ctx, tm, 0x06004D4C);  // RTS with the last store
    st32(ctx.r[1] + kWindowLength, ctx.r[6]);
    rts(ctx);
}

void decode_tile_graphics_06004D54(SH2Context& ctx) {
    enter(ctx, r_06004D54);
    Decode d{ctx, decoder_timing_at_entry(ctx), ostrel_timing::tile_transfer(ctx)};
    u32* r = ctx.r;

    // 1. Save r8-r11 and load the stream position; 0 means finished.
    d.units(21);
    d.mem(0x06004D54);
    push(ctx, r[8]);
    d.mem(0x06004D56);
    push(ctx, r[9]);
    d.mem(0x06004D58);
    push(ctx, r[10]);
    d.mem(0x06004D5A);
    push(ctx, r[11]);
    d.reg(0x06004D5C);  // the constant comes from the literal pool; no access here
    r[6] = kTileDecoderState;
    d.reg(0x06004D5E);
    r[7] = 0;
    d.reg(0x06004D60);
    r[8] = 0;
    d.mem(0x06004D62);
    r[5] = ld32(r[6] + kSource);
    d.reg(0x06004D64);
    ctx.t = r[5] == 0;
    if (d.bt(0x06004D66)) goto finished;

    // 2. The window; a run cut off by the last call goes on first.
    d.units(16);
    d.mem(0x06004D68);
    r[1] = ld32(r[6] + kWindowLength);
    d.mem(0x06004D6A);
    r[0] = ld32(r[6] + kPendingCount);
    d.mem(0x06004D6C);
    r[9] = ld32(r[6] + kWindowStart);
    d.mem(0x06004D6E);
    r[10] = ld32(r[6] + kWindowEnd);
    d.reg(0x06004D70);
    r[4] = r[9];
    d.reg(0x06004D72);
    ctx.t = r[0] == 0;
    if (d.bt(0x06004D74)) goto control_byte;
    d.units(6);
    d.mem(0x06004D76);
    r[2] = ld32(r[6] + kPendingFrom);
    d.reg(0x06004D78);
    ctx.t = r[2] == 0;
    if (d.bt(0x06004D7A)) goto literal;
    d.units(3);
    d.bra(0x06004D7C);
    goto copy_piece;

control_byte:
    // 3. The next record: end code, literal or back-reference.
    d.units(7);
    d.control_read(0x06004D84);
    r[0] = lds8(r[5]);
    r[5] += 1;
    d.reg(0x06004D86);
    r[0] = exts8(r[0]);
    d.reg(0x06004D88);
    ctx.t = r[0] == 0;
    if (d.bt(0x06004D8A)) goto finished;
    d.units(3);
    d.reg(0x06004D8C);
    ctx.t = i32(r[0]) > 0;
    if (d.bt(0x06004D8E)) goto literal;
    d.units(3);
    d.bra(0x06004D90);
    r[0] &= 127;
    goto back_reference;

finished:
    // 11. The stream is finished: nothing more to write.
    d.units(19);
    d.reg(0x06004D94);
    r[5] = 0;
    d.mem(0x06004D96);
    st32(r[6] + kSource, r[5]);
    d.reg(0x06004D98);
    r[0] = r[7];
    d.mem(0x06004D9A);
    r[11] = pop(ctx);
    d.mem(0x06004D9C);
    r[10] = pop(ctx);
    d.mem(0x06004D9E);
    r[9] = pop(ctx);
    d.ret(0x06004DA0);
    r[8] = pop(ctx);
    rts(ctx);
    return;

literal:
    // 4. A literal piece: as much of the record as the room allows.
    d.units(5);
    d.reg(0x06004DA4);
    r[2] = r[1];
    d.reg(0x06004DA6);
    r[2] -= r[7];
    d.reg(0x06004DA8);
    ctx.t = r[0] >= r[2];
    if (!d.bt(0x06004DAA)) {
        d.units(1);
        d.reg(0x06004DAC);
        r[2] = r[0];
    }
    d.units(10);
    d.reg(0x06004DAE);
    r[0] -= r[2];
    d.regs(0x06004DB0, 0x06004DBA);
    r[11] = run_offset(r[2]);
    d.bra(0x06004DBC);
    r[7] += r[2];
    if (!d.run<true>(r[11])) return;

    // 5. Window full, or on to the next record.
    d.units(3);
    d.reg(0x060050BA);
    ctx.t = r[7] >= r[1];
    if (d.bt(0x060050BC)) goto literal_full;
    d.units(3);
    d.bra(0x060050BE);
    d.back_edge();
    goto control_byte;

literal_full:
    // 9. Keep the rest of the literal for the next call.
    d.units(25);
    d.reg(0x060050C2);
    r[8] = 0;
    d.mem(0x060050C4);
    st32(r[6] + kPendingFrom, r[8]);
    d.mem(0x060050C6);
    st32(r[6] + kPendingCount, r[0]);
    d.mem(0x060050C8);
    st32(r[6] + kSource, r[5]);
    d.reg(0x060050CA);
    r[0] = r[7];
    d.mem(0x060050CC);
    r[11] = pop(ctx);
    d.mem(0x060050CE);
    r[10] = pop(ctx);
    d.mem(0x060050D0);
    r[9] = pop(ctx);
    d.ret(0x060050D2);
    r[8] = pop(ctx);
    rts(ctx);
    return;

back_reference:
    // 6. The distance byte; the read position wraps into the ring.
    d.units(10);
    issue(ctx, d.tm, 0x060050D6);
    d.steps(d.line(r[5], d.tr.multiplier));
    r[3] = lds8(r[5]);
    r[5] += 1;
    d.reg(0x060050D8);
    r[3] &= 0xFF;
    d.reg(0x060050DA);
    r[2] = r[4];
    d.reg(0x060050DC);
    r[2] -= r[3];
    d.reg(0x060050DE);
    r[2] -= 1;
    d.reg(0x060050E0);
    ctx.t = r[2] >= r[9];
    if (!d.bt(0x060050E2)) {
        d.units(1);
        d.reg(0x060050E4);
        r[2] += r[1];
    }

copy_piece:
    // 7. A back-reference piece: bounded by the room, the count and the ring's end.
    d.units(5);
    d.reg(0x060050E6);
    r[11] = r[1];
    d.reg(0x060050E8);
    r[11] -= r[7];
    d.reg(0x060050EA);
    ctx.t = r[0] >= r[11];
    if (!d.bt(0x060050EC)) {
        d.units(1);
        d.reg(0x060050EE);
        r[11] = r[0];
    }
    d.units(5);
    d.reg(0x060050F0);
    r[3] = r[10];
    d.reg(0x060050F2);
    r[3] -= r[2];
    d.reg(0x060050F4);
    ctx.t = r[3] >= r[11];
    if (!d.bt(0x060050F6)) {
        d.units(1);
        d.reg(0x060050F8);
        r[11] = r[3];
    }
    d.units(10);
    d.reg(0x060050FA);
    r[0] -= r[11];
    d.regs(0x060050FC, 0x06005106);
    r[8] = run_offset(r[11]);
    d.bra(0x06005108);
    r[7] += r[11];
    if (!d.run<false>(r[8])) return;

    // 8. Wrap the read position; then window full, next record, or the rest of this one.
    d.units(4);
    d.reg(0x06005406);
    r[8] = 0;
    d.reg(0x06005408);
    ctx.t = r[2] >= r[10];
    if (!d.bf(0x0600540A)) {
        d.units(1);
        d.reg(0x0600540C);
        r[2] -= r[1];
    }
    d.units(3);
    d.reg(0x0600540E);
    ctx.t = r[7] >= r[1];
    if (d.bt(0x06005410)) goto copy_full;
    d.units(3);
    d.reg(0x06005412);
    ctx.t = r[0] == 0;
    if (d.bt(0x06005414)) {
        d.units(3);
        d.bra(0x0600541A);
        d.back_edge();
        goto control_byte;
    }
    d.units(3);
    d.bra(0x06005416);
    d.back_edge();
    goto copy_piece;

copy_full:
    // 10. Keep the rest of the back-reference and where it reads from.
    d.units(24);
    d.mem(0x0600541E);
    st32(r[6] + kPendingFrom, r[2]);
    d.mem(0x06005420);
    st32(r[6] + kPendingCount, r[0]);
    d.mem(0x06005422);
    st32(r[6] + kSource, r[5]);
    d.reg(0x06005424);
    r[0] = r[7];
    d.mem(0x06005426);
    r[11] = pop(ctx);
    d.mem(0x06005428);
    r[10] = pop(ctx);
    d.mem(0x0600542A);
    r[9] = pop(ctx);
    d.ret(0x0600542C);
    r[8] = pop(ctx);
    rts(ctx);
}

}  // namespace p_mnk
