// The enemy that has to be destroyed twice: built from its own record, a run
// of ten records and its linked parts, it leaves movement, weapons and
// volleys to the overlay's routines for it. The first destruction knocks it
// back, from where it returns as a second form; the second ends it in the
// common explosion. Sent away and out of sight, it leaves without score.
#include "recompiled/arcade/arcade_6/arcade_6.h"
#include "recompiled/arcade/arcade_6/arcade_6_memory.h"
#include "recompiled/arcade/arcade_6/object_calls.h"
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/display_text_memory.h"
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/enemies_f/enemies_f.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"
#include "recompiled/arcade/stv/large_enemies_de/large_enemies_de.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/player_ships/player_ships.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_arcade_6 {

// The routine rebuilds five tables in its stack frame on every call and then branches on the
// object's phase byte: 0 sets up, 1 is the first form, 2 the knock-back, 3 the second form. The
// phase moves forward only, written by the phase that ends. What lasts between calls lives in the
// object and in its run of records, so set_up has to succeed before the other phases may touch the
// run. The knock-back and the second form share one closing step that places and draws the
// records.
Routine r_060E9D6C{module, 0x060E9D6C, f_060E9D6C, 757};

namespace {
using p_stv::kEnemiesAppeared;
using p_stv::kEnemiesDestroyed;
using p_stv::kLinkedEntryPointer;
using p_stv::kShadowFlag;
using p_stv::kGameProgress;
constexpr u32 kTwoFormSetUp = 0x060F50EC, kTwoFormShots = 0x060F5140, kTwoFormChildren = 0x060F5170;
constexpr u32 kTwoFormUnused = 0x060F51D0, kTwoFormParts = 0x060F51F4, kTwoFormHitBlock = 0x060F8E60;
constexpr u32 kTwoFormDelays = 0x060F8E68, kTwoFormHitPoints = 0x060F8EB8, kTwoFormDrawData = 0x060F9460;
constexpr u32 kTwoFormOffsets = 0x060F9828, kTwoFormExplosion = 0x06028F6C;
constexpr u32 kScript0 = 0x060F4E10, kScript3 = 0x060F4E64;
// The frame's arrays.
constexpr u32 kFrameBytes = 300, kChildPoint = 0, kPartList = 12, kUnused = 36, kChildList1 = 72;
constexpr u32 kChildList2 = 120, kShotListA = 168, kShotListB = 192, kSetUpTable = 216;
constexpr u32 kKind = 0x00, kPhase = 0x02, kRecord = 0x10, kSize = 0x10, kPattern = 0x14, kDrawFlags = 0x16;
constexpr u32 kColour = 0x18, kZ = 0x3C, kVelocityY = 0x44, kReturnDepth = 0x54, kWord90 = 0x5A;
constexpr u32 kSavedColour = 0x66, kDrawData = 0x6C, kSpawnWord = 0x70, kFlags116 = 0x74, kWord118 = 0x76;
constexpr u32 kViewRecords = 0x78, kVolleyShots = 0x7A, kVolleyGap = 0x7C, kBurst = 0x7E, kHitShape = 0x8E;
constexpr u32 kHitFlags = 0x90, kHitMask = 0x91, kHitPoints = 0x92, kVolleyTimer = 0x96, kVolleyBase = 0x97;
constexpr u32 kDamage = 0x98, kFlash = 0x9A, kLocks = 0x9C, kWeight = 0x9E, kRun = 0xBC;
constexpr u32 kRecBytes = 96, kRecOffset = 60, kRecPhaseWord = 74, kRecStep = 76, kRecAngle = 78;
constexpr u32 kKindTwoForm = 0xF1, kScoreFirst = 30000, kScoreSecond = 50000, kShotPattern = 3;
constexpr u32 kShotFirst = 0x140, kShotSlots = 64, kPartsFirst = 0xD0, kPartsSlots = 48, kSentAway = 0x8000;

struct TwoForm {
    SH2Context& ctx;
    const ObjectCalls& c;
    u32 obj, frame;

