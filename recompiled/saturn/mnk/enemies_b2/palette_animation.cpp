// Palette animation: records registered in a table of eight step through
// their colour blocks at their own pace, each step queueing one copy per
// colour-RAM target, so colour RAM changes on the vertical-blank path. One
// animator runs among the enemy slots; a second frees itself at once.
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/game_state/game_state_memory.h"

namespace p_mnk {

// Keeps up to eight palette records running at once. Records enter singly through f_06036370 or as
// a zero-ended list through f_06036352, and the slot handler f_06036268 advances the table on each
// call in phase 1. The handler's phase 0 wipes the shared table when it takes the job, so a record
// registered before that is lost. Nothing here removes a single entry; only the wipe does.
Routine r_06036268{module, 0x06036268, f_06036268, 98};
Routine r_0603632C{module, 0x0603632C, f_0603632C, 19};
Routine r_06036352{module, 0x06036352, f_06036352, 15};
Routine r_06036370{module, 0x06036370, f_06036370, 60};

namespace {
constexpr u32 entry_at(u32 i) {
    return kPaletteAnimationTable + i * palette_entry::kSize;
}

// One record's step: a copy of its current frame to every target.
void step(SH2Context& ctx, const Timing& tm, u32 entry) {
    u32* r = ctx.r;
    const u32 record = ld32(entry + palette_entry::kRecord);
    const u32 targets = ld16(record + palette_record::kTargetCount);
    for (u32 i = 0; i < targets; ++i) {
        block(ctx, tm, {0x060362B4, 0x060362D6, 22});
        // Frame pointers take four bytes, so frame 2 is read at offset 8. Targets are colour
        // numbers of two bytes each, so target 0x100 lies 0x200 bytes into colour RAM.
        r[4] = ld32(ld32(record + palette_record::kFrameTable) + 4 * ld8(entry + palette_entry::kFrame));
        r[5] = kColourRam + 2 * ld16(record + palette_record::kTargets + 2 * i);
        r[6] = ld8(record + palette_record::kColourCount);
        polled_call(ctx, tm, f_06011CD0, 0x060362DA);
        if (i + 1 < targets) branch_poll(ctx, tm);
    }
    block(ctx, tm, {0x060362DA, 0x060362FA, 20});
    // The copies above used the old frame number, so frame 0 is the first one shown. A delay of 3
    // takes three calls to count down and the fourth steps again, which makes one step every four
    // calls.
    st8(entry + palette_entry::kCountdown, ld8(record + palette_record::kStepDelay));
    u32 frame = (ld8(entry + palette_entry::kFrame) + 1) & 0xFF;
    // Past the last frame the number returns to 0. With a count of 1 the same frame is queued
    // again at each step.
    if (frame >= ld8(record + palette_record::kFrameCount)) frame = 0;
    st8(entry + palette_entry::kFrame, frame);
}
} // namespace

// Phase 0 claims the job and phase 1 does the work; another phase only restores the registers. The
// first pass over the table comes on the call after the claim.
void f_06036268(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06036268);
    u32* r = ctx.r;
    block(ctx, tm, {0x06036268, 0x06036276, 10});
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    const u32 phase = ld8(r[14] + slot::kPhase);
    if (phase == 0) {
        block(ctx, tm, {0x06036278, 0x0603627C, 4});
        r[4] = kPaletteAnimatorKind;
        polled_call(ctx, tm, f_06015928, 0x06036280);
        block(ctx, tm, {0x06036280, 0x06036284, 4});
        // On a nonzero answer the slot gives itself up before the table is touched, so animations
        // already running are not wiped.
        if (r[0] != 0) {
            block(ctx, tm, {0x06036286, 0x0603628A, 4});
            st8(r[14] + slot::kKind, 0);
        } else {
            block(ctx, tm, {0x0603628C, 0x06036290, 5});
            st8(r[14] + slot::kKind, kPaletteAnimatorKind);
            polled_call(ctx, tm, f_0603632C, 0x06036294);
            block(ctx, tm, {0x06036294, 0x0603629C, 8});
            st8(r[14] + slot::kPhase, ld8(r[14] + slot::kPhase) + 1);
        }
    } else if (phase == 1) {
        for (u32 i = 0; i < kPaletteAnimations; ++i) {
            block(ctx, tm, {0x0603629E, 0x060362A8, 8});
            r[13] = entry_at(i);
            if (ld32(r[13] + palette_entry::kRecord) != 0) {
                const u32 countdown = ld8(r[13] + palette_entry::kCountdown);
                if (countdown != 0) {
                    block(ctx, tm, {0x060362AA, 0x060362B2, 6});
                    st8(r[13] + palette_entry::kCountdown, countdown - 1);
                } else {
                    step(ctx, tm, r[13]);
                }
            }
            if (i + 1 < kPaletteAnimations) branch_poll(ctx, tm);
        }
    }
    block(ctx, tm, {0x06036320, 0x0603632A, 8});
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

// A zero record pointer marks an entry as free, so this empties the table.
void f_0603632C(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_0603632C);
    block(ctx, tm, {0x0603632C, 0x06036334, 5});
    for (u32 i = 0; i < kPaletteAnimations; ++i) {
        block(ctx, tm, {0x06036336, 0x06036344, 14});
        st32(entry_at(i) + palette_entry::kRecord, 0);
        st8(entry_at(i) + palette_entry::kCountdown, 0);
        st8(entry_at(i) + palette_entry::kFrame, 0);
        if (i + 1 < kPaletteAnimations) branch_poll(ctx, tm);
    }
    block(ctx, tm, {0x06036346, 0x06036350, 2});
    rts(ctx);
}

