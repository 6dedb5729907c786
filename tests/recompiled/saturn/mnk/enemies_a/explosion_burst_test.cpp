// The explosion burst: its set-up and sound, the optional start delay, the
// swell to the peak, the shrink while the script plays, and the linked case.
#include "tests/recompiled/saturn/mnk/enemies_b/handler_fixture.h"

namespace {
using namespace handler_test;

constexpr u32 kBurst = slot_at(360);

class BurstTest : public HandlerTest {
  protected:
    void SetUp() override {
        HandlerTest::SetUp();
        // The long first entry leaves the shrink time to settle before the second entry ends the
        // script.
        put_script(kExplosionScript, {{2, 200, 0}, {3, 0, 0x80}});
    }
    // The defaults give the plain case: a non-zero heading skips the start delay, and link 0
    // leaves the burst on its own.
    void install(u32 peak, u32 heading = 1, u32 link = 0) {
        put_bytes(kBurst, {1, 0, 0, 0});
        put16(kBurst + 112, peak);
        put16(kBurst + 114, link);
        put16(kBurst + 94, heading);
        put_vec(kBurst + kX, 0x00030000, 0x00040000, 0x00500000);
        put_vec(kBurst + kVelocityX, 0x1000, 0x2000, 0x3000);
        put_bytes(kBurst + 0x90, {3, 0x44});
    }
    // The size word of each frame shown, until the burst ends or n frames pass.
    std::vector<u32> sizes(int frames) {
        std::vector<u32> s;
        for (int f = 0; f < frames && get8(kBurst) != 0; f++) {
            put16(kDisplayListCount, 0);
            step(f_0602C816, kBurst);
            // Frames that queue nothing are left out, so the result can be shorter than the number
            // of steps run.
            if (queued()) s.push_back(get16(kBurst + 98));
        }
        return s;
    }
};

TEST_F(BurstTest, set_up_clears_the_velocity_requests_its_sound_and_draws_nothing) {
    put32(kRandomSeed, 0x1234);
    answers()[enemy_callee::kVectorDirection] = 10;
    install(768);
    step(f_0602C816, kBurst);
    EXPECT_EQ(get8(kBurst + slot::kPhase), 1u);
    // The size starts at 256 and climbs by an eighth of the way to the peak, (768 - 256) / 8 = 64.
    // The shrink step is a quarter of that, 16.
    EXPECT_EQ(get16(kBurst + 98), 256u);
    EXPECT_EQ(get16(kBurst + 122), 64u);
    EXPECT_EQ(get16(kBurst + 126), 16u);
    EXPECT_EQ(get16(kBurst + 124), 0u);
    EXPECT_EQ(get16(kBurst + 22), 0x1080u);
    EXPECT_EQ(get16(kBurst + 24), 0x06B0u);
    EXPECT_EQ(get32(kBurst + 108), kCommonPatternTable);
    EXPECT_EQ(get16(kBurst + 20), 2u);
    EXPECT_EQ(get8(kBurst + 0x90), 0u);
    EXPECT_EQ(get8(kBurst + 0x91), 0u);
    EXPECT_EQ(get32(kBurst + kVelocityX), 0u);
    EXPECT_EQ(get32(kBurst + kVelocityZ), 0u);
    const Call* s = find(enemy_callee::kSoundRequest);
    // Seed 0x1234 gives 0x9077, which is odd, so the code is 37. The parameter is the direction 10
    // plus 64.
    EXPECT_EQ(s->r4, 36 + (next_random(0x1234) & 1));
    EXPECT_EQ(s->r5, 74u);
    EXPECT_EQ(queued(), 0u);
}

TEST_F(BurstTest, the_size_swells_to_the_peak_and_shrinks_by_a_quarter_step) {
    // Both steps drop their fractions. A peak of 1008 climbs by 94 and shrinks by 94 / 4 = 23, and
    // the shrink goes on while the size is above 256, so it passes from 272 to 249. The other
    // peaks divide evenly and stop at 256.
    struct Case {
        u32 peak;
        std::vector<u32> first; // the sizes of the first shown frames
        u32 settles;            // where the shrink stops
    } const cases[] = {
        {768, {320, 384, 448, 512, 576, 640, 704, 768, 752, 736}, 256},
        {1008, {350, 444, 538, 632, 726, 820, 914, 1008, 985}, 249},
        {512, {288, 320, 352, 384, 416, 448, 480, 512, 504}, 256},
        {256, {256, 256, 256}, 256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.peak);
        install(c.peak);
        step(f_0602C816, kBurst);
        // The longest case needs 8 frames of swell and 33 of shrink, so 80 frames reach the
        // settled size well before the script ends.
        const std::vector<u32> s = sizes(80);
        ASSERT_GE(s.size(), c.first.size());
        EXPECT_EQ(std::vector<u32>(s.begin(), s.begin() + c.first.size()), c.first);
        EXPECT_EQ(s.back(), c.settles);
    }
}

TEST_F(BurstTest, a_peak_just_above_256_never_grows_and_stays_in_the_swell) {
    // (260 - 256) / 8 is 0, so the size stays at 256 and the peak that would start the shrink is
    // not reached.
    install(260);
    step(f_0602C816, kBurst);
    const std::vector<u32> s = sizes(300);
    // The first of the 300 frames is the hidden one that ends the start phase.
    EXPECT_EQ(s.size(), 299u);
    EXPECT_EQ(s.back(), 256u);
    EXPECT_EQ(get8(kBurst + slot::kPhase), 2u);
    // 300 frames is longer than the first script entry lasts, so its 2 still being here shows that
    // the script does not advance during the swell.
    EXPECT_EQ(get16(kBurst + 20), 2u);
}

TEST_F(BurstTest, a_zero_heading_waits_a_second_random_count) {
    put32(kRandomSeed, 0x55);
    install(768, 0);
    step(f_0602C816, kBurst);
    // The first random number goes to the sound and the second gives the delay: from seed 0x55 its
    // low five bits are 31.
    const u32 delay = next_random(next_random(0x55)) & 0x1F;
    EXPECT_EQ(get16(kBurst + 124), delay);
    int hidden = 0;
    while (get8(kBurst + slot::kPhase) == 1) {
        put16(kDisplayListCount, 0);
        step(f_0602C816, kBurst);
        hidden += queued() == 0;
    }
    // The frame that finds the delay used up is hidden too, so a delay of 31 hides 32 frames.
    EXPECT_EQ(hidden, int(delay) + 1);
}

TEST_F(BurstTest, a_linked_burst_keeps_its_velocity_and_rides_its_entry) {
    // The entry sits at index 3 but carries 7 in its second word. The burst's link of 7 must find
    // it by that word and not by index.
    const u32 e = kLinkedEntryTable + 3 * kLinkedEntrySize;
    put16(e, 0x8000);
    put16(e + 2, 7);
    put32(e + 32, 0x00100000);
    put32(e + 48, 0x8000);
    install(768, 1, 7);
    step(f_0602C816, kBurst);
    EXPECT_EQ(get32(kBurst + 0xA0), e);
    EXPECT_EQ(get32(kBurst + kVelocityX), 0x1000u);
    step(f_0602C816, kBurst);
    step(f_0602C816, kBurst);
    // Of the two frames after set-up, only the second moves the burst. x goes down by the entry's
    // long at 48 without using the burst's own 0x1000, and z is taken from the entry's long at 32.
    EXPECT_EQ(get32(kBurst + kX), 0x00030000u - 0x8000);
    EXPECT_EQ(get32(kBurst + kZ), 0x00100000u);
}

TEST_F(BurstTest, a_script_that_ends_early_ends_the_burst_at_any_size) {
    put_script(kExplosionScript, {{2, 0, 0}, {3, 0, 0x80}});
    install(768);
    step(f_0602C816, kBurst);
    const std::vector<u32> s = sizes(40);
    // The eight sizes are the swell from 320 to 768. The next frame reaches the ending entry and
    // frees the slot before 752 can be shown.
    EXPECT_EQ(s.size(), 8u);
    EXPECT_EQ(get8(kBurst), 0u);
}

} // namespace
