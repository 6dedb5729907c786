// The gun part: set-up by variant, the order of its hold, shot-flag and
// timer tests, its fire cue and re-arm, and the drawing on its parent.
#include "tests/recompiled/saturn/stg_a/stg_a_fixture.h"

namespace stg_a_test {
namespace {

constexpr u32 kStep = 0x0601612A, kOffScreen = 0x060165E4, kAim = 0x06031B90, kSpawn = 0x060324A4,
              kDepth = 0x0602AA2A, kDraw = 0x0600E6E6;
// Two word tables indexed by game progress: the first gives the re-arm interval, the second the
// word written into a spawned shot. The two lists below are chosen by variant.
constexpr u32 kIntervals = 0x060E78CC, kShotWords = 0x060E78DC;
constexpr u32 kListA = 0x060E789C, kListB = 0x060E78B4;
constexpr u32 kProgress = 0x06090120;

// A seed whose next random value has the given low six bits.
u32 seed_giving(u32 low6) {
    // The argument must be at most 0x3F, or the loop never ends. Since 5 is odd, 64 consecutive
    // seeds produce all 64 values of the low six bits, so a match comes early: 22 for 0x21 and 41
    // for 0.
    for (u32 s = 0;; s++)
        if (((s * 5 + 0x3573) & 0x3F) == low6) return s;
}

class GunPartTest : public StgATest {
  protected:
    void SetUp() override {
        StgATest::SetUp();
        record<kStep>();
        record<kOffScreen>();
        record<kAim>();
        record<kSpawn>();
        record<kDepth>();
        record<kDraw>();
        for (u32 i = 0; i < 8; i++) {
            put16(kIntervals + 2 * i, 0x1100 + 0x10 * i);
            put16(kShotWords + 2 * i, 0x2200 + i);
        }
        // The index fits 0x65 divided by 32 and rounded down, which selects interval word 0x1130
        // and shot word 0x2203.
        put32(kProgress, 0x65); // index 3
    }
    // A running part on a living parent at (100, -20, 40).
    void running(u8 timer, i8 interval, u32 flag) {
        // The last three numbers are the offset from the parent, so after a frame the part should
        // stand at (104, -26, 42).
        link(kSlot, kParentSlot, 0x77, 4, -6, 2);
        put_bytes(kSlot, {0x88, 0, 1});
        put32(kParentSlot + 52, fx(100));
        put32(kParentSlot + 56, fx(-20));
        put32(kParentSlot + 60, fx(40));
        put16(kParentSlot + 146, 5);
        put16(kParentSlot + 24, 0x8123);
        // Byte 150 is the wait timer and byte 151 the signed interval used to re-arm it. The word
        // at 112 is the shot flag.
        put_bytes(kSlot + 150, {timer, u8(interval)});
        put16(kSlot + 112, flag);
    }
};

// The word at 112 arrives as the variant and is moved to 114, then cleared, because the running
// phase uses 112 as its shot flag. Any non-zero variant in the rows, 0x8000 included, takes the
// second pattern list.
TEST_F(GunPartTest, set_up_by_variant_draws_one_number_and_does_not_draw) {
    struct Case {
        u32 word112, patterns;
    } const cases[] = {{0, 0x060E8EA0}, {1, 0x060E8EE0}, {0x8000, 0x060E8EE0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word112);
        log().clear();
        put_bytes(kSlot, {0, 0, 0});
        put16(kSlot + 112, c.word112);
        // Set to non-zero first, so that the later check proves set-up clears them.
        put_bytes(kSlot + 18, {9, 9});
        u32 seed = 0x1234567;
        put32(kRandomSeed, seed);
        run(p_stg_a::f_060E33D4);
        const u32 value = next_random(seed);
        EXPECT_EQ(get32(kRandomSeed), seed);
        EXPECT_EQ(get8(kSlot), 0x88u);
        EXPECT_EQ(get8(kSlot + 2), 1u);
        EXPECT_EQ(get16(kSlot + 22), 0x98u);
        EXPECT_EQ(get16(kSlot + 20), 1u);
        EXPECT_EQ(get16(kSlot + 102), 0x200u);
        EXPECT_EQ(get16(kSlot + 24), 0x200u);
        EXPECT_EQ(get8(kSlot + 150), value & 0x3F);
        EXPECT_EQ(get8(kSlot + 151), 0x30u); // low byte of the progress word
        EXPECT_EQ(get16(kSlot + 114), c.word112);
        EXPECT_EQ(get16(kSlot + 112), 0u);
        EXPECT_EQ(get32(kSlot + 108), c.patterns);
        EXPECT_EQ(get32(kSlot + 104), 0x060E6E32u);
        EXPECT_EQ((get8(kSlot + 18) << 8) | get8(kSlot + 19), 0u);
        EXPECT_TRUE(log().empty()); // not stepped, tested or drawn
    }
}

// No script step is taken while the parent's hit points are 0, the shot flag is 0x8001 or the
// timer is still running. Otherwise a step result of 0 changes nothing, bit 0 is the fire cue, and
// other non-zero results re-arm the timer. A timer of 1 reaches 0 and steps in the same frame.
// Following and drawing happen in all the rows.
TEST_F(GunPartTest, frame_step_paths) {
    struct Case {
        const char* name;
        u8 timer;
        i8 interval;
        u32 flag;
        i16 parent_hp;
        std::vector<u32> step, off_screen, spawn; // queued results
        std::vector<u32> calls;
        i32 timer_after; // -1: the random re-arm with the interval
        u32 flag_after;
    };
    const Case cases[] = {
        {"holding", 0, 5, 0, 0, {1}, {}, {}, {kDepth, kDraw}, 0, 0},
        {"shot out", 0, 5, 0x8001, 5, {1}, {}, {}, {kDepth, kDraw}, 0, 0x8001},
        {"waiting", 3, 5, 0, 5, {1}, {}, {}, {kDepth, kDraw}, 2, 0},
        {"last wait frame steps", 1, 5, 0, 5, {0}, {}, {}, {kStep, kDepth, kDraw}, 0, 0},
        {"entry still runs", 0, 5, 0, 5, {0}, {}, {}, {kStep, kDepth, kDraw}, 0, 0},
        {"other flags re-arm", 0, 5, 0, 5, {2}, {}, {}, {kStep, kDepth, kDraw}, -1, 0},
        {"jump entry re-arms", 0, 5, 0, 5, {0x80000000}, {}, {}, {kStep, kDepth, kDraw}, -1, 0},
        {"cue off screen re-arms", 0, 5, 0, 5, {1}, {1}, {}, {kStep, kOffScreen, kDepth, kDraw}, -1, 0},
        {"cue fires",
         0,
         5,
         0,
         5,
         {3},
         {0},
         {kChildSlot},
         {kStep, kOffScreen, kAim, kSpawn, kDepth, kDraw},
         0,
         0x8000},
        {"no slot loses the cue",
         0,
         5,
         0,
         5,
         {1},
         {0},
         {0},
         {kStep, kOffScreen, kAim, kSpawn, kDepth, kDraw},
         0,
         0},
        {"negative interval", 0, -1, 0, 5, {4}, {}, {}, {kStep, kDepth, kDraw}, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        results().clear();
        running(c.timer, c.interval, c.flag);
        put16(kParentSlot + 146, u16(c.parent_hp));
        put16(kChildSlot + 114, 0xEEEE);
        for (u32 v : c.step)
            queue(kStep, {v});
        for (u32 v : c.off_screen)
            queue(kOffScreen, {v});
        for (u32 v : c.spawn)
            queue(kSpawn, {v});
        queue(kAim, {0xFFFFC000});
        // The re-arm value is the low six bits plus the interval: 0x21 + 5 = 0x26. With 0 and an
        // interval of -1 the byte wraps to 0xFF, a wait of 255.
        u32 seed = seed_giving(c.interval < 0 ? 0 : 0x21);
        put32(kRandomSeed, seed);
        run(p_stg_a::f_060E33D4);

        EXPECT_EQ(order(), c.calls);
        if (c.timer_after < 0) {
            EXPECT_EQ(get32(kRandomSeed), next_random(seed));
            EXPECT_EQ(get8(kSlot + 150), u32(((seed & 0x3F) + c.interval) & 0xFF));
        } else {
            EXPECT_EQ(get32(kRandomSeed), seed) << "no number drawn";
            EXPECT_EQ(get8(kSlot + 150), u32(c.timer_after));
        }
        EXPECT_EQ(get16(kSlot + 112), c.flag_after);
        // 0x8000 in the flag marks a successful spawn, and then the new slot receives its shot
        // word. When the spawn returns 0, the flag stays clear, the timer stays 0 and the marker
        // 0xEEEE is untouched.
        EXPECT_EQ(get16(kChildSlot + 114), c.flag_after == 0x8000 ? 0x2203u : 0xEEEEu);
        // Followed, coloured by the parent, drawn in perspective.
        EXPECT_EQ(get32(kSlot + 52), fx(104));
        EXPECT_EQ(get32(kSlot + 56), fx(-26));
        EXPECT_EQ(get32(kSlot + 60), fx(42));
        EXPECT_EQ(get16(kSlot + 24), 0x8123u);
        EXPECT_EQ(calls_to(kDraw).at(0).r4, kSlot + 16);
        EXPECT_EQ(calls_to(kDepth).at(0).r4, kSlot + 16);
    }
}

// Variant 7 takes the same list as any other non-zero variant. The aim result travels on as the
// third argument of the spawn call, and the stack word seen during the aim is the spawn's fifth
// argument.
TEST_F(GunPartTest, fire_aims_the_variant_list_from_the_downward_shot_range) {
    for (u32 variant : {0u, 7u}) {
        log().clear();
        results().clear();
        running(0, 5, 0);
        put16(kSlot + 114, variant);
        queue(kStep, {1});
        queue(kAim, {0xFFFFC000});
        queue(kSpawn, {kChildSlot});
        run(p_stg_a::f_060E33D4);
        EXPECT_EQ(calls_to(kStep).at(0).r4, kSlot + 16);
        EXPECT_EQ(calls_to(kAim).at(0).r4, kSlot + 16);
        EXPECT_EQ(calls_to(kAim).at(0).stack, 0xFFFF8040u) << "pushed before the aim";
        const Call spawn = calls_to(kSpawn).at(0);
        EXPECT_EQ(spawn, (Call{kSpawn, kSlot, variant ? kListB : kListA, 0xFFFFC000, 256, 0xFFFF8040}));
        // The step's result stays in the frame's local long.
        EXPECT_EQ(get32(kStack - 24), 1u);
    }
}

// The parent's kind no longer matches the linked 0x77. The position must keep its old value, which
// shows that the link test comes before the following.
TEST_F(GunPartTest, broken_parent_link_frees_the_slot_undrawn) {
    running(0, 5, 0);
    put_bytes(kParentSlot, {0x55});
    put32(kSlot + 52, fx(1));
    run(p_stg_a::f_060E33D4);
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(get32(kSlot + 52), fx(1));
    EXPECT_TRUE(log().empty());
}

// Phase 2 returns before the parent is followed, so the position stays at zero and the slot is
// neither drawn nor freed.
TEST_F(GunPartTest, later_phases_leave_the_slot_untouched) {
    running(0, 5, 0);
    put_bytes(kSlot + 2, {2});
    run(p_stg_a::f_060E33D4);
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(get8(kSlot), 0x88u);
    EXPECT_EQ(get32(kSlot + 52), 0u);
}

} // namespace
} // namespace stg_a_test
