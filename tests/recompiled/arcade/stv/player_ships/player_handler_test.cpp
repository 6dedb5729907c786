// The player control handler: its frame and phase switch, the set-up, the
// entry phases, the play phase's attitude and fatal hits, the destruction and
// the frame tail. Every callee is stood in at its address.
#include "tests/recompiled/arcade/stv/player_ships/ships_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;
namespace ct = p_stv::ships::control;
namespace cm = p_stv::ships::camera;

// The object slots are 192 bytes each, counted from 0x0607B9C0. Slot 14 (0x0607C440) holds the
// first player's ship and slot 15, 192 bytes on, the second's; the two slot addresses are what the
// tests hand to the handler.
constexpr u32 kSlot14 = 0x0607B9C0 + 192 * 14;
constexpr u32 kSlot15 = 0x0607B9C0 + 192 * 15;
// One offset for each phase, 0 to 10, in phase order and not in ascending order. SetUp writes them
// to memory as the handler's branch table, so entry n must stay the target of phase n; phase 10,
// the destruction, is last at 3186.
constexpr u32 kOffsets[11] = {60, 1042, 1104, 1670, 1366, 1404, 1510, 1150, 1188, 1214, 3186};

// Callees of the handler, by address.
constexpr u32 kLevel = 0x06017044, kLockState = 0x0601BF3E, kWeaponName = 0x0601F37C, kColours = 0x0600DAF8;
constexpr u32 kLever = 0x0601A668, kMove = 0x0601A9B2, kMoveAlone = 0x0601A9D4, kBank = 0x0601A3A2;
constexpr u32 kPattern = 0x0601A4D6, kParts = 0x0601A534, kSwitch = 0x0601C430, kSpecial = 0x060167D8;
constexpr u32 kPerShip = 0x060169AC, kBomb = 0x0601870C, kHit = 0x0601AF42, kSpeedStep = 0x0601A878;
constexpr u32 kSweep = 0x06017684, kWreck = 0x06017BD4, kSoundReq = 0x06011B44, kToZero = 0x06004348;
constexpr u32 kQueue = 0x0600E352, kFullSize = 0x060103CA, kProject1 = 0x0601382A, kProject2 = 0x06013894;
constexpr u32 kSpawn = 0x0602826E, kUnprojected = 0x0600ECAA, kCounterDown = 0x06011E0A;
constexpr u32 kBurst = 0x060158D8, kStageMark = 0x060053E8;

class PlayerHandler : public ShipsTest {
  protected:
    void SetUp() override {
        ShipsTest::SetUp();
        // The table has to be in memory before any frame runs, since the phase switch takes its
        // targets from there. The entries are 16-bit, hence the step of two bytes.
        for (u32 n = 0; n < 11; n++)
            put16(ct::kPhaseTable + 2 * n, kOffsets[n]);
        fake_all();
        put32(0x0607B9C0 + 4 + 192 * 14, ps::kShipHandler);
    }
    void fake_all() {
        fake<kLevel>();
        fake<kLockState>();
        fake<kWeaponName>();
        fake<kColours>();
        fake<kLever>();
        fake<kMove>();
        fake<kMoveAlone>();
        fake<kBank>();
        fake<kPattern>();
        fake<kParts>();
        fake<kSwitch>();
        fake<kSpecial>();
        fake<kPerShip>();
        fake<kBomb>();
        fake<kHit>();
        fake<kSpeedStep>();
        fake<kSweep>();
        fake<kWreck>();
        fake<kSoundReq>();
        fake<kToZero>();
        fake<kQueue>();
        fake<kFullSize>();
        fake<kProject1>();
        fake<kProject2>();
        fake<kSpawn>();
        fake<kUnprojected>();
        fake<kCounterDown>();
        fake<kBurst>();
        fake<kStageMark>();
        fake<cal::kLivesRedraw>();
        fake<cal::kBombsRedraw>();
        fake<cal::kGraphicsLoad>();
        fake<cal::kGraphicsCopy>();
        fake<cal::kAnimStart>();
        fake<cal::kAnimStep>();
        fake<ps::callee::kExtraDecay>();
        fake<ps::callee::kLockOnWeapon>();
        fake<ps::callee::kFlightVelocity>();
        fake<ps::callee::kDecayAmounts>();
        fake<ps::callee::kTrackedSound>();
        fake<ps::callee::kStopTracked>();
        fake<ps::callee::kHalfDistance>();
        fake<ps::callee::kEasedVelocity>();
        fake<ps::callee::kSurfaceTest>();
        fake<ps::callee::kRing>();
        fake<cal::kRandom>(random_behaviour);
        fake<cal::kUnsignedRemainder>(unsigned_remainder_behaviour);
        // Negation is done on the unsigned value, so 0xFFFFFFFD gives 3 and 0x80000000 gives
        // itself back without a signed overflow.
        fake<cal::kAbsolute>([](SH2Context& c) { c.r[0] = i32(c.r[4]) < 0 ? 0u - c.r[4] : c.r[4]; });
    }
    // One call is one frame for one ship; a test that needs several frames calls this several
    // times and the state stays in the slot between them.
    void run_slot(u32 s) { call_on(f_060195A0, s); }
    static void phase(u32 s, u8 p) { put8(s + 2, p); }
    // A player's block is seven part records of 96 bytes, 7 * 96 = 672. The tail tests find the
    // barrier in the last one, at 96 * 6.
    static u32 part_block(u32 player) { return ct::kPartRecords + 672 * player; }
    // A flying ship of the given player in the given phase.
    static void flying(u32 s, u32 player, u8 ph) {
        // 17 is the state byte that the set-up leaves behind. Writing it here, with the part
        // pointer below, lets a test enter a later phase without running phase 0 first.
        put8(s, 17);
        // The parameter word carries the player in bit 0 and the ship number in bits 8 and 9, so
        // 0x0101 is the second player on ship 1.
        put16(s + 0x70, 0x0100 | player);
        put8(s + 2, ph);
        put32(s + 0xBC, part_block(player));
        // The player's own colour, 64 for the first and 128 for the second. The frame tail copies
        // it to offset 0x18 on frames that do not blink.
        put16(s + 0x66, 64 + 64 * player);
    }
};

