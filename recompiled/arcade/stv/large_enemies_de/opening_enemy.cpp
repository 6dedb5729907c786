// The large enemy with two opening parts: a body, two parts and three shadow
// records in a run of five, in one of three forms (drifting with the layer
// of entry 4, mounted on it, or flying by its movement program). Destroyed,
// it scores and hands its slot to a random follow-up object; marked as
// leaving, it goes once it is out of view.
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/large_enemies_de/large_enemies_de.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_stv {

// Runs one large enemy from its slot: set_up claims and fills everything, and frame then tests for
// hits, moves, places the pieces, attacks and draws, in that order. The form word steers the later
// steps: below 0x0F00 the enemy flies, at exactly 0x0F00 it drifts, and above that it is mounted.
// The body is the record inside the slot, while parts and shadows sit in the run that slot::kRun
// points to. The flag word also holds the variant in its low byte, so after set_up stores the
// variant, flags are only OR-ed in.
Routine r_0603A514{module, 0x0603A514, f_0603A514, 560};

namespace {
using namespace large_enemies_de;
using enemies_bc::call_at;
using enemies_bc::call_fn;

constexpr u32 kKind = 0xCA, kRuns = 5, kOwnSize = 60, kDrawMode = 0x80;
constexpr u32 kDriftForm = 0x0F00, kMountedBit = 0x1000;
constexpr u32 kDriftColour = 0x2480, kMountedColour = 0x0780, kFlyingColour = 0x0480;
constexpr u32 kLayerMask = 2, kFlyingMask = 0x85;
constexpr u32 kDepthOffset = 0x000C0000; // 12.0
// kLeaving has the same value as kMountedBit but belongs to the flag word, while kMountedBit is
// tested in the set-up word. kPartsOn also sets bit 0x10, which lies inside the variant byte, and
// move() depends on that.
constexpr u32 kPartsOn = 0x0110, kBurst = 0x0200, kLeaving = 0x1000;
constexpr u32 kLeaveY = 0x00E00000; // 224.0
constexpr u32 kDriftStep = 6, kDriftLimit = 0x8000;
constexpr u32 kScoreValue = 20000;
constexpr u32 kQueueDepth = 0xFFFE0000; // -2.0

struct Opener : Caller {
    u32 obj, table;

    u32 at(u32 offset) const { return r_0603A514.address + offset; }
    u32 record(u32 i) const { return ld32(obj + slot::kRun) + kRunRecordSize * i; }
    u32 flags() const { return ld16(obj + slot::kPatternNumber); }
    void set_flags(u32 f) { st16(obj + slot::kPatternNumber, f); }
    u32 form() const { return ld16(obj + opener::kFormWord); }
    u32 link() const { return ld32(obj + opener::kLink); }
    void colours(u32 c) {
        st16(obj + twin::kNormalColour, c);
        st16(obj + slot::kColour, c);
    }
    void count_enemy() { st32(kEnemiesAppeared, ld32(kEnemiesAppeared) + 1); }
    // Writes from record 0 onward with the body as leader, stopping where the offset list ends.
    // Because the body's colour and position are copied, it has to run after anything that changes
    // either of them in the same frame.
    void place_parts(u32 ret) {
        ctx.r[4] = record(0);
        ctx.r[5] = obj + slot::kRecord;
        ctx.r[6] = kOpenerOffsets;
        call_fn(ctx, tm, f_06040E2C, ret);
    }

    void set_up() {
        // The run is asked for first, and the link is tried only if that succeeded. If either
        // fails, the kind goes to 0 and the phase is never advanced.
        if (call2(f_0601562A, obj, kRuns, at(0x2C)) == 0 ||
            call2(f_060136A4, obj, kOpenerEntryId, at(0x3A)) == 0xFFFFFFFF) {
            st8(obj + slot::kKind, 0);
            return;
        }
        st8(obj + slot::kKind, kKind);
        st16(obj + slot::kDrawMode, kDrawMode);
        st16(obj + slot::kPattern, 1);
        st8(obj + slot::kSize, kOwnSize);
        st32(obj + slot::kPatternTable, kOpenerPatterns);
        st8(obj + slot::kCredit, 0x20);
        st16(obj + twin::kHitShape, 1);
        st8(obj + twin::kFlash, 0);
        st8(obj + twin::kMultiplier, 0);
        for (u32 i = 0; i < kOpenerRecordBytes; i += 4)
            st32(table + i, ld32(kOpenerRecords + i));
        call2(f_06040D90, record(0), table, at(0x7E));
        call2(f_06040832, record(2), ld32(record(0) + rec::kPatternTable), at(0x8A));
        call2(f_06040832, record(3), ld32(record(1) + rec::kPatternTable), at(0x96));
        call2(f_0604083C, obj, 4, at(0x9E));

        // Low byte is the variant, bit 0x1000 picks the layer forms. For example 0x1002 gives
        // variant 2, form word 0x0F02 and, with kBurst added, flags 0x0202. Variant 0 lands on
        // 0x0F00 exactly, which is what makes it the drifting form.
        const u32 word = ld16(obj + opener::kSetUpWord);
        const u32 variant = word & 0xFF;
        set_flags(variant);
        if ((word & kMountedBit) != 0) {
            st8(obj + slot::kHit, kLayerMask);
            st16(obj + opener::kFormWord, flags() + kDriftForm);
            if (variant == 0) {
                call2(f_060407FA, obj, 0, at(0xD0));
                // Drift starts at the linked entry's own vertical step, so link() must already be
                // valid here; move() then varies this speed at random.
                st32(obj + slot::kVelocityY, ld32(link() + linked_entry::kStepY));
                call2(f_06013728, obj, 0, at(0xDE));
                colours(kDriftColour);
                st32(obj + slot::kOffsetZ, kDepthOffset);
            } else {
                if (variant == 2) set_flags(flags() | kBurst);
                call2(f_06013748, obj, 0, at(0x10A));
                call2(f_060407FA, obj, 16, at(0x112));
                colours(kMountedColour);
                count_enemy();
            }
        } else {
            // The form word is not written on this path; later tests take any value below 0x0F00
            // as flying.
            st8(obj + slot::kHit, kFlyingMask);
            call2(f_060407FA, obj, 0, at(0x132));
            colours(kFlyingColour);
            call2(f_06030BDC, obj, kOpenerProgram, at(0x144));
            count_enemy();
            st32(obj + slot::kOffsetZ, kDepthOffset);
        }
        call2(f_0600BEF8, obj + slot::kRecord, 0, at(0x15A));
        st16(obj + opener::kOwnWord74, 0);
        st16(obj + attack::kOpenings, 0);
        st16(obj + opener::kShake, random(at(0x16A)) & 3);
        st16(record(1) + volley::kIndex, 0);
        st16(record(0) + volley::kIndex, 0);
        // Both volleys start with a full gap of 7, so release() lets the first entry go on its
        // eighth call in the volley state.
        st16(record(1) + volley::kCountdown, 7);
        st16(record(0) + volley::kCountdown, 7);
        st16(obj + attack::kPhase1, 0);
        st16(obj + attack::kPhase0, 0);
        st16(obj + attack::kCountdown1, 1);
        st16(obj + attack::kCountdown0, 1);
        st16(obj + attack::kBurstCountdown, 1);
        st8(obj + attack::kState0, 0);
        st8(obj + attack::kState1, 0);
        // One signed word per 16 steps of progress: progress 35 gives entry 2, at byte offset 4.
        // The halving on the one stage drops the fraction, so 75 becomes 37.
        u32 points = lds16(kOpenerHitPoints + 2 * (ld32(kGameProgress) >> 4));
        if (ld32(kCurrentStage) == kOwnRecordsStage) points = u32(i32(points) / 2);
        st16(obj + twin::kHitPoints, points);
        place_parts(at(0x1CA));
        st16(obj + twin::kWeight, 0x0A00);
        st8(obj + twin::kStrength, 1);
        st8(obj + slot::kPhase, 1);
    }

    void destroy() {
        call2(f_06026F26, obj, kScoreValue, at(0x1FA));
        const u32 e = ld32(kLinkedEntryPointer);
        // Takes the linked entry's step out of the velocity, leaving motion relative to that
        // entry: an enemy moving exactly with it ends up at 0.
        st32(obj + slot::kVelocityX, ld32(obj + slot::kVelocityX) - ld32(e + linked_entry::kStepX));
        st32(obj + slot::kVelocityY, ld32(obj + slot::kVelocityY) - ld32(e + linked_entry::kStepY));
        ctx.r[4] = obj;
        ctx.r[5] = kOpenerWreck;
        ctx.r[6] = form() >= kDriftForm ? 255 : 1;
        call_fn(ctx, tm, f_060458D8, at(0x222));
        st16(record(1) + rec::kAngle, 0);
        st16(record(0) + rec::kAngle, 0);
        st16(obj + slot::kDirection, 0);
        st32(kEnemiesDestroyed, ld32(kEnemiesDestroyed) + 1);
        // Picks one of 16 handler addresses, index 15 lying at byte offset 60. The slot is handed
        // over last, and frame() returns straight afterwards without touching it again.
        const u32 handler = ld32(kOpenerFollowUps + 4 * (random(at(0x244)) & 15));
        call2(f_06005F68, handler, obj, at(0x252));
    }

    // Bit 1 says that this call moves x by 1.0, bit 0 gives the direction and flips on every call.
    // From 0, a random hit sets 2 and the flip stores 3; the next call moves x by -1.0 and leaves
    // 0. From 1, a hit stores 2, and the next call moves by +1.0 and leaves 1. A moving call draws
    // no random number, so two moves never come in successive calls.
    void shake() {
        u32 bits = ld16(obj + opener::kShake);
        if ((bits & 2) != 0) {
            const u32 x = ld32(obj + slot::kX);
            st32(obj + slot::kX, (bits & 1) != 0 ? x - 0x10000 : x + 0x10000);
            bits &= ~2u;
        } else if ((random(at(0x2DA)) & 15) < 8) {
            bits |= 2;
        }
        st16(obj + opener::kShake, bits ^ 1);
    }

    void move() {
        if (form() < kDriftForm) {
            call2(f_06030D30, obj, 0, at(0x270));
            const u32 variant = flags() & 0xFF;
            // Happens once per enemy: OR-ing kPartsOn turns low byte 2 into 0x12 (flags 0x0202
            // become 0x0312), so the variant test fails from then on. The zeroed countdowns let
            // both parts try to open without a wait.
            if ((variant == 2 || variant == 3) && (flags() & kBurst) != 0 &&
                i32(lds16(obj + slot::kScreenY)) < -80) {
                st16(obj + attack::kCountdown1, 0);
                st16(obj + attack::kCountdown0, 0);
                set_flags(flags() | kPartsOn);
            }
            return;
        }
        if (form() == kDriftForm) {
            // Half of the 16 random values speed the drift up by 6 and half slow it down by 6. The
            // new velocity passes through f_06027B34 with the limit 0x8000 (0.5) before it is
            // stored and the mover runs.
            const u32 r = random(at(0x2A2)) & 15;
            const u32 vy = ld32(obj + slot::kVelocityY);
            ctx.r[4] = r >= 8 ? vy + kDriftStep : vy - kDriftStep;
            ctx.r[5] = kDriftLimit;
            st32(obj + slot::kVelocityY, enemies_bc::call_fn(ctx, tm, f_06027B34, at(0x2B4)));
            call2(f_06013728, obj, 0, at(0x2BC));
        } else {
            call2(f_06013748, obj, 0, at(0x2C6));
            if ((flags() & kBurst) != 0) shake();
        }
        // Flying enemies returned above, so only the layer forms are marked here. The mark alone
        // removes nothing; frame() still waits for its view test.
        if (i32(ld32(obj + slot::kY)) > i32(kLeaveY)) set_flags(flags() | kLeaving);
    }

    void shadow_at(u32 index, u32 pattern, u32 x, u32 y, u32 ret) {
        ctx.r[4] = obj;
        ctx.r[5] = 0x8000 + index;
        ctx.r[6] = pattern;
        ctx.r[7] = x;
        // The fifth argument goes on the stack, and the caller drops it again after the call.
        push(ctx, y);
        polled_call(ctx, tm, f_06040A34, ret);
        ctx.r[15] += 4;
    }

    // Layer forms pass an explicit depth taken from the body's Z, not the record's: Z 12.0 plus
    // 0xFFFE0000 wraps to 10.0.
    void queue(u32 rec_address, u32 ret) {
        if (ld8(obj + slot::kHit) == kLayerMask)
            call2(f_0600E0C0, rec_address, ld32(obj + slot::kZ) + kQueueDepth, ret);
        else
            call2(f_0600E352, rec_address, 0, ret);
    }

    void frame() {
        const u32 hit = call2(f_06024A90, obj, kOpenerHits, at(0x1E4));
        if (hit == 0xFFFFFFFF || (ld16(kGameFlags) & kEndLargeEnemies) != 0) {
            destroy();
            return;
        }
        move();
        call2(f_06014412, obj, 0, at(0x300));
        if ((flags() & kLeaving) != 0 &&
            call2(f_0604AF08, obj, 0, at(0x310)) == 0xFFFFFFFF) {
            call2(f_06015792, obj, 0, at(0x31A));
            st8(obj + slot::kKind, 0);
            return;
        }
        place_parts(at(0x332));
        shadow_at(4, 1, 2, 3, at(0x348));
        // Each of these shadows takes its pattern from a part before the attack step runs, so a
        // pattern changed by that step reaches the shadow on the next frame.
        shadow_at(2, ld16(record(1) + rec::kPattern), u32(-19), 45, at(0x362));
        shadow_at(3, ld16(record(0) + rec::kPattern), 23, 45, at(0x37C));
        call2(f_0603AC48, obj, 0, at(0x384));
        if (form() < kDriftForm) {
            ctx.r[4] = obj;
            ctx.r[5] = 0x0400;
            // The shake word serves this call as its own state in the flying form, where shake()
            // never runs.
            ctx.r[6] = obj + opener::kShake;
            ctx.r[7] = ld32(kOpenerChildren);
            call_fn(ctx, tm, f_06044F86, at(0x39C));
        }
        // A drifting enemy queues just the body and its two parts; the other forms also queue
        // records 4, 3 and 2.
        const bool drifting = form() == kDriftForm;
        if (!drifting) queue(record(4), at(0x3B4));
        queue(obj + slot::kRecord, at(0x3C4));
        if (!drifting) {
            queue(record(3), at(0x3D4));
            queue(record(2), at(0x3E4));
        }
        queue(record(1), at(0x3F4));
        queue(record(0), at(0x404));
        ctx.r[4] = obj;
        ctx.r[5] = 0;
        ctx.r[6] = 2;
        call_fn(ctx, tm, f_06040C34, at(0x414));
    }
};
} // namespace

// The description table is copied into the frame by the set-up.
void f_0603A514(SH2Context& ctx) {
    // The size given here is also the bound of the copy loop in set_up, so the buffer and the copy
    // must change together.
    run_handler<Opener>(ctx, r_0603A514, kOpenerRecordBytes);
}

} // namespace p_stv
