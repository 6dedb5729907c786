// Mode 5: the set-up's state, the featured player, the automatic and the
// frame-step running with their skips, the fade-out and the hand-over to
// mode 11 or 2. Every callee is stood in by a recorder; the peripheral read
// that ends each pass stops the mode after the passes a test asks for.
#include "tests/recompiled/arcade/stv/scene_objects/scene_fixture.h"

namespace scene_test {
namespace {

// These addresses serve both as the template arguments that install the recorders and as the keys
// by which the tests look up calls and set answers.
constexpr u32 kScreensOff = 0x060407E4, kSoundReset = 0x0604BF34, kSoundMap = 0x0604B5CA, kVdp2Init = 0x060592D4,
              kTvMode = 0x06059D18, kColourMode = 0x060599FA, kIndex = 0x0600D78A, kClearObjects = 0x06005C88,
              kVdp1Init = 0x0605840C, kVdp1Tv = 0x060585FA, kErase = 0x0605831A, kEraseColour = 0x06058608,
              kShots = 0x060155F4, kEntries = 0x0602212A, kCycles = 0x0605C164, kVram = 0x0605B3AC,
              kBack = 0x0605D8BC, kChange = 0x06058600, kWait = 0x0605D9CA, kDisplayOff = 0x060110EC,
              kOffsetsOff = 0x0604A348, kOffsetSet = 0x0605D668, kFade = 0x0605D514, kPriority = 0x0605B17C,
              kStream = 0x06011266, kEntry = 0x06021D00, kSpriteSet = 0x0600DA48, kText = 0x0601F334,
              kBlock = 0x0604A2DE, kSpriteControl = 0x0605AF4C, kShadow = 0x0605ADF4, kSelect = 0x060135F4,
              kSpawn = 0x06005CD8, kLocks = 0x0601E0E0, kSet = 0x0600DB6A, kDisplayOn = 0x060110CE,
              kCaption = 0x060365C8, kRandom = 0x06058176, kMusic = 0x06011A38, kRead = 0x0605DE0C,
              kFrameStep = 0x06051B5E, kDirector = 0x06051C14, kPool = 0x0600DB78, kOpen = 0x060588AC,
              kClip = 0x06058AF4, kLocal = 0x06058AB8, kRunner = 0x06005FC8, kRender = 0x06010460,
              kClose = 0x06058954;
constexpr u32 kModeByte = 0x0608DA80, kSubMode = 0x0608DA81;

int g_passes;

// A test sets memory and answers, calls passes() to run the mode from a chosen sub-mode, then
// looks at the recorded calls and the bytes left behind. Memory is not cleared between two
// passes() calls in one test, so fields such as the one at 0x060D0918 carry over unless the test
// writes them again.
class EndingTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        record<kScreensOff, kSoundReset, kSoundMap, kVdp2Init, kTvMode, kColourMode, kIndex, kClearObjects,
               kVdp1Init, kVdp1Tv, kErase, kEraseColour, kShots, kEntries, kCycles, kVram, kBack, kChange, kWait,
               kDisplayOff, kOffsetsOff, kOffsetSet, kFade, kPriority, kStream, kEntry, kSpriteSet, kText,
               kBlock, kSpriteControl, kShadow, kSelect, kSpawn, kLocks, kSet, kDisplayOn, kCaption, kRandom,
               kMusic, kRead, kFrameStep, kDirector, kPool, kOpen, kClip, kLocal, kRunner, kRender, kClose>();
        // 0x55 is a mode value that differs from 5, which makes the mode return. It is written
        // just when the mode byte is still 5, so a hand-over to mode 11 or 2 made in the last pass
        // is not overwritten.
        g_actions[kRead] = [](SH2Context&) {
            if (--g_passes == 0 && get8(kModeByte) == 5) put8(kModeByte, 0x55);
        };
    }
    void passes(int n, u32 sub_mode) {
        // Clearing the log first means that the call counts after passes() belong to this run
        // alone.
        g_calls.clear();
        g_passes = n;
        put8(kModeByte, 5);
        put8(kSubMode, sub_mode);
        mark_saved();
        run(p_stv::f_060513FC);
        expect_saved();
    }
    // The director is called once per scene frame, so its calls serve as the frame count. The
    // frame-step routine is counted apart, by kFrameStep.
    size_t scene_frames() const { return calls_to(kDirector).size(); }
};

