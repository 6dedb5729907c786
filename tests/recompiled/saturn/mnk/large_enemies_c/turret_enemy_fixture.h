// Set-up shared by the turret enemy tests: its callees stood in, the view
// entry and the game-image tables it reads.
#pragma once
#include "tests/recompiled/saturn/mnk/large_enemies_c/large_enemies_fixture.h"

namespace large_enemies_test {
using namespace large_slot;
using namespace turret_enemy;

constexpr u32 kLink = 0x06015654;
constexpr u32 kWreck = 0x0604940C;
constexpr u32 kFillTurret = 0x060448FC;
constexpr u32 kShadowFromSlot = 0x06044370;
constexpr u32 kShadowMark = 0x06044366;
constexpr u32 kFollowBody = 0x06044B90;
constexpr u32 kBodyShadow = 0x06044438;
constexpr u32 kTurretShadow = 0x06044568;
constexpr u32 kDepthMark = 0x06044768;
constexpr u32 kFollow = 0x060156D8;
constexpr u32 kHoldDistance = 0x060457E0;
constexpr u32 kHit = 0x06027A2E;
constexpr u32 kDraw = 0x0600E6E6;
constexpr u32 kShots = 0x060324A4;
constexpr u32 kRange = 0x06045E40;
// The shadow plane pointer is aimed at entry 2 in SetUp, while the enemy itself links to entry 3,
// so a read through the wrong entry finds none of the values stored for it.
constexpr u32 kTurretView = kLinkedEntryTable + 2 * kLinkedEntrySize;
constexpr u32 kTurretEntry = kLinkedEntryTable + 3 * kLinkedEntrySize;
constexpr u32 kTurretRec0 = kRecordAddress;
constexpr u32 kTrailDescription = 0x06097000;

// Records lie 96 bytes apart. Record 0 is the turret and is drawn last; records 1 and 2 are the
// shadow pieces, which the linked state leaves undrawn.
inline u32 turret_rec(u32 n) {
    return kTurretRec0 + 96 * n;
}

// The trail spawner, with the description it was handed by value.
inline std::vector<u32>& trail_copy() {
    static std::vector<u32> v;
    return v;
}
inline void trail_spawner(SH2Context& c) {
    record(c, kTrailSpawnerByView);
    trail_copy().clear();
    // The nine longs are read from r15 upward during the call, because that stack memory may be
    // reused once the caller goes on. The list was cleared first, so it holds the latest call's
    // copy alone.
    for (u32 k = 0; k < 36; k += 4)
        trail_copy().push_back(get32(c.r[15] + k));
    c.r[0] = 0;
    rts(c);
}

class TurretEnemyTest : public LargeEnemyTest {
  protected:
    void SetUp() override {
        LargeEnemyTest::SetUp();
        for (const auto& [a, fn] : stand_ins())
            stand_in(a, fn);
        stand_in(kTrailSpawnerByView, trail_spawner);
        put32(kShadowPlane1, kTurretView);
        // These two longs equal what the destruction test expects vx and vy to lose, 0x4000 and
        // 0x800.
        put32(kTurretView + 48, 0x4000);
        put32(kTurretView + 52, 0x800);
        put32(kTurretEntry + 32, 0x00320000);
        // 0x47 is 71, so the shifts give 4 and 2. The word tables below are filled at those
        // entries, at bytes 8 and 4; a wrong shift would read an entry that is not filled here.
        put32(kGameProgress, 0x47); // words by >> 4 at 4, by >> 5 at 2
        for (u32 k = 0; k < 36; k += 4) {
            // The low bits carry the offset, so a copy that drops or shifts a long shows up as a
            // wrong value.
            put32(kVolleyList + k, 0x0B000000 + k);
            put32(kTrailDescription + k, 0x0C000000 + k);
        }
        put32(kTrailChild, kTrailDescription);
        put_bytes(kFireIntervals + 2, {24});
        put16(kHitPointTable + 8, 12);
        put16(kVolleyDistances + 4, 90);
        for (u32 i = 0; i < 8; i++)
            put32(kWreckHandlers + 4 * i, 0x06042000 + 0x10 * i);
    }
    static std::map<u32, SH2Fn>& stand_ins() {
        static std::map<u32, SH2Fn> m = {
#define TURRET_RECORDER(a) {a, recorder<a>}
            TURRET_RECORDER(kLink),
            TURRET_RECORDER(kWreck),
            TURRET_RECORDER(kFillTurret),
            TURRET_RECORDER(kShadowMark),
            TURRET_RECORDER(kFollowBody),
            TURRET_RECORDER(kBodyShadow),
            TURRET_RECORDER(kTurretShadow),
            TURRET_RECORDER(kDepthMark),
            TURRET_RECORDER(kFollow),
            TURRET_RECORDER(kHoldDistance),
            TURRET_RECORDER(kNearerPlayerDistance),
            TURRET_RECORDER(kChosenPlayer),
#undef TURRET_RECORDER
        };
        return m;
    }
    // A live enemy with the given state word, its turret on the aim.
    void alive(u32 state) {
        put_bytes(kSlot, {kKind, 0, 1});
        set_w(kStateWord, state);
        set_l(kFirstRecord, kTurretRec0);
        set_l(kLinkedEntry, kTurretEntry);
        // Countdown 5, followed by the interval of 24 from which a volley reloads it.
        put_bytes(kSlot + kFireCountdown, {5, 24});
        put16(turret_rec(0) + 78, 0);
        put16(turret_rec(0) + 4, 1);
    }
    void frame() {
        // Recorded calls are dropped but queued results stay, so a test queues its results before
        // it runs the frame.
        calls().clear();
        run(f_0603FCE8);
    }
    static std::vector<u32> drawn() {
        std::vector<u32> out;
        for (const Call& c : calls_to(kDraw))
            out.push_back(c.r4);
        return out;
    }
};

} // namespace large_enemies_test