TEST_F(PlayerHandler, frame_sets_current_player_and_ignores_high_phases) {
    // Slot 15's run after slot 14's describes the second player.
    put16(kSlot14 + 0x70, 0x0200);
    put16(kSlot15 + 0x70, 0xFD01); // bits 10-15 do not reach the ship number
    // Each player gets different current, pressed and previous inputs, so 0x12, 0x22 and 0x32
    // below can come from nothing but the second player's entries.
    for (u32 p = 0; p < 2; p++) {
        put16(kInputCurrent + 2 * p, 0x11 + p);
        put16(kInputPressed + 2 * p, 0x21 + p);
        put16(ct::kInputPrevious + 2 * p, 0x31 + p);
    }
    // 11 is the first value beyond the eleven table entries and 200 is far beyond. Both must leave
    // after the current player and ship are set, without a branch through the table.
    phase(kSlot14, 11);
    phase(kSlot15, 200);
    run_slot(kSlot14);
    EXPECT_EQ(get32(kCurrentShip), 2u);
    run_slot(kSlot15);
    EXPECT_EQ(get32(kCurrentPlayer), 1u);
    // 0xFD01 has 0xFD in its high byte, and 0xFD & 3 is 1. Without the mask the ship number would
    // be 253.
    EXPECT_EQ(get32(kCurrentShip), 1u);
    EXPECT_EQ(get16(p_stv::kHeldButtons), 0x12u);
    EXPECT_EQ(get16(p_stv::kPressedButtons), 0x22u);
    EXPECT_EQ(get16(pl::kPrevious), 0x32u);
    EXPECT_TRUE(g_calls.empty()); // nothing run, nothing drawn
    EXPECT_EQ(get8(kSlot15 + 2), 200u);
}

// Checks which weapon level the set-up passes on and whether it refills the bombs. In mode 6, bit
// 5 keeps the level and the bombs, bit 6 alone takes one level off but stops at 0, and neither bit
// gives level 0.
TEST_F(PlayerHandler, set_up_by_mode_and_parameter_bits) {
    struct Case {
        u8 mode;
        u16 param;
        u8 level_before;
        u32 level_given;
        bool bombs_written;
    };
    const Case cases[] = {
        {2, 0x0060, 3, 4, true},  // outside mode 6: always level 4
        {6, 0x0060, 3, 3, false}, // bit 5 wins
        {6, 0x0040, 3, 2, true},
        {6, 0x0040, 0, 0, true},
        {6, 0x0000, 3, 0, true},
    };
    put8(ct::kBombsSetting, 3);
    for (const Case& c : cases) {
        g_calls.clear();
        put8(kModeByte, c.mode);
        // Zeroing the slot puts the phase byte back to 0, so each case runs the set-up again and
        // sees nothing left by the case before.
        for (u32 k = 0; k < 192; k++)
            put8(kSlot14 + k, 0);
        put16(kSlot14 + 0x70, 0x0108 | c.param); // wait for release
        put8(pl::kWeaponLevel, c.level_before);
        // 9 differs from the setting of 3, which makes a skipped refill visible.
        put8(p_stv::kBombs, 9);
        run_slot(kSlot14);
        ASSERT_EQ(calls_to(kLevel).size(), 1u);
        EXPECT_EQ(calls_to(kLevel)[0].r5(), c.level_given) << int(c.mode) << " " << c.param;
        EXPECT_EQ(get8(p_stv::kBombs), c.bombs_written ? 3u : 9u) << c.param;
        EXPECT_EQ(get8(kSlot14 + 2), 1u);
        EXPECT_EQ(get8(kSlot14), 17u);
    }
}

