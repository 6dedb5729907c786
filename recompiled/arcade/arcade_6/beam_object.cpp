// The beam object: placed once, it announces itself thin with a blinking
// marker, opens along its scale script, sweeps a hit test while its timer
// runs, closes along a second script and frees its slot.
#include "recompiled/arcade/arcade_6/arcade_6.h"
#include "recompiled/arcade/arcade_6/arcade_6_memory.h"
#include "recompiled/arcade/arcade_6/object_calls.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/menu_screens/menu_screens_memory.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_6 {

Routine r_060EBD52{module, 0x060EBD52, f_060EBD52, 656};

namespace {
namespace f = beam;
using p_stv::kLanguageWord;
constexpr u32 kFrameBytes = 48, kHitBoxCopy = 0, kColourCopy = 24; // colour words 8-11, 4-7, 0-3 upward
constexpr u32 kKindBeam = 125, kBeamFlags = 0x1080, kBeamSize = 8, kHalfTurn = 0x8000;
constexpr u32 kNear = 0x00300000, kFarther = 0x00100000, kFartherMask = 0x000FFFFF, kScaleLimit = 256;
constexpr u32 kBeamSpeed = 0x5000, kBeamStrength = 80, kOpeningLength = 0x480, kOpeningWidth = 3;
constexpr u32 kAnnounceFrames = 50, kBeamSound = 0x802D, kMarkerRange = 0x00080000;
constexpr u32 kMarkerFlags = 0x80, kMarkerColour = 0xE0, kMarkerDetail = 0x1FF, kMarkerScreenY = 0xFFBF;
constexpr u32 kActiveScale = 0x180, kActiveMask = 0x77, kSweepPoints = 0x800A, kSweepMargin = 0x00500000;
constexpr u32 kFirstSegmentPattern = 0x263;

struct Beam {
    SH2Context& ctx;
    const ObjectCalls& c;
    u32 obj, frame;

    u32 marker() const { return ld32(obj + f::kMarker); }
    // The timer is a 16-bit word, so taking one from 0 leaves 0xFFFF. That happens in the closing
    // phase, which starts at 0, and there only the low bits matter, for colour and pattern.
    void decrement_timer() const { st16(obj + f::kTimer, ld16(obj + f::kTimer) - 1); }