// Takes the list's address in r4. r0 is 0 on return in every case, so it does not tell the caller
// how many records were added.
void f_06036352(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06036352);
    u32* r = ctx.r;
    block(ctx, tm, {0x06036352, 0x06036358, 5});
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    for (;;) {
        block(ctx, tm, {0x0603635A, 0x0603635E, 4});
        r[4] = ld32(r[14]);
        if (r[4] == 0) break;
        polled_call(ctx, tm, f_06036370, 0x06036362);
        block(ctx, tm, {0x06036362, 0x06036366, 4});
        // A 0 means that the record was already registered or the table is full. Either ends the
        // walk, and records further down the list are not tried.
        if (r[0] == 0) break;
        r[14] += 4;
        branch_poll(ctx, tm);
    }
    block(ctx, tm, {0x06036368, 0x0603636E, 5});
    r[0] = 0;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

// Returns the new entry's address in r0, or 0 when nothing was added. The whole table is searched
// for the same record first, because a free entry can lie ahead of the duplicate.
void f_06036370(SH2Context& ctx) {
    const Timing tm = helper_entry(ctx, r_06036370);
    u32* r = ctx.r;
    block(ctx, tm, {0x06036370, 0x06036376, 4});
    for (u32 i = 0; i < kPaletteAnimations; ++i) {
        block(ctx, tm, {0x06036378, 0x06036380, 6});
        if (ld32(entry_at(i) + palette_entry::kRecord) == r[4]) {
            block(ctx, tm, {0x060363E4, 0x060363E6, 3});
            r[0] = 0;
            return rts(ctx);
        }
        if (i + 1 < kPaletteAnimations) branch_poll(ctx, tm);
    }
    for (u32 i = 0; i < kPaletteAnimations; ++i) {
        block(ctx, tm, {0x06036390, 0x06036398, 6});
        r[0] = entry_at(i);
        if (ld32(r[0] + palette_entry::kRecord) == 0) {
            block(ctx, tm, {0x0603639A, 0x060363AA, 10});
            st32(r[0] + palette_entry::kRecord, r[4]);
            // The first wait is separate from the delay between later steps: 2 means two calls of
            // counting and the first copy on the third.
            st8(r[0] + palette_entry::kCountdown, ld8(r[4] + palette_record::kFirstDelay));
            st8(r[0] + palette_entry::kFrame, 0);
            return rts(ctx);
        }
        if (i + 1 < kPaletteAnimations) branch_poll(ctx, tm);
    }
    block(ctx, tm, {0x060363E4, 0x060363E6, 3});
    r[0] = 0;
    rts(ctx);
}

} // namespace p_mnk
