// Stage 1's large enemy that releases linked parts: eight child records and
// fixed parts at set-up, a movement script with sub-states that release
// parts on 60-frame ticks, and, shot down, a fall with bursts, a delayed
// spawn and eight large explosions before it hands its slot over.
#include "recompiled/arcade/arcade_1/arcade_1.h"
#include "recompiled/arcade/arcade_1/main_program.h"
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/large_enemies_de/large_enemies_de.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"

namespace p_arcade_1 {

// Takes a large enemy through four phases held in its phase byte: set-up, alive, falling and
// closing explosions. Each frame the handler rebuilds a stack frame with copies of the part lists,
// offsets and headings, then passes slot and frame to one phase method. The enemy is drawn from
// the slot's own record and eight reserved ones: 0 to 2 for the body, 3 for the glow and 4 to 7
// for small pieces at fixed offsets. The tick, countdown and alternate words change their meaning
// between phases, so each phase relies on the values the one before it left.
Routine r_060E51F0{module, 0x060E51F0, f_060E51F0, 1090};

namespace {
constexpr u32 kKind = 0x00, kPhase = 0x02, kSpawned = 0x0C, kRecord = 0x10, kSize = 0x10, kPattern = 0x14;
constexpr u32 kDrawMode = 0x16, kColour = 0x18, kX = 0x34, kZ = 0x3C, kVelocityX = 0x40, kBaseZ = 0x54;
constexpr u32 kScale = 0x60, kSavedColour = 0x66, kPatternTable = 0x6C, kSpawn = 0x70, kAlternate = 0x72;
constexpr u32 kSubState = 0x74, kCountdown = 0x7A, kTicks = 0x7C, kWord7E = 0x7E, kScriptCountdown = 0x8C;
constexpr u32 kShape = 0x8E, kCredit = 0x90, kHitMask = 0x91, kHitPoints = 0x92, kFlash = 0x9A;
constexpr u32 kMultiplier = 0x9C, kRun = 0xBC, kRecordBytes = 96;
// Record fields.
constexpr u32 kRecordPattern = 4, kRecordColour = 8, kOffsetX = 60, kOffsetY = 64, kOffsetZ = 68;
// The slot's own record at +0x10 has the same layout: its scale at +0x60 is 0x10 + 80, and its
// saved colour at +0x66 is 0x10 + 86.
constexpr u32 kRecordHeading = 78, kRecordScale = 80, kRecordSavedColour = 86, kPartTicks = 124;

constexpr u32 kTables = 0x060EA744, kPartLists = 0x060EA75C, kFixedParts = 0x060EA7A4;
constexpr u32 kHitParameters = 0x060ECC98, kHitPointTable = 0x060ECD90, kEnemyPatterns = 0x060F1A00;
constexpr u32 kFirstScript = 0x060E9CA4, kSecondScript = 0x060E9CE8, kGlowScript = 0x060E9D2C;
constexpr u32 kScriptHeader = 0x0603EB70, kAppeared = 0x060CC264, kDestroyed = 0x060CC268;
constexpr u32 kBurst = 0x060F1F10, kBurstSpreadX = 0x060F1F1C, kBurstSpreadY = 0x060F1F20;
constexpr u32 kBurstHandler = 0x060F1F28, kSmallExplosion = 0x060291EC, kLargeExplosion = 0x06028F6C;
constexpr u32 kKindByte = 0xE8, kGone = 0xFF, kShift = 0x00040000, kNone = 0xFFFFFFFF;

namespace frame_at {
// The tables fill the frame without gaps from byte 12: 32 bytes of fixed parts, three lists of 24,
// 8 of headings and 16 of offsets, which end at 140, or 0x8C.
constexpr u32 kBytes = 0x8C, kScratch = 0, kEnd = 8, kFixedList = 12, kVariantOneList = 44;
constexpr u32 kVariantZeroList = 68, kDelayedList = 92, kHeadings = 116, kOffsets = 124;
} // namespace frame_at
namespace at {
constexpr u32 kCopy = 0x03A, kReserve = 0x07E, kProject = 0x0E2, kClear = 0x0EC, kLook = 0x10A;
constexpr u32 kScriptA = 0x12E, kScriptB = 0x14C, kRecordSetUp = 0x17C, kFixedX = 0x18A, kFixedY = 0x19A;
constexpr u32 kMotion = 0x1EA, kFixedParts = 0x226, kHit = 0x25E, kScript = 0x29A, kMove = 0x2A2;
constexpr u32 kFirstStep = 0x2C6, kSecondStart = 0x2DE, kRelease = 0x34E, kOnParent = 0x35A;
constexpr u32 kSecondStep = 0x3BE, kOffView = 0x3EA, kFreeRecords = 0x3F6, kGlowStep = 0x40A;
constexpr u32 kSmallRecords = 0x42C, kBody = 0x452, kBodyOnly = 0x464, kDepthA = 0x476, kDepthB = 0x486;
constexpr u32 kDepthC = 0x496, kGlow = 0x4A8, kOwn = 0x4B2, kScaleDivide = 0x4C6;
constexpr u32 kGroup = 0x530, kScore = 0x53C, kBursts = 0x5B2, kLimit = 0x5F6, kDelayed = 0x62A;
constexpr u32 kMoveXYZ = 0x65A, kHandOver = 0x6C6, kLargeBurst = 0x6E2;
} // namespace at

struct Enemy {
    const StageCode& c;
    u32 s, frame;

