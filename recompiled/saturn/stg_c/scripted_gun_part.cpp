// The scripted-direction gun part (kind 124): on its controller's command
// word it opens with a panned sound, becomes a lock-on target and fires one
// shot per byte of the chosen direction script at the command's interval,
// then closes and waits again. Destroyed, it scores, tells its controller
// and turns into an explosion.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_b2/enemies_b2.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/sound_modes/sound_modes.h"
#include "recompiled/saturn/stg_c/stg_c.h"
#include "recompiled/saturn/stg_c/stg_c_memory.h"

namespace p_stg_c {

// Runs one gun part for one frame, as a small state machine whose phase byte, timer and script
// pointer live in the object itself. The part is placed first; then the current phase looks for a
// command, steps an animation or fires. Most paths end in the hit test, which either draws the
// part or replaces it with an explosion. The entry saves two registers on the stack, and each way
// out has to take them off exactly once through leave().
Routine r_060E268C{module, 0x060E268C, f_060E268C, 402};

namespace {
constexpr u32 kKindByte = 124;
constexpr u32 kPattern = 20;
constexpr u32 kHitShape = 142, kWeight = 158;
constexpr u32 kTimer = 150, kReload = 151, kScriptPointer = 160;
constexpr u32 kCommand = 128;
constexpr u32 kOpenSound = 0x8031;
constexpr u32 kScore = 50000;

constexpr u32 kHitPointTable = 0x060E5B20;
constexpr u32 kStartScript = 0x060E6834;
constexpr u32 kEndScript = 0x060E684C;
constexpr u32 kDirectionScripts = 0x060E818C;
// These lists are shared data, not copies per gun: fire() writes the direction into one
// immediately before using it.
constexpr u32 kLowShots = 0x060E8160, kMiddleShots = 0x060E8140, kHighShots = 0x060E8120;
constexpr u32 kHitBlock = 0x060E5C48;
constexpr u32 kExplosionHandler = 0x0602C330;
constexpr u32 kCameraX = 0x060900E0, kCameraZ = 0x060900E8;

// kIdleImmune is entered only from the set-up and differs from kIdle in skipping the hit test.
// After its first command the part returns to kIdle, so from then on it can be hit between
// commands too.
enum Phase : u32 { kSetUp, kIdleImmune, kIdle, kOpening, kFiring, kClosing };

// Where the handler's calls return to, from its entry.
namespace at {
constexpr u32 kPlace = 0x0E, kHitPointsSet = 0x26, kClear = 0x2E, kCommon = 0x36;
constexpr u32 kStart = 0x90, kMagnitude = 0xAA, kDirection = 0xB6, kSound = 0xC6, kStep = 0xE2, kEnd = 0x11C;
constexpr u32 kFireTimer = 0x12A, kShot = 0x17A;
constexpr u32 kHit = 0x1A2, kScoreCall = 0x1B4, kPieces = 0x1F2;
} // namespace at

struct Gun {
    const OverlayCode& c;
    u32 s;

    u32 parent() const { return ld32(s + part::kParent); }
    u32 controller() const { return ld32(s + part::kController); }
    void phase(u32 p) const { st8(s + part::kPhase, p); }
    // Callers read a negative result as the end of the running script; opening and closing both
    // wait for it before they change phase.
    u32 step() const { return c.call(p_mnk::f_0601612A, at::kStep, s + 16); }

