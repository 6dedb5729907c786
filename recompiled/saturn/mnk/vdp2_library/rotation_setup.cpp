// The rotation screens prepared for use: the parameter sets' use and the
// rotation parameter mode, the angles cleared, the roll centres on the
// screen centre, set 0's record untransformed (and copied to set 1 on
// request), and the parameter table's place kept for the commit.
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_library_memory.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"

namespace p_mnk {

// Resets the shared rotation state to an unrotated view about the screen centre. The two use
// values are checked first, and a refused pair returns 2 with that state untouched; otherwise the
// result is 0. The centres come before the record because its start coordinates are computed from
// them, with the sine and cosine routines run at angle 0. The record is reached through the
// pointer at kRotationSets, which must be set before the call.
Routine r_0605FA48{module, 0x0605FA48, f_0605FA48, 400};

namespace {

using namespace vdp2;

constexpr u32 kParameterMode = 0x060D9498;
constexpr u32 kParameterSetCount = 0x0607ADB8;
constexpr u32 kRpmdImage = kVdp2RegisterImage + 0xB0;
constexpr u32 kRptaImage = kVdp2RegisterImage + 0xBC;
constexpr u32 kOne = 0x10000;

// rotation_parameter_record fields.
namespace rec {
constexpr u32 kXst = 0, kYst = 4, kZst = 8, kDxst = 12, kDyst = 16, kDx = 20, kDy = 24;
constexpr u32 kA = 28, kB = 32, kC = 36, kD = 40, kE = 44, kF = 48;
constexpr u32 kPx = 52, kPy = 54, kPz = 56, kCx = 60, kCy = 62, kCz = 64;
constexpr u32 kMx = 68, kMy = 72, kKx = 76, kKy = 80;
constexpr u32 kSize = 104;
} // namespace rec

// Runs the arithmetic calls in sequence while at tracks the return address: 0x0605FB2A for the
// first, 0x0605FB34 for the next. Adding or dropping a call shifts the addresses passed for the
// later ones.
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
    u32 sine0() {
        ctx.r[4] = 0;
        return one(f_0605F934);
    }
    u32 cosine0() {
        ctx.r[4] = 0;
        return one(f_0605F9A4);
    }
    u32 mul(u32 x, u32 y) {
        ctx.r[4] = x;
        ctx.r[5] = y;
        return one(f_0605B2CC);
    }
};

// A use_a of 0x100 passes only with use_b 1: (0x100, 1) is accepted and (0x100, 2) refused. A
// use_a of 0 or 1 goes with a use_b of 0, 1 or 2.
bool accepted(u32 a, u32 b) {
    const bool a_ok = a == 1 || a == 0 || (a == 0x100 && b == 1);
    return a_ok && (b == 1 || b == 2 || b == 0);
}

} // namespace