// A full set-up of the second player, then a short one of the first. The inputs sit at the second
// entry of the per-player tables, so an index taken from the wrong player would read zero.
TEST_F(PlayerHandler, set_up_fields_records_and_start_points) {
    put32(kCameraX, fx(10.0));
    put32(kCameraX + 4, fx(-4.0));
    put32(kCameraX + 8, fx(256.0));
    // This is the entry of ship 2. Its 0x0280 must end as 0x0300 in the slot, 0x80 higher, with
    // bit 2 set in both the words written next.
    put16(ct::kShipSpeeds + 2 * 2, 0x0280);
    put16(ct::kSpeedBits + 2, 0x0004);
    put16(kPlayOptionFlags, 0x0004);
    put16(ps::kSpecialBits + 2, 0x0002);
    put16(pl::kShipWord, 0x0003);
    put16(kWeaponMode + 2, 7);
    put16(kSlot15 + 0x70, 0x0215); // second player, ship 2, bits 0, 2 and 4
    // A stale count, there to prove that the set-up clears it.
    put8(pl::kLaunched + 1, 5);
    run_slot(kSlot15);
    EXPECT_EQ(get16(kSlot15 + sl::kSpeed), 0x0300u);
    EXPECT_EQ(get8(kPresence + 1), 1u);
    EXPECT_EQ(get8(pl::kLaunched + 1), 0u);
    EXPECT_EQ(get8(kSlot15 + 0x9A), 180u);
    EXPECT_EQ(get8(kSlot15 + 0x90), 6u);
    EXPECT_EQ(get16(kSlot15 + 0x18), 128u);
    EXPECT_EQ(get32(kSlot15 + 0x6C), 0x0606F0A0u);
    EXPECT_EQ(get32(kSlot15 + 0xBC), part_block(1));
    EXPECT_EQ(calls_to(kLockState)[0].r6(), 7u);
    EXPECT_EQ(calls_to(cal::kGraphicsLoad)[0].r5(), 10u);
    EXPECT_EQ(calls_to(cal::kGraphicsLoad)[0].r6(), 2u);
    EXPECT_EQ(calls_to(kColours)[0].r4(), 88u);
    EXPECT_EQ(calls_to(kColours)[0].r6(), 128u);
    // The start is the camera's X plus 0x6000/0x10000, or 0.375, of its third word: 10.0 + 256 *
    // 0.375 = 106.0.
    EXPECT_EQ(get32(kSlot15 + sl::kX), fx(10.0) + 256u * 0x6000);
    // The low byte 0x80 is the second player's colour, 128, as in the slot. The first part also
    // has 0x9000 set, while the barrier record checked below has the colour alone.
    EXPECT_EQ(get16(part_block(1) + 6), 0x9080u);
    EXPECT_EQ(get32(part_block(1) + 0x5C), 0x0606F0A0u);
    EXPECT_EQ(get16(part_block(1) + 96 * 6 + 6), 0x0080u);
    // The word was 3; bit 1, the second player's, is cleared and the first player's bit 0 must
    // survive.
    EXPECT_EQ(get16(pl::kShipWord), 0x0001u);
    // The entry flight: start on the view's edge, target above, then phase 2.
    const auto flight = calls_to(ps::callee::kFlightVelocity);
    ASSERT_EQ(flight.size(), 1u);
    EXPECT_EQ(flight[0].r4(), kSlot15 + 0x34);
    EXPECT_EQ(flight[0].r6(), 0x600u);
    // The same rule with 0x7000, or 0.4375: -4.0 + 256 * 0.4375 = 108.0.
    EXPECT_EQ(get32(kSlot15 + sl::kY), fx(-4.0) + 256u * 0x7000);
    EXPECT_EQ(get32(kSlot15 + 0xA4), 0u);
    EXPECT_EQ(get8(kSlot15 + 2), 2u);
    EXPECT_TRUE(calls_to(kQueue).empty()); // not drawn in the set-up frame

    // Bit 6 of the ship word centres the start.
    put16(pl::kShipWord, 0x0040);
    put8(kSlot14 + 2, 0);
    put16(kSlot14 + 0x70, 0x0008);
    run_slot(kSlot14);
    // X is the camera's 10.0 with no share of the depth added, and Y is plain 0 and not the
    // camera's -4.0.
    EXPECT_EQ(get32(kSlot14 + sl::kX), fx(10.0));
    EXPECT_EQ(get32(kSlot14 + sl::kY), 0u);
}

