// The scene director: each command's calls and stores, the command cleared
// after the dispatch, the picture stages' motion from the run-time double
// products, NBG1's motions and the 510-frame fade phase.
#include "tests/recompiled/arcade/stv/scene_objects/scene_fixture.h"

namespace scene_test {
namespace {

// Addresses of the routines the director calls. SetUp puts a recorder in place of each, so the
// tests judge the director by the order and arguments of its calls and by what it stores itself,
// never by what a callee would have done. A recorder answers 0 in r0 unless g_answers holds
// something for its address.
constexpr u32 kOffsetsOff = 0x0604A348, kOffsetSet = 0x0605D668, kOffsetFade = 0x0605D514, kOn = 0x060407D0,
              kOff = 0x060407E4, kSpawnClear = 0x06005D8C, kSpawn = 0x06005CD8, kEntrySetUp = 0x06021D00,
              kBlock = 0x0604A2DE, kSet = 0x0600DB6A, kStream = 0x06011266, kApproach = 0x060415EC,
              kTextObject = 0x06033B10;
constexpr u32 kNbg0X = 0x060D0A9C, kNbg0Y = 0x060D0AA0, kNbg1X = 0x060D0AAC, kNbg1Y = 0x060D0AB0;
constexpr u32 kDirty = 0x06078874;
constexpr u32 kEntry = 0x060C1BF4;

class DirectorTest : public SceneTest {
  protected:
    // The base set-up has to come first, because it empties the call log, the answers and the
    // actions before the recorders go in.
    void SetUp() override {
        SceneTest::SetUp();
        record<kOffsetsOff, kOffsetSet, kOffsetFade, kOn, kOff, kSpawnClear, kSpawn, kEntrySetUp, kBlock, kSet,
               kStream, kApproach, kTextObject>();
    }
    // Posts a command and runs the director for one frame; a command of 0 gives a frame with only
    // the per-frame part. That part also runs in the frame of a command, so positions read
    // afterwards already hold one step of motion. Each run must leave the command long at 0,
    // whatever was posted, and the word at kDirty at 1.
    void direct(u32 command) {
        put32(kSceneCommand, command);
        mark_saved();
        run(p_stv::f_06051C14);
        expect_saved();
        EXPECT_EQ(get32(kSceneCommand), 0u);
        EXPECT_EQ(get16(kDirty), 1u);
    }
    // The three calls of a fade group: mask, level, frames, start, target.
    void expect_fade(size_t at, u32 mask, u32 level, u32 frames, u32 start, u32 target) {
        // The size is checked before the log is indexed. A failed ASSERT leaves only this helper,
        // not the test that called it.
        ASSERT_GE(g_calls.size(), at + 3);
        // Only the address and r4 are really compared: the other fields are filled from the logged
        // call itself, so they match whatever they hold.
        EXPECT_EQ(g_calls[at], (Call{kOffsetsOff, 0x11F, g_calls[at].r5, g_calls[at].r6, g_calls[at].r7,
                                     g_calls[at].top}));
        // The level is passed three times, in r6, in r7 and as the fifth argument on top of the
        // stack.
        EXPECT_EQ(g_calls[at + 1], (Call{kOffsetSet, 1, mask, level, level, level}));
        EXPECT_EQ(g_calls[at + 2], (Call{kOffsetFade, 1, 1, frames, start, target}));
    }
};

// The first two are addresses, passed to the fade call as its start and target; a fade in goes
// from kBlack to kZero and a fade out the other way. kDark is -255 as a signed long, the level set
// before a fade in, while fades out set 0.
constexpr u32 kBlack = 0x06070F76, kZero = 0x06070F70, kDark = 0xFFFFFF01;

TEST_F(DirectorTest, command_0x100_brings_in_nbg1_and_the_sprite) {
    direct(0x100);
    expect_fade(0, 8, kDark, 90, kBlack, kZero);
    EXPECT_EQ(g_calls[3].address, kOn);
    EXPECT_EQ(g_calls[3].r4, 2u);
    EXPECT_EQ(g_calls[4], (Call{kSpawnClear, 0x06052500, 0, 7, g_calls[4].r7, g_calls[4].top}));
    EXPECT_EQ(get32(kSceneFlags), 0x100u);
    EXPECT_EQ(get32(kNbg1X), 0u);
    // The per-frame part already moves NBG1 by the flag.
    EXPECT_EQ(get32(kNbg1Y), 0x00400000u + 0xFFFFEEDA);
}

TEST_F(DirectorTest, command_0x200_spawns_the_field_and_shows_the_variant_picture) {
    struct Case {
        u32 variant, block, y;
    };
    // NBG0's start, with the first frame's motion of the stage already added.
    const u32 b = 34734;
    // Variants 0 and 1 start NBG0 at 0 and gain one step of 34734. Variant 2 starts at 0x00700000
    // and loses one. Variant 5 has no picture: no second block is loaded, and the y written below
    // must survive unchanged.
    for (const Case& c : {Case{0, 0x83, b}, Case{1, 0x8D, b}, Case{2, 0x8F, 0x00700000 - b}, Case{5, 0, 0x12345678}}) {
        SCOPED_TRACE(c.variant);
        g_calls.clear();
        g_answers[kEntrySetUp] = {kEntry};
        put32(kSceneVariant, c.variant);
        put32(kSceneFlags, 0x0101);
        put32(kNbg0Y, 0x12345678);
        // The four entry fields start at 7, so that the check for 0 after the run proves the
        // director cleared them.
        put32(kEntry + 32, 7);
        put8(kEntry + 189, 7);
        put8(kEntry + 190, 7);
        put16(kEntry + 176, 7);
        direct(0x200);
        const std::vector<Call> spawns = calls_to(kSpawnClear);
        ASSERT_EQ(spawns.size(), 77u);
        EXPECT_EQ((std::vector<u32>{spawns[76].r4, spawns[76].r5, spawns[76].r6}),
                  (std::vector<u32>{0x060529E4, 256, 128}));
        const Call e = calls_to(kEntrySetUp).at(0);
        EXPECT_EQ((std::vector<u32>{e.r4, e.r5, e.r6, e.r7}), (std::vector<u32>{0x0606D498, 0x0606DE24, 0, 1}));
        // ORing the four fields gives 0 only if each of them is 0.
        EXPECT_EQ(get32(kEntry + 32) | get8(kEntry + 189) | get8(kEntry + 190) | get16(kEntry + 176), 0u);
        const std::vector<Call> blocks = calls_to(kBlock);
        ASSERT_EQ(blocks.size(), c.block ? 2u : 1u);
        EXPECT_EQ((std::vector<u32>{blocks[0].r4, blocks[0].r5}), (std::vector<u32>{127, 0x1000}));
        if (c.block) { EXPECT_EQ((std::vector<u32>{blocks[1].r4, blocks[1].r5}), (std::vector<u32>{c.block, 0x800})); }
        EXPECT_EQ(get32(kNbg0Y), c.y);
        // Flag 0x100 cleared, the picture stage set; the picture fades in.
        EXPECT_EQ(get32(kSceneFlags), 0x0201u);
        // The fade follows 77 spawns, one entry set-up and the block loads, so it starts at call
        // 80 with a picture and at call 79 without one.
        expect_fade(77 + 1 + blocks.size(), 0x114, kDark, 15, kBlack, kZero);
        EXPECT_EQ(g_calls.back().address, kOn);
        EXPECT_EQ(g_calls.back().r4, 5u);
    }
}

// Variant 9 has no picture, so the only block that could be loaded is 127. An empty list therefore
// shows that an answer of 0 skips that load as well as the stores to the entry.
TEST_F(DirectorTest, an_entry_of_0_skips_its_fields_and_block_127) {
    g_answers[kEntrySetUp] = {0};
    put32(kSceneVariant, 9);
    direct(0x200);
    EXPECT_TRUE(calls_to(kBlock).empty());
}

TEST_F(DirectorTest, picture_commands_by_variant) {
    struct Case {
        u32 command, variant, set, block, item, x, y;
    };
    // Command 0x210 uses set 37 and 0x230 uses set 38, whatever the variant. In each row the
    // streamed item is the number just below the block.
    const Case cases[] = {
        {0x210, 0, 37, 0x85, 0x84, 0, 0},          {0x210, 1, 37, 0x89, 0x88, 0x00A00000, 0x00700000},
        {0x210, 2, 37, 0x93, 0x92, 0, 0x00700000}, {0x230, 0, 38, 0x87, 0x86, 0, 0x00700000},
        {0x230, 1, 38, 0x8B, 0x8A, 0, 0},          {0x230, 2, 38, 0x91, 0x90, 0x00A00000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.command << " " << c.variant);
        g_calls.clear();
        put32(kSceneVariant, c.variant);
        put32(kSceneFlags, 0);
        // Several rows start at 0, so the scroll longs are filled with patterns first; otherwise a
        // start position that was never written would pass.
        put32(kNbg0X, 0x11111111);
        put32(kNbg0Y, 0x22222222);
        put16(0x060D0ABC, 9);
        put16(0x060D0ABE, 9);
        direct(c.command);
        ASSERT_GE(g_calls.size(), 3u);
        EXPECT_EQ((std::vector<u32>{g_calls[0].address, g_calls[0].r4}), (std::vector<u32>{kSet, c.set}));
        EXPECT_EQ((std::vector<u32>{g_calls[1].address, g_calls[1].r4, g_calls[1].r5}),
                  (std::vector<u32>{kBlock, c.block, 0x800}));
        EXPECT_EQ((std::vector<u32>{g_calls[2].address, g_calls[2].r4}), (std::vector<u32>{kStream, c.item}));
        EXPECT_EQ(get32(kSceneFlags), c.command);
        EXPECT_EQ(get16(0x060D0ABC) | get16(0x060D0ABE), 0u);
        // The first frame's motion is already added to the start position.
        const u32 a = 52428, b = 34734;
        // Rows 3 to 5 of the tables belong to 0x210 and rows 6 to 8 to 0x230; rows 0 to 2 are
        // filler that these cases never reach. For example, 0x230 with variant 1 gives row 7,
        // which adds 52428 to x and nothing to y.
        const u32 row = (c.command == 0x210 ? 3 : 6) + c.variant;
        const u32 dx[9] = {0, 0, 0, a, u32(-i32(a)), 0, 0, a, u32(-i32(a))};
        const u32 dy[9] = {0, 0, 0, 0, u32(-i32(b)), u32(-i32(b)), u32(-i32(b)), 0, 0};
        EXPECT_EQ(get32(kNbg0X), c.x + dx[row]);
        EXPECT_EQ(get32(kNbg0Y), c.y + dy[row]);
    }
}

TEST_F(DirectorTest, picture_stage_motion_and_drift) {
    // Taken as 16.16 fixed point, a is 0.8 and b is 0.53, both cut to whole units; na and nb are
    // their two's complement negatives. The tests need the exact cut values, since a step rounded
    // up would be off by one.
    const u32 a = 52428, b = 34734, na = 0xFFFF3334, nb = 0xFFFF7852;
    struct Case {
        u32 flags, variant, dx, dy, drift_x, drift_y;
    };
    // Drift equals NBG0's own step in every moving row but the first, where stage 0x200 with
    // variant 0 drifts the opposite way. The last three rows have no motion: NBG0 stays put and
    // the drift longs are not even cleared, so they keep the 7 put there.
    const Case cases[] = {
        {0x200, 0, a, b, na, nb},  {0x200, 1, 0, b, 0, b},    {0x200, 2, a, nb, a, nb},
        {0x210, 0, a, 0, a, 0},    {0x210, 1, na, nb, na, nb}, {0x210, 2, 0, nb, 0, nb},
        {0x230, 0, 0, nb, 0, nb},  {0x230, 1, a, 0, a, 0},    {0x230, 2, na, 0, na, 0},
        {0x220, 0, 0, 0, 7, 7},    {0x200, 3, 0, 0, 7, 7},    {0x000, 1, 0, 0, 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.flags << " " << c.variant);
        put32(kSceneFlags, c.flags);
        put32(kSceneVariant, c.variant);
        put32(kNbg0X, 0x01000000);
        put32(kNbg0Y, 0x02000000);
        put32(kDriftX, 7);
        put32(kDriftX + 4, 7);
        direct(0);
        EXPECT_EQ(get32(kNbg0X), 0x01000000 + c.dx);
        EXPECT_EQ(get32(kNbg0Y), 0x02000000 + c.dy);
        EXPECT_EQ(get32(kDriftX), c.drift_x);
        EXPECT_EQ(get32(kDriftX + 4), c.drift_y);
    }
}

TEST_F(DirectorTest, command_0x400_swaps_the_pictures_for_nbg1_and_the_departing_sprite) {
    // 0x0331 holds the picture flags 0x200, 0x20 and 0x10 together with 0x100 and 1. Only the last
    // two may be left, and 0x400 itself must not appear among the flags.
    put32(kSceneFlags, 0x0331);
    direct(0x400);
    EXPECT_EQ(get32(kSceneFlags), 0x0101u);
    EXPECT_EQ((std::vector<u32>{g_calls[0].address, g_calls[0].r4, g_calls[1].address, g_calls[1].r4}),
              (std::vector<u32>{kSet, 36, kOff, 5}));
    expect_fade(2, 0x108, kDark, 15, kBlack, kZero);
    EXPECT_EQ((std::vector<u32>{g_calls[5].address, g_calls[5].r4}), (std::vector<u32>{kOn, 2}));
    EXPECT_EQ((std::vector<u32>{g_calls[6].address, g_calls[6].r4, g_calls[6].r5, g_calls[6].r6}),
              (std::vector<u32>{kSpawnClear, 0x0605268C, 0, 7}));
    // NBG1 starts at 0x01000000 here, and flag 0x100 already moves it by -4390 in the same frame,
    // as it does after command 0x100.
    EXPECT_EQ(get32(kNbg1Y), 0x01000000u + 0xFFFFEEDA);
}

TEST_F(DirectorTest, command_0x800_starts_the_text_object_at_once_and_a_command_it_posts_is_lost) {
    const u32 s = slot_at(7);
    // The recorder in place of the spawn routine writes nothing to the slot, so the test stores
    // the handler's address at +4 itself.
    put32(s + 4, kTextObject);
    g_answers[kSpawn] = {s};
    // The handler posts 0x100 while the director is still dispatching. The command long must read
    // 0 afterwards and the flags exactly 0x800, so the posted command is wiped without being acted
    // on.
    g_actions[kTextObject] = [](SH2Context&) { put32(kSceneCommand, 0x100); };
    put32(kSceneVariant, 0x0001FFFF);
    direct(0x800);
    const Call spawn = calls_to(kSpawn).at(0);
    EXPECT_EQ((std::vector<u32>{spawn.r4, spawn.r5, spawn.r6}), (std::vector<u32>{kTextObject, 7, 7}));
    EXPECT_EQ(calls_to(kTextObject).at(0).r4, s);
    EXPECT_EQ(get16(s + 112), 0u);
    EXPECT_EQ(get32(kSceneFlags), 0x0800u);
    // A full range: no word, no call.
    g_calls.clear();
    g_answers[kSpawn] = {0};
    direct(0x800);
    EXPECT_TRUE(calls_to(kTextObject).empty());
}

TEST_F(DirectorTest, fade_out_commands_and_the_end) {
    struct Case {
        u32 command, mask, frames;
    };
    for (const Case& c : {Case{0x1000, 0x108, 60}, Case{0x2000, 0x114, 15}, Case{0x4000, 0x108, 510}}) {
        SCOPED_TRACE(c.command);
        g_calls.clear();
        put32(kSceneFlags, 0);
        direct(c.command);
        // Fading out mirrors fading in: the level starts at 0 and the colours run from kZero to
        // kBlack.
        expect_fade(0, c.mask, 0, c.frames, kZero, kBlack);
    }
    direct(0x8000);
    EXPECT_EQ(get8(0x0608DA81), 3u);
    put32(kSceneFlags, 0);
    g_calls.clear();
    // 0x8001 is none of the commands tested above. It makes no call, yet direct still checks that
    // it is cleared.
    direct(0x8001);
    EXPECT_TRUE(g_calls.empty());
}

// The frame of the command counts as 1 and the 510 frames of the loop bring the counter to 511
// with the flag still set. The next frame counts 512, replaces flag 0x4000 by 1 and makes the one
// kOff call. After that the counter stands still.
TEST_F(DirectorTest, the_fade_phase_ends_after_510_frames) {
    direct(0x4000);
    EXPECT_EQ(get32(kFadePhaseCounter), 1u);
    g_calls.clear();
    for (int frame = 2; frame <= 511; frame++)
        direct(0);
    EXPECT_EQ(get32(kSceneFlags), 0x4000u);
    direct(0);
    EXPECT_EQ(get32(kSceneFlags), 0x0001u);
    EXPECT_EQ(get32(kFadePhaseCounter), 512u);
    // The log was cleared before the loop, so a size of 1 also proves that the 510 frames before
    // made no call.
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ((std::vector<u32>{g_calls[0].address, g_calls[0].r4}), (std::vector<u32>{kOff, 2}));
    direct(0);
    EXPECT_EQ(get32(kFadePhaseCounter), 512u);
}

TEST_F(DirectorTest, nbg1_moves_up_or_eases_back_to_0) {
    put32(kSceneFlags, 0x0400);
    put32(kNbg1Y, 0x00100000);
    direct(0);
    // 0xFFFD28F6 is -186122, a much faster climb than the -4390 per frame under flag 0x100.
    EXPECT_EQ(get32(kNbg1Y), 0x00100000u + 0xFFFD28F6);
    EXPECT_TRUE(g_calls.empty());
    direct(0x800); // from now on NBG1 eases back
    struct Case {
        u32 y, step;
    };
    // The step is y shifted right by 6 with its sign, then made positive. The shift rounds down,
    // so the two signs differ: 63 gives 0, but -1 gives -1 and so a step of 1, and -65 gives -2
    // and so 2.
    for (const Case& c : {Case{0x00000040, 1}, Case{63, 0}, Case{u32(-1), 1}, Case{u32(-64), 1}, Case{u32(-65), 2}}) {
        SCOPED_TRACE(c.y);
        g_calls.clear();
        put32(kNbg1Y, c.y);
        direct(0);
        const Call approach = calls_to(kApproach).at(0);
        EXPECT_EQ((std::vector<u32>{approach.r4, approach.r5, approach.r6}), (std::vector<u32>{kNbg1Y, 0, c.step}));
    }
}

} // namespace
} // namespace scene_test
