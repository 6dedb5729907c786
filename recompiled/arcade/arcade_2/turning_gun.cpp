// Stage 3's turning gun enemy: it rides on the layer entry with id 4, turns
// toward the nearest player and fires bursts whose offsets and directions
// follow its heading; destroyed, it bursts into fragments several times,
// fires a last aimed volley and lies as an animated wreck until it has sunk
// below the view. A non-zero spawn word makes it a wreck from the start.
#include "recompiled/arcade/arcade_2/arcade_2.h"
#include "recompiled/arcade/arcade_2/arcade_2_memory.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_memory.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc_memory.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_2 {

// Steps the gun through its phase byte: 0 spawns, 1 waits and lines up, 6 explodes, 7 and 8 are
// the wreck, and other values attack. Approach picks the attack phase by rank, attack goes back to
// 1 when its shots are spent, and hit can send a live gun to 6. Except for a spawn that starts as
// a wreck, each call runs follow before finish, so the gun is tied to its layer entry before it is
// drawn. All steps come back to the single exit in f_060E05A6, which drops the frame.
Routine r_060E05A6{module, 0x060E05A6, f_060E05A6, 589};

namespace {
namespace turret {
constexpr u32 kKind = 0x00, kPhase = 0x02, kFlags = 0x03, kRecord = 0x10, kPattern = 0x14, kDrawFlags = 0x16;
constexpr u32 kColour = 0x18, kY = 0x38, kZ = 0x3C, kVelocityX = 0x40, kVelocityY = 0x44, kVelocityZ = 0x48;
constexpr u32 kHeading = 0x5E, kSavedColour = 0x66, kGraphics = 0x6C, kSpawnWord = 0x70, kDistance = 0x76;
constexpr u32 kDirection = 0x78, kBurstTimer = 0x7A, kBursts = 0x7C, kSwaySeed = 0x7E, kShotsLeft = 0x80;
constexpr u32 kCountdown = 0x82, kHitShape = 0x8E, kHitFlags = 0x90, kHitMask = 0x91, kFlash = 0x9A;
constexpr u32 kScoreByte = 0x9C;
} // namespace turret
using namespace turret;

constexpr u32 kTurretKind = 0x40, kWreckKind = 0xFF, kColourLive = 0x07C0, kColourWreck = 0x0170;
constexpr u32 kLayerId = 4, kScore = 8000;
// The 16 phase bytes lie at bytes 4 to 19 of the 20-byte frame.
constexpr u32 kFrameBytes = 20, kPhaseCopy = 4, kPhaseCopyBytes = 16;
constexpr u32 kOffScreen = 0x01;
constexpr u32 kSinkLimit = 0x01000000; // 256.0
constexpr u32 kDepthBias = 0x00020000;
constexpr u32 kShotSlots = 256, kShotSlotsDown = 0xFFFF8040;
constexpr u32 kDebrisSlots = 320, kDebrisSlotCount = 64;
constexpr u32 kRunning = 0xFFFFFFFF;
constexpr u32 kEntryVelocityX = 0x30, kEntryVelocityY = 0x34;

u32 rank() {
    return ld32(p_stv::kGameProgress);
}
// Entries change every 32 ranks, while the attack phases in approach change every 16: rank 100
// reads entry 3 here and entry 6 there. Values are sign-extended.
u32 by_rank16(u32 table) {
    return lds16(table + 2 * (rank() >> 5));
}

struct Turret {
    const StageCode& c;
    u32 s;
    SH2Context& ctx() const { return c.ctx; }

