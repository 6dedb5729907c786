// The rotating gun turret on linked entry 4: once the structure has settled
// it turns toward the nearer player, shows one of 32 direction patterns and
// fires bursts of shot parts while the body's signal is positive. Destroyed,
// it stays on the structure as a wreck until it has scrolled past y 256.
#include "recompiled/arcade/arcade_6/arcade_6.h"
#include "recompiled/arcade/arcade_6/arcade_6_memory.h"
#include "recompiled/arcade/arcade_6/object_calls.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/display_text_memory.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_6 {

// The phase byte takes the gun through set-up, arrival, combat and wreck. The entry point reads it
// once, so a new phase counts from the next call, except that destroy runs wreck at once. The
// methods of the later phases return true when the gun is to be drawn and false when its slot has
// been freed; the set-up call draws nothing. The shared body signal rules combat: negative
// destroys the gun, zero lets it track and reload, and positive lets it fire.
Routine r_060E9798{module, 0x060E9798, f_060E9798, 398};

namespace {
using p_stv::kEnemiesAppeared;
using p_stv::kGameProgress;
constexpr u32 kGunHitPointsTable = 0x060F4D80, kGunBurstGaps = 0x060F4D90, kGunShotGaps = 0x060F4DA0;
constexpr u32 kGunHitBlockTable = 0x060F4DC0, kGunDrawData = 0x060F8564;
constexpr u32 kGunWreckScripts = 0x060F85FC, kGunShotList = 0x060F8E38, kGunWreckList = 0x06066870;
constexpr u32 kKind = 0x00, kPhase = 0x02, kRecord = 0x10, kSize = 0x10, kPattern = 0x14, kDrawFlags = 0x16;
constexpr u32 kColour = 0x18, kWord32 = 0x20, kY = 0x38, kVelocityY = 0x44, kAngle = 0x5E, kScale2 = 0x62;
constexpr u32 kSavedColour = 0x66, kDrawData = 0x6C, kAimSide = 0x70, kMuzzle = 0x72, kHitShape = 0x8E;
constexpr u32 kHitFlags = 0x90, kHitMask = 0x91, kFireTimer = 0x96, kShotsLeft = 0x97, kFlash = 0x9A;
constexpr u32 kMultiplier = 0x9C;
constexpr u32 kKindGun = 0xA2, kEntryId = 4, kScore = 0x1388, kDrawBias = 0xFFFE0000, kLowest = 0x01000000;
constexpr u32 kPartsFirst = 0x100, kPartsDown = 0xFFFF8040, kExplosionFirst = 0x140;

struct Gun {
    SH2Context& ctx;
    const ObjectCalls& c;
    // hit_block is the address of an 8-byte copy in this call's stack frame, so it must not be
    // kept beyond the call.
    u32 obj, hit_block;

    u32 rec() const { return obj + kRecord; }
    void place(u32 at) const { c.call(p_stv::f_06013748, at, obj); }
    // The tables hold 16-bit words, one for each 32 units of progress: 70 gives index 2, which is
    // 4 bytes in. A table needs an entry for the highest progress reached.
    u32 progress(u32 table) const { return ld16(table + 2 * (ld32(kGameProgress) >> 5)); }
    // The angle is rounded to sectors of 0x800: 0x7C00 to 0x83FF give pattern 1, 0x8400 gives 2
    // and angle 0 gives 17.
    void pattern() const { st16(obj + kPattern, ((u32(i32(lds16(obj + kAngle) + 0x8400) >> 11)) & 31) + 1); }
    void turn(u32 target, u32 at) const {
        st16(obj + kAngle, c.call(p_stv::f_0602E8B2, at, lds16(obj + kAngle), target, 0x200));
    }
    // y carries 16 fraction bits, and a gun at exactly 256 is still kept.
    bool below_view() const { return i32(ld32(obj + kY)) > i32(kLowest); }

