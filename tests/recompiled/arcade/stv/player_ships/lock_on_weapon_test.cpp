// The lock-on weapon: the charge and its threshold, the lock acquisition,
// the lock area by kind, the volley at the release and the lock markers.
#include "runtime/video/roster.h"
#include "tests/recompiled/arcade/stv/player_ships/ships_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;
namespace lk = p_stv::ships::lock;

// Slots are 192 bytes apart, so the ship is slot 14 and the target below slot 210 of the same
// array.
constexpr u32 kShip = 0x0607B9C0 + 192 * 14;
constexpr u32 kAim = 0x0601C0C4, kRange = 0x0601BFB8, kAngle = 0x0601C1FA, kWaiting = 0x0601C3AE;
constexpr u32 kClearMarks = 0x0601C38C, kRefresh = 0x0601BDD4, kFreeEntry = 0x0601C33A, kScan = 0x0601B9F0;
constexpr u32 kSpawnShot = 0x0601C788, kRing = 0x0601E3B6, kAddVector = 0x0601E494, kChain = 0x0600F0D8;
constexpr u32 kFactor = 0x060041C4, kSoundReq = 0x06011B44, kFullSize = 0x060103CA;
// Each lock entry is 8 bytes: the target's kind, 0 when free, then its age, then 0xFF once it has
// fired, and the target's address at 4.
constexpr u32 kEntries = 0x060C10AC;
constexpr u32 kTarget = 0x0607B9C0 + 192 * 210;

// Runs f_0601B070 on the ship. While fire is held the charge grows, and above the threshold the
// weapon aims, measures its range and angle, looks for targets and draws its area. When fire is
// let go the waiting locks are launched and the charge is cleared. The marker update follows in
// the same call, so entries are aged there too.
class LockOnWeapon : public ShipsTest {
  protected:
    void SetUp() override {
        ShipsTest::SetUp();
        fake_doubles();
        fake<ps::callee::kUnsignedToDouble>(int_to_double_behaviour);
        fake<kAim>();
        fake<kRefresh>();
        fake<kClearMarks>();
        fake<kRing>();
        fake<kAddVector>();
        fake<kChain>();
        fake<kSoundReq>();
        fake<kFullSize>();
        // The range is 0x40; the bit above it shows that the upper half is dropped before the
        // value is passed on.
        fake_result<kRange>(0x10040); // the low half counts
        fake_result<kAngle>(30);
        fake_result<kWaiting>(0);
        fake_result<kFreeEntry>(0);
        fake_result<kScan>(0);
        fake_result<kFactor>(0x8000);
        fake<kSpawnShot>();
        fake<cal::kAnimStart>();
        fake<cal::kAnimStep>();
        fake<cal::kOffScreen>();
        fake<ps::callee::kFlatCircle>();
        fake<ps::callee::kLevelCircle>();
        fake<ps::callee::kTurnZ>();
        fake<ps::callee::kTurnY>();
        fake<ps::callee::kTurnX>();
        fake<ps::callee::kTurnThree>();
        put32(kCurrentPlayer, 0);
        // With these settings kind k charges 10 + k a frame, counts as charged above 100, and its
        // power stops at 200.
        put16(p_stv::kLockChargeThreshold, 100);
        put16(kLockChargeCap, 200);
        put16(p_stv::kLockCapacity, 8);
        put16(p_stv::kLockInterval, 6);
        for (u32 k = 0; k < 6; k++)
            put16(lk::kChargeRates + 2 * k, 10 + k);
    }
    // The roster flags are host variables and would otherwise carry the fourth ship into later
    // tests.
    void TearDown() override {
        roster::fourth[0] = roster::fourth[1] = false;
        ShipsTest::TearDown();
    }
    void held(bool fire) { put16(p_stv::kHeldButtons, fire ? 0x0001 : 0x0000); }
    void run_weapon() { call_on(f_0601B070, kShip); }
};

