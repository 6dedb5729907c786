// The selected rotation screen's matrix turned about the screen normal, and
// its screen coordinates rolled about the set's centre. Both act only for
// the rotation screens' selectors; the record waits for the next commit.
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"

namespace p_mnk {

Routine r_0606099E{module, 0x0606099E, f_0606099E, 186};
Routine r_06060B12{module, 0x06060B12, f_06060B12, 210};

namespace {

using namespace vdp2;

constexpr u32 kTurn = 0x01680000;
// rotation_parameter_record fields.
constexpr u32 kXst = 0, kYst = 4, kZst = 8, kDxst = 12, kDyst = 16, kDx = 20, kDy = 24;
constexpr u32 kA = 28, kB = 32, kD = 40, kE = 44;
constexpr u32 kRecordSize = 104;

// The parameter set of the selected screen: 0 for RBG0, 1 for RBG1.
bool selected_set(u32& set) {
    const u32 selector = ld32(kSelectedScreen);
    if (selector == screen::kRbg0) {
        set = 0;
        return true;
    }
    if (selector == screen::kRbg1) {
        set = 1;
        return true;
    }
    return false;
}

struct Calls {
    SH2Context& ctx;
    const Timing& tm;
    u32 at; // the next call's return address
    u32 one(SH2Fn fn) {
        span(ctx, tm, at - 8, at - 2);
        polled_call(ctx, tm, fn, at);
        at += 10;
        return ctx.r[0];
    }
    u32 sine(u32 angle) {
        ctx.r[4] = angle;
        return one(f_0605F934);
    }
    u32 cosine(u32 angle) {
        ctx.r[4] = angle;
        return one(f_0605F9A4);
    }
    u32 mul(u32 x, u32 y) {
        ctx.r[4] = x;
        ctx.r[5] = y;
        return one(f_0605B2CC);
    }
};

void prologue(SH2Context& ctx, u32 work) {
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    ctx.r[15] -= work;
}
void epilogue(SH2Context& ctx, u32 work) {
    ctx.r[15] += work;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace

// M becomes M x Rz; the minus sign stands on the finished product, which
// decides the last unit where the multiply truncates.
void f_0606099E(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0606099E);
    u32* r = ctx.r;
    span(ctx, tm, 0x0606099E, 0x060609A8);
    u32 set;
    if (!selected_set(set)) {
        span(ctx, tm, 0x060609AA, 0x060609AC);
        rts(ctx);
        return;
    }
    span(ctx, tm, 0x060609AE, 0x060609C0);
    prologue(ctx, 36);
    const u32 angle = r[4];
    st32(r[15], angle);
    Calls calls{ctx, tm, 0x060609CC};
    const u32 sn = calls.sine(angle);
    const u32 cs = calls.cosine(ld32(r[15]));
    const u32 m = kRotationMatrices + kRotationMatrixSize * set;
    const u32 old[6] = {ld32(m), ld32(m + 4), ld32(m + 12), ld32(m + 16), ld32(m + 24), ld32(m + 28)};
    u32 turned[6];
    for (u32 row = 0; row < 3; row++) {
        const u32 f = old[2 * row], g = old[2 * row + 1];
        const u32 a = calls.mul(f, cs);
        turned[2 * row] = a + calls.mul(g, sn);
        st32(m + 12 * row, turned[2 * row]);
        const u32 b = calls.mul(f, sn);
        turned[2 * row + 1] = (0 - b) + calls.mul(g, cs);
        st32(m + 12 * row + 4, turned[2 * row + 1]);
    }
    span(ctx, tm, 0x06060AC0, 0x06060ADE);
    const u32 record = ld32(kRotationSets) + kRecordSize * set;
    st32(record + kA, turned[0]);
    st32(record + kB, turned[1]);
    st32(record + kD, turned[2]);
    st32(record + kE, turned[3]);
    span(ctx, tm, 0x06060AE0, 0x06060AF0);
    epilogue(ctx, 36);
}

// A coefficient table at an offset with a tilt or a plane offset in use
// excludes the roll: the angle is cleared and the record left.
void f_06060B12(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06060B12);
    u32* r = ctx.r;
    span(ctx, tm, 0x06060B12, 0x06060B1C);
    u32 set;
    if (!selected_set(set)) {
        span(ctx, tm, 0x06060B1E, 0x06060B20);
        rts(ctx);
        return;
    }
    span(ctx, tm, 0x06060B22, 0x06060B34);
    prologue(ctx, 12);
    const u32 roll = kThirdAngles + 4 * set;
    const auto finish = [&] {
        span(ctx, tm, 0x06060C90, 0x06060CA0);
        epilogue(ctx, 12);
    };
    span(ctx, tm, 0x06060B36, 0x06060B3E);
    if (ld32(kCoefficientOffsets + 4 * set) != 0) {
        span(ctx, tm, 0x06060B40, 0x06060B48);
        if (ld32(kTiltAngles + 4 * set) != 0 || ld32(kZPositions + 4 * set) != 0) {
            span(ctx, tm, 0x06060B4A, 0x06060B4E);
            st32(roll, 0);
            return finish();
        }
    }
    span(ctx, tm, 0x06060B50, 0x06060B5A);
    u32 a = ld32(roll) + r[4];
    st32(roll, a);
    if (i32(a) >= i32(kTurn)) {
        span(ctx, tm, 0x06060B5C, 0x06060B62);
        a -= kTurn;
        st32(roll, a);
    }
    span(ctx, tm, 0x06060B64, 0x06060B68);
    if (i32(a) < 0) {
        span(ctx, tm, 0x06060B6A, 0x06060B70);
        a += kTurn;
        st32(roll, a);
    }
    span(ctx, tm, 0x06060B72, 0x06060B7E);
    const u32 x = ld32(kRollCentreX + 4 * set), y = ld32(kRollCentreY + 4 * set);
    const u32 record = ld32(kRotationSets) + kRecordSize * set;
    Calls calls{ctx, tm, 0x06060B8A};
    // Each use takes the angle afresh from memory.
    u32 cs = calls.cosine(ld32(roll));
    const u32 cx = calls.mul(cs, x);
    u32 sn = calls.sine(ld32(roll));
    st32(record + kXst, (x - cx) - calls.mul(0 - sn, y));
    sn = calls.sine(ld32(roll));
    const u32 sx = calls.mul(sn, x);
    cs = calls.cosine(ld32(roll));
    st32(record + kYst, (y - sx) - calls.mul(cs, y));
    st32(record + kZst, 0);
    st32(record + kDxst, 0 - calls.sine(ld32(roll)));
    st32(record + kDyst, calls.cosine(ld32(roll)));
    st32(record + kDx, calls.cosine(ld32(roll)));
    st32(record + kDy, calls.sine(ld32(roll)));
    finish();
}

} // namespace p_mnk
