// Parts placed about an object: a part_pool record or a run of the caller's
// own records set up from part_offset_entry records and handed to the placed
// part queue, and the handlers of part objects that follow a parent as
// lock-on targets and free their slot once the parent is gone.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"

namespace p_mnk {

// Two kinds of work share this code. The placing routines fill a part record through fill_part()
// and pass it to f_0600F0B0 with the parent's record and a combined angle, either for one pool
// record or for a run of records the caller owns. The handlers are one state machine,
// part_handler(), which differs between its two entry points only in the link routine that is
// called each run and reports when the part must end.
Routine r_0602AB8E{module, 0x0602AB8E, f_0602AB8E, 52};
Routine r_0602ABF6{module, 0x0602ABF6, f_0602ABF6, 80};
Routine r_0602AC98{module, 0x0602AC98, f_0602AC98, 51};
Routine r_0602ACFE{module, 0x0602ACFE, f_0602ACFE, 51};

namespace {
// part_offset_entry: x, y, z offsets (16.16) and an angle offset.
constexpr u32 kEntrySize = 16;
constexpr u32 kEntryAngle = 12;
// Part-record fields set here besides what the queue writes.
constexpr u32 kPattern = 0x04, kDrawMode = 0x06, kColour = 0x08, kOffsets = 0x3C, kSize = 0x52;
constexpr u32 kPatterns = 0x5C;
constexpr u32 kNoEndCodes = 0x0080;
constexpr u32 kPoolPartSize = 0x0100; // 1.0
constexpr u32 kRunPartSize = 0x0180;  // 1.5
constexpr u32 kFirstPattern = 13;     // four patterns cycle with the frame counter

// A part object's set-up: a lock-on target with no hits of its own.
constexpr u32 kPartKind = 15;
constexpr u32 kLockOnTarget = 0x20;

// Writes every field that does not depend on the parent; the angle is passed to the queue
// separately. The caller must supply a valid record, since nothing is checked here.
void fill_part(u32 record, u32 entry, u32 size) {
    for (u32 k = 0; k < 3; k++)
        st32(record + kOffsets + 4 * k, ld32(entry + 4 * k));
    st16(record + kDrawMode, kNoEndCodes);
    st32(record + kPatterns, kCommonPatternTable);
    st16(record + kColour, 0);
    st16(record + kSize, size);
    // The low half of the frame counter picks the pattern: a count of 6 gives 6 & 3 = 2, so
    // pattern 15. Parts filled in the same frame therefore show the same pattern.
    st16(record + kPattern, (ld16(kFrameCounter + 2) & 3) + kFirstPattern);
}

void part_handler(SH2Context& ctx, const Routine& self, SH2Fn link) {
    const Timing tm = helper_entry(ctx, self);
    u32* r = ctx.r;
    const u32 at = self.address;
    block(ctx, tm, {at, at + 10, 14});
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    r[14] = r[4];
    auto leave = [&] {
        ctx.pr = pop(ctx);
        pop_saved(ctx, 13);
    };
    r[13] = ld8(r[14] + slot::kPhase);
    // Set-up runs once and then falls through to the phase 1 work, so a new part is already linked
    // and passed on in its first run.
    if (r[13] == 0) {
        block(ctx, tm, {at + 12, at + 48, 56});
        st8(r[14] + slot::kKind, kPartKind);
        st16(r[14] + enemy_slot::kHitSize, 0);
        st8(r[14] + enemy_slot::kPlayerBits, kLockOnTarget);
        st8(r[14] + enemy_slot::kHitClass, 0);
        st8(r[14] + enemy_slot::kMultiplier, 0);
        st32(r[14] + helper_slot::kVelocityZ, 0);
        st32(r[14] + helper_slot::kVelocityY, 0);
        st32(r[14] + helper_slot::kVelocityX, 0);
        r[13] += 1;
        st8(r[14] + slot::kPhase, r[13]);
    }
    // Any phase other than 0 or 1 does nothing and leaves the slot in place.
    if (r[13] != 1) {
        block(ctx, tm, {at + 80, at + 88, 12});
        leave();
        return rts(ctx);
    }
    block(ctx, tm, {at + 50, at + 54, 5});
    r[4] = r[14];
    polled_call(ctx, tm, link, at + 58);
    block(ctx, tm, {at + 58, at + 62, 5});
    // The link routine answers -1 when the part must end. Clearing the kind gives up the slot, and
    // the part is not passed on in that run.
    if (r[0] == 0xFFFFFFFF) {
        block(ctx, tm, {at + 64, at + 68, 6});
        st8(r[14] + slot::kKind, 0);
        block(ctx, tm, {at + 80, at + 88, 12});
        leave();
        return rts(ctx);
    }
    block(ctx, tm, {at + 70, at + 78, 12});
    // r4 has to be set before leave(), which restores the caller's r14.
    r[4] = r[14] + 16;
    leave();
    jump(ctx, f_0600C1F4);
}
} // namespace

void f_0602AB8E(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0602AB8E);
    u32* r = ctx.r;
    block(ctx, tm, {0x0602AB8E, 0x0602AB9C, 18});
    push(ctx, ctx.pr);
    r[15] -= 12;
    st32(r[15] + 8, r[4]);
    st32(r[15] + 4, r[5]);
    st16(r[15], r[6]);
    polled_call(ctx, tm, f_0600DF14, 0x0602ABA0);
    block(ctx, tm, {0x0602ABA0, 0x0602ABA4, 5});
    const u32 part = r[0];
    // When the pool has no record to give, the part is dropped and r0 is still 0 on return.
    if (part == 0) {
        block(ctx, tm, {0x0602ABA6, 0x0602ABAC, 8});
        r[15] += 12;
        ctx.pr = pop(ctx);
        return rts(ctx);
    }
    block(ctx, tm, {0x0602ABAE, 0x0602ABEC, 72});
    const u32 entry = ld32(r[15] + 4);
    fill_part(part, entry, kPoolPartSize);
    // Both angles are sign-extended 16-bit values and their sum may wrap: 0x4000 + 0x8000 gives
    // 0xC000 in the low half.
    r[6] = lds16(entry + kEntryAngle) + lds16(r[15]);
    r[5] = part;
    r[4] = ld32(r[15] + 8) + 16;
    // The frame goes only after the last argument has been read from it, because f_0600F0B0 is
    // entered by a jump and returns to this routine's caller.
    r[15] += 12;
    ctx.pr = pop(ctx);
    jump(ctx, f_0600F0B0);
}

