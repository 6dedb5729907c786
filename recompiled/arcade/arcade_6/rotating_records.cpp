// The two rotating records of the stage 6 large enemy: aimed, each turns
// toward the chosen player and fires a volley of three parts when its
// countdown runs out; sweeping, they swing a sixteenth of a turn a call in
// opposite directions and fire one part at each step of their half-turn.
// Either way the record shows the one of 32 patterns its angle points to.
#include "recompiled/arcade/arcade_6/arcade_6.h"
#include "recompiled/arcade/arcade_6/arcade_6_memory.h"
#include "recompiled/arcade/arcade_6/object_calls.h"
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"

namespace p_arcade_6 {

// Each call handles both records in turn, and the parent's mode word picks the method: non-zero
// aims, zero sweeps. The spawn lists are first copied to the stack frame, where the first serves
// the sweep and the three after it the volley. Angle, pattern and countdown live in the parent's
// run, so they carry over from call to call and from one mode to the other. The bare calls take
// their arguments from registers, which must be filled just before each.
Routine r_060EC6E8{module, 0x060EC6E8, f_060EC6E8, 305};

namespace {
namespace f = rotating;
namespace rr = run_record;

constexpr u32 kSpawner = 0x0602EFC0; // kept in r10 as the game does

constexpr u32 kFrameBytes = 108;
// The frame is filled exactly: 12 bytes of working values and four lists of 24 bytes make 108.
constexpr u32 kVolleyCount = 0, kVolleyTag = 4, kVolleyLists = 8, kListsCopy = 12, kListBytes = 24;
constexpr u32 kHoldFire = 0x40;
constexpr u32 kDepthLimit = 0x10000;
constexpr u32 kTurnStep = 0x100, kSweepStep = 0x1000;
constexpr u32 kPartFirstSlot = 0x100, kPartSlots = 64;
constexpr u32 kVolleyParameter = 0x0510, kSweepParameter = 0x8110, kSweepWord = 0x0200;

struct Records {
    SH2Context& ctx;
    const ObjectCalls& c;
    u32 parent, frame;

    u32 record(u32 i) const { return ld32(parent + f::kRun) + rr::kBytes * i; }
    bool held() const {
        const u32 z = ld32(parent + f::kZ);
        const u32 magnitude = i32(z) < 0 ? 0u - z : z;
        // Distance counts on both sides of 0, and exactly 0x10000 still allows fire. Aimed records
        // go on turning while held, but sweeping ones stand still.
        return i32(magnitude) > i32(kDepthLimit) || (ld16(parent + f::kParameter) & kHoldFire) != 0;
    }
    // One part from a list, the slot count as the stacked argument.
    u32 spawn(u32 list, u32 angle, u32 at) const {
        return c.call5(p_stv::f_0602EFC0, at, parent, list, angle, kPartFirstSlot, kPartSlots);
    }

    void aimed(u32 i) {
        ctx.r[4] = record(i);
        c.bare(p_stv::f_0602E6AC, 0x3C);
        const u32 target = ctx.r[0];
        ctx.r[4] = lds16(record(i) + rr::kAngle);
        ctx.r[5] = target;
        ctx.r[6] = kTurnStep;
        c.bare(p_stv::f_0602E8B2, 0x48);
        st16(record(i) + rr::kAngle, ctx.r[0]);
        st16(record(i) + rr::kPattern, rotating_pattern(ld16(record(i) + rr::kAngle)));
        if (held()) return;
        const u32 countdown = ld16(record(i) + rr::kCountdown);
        // A countdown of 0 fires at once and 1 fires as it drops to 0. While held it does not run,
        // because the return above comes first.
        if (countdown != 0) {
            st16(record(i) + rr::kCountdown, countdown - 1);
            if (ld16(record(i) + rr::kCountdown) != 0) return;
        }
        st16(frame + kVolleyCount, 1);
        st16(frame + kVolleyTag, kVolleyParameter + i);
        for (u32 j = 1; j <= 3; j++) {
            if (j > 1) branch_poll(ctx, c.tm);
            // The volley's lists lie at frame offsets 36, 60 and 84, after the sweep's list at 12.
            const u32 list = ld32(frame + kVolleyLists) + kListBytes * (j - 1);
            const u32 made = spawn(list, lds16(record(i) + rr::kAngle), 0xB8);
            if (made != 0) {
                st16(made + part::kParameter, ld16(frame + kVolleyTag));
                // The countdown is reloaded only when a part was made; if all three spawns fail it
                // stays 0 and the next call that is not held tries again.
                st16(record(i) + rr::kCountdown, ld8(parent + f::kInterval));
            }
            st16(frame + kVolleyCount, ld16(frame + kVolleyCount) + 1);
        }
    }

