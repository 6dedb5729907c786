// The aiming craft: a body of three records with four parts, set up on a
// crossing path or a motion script of the main program. It turns its aim
// toward a player and fires its attack part; shot down it becomes a wreck
// that throws off effect objects until its timer runs out or it is shot
// again, when a main-program handler picked at random takes the slot over.
#include "recompiled/arcade/arcade_1/large_flyer.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/large_enemies_de/large_enemies_de.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_arcade_1 {

// Runs one phase of the craft for each call, chosen by the slot's phase byte: set-up, combat,
// wreck set-up, wreck. Set-up reserves the records, places the craft and fills in its parts.
// Combat then repeats until the hit test reports destruction, and the same slot carries on as the
// wreck. State is kept in emulated memory: the slot, the records its run pointer leads to, and a
// stack frame whose tables are copied in afresh on each entry. Each phase returns an End value
// that decides whether the kind byte is cleared before the shared epilogue.
Routine r_060E4190{module, 0x060E4190, f_060E4190, 1011};

namespace {
// The frame holds loop state in bytes 0 to 11, part offsets in 12 to 27, the destroy group in 28
// to 43 and the attack parts in 44 to 67, which fills its 68 bytes. Called routines are given
// addresses inside it, so these places must match the copies made on entry.
constexpr u32 kFrameBytes = 68, kPartOffsets = 12, kDestroyGroup = 28, kAttackParts = 44;

// Slot fields.
constexpr u32 kKind = 0x00, kPhase = 0x02, kBody = 0x10, kSize = 0x10, kPattern = 0x14, kDrawFlags = 0x16;
constexpr u32 kColour = 0x18, kX = 0x34, kY = 0x38, kZ = 0x3C, kVelocity = 0x40, kSpeed = 0x58;
constexpr u32 kTurnHold = 0x5A, kBodyAngle = 0x5C, kHeading = 0x5E, kScale = 0x62, kRestColour = 0x66;
constexpr u32 kDrawData = 0x6C, kSpawnWord = 0x70, kStartHeading = 0x72, kMotionState = 0x74;
constexpr u32 kWord7A = 0x7A, kWreckTimer = 0x7E, kShape = 0x8E, kScoreCredit = 0x90, kHitMask = 0x91;
constexpr u32 kHitPoints = 0x92, kIntervalTimer = 0x96, kIntervalReload = 0x97, kSetUpDone = 0x98;
constexpr u32 kHitFlash = 0x9A, kMultiplier = 0x9C, kWord9E = 0x9E, kLinked = 0xA0, kRun = 0xBC;
// Record k starts 96 * k bytes after the run pointer, so record 2 is at +192.
constexpr u32 kRecordBytes = 96;
// Record fields.
constexpr u32 kRecordColour = 8, kRecordSpeed = 72, kRecordPitch = 76, kRecordAngle = 78, kRecordScale = 82;
constexpr u32 kRecordRest = 86;

constexpr u32 kKindByte = 0xE0, kCraftData = 0x060F1648;
constexpr u32 kReloadByProgress = 0x060ECCC8, kHitPointsByProgress = 0x060ECD10;
constexpr u32 kWreckHitPoints = 0x060ECD30, kHitParameters = 0x060ECC80, kSuccessorSetUp = 0x060ECE9C;
constexpr u32 kMotionDescriptor = 0x0603EB48, kSuccessorHandlers = 0x060755E0, kEffectHandler = 0x0602B954;
// The first is a bit of the spawn word. The other two belong to the motion state, where kCarried
// is compared with the low 12 bits as a whole and kCrossing is tested as a single bit.
constexpr u32 kHoldFire = 0x4000, kCarried = 0x0080, kCrossing = 0x40;
constexpr u32 kDestroyed = 0xFFFFFFFF;

constexpr u32 kPlaceRecord = 0x0604111A;

// Where the routine's calls stand, from its entry.
namespace at {
constexpr u32 kReserve = 0x92, kLink = 0xA2, kLook[3] = {0x15E, 0x168, 0x172}, kWreckRandom = 0x1B8;
constexpr u32 kClear = 0x1CA, kAim = 0x1F0, kCrossingVelocity = 0x226, kFacing = 0x230;
constexpr u32 kCrossingRandom = 0x23E, kScript = 0x27C, kScriptRandom = 0x280, kProject = 0x2DC;
// Two offsets each, because the part loop handles two records a pass. The second set of calls
// stands 0x58 bytes after the first, as in 0x2F8 and 0x350.
constexpr u32 kPart[2] = {0x2F8, 0x350}, kPartX[2] = {0x30C, 0x364}, kPartY[2] = {0x326, 0x37E};
constexpr u32 kHit = 0x3DC, kGroup = 0x3EA, kScore = 0x3F2, kDestroyGroup = 0x402, kAimAt = 0x430;
constexpr u32 kTurn = 0x446, kAlign = 0x4E4, kFireWindow = 0x4F6, kFire = 0x522, kMotion = 0x530;
constexpr u32 kMove = 0x544, kPlace[3] = {0x54E, 0x558, 0x562}, kParts = 0x566;
constexpr u32 kCarriedPlace[3] = {0x574, 0x57E, 0x588}, kQueue[3] = {0x594, 0x59E, 0x5A8}, kBodyQueue = 0x5BA;
constexpr u32 kEffect = 0x640, kWreckHit = 0x664, kSecondScore = 0x670, kSuccessor = 0x67A;
constexpr u32 kSuccessorRandom = 0x684, kHandOver = 0x692, kWreckMotion = 0x6D0, kWreckMove = 0x6D6;
constexpr u32 kWreckPlace[3] = {0x6E0, 0x6EA, 0x6F4}, kWreckParts = 0x6F8, kWreckProject = 0x700;
constexpr u32 kWreckQueue[3] = {0x70C, 0x716, 0x720}, kDepthFlags = 0x734, kOutOfView = 0x7C2;
constexpr u32 kRelease = 0x7CC;
} // namespace at

// How a phase leaves: through the epilogue, or the free exit first.
enum class End { epilogue, free };

// What the phases share: the code context, the slot address and the frame address. record reads
// the run pointer anew each time, so it is usable only after set-up has reserved the records.
struct Craft {
    const StageCode& c;
    u32 s, frame;
    u32 record(u32 k) const { return ld32(s + kRun) + kRecordBytes * k; }
};

// Absolute value of a two's complement word: 0xFFFF0000 gives 0x00010000. 0x80000000 has no
// positive counterpart and comes back unchanged.
u32 magnitude(u32 v) {
    return i32(v) < 0 ? 0 - v : v;
}

// Gives the craft its starting course and first firing delay. The motion state must already hold
// the spawn word's low byte, as its 0x40 bit picks the path.
void placement(const Craft& t) {
    const StageCode& c = t.c;
    const u32 s = t.s;
    if (ld16(s + kMotionState) & kCrossing) {
        const u32 x = ld32(s + kX), y = ld32(s + kY);
        // Aims at x = 0 on the other side of the vertical centre: y = -112.0 when y is zero or
        // more, otherwise +112.0, in 16.16 fixed point.
        const u32 target = i32(y) >= 0 ? 0xFF900000 : 0x00700000;
        // The low byte of the result becomes the high byte of a 16-bit angle, with its sign
        // extended: 0xC0 gives 0xFFFFC000.
        const u32 angle = exts8(c.call(p_stv::f_06031E14, at::kAim, 0 - x, target - y)) << 8;
        // Bits 8-11 of the spawn word choose the speed in steps of 64. 0x0340 gives (3 + 1) * 64 =
        // 256, and the range is 64 to 1024.
        st16(s + kSpeed, ((u32(i32(lds16(s + kSpawnWord)) >> 8) & 15) + 1) * 64);
        c.call(p_stv::f_060423E0, at::kCrossingVelocity, s + kVelocity, angle, lds16(s + kSpeed));
        // The heading is worked out from the velocity, so the call that writes the velocity must
        // come first.
        st16(s + kHeading,
             exts8(c.call(p_stv::f_06031E14, at::kFacing, ld32(s + kVelocity), ld32(s + kVelocity + 4)))
                 << 8);
        st32(s + kZ, 0);
        // A first delay of 32 to 63 for a crossing craft, against 0 to 31 for a scripted one.
        st8(s + kIntervalTimer, 32 + (c.random(at::kCrossingRandom) & 31));
    } else {
        c.call(p_stv::f_06030BDC, at::kScript, s, kMotionDescriptor);
        st8(s + kIntervalTimer, c.random(at::kScriptRandom) & 31);
    }
}

// Both reservations come first, and a failure in either leaves through the free exit before the
// slot is filled in. The phase moves on only at the very end.
End set_up(const Craft& t) {
    const StageCode& c = t.c;
    SH2Context& ctx = c.ctx;
    const u32 s = t.s;
    // Seven records: 0 to 2 are the body and 3 to 6 the parts set up below. This call reports
    // failure as 0, the next one as 0xFFFFFFFF.
    if (c.call(p_stv::f_0601562A, at::kReserve, s, 7) == 0) return End::free;
    if (c.call(p_stv::f_060136A4, at::kLink, s, 4) == 0xFFFFFFFF) return End::free;
    st8(s + kKind, kKindByte);
    st16(s + kDrawFlags, 0x0080);
    st16(s + kPattern, 19);
    st8(s + kSize, 24);
    st32(s + kDrawData, kCraftData);
    st16(s + kRestColour, 0x2100);
    st16(s + kColour, 0x2100);
    st16(s + kWord9E, 0x1000);
    st8(s + kSetUpDone, 0);
    // Bit 0x80 removes the score credit and the hit mask. The same bit passes into the motion
    // state, where combat recognises a carried craft by it.
    if (ld16(s + kSpawnWord) & 0x80) {
        st8(s + kScoreCredit, 0);
        st8(s + kHitMask, 0);
    } else {
        st8(s + kHitMask, 0x85);
        st8(s + kScoreCredit, 0x20);
    }
    st16(s + kShape, 1);
    st8(s + kHitFlash, 0);
    st8(s + kMultiplier, 0);
    for (u32 k = 3; k-- > 0;)
        st16(t.record(k) + kRecordScale, 0x0180);
    st16(s + kScale, 0x0180);
    for (u32 k = 0; k < 3; k++)
        c.call(p_stv::f_06040DC8, at::kLook[k], s, k, kCraftData);
    // Difficulty by progress: the reload table has a byte for each 32 steps and the hit point
    // table a halfword for each 16. Progress 80 reads reload byte 2 and hit point entry 5, at
    // offset 10.
    st8(s + kIntervalReload, ld8(kReloadByProgress + (ld32(kGameProgress) >> 5)));
    st16(s + kTurnHold, 0);
    st16(s + kHitPoints, ld16(kHitPointsByProgress + 2 * (ld32(kGameProgress) >> 4)));
    st16(t.record(2) + 4, 51);
    // Must precede placement, which reads it. With only the low byte kept, the state starts below
    // 0x100, so tail does not test for leaving the view until the state has risen.
    st16(s + kMotionState, ld16(s + kSpawnWord) & 0xFF);
    st16(s + kWord7A, 0);
    // 32 to 47, drawn now but counted down only once the craft is a wreck.
    st16(s + kWreckTimer, 32 + (c.random(at::kWreckRandom) & 15));
    c.call(p_stv::f_060407FA, at::kClear, s, 0);
    placement(t);
    st16(s + kStartHeading, ld16(s + kHeading));
    // Read after placement, which may set it. The records' angle is half a turn from it, and the
    // halfword store drops the carry: 0xC000 becomes 0x4000.
    const u32 heading = ld16(s + kHeading);
    for (u32 k = 3; k-- > 0;)
        st16(t.record(k) + kRecordPitch, heading);
    for (u32 k = 3; k-- > 0;)
        st16(t.record(k) + kRecordAngle, heading + 0x8000);
    st16(t.record(1) + kRecordSpeed, ld16(s + kSpeed));
    st16(t.record(0) + kRecordSpeed, ld16(s + kSpeed));
    c.call(p_stv::f_0600BEF8, at::kProject, s + kBody);

    // The part records, two a pass, with the loop's state in the frame.
    st16(t.frame + 4, 3);
    // The frame keeps the record's byte offset at +0, the record number at +4 and the address of
    // the next offset pair at +8. Record 3 begins at 288 with the pair at frame + 12, and record 6
    // at 576 with the pair at frame + 24.
    st32(t.frame + 0, 3 * kRecordBytes);
    st32(t.frame + 8, t.frame + kPartOffsets);
    for (u32 k = 3; k < 7; k++) {
        const u32 pass = (k - 3) & 1;
        const u32 entry = ld32(t.frame + 8);
        const u32 rec = ld32(s + kRun) + ld32(t.frame + 0);
        c.call(p_stv::f_06044D6E, at::kPart[pass], rec, 0xC0, 2);
        // The record address stays on the emulated stack during the two calls below, then is
        // dropped by raising r15 without being read back.
        push(ctx, rec);
        st32(rec + 60, c.call(p_stv::f_06057B4C, at::kPartX[pass], lds16(entry)));
        st32(rec + 64, c.call(p_stv::f_06057B4C, at::kPartY[pass], lds16(entry + 2)));
        ctx.r[15] += 4;
        st32(rec + 68, 0);
        st32(t.frame + 8, entry + 4);
        st32(t.frame + 0, ld32(t.frame + 0) + kRecordBytes);
        st16(t.frame + 4, k + 1);
        // Reported only when another pass follows, which with four parts happens once, after
        // record 4.
        if (pass == 1 && k + 1 < 7) c.loop();
    }
    st8(s + kSetUpDone, 1);
    // Counted only here, so a craft that failed to get its records is not counted as having
    // appeared.
    st32(kEnemiesAppeared, ld32(kEnemiesAppeared) + 1);
    st8(s + kPhase, ld8(s + kPhase) + 1);
    return End::epilogue;
}

// Bit 15 by depth for the body and records 0-2; bit 13 cleared above
// -256.0; and the removal once out of view.
End tail(const Craft& t) {
    const StageCode& c = t.c;
    const u32 s = t.s;
    c.call(p_stv::f_06040C34, at::kDepthFlags, s, 0, 3);
    if (i32(ld32(s + kZ)) > i32(0xFF000000)) {
        // Bit 13 leaves the rest colour as well as the current one, so copying the rest colour
        // back later cannot restore it: 0x2100 becomes 0x0100.
        st16(s + kColour, ld16(s + kColour) & 0xDFFF);
        st16(s + kRestColour, ld16(s + kRestColour) & 0xDFFF);
        for (u32 k = 0; k < 3; k++) {
            st16(t.record(k) + kRecordColour, ld16(t.record(k) + kRecordColour) & 0xDFFF);
            st16(t.record(k) + kRecordRest, ld16(t.record(k) + kRecordRest) & 0xDFFF);
        }
    }
    // The view test is called only from state 0x100 upward, which lets a new craft start outside
    // the view. The comparison is signed, so a state with bit 15 set is passed over too.
    if (i32(lds16(s + kMotionState)) >= 0x100 && c.call(p_stv::f_0604AF08, at::kOutOfView, s) == 0xFFFFFFFF) {
        c.call(p_stv::f_06015792, at::kRelease, s);
        return End::free;
    }
    return End::epilogue;
}

// The order matters: the firing delay counts down only while firing is not held and depth is
// within 2.0 of zero. The angle, window and height tests come after it and do not stop the count.
bool may_fire(const Craft& t, u32 aim) {
    const StageCode& c = t.c;
    const u32 s = t.s;
    if (ld16(s + kSpawnWord) & kHoldFire) return false;
    if (i32(magnitude(ld32(s + kZ))) >= 0x20000) return false;
    const u32 timer = ld8(s + kIntervalTimer);
    // A delay of 1 drops to 0 and goes on to the other tests in the same call. It then stays 0, so
    // those tests are repeated on each call until a shot reloads it.
    if (timer != 0) {
        st8(s + kIntervalTimer, timer - 1);
        if (u8(timer - 1) != 0) return false;
    }
    // 0x2000 is an eighth of a full turn of 0x10000.
    if (i32(c.call(p_stv::f_0605376C, at::kAlign, aim - lds16(s + kBodyAngle))) >= 0x2000) return false;
    if (c.call(p_stv::f_0604230C, at::kFireWindow, s + kBody, 0x00700000, 0) != 1) return false;
    // Fires only at y = -30.0 or below that value.
    return i32(ld32(s + kY)) <= i32(0xFFE20000);
}

// Records 0-2 on the craft, as the movement left it.
void place_body(const Craft& t, const u32 (&calls)[3]) {
    for (u32 k = 0; k < 3; k++)
        t.c.call(p_stv::f_0604111A, calls[k], t.s, k, 0, 0);
}
void queue_body(const Craft& t, const u32 (&calls)[3]) {
    for (u32 k = 0; k < 3; k++)
        t.c.call(p_stv::f_0600ECAA, calls[k], t.record(k));
}

// The hit test comes first, and a destroyed craft returns at once, without aiming, moving or
// drawing in that call. Otherwise it aims, may fire, moves, and only then places and queues its
// records, so they are drawn at the new position.
End combat(const Craft& t) {
    const StageCode& c = t.c;
    SH2Context& ctx = c.ctx;
    const u32 s = t.s;
    if (c.call(p_stv::f_06024A90, at::kHit, s, kHitParameters) == kDestroyed) {
        c.call(p_stv::f_06042974, at::kGroup, s + kBody, 3);
        c.call(p_stv::f_06026F26, at::kScore, s, 3000);
        const u32 spawn =
            c.call(p_stv::f_0602EABA, at::kDestroyGroup, s + kBody, t.frame + kDestroyGroup, 0x140, 64);
        // Zero means no group was made, and the craft still turns into a wreck. Otherwise the
        // group takes on the craft's linked value.
        if (spawn != 0) {
            st16(spawn + kRestColour, 0x2100);
            st16(spawn + kColour, 0x2100);
            st32(spawn + kLinked, ld32(s + kLinked));
        }
        st16(s + kPattern, 51);
        st16(s + kColour, ld16(s + kRestColour));
        // The slot is kept, so the next call enters wreck set-up with the same records.
        st8(s + kPhase, 2);
        return End::epilogue;
    }
    const u32 aim = exts16(c.call(p_stv::f_0602E6AC, at::kAimAt, s + kBody));
    // A nonzero hold freezes the body angle, while the aim is still worked out for the firing
    // test.
    if (ld16(s + kTurnHold) == 0)
        st16(s + kBodyAngle, c.call(p_stv::f_0602E8B2, at::kTurn, lds16(s + kBodyAngle), aim, 0x200));
    // Rounds the angle to one of 32 sectors of 0x800. Of the added 0x8400, 0x8000 is the half turn
    // and 0x400 half a sector for rounding. Angle 0 gives sector 16 and pattern 26, and 0x7C00
    // wraps to sector 0 and pattern 10.
    const u32 sector = ((ld16(s + kBodyAngle) + 0x8400) & 0xFFFF) >> 11;
    st16(s + kPattern, 10 + sector);
    if (may_fire(t, aim)) {
        // The fifth argument goes on the stack, since the first four travel in registers. The
        // direction is the rounded one that the pattern shows: sector 16 fires at angle 0.
        push(ctx, 64);
        c.call(p_stv::f_0602EFC0, at::kFire, s, t.frame + kAttackParts, (sector << 11) - 0x8000, 0x100);
        ctx.r[15] += 4;
        st8(s + kIntervalTimer, ld8(s + kIntervalReload));
    }
    c.call(f_060E4B92, at::kMotion, s);
    // Tested after the behaviour step. A carried craft neither moves itself nor has its outer
    // parts placed; only body records 0 to 2 are placed.
    if ((ld16(s + kMotionState) & 0x0FFF) == kCarried) {
        place_body(t, at::kCarriedPlace);
    } else {
        c.call(p_stv::f_06014412, at::kMove, s);
        place_body(t, at::kPlace);
        c.call(f_060E4998, at::kParts, s);
    }
    queue_body(t, at::kQueue);
    c.call(p_stv::f_0600E352, at::kBodyQueue, s + kBody);
    return tail(t);
}

// The draw path of the wreck: moved and its records drawn, the body only
// projected.
End wreck_body(const Craft& t) {
    const StageCode& c = t.c;
    const u32 s = t.s;
    // The carried state is not tested here, so a wreck goes through the movement step whatever its
    // motion state.
    c.call(f_060E4B92, at::kWreckMotion, s);
    c.call(p_stv::f_06014412, at::kWreckMove, s);
    place_body(t, at::kWreckPlace);
    c.call(f_060E4998, at::kWreckParts, s);
    c.call(p_stv::f_0600BEF8, at::kWreckProject, s + kBody);
    queue_body(t, at::kWreckQueue);
    return tail(t);
}

// Gives the wreck hit points of its own for the second hit test, then draws in the same call. Its
// timer starts to count on the next call.
End wreck_set_up(const Craft& t) {
    st16(t.s + kHitPoints, ld16(kWreckHitPoints + 2 * (ld32(kGameProgress) >> 4)));
    st8(t.s + kPhase, 3);
    return wreck_body(t);
}

// Shared by the timeout and the second kill, and the only place here that counts the craft as
// destroyed, so each wreck adds one. It leaves by the plain epilogue because the slot lives on
// under the new handler and its kind byte must stay.
End hand_over(const Craft& t) {
    const StageCode& c = t.c;
    const u32 s = t.s;
    c.call(p_stv::f_060458D8, at::kSuccessor, s, kSuccessorSetUp, 0xFF);
    st32(kEnemiesDestroyed, ld32(kEnemiesDestroyed) + 1);
    // The mask keeps the index within 16 entries of four bytes: a random 5 reads the handler at
    // +20.
    const u32 handler = ld32(kSuccessorHandlers + 4 * (c.random(at::kSuccessorRandom) & 15));
    c.call(p_stv::f_06005F68, at::kHandOver, handler, s);
    return End::epilogue;
}

End wreck(const Craft& t) {
    const StageCode& c = t.c;
    SH2Context& ctx = c.ctx;
    const u32 s = t.s;
    // Tested before the countdown, so a timer of 40 throws effects at 40, 32, 24, 16 and 8.
    if ((ld16(s + kWreckTimer) & 7) == 0) {
        push(ctx, 64);
        push(ctx, 0x140);
        push(ctx, 0);
        // The last push is the direction, half a turn from the heading with its low byte cleared.
        // The four pushed words are dropped together by the 16 added to r15.
        push(ctx, (lds16(s + kHeading) - 0x8000) & 0xFFFFFF00);
        const u32 effect =
            c.call(p_stv::f_0602EC96, at::kEffect, kEffectHandler, ld32(s + kX), ld32(s + kY), ld32(s + kZ));
        ctx.r[15] += 16;
        if (effect != 0) st16(effect + kSpeed, 0x100);
    }
    const u32 left = ld16(s + kWreckTimer) - 1;
    st16(s + kWreckTimer, left);
    // Running out comes before the hit test, so a timeout brings no score. Only a wreck that is
    // shot earns the 8000.
    if (u16(left) == 0) return hand_over(t);
    if (c.call(p_stv::f_06024A90, at::kWreckHit, s, kHitParameters) != kDestroyed) return wreck_body(t);
    c.call(p_stv::f_06026F26, at::kSecondScore, s, 8000);
    return hand_over(t);
}
} // namespace