    // Records lie 96 bytes apart from the run pointer held in the object, so rec(9), the last of
    // the ten, starts 864 bytes in. The pointer is read again on every use and means nothing until
    // set_up has obtained the run.
    u32 rec(u32 n) const { return ld32(obj + kRun) + kRecBytes * n; }
    // The enemy's own record sits inside the object at 0x10, so routines that take a record can be
    // given it just like one of the run.
    u32 self() const { return obj + kRecord; }
    void draw(u32 r, u32 at) const { c.call(p_stv::f_0600E63A, at, r); }
    void overlay(SH2Fn fn, u32 at) const {
        ctx.r[4] = obj;
        c.bare(fn, at);
    }
    u32 whole(u32 v, u32 at) const { return c.call(p_stv::f_06057B4C, at, v); }
    void place_records(u32 at) const { c.call(p_stv::f_06040E2C, at, rec(0), self(), kTwoFormOffsets); }
    bool beyond_player1() const {
        // The compare is signed, so a negative depth counts as nearer to zero's lower side instead
        // of as a huge value. A zero shadow flag makes the answer false at any depth.
        return i32(ld32(obj + kZ)) > i32(ld32(ld32(kLinkedEntryPointer) + 32)) && ld8(kShadowFlag) != 0;
    }
    // True when the movement program sent the enemy away and it left the view.
    bool gone(u32 at) const {
        // Being out of view is not enough: without bit 0x8000 the enemy stays alive off screen. A
        // caller must return at once on true, since the kind has been cleared and the object
        // passed to f_06015792.
        if ((ld16(obj + kFlags116) & kSentAway) == 0) return false;
        if (c.call(p_stv::f_0604AF08, at, obj) != 0xFFFFFFFF) return false;
        c.call(p_stv::f_06015792, at + 0x0C, obj);
        st8(obj + kKind, 0);
        return true;
    }
    // Places one of the two side records. set_up passes 69 for record 6 and 0xFFFFFFBC, which is
    // -68, for record 7; both get -16 as the second coordinate. Those two go through whole(),
    // while the third is stored ready-made as -0x40000.
    void side_record(u32 n, u32 x, u32 at) const {
        c.call(p_stv::f_06044D6E, at, rec(n), 0x180, 2);
        st32(rec(n) + kRecOffset, whole(x, at + 0x0A));
        st32(rec(n) + kRecOffset + 4, whole(0xFFFFFFF0, at + 0x14));
        st32(rec(n) + kRecOffset + 8, 0xFFFC0000);
    }

