// The large enemy's common frame tail and the epilogue its handler ends in.
// The handler runs them inline; the two entries here serve a transfer of
// control to their addresses from elsewhere, through the same code, so the
// copies cannot drift apart.
#include "recompiled/arcade/arcade_1/large_enemy.h"
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"

namespace p_arcade_1 {

// common_tail can be entered at the hit test, the movement or the drawing and falls through from
// there to the end of the drawing; epilogue then releases the locals and restores the registers.
// Both rely on the handler's state still being in place: the object in r14, the locals at r15, and
// r8, r9 and r13 holding values that the tail stores into the object.
Routine r_060E2740{module, 0x060E2740, f_060E2740, 279};
Routine r_060E2984{module, 0x060E2984, f_060E2984, 10};

namespace {
using namespace enemy;

constexpr u32 kHitParameters = 0x060E7CAA, kPartArcs = 0x060E7D4C, kPartArcsEnd = 0x060E7D64;
constexpr u32 kScore = 50000, kPartTurn = 0x300;
constexpr u32 kSecondPhaseAge = 2400, kThirdPhaseAge = 4800, kTimeLimit = 7200;
// The tail's entries by offset from its start.
constexpr u32 kMovementEntry = 0x3E, kDrawingEntry = 0x4A;
constexpr u32 kEpilogue = 0x060E2984, kEpilogueReturn = 0x060E2994;

void hit_tail(const LargeEnemy& e, u32 at) {
    const StageCode& c = e.c;
    u32* r = c.ctx.r;
    const u32 s = e.s;
    const u32 hit = c.call(p_stv::f_06024A90, at, s, kHitParameters);
    c.run(at + 4, at + 8, 3);
    // Only a negative result destroys the enemy, and one already at kWithdraw or a later state is
    // left as it is.
    if (i32(hit) >= 0 || ld8(s + kState) >= kWithdraw) return;
    c.run(at + 0x0A, at + 0x10, 4);
    e.set_state(kDestroyed);
    c.call(p_stv::f_06027864, at + 0x12);
    c.run(at + 0x16, at + 0x1A, 3);
    // The count and the score depend on the durability being exactly 0; the destroyed state set
    // above does not.
    if (ld16(s + kDurability) == 0) {
        st32(kEnemiesDestroyed, ld32(kEnemiesDestroyed) + 1);
        c.call(p_stv::f_06026F26, at + 0x26, s, kScore);
    }
    c.run(at + 0x2A, at + 0x2E, 3);
    st8(s + kHitFlags, r[13]);
    st8(s + kHitKinds, r[13]);
}

void movement_tail(const LargeEnemy& e, u32 at) {
    e.c.call(p_stv::f_060143C8, at, e.s);
    e.c.call(p_stv::f_060151AC, at + 6, e.s);
}

// Age, time-out phase, the body, record 0 and the four parts.
void drawing_tail(const LargeEnemy& e, u32 at) {
    const StageCode& c = e.c;
    SH2Context& ctx = c.ctx;
    u32* r = ctx.r;
    const u32 s = e.s;
    c.run(at, at + 0x12, 10);
    const u32 old = e.sword(kAge);
    e.set_word(kAge, old + 1);
    const u32 now = e.sword(kAge);
    // The first test uses the old age and the others the new one. The new age 2401 is the first to
    // store r9, an old age of 4801 the first to store r8, and the new age 7201 asks for
    // withdrawal.
    if (i32(old) > i32(kThirdPhaseAge)) {
        if (i32(now) > i32(kTimeLimit)) {
            if (ld8(s + kState) < kWithdraw) e.set_state(kWithdraw);
        } else {
            e.set_word(kTimeOut, r[8]);
        }
    } else if (i32(now) > i32(kSecondPhaseAge)) {
        e.set_word(kTimeOut, r[9]);
    }
    c.call(p_stv::f_0602770A, at + 0x30, e.rec());
    c.call(p_stv::f_0600EF32, at + 0x38, e.rec());
    c.run(at + 0x3C, at + 0x42, 4);
    if (ld8(kRecordZeroFlag) != 0) {
        const u32 zero = ld32(s + kRun);
        c.call(p_stv::f_0601417A, at + 0x48, zero);
        c.call(p_stv::f_0600EF70, at + 0x52, e.rec(), ld32(s + kRun), 0);
    }
    c.run(at + 0x56, at + 0x5E, 5);
    const u32 mode = lds8(kPartsDrawMode);
    r[0] = mode;
    if (mode != 1 && mode != 2) return;
    const u32 copy = e.sword(kAim);
    st16(e.local(8), copy);
    u32 record = ld32(s + kRun) + kRecordBytes;
    // The parts are records 1 to 4, matched with four six-byte entries (24 bytes from start to
    // end), handled in two passes of two.
    for (u32 entry = kPartArcs;;) {
        for (int half = 0; half < 2; half++) {
            st32(e.local(0), record);
            st32(e.local(4), entry);
            // In mode 1 all four parts turn towards the aim angle; in mode 2 each turns towards
            // the first word of its own entry.
            const u32 target = mode == 1 ? lds16(e.local(8)) : lds16(entry);
            push(ctx, lds16(entry + 2));
            c.call(p_stv::f_060281AC, at + 0x8C + 0x30 * half, record + 78, target, kPartTurn,
                   lds16(entry + 4));
            // Each half pushes one long, so the second half removes both at once.
            if (half == 1) r[15] += 8;
            c.call(p_stv::f_06044E14, at + 0x98 + 0x30 * half, e.rec(), ld32(e.local(0)), 0, 0);
            record = ld32(e.local(0)) + kRecordBytes;
            entry = ld32(e.local(4)) + 6;
        }
        if (entry >= kPartArcsEnd) break;
        c.loop();
    }
}
} // namespace

// The offset is that of the hit part within the calling routine, even when entry is further on:
// with 0, movement stands at 0x3E and drawing at 0x4A. The two last cases do nothing, leaving the
// epilogue to the caller.
void common_tail(const StageCode& c, u32 at, Tail from) {
    const LargeEnemy e{c, c.ctx.r[14], c.ctx.r[15]};
    switch (from) {
    case Tail::hit:
        hit_tail(e, at);
        [[fallthrough]];
    case Tail::movement:
        movement_tail(e, at + kMovementEntry);
        [[fallthrough]];
    case Tail::drawing:
        drawing_tail(e, at + kDrawingEntry);
        break;
    case Tail::epilogue:
    case Tail::stage_end:
        break;
    }
}

// Counted only instruction by instruction: the blocks before it carry its cost.
void epilogue(SH2Context& ctx, const Timing& tm) {
    issue(ctx, tm, kEpilogue, kEpilogueReturn - 2);
    ctx.r[15] += kLocals;
    ctx.pr = pop(ctx);
    for (int i = 8; i <= 13; i++)
        ctx.r[i] = pop(ctx);
    issue(ctx, tm, kEpilogueReturn);
    // This pop stands in the return's delay slot, so it is counted after the return yet still
    // takes effect before control leaves.
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

void f_060E2740(SH2Context& ctx) {
    const StageCode c(ctx, r_060E2740);
    common_tail(c, 0, Tail::hit);
    epilogue(ctx, c.tm);
}

void f_060E2984(SH2Context& ctx) {
    enter(ctx, r_060E2984);
    epilogue(ctx, timing_at_entry(ctx, ModuleFamily::ArcadeOverlay));
}

} // namespace p_arcade_1
