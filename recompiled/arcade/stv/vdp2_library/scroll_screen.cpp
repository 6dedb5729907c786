// One scroll screen from its configuration record: display bit, character
// and pattern-name control, plane size, map offset and plane maps in the
// lower image. The rotation screens follow the parameter sets that the
// rotation set-up recorded; RBG1 is refused unless set A is used and set B
// switched by coefficients. An unknown selector still runs the map part with
// no register to write: its read and OR go to address 0, which the bus drops.
#include <bit>

#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"

namespace p_stv {

Routine r_0605B7EC{module, 0x0605B7EC, f_0605B7EC, 26};
Routine r_0605B820{module, 0x0605B820, f_0605B820, 1175};

namespace {

using namespace vdp2;

constexpr u32 image(u32 offset) {
    return kVdp2RegisterImage + offset;
}
constexpr u32 kBgon = image(kBgonOffset), kChctla = image(kChctlaOffset), kChctlb = image(kChctlbOffset);
constexpr u32 kPlsz = image(kPlszOffset), kMpofn = image(kMpofnOffset), kMpofr = image(kMpofrOffset);
constexpr u32 kPncr = image(kPncrOffset);
// A plane's address plus this is its offset in VRAM (wrapping below it).
constexpr u32 kPlaneOffset = 0u - kVdp2Vram;

void and16(u32 a, u32 keep) {
    st16(a, ld16(a) & keep);
}
void or16(u32 a, u32 v) {
    st16(a, ld16(a) | v);
}
// W: AND keep, OR v, as two stores.
void rmw(u32 a, u32 keep, u32 v) {
    and16(a, keep);
    or16(a, v);
}
// The same with a record byte moved into the bits that keep clears.
void field(u32 a, u32 keep, u32 byte) {
    const u32 bits = ~keep & 0xFFFF;
    rmw(a, keep, (byte << std::countr_zero(bits)) & bits);
}

// A normal screen's fields; 0 keeps mark the bitmap fields NBG2 and NBG3 lack.
struct Normal {
    u32 selector;
    u32 bgon_keep;
    u32 chsz_word, chsz_keep;
    u32 pncn;
    u32 plsz_keep, bmsz_keep;
    u32 chcn_word, chcn_keep;
    u32 bmen_keep, mpof_keep;
    u32 first_map, shift;
    u32 first, last;
};
constexpr Normal kNormals[] = {
    {4, 0xFFFE, kChctla, 0xFFFE, image(kPncn0Offset), 0xFFFC, 0xFFF3, kChctla, 0xFF8F, 0xFFFD, 0xFFF0,
     image(kMpabn0Offset), 0, 0x0605B898, 0x0605B96E},
    {8, 0xFFFD, kChctla, 0xFEFF, image(kPncn0Offset + 2), 0xFFF3, 0xF3FF, kChctla, 0xCFFF, 0xFDFF, 0xFF0F,
     image(kMpabn0Offset + 4), 4, 0x0605B994, 0x0605BA80},
    {16, 0xFFFB, kChctlb, 0xFFFE, image(kPncn0Offset + 4), 0xFFCF, 0, kChctlb, 0xFFFD, 0, 0xF0FF,
     image(kMpabn0Offset + 8), 8, 0x0605BAB0, 0x0605BB5E},
    {32, 0xFFF7, kChctlb, 0xFFEF, image(kPncn0Offset + 6), 0xFF3F, 0, kChctlb, 0xFFDF, 0, 0x0FFF,
     image(kMpabn0Offset + 12), 12, 0x0605BB60, 0x0605BC1A},
};

// What the screen part hands to the map part.
struct Maps {
    u32 count = 0, mpof = 0, first = 0, shift = 0;
};

struct Config {
    SH2Context& ctx;
    const Timing& tm;
    u32 record, sp;
    u32 byte(u32 k) const { return ld8(record + k); }
    u32 plane(u32 i) const { return ld32(record + 12 + 4 * i) + kPlaneOffset; }
    // The run-time routines, called through a register.
    u32 divide(u32 dividend, u32 unit, u32 ret) const {
        ctx.r[1] = dividend;
        ctx.r[0] = unit;
        ctx.r[3] = callee::kUnsignedDivide;
        branch_poll(ctx, tm);
        call(ctx, f_0605314C, ret);
        return ctx.r[0];
    }
    u32 shift_left(u32 v, u32 by, u32 ret) const {
        ctx.r[0] = v;
        ctx.r[1] = by;
        ctx.r[3] = callee::kShiftLeft;
        branch_poll(ctx, tm);
        call(ctx, f_060534F4, ret);
        return ctx.r[0];
    }
    // Bits 15 and 14 of a pattern-name control word after the whole word.
    void pattern_names(u32 word, u32 supplement) const {
        st16(word, ld16(record + 10));
        rmw(word, 0x7FFF, (byte(2) << 15) & 0x8000);
        rmw(word, 0xBFFF, supplement);
    }
};

Maps normal(const Config& c, const Normal& n, u32 supplement) {
    span(c.ctx, c.tm, n.first, n.last);
    field(kBgon, n.bgon_keep, c.byte(0));
    field(n.chsz_word, n.chsz_keep, c.byte(1));
    c.pattern_names(n.pncn, supplement);
    field(kPlsz, n.plsz_keep, c.byte(3));
    if (n.bmsz_keep != 0) field(kChctla, n.bmsz_keep, c.byte(4));
    field(n.chcn_word, n.chcn_keep, c.byte(5));
    if (n.bmen_keep != 0) field(kChctla, n.bmen_keep, c.byte(6));
    and16(kMpofn, n.mpof_keep);
    span(c.ctx, c.tm, 0x0605BC1C, 0x0605BC1C);
    return {2, kMpofn, n.first_map, n.shift};
}

Maps rbg0(const Config& c, u32 supplement) {
    span(c.ctx, c.tm, 0x0605BC54, 0x0605BD22);
    field(kBgon, 0xFFEF, c.byte(0));
    field(kChctlb, 0xFEFF, c.byte(1));
    c.pattern_names(kPncr, supplement);
    field(kChctlb, 0xFBFF, c.byte(4));
    field(kChctlb, 0x8FFF, c.byte(5));
    field(kChctlb, 0xFDFF, c.byte(6));
    Maps m{8};
    if (ld8(kRotationUseA) == 1) {
        span(c.ctx, c.tm, 0x0605BD24, 0x0605BD2C);
        if (ld8(kRotationUseB) == 1) {
            // Both sets: set A's fields in the low halves, set B's above.
            span(c.ctx, c.tm, 0x0605BD2E, 0x0605BD9E);
            and16(kMpofr, 0xFFF0);
            st32(c.sp + 4, image(kMpabraOffset));
            st16(c.sp + 16, 4);
            st32(c.sp + 4, image(kMpabrbOffset));
            const u32 b3 = c.byte(3);
            st32(c.sp + 8, b3);
            rmw(kPlsz, 0xCCFF, ((b3 << 8) & 0x300) | ((b3 << 12) & 0x3000));
            const u32 b7 = c.byte(7);
            st32(c.sp, b7);
            rmw(kPlsz, 0x33FF, ((b7 << 10) & 0xC00) | ((b7 << 14) & 0xC000));
            span(c.ctx, c.tm, 0x0605BE30, 0x0605BE3C);
            m.mpof = kMpofr, m.first = image(kMpabraOffset);
            return m;
        }
    }
    // One set: its map-offset nibble cleared, its plane-size and over-process
    // fields from b3 and b7.
    const auto one_set = [&](u32 mpof_keep, u32 plsz_keep, u32 ovr_keep, u32 first, u32 shift) {
        and16(kMpofr, mpof_keep);
        field(kPlsz, plsz_keep, c.byte(3));
        field(kPlsz, ovr_keep, c.byte(7));
        m.mpof = kMpofr, m.first = first, m.shift = shift;
    };
    span(c.ctx, c.tm, 0x0605BDE6, 0x0605BDEC);
    if (ld8(kRotationUseA) == 1) {
        span(c.ctx, c.tm, 0x0605BDEE, 0x0605BE3C);
        one_set(0xFFF0, 0xFCFF, 0xF3FF, image(kMpabraOffset), 0);
        return m;
    }
    span(c.ctx, c.tm, 0x0605BE40, 0x0605BE4A);
    if (ld8(kRotationUseB) == 1) {
        span(c.ctx, c.tm, 0x0605BE4C, 0x0605BE9C);
        one_set(0xFF0F, 0xCFFF, 0x3FFF, image(kMpabrbOffset), 4);
    }
    return m;
}

// RBG1 takes NBG0's character and pattern-name fields and set B's maps.
Maps rbg1(const Config& c, u32 supplement) {
    span(c.ctx, c.tm, 0x0605BEC4, 0x0605BECC);
    if (ld8(kRotationUseA) != 1) return {};
    span(c.ctx, c.tm, 0x0605BECE, 0x0605BED6);
    if (ld8(kRotationUseB) != 2) return {};
    span(c.ctx, c.tm, 0x0605BED8, 0x0605BFB0);
    and16(kBgon, 0xFFDF);
    if (c.byte(0) != 0) or16(kBgon, 0x0020);
    field(kChctla, 0xFFFE, c.byte(1));
    c.pattern_names(image(kPncn0Offset), supplement);
    field(kPlsz, 0xCFFF, c.byte(3));
    field(kPlsz, 0x3FFF, c.byte(7));
    field(kChctla, 0xFF8F, c.byte(5));
    and16(kChctla, 0xFFFD);
    and16(kMpofr, 0xFF0F);
    return {8, kMpofr, image(kMpabrbOffset), 4};
}

// The size of one page in bytes, by pattern-name and character size.
u32 plane_unit(const Config& c) {
    const u32 b2 = c.byte(2), b1 = c.byte(1);
    if (b2 == 1) {
        span(c.ctx, c.tm, 0x0605BFD4, 0x0605BFE6);
        if (b1 == 0) return 0x2000;
        span(c.ctx, c.tm, 0x0605BFE8, 0x0605BFEC);
        return 0x800;
    }
    span(c.ctx, c.tm, 0x0605BFD4, 0x0605BFD8);
    span(c.ctx, c.tm, 0x0605C028, 0x0605C032);
    if (b1 == 0) return 0x4000;
    span(c.ctx, c.tm, 0x0605C034, 0x0605C034);
    return 0x1000;
}

} // namespace

void f_0605B7EC(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0605B7EC);
    u32* r = ctx.r;
    span(ctx, tm, 0x0605B7EC, 0x0605B806);
    r[5] = 0;
    for (u32 k : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 8u, 7u})
        st8(r[4] + k, r[5]);
    st16(r[4] + 10, r[5]);
    span(ctx, tm, 0x0605B808, 0x0605B808);
    r[0] = 16;
    r[7] = 0;
    r[6] = 0;
    r[2] = 16;
    for (;;) {
        span(ctx, tm, 0x0605B80A, 0x0605B818);
        r[3] = r[4] + r[6] + 12;
        st32(r[3], r[5]);
        r[7]++;
        ctx.t = i32(i8(r[7])) >= i32(r[0]);
        r[6] += 4;
        if (ctx.t) break;
        branch_poll(ctx, tm);
    }
    span(ctx, tm, 0x0605B81C, 0x0605B81C);
    rts(ctx);
}

