// Up to four part sprites showing where an object is being accelerated: the
// direction of the velocity change kept in its record picks one of eight
// groups of part numbers by the nearest eighth of a turn, and each part is a
// part_pool record at a fixed offset, size and heading, in one frame of a
// four-frame animation. A change whose components cancel draws nothing.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

Routine r_06030D94{module, 0x06030D94, f_06030D94, 343};

namespace {
constexpr u32 kLocals = 20;
constexpr u32 kEntrySize = 10;
namespace placement {
constexpr u32 kSize = 0;
constexpr u32 kX = 2; // x, y, z whole-unit words
constexpr u32 kHeading = 8;
} // namespace placement
namespace part {
constexpr u32 kPattern = 4;
constexpr u32 kDrawFlags = 6;
constexpr u32 kColour = 8;
constexpr u32 kHeading = 78;
constexpr u32 kSize = 82;
constexpr u32 kDrawing = 92;
} // namespace part
} // namespace

void f_06030D94(SH2Context& ctx) {
    const HandlerCode c(ctx, r_06030D94);
    u32* r = ctx.r;
    c.run(0x00, 0x12, 12);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= kLocals;
    r[14] = r[4]; // the object's record
    r[9] = r[6];  // the placement table
    st32(r[15] + 16, r[5]);
    c.run(0x14, 0x2C, 14);
    r[11] = (lds16(r[7]) + 1) & 3;
    st16(r[7], r[11]);
    const u32 vx = ld32(r[14] + helper_record::kStepX), vy = ld32(r[14] + helper_record::kStepY);
    if (vx + vy != 0) {
        c.run(0x2E, 0x34, 4);
        const u32 a = c.call(f_060355B8, 0x34, vx, vy);
        c.run(0x38, 0x46, 10);
        r[13] = ld32(r[15] + 16) + 4 * (sar(a + 16, 5) & 7); // the group
        for (r[12] = 0; r[12] < 4; r[12]++) {
            if (r[12] > 0) branch_poll(ctx, c.tm);
            c.run(0x48, 0x50, 6);
            const u32 number = ld8(r[13] + r[12]);
            if (number == 0) continue;
            c.run(0x52, 0x5E, 9);
            r[8] = r[9] + kEntrySize * ((number - 1) & 0xFF);
            r[10] = c.call(f_0600DF14, 0x5E);
            c.run(0x62, 0x66, 3);
            if (r[10] == 0) continue;
            c.run(0x68, 0x8C, 14);
            st16(r[10] + part::kPattern, r[11] + kit::kFirstPartPattern);
            st16(r[10] + part::kDrawFlags, kit::kPartDrawFlags);
            st16(r[10] + part::kColour, ld16(r[14] + 8) & 0xF000);
            st32(r[10] + part::kDrawing, kCommonPatternTable);
            st16(r[10] + part::kHeading, ld16(r[8] + placement::kHeading) << 8);
            for (u32 k = 0; k < 3; k++) {
                const u32 at = 0x8E + 0x0C * k;
                c.run(at, at + 0x06, 5);
                const u32 offset = c.call(f_0605B2F4, at + 0x06, lds16(r[8] + placement::kX + 2 * k));
                c.run(at + 0x0A, at + 0x0A, 2);
                st32(r[10] + helper_record::kX + 4 * k, ld32(r[14] + helper_record::kX + 4 * k) + offset);
            }
            c.run(0xB2, 0xBC, 7);
            st16(r[10] + part::kSize, ld16(r[8] + placement::kSize));
            c.call(f_0600F03E, 0xBC, r[10]);
        }
    }
    c.run(0x2A0, 0x2AC, 12);
    r[15] += kLocals;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_mnk
