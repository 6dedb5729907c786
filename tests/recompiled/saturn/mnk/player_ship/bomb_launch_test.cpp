// The bomb launch from the flying ship, the stock refill and the clean-up of
// the bomb family when the ship is destroyed.
#include "tests/recompiled/saturn/mnk/player_ship/ship_fixture.h"

namespace {
using namespace ship_test;
namespace se = ship_entry;

constexpr u32 kShip = 0x0607E978; // slot 14
constexpr u32 kParts = 0x060BC448;
// The launch animation's record lies inside the ship's parts block. Its address is what the
// animation start and step calls must receive in r4.
constexpr u32 kAnim = kParts + kLaunchRecord;
constexpr u32 kMarker = 0x06080000;

// The state holds two players with separate bomb ranges, overseer slots and control records. A
// test picks player, stock and buttons with player(), runs one frame with launch(), then reads the
// slots, the ship word and the recorded calls.
class Launch : public ShipTest {
  protected:
    void SetUp() override {
        ShipTest::SetUp();
        record<se::kAnimStep, se::kAnimStart, se::kAbs, se::kDirection, se::kSoundStart, se::kCountLocks,
               se::kNextLock, se::kSpawnMarker, se::kBombStockCells>();
        put_bytes(kModeByte, {6});
        put_words(kBombFirstSlot, {100, 150});
        put_words(kOverseerSlot, {96, 97});
        put_words(kBombBitMasks, {0x4000, 0x8000});
        // This offset is added to the ship's position to place the bomb. With the position set
        // below, y is 0x00400000 - 0x00100000 = 0x00300000.
        put32(kLaunchOffset, 0x00010000);
        put32(kLaunchOffset + 4, 0xFFF00000);
        put32(kLaunchOffset + 8, 0x00000800);
        // Control records: launch button C, lock button B.
        for (u32 p = 0; p < 2; p++) {
            put16(kControlSettings + 30 * p + 2, 0x0200);
            put16(kControlSettings + 30 * p + 8, 0x0100);
        }
        put32(kCameraX, 0x00050000);
        put32(kCameraZ, 0x00300000);
        put32(kShip + obj::kX, 0x00200000);
        put32(kShip + obj::kY, 0x00400000);
        put32(kShip + obj::kZ, 0x00100000);
        // Just the low bits of the ship's credit reach the bomb: 0xF5 here arrives as 1 in the
        // plain launch test.
        put8(kShip + obj::kCredit, 0xF5);
        put32(kShip + obj::kShipParts, kParts);
        returns_always(se::kAbs, 0x00200000);
        returns_always(se::kDirection, 0xFFFFFFF0);
        returns_always(se::kSpawnMarker, kMarker);
    }
    static void put8(u32 at, u8 v) { put_bytes(at, {v}); }
    // The stock is a byte per player, while the button words are shared and belong to whichever
    // player is current. A launch needs its button in the pressed word; the lock button is looked
    // for in the held word.
    void player(u32 p, u8 stock, u32 pressed, u32 held) {
        put32(kCurrentPlayer, p);
        put_bytes(kBombs + p, {stock});
        put16(kPressedButtons, pressed);
        put16(kHeldButtons, held);
    }
    void launch() { run(f_0601AB2A, kShip); }
    u32 bomb(u32 n) const { return slot_at(n); }
};

TEST_F(Launch, no_launch_without_a_new_press_and_a_bomb) {
    struct Case {
        const char* name;
        u8 stock;
        u32 pressed, held;
    };
    const Case cases[] = {
        {"no bombs", 0, 0x0200, 0},
        {"held, not pressed", 3, 0, 0x0200},
        {"lock button alone", 3, 0x0100, 0x0100},
        {"other buttons", 3, 0x0400, 0x0000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs again so that each case starts from the same memory and an empty call list,
        // which the checks below depend on.
        SetUp();
        player(0, c.stock, c.pressed, c.held);
        launch();
        EXPECT_TRUE(g_calls.empty());
        EXPECT_EQ(get8(kBombs), c.stock);
        EXPECT_EQ(get8(kLaunchCounts), 0u);
        EXPECT_EQ(get16(kShipWord), 0u);
        EXPECT_EQ(get8(bomb(100)), 0u);
    }
}

TEST_F(Launch, a_plain_launch_spawns_the_bomb_and_starts_the_animation) {
    struct Case {
        const char* name;
        u32 p;
        u8 stock, count;
        u32 no_loss;
        u8 want_stock, want_count;
    };
    // The no-loss option keeps the stock at 3 but still counts the launch, 7 to 8. A stock of 0x80
    // is treated as unsigned, since a signed test would see no bombs, and a count of 0xFF wraps to
    // 0.
    const Case cases[] = {
        {"player 0", 0, 3, 0, 0, 2, 1},
        {"player 1, no-loss option", 1, 3, 7, 1, 3, 8},
        {"a stock of 0x80 counts, counts wrap", 0, 0x80, 0xFF, 0, 0x7F, 0x00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        player(c.p, c.stock, 0x0200, 0x0200);
        put_bytes(kLaunchCounts + c.p, {c.count});
        put32(kNoLossOption, c.no_loss);
        const u32 first = c.p ? 150 : 100;
        put_bytes(bomb(first), {9}); // taken: the next slot gets the bomb
        // Bits already in the ship word have to survive: the launch adds the player's bomb bit,
        // 0x4000 or 0x8000, to the 0x0030.
        put16(kShipWord, 0x0030);
        launch();
        const u32 b = bomb(first + 1);
        EXPECT_EQ(get8(b), 1u);
        EXPECT_EQ(get32(b + slot::kHandler), kBombHandler);
        EXPECT_EQ(get32(b + obj::kX), 0x00210000u);
        EXPECT_EQ(get32(b + obj::kY), 0x00300000u);
        EXPECT_EQ(get32(b + obj::kZ), 0x00100800u);
        EXPECT_EQ(get8(b + obj::kCredit), 1u);
        EXPECT_EQ(get16(b + obj::kWord70), c.p);
        EXPECT_EQ(get8(kBombs + c.p), c.want_stock);
        EXPECT_EQ(get8(kLaunchCounts + c.p), c.want_count);
        EXPECT_EQ(get16(kShipWord), 0x0030u | (c.p ? 0x8000u : 0x4000u));
        EXPECT_EQ(called(), (std::vector<u32>{se::kAbs, se::kDirection, se::kSoundStart, se::kBombStockCells,
                                              se::kAnimStart}));
        // The z difference to the camera, 0x00100000 - 0x00300000, goes through the absolute value
        // and is then negated for the direction call. The x difference, 0x00200000 - 0x00050000 =
        // 0x001B0000, is passed with its sign.
        EXPECT_EQ(calls_to(se::kAbs)[0].r4, 0xFFE00000u);
        EXPECT_EQ(calls_to(se::kDirection)[0].r4, 0x001B0000u);
        EXPECT_EQ(calls_to(se::kDirection)[0].r5, 0xFFE00000u);
        EXPECT_EQ(calls_to(se::kSoundStart)[0].r4, 22u);
        EXPECT_EQ(calls_to(se::kSoundStart)[0].r5, 48u);
        EXPECT_EQ(calls_to(se::kBombStockCells)[0].r4, c.p);
        EXPECT_EQ(calls_to(se::kAnimStart)[0].r4, kAnim);
        EXPECT_EQ(calls_to(se::kAnimStart)[0].r5, kLaunchScript);
        // Bit 0 of this word marks the launch animation as running. While it is set, further
        // launches are blocked.
        EXPECT_EQ(get16(kShip + obj::kWord80), 1u);
        EXPECT_EQ(get16(kAnim + record::kColourWord), 0x0070u);
        EXPECT_EQ(get32(kAnim + record::kOffsetX), 0x00010000u);
        EXPECT_EQ(get32(kAnim + record::kOffsetY), 0xFFF00000u);
        EXPECT_EQ(get32(kAnim + record::kOffsetZ), 0x00000800u);
    }
}

TEST_F(Launch, a_full_bomb_range_loses_the_press) {
    player(0, 3, 0x0200, 0);
    // With the whole range taken, the launch gives up before any side effect: no sound, no stock
    // spent and no bomb bit set.
    for (u32 i = 0; i < kBombRange; i++)
        put_bytes(bomb(100 + i), {1});
    launch();
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(get8(kBombs), 3u);
    EXPECT_EQ(get16(kShipWord), 0u);
}

TEST_F(Launch, the_launch_animation_blocks_launches_until_it_ends) {
    // Bit 0 blocks the launch, and the other bits are there to show what happens to them when the
    // animation ends.
    put16(kShip + obj::kWord80, 0x5801);
    player(0, 3, 0x0200, 0);
    put16(kDisplayListCount, kDisplayListEntries); // the draw queues nothing
    // An answer of 0 keeps the animation going and 0x80000000 ends it. The frame that ends it does
    // not launch either, although the press is still present.
    returns(se::kAnimStep, {0, 0x80000000});
    launch();
    EXPECT_EQ(called(), std::vector<u32>{se::kAnimStep});
    EXPECT_EQ(calls_to(se::kAnimStep)[0].r4, kAnim);
    EXPECT_EQ(get16(kShip + obj::kWord80), 0x5801u);
    EXPECT_EQ(get8(bomb(100)), 0u);
    launch();
    EXPECT_EQ(get16(kShip + obj::kWord80), 0u); // every bit goes with bit 0
    EXPECT_EQ(get8(bomb(100)), 0u);
    EXPECT_EQ(get8(kBombs), 3u);
}

TEST_F(Launch, mode_14_uses_the_fixed_buttons) {
    put_bytes(kModeByte, {14});
    // By the control records 0x0100 is the lock button and 0x0200 the launch button, so this input
    // would do nothing. In mode 14 a press of 0x0100 launches, and 0x0400 held turns it into a
    // lock launch.
    player(1, 2, 0x0100, 0x0200);
    launch();
    EXPECT_EQ(get8(bomb(150)), 1u);
    SetUp();
    put_bytes(kModeByte, {14});
    player(1, 2, 0x0100, 0x0400);
    put_words(kMarkerFirstSlot, {200, 230});
    launch();
    EXPECT_EQ(get8(bomb(150)), 0u);
    EXPECT_EQ(get8(slot_at(97)), 1u); // the overseer: a lock launch
}

// Player 1 presses launch while holding lock. Instead of one bomb in the bomb range, this starts
// an overseer in slot 97 and up to sixteen seekers.
class LockLaunch : public Launch {
  protected:
    void SetUp() override {
        Launch::SetUp();
        player(1, 4, 0x0200, 0x0100);
    }
    // Collects r7 of the marker spawns: the address of the lock entry a seeker is sent after, or 0
    // for a seeker without a lock.
    std::vector<u32> entries() const {
        std::vector<u32> v;
        for (const Call& c : calls_to(se::kSpawnMarker))
            v.push_back(c.r7);
        return v;
    }
};

TEST_F(LockLaunch, seekers_are_dealt_the_unclaimed_locks_in_turn) {
    returns_always(se::kCountLocks, 3);
    // Six rounds of three answers give 18, enough for the 16 seekers. The order 1, 2, 0 differs
    // from memory order, so the dealt entries must follow the search and not a plain counter.
    for (int k = 0; k < 6; k++)
        returns(se::kNextLock, {1, 2, 0});
    put16(kLockCharge + 2, 0x1234);
    launch();
    const u32 overseer = slot_at(97);
    EXPECT_EQ(get8(overseer), 1u);
    EXPECT_EQ(get32(overseer + slot::kHandler), kOverseerHandler);
    EXPECT_EQ(get16(overseer + obj::kWord74), 1u);
    EXPECT_EQ(get8(kUnclaimedLocks), 3u);
    // Player 1's locks start 64 bytes in, at 8 bytes an entry. With three locks the seekers take
    // entries 1, 2, 0 in rotation, so entry 1 gets six seekers and the others five each.
    const u32 base = kWebLocks + 64;
    std::vector<u32> want;
    for (u32 k = 0; k < 16; k++)
        want.push_back(base + 8 * (k % 3 == 0 ? 1 : k % 3 == 1 ? 2 : 0));
    EXPECT_EQ(entries(), want);
    const auto spawns = calls_to(se::kSpawnMarker);
    for (u32 k = 0; k < spawns.size(); k++) {
        EXPECT_EQ(spawns[k].r4, 1u);
        EXPECT_EQ(spawns[k].r5, kShip);
        EXPECT_EQ(spawns[k].r6, kSeekerHandler);
        // The fifth argument, on the stack, is the seeker's number from 0 to 15.
        EXPECT_EQ(spawns[k].stacked, k);
    }
    for (u32 e = 0; e < 3; e++)
        EXPECT_EQ(get8(base + 8 * e + lock_entry::kClaim), 0xFFu);
    EXPECT_EQ(calls_to(se::kNextLock)[0].r5, 0u);
    EXPECT_EQ(calls_to(se::kNextLock)[1].r5, 1u);
    EXPECT_EQ(get16(kLockCharge + 2), 0u);
    EXPECT_EQ(get8(kBombs + 1), 3u);
    EXPECT_EQ(get8(kLaunchCounts + 1), 1u);
    EXPECT_EQ(get16(kShipWord), 0x8000u);
    EXPECT_EQ(calls_to(se::kSoundStart).size(), 1u);
    EXPECT_TRUE(calls_to(se::kBombStockCells).empty()); // drawn in place
}

TEST_F(LockLaunch, without_unclaimed_locks_every_seeker_goes_out_alone) {
    // With a count of 0 the search for a next lock is skipped altogether, and the sixteen seekers
    // get 0 in place of an entry address.
    returns_always(se::kCountLocks, 0);
    put_bytes(kWebLocks + 64, {0x22, 0, 0xFF});
    launch();
    EXPECT_EQ(entries(), std::vector<u32>(16, 0));
    EXPECT_TRUE(calls_to(se::kNextLock).empty());
    EXPECT_EQ(get8(kUnclaimedLocks), 0u);
}

TEST_F(LockLaunch, a_full_marker_range_stops_the_seekers_but_spends_the_bomb) {
    returns_always(se::kCountLocks, 0);
    // The third spawn answers 0, which ends the loop after three calls. The bomb is still paid for
    // and the overseer still runs, with two seekers out.
    returns(se::kSpawnMarker, {kMarker, kMarker, 0});
    launch();
    EXPECT_EQ(calls_to(se::kSpawnMarker).size(), 3u);
    EXPECT_EQ(get8(kBombs + 1), 3u);
    EXPECT_EQ(get8(slot_at(97)), 1u);
}

TEST_F(LockLaunch, a_live_bomb_bit_refuses_a_lock_launch) {
    // 0x8000 is player 1's bomb bit. While it is set, a lock launch is refused before any call is
    // made or any stock spent.
    put16(kShipWord, 0x8000);
    launch();
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(get8(slot_at(97)), 0u);
    EXPECT_EQ(get8(kBombs + 1), 4u);
}

TEST_F(LockLaunch, the_fourth_ship_addresses_its_locks_in_the_window) {
    roster::fourth[1] = true;
    returns_always(se::kCountLocks, 1);
    returns_always(se::kNextLock, 8);
    ilvo::extra[8 + 2] = 0;
    launch();
    // Player 1's block starts 128 bytes into the window and entry 8 lies 8 * 8 = 64 bytes further
    // on. The claim is written to the separate array, and the claim byte of the first entry in
    // ordinary memory stays 0.
    EXPECT_EQ(entries(), std::vector<u32>(16, kFourthShipLocks + 128 + 64));
    EXPECT_EQ(ilvo::extra[8 + 2], 0xFF); // the ninth entry's claim byte
    EXPECT_EQ(get8(kWebLocks + 64 + 2), 0u);
    ilvo::extra[8 + 2] = 0;
}

TEST_F(LockLaunch, a_lock_launch_leaves_the_charged_form) {
    struct Case {
        u32 form, flags, counter;
        u32 want_flags, want_counter;
    };
    // In form 4 the flag 0x4000 is replaced by 0x0800. If 0x1000 is set as well, the counter is
    // cut to at most 15, so 40 becomes 15 and 10 stays. Other forms keep flags and counter, but
    // the lock charge is cleared in all the cases.
    const Case cases[] = {
        {4, 0x5000, 40, 0x1800, 15},
        {4, 0x5000, 10, 0x1800, 10},
        {4, 0x4000, 40, 0x0800, 40},
        {3, 0x5000, 40, 0x5000, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form * 0x10000 + c.counter);
        SetUp();
        returns_always(se::kCountLocks, 0);
        put16(kShip + obj::kWord72, c.form);
        put16(kShip + obj::kWord80, c.flags);
        put16(kShip + obj::kWord7A, c.counter);
        put16(kLockCharge + 2, 99);
        launch();
        EXPECT_EQ(get16(kShip + obj::kWord80), c.want_flags);
        EXPECT_EQ(get16(kShip + obj::kWord7A), c.want_counter);
        EXPECT_EQ(get16(kLockCharge + 2), 0u);
    }
}

TEST_F(LockLaunch, the_bomb_stock_is_redrawn_in_place) {
    struct Case {
        u32 p;
        u8 stock;
        u32 from;
        std::vector<u16> cells; // in address order from `from`
    };
    // The cells show the stock after the launch. Three bombs fill the last three of five cells and
    // five fill them all. With seven left, one icon is followed by a short form ending in 0xCA37;
    // with 29 left it ends in 0xCA39.
    const Case cases[] = {
        {0, 4, 0x112, {0xCA00, 0xCA00, 0xDAC6, 0xDAC6, 0xDAC6}}, // 4 bombs: 3 remain
        {1, 6, 0x13C, {0xDAC6, 0xDAC6, 0xDAC6, 0xDAC6, 0xDAC6}},
        {1, 8, 0x13C, {0xDAC6, 0xCA00, 0xCA78, 0xCA00, 0xCA37}},
        {0, 30, 0x112, {0xDAC6, 0xCA00, 0xCA78, 0xCA00, 0xCA39}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.stock));
        SetUp();
        returns_always(se::kCountLocks, 0);
        player(c.p, c.stock, 0x0200, 0x0100);
        launch();
        for (u32 i = 0; i < 5; i++)
            EXPECT_EQ(get16(kPlane + c.from + 2 * i), c.cells[i]) << i;
    }
}

class Stock : public ShipTest {};

TEST_F(Stock, the_refill_gives_the_starting_stock_or_three_in_mode_14) {
    struct Case {
        u8 mode;
        u32 player;
        u8 start, want;
    };
    // Outside mode 14 the starting byte is copied as it is, including 0 and 0xFF. In mode 14 the
    // starting byte of 7 is ignored and the stock becomes 3.
    const Case cases[] = {{6, 0, 5, 5}, {6, 1, 0, 0}, {14, 1, 7, 3}, {7, 0, 0xFF, 0xFF}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        SetUp();
        put_bytes(kModeByte, {c.mode});
        put32(kCurrentPlayer, c.player);
        put_bytes(kStartingBombs, {c.start});
        put_bytes(kBombs, {0x55, 0x55});
        run(f_0601AF10, 1 - c.player); // r4 is the ship, not the player
        EXPECT_EQ(get8(kBombs + c.player), c.want);
        EXPECT_EQ(get8(kBombs + 1 - c.player), 0x55u);
    }
}

TEST_F(Stock, the_clean_up_frees_the_bomb_family_inside_the_range_only) {
    put_words(kBombFirstSlot, {100, 200});
    // Kinds 5, 6, 7 and 16 are to be freed. Their neighbours 4 and 17 must stay, and so must 0x85,
    // which shows that the whole byte is compared and not its low bits.
    const u8 kinds[] = {5, 6, 7, 16, 1, 17, 4, 0x85, 0};
    for (u32 i = 0; i < kCleanUpRange; i++) {
        put_bytes(slot_at(200 + i), {kinds[i % 9]});
        put_bytes(slot_at(200 + i) + 1, {0x77});
    }
    // Slots 199 and 284 lie just outside player 1's range and hold kinds that would be freed
    // inside it, so a range off by one at either end is caught.
    put_bytes(slot_at(199), {5});
    put_bytes(slot_at(284), {16});
    run(f_06019A34, 1);
    for (u32 i = 0; i < kCleanUpRange; i++) {
        const u8 k = kinds[i % 9];
        const bool freed = k == 5 || k == 6 || k == 7 || k == 16;
        EXPECT_EQ(get8(slot_at(200 + i)), freed ? 0u : k) << i;
        EXPECT_EQ(get8(slot_at(200 + i) + 1), 0x77u);
    }
    EXPECT_EQ(get8(slot_at(199)), 5u);
    EXPECT_EQ(get8(slot_at(284)), 16u);
}

} // namespace