// Phase 1 holds the ship until offset 0x7A becomes non-zero, then goes to the phase listed for the
// stage. Phase 2 flies until its velocity has run out. Presence becomes 2 when play itself begins,
// not when another entry phase does.
TEST_F(PlayerHandler, wait_release_and_entry_flight) {
    // Entries are 32-bit and indexed by stage, so stage 3 reads offset 12 and stage 4 offset 16.
    // The high bytes of 0x12345603 are noise that must not reach the phase byte.
    put32(kCurrentStage, 3);
    put32(ct::kEntryPhases + 12, 0x12345603);
    put32(ct::kEntryPhases + 16, 7);
    flying(kSlot14, 0, 1);
    // A running flash count; waiting has to hold it at 0, so the ship does not blink before its
    // release.
    put8(kSlot14 + 0x9A, 50);
    run_slot(kSlot14);
    EXPECT_EQ(get8(kSlot14 + 0x9A), 0u);
    EXPECT_EQ(get8(kSlot14 + 2), 1u);
    EXPECT_EQ(calls_to(kQueue).size(), 1u); // drawn while waiting

    // The release. The 5 written next is a leftover velocity that must be cleared before play
    // starts.
    put16(kSlot14 + 0x7A, 1);
    put32(kSlot14 + 0xA4, 5);
    run_slot(kSlot14);
    EXPECT_EQ(get8(kSlot14 + 2), 3u); // the low byte of the entry
    EXPECT_EQ(get8(kPresence), 2u);
    EXPECT_EQ(get8(kSlot14 + 0x9A), 119u); // 120, then the tail's blink
    EXPECT_EQ(get32(kSlot14 + 0xA4), 0u);

    put32(kCurrentStage, 4);
    put8(kPresence, 1);
    phase(kSlot14, 1);
    run_slot(kSlot14);
    // Stage 4 leads to the take-off in phase 7, which is not yet play, so presence stays at 1.
    EXPECT_EQ(get8(kSlot14 + 2), 7u);
    EXPECT_EQ(get8(kPresence), 1u);

    // Entry flight: play once the velocity is zero.
    phase(kSlot14, 2);
    // A non-zero result means that velocity is still left, which keeps the ship in phase 2.
    fake_result<kToZero>(1);
    run_slot(kSlot14);
    EXPECT_EQ(get8(kSlot14 + 2), 2u);
    fake_result<kToZero>(0);
    fake_result<kHit>(0xFFFFFFFF); // ignored here
    // The log is emptied so that order()[0] is the first call of the next frame.
    g_calls.clear();
    run_slot(kSlot14);
    EXPECT_EQ(get8(kSlot14 + 2), 3u);
    EXPECT_EQ(get8(kPresence), 2u);
    EXPECT_EQ(order()[0], kHit);
    EXPECT_EQ(order()[1], kMoveAlone);
    EXPECT_EQ(calls_to(kToZero)[0].r5(), kSlot14 + 0x4C);
}

// A hit result of -1 destroys the ship unless something protects it. In mode 2, camera mode 3, the
// test setting, ship word bit 14 and game flag 0x20 each protect it alone; in mode 12 the last
// three together do not.
TEST_F(PlayerHandler, play_frame_order_and_fatal_hits) {
    struct Case {
        u8 mode;
        u32 camera_mode, test_setting;
        u16 ship_word, game_flags;
        bool destroyed;
    };
    const Case cases[] = {
        {2, 0, 0, 0, 0, true},          {12, 4, 1, 0xC000, 0x20, true}, {2, 3, 0, 0, 0, false},
        {2, 0, 1, 0, 0, false},         {2, 0, 0, 0x4000, 0, false},    {2, 0, 0, 0, 0x20, false},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        flying(kSlot14, 0, 3);
        put8(kModeByte, c.mode);
        put32(kCameraMode, c.camera_mode);
        put32(kTestSetting, c.test_setting);
        put16(pl::kShipWord, c.ship_word);
        put16(kGameFlags, c.game_flags);
        put32(kSlot14 + sl::kX, fx(3.0));
        // Zeroed so that the published X tells whether the tail ran: a destroyed ship leaves
        // before it and the word stays 0, a surviving one writes 3.
        put16(cm::kPlayerWords, 0);
        fake_result<kHit>(0xFFFFFFFF);
        run_slot(kSlot14);
        // Destruction changes the phase to 10 and the state byte to 18 in the same frame, and asks
        // for one sound.
        EXPECT_EQ(get8(kSlot14 + 2), c.destroyed ? 10u : 3u) << int(c.mode) << " " << c.camera_mode;
        EXPECT_EQ(get8(kSlot14), c.destroyed ? 18u : 17u);
        EXPECT_EQ(calls_to(kSoundReq).size(), c.destroyed ? 1u : 0u);
        // Published only through the tail.
        EXPECT_EQ(i16(get16(cm::kPlayerWords)), c.destroyed ? 0 : 3);
        const std::vector<u32> all = order();
        // Just the first four calls are compared, since what follows depends on whether the ship
        // survived.
        const std::vector<u32> head(all.begin(), all.begin() + 4);
        EXPECT_EQ(head, (std::vector<u32>{kLever, kMove, ps::callee::kExtraDecay, kBank}));
    }
}

