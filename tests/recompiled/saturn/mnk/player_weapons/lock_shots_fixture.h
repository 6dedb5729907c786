// Set-up for the lock shots' handler tests: a shot slot with its owner, target
// and web-lock entry, a trail ring filled with points in front of the camera,
// and stand-ins for the callees of other subsystems that the handlers (and the
// drawing routines they call) reach by address.
#pragma once
#include "recompiled/saturn/mnk/display_list/display_list_memory.h"
#include "recompiled/saturn/mnk/player_weapons/lock_shots.h"
#include "tests/recompiled/saturn/mnk/player_weapons/weapons_fixture.h"

namespace lock_shots_test {
using namespace weapons_test;

constexpr u32 kShot = 0x0607DEF8 + 192 * 110;
constexpr u32 kOwner = kShip;
constexpr u32 kTargetSlot = 0x06087AF8 + 192 * 4;
constexpr u32 kEntry = kWebLocks + 8 * 3;
constexpr u32 kRing = 7;
constexpr u32 kDepth = 0xFFC00000; // z -64.0, in front of the camera at 0
constexpr u32 kIntegerPart = 0x0605B2FC;
constexpr u32 kSideOffset = 0x06017444;
constexpr u32 kChildren = 0x060C244C + 96 * 10;

inline u32 g_direction; // what the direction stand-in answers
inline u32 g_random;    // what the random stand-in answers
inline bool g_no_children;

class LockShotsTest : public WeaponsTest {
  protected:
    void SetUp() override {
        WeaponsTest::SetUp();
        arithmetic();
        g_direction = 0x10;
        g_random = 0x12345678;
        g_no_children = false;
        stub<weapon_entry::kDirection>([](SH2Context& c) { c.r[0] = g_direction; });
        stub<weapon_entry::kHitEntry>();
        stub<weapon_entry::kRandom>([](SH2Context& c) { c.r[0] = g_random; });
        stub<kIntegerPart>([](SH2Context& c) { c.r[0] = u32(i32(c.r[4]) >> 16); });
        // The stretched sprites' offset across the segment: none, so corners
        // are the projected points.
        stub<kSideOffset>([](SH2Context& c) {
            put32(c.r[4], 0);
            put32(c.r[4] + 4, 0);
        });
        stub<lock_shot_entry::kUnsignedRemainder>(
            [](SH2Context& c) { c.r[0] = c.r[0] ? c.r[1] % c.r[0] : 0; });
        stub<lock_shot_entry::kReserveChildren>([](SH2Context& c) {
            if (g_no_children) {
                c.r[0] = 0;
                return;
            }
            put_bytes(c.r[4] + slot::kChildCount, {u8(c.r[5])});
            put32(c.r[4] + 0xBC, kChildren);
            c.r[0] = kChildren;
        });
        stub<lock_shot_entry::kReleaseChildren>();
        // The steering steps' vector routines: the velocity stays as it was.
        stub<weapon_entry::kMoveToward>();
        stub<weapon_entry::kVelocityToward>();
        stub<weapon_entry::kStepToward>();
        put32(kScreenWidth, 352);
        put32(kScreenHeight, 224);
        st32(0xFFFFFF08, 0); // the divider's control register
        object(kOwner, 0x31, 0, 0, kDepth);
        object(kTargetSlot, 0x42, 0x00100000, 0x00080000, kDepth);
        put_bytes(kEntry, {0x42, 0, 0xFF, 0});
        put32(kEntry + 4, kTargetSlot);
        put_bytes(kShot, {1, 0, 0});
        put32(kShot + slot::kParent, kOwner);
        put_bytes(kShot + slot::kParentKind, {0x31});
        put32(kShot + lock_shot::kWebLockEntry, kEntry);
        put32(kShot + slot::kTarget, kTargetSlot);
        put32(kShot + slot::kPosition + 8, kDepth);
    }
    void phase(u8 p) { put_bytes(kShot + slot::kPhase, {p}); }
    u32 phase() const { return get8(kShot + slot::kPhase); }
    u32 word(u32 field) const { return get16(kShot + field); }
    void set_word(u32 field, u32 v) { put16(kShot + field, v); }
    // The shot holds ring kRing with count points, the newest at head - 1.
    void ring(u32 count, u32 head, u32 x = 0) {
        put_bytes(kTrailClaims + kRing, {0xFF});
        put16(kShot + lock_shot::kTrailIndex, kRing);
        put16(kTrailCounts + 2 * kRing, count);
        put16(kTrailHeads + 2 * kRing, head);
        for (u32 k = 0; k < 32; k++) {
            put32(trail_point(kRing, k), x + 0x10000 * k);
            put32(trail_point(kRing, k) + 4, 0x20000 * k);
            put32(trail_point(kRing, k) + 8, kDepth);
        }
    }
    void rings_all_taken() {
        for (u32 r = 0; r < 32; r++)
            put_bytes(kTrailClaims + r, {0x01});
    }
    u32 listed() const { return get16(kDisplayListCount); }
    u32 listed(u32 i) const { return get32(kDisplayList + 4 * i); }
    u32 pool_record(u32 i) const { return kPartPool + 96 * i; }
    bool released() const { return get8(kShot) == 0 && get8(kTrailClaims + kRing) == 0 && get8(kEntry) == 0; }
};

} // namespace lock_shots_test
