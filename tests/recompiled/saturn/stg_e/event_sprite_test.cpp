// The event-0x100 sprite object: its set-up by ship variant, the animation
// that waits for y above -128.0, the drawing while the sequence shows it, and
// the countdown that frees it once hidden.
#include "tests/recompiled/saturn/stg_e/stg_e_fixture.h"

namespace stg_e_test {
namespace {

// Slot 3 of an array of 192-byte objects. Byte 0 of a slot is non-zero while it is in use, and
// byte 2 holds the phase.
constexpr u32 kObj = 0x0607DEF8 + 3 * 192;
constexpr u32 kFlags = 0x060EFA8C;
constexpr u32 kVariant = 0x060EFA94;
constexpr u32 kLoad = 0x0604DEF0;
constexpr u32 kProject = 0x0600C1F4;
constexpr u32 kScriptStart = 0x0601617C;
constexpr u32 kAnimate = 0x0601612A;
constexpr u32 kMove = 0x060163C2;
constexpr u32 kUpload = 0x0604DFE0;
constexpr u32 kQueue = 0x0600DF42;

// Logs the seven routines the object calls and sets flag 0x100, so the sprite counts as shown
// unless a test changes kFlags.
class EventSpriteTest : public StgETest {
  protected:
    void SetUp() override {
        StgETest::SetUp();
        record<kLoad>();
        record<kProject>();
        record<kScriptStart>();
        record<kAnimate>();
        record<kMove>();
        record<kUpload>();
        record<kQueue>();
        put32(kFlags, 0x100);
    }
    void step() { run(p_stg_e::f_060E156C, kObj); }
};

TEST_F(EventSpriteTest, set_up_takes_the_variants_set_and_draws_nothing) {
    struct Case {
        u32 variant;
        bool loads;
        // Variants 0 to 2 give set 66 + variant and character 1 + variant, with pattern tables
        // 0x44 bytes apart. For 3 and 0xFFFFFFFF nothing may be loaded, and 0x5A5A5A5A, the fill
        // from before the step, must survive at +108.
        u32 set, character, patterns;
    } const cases[] = {
        {0, true, 66, 1, 0x060ED4A4}, {1, true, 67, 2, 0x060ED4E8},          {2, true, 68, 3, 0x060ED52C},
        {3, false, 0, 0, 0x5A5A5A5A}, {0xFFFFFFFF, false, 0, 0, 0x5A5A5A5A},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        log().clear();
        // Phase 0 again, since the step of the case before left byte 2 at 1.
        put_bytes(kObj, {1, 0, 0, 0});
        put32(kObj + 108, 0x5A5A5A5A);
        put_bytes(kObj + 0x90, {7, 7});
        put32(kVariant, c.variant);
        step();
        EXPECT_EQ(get32(kObj + 108), c.patterns);
        std::vector<u32> expected{kProject, kScriptStart};
        if (c.loads) {
            expected.insert(expected.begin(), kLoad);
            // r7 and the extra word are compared with themselves, so they are left open; the
            // object, set and character are what is checked.
            EXPECT_EQ(log()[0], (Call{kLoad, kObj, c.set, c.character, log()[0].r7, log()[0].extra}));
        }
        EXPECT_EQ(addresses(), expected);
        EXPECT_EQ(log().back().r4, kObj + 16);
        EXPECT_EQ(log().back().r5, 0x060E8DA0u);
        EXPECT_EQ(get16(kObj + 20), 1u);
        EXPECT_EQ(get16(kObj + 22), 0x0080u);
        EXPECT_EQ(get8(kObj + 16), 30u);
        EXPECT_EQ(get16(kObj + 24), 0x0400u);
        EXPECT_EQ(get16(kObj + 0x90), 0u);
        // Six 16.16 longs from +52: position 18.0, -200.0, 0, then 0xFFFFF334 (about -0.05), 0.5
        // and 0. The start at y = -200.0 lies below the -128.0 the animation waits for.
        const u32 place[] = {0x00120000, 0xFF380000, 0, 0xFFFFF334, 0x00008000, 0};
        for (u32 i = 0; i < 6; i++)
            EXPECT_EQ(get32(kObj + 52 + 4 * i), place[i]) << i;
        EXPECT_EQ(get16(kObj + 122), 20u);
        EXPECT_EQ(get8(kObj + 2), 1u);
    }
}

TEST_F(EventSpriteTest, shown_it_animates_only_above_minus_128_then_moves_and_draws) {
    struct Case {
        u32 y;
        // The limit is strict and signed: 0xFF800000 is exactly -128.0 and does not animate,
        // 0xFF808000 is -127.5 and does.
        bool animates;
    } const cases[] = {{0xFF380000, false}, {0xFF800000, false}, {0xFF808000, true}, {0x00100000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        log().clear();
        put_bytes(kObj, {1, 0, 1, 0});
        put32(kObj + 56, c.y);
        put16(kObj + 122, 20);
        step();
        std::vector<u32> expected{kMove, kUpload, kQueue};
        if (c.animates) expected.insert(expected.begin(), kAnimate);
        EXPECT_EQ(addresses(), expected);
        // Move and upload take the whole object, while animate and queue take its part at +16.
        for (const Call& call : log())
            EXPECT_EQ(call.r4, call.address == kMove || call.address == kUpload ? kObj : kObj + 16);
        EXPECT_EQ(get16(kObj + 122), 20u);
        EXPECT_EQ(get8(kObj), 1u);
    }
}

TEST_F(EventSpriteTest, hidden_it_counts_down_and_frees_its_slot_on_the_twentieth_call) {
    put_bytes(kObj, {1, 0, 1, 0});
    put32(kObj + 56, 0x00100000);
    put16(kObj + 122, 20);
    put32(kFlags, 0);
    for (int call = 1; call <= 19; call++) {
        step();
        ASSERT_EQ(get8(kObj), 1u) << call;
    }
    EXPECT_EQ(get16(kObj + 122), 1u);
    step();
    EXPECT_EQ(get8(kObj), 0u);
    EXPECT_EQ(get16(kObj + 122), 0u);
    // The log holds all twenty calls, so hidden frames may animate but must not move, upload or
    // queue.
    for (u32 address : addresses())
        EXPECT_EQ(address, kAnimate);
}

TEST_F(EventSpriteTest, shown_again_it_keeps_the_countdown_it_reached) {
    put_bytes(kObj, {1, 0, 1, 0});
    put16(kObj + 122, 20);
    // 0x200 is not the flag that shows the sprite, so two steps take the countdown from 20 to 18.
    // The shown step then neither lowers it nor reloads 20.
    put32(kFlags, 0x200);
    step();
    step();
    put32(kFlags, 0x100);
    step();
    EXPECT_EQ(get16(kObj + 122), 18u);
    EXPECT_EQ(calls_to(kQueue).size(), 1u);
}

// The count is lowered before it is tested for zero, so 0 becomes 0xFFFF in 16 bits and the slot
// stays in use.
TEST_F(EventSpriteTest, a_countdown_from_zero_wraps_and_lives_on) {
    put_bytes(kObj, {1, 0, 1, 0});
    put16(kObj + 122, 0);
    put32(kFlags, 0);
    step();
    EXPECT_EQ(get16(kObj + 122), 0xFFFFu);
    EXPECT_EQ(get8(kObj), 1u);
}

TEST_F(EventSpriteTest, other_phases_do_nothing) {
    put_bytes(kObj, {1, 0, 2, 0});
    step();
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(get8(kObj + 2), 2u);
}

} // namespace
} // namespace stg_e_test
