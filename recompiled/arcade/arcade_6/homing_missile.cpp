// The homing missile: it slows while it steers round the nearest player, at
// its slowest speeds up homing straight at that player for a while, and past
// its top speed flies straight until it leaves the screen; a negative spawn
// word sends it straight from the start. Any touch shrinks it away.
#include "recompiled/arcade/arcade_6/arcade_6.h"
#include "recompiled/arcade/arcade_6/arcade_6_memory.h"
#include "recompiled/arcade/arcade_6/object_calls.h"
#include "recompiled/arcade/stv/display_text/display_text_memory.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "recompiled/arcade/stv/stage_background/stage_background.h"

namespace p_arcade_6 {

// Runs one missile object for each call, as a state machine on its phase byte: phase 0 fills the
// slot, 1 to 4 fly it, and 5 shrinks it until the kind byte is cleared. The phases share words in
// the object itself, such as the player's distance and direction, the heading, the speed and its
// limits, so the state between calls lives in guest memory. When phase_work returns true,
// f_060E5F4E runs the common calls, tests for a touch and ends in a tail call with the record;
// when it returns false, those steps are skipped.
Routine r_060E5F4E{module, 0x060E5F4E, f_060E5F4E, 401};

namespace {
using p_stv::kGameProgress;
// The distances have room for 16 words before the flight table begins at +0x20. Progress 70, for
// instance, reads distance 70 >> 4 = 4 and flight record 70 >> 5 = 2.
constexpr u32 kOuterDistances = 0x060ECBD8, kFlightTable = 0x060ECBF8, kFlightRecordBytes = 14;
constexpr u32 kMissileScript = 0x060EF93A;
constexpr u32 kKind = 0x00, kPhase = 0x02, kRecord = 0x10, kSize = 0x10, kDrawFlags = 0x16, kColour = 0x18;
constexpr u32 kX = 0x34, kSpeed = 0x58, kHeading = 0x5E, kScale2 = 0x62, kPatternData = 0x6C;
constexpr u32 kSpawnWord = 0x70, kOuter = 0x72, kInner = 0x74, kDistance = 0x76, kTarget = 0x78;
constexpr u32 kSlowing = 0x7A, kSlowest = 0x7C, kSpeeding = 0x7E, kFastest = 0x80, kTurnStep = 0x82;
constexpr u32 kHoming = 0x8C, kHitFlags = 0x90, kHitMask = 0x91, kPower = 0x98;
constexpr u32 kKindMissile = 127, kMissileColour = 400, kHitSize = 3, kShrink = 32, kSmallest = 64;

struct Missile {
    SH2Context& ctx;
    const ObjectCalls& c;
    u32 obj;

    u32 rec() const { return obj + kRecord; }
    void nearest(u32 at) const { c.call(p_stv::f_06027DC8, at, obj + kX, obj + kDistance, obj + kTarget); }
    void turn(u32 at) const {
        c.call(p_stv::f_06028038, at, obj + kHeading, lds16(obj + kTarget), lds16(obj + kTurnStep));
    }
    void velocity(u32 at) const { c.call(p_stv::f_06014498, at, obj, lds16(obj + kHeading)); }
    bool off_screen(u32 at) const { return c.call(p_stv::f_06014634, at, obj) == 0xFFFFFFFF; }
    // Speeds up by the acceleration; past the top speed it flies straight.
    void speed_up() const {
        // The sum is kept in 16 bits and compared signed and strictly: a missile exactly at its
        // top speed gets one more step before phase 3 ends the speed changes.
        st16(obj + kSpeed, ld16(obj + kSpeed) + ld16(obj + kSpeeding));
        if (i32(lds16(obj + kSpeed)) > i32(lds16(obj + kFastest))) st8(obj + kPhase, 3);
    }

