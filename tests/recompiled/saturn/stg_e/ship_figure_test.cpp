// The player ship figure: its set-up per player, the entry shot list by ship,
// the settling, and the motion step's hold, release, fly-off, kick and drop.
#include "tests/recompiled/saturn/stg_e/stg_e_fixture.h"

namespace stg_e_test {
namespace {

// Records here are 192 bytes apart, so this is slot 320, at 0x0608CEF8. Byte 0 is the in-use mark
// and byte 2 the phase; positions and velocities in it are 16.16 fixed point.
constexpr u32 kObj = 0x0607DEF8 + 320 * 192;
// Entry 8 of a table with 0x140-byte steps. The index agrees with the 8 that set-up must pass to
// kLink in r5.
constexpr u32 kEntry = 0x060C970C + 8 * 0x140;
constexpr u32 kFlags = 0x060EFAB8;
constexpr u32 kCues = 0x060EFABC;
constexpr u32 kJitterIndex = 0x060EFAB4;
constexpr u32 kJitter = 0x060E9B74;
constexpr u32 kShotLists = 0x060E9C1C;
constexpr u32 kColours = 0x060E9C94;
constexpr u32 kShipWord = 0x060C5526;
constexpr u32 kShip1 = 0x060C5576;
// The routine copies the shot lists into its own stack frame and spawns from that copy. The 30
// longs take 120 bytes, so starting 12 bytes into the 132-byte frame they end exactly at its top.
constexpr u32 kFrameLists = kStack - 32 - 132 + 12;

constexpr u32 kLink = 0x06015654;
constexpr u32 kLoad = 0x0604DEF0;
constexpr u32 kPlace = 0x06034380;
constexpr u32 kProject = 0x0600C1F4;
constexpr u32 kScript = 0x0601617C;
constexpr u32 kAnimate = 0x0601612A;
constexpr u32 kSpawn = 0x060324A4;
constexpr u32 kMovement = 0x060344D4;
constexpr u32 kMove = 0x060163C2;
constexpr u32 kUpload = 0x0604DFE0;
constexpr u32 kQueue = 0x0600DF42;

class FigureTest : public StgETest {
  protected:
    void SetUp() override {
        StgETest::SetUp();
        record<kLink>(kEntry);
        record<kLoad>();
        record<kPlace>();
        record<kProject>();
        record<kScript>();
        record<kAnimate>();
        record<kSpawn>();
        record<kMovement>();
        record<kMove>();
        record<kUpload>();
        record<kQueue>();
        // Each long carries its own index, so a value read back tells which list was picked: byte
        // offset 72 is long 18, which holds 0x5C000012.
        for (u32 i = 0; i < 30; i++)
            put32(kShotLists + 4 * i, 0x5C000000 + i);
        put_words(kColours, {0x0111, 0x0222, 0x0333});
        // Entry i is i + 1 in 16.16, which makes each index give a different jitter. Index 2 gives
        // 0x00030000, or 3.0.
        for (u32 i = 0; i < 8; i++)
            put32(kJitter + 4 * i, 0x00010000 * (i + 1));
        put_bytes(kObj, {1, 0, 0, 0});
        // The start position is x = -72.0, y = 18.0. Set-up must copy this pair to +76 and +80 as
        // the home position.
        put32(kObj + 52, 0xFFB80000);
        put32(kObj + 56, 0x00120000);
    }
    void step() { run(p_stg_e::f_060E2D50, kObj); }
};

TEST_F(FigureTest, set_up_loads_the_players_ship_and_takes_its_home) {
    // Player 1 reads the first ship byte and player 2 the second; the two bytes differ in each row
    // so that reading the wrong one shows. Bit 0x10 of the ship word suppresses player 1's figure
    // and 0x20 player 2's. The colour is entry ship - 1, so ship 3 takes 0x0333.
    struct Case {
        const char* name;
        u16 player, ship_word;
        u8 ship1, ship2;
        bool loads;
        u32 set, entry, patterns;
        u16 colour, index;
    } const cases[] = {
        {"player 1, ship 2", 1, 0, 2, 1, true, 56, 0x100, 0x060ED6F0, 0x0222, 0},
        {"player 2, ship 3", 2, 0, 1, 3, true, 57, 0x101, 0x060ED7FC, 0x0333, 1},
        {"player 1 without a figure", 1, 0x10, 2, 1, false, 0, 0, 0x44444444, 0x4444, 0x4444},
        {"player 2 without a figure", 2, 0x20, 2, 1, false, 0, 0, 0x44444444, 0x4444, 0x4444},
        {"neither player", 3, 0, 2, 1, false, 0, 0, 0x44444444, 0x4444, 0x4444},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        put_bytes(kObj, {1, 0, 0, 0});
        // Set-up clears this field once it has used it, so the player has to be written again for
        // each case.
        put16(kObj + 112, c.player);
        put16(kShipWord, c.ship_word);
        put_bytes(kShip1, {c.ship1, c.ship2});
        // The 0x4444 stamps prove that the cases without a load leave patterns, colour and player
        // index unwritten, instead of setting them to zero.
        put32(kObj + 108, 0x44444444);
        put16(kObj + 24, 0x4444);
        put16(kObj + 124, 0x4444);
        step();
        std::vector<u32> expected{kLink, kPlace, kProject, kScript};
        if (c.loads) {
            // The load belongs between the link and the placing; the other four calls happen with
            // or without a figure.
            expected.insert(expected.begin() + 1, kLoad);
            EXPECT_EQ(calls_to(kLoad)[0].r5, c.set);
            EXPECT_EQ(calls_to(kLoad)[0].r6, c.entry);
        }
        EXPECT_EQ(addresses(), expected);
        EXPECT_EQ(log()[0].r5, 8u);
        EXPECT_EQ(calls_to(kPlace)[0].r5, 0x06042708u);
        EXPECT_EQ(calls_to(kScript)[0].r5, 0x060E95CCu);
        EXPECT_EQ(get32(kObj + 108), c.patterns);
        EXPECT_EQ(get16(kObj + 24), c.colour);
        EXPECT_EQ(get16(kObj + 124), c.index);
        EXPECT_EQ(get32(kObj + 76), 0xFFB80000u);
        EXPECT_EQ(get32(kObj + 80), 0x00120000u);
        EXPECT_EQ(get16(kObj + 112), 0u);
        EXPECT_EQ(get16(kObj + 114), 2u);
        EXPECT_EQ(get8(kObj + 2), 1u);
        EXPECT_EQ(get8(kObj), 1u);
    }
}

TEST_F(FigureTest, without_its_linked_entry_it_frees_itself_and_draws_nothing) {
    // A link result of -1 means there is no entry. The routine must then give up its slot at once,
    // before placing, projecting or queueing.
    returns(kLink, 0xFFFFFFFF);
    step();
    EXPECT_EQ(get8(kObj), 0u);
    EXPECT_EQ(addresses(), (std::vector<u32>{kLink}));
}

TEST_F(FigureTest, the_fire_cue_picks_the_entry_list_by_player_and_ship) {
    // The offset is in bytes into the list table. Ship 3 uses 72 for both players, while ship 2
    // uses 96 for player index 1 but 0 for index 0, so neither the ship nor the player alone
    // decides it.
    struct Case {
        u16 index;
        u8 ship;
        u32 offset;
    } const cases[] = {{0, 1, 0}, {0, 2, 0}, {0, 3, 72}, {1, 1, 0}, {1, 2, 96}, {1, 3, 72}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "player index " << c.index << " ship " << int(c.ship));
        log().clear();
        put_bytes(kObj, {1, 0, 1, 0});
        put16(kObj + 124, c.index);
        put_bytes(kShip1, {c.ship, c.ship});
        // Each player has a fire bit of its own: 0x1 for index 0 and 0x2 for index 1.
        put32(kFlags, c.index != 0 ? 0x2 : 0x1);
        step();
        const auto spawns = calls_to(kSpawn);
        ASSERT_EQ(spawns.size(), 1u);
        EXPECT_EQ(spawns[0].r5, kFrameLists + c.offset);
        EXPECT_EQ(get32(spawns[0].r5), 0x5C000000u + c.offset / 4);
        EXPECT_EQ(spawns[0].r7, 320u);
        EXPECT_EQ(spawns[0].extra, 64u);
        // Firing also moves the figure from phase 1 to phase 2.
        EXPECT_EQ(get8(kObj + 2), 2u);
    }
}

// With index 0 and only bit 0x2 set, the figure stays in phase 1 and is still queued for drawing
// once.
TEST_F(FigureTest, the_other_players_fire_bit_does_not_fire) {
    put_bytes(kObj, {1, 0, 1, 0});
    put16(kObj + 124, 0);
    put32(kFlags, 0x2);
    step();
    EXPECT_TRUE(calls_to(kSpawn).empty());
    EXPECT_EQ(get8(kObj + 2), 1u);
    EXPECT_EQ(calls_to(kQueue).size(), 1u);
}

TEST_F(FigureTest, settling_sinks_until_strictly_past_40) {
    // The sink is 0x1999 a frame, about 0.1, and 40.0 is 0x00280000. Landing exactly on 40.0
    // leaves the settle count at 2; one unit further, 0x00280001, lowers it to 1.
    struct Case {
        u32 y, y_after;
        u16 settle_after;
    } const cases[] = {{0x00280000 - 0x1999, 0x00280000, 2}, {0x00280000 - 0x1998, 0x00280001, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        put_bytes(kObj, {1, 0, 3, 0});
        put16(kObj + 114, 2);
        put32(kObj + 0xA0, kEntry);
        put32(kEntry + 52, 1);
        put32(kObj + 56, c.y);
        put32(kFlags, 0);
        step();
        EXPECT_EQ(get32(kObj + 56), c.y_after);
        EXPECT_EQ(get16(kObj + 114), c.settle_after);
    }
}

TEST_F(FigureTest, motion_holds_releases_flies_kicks_and_drops) {
    // Flag 0x100 releases index 0 and 0x200 index 1. Among the cues, 0x400 and 0x800 are their
    // kicks, and 0x200 is index 1's drop. A kick clears its own bit and leaves the player's drop
    // bit set: 0x400 becomes 0x100, and 0xA01 becomes 0x201. The last case gives index 0 the other
    // player's drop bit, so it falls back to the movement script.
    struct Case {
        const char* name;
        u16 index, settle;
        u32 flags, cues;
        u32 x, vx, vy, cues_after;
        std::vector<u32> calls; // after the phase's own
    } const cases[] = {
        {"held: home minus the jitter",
         0,
         0,
         0,
         0,
         0x00100000 - 0x00030000,
         5,
         0xFFFD0000,
         0,
         {kUpload, kQueue}},
        {"first released frame: home", 0, 2, 0x100, 0, 0x00100000, 5, 0xFFFD0000, 0, {kUpload, kQueue}},
        {"fly off below the limit",
         0,
         0,
         0x100,
         0x1000,
         7,
         5 + 0x147,
         0xFFFD0000 - 0xCCC,
         0x1000,
         {kMove, kUpload, kQueue}},
        {"drop", 1, 0, 0x200, 0x200, 7, 5, 0xFFFD0000 + 0x1851, 0x200, {kMove, kUpload, kQueue}},
        {"kick with drop is a kick",
         1,
         0,
         0x200,
         0xA00 | 0x1,
         7,
         0,
         0xFFFC0000,
         0x201,
         {kMove, kUpload, kQueue}},
        {"player 1 kick", 0, 0, 0x100, 0x400, 7, 0, 0xFFFC0000, 0x100, {kMove, kUpload, kQueue}},
        {"no bit: the movement script",
         0,
         0,
         0x100,
         0x200,
         7,
         5,
         0xFFFD0000,
         0x200,
         {kMovement, kMove, kUpload, kQueue}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        put_bytes(kObj, {1, 0, 1, 0});
        put16(kObj + 124, c.index);
        put16(kObj + 114, c.settle);
        put32(kObj + 76, 0x00100000);
        put32(kObj + 52, 7);
        put32(kObj + 64, 5);
        put32(kObj + 68, 0xFFFD0000);
        put16(kObj + 0x8C, 9);
        // Picks the jitter 0x00030000, which the held case subtracts from the home x of
        // 0x00100000.
        put32(kJitterIndex, 2);
        put32(kFlags, c.flags);
        put32(kCues, c.cues);
        step();
        EXPECT_EQ(get32(kObj + 52), c.x);
        EXPECT_EQ(get32(kObj + 64), c.vx);
        EXPECT_EQ(get32(kObj + 68), c.vy);
        EXPECT_EQ(get32(kCues), c.cues_after);
        EXPECT_EQ(addresses(), c.calls);
        // The first released frame only returns the figure home and clears the settle count.
        // Without that clearing, the motion cases, which need a count of 0, would not be reached
        // on the next frame.
        if (c.settle != 0 && (c.flags & 0x300) != 0) {
            EXPECT_EQ(get16(kObj + 114), 0u);
        }
        // A zero x velocity marks the two kick cases, since the others start from 5. Only a kick
        // resets this field to 1.
        EXPECT_EQ(get16(kObj + 0x8C), c.vx == 0 ? 1u : 9u);
    }
}

TEST_F(FigureTest, fly_off_stops_climbing_at_minus_4) {
    put_bytes(kObj, {1, 0, 1, 0});
    put32(kFlags, 0x100);
    put32(kCues, 0x1000);
    // The limit is tested before the subtraction. At exactly -4.0 the velocity stays, but at
    // 0xFFFC0001 it still loses 0xCCC and ends at 0xFFFBF335, slightly past the limit.
    for (u32 vy : {0xFFFC0000u, 0xFFFC0001u}) {
        SCOPED_TRACE(vy);
        put32(kObj + 68, vy);
        step();
        EXPECT_EQ(get32(kObj + 68), vy == 0xFFFC0000u ? vy : vy - 0xCCC);
    }
}

TEST_F(FigureTest, phase_3_steps_its_animation_only_on_the_step_bit) {
    // Bit 0x400 lets the animation step. Its end, a result of -1, counts only when 0x800 is set as
    // well: then the pattern becomes 9 and 0x400 is cleared, taking 0xC00 to 0x800. With 0x400
    // alone the same result changes nothing.
    struct Case {
        u32 flags, result;
        u16 pattern;
        u32 flags_after;
        size_t steps;
    } const cases[] = {
        {0x000, 0xFFFFFFFF, 5, 0x000, 0},
        {0x400, 0xFFFFFFFF, 5, 0x400, 1},
        {0xC00, 0, 5, 0xC00, 1},
        {0xC00, 0xFFFFFFFF, 9, 0x800, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        log().clear();
        put_bytes(kObj, {1, 0, 3, 0});
        put16(kObj + 114, 0);
        put16(kObj + 20, 5);
        put32(kFlags, c.flags);
        returns(kAnimate, c.result);
        step();
        EXPECT_EQ(get16(kObj + 20), c.pattern);
        EXPECT_EQ(get32(kFlags), c.flags_after);
        EXPECT_EQ(calls_to(kAnimate).size(), c.steps);
    }
}

TEST_F(FigureTest, phases_past_5_do_nothing) {
    put_bytes(kObj, {1, 0, 6, 0});
    step();
    EXPECT_TRUE(log().empty());
}

} // namespace
} // namespace stg_e_test