// Walks offset 0x72 through its sub-states on one slot: 0 level, 1 and 2 the two rolls, 4 parts
// opening, 3 parts closing. Offset 0x7A is their shared frame counter, and the later steps depend
// on the value the earlier ones left in it.
TEST_F(PlayerHandler, attitude_rolls_and_parts) {
    // Byte i holds 2 * i, so an angle read back names the frame that was looked up.
    for (u32 i = 0; i < 64; i++)
        put8(ct::kRollAngles + i, i == 0 ? 0 : 2 * i);
    fake_result<kPattern>(0x1FF);
    // A roll starts from the bank step's 1 or -1.
    struct Start {
        u32 r0;
        u16 sub;
    };
    // The bank result counts as a signed byte: 0x1FF has the low byte 0xFF, which is -1, and
    // starts the same roll as 0xFFFFFFFF.
    for (const Start& st : {Start{1, 1}, Start{0xFFFFFFFF, 2}, Start{0x1FF, 2}}) {
        flying(kSlot14, 0, 3);
        put16(kSlot14 + 0x72, 0);
        // A counter left at 9 must be reset, or the new roll would begin in its middle.
        put16(kSlot14 + 0x7A, 9);
        fake_result<kBank>(st.r0);
        run_slot(kSlot14);
        EXPECT_EQ(get16(kSlot14 + 0x72), st.sub) << st.r0;
        EXPECT_EQ(get16(kSlot14 + 0x7A), 0u);
        // The pattern number is cut to its low byte, so 0x1FF is stored as 0xFF.
        EXPECT_EQ(get16(kSlot14 + 0x14), 0xFFu);
    }
    // Level: the roll angle follows the bank word.
    fake_result<kBank>(0);
    put16(kSlot14 + 0x72, 0);
    put16(kSlot14 + 0x5A, u16(-0x300));
    run_slot(kSlot14);
    // The angle is the bank word divided by 256 with its sign kept: -0x300 gives -3.
    EXPECT_EQ(i16(get16(kSlot14 + 0x5C)), -3);
    // Rolls: frame 1 reads byte 1; the mirrored one takes 64 minus it; 45 ends.
    put16(kSlot14 + 0x72, 1);
    put16(kSlot14 + 0x7A, 0);
    run_slot(kSlot14);
    EXPECT_EQ(get16(kSlot14 + 0x5C), 2u);
    put16(kSlot14 + 0x72, 2);
    run_slot(kSlot14);
    // The counter goes from 1 to 2, byte 2 is 4, and 64 - 4 = 60.
    EXPECT_EQ(get16(kSlot14 + 0x5C), 60u);
    // One frame before the end. The counter reaches 45, and sub-state, angle and bank word go back
    // to 0 together, so the ship comes out of the roll level.
    put16(kSlot14 + 0x7A, 44);
    put16(kSlot14 + 0x5A, 0x100);
    run_slot(kSlot14);
    EXPECT_EQ(get16(kSlot14 + 0x72), 0u);
    EXPECT_EQ(get16(kSlot14 + 0x5C), 0u);
    EXPECT_EQ(get16(kSlot14 + 0x5A), 0u);

    // Level with the opening requested: parts open, the weapon switch bit cleared.
    g_calls.clear();
    put16(kSlot14 + 0x5A, 0);
    put16(kSlot14 + 0x80, 0x7000);
    put16(kInputPressed, 0x0005);
    run_slot(kSlot14);
    EXPECT_EQ(get16(kSlot14 + 0x72), 4u);
    // Bit 0x2000 is the ready bit; it is dropped as the opening starts and comes back when the
    // parts routine reports them open.
    EXPECT_EQ(get16(kSlot14 + 0x80), 0x5000u);
    EXPECT_EQ(get16(p_stv::kPressedButtons), 0x0001u);
    EXPECT_EQ(calls_to(kSwitch).size(), 2u);
    // Opening: the parts routine's result sets or clears the ready bit.
    fake_result<kParts>(0xFFFF);
    run_slot(kSlot14);
    EXPECT_EQ(get16(kSlot14 + 0x80), 0x7000u);
    EXPECT_EQ(get16(kSlot14 + 0x7A), 1u);
    // 0x100 is non-zero as a word but zero in its low byte, and the ready bit is cleared, so just
    // the low byte counts.
    fake_result<kParts>(0x100);
    run_slot(kSlot14);
    EXPECT_EQ(get16(kSlot14 + 0x80), 0x5000u);
    // Must close: sub-state 3 without the parts call, then down to 0.
    g_calls.clear();
    put16(kSlot14 + 0x80, 0x1800);
    run_slot(kSlot14);
    EXPECT_EQ(get16(kSlot14 + 0x72), 3u);
    EXPECT_TRUE(calls_to(kParts).empty());
    run_slot(kSlot14);
    run_slot(kSlot14);
    // Two opening frames brought the counter to 2, and two closing frames bring it back to 0. The
    // frame after that ends the closing and drops bit 0x1000.
    EXPECT_EQ(get16(kSlot14 + 0x7A), 0u);
    run_slot(kSlot14);
    EXPECT_EQ(get16(kSlot14 + 0x72), 0u);
    EXPECT_EQ(get16(kSlot14 + 0x80), 0x0800u);
    EXPECT_EQ(calls_to(kParts).size(), 3u);
}

