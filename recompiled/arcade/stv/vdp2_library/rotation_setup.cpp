// The rotation screen's parameter sets: which sets are in use and where
// their table goes, the mode and table-address images, the per-set rotation
// state cleared, and set A (set B too when two are asked for) filled with a
// 0-degree rotation about the screen centre at unit scale. The centres go
// through double precision, which gives (half the size) << 16 for every size.
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"

namespace p_stv {

Routine r_0605C2A4{module, 0x0605C2A4, f_0605C2A4, 459};

namespace {

using namespace vdp2;

constexpr u32 kDoubleHighOf65536 = 0x40F00000;
constexpr u32 kViewpointZ = 0x0190;
constexpr u32 kUnit = 0x00010000;

struct Setup {
    SH2Context& ctx;
    const Timing& tm;

    // Half a screen size word as 16.16: converted to double, times 65536.0,
    // truncated back; three calls whose sites follow one another.
    u32 centre(u32 size_word, u32 first_call) const {
        u32* r = ctx.r;
        r[0] = ld16(size_word) >> 1;
        r[15] -= 16;
        const u32 scratch = r[15];
        push(ctx, scratch);
        branch_poll(ctx, tm);
        call(ctx, f_06053BF4, first_call + 4);
        span(ctx, tm, first_call + 4, first_call + 16);
        push(ctx, 0);
        push(ctx, kDoubleHighOf65536);
        push(ctx, scratch + 8);
        branch_poll(ctx, tm);
        call(ctx, f_06053CEC, first_call + 22);
        span(ctx, tm, first_call + 22, first_call + 24);
        branch_poll(ctx, tm);
        call(ctx, f_06053B68, first_call + 28);
        return r[0];
    }
    // The angle routines for angle 0, and the 16.16 multiply.
    u32 angle(SH2Fn fn, u32 site) const {
        ctx.r[4] = 0;
        branch_poll(ctx, tm);
        call(ctx, fn, site + 4);
        span(ctx, tm, site + 4, site + 4);
        return ctx.r[0];
    }
    u32 multiply(u32 a, u32 b, u32 site) const {
        ctx.r[4] = a;
        ctx.r[5] = b;
        branch_poll(ctx, tm);
        call(ctx, f_06057B24, site + 4);
        span(ctx, tm, site + 4, site + 4);
        return ctx.r[0];
    }
    u32 entry() const { return ld32(kVdp2RotationTables); }
};

// Entry A's fields past the rotation part, in the order they are stored
// (and copied to set B): longs, then words, then longs.
struct Stored {
    u32 offset, size;
};
constexpr Stored kCopied[] = {
    {0, 4},  {4, 4},  {8, 4},  {12, 4}, {16, 4}, {20, 4}, {24, 4}, {28, 4}, {32, 4}, {36, 4}, {40, 4},
    {44, 4}, {48, 4}, {52, 2}, {54, 2}, {56, 2}, {60, 2}, {62, 2}, {64, 2}, {68, 4}, {72, 4}, {76, 4},
    {80, 4},
};

} // namespace

void f_0605C2A4(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0605C2A4);
    u32* r = ctx.r;
    span(ctx, tm, 0x0605C2A4, 0x0605C2BA);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 8;
    const u32 locals = r[15];
    st16(locals, r[5]);
    r[11] = r[4];
    const auto leave = [&] {
        span(ctx, tm, 0x0605C626, 0x0605C638);
        r[15] += 8;
        ctx.pr = pop(ctx);
        pop_saved(ctx, 8);
        rts(ctx);
    };

    span(ctx, tm, 0x0605C2BC, 0x0605C2D2);
    bool accepted;
    if (r[6] == 1 || r[6] == 0)
        accepted = true;
    else
        accepted = r[6] == 0x100 && r[7] == 1;
    if (accepted) {
        span(ctx, tm, 0x0605C2D4, 0x0605C2E6);
        accepted = r[7] == 1 || r[7] == 2 || r[7] == 0;
    }
    if (!accepted) {
        r[0] = 2;
        return leave();
    }

    span(ctx, tm, 0x0605C2E8, 0x0605C32A);
    st8(kRotationUseA, r[6]);
    st8(kRotationUseB, r[7]);
    r[13] = 0;
    const u32 mode = r[6] == 1 && r[7] == 1 ? 2 : r[6] == 0 && r[7] == 1 ? 1 : 0;
    st16(kRotationMode, mode);
    st16(kVdp2RegisterImage + kRpmdOffset, ld16(kRotationMode));
    span(ctx, tm, 0x0605C32C, 0x0605C33C);
    for (u32 a : {kDisplayAngle, kDisplayAngle + 4, kTiltAngle, kZAngle, kTiltAngle + 4, kZAngle + 4})
        st32(a, r[13]);

