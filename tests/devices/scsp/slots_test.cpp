// Slot synthesis: level and pan, envelope starts, the four loop modes, noise,
// modulation and the sound stack.
#include <algorithm>

#include "tests/devices/scsp/scsp_fixture.h"

namespace scsptest {
namespace {

// A 16-bit ramp at 0x10000: sample i is 128 i, so a value shows its index.
constexpr u32 kRamp = 0x10000;
void ramp(int n) {
    for (int i = 0; i < n; i++) ram16(kRamp + 2 * u32(i), u16(128 * i));
}

// Slot 0 plays the ramp one sample per output sample with SDIR set, so that
// its stack entry is twice the fetched value.
void key_ramp(u32 lpctl, u32 lsa, u32 lea) {
    slot_w(0, 1, kRamp & 0xFFFF);
    slot_w(0, 2, lsa);
    slot_w(0, 3, lea);
    slot_w(0, 5, 0x8000);  // envelope bypass
    slot_w(0, 6, 0x100);   // SDIR
    slot_w(0, 0, 0x1800 | lpctl << 5 | kRamp >> 16);
}

// The value slot 0 put on the stack in the sample that just ran; slot 0
// writes entry 0 in even samples and entry 32 in odd ones.
int stack_value(int sample) { return u16(r16(0x600 + (sample & 1 ? 64 : 0))) / 2; }

std::vector<int> play(int samples) {
    std::vector<int> v;
    for (int n = 0; n < samples; n++) {
        run();
        v.push_back(stack_value(n));
    }
    return v;
}

TEST_F(Scsp, constant_source_with_bypass_full_level_and_centre_pan) {
    w16(0x400, 15);
    slot_w(0, 5, 0x8000);
    slot_w(0, 11, 7 << 13);  // DISDL 7, DIPAN 0
    slot_w(0, 0, 0x1800 | 0x100 | 0x200);  // SSCTL 2, SBCTL 1: the constant 0x7FFF
    Out o = run();
    // 0x7FFF at attenuation 0 is 0x7FFF * 127 / 128 = 32511; x 27/32 at the DAC.
    EXPECT_EQ(o.left, 27431);
    EXPECT_EQ(o.right, 27431);
}

TEST_F(Scsp, total_level_halves_every_64_units) {
    struct Case {
        u32 tl;
        i16 out;
    } cases[] = {{0, 27431}, {16, 13715}, {32, 6857}, {0xFF, 0}};
    for (const Case& c : cases) {
        scsp_reset();
        w16(0x400, 15);
        slot_w(0, 5, 0x8000);
        slot_w(0, 6, c.tl);
        slot_w(0, 11, 7 << 13);
        slot_w(0, 0, 0x1800 | 0x100 | 0x200);
        EXPECT_EQ(run().left, c.out) << "TL " << c.tl;
    }
}

TEST_F(Scsp, key_on_starts_the_attack_by_the_effective_rate) {
    struct Case {
        u32 krs, oct;
        u16 eg;     // the monitor's EG right after key on
        int later;  // samples after which ...
        u16 sgc;    // ... the envelope is in this state
        u16 eg_later;
    } cases[] = {
        {15, 0, 20, 2, 0, 9},  // AR' 31: from attenuation 640, halving every other sample
        {0, 1, 0, 1, 1, 0},    // AR' 32: from full level, no attack steps, on to decay 1
    };
    for (const Case& c : cases) {
        scsp_reset();
        slot_w(0, 3, 0xFFFF);
        slot_w(0, 4, 31);
        slot_w(0, 5, c.krs << 10);
        slot_w(0, 8, c.oct << 11);
        slot_w(0, 0, 0x1800 | 0x100);
        w16(0x408, 0);
        run();
        EXPECT_EQ(r16(0x408) & 0x7F, c.eg) << "KRS " << c.krs;
        run(c.later);
        EXPECT_EQ(r16(0x408) >> 5 & 3, c.sgc) << "KRS " << c.krs;
        EXPECT_EQ(r16(0x408) & 31, c.eg_later) << "KRS " << c.krs;
    }
}

TEST_F(Scsp, release_ends_the_sound_at_attenuation_0x3c0) {
    slot_w(0, 3, 0xFFFF);
    slot_w(0, 4, 31 | 31 << 6);
    slot_w(0, 5, 0x1F);  // RR 31
    slot_w(0, 0, 0x1800 | 0x100);
    run(40);
    EXPECT_EQ(scsp_active_slots(), 1u);
    slot_w(0, 0, 0x1000 | 0x100);  // key off
    run(400);
    EXPECT_EQ(scsp_active_slots(), 0u);
    w16(0x408, 0);
    EXPECT_EQ(r16(0x408) >> 5 & 3, 3);
}

TEST_F(Scsp, no_loop_stops_before_passing_lea) {
    ramp(128);
    key_ramp(0, 0, 100);
    std::vector<int> v = play(110);
    for (int i = 0; i < 100; i++) ASSERT_EQ(v[size_t(i)] >> 7, i) << i;
    EXPECT_EQ(v[100], 0);
    EXPECT_EQ(scsp_active_slots(), 0u);
}

TEST_F(Scsp, forward_loop_goes_back_to_lsa) {
    ramp(64);
    key_ramp(1, 10, 20);
    std::vector<int> v = play(40);
    std::vector<int> want;
    for (int i = 0; i < 20; i++) want.push_back(i);
    for (int i = 10; i < 20; i++) want.push_back(i);
    for (int i = 10; i < 20; i++) want.push_back(i);
    for (size_t i = 0; i < want.size(); i++) EXPECT_EQ(v[i] >> 7, want[i]) << i;
    EXPECT_EQ(scsp_active_slots(), 1u);
}

TEST_F(Scsp, reverse_loop_plays_lea_down_to_lsa) {
    ramp(64);
    key_ramp(2, 10, 20);
    std::vector<int> v = play(30);
    std::vector<int> want;
    for (int i = 0; i < 10; i++) want.push_back(i);
    for (int i = 19; i >= 10; i--) want.push_back(i);
    for (int i = 19; i >= 10; i--) want.push_back(i);
    for (size_t i = 0; i < want.size(); i++) EXPECT_EQ(v[i] >> 7, want[i]) << i;
}

TEST_F(Scsp, alternating_loop_turns_at_both_ends_without_repeating_a_value) {
    ramp(64);
    key_ramp(3, 10, 20);
    std::vector<int> v = play(200);
    int turns = 0;
    for (size_t i = 30; i < v.size(); i++) {
        EXPECT_NE(v[i], v[i - 1]) << i;
        EXPECT_GE(v[i], 128 * 10 - 128) << i;
        EXPECT_LE(v[i], 128 * 20) << i;
        if (i >= 2 && (v[i] > v[i - 1]) != (v[i - 1] > v[i - 2])) turns++;
    }
    EXPECT_GE(turns, 15);  // about one turn every 10 samples
}

TEST_F(Scsp, pitch_doubles_per_octave) {
    ramp(256);
    key_ramp(0, 0, 200);
    slot_w(0, 8, 1 << 11);  // OCT 1
    std::vector<int> v = play(20);
    for (int i = 0; i < 20; i++) EXPECT_EQ(v[size_t(i)] >> 7, 2 * i) << i;
}

TEST_F(Scsp, eight_bit_samples_are_signed_bytes_times_256) {
    const i8 bytes[] = {0, 1, -1, 127, -128};
    for (int i = 0; i < 5; i++) g_sound_ram[0x20000 + u32(i)] = u8(bytes[i]);
    slot_w(0, 1, 0);
    slot_w(0, 3, 50);
    slot_w(0, 5, 0x8000);
    slot_w(0, 6, 0x100);
    slot_w(0, 0, 0x1800 | 0x10 | 2);
    for (int n = 0; n < 5; n++) {
        run();
        EXPECT_EQ(i16(r16(0x600 + (n & 1 ? 64 : 0))), i16(2 * bytes[n] * 256)) << n;
    }
}

TEST_F(Scsp, noise_moves_32_steps_per_sample) {
    slot_w(0, 6, 0x100);  // SDIR: the source passes unchanged
    slot_w(0, 0, 0x80);   // SSCTL 1, not keyed: the source value is noise
    u32 noise = 1;
    auto step = [&noise] { noise = (noise >> 1) | (((noise ^ (noise >> 5)) & 1) << 16); };
    for (int n = 0; n < 4; n++) {
        run();
        i16 want = i16(i32(noise << 24) >> 16);
        EXPECT_EQ(i16(r16(0x600 + (n & 1 ? 64 : 0))), i16(2 * want)) << n;
        for (int k = 0; k < 32; k++) step();
    }
}

TEST_F(Scsp, a_silent_slot_adds_nothing_and_stacks_zero) {
    for (int i = 0; i < 64; i++) w16(0x600 + 2 * u32(i), 0x1234);
    w16(0x400, 15);
    for (int k = 0; k < 32; k++) slot_w(k, 11, 7 << 13);
    Out o = run();
    EXPECT_EQ(o.left, 0);
    EXPECT_EQ(o.right, 0);
    for (int i = 0; i < 32; i++) EXPECT_EQ(r16(0x600 + 2 * u32(i)), 0) << i;
}

TEST_F(Scsp, modulation_needs_mdl_5_or_more) {
    ramp(200);
    struct Case {
        u32 mdl;
        i32 value;  // slot 0's second sample, as it reaches MIXS 0
    } cases[] = {
        {4, 128},      // unmodulated: sample 1
        {5, 128 * 5},  // the two stack entries move the index by 4
        {12, 0},       // by 512, past the ramp
    };
    for (const Case& c : cases) {
        scsp_reset();
        for (int i = 0; i < 64; i++) w16(0x600 + 2 * u32(i), 0x2000);
        for (int k = 1; k < 32; k++) slot_w(k, 6, 0x200);  // STWINH: the stack keeps its values
        key_ramp(0, 0, 200);
        slot_w(0, 6, 0x300);
        slot_w(0, 7, c.mdl << 12 | 1 << 6 | 2);  // MDXSL 1, MDYSL 2
        slot_w(0, 10, 7);                        // IMXL 7 into MIXS 0
        run(2);
        EXPECT_EQ(i32(scsp_read(0xE80, 4)), c.value << 4) << "MDL " << c.mdl;
    }
}

TEST_F(Scsp, slot_feeds_mixs_for_the_next_dsp_pass) {
    w16(0x400, 15);
    slot_w(0, 5, 0x8000);
    slot_w(0, 6, 0x100);
    slot_w(0, 10, 3 << 3 | 7);  // ISEL 3, IMXL 7
    slot_w(0, 0, 0x1800 | 0x100 | 0x200);
    run();
    EXPECT_EQ(i32(scsp_read(0xE80 + 4 * 3, 4)), 0x7FFF << 4);
}

}  // namespace
}  // namespace scsptest
