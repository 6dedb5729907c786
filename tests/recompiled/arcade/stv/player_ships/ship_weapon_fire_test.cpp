// The ship-specific weapons: ship 1's mirrored bursts and their spread, ship
// 2's salvos, ship 3's steered bursts, and the room test they share.
#include "tests/recompiled/arcade/stv/player_ships/ships_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

// Runs the weapon routine f_060169AC one frame at a time for player index 1 and checks what it
// leaves in memory. SetUp writes the tables and stands in the helper callees, frame() stores the
// pressed-button word and makes the call, and the tests then read object slots 40 to 45, the
// player's burst and spread values and the call log. State carries over between frames in work
// memory, so the order of frame() calls matters: for ships 1 and 3 a press arms the burst and the
// shots come on the following frame.
constexpr u32 kShip = 0x0607C000;
constexpr u32 kFirst = 40;
constexpr u32 kPairs = 0x06071000;
constexpr u32 kSalvo = 0x06071100;

class ShipWeapon : public ShipsTest {
  protected:
    // Player index 1 and weapon level 2 fix the offsets used here and in the tests: +1 in byte
    // tables and +2 in word tables by player, +4 in word tables and +8 in pointer tables by level.
    // Changing either number means moving the matching offsets too.
    void SetUp() override {
        ShipsTest::SetUp();
        fake<cal::kCountKind>(count_kind_behaviour);
        // Clamps r4 to plus or minus r5 after cutting both to signed 16 bits, so a sum that has
        // passed 0x7FFF arrives as a negative number and comes out at the negative limit.
        fake<cal::kLimit>([](SH2Context& c) {
            const i32 v = i16(c.r[4]), m = i16(c.r[5]);
            c.r[0] = u32(v > m ? m : v < -m ? -m : v);
        });
        // Moves r4 toward zero by r5 without crossing it: 0x0300 less 0x0100 gives 0x0200, and
        // -0x0100 gives 0.
        fake<cal::kTowardZero16>([](SH2Context& c) {
            const i32 v = i16(c.r[4]), d = i32(c.r[5] & 0xFFFF);
            c.r[0] = u32(v > d ? v - d : v < -d ? v + d : 0);
        });
        // Logged but given no behaviour, so the heading keeps whatever value a test stores.
        fake<cal::kEaseToward>();
        put32(kCurrentPlayer, 1);
        put16(0x0606205A + 2, kFirst);
        put8(pl::kWeaponLevel + 1, 2);
        put16(ps::kWeaponSlotRange + 2, 6);
        put16(ps::kWeaponFreeSlots + 2, 2);
        put8(pl::kBurstLength + 1, 2);
        put8(pl::kInterval + 1, 3);
        put32(0x06070C4C + 8, kPairs);
        put32(0x06070C6C + 8, kPairs);
        put32(0x06070C2C + 8, kSalvo);
        // A pair has a fixed length of two types, while the salvo list runs until 0xFFFF.
        put_words(kPairs, {0x0111, 0x0222});
        put_words(kSalvo, {3, 5, 0xFFFF});
        put32(kShip + sl::kX, fx(1.0));
        put32(kShip + sl::kY, fx(2.0));
        put32(kShip + sl::kZ, fx(3.0));
        // The shots carry owner 2, so the higher bits of 0x26 must not reach them.
        put8(kShip + sl::kOwner, 0x26);
    }
    void frame(bool fire) {
        put16(p_stv::kPressedButtons, fire ? 1 : 0);
        call_on(f_060169AC, kShip);
    }
    // Counts slots with a non-zero kind, including those a test has filled itself.
    static u32 shots() {
        u32 n = 0;
        for (u32 s = kFirst; s < kFirst + 6; s++)
            n += get8(slot_at(s)) != 0;
        return n;
    }
};

TEST_F(ShipWeapon, other_ship_numbers_do_nothing) {
    for (const u32 ship : {0u, 4u}) {
        put32(kCurrentShip, ship);
        frame(true);
        EXPECT_EQ(get8(pl::kFireDelay + 1), 0u);
        EXPECT_EQ(shots(), 0u);
        EXPECT_TRUE(g_calls.empty());
    }
}

