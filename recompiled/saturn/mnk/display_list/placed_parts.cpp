// Parts placed around their parent: the part's x and y offsets turned by the
// parent's heading (24.8 offsets against the signed direction factors, so the
// product lands in 16.16), the z offset added as it stands, and the part
// queued under the routine's draw state. The part is not projected here.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/display_list_memory.h"
#include "recompiled/saturn/mnk/module.h"
#include "runtime/core/frame.h"

namespace p_mnk {

// Places a part record relative to its parent and queues it for drawing. Three of the routines
// turn the part's offsets through place_turned and differ only in draw state, while f_0600F17E
// puts the part right on the parent. All take the parent in r4, the part in r5 and an angle to add
// in r6, and leave the part untouched when the list is full or it has no pattern.
Routine r_0600F0B0{module, 0x0600F0B0, f_0600F0B0, 64};
Routine r_0600F17E{module, 0x0600F17E, f_0600F17E, 30};
Routine r_0600F1F8{module, 0x0600F1F8, f_0600F1F8, 64};
Routine r_0600F304{module, 0x0600F304, f_0600F304, 64};

namespace {

// Rebuilds the part's position from the parent's and the part's stored offsets, which it never
// changes, so repeated calls do not build up drift.
void place_turned(SH2Context& ctx, const Routine& self, u32 draw_state) {
    enter(ctx, self);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    const u32 a = self.address;

    // MACL is kept for the caller across the multiplications.
    block(ctx, tm, {a, a + 18, 17});
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.macl);
    r[15] -= 4;
    r[1] = kDisplayListCount;
    r[0] = ld16(r[1]);
    // T set means skip. The pattern is looked at only when the list has room, and either failure
    // falls through to the shared register restore.
    ctx.t = r[0] >= kDisplayListEntries;
    if (!ctx.t) {
        block(ctx, tm, {a + 20, a + 24, 6});
        r[0] = ld16(r[5] + record::kPattern);
        ctx.t = (r[0] & 0xFFFF) == 0;
    }
    if (!ctx.t) {
        block(ctx, tm, {a + 26, a + 50, 25});
        st8(r[5] + record::kDrawState, draw_state);
        // Only the angle's high byte chooses the direction, giving 256 steps; doubling it makes a
        // byte offset into 16-bit entries. Angle 0x4000 gives 64, then offset 128.
        r[0] = ld16(r[4] + record::kAngleWord) >> 8;
        r[0] <<= 1;
        st32(r[15], r[0]);
        r[14] = lds16(kDirectionXTable + ld32(r[15])); // s
        r[13] = lds16(kDirectionYTable + ld32(r[15])); // c

        block(ctx, tm, {a + 52, a + 80, 29});
        // An offset of 2.0 is 0x00020000 and becomes 0x200; times a factor of 256, which stands
        // for 1.0, it is 0x00020000 again.
        r[2] = u32(i32(ld32(r[5] + record::kOffsetX)) >> 8);
        r[3] = u32(i32(ld32(r[5] + record::kOffsetY)) >> 8);
        ctx.macl = r[13] * r[2];
        r[7] = ctx.macl;
        ctx.macl = r[14] * r[3];
        // x is the parent's x + c * offset x - s * offset y. With s = 256 and c = 0, an offset of
        // (2.0, 0) leaves x at the parent's and moves y by 2.0.
        r[7] = ld32(r[4] + record::kPositionX) + r[7] - ctx.macl;
        st32(r[5] + record::kPositionX, r[7]);

        block(ctx, tm, {a + 82, a + 110, 29});
        r[2] = u32(i32(ld32(r[5] + record::kOffsetX)) >> 8);
        r[3] = u32(i32(ld32(r[5] + record::kOffsetY)) >> 8);
        ctx.macl = r[14] * r[2];
        r[7] = ctx.macl;
        ctx.macl = r[13] * r[3];
        r[7] = ld32(r[4] + record::kPositionY) + r[7] + ctx.macl;
        st32(r[5] + record::kPositionY, r[7]);

        block(ctx, tm, {a + 112, a + 150, 36});
        r[0] = ld32(r[4] + record::kPositionZ) + ld32(r[5] + record::kOffsetZ);
        st32(r[5] + record::kPositionZ, r[0]);
        // The part's angle keeps the parent's full word, low byte included, and the sum wraps at
        // 16 bits: 0xF000 + 0x2000 is stored as 0x1000.
        r[0] = lds16(r[4] + record::kAngleWord) + r[6];
        st16(r[5] + record::kAngleWord, r[0]);
        queue_record(r[5]);
    }
    block(ctx, tm, {a + 152, a + 162, 14});
    r[15] += 4;
    ctx.macl = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace

void f_0600F0B0(SH2Context& ctx) {
    place_turned(ctx, r_0600F0B0, 2);
}
void f_0600F1F8(SH2Context& ctx) {
    place_turned(ctx, r_0600F1F8, 11);
}
void f_0600F304(SH2Context& ctx) {
    place_turned(ctx, r_0600F304, 14);
}

// Ignores the part's offsets and copies the parent's position as it stands; the angle is still the
// parent's plus r6. It saves no registers, so the skip path can return at once.
void f_0600F17E(SH2Context& ctx) {
    enter(ctx, r_0600F17E);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;

    block(ctx, tm, {0x0600F17E, 0x0600F188, 9});
    r[1] = kDisplayListCount;
    r[0] = ld16(r[1]);
    ctx.t = r[0] >= kDisplayListEntries;
    if (!ctx.t) {
        block(ctx, tm, {0x0600F18A, 0x0600F18E, 6});
        r[0] = ld16(r[5] + record::kPattern);
        ctx.t = (r[0] & 0xFFFF) == 0;
    }
    if (ctx.t) {
        block(ctx, tm, {0x0600F1B8, 0x0600F1BA, 3});
        rts(ctx);
        return;
    }
    block(ctx, tm, {0x0600F190, 0x0600F1B6, 40});
    st8(r[5] + record::kDrawState, 2);
    st32(r[5] + record::kPositionX, ld32(r[4] + record::kPositionX));
    st32(r[5] + record::kPositionY, ld32(r[4] + record::kPositionY));
    st32(r[5] + record::kPositionZ, ld32(r[4] + record::kPositionZ));
    r[0] = lds16(r[4] + record::kAngleWord) + r[6];
    st16(r[5] + record::kAngleWord, r[0]);
    queue_record(r[5]);
    rts(ctx);
}

} // namespace p_mnk