void f_060E4190(SH2Context& ctx) {
    const StageCode c(ctx, r_060E4190);
    c.run(0x00, 0x36, 28);
    push(ctx, ctx.r[14]);
    ctx.r[14] = ctx.r[4];
    // r14 to r8 and then pr go on the stack before the frame is made. The exit undoes this in
    // reverse, so a change here needs the same change there.
    for (int i = 13; i >= 8; i--)
        push(ctx, ctx.r[i]);
    push(ctx, ctx.pr);
    ctx.r[15] -= kFrameBytes;
    const Craft t{c, ctx.r[14], ctx.r[15]};
    // The three tables fill the frame from byte 12 to its end at 68. The first 12 bytes are left
    // for the part loop to initialise.
    copy_to_frame(t.frame + kAttackParts, 0x060EA69C, 24);
    copy_to_frame(t.frame + kDestroyGroup, 0x060EA6B4, 16);
    copy_to_frame(t.frame + kPartOffsets, 0x060EA6C4, 16);
    // These constants overwrite registers the caller expects back, so they may be loaded only
    // after the pushes above.
    ctx.r[8] = 0x06058176;
    ctx.r[9] = 7;
    ctx.r[10] = kPlaceRecord;
    ctx.r[11] = 3;
    ctx.r[12] = 0x0600ECAA;
    ctx.r[13] = 0;

    End end = End::epilogue;
    switch (ld8(t.s + kPhase)) {
    case 0:
        end = set_up(t);
        break;
    case 1:
        end = combat(t);
        break;
    case 2:
        end = wreck_set_up(t);
        break;
    case 3:
        end = wreck(t);
        break;
    default:
        break;
    }
    // The one place that acts on a free exit: clearing the kind byte gives up the slot, whichever
    // phase asked for it.
    if (end == End::free) st8(t.s + kKind, 0);
    ctx.r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_arcade_1