    const Setup s{ctx, tm};
    r[8] = kRotationCentreX;
    r[9] = kVdp2ScreenWidth;
    r[10] = kVdp2ScreenHeight;
    r[12] = kRotationCentreY;
    r[14] = kVdp2RotationTables;
    r[4] = r[8];
    r[5] = r[12];
    span(ctx, tm, 0x0605C33E, 0x0605C34E);
    st32(kRotationCentreX, s.centre(kVdp2ScreenWidth, 0x0605C34E));
    span(ctx, tm, 0x0605C36A, 0x0605C37C);
    st32(kRotationCentreY, s.centre(kVdp2ScreenHeight, 0x0605C37C));
    span(ctx, tm, 0x0605C398, 0x0605C3AA);
    st32(kRotationCentreX + 4, ld32(kRotationCentreX));
    st32(kRotationCentreY + 4, ld32(kRotationCentreY));
    st32(kRotationTarget, r[11]);
    st16(kRotationSetCount, ld16(locals));

    // Xst = (CX - C * CX) - (-S) * CY; Yst = (CY - S * CX) - C * CY.
    span(ctx, tm, 0x0605C3AC, 0x0605C3B8);
    push(ctx, s.entry());
    st32(locals + 4, ld32(kRotationCentreX));
    push(ctx, ld32(locals + 4));
    u32 c = s.angle(f_0605C200, 0x0605C3B8);
    u32 m = s.multiply(c, ld32(locals + 4), 0x0605C3C8);
    push(ctx, pop(ctx) - m);
    u32 sn = s.angle(f_0605C190, 0x0605C3D4);
    m = s.multiply(0u - sn, ld32(kRotationCentreY), 0x0605C3E4);
    u32 partial = pop(ctx);
    st32(pop(ctx), partial - m);

    push(ctx, s.entry() + 4);
    sn = s.angle(f_0605C190, 0x0605C3F4);
    m = s.multiply(sn, ld32(kRotationCentreX), 0x0605C400);
    push(ctx, ld32(kRotationCentreY) - m);
    c = s.angle(f_0605C200, 0x0605C40C);
    m = s.multiply(c, ld32(kRotationCentreY), 0x0605C418);
    partial = pop(ctx);
    st32(pop(ctx), partial - m);
    st32(s.entry() + 8, 0);

    // The increments, each from a fresh call.
    struct Increment {
        u32 offset;
        SH2Fn fn;
        bool negated;
        u32 site;
    };
    for (const Increment& inc : {Increment{12, f_0605C190, true, 0x0605C42A}, Increment{16, f_0605C200, false, 0x0605C436},
                                 Increment{20, f_0605C200, false, 0x0605C442}, Increment{24, f_0605C190, false, 0x0605C44C}}) {
        push(ctx, s.entry() + inc.offset);
        const u32 v = s.angle(inc.fn, inc.site);
        st32(pop(ctx), inc.negated ? 0u - v : v);
    }

    span(ctx, tm, 0x0605C454, 0x0605C50E);
    for (u32 off = 28; off <= 48; off += 4)
        st32(s.entry() + off, off == 28 || off == 44 ? kUnit : 0);
    const u32 half_width = ld16(kVdp2ScreenWidth) >> 1;
    st16(s.entry() + 52, half_width);
    const u32 half_height = ld16(kVdp2ScreenHeight) >> 1;
    st16(s.entry() + 54, half_height);
    st16(s.entry() + 56, kViewpointZ);
    st16(s.entry() + 60, ld16(kVdp2ScreenWidth) >> 1);
    st16(s.entry() + 62, ld16(kVdp2ScreenHeight) >> 1);
    st16(s.entry() + 64, 0);
    for (u32 off : {68u, 72u})
        st32(s.entry() + off, 0);
    for (u32 off : {kSetKx, kSetKy})
        st32(s.entry() + off, kUnit);

    span(ctx, tm, 0x0605C510, 0x0605C516);
    if (ld16(locals) == 2) {
        span(ctx, tm, 0x0605C518, 0x0605C610);
        for (const Stored& f : kCopied) {
            const u32 from = s.entry() + f.offset;
            if (f.size == 4)
                st32(s.entry() + kRotationSetSize + f.offset, ld32(from));
            else
                st16(s.entry() + kRotationSetSize + f.offset, ld16(from));
        }
    }
    span(ctx, tm, 0x0605C612, 0x0605C624);
    st32(kVdp2RegisterImage + kRptaOffset, ((r[11] & 0x0007FF80) >> 1) + ((r[11] & 0x0000003E) >> 2));
    r[0] = 0;
    leave();
}

} // namespace p_stv
