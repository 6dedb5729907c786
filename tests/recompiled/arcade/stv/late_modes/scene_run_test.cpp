// Mode 4's run step: the stop switch and the players' input, the end
// request, the scene frame with its shake, and the clock in both layouts.
#include "tests/recompiled/arcade/stv/late_modes/mode4_fixture.h"

namespace stv_test::mode4 {
namespace {

using namespace p_stv;

constexpr u32 kSubMode = 0x0608DA81, kShipWord = 0x060BD9A2;
constexpr u32 kFrameCount = 0x060D08A4, kShakeIndex = 0x060D08A8, kEvents = 0x060D08AC, kControl = 0x060D08B0;
constexpr u32 kEntry0 = 0x060D08BC, kEntry1 = 0x060D08C0, kEntry0X = 0x060D08C4, kShakeTimer = 0x060D08CC;
constexpr u32 kExitTimer = 0x060D08D0, kSeconds = 0x060D08D4, kFrames = 0x060D08D8, kRunFlag = 0x060D08DC;
constexpr u32 kPauseSetting = 0x0608DBF4, kSystemPressed = 0x0606ED43;
constexpr u32 kPressed1 = 0x0606ED35, kPressed2 = 0x0606ED3A;
constexpr u32 kStatusBuffer = 0x06070C18, kCounterFlag = 0x060C1B88, kJoin = 0x06012E2A;
constexpr u32 kLanguage = 0x0608DBC0, kFractionTable = 0x06068A28;

// Each case runs one pass of sub-state 2 from a chosen mix of switch, buttons and control bits,
// then checks the flags left behind, the services asked and whether the scene frame ran.
TEST_F(Mode4Test, RunStepInput) {
    struct Case {
        const char* name;
        // A run flag of 1 means running and 0 stopped. Bit 7 of the system byte flips it, but only
        // while the pause setting is nonzero.
        u32 run_flag, pause, system;
        u8 press1, press2;
        u16 ships;
        // Bit 0 lets the buttons count and bit 15 is the end request.
        u32 control;
        u32 grant1, grant2;
        // After the pass:
        u32 run_flag_after, sub_mode, exit_timer;
        // In the ship word, bits 4 and 5 mark players 1 and 2 as out. A join sets bit 0 or 1 and
        // leaves the out bit standing, so 0x0030 becomes 0x0031 when player 1 joins.
        u16 ships_after;
        std::vector<u32> joined;
        size_t asked; // start-service calls
        bool scene;
    };
    // While running, a press by a player who is in leads to sub-mode 3 with exit timer 45; an end
    // request alone gives timer 0. A player who is out can only ask to join with start. Player 1
    // is asked first: a grant ends the pass without asking player 2, while a refusal moves on to
    // player 2, and if nobody gets in or skips the scene runs on. While stopped, button 1 of
    // either player runs one scene frame and leaves the run flag at 0.
    const Case cases[] = {
        {"nothing pressed", 1, 1, 0, 0, 0, 0x0000, 0x1, 0, 0, 1, 2, 7, 0x0000, {}, 0, true},
        {"stop switch off in the settings",
         1,
         0,
         0x80,
         0,
         0,
         0x0000,
         0x1,
         0,
         0,
         1,
         2,
         7,
         0x0000,
         {},
         0,
         true},
        {"the press that stops stands still",
         1,
         1,
         0x80,
         0x02,
         0,
         0x0000,
         0x1,
         0,
         0,
         0,
         2,
         7,
         0x0000,
         {},
         0,
         false},
        {"the press that restarts runs the tests",
         0,
         1,
         0x80,
         0x02,
         0,
         0x0000,
         0x1,
         0,
         0,
         1,
         3,
         45,
         0x0000,
         {},
         0,
         false},
        {"stopped: an end request waits",
         0,
         1,
         0,
         0,
         0x02,
         0x0000,
         0x8001,
         0,
         0,
         0,
         2,
         7,
         0x0000,
         {},
         0,
         false},
        {"stopped: button 1 steps one frame, no skip",
         0,
         1,
         0,
         0x01,
         0,
         0x0000,
         0x1,
         0,
         0,
         0,
         2,
         7,
         0x0000,
         {},
         0,
         true},
        {"stopped: player 2's button 1 steps too",
         0,
         1,
         0,
         0,
         0x01,
         0x0000,
         0x1,
         0,
         0,
         0,
         2,
         7,
         0x0000,
         {},
         0,
         true},
        {"player 1 skips with button 2", 1, 1, 0, 0x02, 0, 0x0000, 0x1, 0, 0, 1, 3, 45, 0x0000, {}, 0, false},
        {"player 1 skips with start", 1, 1, 0, 0x08, 0, 0x0000, 0x1, 0, 0, 1, 3, 45, 0x0000, {}, 0, false},
        {"input not taken yet", 1, 1, 0, 0x0F, 0x0F, 0x0000, 0x0, 0, 0, 1, 2, 7, 0x0000, {}, 0, true},
        {"player 1 out: buttons do nothing",
         1,
         1,
         0,
         0x07,
         0,
         0x0010,
         0x1,
         1,
         0,
         1,
         2,
         7,
         0x0010,
         {},
         0,
         true},
        {"player 1 joins", 1, 1, 0, 0x08, 0x08, 0x0030, 0x1, 1, 1, 1, 3, 45, 0x0031, {0}, 1, false},
        {"player 1 refused, player 2 skips",
         1,
         1,
         0,
         0x08,
         0x01,
         0x0010,
         0x1,
         0,
         1,
         1,
         3,
         45,
         0x0010,
         {},
         1,
         false},
        {"player 2 joins", 1, 1, 0, 0, 0x08, 0x0020, 0x1, 0, 1, 1, 3, 45, 0x0022, {1}, 1, false},
        {"both refused", 1, 1, 0, 0x08, 0x08, 0x0030, 0x1, 0, 0, 1, 2, 7, 0x0030, {}, 2, true},
        {"a skip wins over an end request",
         1,
         1,
         0,
         0x04,
         0,
         0x0000,
         0x8001,
         0,
         0,
         1,
         3,
         45,
         0x0000,
         {},
         0,
         false},
        {"end request", 1, 1, 0, 0, 0, 0x0000, 0x8001, 0, 0, 1, 3, 0, 0x0000, {}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases share the globals and emulated memory, so each must start from a fresh set-up.
        SetUp();
        put32(kRunFlag, c.run_flag);
        put32(kPauseSetting, c.pause);
        put8(kSystemPressed, c.system);
        put8(kPressed1, c.press1);
        put8(kPressed2, c.press2);
        put16(kShipWord, c.ships);
        put32(kControl, c.control);
        // 7 is neither 45 nor 0, so a timer that still reads 7 was not written.
        put32(kExitTimer, 7);
        // Both players' status bytes start at 1, so the clearing checked further down is visible.
        // The player number in r4 of the request is also the byte's offset.
        put16(kStatusBuffer, 0x0101);
        g_granted[0] = c.grant1;
        g_granted[1] = c.grant2;
        run_sub_state(2);
        EXPECT_EQ(get32(kRunFlag), c.run_flag_after);
        EXPECT_EQ(get8(kSubMode), c.sub_mode);
        EXPECT_EQ(get32(kExitTimer), c.exit_timer);
        EXPECT_EQ(get16(kShipWord), c.ships_after);
        std::vector<u32> joined;
        for (const Call& j : calls_to(kJoin))
            joined.push_back(j.r4);
        EXPECT_EQ(joined, c.joined);
        // The flag goes up only when a join went through, so a refused request must leave it at 0.
        EXPECT_EQ(get8(kCounterFlag), c.joined.empty() ? 0u : 1u);
        const auto asked = calls_to(kGrantService);
        // A request is paired with one status call, so both counts must match. The assert ends the
        // test before the per-call checks could run on a wrong list.
        ASSERT_EQ(asked.size(), c.asked);
        ASSERT_EQ(calls_to(kStatusService).size(), c.asked);
        for (const Call& s : calls_to(kStatusService))
            EXPECT_EQ(s.r4, kStatusBuffer);
        // The asking player's status byte is cleared first.
        for (size_t k = 0; k < asked.size(); k++)
            EXPECT_EQ(get8(kStatusBuffer + asked[k].r4), 0u);
        EXPECT_EQ(scene_frame_ran(), c.scene);
        // The frame count moves only with the scene frame, so it stands still while stopped and on
        // the pass that leaves the scene.
        EXPECT_EQ(get32(kFrameCount), c.scene ? 1u : 0u);
        // Bit 14 belongs to the end request alone. A skip also reaches sub-mode 3, but with timer
        // 45, and must leave the bit clear even if bit 15 was set.
        EXPECT_EQ((get32(kControl) & 0x4000) != 0, c.sub_mode == 3 && c.exit_timer == 0);
        // The peripherals are read once per pass whatever the outcome; otherwise a stopped game
        // could not see the press that restarts it.
        EXPECT_EQ(calls_to(kPeripheralRead).size(), 1u);
    }
}

TEST_F(Mode4Test, SceneFrameAndShake) {
    struct Case {
        const char* name;
        u32 control, timer, frame_count, random;
        // After the pass:
        u32 timer_after;
        bool step;
    };
    // Control bit 4 turns the shake on. A positive timer counts down; at zero or below the shake
    // steps and the timer is reloaded. The normal reload is 31 - frame / 10, so frame 215 gives 31
    // - 21 = 10 and frame 400 gives -9. With bit 7 set it is frame / 60 - 10, so frame 600 gives 0
    // and frame 725 gives 12 - 10 = 2. A negative reload makes the shake step again on the next
    // frame.
    const Case cases[] = {
        {"shake off", 0x00, 0, 0, 5, 0, false},
        {"first frame shakes at once", 0x10, 0, 0, 5, 31, true},
        {"waiting", 0x10, 3, 0, 5, 2, false},
        {"reload falls with the frame count", 0x10, 0, 215, 0xFFFFFFF3, 10, true},
        {"reload at 0 from frame 310", 0x10, 0, 310, 2, 0, true},
        {"past 310 the reload goes negative", 0x10, 0, 400, 2, u32(-9), true},
        {"late timing: negative until 660", 0x90, u32(-4), 600, 7, 0, true},
        {"late timing after 660", 0x90, 0, 725, 1, 2, true},
        {"late timing, frame 0", 0x90, 0, 0, 1, u32(-10), true},
    };
    const u32 entry0 = kEntries, entry1 = kEntries + 0x140;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        put32(kRunFlag, 1);
        put32(kControl, c.control);
        put32(kShakeTimer, c.timer);
        put32(kFrameCount, c.frame_count);
        // 9 lies outside the eight table entries, so an index that was not rewritten cannot pass
        // for a drawn one.
        put32(kShakeIndex, 9);
        g_random = c.random;
        put32(kEntry0, entry0);
        put32(kEntry1, entry1);
        put32(kEntry0X, 0x00100000);
        // Different marks in the two entries show that a frame without a step writes neither x.
        put32(entry0 + 24, 0x7777);
        put32(entry1 + 24, 0x8888);
        // Offsets of 1.0 to 8.0. Random 5 picks 0x00060000, which added to the base of 0x00100000
        // puts both entries at 0x00160000.
        for (u32 k = 0; k < 8; k++)
            put32(0x060694BC + 4 * k, 0x00010000 * (k + 1));
        run_sub_state(2);
        EXPECT_EQ(get32(kShakeTimer), c.timer_after);
        EXPECT_EQ(get32(kFrameCount), c.frame_count + 1);
        // Only the low three bits of the random number are used, so 0xFFFFFFF3 selects entry 3.
        const u32 i = c.random & 7;
        EXPECT_EQ(get32(kShakeIndex), c.step ? i : 9u);
        EXPECT_EQ(get32(entry0 + 24), c.step ? 0x00100000 + 0x00010000 * (i + 1) : 0x7777u);
        EXPECT_EQ(get32(entry1 + 24), c.step ? get32(entry0 + 24) : 0x8888u);
        if (c.step) {
            const Call d = calls_to(kDivide)[0];
            EXPECT_EQ(d.r4, 0u); // nothing in r4; the divide takes r1 / r0
        }
        // The whole call sequence is compared, so an extra, missing or swapped call fails. The
        // random draw and the divide come between the display list set-up and the objects, and
        // only on a step, which means the objects already see the shifted x.
        std::vector<u32> expected = {0x0600DB78, 0x060588AC, 0x06058AF4, 0x06058AB8};
        if (c.step) expected.insert(expected.end(), {kRandom, kDivide});
        expected.insert(expected.end(), {kObjects, 0x06010460, 0x06058954, 0x0605D9CA, kPeripheralRead});
        EXPECT_EQ(order(), expected);
    }
}

// The clipping corner and the local origin from the screen size, as words
// at the address handed in r5; the display list emptied first.
TEST_F(Mode4Test, SceneFramePoints) {
    // Without the run flag the pass would count as stopped and no scene frame would be built.
    put32(kRunFlag, 1);
    put32(0x0608DA88, 320);
    put32(0x0608DA8C, 240);
    // Any nonzero count will do; it has to read 0 afterwards.
    put16(0x0608DF0E, 12);
    run_sub_state(2);
    const Call clip = calls_to(0x06058AF4)[0], origin = calls_to(0x06058AB8)[0];
    // The clip corner is the last visible pixel, 320 - 1 and 240 - 1, while the origin is half the
    // size, 160 and 120.
    EXPECT_EQ(std::vector<u32>({clip.r4, clip.column, clip.row}), std::vector<u32>({0, 319, 239}));
    EXPECT_EQ(std::vector<u32>({origin.r4, origin.column, origin.row}), std::vector<u32>({0, 160, 120}));
    EXPECT_EQ(origin.r5, clip.r5);
    EXPECT_EQ(calls_to(0x060588AC)[0].r4, 1u);
    EXPECT_EQ(get16(0x0608DF0E), 0u);
}

} // namespace
} // namespace stv_test::mode4
