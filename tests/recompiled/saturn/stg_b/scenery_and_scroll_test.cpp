// The stage's forward scroll, its scenery planes on their linked entries, the
// side plane with its handler, and the drifting sprite.
#include "tests/recompiled/saturn/stg_b/stg_b_fixture.h"

namespace stg_b_test {
namespace {

using namespace p_stg_b;

constexpr u32 kRecord = 0x06040200;
// Byte of change flags. The tests clear it first, so any bit found in it afterwards was raised by
// the routine under test.
constexpr u32 kChanged = 0x060D94DC;

// A stand-in that records its call and answers with the given r0.
template <u32 Address, u32 Result = 0> void recorder(SH2Context& c) {
    log().push_back({Address, c.r[4], c.r[5], c.r[6], c.r[7], 0});
    c.r[0] = Result;
    rts(c);
}

class SceneryTest : public StgBTest {
  protected:
    void SetUp() override {
        StgBTest::SetUp();
        stand_in(stg_b_callee::kScreenPriority, recorder<stg_b_callee::kScreenPriority>);
        stand_in(stg_b_callee::kScreenConfig, recorder<stg_b_callee::kScreenConfig, 0x77>);
        stand_in(stg_b_callee::kQueueSprite, recorder<stg_b_callee::kQueueSprite>);
    }
    // Calls a routine with a chosen r4 and hands back its r0. It also checks what every caller
    // relies on: the saved registers, the stack pointer and the return address must come back
    // intact.
    u32 run_with(SH2Fn fn, u32 r4) {
        mark_saved();
        ctx.r[4] = r4;
        ctx.pr = kReturn;
        fn(ctx);
        expect_saved();
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(ctx.pc, kReturn);
        return ctx.r[0];
    }
};

TEST_F(SceneryTest, the_scroll_runs_its_phases_and_approaches_its_target_speed) {
    struct Case {
        u32 phase, distance, speed, target, step;
        // The difference is the old speed minus the target, taken after a phase change has set the
        // new target. In the third case the distance is one below 48.0, so the target drops to
        // 0x10000, the difference is 0x40000 - 0x10000 = 0x30000, and the same frame already slows
        // by one step to 0x3F000. The threshold itself still belongs to phase 1.
        u32 want_phase, want_speed, want_target, want_step, want_difference;
    } const cases[] = {
        // Set-up, whatever the speeds held.
        {0, 0x123, 0x55555, 0x777, 0, 1, 0x1000, 0x40000, 0x1000, 0xFFFC0000},
        {1, 0x300000, 0x40000, 0x40000, 0x1000, 1, 0x40000, 0x40000, 0x1000, 0},
        {1, 0x2FFFFF, 0x40000, 0x40000, 0x1000, 2, 0x3F000, 0x10000, 0x1000, 0x30000},
        {2, 1, 0x10000, 0x10000, 0x1000, 2, 0x10000, 0x10000, 0x1000, 0},
        {2, 0, 0x10000, 0x10000, 0x1000, 3, 0, 0, 0, 0},
        {3, 0x100000, 0x10800, 0x10000, 0x1000, 3, 0x10000, 0x10000, 0x1000, 0x800},  // snapped
        {3, 0x100000, 0x11000, 0x10000, 0x1000, 3, 0x10000, 0x10000, 0x1000, 0x1000}, // one step lands
        {255, 0x100000, 0, 0x40000, 0x1000, 255, 0x1000, 0x40000, 0x1000, 0xFFFC0000},
        {3, 0x100000, 0x20000, 0x10000, 0, 3, 0x20000, 0x10000, 0, 0x10000}, // frozen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.phase << " " << std::hex << c.distance << " " << c.speed);
        put_bytes(kRecord + 2, {u8(c.phase)});
        put32(scroll::kDistance, c.distance);
        put32(scroll::kSpeed, c.speed);
        put32(scroll::kTarget, c.target);
        put32(scroll::kStep, c.step);
        // The set-up loads a distance of 640.0 and then runs on into the common step, so even the
        // first frame already takes the new speed off it.
        const u32 start = c.phase == 0 ? 0x02800000 : c.distance;
        EXPECT_EQ(run_with(f_060E0000, kRecord), start - c.want_speed);
        EXPECT_EQ(get8(kRecord + 2), c.want_phase);
        EXPECT_EQ(get32(scroll::kSpeed), c.want_speed);
        EXPECT_EQ(get32(scroll::kTarget), c.want_target);
        EXPECT_EQ(get32(scroll::kStep), c.want_step);
        EXPECT_EQ(get32(kRecord + 84), c.want_difference);
        EXPECT_EQ(get32(scroll::kPublishedZ), u32(i32(c.want_speed) >> 2));
        EXPECT_EQ(get32(scroll::kDistance), start - c.want_speed);
    }
}

TEST_F(SceneryTest, the_published_step_is_a_quarter_of_the_speed_rounded_down) {
    // The shift rounds toward minus infinity: -5 gives -2 and -1 stays -1, where a division would
    // give -1 and 0. Speed and target are equal so that the approach leaves the speed alone.
    for (const auto& [speed, want] : {std::pair<u32, u32>{u32(-1), u32(-1)}, {u32(-5), u32(-2)}, {7, 1}}) {
        put_bytes(kRecord + 2, {3});
        put32(scroll::kSpeed, speed);
        put32(scroll::kTarget, speed);
        run_with(f_060E0000, kRecord);
        EXPECT_EQ(get32(scroll::kPublishedZ), want);
    }
}

TEST_F(SceneryTest, plain_planes_move_their_depth_by_the_scroll_speed) {
    for (SH2Fn fn : {f_060E01AA, f_060E01BA}) {
        put32(kLinked + plane::kZ, 0x100000);
        put32(scroll::kSpeed, 0x8000);
        // The two routines do the same work and differ in r0: the first leaves the caller's value
        // in place, the second returns the depth from before the step. The marker makes that
        // visible.
        ctx.r[0] = 0x1234;
        const u32 r0 = run_with(fn, kLinked);
        EXPECT_EQ(get32(kLinked + plane::kPreviousZ), 0x100000u);
        EXPECT_EQ(get32(kLinked + plane::kZ), 0x108000u);
        EXPECT_EQ(r0, fn == f_060E01AA ? 0x1234u : 0x100000u);
    }
}

TEST_F(SceneryTest, the_rbg0_plane_rises_fades_with_depth_and_ends_past_128) {
    // A ratio that the fade does not produce, so a skipped write shows up.
    constexpr u32 kUntouched = 0xAAAA;
    struct Case {
        u32 flags, z, speed;
        u32 want_flags;
        bool priority;
        u32 want_ratio, want_changed;
    } const cases[] = {
        {0x80, 0, 0x10000, 0x80, false, 15, 0x08}, // z not yet positive before the step
        {0x80, 1, 0, 0x81, true, 15, 0x08},
        {0x81, 0x7FFFFF, 0, 0x81, false, 30, 0x08},
        {0x81, 0x7F0000, 0x10000, 0xC0, false, kUntouched, 0x80}, // reaches 128.0: ends
        {0x81, 0x80000, 0, 0x81, false, 16, 0x08},
        {0xFF, 0xFFF00000, 0, 0xFF, false, kUntouched, 0},
        {0xFF, 0xFFF00001, 0, 0xFF, false, 15, 0x08},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.flags << " " << c.z);
        log().clear();
        put_words(kLinked, {0x8000, 0x0020});
        put_bytes(kLinked + plane::kHandlerFlags, {u8(c.flags)});
        put32(kLinked + plane::kHandler, 0x060E01CA);
        put32(kLinked + plane::kZ, c.z);
        put32(scroll::kSpeed, c.speed);
        // Starting with all bits set shows that the end of the plane clears bit 4 alone, giving
        // 0xFFEF, and that a plane still running leaves the word as it was.
        put16(kCcctlImage, 0xFFFF);
        put16(kCcrrImage, kUntouched);
        put_bytes(kChanged, {0});
        run_with(f_060E01CA, kLinked);
        // The change flag 0x80 belongs only to the case that reaches 128.0, so it serves to tell
        // the two outcomes apart.
        const bool ended = c.want_changed == 0x80;
        EXPECT_EQ(get16(kCcrrImage), c.want_ratio);
        EXPECT_EQ(get8(kChanged), c.want_changed);
        EXPECT_EQ(calls_to(stg_b_callee::kScreenPriority).size(), c.priority ? 1u : 0u);
        if (c.priority) {
            EXPECT_EQ(calls_to(stg_b_callee::kScreenPriority)[0].r4, 1u);
            EXPECT_EQ(calls_to(stg_b_callee::kScreenPriority)[0].r5, 5u);
        }
        if (ended) {
            EXPECT_EQ(get8(kLinked + plane::kHandlerFlags), 0u);
            EXPECT_EQ(get32(kLinked + plane::kHandler), 0u);
            EXPECT_EQ(get16(kLinked), 0u);
            EXPECT_EQ(get16(kCcctlImage), 0xFFEFu);
            ASSERT_EQ(calls_to(stg_b_callee::kScreenConfig).size(), 1u);
            EXPECT_EQ(calls_to(stg_b_callee::kScreenConfig)[0].r4, 0x20u);
            EXPECT_EQ(calls_to(stg_b_callee::kScreenConfig)[0].r5, kPlaneEndConfig);
            // The value from the screen configuration call comes back as the routine's own result,
            // so nothing may overwrite r0 after it.
            EXPECT_EQ(ctx.r[0], 0x77u);
        } else {
            EXPECT_EQ(get8(kLinked + plane::kHandlerFlags), c.want_flags);
            EXPECT_EQ(get16(kCcctlImage), 0xFFFFu);
            EXPECT_TRUE(calls_to(stg_b_callee::kScreenConfig).empty());
        }
    }
}

TEST_F(SceneryTest, the_side_plane_steps_on_every_fifth_count_and_wraps_at_1024) {
    struct Case {
        u32 count, x;
        u32 want_count, want_x;
    } const cases[] = {
        {0, 0x03C00000, 1, 0},           {1, 0x01000000, 2, 0x01000000},
        {5, 0xFFC00000, 6, 0},           {10, 0x7C000000, 11, 0x00400000}, // bits above 25 dropped
        {0x8000, 0x100, 0x8001, 0x100},                                    // -32768 % 5 = -3
        {0x7FFD, 0, 0x7FFE, 0x00400000},                                   // 32765
        {0x7FFF, 0, 0x8000, 0},                                            // the count wraps
        {0x8003, 0, 0x8004, 0x00400000},                                   // -32765
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.count);
        log().clear();
        put16(kLinked + side_plane::kCounter, c.count);
        put32(kLinked + plane::kX, c.x);
        run_with(f_060E0108, kLinked);
        EXPECT_EQ(get16(kLinked + side_plane::kCounter), c.want_count);
        EXPECT_EQ(get32(kLinked + plane::kX), c.want_x);
        ASSERT_EQ(calls_to(stg_b_callee::kRemainder).size(), 1u);
        // The count goes in as a signed 16-bit value. That decides the cases from 0x8000 on:
        // 0x8003 is -32765, a multiple of 5, whereas 32771 taken as unsigned is not.
        EXPECT_EQ(calls_to(stg_b_callee::kRemainder)[0].r4, exts16(c.count));
        EXPECT_EQ(calls_to(stg_b_callee::kRemainder)[0].r5, 5u);
    }
}

