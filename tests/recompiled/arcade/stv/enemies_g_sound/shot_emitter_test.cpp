// The shot emitter on a linked entry: its set-up from the spawn words, its
// pause and burst cycle on on-screen frames, its shots and its end.
#include "tests/recompiled/arcade/stv/enemies_g_sound/family_fixture.h"

namespace family_test {
namespace {

constexpr u32 kLink = 0x060136A4, kPlace = 0x06013748, kFollow = 0x06013728, kClearHits = 0x06027A44;
constexpr u32 kProject = 0x0600BEF8, kScreen = 0x0604ADD2, kShotSpawn = 0x0602EB30, kVelocityOf = 0x060423E0;
constexpr u32 kTable = 0x06068D04;
const u32 kShot = enemies_test::slot(330);

inline std::deque<u32> g_link, g_screen, g_spawned;

class ShotEmitter : public FamilyTest {
  protected:
    void SetUp() override {
        FamilyTest::SetUp();
        g_link.clear();
        g_screen.clear();
        g_spawned.clear();
        stand_in(kLink, answer<kLink, &g_link, 0>);
        stand_in(kScreen, answer<kScreen, &g_screen, 0>);
        stand_in(kShotSpawn, answer<kShotSpawn, &g_spawned, 0>);
        stand_in(kPlace, logging<kPlace>);
        stand_in(kFollow, logging<kFollow>);
        stand_in(kClearHits, logging<kClearHits>);
        stand_in(kProject, logging<kProject>);
        stand_in(kVelocityOf, [](SH2Context& ctx) {
            log_call(kVelocityOf, ctx);
            st32(ctx.r[4], 0x11110000);
            st32(ctx.r[4] + 4, 0x22220000);
            rts(ctx);
        });
        // Each table byte holds its own offset modulo 256, so a byte read from a copy identifies
        // its row.
        for (u32 k = 0; k < 0x210; k++)
            put8(kTable + k, k & 0xFF);
    }
    // Spawn words: burst b, pause factor f, interval i, selector s, pattern p,
    // heading h, speed factor sp, z speed z.
    void spawn(u32 b, u32 f, u32 i, u32 s, u32 p, u32 h = 0x40, u32 sp = 3, u32 z = 2) {
        put8(kEnemy, 1);
        put8(kEnemy + 2, 0);
        put8(kEnemy + 0x54, b);
        put8(kEnemy + 0x55, f);
        // Filler that must be gone after set-up, which clears the whole long at +0x54.
        put16(kEnemy + 0x56, 0x7777);
        put16(kEnemy + 0x5E, h << 8 | sp << 4 | z);
        put16(kEnemy + 0x70, i << 12 | s << 8 | p);
        put32(kEnemy + 56, 0);
    }
    // One frame; true when it fired.
    bool step(bool on_screen = true) {
        g_calls.clear();
        g_screen = {on_screen ? 0u : 0xFFFFFFFFu};
        frame(p_stv::f_0604B27A);
        EXPECT_EQ(ctx.r[15], stv_test::kStack);
        return count(kShotSpawn) == 1;
    }
};

TEST_F(ShotEmitter, SetUpDecodesTheSpawnWords) {
    // Selectors 0 to 5 have ids of their own; from 6 up they share the id of selector 0.
    const u32 ids[16] = {4, 8, 16, 32, 1, 2, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4};
    for (u32 s = 0; s < 16; s++) {
        spawn(10, 200, 3, s, 5, 0x40, 3, 2);
        step(false);
        ASSERT_EQ(calls_of(kLink).size(), 1u);
        EXPECT_EQ(calls_of(kLink)[0].r5, ids[s]) << s;
    }
    EXPECT_EQ(get8(kEnemy), 0xDDu);
    EXPECT_EQ(get8(kEnemy + 2), 1u);
    EXPECT_EQ(get16(kEnemy + 0x72), 3u);
    // The shot counter starts at the interval itself, so the first burst can fire at once.
    EXPECT_EQ(get16(kEnemy + 0x7C), 3u);
    EXPECT_EQ(get16(kEnemy + 0x70), 5u);
    // The pause is the factor times six: 200 * 6 = 1200. The running pause counter at +0x7E starts
    // at the same value.
    EXPECT_EQ(get16(kEnemy + 0x74), 1200u);
    EXPECT_EQ(get16(kEnemy + 0x7E), 1200u);
    EXPECT_EQ(get16(kEnemy + 0x76), 10u);
    EXPECT_EQ(get16(kEnemy + 0x80), 0u);
    EXPECT_EQ(get16(kEnemy + 0x7A), 0u);
    EXPECT_EQ(get16(kEnemy + 0x58), 0x0300u);
    EXPECT_EQ(get16(kEnemy + 0x5E), 0x4000u);
    EXPECT_EQ(get32(kEnemy + 0x48), 0x00020000u);
    EXPECT_EQ(get32(kEnemy + 0x40), 0x11110000u);
    EXPECT_EQ(get32(kEnemy + 0x54), 0u);
    const Call v = calls_of(kVelocityOf)[0];
    EXPECT_EQ(v.r4, kEnemy + 0x40);
    EXPECT_EQ(v.r5, 0x4000u);
    EXPECT_EQ(v.r6, 0x0300u);
    // The set-up frame goes straight on into an ordinary frame: the emitter is placed, followed
    // and tested against the screen before it ends.
    EXPECT_EQ(targets({kLink, kClearHits, kVelocityOf, kPlace, kFollow, kProject, kScreen}),
              (std::vector<u32>{kLink, kClearHits, kVelocityOf, kPlace, kFollow, kProject, kScreen}));

    // No entry: freed at once, nothing else written.
    spawn(10, 1, 3, 0, 5);
    g_link = {0xFFFFFFFF};
    step();
    EXPECT_EQ(get8(kEnemy), 0u);
    EXPECT_EQ(get8(kEnemy + 2), 0u);
    // The packed word 3 << 12 | 0 << 8 | 5 is still there, so linking is tried before any decoding
    // is stored.
    EXPECT_EQ(get16(kEnemy + 0x70), 0x3005u);
    EXPECT_EQ(count(kFollow), 0u);
}

TEST_F(ShotEmitter, BurstsFireByTheCarriedShotCounter) {
    struct Case {
        u32 burst, factor, interval;
        u32 frames;
        std::vector<u32> fired; // on-screen frame numbers from the set-up's 0
    };
    // A burst lasts its count plus one frame, the first without a shot, and a pause the factor
    // times six plus one. In the first case frames 0 to 10 are a burst and 11 to 17 a pause. After
    // the shot on frame 9 only frames 10, 19 and 20 advance the counter, so the next shot falls on
    // 21. With a burst of 0 no firing frame exists.
    const Case cases[] = {
        // Bursts of 11 frames, pauses of 7: shots on burst frames 1, 5, 9,
        // then 3, 7, then 1, 5, 9 again.
        {10, 1, 3, 54, {1, 5, 9, 21, 25, 37, 41, 45}},
        {1, 0, 0, 12, {1, 4, 7, 10}},
        {0, 0, 0, 12, {}},
        {3, 0, 0, 10, {1, 2, 3, 6, 7, 8}},
    };
    for (const Case& c : cases) {
        spawn(c.burst, c.factor, c.interval, 0, 2);
        std::vector<u32> fired;
        for (u32 n = 0; n < c.frames; n++) {
            // Offered anew on each frame, so every shot finds a slot and only the counters decide
            // when to fire.
            g_spawned = {kShot};
            if (step()) fired.push_back(n);
        }
        EXPECT_EQ(fired, c.fired) << c.burst << " " << c.factor << " " << c.interval;
    }
}

TEST_F(ShotEmitter, ShotsTakeTheEmittersVelocityAndOffScreenFramesHold) {
    spawn(4, 0, 0, 0, 3);
    step();
    // Off screen: placed and followed, counters held.
    for (int k = 0; k < 3; k++) {
        EXPECT_FALSE(step(false));
        EXPECT_EQ(count(kFollow), 1u);
        EXPECT_EQ(get16(kEnemy + 0x7A), 1u);
        EXPECT_EQ(get16(kEnemy + 0x80), 0u);
    }
    g_spawned = {kShot};
    put32(kShot + 0x40, 1);
    EXPECT_TRUE(step());
    const Call s = calls_of(kShotSpawn)[0];
    EXPECT_EQ(s.r4, kRecord);
    // The emitter copies the 0x210-byte table to its stack frame and passes the address of row 3
    // in that copy, rows being 24 bytes long.
    EXPECT_EQ(s.r5, stv_test::kStack - 12 - 0x210 + 24 * 3);
    EXPECT_EQ(s.r6, 0x140u);
    // The shot's velocity longs are overwritten after the spawn, as the 1 put there beforehand
    // shows.
    EXPECT_EQ(get32(kShot + 0x40), 0x11110000u);
    EXPECT_EQ(get32(kShot + 0x44), 0x22220000u);
    EXPECT_EQ(get32(kShot + 0x48), 0x00020000u);
    EXPECT_EQ(get8(stv_test::kStack - 12 - 0x210 + 24 * 3), 72u) << "the table's copy";
    // No free slot: nothing copied, the counter restarts all the same.
    g_spawned = {0};
    EXPECT_TRUE(step());
    // Restarting the counter without a slot means a missed shot is not tried again on the
    // following frame.
    EXPECT_EQ(get16(kEnemy + 0x7C), 0u);
}

TEST_F(ShotEmitter, EndsBelowTheLowestYAndIgnoresOtherPhases) {
    // y grows downwards, and 256.0 itself is still allowed; one raw unit more frees the slot. The
    // frame is off screen, so the limit applies there too.
    for (const auto& [y, alive] : {std::pair{0x01000000u, true}, std::pair{0x01000001u, false}}) {
        spawn(4, 0, 0, 0, 3);
        step();
        put32(kEnemy + 56, y);
        step(false);
        EXPECT_EQ(get8(kEnemy), alive ? 0xDDu : 0u);
    }
    spawn(4, 0, 0, 0, 3);
    // Phase 2 is neither set-up nor running, so the emitter makes no calls and keeps its state
    // byte.
    put8(kEnemy + 2, 2);
    step();
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(get8(kEnemy), 1u);
    EXPECT_EQ(get8(stv_test::kStack - 12 - 0x210 + 5), 5u) << "the table still copied";
}

} // namespace
} // namespace family_test
