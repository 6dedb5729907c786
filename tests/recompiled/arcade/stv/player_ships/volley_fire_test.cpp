// The volley fire step and its volley routine: the countdown machine, the
// level 5 fall-back, one volley's shots, and the fourth ship's lists and marks.
#include "runtime/core/memory.h"
#include "tests/recompiled/arcade/stv/player_ships/ships_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

// Steps the volley routine f_060167D8 through scripts held in work memory. A script step is a
// volley number and a wait; the volley number and the ship select a list of shot table entries,
// and each entry describes one shot placed relative to the ship. SetUp builds this chain of
// tables, step() runs one frame, and the tests read the countdown, the script pointer, the slots
// from 20 on and the call log. The countdown must be 0 before a press can start a script, so tests
// that fire again clear it first.
constexpr u32 kShip = 0x0607C000;
constexpr u32 kSetLevel = 0x06017044;
constexpr u32 kScript = 0x06071000;
constexpr u32 kList = 0x06071100;

class VolleyFire : public ShipsTest {
  protected:
    void SetUp() override {
        ShipsTest::SetUp();
        fake_doubles();
        fake<cal::kSound>();
        fake_result<cal::kRandom>(0x00000002);
        // Does the two things the fire step relies on after a level change: it stores the new
        // level and points the start at another script, so a test can tell which one ran.
        fake<kSetLevel>([](SH2Context& c) {
            put8(pl::kWeaponLevel, c.r[5]);
            put32(pl::kVolleyScriptStart, kScript + 0x40);
        });
        // These flags are C++ variables, not work memory, so they are reset both here and in
        // TearDown to keep them from carrying into another test.
        roster::fourth[0] = roster::fourth[1] = false;
        put32(kCurrentPlayer, 0);
        put32(kCurrentShip, 1);
        put16(ps::kPlayerSlotRanges, 20);
        put8(pl::kWeaponLevel, 2);
        // The sound number is 0x100 plus the level, so the logged sound shows which level was in
        // force when the volley fired.
        for (u32 l = 0; l < 6; l++)
            put32(ps::kVolleySounds + 4 * l, 0x100 + l);
        // Steps: volley 1 wait 6, volley 2 wait 0.
        put_words(kScript, {1, 0x0006, 2, 0x0000});
        put_words(kScript + 0x40, {1, 0x0003});
        put32(pl::kVolleyScriptStart, kScript);
        // Each ship has a row of eight pointers, but the lists lie only four blocks apart per
        // ship, so ship 1's volley 5 shares a list with ship 2's volley 1. The scripts here use
        // volleys 1 and 2, which do not collide.
        for (u32 s = 0; s < 4; s++)
            for (u32 n = 0; n < 8; n++)
                put32(ps::kVolleyLists + 32 * s + 4 * n, kList + 0x10 * (4 * s + n));
        put_words(kList + 0x10 * 1, {0, 2, 0xFFFF}); // ship 1, volley 1
        put_words(kList + 0x10 * 2, {0xFFFF});
        put_words(kList + 0x10 * 5, {1, 0xFFFF}); // ship 2, volley 1
        put_words(kList + 0x10 * 9, {2, 0xFFFF}); // ship 3, volley 1
        // An entry is six words: x offset, y offset, speed, direction, a word whose low byte is
        // the damage, and the word copied to +122. The last runs 55, 56, 57 and so identifies the
        // entry.
        put_words(ps::kVolleyShots, {2, u16(-4), 30, 0x1000, 0x0107, 55});
        put_words(ps::kVolleyShots + 12, {0, 0, 31, 0x2000, 0x0208, 56});
        put_words(ps::kVolleyShots + 24, {u16(-2), 8, 32, 0x3000, 0x0309, 57});
        put32(kShip + sl::kX, fx(10.0));
        put32(kShip + sl::kY, fx(20.0));
        put32(kShip + sl::kZ, fx(30.0));
        put8(kShip + sl::kOwner, 0x25);
    }
    void TearDown() override {
        roster::fourth[0] = roster::fourth[1] = false;
        ShipsTest::TearDown();
    }
    void step() { call_on(f_060167D8, kShip); }
};