TEST_F(EndingTest, the_set_up_builds_the_scene_and_goes_on_to_the_featured_player) {
    // Answers are handed out in call order. The 0 in third place makes entry 2 fail to open, and
    // the 9 written to slot 7 below lets the test see that the set-up clears that field.
    g_answers[kEntry] = {0x060C1BB4 + 3 * 0x140, 0x060C1BB4 + 0x140, 0, 0x060C1BB4};
    g_answers[kSpawn] = {slot_at(0), slot_at(7)};
    put16(slot_at(7) + 0x70, 9);
    passes(1, 0);
    EXPECT_EQ(get8(kSubMode), 1u);
    EXPECT_EQ((std::vector<u32>{get32(0x0608DA88), get32(0x0608DA8C), get32(0x0608DB9C), get32(0x060D0918)}),
              (std::vector<u32>{352, 224, 17, 1}));
    EXPECT_EQ((std::vector<u32>{get32(0x0608DB4C), get32(0x0608DB50), get32(0x0608DB54)}),
              (std::vector<u32>{0x8000, 0x8000, 0x10000}));
    EXPECT_EQ(get32(0x0608DB60), 0x01000000u);
    EXPECT_EQ(get32(0x0608DB6C), 0x01000000u);
    EXPECT_EQ(get16(slot_at(7) + 0x70), 0u);
    EXPECT_EQ(get8(0x060BD9BC), 0xFFu);
    // The erase corner is inclusive: 352 by 224 gives 351 and 223.
    const Call erase = calls_to(kErase).at(0);
    EXPECT_EQ((std::vector<u32>{erase.r7, erase.top}), (std::vector<u32>{351, 223}));
    const std::vector<Call> blocks = calls_to(kBlock);
    ASSERT_EQ(blocks.size(), 1u); // entry 2 did not open
    EXPECT_EQ((std::vector<u32>{blocks[0].r4, blocks[0].r5}), (std::vector<u32>{123, 4096}));
    const std::vector<Call> spawns = calls_to(kSpawn);
    EXPECT_EQ((std::vector<u32>{spawns[0].r4, spawns[0].r5, spawns[1].r4, spawns[1].r5}),
              (std::vector<u32>{0x06021B44, 0, 0x06033B10, 7}));
    EXPECT_EQ(calls_to(kPriority).size(), 9u);
    EXPECT_EQ(calls_to(kWait).size(), 3u); // two in the set-up, one ending the pass
    EXPECT_EQ(g_calls.back().address, kRead);
    EXPECT_EQ((std::vector<u32>{g_calls.back().r4, g_calls.back().r5}), (std::vector<u32>{0x0608DB2C, 0x0608DB30}));
    // The set-up pass ends with its read but runs no scene frame; those begin in sub-mode 2.
    EXPECT_EQ(scene_frames(), 0u);
}

TEST_F(EndingTest, the_featured_player_chooses_the_ship) {
    struct Case {
        u32 ship_word;
        i32 score1, score2;
        u32 random, ship1, ship2, variant, item;
        bool draws;
    };
    // The chosen player's ship byte less 1 is the variant, for bytes 1 to 3; other bytes give 0.
    // In the third row the tie draws 8, player 1 is taken, and ship byte 3 gives variant 2 and
    // item 142. With one player in play the scores do not count: 100 beats 900 in the fifth row.
    // The random routine is called just for a tie or when neither player is in play.
    const Case cases[] = {
        {0x00, 500, 400, 0, 2, 3, 1, 140, false}, // the higher score
        {0x00, 400, 500, 0, 2, 3, 2, 142, false},
        {0x00, 500, 500, 8, 3, 1, 2, 142, true}, // equal: random 8 and up, player 1
        {0x00, 500, 500, 7, 3, 1, 0, 130, true},
        {0x10, 900, 100, 0, 2, 3, 2, 142, false}, // only player 2 in play
        {0x20, 100, 900, 0, 2, 3, 1, 140, false},
        {0x30, 0, 0, 15, 0, 1, 0, 130, true},     // neither; ship byte 0 gives 0
        {0x00, 1, 0, 0, 4, 1, 0, 130, false},     // a ship byte above 3 gives 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.ship_word << " " << c.score1 << " " << c.score2);
        put16(0x060BD9A2, c.ship_word);
        put32(0x060BDA30, u32(c.score1));
        put32(0x060BDA34, u32(c.score2));
        put8(0x060BD9F6, c.ship1);
        put8(0x060BD9F7, c.ship2);
        g_answers[kRandom] = {c.random};
        passes(1, 1);
        EXPECT_EQ(get32(kSceneVariant), c.variant);
        EXPECT_EQ(calls_to(kStream).at(0).r4, c.item);
        // Variant 0 makes no kSet call, while variants 1 and 2 make one.
        EXPECT_EQ(calls_to(kSet).size(), c.variant > 0 ? 1u : 0u);
        EXPECT_EQ(calls_to(kRandom).size(), c.draws ? 1u : 0u);
        EXPECT_EQ(calls_to(kMusic).at(0).r4, 0x806Cu);
        EXPECT_EQ(get8(kSubMode), 2u);
    }
}