    // Follows the slot's run pointer on every call, so record 3 is 288 bytes past it. The result
    // is usable only between the reservation in set_up and the release in sub_state.
    u32 record(u32 k) const { return ld32(s + kRun) + kRecordBytes * k; }

    // False when the records could not be reserved: the slot is freed.
    void set_up() const {
        c.run(0x070, 0x07C, 6);
        // This has to come first, as everything below writes through record() into the reserved
        // run.
        if (c.call(p_stv::f_0601562A, at::kReserve, s, 8) == 0) {
            st8(s + kKind, 0);
            return;
        }
        c.run(0x082, 0x0E0, 44);
        st8(s + kKind, kKindByte);
        st16(s + kDrawMode, 0x80);
        st16(s + kPattern, 20);
        st8(s + kSize, 0xB4);
        st32(s + kPatternTable, kEnemyPatterns);
        st16(s + kSavedColour, 0x180);
        st16(s + kColour, 0x180);
        st8(s + kHitMask, 5);
        st8(s + kCredit, 0x20);
        st16(s + kShape, 19);
        st8(s + kFlash, 0);
        st8(s + kMultiplier, 0);
        // One table word serves 16 steps of game progress: a progress of 35 gives entry 2, the
        // word at byte 4.
        st16(s + kHitPoints, ld16(kHitPointTable + 2 * (ld32(kGameProgress) >> 4)));
        c.call(p_stv::f_0600BEF8, at::kProject, s + kRecord);
        c.call(p_stv::f_060407FA, at::kClear, s, 16);
        // Gives the body and glow records their patterns. Records 2 and 3 are also animated, so a
        // script is started on each; record 3 alone gets its own colour, 0x2A0.
        for (u32 k = 0; k < 4; k++) {
            c.run(0x0F0, 0x108, 10);
            c.call(p_stv::f_06040DC8, at::kLook, s, k, kEnemyPatterns);
            const u32 r = record(k);
            c.run(0x10E, 0x12C, 12);
            if (k == 0) st16(r + kRecordPattern, 1);
            if (k == 1) st16(r + kRecordPattern, 21);
            if (k == 2) {
                c.call(p_stv::f_060141CC, at::kScriptA, r, kFirstScript);
                st16(r + kRecordPattern, 4);
            }
            if (k == 3) {
                c.call(p_stv::f_060141CC, at::kScriptB, r, kGlowScript);
                c.run(0x150, 0x15C, 6);
                st16(r + kRecordPattern, 2);
                st16(r + kRecordSavedColour, 0x2A0);
                st16(r + kRecordColour, 0x2A0);
            }
            if (k < 3) c.loop();
        }
        st32(frame + frame_at::kEnd, frame + frame_at::kOffsets + 16);
        for (u32 i = 0; i < 4; i++) {
            c.run(0x160, 0x17A, 12);
            const u32 r = record(4 + i);
            c.call(p_stv::f_06044D6E, at::kRecordSetUp, r, 0x180, 2);
            // The frame holds x and y for each small record as a pair of signed words in whole
            // units, widened here to 16.16. The depth offset is the same for all four: 0xFFFA0000
            // is -6.0.
            const u32 x = c.call(p_stv::f_06057B4C, at::kFixedX, lds16(frame + frame_at::kOffsets + 4 * i));
            st32(r + kOffsetX, x);
            const u32 y = c.call(p_stv::f_06057B4C, at::kFixedY, lds16(frame + frame_at::kOffsets + 4 * i + 2));
            c.run(0x19E, 0x1E6, 30);
            st32(r + kOffsetY, y);
            st32(r + kOffsetZ, 0xFFFA0000);
            st16(r + kRecordHeading, ld16(frame + frame_at::kHeadings + 2 * i));
            if (i % 2 == 1) c.loop();
        }
        c.call(p_stv::f_06030BDC, at::kMotion, s, kScriptHeader);
        c.run(0x1EE, 0x224, 26);
        // Taken only after the motion descriptor has placed the slot, since alive() and
        // destruction() restore z from this copy.
        st32(s + kBaseZ, ld32(s + kZ));
        st16(s + kCountdown, 60);
        st16(s + kTicks, 0);
        st16(s + kWord7E, 0);
        st16(s + kAlternate, 0);
        // The spawn word's low byte is both the first sub-state and the variant that release_tick
        // tests.
        st16(s + kSubState, ld16(s + kSpawn) & 0xFF);
        c.call(p_stv::f_0602EF48, at::kFixedParts, s, frame + frame_at::kFixedList, 208, 48);
        c.run(0x22A, 0x23A, 8);
        st32(kAppeared, ld32(kAppeared) + 1);
        st8(s + kPhase, 1);
    }

