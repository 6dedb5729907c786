// The software double multiply, which both programs' copies of the run-time
// library share: the IEEE 754 binary64 product rounded to nearest with ties
// to even, subnormal operands and results included. The special operands'
// code lies in front of the entry and is reached by backward branches; every
// NaN result is the one default NaN, whatever the operands' signs and
// payloads. Addresses count from the entry.
#include "recompiled/shared/c_runtime/double_multiply.h"

namespace c_runtime {

namespace {

constexpr u32 kMaxExponent = 0x7FF;
constexpr u32 kHighFraction = 0x000FFFFF;
constexpr u32 kImplicitOne = 0x00100000;
constexpr u32 kProductCarry = 0x01000000;
constexpr u32 kPreparedOne = 0x00800000;
constexpr i32 kBias = 0x3FF;

enum class Result { zero, infinity, nan, pack };

// A test and its conditional branch, or a BRA and its slot.
void test(SH2Context& ctx, const Timing& tm, u32 at) {
    block(ctx, tm, {at, at + 2, 3});
}
void bra(SH2Context& ctx, const Timing& tm, u32 at) {
    block(ctx, tm, {at, at, 3});
}

// X infinite or NaN (its exponent 0x7FF), tested from 0xA4 before the entry.
Result infinite_x(SH2Context& ctx, const Timing& tm, u32 entry, u32 xh, u32 xl, u32 ey, u32 yh, u32 yl) {
    test(ctx, tm, entry - 0xA4);
    if (xh != 0) return Result::nan;
    test(ctx, tm, entry - 0xA0);
    if (xl != 0) return Result::nan;
    test(ctx, tm, entry - 0x9C);
    if (ey == kMaxExponent) {
        test(ctx, tm, entry - 0x88);
        if (yh != 0) return Result::nan;
        test(ctx, tm, entry - 0x84);
        if (yl != 0) return Result::nan;
        bra(ctx, tm, entry - 0x80);
        return Result::infinity;
    }
    test(ctx, tm, entry - 0x98);
    if (ey != 0) return Result::infinity;
    test(ctx, tm, entry - 0x94);
    if (yh != 0) return Result::infinity;
    test(ctx, tm, entry - 0x90);
    if (yl != 0) return Result::infinity;
    bra(ctx, tm, entry - 0x8C); // infinity x 0
    return Result::nan;
}

// Y infinite or NaN and X finite, tested from 0x7C before the entry.
Result infinite_y(SH2Context& ctx, const Timing& tm, u32 entry, u32 ex, u32 xh, u32 xl, u32 yh, u32 yl) {
    test(ctx, tm, entry - 0x7C);
    if (yh != 0) return Result::nan;
    test(ctx, tm, entry - 0x78);
    if (yl != 0) return Result::nan;
    test(ctx, tm, entry - 0x74);
    if (ex != 0) return Result::infinity;
    test(ctx, tm, entry - 0x70);
    if (xh != 0) return Result::infinity;
    test(ctx, tm, entry - 0x6C);
    if (xl != 0) return Result::infinity;
    bra(ctx, tm, entry - 0x68);
    return Result::nan;
}

// An operand with exponent 0: false when it is zero; a subnormal one is
// shifted until bit 20 of its high word is set, its exponent falling by one
// for each shift after the first. The code lies at `at`: two tests, the BRA
// to the zero result, the first shift, the loop and the BRA back.
bool normalise(SH2Context& ctx, const Timing& tm, u32 at, u32& hi, u32& lo, i32& exponent) {
    test(ctx, tm, at);
    if (hi == 0) {
        test(ctx, tm, at + 4);
        if (lo == 0) {
            bra(ctx, tm, at + 8);
            return false;
        }
    }
    block(ctx, tm, {at + 0xC, at + 0x14, 6});
    hi = hi << 1 | lo >> 31;
    lo <<= 1;
    ctx.t = hi >= kImplicitOne;
    const u32 loop = at + 0x16;
    while (!ctx.t) {
        block(ctx, tm, 6);
        issue(ctx, tm, loop, loop + 4);
        hi = hi << 1 | lo >> 31;
        lo <<= 1;
        ctx.t = hi >= kImplicitOne;
        issue(ctx, tm, loop + 6);
        exponent -= 1;
        if (!ctx.t) branch_poll(ctx, tm);
    }
    bra(ctx, tm, at + 0x20);
    return true;
}

// Round to nearest, ties to even, on the 56-bit h:m: bit 2 is the guard bit,
// bits 1 and 0 the round and sticky bits.
bool round_up(u32 m) {
    return (m & 4) != 0 && (m & 0xB) != 0;
}
void add_unit(u32& h, u32& m) {
    const u32 before = m;
    m += 8;
    h += m < before;
}
void shift_right(u32& h, u32& m) {
    m = m >> 1 | h << 31;
    h >>= 1;
}

} // namespace

void double_multiply(SH2Context& ctx, const Timing& tm, u32 entry) {
    u32* r = ctx.r;
    block(ctx, tm, {entry, entry + 0x16, 36});
    for (int i : {0, 1, 4, 5, 6, 7})
        push(ctx, r[i]);
    u32 xh = ld32(r[15] + 28), xl = ld32(r[15] + 32);
    u32 yh = ld32(r[15] + 36), yl = ld32(r[15] + 40);
    push(ctx, r[2]);
    push(ctx, r[3]);
    block(ctx, tm, {entry + 0x18, entry + 0x2E, 30});
    for (int i = 8; i <= 14; i++)
        push(ctx, r[i]);
    push(ctx, ctx.macl);
    push(ctx, ctx.mach);

    block(ctx, tm, {entry + 0x30, entry + 0x46, 12});
    u32 s = (xh ^ yh) >> 31;
    i32 ex = i32((xh >> 20) & kMaxExponent), ey = i32((yh >> 20) & kMaxExponent);
    xh &= kHighFraction;
    yh &= kHighFraction;
    block(ctx, tm, {entry + 0x48, entry + 0x4C, 4});

    Result result = Result::pack;
    i32 e = 0;
    u32 h = 0, m = 0;
    if (ex == i32(kMaxExponent)) {
        branch_poll(ctx, tm);
        result = infinite_x(ctx, tm, entry, xh, xl, u32(ey), yh, yl);
    } else if (test(ctx, tm, entry + 0x4E), ey == i32(kMaxExponent)) {
        branch_poll(ctx, tm);
        result = infinite_y(ctx, tm, entry, u32(ex), xh, xl, yh, yl);
    } else {
        test(ctx, tm, entry + 0x52);
        bool zero = false;
        if (ex == 0) {
            branch_poll(ctx, tm);
            zero = !normalise(ctx, tm, entry - 0x64, xh, xl, ex);
        }
        if (!zero) {
            test(ctx, tm, entry + 0x56);
            if (ey == 0) {
                branch_poll(ctx, tm);
                zero = !normalise(ctx, tm, entry - 0x40, yh, yl, ey);
            }
        }
        if (zero) result = Result::zero;
    }

    if (result == Result::pack) {
        block(ctx, tm, {entry + 0x5A, entry + 0x62, 6});
        e = ex + ey - kBias;
        if (e >= 2047) {
            branch_poll(ctx, tm);
            result = Result::infinity;
        } else if (block(ctx, tm, {entry + 0x64, entry + 0x68, 4}), e < -53) {
            branch_poll(ctx, tm);
            result = Result::zero;
        }
    }

    if (result == Result::pack) {
        // The exact product of the two 53-bit significands, in four words.
        block(ctx, tm, {entry + 0x6A, entry + 0x80, 18});
        block(ctx, tm, {entry + 0x82, entry + 0x98, 15});
        const u64 mx = u64(xh | kImplicitOne) << 32 | xl;
        const u64 my = u64(yh | kImplicitOne) << 32 | yl;
        const unsigned __int128 p = static_cast<unsigned __int128>(mx) * my;
        const u32 w0 = u32(p);
        u32 w1 = u32(p >> 32);
        const u32 w2 = u32(p >> 64), w3 = u32(p >> 96);
        if (w0 != 0) {
            block(ctx, tm, {entry + 0x9A, entry + 0x9A, 1});
            w1 |= 1;
        }
        // Down by 17 bits into h:m:l; the sticky bit now lies inside l.
        block(ctx, tm, {entry + 0x9C, entry + 0xAC, 10});
        h = w3 << 15 | w2 >> 17;
        m = w2 << 15 | w1 >> 17;
        u32 l = w1 << 15;
        if (h & kProductCarry) {
            block(ctx, tm, {entry + 0xAE, entry + 0xBA, 8});
            l = l >> 1 | m << 31;
            shift_right(h, m);
            e += 1;
            if (e == 2047) {
                bra(ctx, tm, entry + 0xBC);
                branch_poll(ctx, tm);
                result = Result::infinity;
            }
        }
        if (result == Result::pack) {
            test(ctx, tm, entry + 0xC0);
            if (l != 0) {
                block(ctx, tm, {entry + 0xC4, entry + 0xC4, 1});
                m |= 1;
            }
            test(ctx, tm, entry + 0xC6);
            if (e > 0) {
                test(ctx, tm, entry + 0xF4);
                if (m & 4) {
                    test(ctx, tm, entry + 0xF8);
                    if (round_up(m)) {
                        block(ctx, tm, {entry + 0xFC, entry + 0x104, 6});
                        add_unit(h, m);
                        if (h >= kProductCarry) {
                            block(ctx, tm, {entry + 0x106, entry + 0x10A, 3});
                            shift_right(h, m);
                            e += 1;
                        }
                    }
                }
            } else {
                // A subnormal result: every bit shifted out stays as the sticky bit.
                block(ctx, tm, {entry + 0xCA, entry + 0xCC, 2});
                for (i32 n = 1 - e; n > 0; n--) {
                    block(ctx, tm, 7);
                    issue(ctx, tm, entry + 0xCE, entry + 0xD4);
                    const u32 out = m & 1;
                    shift_right(h, m);
                    m |= out;
                    ctx.t = n == 1;
                    issue(ctx, tm, entry + 0xD6);
                    if (n > 1) branch_poll(ctx, tm);
                }
                e = 0;
                test(ctx, tm, entry + 0xDA);
                if (m & 4) {
                    test(ctx, tm, entry + 0xDE);
                    if (round_up(m)) {
                        block(ctx, tm, {entry + 0xE2, entry + 0xEC, 7});
                        add_unit(h, m);
                        if (h >= kPreparedOne) {
                            block(ctx, tm, {entry + 0xEE, entry + 0xEE, 1});
                            e = 1;
                        }
                    }
                }
                bra(ctx, tm, entry + 0xF0);
            }
        }
    }

    u32 hi = 0, lo = 0;
    ctx.t = 0;
    if (result == Result::zero) {
        block(ctx, tm, {entry - 0x1C, entry - 0x16, 6});
        hi = s << 31;
        ctx.t = s;
    } else {
        if (result == Result::infinity) {
            block(ctx, tm, {entry - 0x12, entry - 0xE, 5});
            e = 2047;
            h = m = 0;
        } else if (result == Result::nan) {
            block(ctx, tm, {entry - 0xA, entry - 0x4, 6});
            e = 2047;
            h = 0;
            m = 8;
            s = 0;
        }
        block(ctx, tm, {entry + 0x10C, entry + 0x122, 12});
        block(ctx, tm, {entry + 0x124, entry + 0x128, 3});
        lo = m >> 3 | h << 29;
        hi = ((h >> 3) & kHighFraction) | u32(e) << 20 | s << 31;
    }

    block(ctx, tm, {entry + 0x12A, entry + 0x140, 36});
    ctx.mach = pop(ctx);
    ctx.macl = pop(ctx);
    for (int i = 14; i >= 8; i--)
        r[i] = pop(ctx);
    r[3] = pop(ctx);
    r[2] = pop(ctx);
    const u32 pointer = ld32(r[15] + 24);
    block(ctx, tm, {entry + 0x142, entry + 0x152, 27});
    st32(pointer, hi);
    st32(pointer + 4, lo);
    for (int i : {7, 6, 5, 4, 1, 0})
        r[i] = pop(ctx);
    r[15] += 20;
    rts(ctx);
}

} // namespace c_runtime
