// The scene frame step and the routines the scripts call: the frame's fixed
// order, the VDP1 corner and origin from the screen size, the frame count,
// the command post, and NBG0's picture steps by number.
#include "tests/recompiled/arcade/stv/scene_objects/scene_fixture.h"

namespace scene_test {
namespace {

// The eight callees of the frame step, listed in the order the step must call them. All are
// replaced by recorders, so only the step's own work reaches memory.
constexpr u32 kDirector = 0x06051C14, kPartPool = 0x0600DB78, kOpenList = 0x060588AC, kClipping = 0x06058AF4,
              kLocal = 0x06058AB8, kRunner = 0x06005FC8, kRender = 0x06010460, kCloseList = 0x06058954;
constexpr u32 kDisplayListCount = 0x0608DF0E;

// A recorder logs the pointer in r5 but not the words behind it, so the pairs have to be copied
// during the call, before the caller can reuse that memory.
std::vector<std::pair<u32, u32>> g_pairs; // the word pair at r5 as each VDP1 writer saw it

TEST_F(SceneTest, a_frame_runs_the_director_first_and_counts_itself) {
    record<kDirector, kPartPool, kOpenList, kClipping, kLocal, kRunner, kRender, kCloseList>();
    g_pairs.clear();
    // Both writers share one action, so g_pairs gets the clipping corner first and the local
    // origin second.
    for (u32 a : {kClipping, kLocal})
        g_actions[a] = [](SH2Context& c) { g_pairs.push_back({ld16(c.r[5]), ld16(c.r[5] + 2)}); };
    // What the director queues is dropped with the list.
    g_actions[kDirector] = [](SH2Context&) { put16(kDisplayListCount, 5); };
    // The director's action leaves 5 in the count, so reading 0 here proves that the frame step
    // clears it between the two calls. A check after the run could not tell when it was cleared.
    g_actions[kRunner] = [](SH2Context&) { EXPECT_EQ(get16(kDisplayListCount), 0u); };
    put32(0x0608DA88, 352);
    put32(0x0608DA8C, 224);
    put32(kSceneFrame, 41);
    mark_saved();
    run(p_stv::f_06051B5E);
    expect_saved();
    EXPECT_EQ(order(), (std::vector<u32>{kDirector, kPartPool, kOpenList, kClipping, kLocal, kRunner, kRender,
                                         kCloseList}));
    EXPECT_EQ(calls_to(kOpenList)[0].r4, 1u);
    EXPECT_EQ(calls_to(kClipping)[0].r4, 0u);
    EXPECT_EQ(calls_to(kLocal)[0].r4, 0u);
    // A 352 by 224 screen gives the corner as size minus 1, 351 and 223, and the origin as half
    // the size, 176 and 112.
    EXPECT_EQ(g_pairs, (std::vector<std::pair<u32, u32>>{{351, 223}, {176, 112}}));
    EXPECT_EQ(get32(kSceneFrame), 42u);
    EXPECT_EQ(ticks(), 8);
}

// A command such as 0x8000 may arrive sign-extended as 0xFFFF8000. Its upper half must be stored
// as 0, because the director tests post the command as a whole long, 0x8000.
TEST_F(SceneTest, a_command_post_keeps_the_low_half_word) {
    for (u32 v : {0xFFFF8000u, 0x12340100u, 0x00000410u}) {
        ctx.r[4] = v;
        run(p_stv::f_06052396);
        EXPECT_EQ(get32(kSceneCommand), v & 0xFFFF);
    }
}

constexpr u32 kEntrySetUp = 0x06021D00, kStream = 0x06011266, kPalette = 0x0604A2B8, kOn = 0x060407D0,
              kOff = 0x060407E4, kPriority = 0x0605B17C, kRatio = 0x06059F2E, kRatioFade = 0x0605B30C;
constexpr u32 kEntry = 0x060C1BB4;

class PictureStepTest : public SceneTest {
  protected:
    // The entry set-up answers kEntry by default; a lone answer stays in the queue and serves
    // every call. Both NBG0 scroll longs start off 0, so that the first step shows the reset.
    void SetUp() override {
        SceneTest::SetUp();
        record<kEntrySetUp, kStream, kPalette, kOn, kOff, kPriority, kRatio, kRatioFade>();
        g_answers[kEntrySetUp] = {kEntry};
        put32(0x060D0A9C, 0x11110000);
        put32(0x060D0AA0, 0x22220000);
    }
    // Runs one picture step. Both scroll longs must be 0 and the word at 0x06078874 must be 1
    // after any step number, even one that makes no call at all.
    void step(u32 r4) {
        mark_saved();
        ctx.r[4] = r4;
        run(p_stv::f_060523A2);
        expect_saved();
        EXPECT_EQ(get32(0x060D0A9C), 0u);
        EXPECT_EQ(get32(0x060D0AA0), 0u);
        EXPECT_EQ(get16(0x06078874), 1u);
    }
};

TEST_F(PictureStepTest, steps_by_number) {
    struct Case {
        u32 r4;
        std::vector<Call> calls;
    };
    // Only the low 16 bits of the number count, read as signed: 0x00010007 acts as 7. A negative
    // number n streams item 148 + n and loads palette 180 + n, so 0xFFFF, which is -1, gives 147
    // and 179, and -148 gives 0 and 32.
    const Case cases[] = {
        {7, {{kRatio, 4, 33, 0, 0, 0}}},
        {0x00010007, {{kRatio, 4, 33, 0, 0, 0}}},
        {8, {{kRatio, 4, 0, 0, 0, 0}, {kRatioFade, 4, 1, 60, 0, 27}}},
        {9, {{kRatio, 4, 0, 0, 0, 0}, {kRatioFade, 4, 1, 1, 0, 31}}},
        {10, {{kRatio, 4, 31, 0, 0, 0}, {kRatioFade, 4, 1, 1, 31, 0}}},
        {0xFFFF,
         {{kStream, 147, 0, 0, 0, 0}, {kPalette, 179, 0x100, 0x700, 0, 0}, {kRatio, 4, 27, 0, 0, 0},
          {kRatioFade, 4, 1, 60, 27, 0}}},
        {u32(-148),
         {{kStream, 0, 0, 0, 0, 0}, {kPalette, 32, 0x100, 0x700, 0, 0}, {kRatio, 4, 27, 0, 0, 0},
          {kRatioFade, 4, 1, 60, 27, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.r4);
        g_calls.clear();
        // Clears the argument registers so that no value left by the case before can match by
        // chance.
        ctx.r[5] = ctx.r[6] = ctx.r[7] = 0;
        step(c.r4);
        ASSERT_EQ(g_calls.size(), c.calls.size());
        for (size_t i = 0; i < c.calls.size(); i++) {
            const Call& got = g_calls[i];
            const Call& want = c.calls[i];
            EXPECT_EQ(got.address, want.address) << i;
            // The upper half of r4 is left free. Which further arguments are compared depends on
            // the routine called; the remaining zeros in the table are filler.
            EXPECT_EQ(got.r4 & 0xFFFF, want.r4) << i;
            if (want.address == kRatio) { EXPECT_EQ(got.r5, want.r5) << i; }
            if (want.address == kPalette) { EXPECT_EQ((std::vector<u32>{got.r5, got.r6}), (std::vector<u32>{0x100, 0x700})); }
            if (want.address == kRatioFade) {
                // These are the frames in r6, the start ratio in r7 and the target on the stack;
                // step 8, for example, goes from 0 to 27 in 60 frames.
                EXPECT_EQ((std::vector<u32>{got.r5, got.r6, got.r7, got.top}),
                          (std::vector<u32>{want.r5, want.r6, want.r7, want.top}))
                    << i;
            }
        }
    }
}

TEST_F(PictureStepTest, step_0_sets_up_the_linked_picture) {
    // The fields start off 0 so that the clearing shows.
    put32(kEntry + 32, 0xFFFFFFFF);
    put8(kEntry + 189, 9);
    put8(kEntry + 190, 9);
    put16(kEntry + 176, 9);
    step(0);
    // The entry set-up has to come first, since its answer decides whether the fields are cleared
    // and the palette is loaded.
    EXPECT_EQ(order(), (std::vector<u32>{kEntrySetUp, kPalette, kOn, kPriority, kPriority, kRatio, kRatioFade}));
    const Call set_up = g_calls[0];
    EXPECT_EQ((std::vector<u32>{set_up.r4, set_up.r5, set_up.r6, set_up.r7}),
              (std::vector<u32>{0x0606D40C, 0x0606DCDC, 0, 0}));
    EXPECT_EQ(get32(kEntry + 32), 0u);
    EXPECT_EQ(get8(kEntry + 189) | get8(kEntry + 190) | get16(kEntry + 176), 0u);
    EXPECT_EQ(g_calls[1].r4, 180u);
    EXPECT_EQ(g_calls[2].r4, 1u);
    EXPECT_EQ((std::vector<u32>{g_calls[3].r4, g_calls[3].r5, g_calls[4].r4, g_calls[4].r5}),
              (std::vector<u32>{4, 7, 32, 6}));
    EXPECT_EQ(g_calls[5].r5, 31u);
    EXPECT_EQ((std::vector<u32>{g_calls[6].r6, g_calls[6].r7, g_calls[6].top}), (std::vector<u32>{60, 31, 0}));
    // An entry of 0 loads no palette.
    g_calls.clear();
    // With no entry the palette is skipped, but the ratio fade is still started.
    g_answers[kEntrySetUp] = {0};
    step(0);
    EXPECT_TRUE(calls_to(kPalette).empty());
    EXPECT_EQ(calls_to(kRatioFade).size(), 1u);
}

TEST_F(PictureStepTest, step_11_clears_nbg0_colour_calculation_directly) {
    // Only single bits may change: bit 0 of the word is cleared, 0x33 to 0x32, and bit 7 of the
    // byte is set, 0x04 to 0x84. The other bits have to survive.
    put16(0x060D1908, 0x0033);
    put8(0x060D193C, 0x04);
    step(11);
    EXPECT_EQ(get16(0x060D1908), 0x0032u);
    EXPECT_EQ(get8(0x060D193C), 0x84u);
    EXPECT_EQ(order(), (std::vector<u32>{kOff}));
    EXPECT_EQ(g_calls[0].r4, 1u);
}

TEST_F(PictureStepTest, a_language_other_than_the_first_only_resets_the_scroll) {
    // A value other than 0 here turns the picture steps off. The checks inside step still apply,
    // so the scroll reset must happen for each of the four numbers.
    put32(0x0608DBC0, 1);
    for (u32 n : {0u, 7u, 11u, 3u})
        step(n);
    EXPECT_TRUE(g_calls.empty());
}

} // namespace
} // namespace scene_test