// Nothing is marked for the commit: the images and records go with the next
// change a caller closes.
void f_0605FA48(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0605FA48);
    u32* r = ctx.r;
    span(ctx, tm, 0x0605FA48, 0x0605FA5A);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 8;
    // The slot's address is held apart from r15, which the pushes further down move; the set count
    // is read back through it near the end.
    const u32 frame = r[15];
    st16(frame, r[5] & 0xFFFF);
    const u32 table = r[4], sets = r[5] & 0xFFFF, use_a = r[6], use_b = r[7];
    const auto finish = [&](u32 result) {
        span(ctx, tm, 0x0605FDB8, 0x0605FDCA);
        r[0] = result;
        r[15] += 8;
        ctx.pr = pop(ctx);
        pop_saved(ctx, 8);
        rts(ctx);
    };
    span(ctx, tm, 0x0605FA5C, 0x0605FA86);
    if (!accepted(use_a, use_b)) return finish(2);

    span(ctx, tm, 0x0605FA88, 0x0605FAB6);
    st8(kParameterAUse, use_a);
    st8(kParameterAUse + 1, use_b);
    // (1, 1) gives 2 and (0, 1) gives 1. The other accepted pairs, (0x100, 1) among them, give 0.
    const u32 mode = use_a == 1 && use_b == 1 ? 2 : use_a == 0 && use_b == 1 ? 1 : 0;
    st16(kParameterMode, mode);
    st16(kRpmdImage, ld16(kParameterMode));
    for (u32 a : {kThirdAngles, kThirdAngles + 4, kTiltAngles, kTurnAngles, kTiltAngles + 4, kTurnAngles + 4})
        st32(a, 0);

    span(ctx, tm, 0x0605FAB8, 0x0605FAC2);
    st32(kRollCentreX, whole_units_via_doubles(ctx, tm, f_060571A4, ld16(kVdp2ScreenWidth) >> 1, 0x0605FAC2));
    span(ctx, tm, 0x0605FAE0, 0x0605FAEA);
    st32(kRollCentreY,
         whole_units_via_doubles(ctx, tm, f_060571A4, ld16(kVdp2ScreenHeight) >> 1, 0x0605FAEA));
    span(ctx, tm, 0x0605FB08, 0x0605FB1E);
    st32(kRollCentreX + 4, ld32(kRollCentreX));
    st32(kRollCentreY + 4, ld32(kRollCentreY));
    // The upload reads this address: 0 makes it skip both rotation tables, anything else places
    // set 0's table there and set 1's one step further.
    st32(kRotationTableVram, table);
    st16(kParameterSetCount, sets);

    // The fields made by calls keep their address and partial result on the
    // stack across the calls.
    const auto records = [] { return ld32(kRotationSets); };
    Calls calls{ctx, tm, 0x0605FB2A};
    const u32 cx = ld32(kRollCentreX), cy = ld32(kRollCentreY);
    st32(frame + 4, cx);
    push(ctx, records() + rec::kXst);
    push(ctx, cx);
    // Xst = cx - cos * cx + sin * cy, the formula the roll routine uses with its own angle. With
    // sine 0 and cosine 1.0 it comes to 0.
    u32 part = cx - calls.mul(calls.cosine0(), cx);
    const u32 xst = part - calls.mul(0 - calls.sine0(), cy);
    // The partial result is dropped from the stack, which leaves the field address on top for the
    // pop.
    r[15] += 4;
    st32(pop(ctx), xst);
    push(ctx, records() + rec::kYst);
    push(ctx, cy);
    part = cy - calls.mul(calls.sine0(), cx);
    const u32 yst = part - calls.mul(calls.cosine0(), cy);
    r[15] += 4;
    st32(pop(ctx), yst);
    span(ctx, tm, 0x0605FB90, 0x0605FB96);
    st32(records() + rec::kZst, 0);
    struct Increment {
        u32 field;
        bool sine, negated;
    };
    static constexpr Increment kIncrements[] = {{rec::kDxst, true, true},
                                                {rec::kDyst, false, false},
                                                {rec::kDx, false, false},
                                                {rec::kDy, true, false}};
    // With sine 0 and cosine 1.0 the four fields become 0, 1.0, 1.0 and 0: one unit down per line
    // and one unit across per dot.
    for (const Increment& inc : kIncrements) {
        push(ctx, records() + inc.field);
        const u32 v = inc.sine ? calls.sine0() : calls.cosine0();
        st32(pop(ctx), inc.negated ? 0 - v : v);
    }
    span(ctx, tm, 0x0605FBE0, 0x0605FC4A);
    const u32 width = ld16(kVdp2ScreenWidth) >> 1;
    const u32 height = ld16(kVdp2ScreenHeight) >> 1;
    st32(records() + rec::kA, kOne);
    st32(records() + rec::kB, 0);
    st32(records() + rec::kC, 0);
    st32(records() + rec::kD, 0);
    st32(records() + rec::kE, kOne);
    st32(records() + rec::kF, 0);
    st16(records() + rec::kPx, ld16(kVdp2ScreenWidth) >> 1);
    st16(records() + rec::kPy, ld16(kVdp2ScreenHeight) >> 1);
    // Viewpoint and centre share x and y, so only this 400 against a centre z of 0 separates them;
    // the coefficient stage's depth is built on it.
    st16(records() + rec::kPz, 400);
    st16(records() + rec::kCx, width);
    st16(records() + rec::kCy, height);
    st16(records() + rec::kCz, 0);
    st32(records() + rec::kMx, 0);
    st32(records() + rec::kMy, 0);
    st32(records() + rec::kKx, kOne);
    st32(records() + rec::kKy, kOne);

    span(ctx, tm, 0x0605FC4C, 0x0605FC52);
    // A count other than 2 leaves set 1's record alone. The copy ends with Ky at offset 80; the
    // coefficient address fields from 84 on are written in neither record.
    if (ld16(frame) == 2) {
        span(ctx, tm, 0x0605FC54, 0x0605FD4E);
        const u32 from = records(), to = from + rec::kSize;
        for (u32 o = rec::kXst; o <= rec::kF; o += 4)
            st32(to + o, ld32(from + o));
        for (u32 o : {rec::kPx, rec::kPy, rec::kPz, rec::kCx, rec::kCy, rec::kCz})
            st16(to + o, ld16(from + o));
        for (u32 o : {rec::kMx, rec::kMy, rec::kKx, rec::kKy})
            st32(to + o, ld32(from + o));
    }
    span(ctx, tm, 0x0605FD50, 0x0605FD6A);
    // Address 0x25E1FF00 is masked to 0x1FF00 and halved to 0xFF80. The result lies inside the
    // 16-byte register run that starts at RPMD, so it is uploaded together with the mode word.
    st32(kRptaImage, ((table & 0x0007FF80) >> 1) + ((table & 0x3E) >> 2));
    finish(0);
}

} // namespace p_mnk