void f_0605B820(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0605B820);
    u32* r = ctx.r;
    span(ctx, tm, 0x0605B820, 0x0605B846);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 20;
    const Config c{ctx, tm, r[5], r[15]};
    st16(c.sp + 16, 0);
    st32(c.sp + 4, 0);
    r[11] = kVdp2RegisterImage;
    r[6] = kChctla;
    const u32 supplement = (c.byte(8) << 14) & 0x4000;
    const u32 selector = r[4] & 0xFFFF;
    Maps m;
    bool chosen = false;
    for (u32 i = 0; i < 4; i++)
        if (kNormals[i].selector == selector) {
            span(ctx, tm, 0x0605B848, 0x0605B85E + 4 * (i + 2));
            m = normal(c, kNormals[i], supplement);
            chosen = true;
        }
    if (!chosen) {
        span(ctx, tm, 0x0605B848, selector <= 2 && selector != 0 ? 0x0605B85E + 4 * selector : 0x0605B88A);
        if (selector == 1) m = rbg0(c, supplement);
        if (selector == 2) m = rbg1(c, supplement);
    }

    // The map offset from the first plane: a bitmap's 128 KiB bank, or bits
    // 6-8 of the plane's page number.
    span(ctx, tm, 0x0605BFB2, 0x0605BFBA);
    u32 unit = 0, v;
    if (c.byte(6) == 1) {
        span(ctx, tm, 0x0605BFBC, 0x0605BFCA);
        v = c.shift_left((c.plane(0) >> 17) & 7, m.shift, 0x0605BFD0);
        span(ctx, tm, 0x0605BFD0, 0x0605BFD2);
    } else {
        unit = plane_unit(c);
        span(ctx, tm, 0x0605C036, 0x0605C03A);
        const u32 q = c.divide(c.plane(0), unit, 0x0605C040);
        span(ctx, tm, 0x0605C040, 0x0605C04C);
        v = c.shift_left((q & 0x1C0) >> 6, m.shift, 0x0605C052);
    }
    span(ctx, tm, 0x0605C052, 0x0605C064);
    or16(m.mpof, v);
    st16(c.sp, 0);
    for (u32 k = 0; i32(k) < i32(m.count); k++) {
        if (k != 0) branch_poll(ctx, tm);
        span(ctx, tm, 0x0605C066, 0x0605C076);
        st32(c.sp + 8, m.first + 2 * k);
        st32(c.sp + 12, unit);
        const u32 q0 = c.divide(c.plane(2 * k), ld32(c.sp + 12), 0x0605C07C);
        span(ctx, tm, 0x0605C07C, 0x0605C08A);
        st16(ld32(c.sp + 8), q0 & 63);
        const u32 q1 = c.divide(c.plane(2 * k + 1), ld32(c.sp + 12), 0x0605C090);
        span(ctx, tm, 0x0605C090, 0x0605C0AC);
        or16(ld32(c.sp + 8), ((q1 & 63) << 8) & 0x3F00);
        st16(c.sp, ld16(c.sp) + 1);
    }

    // Set B of RBG0 shares set A's map offset.
    span(ctx, tm, 0x0605C0B0, 0x0605C0B4);
    const u32 second = ld32(c.sp + 4);
    if (second != 0) {
        span(ctx, tm, 0x0605C0B6, 0x0605C0C6);
        and16(m.mpof, 0x000F);
        const u32 vb = c.shift_left(ld16(m.mpof), ld16(c.sp + 16), 0x0605C0CC);
        span(ctx, tm, 0x0605C0CC, 0x0605C0DA);
        or16(m.mpof, vb);
        for (u32 k = 0; i32(k) < i32(m.count); k++) {
            if (k != 0) branch_poll(ctx, tm);
            span(ctx, tm, 0x0605C0DC, 0x0605C0F2);
            st32(c.sp + 4, 2 * k);
            const u32 q0 = c.divide(c.plane(16 + 2 * k), unit, 0x0605C0F8);
            span(ctx, tm, 0x0605C0F8, 0x0605C10E);
            st16(second + 2 * k, q0 & 63);
            const u32 q1 = c.divide(c.plane(17 + 2 * k), unit, 0x0605C114);
            span(ctx, tm, 0x0605C114, 0x0605C12A);
            or16(second + 2 * k, ((q1 & 63) << 8) & 0x3F00);
        }
    }
    stepped_span(ctx, tm, 0x0605C12E, 0x0605C138, [](SteppedRun& run) { request_image(run); });
    span(ctx, tm, 0x0605C13A, 0x0605C14C);
    r[15] += 20;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_stv
