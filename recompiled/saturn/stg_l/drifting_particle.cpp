// A short-lived particle that flies straight along the heading its spawner
// gave it, at a random speed and with one of four random patterns, and ends
// after a random life of 10 to 25 frames.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_l/stg_l.h"

namespace p_stg_l {

Routine r_060E84BC{module, 0x060E84BC, f_060E84BC, 66};

namespace {
constexpr u32 kKind = 4;
constexpr u32 kLife = 122; // signed halfword: frames left
constexpr u32 kPatternTableField = 108;
constexpr u32 kGraphicsTable = 0x06078F28;
constexpr u32 kBaseSpeed = 0x0200;
constexpr u32 kColourWord = 0x0200;
constexpr u32 kShortestLife = 10;
} // namespace

void f_060E84BC(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E84BC);
    u32* r = ctx.r;
    c.run(0x00, 0x0A, 6);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    const u32 slot = r[14] = r[4];
    const auto restore = [&] {
        ctx.pr = pop(ctx);
        r[14] = pop(ctx);
    };
    if (ld8(slot + l_slot::kPhase) == 0) {
        c.run(0x0C, 0x14, 5);
        st8(slot + l_slot::kKind, kKind);
        st32(slot + kPatternTableField, kGraphicsTable);
        const u32 random = c.call(p_mnk::f_0605B91E, 0x14);
        c.run(0x18, 0x3C, 19);
        // The pattern takes the same two low bits as the speed's step.
        st16(slot + l_slot::kSpeed, kBaseSpeed + 4 * (random & 0xFF));
        st16(slot + l_slot::kPattern, (random & 3) + 1);
        st16(slot + l_slot::kColour, kColourWord);
        st16(slot + kLife, ((random >> 16) & 15) + kShortestLife);
        c.call(p_mnk::f_06034D68, 0x3C, slot + l_slot::kRecord);
        c.run(0x40, 0x4A, 6);
        st8(slot + l_slot::kPhase, ld8(slot + l_slot::kPhase) + 1);
        restore();
        return rts(ctx);
    }
    c.run(0x4C, 0x54, 5);
    const i32 life = i32(lds16(slot + kLife));
    st16(slot + kLife, u32(life) - 1);
    if (life <= 0) {
        c.run(0x66, 0x6E, 5);
        st8(slot + l_slot::kKind, 0);
        restore();
        return rts(ctx);
    }
    c.run(0x56, 0x58, 2);
    c.call(p_mnk::f_060163C2, 0x58, slot);
    c.run(0x5C, 0x64, 5);
    r[4] = slot + l_slot::kRecord;
    restore();
    jump(ctx, p_mnk::f_0600E6E6);
}

} // namespace p_stg_l
