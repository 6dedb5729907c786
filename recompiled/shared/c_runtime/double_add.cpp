// The software double add and subtract: one SH-2 routine with two entries.
// The subtract loads its operands crosswise, flips the right operand's sign
// and joins the add after its operand loads. The operands are ordered by the
// magnitude of their high words, the smaller one aligned with every lost bit
// kept as a sticky bit, and the sum rounded to nearest with ties to even.
// Every NaN result is the one pattern 0x7FF00000 00000001. Offsets count from
// the add's entry; the special cases lie in front of it.
#include "recompiled/shared/c_runtime/double_add.h"

#include <initializer_list>
#include <utility>

namespace c_runtime {

namespace {


constexpr u32 kMaxExponent = 0x7FF;
constexpr u32 kHighFraction = 0x000FFFFF;
constexpr u32 kPreparedOne = 0x00800000;
constexpr u32 kCarried = 0x01000000;
constexpr u32 kSign = 0x80000000;

// The routine's pieces: a basic block cut after 12 instructions.
namespace piece {
constexpr BlockSpan kAddEntry{0x0, 0x16, 0}; // units: DoubleAddCode
constexpr BlockSpan kAddOrder{0x18, 0x24, 14};
constexpr BlockSpan kSubEntry{u32(-0xB8), u32(-0xA4), 0}; // units: DoubleAddCode
constexpr BlockSpan kSubOrder{0x12, 0x24, 23};
constexpr BlockSpan kExchange{0x26, 0x30, 6};
constexpr BlockSpan kUnpack{0x32, 0x48, 12};
constexpr BlockSpan kXSpecial{0x4A, 0x58, 9};
constexpr BlockSpan kYZero{0x5A, 0x5C, 3};
constexpr BlockSpan kShiftBy3{0x5E, 0x74, 12};
constexpr BlockSpan kDifference{0x76, 0x82, 8};
constexpr BlockSpan kUpTo3{0x84, 0x86, 3};
constexpr BlockSpan kAbove54{0x88, 0x8C, 4};
constexpr BlockSpan kAbove32{0x8E, 0x92, 5};
constexpr BlockSpan kWordMove{0x96, 0xA0, 6};
constexpr BlockSpan kMultiply{0xA4, 0xBA, 22};
constexpr BlockSpan kMultiplyEnd{0xBC, 0xC2, 10};
constexpr BlockSpan kLostBits{0xC6, 0xC6, 3};
constexpr BlockSpan kOneBit{0xD0, 0xD6, 5};
constexpr BlockSpan kStickyOnly{0xD8, 0xDA, 4};
constexpr BlockSpan kSigns{0xDE, 0xE0, 3};
constexpr BlockSpan kSum{0xE2, 0xEC, 7};
constexpr BlockSpan kSumCarry{0xEE, 0xFA, 8};
constexpr BlockSpan kInfinity{0xFC, 0xFE, 4};
constexpr BlockSpan kSubtract{0x102, 0x108, 5};
constexpr BlockSpan kNegate{0x10A, 0x112, 6};
constexpr BlockSpan kHighZero{0x114, 0x116, 3};
constexpr BlockSpan kBy16{0x118, 0x11E, 5};
constexpr BlockSpan kBy16Shift{0x120, 0x126, 5};
constexpr BlockSpan kDirection{0x128, 0x12C, 4};
constexpr u32 kRightSteps = 0x132; // four steps of 5 words, then the BRA back at 0x15A
constexpr BlockSpan kRightBra{0x15A, 0x15A, 3};
constexpr BlockSpan kLeftTest{0x15E, 0x162, 3};
constexpr u32 kLeftSteps = 0x164; // four steps of 5 words, the last branching back at 0x188
constexpr BlockSpan kDenormalTest{0x18C, 0x18E, 3};
constexpr BlockSpan kDenormalCount{0x190, 0x192, 2};
constexpr BlockSpan kDenormalStep{0x194, 0x19A, 6};
constexpr BlockSpan kGuardTest{0x19E, 0x1A2, 4};
constexpr BlockSpan kStickyTest{0x1A4, 0x1A6, 3};
constexpr BlockSpan kRoundUnit{0x1A8, 0x1B2, 8};
constexpr BlockSpan kRoundCarry{0x1B4, 0x1B8, 4};
constexpr BlockSpan kPack{0x1BA, 0x1D0, 12};
constexpr BlockSpan kWrite{0x1D2, 0x1E8, 30};
constexpr BlockSpan kReturn{0x1EA, 0x1F6, 18};
constexpr BlockSpan kHighWordsEqual{0x1F8, 0x1FA, 3};
constexpr BlockSpan kLowWordsEqual{0x1FC, 0x1FE, 3};
constexpr BlockSpan kWordUp{0x200, 0x200, 3};
constexpr BlockSpan kExchangeDenormals{0x202, 0x218, 14};
// The special cases in front of the add's entry.
constexpr u32 kXTests = u32(-0xA0); // step 4: X infinite or NaN
constexpr BlockSpan kCancelled{u32(-0x8C), u32(-0x86), 6};
constexpr u32 kYZeroTests = u32(-0x80); // step 5: Y zero or denormal, nine tests
constexpr BlockSpan kBothZero{u32(-0x5C), u32(-0x5C), 3};
constexpr BlockSpan kResultXShifted{u32(-0x58), u32(-0x4C), 11};
constexpr BlockSpan kNaN{u32(-0x48), u32(-0x44), 5};
constexpr BlockSpan kResultX{u32(-0x40), u32(-0x40), 3};
constexpr BlockSpan kNormaliseXFirst{u32(-0x38), u32(-0x36), 2};
constexpr u32 kNormaliseXLoop = u32(-0x34); // backward branch at u32(-0x2E)
constexpr BlockSpan kNormaliseYFirst{u32(-0x24), u32(-0x22), 2};
constexpr u32 kNormaliseYLoop = u32(-0x20); // backward branch at u32(-0x1A)
constexpr BlockSpan kOrderDenormals{u32(-0x16), u32(-0x14), 3};
constexpr BlockSpan kToPreparation{u32(-0x12), u32(-0x12), 3};
constexpr BlockSpan kResultYShifted{u32(-0xE), u32(-0xE), 11};
} // namespace piece

// A piece of the code at its place in this copy of the library.
constexpr BlockSpan placed(u32 base, const BlockSpan& b) {
    return {base + b.first, base + b.last, b.units};
}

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
bool x_special(SH2Context& ctx, const Timing& tm, u32 base, const Operands& o, Sum& s) {
    const u32 at = base + piece::kXTests;
    two(ctx, tm, at);
    bool nan = o.xh != 0;
    if (!nan) two(ctx, tm, at + 4), nan = o.xl != 0;
    if (!nan) {
        two(ctx, tm, at + 8);
        if (o.ey != i32(kMaxExponent)) {
            block(ctx, tm, placed(base, piece::kResultX));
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
            block(ctx, tm, placed(base, piece::kResultX));
            s = {o.xh, o.xl, o.xs, o.ex};
            return true;
        }
    }
    block(ctx, tm, placed(base, piece::kNaN));
    s = {0, 8, 0, i32(kMaxExponent)};
    return false;
}

// From the exchange on: the whole add once the operands are in r4:r5 (right,
// or the subtract's left) and r6:r7, and Q, M and T as the path leaves them.
// Returns the result's high and low words.
void add_from_ordering(SH2Context& ctx, const Timing& tm, u32 base, Operands o, u32& out_hi, u32& out_lo) {
    auto rotl = [](u32 v) { return v << 1 | v >> 31; };
    if (rotl(o.xh) < rotl(o.yh)) {
        block(ctx, tm, placed(base, piece::kExchange));
        std::swap(o.xh, o.yh);
        std::swap(o.xl, o.yl);
    }

    // 3. Unpacking.
    block(ctx, tm, placed(base, piece::kUnpack));
    o.xs = o.xh;
    o.ys = o.yh;
    o.ex = i32((o.xh >> 20) & kMaxExponent);
    o.ey = i32((o.yh >> 20) & kMaxExponent);
    o.xh &= kHighFraction;
    o.yh &= kHighFraction;
    block(ctx, tm, placed(base, piece::kXSpecial));

    Sum s{};
    Result result = Result::round;
    if (o.ex == i32(kMaxExponent)) {
        branch_poll(ctx, tm);
        x_special(ctx, tm, base, o, s);
        result = Result::pack;
    } else if (block(ctx, tm, placed(base, piece::kYZero)), o.ey == 0) {
        // 5. Y zero or denormal, X finite.
        branch_poll(ctx, tm);
        const u32 at = base + piece::kYZeroTests;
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
                block(ctx, tm, placed(base, piece::kResultXShifted));
                s = x_shifted;
                result = Result::pack;
            } else {
                normalise(ctx, tm, placed(base, piece::kNormaliseYFirst), base + piece::kNormaliseYLoop, o.yh, o.yl, o.ey);
            }
        } else if (is_zero(o.xh, o.xl, at + 12)) {
            // Then Y's high fraction bits are zero too.
            two(ctx, tm, at + 20);
            if (o.yl != 0) {
                block(ctx, tm, placed(base, piece::kResultYShifted));
                s = {o.yh << 3 | o.yl >> 29, o.yl << 3, o.ys, o.ey};
            } else {
                block(ctx, tm, placed(base, piece::kBothZero));
                s = {0, 0, o.xs & o.ys, 0};
            }
            result = Result::pack;
        } else if (is_zero(o.yh, o.yl, at + 24)) {
            block(ctx, tm, placed(base, piece::kResultXShifted));
            s = x_shifted;
            result = Result::pack;
        } else {
            normalise(ctx, tm, placed(base, piece::kNormaliseXFirst), base + piece::kNormaliseXLoop, o.xh, o.xl, o.ex);
            normalise(ctx, tm, placed(base, piece::kNormaliseYFirst), base + piece::kNormaliseYLoop, o.yh, o.yl, o.ey);
        }
        if (result == Result::round) {
            // 5b.
            block(ctx, tm, placed(base, piece::kOrderDenormals));
            if (o.ey > o.ex) {
                block(ctx, tm, placed(base, piece::kExchangeDenormals));
                std::swap(o.xh, o.yh);
                std::swap(o.xl, o.yl);
                std::swap(o.xs, o.ys);
                std::swap(o.ex, o.ey);
                branch_poll(ctx, tm);
            } else {
                block(ctx, tm, placed(base, piece::kToPreparation));
            }
        }
    }

