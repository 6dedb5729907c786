// The ship choice cursor: the three-ship step and fold, the partner's ship
// avoided, the blink, and the fourth-ship roster hooked into the store.
#include "tests/recompiled/saturn/mnk/player_ship/ship_fixture.h"

namespace {
using namespace ship_test;
namespace se = ship_entry;

class Cursor : public ShipTest {
  protected:
    void SetUp() override {
        ShipTest::SetUp();
        record<se::kShipIcon, se::kShipText, entry::kSoundRequest>();
        put_words(kShipClashMask, {0x0800, 0x0800});
    }
    u32 move(u32 p, u32 cur, u32 pad) {
        ctx.r[4] = p;
        ctx.r[5] = cur;
        // The pad word is passed sign-extended, as an SH-2 word load leaves it: 0x8000 arrives as
        // 0xFFFF8000.
        ctx.r[6] = exts16(pad);
        run(f_0601B134);
        return ctx.r[0];
    }
};

TEST_F(Cursor, step_wraps_within_one_to_three) {
    struct Case {
        u32 value, pad, want;
    };
    // A step forward needs 0x8000 without 0x4000. Neither bit, or both, steps backward, so 2 goes
    // to 1. The lower pad bits do not matter. At the ends, 3 forward gives 1 and 1 backward gives
    // 3.
    const Case cases[] = {
        {3, 0x8000, 1}, {1, 0x4000, 3}, {2, 0x8000, 3},         {0, 0x8000, 1},
        {0, 0x4000, 3}, {4, 0x8000, 1}, {4, 0x4000, 3},         {2, 0x0000, 1},
        {2, 0xC000, 1}, {3, 0x8123, 1}, {0x102, 0x8000, 0x103}, // only the low byte is bounded
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value * 0x10000 + c.pad);
        ctx.r[4] = c.value;
        ctx.r[5] = c.pad;
        run(f_0601B100);
        EXPECT_EQ(ctx.r[0], c.want);
    }
    // These pairs match keeping the low two bits and replacing 0 with 1: 6 gives 2, 4 gives 0 and
    // so 1, and 0xFFFFFFFE gives 2.
    const std::pair<u32, u32> folds[] = {{0, 1}, {4, 1}, {5, 1}, {6, 2}, {7, 3}, {3, 3}, {0xFFFFFFFE, 2}};
    for (auto [v, want] : folds) {
        ctx.r[4] = v;
        run(f_0601B096);
        EXPECT_EQ(ctx.r[0], want);
    }
}

TEST_F(Cursor, a_frame_without_a_move_only_blinks_the_icon) {
    // The blink follows the bit of value 4 in the frame byte: r6 is 4 for 0x04, and 0 for 0x00 and
    // 0x0B, where that bit is clear.
    for (u8 frame : {0x00, 0x04, 0x0B}) {
        SCOPED_TRACE(int(frame));
        SetUp();
        roster::fourth[1] = true;
        put_bytes(kPlayFrameLowByte, {frame});
        EXPECT_EQ(move(1, 2, 0x3F00), 2u);
        EXPECT_EQ(called(), std::vector<u32>{se::kShipIcon});
        EXPECT_EQ(calls_to(se::kShipIcon)[0].r6, frame & 4u);
        EXPECT_TRUE(roster::fourth[1]);
        EXPECT_EQ(get8(kShipChoice + 1), 0u);
    }
}

