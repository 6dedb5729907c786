// The destructible attached target: set-up as a live target or a wreck, the
// three ways it bursts, its aimed lists on screen, and the wreck's fragments.
#include "tests/recompiled/saturn/stg_b/attached_objects_fixture.h"

namespace stg_b_test {
namespace {

// Routines that the target calls while it links to a layer, tests for hits, bursts, sheds
// fragments and draws. As in the other attached objects, -1 (kOff) is the result that changes the
// course: no layer, shot down, off screen or out of bounds.
constexpr u32 kLink = 0x06015654;
constexpr u32 kClearLongs = 0x0602AD64;
constexpr u32 kPlaceScaled = 0x060156F8;
constexpr u32 kProject = 0x0600C1F4;
constexpr u32 kStartScript = 0x06034380;
constexpr u32 kRandom = 0x0605B91E;
constexpr u32 kHit = 0x06027A2E;
constexpr u32 kBurstPattern = 0x060464A8;
constexpr u32 kReciprocal = 0x0605B2E0;
constexpr u32 kOnScreen = 0x0604EC70;
constexpr u32 kShots = 0x06032014;
constexpr u32 kFollow = 0x060156D8;
constexpr u32 kShed = 0x0602B58E;
constexpr u32 kScriptStep = 0x060344D4;
constexpr u32 kMove = 0x060163C2;
constexpr u32 kBounds = 0x0604ED9E;
constexpr u32 kDraw = 0x0600F03E;
constexpr u32 kOff = 0xFFFFFFFF;
// The handler's local copies begin 128 bytes below the initial stack pointer. If the size of its
// frame changes, the offsets checked against kFrame move with it.
constexpr u32 kFrame = kStack - 32 - 96;
constexpr u32 kShotSlot = 0x0607DEF8 + 330 * 192;
constexpr u32 kLayerEntry = 0x060A0240;

class AttachedTargetTest : public AttachedObjectsTest {
  protected:
    void SetUp() override {
        AttachedObjectsTest::SetUp();
        record<kLink>();
        record<kClearLongs>();
        record<kPlaceScaled>();
        record<kProject>();
        record<kStartScript>();
        record<kRandom>();
        record<kHit>();
        record<kBurstPattern>();
        record<kReciprocal>();
        record<kOnScreen>();
        record<kShots>();
        record<kFollow>();
        record<kShed>();
        record<kScriptStep>();
        record<kMove>();
        record<kBounds>();
        record<kDraw>();
        // Burst patterns for live patterns 1 to 5, in that order: 0x40 to 0x44.
        for (u32 i = 0; i < 5; i++)
            put16(0x060EA8C8 + 2 * i, 0x40 + i);
        put16(0x060EA902, 0x77); // the word just below the wreck table's copy
        // Values for eight steps of game progress: entry 2 holds 300.
        for (u32 i = 0; i < 8; i++)
            put16(0x060ECE50 + 2 * i, 100 * (i + 1));
        put32(p_mnk::kGameProgress, 0x25);
        put32(p_mnk::kCameraPosition + 8, fx(50));
        put32(kSlot + 0xA0, kLayerEntry);
        put16(p_stg_b::kPlayerFlags, 0);
    }
    // Builds a target without running the set-up. The colour at +0x18 differs from the one kept at
    // +0x66, and +0x90 and +0x91 are non-zero, so a burst's restoring and clearing are both
    // visible.
    void live(u16 parameter, u16 pattern, u8 phase = 1) {
        put_bytes(kSlot, {0xE6, 0, phase});
        put16(kSlot + 0x70, parameter);
        put16(kSlot + 0x14, pattern);
        put16(kSlot + 0x66, 0x0290);
        put16(kSlot + 0x18, 0x7FFF);
        put_bytes(kSlot + 0x90, {0x81, 2});
        put_bytes(kSlot + 0x10, {0xD8});
        put16(kSlot + 0x72, 0);
    }
};

// 0xA123 splits into 0xA for +0x74, selector 1 for layer 8, and pattern 3 in the lowest nibble.
// The draw 0xFFFFFFFD keeps its low three bits, so the counter at +0x7A starts at 5; a live target
// does not advance it in this call.
TEST_F(AttachedTargetTest, set_up_as_a_live_target_runs_the_live_and_layer_steps) {
    queue(kRandom, {0xFFFFFFFD});
    put_bytes(kSlot, {1, 0, 0});
    put16(kSlot + 0x70, 0xA123);
    put32(kSlot + 0x54, fx(9));
    run(p_stg_b::f_060E5D6A);
    EXPECT_EQ(order(),
              (std::vector<u32>{kLink, kClearLongs, kPlaceScaled, kProject, kStartScript, kRandom, kHit,
                                kFollow, kReciprocal, kOnScreen, kScriptStep, kMove, kBounds, kDraw}));
    EXPECT_EQ(log()[0].r5, 8u);
    EXPECT_EQ(log()[4].r5, 0x06042690u);
    EXPECT_EQ(log()[6].r5, 0x060ECD88u);
    EXPECT_EQ(get8(kSlot), 0xE6u);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get16(kSlot + 0x14), 3u);
    EXPECT_EQ(get8(kSlot + 0x10), 0xD8u);
    EXPECT_EQ(get16(kSlot + 0x18), 0x0290u);
    EXPECT_EQ(get8(kSlot + 0x91), 2u);
    EXPECT_EQ(get16(kSlot + 0x92), 300u); // progress 0x25 / 16 = entry 2
    EXPECT_EQ(get16(kSlot + 0x74), 0xAu);
    EXPECT_EQ(get16(kSlot + 0x7A), 5u);
    EXPECT_EQ(get16(kSlot + 0x62), 0x0300u);
    EXPECT_EQ(get32(kSlot + 0x54), 0u);
    EXPECT_EQ(get32(kSlot + 0x6C), 0x060F18B4u);
    // The frame copies: wreck patterns at +84, shot lists at +36, fragment at +0.
    EXPECT_EQ(get16(kFrame + 84 + 8), 0x44u);
    EXPECT_EQ(get16(kFrame + 82), 0x77u);
}

// Pattern 9 goes straight to phase 2, although the first call still makes its hit test. The
// counter drawn as 7 becomes 8 and sheds a fragment at once; the second run makes it 9, so no
// kShed call follows.
TEST_F(AttachedTargetTest, a_wreck_pattern_is_hit_tested_once_and_never_scripted) {
    queue(kRandom, {7});
    put_bytes(kSlot, {1, 0, 0});
    put16(kSlot + 0x70, 0x0609);
    run(p_stg_b::f_060E5D6A);
    EXPECT_EQ(log()[0].r5, 4u); // selector 6 hangs on layer 4
    EXPECT_EQ(get8(kSlot + 2), 2u);
    EXPECT_EQ(calls_to(kHit).size(), 1u);
    EXPECT_TRUE(calls_to(kScriptStep).empty());
    EXPECT_EQ(calls_to(kShed).size(), 1u); // counter 7 became 8
    EXPECT_EQ(calls_to(kDraw).size(), 1u);
    log().clear();
    run(p_stg_b::f_060E5D6A);
    EXPECT_EQ(order(), (std::vector<u32>{kFollow, kReciprocal, kOnScreen, kBounds, kDraw}));
}

// The table is indexed by pattern - 1, so 3 becomes 0x42, 5 becomes 0x44, and 0 reads the word
// before the start, 0x77. Pattern 8 is already a wreck and is left as it is. Any of the three
// triggers is enough, and the hit test is made even when another one applies.
TEST_F(AttachedTargetTest, bursts_by_hit_release_word_or_release_bit) {
    struct Case {
        const char* name;
        u32 hit;
        u16 release, flags;
        u16 parameter, pattern;
        u32 on_screen;
        u16 pattern_after;
        bool shots;
    } const cases[] = {
        {"shot down on screen", kOff, 0, 0, 0x0003, 3, 0, 0x42, true},
        {"release word", 0, 1, 0, 0x0005, 5, 0, 0x44, true},
        {"release bit off screen", 0, 0, 0x0200, 0x0001, 1, kOff, 0x40, false},
        {"pattern 0 takes the word below the table", kOff, 0, 0, 0x0000, 0, 0, 0x77, true},
        {"a wreck keeps its pattern", kOff, 0, 0, 0x0008, 8, 0, 8, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        log().clear();
        queued_results().clear();
        queue(kHit, {k.hit});
        queue(kOnScreen, {k.on_screen});
        // The first list yields no shot and the second yields a slot, which covers both results:
        // the layer entry is written only where there is a slot to receive it.
        queue(kShots, {0, kShotSlot});
        queue(kReciprocal, {0x00000200});
        put32(kSlot + 0x3C, fx(-14));
        put32(kShotSlot + 0xA0, 0);
        live(k.parameter, k.pattern);
        put16(kSlot + 0x72, k.release);
        put16(p_stg_b::kPlayerFlags, k.flags);
        run(p_stg_b::f_060E5D6A);
        // A burst ends the call here: no follow, bounds test or draw comes in the same frame.
        std::vector<u32> want{kHit, kBurstPattern, kReciprocal, kOnScreen};
        if (k.shots) want.insert(want.end(), {kShots, kShots});
        EXPECT_EQ(order(), want);
        EXPECT_EQ(log()[1].r5, 3u);
        EXPECT_EQ(log()[2].r4, 0x00010000u);
        // The depth distance from camera to target: 50 - (-14) = 64.
        EXPECT_EQ(log()[2].r5, fx(64));
        // The size byte scaled by the reciprocal: 0xD8 * 0x200 >> 8 = 432.
        EXPECT_EQ(log()[3].r5, 0xD8u * 0x200 >> 8);
        if (k.shots) {
            EXPECT_EQ(log()[4], (Call{kShots, kSlot + 0x10, kFrame + 36, 0x140, 64, 0}));
            EXPECT_EQ(log()[5], (Call{kShots, kSlot + 0x10, kFrame + 60, 0x140, 64, 0}));
            EXPECT_EQ(get32(kShotSlot + 0xA0), kLayerEntry);
        }
        EXPECT_EQ(get16(kSlot + 0x14), k.pattern_after);
        EXPECT_EQ(get16(kSlot + 0x18), 0x0290u);
        EXPECT_EQ(get8(kSlot + 0x90), 0u);
        EXPECT_EQ(get8(kSlot + 0x91), 0u);
        EXPECT_EQ(get8(kSlot + 2), 2u);
        EXPECT_EQ(get8(kSlot), 0xE6u);
    }
}

// The counter is raised first and a fragment falls when its low three bits are then 0: 7 becomes 8
// and 0xFFFF wraps to 0, while 0 and 8 become 1 and 9.
TEST_F(AttachedTargetTest, a_wreck_sheds_a_fragment_every_eighth_frame_on_screen) {
    struct Case {
        u16 counter_before;
        u32 fragment;
        bool shed;
    } const cases[] = {{7, kShotSlot, true}, {0xFFFF, 0, true}, {0, 0, false}, {8, 0, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.counter_before);
        log().clear();
        queued_results().clear();
        queue(kShed, {k.fragment});
        // Cleared for each case, or the link written by an earlier one would hide a wrong write
        // when kShed returns 0.
        put32(kShotSlot + 0xA0, 0);
        live(0x0007, 7, 2);
        put16(kSlot + 0x7A, k.counter_before);
        run(p_stg_b::f_060E5D6A);
        EXPECT_EQ(get16(kSlot + 0x7A), u16(k.counter_before + 1));
        ASSERT_EQ(calls_to(kShed).size(), k.shed ? 1u : 0u);
        if (k.shed) {
            EXPECT_EQ(calls_to(kShed)[0], (Call{kShed, kSlot + 0x10, kFrame, 0x140, 64, 0}));
            EXPECT_EQ(get32(kShotSlot + 0xA0), k.fragment != 0 ? kLayerEntry : 0u);
        }
    }
}

// Off screen the height at +0x38 decides: above 256.0 as a number, which is lower on the screen,
// frees the slot, and exactly 256.0 keeps it. On screen the height plays no part, as 0x7F000000
// shows, and the bounds test decides before anything is drawn.
TEST_F(AttachedTargetTest, leaves_off_screen_below_256_or_outside_the_bounds) {
    struct Case {
        const char* name;
        u32 on_screen, bounds, y;
        u8 kind;
        bool drawn;
    } const cases[] = {
        {"off screen below 256.0", kOff, 0, 0x01000001, 0, false},
        {"off screen at 256.0", kOff, 0, 0x01000000, 0xE6, false},
        {"on screen outside the bounds", 0, kOff, 0, 0, false},
        {"on screen inside", 0, 0, 0x7F000000, 0xE6, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        log().clear();
        queued_results().clear();
        queue(kOnScreen, {k.on_screen});
        queue(kBounds, {k.bounds});
        live(0x0002, 2);
        put32(kSlot + 0x38, k.y);
        run(p_stg_b::f_060E5D6A);
        EXPECT_EQ(get8(kSlot), k.kind);
        EXPECT_EQ(calls_to(kDraw).size(), k.drawn ? 1u : 0u);
        EXPECT_EQ(calls_to(kProject).size(), k.on_screen == kOff ? 1u : 0u);
    }
}

TEST_F(AttachedTargetTest, no_layer_frees_the_slot_and_other_phases_only_copy) {
    queue(kLink, {kOff});
    put_bytes(kSlot, {1, 0, 0});
    run(p_stg_b::f_060E5D6A);
    EXPECT_EQ(order(), std::vector<u32>{kLink});
    EXPECT_EQ(get8(kSlot), 0u);
    log().clear();
    // Phase 3 has no work of its own, so the kind stays and no routine is called.
    put_bytes(kSlot, {0xE6, 0, 3});
    run(p_stg_b::f_060E5D6A);
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(get16(kFrame + 84), 0x40u);
}

} // namespace
} // namespace stg_b_test