    // Releases parts on every other tick. Set-up leaves the alternate word at 0 on tick 0, so
    // variant 1 releases on ticks 0, 2, 4, 6 and 8 and variant 0 on 1, 3, 5, 7 and 9. Any other
    // variant releases nothing, though its ticks still count.
    void release_tick() const {
        const u32 variant = ld16(s + kSpawn) & 0xFF;
        const u32 alternate = ld16(s + kAlternate);
        c.run(0x300, 0x32A, 18);
        u32 list = 0;
        if (alternate != 0 && variant == 0) list = frame + frame_at::kVariantZeroList;
        if (alternate == 0 && variant == 1) list = frame + frame_at::kVariantOneList;
        if (list != 0) {
            push(c.ctx, 48);
            const u32 part = c.call(p_stv::f_0602EFC0, at::kRelease, s, list, 0, 208);
            c.ctx.r[15] += 4;
            if (part != 0) {
                c.call(p_stv::f_06013AA2, at::kOnParent, part);
                c.run(0x35E, 0x38E, 20);
                const u32 ticks = ld16(s + kTicks);
                const bool zero_list = list == frame + frame_at::kVariantZeroList;
                const u32 first = zero_list ? 3 : 2, second = zero_list ? 5 : 4;
                // The second release of either variant is marked 1, the third 2 and the others 0.
                // For variant 0 these are ticks 3 and 5, for variant 1 ticks 2 and 4.
                st16(part + kPartTicks, ticks == first ? 1 : ticks == second ? 2 : 0);
            }
        }
        c.run(0x390, 0x3A2, 9);
        // Flipped and counted even when no part could be made, so a failed release is skipped and
        // not tried again.
        st16(s + kAlternate, ld16(s + kAlternate) ^ 1);
        st16(s + kTicks, ld16(s + kTicks) + 1);
    }