    void start() const {
        st8(obj + kKind, kKindMissile);
        st32(obj + kPatternData, kMissilePatternData);
        st16(obj + kColour, kMissileColour);
        st16(obj + kDrawFlags, 0x80);
        st16(obj + kScale2, 0x180);
        c.call(p_stv::f_060141CC, 0x36, rec(), kMissileScript);
        // kSize has the same offset as kRecord, so this is the record's first byte. It is stored
        // after f_060141CC has been given the record; an earlier store could be lost to that call.
        st8(obj + kSize, 24);
        st8(obj + kHitMask, 65);
        st8(obj + kHitFlags, 0);
        st8(obj + kPower, 10);
        const u32 p = ld32(kGameProgress);
        st16(obj + kOuter, ld16(kOuterDistances + 2 * (p >> 4)));
        const u32 r = kFlightTable + kFlightRecordBytes * (p >> 5);
        st16(obj + kSpeed, ld16(r));
        // Words 1 to 5 of the record go to the consecutive fields from kSlowing to kTurnStep, so
        // those offsets must stay 2 bytes apart and in this order. Word 0 is the starting speed
        // and word 6, at byte 12, the homing count.
        for (u32 i = 1; i <= 5; i++)
            st16(obj + kSlowing + 2 * (i - 1), ld16(r + 2 * i));
        st16(obj + kHoming, ld16(r + 12));
        // The sign is tested before the word is reused: if it is not negative, a random 0 or 1
        // replaces it and picks the side for ring_steer.
        if (i32(lds16(obj + kSpawnWord)) < 0) {
            st8(obj + kPhase, 4);
        } else {
            st16(obj + kSpawnWord, c.random(0xA6) & 1);
            st8(obj + kPhase, 1);
        }
    }
    // Adds an offset to the direction of the player that turns the missile aside as it gets near:
    // none from the outer distance on, a half turn (0x8000) at the inner distance or closer. It
    // rewrites kTarget, so it has to run after nearest and before turn.
    void ring_steer() const {
        const i32 d = i16(ld16(obj + kDistance)), outer = i16(ld16(obj + kOuter)),
                  inner = i16(ld16(obj + kInner));
        if (d >= outer) return;
        if (d <= inner) {
            st16(obj + kTarget, ld16(obj + kTarget) + 0x8000);
            return;
        }
        const u32 n = p_stv::stage_background::times_65536(ctx, c.tm, u32(d - inner), true, c.ret(0xEA));
        ctx.r[1] = n;
        ctx.r[0] = u32(inner);
        c.bare(p_stv::f_06053098, 0x108);
        // A result of 0 in r0 gives a half turn, 0x8000 gives 0x4000, and 0x10000 gives no offset.
        // The shift is signed, so a result above 0x10000 swaps the side.
        const u32 v = u32(i32(0x10000 - ctx.r[0]) >> 1);
        const u32 target = ld16(obj + kTarget);
        st16(obj + kTarget, ld16(obj + kSpawnWord) == 0 ? target - v : target + v);
    }
    // True when the call goes on to the common steps.
    bool phase_work() const {
        switch (ld8(obj + kPhase)) {
        case 0:
            start();
            return false;
        case 1:
            nearest(0xCA);
            ring_steer();
            turn(0x136);
            st16(obj + kSpeed, ld16(obj + kSpeed) - ld16(obj + kSlowing));
            if (i32(lds16(obj + kSpeed)) <= i32(lds16(obj + kSlowest))) st8(obj + kPhase, 2);
            velocity(0x15A);
            return true;
        case 2:
            // Once the count is 0, nearest and turn are skipped and the heading stays fixed while
            // the speed still rises.
            if (ld16(obj + kHoming) != 0) {
                nearest(0x172);
                turn(0x17E);
                st16(obj + kHoming, ld16(obj + kHoming) - 1);
            }
            speed_up();
            velocity(0x1B0);
            if (off_screen(0x1B8)) {
                st8(obj + kKind, 0);
                return false;
            }
            return true;
        case 3:
            // Nothing is steered or recomputed here; the missile keeps the velocity it was last
            // given in phase 2 or 4.
            if (off_screen(0x1D0)) {
                st8(obj + kKind, 0);
                return false;
            }
            return true;
        case 4:
            // This phase has no view test, so a missile outside the view is kept until speed_up
            // moves it to phase 3.
            speed_up();
            velocity(0x202);
            return true;
        case 5:
            // From the 0x180 set in start, eleven steps of 32 bring the scale to 32, and the next
            // call clears the kind.
            if (i32(lds16(obj + kScale2)) >= i32(kSmallest)) {
                st16(obj + kScale2, ld16(obj + kScale2) - kShrink);
                return true;
            }
            st8(obj + kKind, 0);
            return false;
        default:
            return true;
        }
    }
};

} // namespace

void f_060E5F4E(SH2Context& ctx) {
    enter(ctx, r_060E5F4E);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, r_060E5F4E.address};
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.r[12]);
    push(ctx, ctx.r[11]);
    push(ctx, ctx.r[8]);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    ctx.r[15] -= 4;
    const u32 obj = ctx.r[14] = ctx.r[4];
    const Missile m{ctx, c, obj};
    bool draw = false;
    if (m.phase_work()) {
        c.call(p_stv::f_0601417A, 0x224, obj + kRecord);
        c.call(p_stv::f_06014412, 0x22C, obj);
        // A touch overrides the phase that phase_work has just chosen, and the shrinking starts on
        // the next call. A touch during phase 5 stores the same phase again and does not restart
        // it.
        if (c.call(p_stv::f_06024D50, 0x236, obj, kHitSize) != 0) st8(obj + kPhase, 5);
        draw = true;
    }
    // The registers come back in the reverse order of the pushes, and before the tail call,
    // because f_0600E352 returns straight to this routine's caller and needs the stack and pr as
    // they were at entry.
    ctx.r[15] += 4;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    ctx.r[8] = pop(ctx);
    ctx.r[11] = pop(ctx);
    ctx.r[12] = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
    if (draw) return c.tail_call(p_stv::f_0600E352, obj + kRecord);
    rts(ctx);
}

} // namespace p_arcade_6