TEST_F(EndingTest, automatic_running_skips_on_start_or_all_three_buttons_after_its_frame) {
    // 1 selects automatic running, as the set-up leaves it; 0 selects the frame-step control
    // tested below.
    put32(0x060D0918, 1);
    passes(3, 2);
    EXPECT_EQ(scene_frames(), 3u);
    EXPECT_EQ(get8(kSubMode), 2u);
    struct Case {
        u32 held1, new1, held2, new2;
        bool skips;
    };
    // 8 counts when newly pressed, 7 when held. The last row must not skip: the 7 is in the new
    // byte, and the held 6 and 3 belong to different players and are not put together.
    const Case cases[] = {{0, 8, 0, 0, true}, {0, 0, 0, 8, true}, {7, 0, 0, 0, true}, {0, 0, 7, 0, true},
                          {6, 7, 3, 0, false}};
    for (const Case& c : cases) {
        put8(0x0606ED34, c.held1);
        put8(0x0606ED35, c.new1);
        put8(0x0606ED39, c.held2);
        put8(0x0606ED3A, c.new2);
        // A skip leaves 60 in this count, so it is cleared before the next row.
        put32(0x060D091C, 0);
        passes(1, 2);
        // The pass that skips still runs its scene frame before sub-mode 4 takes over.
        EXPECT_EQ(scene_frames(), 1u);
        EXPECT_EQ(get8(kSubMode), c.skips ? 4u : 2u);
        EXPECT_EQ(get32(0x060D091C), c.skips ? 60u : 0u);
    }
}

TEST_F(EndingTest, frame_step_control_runs_0_1_or_3_frames) {
    struct Case {
        u32 held1, new2;
        size_t steps;
        u32 sub_mode;
    };
    // Held 8 gives three steps, held 1 or a new 4 gives one, and a new 2 skips to sub-mode 4. In
    // the last row both a step and the skip are asked for: the step wins and the sub-mode stays 2.
    const Case cases[] = {{8, 0, 3, 2}, {1, 0, 1, 2}, {0, 4, 1, 2}, {0, 0, 0, 2}, {0, 2, 0, 4}, {1, 2, 1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.held1 << " " << c.new2);
        put32(0x060D0918, 0);
        put8(0x0606ED34, c.held1);
        put8(0x0606ED3A, c.new2);
        passes(1, 2);
        EXPECT_EQ(calls_to(kFrameStep).size(), c.steps);
        EXPECT_EQ(scene_frames(), 0u);
        EXPECT_EQ(get8(kSubMode), c.sub_mode);
    }
    // The switch toggles only with the setting on.
    put8(0x0606ED34, 0);
    put8(0x0606ED3A, 0);
    put8(0x0606ED43, 0x80);
    passes(1, 2);
    EXPECT_EQ(get32(0x060D0918), 0u);
    put32(0x0608DBF4, 1);
    // The switch acts within its own pass: the field turns to 1 and one automatic scene frame is
    // already run.
    passes(1, 2);
    EXPECT_EQ(get32(0x060D0918), 1u);
    EXPECT_EQ(scene_frames(), 1u);
}

TEST_F(EndingTest, after_the_end_event_61_frames_lead_to_mode_11_or_2) {
    for (auto [ship_word, mode] : {std::pair{0x0004u, 11u}, std::pair{0x0008u, 11u}, std::pair{0x0010u, 2u}}) {
        SCOPED_TRACE(ship_word);
        put16(0x060BD9A2, ship_word);
        put32(0x060D091C, 0);
        // 1000 is just an upper bound that keeps a failed hand-over from looping for ever. The
        // mode leaves by itself after 62 reads, 61 of them in passes with a scene frame.
        passes(1000, 3);
        const Call fade = calls_to(kFade).at(0);
        EXPECT_EQ((std::vector<u32>{fade.r4, fade.r5, fade.r6, fade.r7, fade.top}),
                  (std::vector<u32>{1, 1, 15, 0x06070F70, 0x06070F76}));
        EXPECT_EQ(calls_to(kOffsetSet).at(0).r5, 36u);
        EXPECT_EQ(scene_frames(), 61u);
        EXPECT_EQ(get8(kModeByte), mode);
        EXPECT_EQ(get8(kSubMode), 0u);
        EXPECT_EQ(calls_to(kRead).size(), 62u);
    }
}

} // namespace
} // namespace scene_test
