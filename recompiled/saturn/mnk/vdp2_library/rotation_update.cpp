// The rotation parameter update of the selected rotation screen and the two
// coefficient stages it hands over to: the angles stepped, the matrix rebuilt
// (scaled when a table is in use), the roll and the turn applied, and, for a
// tilted or offset plane, the matrix tilted and a coefficient table of
// per-line (or per-column) scales built for the next commit. The stages have
// no entry of their own; they live in this host function.
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"

namespace p_mnk {

// Rebuilds the selected set's matrix from identity on each call, so the stored angles are totals
// and the order of the steps decides the result: roll, scale, turn, then tilt. Without a tilt or
// plane offset the update returns by itself. Otherwise it gives up its stack frame and passes the
// tilt in r4 to coefficient_stage, which returns straight to the update's caller. Both work on
// shared memory: the matrix, the set's record, the KTCTL image and the coefficient buffer, whose
// pending word tells f_0605D008 to copy it. A selection other than the two rotation screens
// changes none of this.
Routine r_0605FDDE{module, 0x0605FDDE, f_0605FDDE, 900};

namespace {

using namespace vdp2;

constexpr u32 kOne = 0x10000;
constexpr u32 kRecordSize = 104;
// Spacing in bytes of the two sets' tables: 820 words, one more than the longest table of the roll
// path.
constexpr u32 kBufferSize = 1640;
// rotation_parameter_record fields.
constexpr u32 kXst = 0, kYst = 4, kA = 28, kB = 32, kC = 36, kD = 40, kE = 44, kF = 48;
constexpr u32 kPx = 52, kPy = 54, kPz = 56, kCx = 60, kCy = 62, kCz = 64, kKx = 76, kKy = 80;
constexpr u32 kKast = 84, kDkast = 88, kDkax = 92;
// 819 entries, which cover screen coordinates -300 to 518.
constexpr u32 kRollTableEntries = 0x333;
constexpr u32 kRollTableMiddle = 0x12C0000; // entry 300, as 16.16
constexpr u32 kQuarterTurn = 0x005A0000;
constexpr u32 kTransparent = 0x8000;
constexpr u32 kLargestScale = 0x40000;

// The set is written even when the result is false, so callers must test the result before using
// it.
bool selected_set(u32& set) {
    const u32 selector = ld32(kSelectedScreen);
    set = selector == screen::kRbg1 ? 1 : 0;
    return selector == screen::kRbg0 || selector == screen::kRbg1;
}
u32 record_of(u32 set) {
    return ld32(kRotationSets) + kRecordSize * set;
}
// Set 1's byte is not shifted down, so the value serves only for a test against 0.
u32 ktctl_byte(u32 set) {
    return ld16(kKtctlImage) & (set == 0 ? 0x00FF : 0xFF00);
}

struct Calls {
    SH2Context& ctx;
    const Timing& tm;
    u32 at;
    u32 one(SH2Fn fn) {
        span(ctx, tm, at - 8, at - 2);
        polled_call(ctx, tm, fn, at);
        at += 10;
        return ctx.r[0];
    }
    u32 with(SH2Fn fn, u32 a) {
        ctx.r[4] = a;
        return one(fn);
    }
    u32 mul(u32 x, u32 y) {
        ctx.r[4] = x;
        ctx.r[5] = y;
        return one(f_0605B2CC);
    }
    u32 divide(u32 x, u32 y) {
        ctx.r[4] = x;
        ctx.r[5] = y;
        return one(f_0605B2E0);
    }
    // This conversion takes up 30 bytes of the address sequence, where the other calls take 10.
    u32 whole_units(u32 n) {
        const u32 v = whole_units_via_doubles(ctx, tm, f_060571A4, n, at);
        at += 30;
        return v;
    }
};

void push_frame(SH2Context& ctx, int lowest, u32 locals) {
    push_saved(ctx, lowest);
    push(ctx, ctx.pr);
    ctx.r[15] -= locals;
}
void pop_frame(SH2Context& ctx, int lowest, u32 locals) {
    ctx.r[15] += locals;
    ctx.pr = pop(ctx);
    pop_saved(ctx, lowest);
}

// The two stages differ in the axis of the tilt and in which screen
// coordinate the table runs along.
struct Stage {
    // The stage's fixed spans are measured from code, and locals must be the same for the frame's
    // push and pop.
    u32 code, locals;
    bool columns;
};
constexpr Stage kLineStage{0x0605FFE0, 40, false};
constexpr Stage kColumnStage{0x060604D8, 36, true};

void coefficient_stage(SH2Context& ctx, const Timing& tm, const Stage& st) {
    u32* r = ctx.r;
    span(ctx, tm, st.code, st.code + 0x10);
    push_frame(ctx, 8, st.locals);
    const u32 tilt = r[4];
    st32(r[15], tilt);
    const auto finish = [&] {
        span(ctx, tm, st.code + 0x4D0, st.code + 0x4E4);
        pop_frame(ctx, 8, st.locals);
        rts(ctx);
    };
    u32 set;
    span(ctx, tm, st.code + 0x12, st.code + 0x1C);
    if (!selected_set(set)) {
        r[0] = ld32(kSelectedScreen);
        return finish();
    }
    // The set's coefficient table on: 1-word coefficients used as kx and ky.
    span(ctx, tm, st.code + 0x1E, st.code + 0x3A);
    // For set 0, an image of 0x0305 goes to 0x0300 and then to 0x0303; the other set's byte is
    // kept.
    st16(kKtctlImage, ld16(kKtctlImage) & (set == 0 ? 0xFF00 : 0x00FF));
    st16(kKtctlImage, ld16(kKtctlImage) | (set == 0 ? 0x0003 : 0x0300));

    Calls calls{ctx, tm, st.code + 0x46};
    const u32 sn = calls.with(f_0605F934, tilt);
    const u32 cs = calls.with(f_0605F9A4, ld32(r[15]));
    const u32 m = kRotationMatrices + kRotationMatrixSize * set;
    const auto el = [&](u32 i) { return m + 4 * i; };
    static constexpr u32 kLinePairs[3][2] = {{1, 2}, {4, 5}, {7, 8}};
    static constexpr u32 kColumnPairs[3][2] = {{0, 2}, {3, 5}, {6, 8}};
    for (const auto& pair : st.columns ? kColumnPairs : kLinePairs) {
        // Both old values are read first because the second pair of products still needs f after
        // its element has been overwritten.
        const u32 f = ld32(el(pair[0])), g = ld32(el(pair[1]));
        if (st.columns) {
            const u32 a = calls.mul(f, cs);
            st32(el(pair[0]), a - calls.mul(g, sn));
            const u32 b = calls.mul(f, sn);
            st32(el(pair[1]), b + calls.mul(g, cs));
        } else {
            const u32 a = calls.mul(f, cs);
            st32(el(pair[0]), a + calls.mul(g, sn));
            const u32 b = calls.mul(f, sn);
            st32(el(pair[1]), (0 - b) + calls.mul(g, cs));
        }
    }
    span(ctx, tm, st.code + 0x1A0, st.code + 0x1C0);
    u32 rec = record_of(set);
    // The update puts the scale in the matrix alone when a stage follows, so A and E are passed on
    // here. B in the column stage and D in the line stage are elements this tilt does not change,
    // and they are left. The third row stays in the matrix and feeds the depth sums below.
    st32(rec + kA, ld32(el(0)));
    if (!st.columns) st32(rec + kB, ld32(el(1)));
    st32(rec + kC, ld32(el(2)));
    if (st.columns) st32(rec + kD, ld32(el(3)));
    st32(rec + kE, ld32(el(4)));
    st32(rec + kF, ld32(el(5)));

    // Depth of the viewpoint about the centre, and the ray term common to
    // every entry.
    span(ctx, tm, st.code + 0x1C2, st.code + 0x1F0);
    const u32 px = lds16(rec + kPx), py = lds16(rec + kPy), pz = lds16(rec + kPz);
    const u32 cz_units = calls.whole_units(lds16(rec + kCz));
    // A whole number times a 16.16 element stays 16.16. With a third row of 0, 0, 1.0, Pz 400 and
    // Cz 0, zp is 400.0.
    const u32 zp = (px - lds16(rec + kCx)) * ld32(el(6)) + (py - lds16(rec + kCy)) * ld32(el(7)) +
                   (pz - lds16(rec + kCz)) * ld32(el(8)) + cz_units;
    const u32 n = zp + ld32(kZPositions + 4 * set);
    const u32 c0 =
        st.columns ? (0 - ld32(el(7)) * py) - ld32(el(8)) * pz : (0 - ld32(el(6)) * px) - ld32(el(8)) * pz;

    span(ctx, tm, st.code + 0x1F2, st.code + 0x1FA);
    const u32 roll = ld32(kThirdAngles + 4 * set);
    const u32 start_field = st.columns ? kXst : kYst;
    u32 shift = 0; // entries run from screen coordinate -300 on the roll path
    if (roll != 0) {
        span(ctx, tm, st.code + 0x1FC, st.code + 0x20A);
        rec = record_of(set);
        // Entry 300 stands for coordinate 0, so the start address moves on by 300 entries and a
        // rolled screen's coordinates down to -300 still have an entry.
        st32(rec + kKast, ld32(rec + start_field) + kRollTableMiddle);
        // The added quarter turn makes the column table move by -sin per line and cos per dot, as
        // the roll routine sets DXst and DX. The line table moves by cos and sin, as DYst and DY.
        const u32 angle =
            st.columns ? ld32(kThirdAngles + 4 * set) + kQuarterTurn : ld32(kThirdAngles + 4 * set);
        st32(record_of(set) + kDkast, calls.with(f_0605F9A4, angle));
        st32(record_of(set) + kDkax, calls.with(f_0605F934, angle));
        st32(kCoefficientWordsA + 4 * set, kRollTableEntries);
        shift = 300;
    } else {
        span(ctx, tm, st.code + 0x20C, st.code + 0x21A);
        const u32 v = ld32(kCoefficientOffsets + 4 * set);
        if (!st.columns && v != 0 && v != 0xFFFFFFFF) {
            // The table starts v / 2 entries into its VRAM area.
            const u32 half = u32(i32(v + (i32(v) < 0 ? 1 : 0)) >> 1);
            // The half is rounded toward 0: 5 gives 2 and -5 gives -2. A value of -1 would give 0,
            // so leaving it to the other branch does not alter the start address.
            const u32 skip = calls.whole_units(half);
            rec = record_of(set);
            st32(rec + kKast, ld32(rec + start_field) + skip);
        } else {
            rec = record_of(set);
            st32(rec + kKast, ld32(rec + start_field));
        }
        // With no roll a line table advances 1.0 per line and 0 per dot, and a column table the
        // reverse, so one entry per screen line or column is enough.
        const u32 angle = st.columns ? kQuarterTurn : 0;
        st32(record_of(set) + kDkast, calls.with(f_0605F9A4, angle));
        st32(record_of(set) + kDkax, calls.with(f_0605F934, angle));
        st32(kCoefficientWordsA + 4 * set, ld16(st.columns ? kVdp2ScreenWidth : kVdp2ScreenHeight));
    }

    // One scale per entry: transparent where the ray runs (almost) along the
    // plane, away from it, or needs more than 4.0.
    const u32 table = kCoefficientsA + kBufferSize * set;
    // Each pass covers the same addresses, so calls.at is put back to a place near the loop's top
    // instead of running on.
    const u32 loop = calls.at;
    for (u32 i = 0;; i++) {
        if (i != 0) branch_poll(ctx, tm);
        span(ctx, tm, loop, loop + 0x12);
        if (i >= ld32(kCoefficientWordsA + 4 * set)) break;
        calls.at = loop + 0x1E;
        rec = record_of(set);
        const u32 coordinate = i - shift;
        // The unsigned arithmetic wraps like signed: entry 0 on the roll path gives coordinate
        // -300.
        const u32 d = st.columns ? (coordinate - lds16(rec + kPx)) * ld32(el(6)) + c0
                                 : (coordinate - lds16(rec + kPy)) * ld32(el(7)) + c0;
        r[1] = d;
        r[0] = 256;
        u32 entry = kTransparent;
        // On a result of 0 no division runs and the entry stays transparent.
        if (calls.one(f_06057AD8) != 0) {
            const u32 k1 = 0 - calls.divide(n, d);
            bool refused = i32(k1) > i32(kLargestScale);
            // The line stage stops dividing once the scale is too large, while the column stage
            // divides a second time regardless. Both tests are signed, so a negative k1 passes the
            // first and is caught by the second.
            if (st.columns || !refused) {
                const u32 k2 = 0 - calls.divide(n, d);
                refused = refused || i32(k2) < 0;
            }
            // With the third row 0, 0, 1.0, Pz 400 and no plane offset, n is 400.0 and d is
            // -400.0. The quotient -1.0 is negated to 1.0, and 0x10000 >> 6 stores 0x400. The mask
            // keeps the transparent bit clear.
            if (!refused) entry = u32(i32(0 - calls.divide(n, d)) >> 6) & 0x7FFF;
        }
        span(ctx, tm, loop + 0x80, loop + 0x86);
        st16(table + 2 * i, entry);
    }
    span(ctx, tm, st.code + 0x4C0, st.code + 0x4CE);
    // Set after the last entry is stored; f_0605D008 copies the table on a nonzero word and then
    // puts it back to 0.
    st16(kCoefficientsPendingA + 2 * set, 1);
    r[0] = kCoefficientsPendingA;
    finish();
}

} // namespace

// The steps are 0 from every caller in the game, so in play the update only
// rebuilds the parameters from the stored scale and plane offset.
void f_0605FDDE(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605FDDE);
    u32* r = ctx.r;
    span(ctx, tm, 0x0605FDDE, 0x0605FDEE);
    push_frame(ctx, 10, 4);
    st32(r[15], r[6]);
    const auto finish = [&] {
        span(ctx, tm, 0x0605FFC0, 0x0605FFCE);
        pop_frame(ctx, 10, 4);
        rts(ctx);
    };
    u32 set;
    span(ctx, tm, 0x0605FDF0, 0x0605FDFA);
    if (!selected_set(set)) return finish();