TEST_F(LockOnWeapon, charge_threshold_power_and_wrap) {
    struct Case {
        u16 kind, charge_before;
        bool charged;
        u32 power;
    };
    // The power is the charge after this frame less the threshold: 91 + 10 - 100 = 1. The
    // comparison is strict, so exactly 100 is not charged. The charge is a 16-bit word, and 0xFFF8
    // + 11 wraps to 3 and so counts as uncharged.
    const Case cases[] = {
        {0, 90, false, 0},    // 100: equal, not charged
        {0, 91, true, 1},     // 101
        {0, 400, true, 200},  // excess 310: the cap
        {0, 290, true, 200},  // excess exactly the cap
        {1, 0xFFF8, false, 0}, // wraps to 3
    };
    for (const Case& c : cases) {
        g_calls.clear();
        held(true);
        put16(p_stv::kWeaponKind, c.kind);
        put16(kLockCharge, c.charge_before);
        // The charged flag is cleared for each case, so a 0x4000 found afterwards was set by this
        // call.
        put16(kShip + 0x80, 0);
        run_weapon();
        EXPECT_EQ(get16(kLockCharge), (c.charge_before + 10u + c.kind) & 0xFFFF);
        EXPECT_EQ(calls_to(kAim).size(), c.charged ? 1u : 0u) << c.charge_before;
        EXPECT_EQ(get16(kShip + 0x80), c.charged ? 0x4000u : 0u);
        if (c.charged) {
            EXPECT_EQ(calls_to(kRange)[0].r5(), c.power);
            EXPECT_EQ(calls_to(kAngle)[0].r5(), c.power);
        } else {
            // The charge step without waiting locks only counts them.
            EXPECT_EQ(calls_to(kWaiting).size(), 1u);
            EXPECT_TRUE(calls_to(kRefresh).empty());
        }
    }
    // Charge step with waiting locks refreshes them at power 0.
    g_calls.clear();
    fake_result<kWaiting>(2);
    put16(kLockCharge, 0);
    run_weapon();
    ASSERT_EQ(calls_to(kRefresh).size(), 1u);
    EXPECT_EQ(calls_to(kRange)[0].r5(), 0u);
    // The angle of 30 goes on in r6 and the low half of the range in r7.
    EXPECT_EQ(calls_to(kRefresh)[0].r7(), 0x40u);
    EXPECT_EQ(calls_to(kRefresh)[0].r6(), 30u);
}

TEST_F(LockOnWeapon, acquisition_paths) {
    held(true);
    put16(p_stv::kWeaponKind, 0);
    const u32 entry = kEntries + 8 * 3;
    put8(kTarget, 0x42);
    put8(lk::kFrameByte, 6);
    struct Case {
        u16 countdown;
        u32 waiting, free_entry, target;
        u16 countdown_after;
        bool filled, drawn, scanned;
        u32 record_index;
    };
    // The countdown only spaces out further locks: it is loaded with the interval of 6 when a lock
    // is made while another waits. A failed search leaves it at 0, so the next frame tries again.
    // With locks waiting and no free entry even the area is missing, while with none waiting it is
    // still drawn.
    const Case cases[] = {
        {3, 1, entry, kTarget, 2, false, true, false, 0},     // countdown: no attempt
        {0, 1, 0, kTarget, 0, false, false, false, 2},        // waiting, no free entry: no area
        {0, 1, entry, kTarget, 6, true, true, true, 2},       // waiting: countdown loaded
        {0, 1, entry, 0, 0, false, true, true, 2},
        {0, 0, entry, kTarget, 0, true, true, true, 0},       // none waiting: countdown stays
        {0, 0, 0, kTarget, 0, false, true, false, 0},         // entries full: drawn, no scan
    };
    for (const Case& c : cases) {
        g_calls.clear();
        put16(kLockCharge, 200);
        put16(p_stv::kLockCountdown, c.countdown);
        fake_result<kWaiting>(c.waiting);
        fake_result<kFreeEntry>(c.free_entry);
        fake_result<kScan>(c.target);
        // The filler shows which bytes the acquisition wrote.
        for (u32 k = 0; k < 8; k++)
            put8(entry + k, 0x77);
        run_weapon();
        EXPECT_EQ(get16(p_stv::kLockCountdown), c.countdown_after) << c.countdown << c.waiting << c.free_entry;
        EXPECT_EQ(calls_to(kScan).size(), c.scanned ? 1u : 0u) << c.countdown << c.waiting << c.free_entry;
        if (c.filled) {
            EXPECT_EQ(get32(entry + 4), kTarget);
            EXPECT_EQ(get8(entry), 0x42u);
            EXPECT_EQ(get8(entry + 1), 1u); // aged by the marker update of the same call
            EXPECT_EQ(get8(entry + 2), 0u);
        } else {
            // Byte 2 is the one to test: the filler makes the entry look used, so the marker
            // update changes its age in byte 1 even without a new lock.
            EXPECT_EQ(get8(entry + 2), 0x77u);
        }
        const auto chains = calls_to(kChain);
        ASSERT_EQ(chains.size(), c.drawn ? 1u : 0u);
        if (c.drawn) {
            // Pattern records are 30 bytes apart; the index tells the frame of an attempt from one
            // drawn at rest.
            EXPECT_EQ(chains[0].r6(), lk::kPatterns + 30 * c.record_index);
        }
        if (c.waiting) {
            // While the countdown runs, the waiting locks are not refreshed either.
            EXPECT_EQ(calls_to(kRefresh).size(), c.countdown ? 0u : 1u);
        }
    }
}

