// Colour animations of the stage programs: up to eight registered scripts,
// each stepped once a frame by the palette cycle object, whose due frames
// are queued for copying into colour RAM at every target colour. A script
// stays registered until the next palette cycle object's set-up empties the
// table.
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"

namespace p_stv {

// Steps a table of palette animations and takes new ones into it. The object's first phase empties
// the table, so scripts have to be registered after it has run; its second phase steps each entry
// once per call. f_06032BAE walks a zero-ended list of script addresses and hands them to
// f_06032BCC, which claims the first empty entry. An entry holds the script address, a countdown
// and a frame number, while the colours and targets stay with the script.
Routine r_06032AC4{module, 0x06032AC4, f_06032AC4, 98};
Routine r_06032B88{module, 0x06032B88, f_06032B88, 19};
Routine r_06032BAE{module, 0x06032BAE, f_06032BAE, 15};
Routine r_06032BCC{module, 0x06032BCC, f_06032BCC, 36};

namespace {
using namespace enemies_bc;

constexpr u32 kCountdown = 4, kFrame = 5;
constexpr u32 kInitial = 0, kHold = 1, kFrames = 2, kLength = 3, kFrameTable = 4, kTargets = 8;

u32 entry(u32 n) {
    return kPaletteCycleTable + kPaletteCycleEntrySize * n;
}

// One entry's run: a countdown, or its due frame sent to every target.
void step_entry(SH2Context& ctx, const Timing& tm, u32 e) {
    u32* r = ctx.r;
    const u32 script = ld32(e);
    if (script == 0) return;
    const u32 countdown = ld8(e + kCountdown);
    // A hold of 3 puts sends four calls apart: three calls count down to 0 and the fourth sends.
    if (countdown != 0) {
        st8(e + kCountdown, countdown - 1);
        return;
    }
    const u32 f = ld8(e + kFrame);
    const u32 n = ld16(script + kTargets);
    for (u32 t = 0; t < n; t++) {
        if (t) branch_poll(ctx, tm);
        r[4] = ld32(ld32(script + kFrameTable) + 4 * f);
        // Targets are colour numbers at two bytes each, so 16 lies 32 bytes into colour RAM.
        r[5] = kColourRam + 2 * ld16(script + kTargets + 2 + 2 * t);
        r[6] = ld8(script + kLength);
        call_fn(ctx, tm, f_06011714, 0x06032B36);
    }
    st8(e + kCountdown, ld8(script + kHold));
    u32 next = (f + 1) & 0xFF;
    // With 4 frames the order is 0, 1, 2, 3, 0; a frame count of 0 or 1 stays on frame 0.
    if (next >= ld8(script + kFrames)) next = 0;
    st8(e + kFrame, next);
}
} // namespace

void f_06032AC4(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06032AC4);
    u32* r = ctx.r;
    save(ctx, 12);
    const u32 s = r[14] = r[4];
    const u32 phase = ld8(s + slot::kPhase);
    if (phase == 0) {
        r[4] = kPaletteCycleKind;
        // A non-zero answer clears this slot's kind and skips the set-up, which leaves the
        // registered scripts in place.
        if (call_fn(ctx, tm, f_06013978, 0x06032AE2) != 0) {
            st8(s + slot::kKind, 0);
        } else {
            st8(s + slot::kKind, kPaletteCycleKind);
            call_fn(ctx, tm, f_06032B88, 0x06032AF0);
            st8(s + slot::kPhase, 1);
        }
    } else if (phase == 1) {
        for (u32 n = 0; n < kPaletteCycleEntries; n++) {
            if (n) branch_poll(ctx, tm);
            r[13] = entry(n);
            step_entry(ctx, tm, r[13]);
        }
    }
    restore(ctx, 12);
    rts(ctx);
}

void f_06032B88(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06032B88);
    u32* r = ctx.r;
    // Entries are cleared in pairs with one poll between pairs, so the entry count must be even or
    // the last pair would run past the table.
    for (u32 n = 0; n < kPaletteCycleEntries; n += 2) {
        if (n) branch_poll(ctx, tm);
        for (u32 k = n; k < n + 2; k++) {
            st32(entry(k), 0);
            st8(entry(k) + kCountdown, 0);
            st8(entry(k) + kFrame, 0);
        }
    }
    r[0] = 0;
    rts(ctx);
}

void f_06032BAE(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06032BAE);
    u32* r = ctx.r;
    save(ctx, 14);
    r[14] = r[4];
    for (bool first = true;; first = false) {
        if (!first) branch_poll(ctx, tm);
        r[4] = ld32(r[14]);
        if (r[4] == 0) break;
        // A 0 comes back for a script already registered as well as for a full table, and either
        // one ends the list.
        if (call_fn(ctx, tm, f_06032BCC, 0x06032BC0) == 0) break;
        r[14] += 4;
    }
    r[0] = 0;
    restore(ctx, 14);
    rts(ctx);
}

void f_06032BCC(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06032BCC);
    u32* r = ctx.r;
    r[0] = 0;
    for (u32 n = 0; n < kPaletteCycleEntries; n++) {
        if (n) branch_poll(ctx, tm);
        // r0 is still 0 here, the answer for a duplicate. A zero script address matches an empty
        // entry and is turned away the same way.
        if (ld32(entry(n)) == r[4]) return rts(ctx);
    }
    for (u32 n = 0; n < kPaletteCycleEntries; n++) {
        if (n) branch_poll(ctx, tm);
        const u32 e = entry(n);
        if (ld32(e) != 0) continue;
        st32(e, r[4]);
        // The script's own initial countdown delays its first frame; 0 sends it on the next step.
        st8(e + kCountdown, ld8(r[4] + kInitial));
        st8(e + kFrame, 0);
        r[0] = e;
        return rts(ctx);
    }
    rts(ctx);
}

} // namespace p_stv
