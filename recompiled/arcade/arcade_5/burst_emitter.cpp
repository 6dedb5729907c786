// The burst emitter: on its first run it fires one burst of linked parts (an
// aimed spread, a fixed fan or a ring, by its parameter), then lingers at
// least nine more frames and frees its slot once its hold word is 0.
#include "recompiled/arcade/arcade_5/arcade_5.h"
#include "recompiled/arcade/arcade_5/arcade_5_memory.h"
#include "recompiled/arcade/arcade_5/object_calls.h"
#include "recompiled/arcade/stv/display_text/display_text_memory.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"

namespace p_arcade_5 {

// Copies the part list into the stack frame, runs fire on the slot's first call, and counts idle
// frames from that call on. fire settles the parameter and picks spread, eight or ring; ring ends
// in eight too. Parts leave through spawn, which reads the list from the frame, so the copy has to
// come first. Phase 0 in the slot means not yet fired.
Routine r_060E71DA{module, 0x060E71DA, f_060E71DA, 317};

namespace {
namespace f = burst;
using p_stv::kGameProgress;
// The word at 0 has two uses: eight keeps a 32-bit countdown there, spread a 16-bit aim. The list
// copy has to fit in the 32 bytes from 12 up, below the saved registers.
constexpr u32 kFrameBytes = 44, kCount = 0, kDirection = 4, kNext = 8, kListCopy = 12;
constexpr u32 kKindBurst = 0x92, kRecordByte = 8;
constexpr u32 kFirstPartSlot = 0x100, kPartSlots = 64;
constexpr u32 kFanStart = 0x4000, kFanStep = 0x1000, kRingStep = 0x2000, kSpreadStep = 11;

// Return offsets of the calls within the routine.
constexpr u32 kAtPatternRandom = 0x4E, kAtFanFirst = 0x7E, kAtFanSecond = 0x9A;
constexpr u32 kAtSpreadRandom = 0xCC, kAtSpreadAim = 0xDA, kAtSpreadOdd = 0xF2, kAtSpreadPair = 0x128;
constexpr u32 kAtRingRandom = 0x13E, kAtRingAim = 0x15E, kAtRingFirst = 0x17E, kAtRingSecond = 0x19A;

struct Emitter {
    SH2Context& ctx;
    const ObjectCalls& c;
    u32 obj, frame;

    void spawn(u32 direction, u32 at) const {
        c.call(p_stv::f_0602F07E, at, obj, frame + kListCopy, direction, kFirstPartSlot);
    }
    // Eight parts, two spawns a pass, each direction the last plus step in
    // whole 1/256 turns.
    void eight(u32 start, u32 step, u32 first_at, u32 second_at) const {
        st32(frame + kCount, 8);
        st16(frame + kDirection, start);
        for (;;) {
            push(ctx, kPartSlots);
            spawn(lds16(frame + kDirection), first_at);
            // Only the first direction keeps its low byte: a start of 0x1234 with step 0x2000 is
            // followed by 0x3200 and 0x5200. The mask also wraps the sum past a full turn.
            st16(frame + kNext, (ld16(frame + kDirection) + step) & 0xFF00);
            st32(frame + kCount, ld32(frame + kCount) - 1);
            push(ctx, kPartSlots);
            spawn(lds16(frame + kNext), second_at);
            st16(frame + kDirection, (ld16(frame + kNext) + step) & 0xFF00);
            st32(frame + kCount, ld32(frame + kCount) - 1);
            ctx.r[15] += 8;
            if (i32(ld32(frame + kCount)) <= 0) break;
            branch_poll(ctx, c.tm);
        }
    }
    void spread() const {
        st16(obj + f::kSpreadSign, 1);
        u32 n = (ld32(kGameProgress) >> 5) + 1;
        n += c.random(kAtSpreadRandom) & 1;
        st16(frame + kCount, c.call(p_stv::f_060439EA, kAtSpreadAim, obj + f::kRecord));
        if (n & 1) {
            push(ctx, kPartSlots);
            spawn(lds16(frame + kCount), kAtSpreadOdd);
            ctx.r[15] += 4;
            n -= 1;
        }
        // n is even here, so the shots form mirrored pairs: i + 2 halved gives 1, 1, 2, 2, and the
        // sign flips after each shot. With n = 4 the offsets from the aim are +0x800, -0x800,
        // +0x1000, -0x1000.
        for (u32 i = 0; i < n; i++) {
            st16(frame + kDirection, i + 2);
            ctx.macl = u32(i32(i16(ld16(obj + f::kSpreadSign))) * (i32(lds16(frame + kDirection)) >> 1));
            push(ctx, kPartSlots);
            spawn(lds16(frame + kCount) + (ctx.macl << kSpreadStep), kAtSpreadPair);
            ctx.r[15] += 4;
            st16(obj + f::kSpreadSign, 0u - lds16(obj + f::kSpreadSign));
            if (i + 1 < n) branch_poll(ctx, c.tm);
        }
    }
    void ring() const {
        // Of the 32 values, 0-4 start at 0, 5-9 at 0x2000 and the other 22 at the aimed direction.
        const u32 m = c.random(kAtRingRandom) & 0x1F;
        u32 start = 0;
        if (m >= 10)
            start = c.call(p_stv::f_060439EA, kAtRingAim, obj + f::kRecord);
        else if (m >= 5)
            start = 0x2000;
        eight(start, kRingStep, kAtRingFirst, kAtRingSecond);
    }
    void fire() const {
        st8(obj + f::kKind, kKindBurst);
        st8(obj + f::kScoreFlags, 0);
        st8(obj + f::kScoreFlagsNext, 0);
        st8(obj + f::kRecord, kRecordByte);
        // A parameter of 3 is replaced in the slot by 1 or 2, 16 of the 32 values each, so it
        // never reaches the ring default below.
        if (i32(lds16(obj + f::kParameter)) == 3) {
            const u32 r = c.random(kAtPatternRandom);
            st16(obj + f::kParameter, (r & 0x1F) >= 16 ? 1 : 2);
        }
        switch (i32(lds16(obj + f::kParameter))) {
        case 2: eight(kFanStart, kFanStep, kAtFanFirst, kAtFanSecond); break;
        case 1: spread(); break;
        default: ring(); break;
        }
        st16(obj + f::kLinger, 0);
        st8(obj + f::kPhase, 1);
    }
    void linger() const {
        const u32 t = lds16(obj + f::kLinger);
        st16(obj + f::kLinger, t + 1);
        // t is the count before this run's increment and the firing run counts as 0, so the tenth
        // run is the first that can free the slot.
        if (i32(t) > 8 && ld16(obj + f::kHold) == 0) st8(obj + f::kKind, 0);
    }
};
} // namespace

void f_060E71DA(SH2Context& ctx) {
    enter(ctx, r_060E71DA);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const ObjectCalls c{ctx, tm, r_060E71DA.address};
    save(ctx, {14, 13, 12, 11, 10, 9, 8}, true);
    ctx.r[15] -= kFrameBytes;
    const Emitter e{ctx, c, ctx.r[14] = ctx.r[4], ctx.r[15]};
    copy_longs(e.frame + kListCopy, kBurstPartList, kBurstPartListBytes);
    const u32 phase = ld8(e.obj + f::kPhase);
    // phase was read before fire changed it, so the firing run goes through linger as well; phases
    // above 1 do neither.
    if (phase == 0) e.fire();
    if (phase <= 1) e.linger();
    ctx.r[15] += kFrameBytes;
    restore(ctx, {14, 13, 12, 11, 10, 9, 8}, true);
    rts(ctx);
}
} // namespace p_arcade_5
