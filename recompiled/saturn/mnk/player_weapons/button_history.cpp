// The title screen's button history: per pad a ring of the held words at each
// frame with a new press, and the test of its newest entries against the
// sequence in the game image (newest press first, ended by a 0 word).
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/player_weapons/player_weapons.h"

namespace p_mnk {

// f_06021E34 empties both rings, f_06021EC8 records a pad's new press and at once has f_06021E66
// compare the ring with the sequence. They share kButtonPositions, which holds for each pad the
// entry to be written next, so the newest press lies one entry before it. The result of f_06021EC8
// is the number of the matching pad, or -1.
Routine r_06021E34{module, 0x06021E34, f_06021E34, 25};
Routine r_06021E66{module, 0x06021E66, f_06021E66, 49};
Routine r_06021EC8{module, 0x06021EC8, f_06021EC8, 67};
Routine r_06021F4E{module, 0x06021F4E, f_06021F4E, 2};

namespace {
u32 ring_entry(u32 pad, u32 i) {
    return kButtonRings + kButtonRingSize * pad + 2 * i;
}
} // namespace

void f_06021E34(SH2Context& ctx) {
    enter(ctx, r_06021E34);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    block(ctx, tm, 4);
    for (u32 pad = 0; pad < 2; pad++) {
        block(ctx, tm, 4);
        st8(kButtonPositions + pad, 0);
        for (u32 i = 0; i < kButtonRingEntries; i++) {
            block(ctx, tm, 5);
            // A 0 entry cannot equal a sequence word, since the comparison ends at a 0 word, so an
            // emptied ring matches nothing until enough presses have been recorded.
            st16(ring_entry(pad, i), 0);
            if (i + 1 < kButtonRingEntries) branch_poll(ctx, tm);
        }
        if (pad == 0) branch_poll(ctx, tm);
    }
    block(ctx, tm, 2);
    rts(ctx);
}

void f_06021E66(SH2Context& ctx) {
    enter(ctx, r_06021E66);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 8);
    const u32 pad = r[4];
    i32 i = i32(ld8(kButtonPositions + pad));
    for (u32 k = 0; k < kButtonSequenceWords; k++) {
        block(ctx, tm, 6);
        // The step back comes before the read because the position names the next free entry. From
        // position 0 it wraps to the ring's last entry.
        if (--i < 0) i = i32(kButtonRingEntries - 1);
        const u32 w = ld16(kButtonSequenceTable + 2 * k);
        if (w == 0) break;
        block(ctx, tm, 7);
        if (ld16(ring_entry(pad, u32(i))) != w) {
            block(ctx, tm, 2);
            r[0] = u32(-1);
            return rts(ctx);
        }
        if (k + 1 < kButtonSequenceWords) branch_poll(ctx, tm);
    }
    // Sixteen matching words without an ending 0 are counted as a match too.
    block(ctx, tm, 2);
    r[0] = 0;
    rts(ctx);
}

void f_06021EC8(SH2Context& ctx) {
    enter(ctx, r_06021EC8);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 8);
    push_saved(ctx, 13);
    push(ctx, ctx.pr);
    r[13] = u32(-1);
    static constexpr u32 kPads[2] = {kPadState, kPadState + kPadStateSize};
    static constexpr u32 kReturns[2] = {0x06021EFA, 0x06021F34};
    for (r[14] = 0; r[14] < 2; r[14]++) {
        block(ctx, tm, 5);
        // Frames without a new press are skipped, so holding or releasing buttons adds no entry,
        // and a match is reported only in the frame of the press that completes it.
        if (ld16(kPads[r[14]] + pad_word::kPressed) == 0) continue;
        block(ctx, tm, 14);
        const u32 at = kButtonPositions + r[14];
        const u32 pos = ld8(at);
        // The whole held word is stored, so a button pressed while another is still down is
        // recorded as the combination.
        st16(ring_entry(r[14], pos), ld16(kPads[r[14]] + pad_word::kHeld));
        st8(at, pos + 1);
        // The wrap must be stored before the call, as f_06021E66 counts back from this position.
        if (ld8(at) >= kButtonRingEntries) st8(at, 0);
        r[4] = r[14];
        branch_poll(ctx, tm);
        call(ctx, f_06021E66, kReturns[r[14]]);
        block(ctx, tm, 3);
        // If both pads match in the same frame, pad 1 replaces pad 0 as the result.
        if (r[0] == 0) r[13] = r[14];
    }
    block(ctx, tm, 5);
    r[0] = r[13];
    ctx.pr = pop(ctx);
    pop_saved(ctx, 13);
    rts(ctx);
}

void f_06021F4E(SH2Context& ctx) {
    enter(ctx, r_06021F4E);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    block(ctx, tm, 2);
    rts(ctx);
}

} // namespace p_mnk