// Phase 10 draws one pattern a frame from a table that ends with 0, then settles the lives and
// frees the slot. A player with a life left stays present; one without is marked out and the stage
// mark is called.
TEST_F(PlayerHandler, destruction_runs_the_table_then_frees_the_slot) {
    // Two patterns and the end mark, so three frames finish the sequence and the first two of them
    // draw.
    put_words(ct::kDestructionFrames, {5, 6, 0});
    struct Case {
        u32 player;
        u8 lives;
        size_t bursts;
        u8 presence;
        u16 flag;
    };
    for (const Case& c : {Case{0, 1, 1, 2, 0x08}, Case{1, 0, 3, 0, 0x10}}) {
        g_calls.clear();
        const u32 s = c.player ? kSlot15 : kSlot14;
        flying(s, c.player, 10);
        put8(s, 18);
        put16(s + 0x7C, 0);
        put8(p_stv::kLives + c.player, c.lives);
        put8(kPresence + c.player, 2);
        // A flag that was already set, to prove that the player's bit, 0x08 or 0x10, is added and
        // does not replace the word.
        put16(kGameFlags, 0x0100);
        for (int f = 0; f < 3; f++)
            run_slot(s);
        EXPECT_EQ(calls_to(kUnprojected).size(), 2u);
        EXPECT_EQ(get16(s + 0x62), 0u);
        EXPECT_EQ(calls_to(kBurst).size(), c.bursts);
        EXPECT_EQ(get8(kPresence + c.player), c.presence);
        EXPECT_EQ(calls_to(kStageMark).size(), c.lives ? 0u : 1u);
        EXPECT_EQ(get16(kGameFlags), 0x0100u | c.flag);
        // The zero state byte is what frees the slot; the phase byte keeps its 10.
        EXPECT_EQ(get8(s), 0u);
        EXPECT_EQ(get8(s + 2), 10u);
        EXPECT_TRUE(calls_to(kQueue).empty());
    }
}

// Runs both long entries frame by frame to the start of play: phases 7, 8 and 9 for the take-off,
// then 4, 5 and 6 for the descent. Each ends in phase 3 with presence 2.
TEST_F(PlayerHandler, takeoff_and_descent_sequences) {
    fake_result<ps::callee::kTrackedSound>(0x55);
    flying(kSlot14, 0, 7);
    run_slot(kSlot14);
    EXPECT_EQ(get8(kSlot14 + 2), 8u);
    EXPECT_EQ(get16(kSlot14 + 0x5C), 19u);
    EXPECT_EQ(get16(ct::kEngineSound), 0x55u);
    int frames = 1;
    // The loop waits for phase 8 to end by itself; the count starts at 1 for the frame that ran
    // phase 7.
    while (get8(kSlot14 + 2) == 8) {
        run_slot(kSlot14);
        frames++;
    }
    EXPECT_EQ(frames, 22);
    // Climb: -1.0 exactly goes on, beyond ends.
    put32(kSlot14 + sl::kVelocityY, u32(-0x10000 + 0x300));
    run_slot(kSlot14);
    EXPECT_EQ(get8(kSlot14 + 2), 9u);
    put32(kSlot14 + sl::kVelocityX, fx(1.5));
    put16(kSlot14 + 0x80, 0x0F00);
    run_slot(kSlot14);
    EXPECT_EQ(get8(kSlot14 + 2), 3u);
    // The climb takes off 0x300 a frame: -0xFD00, then exactly -0x10000, which goes on, then
    // -0x10300, which ends it. The last X and Y velocities are carried over to 0xA4 and 0xA8, so
    // play begins with the ship still moving.
    EXPECT_EQ(get32(kSlot14 + 0xA8), u32(-0x10300));
    EXPECT_EQ(get32(kSlot14 + 0xA4), fx(1.5));
    EXPECT_EQ(get16(kSlot14 + 0x80), 0x0800u);
    EXPECT_EQ(get8(kPresence), 2u);
    // The sound is stopped by the value that the tracked call returned at the start, kept
    // meanwhile in the engine sound word.
    EXPECT_EQ(calls_to(ps::callee::kStopTracked)[0].r4(), 0x55u);
    EXPECT_EQ(calls_to(ps::callee::kDecayAmounts)[0].r5(), 20u);

    // Descent: start and first frame together, control from below 90.
    g_calls.clear();
    put8(kPresence, 1);
    flying(kSlot14, 0, 4);
    put32(kSlot14 + sl::kY, fx(-10.0));
    fake_result<ps::callee::kEasedVelocity>(180);
    run_slot(kSlot14);
    EXPECT_EQ(get8(kSlot14 + 2), 5u);
    EXPECT_EQ(get32(kSlot14 + 0x50), fx(170.0));
    EXPECT_EQ(get16(kSlot14 + 0x5C), 180u);
    EXPECT_TRUE(calls_to(kSpeedStep).empty());
    EXPECT_TRUE(calls_to(ps::callee::kTrackedSound).empty());
    // The result is the angle still to turn. At 180 there was no speed step; 89, 20 and 4 give one
    // each, and by the last the ship has reached phase 6.
    for (u32 d : {89u, 20u, 4u}) {
        fake_result<ps::callee::kEasedVelocity>(d);
        run_slot(kSlot14);
    }
    EXPECT_EQ(calls_to(kSpeedStep).size(), 3u);
    EXPECT_EQ(calls_to(ps::callee::kTrackedSound).size(), 1u);
    EXPECT_EQ(get8(kSlot14 + 2), 6u);
    // The step here is 0x500. The first frame lands exactly on -2.0 and stays in phase 6, the
    // second goes beyond it and hands over to play.
    put32(kSlot14 + sl::kVelocityY, u32(-0x20000 + 0x500));
    run_slot(kSlot14);
    EXPECT_EQ(get8(kSlot14 + 2), 6u);
    run_slot(kSlot14);
    EXPECT_EQ(get8(kSlot14 + 2), 3u);
    EXPECT_EQ(get8(kPresence), 2u);
}