    void follow() const {
        c.run(0x4A0, 0x4A4, 3);
        c.call(p_stv::f_06013728, 0x4A6, s);
    }
    // Turns the 16-bit heading into one of 32 patterns, numbered 1 to 32. The added 0x8400 is half
    // a turn plus half a step of 0x800, so the nearest step is chosen: heading 0 gives 16 + 1 =
    // 17, and 0x0400 already gives 18. The mask joins the two ends, so 0x7FFF and 0x8000 both give
    // 1.
    void face() const {
        c.run(0x4AA, 0x4C0, 11);
        const i32 heading = i32(lds16(s + kHeading));
        st16(s + kPattern, ((u32((heading + 0x8400) >> 11)) & 31) + 1);
    }
    // Only a negative result counts as destruction. Callers store their own phase before calling
    // this, so that the 6 set here is not overwritten. The off-screen flag it tests dates from the
    // previous call, because finish runs later.
    void hit() const {
        c.run(0x4C2, 0x4CA, 5);
        if ((ld8(s + kFlags) & kOffScreen) != 0) return;
        if (i32(c.call(p_stv::f_06024826, 0x4CC, s, kTurretHitBlock)) >= 0) return;
        c.run(0x4D0, 0x4D6, 4);
        c.call(p_stv::f_06026F26, 0x4D8, s, kScore);
        c.run(0x4DC, 0x4E2, 5);
        st32(p_stv::kEnemiesDestroyed, ld32(p_stv::kEnemiesDestroyed) + 1);
        const u32 r = c.random(0x4E4);
        c.run(0x4E8, 0x50A, 18);
        // Gives 3 to 10 fragment bursts. The zero timer lets the first one come on the very next
        // call.
        st16(s + kBursts, (r & 7) + 3);
        st16(s + kBurstTimer, 0);
        st16(s + kColour, ld16(s + kSavedColour));
        st8(s + kHitFlags, 0);
        st8(s + kKind, kWreckKind);
        st8(s + kPhase, 6);
    }
    // Past y = 256.0 the slot is freed and nothing more is drawn. Otherwise the off-screen flag is
    // refreshed for the next call, and the record is queued with a depth 2.0 less than its z,
    // which itself stays unchanged.
    void finish() const {
        c.run(0x50C, 0x516, 6);
        if (i32(ld32(s + kY)) > i32(kSinkLimit)) {
            st8(s + kKind, 0);
            return;
        }
        const u32 off = c.call(p_stv::f_06014634, 0x518, s);
        c.run(0x51C, 0x52A, 8);
        st8(s + kFlags, off != 0 ? ld8(s + kFlags) | kOffScreen : ld8(s + kFlags) & ~kOffScreen);
        c.call(p_stv::f_0600E0C0, 0x52C, s + kRecord, ld32(s + kZ) - kDepthBias);
    }
    void all_four() const {
        follow();
        face();
        hit();
        finish();
    }
    void nearest(u32 jsr) const {
        c.call(p_stv::f_06027DC8, jsr, s + 0x34, s + kDistance, s + kDirection);
    }
    u32 turn(u32 jsr, u32 step) const {
        return c.call(p_stv::f_06028038, jsr, s + kHeading, lds16(s + kDirection), step);
    }

    void spawn() const {
        SH2Context& x = ctx();
        c.run(0x40, 0x6E, 26);
        st8(s + kKind, kTurretKind);
        st16(s + kDrawFlags, 0x0090);
        st32(s + kGraphics, kTurretGraphics);
        st16(s + kPattern, 1);
        st8(s + kRecord, 32);
        st16(s + kSavedColour, kColourLive);
        st16(s + kColour, kColourLive);
        st8(s + kFlash, 0);
        st8(s + kScoreByte, 0);
        c.call(p_stv::f_060136A4, 0x70, s, kLayerId);
        c.call(p_stv::f_06013748, 0x76, s);
        c.call(p_stv::f_06027A44, 0x7C, s);
        c.run(0x80, 0x88, 5);
        st32(s + kVelocityZ, 0);
        st32(s + kVelocityY, 0);
        st32(s + kVelocityX, 0);
        const u32 r = c.random(0x8A);
        c.run(0x8E, 0x9A, 7);
        st16(s + kSwaySeed, r);
        st16(s + kHeading, r);
        // A gun that starts as a wreck gets no hit shape, is not counted as having appeared and is
        // not drawn until the next call, when phase 7 runs.
        if (ld16(s + kSpawnWord) != 0) {
            c.run(0x9C, 0xAC, 9);
            st8(s + kHitFlags, 0);
            st8(s + kHitMask, 0);
            st16(s + kHitShape, 0);
            st8(s + kPhase, 7);
            return;
        }
        c.run(0xAE, 0xBE, 9);
        st8(s + kHitMask, 2);
        st16(s + kHitShape, 1);
        st8(s + kHitFlags, 0x20);
        c.call(p_stv::f_06027B5C, 0xC0, s, kTurretDurability);
        c.run(0xC4, 0xD6, 10);
        st32(p_stv::kEnemiesAppeared, ld32(p_stv::kEnemiesAppeared) + 1);
        st8(s + kPhase, 1);
        const i32 t = i32(by_rank16(kTurretCountdowns));
        // The first wait is half the table value plus 0 to 31, which spreads out guns that spawn
        // together: a value of 60 gives 30 to 61. Later waits use the full value.
        x.r[0] = u32(t / 2);
        const u32 half = x.r[0];
        const u32 r2 = c.random(0xD8);
        c.run(0xDC, 0xE4, 5);
        st16(s + kCountdown, half + (r2 & 31));
        c.call(p_stv::f_0600BEF8, 0xE6, s + kRecord);
        all_four();
    }