    // False when the enemy left: the slot is freed and nothing is drawn.
    bool sub_state() const {
        const u32 r2 = record(2);
        c.run(0x2A6, 0x2C4, 14);
        // Sub-states 1 to 5 follow one another: first script, releases, a pause, second script,
        // then the wait to be out of view. Any other value changes nothing here, and the enemy is
        // still moved and drawn.
        switch (lds16(s + kSubState)) {
        case 1:
            if (i32(c.call(p_stv::f_0601417A, at::kFirstStep, r2)) < 0) {
                c.run(0x2CA, 0x2DC, 8);
                st16(r2 + kRecordPattern, 19);
                c.call(p_stv::f_060141CC, at::kSecondStart, r2, kSecondScript);
                st16(s + kSubState, 2);
            }
            break;
        case 2:
            c.run(0x2E6, 0x2FE, 10);
            st16(s + kCountdown, ld16(s + kCountdown) - 1);
            if (ld16(s + kCountdown) == 0) {
                st16(s + kCountdown, 60);
                release_tick();
            }
            c.run(0x3A4, 0x3B0, 6);
            // Tested on the same frame as the tick, so the releases end with the tenth: 10 times
            // 60, or 600 frames. Sub-state 3 then waits 90 frames more.
            if (ld16(s + kTicks) == 10) {
                st16(s + kSubState, 3);
                st16(s + kCountdown, 90);
            }
            break;
        case 3:
            c.run(0x3B2, 0x3BA, 5);
            st16(s + kCountdown, ld16(s + kCountdown) - 1);
            if (ld16(s + kCountdown) == 0) st16(s + kSubState, 4);
            break;
        case 4:
            if (i32(c.call(p_stv::f_0601417A, at::kSecondStep, r2)) < 0) {
                c.run(0x3C2, 0x3DA, 10);
                st16(r2 + kRecordPattern, 4);
                st16(s + kScriptCountdown, 1);
                st16(s + kSubState, 5);
            }
            break;
        case 5:
            if (c.call(p_stv::f_0604AF08, at::kOffView, s) == kNone) {
                // The records go back while the slot still holds its run pointer. The false result
                // must stop the caller, because draw() would read records that are no longer
                // reserved.
                c.call(p_stv::f_06015792, at::kFreeRecords, s);
                st8(s + kKind, 0);
                return false;
            }
            break;
        default:
            break;
        }
        return true;
    }

    // Shared by the alive and falling phases. It prepares the four body and glow records, queues
    // them by depth and then refreshes the scale words.
    void draw() const {
        c.run(0x440, 0x450, 8);
        for (u32 k = 0; k < 3; k++) {
            c.call(p_stv::f_0604105C, at::kBody, s, k, 0, 0);
            if (k < 2) c.loop();
        }
        c.call(p_stv::f_060410CC, at::kBodyOnly, s, 3, 0, 0);
        const u32 z = ld32(s + kZ);
        // Records 0 and 2 are queued with a z 2.0 below the slot's and record 1 with one 2.0 above
        // it, which keeps them apart in depth.
        c.call(p_stv::f_0600DE3E, at::kDepthA, record(0), z - 0x20000);
        c.call(p_stv::f_0600DE3E, at::kDepthB, record(2), ld32(s + kZ) - 0x20000);
        c.call(p_stv::f_0600DE3E, at::kDepthC, record(1), ld32(s + kZ) + 0x20000);
        c.run(0x49A, 0x4A6, 6);
        // The glow is left out while the enemy falls.
        if (ld8(s + kPhase) != 2) c.call(p_stv::f_0600DBAE, at::kGlow, record(3));
        c.call(p_stv::f_0600DBAE, at::kOwn, s + kRecord);
        const u32 targets[] = {s + kScale, record(0) + kRecordScale, record(1) + kRecordScale,
                               record(2) + kRecordScale, record(3) + kRecordScale};
        for (u32 t : targets) {
            c.run(0x4B6, 0x4C4, 7);
            // All five records get the same scale, 1.875 divided by the camera's distance in z. At
            // a distance of 60.0 that is 0.03125, stored as 0x0800.
            st16(t, c.call(p_stv::f_06057B38, at::kScaleDivide, 0x0001E000, ld32(kCameraPosition + 8) - ld32(s + kZ)));
            c.loop();
        }
    }