    span(ctx, tm, 0x0605FDFC, 0x0605FE2C);
    const u32 m = kRotationMatrices + kRotationMatrixSize * set;
    // Without this reset the turn, which is a total, would be multiplied onto the matrix left by
    // the last call.
    static constexpr u32 kIdentity[9] = {kOne, 0, 0, 0, kOne, 0, 0, 0, kOne};
    for (u32 i = 0; i < 9; i++)
        st32(m + 4 * i, kIdentity[i]);
    const u32 tilt = kTiltAngles + 4 * set, turn = kTurnAngles + 4 * set;
    const u32 offset = kCoefficientOffsets + 4 * set, plane = kZPositions + 4 * set;
    span(ctx, tm, 0x0605FE2E, 0x0605FE3E);
    // A tilt needs a coefficient table in VRAM, so without a destination address it is held at 0
    // whatever the step.
    if (ld32(kCoefficientsToA + 4 * set) == 0)
        st32(tilt, 0);
    else
        st32(tilt, ld32(tilt) + r[4]);
    st32(turn, ld32(turn) + r[5]);
    span(ctx, tm, 0x0605FE40, 0x0605FE4A);
    // This also holds for a nonzero step that was just dropped because the set has no table
    // address.
    if (ld32(tilt) == 0 && r[4] != 0) {
        // The tilt came back to 0: the set's coefficient table goes off.
        span(ctx, tm, 0x0605FE4C, 0x0605FE66);
        const u32 selector = ld32(kSelectedScreen);
        if (selector == screen::kRbg0)
            st16(kKtctlImage, ld16(kKtctlImage) & 0xFF00);
        else if (selector == screen::kRbg1)
            st16(kKtctlImage, ld16(kKtctlImage) & 0x00FF);
    }
    span(ctx, tm, 0x0605FE68, 0x0605FE6E);
    // A roll step of 0 skips the call, so the roll angle and the record's start coordinates and
    // increments stay as they are.
    if (ld32(r[15]) != 0) {
        span(ctx, tm, 0x0605FE70, 0x0605FE74);
        r[4] = ld32(r[15]);
        polled_call(ctx, tm, f_06060B12, 0x0605FE76);
    }
    span(ctx, tm, 0x0605FE76, 0x0605FE84);
    // With a table offset, roll and tilt exclude each other. The roll routine clears the roll when
    // it finds a tilt, but it does not run for a step of 0, so a roll still standing here clears
    // the tilt instead.
    if (ld32(offset) != 0 && ld32(kThirdAngles + 4 * set) != 0) st32(tilt, 0);