    void set_up() const {
        // Zero means the ten records were not obtained. The object then gives itself up through
        // kind 0 before a record is written, as rec() would have no run to point into.
        if (c.call(p_stv::f_0601562A, 0x88, obj, 10) == 0) return st8(obj + kKind, 0);
        st8(obj + kKind, kKindTwoForm);
        st16(obj + kDrawFlags, 0x1080);
        st8(obj + kSize, 72);
        st16(obj + kPattern, 1);
        st32(obj + kDrawData, kTwoFormDrawData);
        st16(obj + kSavedColour, 0);
        st16(obj + kColour, 0);
        st8(obj + kHitMask, 0x85);
        st8(obj + kHitFlags, 0x20);
        st16(obj + kHitShape, 26);
        st8(obj + kFlash, 0);
        st8(obj + kLocks, 0);
        c.call(p_stv::f_060407FA, 0xC6, obj, 0);
        c.call(p_stv::f_06040D90, 0xD0, rec(0), frame + kSetUpTable);
        c.call(p_stv::f_060141CC, 0xDC, rec(0), kScript0);
        c.call(p_stv::f_060141CC, 0xE8, rec(2), kReleaseRestScript);
        c.call(p_stv::f_060141CC, 0xF4, rec(3), kScript3);
        c.call(p_stv::f_060141CC, 0x100, rec(5), kEffectScript);
        side_record(6, 69, 0x10C);
        side_record(7, 0xFFFFFFBC, 0x134);
        st16(obj + kWord90, 0);
        st16(rec(0) + kRecPhaseWord, 0);
        st16(rec(0) + kRecStep, 0x80);
        st8(obj + kDamage, 1);
        // One byte for every 32 steps of progress: progress 100 reads entry 3. The hit points
        // below use a finer table, one half-word for every 16 steps, so the same progress reads
        // entry 6 at byte offset 12.
        st8(obj + kVolleyBase, ld8(kTwoFormDelays + (ld32(kGameProgress) >> 5)));
        const u32 r = c.random(0x17A);
        // The first delay is the base plus 0 to 63, so a base of 40 gives 40 to 103. The sum is
        // kept in a byte, which holds it for bases up to 192.
        st8(obj + kVolleyTimer, (r & 63) + ld8(obj + kVolleyBase));
        st16(obj + kHitPoints, ld16(kTwoFormHitPoints + 2 * (ld32(kGameProgress) >> 4)));
        // The spawn word is used up in order: low four bits zero add 40 hit points, then bit 0x100
        // switches the view records off, and only then is the word cut to its low four bits. With
        // 0x0105 there is no bonus, no view records, and 5 remains. Masking earlier would lose bit
        // 0x100.
        if ((ld16(obj + kSpawnWord) & 15) == 0) st16(obj + kHitPoints, ld16(obj + kHitPoints) + 40);
        st16(obj + kViewRecords, (ld16(obj + kSpawnWord) & 0x100) != 0 ? 0 : 1);
        st16(obj + kSpawnWord, ld16(obj + kSpawnWord) & 15);
        st16(obj + kFlags116, 0);
        st16(obj + kWord118, 0);
        // At progress 100 this is 3 + 8 = 11. The knock-back later reuses the same field as its
        // call counter.
        st16(obj + kVolleyShots, (ld32(kGameProgress) >> 5) + 8);
        st16(obj + kVolleyGap, 0);
        st16(obj + kBurst, 0);
        st16(obj + kWeight, 0x4000);
        st8(obj + kDamage, 1);
        c.call(p_stv::f_0600BEF8, 0x1EA, self());
        c.call(p_stv::f_0604083C, 0x1F4, obj, 8);
        c.call(p_stv::f_0604083C, 0x1FE, obj, 9);
        place_records(0x20A);
        c.call(p_stv::f_0602EF48, 0x21A, obj, frame + kPartList, kPartsFirst, kPartsSlots);
        overlay(f_060EB680, 0x222);
        // Counted once per enemy that gets its records. The matching destroyed count rises only at
        // the second destruction, so an enemy that is sent away appears in the first count alone.
        st32(kEnemiesAppeared, ld32(kEnemiesAppeared) + 1);
        st8(obj + kPhase, 1);
    }
    void first_form() const {
        // The result 0xFFFFFFFF reports the destruction. That call then only prepares the
        // knock-back and returns, without moving or drawing the enemy.
        if (c.call(p_stv::f_06024A90, 0x23E, obj, kTwoFormHitBlock) == 0xFFFFFFFF) {
            st8(obj + kKind, 1);
            c.call(p_stv::f_06026F26, 0x250, obj, kScoreFirst);
            // Hit flags and mask stay zero during the knock-back, which makes no hit test of its
            // own. Its end puts back the values set_up gave them.
            st8(obj + kHitFlags, 0);
            st8(obj + kHitMask, 0);
            c.call(p_stv::f_06042974, 0x264, self(), kShotPattern);
            // The depth has to be saved before the next change to it, because the knock-back
            // steers back to this value.
            st32(obj + kReturnDepth, ld32(obj + kZ));
            const u32 r = c.random(0x274);
            // The enemy jumps by 0x300000 to 0x3F0000 in whole steps of 0x10000, which is 48 to 63
            // of the steps used for the return. The random mask leaves no fraction.
            st32(obj + kZ, ld32(obj + kZ) - (0x300000 + (r & 0xF0000)));
            st32(obj + kVelocityY, ld32(obj + kVelocityY) - 0x48000);
            c.call(p_stv::f_0602EB30, 0x29A, self(), frame + kShotListA, kShotFirst, kShotSlots);
            st16(obj + kColour, ld16(obj + kSavedColour));
            st16(obj + kSpawnWord, ld16(obj + kSpawnWord) | 0x300);
            // From here the field counts knock-back calls. Its random start of 0 to 7 varies the
            // wait before the return begins.
            st16(obj + kVolleyShots, c.random(0x2B4) & 7);
            // The second form has 15 hit points whatever the progress, unlike the first, which
            // takes them from the table.
            st16(obj + kHitPoints, 15);
            st8(obj + kPhase, 2);
            return;
        }
        overlay(f_060EA4E8, 0x2D2);
        c.call(p_stv::f_0602770A, 0x2DA, self());
        place_records(0x2E6);
        if (gone(0x2F4)) return;
        overlay(f_060EB114, 0x30E);
        overlay(f_060EAEFC, 0x316);
        c.call(p_stv::f_06040C34, 0x320, obj, 0, 8);
        // Records 8 and 9 were prepared in set_up whether or not this flag is set; the flag
        // decides whether they are updated and drawn. Drawing also needs the depth test to pass.
        if (ld16(obj + kViewRecords) != 0) {
            c.call(p_stv::f_0604086A, 0x330, obj, 0x8008);
            c.call5(p_stv::f_06040A34, 0x344, obj, 0x8009, 42, 0, 0);
            if (beyond_player1()) {
                draw(rec(8), 0x366);
                draw(rec(9), 0x370);
            }
        }
        draw(self(), 0x37A);
        draw(rec(4), 0x384);
        draw(rec(2), 0x38E);
        draw(rec(0), 0x398);
    }
    // Shared by the knock-back and the second form. It draws the enemy's own record and record 2
    // but not records 4 and 0, and of the view records only 8, so the enemy shows fewer pieces
    // once its first form is gone.
    void common_end() const {
        place_records(0x5B0);
        c.call(p_stv::f_06040C34, 0x5BC, obj, 0, 8);
        if (ld16(obj + kViewRecords) != 0) {
            c.call(p_stv::f_0604086A, 0x5CC, obj, 0x8008);
            if (beyond_player1()) draw(rec(8), 0x5EA);
        }
        draw(self(), 0x5F4);
        draw(rec(2), 0x5FE);
    }
    void knock_back() const {
        // A shot is tried whenever the counter is a multiple of 8: at 0 if the random start was 0,
        // then at 8, 16 and so on.
        if ((ld16(obj + kVolleyShots) & 7) == 0) {
            const u32 s =
                c.call(p_stv::f_0602EB30, 0x3BA, self(), frame + kShotListB, kShotFirst, kShotSlots);
            // Zero means no shot was made, and there is nothing to adjust.
            if (s != 0) {
                const u32 r = c.random(0x3C8);
                // The masked random value less 0x400000 shifts the shot by -0x400000 to +0x3F0000;
                // a masked value of 0x500000 gives +0x100000.
                st32(s + 0x34, ld32(s + 0x34) + (r & 0x7F0000) + 0xFFC00000);
                st32(s + 0x3C, ld32(s + 0x3C) + 0x60000);
            }
        }
        const u32 count = ld16(obj + kVolleyShots);
        st16(obj + kVolleyShots, count + 1);
        // The test uses the count from before the increment, so the return starts at 9. A start of
        // 0 waits through nine calls, a start of 7 through two.
        if (i32(i16(count)) > 8) {
            // The depth is led back towards the saved one by 0x10000 a call. A non-zero result
            // ends the phase and restores kind, mask and flags, so that the next call runs the
            // second form.
            if (c.call(p_stv::f_060415EC, 0x40E, obj + kZ, ld32(obj + kReturnDepth), 0x10000) != 0) {
                st8(obj + kKind, kKindTwoForm);
                st8(obj + kHitMask, 0x85);
                st8(obj + kHitFlags, 0x20);
                st8(obj + kPhase, 3);
            } else {
                // Until the depth is reached, the upward or downward speed is also led to zero.
                // From -0x48000, steps of 0x1999 take 46 calls.
                c.call(p_stv::f_060415EC, 0x43A, obj + kVelocityY, 0, 0x1999);
                c.call(p_stv::f_06014412, 0x442, obj);
            }
        }
        common_end();
    }
    void second_form() const {
        if (c.call(p_stv::f_06024A90, 0x45E, obj, kTwoFormHitBlock) == 0xFFFFFFFF) {
            c.call(p_stv::f_06042974, 0x46E, self(), kShotPattern);
            c.call(p_stv::f_06026F26, 0x47A, obj, kScoreSecond);
            c.call(p_stv::f_0602EB30, 0x48A, self(), frame + kShotListA, kShotFirst, kShotSlots);
            st32(frame + kChildPoint, 0x380);
            st32(frame + kChildPoint + 8, 0);
            st32(frame + kChildPoint + 4, 0);
            // The fifth argument goes on the stack. The first word is still there when the second
            // is pushed, so one addition of 8 after both calls drops the two together; frame is a
            // fixed address and is not disturbed.
            push(ctx, kShotSlots);
            c.call(p_stv::f_0604A7DA, 0x4B4, obj, frame + kChildList1, frame + kChildPoint, kShotFirst);
            push(ctx, kShotSlots);
            c.call(p_stv::f_0604A7DA, 0x4C6, obj, frame + kChildList2, frame + kChildPoint, kShotFirst);
            ctx.r[15] += 8;
            // The object goes through the same call as in gone(), but its kind is not cleared
            // here: it is handed on to f_06005F68 with the explosion.
            c.call(p_stv::f_06015792, 0x4D4, obj);
            st32(kEnemiesDestroyed, ld32(kEnemiesDestroyed) + 1);
            c.call(p_stv::f_06005F68, 0x4EA, kTwoFormExplosion, obj);
            return;
        }
        overlay(f_060EA4E8, 0x502);
        st16(rec(1) + kRecAngle, c.call(p_stv::f_0602E6AC, 0x50C, self()));
        overlay(f_060EB114, 0x51A);
        overlay(f_060EAEFC, 0x522);
        if (gone(0x530)) return;
        common_end();
    }
};

} // namespace

void f_060E9D6C(SH2Context& ctx) {
    saved_frame(ctx, r_060E9D6C, kFrameBytes, [&](const ObjectCalls& c, u32 obj, u32 frame) {
        // The copies fill the 300 bytes from 12 up without gaps, the first 12 being left for the
        // child point. The 48 bytes at 168 cover both shot lists and the 96 at 72 both child
        // lists, so a changed size would move its neighbours.
        c.copy_block(84, frame + kSetUpTable, kTwoFormSetUp, 0x1E);
        copy_longs(frame + kShotListA, kTwoFormShots, 48);
        c.copy_block(96, frame + kChildList1, kTwoFormChildren, 0x40);
        copy_longs(frame + kUnused, kTwoFormUnused, 36);
        copy_longs(frame + kPartList, kTwoFormParts, 24);
        const TwoForm t{ctx, c, obj, frame};
        // A phase above 3 does nothing, and the object is left as it is.
        switch (ld8(obj + kPhase)) {
        case 0:
            t.set_up();
            break;
        case 1:
            t.first_form();
            break;
        case 2:
            t.knock_back();
            break;
        case 3:
            t.second_form();
            break;
        default:
            break;
        }
    });
}

} // namespace p_arcade_6
