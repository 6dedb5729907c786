// Sprites over two and four given points: the depth-band priority of their
// mean depth, the corner slots, the refusals and what stays on the stack.
#include "tests/recompiled/arcade/stv/render_queue/point_sprite_fixture.h"

namespace stv_test {
namespace {

// Runs the routines that queue one sprite over two or four points in work RAM. The helpers two and
// four lay out the points, load the registers and check the saved ones; the tests then read the
// record, the list and the recorded helper calls. A routine takes the mean of the points' depths,
// refuses the sprite if that is too small or the list is full, and otherwise sets the priority,
// projects the points into the corner slots and appends the record.
constexpr u32 kFour = 0x06072100; // four points, 12 bytes apart

class PointSprites : public PointSpriteTest {
  protected:
    // Points A and B at depths da and db, queued by the two-point sprite.
    void two(u32 da, u32 db) {
        point(kPointA, fx(10.0), fx(4.0), da);
        point(kPointB, fx(-6.0), fx(8.0), db);
        ctx.r[4] = kRecord;
        ctx.r[5] = kPointA;
        ctx.r[6] = kPointB;
        ctx.r[7] = 0x77;
        // The marks go in after the arguments are loaded and just before the run, so that
        // expect_saved compares across the routine alone.
        mark_saved();
        run(p_stv::f_0600F444);
        expect_saved();
    }
    // Four points at depths d[k], each off the axis by its own amount.
    void four(std::initializer_list<u32> depths) {
        u32 k = 0;
        for (u32 d : depths) {
            // Different x and y for each k make a swapped or repeated corner visible.
            point(kFour + 12 * k, fx(3.0 * k + 1), fx(-2.0 * k), d);
            k++;
        }
        ctx.r[4] = kRecord;
        ctx.r[5] = kFour;
        mark_saved();
        run(p_stv::f_0600FCCE);
        expect_saved();
    }
};

TEST_F(PointSprites, the_mean_depth_picks_the_band_in_both_routines) {
    struct Case {
        u32 d;
        i32 priority; // -1: not queued
    };
    const Case cases[] = {
        {0x00100000, -1},  {0x00100001, 508}, {0x0013FFFF, 508}, {fx(20.0), 507}, {0x007FFFFF, 481},
        {fx(128.0), 480},  {0x0081FFFF, 480}, {fx(130.0), 479},  {fx(639.0), 225}, {fx(640.0), 224},
        {0x02800001, 224}, {fx(644.0), 223},  {0x047FFFFF, 97},  {fx(1152.0), 0},  {fx(1920.0), 0},
        {fx(5000.0), 0},   {fx(-3.0), -1},
    };
    for (bool four_points : {false, true}) {
        for (const Case& c : cases) {
            put16(rq::kDisplayListCount, 0);
            // A mark no band can produce, so a refused sprite shows that its priority was not
            // written.
            put16(kRecord + rq::sprite::kPriority, 0xEEEE);
            g_integer_part_args.clear();
            if (four_points)
                four({c.d, c.d, c.d, c.d});
            else
                two(c.d, c.d);
            const bool queued = c.priority >= 0;
            EXPECT_EQ(count(), queued ? 1u : 0u) << std::hex << c.d;
            EXPECT_EQ(priority(), queued ? u32(c.priority) : 0xEEEEu) << std::hex << c.d;
            // From 1152.0 on the priority is a plain 0, so the integer-part helper is not called.
            const bool banded = queued && c.d < fx(1152.0);
            EXPECT_EQ(g_integer_part_args, banded ? std::vector<u32>{c.d} : std::vector<u32>{}) << std::hex << c.d;
        }
    }
}

// The mean decides the priority, but each corner is projected with its own point's depth. Depths
// -40.0 and 100.0 average to 30.0, giving 512 - 7 = 505 although one point has a negative depth.
TEST_F(PointSprites, two_points_are_averaged_toward_zero_and_projected_as_they_are) {
    struct Case {
        u32 da, db;
        i32 priority;
    };
    // In the third case the sum 0x00200001 halves to 0x00100000, which is exactly 16.0 and
    // therefore refused.
    const Case cases[] = {
        {fx(10.0), fx(30.0), 507},     {fx(-40.0), fx(100.0), 505}, {0x00100000, 0x00100001, -1},
        {0x00100001, 0x00100001, 508}, {fx(1200.0), fx(1104.0), 0}, {fx(16.0), fx(16.0), -1},
        {fx(20000.0), fx(12768.0), -1}, // the sum wraps negative
    };
    for (const Case& c : cases) {
        put16(rq::kDisplayListCount, 4);
        // Clearing the record lets zero stand for "not written" in the state and corner slots
        // below.
        std::memset(g_wram_h + (kRecord & 0xFFFFF), 0, rq::sprite::kSize);
        mark_third_words();
        ctx.r[0] = 0x0BADC0DE;
        two(c.da, c.db);
        if (c.priority < 0) {
            EXPECT_EQ(count(), 4u) << std::hex << c.da;
            EXPECT_EQ(state(), 0u);
            EXPECT_EQ(slot(kRecord, 0), Screen(0, 0));
            EXPECT_EQ(ctx.r[0], 0x0BADC0DEu) << "r0 kept when nothing is queued";
            continue;
        }
        EXPECT_EQ(priority(), u32(c.priority)) << std::hex << c.da;
        EXPECT_EQ(state(), 3u);
        EXPECT_EQ(slot(kRecord, 0), projected(fx(10.0), fx(4.0), c.da));
        EXPECT_EQ(slot(kRecord, 1), projected(fx(-6.0), fx(8.0), c.db));
        // Two points fill slots 0 and 1, and slot 2 stays as it was cleared.
        EXPECT_EQ(slot(kRecord, 2), Screen(0, 0));
        expect_third_words();
        EXPECT_EQ(entry(4), kRecord);
        EXPECT_EQ(count(), 5u);
        EXPECT_EQ(ctx.r[0], rq::kDisplayList);
        EXPECT_EQ(ctx.r[6], kPointB);
        EXPECT_EQ(ctx.r[7], 0x77u);
    }
}

TEST_F(PointSprites, four_points_go_to_their_slots_in_order) {
    struct Case {
        std::initializer_list<u32> d;
        i32 priority;
    };
    const Case cases[] = {
        {{fx(20.0), fx(20.0), fx(20.0), fx(20.0)}, 507},
        {{fx(16.0), fx(16.0), fx(16.0), fx(16.0) + 3}, -1},
        {{fx(16.0), fx(16.0), fx(16.0), fx(16.0) + 4}, 508},
        {{fx(10.0), fx(10.0), fx(10.0), fx(34.0)}, -1},
        {{fx(-40.0), fx(100.0), fx(100.0), fx(100.0)}, 496},
        {{fx(1200.0), fx(1200.0), fx(1200.0), fx(1200.0)}, 0},
        {{fx(8192.0), fx(8192.0), fx(8192.0), fx(8192.0)}, -1}, // the sum wraps to 0x80000000
        {{fx(8191.0), fx(8191.0), fx(8191.0), fx(8191.0)}, 0},
        {{fx(-7.0), fx(-7.0), fx(-7.0), fx(-7.0) - 1}, -1},
    };
    // The routine builds its four camera-relative vectors here, 12 bytes apart with the depth at
    // offset 8.
    const u32 frame = kStack - 76;
    for (const Case& c : cases) {
        put16(rq::kDisplayListCount, 0);
        std::memset(g_wram_h + (kRecord & 0xFFFFF), 0, rq::sprite::kSize);
        mark_third_words();
        put16(kRecord + rq::sprite::kPattern, 0);
        four(c.d);
        u32 k = 0;
        for (u32 d : c.d) {
            // This holds for refused sprites too, because the vectors are written before the mean
            // is judged.
            EXPECT_EQ(get32(frame + 12 * k + 8), d) << "vector " << k << " stays on the stack";
            if (c.priority >= 0) {
                EXPECT_EQ(slot(kRecord, k), projected(fx(3.0 * k + 1), fx(-2.0 * k), d)) << k;
            }
            k++;
        }
        if (c.priority < 0) {
            EXPECT_EQ(count(), 0u);
            EXPECT_EQ(state(), 0u);
            continue;
        }
        EXPECT_EQ(priority(), u32(c.priority));
        EXPECT_EQ(state(), 8u);
        EXPECT_EQ(entry(0), kRecord) << "a pattern word of 0 is queued all the same";
        expect_third_words();
        EXPECT_EQ(ctx.r[0], rq::kDisplayList);
    }
}

// With 255 entries the sprite still fits as entry 255; at 256 the next one is turned away before
// its depth is looked at.
TEST_F(PointSprites, a_full_list_refuses_both_without_writing) {
    for (bool four_points : {false, true}) {
        put16(rq::kDisplayListCount, 255);
        if (four_points)
            four({fx(20.0), fx(20.0), fx(20.0), fx(20.0)});
        else
            two(fx(20.0), fx(20.0));
        EXPECT_EQ(entry(255), kRecord);
        EXPECT_EQ(count(), 256u);
        const u32 other = kRecord + rq::sprite::kSize;
        const auto before = snapshot(other);
        // Fills the stack area below kStack, so that a vector written there would be noticed.
        for (u32 a = kStack - 128; a < kStack; a += 4)
            put32(a, 0x5A5A5A5A);
        ctx.r[0] = 0x0BADC0DE;
        ctx.r[4] = other;
        // Run directly, since two and four would point r4 back at kRecord.
        run(four_points ? p_stv::f_0600FCCE : p_stv::f_0600F444);
        EXPECT_EQ(snapshot(other), before);
        EXPECT_EQ(ctx.r[0], 0x0BADC0DEu);
        EXPECT_EQ(get32(kStack - 76), 0x5A5A5A5Au) << "no vector written";
        // The one recorded call belongs to the accepted sprite; the refused one adds none.
        EXPECT_TRUE(g_integer_part_args.size() == 1);
        g_integer_part_args.clear();
    }
}

// The ticks match the calls made: one for the integer part when the depth is in a band, plus one
// per projected point. Two points at 20.0 give 1 + 2 = 3, four at 1200.0 give 0 + 4, and a refused
// sprite gives 0.
TEST_F(PointSprites, a_poll_before_every_call) {
    struct Case {
        bool four_points;
        u32 d;
        i32 ticks;
    };
    const Case cases[] = {
        {false, fx(20.0), 3}, {false, fx(1200.0), 2}, {false, fx(10.0), 0},
        {true, fx(20.0), 5},  {true, fx(1200.0), 4},  {true, fx(10.0), 0},
    };
    for (const Case& c : cases) {
        put16(rq::kDisplayListCount, 0);
        // A fresh budget makes the ticks those of this case alone.
        ctx.poll_budget = kBudget;
        if (c.four_points)
            four({c.d, c.d, c.d, c.d});
        else
            two(c.d, c.d);
        EXPECT_EQ(ticks(), c.ticks) << c.four_points << " " << std::hex << c.d;
    }
}

TEST_F(PointSprites, combat_timing_changes_nothing_but_time) {
    // Per-instruction timing in combat and block charges outside it leave the
    // same record, list and registers.
    std::vector<u8> results[2];
    for (u8 combat : {0, 1}) {
        set({combat, 0});
        // Emptied on each pass, so the final count of 2 comes from the second pass. Both calls
        // queue the same record, and the snapshot is taken after the four-point one.
        put16(rq::kDisplayListCount, 0);
        two(fx(30.0), fx(50.0));
        four({fx(20.0), fx(30.0), fx(40.0), fx(50.0)});
        results[combat] = snapshot(kRecord);
        EXPECT_EQ(ctx.pc, kReturn);
    }
    EXPECT_EQ(results[0], results[1]);
    EXPECT_EQ(count(), 2u);
}

} // namespace
} // namespace stv_test
