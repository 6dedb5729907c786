// The expanding projectile and its puff: set-up by variant and progress,
// growth and hit sizes in flight, shrinking after a hit, the puff's fade, and
// the frame tail.
#include "tests/recompiled/saturn/stg_c/stg_c_fixture.h"

namespace stg_c_test {
namespace {

constexpr u32 kStart = 0x0601617C, kPlace = 0x06015CAA, kSound = 0x060120EC, kVelocity = 0x06034D68,
              kDrift = 0x0602AB44, kScrollDrift = 0x0602AAF4, kDepth = 0x0602AA4A, kMove = 0x06016330,
              kMovePlane = 0x060163C2, kHitTest = 0x0602806C, kStep = 0x0601612A, kDraw = 0x0600F03E,
              kScreen = 0x060165E4;
constexpr u32 kProgress = 0x06090120;

// Runs the projectile's handler with the routines it calls replaced by recorders, so a test sees
// the order and arguments of the calls and the slot fields the handler itself writes.
class ProjectileTest : public StgCTest {
  protected:
    void SetUp() override {
        StgCTest::SetUp();
        stand_in(kStart, recorder<kStart>);
        stand_in(kPlace, recorder<kPlace>);
        stand_in(kSound, recorder<kSound>);
        stand_in(kVelocity, recorder<kVelocity>);
        stand_in(kDrift, recorder<kDrift>);
        stand_in(kScrollDrift, recorder<kScrollDrift>);
        stand_in(kDepth, recorder<kDepth>);
        stand_in(kMove, recorder<kMove>);
        stand_in(kMovePlane, recorder<kMovePlane>);
        stand_in(kHitTest, recorder<kHitTest>);
        stand_in(kStep, recorder<kStep>);
        stand_in(kDraw, recorder<kDraw>);
        stand_in(kScreen, recorder<kScreen>);
        // A non-zero kind marks the slot as in use, which lets the tests recognise a freed slot by
        // its 0.
        put8(kSlot, 1);
        put16(kSlot + 94, 0x0300);
        put16(kParentSlot + 90, 0x0100);
    }
    // Copies the matching entries in call order, so the result stays valid after the next frame()
    // clears the log.
    std::vector<Call> calls(u32 address) const {
        std::vector<Call> out;
        for (const Call& c : log())
            if (c.address == address) out.push_back(c);
        return out;
    }
    // Clears the log first, so order() and calls() describe this one frame only.
    void frame() {
        log().clear();
        run(p_stg_c::f_060E1FB4);
    }
};

TEST_F(ProjectileTest, set_up_by_variant_and_progress) {
    struct Case {
        const char* name;
        i16 variant;
        u32 progress;
        u32 phase, speed, hit_class, reach;
        bool sound;
    } const cases[] = {
        {"slow projectile", 0, 0, 1, 0x0600, 0x41, 7, true},
        {"slow projectile half way", 0, 128, 1, 0x0800, 0x41, 13, true},
        {"fast projectile", 2, 0, 1, 0x0800, 0x41, 7, true},
        {"fast projectile half way", -1, 128, 1, 0x0B00, 0x41, 13, true},
        {"puff", 1, 128, 2, 0x0100, 0, 0xEE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one slot, so the phase, filler and heading are put back before each run.
        put8(kSlot + 2, 0);
        put8(kSlot + 0x98, 0xEE);
        put16(kSlot + 94, 0x0300);
        put16(kSlot + 112, u16(c.variant));
        put32(kProgress, c.progress);
        u32 seed = 0x13572468;
        put32(kRandomSeed, seed);
        frame();
        EXPECT_EQ(get8(kSlot), 121u);
        EXPECT_EQ(get8(kSlot + 2), c.phase);
        EXPECT_EQ(get16(kSlot + 88), c.speed);
        EXPECT_EQ(get8(kSlot + 0x91), c.hit_class);
        EXPECT_EQ(get8(kSlot + 0x98), c.reach);
        // The size is still the starting 64, because growth begins with the first flight frame.
        EXPECT_EQ(get16(kSlot + 98), 64u);
        EXPECT_EQ(get16(kSlot + 22), 0x80u);
        EXPECT_EQ(get32(kSlot + 108), 0x060E8020u);
        EXPECT_EQ(get16(kSlot + 20), 1u);
        EXPECT_EQ(get16(kSlot + 24), 0x04D0u);
        EXPECT_EQ(get8(kSlot + 16), 24u);
        // The launch heading has been replaced by now: what remains is a random draw from the same
        // seed with its low byte cleared.
        EXPECT_EQ(get16(kSlot + 94), next_random(seed) & 0xFF00);
        std::vector<u32> expected = {kStart, kPlace};
        if (c.sound) expected.push_back(kSound);
        for (u32 a : {kVelocity, kStep, kDraw, kScreen})
            expected.push_back(a);
        EXPECT_EQ(order(), expected);
        EXPECT_EQ(calls(kStart)[0].r5, 0x060E616Eu);
        if (c.sound) {
            EXPECT_EQ(calls(kSound)[0].r4, 46u);
        }
        EXPECT_TRUE(calls(kHitTest).empty()); // the set-up frame tests no hit
    }
}

TEST_F(ProjectileTest, launch_heading_adds_the_parents_rotation_before_placing) {
    // Static, because a lambda has to be captureless to serve as a plain function pointer and can
    // still reach a static local.
    static u32 heading;
    heading = 0;
    // Takes the place of the recorder from SetUp, and reads the heading at the moment of placing,
    // before set-up overwrites it with the random one. Answering 0 reports that the parent is
    // still there.
    stand_in(kPlace, [](SH2Context& c) {
        heading = get16(c.r[4] + 94);
        c.r[0] = 0;
        rts(c);
    });
    // The sum wraps at 16 bits: 0xFF80 + 0x0100 = 0x10080, which is stored as 0x0080.
    put16(kSlot + 94, 0xFF80);
    put16(kParentSlot + 90, 0x0100);
    frame();
    EXPECT_EQ(heading, 0x0080u);
}

// The kind ends at 0 instead of 121, yet the phase still advances and the sound, velocity and
// drawing calls all follow.
TEST_F(ProjectileTest, parent_gone_frees_the_slot_but_the_set_up_runs_on) {
    answers()[kPlace] = 0xFFFFFFFF;
    put16(kSlot + 112, 0);
    frame();
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(order(), (std::vector<u32>{kStart, kPlace, kSound, kVelocity, kStep, kDraw, kScreen}));
}

TEST_F(ProjectileTest, flight_grows_past_full_size_and_widens_the_hit) {
    put8(kSlot + 2, 1);
    put16(kSlot + 98, 64);
    // Each frame adds 48 up to 544, reached in the tenth frame (64 + 10 * 48); the eleventh shows
    // that growth stops there. The hit sizes equal the new size times 6 / 256, rounded down: 112
    // gives 2, 256 gives 6 and 544 gives 12.
    const u32 sizes[] = {112, 160, 208, 256, 304, 352, 400, 448, 496, 544, 544};
    const u32 hits[] = {2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 12};
    for (u32 f = 0; f < 11; f++) {
        SCOPED_TRACE(f);
        frame();
        EXPECT_EQ(get16(kSlot + 98), sizes[f]);
        ASSERT_EQ(calls(kHitTest).size(), 1u);
        // The hit size is passed as 16.16 fixed point, with the whole number in the upper half.
        EXPECT_EQ(calls(kHitTest)[0].r5, hits[f] << 16);
        EXPECT_EQ(order(), (std::vector<u32>{kDrift, kDepth, kMove, kHitTest, kStep, kDraw, kScreen}));
        EXPECT_EQ(calls(kDepth)[0].r5, 0x10000u);
        EXPECT_EQ(get8(kSlot + 2), 1u);
    }
}

TEST_F(ProjectileTest, any_hit_answer_starts_the_shrinking) {
    for (u32 hit : {1u, 0xFFFFFFFFu}) {
        // The previous answer left the slot in phase 3, so flight has to be restored before the
        // next one is tried.
        put8(kSlot + 2, 1);
        answers()[kHitTest] = hit;
        frame();
        EXPECT_EQ(get8(kSlot + 2), 3u);
    }
}

TEST_F(ProjectileTest, shot_down_shrinks_away_in_eighteen_frames) {
    put8(kSlot + 2, 3);
    put16(kSlot + 98, 544);
    // Frame 17 reaches size 0 (544 - 17 * 32) and is still drawn. Only frame 18, which would go
    // below 0, frees the slot, and it returns before any of the recorded calls.
    for (u32 f = 1; f <= 18; f++) {
        SCOPED_TRACE(f);
        frame();
        if (f < 18) {
            EXPECT_EQ(get16(kSlot + 98), 544 - 32 * f);
            EXPECT_EQ(get8(kSlot), 1u);
            EXPECT_EQ(order(), (std::vector<u32>{kMovePlane, kStep, kDraw, kScreen}));
        } else {
            EXPECT_EQ(get8(kSlot), 0u);
            EXPECT_TRUE(log().empty());
        }
    }
}

TEST_F(ProjectileTest, puff_fades_in_thirty_three_frames) {
    put8(kSlot + 2, 2);
    put16(kSlot + 98, 64);
    // The size loses 2 a frame and reaches 0 in frame 32, which is still drawn; frame 33 frees the
    // slot without moving or drawing.
    for (u32 f = 1; f <= 33; f++) {
        SCOPED_TRACE(f);
        frame();
        if (f < 33) {
            EXPECT_EQ(get16(kSlot + 98), 64 - 2 * f);
            EXPECT_EQ(order(), (std::vector<u32>{kScrollDrift, kMovePlane, kStep, kDraw, kScreen}));
        } else {
            EXPECT_EQ(get8(kSlot), 0u);
            EXPECT_TRUE(log().empty());
        }
    }
}

TEST_F(ProjectileTest, off_screen_frees_after_drawing_and_other_phases_only_draw) {
    put8(kSlot + 2, 4);
    // The screen check comes last, so an object that has left the screen is drawn once more before
    // its slot is freed.
    answers()[kScreen] = 0xFFFFFFFF;
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kStep, kDraw, kScreen}));
    EXPECT_EQ(get8(kSlot), 0u);
    for (u32 phase : {5u, 0xFFu}) {
        put8(kSlot, 1);
        put8(kSlot + 2, phase);
        answers()[kScreen] = 0;
        frame();
        EXPECT_EQ(order(), (std::vector<u32>{kStep, kDraw, kScreen}));
        EXPECT_EQ(get8(kSlot), 1u);
    }
}

} // namespace
} // namespace stg_c_test
