// Up to four part sprites beside an enemy, chosen by the direction of its
// velocity change: the direction's octant picks a row of four group bytes,
// each naming a placement entry (offset, size, angle) or nothing, and every
// part shown is a part_pool record with one frame of a four-frame animation.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

Routine r_06030AC8{module, 0x06030AC8, f_06030AC8, 352};

namespace {
constexpr u32 kLocals = 20;
constexpr u32 kFrame = 32 + kLocals; // the caller's stack long lies above the frame
constexpr u32 kEntrySize = 10;
namespace placement {
constexpr u32 kSize = 0;
constexpr u32 kX = 2;
constexpr u32 kY = 4;
constexpr u32 kZ = 6;
constexpr u32 kAngleLow = 9;
} // namespace placement
namespace part {
constexpr u32 kPattern = 4;
constexpr u32 kDrawFlags = 6;
constexpr u32 kColour = 8;
constexpr u32 kX = 36;
constexpr u32 kY = 40;
constexpr u32 kZ = 44;
constexpr u32 kAngle = 78;
constexpr u32 kSize = 82;
constexpr u32 kDrawing = 92;
} // namespace part
} // namespace

void f_06030AC8(SH2Context& ctx) {
    const HandlerCode c(ctx, r_06030AC8);
    u32* r = ctx.r;
    c.run(0x00, 0x12, 12);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= kLocals;
    r[14] = r[4]; // the object's record
    r[9] = r[6];  // the placement table
    st32(r[15] + 16, r[6]);
    st32(r[15] + 4, r[7]);
    c.run(0x14, 0x2C, 14);
    r[11] = (ld16(r[7]) + 1) & 3;
    st16(r[7], r[11]);
    const u32 angle = lds16(r[15] + kFrame + 2);
    r[13] = r[5] + 4 * (sar(angle + 0x1000, 13) & 7); // the octant's row
    for (r[12] = 0; r[12] < 4; r[12]++) {
        if (r[12] > 0) branch_poll(ctx, c.tm);
        c.run(0x2E, 0x36, 6);
        const u32 group = ld8(r[13] + r[12]);
        st8(r[15] + 8, r[12]);
        if (group == 0) continue;
        c.run(0x38, 0x4A, 12);
        st8(r[15] + 9, group);
        r[8] = r[9] + kEntrySize * ((group - 1) & 0xFF);
        st32(r[15], r[8]);
        r[10] = c.call(f_0600DF14, 0x4A);
        c.run(0x4E, 0x52, 4);
        if (r[10] == 0) continue;
        c.run(0x54, 0x78, 12);
        st16(r[10] + part::kPattern, 13 + r[11]);
        st16(r[10] + part::kDrawFlags, 0x80);
        st16(r[10] + part::kColour, ld16(r[14] + 8) & 0xF000);
        st32(r[10] + part::kDrawing, kCommonPatternTable);
        st16(r[10] + part::kAngle, ld8(r[8] + placement::kAngleLow) << 8);
        c.run(0x7A, 0x80, 6);
        const u32 dx = c.call(f_0605B2F4, 0x80, lds16(r[8] + placement::kX));
        c.run(0x84, 0x8C, 6);
        st32(r[10] + part::kX, ld32(r[14] + helper_record::kX) + dx);
        const u32 dy = c.call(f_0605B2F4, 0x8C, lds16(r[8] + placement::kY));
        c.run(0x90, 0x98, 6);
        st32(r[10] + part::kY, ld32(r[14] + helper_record::kY) + dy);
        const u32 dz = c.call(f_0605B2F4, 0x98, lds16(r[8] + placement::kZ));
        c.run(0x9C, 0xA8, 8);
        st32(r[10] + part::kZ, ld32(r[14] + helper_record::kZ) + dz);
        st16(r[10] + part::kSize, ld16(r[8] + placement::kSize));
        c.call(f_0600F03E, 0xA8, r[10]);
    }
    c.run(0x2B0, 0x2BE, 14);
    r[0] = 4;
    r[15] += kLocals;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_mnk