    // Turns the alive phase into the fall. The tick word now counts the 64 frames to the delayed
    // spawn, and the alternate word becomes the spawn's state: above 0 for still to come, 0 for
    // made, negative for given up.
    void destruction() const {
        c.run(0x52A, 0x52E, 3);
        c.call(p_stv::f_06042974, at::kGroup, s + kRecord, 3);
        c.call(p_stv::f_06026F26, at::kScore, s, 20000);
        c.run(0x540, 0x57A, 28);
        st16(s + kTicks, 64);
        st16(s + kAlternate, 1);
        st8(s + kKind, kGone);
        st8(s + kCredit, 0);
        st8(s + kHitMask, 0);
        st16(s + kColour, ld16(s + kSavedColour));
        // Takes back the shift alive() added before the hit test, since that path returns before
        // its own restore.
        st32(s + kZ, ld32(s + kBaseZ));
        st32(kDestroyed, ld32(kDestroyed) + 1);
        st8(s + kPhase, 2);
    }

    // The order matters: the hit test runs on a shifted z, the true z is put back, and only then
    // do the script, the movement, the sub-state and the drawing use it.
    void alive() const {
        c.run(0x240, 0x25C, 12);
        st32(s + kZ, ld32(s + kZ) + kShift);
        if (c.call(p_stv::f_06024826, at::kHit, s, kHitParameters) == kNone) return destruction();
        c.run(0x262, 0x298, 22);
        // A z still equal to base plus 4.0 means the hit handling left it alone, and the old base
        // returns: 0x100000 is tested as 0x140000 and put back. Any other value becomes the new
        // base as it stands.
        if (ld32(s + kZ) != ld32(s + kBaseZ) + kShift) st32(s + kBaseZ, ld32(s + kZ));
        st32(s + kZ, ld32(s + kBaseZ));
        c.call(p_stv::f_06030D30, at::kScript, s);
        c.call(p_stv::f_06014412, at::kMove, s);
        if (!sub_state()) return;
        c.run(0x3FA, 0x408, 6);
        c.call(p_stv::f_0601417A, at::kGlowStep, record(3));
        for (u32 k = 4; k < 8; k++) {
            c.run(0x40E, 0x42A, 12);
            c.call(p_stv::f_06044DA0, at::kSmallRecords, s + kRecord, record(k), 0, 0);
            if (k < 7) c.loop();
        }
        draw();
    }

    // Writes into the burst descriptor itself, at kBurst + 0x18, + 0x0C and + 0x10. The falling
    // and explosion phases use different values in the same memory, so each sets them before it
    // spawns.
    void set_burst(u32 handler, u32 spread_x) const {
        st32(kBurstHandler, handler);
        st32(kBurstSpreadX, spread_x);
        st32(kBurstSpreadY, 0x005A0000);
    }