TEST_F(LockOnWeapon, lock_area_by_kind) {
    held(true);
    put32(kShip + 0x34, fx(5.0));
    put32(kShip + 0x38, fx(6.0));
    put32(kShip + 0x3C, fx(7.0));
    // The turn uses only the high byte of the aim angle, 0x40.
    put16(kAimAngle, 0x4080);
    put8(lk::kFrameByte, 3);
    struct Case {
        u16 kind;
        u32 factor;
        std::vector<u32> segments;
        u32 radius_arg; // r5 of the cone ring, or r4 of the first circle
    };
    // For the cone kinds the radius is the factor times the length of 64.0, limited to 255.0 and
    // passed with 8 fraction bits: 0.5 * 64 = 32.0 is 0x2000, and 5.0 * 64 = 320.0 becomes 0xFF00.
    // Kind 6 draws no area.
    const Case cases[] = {
        {0, 0x8000, {8}, 0x2000},        // R = 0x40: L = 64.0, radius 32.0
        {5, 0x50000, {8}, 0xFF00},       // product 320.0 is cut to 255.0
        {3, 0x3FC00, {8}, 0xFF00},       // exactly 255.0
        {1, 0, {16, 16, 16}, 0x4000},
        {2, 0, {25, 8}, 0x4000},
        {6, 0, {}, 0},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        put16(p_stv::kWeaponKind, c.kind);
        put16(kLockCharge, 300);
        // A running countdown keeps the lock search out of these frames but still lets the area be
        // drawn.
        put16(p_stv::kLockCountdown, 1);
        fake_result<kFactor>(c.factor);
        run_weapon();
        const auto chains = calls_to(kChain);
        ASSERT_EQ(chains.size(), c.segments.size()) << c.kind;
        for (size_t k = 0; k < chains.size(); k++)
            EXPECT_EQ(chains[k].r5(), c.segments[k]) << c.kind;
        if (c.kind == 0 || c.kind == 5 || c.kind == 3) {
            // A point is three words, 12 bytes, and the cone's chain begins at the second one,
            // which holds the ship's position.
            EXPECT_EQ(chains[0].r4(), lk::kAreaPoints + 12);
            EXPECT_EQ(chains[0].r7(), 1u);
            EXPECT_EQ(get32(lk::kAreaPoints + 12 + 8), fx(7.0));
            EXPECT_EQ(get32(lk::kAreaPoints + 0xC0 + 4), fx(-64.0));
            ASSERT_EQ(calls_to(kRing).size(), 1u);
            EXPECT_EQ(calls_to(kRing)[0].r5(), c.radius_arg) << c.kind;
            EXPECT_EQ(calls_to(kRing)[0].r6(), 3u);
            EXPECT_EQ(calls_to(ps::callee::kTurnZ)[0].r4(), 0x40u);
        } else if (c.kind == 1) {
            EXPECT_EQ(calls_to(ps::callee::kFlatCircle)[0].r4(), c.radius_arg);
            EXPECT_EQ(calls_to(ps::callee::kFlatCircle)[0].r5(), 15u);
            EXPECT_EQ(calls_to(ps::callee::kTurnZ)[0].r4(), 0u - 3); // -F, of which the callee takes the low byte
            // A circle of 16 segments takes 17 points, so the third one begins after 2 * 17 * 12 =
            // 408 bytes.
            EXPECT_EQ(chains[2].r4(), lk::kAreaPoints + 408);
        } else if (c.kind == 2) {
            EXPECT_EQ(calls_to(ps::callee::kLevelCircle)[0].r4(), c.radius_arg);
            EXPECT_EQ(calls_to(ps::callee::kTurnThree)[0].r6(), 0x40u);
            // The first chain has 25 segments and so 26 points, which puts the second at 26 * 12 =
            // 312 bytes.
            EXPECT_EQ(chains[1].r4(), lk::kAreaPoints + 312);
        }
    }
}