    void sweep(u32 i) {
        if (held()) return;
        ctx.r[0] = lds16(parent + f::kHoldBits);
        ctx.r[1] = i;
        // The hold word and the record's index go in together, and a set bit 0 in the result stops
        // just this record.
        c.bare(p_stv::f_060535B4, 0xF0);
        if ((ctx.r[0] & 1) != 0) return;
        const u32 rec = record(i);
        st16(rec + rr::kAngle, i == 0 ? ld16(rec + rr::kAngle) + kSweepStep : ld16(rec + rr::kAngle) - kSweepStep);
        const u32 a = lds16(record(i) + rr::kAngle);
        // Record 0 may fire from 0x1000 through 0x7000 and at 0x8000, record 1 from 0x8000 through
        // 0xF000 and at 0. For record 0, 0x8000 needs its own test because it is negative as a
        // signed word.
        const bool may = i == 0 ? ((a & 0xFF00) == 0x8000 || i32(a) > 0) : i32(a) <= 0;
        // Sweep steps leave bits 8 to 11 alone, so an angle such as 0x1300 swings on without
        // firing.
        if (may && (a & 0x0F00) == 0) {
            const u32 made = spawn(frame + kListsCopy, a, 0x140);
            if (made != 0) {
                st16(made + part::kParameter, kSweepParameter + i);
                st16(made + part::kWord114, kSweepWord);
            }
        }
        st16(record(i) + rr::kPattern, rotating_pattern(ld16(record(i) + rr::kAngle)));
    }
};
} // namespace

u32 rotating_pattern(u32 angle) {
    const i32 q = (i32(exts16(angle) + 0x400)) >> 8;
    // This divides by 8 toward zero, where a plain shift would round down: angle 0xFB00 gives q =
    // -1 and pattern 1, not 32. Angle 0xF400 gives q = -8, then -1, which the mask turns into 31
    // and pattern 32.
    const i32 eighth = q < 0 ? (q + 7) >> 3 : q >> 3;
    return (u32(eighth) & 31) + 1;
}

void f_060EC6E8(SH2Context& ctx) {
    enter(ctx, r_060EC6E8);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= kFrameBytes;
    const ObjectCalls c{ctx, tm, r_060EC6E8.address};
    // The frame must be reserved before this, since the stack pointer is taken as the frame's
    // address.
    Records rec{ctx, c, r[4], r[15]};
    r[14] = rec.parent;
    r[12] = 0x100;
    r[10] = kSpawner;
    r[8] = 1;
    c.copy_block(kRotatingSpawnListsBytes, rec.frame + kListsCopy, kRotatingSpawnLists, 0x1C);
    st32(rec.frame + kVolleyLists, rec.frame + kListsCopy + kListBytes);
    for (u32 i = 0; i < 2; i++) {
        if (i > 0) branch_poll(ctx, tm);
        r[11] = i;
        r[13] = rr::kBytes * i;
        if (ld16(rec.parent + f::kMode) != 0)
            rec.aimed(i);
        else
            rec.sweep(i);
    }
    r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_arcade_6
