// The boss's turrets: closed on their part until the core issues a fire
// order, they open, fire one object per byte of the order's fire script in
// directions relative to the part's facing, and close again. Vulnerable from
// their first order on; shot down they score, mark their side in the core's
// flags and become the main program's explosion.
#include "recompiled/arcade/arcade_3/arcade_3.h"
#include "recompiled/arcade/arcade_3/arcade_3_memory.h"
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_3 {

// Runs one turret as a chain of phases: 0 sets it up, 1 and 2 wait closed, 3 opens, 4 fires and 5
// closes back to 2. Orders arrive through a word in the core, which the turrets reach by a pointer
// copied from their parent during set-up. Each call picks an ending: drawing alone, a hit test
// followed by drawing, or the explosion. The drawing and the explosion are tail calls whose
// registers are filled last.
Routine r_060E25E8{module, 0x060E25E8, f_060E25E8, 345};

namespace {
namespace turret {
constexpr u32 kKind = 0, kPhase = 2, kParent = 8, kRecord = 16, kPattern = 20, kColour = 24, kSavedColour = 102;
constexpr u32 kVelocity = 64, kSide = 0x70, kCore = 0x84, kHitShape = 0x8E, kHitFlags = 0x90, kCountdown = 0x96,
              kInterval = 0x97, kWeight = 0x9E, kScript = 0xA0;
} // namespace turret
namespace t = turret;

constexpr u32 kParentHeading = 94, kCoreLost = 0x76, kCoreOrder = 0x80;
constexpr u32 kTurretKind = 124, kTurretScore = 50000, kOpenSound = 0x8031;
constexpr u32 kTurretHitPoints = 0x060E59E0;
constexpr u32 kTurretOpening = 0x060E66F4, kTurretClosing = 0x060E670C, kFireScripts = 0x060E8034;
// What is fired for a direction byte above 144, from 112 to 144, and below 112.
constexpr u32 kFiredHigh = 0x060E7FC8, kFiredMiddle = 0x060E7FE8, kFiredLow = 0x060E8008;

enum class End { draw, tail, explode, none };

// The script step returns a negative value when the animation has ended, so false means finished.
bool animate(const Calls& c, u32 s, u32 at) {
    return i32(c.call(p_stv::f_0601417A, at, s + t::kRecord)) >= 0;
}

void set_up(const Calls& c, u32 s, u32 parent) {
    st8(s + t::kKind, kTurretKind);
    c.call(p_stv::f_06027B5C, 0x2E, s, kTurretHitPoints);
    c.call(p_stv::f_06027A44, 0x34, s);
    // Stores the core pointer and clears the hit flags. The fields written after it are the
    // turret's own, and the order matters for any the two share.
    c.call(f_060E210C, 0x3C, s, parent);
    st16(s + t::kPattern, 10);
    st16(s + t::kColour, 0x200);
    st16(s + t::kSavedColour, 0x200);
    st16(s + t::kHitShape, 12);
    st16(s + t::kWeight, 0x1000);
    st8(s + t::kPhase, 1);
}

// A fire order taken in phase 1 or 2; false when there is none.
bool take_order(const Calls& c, u32 s) {
    const u32 order = ld16(ld32(s + t::kCore) + kCoreOrder);
    if (order == 0) return false;
    // Bits 8 to 11 choose the script and the low byte gives both countdown and interval: 0x0310
    // takes script 3 with 16. The word stays in the core until opening ends, so other turrets of
    // that core can take the same order.
    st32(s + t::kScript, ld32(kFireScripts + 4 * ((order >> 8) & 15)));
    st8(s + t::kCountdown, order & 0xFF);
    st8(s + t::kInterval, order & 0xFF);
    c.call(p_stv::f_060141CC, 0xB8, s + t::kRecord, kTurretOpening);
    c.call(p_stv::f_06011B44, 0xC0, kOpenSound);
    st8(s + t::kPhase, 3);
    // Stays set until the closing animation ends in phase 5.
    st8(s + t::kHitFlags, 0x20);
    return true;
}

void fire(const Calls& c, u32 s, u32 parent) {
    if (c.call(p_stv::f_0602824C, 0x104, s) != 0) return;
    const u32 at = ld32(s + t::kScript);
    const u32 b = ld8(at);
    // The limits belong to the middle group: 111 is low, 112 and 144 are middle, 145 is high.
    const u32 list = i32(b) < 112 ? kFiredLow : b <= 144 ? kFiredMiddle : kFiredHigh;
    // Rewrites the shared list in place, so it has to come right before the call that reads it.
    st16(list + 10, b | 0x100);
    c.call5(p_stv::f_0602F07E, 0x13E, s, list, lds16(parent + kParentHeading), 256, 0xFFFF8040);
    st32(s + t::kScript, at + 1);
    // The end is found by looking one byte ahead. A script's first byte is therefore fired without
    // a test for zero.
    if (ld8(at + 1) != 0) return;
    c.call(p_stv::f_060141CC, 0x15A, s + t::kRecord, kTurretClosing);
    st8(s + t::kPhase, 5);
}

End hit_test(const Calls& c, u32 s) {
    if (i32(c.call(p_stv::f_06024826, 0x190, s, kGunHitBlock)) >= 0) return End::draw;
    c.call(p_stv::f_06026F26, 0x19C, s, kTurretScore);
    const u32 core = ld32(s + t::kCore);
    // An odd side sets 8 and an even one 4. The bits are added to the word, so marks already there
    // are kept.
    st16(core + kCoreLost, ld16(core + kCoreLost) | ((ld16(s + t::kSide) & 1) ? 8 : 4));
    st32(s + t::kVelocity, 0);
    st32(s + t::kVelocity + 4, 0);
    st32(s + t::kVelocity + 8, 0);
    c.call(p_stv::f_0602EABA, 0x1D4, s + t::kRecord, kExplosionGroupList, 320, 64);
    return End::explode;
}
} // namespace

void f_060E25E8(SH2Context& ctx) {
    slot_frame(ctx, r_060E25E8, [](const Calls& c, u32 s) {
        const u32 parent = ld32(s + t::kParent);
        if (c.call(p_stv::f_06013B9E, 0x12, s) == 0xFFFFFFFF) {
            st8(s + t::kKind, 0);
            return Tail{};
        }
        // The hit test is the default ending. Only a turret in phase 1 without an order skips it,
        // while phase 2 runs it with or without one.
        End end = End::tail;
        switch (ld8(s + t::kPhase)) {
        case 0:
            set_up(c, s, parent);
            return Tail{};
        case 1:
            if (!take_order(c, s)) end = End::draw;
            break;
        case 2:
            take_order(c, s);
            break;
        case 3:
            if (!animate(c, s, 0xE2)) {
                // The order is cleared only now, after the opening, so the closed phases do not
                // take it up again after this turret has fired.
                st16(ld32(s + t::kCore) + kCoreOrder, 0);
                st8(s + t::kPhase, 4);
            }
            break;
        case 4:
            fire(c, s, parent);
            break;
        case 5:
            if (!animate(c, s, 0x172)) {
                st8(s + t::kHitFlags, 0);
                st8(s + t::kPhase, 2);
            }
            break;
        default:
            break;
        }
        if (end == End::tail) end = hit_test(c, s);
        SH2Context& ctx = c.ctx;
        if (end == End::explode) {
            ctx.r[4] = kExplosionHandler;
            ctx.r[5] = s;
            return Tail{p_stv::f_06005F68};
        }
        ctx.r[4] = parent + t::kRecord;
        ctx.r[5] = s + t::kRecord;
        ctx.r[6] = 0;
        return Tail{p_stv::f_0600ED1C};
    });
}

} // namespace p_arcade_3