TEST_F(SceneryTest, the_side_plane_set_up_reopens_entry_one_and_spawns_a_sprite) {
    // The second round lets the open call fail with 0. The fields of the entry must then stay
    // untouched, while the sprite is still spawned and the colour registers are still set.
    for (u32 entry : {kLinked, 0u}) {
        log().clear();
        RoutineOverride open(stg_b_callee::kOpenEntry, entry ? recorder<stg_b_callee::kOpenEntry, kLinked>
                                                             : recorder<stg_b_callee::kOpenEntry, 0>);
        RoutineOverride spawn(stg_b_callee::kSpawn, recorder<stg_b_callee::kSpawn, 0>);
        // The entry's fields are set back each round, since the first round fills them in and the
        // second expects to find the old values.
        put32(kLinked + plane::kHandler, 0);
        put_bytes(kLinked + plane::kHandlerFlags, {0});
        put16(kLinked + side_plane::kModeWord, 0x1111);
        put16(kLinked + side_plane::kWordB2, 0x2222);
        put16(kCcctlImage, 0x0000);
        put16(side_plane::kCcrsaImage, 0xAB77);
        put_bytes(kChanged, {0});
        EXPECT_EQ(run_with(f_060E0132, 0x5555), 0u);
        const std::vector<u32> order = {stg_b_callee::kScreenPriority, stg_b_callee::kOpenEntry,
                                        stg_b_callee::kSpawn};
        std::vector<u32> seen;
        for (const Call& c : log())
            seen.push_back(c.address);
        EXPECT_EQ(seen, order);
        // The r6 and r7 of the expected call are taken from the log itself, so only the arguments
        // 8 and 2 are compared.
        EXPECT_EQ(log()[0], (Call{stg_b_callee::kScreenPriority, 8, 2, log()[0].r6, log()[0].r7, 0}));
        EXPECT_EQ(log()[1], (Call{stg_b_callee::kOpenEntry, side_plane::kScreenRecord,
                                  side_plane::kLayoutRecord, 0, 1, 0}));
        EXPECT_EQ(log()[2].r4, 0x060E06DCu);
        EXPECT_EQ(log()[2].r5, 320u);
        EXPECT_EQ(log()[2].r6, 64u);
        EXPECT_EQ(get32(kLinked + plane::kHandler), entry ? 0x060E0108u : 0u);
        EXPECT_EQ(get8(kLinked + plane::kHandlerFlags), entry ? 0x80u : 0u);
        EXPECT_EQ(get16(kLinked + side_plane::kModeWord), entry ? 0u : 0x1111u);
        EXPECT_EQ(get16(kLinked + side_plane::kWordB2), entry ? 0u : 0x2222u);
        EXPECT_EQ(get16(kCcctlImage), 0x0202u);
        // Only the low byte is replaced; the 0xAB above it must survive, as the two halves of this
        // word are set separately.
        EXPECT_EQ(get16(side_plane::kCcrsaImage), 0xAB05u);
        EXPECT_EQ(get8(kChanged), 0x90u);
    }
}

