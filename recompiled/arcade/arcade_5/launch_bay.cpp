// The launch bay: on the launch signal it plays its launch and sends out two
// groups linked to its parent; with no plate left, or on the last plate's -1,
// it breaks up in bursts of fragments and a last group.
#include "recompiled/arcade/arcade_5/arcade_5.h"
#include "recompiled/arcade/arcade_5/arcade_5_memory.h"
#include "recompiled/arcade/arcade_5/object_calls.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_5 {

// Each call looks for the parent and then takes the step for the phase byte: wait for the shared
// launch signal, play the launch script, or break up. A launch leads back to waiting, so the bay
// can launch again, while a break-up ends with the slot freed. The signal is read while waiting
// and cleared as it is taken, so one that arrives during a launch stays until the bay waits again.
Routine r_060E1C7A{module, 0x060E1C7A, f_060E1C7A, 208};

namespace {
namespace f = part;
namespace b = bay;
constexpr u32 kKindBay = 116, kKindBreaking = 0xFF, kWaitPattern = 75, kPlateKind = 113;
constexpr u32 kLaunchFirstSlot = 256, kBreakFirstSlot = 320, kSlots = 64, kDepthBias = 0xFFEC0000;
constexpr u32 kAtParent = 0x0E, kAtDefaults = 0x32, kAtPlates = 0x58, kAtScript = 0x70, kAtBursts = 0x8C;
constexpr u32 kAtStep = 0xB4, kAtListA = 0xCC, kAtListB = 0xEC, kAtDelay = 0x12A, kAtFragment = 0x13E;
constexpr u32 kAtLastGroup = 0x16A;

enum class Tail { none, draw };

struct Bay {
    const ObjectCalls& c;
    u32 obj;

    Tail wait() const {
        const u32 signal = lds8(kLaunchSignal);
        if (signal == 0) return Tail::draw;
        // The signal is read again after the plate search, and its sign decides. Signal 1 with a
        // plate found starts the launch; signal -1, or no plate found, goes on to the break-up
        // below.
        if (c.call(p_stv::f_06013978, kAtPlates, kPlateKind) != 0 && i32(lds8(kLaunchSignal)) >= 0) {
            st8(kLaunchSignal, 0);
            c.call(p_stv::f_060141CC, kAtScript, obj + f::kRecord, kBayLaunchScript);
            st8(obj + f::kPhase, 2);
            return Tail::draw;
        }
        st8(kLaunchSignal, 0);
        // 3 to 10: a random 0x0D leaves 5 under the mask and gives 8.
        st16(obj + b::kBurstsLeft, 3 + (c.random(kAtBursts) & 7));
        st16(obj + b::kBurstDelay, 0);
        // The kind stays nonzero, so the slot is still taken during the break-up although it no
        // longer counts as kind 116.
        st8(obj + f::kKind, kKindBreaking);
        st8(obj + f::kPhase, 3);
        return Tail::draw;
    }
    void linked_group(u32 list, u32 at) const {
        const u32 o = c.call(p_stv::f_0602EBDC, at, obj + f::kRecord, list, kLaunchFirstSlot, kSlots);
        // Without a returned object there is nothing to link. Otherwise that one object gets the
        // bay's own parent and parent kind, not the bay itself.
        if (o == 0) return;
        st32(o + b::kParent, ld32(obj + b::kParent));
        st8(o + b::kParentKind, ld8(obj + b::kParentKind));
    }
    Tail launch() const {
        // A negative step result marks the end of the script; until then the bay is just drawn.
        if (i32(c.call(p_stv::f_0601417A, kAtStep, obj + f::kRecord)) >= 0) return Tail::draw;
        linked_group(kLaunchListA, kAtListA);
        linked_group(kLaunchListB, kAtListB);
        st8(obj + f::kPhase, 1);
        st16(obj + f::kPattern, kWaitPattern);
        // The call that sends out the groups draws nothing; the next one is back in wait() with
        // the waiting pattern.
        return Tail::none;
    }
    Tail break_up() const {
        static constexpr Bursts kBursts{b::kBurstDelay, b::kBurstsLeft, kBreakUpRecord, kBreakFirstSlot, kSlots, false};
        // The counters live in the object at the offsets given in kBursts, so wait() must set both
        // before it selects phase 3.
        if (burst_step(c, obj, kBursts, kAtDelay, kAtFragment) != Burst::last) return Tail::draw;
        c.call(p_stv::f_0602EBDC, kAtLastGroup, obj + f::kRecord, kBreakUpList, kBreakFirstSlot, kSlots);
        st8(obj + f::kKind, 0);
        return Tail::none;
    }
    Tail run() const {
        switch (ld8(obj + f::kPhase)) {
        case 0:
            st8(obj + f::kKind, kKindBay);
            c.call(f_060E08D2, kAtDefaults, obj + f::kRecord);
            st16(obj + f::kPattern, kWaitPattern);
            st8(obj + f::kPhase, 1);
            // Waits in the same call, so a signal that is already set is acted on at once.
            return wait();
        case 1: return wait();
        case 2: return launch();
        case 3: return break_up();
        default: return Tail::draw;
        }
    }
};
} // namespace

void f_060E1C7A(SH2Context& ctx) {
    enter(ctx, r_060E1C7A);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, r_060E1C7A.address};
    save(ctx, {14, 13});
    const u32 obj = ctx.r[14] = ctx.r[4];
    Tail tail = Tail::none;
    if (c.call(p_stv::f_06013AA2, kAtParent, obj) == 0xFFFFFFFF)
        st8(obj + f::kKind, 0);
    else
        tail = Bay{c, obj}.run();
    restore(ctx, {14, 13});
    // The registers are restored first because the drawing routine returns straight to this
    // routine's caller.
    if (tail == Tail::draw) return c.tail_call(p_stv::f_0600E8B8, obj + f::kRecord, kDepthBias);
    rts(ctx);
}
} // namespace p_arcade_5
