// A part riding a parent that the stage's large object commands through the
// volley part table: on a command it plays its start animation, fires its
// volleys with a random spread and plays its end animation. Idle before its
// first cycle it takes hits without damage; destroyed it scores and reports
// itself, and destroyed or blown up it throws fragments and a last aimed
// shot before it frees its slot.
#include "recompiled/arcade/arcade_5/arcade_5.h"
#include "recompiled/arcade/arcade_5/arcade_5_memory.h"
#include "recompiled/arcade/arcade_5/object_calls.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/display_text_memory.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_5 {

// Runs a part that obeys a two-byte signal entry chosen by its side: the first byte reports its
// state, the second brings a command. Phases 1 and 5 wait for a command, 2 to 4 play the opening,
// the volleys and the closing, and 6 and 7 blow the part up. Each phase handler returns how the
// frame should finish, and the main routine then does the hit test and drawing. A kill found by
// that test overrides whatever phase the handler has just stored.
Routine r_060E0A7C{module, 0x060E0A7C, f_060E0A7C, 351};

namespace {
constexpr u32 kKind = 0, kPhase = 2, kRecord = 16, kTimer = 18, kPattern = 20, kColour = 24, kBaseColour = 102;
constexpr u32 kSide = 0x70, kDelay = 0x7A, kFragments = 0x7C, kVolleys = 0x7E, kHitShape = 0x8E;
constexpr u32 kLockOn = 0x90, kHitMask = 0x91, kWeight = 0x9E;
constexpr u32 kKindPart = 120, kSetUpPattern = 20, kShape = 6, kMask = 2, kLockOnBit = 0x20, kWeightWord = 0x800;
constexpr u32 kVolleyFirstSlot = 0x100, kSlots = 64;
constexpr u32 kScore = 20000, kDepthOffset = 0xFFEC0000;
constexpr u32 kStateRunning = 1, kStateDestroyed = 0xFF, kBlowUp = 0xFFFFFFFF;

// Ways to finish a frame: hit tests for damage and then draws, draw skips that test, and leave
// returns without drawing.
enum class End { hit, draw, leave };

struct Part {
    SH2Context& ctx;
    const ObjectCalls& c;
    u32 obj, entry;

    void start_script(u32 script, u32 at) const { c.call(p_stv::f_060141CC, at, obj + kRecord, script); }
    bool script_ended(u32 at) const { return i32(c.call(p_stv::f_0601417A, at, obj + kRecord)) < 0; }

