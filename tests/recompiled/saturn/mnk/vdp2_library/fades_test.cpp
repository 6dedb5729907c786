// The library's fades: the value fade's pacing, values and calls of the
// colour-calculation set-up, the colour-offset fade's stop and landing on
// its targets, the adder's nine-bit wrap, and starts refused while a fade
// runs.
#include <utility>
#include <vector>

#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "tests/recompiled/saturn/mnk/vdp2_library/vdp2_fixture.h"

namespace {
using namespace vdp2_test;
using namespace p_mnk;
using namespace p_mnk::vdp2;

// Tests the value fade started at f_0605EAB0 and the colour-offset fade, both advanced by the step
// at f_0605DA54. The two share the state byte, selector, interval and counter; 2 in the state byte
// marks a value fade and 3 an offset fade. A value fade moves one byte towards its target and
// hands every new value to the colour-calculation set-up, which is replaced here by a recorder.
// The offset fade is planted directly in its work fields, and the adder it uses is also tested
// alone.
constexpr u32 kSelector = 0x060D9508, kInterval = 0x060D950C, kCounter = 0x060D9510;
constexpr u32 kDeltas = 0x060D951C, kRemaining = 0x060D9522, kTargets = 0x060D9528;
constexpr u32 kValue = 0x060D952E, kValueTarget = 0x060D952F, kDirection = 0x060D9531;

std::vector<std::pair<u32, u32>> g_ratios;
void record_ratio(SH2Context& ctx) {
    g_ratios.push_back({ctx.r[4], ctx.r[5]});
    // Overwrites the argument registers before returning, so a fade that counted on r4 or r5
    // surviving the call would pass wrong masks or values next time.
    ctx.r[4] = ctx.r[5] = 0xDEAD;
    ctx.pc = ctx.pr;
}

class Fades : public Vdp2Test {
  protected:
    void SetUp() override {
        Vdp2Test::SetUp();
        // The record is a global and outlives a test, so it is emptied before each one.
        g_ratios.clear();
        stand_in(0x0605D6D2, record_ratio);
    }
    // The target value is the fifth argument and is passed on the stack, so r15 points at its slot
    // during the call and is put back to kStack afterwards.
    void start_value(u32 mask, u32 interval, u32 frames, u32 from, u32 to) {
        ctx.r[4] = mask;
        ctx.r[5] = interval;
        ctx.r[6] = frames;
        ctx.r[7] = from;
        ctx.r[15] = kStack - 4;
        put32(kStack - 4, to);
        ctx.pr = kReturn;
        f_0605EAB0(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack - 4);
        ctx.r[15] = kStack;
    }
    void step() {
        mark_saved();
        run(f_0605DA54);
        expect_saved();
    }
    // Steps until the state byte is 0; the vertical blanks that made a step.
    std::vector<u32> step_until_done(u32 limit) {
        std::vector<u32> at;
        for (u32 vb = 1; vb <= limit && get8(kFadeState) != 0; vb++) {
            const size_t calls = g_ratios.size();
            const u32 value = get8(kValue);
            step();
            // A step counts if the set-up was called or the value byte moved. The second condition
            // is needed for masks that name no screen, where no call is ever made.
            if (g_ratios.size() != calls || get8(kValue) != value) at.push_back(vb);
        }
        return at;
    }
};

TEST_F(Fades, an_idle_step_writes_nothing) {
    for (u32 a = 0x060D9508; a < 0x060D9532; a++)
        put_bytes(a, {u8(a * 7)});
    // Set to 0 after the fill, so the junk cannot make the step believe that a fade is running.
    put_bytes(kFadeState, {0});
    watch(0x060D9400, 0x200);
    step();
    EXPECT_TRUE(g_stores.empty());
}

TEST_F(Fades, value_fade_paces_its_steps_and_applies_each_value) {
    struct Case {
        u32 interval, frames, from, to;
        u32 first_vb, every, steps;
    };
    // The period is the interval plus one. 60 frames over a distance of 31 give interval 1 and a
    // step every second vertical blank; interval 2 gives one every third; 5 over 31 rounds to 0
    // and steps every time.
    const Case cases[] = {
        {0, 60, 0, 31, 1, 2, 31}, // 60 / 31: interval 1
        {2, 0, 31, 0, 1, 3, 31},
        {0, 5, 0, 31, 1, 1, 31}, // 5 / 31: interval 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        g_ratios.clear();
        start_value(0x0004, c.interval, c.frames, c.from, c.to);
        EXPECT_EQ(get8(kFadeState), 2u);
        const std::vector<u32> at = step_until_done(200);
        ASSERT_EQ(at.size(), c.steps);
        for (u32 i = 0; i < c.steps; i++)
            EXPECT_EQ(at[i], c.first_vb + i * c.every) << i;
        ASSERT_EQ(g_ratios.size(), c.steps);
        const bool up = c.to > c.from;
        // The starting value itself is never applied: a fade from 0 to 31 calls with 1 first and
        // 31 last, and one from 31 to 0 calls with 30 first.
        for (u32 i = 0; i < c.steps; i++)
            EXPECT_EQ(g_ratios[i], std::make_pair(0x0004u, up ? c.from + 1 + i : c.from - 1 - i));
        EXPECT_EQ(get8(kValue), c.to);
    }
}

TEST_F(Fades, value_fade_calls_the_set_up_per_bit_in_its_order) {
    start_value(0xFFFFFFFF, 0, 0, 10, 12);
    EXPECT_EQ(get8(kDirection), 1u);
    EXPECT_EQ(get32(kInterval), 0u);
    EXPECT_EQ(get32(kCounter), 0u);
    EXPECT_EQ(get32(kSelector), 0xFFFFFFFFu);
    EXPECT_EQ(get8(kValueTarget), 12u);
    step();
    // One call for each bit, never a combined mask: the eight sprite ratios first, then NBG0 to
    // NBG3, then 0x0001, 0x0002 and 0x0080. Bit 0x0040 gets no call even though the mask has all
    // bits set.
    const u32 order[] = {0x0100, 0x0200, 0x0400, 0x0800, 0x1000, 0x2000, 0x4000, 0x8000,
                         0x0004, 0x0008, 0x0010, 0x0020, 0x0001, 0x0002, 0x0080};
    ASSERT_EQ(g_ratios.size(), std::size(order));
    for (size_t i = 0; i < std::size(order); i++)
        EXPECT_EQ(g_ratios[i], std::make_pair(order[i], 11u));
}

TEST_F(Fades, value_fade_with_no_targets_still_ends) {
    start_value(0x40, 0, 0, 3, 1);
    EXPECT_EQ(get8(kDirection), 0u);
    // From 3 to 1 takes two steps; the value and the state byte run to the end although mask 0x40
    // leads to no call.
    EXPECT_EQ(step_until_done(10).size(), 2u);
    EXPECT_TRUE(g_ratios.empty());
    EXPECT_EQ(get8(kFadeState), 0u);
}

TEST_F(Fades, starts_are_refused_while_a_fade_runs_or_with_equal_bytes) {
    watch(0x060D9500, 0x40);
    struct Case {
        u32 state, from, to;
    };
    // Only the low bytes of the two values are compared, so 0x100 to 0 and 7 to 0x307 both count
    // as no distance and write nothing.
    const Case cases[] = {{3, 0, 5}, {2, 0, 5}, {0, 0x100, 0}, {0, 7, 0x307}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        put_bytes(kFadeState, {u8(c.state)});
        g_stores.clear();
        start_value(4, 1, 0, c.from, c.to);
        EXPECT_TRUE(g_stores.empty());
    }
}

TEST_F(Fades, value_fade_start_divides_the_frames_by_the_distance) {
    for (u32 frames : {60u, 200u}) {
        put_bytes(kFadeState, {0});
        start_value(4, 9, frames, 0x120, 0x0B);
        // 0x120 is cut to 0x20, so the distance is 32 - 11 = 21. The frame count wins over the
        // interval argument of 9: 60 frames give 2. For 200 frames the quotient happens to be 9 as
        // well, so the first case is the one that tells them apart.
        EXPECT_EQ(get32(kInterval), frames / 21);
        EXPECT_EQ(get32(kCounter), frames / 21);
        EXPECT_EQ(get8(kValue), 0x20u);
        EXPECT_EQ(get8(kDirection), 0u);
    }
}

class OffsetFade : public Fades {
  protected:
    // As the colour-offset start leaves it: interval 0, differences and deltas.
    void start(u32 selector, const i16 (&difference)[3], const i16 (&delta)[3], const u16 (&target)[3]) {
        put_bytes(kFadeState, {3});
        put32(kSelector, selector);
        put32(kInterval, 0);
        put32(kCounter, 0);
        for (u32 c = 0; c < 3; c++) {
            put16(kDeltas + 2 * c, u16(delta[c]));
            put16(kRemaining + 2 * c, u16(difference[c]));
            put16(kTargets + 2 * c, target[c]);
        }
    }
};

TEST_F(OffsetFade, lands_on_the_targets_after_the_last_channel_stops) {
    for (u32 selector : {0u, 1u}) {
        SCOPED_TRACE(selector);
        const u32 words = selector == 0 ? kCoarImage : kCobrImage;
        put16(words, 10);
        put16(words + 2, 0x0050);
        put16(words + 4, 0x0060);
        // Only the first channel has a way to go, 100 in steps of 2. The other two carry a
        // difference of 0 and a delta of -1, as a start leaves them, with targets that differ from
        // their present words.
        start(selector, {100, 0, 0}, {2, -1, -1}, {110, 0x01F0, 0x0061});
        u32 steps = 0;
        while (get8(kFadeState) != 0 && steps < 100) {
            step();
            steps++;
            if (steps == 1) {
                // The channels without a difference stop at once, unmoved.
                EXPECT_EQ(get16(kRemaining + 2), 1u);
                // A delta of 0 marks the channel as finished, so it stays put while the first
                // channel goes on.
                EXPECT_EQ(get16(kDeltas + 2), 0u);
                EXPECT_EQ(get16(words + 2), 0x0050u);
                EXPECT_EQ(get16(words), 12u);
            }
            if (steps == 49) {
                EXPECT_EQ(get16(words), 108u);
            }
        }
        // 10 plus 49 steps of 2 is 108, and the 50th step ends the fade. All three targets are
        // written then, so the idle channels jump from 0x0050 to 0x01F0 and from 0x0060 to 0x0061.
        EXPECT_EQ(steps, 50u);
        EXPECT_EQ(get16(words), 110u);
        EXPECT_EQ(get16(words + 2), 0x01F0u);
        EXPECT_EQ(get16(words + 4), 0x0061u);
        EXPECT_EQ(get8(kVdp2ChangedGroups) & group::kColourOffset, group::kColourOffset);
        EXPECT_EQ(get32(kCounter), 0u);
    }
}

TEST_F(OffsetFade, adder_moves_the_offsets_modulo_512) {
    struct Case {
        u32 selector;
        u16 before;
        u32 delta, after;
    };
    // The old word is cut to nine bits before the addition, and the sum is stored uncut: 0x01FF +
    // 2 stays 0x0201, and the next addition sees it as 1 and gives 3. 0xFE10 counts as 0x010 and
    // becomes 0x0020. Selector 5 picks COBR, so any nonzero selector there need not be 1.
    const Case cases[] = {
        {0, 0x01FF, 2, 0x0201},
        {0, 0x0201, 2, 0x0003},
        {0, 0x0000, u32(-3), 0xFFFD},
        {5, 0xFE10, 0x10, 0x0020},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        const u32 words = c.selector == 0 ? kCoarImage : kCobrImage;
        const u32 others = c.selector == 0 ? kCobrImage : kCoarImage;
        for (u32 i = 0; i < 3; i++) {
            put16(words + 2 * i, c.before);
            put16(others + 2 * i, 0x1111);
        }
        put_bytes(kVdp2ChangedGroups, {0});
        ctx.r[4] = c.selector;
        ctx.r[5] = ctx.r[6] = ctx.r[7] = c.delta;
        run(f_0605DEFC);
        for (u32 i = 0; i < 3; i++) {
            EXPECT_EQ(get16(words + 2 * i), c.after);
            EXPECT_EQ(get16(others + 2 * i), 0x1111u);
        }
        // The byte started at 0, so equality also shows that no other group was raised.
        EXPECT_EQ(get8(kVdp2ChangedGroups), group::kColourOffset);
    }
}

} // namespace