    // The placement block is passed by value on the stack below the frame.
    void place_by(u32 block, u32 at) const {
        // The SH-2 is big-endian, so a 16-bit load at a 32-bit coordinate gets its upper half. The
        // halves are written into the shared block itself before it is copied to the stack, and
        // r15 must be raised again by the same amount after the call.
        st16(block + 0, ld16(obj + f::kX));
        st16(block + 4, ld16(obj + f::kZ));
        ctx.r[15] -= kBeamPlacementBytes;
        copy_longs(ctx.r[15], block, kBeamPlacementBytes);
        c.call(p_stv::f_0604AB08, at, obj + f::kX);
        ctx.r[15] += kBeamPlacementBytes;
    }
    void place() const {
        const u32 mode = lds16(obj + f::kPlacement);
        if (mode == 1) {
            const u32 ship = c.call(p_stv::f_06027C96, 0x7A, obj);
            if (ship != 0) {
                const u32 x = ld32(ship + f::kX);
                const u32 mag = i32(x) < 0 ? 0u - x : x;
                // A position nearer the centre than 0x300000 is taken as it is. A farther one is
                // pushed outward, away from zero, by 0x100000 plus a random part of up to 0xFFFFF:
                // x of 0x400000 ends between 0x500000 and 0x5FFFFF, and a negative x mirrors this.
                // If no ship was returned, control drops to the default placement below.
                if (i32(mag) < i32(kNear)) {
                    st32(obj + f::kX, x);
                } else {
                    const u32 r = c.random(0x96) & kFartherMask;
                    st32(obj + f::kX, i32(x) >= 0 ? x + r + kFarther : x - r - kFarther);
                }
                return;
            }
        } else if (mode == 2) {
            // Each pass places the object afresh and computes on its record, then rejects the spot
            // if width or length exceeds 256 or the last routine returns -1. The loop ends only
            // when one placement passes all three tests.
            for (;;) {
                place_by(kBeamPlacementB, 0xE0);
                c.call(p_stv::f_0604B0A2, 0xE8, obj + f::kRecord);
                if (i32(lds16(obj + f::kWidth)) > i32(kScaleLimit)) continue;
                if (i32(lds16(obj + f::kLength)) > i32(kScaleLimit)) continue;
                if (c.call(p_stv::f_0604ADD2, 0x104, obj + f::kRecord) != 0xFFFFFFFF) break;
            }
            return;
        }
        place_by(kBeamPlacementA, 0x130);
    }
    // False when no marker record was free: the slot is freed.
    bool spawn() const {
        if (c.call(p_stv::f_0601562A, 0x50, obj, 1) == 0) {
            st8(obj + f::kKind, 0);
            return false;
        }
        st8(obj + f::kKind, kKindBeam);
        st16(obj + f::kDrawFlags, kBeamFlags);
        st8(obj + f::kHitCredit, 0);
        // The mask stays 0 through the announcement and the opening. It is set when the active
        // phase begins and cleared again when closing is chosen.
        st8(obj + f::kHitMask, 0);
        st8(obj + f::kSize, kBeamSize);
        place();
        c.call(p_stv::f_06027428, 0x13C, obj + f::kRecord, 0);
        st16(obj + f::kSpeed, kBeamSpeed);
        st8(obj + f::kHitStrength, kBeamStrength);
        st16(obj + f::kWord92, kBeamStrength);
        st16(obj + f::kLength, kOpeningLength);
        st16(obj + f::kWidth, kOpeningWidth);
        st16(obj + f::kTimer, kAnnounceFrames);
        // The handle left in the slot is stopped first, because the next line overwrites it.
        c.call(p_stv::f_0604C4F8, 0x162, lds16(obj + f::kSound));
        st16(obj + f::kSound, c.call(p_stv::f_0604C3DC, 0x16A, kBeamSound));
        st32(obj + f::kScript, kBeamOpening);
        const u32 m = marker();
        st16(m + run_record::kDrawFlags, kMarkerFlags);
        st32(m + 92, ld32(kLanguageWord) != 0 ? kBeamMarkerOtherLanguage : kBeamMarkerFirstLanguage);
        copy_longs(m + 36, obj + f::kX, 12);
        st16(m + run_record::kPattern, 1);
        st16(m + 8, kMarkerColour);
        st8(obj + f::kPhase, 1);
        return true;
    }
    void announce() const {
        decrement_timer();
        // Spawning runs straight on into this method, so the timer goes from 50 to 49 in the first
        // call and reaches 0 in the fiftieth. The new value set here serves both the opening and
        // the sweep, so a longer opening script leaves less time for the sweep.
        if (ld16(obj + f::kTimer) == 0) {
            st16(obj + f::kTimer, c.call(p_stv::f_06027BEC, 0x1C4, 70, 120));
            st8(obj + f::kPhase, 2);
            return;
        }
        u32 z = ld32(obj + f::kZ);
        if (i32(z) < 0) z = 0u - z;
        if (i32(z) >= i32(kMarkerRange)) return;
        const u32 m = marker();
        // The pattern starts at 1, and XOR with 3 swaps 1 and 2. It changes when the timer is a
        // multiple of four: at 48 it becomes 2, at 44 it is 1 again. With z at 0x80000 or more
        // from zero, the return above skips both blink and drawing.
        if ((ld16(obj + f::kTimer) & 3) == 0) st16(m + run_record::kPattern, ld16(m + run_record::kPattern) ^ 3);
        c.call(p_stv::f_0604B0A2, 0x1FA, m);
        st16(m + 84, kMarkerDetail);
        st16(m + 14, kMarkerScreenY);
        c.call(p_stv::f_0604B04C, 0x20E, m);
    }
    // The next pair of the scale script; false at its end. The opening
    // counts its timer down between reading a pair and taking it.
    bool next_scales(bool count_down) const {
        const u32 script = ld32(obj + f::kScript);
        const u32 length = ld16(script);
        if (length == 0) return false;
        // The terminator is not counted here. In that same call the opening phase goes on to
        // active(), which takes its own tick, so the timer still drops by one per call.
        if (count_down) decrement_timer();
        st16(obj + f::kLength, length);
        st16(obj + f::kWidth, ld16(script + 2));
        st32(obj + f::kScript, script + 4);
        return true;
    }
    void active() const {
        if (ld16(obj + f::kTimer) != 0) {
            decrement_timer();
        } else {
            c.call(p_stv::f_0604C4F8, 0x27C, lds16(obj + f::kSound));
            // The hit routine below still runs in this last call, but with the mask already
            // cleared. The first closing pair is read on the next call.
            st8(obj + f::kHitMask, 0);
            st32(obj + f::kScript, kBeamClosing);
            st8(obj + f::kPhase, 4);
        }
        hit();
    }
    void hit() const {
        c.call(p_stv::f_060315C4, 0x2C6, obj + f::kRecord);
        c.call(p_stv::f_060265A0, 0x2D0, obj, frame + kHitBoxCopy);
        c.call5(p_stv::f_06024EA4, 0x2E8, obj, obj + f::kX, obj + f::kVelocity, kSweepPoints, kSweepMargin);
    }
    u32 colour_index() const {
        // The bounds are signed, with upper halves of -1000, -700, -500, -300 and -100, tested
        // from the lowest up so that the first match wins. A z of -512 in its upper half passes
        // the first two tests and gives 2. Results are even because draw() adds the timer's low
        // bit to flicker between two neighbouring colours.
        const i32 z = i32(ld32(obj + f::kZ));
        if (z < i32(0xFC180000)) return 10;
        if (z < i32(0xFD440000)) return 6;
        if (z < i32(0xFE0C0000)) return 2;
        if (z < i32(0xFED40000)) return 8;
        if (z < i32(0xFF9C0000)) return 4;
        return 0;
    }
    // The frame holds colour words 8-11 at +24, 4-7 at +32 and 0-3 at +40.
    u32 colour(u32 i) const { return ld16(frame + kColourCopy + 16 - 8 * (i / 4) + 2 * (i % 4)); }
    void draw() const {
        const u32 timer = ld16(obj + f::kTimer);
        st16(obj + f::kColour, colour(colour_index() + (timer & 1)));
        // As the timer falls, k falls for a negative x and rises otherwise, so the pattern runs in
        // opposite directions on the two sides. Timer 5 then 4 gives 5, 4 on the left and 2, 3 on
        // the right. The mask also keeps 7 - timer in range once it wraps below zero.
        const u32 k = i32(ld32(obj + f::kX)) < 0 ? timer & 7 : (7 - timer) & 7;
        // The pattern goes into the first word of a segment list in shared memory, so it has to be
        // written again before each draw.
        st16(kBeamSegments, kFirstSegmentPattern + k);
        c.call(p_stv::f_06010854, 0x33A, obj + f::kRecord, obj + f::kX, kBeamSegments);
    }
    // False when the closing script has ended and the slot is freed undrawn.
    bool step() const {
        switch (ld8(obj + f::kPhase)) {
        case 0:
            if (!spawn()) {
                hit();
                return true;
            }
            announce();
            return true;
        case 1: announce(); return true;
        case 2:
            if (next_scales(true)) return true;
            st16(obj + f::kLength, kActiveScale);
            st16(obj + f::kWidth, kActiveScale);
            st8(obj + f::kHitMask, kActiveMask);
            st8(obj + f::kPhase, 3);
            // The end of the opening script and the first sweep fall in the same call, so the mask
            // and scales must be set before active() makes its hit test.
            active();
            return true;
        case 3: active(); return true;
        case 4:
            decrement_timer();
            if (next_scales(false)) return true;
            c.call(p_stv::f_06015792, 0x2A8, obj);
            st8(obj + f::kKind, 0);
            return false;
        default: hit(); return true;
        }
    }
};
} // namespace

void f_060EBD52(SH2Context& ctx) {
    saved_frame(ctx, r_060EBD52, kFrameBytes, [&](const ObjectCalls& c, u32 obj, u32 frame) {
        // These copies must be made on each call before step() and draw(), since the frame is the
        // only place hit() finds its box and colour() its words. The three groups of 8 bytes are
        // stored last group lowest, the order colour() undoes.
        copy_longs(frame + kColourCopy + 16, kBeamColours, 8);
        copy_longs(frame + kColourCopy + 8, kBeamColours + 8, 8);
        copy_longs(frame + kColourCopy, kBeamColours + 16, 8);
        copy_longs(frame + kHitBoxCopy, kBeamHitBox, 24);
        st16(obj + f::kAngle, kHalfTurn);
        const Beam b{ctx, c, obj, frame};
        // A false result means the slot was freed during closing, so nothing may be drawn from it.
        if (b.step()) b.draw();
    });
}

} // namespace p_arcade_6