// The tail uses the flash count before it lowers it for the colour, and after for the barrier. An
// odd count shows 0x500, an even one the player's colour, and the barrier is drawn while the
// lowered count is not 0.
TEST_F(PlayerHandler, frame_tail_blinks_draws_the_barrier_and_publishes) {
    // Two pairs, each with one pattern per player. Count 4 becomes 3, which is odd and takes the
    // second pair, 0x22 for the second player; 3 becomes 2 and takes 0x12.
    put_words(ct::kBarrierPatterns, {0x11, 0x12, 0x21, 0x22});
    struct Case {
        u8 flash;
        i32 x;
        u16 colour;
        u8 flash_after;
        u32 barrier; // 0: not drawn
    };
    const Case cases[] = {
        {1, fx(1.0), 0x500, 0, 0}, {0, fx(1.0), 128, 0, 0}, {4, 0, 128, 3, 0x22}, {3, fx(2.0), 0x500, 2, 0x12},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        flying(kSlot15, 1, 1);
        put16(kSlot15 + 0x7A, 0);
        put16(kSlot15 + 0x14, 3);
        // A colour that neither branch uses, so the check shows that the tail writes it on each
        // frame.
        put16(kSlot15 + 0x18, 0x777);
        put8(kSlot15 + 0x9A, c.flash);
        put32(kSlot15 + sl::kX, u32(c.x));
        put32(kSlot15 + sl::kY, fx(-7.5));
        put32(kSlot15 + sl::kZ, fx(2.0));
        put16(kSlot15 + 0x1C, 40);
        put16(kSlot15 + 0x1E, 50);
        // The wait phase holds the flash at 0: run the tail from phase 2.
        phase(kSlot15, 2);
        fake_result<kToZero>(1);
        run_slot(kSlot15);
        EXPECT_EQ(get16(kSlot15 + 0x18), c.colour) << int(c.flash);
        EXPECT_EQ(get8(kSlot15 + 0x9A), c.flash_after);
        const u32 barrier = part_block(1) + 96 * 6;
        ASSERT_EQ(calls_to(kFullSize).size(), c.barrier ? 1u : 0u) << int(c.flash);
        if (c.barrier) {
            EXPECT_EQ(get16(barrier + 4), c.barrier);
            EXPECT_EQ(get16(barrier + 12), 40u);
            EXPECT_EQ(get32(barrier + 0x28), fx(-7.5));
        }
        EXPECT_EQ(get16(cm::kPlayerWords + 4), c.x >> 16);
        // The published word is the high half of the 16.16 value, which rounds down: -7.5 becomes
        // -8 and not -7.
        EXPECT_EQ(i16(get16(cm::kPlayerWords + 6)), -8);
        EXPECT_EQ(get32(kPlayerPositions + 12 + 8), fx(2.0));
    }
}

