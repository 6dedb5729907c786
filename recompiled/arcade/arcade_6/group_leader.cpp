// The leader of one of the stage's two emplacement groups. It sits on the
// structure of linked entry 4, wakes when its group's signal says so, shows
// three attached sprites, spawns its parts at each battle order and takes hits
// while the signal holds the battle bit. Destroyed, it marks the signal,
// explodes while throwing fragments, orders its members destroyed, spawns the
// final group and leaves its wreck stamped into the structure's layer.
#include "recompiled/arcade/arcade_6/arcade_6.h"
#include "recompiled/arcade/arcade_6/arcade_6_memory.h"
#include "recompiled/arcade/arcade_6/object_calls.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/stage_background/stage_background.h"

namespace p_arcade_6 {

// A phase byte drives the leader: 0 sets up, 1 waits for the wake bit, 2 runs a short delay, 3
// waits for the battle bit, 4 fights, and 5 to 7 are the destruction. A signal of 0 takes phase 4
// back to 1, so the cycle can repeat. Phases 1 to 4 all finish in hit_or_draw(), which alone leads
// to phase 5. The group's signal word brings orders in and also carries the news of the
// destruction out, while the command byte passes the order on to the members.
Routine r_060E20F0{module, 0x060E20F0, f_060E20F0, 612};

namespace {
namespace f = leader;
constexpr u32 kLeaderOffsets = 0x060EF9F8, kLeaderOffsetsBytes = 36;
constexpr u32 kLeaderHitPoints = 0x060ECA1C, kLeaderHitBlock = 0x060ECAC4, kLeaderSpriteScript = 0x060EF5F2;
constexpr u32 kLeaderParts = 0x060ED2A4, kLeaderFragment = 0x060ED6F4, kLeaderFinalGroup = 0x060ED5CC;
constexpr u32 kLeaderWreck0 = 0x060F79B4, kLeaderWreck1 = 0x060F79C0;
constexpr u32 kLeaderWreck2 = 0x060F79CC, kLeaderWreck3 = 0x060F79D8;
constexpr u32 kKindLeader = 0x7A, kKindWreck = 0xFF, kSprites = 3, kSpriteBytes = 96, kEntryId = 4;
constexpr u32 kWakeSound = 0x804B, kScore = 100000, kLockOn = 0x20;
constexpr u32 kPartFirstSlot = 208, kPartSlots = 48, kFragmentFirstSlot = 320, kFragmentSlots = 64;
constexpr u32 kFinalFirstSlot = 256, kFinalSlots = 128, kFinalDelay = 5, kShortestExplosion = 60;
constexpr u32 kWakeBit = 1, kBattleBit = 2;

// offsets points to the 36-byte stack copy made by f_060E20F0 and is valid only during that call.
// Only set_up() reads it.
struct Leader {
    SH2Context& ctx;
    const ObjectCalls& c;
    u32 obj, offsets;

    u32 rec() const { return obj + f::kRecord; }
    // Signals are 4 bytes per group and commands 1 byte, so group 1 uses kGroupSignal + 4 and
    // kGroupCommand + 1.
    u32 signal_at() const { return kGroupSignal + 4 * lds16(obj + f::kGroup); }
    u32 command_at() const { return kGroupCommand + lds16(obj + f::kGroup); }
    u32 signal() const { return ld32(signal_at()); }
    u32 sprite(u32 i) const { return ld32(obj + f::kChildRecords) + kSpriteBytes * i; }
    // Guards each use of sprite(), since the leader also runs when it has no child records.
    bool has_sprites() const { return ld8(obj + f::kChildCount) != 0; }