    if (result == Result::round) {
        // 6. Preparation: the hidden bit at bit 55, three extra low bits.
        block(ctx, tm, placed(base, piece::kShiftBy3));
        o.xh = o.xh << 3 | o.xl >> 29;
        o.xl <<= 3;
        o.yh = o.yh << 3 | o.yl >> 29;
        o.yl <<= 3;
        block(ctx, tm, placed(base, piece::kDifference));
        o.xh |= kPreparedOne;
        o.yh |= kPreparedOne;
        const u32 d = u32(o.ex - o.ey);

        // 7. Alignment of Y, every lost bit kept in bit 0.
        if (d != 0) {
            block(ctx, tm, placed(base, piece::kUpTo3));
            if (d <= 3) {
                for (u32 n = d; n > 0; n--) {
                    block(ctx, tm, placed(base, piece::kOneBit));
                    shift_right(o.yh, o.yl);
                    if (n > 1) branch_poll(ctx, tm);
                }
            } else if (block(ctx, tm, placed(base, piece::kAbove54)), d > 54) {
                block(ctx, tm, placed(base, piece::kStickyOnly));
                o.yh = 0;
                o.yl = 1;
            } else {
                block(ctx, tm, placed(base, piece::kAbove32));
                u32 n = d;
                if (d > 32) {
                    block(ctx, tm, placed(base, piece::kWordMove));
                    o.yl = o.yh | (o.yl != 0);
                    o.yh = 0;
                    n = d - 32;
                }
                block(ctx, tm, placed(base, piece::kMultiply));
                push(ctx, ctx.mach);
                push(ctx, ctx.macl);
                const u64 factor = ld32(base + kDoubleAddMultipliers + 4 * n);
                const u64 low = o.yl * factor, high = o.yh * factor;
                const u32 lost = u32(low);
                o.yl = u32(low >> 32) | u32(high);
                o.yh = u32(high >> 32);
                block(ctx, tm, placed(base, piece::kMultiplyEnd));
                ctx.macl = pop(ctx);
                ctx.mach = pop(ctx);
                if (lost != 0) {
                    block(ctx, tm, placed(base, piece::kLostBits));
                    o.yl |= 1;
                }
            }
        }

        block(ctx, tm, placed(base, piece::kSigns));
        div0s(ctx, o.xs, o.ys);
        s = {o.xh, o.xl, o.xs, o.ex};
        if (!ctx.t) {
            // 8. Equal signs.
            block(ctx, tm, placed(base, piece::kSum));
            const u64 sum = (u64(s.hi) << 32 | s.lo) + (u64(o.yh) << 32 | o.yl);
            s.hi = u32(sum >> 32);
            s.lo = u32(sum);
            if (s.hi >= kCarried) {
                block(ctx, tm, placed(base, piece::kSumCarry));
                const u32 out = s.lo & 1;
                shift_right(s.hi, s.lo);
                s.lo |= out;
                s.exponent += 1;
                if (s.exponent == i32(kMaxExponent)) {
                    block(ctx, tm, placed(base, piece::kInfinity));
                    s.hi = s.lo = 0;
                    result = Result::pack;
                }
            }
        } else {
            // 9. Different signs: x + (-x) is plus zero, unrounded.
            block(ctx, tm, placed(base, piece::kHighWordsEqual));
            bool cancelled = false;
            if (s.hi == o.yh) {
                block(ctx, tm, placed(base, piece::kLowWordsEqual));
                cancelled = s.lo == o.yl;
            }
            if (cancelled) {
                branch_poll(ctx, tm);
                block(ctx, tm, placed(base, piece::kCancelled));
                s = {0, 0, 0, 0};
                result = Result::pack;
            } else {
                block(ctx, tm, placed(base, piece::kSubtract));
                const u64 x = u64(s.hi) << 32 | s.lo, y = u64(o.yh) << 32 | o.yl;
                u64 diff = x - y;
                if (x < y) {
                    block(ctx, tm, placed(base, piece::kNegate));
                    diff = 0 - diff;
                    s.sign = o.ys;
                }
                s.hi = u32(diff >> 32);
                s.lo = u32(diff);
                block(ctx, tm, placed(base, piece::kHighZero));
                if (s.hi == 0) {
                    block(ctx, tm, placed(base, piece::kWordUp));
                    s.hi = s.lo;
                    s.lo = 0;
                    s.exponent -= 32;
                }
            }
            if (result == Result::round) {
                block(ctx, tm, placed(base, piece::kBy16));
                if ((s.hi >> 16) == 0) {
                    block(ctx, tm, placed(base, piece::kBy16Shift));
                    s.hi = s.hi << 16 | s.lo >> 16;
                    s.lo <<= 16;
                    s.exponent -= 16;
                }
                block(ctx, tm, placed(base, piece::kDirection));
                if (s.hi >= kCarried) {
                    for (u32 k = 0;; k = (k + 1) % 4) {
                        block(ctx, tm, {base + piece::kRightSteps + 10 * k, base + piece::kRightSteps + 10 * k + 8, 6});
                        shift_right(s.hi, s.lo);
                        s.exponent += 1;
                        if (s.hi < kCarried) break;
                        if (k == 3) {
                            block(ctx, tm, placed(base, piece::kRightBra));
                            branch_poll(ctx, tm);
                        }
                    }
                } else {
                    block(ctx, tm, placed(base, piece::kLeftTest));
                    for (u32 k = 0; s.hi < kPreparedOne; k = (k + 1) % 4) {
                        block(ctx, tm, {base + piece::kLeftSteps + 10 * k, base + piece::kLeftSteps + 10 * k + 6, 6});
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
        block(ctx, tm, placed(base, piece::kDenormalTest));
        if (s.exponent <= 0) {
            block(ctx, tm, placed(base, piece::kDenormalCount));
            for (i32 n = 1 - s.exponent; n > 0; n--) {
                block(ctx, tm, placed(base, piece::kDenormalStep));
                shift_right(s.hi, s.lo);
                if (n > 1) branch_poll(ctx, tm);
            }
            s.exponent = 0;
        }
        // 11. Rounding to nearest, ties to even.
        block(ctx, tm, placed(base, piece::kGuardTest));
        if ((s.lo & 4) != 0 && (block(ctx, tm, placed(base, piece::kStickyTest)), (s.lo & 0xB) != 0)) {
            block(ctx, tm, placed(base, piece::kRoundUnit));
            const u64 rounded = (u64(s.hi) << 32 | s.lo) + 8;
            s.hi = u32(rounded >> 32);
            s.lo = u32(rounded);
            if (s.hi >= kCarried) {
                block(ctx, tm, placed(base, piece::kRoundCarry));
                shift_right(s.hi, s.lo);
                s.exponent += 1;
            }
        }
    }

    // 12. Packing.
    block(ctx, tm, placed(base, piece::kPack));
    out_lo = s.lo >> 3 | s.hi << 29;
    out_hi = ((s.hi >> 3) & kHighFraction) | u32(s.exponent) << 20;
    out_hi = (out_hi & ~kSign) | (s.sign & kSign);
}

// The common tail: r11 down to r2 restored, the result written, r7 down to
// r0 restored and the operands and pointer removed.
void finish(SH2Context& ctx, const Timing& tm, u32 base, u32 hi, u32 lo) {
    u32* r = ctx.r;
    block(ctx, tm, placed(base, piece::kWrite));
    for (int i : {11, 10, 9, 8, 3, 2})
        r[i] = pop(ctx);
    const u32 pointer = ld32(r[15] + 20);
    st32(pointer, hi);
    st32(pointer + 4, lo);
    block(ctx, tm, placed(base, piece::kReturn));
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

void double_add(SH2Context& ctx, const Timing& tm, const DoubleAddCode& code) {
    u32* r = ctx.r;
    const u32 base = code.add_entry;
    block(ctx, tm, {base + piece::kAddEntry.first, base + piece::kAddEntry.last, code.add_entry_units});
    save_upper(ctx, {0, 4, 5, 6, 7});
    Operands o{};
    o.xh = ld32(r[15] + 24);
    o.xl = ld32(r[15] + 28);
    o.yh = ld32(r[15] + 32);
    o.yl = ld32(r[15] + 36);
    save_upper(ctx, {2, 3, 8});
    block(ctx, tm, placed(base, piece::kAddOrder));
    save_upper(ctx, {9, 10, 11});
    u32 hi = 0, lo = 0;
    add_from_ordering(ctx, tm, base, o, hi, lo);
    finish(ctx, tm, base, hi, lo);
}

void double_subtract(SH2Context& ctx, const Timing& tm, const DoubleAddCode& code) {
    u32* r = ctx.r;
    const u32 base = code.add_entry;
    block(ctx, tm, {base + piece::kSubEntry.first, base + piece::kSubEntry.last, code.subtract_entry_units});
    save_upper(ctx, {0, 4, 5, 6, 7});
    Operands o{};
    o.yh = ld32(r[15] + 24);
    o.yl = ld32(r[15] + 28);
    o.xh = ld32(r[15] + 32);
    o.xl = ld32(r[15] + 36);
    o.yh ^= kSign;
    block(ctx, tm, placed(base, piece::kSubOrder));
    save_upper(ctx, {2, 3, 8, 9, 10, 11});
    u32 hi = 0, lo = 0;
    add_from_ordering(ctx, tm, base, o, hi, lo);
    finish(ctx, tm, base, hi, lo);
}

} // namespace c_runtime