    // An attack starts only when all conditions hold in the same call: on screen, turn finished,
    // countdown at 0, y below the limit and distance strictly between the two bounds. If one
    // fails, the gun just follows, faces and draws, and tries again on the next call.
    void approach() const {
        c.run(0xEA, 0xF2, 5);
        if ((ld8(s + kFlags) & kOffScreen) != 0) return all_four();
        c.run(0xF4, 0xFC, 5);
        // Stops at 0 instead of wrapping, and runs on while the gun is still turning; off screen
        // it stands still.
        if (ld16(s + kCountdown) != 0) st16(s + kCountdown, ld16(s + kCountdown) - 1);
        nearest(0xFE);
        c.run(0x102, 0x10A, 5);
        if (turn(0x10C, 0x200) != 0) return all_four();
        c.run(0x110, 0x116, 4);
        if (ld16(s + kCountdown) != 0) return all_four();
        c.run(0x118, 0x132, 13);
        // The margin is a whole number, shifted by 16 to match the 16.16 form of y.
        const u32 limit = ld32(p_stv::enemies_bc::kPlayYMax) - (by_rank16(kTurretMargins) << 16);
        if (i32(ld32(s + kY)) >= i32(limit)) return all_four();
        c.run(0x134, 0x150, 13);
        const i32 distance = i32(lds16(s + kDistance));
        if (distance <= i32(by_rank16(kTurretNearest)) || distance >= i32(by_rank16(kTurretFarthest)))
            return all_four();
        c.run(0x152, 0x162, 8);
        st16(s + kShotsLeft, by_rank16(kTurretShots));
        c.call(p_stv::f_06027B8A, 0x164, s, kTurretIntervals);
        c.run(0x168, 0x176, 7);
        // Reads the copy in the frame. Its 16 entries cover ranks 0 to 255, so the rank must stay
        // below 256.
        st8(s + kPhase, ld8(ctx().r[15] + kPhaseCopy + (rank() >> 4)));
        all_four();
    }

    // Fills the shot list, which lies at one fixed address for all guns, right before the call
    // that receives it. The pattern index is current because attack calls face first.
    void fire() const {
        SH2Context& x = ctx();
        c.run(0x230, 0x25E, 24);
        const u32 left = ld16(s + kShotsLeft) & 0xFFFF;
        // The count has already been lowered, so a burst of 3 sees 2, 1, 0 and uses the even, odd
        // and even offsets in turn.
        const u32 table = (left & 1) != 0 ? kTurretOddOffsets : kTurretEvenOffsets;
        const u32 entry = table + 4 * ld16(s + kPattern);
        const i32 ox = i32(lds16(entry)), oy = i32(lds16(entry + 2));
        // Scales the offset by 1.5. The shift rounds downwards, so 5 becomes 7 and -5 becomes -8.
        st16(kTurretShotList + 4, u32(ox + (ox >> 1)));
        st16(kTurretShotList + 6, u32(oy + (oy >> 1)));
        const i32 heading = i32(lds16(s + kHeading));
        // Rounds the heading to the nearest of 32 directions and keeps it as a byte in steps of 8:
        // 0x1234 gives 0x10, 0x1500 gives 0x18.
        st16(kTurretShotList + 10, u32((heading + 0x400) >> 8) & 0xF8);
        push(x, kShotSlotsDown);
        c.call(p_stv::f_0602F07E, 0x260, s, kTurretShotList, 0, kShotSlots);
        x.r[15] += 4;
    }

    // Phase 4 keeps tracking the player, phase 5 tracks twice as fast with a sway, and any other
    // attack phase holds the heading it had when the burst began.
    void attack(u32 phase) const {
        if (phase == 4) {
            c.run(0x17A, 0x180, 4);
            nearest(0x182);
            c.run(0x186, 0x18C, 4);
            turn(0x18E, 0x200);
        } else if (phase == 5) {
            c.run(0x194, 0x19A, 4);
            nearest(0x19C);
            c.run(0x1A0, 0x1C0, 16);
            // The entry depends on the gun's own seed and on the shots left, so the aim shifts
            // from shot to shot and differs between guns. The sway does not add up, since nearest
            // writes a fresh direction on each call.
            const u32 k = (ld16(s + kSwaySeed) + ld16(s + kShotsLeft)) & 15;
            st16(s + kDirection, ld16(s + kDirection) + ld16(kTurretSway + 2 * k));
            turn(0x1C2, 0x400);
        }
        follow();
        face();
        c.run(0x1D0, 0x1D4, 3);
        if (c.call(p_stv::f_0602824C, 0x1D6, s) != kRunning) {
            c.run(0x1DA, 0x1E6, 6);
            // Tests the count from before the decrement, so a count of 3 fires three times and the
            // fourth pass ends the burst. That pass leaves 0xFFFF behind, which approach replaces
            // before the next attack.
            const u32 left = ld16(s + kShotsLeft);
            st16(s + kShotsLeft, left - 1);
            if (left == 0) {
                c.run(0x1E8, 0x1FA, 9);
                st16(s + kCountdown, by_rank16(kTurretCountdowns));
                st8(s + kPhase, 1);
            } else {
                fire();
            }
        }
        hit();
        finish();
    }