// The shadow is drawn when the ship is more than 2.0 above it. Below 16.0 the splash countdown
// also runs; once negative it restarts at 3 to 7, and a surface of kind 0 spawns a splash.
TEST_F(PlayerHandler, frame_tail_shadows_splashes_and_ring) {
    const u32 surface = 0x06090000;
    put32(kLinkedEntryPointer, surface);
    // The top byte is the switch; 0x00FFFFFF further down counts as off.
    put32(kShadowFlag, 0x01000000);
    put32(kRandomSeed, 0);
    put32(kCurrentStage, 4);
    fake_result<kSpawn>(slot_at(330));
    struct Case {
        u32 shadow_z;
        i16 countdown;
        u16 kind;
        bool shadow;
        i16 countdown_after; // 0x7FFF: restarted
        bool spawned;
    };
    const Case cases[] = {
        {fx(10.0) - 0x20000, 0, 0, false, 0, false},   // exactly 2.0: nothing
        {fx(10.0) - 0x20001, 0, 0, true, -1, false},   // just above: shadow, countdown
        {fx(10.0) - 0x100000, 0, 0, true, 0, false},   // 16.0: countdown untouched
        {fx(5.0), -1, 0, true, 0x7FFF, true},
        {fx(5.0), -1, 2, true, 0x7FFF, false},         // other kinds spawn nothing
    };
    for (const Case& c : cases) {
        g_calls.clear();
        flying(kSlot14, 0, 2);
        fake_result<kToZero>(1);
        put16(kSlot14 + 0x14, 9);
        put32(kSlot14 + sl::kZ, fx(10.0));
        put16(kSlot14 + 0x82, u16(c.countdown));
        put16(surface + 0xB0, c.kind);
        put32(part_block(0) + 0x2C, c.shadow_z);
        put16(slot_at(330) + 0x5E, 0);
        run_slot(kSlot14);
        EXPECT_EQ(calls_to(kProject1).size(), 1u);
        EXPECT_EQ(calls_to(kProject1)[0].r5(), part_block(0) + 0x24);
        // One queued draw is the ship itself and the second is its shadow.
        EXPECT_EQ(calls_to(kQueue).size(), c.shadow ? 2u : 1u) << c.shadow_z;
        if (c.countdown_after == 0x7FFF) {
            const i16 n = i16(get16(kSlot14 + 0x82));
            EXPECT_GE(n, 3);
            EXPECT_LE(n, 7);
        } else {
            EXPECT_EQ(i16(get16(kSlot14 + 0x82)), c.countdown_after) << c.shadow_z;
        }
        EXPECT_EQ(calls_to(kSpawn).size(), c.spawned ? 1u : 0u);
        if (c.spawned) {
            EXPECT_EQ(calls_to(kSpawn)[0].r5(), ct::kStageFourSplashes[0]);
            EXPECT_EQ(get16(slot_at(330) + 0x5E), 0x8000u);
        }
    }
    // No linked entry: no shadow; the ring effect by the flags.
    g_calls.clear();
    put32(kShadowFlag, 0x00FFFFFF);
    put16(kSlot14 + 0x80, 0x0200);
    // A wrong ship number on purpose: the handler has to set it again from the slot's word,
    // 0x0300, before the ring parameters are chosen.
    put32(kCurrentShip, 0);
    put16(kSlot14 + 0x70, 0x0300);
    run_slot(kSlot14);
    EXPECT_TRUE(calls_to(kProject1).empty());
    const auto ring = calls_to(ps::callee::kRing);
    ASSERT_EQ(ring.size(), 1u);
    EXPECT_EQ(ring[0].r5(), part_block(0) + 96);
    EXPECT_EQ(ring[0].r6(), ct::kRingParameters + 64);
}

// In stage 5 a surface test decides whether anything happens over the second frame entry. Shadow
// and splash are then independent: the height of 2.0 stops the shadow alone, and the level must be
// beyond -6.0 for a splash.
TEST_F(PlayerHandler, frame_tail_stage_five_surface_and_splash_tests) {
    const u32 surface = 0x06090100;
    put32(kSecondFrameEntry, surface);
    put32(kShadowFlag, 0x01000000);
    put32(kCurrentStage, 5);
    put32(surface + 0x20, fx(12.0));
    struct Case {
        u32 over_surface;
        u32 shadow_z;
        u32 level;
        size_t queued, spawned;
    };
    const Case cases[] = {
        {0, fx(5.0), u32(-0x70000), 1, 0},              // surface test 0: nothing
        {1, fx(10.0) - 0x20000, u32(-0x70000), 1, 1},   // no shadow, the splash still comes
        {1, fx(5.0), u32(-0x60000), 2, 0},              // exactly -6.0: no splash
        {1, fx(5.0), u32(-0x60001), 2, 1},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        flying(kSlot14, 0, 2);
        fake_result<kToZero>(1);
        fake_result<ps::callee::kSurfaceTest>(c.over_surface);
        put16(kSlot14 + 0x14, 9);
        put32(kSlot14 + sl::kZ, fx(10.0));
        put32(kSlot14 + sl::kVelocityY, 0);
        // A countdown of -1, so a splash is due in this frame and its absence can be put down to
        // the case's own values.
        put16(kSlot14 + 0x82, 0xFFFF);
        put32(surface + 0x34, c.level);
        put32(part_block(0) + 0x2C, c.shadow_z);
        run_slot(kSlot14);
        EXPECT_EQ(calls_to(kProject2).size(), c.over_surface ? 1u : 0u);
        EXPECT_EQ(calls_to(kQueue).size(), c.queued) << c.level;
        ASSERT_EQ(calls_to(kSpawn).size(), c.spawned) << c.level;
        if (c.spawned) {
            EXPECT_EQ(calls_to(kSpawn)[0].r5(), ct::kStageFiveSplash);
        }
    }
}

} // namespace
} // namespace stv_test