TEST_F(VolleyFire, a_press_runs_the_script_step_by_step_and_a_held_button_does_not_repeat) {
    put16(p_stv::kPressedButtons, 1);
    step();
    // The wait of step 1 becomes the countdown, and the script pointer already stands at step 2.
    EXPECT_EQ(get8(kVolleyCountdown), 6u);
    EXPECT_EQ(ctx.r[0], 6u);
    EXPECT_EQ(get32(pl::kVolleyScript), kScript + 4);
    EXPECT_EQ(calls_to(cal::kSound)[0].r4(), 0x102u);
    // Pressed again while running: ignored; five frames count down.
    for (int k = 0; k < 5; k++)
        step();
    EXPECT_EQ(calls_to(cal::kSound).size(), 1u);
    EXPECT_EQ(get8(kVolleyCountdown), 1u);
    put16(p_stv::kPressedButtons, 0);
    step();
    // The countdown goes from 1 to 0 and the next step runs in the same frame without a press.
    // Volley 2 has an empty list, yet its sound is still played.
    EXPECT_EQ(calls_to(cal::kSound).size(), 2u);
    EXPECT_EQ(get8(kVolleyCountdown), 0u);
    EXPECT_EQ(get32(pl::kVolleyScript), kScript + 8);
    // The countdown byte 0 ended the script; without a press nothing more.
    step();
    EXPECT_EQ(calls_to(cal::kSound).size(), 2u);
}

TEST_F(VolleyFire, level_5_falls_back_to_4_on_a_press_only_without_top_level_items) {
    for (const u32 top : {0u, 3u}) {
        g_calls.clear();
        put8(pl::kWeaponLevel, 5);
        put8(kBonusCounters, top);
        // The pass before leaves a countdown running, which would make the routine ignore this
        // press.
        put8(kVolleyCountdown, 0);
        put32(pl::kVolleyScriptStart, kScript);
        put16(p_stv::kPressedButtons, 1);
        step();
        EXPECT_EQ(calls_to(kSetLevel).size(), top == 0 ? 1u : 0u);
        if (top == 0) {
            EXPECT_EQ(calls_to(kSetLevel)[0].r5(), 4u);
            EXPECT_EQ(calls_to(kSetLevel)[0].r4(), kShip);
        }
        // The sound and the script are both chosen after the fall-back: 0x104 and the replacement
        // script without top-level items, 0x105 and the original one with them.
        EXPECT_EQ(calls_to(cal::kSound)[0].r4(), top == 0 ? 0x104u : 0x105u);
        EXPECT_EQ(get32(pl::kVolleyScript), (top == 0 ? kScript + 0x40 : kScript) + 4);
    }
}

