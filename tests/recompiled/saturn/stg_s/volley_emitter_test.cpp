// The volley emitter: the three patterns and the mode 3 choice, with the
// draws each takes, and the wait before the slot is freed.
#include "tests/recompiled/saturn/stg_s/stg_s_fixture.h"

namespace stg_s_test {
namespace {

constexpr u32 kShot = 0x06032562;
constexpr u32 kAim = 0x0604751E;

class VolleyEmitterTest : public StgSTest {
  protected:
    void SetUp() override {
        StgSTest::SetUp();
        record<kShot>();
        // The aimed angle in these tests; the aimed patterns spread around 0xF800.
        record<kAim>(0xF800);
    }
    // A seed whose first draws satisfy the test.
    static u32 seed_for(bool (*pick)(u32, u32)) {
        // Searches for a seed instead of fixing one, so each case states the condition on its
        // draws. The predicate sees two draws because mode 3 can take a second one for the fan it
        // chose.
        for (u32 seed = 1; seed < 100000; seed++) {
            u32 s = seed;
            const u32 a = next_random(s), b = next_random(s);
            if (pick(a, b)) return seed;
        }
        ADD_FAILURE() << "no seed";
        return 0;
    }
    // Restarts the slot in phase 0, runs the volley frame and returns the angles in firing order.
    // The shot data in r5 lies in the emitter's own stack frame, so it is valid only during the
    // call. Just the low 16 bits of r6 are the angle.
    std::vector<u32> fire(u16 mode, u32 seed, u32 progress = 0) {
        log().clear();
        put32(kRandomSeed, seed);
        put32(0x06090120, progress);
        put_bytes(kSlot, {1, 0, 0});
        put16(kSlot + 0x70, mode);
        run(p_stg_s::f_060E72BA);
        std::vector<u32> angles;
        for (const Call& c : calls_to(kShot)) {
            EXPECT_EQ(c.r4, kSlot);
            EXPECT_EQ(c.r5, kStack - 36 - 44 + 12);
            EXPECT_EQ(c.r7, 256u);
            EXPECT_EQ(c.extra, 64u);
            angles.push_back(c.r6 & 0xFFFF);
        }
        return angles;
    }
};

// An aimed fan has 1 shot, plus the draw's low bit, plus progress / 32. Odd counts include the aim
// itself; even ones leave it open, so four shots lie 0x800 and 0x1000 to either side. Mode 3
// stores the mode it picks, 2 at draw 15 and 1 at draw 16. The other modes tried fire a ring of
// eight, 0x2000 apart.
TEST_F(VolleyEmitterTest, patterns_by_mode) {
    struct Case {
        const char* name;
        u16 mode;
        bool (*pick)(u32, u32);
        u32 progress;
        std::vector<u32> angles;
        u16 mode_after;
        u32 draws;
    } const cases[] = {
        {"aimed, one", 1, [](u32 a, u32) { return (a & 1) == 0; }, 0, {0xF800}, 1, 1},
        {"aimed, two", 1, [](u32 a, u32) { return (a & 1) == 1; }, 0, {0x0000, 0xF000}, 1, 1},
        {"aimed, three", 1, [](u32 a, u32) { return (a & 1) == 1; }, 32, {0xF800, 0x0000, 0xF000}, 1, 1},
        {"aimed, four",
         1,
         [](u32 a, u32) { return (a & 1) == 1; },
         64,
         {0x0000, 0xF000, 0x0800, 0xE800},
         1,
         1},
        {"fixed fan",
         2,
         [](u32, u32) { return true; },
         0,
         {0x4000, 0x5000, 0x6000, 0x7000, 0x8000, 0x9000, 0xA000, 0xB000},
         2,
         0},
        {"mode 3: 15 gives the fixed fan",
         3,
         [](u32 a, u32) { return (a & 31) == 15; },
         0,
         {0x4000, 0x5000, 0x6000, 0x7000, 0x8000, 0x9000, 0xA000, 0xB000},
         2,
         1},
        {"mode 3: 16 gives the aimed fan",
         3,
         [](u32 a, u32 b) { return (a & 31) == 16 && (b & 1) == 1; },
         0,
         {0x0000, 0xF000},
         1,
         2},
        {"ring at 0",
         0,
         [](u32 a, u32) { return (a & 31) == 4; },
         0,
         {0x0000, 0x2000, 0x4000, 0x6000, 0x8000, 0xA000, 0xC000, 0xE000},
         0,
         1},
        {"ring at 1/8",
         0xFFFF,
         [](u32 a, u32) { return (a & 31) == 9; },
         0,
         {0x2000, 0x4000, 0x6000, 0x8000, 0xA000, 0xC000, 0xE000, 0x0000},
         0xFFFF,
         1},
        {"ring aimed",
         4,
         [](u32 a, u32) { return (a & 31) == 10; },
         0,
         {0xF800, 0x1800, 0x3800, 0x5800, 0x7800, 0x9800, 0xB800, 0xD800},
         4,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const u32 seed = seed_for(c.pick);
        EXPECT_EQ(fire(c.mode, seed, c.progress), c.angles);
        EXPECT_EQ(get16(kSlot + 0x70), c.mode_after);
        u32 s = seed;
        // Replays the expected number of draws. An equal generator state means the emitter took
        // that many, so later random events in the game stay in step.
        for (u32 k = 0; k < c.draws; k++)
            next_random(s);
        EXPECT_EQ(get32(kRandomSeed), s);
        EXPECT_EQ(get8(kSlot), 0x92u);
        EXPECT_EQ(get8(kSlot + 2), 1u);
        EXPECT_EQ(get8(kSlot + 0x10), 8u);
        // The wait counter already stands at 1 after the volley frame, which decides the frame
        // count in the next test.
        EXPECT_EQ(get16(kSlot + 0x7A), 1u);
        if (c.mode_after == 1) {
            EXPECT_EQ(get16(kSlot + 0x72), 1u);
        }
    }
}

// The counter is tested before it is raised: the ninth frame sees 9, the first value above 8. A
// nonzero hold word at 0x5A keeps the slot however long the count has run, and clearing it frees
// the slot on the next frame.
TEST_F(VolleyEmitterTest, waits_nine_frames_and_for_its_hold_word) {
    fire(2, 1);
    put16(kSlot + 0x5A, 0);
    u32 frames = 0;
    while (get8(kSlot) != 0 && frames < 20) {
        run(p_stg_s::f_060E72BA);
        frames++;
    }
    EXPECT_EQ(frames, 9u); // freed on the ninth frame after the volley frame
    fire(2, 1);
    put16(kSlot + 0x5A, 1);
    for (int k = 0; k < 20; k++)
        run(p_stg_s::f_060E72BA);
    EXPECT_EQ(get8(kSlot), 0x92u);
    put16(kSlot + 0x5A, 0);
    run(p_stg_s::f_060E72BA);
    EXPECT_EQ(get8(kSlot), 0u);
    // A wrapped counter must climb above 8 again.
    put_bytes(kSlot, {0x92, 0, 1});
    // 0x8000 is negative as a signed word and so not above 8; an unsigned test would free the slot
    // here.
    put16(kSlot + 0x7A, 0x8000);
    run(p_stg_s::f_060E72BA);
    EXPECT_EQ(get8(kSlot), 0x92u);
    // Other phases write nothing to the slot.
    log().clear();
    put_bytes(kSlot, {0x92, 0, 2});
    put16(kSlot + 0x7A, 3);
    run(p_stg_s::f_060E72BA);
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(get16(kSlot + 0x7A), 3u);
}

} // namespace
} // namespace stg_s_test