    // The timer is tested before its decrement, so a value of 2 skips two calls and acts on the
    // third. With 0 to 3 drawn after each burst, fragments come one to four calls apart. Once the
    // burst count reads 0, the last volley is fired and the wreck phase follows.
    void exploding() const {
        c.run(0x270, 0x27C, 7);
        const u32 t = ld16(s + kBurstTimer);
        st16(s + kBurstTimer, t - 1);
        if (t != 0) {
            follow();
            return finish();
        }
        c.run(0x27E, 0x28A, 7);
        const u32 b = ld16(s + kBursts);
        st16(s + kBursts, b - 1);
        if (b != 0) {
            const u32 r = c.random(0x28C);
            c.run(0x290, 0x298, 5);
            st16(s + kBurstTimer, r & 3);
            const u32 fragment = c.call(p_stv::f_0602826E, 0x29A, s + kRecord, kTurretFragment, kDebrisSlots,
                                        kDebrisSlotCount);
            c.run(0x29E, 0x2A2, 3);
            // No fragment is made when this is 0, and the burst is used up all the same. A new one
            // gets the linked entry's x and y velocity reversed, and no depth velocity.
            if (fragment != 0) {
                c.run(0x2A4, 0x2BA, 12);
                const u32 e = ld32(p_stv::kLinkedEntryPointer);
                st32(fragment + kVelocityX, 0 - ld32(e + kEntryVelocityX));
                st32(fragment + kVelocityY, 0 - ld32(e + kEntryVelocityY));
                st32(fragment + kVelocityZ, 0);
            }
        } else {
            c.run(0x2C0, 0x2C8, 5);
            c.call(p_stv::f_0602EBDC, 0x2CA, s + kRecord, kTurretVolley, kDebrisSlots, kDebrisSlotCount);
            c.run(0x2CE, 0x2D2, 3);
            st8(s + kPhase, 7);
        }
        follow();
        finish();
    }

    // Runs once: it picks one of four scripts at random and moves on to phase 8, so that later
    // calls only step the script.
    void wreck_start() const {
        c.run(0x2D4, 0x2E0, 7);
        st16(s + kDrawFlags, 0x0080);
        st16(s + kColour, kColourWreck);
        const u32 r = c.random(0x2E2);
        c.run(0x2E6, 0x2F0, 6);
        c.call(p_stv::f_060141CC, 0x2F2, s + kRecord, ld32(kTurretWreckScripts + 4 * (r & 3)));
        c.run(0x2F6, 0x2FA, 3);
        st8(s + kPhase, 8);
    }
    void wreck() const {
        c.run(0x2FC, 0x300, 3);
        c.call(p_stv::f_0601417A, 0x302, s + kRecord);
        follow();
        finish();
    }
};
} // namespace

void f_060E05A6(SH2Context& ctx) {
    const StageCode c(ctx, r_060E05A6);
    save(ctx, 8);
    ctx.r[15] -= kFrameBytes;
    c.run(0x00, 0x3E, 30);
    // Copied on each call, whatever the phase, although only approach reads it.
    copy_longs(ctx.r[15] + kPhaseCopy, kTurretAttackPhases, kPhaseCopyBytes);
    const u32 s = ctx.r[14] = ctx.r[4];
    const Turret t{c, s};
    switch (const u32 phase = ld8(s + kPhase)) {
    case 0: t.spawn(); break;
    case 1: t.approach(); break;
    case 6: t.exploding(); break;
    // The wreck step follows in the same call, so the new script is stepped and the wreck drawn
    // without a gap.
    case 7:
        t.wreck_start();
        t.wreck();
        break;
    case 8: t.wreck(); break;
    default: t.attack(phase); break;
    }
    c.run(0x530, 0x540, 10);
    ctx.r[15] += kFrameBytes;
    restore(ctx, 8);
    rts(ctx);
}

} // namespace p_arcade_2
