// The burst-firing enemy's closing steps: the placement of its first record,
// the child spawner while on screen, the draw order, and the data-area entry
// that reaches the same steps after the shot pattern and the view-box test.
#include "tests/recompiled/saturn/stg_c/stg_c_fixture.h"

namespace stg_c_test {
namespace {

constexpr u32 kHopPlace = 0x06044568, kPlace = 0x06044438, kOnScreen = 0x0604EBFC, kSpawn = 0x06048ABA;
constexpr u32 kQueue = 0x0600E6E6, kShots = 0x06031F9E, kViewBox = 0x0604ED24, kRelease = 0x0601788A;
constexpr u32 kChildData = 0x060EB078;
constexpr u32 kRecord0 = 0x060BF44C + 40 * 96;

class RecordPlacementTest : public StgCTest {
  protected:
    void SetUp() override {
        StgCTest::SetUp();
        stand_in(kHopPlace, recorder<kHopPlace>);
        stand_in(kPlace, recorder<kPlace>);
        stand_in(kOnScreen, recorder<kOnScreen>);
        stand_in(kSpawn, recorder<kSpawn>);
        stand_in(kQueue, recorder<kQueue>);
        put32(kSlot + 188, kRecord0);
    }
    // Clears the log as well as setting the inputs, so it has to come before the routine under
    // test is run.
    void enemy(u32 height, u32 phase, u16 behaviour, u16 flags, u32 on_screen) {
        log().clear();
        put32(kSlot + 84, height);
        put8(kSlot + 2, phase);
        put16(kSlot + 116, behaviour);
        put16(kSlot + 112, flags);
        answers()[kOnScreen] = on_screen;
    }
};

TEST_F(RecordPlacementTest, placement_spawning_and_draw_order) {
    // Behaviour 0x0300 or more with a non-zero height expects the hop placement and 0xFFFFFC00 for
    // the spawner, while the 0x02FF row expects the plain placement and 0x400. An on-screen answer
    // of 0 leads to the spawner and 0xFFFFFFFF skips it. The row with flags 0x8000 queues no first
    // record, but 0x7FFF still does. In the queue calls r5 to r7 are leftovers from the call
    // before, which is why they read 0, 2, 2 when nothing was spawned.
    struct Case {
        u32 height, phase;
        u16 behaviour, flags;
        u32 on_screen;
        std::vector<Call> calls;
    } const cases[] = {
        {0,
         1,
         0x0000,
         0,
         0,
         {{kPlace, kSlot, 0, 2, 2, 0},
          {kOnScreen, kSlot + 16, 0, 2, 2, 0},
          {kSpawn, kSlot, 0x400, kSlot + 122, kChildData, 0},
          {kQueue, kRecord0, 0x400, kSlot + 122, kChildData, 0},
          {kQueue, kSlot + 16, 0x400, kSlot + 122, kChildData, 0}}},
        {0x8000,
         1,
         0x0300,
         0,
         0,
         {{kHopPlace, kSlot, 0, 46, 4, 3},
          {kOnScreen, kSlot + 16, 0, 46, 4, 0},
          {kSpawn, kSlot, 0xFFFFFC00, kSlot + 122, kChildData, 0},
          {kQueue, kRecord0, 0xFFFFFC00, kSlot + 122, kChildData, 0},
          {kQueue, kSlot + 16, 0xFFFFFC00, kSlot + 122, kChildData, 0}}},
        {0x8000,
         2,
         0x02FF,
         0x8000,
         0,
         {{kPlace, kSlot, 0, 2, 2, 0},
          {kOnScreen, kSlot + 16, 0, 2, 2, 0},
          {kSpawn, kSlot, 0x400, kSlot + 122, kChildData, 0},
          {kQueue, kSlot + 16, 0x400, kSlot + 122, kChildData, 0}}},
        {0,
         0,
         0x8300,
         0x7FFF,
         0xFFFFFFFF,
         {{kPlace, kSlot, 0, 2, 2, 0},
          {kOnScreen, kSlot + 16, 0, 2, 2, 0},
          {kQueue, kRecord0, 0, 2, 2, 0},
          {kQueue, kSlot + 16, 0, 2, 2, 0}}},
        {0xFFFFFFFF,
         3,
         0x1000,
         0,
         0,
         {{kHopPlace, kSlot, 0, 46, 4, 3},
          {kOnScreen, kSlot + 16, 0, 46, 4, 0},
          {kSpawn, kSlot, 0xFFFFFC00, kSlot + 122, kChildData, 0},
          {kQueue, kRecord0, 0xFFFFFC00, kSlot + 122, kChildData, 0},
          {kQueue, kSlot + 16, 0xFFFFFC00, kSlot + 122, kChildData, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.height << " " << c.phase << " " << c.behaviour);
        enemy(c.height, c.phase, c.behaviour, c.flags, c.on_screen);
        run(p_stg_c::f_060E5420);
        // A fatal check, because the loop below indexes the log by the expected count.
        ASSERT_EQ(log().size(), c.calls.size());
        for (size_t i = 0; i < c.calls.size(); i++) {
            Call want = c.calls[i];
            const Call& got = log()[i];
            if (want.address != kHopPlace) want.extra = got.extra; // only the pushed 3 matters
            EXPECT_EQ(got, want) << i;
        }
    }
}

// The enemy's frame as it stands where its closing steps begin: the scratch
// long and its saved registers.
class PatternSpawnTailTest : public RecordPlacementTest {
  protected:
    static constexpr u32 kShot = 0x0607DEF8 + 330 * 192;
    void SetUp() override {
        RecordPlacementTest::SetUp();
        stand_in(kShots, recorder<kShots>);
        stand_in(kViewBox, recorder<kViewBox>);
        stand_in(kRelease, recorder<kRelease>);
        put16(0x060E636E, 0x5AA6);
        // The y table starts a quarter turn into the x table.
        for (u32 k = 0; k < 320; k++)
            put16(0x060509C8 + 2 * k, 0x100 - k);
        put16(kSlot + 94, 0x9000);
        put32(kSlot + 60, 0x00450000);
        put16(kSlot + 88, 0x0321);
        // Non-zero, so the removal test can see the slot's first byte being cleared.
        put8(kSlot, 0x7E);
    }
    // Pushes r14 down to r8, then PR, then leaves one scratch long: seven registers take 28 bytes,
    // PR lies at kStack - 32 and the scratch long at kStack - 36. The order must match the pops in
    // the routine's exit, or the register checks below fail.
    void enter() {
        mark_saved();
        ctx.r[15] = kStack;
        for (int i = 14; i >= 8; i--) {
            ctx.r[15] -= 4;
            put32(ctx.r[15], 0xC0C00000 + i);
        }
        ctx.r[15] -= 4;
        put32(ctx.r[15], kReturn);
        ctx.r[15] -= 4;
        ctx.r[4] = ctx.r[14] = kSlot;
        ctx.r[6] = 0x140;
        ctx.r[9] = kRelease;
        ctx.r[10] = 1;
        ctx.r[12] = 0;
        // Differs from the pushed kReturn, so a correct return proves that PR was reloaded from
        // the frame.
        ctx.pr = 0x060E5000;
        p_stg_c::f_060E6298(ctx);
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0xC0C00000u + i) << "r" << i;
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(ctx.pr, kReturn);
        EXPECT_EQ(ctx.pc, kReturn);
    }
};

TEST_F(PatternSpawnTailTest, last_shot_turned_pushed_and_the_enemy_drawn) {
    // The index is the reversed heading rounded to 256 steps: 0x1080 + 0x8000 + 0x80 = 0x9100
    // gives 0x91, and 0x7F80 wraps round to 0.
    struct Case {
        u16 heading;
        u32 index;
    } const cases[] = {{0x9000, 0x10}, {0x1080, 0x91}, {0x7F80, 0}, {0x707F, 0xF0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.heading);
        put16(kSlot + 94, c.heading);
        put32(kShot + 52, 0x00010000);
        put32(kShot + 56, 0x00020000);
        enemy(0, 1, 0, 0, 0xFFFFFFFF);
        answers()[kShots] = kShot;
        answers()[kViewBox] = 0;
        enter();
        EXPECT_EQ(order(), (std::vector<u32>{kShots, kViewBox, kPlace, kOnScreen, kQueue, kQueue}));
        EXPECT_EQ(log()[0], (Call{kShots, kSlot + 16, 0x06071DDC, 0x140, 64, log()[0].extra}));
        EXPECT_EQ(log()[1].r4, kSlot);
        EXPECT_EQ(get16(kShot + 94), u16(c.heading + 0x8000));
        // Entry k of the planted table is 0x100 - k, so index 0x10 adds 240 * 3072 to the long at
        // +52.
        EXPECT_EQ(get32(kShot + 52), 0x00010000u + (0x100 - c.index) * 3072);
        // This component reads 64 entries further on and is subtracted. At index 0xF0 the entry is
        // -48, so it must be read as a signed word, and the long at +56 grows.
        EXPECT_EQ(get32(kShot + 56), 0x00020000u - (0x100 - 64 - c.index) * 3072);
        EXPECT_EQ(get32(kShot + 60), 0x00450000u);
        EXPECT_EQ(get16(kShot + 88), 0x0321u);
        EXPECT_EQ(get16(kShot + 112), 1u);
        EXPECT_EQ(get32(kStack - 36), kShot) << "the scratch long";
        EXPECT_EQ(get8(kSlot), 0x7Eu);
    }
}

TEST_F(PatternSpawnTailTest, failed_spawn_and_removal) {
    answers()[kShots] = 0;
    answers()[kViewBox] = 0xFFFFFFFF;
    // With no shot returned, this earlier slot's data must stay as it is; the view-box test still
    // runs, and its answer of 0xFFFFFFFF leads to the release in place of any drawing.
    put32(kShot + 94, 0x1234);
    enter();
    EXPECT_EQ(order(), (std::vector<u32>{kShots, kViewBox, kRelease}));
    EXPECT_EQ(log()[2].r4, kSlot);
    EXPECT_EQ(get32(kShot + 94), 0x1234u);
    EXPECT_EQ(get8(kSlot), 0u);
}

} // namespace
} // namespace stg_c_test