TEST_F(LockOnWeapon, release_fires_the_waiting_locks) {
    held(false);
    put16(p_stv::kWeaponKind, 2);
    // The sounds are long words and the recovery times are words, so kind 2 is found at offset 8
    // here and at 4 below.
    put32(lk::kVolleySounds + 8, 0x1234);
    put16(lk::kRecovery + 4, 40);
    put16(kPlayFrameCounter + 2, 7); // the volley frame word
    // Each shot gets this value with bit 3 added, so 0x05 arrives as 0x0D.
    put8(kShip + 0x90, 0x05);
    // Entries 0 and 2 wait, 1 is fired, 9 is beyond the count.
    for (u32 i : {0u, 1u, 2u}) {
        put8(kEntries + 8 * i, 0x30);
        put8(kEntries + 8 * i + 1, 5); // old locks: no marker sound
    }
    put8(kEntries + 8 * 1 + 2, 0xFF);
    put16(p_stv::kLockCapacity, 3);
    const u32 shots[2] = {slot_at(100), slot_at(101)};
    int next = 0;
    fake<kSpawnShot>([&](SH2Context& c) { c.r[0] = shots[next++]; });
    // The faked count must agree with the entries prepared above, of which two are waiting.
    fake_result<kWaiting>(2);
    put16(kLockCharge, 77);
    run_weapon();
    EXPECT_EQ(get8(kLockLaunchCount), 2u);
    ASSERT_EQ(calls_to(kSoundReq).size(), 1u);
    EXPECT_EQ(calls_to(kSoundReq)[0].r4(), 0x1234u);
    const auto spawns = calls_to(kSpawnShot);
    ASSERT_EQ(spawns.size(), 2u);
    EXPECT_EQ(spawns[0].r6(), 0x0601D4FCu);
    EXPECT_EQ(spawns[0].r7(), kEntries);
    // The fired entry 1 is skipped, but the shots keep their entry numbers: the second shot
    // carries 2, not 1.
    EXPECT_EQ(spawns[1].r7(), kEntries + 16);
    EXPECT_EQ(get16(shots[0] + 0x7C), 0u);
    EXPECT_EQ(get16(shots[1] + 0x7C), 2u);
    EXPECT_EQ(get16(shots[1] + 0x78), 0u);
    EXPECT_EQ(get8(shots[0] + 0x90), 0x0Du);
    EXPECT_EQ(get8(kEntries + 2), 0xFFu);
    EXPECT_EQ(get16(kShip + 0x7A), 40u);
    EXPECT_EQ(get16(kShip + 0x80), 0x0800u);
    EXPECT_EQ(get16(kLockCharge), 0u);

    // No free shot slot: the lock is dropped and the recovery is 15.
    g_calls.clear();
    // The first volley marked this entry as fired; clearing the mark makes it wait again.
    put8(kEntries + 2, 0);
    fake_result<kSpawnShot>(0);
    put16(p_stv::kLockCapacity, 1);
    fake_result<kWaiting>(1);
    run_weapon();
    EXPECT_EQ(get8(kEntries), 0u);
    EXPECT_EQ(get16(kShip + 0x7A), 15u);
}

