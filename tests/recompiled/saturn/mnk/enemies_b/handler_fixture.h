// Shared set-up for the tests of the enemy handlers: every callee that is
// not the program's own yet is stood in for by a recorder that logs its call
// (address, r4-r7 and the long on top of the stack) and answers with a value
// the test sets; a reference entry, a camera and a screen the objects sit in.
#pragma once
#include <algorithm>
#include <map>
#include <vector>

#include "recompiled/saturn/mnk/display_list/display_list_memory.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common_memory.h"
#include "tests/recompiled/saturn/mnk/enemies_a/enemies_fixture.h"

namespace handler_test {
using namespace enemies_test;
using namespace helper_slot;

struct Call {
    u32 at, r4, r5, r6, r7, stacked;
};
inline std::vector<Call>& log() {
    static std::vector<Call> l;
    return l;
}
inline std::map<u32, u32>& answers() {
    static std::map<u32, u32> a;
    return a;
}
template <u32 A> void recorder(SH2Context& c) {
    log().push_back({A, c.r[4], c.r[5], c.r[6], c.r[7], get32(c.r[15])});
    calls()[A]++;
    c.r[0] = answers()[A];
    rts(c);
}
// The scroll step added to record r4's velocity, as the real routine does.
inline void scroll_velocity(SH2Context& c) {
    log().push_back({enemy_callee::kScrollVelocity, c.r[4], 0, 0, 0, 0});
    for (u32 k = 0; k < 12; k += 4)
        put32(c.r[4] + 48 + k, get32(c.r[4] + 48 + k) + get32(kScrollStep + k));
    rts(c);
}

constexpr u32 kReference = kLinkedEntryTable + 2 * kLinkedEntrySize;
// The players' presence bytes and web-lock entry counts.
constexpr u32 kPresence = 0x060C5540;
constexpr u32 kLockCounts = 0x060C8BFA;
// The handlers the aimed shot list and the burst list of the tests spawn.
constexpr u32 kShotHandler = 0x06045000;
constexpr u32 kBurstHandler = 0x06046000;
constexpr u32 kTopShot = slot_at(319);
constexpr u32 kTopEffect = slot_at(383);
constexpr u32 kCameraDepth = 0x02000000;

class HandlerTest : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        log().clear();
        answers().clear();
        using namespace b_callee;
        stand_in(kTrackedSound, recorder<kTrackedSound>);
        stand_in(kStopSound, recorder<kStopSound>);
        stand_in(kScoreAward, recorder<kScoreAward>);
        stand_in(kHitEntryBox, recorder<kHitEntryBox>);
        stand_in(kPlacement, recorder<kPlacement>);
        stand_in(kDepthFlag, recorder<kDepthFlag>);
        stand_in(kDepthApproach, recorder<kDepthApproach>);
        stand_in(kProgressHitPoints, recorder<kProgressHitPoints>);
        stand_in(kNearestPlayer, recorder<kNearestPlayer>);
        stand_in(kMoveScriptStart, recorder<kMoveScriptStart>);
        stand_in(kMoveScriptStep, recorder<kMoveScriptStep>);
        stand_in(kVelocityAngles, recorder<kVelocityAngles>);
        stand_in(kSteerX, recorder<kSteerX>);
        stand_in(kSteerY, recorder<kSteerY>);
        stand_in(kSteerZ, recorder<kSteerZ>);
        stand_in(kAccelerationParts, recorder<kAccelerationParts>);
        stand_in(kAngleWithin, recorder<kAngleWithin>);
        stand_in(kPhaseWord, recorder<kPhaseWord>);
        stand_in(kPlayerDirection, recorder<kPlayerDirection>);
        stand_in(kChoosePlayer, recorder<kChoosePlayer>);
        stand_in(kAimHeading, recorder<kAimHeading>);
        stand_in(kTowardWord, recorder<kTowardWord>);
        stand_in(kAimedShots, recorder<kAimedShots>);
        stand_in(kParentOf, recorder<kParentOf>);
        stand_in(enemy_callee::kSoundRequest, recorder<enemy_callee::kSoundRequest>);
        stand_in(enemy_callee::kVectorDirection, recorder<enemy_callee::kVectorDirection>);
        stand_in(enemy_callee::kScrollVelocity, scroll_velocity);
        stand_in(hit_callee::kDamage, recorder<hit_callee::kDamage>);
        stand_in(hit_callee::kShiftLeft, recorder<hit_callee::kShiftLeft>);
        stand_in(hit_callee::kShiftRight, recorder<hit_callee::kShiftRight>);
        stand_in(hit_callee::kPushEntry, recorder<hit_callee::kPushEntry>);
        stand_in(hit_callee::kPushApart, recorder<hit_callee::kPushApart>);
        stand_in(hit_callee::kDeflect, recorder<hit_callee::kDeflect>);
        stand_in(hit_callee::kScoreAward, recorder<hit_callee::kScoreAward>);
        put_vec(kCameraPosition, 0, 0, kCameraDepth);
        put32(kPlayBounds, 0xFF000000);
        put32(kPlayYMin, 0xFF000000);
        put32(kPlayXMax, 0x01000000);
        put32(kPlayYMax, 0x01000000);
        // One aimed shot, relative to the aim, and one burst object one unit
        // right and two down of the enemy.
        put32(kAimedShotList, kShotHandler);
        put_words(kAimedShotList + 4, {0, 0xFFF0, 0x0100, 0x33});
        put32(kDestructionBurst, kBurstHandler);
        put_words(kDestructionBurst + 4, {1, 2});
        put32(kShadowPlane1, kReference);
    }
    // The handler's call as the object runner makes it, r13 and r14 kept.
    void step(SH2Fn f, u32 slot) {
        ctx.r[4] = slot;
        mark_saved();
        run(f);
        expect_saved();
    }
    // The callees reached by address, in the order they were called.
    std::vector<u32> order() const {
        std::vector<u32> o;
        for (const Call& c : log())
            o.push_back(c.at);
        return o;
    }
    const Call* find(u32 at, int nth = 0) const {
        for (const Call& c : log())
            if (c.at == at && nth-- == 0) return &c;
        return nullptr;
    }
    int count(u32 at) const {
        return int(std::count_if(log().begin(), log().end(), [at](const Call& c) { return c.at == at; }));
    }
    void reference(u32 depth, u32 mode) {
        put32(kReference + kReferenceDepth, depth);
        put16(kReference + kReferenceMode, mode);
    }
    // A player shot that the hit test finds on the object at its present
    // position this frame, and a damage step that reports it destroyed.
    void destroying_hit(u32 slot) {
        const u32 kind = get16(slot + hit_slot::kKindWord);
        const u32 shape = kHitShapeTable + 8 * kind, parts = 0x06033000, part = 0x06033100;
        put_bytes(shape, {hit_shape::kSpheres, 1, 0xFF, 0});
        put32(shape + hit_shape::kPartList, parts);
        put32(parts, part);
        put_vec(part, 0, 0, 0);
        put32(part + 12, 0x10000);
        put32(kHitFillIndex, 0);
        put32(kHitCounts, 1);
        const u32 e = kHitLists;
        put_bytes(e, {u8(get8(slot + hit_slot::kMask)), hit_entry::kSphere, 1, 0});
        put32(e + hit_entry::kOwner, kShooter);
        put_vec(e + 8, get32(slot + kX), get32(slot + kY), get32(slot + kZ));
        put32(e + 20, 0x00100000);
        answers()[hit_callee::kDamage] = 0xFFFFFFFF;
    }
    static constexpr u32 kShooter = kObjectTable + 2 * kObjectSlotSize;
    // A screen position far off the screen, as a last projection left it.
    static void off_screen(u32 slot) { put16(slot + kScreenX, 0x4000); }
    // The second view on, with its parts counted from 0.
    static void second_view_on() {
        put_bytes(kShadowPlaneFlag, {1});
        put16(kPartPoolCount, 0);
    }
    static u32 second_views() { return get16(kPartPoolCount); }
    static void second_view_off() {
        put_bytes(kShadowPlaneFlag, {0});
        put16(kPartPoolCount, 0);
    }
    // Slots first .. first + n - 1 freed.
    static void clear_slots(u32 first, u32 n) {
        std::memset(g_wram_h + (slot_at(first) & 0xFFFFF), 0, n * kObjectSlotSize);
    }
    // The shots in use in slots 256-319.
    static u32 shots() {
        u32 n = 0;
        for (u32 s = 256; s < 320; s++)
            n += get8(slot_at(s)) != 0;
        return n;
    }
    // The slots 256-319 the shots take, all in use.
    static void shot_slots_full() {
        for (u32 s = 256; s < 320; s++)
            put_bytes(slot_at(s), {1});
    }
    // Player 1's web lock holding the object, or holding nothing.
    static void web_lock(u32 slot) {
        put_bytes(kPresence, {1, 0});
        put16(kLockCounts, 1);
        put_bytes(kWebLocks, {1});
        put32(kWebLocks + lock_entry::kTarget, slot);
    }
    static void no_web_lock() { put16(kLockCounts, 0); }
    // The part pool used up, so segment chains draw nothing.
    void part_pool_full() { put16(kPartPoolCount, kPartPoolRecords); }
};

} // namespace handler_test
