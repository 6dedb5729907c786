// The colour-offset fade from its start through the library's fade step: the
// steps it derives, the commits a fade takes, its landing on the targets, and
// the starts it refuses.
#include <algorithm>
#include <vector>

#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "tests/recompiled/saturn/mnk/vdp2_library/vdp2_fixture.h"

namespace {
using namespace vdp2_test;
using namespace p_mnk;
using namespace p_mnk::vdp2;

// Starts colour-offset fades through f_06060CB8 and drives them with the commit at f_0605DA54, one
// call standing for one vertical blank. The start turns the from and to triples into a delta, a
// remaining difference and a target per channel, and raises the state byte to 3. Each commit then
// moves the COAR or COBR words picked by the selector, until the state byte returns to 0 with the
// words on their targets. The addresses here are the fade's own work fields, followed by the two
// places where the tests put the triples.
constexpr u32 kSelector = 0x060D9508, kInterval = 0x060D950C, kCounter = 0x060D9510;
constexpr u32 kDeltas = 0x060D951C, kRemaining = 0x060D9522, kTargets = 0x060D9528;
constexpr u32 kFrom = 0x060C4000, kTo = 0x060C4010;

// The VDP2's reading of an offset word: nine bits, signed.
i32 offset_of(u32 word) {
    // Flipping bit 8 and subtracting 0x100 extends the sign of nine bits: 0xFFFB gives 0x1FB, then
    // 0x0FB, then -5, while 10 gives 0x10A and comes back as 10.
    return i32((word & 0x1FF) ^ 0x100) - 0x100;
}

class ColourOffsetFade : public Vdp2Test {
  protected:
    // Four arguments travel in r4 to r7 and the fifth, the address of the target triple, on the
    // stack. r15 therefore points at that slot during the call and must still do so afterwards,
    // and the helper then moves it back to kStack for later runs.
    void start(u32 select, u32 interval, u32 frames, std::initializer_list<i16> from,
               std::initializer_list<i16> to) {
        u32 a = kFrom;
        for (i16 v : from)
            put16(a, u16(v)), a += 2;
        a = kTo;
        for (i16 v : to)
            put16(a, u16(v)), a += 2;
        ctx.r[4] = select;
        ctx.r[5] = interval;
        ctx.r[6] = frames;
        ctx.r[7] = kFrom;
        ctx.r[15] = kStack - 4;
        put32(kStack - 4, kTo);
        ctx.pr = kReturn;
        mark_saved();
        f_06060CB8(ctx);
        expect_saved();
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], kStack - 4);
        ctx.r[15] = kStack;
    }
    void commit() { run(f_0605DA54); }
    void put_offset(u32 words, std::initializer_list<i16> v) {
        for (i16 x : v)
            put16(words, u16(x)), words += 2;
    }
};

TEST_F(ColourOffsetFade, one_channel_takes_the_steps_its_difference_needs) {
    struct Case {
        i16 from, to;
        u32 frames;
        i32 step;
        u32 commits;
    };
    // The step is the difference divided by the frames, rounded towards zero but at least one
    // unit, so 10 over 40 frames steps by 1. Rounding makes a fade longer or shorter than asked: 0
    // to 100 over 40 frames steps by 2 and takes 50 commits, and -255 steps by -6 and takes 43.
    // Equal ends get a step of -1 and finish in one commit without moving.
    const Case cases[] = {
        {0, 10, 3, 3, 4}, {0, 9, 3, 3, 3},    {0, 100, 40, 2, 50}, {0, 10, 40, 1, 10}, {0, -255, 40, -6, 43},
        {5, 5, 7, -1, 1}, {0, 40, 40, 1, 40}, {0, 41, 40, 1, 41},  {0, 80, 40, 2, 40}, {0, 79, 40, 1, 79},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        put_bytes(kFadeState, {0});
        put_offset(kCoarImage, {c.from, 0, 0});
        start(0, 1, c.frames, {c.from, 0, 0}, {c.to, 0, 0});
        EXPECT_EQ(get8(kFadeState), 3u);
        EXPECT_EQ(i16(get16(kDeltas)), c.step);
        EXPECT_EQ(i16(get16(kDeltas + 2)), -1);
        // A frame count overrides the interval argument: 1 was passed, yet interval and counter
        // are both 0 and the fade moves on every commit.
        EXPECT_EQ(get32(kInterval), 0u);
        EXPECT_EQ(get32(kCounter), 0u);
        u32 commits = 0;
        // The limit of 200 keeps a fade that never ends from hanging the test; the commit count
        // below then fails instead.
        while (get8(kFadeState) != 0 && commits < 200) {
            commit();
            commits++;
            if (get8(kFadeState) != 0) {
                // Only commits before the last follow the plain multiple. The last one writes the
                // target, so 0 to 10 by 3 passes 3, 6 and 9 and lands on 10, not 12.
                EXPECT_EQ(offset_of(get16(kCoarImage)), c.from + i32(commits) * c.step);
            }
        }
        EXPECT_EQ(commits, c.commits);
        EXPECT_EQ(get16(kCoarImage), u16(c.to));
    }
}