TEST_F(LockOnWeapon, release_without_locks_and_fifth_arguments) {
    held(false);
    struct Case {
        i16 attitude;
        u16 flags, timer;
        u16 flags_after, timer_after;
    };
    // Attitude 4 swaps flag 0x4000 for 0x0800, and if 0x1000 is also set it limits the timer to
    // 15, which leaves 10 alone. Attitude 3 keeps both flags and timer. The charge is cleared in
    // each case.
    const Case cases[] = {
        {4, 0x5000, 30, 0x1800, 15}, {4, 0x4000, 30, 0x0800, 30}, {4, 0x5000, 10, 0x1800, 10},
        {3, 0x5000, 30, 0x5000, 30},
    };
    for (const Case& c : cases) {
        put16(kShip + 0x72, u16(c.attitude));
        put16(kShip + 0x80, c.flags);
        put16(kShip + 0x7A, c.timer);
        put16(kLockCharge, 5);
        run_weapon();
        EXPECT_EQ(get16(kShip + 0x80), c.flags_after) << c.attitude << " " << c.flags;
        EXPECT_EQ(get16(kShip + 0x7A), c.timer_after);
        EXPECT_EQ(get16(kLockCharge), 0u);
    }
    EXPECT_TRUE(calls_to(kSoundReq).empty());

    // Fifth arguments: the entry index, or the spread phase for kinds 2, 4, 5.
    struct Launch {
        u16 kind;
        u32 handler, fifth1;
        u32 variant; // 0xFFFF: not written
    };
    const Launch launches[] = {{0, 0x0601DB42, 1, 0}, {1, 0x0601C506, 1, 0xFFFF}, {3, 0x0601DB42, 1, 1},
                               {4, 0x0601D4FC, 0, 1}, {5, 0x0601CE68, 0, 0xFFFF}};
    fake_result<kWaiting>(2);
    std::vector<u32> fifths;
    fake<kSpawnShot>([&](SH2Context& c) {
        // The first four arguments travel in r4 to r7, so the fifth is at the top of the stack and
        // has to be read during the call.
        fifths.push_back(get32(c.r[15]));
        c.r[0] = slot_at(120);
    });
    put16(kPlayFrameCounter + 2, 7);
    put16(p_stv::kLockCapacity, 2);
    for (const Launch& l : launches) {
        g_calls.clear();
        fifths.clear();
        put16(p_stv::kWeaponKind, l.kind);
        // The volley of the previous kind marked both entries as fired, so they are made to wait
        // again.
        put8(kEntries, 0x30);
        put8(kEntries + 2, 0);
        put8(kEntries + 8, 0x30);
        put8(kEntries + 10, 0);
        // A value that no launch is expected to write, to show which kinds leave the variant
        // alone.
        put16(slot_at(120) + 0x78, 0xFFFF);
        run_weapon();
        const auto spawns = calls_to(kSpawnShot);
        ASSERT_EQ(spawns.size(), 2u);
        EXPECT_EQ(spawns[1].r6(), l.handler) << l.kind;
        EXPECT_EQ(get16(slot_at(120) + 0x78), l.variant) << l.kind;
        ASSERT_EQ(fifths.size(), 2u);
        // The second shot is the telling one: its entry index is 1, while its spread phase at
        // frame word 7 is 0.
        EXPECT_EQ(fifths[1], l.fifth1) << l.kind;
    }
}