    End set_up() const {
        st8(obj + kKind, kKindPart);
        c.call(f_060E08D2, 0x3E, obj + kRecord);
        st16(obj + kPattern, kSetUpPattern);
        c.call(p_stv::f_06027B5C, 0x4C, obj, kVolleyPartHitPoints);
        st16(obj + kHitShape, kShape);
        st8(obj + kHitMask, kMask);
        st8(obj + kLockOn, 0);
        st16(obj + kWeight, kWeightWord);
        st8(obj + kPhase, 1);
        return End::leave;
    }
    End waiting(u32 phase) const {
        // The sign extension matters: a command byte of 0xFF becomes 0xFFFFFFFF and so matches
        // kBlowUp. Commands are read only while waiting, so one given in the middle of a cycle
        // stays pending until phase 5.
        const u32 command = lds8(entry + 1);
        if (command == kBlowUp) {
            // A commanded blow-up goes to the same phase as a kill but adds no score and leaves
            // the state byte alone.
            st8(obj + kPhase, 6);
            return End::draw;
        }
        if (command == 0) {
            if (phase == 5) return End::hit;
            c.call(p_stv::f_06024998, 0x9A, obj, kVolleyPartHitRecord);
            return End::draw;
        }
        start_script(kVolleyStartScript, 0xAC);
        // Written after the script starts because the timer lies inside the record handed to that
        // call; it replaces the first delay with a random 0 to 15.
        st8(obj + kTimer, c.random(0xB2) & 15);
        st8(entry, kStateRunning);
        // Clearing the command marks it as taken; otherwise the part would start the same cycle
        // again on reaching phase 5.
        st8(entry + 1, 0);
        st8(obj + kLockOn, kLockOnBit);
        st8(obj + kPhase, 2);
        return End::hit;
    }
    End opening() const {
        if (script_ended(0xDC)) {
            c.call(p_stv::f_06027B8A, 0xE6, obj, kVolleyPartIntervals);
            // The count must be at least 1, since it is lowered before it is tested and 0 would
            // wrap to 65535.
            st16(obj + kVolleys, ld16(p_arcade_5::progress_row(kVolleysPerCycle, 5, 2)));
            st8(obj + kPhase, 3);
        }
        return End::hit;
    }
    End volleys() const {
        if (c.call(p_stv::f_0602824C, 0x112, obj) != 0) return End::hit;
        push(ctx, kSlots);
        // The mask leaves 32 values from 0 to 0x1F00 in steps of 0x100, and the subtraction
        // centres them, giving -0xF80 to 0xF80.
        const u32 spread = (c.random(0x11C) & 0x1F00) - 0xF80;
        c.call(p_stv::f_0602ECDE, 0x12E, obj + kRecord, kVolleyPartSpread, spread, kVolleyFirstSlot);
        ctx.r[15] += 4;
        st16(obj + kVolleys, ld16(obj + kVolleys) - 1);
        if (ld16(obj + kVolleys) == 0) {
            start_script(kVolleyEndScript, 0x146);
            st8(obj + kLockOn, 0);
            st8(obj + kPhase, 4);
        }
        return End::hit;
    }
    End closing() const {
        if (script_ended(0x166)) {
            // Reports idle again, but phase 5 differs from phase 1 in that the part now takes
            // damage while it waits.
            st8(entry, 0);
            st16(obj + kColour, ld16(obj + kBaseColour));
            st8(obj + kPhase, 5);
        }
        return End::hit;
    }
    End blow_up() const {
        // A false result means the blow-up is still going on, so the part keeps being drawn; the
        // slot is freed only on true.
        if (!blow_up_step(c, obj, {kBossPartFragment, kBossPartFinalGroup, 0x1C6, 0x1D4, 0x1F8})) return End::draw;
        st8(obj + kKind, 0);
        return End::leave;
    }
    End step(u32 phase) const {
        switch (phase) {
        case 0: return set_up();
        case 1:
        case 5: return waiting(phase);
        case 2: return opening();
        case 3: return volleys();
        case 4: return closing();
        case 6:
            // The phase moves on first so that the delay and the fragment count, 3 to 6, are set
            // just once; the first blow-up step then follows in this same frame.
            st8(obj + kPhase, 7);
            st16(obj + kDelay, 1);
            st16(obj + kFragments, 3 + (c.random(0x1AA) & 3));
            [[fallthrough]];
        case 7: return blow_up();
        default: return End::hit;
        }
    }
    void hit() const {
        // A negative result means destroyed. The part is still drawn this frame and starts to blow
        // up on the next one.
        if (i32(c.call(p_stv::f_06024826, 0x21E, obj, kVolleyPartHitRecord)) >= 0) return;
        c.call(p_stv::f_06026F26, 0x22A, obj, kScore);
        st8(entry, kStateDestroyed);
        st8(obj + kPhase, 6);
    }
};
} // namespace

void f_060E0A7C(SH2Context& ctx) {
    enter(ctx, r_060E0A7C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, r_060E0A7C.address};
    save(ctx, {14, 13, 12, 11, 10, 9, 8});
    const u32 obj = ctx.r[14] = ctx.r[4];
    End end = End::leave;
    if (c.call(p_stv::f_06013AA2, 0x16, obj) == 0xFFFFFFFF) {
        st8(obj + kKind, 0);
    } else {
        const Part part{ctx, c, obj, ctx.r[13] = kPartSignalsD + 2 * (ld16(obj + kSide) & 1)};
        end = part.step(ld8(obj + kPhase));
        if (end == End::hit) {
            part.hit();
            end = End::draw;
        }
    }
    restore(ctx, {14, 13, 12, 11, 10, 9, 8});
    if (end == End::leave) return rts(ctx);
    // Set after the registers are restored, because f_0600E8B8 is entered by a jump and returns
    // straight to this routine's caller.
    ctx.r[4] = obj + kRecord;
    ctx.r[5] = kDepthOffset;
    jump(ctx, p_stv::f_0600E8B8);
}
} // namespace p_arcade_5