TEST_F(ColourOffsetFade, channels_finish_apart_and_land_together) {
    put_offset(kCobrImage, {0, 0, 0});
    put_offset(kCoarImage, {0x55, 0x55, 0x55});
    start(2, 1, 40, {0, 0, 0}, {10, 0, -5});
    EXPECT_EQ(get32(kSelector), 2u);
    for (i32 s = 1; s <= 9; s++) {
        commit();
        EXPECT_EQ(offset_of(get16(kCobrImage)), s);
        EXPECT_EQ(offset_of(get16(kCobrImage + 2)), 0);
        // The third channel has 5 to go in unit steps but holds at -4 from its fourth commit on.
        // Its last unit arrives when the longest channel ends and all three targets are written
        // together.
        EXPECT_EQ(offset_of(get16(kCobrImage + 4)), -std::min(s, 4));
    }
    commit();
    EXPECT_EQ(get8(kFadeState), 0u);
    EXPECT_EQ(get16(kCobrImage), 10u);
    EXPECT_EQ(get16(kCobrImage + 2), 0u);
    // The target is stored as the full 16-bit word, not cut to nine bits, so -5 reads back as
    // 0xFFFB.
    EXPECT_EQ(get16(kCobrImage + 4), 0xFFFBu);
    for (u32 c = 0; c < 3; c++)
        EXPECT_EQ(get16(kCoarImage + 2 * c), 0x55u);
}

TEST_F(ColourOffsetFade, without_frames_unit_steps_wait_the_interval) {
    put_offset(kCoarImage, {0, 0, 0});
    start(0, 3, 0, {0, 0, 0}, {3, 0, 0});
    EXPECT_EQ(get32(kInterval), 3u);
    EXPECT_EQ(get32(kCounter), 3u);
    EXPECT_EQ(get16(kRemaining), 3u);
    EXPECT_EQ(get16(kTargets), 3u);
    std::vector<u32> moved;
    for (u32 vb = 1; vb <= 20 && get8(kFadeState) != 0; vb++) {
        const u32 before = get16(kCoarImage);
        commit();
        if (get16(kCoarImage) != before) moved.push_back(vb);
    }
    // The first commit moves at once although the counter starts at 3, and three idle vertical
    // blanks follow each move, so an interval of 3 gives a period of 4.
    EXPECT_EQ(moved, (std::vector<u32>{1, 5, 9}));
}

TEST_F(ColourOffsetFade, starts_are_refused_while_a_fade_runs_or_without_time) {
    struct Case {
        u8 kind;
        u32 interval, frames;
    };
    // Any state other than 0 refuses, whichever kind of fade is running. The last case is idle but
    // gives neither an interval nor frames, which leaves the fade no pace.
    const Case cases[] = {{1, 1, 40}, {2, 1, 40}, {3, 1, 40}, {0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        put_bytes(kFadeState, {c.kind});
        watch(0x060D9500, 0x40);
        g_stores.clear();
        start(1, c.interval, c.frames, {0, 0, 0}, {9, 9, 9});
        EXPECT_TRUE(g_stores.empty());
    }
}

TEST_F(ColourOffsetFade, the_state_byte_is_the_first_store) {
    watch(0x060D9500, 0x40);
    start(0, 1, 10, {0, 0, 0}, {4, 5, 6});
    ASSERT_FALSE(g_stores.empty());
    // The order of the start's stores is fixed at both ends: the state byte goes up before the
    // other work fields are filled, and the counter is written last.
    EXPECT_EQ(g_stores.front(), (Store{kFadeState, 3, 1}));
    EXPECT_EQ(g_stores.back(), (Store{kCounter, 0, 4}));
}

} // namespace
