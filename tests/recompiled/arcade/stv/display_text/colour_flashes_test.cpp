// The colour-offset flash objects: the phases from the rise to the decay, the
// limits, the hold, and the screens each offset is given.
#include <array>

#include "tests/recompiled/arcade/stv/display_text/display_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

constexpr u32 kSlot = 0x0607B9C0 + 2 * 0xC0;
constexpr u32 kA = kSlot + 112, kB = kSlot + 122, kHold = kSlot + 128;

// The step toward zero as the enemy helpers give it.
void toward_zero_stand_in(SH2Context& ctx) {
    const i32 x = i16(ctx.r[4]);
    const u32 s = ctx.r[5] & 0xFFFF;
    const u32 magnitude = u32(x < 0 ? -x : x);
    ctx.r[0] = magnitude <= s ? 0 : x > 0 ? ctx.r[4] - ctx.r[5] : ctx.r[4] + ctx.r[5];
    rts(ctx);
}

using Triple = std::array<u16, 3>;
struct Steps {
    Triple rise_a, fall_b, rise_b, decay_a, decay_b;
};
void put_steps(u32 at, const Steps& s) {
    for (const Triple& t : {s.rise_a, s.fall_b, s.rise_b, s.decay_a, s.decay_b}) {
        put_words(at, {t[0], t[1], t[2]});
        at += 6;
    }
}
std::array<i32, 3> words(u32 at) {
    return {i16(get16(at)), i16(get16(at + 2)), i16(get16(at + 4))};
}

class ColourFlashes : public DisplayTest {
  protected:
    void SetUp() override {
        DisplayTest::SetUp();
        record<de::kColourOffsets>();
        stand_in(de::kTowardZero, toward_zero_stand_in);
        put8(kSlot, 1);
    }
    // One call; the phase it left.
    u32 step(SH2Fn fn) {
        g_calls.clear();
        g_fifths.clear();
        ctx.r[4] = kSlot;
        mark_saved();
        run(fn);
        expect_saved();
        return get8(kSlot + 2);
    }
};

TEST_F(ColourFlashes, a_flash_runs_rise_hold_sprites_up_and_decay) {
    const Steps steps{{100, 255, 50}, {128, 300, 255}, {200, 200, 600}, {40, 255, 100}, {100, 100, 100}};
    struct Member {
        SH2Fn fn;
        u32 table, mask_a, mask_b;
    };
    const Member members[] = {{f_06012FB8, dt::kFlashStepTable, 0x1D, 0x100},
                              {f_06013272, dt::kFlashStepTable + 30, 0x1C, 0x101}};
    for (const Member& m : members) {
        SetUp();
        put_steps(dt::kFlashStepTable, {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}});
        put_steps(m.table, steps);
        put16(kSlot + 118, 0x7777);
        // The first call starts and already steps once.
        EXPECT_EQ(step(m.fn), 1u);
        EXPECT_EQ(get8(kSlot), 8u);
        EXPECT_EQ(words(kA), (std::array<i32, 3>{100, 255, 50}));
        EXPECT_EQ(words(kB), (std::array<i32, 3>{-128, -255, -255}));
        ASSERT_EQ(g_calls.size(), 2u);
        EXPECT_EQ(g_calls[0], (Call{de::kColourOffsets, 0, m.mask_a, 100, 255}));
        EXPECT_EQ(g_calls[1], (Call{de::kColourOffsets, 1, m.mask_b, 0xFFFFFF80, 0xFFFFFF01}));
        EXPECT_EQ(g_fifths, (std::vector<u32>{50, 0xFFFFFF01}));
        // Rise: A's blue needs six steps in all, B's red two.
        std::vector<u32> phases;
        for (int i = 0; i < 60 && get8(kSlot) != 0; i++)
            phases.push_back(step(m.fn));
        std::vector<u32> expected = {1, 1, 1, 1, 2};
        expected.insert(expected.end(), 16, 2); // the hold: 17 calls in phase 2
        expected.push_back(3);
        // B from -255 by 200, 200, 600: red and green count at the third call.
        expected.insert(expected.end(), {3, 3, 4});
        // Decay: A's red from 255 by 40 takes seven calls.
        expected.insert(expected.end(), {4, 4, 4, 4, 4, 4, 5, 5});
        EXPECT_EQ(phases, expected);
        EXPECT_EQ(get8(kSlot), 0u);
        EXPECT_TRUE(g_calls.empty()); // phase 5 writes nothing
        EXPECT_EQ(words(kA), (std::array<i32, 3>{0, 0, 0}));
        EXPECT_EQ(words(kB), (std::array<i32, 3>{0, 0, 0}));
        EXPECT_EQ(get16(kSlot + 118), 0x7777u);
    }
}

TEST_F(ColourFlashes, limits_count_only_as_the_phases_read_them_back) {
    struct Case {
        const char* what;
        u32 phase;
        std::array<i32, 3> a, b;
        Triple steps;
        u32 phase_after;
        std::array<i32, 3> b_after;
    };
    const Case cases[] = {
        {"landing on 255 counts next call", 3, {0, 0, 0}, {200, 255, 255}, {55, 10, 10}, 3, {255, 255, 255}},
        {"above 255 set back", 3, {0, 0, 0}, {250, 255, 255}, {55, 10, 10}, 4, {255, 255, 255}},
        {"a sum past 32767 is negative",
         3,
         {0, 0, 0},
         {32760, 255, 255},
         {100, 10, 10},
         3,
         {-32676, 255, 255}},
        {"a zero step holds the phase", 3, {0, 0, 0}, {0, 255, 255}, {0, 10, 10}, 3, {0, 255, 255}},
        {"phase 6 changes nothing", 6, {5, 6, 7}, {-5, -6, -7}, {1, 1, 1}, 6, {-5, -6, -7}},
    };
    for (const Case& c : cases) {
        SetUp();
        put_steps(dt::kFlashStepTable, {{1, 1, 1}, {1, 1, 1}, c.steps, {1, 1, 1}, {1, 1, 1}});
        put8(kSlot, 8);
        put8(kSlot + 2, c.phase);
        for (u32 i = 0; i < 3; i++) {
            put16(kA + 2 * i, u32(c.a[i]));
            put16(kB + 2 * i, u32(c.b[i]));
        }
        EXPECT_EQ(step(f_06012FB8), c.phase_after) << c.what;
        EXPECT_EQ(words(kB), c.b_after) << c.what;
        EXPECT_EQ(words(kA), c.a) << c.what;
        EXPECT_EQ(g_calls.size(), 2u) << c.what;
    }
    // Phase 1 ends only with all of A at 255 and all of B at -255 exactly.
    SetUp();
    put_steps(dt::kFlashStepTable, {{255, 255, 255}, {254, 255, 255}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}});
    EXPECT_EQ(step(f_06012FB8), 1u);
    EXPECT_EQ(words(kB), (std::array<i32, 3>{-254, -255, -255}));
    EXPECT_EQ(step(f_06012FB8), 2u);
    EXPECT_EQ(get16(kHold), 15u);
    // Decay: a channel of A at 0 does not count while B's is not.
    put8(kSlot + 2, 4);
    put_words(kA, {0, 0, 0});
    put_words(kB, {0, 3, 0});
    EXPECT_EQ(step(f_06012FB8), 4u);
    EXPECT_EQ(words(kB), (std::array<i32, 3>{0, 2, 0}));
}

} // namespace
} // namespace stv_test
