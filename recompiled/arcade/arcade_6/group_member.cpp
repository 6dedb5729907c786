// A member of an emplacement group on the structure of linked entry 4. It
// waits shielded while its group holds; at an attack order it runs its firing
// script, spawning its parts at each fire event, and its closing script, and
// can be damaged meanwhile. Damage or a destroy order during the cycle turns
// it into the growing explosion; a destroy order while it waits removes it.
#include "recompiled/arcade/arcade_6/arcade_6.h"
#include "recompiled/arcade/arcade_6/arcade_6_memory.h"
#include "recompiled/arcade/arcade_6/object_calls.h"
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_6 {

Routine r_060E25B8{module, 0x060E25B8, f_060E25B8, 321};

namespace {
namespace f = member;
using p_stv::kEnemiesAppeared;
using p_stv::kEnemiesDestroyed;
constexpr u32 kMemberHitPoints = 0x060EC9EC, kMemberHitBlock = 0x060ECACC;
constexpr u32 kMemberFiringScript = 0x060EF60A, kMemberClosingScript = 0x060EF646, kMemberParts = 0x060ED1B4;
constexpr u32 kKindMember = 0x7B, kEntryId = 4, kLockOn = 0x20, kScore = 10000, kMemberSize = 0x30;
constexpr u32 kPartFirstSlot = 0x100, kPartSlots = 0x40, kDrawBias = 0xFFF60000, kFinalScale = 0x300;
// The first two are results of step(), the third is a value of order(). A step result of 3 is
// therefore no special event and takes the last branch in fire().
constexpr u32 kFireEvent = 1, kSecondEvent = 2, kLeaveOrder = 3;

// What ends a frame: the draw as the routine's tail, or a plain return.
enum class End { draw, none };

// run() picks the work by phase: 0 sets up and goes on to wait in the same frame, 1 waits, 2 and 3
// fire, 4 closes and leads back to 1. Most paths finish through shielded() or vulnerable(), which
// settle whether a hit counts this frame, and End tells f_060E25B8 whether to draw.
struct Member {
    SH2Context& ctx;
    const ObjectCalls& c;
    u32 obj;

    u32 rec() const { return obj + f::kRecord; }
    // The byte is sign-extended, so 0xFF arrives as 0xFFFFFFFF: wait() compares unsigned, finds it
    // above 3 and frees the slot, while vulnerable() sees a negative number and calls destroy(). A
    // byte of 5 also frees a waiting member but is ignored during the cycle.
    u32 order() const { return lds8(kGroupCommand + lds16(obj + f::kGroup)); }
    void firing_script(u32 at) const { c.call(p_stv::f_060141CC, at, rec(), kMemberFiringScript); }
    u32 step(u32 at) const { return c.call(p_stv::f_0601417A, at, rec()); }

    void set_up() const {
        st8(obj + f::kKind, kKindMember);
        c.prepare_record(rec(), 0x1E);
        c.call(p_stv::f_06027B5C, 0x28, obj, kMemberHitPoints);
        c.call(p_stv::f_060136A4, 0x32, obj, kEntryId);
        st32(kEnemiesAppeared, ld32(kEnemiesAppeared) + 1);
        st8(obj + f::kHitMask, 2);
        st16(obj + f::kHitShape, 1);
        st8(obj + f::kHitFlags, 0);
        st8(obj + f::kSize, kMemberSize);
        firing_script(0x5C);
        step(0x64);
        st8(obj + f::kPhase, 1);
    }
    // Makes another hit call than vulnerable() and ignores its result, so a waiting member cannot
    // reach destroy().
    End shielded() const {
        c.call(p_stv::f_06024998, 0x22A, obj, kMemberHitBlock);
        c.call(p_stv::f_0601378C, 0x232, obj);
        return End::draw;
    }
    End destroy() const {
        st32(kEnemiesDestroyed, ld32(kEnemiesDestroyed) + 1);
        // Points need hit points of exactly 0. A member blown up by an order with points left
        // counts as destroyed but scores nothing.
        if (ld16(obj + f::kHitPoints) == 0) c.call(p_stv::f_06026F26, 0x1D2, obj, kScore);
        c.call(p_stv::f_06005F68, 0x1DC, kGrowingExplosionHandler, obj);
        st8(obj + f::kPhase, 0);
        // The explosion now owns the slot, and the group field carries its scale. order() must not
        // be used after this, as it would take 0x300 for a group number.
        st16(obj + f::kGroup, kFinalScale);
        st16(obj + f::kFireMarker, 0);
        st16(obj + f::kExplodeNow, 1);
        return End::none;
    }
    End vulnerable() const {
        c.call(p_stv::f_0601378C, 0x190, obj);
        if (i32(c.call(p_stv::f_06024826, 0x19A, obj, kMemberHitBlock)) < 0) return destroy();
        const u32 g = order();
        if (i32(g) < 0) return destroy();
        // The call is made only under order 3. Clearing the kind frees the slot, yet this last
        // frame is still drawn.
        if (g == kLeaveOrder && c.call(p_stv::f_06014634, 0x1B6, obj) == 0xFFFFFFFF) st8(obj + f::kKind, 0);
        return End::draw;
    }
    End wait() const {
        const u32 g = order();
        if (g == 0) return shielded();
        // Orders 1, 2 and 3 all start the cycle; order 3 acts as a leave order only once
        // vulnerable() reads it.
        if (g > kLeaveOrder) {
            st8(obj + f::kKind, 0);
            return End::none;
        }
        firing_script(0x94);
        st8(obj + f::kAnimTimer, c.unsigned_remainder(c.random(0x9C), 30, 0xA4));
        st8(obj + f::kPhase, 2);
        // Damage still does not count in this frame, which ends in shielded(); it does from the
        // next one, when fire() ends in vulnerable().
        st8(obj + f::kHitFlags, kLockOn);
        return shielded();
    }
    // The script drives the cycle through its step result: 0 changes nothing, 1 spawns the parts,
    // 2 moves to phase 3, which is handled like phase 2, and anything else, negative values
    // included, starts the closing script. The phase is written before vulnerable() so that
    // destroy() can still replace it.
    End fire() const {
        const u32 r = step(0xD0);
        if (r == kFireEvent) {
            c.call5(p_stv::f_0602F07E, 0xF2, obj, kMemberParts, 0, kPartFirstSlot, kPartSlots);
            st16(obj + f::kFireMarker, 0);
        } else if (r == kSecondEvent) {
            st8(obj + f::kPhase, 3);
            st16(obj + f::kFireMarker, 0xFFFF);
        } else if (r != 0) {
            c.call(p_stv::f_060141CC, 0x120, rec(), kMemberClosingScript);
            st8(obj + f::kPhase, 4);
        }
        return vulnerable();
    }
    End close() const {
        // A negative step result marks the end of the closing script; until then the member stays
        // open to damage.
        if (i32(step(0x138)) >= 0) return vulnerable();
        firing_script(0x148);
        st8(obj + f::kAnimTimer, c.unsigned_remainder(c.random(0x150), 3, 0x158));
        st8(obj + f::kPhase, 2);
        st16(obj + f::kColour, ld16(obj + f::kSavedColour));
        st8(obj + f::kPhase, 1);
        return shielded();
    }
    End run() const {
        switch (ld8(obj + f::kPhase)) {
        case 0:
            set_up();
            return wait();
        case 1:
            return wait();
        case 2:
        case 3:
            return fire();
        case 4:
            return close();
        default:
            return vulnerable();
        }
    }
};

} // namespace

void f_060E25B8(SH2Context& ctx) {
    enter(ctx, r_060E25B8);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, r_060E25B8.address};
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    const u32 obj = ctx.r[14] = ctx.r[4];
    const End end = Member{ctx, c, obj}.run();
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    // The saved registers are already back, so the draw routine returns straight to this routine's
    // caller. Without a draw the plain return is needed instead.
    if (end == End::draw) return c.tail_call(p_stv::f_0600E8B8, obj + f::kRecord, kDrawBias);
    rts(ctx);
}

} // namespace p_arcade_6