TEST_F(LockOnWeapon, fourth_ship_volley_through_the_window) {
    held(false);
    roster::fourth[0] = true;
    put16(p_stv::kLockCapacity, 9);
    put16(kPlayFrameCounter + 2, 3);
    std::vector<u32> fifths;
    fake<kSpawnShot>([&](SH2Context& c) {
        fifths.push_back(get32(c.r[15]));
        // The list has already grown when the slot is chosen, so the shots get slots 121 and 122.
        c.r[0] = slot_at(120 + fifths.size());
    });
    fake_result<kWaiting>(2);
    struct Case {
        u16 kind;
        u32 handler, variant;
    };
    // The fourth ship exchanges the handlers: kind 1 launches with the one that kind 4 otherwise
    // uses, and kind 4 with that of kind 1.
    for (const Case& c : {Case{1, 0x0601D4FC, 2}, Case{4, 0x0601C506, 0}}) {
        g_calls.clear();
        fifths.clear();
        put16(p_stv::kWeaponKind, c.kind);
        for (u32 i = 0; i < 2; i++) {
            put8(kEntries + 8 * i, 0x30);
            put8(kEntries + 8 * i + 1, 5);
            put8(kEntries + 8 * i + 2, 0);
        }
        run_weapon();
        const auto spawns = calls_to(kSpawnShot);
        ASSERT_EQ(spawns.size(), 2u) << c.kind;
        for (u32 i = 0; i < 2; i++) {
            EXPECT_EQ(spawns[i].r6(), c.handler) << c.kind;
            // The shots receive the entry's address in the window, not the one in the table.
            EXPECT_EQ(spawns[i].r7(), 0x41000000u + 8 * i);
            EXPECT_EQ(fifths[i], i);
            EXPECT_EQ(get16(slot_at(121 + i) + 0x78), c.variant) << c.kind;
        }
        // The mark is read at the table's own address, so a write through the window must reach
        // the same entry.
        EXPECT_EQ(get8(kEntries + 10), 0xFFu); // fired through the window
    }
}

TEST_F(LockOnWeapon, markers_age_sound_and_follow_the_target) {
    held(false);
    fake_result<kWaiting>(0);
    put16(p_stv::kLockCapacity, 3);
    put8(kEntries, 0x30);       // new lock
    put8(kEntries + 8, 0x30);   // old lock
    // One below the highest age: it rises to 255 in the first call and must stay there in the
    // second, since wrapping to 0 would make the lock look new and sound again.
    put8(kEntries + 9, 254);
    put8(kEntries + 16, 0);     // free
    put8(kEntries + 24, 0x30);  // beyond the count
    put32(kEntries + 4, kTarget);
    put32(kEntries + 12, kTarget + 192);
    put16(kTarget + 0x1C, 111);
    put16(kTarget + 0x1E, 222);
    // The first target is on the screen and the second is off it.
    fake<cal::kOffScreen>([](SH2Context& c) { c.r[0] = c.r[4] == kTarget ? 0 : 0xFFFFFFFF; });
    run_weapon();
    // Markers are 96 bytes apart and go by entry number.
    const u32 m0 = lk::kMarkers, m1 = lk::kMarkers + 96;
    EXPECT_EQ(get8(kEntries + 1), 1u);
    EXPECT_EQ(get8(kEntries + 9), 255u);
    EXPECT_EQ(get8(kEntries + 25), 0u);
    ASSERT_EQ(calls_to(kSoundReq).size(), 1u);
    EXPECT_EQ(calls_to(kSoundReq)[0].r4(), 10u);
    EXPECT_EQ(calls_to(cal::kAnimStart)[0].r5(), lk::kMarkerScript);
    EXPECT_EQ(get16(m0 + 8), 32u);
    EXPECT_EQ(get16(m0 + 6), 128u);
    EXPECT_EQ(get32(m0 + 0x5C), kSpritePatternTable);
    // Both live locks are animated, but only the one on the screen is drawn and takes its target's
    // position; the other marker's position stays 0.
    EXPECT_EQ(calls_to(cal::kAnimStep).size(), 2u);
    ASSERT_EQ(calls_to(kFullSize).size(), 1u);
    EXPECT_EQ(calls_to(kFullSize)[0].r4(), m0);
    EXPECT_EQ(get16(m0 + 0x0C), 111u);
    EXPECT_EQ(get16(m1 + 0x0C), 0u);
    run_weapon();
    EXPECT_EQ(get8(kEntries + 9), 255u);
    // The log was not cleared between the two calls, so a single sound means that the second call
    // added none.
    EXPECT_EQ(calls_to(kSoundReq).size(), 1u);
}

} // namespace
} // namespace stv_test