TEST_F(ShipWeapon, ship_1_burst_fires_its_mirrored_pairs_interval_frames_apart) {
    put32(kCurrentShip, 1);
    put16(pl::kSpread + 2, 0x0100);
    put16(pl::kSpreadStep + 2, 0x0010);
    put16(0x060620DE + 4, 0x0130); // widest at level 2
    put16(0x060620EE + 4, 0x0040); // narrowest
    // The press only arms the burst: delay 1, two pairs to go, spread still 0x0100.
    frame(true);
    EXPECT_EQ(get8(pl::kFireDelay + 1), 1u);
    EXPECT_EQ(get8(pl::kBurstRemaining + 1), 2u);
    EXPECT_EQ(get16(pl::kSpread + 2), 0x0100u);
    // The delay runs out here. The spread steps before the pair is made, so the directions are
    // -0x0110 and +0x0110 rather than 0x0100 either way.
    frame(false);
    const u32 a = slot_at(kFirst), b = slot_at(kFirst + 1);
    EXPECT_EQ(get32(a + 4), ps::kPairedShotHandler);
    EXPECT_EQ(get16(a + sl::kWord112), 0x0111u);
    EXPECT_EQ(get16(a + sl::kDirection), u32(-0x0110) & 0xFFFF);
    EXPECT_EQ(get16(b + sl::kWord112), 0x0222u);
    EXPECT_EQ(get16(b + sl::kDirection), 0x0110u);
    EXPECT_EQ(get8(a + sl::kOwner), 2u);
    EXPECT_EQ(get32(b + sl::kZ), fx(3.0));
    EXPECT_EQ(get8(pl::kFireDelay + 1), 3u);
    EXPECT_EQ(get8(pl::kBurstRemaining + 1), 1u);
    // The spread swings on: 0x120, then past the widest it closes from 0x130.
    frame(false);
    EXPECT_EQ(get16(pl::kSpread + 2), 0x0120u);
    frame(false);
    // Bit 15 marks the closing direction and the rest is the width, so 0x8130 is width 0x130 and
    // the next frame subtracts the step.
    EXPECT_EQ(get16(pl::kSpread + 2), 0x8130u);
    frame(false);
    EXPECT_EQ(get16(pl::kSpread + 2), 0x8120u);
    EXPECT_EQ(shots(), 4u);
    // The second pair leaves while the spread word is 0x8120; the closing bit must be stripped
    // before the width becomes a direction.
    EXPECT_EQ(get16(slot_at(kFirst + 2) + sl::kDirection), u32(-0x0120) & 0xFFFF);
    // Two pairs done: the interval runs out, the burst ends with 0xFF.
    for (int k = 0; k < 3; k++)
        frame(false);
    EXPECT_EQ(get8(pl::kFireDelay + 1), 0u);
    EXPECT_EQ(get8(pl::kBurstRemaining + 1), 0xFFu);
    EXPECT_EQ(shots(), 4u);
}

TEST_F(ShipWeapon, room_test_and_single_free_slots_decide_which_shots_appear) {
    struct Case {
        u32 range, need;
        std::vector<u32> taken;
        u32 shots;
        u32 first_type, first_direction;
    };
    const u32 minus = u32(-0x0100) & 0xFFFF;
    // With four of six slots taken, two are free and a need of 3 stops the pair. With five taken
    // and a need of 1 the test passes, but only the first shot of the pair finds a slot.
    const Case cases[] = {
        {0, 0, {}, 0, 0, 0},
        {6, 3, {40, 41, 42, 43}, 0, 0, 0},
        {6, 1, {40, 41, 42, 43, 44}, 1, 0x0111, minus},
        {2, 0, {}, 2, 0x0111, minus},
    };
    put32(kCurrentShip, 1);
    for (const Case& c : cases) {
        std::memset(g_wram_h + (slot_at(kFirst) & 0xFFFFF), 0, 0xC0 * 6);
        // Kind 3 sets these apart from new shots, which have kind 1 and are counted by that below.
        for (u32 s : c.taken)
            put8(slot_at(s), 3);
        put16(ps::kWeaponSlotRange + 2, c.range);
        put16(ps::kWeaponFreeSlots + 2, c.need);
        put16(pl::kSpread + 2, 0x0100);
        put16(pl::kSpreadStep + 2, 0);
        put16(0x060620DE + 4, 0x7000);
        // Delay 1 with two pairs left puts the burst one frame before firing, so no press is
        // needed.
        put8(pl::kFireDelay + 1, 1);
        put8(pl::kBurstRemaining + 1, 2);
        frame(false);
        // The burst uses up a pair even when no shot could be made.
        EXPECT_EQ(get8(pl::kBurstRemaining + 1), 1u);
        u32 made = 0;
        u32 first = 0;
        for (u32 s = kFirst; s < kFirst + 6; s++)
            if (get8(slot_at(s)) == 1) {
                if (made++ == 0) first = slot_at(s);
            }
        EXPECT_EQ(made, c.shots) << c.range << " " << c.need;
        if (made != 0) {
            EXPECT_EQ(get16(first + sl::kWord112), c.first_type);
            EXPECT_EQ(get16(first + sl::kDirection), c.first_direction);
        }
    }
}

