// The rotation screen's map registers from the VRAM addresses of its sixteen
// planes. The plane size comes from the character and pattern-name sizes as
// the image holds them at the call; only plane A's address gives the map
// offset, the other planes give their 6-bit map numbers alone.
#include "recompiled/arcade/firmware/tail/tail.h"

namespace p_firmware {

Routine r_0000EE9E{module, 0x0000EE9E, f_0000EE9E, 198};
Routine r_0000F0DC{module, 0x0000F0DC, f_0000F0DC, 369};

namespace {
using namespace tail;

constexpr u32 kVramOffset = 0xDA200000; // minus the start of VDP2 VRAM, modulo 2^32
constexpr u32 kMapNumberMask = 63;

// Plane size exponent from CHCTLB bit 8 and PNCR bit 15.
u32 plane_size(u32 character_size, u32 one_word) {
    if (one_word != 0) return character_size != 0 ? 11 : 13;
    return character_size != 0 ? 12 : 14;
}

// Where a plane's address comes from: a register, the caller's stack, or
// plane A's kept offset.
struct PlaneSource {
    int reg;   // 4-7, or -1 for a stack long
    u32 stack; // offset from the caller's r15
};

struct Variant {
    PlaneSource planes[16]; // A to P
    u32 offset_return;      // the map-offset call
    u32 returns[2][16];     // per register: second plane's call, then the first's
};

constexpr PlaneSource R(int n) {
    return {n, 0};
}
constexpr PlaneSource S(u32 offset) {
    return {-1, offset};
}

constexpr Variant kParameterA{
    {R(4), R(5), R(6), R(7), S(0), S(4), S(8), S(12), S(16), S(20), S(24), S(28), S(32), S(36), S(40), S(44)},
    0x0000EF00,
    {{0xEF1E, 0xEF2C, 0xEF40, 0xEF50, 0xEF62, 0xEF72, 0xEF84, 0xEF94, 0xEFA6, 0xEFB6, 0xEFC8, 0xEFD8, 0xEFEA,
      0xEFFA, 0xF020, 0xF030},
     {}}};
constexpr Variant kParameterAOrB{{R(5), R(6), R(7), S(0), S(4), S(8), S(12), S(16), S(20), S(24), S(28),
                                  S(32), S(36), S(40), S(44), S(48)},
                                 0x0000F148,
                                 {{0xF172, 0xF180, 0xF194, 0xF1A4, 0xF1B6, 0xF1C6, 0xF1D8, 0xF1E8, 0xF1FA,
                                   0xF20A, 0xF21C, 0xF22C, 0xF240, 0xF262, 0xF276, 0xF288},
                                  {0xF2BE, 0xF2CC, 0xF2E0, 0xF2F0, 0xF302, 0xF312, 0xF324, 0xF334, 0xF346,
                                   0xF356, 0xF368, 0xF378, 0xF38C, 0xF39E, 0xF3B2, 0xF3D2}}};

// The whole body after the prologue; caller_sp is the r15 of entry. Returns
// the plane size exponent.
u32 set_maps(SH2Context& ctx, const Timing& tm, const Variant& v, u32 caller_sp, u32 selector,
             bool keep_in_local) {
    u32* r = ctx.r;
    const u32 entry_regs[4] = {r[4], r[5], r[6], r[7]};
    auto plane = [&](int i) {
        const PlaneSource& p = v.planes[i];
        return p.reg >= 0 ? entry_regs[p.reg - 4] : ld32(caller_sp + p.stack);
    };
    const u32 image = ld32(kCabinetVdp2Image);
    const u32 character_size = ld16(image + vdp2::kChctlb) & 0x0100;
    st16(r[15], ld16(image + vdp2::kPncrRbg0) & 0x8000);
    r[2] = lds16(r[15]);
    const u32 s = plane_size(character_size, r[2]);
    u32 offset_a = plane(0) + kVramOffset;
    if (keep_in_local) st32(r[15], offset_a);
    r[3] = p_cabinet::kit::kShiftRight;
    const u32 map_offset =
        shift_via(ctx, tm, p_cabinet::kit::kShiftRight, offset_a, s + 6, v.offset_return) & 7;
    u32 base;
    if (selector == 0) {
        st16(image + vdp2::kMpofr, (ld16(image + vdp2::kMpofr) & 0xFFF0) | map_offset);
        base = vdp2::kMapA;
    } else if (selector == 1) {
        st16(image + vdp2::kMpofr, (ld16(image + vdp2::kMpofr) & 0xFF0F) | map_offset << 4);
        base = vdp2::kMapB;
    } else {
        r[0] = selector;
        ctx.t = 0;
        return s;
    }
    for (u32 k = 0; k < 8; k++) {
        const u32* ret = v.returns[selector] + 2 * k;
        const u32 second =
            shift_via(ctx, tm, p_cabinet::kit::kShiftRight, plane(int(2 * k + 1)) + kVramOffset, s, ret[0]);
        const u32 high = (second & kMapNumberMask) << 8;
        if (k == 0 && keep_in_local) offset_a = ld32(r[15]);
        const u32 first_offset = k == 0 ? offset_a : plane(int(2 * k)) + kVramOffset;
        const u32 first = shift_via(ctx, tm, p_cabinet::kit::kShiftRight, first_offset, s, ret[1]);
        r[2] = high | (first & kMapNumberMask);
        r[0] = base + 2 * k;
        st16(image + r[0], r[2]);
    }
    return s;
}
} // namespace

void f_0000EE9E(SH2Context& ctx) {
    enter(ctx, r_0000EE9E);
    const Timing tm = firmware_timing(ctx);
    u32* r = ctx.r;
    const u32 caller_sp = r[15];
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    r[15] -= 4;
    const u32 r5 = r[5];
    set_maps(ctx, tm, kParameterA, caller_sp, 0, true);
    r[4] = kMapNumberMask;
    r[5] = r5;
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

void f_0000F0DC(SH2Context& ctx) {
    enter(ctx, r_0000F0DC);
    const Timing tm = firmware_timing(ctx);
    u32* r = ctx.r;
    const u32 caller_sp = r[15];
    push_saved(ctx, 10);
    push(ctx, ctx.pr);
    r[15] -= 4;
    const u32 selector = r[4];
    const u32 s = set_maps(ctx, tm, kParameterAOrB, caller_sp, selector, false);
    if (selector <= 1) r[4] = s;
    r[5] = kMapNumberMask;
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 10);
    rts(ctx);
}

} // namespace p_firmware
