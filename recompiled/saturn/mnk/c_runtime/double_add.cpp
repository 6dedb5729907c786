// The software double add and subtract: one SH-2 routine with two entries.
// The subtract loads its operands crosswise, flips the right operand's sign
// and joins the add after its operand loads. The operands are ordered by the
// magnitude of their high words, the smaller one aligned with every lost bit
// kept as a sticky bit, and the sum rounded to nearest with ties to even.
// Every NaN result is the one pattern 0x7FF00000 00000001.
#include <utility>

#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"

namespace p_mnk {

Routine r_06056DA0{module, 0x06056DA0, f_06056DA0, 348};
Routine r_06056E58{module, 0x06056E58, f_06056E58, 345};

namespace {

constexpr u32 kMaxExponent = 0x7FF;
constexpr u32 kHighFraction = 0x000FFFFF;
constexpr u32 kPreparedOne = 0x00800000;
constexpr u32 kCarried = 0x01000000;
constexpr u32 kSign = 0x80000000;

// The routine's pieces: a basic block cut after 12 instructions.
namespace piece {
constexpr BlockSpan kAddEntry{0x06056E58, 0x06056E6E, 36};
constexpr BlockSpan kAddOrder{0x06056E70, 0x06056E7C, 14};
constexpr BlockSpan kSubEntry{0x06056DA0, 0x06056DB4, 31};
constexpr BlockSpan kSubOrder{0x06056E6A, 0x06056E7C, 23};
constexpr BlockSpan kExchange{0x06056E7E, 0x06056E88, 6};
constexpr BlockSpan kUnpack{0x06056E8A, 0x06056EA0, 12};
constexpr BlockSpan kXSpecial{0x06056EA2, 0x06056EB0, 9};
constexpr BlockSpan kYZero{0x06056EB2, 0x06056EB4, 3};
constexpr BlockSpan kShiftBy3{0x06056EB6, 0x06056ECC, 12};
constexpr BlockSpan kDifference{0x06056ECE, 0x06056EDA, 8};
constexpr BlockSpan kUpTo3{0x06056EDC, 0x06056EDE, 3};
constexpr BlockSpan kAbove54{0x06056EE0, 0x06056EE4, 4};
constexpr BlockSpan kAbove32{0x06056EE6, 0x06056EEA, 5};
constexpr BlockSpan kWordMove{0x06056EEE, 0x06056EF8, 6};
constexpr BlockSpan kMultiply{0x06056EFC, 0x06056F12, 22};
constexpr BlockSpan kMultiplyEnd{0x06056F14, 0x06056F1A, 10};
constexpr BlockSpan kLostBits{0x06056F1E, 0x06056F1E, 3};
constexpr BlockSpan kOneBit{0x06056F28, 0x06056F2E, 5};
constexpr BlockSpan kStickyOnly{0x06056F30, 0x06056F32, 4};
constexpr BlockSpan kSigns{0x06056F36, 0x06056F38, 3};
constexpr BlockSpan kSum{0x06056F3A, 0x06056F44, 7};
constexpr BlockSpan kSumCarry{0x06056F46, 0x06056F52, 8};
constexpr BlockSpan kInfinity{0x06056F54, 0x06056F56, 4};
constexpr BlockSpan kSubtract{0x06056F5A, 0x06056F60, 5};
constexpr BlockSpan kNegate{0x06056F62, 0x06056F6A, 6};
constexpr BlockSpan kHighZero{0x06056F6C, 0x06056F6E, 3};
constexpr BlockSpan kBy16{0x06056F70, 0x06056F76, 5};
constexpr BlockSpan kBy16Shift{0x06056F78, 0x06056F7E, 5};
constexpr BlockSpan kDirection{0x06056F80, 0x06056F84, 4};
constexpr u32 kRightSteps = 0x06056F8A; // four steps of 5 words, then the BRA back at 0x06056FB2
constexpr BlockSpan kRightBra{0x06056FB2, 0x06056FB2, 3};
constexpr BlockSpan kLeftTest{0x06056FB6, 0x06056FBA, 3};
constexpr u32 kLeftSteps = 0x06056FBC; // four steps of 5 words, the last branching back at 0x06056FE0
constexpr BlockSpan kDenormalTest{0x06056FE4, 0x06056FE6, 3};
constexpr BlockSpan kDenormalCount{0x06056FE8, 0x06056FEA, 2};
constexpr BlockSpan kDenormalStep{0x06056FEC, 0x06056FF2, 6};
constexpr BlockSpan kGuardTest{0x06056FF6, 0x06056FFA, 4};
constexpr BlockSpan kStickyTest{0x06056FFC, 0x06056FFE, 3};
constexpr BlockSpan kRoundUnit{0x06057000, 0x0605700A, 8};
constexpr BlockSpan kRoundCarry{0x0605700C, 0x06057010, 4};
constexpr BlockSpan kPack{0x06057012, 0x06057028, 12};
constexpr BlockSpan kWrite{0x0605702A, 0x06057040, 30};
constexpr BlockSpan kReturn{0x06057042, 0x0605704E, 18};
constexpr BlockSpan kHighWordsEqual{0x06057050, 0x06057052, 3};
constexpr BlockSpan kLowWordsEqual{0x06057054, 0x06057056, 3};
constexpr BlockSpan kWordUp{0x06057058, 0x06057058, 3};
constexpr BlockSpan kExchangeDenormals{0x0605705A, 0x06057070, 14};
// The special cases in front of the add's entry.
constexpr u32 kXTests = 0x06056DB8; // step 4: X infinite or NaN
constexpr BlockSpan kCancelled{0x06056DCC, 0x06056DD2, 6};
constexpr u32 kYZeroTests = 0x06056DD8; // step 5: Y zero or denormal, nine tests
constexpr BlockSpan kBothZero{0x06056DFC, 0x06056DFC, 3};
constexpr BlockSpan kResultXShifted{0x06056E00, 0x06056E0C, 11};
constexpr BlockSpan kNaN{0x06056E10, 0x06056E14, 5};
constexpr BlockSpan kResultX{0x06056E18, 0x06056E18, 3};
constexpr BlockSpan kNormaliseXFirst{0x06056E20, 0x06056E22, 2};
constexpr u32 kNormaliseXLoop = 0x06056E24; // backward branch at 0x06056E2A
constexpr BlockSpan kNormaliseYFirst{0x06056E34, 0x06056E36, 2};
constexpr u32 kNormaliseYLoop = 0x06056E38; // backward branch at 0x06056E3E
constexpr BlockSpan kOrderDenormals{0x06056E42, 0x06056E44, 3};
constexpr BlockSpan kToPreparation{0x06056E46, 0x06056E46, 3};
constexpr BlockSpan kResultYShifted{0x06056E4A, 0x06056E4A, 11};
} // namespace piece

// The operands in the working form: X the larger high word.
struct Operands {
    u32 xh, xl, yh, yl; // mantissas, or before unpacking the raw words
    u32 xs, ys;         // the high words as read (signs in bit 31)
    i32 ex, ey;
};

enum class Result { pack, round };

struct Sum {
    u32 hi, lo, sign;
    i32 exponent;
};

void two(SH2Context& ctx, const Timing& tm, u32 at) {
    block(ctx, tm, {at, at + 2, 3});
}
void shift_left(u32& hi, u32& lo) {
    hi = hi << 1 | lo >> 31;
    lo <<= 1;
}
void shift_right(u32& hi, u32& lo) {
    lo = lo >> 1 | hi << 31;
    hi >>= 1;
}

// 5a: the denormal's fraction left by one bit, then by one more and the
// exponent down by one until bit 20 is set.
void normalise(SH2Context& ctx, const Timing& tm, const BlockSpan& first, u32 loop, u32& hi, u32& lo,
               i32& exponent) {
    block(ctx, tm, first);
    shift_left(hi, lo);
    for (;;) {
        block(ctx, tm, 6);
        issue(ctx, tm, loop, loop + 4);
        const bool done = (hi & 0x00100000) != 0;
        ctx.t = done;
        issue(ctx, tm, loop + 6);
        if (done) break;
        branch_poll(ctx, tm);
        shift_left(hi, lo);
        exponent -= 1;
    }
}

// Step 4: X's exponent is 0x7FF. False with the NaN pattern in s.
bool x_special(SH2Context& ctx, const Timing& tm, const Operands& o, Sum& s) {
    const u32 at = piece::kXTests;
    two(ctx, tm, at);
    bool nan = o.xh != 0;
    if (!nan) two(ctx, tm, at + 4), nan = o.xl != 0;
    if (!nan) {
        two(ctx, tm, at + 8);
        if (o.ey != i32(kMaxExponent)) {
            block(ctx, tm, piece::kResultX);
            s = {o.xh, o.xl, o.xs, o.ex};
            return true;
        }
        two(ctx, tm, at + 12);
        nan = o.yl != 0;
        if (!nan) {
            block(ctx, tm, {at + 16, at + 18, 3});
            div0s(ctx, o.xs, o.ys);
            nan = ctx.t;
        }
        if (!nan) {
            block(ctx, tm, piece::kResultX);
            s = {o.xh, o.xl, o.xs, o.ex};
            return true;
        }
    }
    block(ctx, tm, piece::kNaN);
    s = {0, 8, 0, i32(kMaxExponent)};
    return false;
}

// From 0x06056E7E on: the whole add once the operands are in r4:r5 (right,
// or the subtract's left) and r6:r7, and Q, M and T as the path leaves them.
// Returns the result's high and low words.
void add_from_ordering(SH2Context& ctx, const Timing& tm, Operands o, u32& out_hi, u32& out_lo) {
    auto rotl = [](u32 v) { return v << 1 | v >> 31; };
    if (rotl(o.xh) < rotl(o.yh)) {
        block(ctx, tm, piece::kExchange);
        std::swap(o.xh, o.yh);
        std::swap(o.xl, o.yl);
    }

    // 3. Unpacking.
    block(ctx, tm, piece::kUnpack);
    o.xs = o.xh;
    o.ys = o.yh;
    o.ex = i32((o.xh >> 20) & kMaxExponent);
    o.ey = i32((o.yh >> 20) & kMaxExponent);
    o.xh &= kHighFraction;
    o.yh &= kHighFraction;
    block(ctx, tm, piece::kXSpecial);

    Sum s{};
    Result result = Result::round;
    if (o.ex == i32(kMaxExponent)) {
        branch_poll(ctx, tm);
        x_special(ctx, tm, o, s);
        result = Result::pack;
    } else if (block(ctx, tm, piece::kYZero), o.ey == 0) {
        // 5. Y zero or denormal, X finite.
        branch_poll(ctx, tm);
        const u32 at = piece::kYZeroTests;
        const Sum x_shifted{o.xh << 3 | o.xl >> 29, o.xl << 3, o.xs, o.ex};
        // Each fraction is tested a word at a time, the high word first.
        auto is_zero = [&](u32 hi, u32 lo, u32 test) {
            two(ctx, tm, test);
            if (hi != 0) return false;
            two(ctx, tm, test + 4);
            return lo == 0;
        };
        two(ctx, tm, at);
        if (o.ex != 0) {
            if (is_zero(o.yh, o.yl, at + 4)) {
                block(ctx, tm, piece::kResultXShifted);
                s = x_shifted;
                result = Result::pack;
            } else {
                normalise(ctx, tm, piece::kNormaliseYFirst, piece::kNormaliseYLoop, o.yh, o.yl, o.ey);
            }
        } else if (is_zero(o.xh, o.xl, at + 12)) {
            // Then Y's high fraction bits are zero too.
            two(ctx, tm, at + 20);
            if (o.yl != 0) {
                block(ctx, tm, piece::kResultYShifted);
                s = {o.yh << 3 | o.yl >> 29, o.yl << 3, o.ys, o.ey};
            } else {
                block(ctx, tm, piece::kBothZero);
                s = {0, 0, o.xs & o.ys, 0};
            }
            result = Result::pack;
        } else if (is_zero(o.yh, o.yl, at + 24)) {
            block(ctx, tm, piece::kResultXShifted);
            s = x_shifted;
            result = Result::pack;
        } else {
            normalise(ctx, tm, piece::kNormaliseXFirst, piece::kNormaliseXLoop, o.xh, o.xl, o.ex);
            normalise(ctx, tm, piece::kNormaliseYFirst, piece::kNormaliseYLoop, o.yh, o.yl, o.ey);
        }
        if (result == Result::round) {
            // 5b.
            block(ctx, tm, piece::kOrderDenormals);
            if (o.ey > o.ex) {
                block(ctx, tm, piece::kExchangeDenormals);
                std::swap(o.xh, o.yh);
                std::swap(o.xl, o.yl);
                std::swap(o.xs, o.ys);
                std::swap(o.ex, o.ey);
                branch_poll(ctx, tm);
            } else {
                block(ctx, tm, piece::kToPreparation);
            }
        }
    }

    if (result == Result::round) {
        // 6. Preparation: the hidden bit at bit 55, three extra low bits.
        block(ctx, tm, piece::kShiftBy3);
        o.xh = o.xh << 3 | o.xl >> 29;
        o.xl <<= 3;
        o.yh = o.yh << 3 | o.yl >> 29;
        o.yl <<= 3;
        block(ctx, tm, piece::kDifference);
        o.xh |= kPreparedOne;
        o.yh |= kPreparedOne;
        const u32 d = u32(o.ex - o.ey);

        // 7. Alignment of Y, every lost bit kept in bit 0.
        if (d != 0) {
            block(ctx, tm, piece::kUpTo3);
            if (d <= 3) {
                for (u32 n = d; n > 0; n--) {
                    block(ctx, tm, piece::kOneBit);
                    shift_right(o.yh, o.yl);
                    if (n > 1) branch_poll(ctx, tm);
                }
            } else if (block(ctx, tm, piece::kAbove54), d > 54) {
                block(ctx, tm, piece::kStickyOnly);
                o.yh = 0;
                o.yl = 1;
            } else {
                block(ctx, tm, piece::kAbove32);
                u32 n = d;
                if (d > 32) {
                    block(ctx, tm, piece::kWordMove);
                    o.yl = o.yh | (o.yl != 0);
                    o.yh = 0;
                    n = d - 32;
                }
                block(ctx, tm, piece::kMultiply);
                push(ctx, ctx.mach);
                push(ctx, ctx.macl);
                const u64 factor = ld32(kShiftMultipliers + 4 * n);
                const u64 low = o.yl * factor, high = o.yh * factor;
                const u32 lost = u32(low);
                o.yl = u32(low >> 32) | u32(high);
                o.yh = u32(high >> 32);
                block(ctx, tm, piece::kMultiplyEnd);
                ctx.macl = pop(ctx);
                ctx.mach = pop(ctx);
                if (lost != 0) {
                    block(ctx, tm, piece::kLostBits);
                    o.yl |= 1;
                }
            }
        }

        block(ctx, tm, piece::kSigns);
        div0s(ctx, o.xs, o.ys);
        s = {o.xh, o.xl, o.xs, o.ex};
        if (!ctx.t) {
            // 8. Equal signs.
            block(ctx, tm, piece::kSum);
            const u64 sum = (u64(s.hi) << 32 | s.lo) + (u64(o.yh) << 32 | o.yl);
            s.hi = u32(sum >> 32);
            s.lo = u32(sum);
            if (s.hi >= kCarried) {
                block(ctx, tm, piece::kSumCarry);
                const u32 out = s.lo & 1;
                shift_right(s.hi, s.lo);
                s.lo |= out;
                s.exponent += 1;
                if (s.exponent == i32(kMaxExponent)) {
                    block(ctx, tm, piece::kInfinity);
                    s.hi = s.lo = 0;
                    result = Result::pack;
                }
            }
        } else {
            // 9. Different signs: x + (-x) is plus zero, unrounded.
            block(ctx, tm, piece::kHighWordsEqual);
            bool cancelled = false;
            if (s.hi == o.yh) {
                block(ctx, tm, piece::kLowWordsEqual);
                cancelled = s.lo == o.yl;
            }
            if (cancelled) {
                branch_poll(ctx, tm);
                block(ctx, tm, piece::kCancelled);
                s = {0, 0, 0, 0};
                result = Result::pack;
            } else {
                block(ctx, tm, piece::kSubtract);
                const u64 x = u64(s.hi) << 32 | s.lo, y = u64(o.yh) << 32 | o.yl;
                u64 diff = x - y;
                if (x < y) {
                    block(ctx, tm, piece::kNegate);
                    diff = 0 - diff;
                    s.sign = o.ys;
                }
                s.hi = u32(diff >> 32);
                s.lo = u32(diff);
                block(ctx, tm, piece::kHighZero);
                if (s.hi == 0) {
                    block(ctx, tm, piece::kWordUp);
                    s.hi = s.lo;
                    s.lo = 0;
                    s.exponent -= 32;
                }
            }
            if (result == Result::round) {
                block(ctx, tm, piece::kBy16);
                if ((s.hi >> 16) == 0) {
                    block(ctx, tm, piece::kBy16Shift);
                    s.hi = s.hi << 16 | s.lo >> 16;
                    s.lo <<= 16;
                    s.exponent -= 16;
                }
                block(ctx, tm, piece::kDirection);
                if (s.hi >= kCarried) {
                    for (u32 k = 0;; k = (k + 1) % 4) {
                        block(ctx, tm, {piece::kRightSteps + 10 * k, piece::kRightSteps + 10 * k + 8, 6});
                        shift_right(s.hi, s.lo);
                        s.exponent += 1;
                        if (s.hi < kCarried) break;
                        if (k == 3) {
                            block(ctx, tm, piece::kRightBra);
                            branch_poll(ctx, tm);
                        }
                    }
                } else {
                    block(ctx, tm, piece::kLeftTest);
                    for (u32 k = 0; s.hi < kPreparedOne; k = (k + 1) % 4) {
                        block(ctx, tm, {piece::kLeftSteps + 10 * k, piece::kLeftSteps + 10 * k + 6, 6});
                        shift_left(s.hi, s.lo);
                        s.exponent -= 1;
                        if (k == 3 && s.hi < kPreparedOne) branch_poll(ctx, tm);
                    }
                }
            }
        }
    }

    if (result == Result::round) {
        // 10. A denormal result: exact, so the dropped bits are zeros.
        block(ctx, tm, piece::kDenormalTest);
        if (s.exponent <= 0) {
            block(ctx, tm, piece::kDenormalCount);
            for (i32 n = 1 - s.exponent; n > 0; n--) {
                block(ctx, tm, piece::kDenormalStep);
                shift_right(s.hi, s.lo);
                if (n > 1) branch_poll(ctx, tm);
            }
            s.exponent = 0;
        }
        // 11. Rounding to nearest, ties to even.
        block(ctx, tm, piece::kGuardTest);
        if ((s.lo & 4) != 0 && (block(ctx, tm, piece::kStickyTest), (s.lo & 0xB) != 0)) {
            block(ctx, tm, piece::kRoundUnit);
            const u64 rounded = (u64(s.hi) << 32 | s.lo) + 8;
            s.hi = u32(rounded >> 32);
            s.lo = u32(rounded);
            if (s.hi >= kCarried) {
                block(ctx, tm, piece::kRoundCarry);
                shift_right(s.hi, s.lo);
                s.exponent += 1;
            }
        }
    }

    // 12. Packing.
    block(ctx, tm, piece::kPack);
    out_lo = s.lo >> 3 | s.hi << 29;
    out_hi = ((s.hi >> 3) & kHighFraction) | u32(s.exponent) << 20;
    out_hi = (out_hi & ~kSign) | (s.sign & kSign);
}

// The common tail: r11 down to r2 restored, the result written, r7 down to
// r0 restored and the operands and pointer removed.
void finish(SH2Context& ctx, const Timing& tm, u32 hi, u32 lo) {
    u32* r = ctx.r;
    block(ctx, tm, piece::kWrite);
    for (int i : {11, 10, 9, 8, 3, 2})
        r[i] = pop(ctx);
    const u32 pointer = ld32(r[15] + 20);
    st32(pointer, hi);
    st32(pointer + 4, lo);
    block(ctx, tm, piece::kReturn);
    for (int i : {7, 6, 5, 4, 0})
        r[i] = pop(ctx);
    r[15] += 20;
    ctx.t = 0;
    rts(ctx);
}

void save_upper(SH2Context& ctx, std::initializer_list<int> regs) {
    for (int i : regs)
        push(ctx, ctx.r[i]);
}

} // namespace

void f_06056E58(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_06056E58);
    u32* r = ctx.r;
    block(ctx, tm, piece::kAddEntry);
    save_upper(ctx, {0, 4, 5, 6, 7});
    Operands o{};
    o.xh = ld32(r[15] + 24);
    o.xl = ld32(r[15] + 28);
    o.yh = ld32(r[15] + 32);
    o.yl = ld32(r[15] + 36);
    save_upper(ctx, {2, 3, 8});
    block(ctx, tm, piece::kAddOrder);
    save_upper(ctx, {9, 10, 11});
    u32 hi = 0, lo = 0;
    add_from_ordering(ctx, tm, o, hi, lo);
    finish(ctx, tm, hi, lo);
}

void f_06056DA0(SH2Context& ctx) {
    const Timing tm = runtime_entry(ctx, r_06056DA0);
    u32* r = ctx.r;
    block(ctx, tm, piece::kSubEntry);
    save_upper(ctx, {0, 4, 5, 6, 7});
    Operands o{};
    o.yh = ld32(r[15] + 24);
    o.yl = ld32(r[15] + 28);
    o.xh = ld32(r[15] + 32);
    o.xl = ld32(r[15] + 36);
    o.yh ^= kSign;
    block(ctx, tm, piece::kSubOrder);
    save_upper(ctx, {2, 3, 8, 9, 10, 11});
    u32 hi = 0, lo = 0;
    add_from_ordering(ctx, tm, o, hi, lo);
    finish(ctx, tm, hi, lo);
}

} // namespace p_mnk