    void set_up() const {
        st8(obj + kKind, kKindGun);
        st16(obj + kDrawFlags, 0x80);
        st32(obj + kDrawData, kGunDrawData);
        st16(obj + kPattern, 0);
        st16(obj + kSavedColour, 0x280);
        st16(obj + kColour, 0x280);
        st8(obj + kHitMask, 2);
        st8(obj + kHitFlags, 0x20);
        st16(obj + kHitShape, 1);
        st8(obj + kMultiplier, 0);
        st8(obj + kFlash, 0);
        st8(obj + kSize, 38);
        c.call(p_stv::f_06027B5C, 0x7A, obj, kGunHitPointsTable);
        st8(obj + kFireTimer, ld8(obj + kFireTimer) & 0x7F);
        st16(obj + kScale2, 0x140);
        st16(obj + kAngle, 0x8000);
        st16(obj + kWord32, 32);
        st8(obj + kFireTimer, 0);
        st8(obj + kShotsLeft, progress(kRowEntryInterval));
        c.call(p_stv::f_060136A4, 0xBA, obj, kEntryId);
        place(0xC2);
        // The gun is counted once, because phase 1 below keeps later calls out of the set-up.
        st32(kEnemiesAppeared, ld32(kEnemiesAppeared) + 1);
        st8(obj + kPhase, 1);
    }
    bool arrival() const {
        // kVelocityY first holds the old y, because place moves the gun; old minus new then shows
        // whether the structure is still moving. A frame with no change in y lets combat begin
        // with the next call.
        st32(obj + kVelocityY, ld32(obj + kY));
        place(0xE2);
        st32(obj + kVelocityY, ld32(obj + kVelocityY) - ld32(obj + kY));
        if (ld32(obj + kVelocityY) == 0) st8(obj + kPhase, ld8(obj + kPhase) + 1);
        // The result is not looked at, so the gun cannot be destroyed in this phase.
        c.call(p_stv::f_06024998, 0xFE, obj, hit_block);
        pattern();
        return true;
    }
    bool wreck() const {
        place(0x356);
        if (below_view()) {
            st8(obj + kKind, 0);
            return false;
        }
        c.call(p_stv::f_0601417A, 0x36E, rec());
        return true;
    }
    bool destroy() const {
        st8(obj + kHitFlags, 0);
        c.call(p_stv::f_0602EABA, 0x32E, rec(), kGunWreckList, kExplosionFirst, kPartsDown);
        st16(obj + kDrawFlags, 0x80);
        st16(obj + kColour, 0x270);
        const u32 r = c.random(0x33E);
        // The low two random bits choose one of four scripts, which must be started before wreck()
        // steps it below.
        c.call(p_stv::f_060141CC, 0x34A, rec(), ld32(kGunWreckScripts + 4 * (r & 3)));
        st16(obj + kScale2, 0x100);
        st8(obj + kPhase, 3);
        return wreck();
    }
    bool combat() const {
        // A gun lost with the body gives no score, unlike one destroyed by hits further down.
        if (i16(ld16(kBodySignal)) < 0) return destroy();
        place(0x182);
        if (below_view()) {
            st8(obj + kKind, 0);
            return false;
        }
        if (ld16(kBodySignal) == 0) {
            turn(c.call(p_stv::f_0602E6AC, 0x1A2, rec()), 0x1B2);
            pattern();
            // The refill here means that firing starts with a full burst once the signal turns
            // positive.
            st8(obj + kShotsLeft, progress(kRowEntryInterval));
        } else {
            const u32 a = c.call(p_stv::f_0602E6AC, 0x1D0, rec());
            // The target lies 0x400, a 64th of a turn, to one side of the aimed angle, and
            // kAimSide chooses the side.
            turn(a + (ld16(obj + kAimSide) != 0 ? 0x400 : 0xFFFFFC00), 0x1E8);
            pattern();
            const u32 timer = ld8(obj + kFireTimer);
            // A timer of 0 fires at once and a timer of 1 fires as it reaches 0, so a gap of 5
            // puts the next shot five firing calls later.
            bool fire = timer == 0;
            if (!fire) {
                st8(obj + kFireTimer, timer - 1);
                fire = timer == 1;
            }
            if (fire) {
                const u32 muzzle = ld16(obj + kMuzzle);
                // The muzzle number is written into the list itself, which lies outside the
                // object, so it must be set before each spawn. It then alternates between 0 and 1.
                st16(kGunShotList + 10, muzzle);
                st16(obj + kMuzzle, muzzle == 0 ? 1 : 0);
                c.call5(p_stv::f_0602EFC0, 0x23E, obj, kGunShotList, lds16(obj + kAngle), kPartsFirst,
                        kPartsDown);
                // The count is kept to a byte and must start at 1 or more, since 0 would wrap to
                // 255. A burst of 3 has two shot gaps, then the burst gap and a refill.
                const u32 left = (ld8(obj + kShotsLeft) - 1) & 0xFF;
                st8(obj + kShotsLeft, left);
                if (left != 0) {
                    st8(obj + kFireTimer, progress(kGunShotGaps));
                } else {
                    st8(obj + kFireTimer, progress(kGunBurstGaps));
                    st8(obj + kShotsLeft, progress(kRowEntryInterval));
                }
            }
        }
        // This way out frees the slot at once, with neither score nor wreck.
        if (ld32(kBoundsCheck) != 0 && c.call(p_stv::f_0602DF38, 0x2C4, rec()) != 0) {
            st8(obj + kKind, 0);
            return false;
        }
        // 0xFFFFFFFF reports the destroying hit; with any other result the gun stays in combat and
        // is drawn.
        if (c.call(p_stv::f_06024826, 0x2D8, obj, hit_block) != 0xFFFFFFFF) return true;
        c.call(p_stv::f_06026F26, 0x2E6, obj, kScore);
        return destroy();
    }
};

} // namespace

void f_060E9798(SH2Context& ctx) {
    saved_frame(ctx, r_060E9798, 8, [&](const ObjectCalls& c, u32 obj, u32 hit_block) {
        copy_longs(hit_block, kGunHitBlockTable, 8);
        const Gun g{ctx, c, obj, hit_block};
        const u32 phase = ld8(obj + kPhase);
        if (phase == 0) g.set_up();
        // The tests read the phase from before the set-up, so at most one of these methods is
        // called here, and a gun just set up waits for the next call.
        const bool draw = (phase == 1 && g.arrival()) || (phase == 2 && g.combat()) || (phase == 3 && g.wreck());
        if (draw) c.call(p_stv::f_0600DF7E, 0x37A, obj + kRecord, kDrawBias);
    });
}

} // namespace p_arcade_6