    // Pops in the reverse order of the entry's pushes. Afterwards ctx.r[14] holds the caller's
    // value again, so what follows must use s.
    void leave() const {
        SH2Context& ctx = c.ctx;
        ctx.pr = pop(ctx);
        ctx.r[14] = pop(ctx);
    }
    // Leaves by a jump with pr already restored, so the drawing routine returns straight to the
    // handler's caller.
    void draw() const {
        const u32 p = parent();
        leave();
        c.ctx.r[4] = p + 16;
        c.ctx.r[5] = s + 16;
        c.ctx.r[6] = 0;
        branch_poll(c.ctx, c.tm);
        jump(c.ctx, p_mnk::f_0600F0B0);
    }
    // A result of zero or more means the part survives and is drawn. A negative one takes the
    // destruction path, which ends in the explosion jump and never reaches draw().
    void hit_tail() const {
        if (i32(c.call(p_mnk::f_06027A2E, at::kHit, s, kHitBlock)) >= 0) return draw();
        c.call(p_mnk::f_0602A246, at::kScoreCall, s, kScore);
        const u32 flags = controller() + part::kLossFlags;
        // Bit 0 of the part's flags selects which loss is reported: 8 when set, 4 when clear. The
        // OR keeps losses the controller already has on record.
        st16(flags, ld16(flags) | ((ld16(s + part::kFlags) & 1) != 0 ? 8 : 4));
        st32(s + part::kVelocityZ, 0);
        st32(s + part::kVelocityY, 0);
        st32(s + part::kVelocityX, 0);
        c.call(p_mnk::f_06031F9E, at::kPieces, s + 16, kExplosionPieces, 0x140, 64);
        leave();
        c.ctx.r[4] = kExplosionHandler;
        c.ctx.r[5] = s;
        branch_poll(c.ctx, c.tm);
        jump(c.ctx, p_mnk::f_06007EC8);
    }
    void set_up() const {
        st8(s + part::kKind, kKindByte);
        c.call(p_mnk::f_0602AE7C, at::kHitPointsSet, s, kHitPointTable);
        c.call(p_mnk::f_0602AD64, at::kClear, s);
        c.ctx.r[4] = s;
        c.ctx.r[5] = parent();
        branch_poll(c.ctx, c.tm);
        call(c.ctx, f_060E21B0, c.base + at::kCommon);
        st16(s + kPattern, 10);
        st16(s + part::kColour, 0x200);
        st16(s + part::kBaseColour, 0x200);
        st16(s + kHitShape, 12);
        st16(s + kWeight, 0x1000);
        // The set-up frame ends without a draw or a hit test; both wait for a later call.
        phase(kIdleImmune);
        leave();
        rts(c.ctx);
    }
    // A command: its script and interval, the opening with a sound panned
    // by where the part stands from the camera.
    void take(u32 command) const {
        // Bits 8 to 11 choose one of 16 scripts and the low byte is the interval. Command 0x0314
        // takes the pointer 12 bytes into the table and puts 20 in both timer and reload; bits 12
        // to 15 are ignored.
        st32(s + kScriptPointer, ld32(kDirectionScripts + 4 * ((command >> 8) & 15)));
        st8(s + kTimer, command & 0xFF);
        st8(s + kReload, command & 0xFF);
        c.call(p_mnk::f_0601617C, at::kStart, s + 16, kStartScript);
        const u32 dx = ld32(s + part::kX) - ld32(kCameraX);
        const u32 depth = c.call(p_mnk::f_06056D1C, at::kMagnitude, ld32(s + part::kZ) - ld32(kCameraZ));
        const u32 angle = c.call(p_mnk::f_060355B8, at::kDirection, dx, 0 - depth);
        // Adding 64 turns the angle by half of a 128-step circle: 0 becomes 64 and 96 wraps to 32.
        c.call(p_mnk::f_060505D4, at::kSound, kOpenSound, (angle + 64) & 127);
        phase(kOpening);
        st8(s + part::kLockFlags, 32);
        hit_tail();
    }
    void fire() const {
        const u32 b = ld8(ld32(s + kScriptPointer));
        // Direction 111 still uses the low list, 112 to 144 the middle one and 145 the high one.
        // The byte is stored with bit 8 set, so 0x80 goes in as 0x180.
        const u32 list = b < 112 ? kLowShots : b <= 144 ? kMiddleShots : kHighShots;
        st16(list + 10, b | 0x100);
        push(c.ctx, 0xFFFF8040); // 64 slots from the last one down
        c.call(p_mnk::f_06032562, at::kShot, s, list, lds16(parent() + part::kHeading), 0x100);
        c.ctx.r[15] += 4;
        const u32 next = ld32(s + kScriptPointer) + 1;
        st32(s + kScriptPointer, next);
        // Zero ends a script but is looked for only after a shot, so the first byte is fired
        // unchecked. The script 0x60, 0x80, 0 gives a low shot, then a middle one, and closing
        // starts in the same frame as the second.
        if (ld8(next) == 0) {
            c.call(p_mnk::f_0601617C, at::kEnd, s + 16, kEndScript);
            phase(kClosing);
        }
    }
};
} // namespace

void f_060E268C(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E268C);
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    const Gun g{c, ctx.r[14] = ctx.r[4]};
    // This result ends the part before its phase is even read: the kind byte is cleared and
    // nothing is drawn.
    if (c.call(p_mnk::f_06015B4E, at::kPlace, g.s) == 0xFFFFFFFFu) {
        st8(g.s + part::kKind, 0);
        g.leave();
        return rts(ctx);
    }
    const u32 phase = ld8(g.s + part::kPhase);
    switch (phase) {
    case kSetUp:
        return g.set_up();
    case kIdleImmune:
    case kIdle: {
        const u32 command = ld16(g.controller() + kCommand);
        if (command != 0) return g.take(command);
        return phase == kIdle ? g.hit_tail() : g.draw();
    }
    case kOpening:
        if (i32(g.step()) < 0) {
            // Left in place, the command would be taken again on the return to kIdle. Clearing it
            // here also discards one written during the opening, while one written during firing
            // or closing waits for kIdle.
            st16(g.controller() + kCommand, 0);
            g.phase(kFiring);
        }
        return g.hit_tail();
    case kFiring:
        if (c.call(p_mnk::f_0602B56C, at::kFireTimer, g.s) == 0) g.fire();
        return g.hit_tail();
    case kClosing:
        if (i32(g.step()) < 0) {
            // The part stays a lock-on target until the closing script has finished.
            st8(g.s + part::kLockFlags, 0);
            g.phase(kIdle);
        }
        return g.hit_tail();
    default:
        return g.hit_tail();
    }
}

} // namespace p_stg_c
