// The turreted flyer: it flies a movement script, leaves when out of view
// (where its script allows), fires one volley at a time, and when its hit
// points are used up scores, throws debris and goes through 61 dying calls
// of small blasts before its own slot becomes an explosion. Every call first
// copies its three tables into its frame and reads them only from there.
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"

namespace p_stv {

// Dispatches on the phase byte to set_up, flight or dying, and calls flyer_draw only when the
// phase function returns true, so the set-up call draws nothing. flight moves the flyer, checks
// for leaving, fires, and then takes the hit result, which either steps the rig or starts the
// dying phase. The stack frame built by f_06029580 is shared with volley and flyer_rig_step, which
// find the table copies at fixed offsets. Two slot words change meaning over the object's life:
// kWord70 is a script number and then a volley flag, kFlapAngle an angle and then the dying
// counter.
Routine r_06029580{module, 0x06029580, f_06029580, 928};

namespace {
using namespace enemies_a;
constexpr u32 kFlyerKind = 0x96;
constexpr u32 kDestroyedKind = 0xFF;
constexpr u32 kFlight = 1, kDying = 5;
constexpr u32 kFrameBytes = 48;
constexpr u32 kIntervalCopy = 32, kTurnLimitCopy = 16, kHitCopy = 8;
// Above the 48 frame bytes lie macl at 48 and pr at 52, so the saved registers start at 56 with
// r8. That puts r12 at 72 and its low half, the machine being big-endian, at 74. Changing
// kFrameBytes or the order of the pushes moves it.
constexpr u32 kSavedR12Low = 74; // the caller's r12, low half, in the saved registers
constexpr u32 kMayLeave = 1, kMayFire = 2;
// This is the sign bit of kWord70, which is why flight and the rig test for it with a signed
// comparison against zero.
constexpr u32 kVolleyOut = 0x8000;
constexpr u32 kVolleyRange = 0xFFFF8040; // 64 slots, searched downward
constexpr u32 kScore = 10000;
constexpr u32 kDyingCalls = 60;

void copy_bytes(u32 to, u32 from, u32 n) {
    for (u32 k = 0; k < n; k++)
        st8(to + k, ld8(from + k));
}

// Set-up; false when no part records were free (the slot freed).
bool set_up(SH2Context& ctx, const Timing& tm, u32 self, u32 frame) {
    u32* r = ctx.r;
    st8(self + object::kKind, kFlyerKind);
    st16(self + slot::kDrawMode, 0x0080);
    st32(self + slot::kPatternTable, kFlyerPatterns);
    st16(self + slot::kPattern, 1);
    st16(self + slot::kColourRestore, 0x0180);
    st16(self + slot::kColour, 0x0180);
    st8(self + slot::kHitClass, 0xC4);
    st8(self + slot::kHitFlags, 0x20);
    st16(self + slot::kHitSize, 51);
    st8(self + slot::kScoreCount, 0);
    st8(self + slot::kHitFlash, 0);
    st8(self + slot::kSizeByte, 72);
    st16(self + slot::kHitPoints, 80);
    st16(self + slot::kWeight, 0x0500);
    st16(self + slot::kHeading, 0x8000);
    for (u32 k = 6; k-- > 0;)
        st32(self + slot::kVelocityX + 4 * k, 0);
    for (u32 k = 6; k-- > 0;)
        st32(self + slot::kExtraVelocity + 4 * k, 0);
    r[4] = self;
    r[5] = 4;
    polled_call(ctx, tm, f_0601562A, 0x06029658);
    // The slot goes away before the script is started and before kEnemiesAppeared is raised, so a
    // flyer that found no records is not counted.
    if (r[0] == 0) {
        free_object(self);
        return false;
    }
    flyer_rig_set_up(ctx, tm, self);
    st8(self + slot::kIntervalCounter, 0);
    // The table is read as words and the + 1 picks the low byte. A progress of 70 gives word 2,
    // the byte at frame + 37. The copy holds eight words, so progress must stay below 256.
    st8(self + slot::kIntervalReload, ld8(frame + kIntervalCopy + 2 * (ld32(kGameProgress) >> 5) + 1));
    r[4] = self;
    r[5] = ld32(kFlyerScripts + 4 * lds16(self + slot::kWord70));
    polled_call(ctx, tm, f_06030BDC, 0x06029744);
    st16(self + slot::kMoveFlags, 0);
    st16(self + slot::kFlapAngle, 0);
    // The script number has been used by now. It must be cleared, because the same word carries
    // the volley flag from here on.
    st16(self + slot::kWord70, 0);
    st8(self + object::kPhase, kFlight);
    st32(kEnemiesAppeared, ld32(kEnemiesAppeared) + 1);
    return true;
}

void volley(SH2Context& ctx, const Timing& tm, u32 self, u32 frame) {
    u32* r = ctx.r;
    // A counter already at zero fires at once; one that reaches zero on this call fires on this
    // call too. With a reload of 30 the next volley comes on the thirtieth call of this function
    // after the last.
    const u32 count = ld8(self + slot::kIntervalCounter);
    if (count != 0) {
        st8(self + slot::kIntervalCounter, count - 1);
        if (count - 1 != 0) return;
    }
    push(ctx, kVolleyRange);
    r[4] = self;
    r[5] = kFlyerVolley;
    r[6] = lds16(frame + kSavedR12Low);
    r[7] = 256;
    polled_call(ctx, tm, f_0602EFC0, 0x060297E2);
    r[15] += 4;
    const u32 part = r[0];
    // A failed request leaves the counter at zero and the flag unset, so the next permitted call
    // tries again without waiting.
    if (part == 0) return;
    st16(self + slot::kWord70, ld16(self + slot::kWord70) | kVolleyOut);
    st32(part + slot::kOffsetX, 0);
    // 0xFFE00000 is -32 units in 16.16.
    st32(part + slot::kOffsetY, 0xFFE00000);
    st32(part + slot::kOffsetZ, 0);
    st8(self + slot::kIntervalCounter, ld8(self + slot::kIntervalReload));
}

// One flight call up to the draw; false when the flyer left (nothing drawn).
bool flight(SH2Context& ctx, const Timing& tm, u32 self, u32 frame) {
    u32* r = ctx.r;
    via_r4(ctx, tm, f_06030D30, self, 0x06029776);
    via_r4(ctx, tm, f_06014412, self, 0x0602977E);
    // The view test runs only while the flag is set, so a flyer whose script withholds it stays
    // alive out of view.
    if ((ld16(self + slot::kMoveFlags) & kMayLeave) != 0 &&
        via_r4(ctx, tm, f_0602E23A, self, 0x06029792) != 0) {
        via_r4(ctx, tm, f_06015792, self, 0x0602979E);
        free_object(self);
        return false;
    }
    if ((ld16(self + slot::kMoveFlags) & kMayFire) != 0 && i32(lds16(self + slot::kWord70)) >= 0)
        volley(ctx, tm, self, frame);
    r[4] = self;
    r[5] = frame + kHitCopy;
    polled_call(ctx, tm, f_06024826, 0x06029822);
    // A result of -1 means destroyed. In that case the rig is not stepped again, and the parts
    // keep their last positions and angles while the flyer dies.
    if (r[0] != u32(-1)) {
        flyer_rig_step(ctx, tm, self, frame);
        return true;
    }
    r[4] = self;
    r[5] = kScore;
    polled_call(ctx, tm, f_06026F26, 0x06029836);
    r[4] = self + slot::kRecord;
    r[5] = kFlyerDebris;
    r[6] = 320;
    r[7] = 0x8040;
    polled_call(ctx, tm, f_0602EABA, 0x06029846);
    flyer_part_reset(self);
    // With hit flags and class cleared and the phase changed, the score and debris above are given
    // once.
    st8(self + slot::kHitFlags, 0);
    st8(self + slot::kHitClass, 0);
    st8(self + object::kKind, kDestroyedKind);
    st8(self + object::kPhase, kDying);
    // dying counts its calls in this word, so it has to start from zero and not from the last flap
    // angle.
    st16(self + slot::kFlapAngle, 0);
    st32(kEnemiesDestroyed, ld32(kEnemiesDestroyed) + 1);
    return true;
}

// One dying call up to the draw; false when the slot became the explosion.
bool dying(SH2Context& ctx, const Timing& tm, u32 self) {
    u32* r = ctx.r;
    // The counter runs from 0 to 60, and multiples of four ask for a blast: 0, 4 and so on up to
    // 60, sixteen in all.
    const u32 counter = ld16(self + slot::kFlapAngle);
    if ((counter & 3) == 0) {
        r[4] = enemy_entry::kDriftingExplosion;
        r[5] = 320;
        r[6] = 64;
        polled_call(ctx, tm, f_06005D8C, 0x060298A2);
        const u32 blast = r[0];
        // The random draws are made only when a blast was obtained, so a refused one does not
        // advance the random sequence.
        if (blast != 0) {
            const u32 vx = random_number(ctx, tm, 0x060298AE);
            // The mask and the subtraction spread x from -32 to just under +32 units round the
            // flyer; y below spreads twice as far, from -64 to just under +64.
            st32(blast + slot::kX, ld32(self + slot::kX) + (vx & 0x003FFFFF) - 0x00200000);
            const u32 vy = random_number(ctx, tm, 0x060298C6);
            st32(blast + slot::kY, ld32(self + slot::kY) + (vy & 0x007FFFFF) - 0x00400000);
            st32(blast + slot::kZ, ld32(self + slot::kZ));
            st16(blast + slot::kWord70, 0x0100);
        }
    }
    st16(self + slot::kFlapAngle, counter + 1);
    if (i32(exts16(counter + 1)) <= i32(kDyingCalls)) return true;
    // Reached when the counter becomes 61. The slot is not freed but reused by f_06005F68, so the
    // size and heading must be written after that call, and the false result keeps flyer_draw off
    // it.
    via_r4(ctx, tm, f_06015792, self, 0x06029904);
    r[4] = enemy_entry::kDriftingExplosion;
    r[5] = self;
    polled_call(ctx, tm, f_06005F68, 0x06029910);
    st16(self + slot::kSizeWord, 0x0300);
    st16(self + slot::kHeading, 0);
    return false;
}
} // namespace

void f_06029580(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06029580);
    u32* r = ctx.r;
    const u32 self = r[4];
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[15] -= kFrameBytes;
    const u32 frame = r[15];
    copy_bytes(frame + kIntervalCopy, kFlyerIntervals, 16);
    copy_bytes(frame + kTurnLimitCopy, kFlyerTurnLimits, 16);
    copy_bytes(frame + kHitCopy, kFlyerHitParameters, 8);
    bool draw = false;
    switch (ld8(self + object::kPhase)) {
    case 0:
        set_up(ctx, tm, self, frame);
        break;
    case kFlight:
        draw = flight(ctx, tm, self, frame);
        break;
    case kDying:
        draw = dying(ctx, tm, self);
        break;
    default:
        break;
    }
    if (draw) flyer_draw(ctx, tm, self);
    r[15] += kFrameBytes;
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_stv