TEST_F(SceneryTest, the_drifting_sprite_sets_up_then_creeps_down_and_is_queued) {
    run(f_060E06DC);
    EXPECT_EQ(get8(kSlot), 127u);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get32(kSlot + 56), 0xFFC00000u);
    EXPECT_EQ(get32(kSlot + 108), 0x060EAEE8u);
    EXPECT_EQ(get16(kSlot + 20), 1u);
    EXPECT_EQ(get16(kSlot + 22), 0x0080u);
    EXPECT_EQ(get16(kSlot + 24), 0xC7E0u);
    EXPECT_EQ(get16(kSlot + 102), 0xC7E0u);
    EXPECT_EQ(get16(kSlot + 28), 112u);
    EXPECT_EQ(get16(kSlot + 98), 0x1000u);
    // The set-up frame ends without queueing the sprite, so it first appears one frame later.
    EXPECT_TRUE(calls_to(stg_b_callee::kQueueSprite).empty());

    run(f_060E06DC);
    EXPECT_EQ(get32(kSlot + 56), 0xFFC00700u);
    // Offset 30 receives the whole part of the position, the upper half of the word at offset 56:
    // 0xFFC00700 gives 0xFFC0, which is -64.
    EXPECT_EQ(get16(kSlot + 30), 0xFFC0u);
    ASSERT_EQ(calls_to(stg_b_callee::kQueueSprite).size(), 1u);
    EXPECT_EQ(calls_to(stg_b_callee::kQueueSprite)[0].r4, kSlot + 16);

    // The position after 2340 steps is 0xFFFFFC00, or -1024 in raw units. One more step of 0x700
    // (1792) brings it to 768, so its upper half turns from -1 to 0 in this very frame.
    put32(kSlot + 56, 0xFFC00000 + 2340 * 0x700);
    run(f_060E06DC);
    EXPECT_EQ(get16(kSlot + 30), 0u); // the 2341st running frame

    log().clear();
    // A phase past the running one neither moves the sprite nor queues it, so the position must
    // keep its value and the log must stay empty.
    put_bytes(kSlot + 2, {2});
    put32(kSlot + 56, 0x1234);
    run(f_060E06DC);
    EXPECT_EQ(get32(kSlot + 56), 0x1234u);
    EXPECT_TRUE(log().empty());
}

} // namespace
} // namespace stg_b_test