    void falling() const {
        c.run(0x580, 0x5A0, 14);
        st16(s + kCountdown, ld16(s + kCountdown) + 1);
        // The count is not reset when the fall begins, so the first burst comes within eight
        // frames and the next ones every eight.
        if ((ld16(s + kCountdown) & 7) == 0) {
            set_burst(kSmallExplosion, 0x00A00000);
            for (int i = 0; i < 3; i++) {
                c.call(p_stv::f_0602826E, at::kBursts, s + kRecord, kBurst, 320, 64);
                if (i < 2) c.loop();
            }
        }
        c.run(0x5B8, 0x5C4, 6);
        if (i32(lds16(s + kAlternate)) > 0) {
            c.run(0x5C6, 0x5F0, 18);
            const u32 v = ld32(s + kVelocityX);
            // Pulls the enemy toward x = 0 by about 0.03 a frame, and the next line holds the
            // speed within 1.0 either way. From rest, the limit is reached in 34 frames.
            st32(s + kVelocityX, i32(ld32(s + kX)) >= 0 ? v - 0x7AE : v + 0x7AE);
            st32(s + kVelocityX, c.call(p_stv::f_06027B34, at::kLimit, ld32(s + kVelocityX), 0x00010000));
            c.run(0x5FA, 0x60C, 9);
            bool attempt = true;
            // The 64 left by destruction() reaches 0 on the 64th falling frame, which makes the
            // first attempt. Once it is 0, each further frame tries again.
            if (ld16(s + kTicks) != 0) {
                st16(s + kTicks, ld16(s + kTicks) - 1);
                attempt = ld16(s + kTicks) == 0;
            }
            if (attempt) {
                const u32 spawned =
                    c.call(p_stv::f_0602EB30, at::kDelayed, s + kRecord, frame + frame_at::kDelayedList, 320, 64);
                c.run(0x62E, 0x654, 18);
                if (spawned != 0) {
                    st32(s + kSpawned, spawned);
                    st16(s + kAlternate, 0);
                } else {
                    // Counts failed attempts from the starting 1: two failures give 2 and 3, and
                    // the third gives 4, which is replaced by -1 to give up.
                    st16(s + kAlternate, ld16(s + kAlternate) + 1);
                    if (i32(lds16(s + kAlternate)) > 3) st16(s + kAlternate, 0xFFFF);
                }
            }
            c.call(p_stv::f_06014380, at::kMoveXYZ, s);
        } else {
            c.run(0x65E, 0x67C, 14);
            // The negative case is tested first because no spawned slot was stored then. Otherwise
            // the enemy stays in place until the spawned slot's word at +0x72 is 0.
            if (i32(lds16(s + kAlternate)) < 0 || ld16(ld32(s + kSpawned) + kAlternate) == 0) st8(s + kPhase, 3);
        }
        draw();
    }

    // One large explosion a frame. The tick word was counted down to 0 during the fall, so it runs
    // from 0 to 7 here for eight explosions, and the ninth frame hands the slot over. The enemy
    // itself is no longer drawn.
    void explosions() const {
        c.run(0x6A0, 0x6C4, 16);
        set_burst(kLargeExplosion, 0x00780000);
        if (i32(lds16(s + kTicks)) >= 8) {
            c.call(p_stv::f_06005F68, at::kHandOver, kLargeExplosion, s);
            return;
        }
        c.run(0x6CA, 0x6E0, 10);
        c.call(p_stv::f_0602826E, at::kLargeBurst, s + kRecord, kBurst, 320, 64);
        st16(s + kTicks, ld16(s + kTicks) + 1);
    }
};

} // namespace

void f_060E51F0(SH2Context& ctx) {
    namespace fr = frame_at;
    const StageCode c(ctx, r_060E51F0);
    c.run(0x000, 0x036, 28);
    const u32 s = ctx.r[4];
    save(ctx, 8);
    ctx.r[15] -= fr::kBytes;
    const u32 frame = ctx.r[15];
    // The 72 bytes cover three lists at once, variant one, variant zero and delayed, which lie
    // next to each other both in the image and in the frame.
    ctx.r[0] = 72;
    ctx.r[1] = frame + fr::kVariantOneList;
    ctx.r[2] = kPartLists;
    c.call(p_stv::f_060533DC, at::kCopy);
    c.run(0x03E, 0x06C, 30);
    copy_longs(frame + fr::kFixedList, kFixedParts, 32);
    copy_longs(frame + fr::kHeadings, kTables + 16, 8);
    copy_longs(frame + fr::kOffsets, kTables, 16);
    const Enemy e{c, s, frame};
    switch (ld8(s + kPhase)) {
    case 0: e.set_up(); break;
    case 1: e.alive(); break;
    case 2: e.falling(); break;
    case 3: e.explosions(); break;
    default: break;
    }
    c.run(0x6E6, 0x6F4, 8);
    // Every phase comes back here, even after the slot was freed or handed over, so the frame and
    // the saved registers are released in one place.
    ctx.r[15] += fr::kBytes;
    restore(ctx, 8);
    rts(ctx);
}

} // namespace p_arcade_1