    void set_up() const {
        c.call(p_stv::f_0601562A, 0x2A, obj, kSprites);
        st8(obj + f::kKind, kKindLeader);
        c.prepare_record(rec(), 0x36);
        c.call(p_stv::f_06027B5C, 0x40, obj, kLeaderHitPoints);
        st16(obj + f::kRecordWord16, 0xFFEE);
        st16(obj + f::kPattern, 4);
        c.call(p_stv::f_060136A4, 0x52, obj, kEntryId);
        st8(obj + f::kHitMask, 2);
        st8(obj + f::kHitFlags, 0);
        st16(obj + f::kHitShape, 0x35);
        // A negative handle means there is no sound to end. It is set here because the handle is
        // not filled until the leader wakes.
        st16(obj + f::kSoundHandle, 0xFFFF);
        if (has_sprites()) {
            for (u32 i = 0; i < kSprites; i++) {
                const u32 r = sprite(i);
                c.prepare_record(r, 0x80);
                st16(r + 16, 0xFFF0);
                // Each sprite takes 12 of the 36 offset bytes; sprite 2 takes bytes 24 to 35.
                copy_longs(r + 60, offsets + 12 * i, 12);
                c.call(p_stv::f_060141CC, 0x9A, r, kLeaderSpriteScript);
                branch_poll(ctx, c.tm);
            }
        }
        st8(obj + f::kPhase, 1);
    }
    // False when a hit destroyed the leader: it is then not drawn.
    bool hit_or_draw() const {
        // Hits are tested only while the battle bit is set, in whatever phase from 1 to 4 the
        // leader is.
        if ((signal() & kBattleBit) != 0 && i32(c.call(p_stv::f_06024826, 0x1E0, obj, kLeaderHitBlock)) < 0) {
            // All bits set is the mark of destruction. It contains the wake and battle bits too,
            // so a reader has to test for it before testing single bits.
            st32(signal_at(), 0xFFFFFFFF);
            st8(obj + f::kPhase, 5);
            c.call(p_stv::f_06026F26, 0x1F6, obj, kScore);
            st16(obj + f::kColour, ld16(obj + f::kSavedColour));
            st8(obj + f::kKind, kKindWreck);
            st8(obj + f::kHitFlags, 0);
            return false;
        }
        c.call(p_stv::f_0600EE28, 0x210, rec());
        return true;
    }
    void closed_ending() const {
        c.call(p_stv::f_0601378C, 0x1A8, obj);
        hit_or_draw();
    }
    // Unlike closed_ending(), this also advances and draws the three sprites. They come before the
    // hit test, so they still appear in the call that destroys the leader.
    void open_ending() const {
        c.call(p_stv::f_0601378C, 0x1B4, obj);
        if (has_sprites()) {
            for (u32 i = 0; i < kSprites; i++) {
                c.call(p_stv::f_0601417A, 0x1C2, sprite(i));
                c.call(p_stv::f_0600EE64, 0x1CC, rec(), sprite(i), 0);
                branch_poll(ctx, c.tm);
            }
        }
        hit_or_draw();
    }
    void wake_test() const {
        if ((signal() & kWakeBit) != 0) {
            const u32 r = c.call(p_stv::f_06011B44, 0xC6, kWakeSound);
            // Only the low byte of the result is kept, sign-extended: 0x05 stays 5, while 0xFF
            // becomes 0xFFFF and counts as no handle.
            st16(obj + f::kSoundHandle, exts8(r));
            st16(obj + f::kTimer, c.random(0xD2) & 7);
            st8(obj + f::kPhase, 2);
        }
        closed_ending();
    }
    // The countdown of the timer word: true when it had run out.
    bool timer_out() const { return count_down(obj + f::kTimer) < 0; }
    // Runs once, on the call after the fatal hit, and goes straight on to the first
    // explosion_step().
    void start_explosion() const {
        const u32 handle = lds16(obj + f::kSoundHandle);
        if (i32(handle) >= 0) c.call(p_stv::f_0604BD7A, 0x23E, handle);
        st8(command_at(), 0);
        st16(obj + f::kWord72, 0);
        // The explosion time is 60 plus 0 to 63, so it lies between 60 and 123.
        st16(obj + f::kTimer, kShortestExplosion + (c.random(0x254) & 0x3F));
        st8(obj + f::kFragmentTimer, 0);
        st8(obj + f::kPhase, 6);
    }
    void explosion_step() const {
        if (timer_out()) {
            // The members' order goes out only when the explosion has run its time;
            // start_explosion() had set the command to 0.
            st8(command_at(), 0xFF);
            c.call(p_stv::f_0602EBDC, 0x286, rec(), kLeaderFinalGroup, kFinalFirstSlot, kFinalSlots);
            st16(obj + f::kTimer, kFinalDelay);
            st8(obj + f::kPhase, 7);
        } else {
            const u32 left = ld8(obj + f::kFragmentTimer);
            // Zero wraps to 0xFF here, but the reload below replaces it within the same call.
            st8(obj + f::kFragmentTimer, left - 1);
            if (left == 0) {
                const u32 g = c.call(p_stv::f_0602826E, 0x2BA, rec(), kLeaderFragment, kFragmentFirstSlot,
                                     kFragmentSlots);
                if (g != 0) {
                    // Two bits pick the fragment's behaviour: 0 keeps the handler it was spawned
                    // with, 1 makes it debris, and 2 or 3 make it a still explosion with its three
                    // longs at 0x40 to 0x48 cleared.
                    const u32 choice = (c.random(0x2C6) >> 7) & 3;
                    if (choice == 1) {
                        st32(g + 4, kStageDebrisHandler);
                    } else if (choice >= 2) {
                        st32(g + 4, kStillExplosionHandler);
                        st32(g + 0x48, 0);
                        st32(g + 0x44, 0);
                        st32(g + 0x40, 0);
                    }
                }
                // The reload is 1 or 2, which puts a spawn attempt on every second or third call.
                // It happens even when no slot was free, so a failed spawn is not retried at once.
                st8(obj + f::kFragmentTimer, 1 + (c.random(0x2F2) & 1));
            }
        }
        c.call(p_stv::f_0601378C, 0x300, obj);
    }
    void final_delay() const {
        if (!timer_out()) {
            c.call(p_stv::f_0601378C, 0x300, obj);
            return;
        }
        // Group 0 stamps wrecks 0 and 1, the other group 2 and 3. The linked entry is read from
        // the object, so the stamping comes before the object is given up.
        const u32 entry = ld32(obj + f::kLinkedEntry);
        const bool first = lds16(obj + f::kGroup) == 0;
        c.call(p_stv::f_06024280, 0x32C, first ? kLeaderWreck0 : kLeaderWreck2, entry);
        c.call(p_stv::f_06024280, 0x338, first ? kLeaderWreck1 : kLeaderWreck3, ld32(obj + f::kLinkedEntry));
        c.call(p_stv::f_06015792, 0x342, obj);
        st8(obj + f::kKind, 0);
    }
};

} // namespace

void f_060E20F0(SH2Context& ctx) {
    saved_frame(ctx, r_060E20F0, kLeaderOffsetsBytes, [&](const ObjectCalls& c, u32 obj, u32 frame) {
        copy_longs(frame, kLeaderOffsets, kLeaderOffsetsBytes);
        const Leader l{ctx, c, obj, frame};
        switch (ld8(obj + f::kPhase)) {
        case 0:
            l.set_up();
            [[fallthrough]];
        case 1:
            return l.wake_test();
        case 2:
            // The phase is stored before the ending runs, because the hit test there may replace
            // it with 5. Storing it afterwards would lose the destruction.
            if (l.timer_out()) st8(obj + f::kPhase, 3);
            return l.closed_ending();
        case 3:
            if ((l.signal() & kBattleBit) != 0) {
                c.call5(p_stv::f_0602F07E, 0x17C, obj, kLeaderParts, 0, kPartFirstSlot, kPartSlots);
                st8(obj + f::kHitFlags, kLockOn);
                st8(obj + f::kPhase, 4);
            }
            return l.open_ending();
        case 4:
            // The whole signal must be 0. If only the battle bit drops and the wake bit stays, the
            // leader remains in phase 4, cannot be hit, and spawns no new parts when the bit
            // returns.
            if (l.signal() == 0) st8(obj + f::kPhase, 1);
            return l.open_ending();
        case 5:
            l.start_explosion();
            [[fallthrough]];
        case 6:
            return l.explosion_step();
        case 7:
            return l.final_delay();
        default:
            return l.open_ending();
        }
    });
}

} // namespace p_arcade_6