    span(ctx, tm, 0x0605FE86, 0x0605FE94);
    if (ld32(tilt) != 0 || ld32(plane) != 0) {
        span(ctx, tm, 0x0605FE96, 0x0605FEA6);
        st32(m, ld32(record_of(set) + kKx));
        st32(m + 16, ld32(record_of(set) + kKy));
    } else if (ktctl_byte(set) != 0) {
        span(ctx, tm, 0x0605FEA8, 0x0605FED6);
        st32(m, ld32(record_of(set) + kKx));
        st32(m + 16, ld32(record_of(set) + kKy));
        // No stage follows in this case, so the scale also goes straight to the record. A turn, if
        // there is one, then overwrites A and E with the turned values.
        st32(record_of(set) + kA, ld32(record_of(set) + kKx));
        st32(record_of(set) + kE, ld32(record_of(set) + kKy));
    }
    span(ctx, tm, 0x0605FED8, 0x0605FEDE);
    if (ld32(turn) != 0) {
        span(ctx, tm, 0x0605FEE0, 0x0605FEE4);
        r[4] = ld32(turn);
        polled_call(ctx, tm, f_0606099E, 0x0605FEE6);
    }
    span(ctx, tm, 0x0605FEE6, 0x0605FEF4);
    if (ld32(tilt) == 0 && ld32(plane) == 0) return finish();
    span(ctx, tm, 0x0605FEF6, 0x0605FF0A);
    // A table offset forces the line stage, the one that applies the offset to the table's start.
    const bool columns = ld16(kAxisWords + 2 * set) != 0 && ld32(offset) == 0;
    r[4] = ld32(tilt);
    // The frame goes first so that pr and the saved registers are the caller's when the stage
    // pushes its own; the stage's rts then ends the update.
    pop_frame(ctx, 10, 4);
    coefficient_stage(ctx, tm, columns ? kColumnStage : kLineStage);
}

} // namespace p_mnk
