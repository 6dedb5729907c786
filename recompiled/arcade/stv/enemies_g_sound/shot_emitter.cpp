// A shot emitter riding on a linked entry: set up once from its spawn words
// (entry id, burst, pause and shot interval, heading and speeds), it follows
// the entry and, while on screen, alternates pauses with bursts that fire a
// shot every interval + 1 frames. Off screen every counter holds.
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"

namespace p_stv {

// Runs the emitter one frame per call as a small state machine kept in its slot. Phase 0 decodes
// the packed spawn words in set_up, which moves the slot on to phase 1, and then goes straight to
// run_frame; phase 1 goes there at once. run_frame steps the pause, burst and shot counters and
// turns to fire when a shot is due. fire takes its shot list from the stack copy that f_0604B27A
// makes, so that copy has to stay in place until run_frame returns.
Routine r_0604B27A{module, 0x0604B27A, f_0604B27A, 327};

namespace {
using namespace enemies_g;

constexpr u32 kTableBytes = 0x210, kListBytes = 24;
constexpr u32 kLiving = 0xDD;
// Indexed by the selector nibble: 2 gives id 16 and 4 gives id 1, while 6 to 15 fall back to
// kOtherEntryId.
constexpr u32 kEntryIds[6] = {4, 8, 16, 32, 1, 2};
constexpr u32 kOtherEntryId = 4;
constexpr u32 kLowestY = 0x01000000; // 256.0
constexpr u32 kShotFirst = 0x140, kShotCount = 0x40;

// shot_emitter fields.
constexpr u32 kVelocity = 0x40, kOffsets = 0x54, kBurst = 0x54, kPause = 0x55;
constexpr u32 kSpeed = 0x58, kSpeeds = 0x5E, kPattern = 0x70;
constexpr u32 kInterval = 0x72, kPauseFrames = 0x74, kBurstFrames = 0x76;
constexpr u32 kFiring = 0x7A, kShotCounter = 0x7C, kPauseCounter = 0x7E, kBurstCounter = 0x80;
constexpr u32 kCredit = 0x90, kHitClass = 0x91;

void count_up(u32 a) {
    st16(a, ld16(a) + 1);
}

// False when no active entry carries the id: the slot is freed.
bool set_up(SH2Context& ctx, const Timing& tm, u32 obj) {
    const u32 at = r_0604B27A.address;
    // The spawn word at kPattern packs three values: 0x3205 means interval 3, selector 2 and list
    // 5. Selector and interval must both be read before the word is cut to its low byte below.
    const u32 selector = (ld16(obj + kPattern) >> 8) & 15;
    ctx.r[4] = obj;
    ctx.r[5] = selector < 6 ? kEntryIds[selector] : kOtherEntryId;
    if (enemies_bc::call_fn(ctx, tm, f_060136A4, at + 0x3E) == 0xFFFFFFFF) {
        st8(obj + slot::kKind, 0);
        return false;
    }
    st8(obj + slot::kKind, kLiving);
    st8(obj + kCredit, 0);
    st8(obj + kHitClass, 0);
    ctx.r[4] = obj;
    enemies_bc::call_fn(ctx, tm, f_06027A44, at + 0x56);
    const u32 interval = u32(i32(exts16(ld16(obj + kPattern))) >> 12) & 15;
    // Starting at the limit makes the first frame of the first burst fire at once.
    st16(obj + kShotCounter, interval);
    st16(obj + kInterval, interval);
    st16(obj + kPattern, ld16(obj + kPattern) & 0x00FF);
    // Six frames to the unit, so a byte of 10 gives 60. The counter too starts at its limit, so
    // the first on-screen frame ends the pause and the first shot can come one frame later.
    const u32 pause = 6 * ld8(obj + kPause);
    st16(obj + kPauseCounter, pause);
    st16(obj + kPauseFrames, pause);
    st16(obj + kBurstCounter, 0);
    st16(obj + kFiring, 0);
    st16(obj + kBurstFrames, ld8(obj + kBurst));
    // A speeds word of 0x4023 gives 0x0200 here, 3 as the source of the third velocity long, and
    // 0x4000 left as the heading once the low byte is masked off.
    st16(obj + kSpeed, (ld16(obj + kSpeeds) << 4) & 0x0F00);
    ctx.r[4] = ld16(obj + kSpeeds) & 15;
    st32(obj + kVelocity + 8, enemies_bc::call_fn(ctx, tm, f_06057B4C, at + 0x9A));
    st16(obj + kSpeeds, ld16(obj + kSpeeds) & 0xFF00);
    ctx.r[4] = obj + kVelocity;
    ctx.r[5] = lds16(obj + kSpeeds);
    ctx.r[6] = lds16(obj + kSpeed);
    enemies_bc::call_fn(ctx, tm, f_060423E0, at + 0xB2);
    // This long covers the burst and pause bytes at 0x54 and 0x55, so it may be cleared only after
    // both have been read.
    st32(obj + kOffsets, 0);
    ctx.r[4] = obj;
    enemies_bc::call_fn(ctx, tm, f_06013748, at + 0xBE);
    st8(obj + slot::kPhase, ld8(obj + slot::kPhase) + 1);
    return true;
}

// The shot gets the emitter's own velocity. The counter goes back to 0 even when no shot was
// returned, so a failed attempt waits out a whole interval again.
void fire(SH2Context& ctx, const Timing& tm, u32 obj, u32 copy) {
    ctx.r[4] = obj + slot::kRecord;
    ctx.r[5] = copy + kListBytes * ld16(obj + kPattern);
    ctx.r[6] = kShotFirst;
    ctx.r[7] = kShotCount;
    const u32 shot = enemies_bc::call_fn(ctx, tm, f_0602EB30, r_0604B27A.address + 0x1A6);
    if (shot != 0)
        for (u32 k = 0; k < 12; k += 4)
            st32(shot + kVelocity + k, ld32(obj + kVelocity + k));
    st16(obj + kShotCounter, 0);
}

void run_frame(SH2Context& ctx, const Timing& tm, u32 obj, u32 copy) {
    const u32 at = r_0604B27A.address;
    ctx.r[4] = obj;
    enemies_bc::call_fn(ctx, tm, f_06013728, at + 0xD8);
    ctx.r[4] = obj + slot::kRecord;
    enemies_bc::call_fn(ctx, tm, f_0600BEF8, at + 0xE2);
    ctx.r[4] = obj + slot::kRecord;
    if (enemies_bc::call_fn(ctx, tm, f_0604ADD2, at + 0xEC) != 0) return;
    if (ld16(obj + kFiring) == 0) {
        // After a burst the counter climbs from 0 to the limit and one more frame makes the
        // switch: a limit of 60 takes 61 frames.
        if (ld16(obj + kPauseCounter) == ld16(obj + kPauseFrames)) {
            st16(obj + kPauseCounter, 0);
            st16(obj + kFiring, 1);
        } else {
            count_up(obj + kPauseCounter);
        }
        return;
    }
    // A burst of 8 has eight frames that can fire and a ninth that just ends it; a burst of 0 ends
    // without a shot. The shot counter is not reset here, so a partly run interval carries over
    // into the next burst.
    if (ld16(obj + kBurstCounter) == ld16(obj + kBurstFrames)) {
        st16(obj + kBurstCounter, 0);
        st16(obj + kFiring, ld16(obj + kFiring) ^ 1);
        return;
    }
    count_up(obj + kBurstCounter);
    if (ld16(obj + kShotCounter) != ld16(obj + kInterval))
        count_up(obj + kShotCounter);
    else
        fire(ctx, tm, obj, copy);
}
} // namespace

// The table is copied onto the stack on every call, whatever the phase; a
// pattern index past its 22 lists hands on whatever lies above the copy.
void f_0604B27A(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_0604B27A);
    const u32 obj = ctx.r[4];
    push(ctx, ctx.r[14]);
    push(ctx, ctx.r[13]);
    push(ctx, ctx.pr);
    ctx.r[14] = obj;
    ctx.r[13] = 0;
    ctx.r[15] -= kTableBytes;
    const u32 copy = ctx.r[15];
    ctx.r[0] = kTableBytes;
    ctx.r[1] = copy;
    ctx.r[2] = kEmitterShotTable;
    enemies_bc::call_fn(ctx, tm, f_060533DC, r_0604B27A.address + 0x1C);
    const u32 phase = ld8(obj + slot::kPhase);
    if (phase == 0 || phase == 1) {
        if (phase == 1 || set_up(ctx, tm, obj)) {
            run_frame(ctx, tm, obj, copy);
            // Tested after the frame has run, off screen as well. The comparison is signed, so a
            // negative y does not free the slot.
            if (i32(ld32(obj + slot::kY)) > i32(kLowestY)) st8(obj + slot::kKind, 0);
        }
    }
    // The copy must come off the stack before PR, r13 and r14 are popped.
    ctx.r[15] += kTableBytes;
    ctx.pr = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