TEST_F(ShipWeapon, ship_2_fires_its_salvo_on_each_press) {
    put32(kCurrentShip, 2);
    frame(false);
    EXPECT_EQ(shots(), 0u);
    frame(true);
    EXPECT_EQ(get32(slot_at(kFirst) + 4), ps::kMissileHandler);
    EXPECT_EQ(get16(slot_at(kFirst) + sl::kWord112), 3u);
    EXPECT_EQ(get16(slot_at(kFirst + 1) + sl::kWord112), 5u);
    EXPECT_EQ(get8(slot_at(kFirst + 1) + sl::kOwner), 2u);
    EXPECT_EQ(shots(), 2u);
    frame(true);
    EXPECT_EQ(shots(), 4u);
    // One slot left: the salvo stops at the failed creation.
    put16(ps::kWeaponFreeSlots + 2, 1);
    put8(slot_at(kFirst + 4), 3);
    frame(true);
    EXPECT_EQ(get16(slot_at(kFirst + 5) + sl::kWord112), 3u);
    // Three presses give three room tests: one for a whole salvo, none on the idle frame.
    EXPECT_EQ(calls_to(cal::kCountKind).size(), 3u);
}

TEST_F(ShipWeapon, ship_3_steers_its_target_heading_and_fires_on_the_heading) {
    put32(kCurrentShip, 3);
    put16(0x0606213E + 4, 0x0800);
    struct Case {
        u16 held, steering, target;
        u32 target_after;
        bool eased;
    };
    // Held 0x0030 selects word 3 of the steering table. Steering 3 adds 0x0600, so 0x0100 becomes
    // 0x0700 and 0x0700 stops at the limit 0x0800; steering 0 brings the target 0x0100 nearer
    // zero.
    const Case cases[] = {
        {0x0000, 3, 0x0100, 0x0100, false},
        {0x0030, 3, 0x0100, 0x0700, true},
        {0x0030, 3, 0x0700, 0x0800, true},
        {0x0030, 0, 0x0300, 0x0200, true},
        {0x0030, 0, 0xFF00, 0x0000, true},
        {0x0030, 1, 0x7F00, u32(-0x0800) & 0xFFFF, true}, // the sum wraps before the limit
    };
    for (const Case& c : cases) {
        g_calls.clear();
        put16(p_stv::kHeldButtons, c.held);
        put16(0x06063EB8 + 2 * 3, c.steering);
        // Ship 3 keeps its target heading in the word that ship 1 uses as its spread step.
        put16(pl::kSpreadStep + 2, c.target);
        frame(false);
        EXPECT_EQ(get16(pl::kSpreadStep + 2), c.target_after) << c.held << " " << c.target;
        const auto eased = calls_to(cal::kEaseToward);
        ASSERT_EQ(eased.size(), c.eased ? 1u : 0u);
        if (c.eased) {
            EXPECT_EQ(eased[0].r4(), pl::kHeading + 2);
            EXPECT_EQ(eased[0].r5(), exts16(c.target_after));
            EXPECT_EQ(eased[0].r6(), 256u);
        }
    }
    put16(p_stv::kHeldButtons, 0);
    put16(pl::kHeading + 2, 0x0345);
    frame(true);
    frame(false);
    // Both shots take the current heading, not the target and not mirrored directions.
    EXPECT_EQ(get16(slot_at(kFirst) + sl::kDirection), 0x0345u);
    EXPECT_EQ(get16(slot_at(kFirst + 1) + sl::kDirection), 0x0345u);
    EXPECT_EQ(get16(slot_at(kFirst + 1) + sl::kWord112), 0x0222u);
}

} // namespace
} // namespace stv_test
