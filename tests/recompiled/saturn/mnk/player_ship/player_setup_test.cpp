// A player coming into a game, and the resets at the start of play.
#include "recompiled/saturn/mnk/main_loop/play_records.h"
#include "tests/recompiled/saturn/mnk/player_ship/handler_fixture.h"

namespace {
using namespace ship_test;

constexpr u32 kClock = 0x06001800;

class PlayerSetup : public HandlerTest {
  protected:
    void SetUp() override {
        HandlerTest::SetUp();
        record<entry::kSoundRequestRaw>();
        put_bytes(kStartingLives, {4});
        put32(kExtendSetting, 2);
        // The value is odd on purpose: the threshold stored below is 300000, with the lowest bit
        // cleared.
        put32(kExtendTable + 24, 300001);
        put32(0x060D9B94, kClock); // the clock reading the play record copies
        put_bytes(kClock, {0x00, 0x30, 0x12, 0x25, 0x06, 0x97, 0x19});
    }
};

TEST_F(PlayerSetup, lives_score_and_extend_by_mode) {
    struct Case {
        const char* name;
        u8 mode;
        u32 player;
        u32 lives, score;
        size_t sounds;
        bool record;
    };
    // Mode 14 uses its own 2 lives instead of the setting's 4 and leaves the score at 777. Modes 6
    // and 7 set the score to 0 and differ only in the sound.
    const Case cases[] = {
        {"normal play: the join sound", 6, 0, 4, 0, 1, true},
        {"mode 7: no sound", 7, 1, 4, 0, 0, true},
        {"demonstration: 2 lives, the score kept, no record", 14, 0, 2, 777, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        put_bytes(kModeByte, {c.mode});
        put32(kPlayerScores + 4 * c.player, 777);
        put_bytes(kLives + c.player, {9});
        // The upper half of r4 is filled with rubbish to show that it does not affect which player
        // is chosen.
        ctx.r[4] = 0x00AB0000 | c.player;
        ctx.r[5] = 1;
        ctx.r[6] = 2;
        run(f_0601B958);
        EXPECT_EQ(get8(kLives + c.player), c.lives);
        EXPECT_EQ(get32(kPlayerScores + 4 * c.player), c.score);
        EXPECT_EQ(get32(kExtendThresholds + 4 * c.player), 300000u);
        const auto sounds = calls_to(entry::kSoundRequestRaw);
        ASSERT_EQ(sounds.size(), c.sounds);
        if (c.sounds) {
            EXPECT_EQ(sounds[0].r4, 0x8005u);
        }
        // The play record: flags from r5 and r6 and the player.
        const u32 flags = get8(kPlayRecords + 16 * c.player);
        if (c.record) {
            // The mask leaves bit 0x40 unchecked. With r5 = 1 and r6 = 2, player 0 gives 0xA2 and
            // player 1 gives 0xB2.
            EXPECT_EQ(flags & 0xBF, 0x80u | 0x20 | (c.player << 4) | 2);
        } else {
            EXPECT_EQ(flags, 0u);
        }
    }
}

TEST_F(PlayerSetup, a_zero_or_odd_extend_entry) {
    // The lowest bit is masked off, not subtracted: 0x1235 becomes 0x1234 and 0 stays 0.
    for (const u32 first : {0u, 0x1235u}) {
        SCOPED_TRACE(first);
        put_bytes(kModeByte, {14});
        put32(kExtendTable + 24, first);
        ctx.r[4] = 0;
        run(f_0601B958);
        EXPECT_EQ(get32(kExtendThresholds), first & ~1u);
    }
    put_bytes(kModeByte, {7});
    // A setting of 0 lives is stored as it is; there is no minimum.
    put_bytes(kStartingLives, {0});
    ctx.r[4] = 0;
    run(f_0601B958);
    EXPECT_EQ(get8(kLives), 0u);
}

TEST_F(PlayerSetup, resets_at_the_start_of_play) {
    put_bytes(kPlayerPresent, {2, 1});
    put_bytes(kShotCountdowns, {3, 4, 5, 6});
    put16(kDropMissCount, 9);
    run(f_0601BA06);
    EXPECT_EQ(get8(kPlayerPresent), 0u);
    EXPECT_EQ(get8(kPlayerPresent + 1), 0u);
    for (u32 k = 0; k < 4; k++)
        EXPECT_EQ(get8(kShotCountdowns + k), 0u);
    // The first reset must leave the miss count alone; only the second one clears it.
    EXPECT_EQ(get16(kDropMissCount), 9u);
    run(f_0601BA38);
    EXPECT_EQ(get16(kDropMissCount), 0u);
}

} // namespace
