// Objects thrown out with a random speed, heading and pitch that lose their
// sideways speed and fall toward a plane entry's depth: on a plane of
// surface mode 0 they bounce up to three times (the fourth landing ends
// them), otherwise they sink with half the pull and follow the scroll.
// They spawn children as they go and are drawn in perspective. The
// re-anchoring always uses current_entry_1, also for the object measured
// against current_entry_2, so in its landing frame the shift comes off twice.
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/large_enemies_de/large_enemies_de.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_stv {

// Runs one frame of a thrown object per call, for two handlers that share this code and differ in
// the values of a Kind. A phase above 1 returns at once; phase 0 runs set_up and goes straight on
// into run, so the object already moves in its first frame. run steps the depth relative to the
// plane entry, then common_end turns it into a position, animates and draws. What must last
// between frames sits in the object's slot, while the spawn record at k.fragments is shared by the
// objects of one kind.
Routine r_06042CC0{module, 0x06042CC0, f_06042CC0, 365};
Routine r_060429F4{module, 0x060429F4, f_060429F4, 297};

namespace {
using namespace enemies_f;
namespace f = faller;
constexpr u32 kKind = 0xD0, kDrawFlags = 0x0080, kSize = 4, kPatternBase = 101;
constexpr u32 kPull = 0x3EB8, kSinkingPull = 0x1F5C, kSlowdown = 60, kScrollDivisor = 14;
constexpr i32 kMostBounces = 3;

// entry_pointer is the address of a pointer, not an entry, so entry() follows it afresh on each
// use. variant_field is a slot offset, since the two kinds keep their variant in different words.
struct Kind {
    const Routine& self;
    bool twin;
    u32 entry_pointer, variants, fragments, variant_field;
};

// Lives for one call only. The slot's record starts 16 bytes in, so record field 36 and slot field
// 52 are the same x; check whether a routine wants obj or record().
struct Faller {
    SH2Context& ctx;
    const Timing& tm;
    const Kind& k;
    u32 obj, at;

    u32 entry() const { return ld32(k.entry_pointer); }
    u32 record() const { return obj + f::kRecord; }
    u32 handler_long() const { return k.fragments + fragment_record::kHandler; }
    u32 call(SH2Fn fn, u32 ret) { return enemies_bc::call_fn(ctx, tm, fn, ret); }
    u32 random(u32 ret) { return call(f_06058176, ret); }
    void end() { st8(obj + object::kKind, 0); }

    void set_up() {
        u32* r = ctx.r;
        st8(obj + object::kKind, kKind);
        st16(obj + f::kDrawFlags, kDrawFlags);
        st32(obj + f::kPatternTable, kSpritePatternTable);
        st16(obj + f::kPattern, 1);
        st8(obj + f::kHitClass, 0);
        st8(obj + f::kCredit, 0);
        st8(obj + f::kSize, kSize);
        // Gives 0x200 to 0x5FF; the velocity below is built from this plus 0x100, so 0x300 to
        // 0x6FF.
        st16(obj + f::kSpeed, (random(at + 0x30) & 0x3FF) + 0x200);
        st16(obj + f::kHeading, random(at + 0x3A) & 0xFF00);
        // Gives -63 to 64, stored as a word and read back signed in run.
        st16(obj + f::kPitch, (random(at + 0x44) & 0x7F) - 63);
        r[4] = record();
        call(f_0603162C, at + 0x50);
        r[4] = obj + f::kVelocityX;
        r[5] = ld16(obj + f::kHeading);
        r[6] = lds16(obj + f::kSpeed) + 0x100;
        call(f_060423E0, at + 0x62);
        // common_end takes the entry's shift off the position each frame, so the starting velocity
        // is given that shift on top.
        st32(obj + f::kVelocityX, ld32(obj + f::kVelocityX) + ld32(entry() + entry::kShiftX));
        st32(obj + f::kVelocityY, ld32(obj + f::kVelocityY) + ld32(entry() + entry::kShiftY));
        r[4] = obj;
        r[5] = kSlowdown;
        call(f_06014E84, at + 0x7E);
        st32(obj + slot::kRelativeDepth, ld32(obj + slot::kZ) - ld32(entry() + entry::kDepth));
        if (!k.twin && i32(ld32(obj + slot::kRelativeDepth)) < 0) {
            st16(obj + f::kBaseColour, ld16(obj + f::kBaseColour) + 0x2000);
            st16(obj + f::kColour, ld16(obj + f::kBaseColour));
        }
        r[4] = record();
        call(f_0600BEF8, at + 0x9E);
        // Word 114 is where the twin kind keeps its variant, so only the other kind may use it for
        // this value.
        if (!k.twin) st16(obj + f::kSide, 0x00FF);
        st16(obj + k.variant_field, ld16(k.variants + 2 * (random(at + 0xAC) & 7)));
        // The mask keeps bits 0, 3 and 6, so the rate is one of 0, 1, 8, 9, 64, 65, 72 and 73.
        st16(obj + f::kRate, random(at + 0xB6) & 0x49);
        st16(obj + f::kCounter, k.twin ? 0 : 0xFFFF);
        st16(obj + f::kBounces, 0);
        st16(obj + f::kAnimation, 0);
        st8(obj + f::kPhase, ld8(obj + f::kPhase) + 1);
    }

    void spawn_children(SH2Fn spawner, u32 handler, u32 ret) {
        u32* r = ctx.r;
        // The record is shared and its handler differs by branch, so it must be written before
        // each spawn or the child gets the handler of an earlier one.
        st32(handler_long(), handler);
        r[4] = obj;
        // This spawner takes a speed first, which moves the counter and the record one register up
        // and leaves no room for the side word.
        if (spawner == f_06044F86) {
            r[5] = 0x100;
            r[6] = obj + f::kCounter;
            r[7] = k.fragments;
        } else {
            r[5] = obj + f::kCounter;
            r[6] = k.fragments;
            r[7] = obj + f::kSide;
        }
        call(spawner, ret);
    }

    // The bounce after a landing; false when the object ended.
    void bounce() {
        u32* r = ctx.r;
        const u32 vx = ld32(obj + f::kVelocityX);
        // Takes off a sixteenth, rounded down: -1 becomes 0, but 1 to 15 stay as they are because
        // their shift gives 0.
        st32(obj + f::kVelocityX, vx - u32(i32(vx) >> 4));
        r[1] = ld32(entry() + entry::kShiftY);
        r[0] = 3;
        const u32 third = call(f_06053098, at + 0x1B0);
        st32(obj + f::kVelocityY, ld32(obj + f::kVelocityY) - third);
        const u32 speed = lds16(obj + f::kSpeed);
        // For example 0x500 loses 0x50 and becomes 0x4B0, and the rise asked for below is 0x4B0 <<
        // 10 = 0x12C000.
        st16(obj + f::kSpeed, speed - u32(i32(speed) >> 4));
        // An object with no sideways velocity left gets no new upward speed, yet the landing still
        // counts as a bounce.
        if (ld32(obj + f::kVelocityX) == 0 && ld32(obj + f::kVelocityY) == 0) {
            st32(obj + f::kVelocityZ, 0);
        } else {
            r[4] = lds16(obj + f::kSpeed) << 10;
            st32(obj + f::kVelocityZ, call(f_06040CE2, at + 0x1E0));
        }
        st16(obj + f::kBounces, ld16(obj + f::kBounces) + 1);
    }

    // The run step; returns with the object ended or drawn.
    void run() {
        u32* r = ctx.r;
        r[4] = record();
        call(f_06014FFA, at + 0x110);
        r[4] = record();
        call(f_0601502E, at + 0x118);
        if (ld16(entry() + entry::kSurfaceMode) != 0) {
            // The velocity changes first, so the new pull already acts on this frame's depth.
            st32(obj + f::kVelocityZ, ld32(obj + f::kVelocityZ) - kSinkingPull);
            st32(obj + slot::kRelativeDepth, ld32(obj + slot::kRelativeDepth) + ld32(obj + f::kVelocityZ));
            r[4] = record();
            r[5] = kScrollDivisor;
            call(f_0604A410, at + 0x13C);
            spawn_children(f_0604505A, kit_entry::kSinkingChild, at + 0x150);
        } else if (!k.twin && ld16(obj + f::kVariant) == 0) {
            st32(obj + slot::kRelativeDepth, ld32(obj + slot::kRelativeDepth) + ld32(obj + f::kVelocityZ));
        } else {
            r[4] = obj + f::kVelocityZ;
            r[5] = obj + slot::kRelativeDepth;
            const bool landed = call(f_06040D34, at + 0x170) == 1;
            if (k.twin) {
                if (landed) bounce();
                spawn_children(f_06044F86, kit_entry::kBouncingChild, at + 0x200);
            } else if (landed) {
                // Nothing here restores the ranges, so they stay 0 in the shared record for later
                // spawns too.
                st32(k.fragments + fragment_record::kRangeX, 0);
                st32(k.fragments + fragment_record::kRangeY, 0);
                spawn_children(f_06045506, kit_entry::kLandingChild, at + 0x190);
                const i32 pitch = i32(lds16(obj + f::kPitch));
                // Only pitches -4 to -1 go on to bounce; with any other the object ends here,
                // undrawn, after leaving its landing child.
                if (pitch < -4 || pitch >= 0) {
                    end();
                    return;
                }
                bounce();
                r[4] = obj;
                call(f_060421E6, at + 0x1F0);
            }
        }
        common_end();
    }

    void common_end() {
        u32* r = ctx.r;
        r[4] = obj;
        call(f_06014412, at + 0x210);
        r[4] = obj;
        // Rebuilds z from the relative depth, so it must follow the depth step and precede the
        // plane test below, which reads z.
        call(f_060421E6, at + 0x218);
        r[4] = record();
        if (call(f_0604AEE4, at + 0x220) != 0 || i32(lds16(obj + f::kBounces)) > kMostBounces) {
            end();
            return;
        }
        r[4] = obj + f::kAnimation;
        r[5] = lds16(obj + f::kRate);
        r[6] = 8;
        const u32 frame = call(f_0602E5AE, at + 0x23C);
        const u32 variant = lds16(obj + k.variant_field);
        // Each variant owns eight patterns in a row: variant 1 at frame 3 gives 3 + 8 + 101 = 112.
        st16(obj + f::kPattern, frame + 8 * variant + kPatternBase);
        const bool plane_above = i32(ld32(entry() + entry::kDepth)) > i32(ld32(obj + slot::kZ));
        bool drawn;
        if (k.twin)
            drawn = !plane_above;
        else
            drawn = variant == 0 ? plane_above : variant == 1 ? !plane_above : false;
        // Being on the wrong side of the plane ends the object for good rather than hiding it for
        // a frame. The twin needs the entry's depth at or below its z, variant 0 of the other kind
        // needs it above, variant 1 at or below, and further variants always end.
        if (drawn) {
            r[4] = record();
            call(f_0600DBAE, at + 0x27A);
        } else {
            end();
        }
    }
};

void falling(SH2Context& ctx, const Kind& k) {
    const Timing tm = core_entry(ctx, k.self);
    const u32 obj = ctx.r[4];
    const u32 phase = ld8(obj + f::kPhase);
    // Must come before the save, because returns_idle does its own return and would leave the
    // stack unbalanced.
    if (returns_idle(ctx, phase)) return;
    enemies_bc::save(ctx, 11);
    ctx.r[15] -= 20;
    Faller o{ctx, tm, k, obj, k.self.address};
    if (phase == 0) o.set_up();
    o.run();
    // The 20 bytes must be given back before restore, which reads the saved registers from the
    // stack.
    ctx.r[15] += 20;
    enemies_bc::restore(ctx, 11);
    rts(ctx);
}
} // namespace

void f_06042CC0(SH2Context& ctx) {
    static const Kind kind{r_06042CC0, false, kSecondFrameEntry, kFallerVariants, kFallerFragments, faller::kVariant};
    falling(ctx, kind);
}

void f_060429F4(SH2Context& ctx) {
    static const Kind kind{r_060429F4,         true, kLinkedEntryPointer, kTwinFallerVariants,
                           kTwinFallerFragments, faller::kTwinVariant};
    falling(ctx, kind);
}

} // namespace p_stv
