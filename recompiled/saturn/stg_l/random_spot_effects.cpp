// Two effects that ride on a parent: each shows one of four short animations
// at a random spot of a band round the parent, hides when it has run through,
// waits a random pause and shows up again elsewhere. They differ in their
// graphics, in whether the hidden effect keeps following its parent, and in
// whether the set-up starts a script of its own.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/stg_l/stg_l.h"

namespace p_stg_l {

// Takes one effect slot through a small phase machine, one phase a call. Phase 0 fills the slot,
// phase 1 counts down a pause and then picks a place and a script, and phase 2 steps and draws
// that script until it ends and sends the slot back to phase 1. Both entry points run the same
// body, random_spot, and hand it a constant Effect with the addresses and call offsets that
// differ. What must last between calls, such as phase, pause and offsets, is kept in the slot.
Routine r_060E7C66{module, 0x060E7C66, f_060E7C66, 153};
Routine r_060E7DF8{module, 0x060E7DF8, f_060E7DF8, 158};

namespace {
constexpr u32 kDrawFlags = 22;
constexpr u32 kOffsetX = 76;
constexpr u32 kOffsetY = 80;
constexpr u32 kSecondScale = 98;
constexpr u32 kBaseColour = 102;
constexpr u32 kPatternTableField = 108;
constexpr u32 kPause = 122; // halfword: hidden frames left
constexpr u32 kHitShape = 0x8E;
constexpr u32 kFlash = 0x9A;
constexpr u32 kBonus = 0x9C;
constexpr u32 kScripts = 4;
constexpr u32 kFrame = 4 * kScripts;

// Where each effect's calls stand, by offset from its entry.
struct Sites {
    u32 setup_script; // 0 when the set-up starts none
    u32 hidden_parent, random_x, random_y, random_script, start, showing_parent, step, random_pause, draw;
    u32 setup_last, epilogue;
};

struct Effect {
    const Routine& self;
    u32 pattern_table, colour, scripts, setup_script;
    bool hidden_follows; // the hidden effect is kept on its parent too
    Sites at;
};

const Effect kFirst{r_060E7C66,
                    0x060F61D4,
                    0x0210,
                    0x060F2238,
                    0,
                    false,
                    {0, 0x94, 0xB2, 0xC2, 0xD2, 0xE2, 0xF0, 0x132, 0x13E, 0x152, 0x8C, 0x156}};
const Effect kSecond{r_060E7DF8,
                     0x060F6274,
                     0x0220,
                     0x060F2248,
                     0x060F1B6A,
                     true,
                     {0x92, 0x9E, 0xBC, 0xCC, 0xDC, 0xEC, 0xFA, 0x13C, 0x148, 0x15C, 0x90, 0x160}};

void random_spot(SH2Context& ctx, const Effect& e) {
    const OverlayCode c(ctx, e.self);
    const Sites& at = e.at;
    u32* r = ctx.r;
    // The arguments are the first and last offset of a stretch and its count of two-byte
    // instructions: 0x00 to 0x2E makes 24.
    c.run(0x00, 0x2E, 24);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[12]);
    push(ctx, r[8]);
    push(ctx, ctx.pr);
    r[15] -= kFrame;
    // Phase 1 picks its script from this stack copy, so the 16 bytes must stay reserved until
    // leave gives them back.
    copy_table(r[15], e.scripts, kFrame);
    const u32 slot = r[14] = r[4];
    const u32 frame = r[15];
    // Undoes the entry in reverse: the table goes first, then pr and the registers come off in the
    // opposite order to the pushes. Each path must run it exactly once.
    const auto leave = [&] {
        c.run(at.epilogue, at.epilogue + 12, 7);
        r[15] += kFrame;
        ctx.pr = pop(ctx);
        r[8] = pop(ctx);
        r[12] = pop(ctx);
        r[13] = pop(ctx);
        r[14] = pop(ctx);
        rts(ctx);
    };
    // Adds to the phase byte instead of setting it. A step of u32(-1) wraps in the byte store, so
    // 2 becomes 1.
    const auto next_phase = [&](u32 step) { st8(slot + l_slot::kPhase, ld8(slot + l_slot::kPhase) + step); };
    const auto end = [&] {
        st8(slot + l_slot::kKind, 0);
        leave();
    };
    const u32 phase = ld8(slot + l_slot::kPhase);
    if (phase == 0) {
        c.run(0x30, at.setup_last, (at.setup_last - 0x30) / 2 + 1);
        st16(slot + kDrawFlags, 0x0080);
        st32(slot + kPatternTableField, e.pattern_table);
        st16(slot + l_slot::kPattern, 0);
        st16(slot + kBaseColour, e.colour);
        st16(slot + l_slot::kColour, e.colour);
        st16(slot + kHitShape, 0);
        st8(slot + l_slot::kCredit, 0);
        st8(slot + l_slot::kHitMask, 0);
        st8(slot + kBonus, 0);
        st8(slot + kFlash, 0);
        st16(slot + kSecondScale, 0x0180);
        st8(slot + l_slot::kRecord, 0);
        for (const u32 field :
             {l_slot::kZ, l_slot::kY, l_slot::kX, l_slot::kVelocityZ, l_slot::kVelocityY, l_slot::kVelocityX})
            st32(slot + field, 0);
        st16(slot + l_slot::kHeading, 0);
        // With no pause stored, the first call in phase 1 shows the effect without a wait.
        st16(slot + kPause, 0);
        if (e.setup_script != 0) {
            c.run(at.setup_last + 2, at.setup_script, (at.setup_script - at.setup_last) / 2);
            c.call(p_mnk::f_0601617C, at.setup_script, slot + l_slot::kRecord, e.setup_script);
        }
        next_phase(1);
        return leave();
    }
    if (phase == 1) {
        c.run(at.hidden_parent - 6, at.hidden_parent, 4);
        // A zero result from either call ends the effect, even in the middle of a pause.
        const u32 parent = e.hidden_follows ? c.call(p_mnk::f_06032912, at.hidden_parent, slot)
                                            : c.call(p_mnk::f_060328FC, at.hidden_parent, slot);
        c.run(at.hidden_parent + 4, at.hidden_parent + 14, 6);
        if (parent == 0) return end();
        const u32 pause = ld16(slot + kPause);
        // The pause is lowered before it is tested: 1 drops to 0 and the effect starts in this
        // same call, just as it does for 0, while 5 gives four calls that start nothing.
        if (pause != 0) {
            c.run(at.hidden_parent + 16, at.hidden_parent + 24, 5);
            st16(slot + kPause, pause - 1);
            if (((pause - 1) & 0xFFFF) != 0) return leave();
        }
        c.run(at.random_x - 2, at.random_x, 2);
        const u32 r1 = c.call(p_mnk::f_0605B91E, at.random_x);
        // The stretch begins four bytes on, past the call and its delay slot, so its count is half
        // the gap less one: 0xB2 to 0xC2 gives 7.
        c.run(at.random_x + 4, at.random_y, (at.random_y - at.random_x) / 2 - 1);
        // The offsets are 16.16 numbers. The masked byte gives 0 to 255 whole units, and the
        // constant takes off 128, which leaves -128 to 127.
        st32(slot + kOffsetX, (r1 & 0x00FF0000) + 0xFF800000);
        const u32 r2 = c.call(p_mnk::f_0605B91E, at.random_y);
        c.run(at.random_y + 4, at.random_script, (at.random_script - at.random_y) / 2 - 1);
        // Four random bits less 12 give -12 to 3; 0x00050000 becomes -7.
        st32(slot + kOffsetY, (r2 & 0x000F0000) + 0xFFF40000);
        const u32 r3 = c.call(p_mnk::f_0605B91E, at.random_script);
        c.run(at.random_script + 4, at.start, (at.start - at.random_script) / 2 - 1);
        // Two random bits make an index of 0 to 3, which stays inside the four-entry copy. Drawing
        // begins with the next call, in phase 2.
        c.call(p_mnk::f_0601617C, at.start, slot + l_slot::kRecord, ld32(frame + 4 * (r3 & 3)));
        c.run(at.start + 4, at.start + 8, 3);
        next_phase(1);
        return leave();
    }
    if (phase != 2) return leave();
    c.run(at.showing_parent - 4, at.showing_parent, 3);
    if (c.call(p_mnk::f_06032912, at.showing_parent, slot) == 0) {
        c.run(at.showing_parent + 4, at.showing_parent + 12, 5);
        return end();
    }
    c.run(at.step - 4, at.step, 3);
    const i32 stepped = i32(c.call(p_mnk::f_0601612A, at.step, slot + l_slot::kRecord));
    c.run(at.step + 4, at.step + 6, 2);
    // The test is signed: a negative step result means that the script has run out, and that call
    // draws nothing.
    if (stepped >= 0) {
        c.run(at.draw - 2, at.draw, 2);
        c.call(p_mnk::f_0600F03E, at.draw, slot + l_slot::kRecord);
        return leave();
    }
    c.run(at.random_pause - 2, at.random_pause, 2);
    const u32 pause = c.call(p_mnk::f_0605B91E, at.random_pause);
    c.run(at.random_pause + 4, at.random_pause + 16, 7);
    st16(slot + kPause, pause & 127);
    next_phase(u32(-1));
    leave();
}
} // namespace

void f_060E7C66(SH2Context& ctx) {
    random_spot(ctx, kFirst);
}

void f_060E7DF8(SH2Context& ctx) {
    random_spot(ctx, kSecond);
}

} // namespace p_stg_l
