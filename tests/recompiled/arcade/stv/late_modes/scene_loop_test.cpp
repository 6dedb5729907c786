// Mode 4's handler: its frame and loop, the set-up and ship passes, and the
// ending by a cut or a fade up to the hand-over to play.
#include "tests/recompiled/arcade/stv/late_modes/mode4_fixture.h"

namespace stv_test::mode4 {
namespace {

using namespace p_stv;

constexpr u32 kSubMode = 0x0608DA81, kShipWord = 0x060BD9A2, kFlagsWord = 0x060BD9A0;
constexpr u32 kFrameCount = 0x060D08A4, kControl = 0x060D08B0, kExitTimer = 0x060D08D0;
constexpr u32 kEntry0 = 0x060D08BC, kEntry1 = 0x060D08C0, kShip1 = 0x060D08B8, kShip2 = 0x060D08B4;
constexpr u32 kLanguage = 0x0608DBC0;

// Another mode: the frame is filled from the game image and taken down, and
// nothing runs. Sub-states past 4: every pass is only the frame end.
TEST_F(Mode4Test, LoopWithoutAStep) {
    put32(0x060694DC, 0x00110022);
    put32(0x060694E0, 0x00330044);
    for (u32 n = 0; n < 10; n++)
        put32(0x060694E4 + 4 * n, 0x100 + n);
    for (u32 n = 0; n < 11; n++)
        put32(0x0606950C + 4 * n, 0x200 + n);
    put8(kModeByte, 10);
    run_passes(1);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(ticks(), 0);
    EXPECT_EQ(get32(kFrame + 96), 0x00110022u);
    EXPECT_EQ(get32(kFrame + 92), 0x00330044u);
    for (u32 n = 0; n < 10; n++)
        EXPECT_EQ(get32(kFrame + 52 + 4 * n), 0x100 + n);
    for (u32 n = 0; n < 11; n++)
        EXPECT_EQ(get32(kFrame + 8 + 4 * n), 0x200 + n);
    EXPECT_EQ(get32(kStack - 32), kReturn); // PR saved last, under r8

    for (u32 sub_state : {5u, 255u}) {
        SCOPED_TRACE(sub_state);
        SetUp();
        put8(kSubMode, sub_state);
        run_passes(3);
        EXPECT_EQ(order(), (std::vector<u32>{0x0605D9CA, kPeripheralRead, 0x0605D9CA, kPeripheralRead,
                                             0x0605D9CA, kPeripheralRead}));
        const Call read = calls_to(kPeripheralRead)[0];
        EXPECT_EQ(read.r4, 0x0608DB2Cu);
        EXPECT_EQ(read.r5, 0x0608DB30u);
        // The loop's branch back and the two calls, each pass.
        EXPECT_EQ(ticks(), 9);
        EXPECT_EQ(get8(kSubMode), sub_state);
    }
}

// A scene from its set-up to play, ended by its objects' end request in its
// fifth pass: set-up, ships, three run steps, the fade's start, and 62
// passes of the final wait.
TEST_F(Mode4Test, WholeSceneToPlay) {
    put16(kShipWord, 0x0020);
    g_spawned = {0x060A0000};
    g_between = [] {
        if (g_pass == 4) put32(kControl, 0x8000);
    };
    run_passes(10000);
    EXPECT_EQ(get8(kModeByte), 6u);
    EXPECT_EQ(get8(kSubMode), 0u);
    EXPECT_EQ(get32(kExitTimer), 62u);
    EXPECT_EQ(calls_to(kPeripheralRead).size(), 2u + 2u + 1u + 1u + 62u);
    EXPECT_EQ(get32(kControl), 0xC000u);
    EXPECT_EQ(get32(kShip1), 0x060A0000u);
    EXPECT_EQ(get32(kShip2), 0u);
    // Two run steps and the 62 final frames ran the scene frame.
    EXPECT_EQ(get32(kFrameCount), 2u + 62u);
    EXPECT_EQ(calls_to(kObjects).size(), 64u);
    EXPECT_EQ(calls_to(0x0605D514).size(), 1u); // the fade, not the cut
    EXPECT_TRUE(calls_to(0x06005C50).empty());
}

TEST_F(Mode4Test, SetUpPass) {
    for (u32 language : {0u, 1u}) {
        SCOPED_TRACE(language);
        SetUp();
        put32(kLanguage, language);
        put32(0x06069638, 0x11112222);
        put32(0x0606963C, 0x33334444);
        put32(kEntries + 24, 0x00050000);
        put32(kEntries + 28, 0x00060000);
        for (u32 at :
             {kFrameCount, kControl, kShip1, kShip2, 0x060D08A8u, 0x060D08ACu, 0x060D08CCu, 0x060D08D8u})
            put32(at, 0x5A5A5A5A);
        run_sub_state(0);
        std::vector<u32> expected = {
            0x060407E4, 0x0604BF34, 0x060592D4, 0x06059D18, 0x060599FA, 0x0600D78A, 0x06005C88, 0x0605840C,
            0x060585FA, 0x0605831A, 0x06058608, 0x060155F4, 0x0602212A, 0x0605C164, 0x0605B3AC, 0x0605349C,
            0x060110EC, 0x06058600, 0x0605D9CA, 0x06012EDC, 0x0605D8BC, 0x0605B17C, 0x0605B17C, 0x0605B17C,
            0x0605B17C, 0x0605B17C, 0x0605B17C, 0x0605B17C, 0x0605B17C, 0x0605B17C, 0x0600DA48, 0x06011266,
            0x0601147C, kOpen,      0x0601F334, kOpen,      kOpen,      kOpen};
        if (language != 0) {
            expected.insert(expected.end(), {0x060384DA, 0x060384DA});
        } else {
            expected.push_back(0x0603643C);
        }
        expected.insert(expected.end(), {0x0605C2A4, 0x0605AF4C, 0x0605ADF4, 0x060135F4, 0x06005CD8,
                                         0x0601E0E0, kMultiply, kToInteger, 0x0605D9CA, 0x0600DB6A,
                                         0x060110CE, 0x0604B5CA, 0x06012F08, 0x0605D9CA, kPeripheralRead});
        EXPECT_EQ(order(), expected);

        EXPECT_EQ(calls_to(0x0601147C)[0].r4, language ? 0x80u : 43u);
        if (language != 0) {
            const auto palettes = calls_to(0x060384DA);
            EXPECT_EQ(std::make_pair(palettes[0].r4, palettes[0].r5), std::make_pair(0x6E0u, 0u));
            EXPECT_EQ(std::make_pair(palettes[1].r4, palettes[1].r5), std::make_pair(0x630u, 3u));
        } else {
            EXPECT_EQ(calls_to(0x0603643C)[0].r4, 42u);
            EXPECT_EQ(calls_to(0x0603643C)[0].r5, 0u);
        }
        // The erase window from the screen size just stored: (351, 223) in
        // 16 bits, the lower corner as the one pushed long.
        const Call erase = calls_to(0x0605831A)[0];
        EXPECT_EQ(erase.r7 & 0xFFFF, 351u);
        EXPECT_EQ(erase.stack0 & 0xFFFF, 223u);
        EXPECT_EQ(get32(0x0608DA88), 352u);
        EXPECT_EQ(get32(0x0608DA8C), 224u);
        std::vector<std::pair<u32, u32>> priorities;
        for (const Call& c : calls_to(0x0605B17C))
            priorities.push_back({c.r4, c.r5});
        EXPECT_EQ(priorities,
                  (std::vector<std::pair<u32, u32>>{
                      {0x900, 5}, {0x400, 2}, {0x200, 3}, {1, 2}, {2, 0}, {4, 3}, {32, 7}, {8, 4}, {16, 0}}));
        const auto opens = calls_to(kOpen);
        EXPECT_EQ(opens[0].r7, 3u);
        EXPECT_EQ(opens[1].r4, 0x06069318u);
        EXPECT_EQ(opens[1].r5, 0x0606A2D8u);
        EXPECT_EQ(calls_to(0x06005CD8)[0].r4, 0x06021B44u);
        EXPECT_EQ(calls_to(0x06005CD8)[0].r6, 7u);

        // The entries' fields, entry 0's place kept for the shake.
        EXPECT_EQ(get32(kEntry0), kEntries);
        EXPECT_EQ(get32(kEntry1), kEntries + 0x140);
        EXPECT_EQ(get32(0x060D08C4), 0x00050000u);
        EXPECT_EQ(get32(0x060D08C8), 0x00060000u);
        EXPECT_EQ(get32(kEntries + 32), 0xFFF00000u);
        EXPECT_EQ(get32(kEntries + 0xE4), 0x06069860u);
        EXPECT_EQ(get32(kEntries + 0x140 + 0xE4), 0x060699F4u);
        EXPECT_EQ(get32(kEntries + 0x280 + 32), 0xFF000000u);
        EXPECT_EQ(get32(kEntries + 0x280 + 0xE4), 0u);

        // Camera, view scale (its z through the double routines), the
        // driver's parameters and the scene state.
        EXPECT_EQ(get32(0x0608DB60), 0x01000000u);
        EXPECT_EQ(get32(0x0608DB6C), 0x01000000u);
        EXPECT_EQ(get32(0x0608DB4C), 0x8000u);
        EXPECT_EQ(get32(0x0608DB54), 0x10000u);
        EXPECT_EQ(get32(0x060CA204), 0x11112222u);
        EXPECT_EQ(get32(0x060CA208), 0x33334444u);
        EXPECT_EQ(get16(0x060D0AC4), 1u);
        EXPECT_EQ(get8(0x060BD9BC), 0xFFu);
        EXPECT_EQ(get32(0x0608DB9C), 16u);
        for (u32 at :
             {kFrameCount, kControl, kShip1, kShip2, 0x060D08A8u, 0x060D08ACu, 0x060D08CCu, 0x060D08D8u})
            EXPECT_EQ(get32(at), 0u) << std::hex << at;
        EXPECT_EQ(get32(0x060D08D4), u32(-3));
        EXPECT_EQ(get32(0x060D08DC), 1u);
        EXPECT_EQ(get8(kSubMode), 1u);
    }
}

// An open that gives 0 leaves that entry's variables and fields as an
// earlier scene left them.
TEST_F(Mode4Test, SetUpKeepsEntriesAnOpenDidNotGive) {
    g_open[0] = 0;
    g_open[1] = 0;
    put32(kEntry0, 0x11111111);
    put32(kEntry1, 0x22222222);
    put32(0x060D08C4, 0x33333333);
    run_sub_state(0);
    EXPECT_EQ(get32(kEntry0), 0x11111111u);
    EXPECT_EQ(get32(kEntry1), 0x22222222u);
    EXPECT_EQ(get32(0x060D08C4), 0x33333333u);
    EXPECT_EQ(get32(kEntries + 32), 0u);
    EXPECT_EQ(get32(kEntries + 0x280 + 32), 0xFF000000u);
}

TEST_F(Mode4Test, ShipPass) {
    struct Case {
        const char* name;
        u16 ships;
        std::vector<u32> spawned;
        u32 ship1, ship2;
        size_t spawns;
    };
    const Case cases[] = {
        {"both players", 0x0000, {0x060A0000, 0x060A00C0}, 0x060A0000, 0x060A00C0, 2},
        {"player 2 only", 0x0010, {0x060A0000}, 0, 0x060A0000, 1},
        {"player 1 only", 0x3020, {0x060A0000}, 0x060A0000, 0, 1},
        {"nobody", 0x0030, {}, 0, 0, 0},
        {"slots full", 0x0000, {0, 0}, 0, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        put16(kShipWord, c.ships);
        g_spawned = c.spawned;
        run_sub_state(1);
        EXPECT_EQ(get32(kShip1), c.ship1);
        EXPECT_EQ(get32(kShip2), c.ship2);
        const auto spawns = calls_to(kSpawnShip);
        ASSERT_EQ(spawns.size(), c.spawns);
        for (const Call& s : spawns) {
            EXPECT_EQ(s.r4, 0x0604D8EEu);
            EXPECT_EQ(s.r5, 320u);
            EXPECT_EQ(s.r6, 64u);
        }
        struct Field {
            u32 ship, x, number;
        };
        for (const Field& f : {Field{c.ship1, 0xFFB80000, 1}, Field{c.ship2, 0x00480000, 2}}) {
            if (f.ship == 0) continue;
            EXPECT_EQ(get32(f.ship + 52), f.x);
            EXPECT_EQ(get32(f.ship + 56), 0x00120000u);
            EXPECT_EQ(get32(f.ship + 60), 0x00080000u);
            EXPECT_EQ(get16(f.ship + 112), f.number);
        }
        EXPECT_EQ(get8(kSubMode), 2u);
        const std::vector<u32> all = order();
        const std::vector<u32> tail(all.end() - 4, all.end());
        EXPECT_EQ(tail, (std::vector<u32>{0x06011A38, 0x06011B44, 0x0605D9CA, kPeripheralRead}));
        EXPECT_EQ(calls_to(0x06011A38)[0].r4, 0x805Cu);
        EXPECT_EQ(calls_to(0x06011B44)[0].r4, 0x803Au);
    }
}

// Sub-state 3: a cut after input, a fade after the end request; the flags
// word's bit 11 follows the way out whatever it held.
TEST_F(Mode4Test, EndingStart) {
    struct Case {
        u32 exit_timer;
        u16 flags_before, flags_after;
        std::vector<u32> calls;
    };
    const std::vector<u32> cut = {0x0604A348, 0x0604C234, 0x06005C50,
                                  0x060407E4, 0x0605D9CA, kPeripheralRead};
    const std::vector<u32> fade = {0x0604A348, 0x0604C234, 0x0605D668,
                                   0x0605D514, 0x0605D9CA, kPeripheralRead};
    const Case cases[] = {
        {45, 0x0001, 0x0801, cut},
        {45, 0x0801, 0x0801, cut},
        {0, 0x0801, 0x0001, fade},
        {0, 0x0000, 0x0000, fade},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exit_timer);
        SetUp();
        put32(kExitTimer, c.exit_timer);
        put16(kFlagsWord, c.flags_before);
        run_sub_state(3);
        EXPECT_EQ(order(), c.calls);
        EXPECT_EQ(get16(kFlagsWord), c.flags_after);
        EXPECT_EQ(get8(kSubMode), 4u);
        EXPECT_EQ(calls_to(0x0604A348)[0].r4, 0x13Fu);
        EXPECT_EQ(calls_to(0x0604C234)[0].r4, 20u);
        if (c.exit_timer != 0) {
            EXPECT_EQ(calls_to(0x060407E4)[0].r4, 63u);
        } else {
            const Call offset = calls_to(0x0605D668)[0];
            EXPECT_EQ(std::vector<u32>({offset.r4, offset.r5, offset.r6, offset.r7, offset.stack0}),
                      std::vector<u32>({0, 0x10D, 0, 0, 0}));
            const Call f = calls_to(0x0605D514)[0];
            EXPECT_EQ(std::vector<u32>({f.r4, f.r5, f.r6, f.r7, f.stack0}),
                      std::vector<u32>({0, 1, 60, 0x06070F70, 0x06070F76}));
        }
    }
}

// Sub-state 4 counts the exit timer and hands over once the count before
// the increase is past 60: 17 frames after a cut, 62 after a fade, each
// with a scene frame and no clock; the timer ends at 62 either way.
TEST_F(Mode4Test, FinalWaitHandsOverToPlay) {
    for (const auto& [start, frames] : {std::pair{45u, 17u}, std::pair{0u, 62u}, std::pair{61u, 1u}}) {
        SCOPED_TRACE(start);
        SetUp();
        put8(kSubMode, 4);
        put32(kExitTimer, start);
        put32(kControl, 0x2); // the clock is on, but not in sub-state 4
        put32(0x060D08D4, 5);
        run_passes(10000);
        EXPECT_EQ(calls_to(kPeripheralRead).size(), frames);
        EXPECT_EQ(calls_to(kObjects).size(), frames);
        EXPECT_EQ(get32(kFrameCount), frames);
        EXPECT_EQ(get32(kExitTimer), 62u);
        EXPECT_EQ(get8(kModeByte), 6u);
        EXPECT_EQ(get8(kSubMode), 0u);
        EXPECT_EQ(get32(0x060D08D4), 5u);
        EXPECT_TRUE(calls_to(0x06036AA4).empty());
    }
}

} // namespace
} // namespace stv_test::mode4
