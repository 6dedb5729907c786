// Shared by the objects on the stage 4 boss's parts: the set-up of their
// common drawing, motion and hit fields with the grandparent recorded, and
// the paired shot spawned at the offsets of the rounded aim direction.
#include "recompiled/arcade/arcade_3/arcade_3.h"
#include "recompiled/arcade/arcade_3/arcade_3_memory.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"

namespace p_arcade_3 {

Routine r_060E210C{module, 0x060E210C, f_060E210C, 60};
Routine r_060E2184{module, 0x060E2184, f_060E2184, 58};

namespace {
// The pair's part list (two 16-byte entries, rewritten at each call) and
// the offsets of its two objects by aim direction (32 entries of 4 words).
constexpr u32 kPairList = 0x060E809C, kPairOffsets = 0x060E645C;
constexpr u32 kAimAngle = 0x5C, kHeading = 0x5E;
} // namespace

void f_060E210C(SH2Context& ctx) {
    leaf_frame(ctx, r_060E210C, [&ctx] {
        const u32 s = ctx.r[4], parent = ctx.r[5];
        st16(s + 0x16, 0x00A0);
        st32(s + 0x6C, kStageSprites);
        st16(s + 0x62, 0x0100);
        st16(s + kAimAngle, 0);
        st32(s + 0x48, 0);
        st32(s + 0x44, 0);
        st32(s + 0x40, 0);
        st32(s + 0x84, ld32(parent + 8));
        st8(s + 0x91, 0x84);
        st8(s + 0x90, 0);
    });
}

void f_060E2184(SH2Context& ctx) {
    pr_frame(ctx, r_060E2184, [](const Calls& c) {
        const u32 s = c.ctx.r[4], parent = c.ctx.r[5], word72 = c.ctx.r[6];
        const u32 rounded = (lds16(s + kAimAngle) + 0x400) & 0xFFFFF800;
        const u32 k = (rounded & 0xFFFF) >> 11;
        const u32 offsets = kPairOffsets + 8 * k;
        const u32 d = u32(i32(exts16(rounded) + lds16(parent + kHeading)) >> 8);
        for (u32 n = 0; n < 2; n++) {
            const u32 entry = kPairList + 16 * n;
            st16(entry + 4, ld16(offsets + 4 * n));
            st16(entry + 6, ld16(offsets + 4 * n + 2));
            st16(entry + 10, d);
            st16(entry + 14, word72);
        }
        c.call5(p_stv::f_0602F07E, 0x58, s, kPairList, 0, 256, 0xFFFF8040);
    });
}

} // namespace p_arcade_3
