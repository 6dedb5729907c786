// Set-up shared by the weapon-part tests: a carrier slot with its record run
// and the game-image blocks and tables the part loop reads.
#pragma once
#include "tests/recompiled/saturn/mnk/large_enemies_c/large_enemies_fixture.h"

namespace large_enemies_test {
using namespace large_slot;
using namespace part_carrier;

constexpr u32 kScriptStep = 0x0601612A;
constexpr u32 kScriptStartCall = 0x0601617C;
constexpr u32 kRangeTest = 0x06045E40;
constexpr u32 kActivity = 0x06045EAE;
constexpr u32 kShotSpawn = 0x060324A4;
constexpr u32 kPart0 = kRecordAddress;
constexpr u32 kPart1 = kRecordAddress + 96;
constexpr u32 kPartsProgress = 0x47; // word tables by >> 5 at 2, by >> 4 at 4
// Where the loop's frame lies below the nine saved registers.
constexpr u32 kPartsFrame = kStack - 36 - 264;

struct WeaponPartsWorld {
    u32 activity = 1;
    u32 distance = 0;
    bool spawn_fails = false;
};
inline WeaponPartsWorld& world() {
    static WeaponPartsWorld w;
    return w;
}

// The activity test: the distance stored, the result as set.
inline void activity(SH2Context& c) {
    record(c, kActivity);
    put32(c.r[6], world().distance);
    c.r[0] = world().activity;
    rts(c);
}
// The child release: the index advances, back to 0 after the last entry,
// only when the child could be spawned.
inline void release_child_from_list(SH2Context& c) {
    record(c, large_callee::kReleaseChild);
    c.r[0] = 0;
    if (get32(c.r[5]) != 0 && !world().spawn_fails) {
        put16(c.r[7], get32(c.r[5] + 12) == 0 ? 0 : get16(c.r[7]) + 1);
        c.r[0] = kObjectTable + 300 * kObjectSlotSize;
    }
    rts(c);
}

// The run-time library's variable arithmetic shift and absolute value, as
// the game's behave.
inline void shift_right(SH2Context& c) {
    const u32 n = c.r[1];
    if (i32(n) >= 0) c.r[0] = n >= 32 ? (i32(c.r[0]) < 0 ? 0xFFFFFFFF : 0) : u32(i32(c.r[0]) >> n);
    rts(c);
}
inline void absolute(SH2Context& c) {
    c.r[0] = i32(c.r[4]) > 0 ? c.r[4] : 0u - c.r[4];
    rts(c);
}

class WeaponPartsTest : public LargeEnemyTest {
  protected:
    void SetUp() override {
        LargeEnemyTest::SetUp();
        world() = {};
        stand_in(kScriptStep, recorder<kScriptStep>);
        stand_in(kScriptStartCall, recorder<kScriptStartCall>);
        stand_in(kActivity, activity);
        stand_in(large_callee::kReleaseChild, release_child_from_list);
        stand_in(0x06056B64, shift_right);
        stand_in(0x06056D1C, absolute);
        put32(kGameProgress, kPartsProgress);
        for (u32 k = 0; k < kLaunchBlockBytes; k += 4)
            put32(kLaunchBlock + k, 0x0D000000 + k);
        for (u32 k = 0; k < kShotBlockBytes; k += 4)
            put32(kShotBlock + k, 0x0F000000 + k);
        put16(kLaunchDistances + 4, 150);
        put16(kListStarts + 8, 3);
        put16(kBurstLengths + 4, 10);
        put16(kBurstCycles + 4, 3);
        put_bytes(kSlot, {kKind, 0, 1});
        set_l(kFirstRecord, kRecordAddress);
        put_bytes(kSlot + kPartRestTime, {40});
    }
    void frame() {
        calls().clear();
        run(f_0603F61C);
    }
};

} // namespace large_enemies_test