void f_0602ABF6(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0602ABF6);
    u32* r = ctx.r;
    // The fifth argument lies at the caller's stack pointer, so it must be read before the pushes
    // below move r15.
    const u32 count = ld32(r[15]);
    block(ctx, tm, {0x0602ABF6, 0x0602AC10, 26});
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 8;
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    st16(r[15], r[7]);
    r[11] = count;
    // The test is signed, so a count of 0 or less queues nothing; the unsigned loop then sees only
    // positive counts.
    if (i32(r[11]) > 0) {
        for (r[10] = 0; r[10] < r[11]; r[10]++) {
            block(ctx, tm, {0x0602AC12, 0x0602AC62, 80});
            const u32 record = r[13] + kPartRecordSize * r[10];
            // Records and entries advance together: part 2 takes the entry 32 bytes into the list.
            const u32 entry = r[12] + kEntrySize * r[10];
            fill_part(record, entry, kRunPartSize);
            r[4] = r[14] + 16;
            r[5] = record;
            r[6] = lds16(entry + kEntryAngle) + lds16(r[15]);
            polled_call(ctx, tm, f_0600F0B0, 0x0602AC66);
            block(ctx, tm, {0x0602AC66, 0x0602AC6C, 8});
            // Polled only when another pass follows, as for a loop branch that is taken.
            if (r[10] + 1 < r[11]) branch_poll(ctx, tm);
        }
    }
    block(ctx, tm, {0x0602AC6E, 0x0602AC84, 26});
    r[15] += 8;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

void f_0602AC98(SH2Context& ctx) {
    part_handler(ctx, r_0602AC98, f_06015A52);
}
void f_0602ACFE(SH2Context& ctx) {
    part_handler(ctx, r_0602ACFE, f_06015B4E);
}

} // namespace p_mnk