TEST_F(Cursor, the_partners_ship_is_skipped_while_both_play_or_the_mask_says_so) {
    struct Case {
        const char* name;
        u32 word;
        u8 mine, partner;
        u32 pad;
        u8 stored;
        u32 returned;
    };
    // The plain step is stored, and a skip shows only in the returned ship: from 1 to the right, 2
    // is stored, and as the partner holds 2, 3 is returned. With 0x0010 in the ship word the
    // partner is out and 2 may be shared, unless a bit of the clash mask is set as well, as in
    // 0x0810.
    const Case cases[] = {
        {"both in play: skipped", 0x0000, 1, 2, 0x8000, 2, 3},
        {"both in play, free ship", 0x0000, 1, 3, 0x8000, 2, 2},
        {"backward skip", 0x0000, 3, 2, 0x4000, 2, 1},
        {"partner out: may share", 0x0010, 1, 2, 0x8000, 2, 2},
        {"partner out, clash mask: skipped", 0x0810, 1, 2, 0x8000, 2, 3},
        {"both bits move backward", 0x0000, 2, 3, 0xC000, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        roster::fourth[1] = true;
        put16(kShipWord, c.word);
        put_bytes(kShipChoice, {c.partner, c.mine});
        EXPECT_EQ(move(1, c.mine, c.pad), c.returned);
        EXPECT_EQ(get8(kShipChoice + 1), c.stored);
        EXPECT_FALSE(roster::fourth[1]);
        EXPECT_EQ(called(),
                  (std::vector<u32>{se::kShipIcon, se::kShipText, se::kShipIcon, entry::kSoundRequest}));
        // The icon of the ship being left is handled before the new one, and r6 tells them apart:
        // 1 for the old ship, 0 for the one reached.
        EXPECT_EQ(calls_to(se::kShipIcon)[0].r5, c.mine);
        EXPECT_EQ(calls_to(se::kShipIcon)[0].r6, 1u);
        EXPECT_EQ(calls_to(se::kShipIcon)[1].r5, c.returned);
        EXPECT_EQ(calls_to(se::kShipIcon)[1].r6, 0u);
        EXPECT_EQ(calls_to(se::kShipText)[0].r5, c.returned);
        EXPECT_EQ(calls_to(entry::kSoundRequest)[0].r4, 7u);
    }
}

TEST_F(Cursor, the_roster_moves_through_four_ships) {
    roster::enabled = true;
    // Player 0 on ship 1, player 1 on 3: right reaches the fourth ship.
    put_bytes(kShipChoice, {1, 3});
    // The fourth ship has no number of its own. It is ship 2 with the player's flag set, so the
    // returned number alone cannot tell the two apart.
    EXPECT_EQ(move(1, 3, 0x8000), 2u);
    EXPECT_EQ(get8(kShipChoice + 1), 2u);
    EXPECT_TRUE(roster::fourth[1]);
    // Right again wraps past ship 1, which player 0 holds.
    EXPECT_EQ(move(1, 2, 0x8000), 2u);
    EXPECT_FALSE(roster::fourth[1]);

    // Player 1 on the fourth ship: player 0 on 1 moving left skips it.
    SetUp();
    roster::enabled = true;
    roster::fourth[1] = true;
    put_bytes(kShipChoice, {1, 2});
    EXPECT_EQ(move(0, 1, 0x4000), 3u);
    EXPECT_FALSE(roster::fourth[0]);
    put_bytes(kShipChoice, {1, 2});
    // Player 1's byte is 2 as well, but its flag marks the fourth ship, so plain ship 2 does not
    // count as taken.
    EXPECT_EQ(move(0, 1, 0x8000), 2u); // ship 2 is free
    EXPECT_FALSE(roster::fourth[0]);
}

class ShipFiles : public ShipTest {
  protected:
    void SetUp() override {
        ShipTest::SetUp();
        record<se::kShipFolder, se::kStreamRead, se::kScoreLabel, entry::kLoadFile>();
        for (u32 ship = 0; ship < 3; ship++) {
            // Each ship has two name addresses, one per player, counted from ship 1: ship 2 for
            // player 1 is 0x06070000 + 0x10 + 4 = 0x06070014.
            put32(kShipFileNames + 8 * ship, 0x06070000 + 0x10 * ship);
            put32(kShipFileNames + 8 * ship + 4, 0x06070004 + 0x10 * ship);
        }
        put32(kShipFileDestinations, 0x00200000);
        put32(kShipFileDestinations + 4, 0x00210000);
    }
};

TEST_F(ShipFiles, a_ship_file_is_read_only_when_the_choice_changed) {
    struct Case {
        const char* name;
        u32 p;
        u8 ship, loaded;
        u32 folder;
        u32 want_r0;
        u8 want_loaded;
        u32 name_at, destination;
    };
    // The loaded byte takes the new ship only when the folder lookup succeeds. On the error
    // 0xFFFFFFEA (-22) that code is returned, nothing is read and the old byte stays, so the
    // choice still counts as changed on a later call.
    const Case cases[] = {
        {"no ship", 0, 0, 3, 0, 0, 3, 0, 0},
        {"already loaded", 1, 2, 2, 0, 0, 2, 0, 0},
        {"player 0, ship 2", 0, 2, 0, 0, 0, 2, 0x06070010, 0x00200000},
        {"player 1, ship 2", 1, 2, 1, 0, 0, 2, 0x06070014, 0x00210000},
        {"folder error", 0, 3, 1, 0xFFFFFFEA, 0xFFFFFFEA, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        put_bytes(kShipChoice + c.p, {c.ship});
        put_bytes(kLoadedShipBytes + c.p, {c.loaded});
        returns_always(se::kShipFolder, c.folder);
        // A leftover value in r0 shows that the routine sets its result of 0 itself.
        ctx.r[0] = 0x5555;
        // The added 0x100 checks that only the low byte picks the player.
        run(f_0601AF32, 0x100 + c.p);
        EXPECT_EQ(ctx.r[0], c.want_r0);
        EXPECT_EQ(get8(kLoadedShipBytes + c.p), c.want_loaded);
        const auto reads = calls_to(se::kStreamRead);
        if (c.name_at == 0) {
            EXPECT_TRUE(reads.empty());
            // With no ship chosen, or with the ship already loaded, the routine returns before it
            // looks up the folder.
            EXPECT_EQ(calls_to(se::kShipFolder).size(), c.folder ? 1u : 0u);
        } else {
            ASSERT_EQ(reads.size(), 1u);
            EXPECT_EQ(reads[0].r4, c.name_at);
            EXPECT_EQ(reads[0].r5, 4u);
            EXPECT_EQ(reads[0].r6, c.destination);
        }
    }
}

TEST_F(ShipFiles, play_start_activates_the_ships_with_the_stages_start_flags) {
    struct Case {
        const char* name;
        u8 mode;
        u32 chosen_start;
        u8 start_stage;
        u32 stage, state, flag;
        u32 word;
        u8 ship0, ship1;
        i32 want0, want1; // -1: not started
    };
    // The start word is the ship times 0x100, plus the player number, the flag argument and the
    // start bits: 0x033C is ship 3, player 0, 0x08 and 0x34. In these rows the start bits are 0 on
    // the starting stage with state 0, 0x14 there with state 1, and 0x34 on another stage. Modes 7
    // and 14 add none, even at stage 4 with state 1.
    const Case cases[] = {
        {"first stage", 6, 0, 0, 0, 0, 0, 0, 1, 2, 0x0100, 0x0201},
        {"first stage, state set", 6, 0, 0, 0, 1, 0, 0, 1, 2, 0x0114, 0x0215},
        {"later stage", 6, 0, 0, 2, 0, 0, 0, 1, 2, 0x0134, 0x0235},
        {"chosen start stage 3", 6, 1, 3, 3, 1, 0, 0, 1, 1, 0x0114, 0x0115},
        {"stage 0 after a chosen start", 6, 1, 3, 0, 0, 0, 0, 1, 1, 0x0134, 0x0135},
        {"mode 7", 7, 0, 0, 4, 1, 0, 0, 3, 2, 0x0300, 0x0201},
        {"mode 14", 14, 0, 0, 4, 1, 8, 0, 3, 2, 0x0308, 0x0209},
        {"player 1 out", 6, 0, 0, 2, 0, 8, 0x0020, 3, 1, 0x033C, -1},
        {"bit 0x0001 keeps player 0 out", 6, 0, 0, 2, 0, 0, 0x0001, 3, 1, -1, 0x0135},
        {"bit 0x0002 keeps player 1 out", 6, 0, 0, 2, 0, 0, 0x0002, 3, 1, 0x0334, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        put_bytes(kModeByte, {c.mode});
        put32(kTestMenuStart, c.chosen_start);
        put_bytes(kTestMenuValues, {c.start_stage});
        put32(kStageNumber, c.stage);
        put32(kLoopNumber, c.state);
        put16(kShipWord, c.word);
        put_bytes(kShipChoice, {c.ship0, c.ship1, 7, 7});
        // This code has to come back unchanged, since the result of the last load is the routine's
        // own result.
        returns_always(entry::kLoadFile, 0xFFFFFFFE);
        run(f_0601AFA6, c.flag);
        EXPECT_EQ(get8(kLoadedShipBytes), c.want0 < 0 ? 0u : c.ship0);
        EXPECT_EQ(get8(kLoadedShipBytes + 1), c.want1 < 0 ? 0u : c.ship1);
        // The order is part of the check: one folder call, then score label, folder and read for
        // each player who starts, and last the extra file, which is loaded whoever plays.
        std::vector<u32> want = {se::kShipFolder};
        for (u32 p = 0; p < 2; p++) {
            const i32 w = p ? c.want1 : c.want0;
            const u32 at = slot_at(kShipSlot0 + p);
            if (w < 0) {
                EXPECT_EQ(get8(at), 0u);
                continue;
            }
            EXPECT_EQ(get8(at), 1u);
            EXPECT_EQ(get32(at + slot::kHandler), kShipHandler);
            EXPECT_EQ(get16(at + slot::kStartWord), u32(w));
            want.insert(want.end(), {se::kScoreLabel, se::kShipFolder, se::kStreamRead});
        }
        want.push_back(entry::kLoadFile);
        EXPECT_EQ(called(), want);
        const Call last = calls_to(entry::kLoadFile)[0];
        EXPECT_EQ(last.r4, kExtraFileName);
        EXPECT_EQ(last.r5, kExtraFileDestination);
        EXPECT_EQ(ctx.r[0], 0xFFFFFFFEu);
    }
}

} // namespace