TEST_F(VolleyFire, one_volley_places_its_shots_from_the_table_and_the_random_bits) {
    put16(p_stv::kPressedButtons, 1);
    step();
    const u32 a = slot_at(20), b = slot_at(21);
    EXPECT_EQ(get32(a + 4), ps::kVolleyShotHandler);
    // Offsets are scaled by 1.5: 10 + 2 * 1.5 = 13 and 20 - 4 * 1.5 = 14. The second shot uses
    // entry 2, giving 10 - 3 = 7 and 20 + 12 = 32.
    EXPECT_EQ(get32(a + sl::kX), fx(13.0));
    EXPECT_EQ(get32(a + sl::kY), fx(14.0));
    EXPECT_EQ(get32(a + sl::kZ), fx(30.0));
    EXPECT_EQ(get16(a + sl::kSpeed), 30u);
    EXPECT_EQ(get16(a + sl::kDirection), 0x1000u);
    EXPECT_EQ(get8(a + sl::kDamage), 7u);
    EXPECT_EQ(get16(a + sl::kWord122), 55u);
    EXPECT_EQ(get8(a + sl::kOwner), 1u);
    // The random result 2 gives the first shot pattern 2 and the second pattern 1.
    EXPECT_EQ(get16(a + sl::kPattern), 2u);
    EXPECT_EQ(get32(b + sl::kX), fx(7.0));
    EXPECT_EQ(get32(b + sl::kY), fx(32.0));
    EXPECT_EQ(get16(b + sl::kPattern), 1u);
    EXPECT_EQ(get8(slot_at(22)), 0u);
    EXPECT_EQ(get16(a + sl::kWord124), 0u);

    // No free slot among the 44: nothing spawned, the script still advances.
    for (u32 n = 20; n < 64; n++)
        put8(slot_at(n), 1);
    // Slot 64 is the first one past the player's range and stays free, so a search running too far
    // would show up there.
    put8(slot_at(64), 0);
    put8(kVolleyCountdown, 0);
    step();
    EXPECT_EQ(get8(slot_at(64)), 0u);
    // The new press starts again from the beginning of the script, so the pointer is back at step
    // 2.
    EXPECT_EQ(get32(pl::kVolleyScript), kScript + 4);
    // One random number is drawn per volley, not per shot, and also when no slot is free.
    EXPECT_EQ(calls_to(cal::kRandom).size(), 2u);
}

TEST_F(VolleyFire, fourth_ship_takes_the_next_ships_lists_and_marks_its_shots) {
    struct Case {
        bool f1, f2;
        u16 word;
        u32 p, ship;
        u32 damage; // of table entry 1 or 2
        u32 marker; // 0xFFFF: not written
        u32 entry;
    };
    // A marked shot has 0x8000 at +124 and one more damage than its table entry: entry 1 holds 8
    // and gives 9, entry 2 holds 9 and gives 10. In case five the damage 9 is entry 2's own value,
    // unmarked.
    const Case cases[] = {
        {true, false, 0, 0, 1, 9, 0x8000, 1},  // ship 1 with the flag: ship 2's lists
        {false, true, 0, 0, 1, 7, 0, 0},       // the other player flies it: unmarked
        {false, true, 0, 1, 2, 10, 0x8000, 2}, // player 2, ship 2: ship 3's lists
        {false, false, 9, 0, 2, 9, 0x8000, 1}, // the marker word: every ship 2 shot
        {false, false, 9, 0, 3, 9, 0, 2},      // ... but not ship 3's
        {false, false, 0, 0, 2, 8, 0xFFFF, 1}, // not active: +124 untouched
    };
    for (const Case& c : cases) {
        std::memset(g_wram_h + (slot_at(20) & 0xFFFFF), 0, 0xC0 * 8);
        roster::fourth[0] = c.f1;
        roster::fourth[1] = c.f2;
        put16(ps::kFourthShipWord, c.word);
        put32(kCurrentPlayer, c.p);
        put32(kCurrentShip, c.ship);
        // Slots, level, countdown and script start are kept per player, so each is written at the
        // current player's element.
        put16(ps::kPlayerSlotRanges + 2 * c.p, 20);
        put8(pl::kWeaponLevel + c.p, 2);
        put8(kVolleyCountdown + c.p, 0);
        put32(pl::kVolleyScriptStart + 4 * c.p, kScript);
        put16(p_stv::kPressedButtons, 1);
        // Filled beforehand so that a marker written as 0 can be told from one not written.
        put16(slot_at(20) + sl::kWord124, 0xFFFF);
        step();
        const u32 shot = slot_at(20);
        EXPECT_EQ(get16(shot + sl::kWord122), 55u + c.entry) << c.f1 << c.f2 << c.word << c.ship;
        EXPECT_EQ(get8(shot + sl::kDamage), c.damage);
        EXPECT_EQ(get16(shot + sl::kWord124), c.marker);
    }
}

} // namespace
} // namespace stv_test
