// The fade step: its pacing, the colour-table fade with its colour RAM
// writes, the value fade's calls of the colour-calculation set-up, and the
// colour-offset fade's steps and final targets.
#include "tests/recompiled/arcade/stv/vdp2_library/vdp2_fixture.h"

namespace {
using namespace vdp2_test;
using namespace p_stv;
using namespace p_stv::vdp2;

constexpr u32 kLoader = 0x0605AFAC, kCalculation = 0x06059F2E, kShift = 0x06054022;
constexpr u32 kRamctl = kVdp2RegisterImage + 0x0E;

// The current value of a colour lies a fixed distance above its target, with one table per
// channel: 0 is blue, 1 green and 2 red.
u32 current(u32 channel, u32 i) {
    return kFadeColourTargets + kFadeCurrentAbove + channel * kFadeChannelStep + i;
}
u32 target(u32 channel, u32 i) {
    return kFadeColourTargets + channel * kFadeChannelStep + i;
}

// The colours as the loader got them: a long or a word at r7 by the mode.
struct Colour {
    u32 select, index, value;
    bool operator==(const Colour&) const = default;
};
std::vector<Colour> g_colours;
bool g_long_colours = false;
void loader(SH2Context& ctx) {
    EXPECT_EQ(ctx.r[6], 1u);
    // The value is copied at the time of the call. Each call must bring exactly one colour, as the
    // check of r6 demands.
    g_colours.push_back({ctx.r[4], ctx.r[5], g_long_colours ? ld32(ctx.r[7]) : ld16(ctx.r[7])});
    rts(ctx);
}
void shift_right_12(SH2Context& ctx) {
    ctx.r[0] = u32(i32(ctx.r[0]) >> 12);
    rts(ctx);
}

class FadeStep : public Vdp2Test {
  protected:
    void SetUp() override {
        Vdp2Test::SetUp();
        g_colours.clear();
        g_long_colours = false;
        stand_in(kLoader, loader);
        stand_in(kShift, shift_right_12);
        stand_in(kCalculation, recorder<kCalculation>);
        // The default mode has word colours, in agreement with g_long_colours being false.
        put16(kRamctl, 0x1000);
    }
    void step() {
        mark_saved();
        run(f_0605A2B0);
        expect_saved();
    }
    // The wait count starts at the interval, so the first call already makes a step. With the
    // default of 0 every call does.
    void start(u32 mode, u32 interval = 0) {
        put8(kFadeMode, mode);
        put32(kFadeInterval, interval);
        put32(kFadeWait, interval);
    }
};

TEST_F(FadeStep, an_idle_mode_writes_nothing) {
    for (u32 mode : {0u, 4u, 255u}) {
        start(mode, 2);
        // Below the interval of 2, so a count that still ran would show as 1.
        put32(kFadeWait, 0);
        step();
        EXPECT_EQ(get32(kFadeWait), 0u);
        EXPECT_EQ(get8(kFadeMode), mode);
        EXPECT_TRUE(g_calls.empty());
    }
}

TEST_F(FadeStep, the_interval_lets_calls_pass_between_steps) {
    start(kValueFade, 2);
    put32(kFadeSelect, 0x0004);
    put8(kFadeValue, 0);
    put8(kFadeValueTarget, 200);
    put8(kFadeRising, 1);
    std::vector<u32> waits, values;
    for (int call = 1; call <= 7; call++) {
        step();
        waits.push_back(get32(kFadeWait));
        values.push_back(get8(kFadeValue));
    }
    // A step resets the count to 0, and the next one comes when the count has reached 2 again. An
    // interval of 2 therefore means one step in three calls: 1, 4 and 7.
    EXPECT_EQ(waits, (std::vector<u32>{0, 1, 2, 0, 1, 2, 0}));
    EXPECT_EQ(values, (std::vector<u32>{1, 1, 1, 2, 2, 2, 3}));
}

TEST_F(FadeStep, a_value_fade_applies_every_value_up_to_its_target) {
    struct Case {
        u32 from, to, rising;
        std::vector<u32> applied;
    };
    const Case cases[] = {{0, 3, 1, {1, 2, 3}}, {31, 29, 0, {30, 29}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        g_calls.clear();
        start(kValueFade);
        put32(kFadeSelect, 0x0008);
        put8(kFadeValue, c.from);
        put8(kFadeValueTarget, c.to);
        put8(kFadeRising, c.rising);
        std::vector<u32> modes;
        for (size_t k = 0; k < c.applied.size(); k++) {
            // The mask holds a single code, so each step records one call and applied lists one
            // value per step.
            step();
            modes.push_back(get8(kFadeMode));
        }
        std::vector<u32> applied;
        for (const Call& call : g_calls)
            applied.push_back(call.r5);
        EXPECT_EQ(applied, c.applied);
        std::vector<u32> want_modes(c.applied.size(), kValueFade);
        // The call that applies the target value also ends the fade. From 0 to 3 that is the third
        // step, with no extra call afterwards.
        want_modes.back() = 0;
        EXPECT_EQ(modes, want_modes);
    }
}

TEST_F(FadeStep, a_value_fade_calls_the_codes_of_its_mask_in_order) {
    struct Case {
        u32 mask;
        std::vector<u32> codes;
    };
    // The order is fixed by the routine and not by the size of the code: sprite codes first, then
    // 4 to 32, then 1, 2 and 0x80. 0x40 leads to no call, which leaves g_calls empty.
    const Case cases[] = {
        {0x0104, {0x0100, 0x0004}},
        {0x0040, {}},
        {0xFFFFFFFF, {0x100, 0x200, 0x400, 0x800, 0x1000, 0x2000, 0x4000, 0x8000, 4, 8, 16, 32, 1, 2, 0x80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        g_calls.clear();
        start(kValueFade);
        put32(kFadeSelect, c.mask);
        // One step takes 0x7F to 0x80, the first value whose sign bit is set. The target of 0x90
        // lies further on, so the fade stays active.
        put8(kFadeValue, 0x7F);
        put8(kFadeValueTarget, 0x90);
        put8(kFadeRising, 1);
        step();
        std::vector<u32> codes;
        for (const Call& call : g_calls) {
            codes.push_back(call.r4);
            EXPECT_EQ(call.r5, 0xFFFFFF80u); // the byte as a signed load gives it
        }
        EXPECT_EQ(codes, c.codes);
        if (!g_calls.empty()) { EXPECT_EQ(g_calls[0].pr, 0x0605A55Au); }
        EXPECT_EQ(get8(kFadeMode), kValueFade);
    }
}

TEST_F(FadeStep, a_colour_table_fade_moves_each_channel_and_writes_every_colour) {
    start(kTableFade);
    put32(kFadeSelect, 0x0008);
    put32(kFadeFirstColour, 0x20);
    put32(kFadeColourCount, 2);
    // Colour 0: blue 10 to 13, red 200 to 198; colour 1 already there.
    put8(current(0, 0), 10), put8(target(0, 0), 13);
    // Green starts at its target and must stay at 5 while the other two channels move.
    put8(current(1, 0), 5), put8(target(1, 0), 5);
    put8(current(2, 0), 200), put8(target(2, 0), 198);
    for (u32 c = 0; c < 3; c++)
        put8(current(c, 1), 1), put8(target(c, 1), 1);
    std::vector<u32> modes;
    for (int k = 0; k < 4; k++) {
        step();
        modes.push_back(get8(kFadeMode));
    }
    // Blue needs three steps and red two. The fade ends only on a step that finds nothing left to
    // move, so a fourth call is needed, and it writes both colours once more.
    EXPECT_EQ(modes, (std::vector<u32>{1, 1, 1, 0}));
    const u32 one = 1 << 10 | 1 << 5 | 1;
    // Channels are joined by OR at their full width. The first word is 0x2C00 | 0xA0 | 0xC7 =
    // 0x2CE7, where the upper bits of red 199 fall on green's place. Colours already at their
    // target are written on every step too.
    EXPECT_EQ(g_colours, (std::vector<Colour>{
                             {8, 0x20, 11 << 10 | 5 << 5 | 199},
                             {8, 0x21, one},
                             {8, 0x20, 12 << 10 | 5 << 5 | 198},
                             {8, 0x21, one},
                             {8, 0x20, (13 << 10 | 5 << 5 | 198) & 0xFFFF},
                             {8, 0x21, one},
                             {8, 0x20, (13 << 10 | 5 << 5 | 198) & 0xFFFF},
                             {8, 0x21, one},
                         }));
    EXPECT_EQ(get8(current(0, 0)), 13u);
    EXPECT_EQ(get8(current(2, 0)), 198u);
    EXPECT_EQ(get32(kFadeWait), 0u);
}

TEST_F(FadeStep, colour_table_colours_by_the_colour_ram_mode) {
    struct Case {
        u32 ramctl, blue, green, red, colour;
        bool longs;
    };
    // With 0x2000 the channels take a byte each, blue highest: 0x12, 0x34 and 0x56 give
    // 0x00123456. With 0x1000 they are five bits apart: 31 << 10 | 1 = 0x7C01.
    const Case cases[] = {{0x2000, 0x12, 0x34, 0x56, 0x00123456, true}, {0x1000, 31, 0, 1, 0x7C01, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colour);
        g_colours.clear();
        g_long_colours = c.longs;
        put16(kRamctl, c.ramctl);
        start(kTableFade);
        put32(kFadeColourCount, 1);
        put32(kFadeFirstColour, 0);
        put8(current(0, 0), c.blue), put8(target(0, 0), c.blue);
        put8(current(1, 0), c.green), put8(target(1, 0), c.green);
        put8(current(2, 0), c.red), put8(target(2, 0), c.red);
        step();
        EXPECT_EQ(g_colours, (std::vector<Colour>{{0, 0, c.colour}}));
        EXPECT_EQ(get8(kFadeMode), 0u); // nothing moved: the fade ends
    }
}

TEST_F(FadeStep, a_colour_table_fade_of_no_colours_ends_at_once) {
    start(kTableFade);
    put32(kFadeColourCount, 0);
    step();
    EXPECT_EQ(get8(kFadeMode), 0u);
    EXPECT_TRUE(g_colours.empty());
}

class OffsetFade : public FadeStep {
  protected:
    // Sets per-channel steps and remaining distances as 16-bit words, so 0xFFFF is a step of -1.
    // The targets bear no relation to 0x0100 plus the distance, which makes the final write
    // distinguishable from an addition.
    void begin(u32 select, std::initializer_list<u16> steps, std::initializer_list<u16> left) {
        start(kOffsetFade);
        put32(kFadeSelect, select);
        put_words(kFadeOffsetStep, steps);
        put_words(kFadeOffsetLeft, left);
        put_words(kFadeOffsetTarget, {0x0055, 0x0066, 0x0077});
        put_words(kCoarImage, {0x0100, 0x0100, 0x0100, 0x0100, 0x0100, 0x0100});
    }
};

TEST_F(OffsetFade, adds_its_steps_until_every_channel_arrives_then_sets_the_targets) {
    for (u32 select : {0u, 3u}) {
        SCOPED_TRACE(select);
        // The distance 25 leaves room for two additions of 10, to 0x010A and 0x0114. The distance
        // -2 allows one addition of -1, to 0x00FF, after which that channel waits. The third call
        // finds every channel arrived and stores the targets.
        begin(select, {10, 0xFFFF, 0}, {25, 0xFFFE, 0});
        // Select 0 moves the kCoarImage words and select 3 those at kCobrImage. The other set must
        // keep its 0x0100.
        const u32 moved = select == 0 ? kCoarImage : kCobrImage;
        const u32 kept = select == 0 ? kCobrImage : kCoarImage;
        step();
        EXPECT_EQ(get16(moved), 0x010Au);
        EXPECT_EQ(get16(moved + 2), 0x00FFu);
        EXPECT_EQ(get16(moved + 4), 0x0100u);
        EXPECT_EQ(get8(kFadeMode), kOffsetFade);
        step();
        EXPECT_EQ(get16(moved), 0x0114u);
        EXPECT_EQ(get16(moved + 2), 0x00FFu);
        step();
        EXPECT_EQ(get8(kFadeMode), 0u);
        EXPECT_EQ(get16(moved), 0x0055u);
        EXPECT_EQ(get16(moved + 2), 0x0066u);
        EXPECT_EQ(get16(moved + 4), 0x0077u);
        EXPECT_EQ(get16(kept), 0x0100u);
        EXPECT_EQ(get8(kRegisterChanges) & kColourOffsetBit, kColourOffsetBit);
        EXPECT_EQ(get32(kFadeWait), 0u);
    }
}

TEST_F(OffsetFade, no_distance_ends_at_the_first_step) {
    // The steps are not zero, yet a distance of 0 counts as arrived, so the first call goes
    // straight to the targets.
    begin(0, {0xFFFF, 0xFFFF, 0xFFFF}, {0, 0, 0});
    step();
    EXPECT_EQ(get8(kFadeMode), 0u);
    EXPECT_EQ(get16(kCoarImage), 0x0055u);
    EXPECT_EQ(get16(kCoarImage + 4), 0x0077u);
}

} // namespace
