// The returning particle: set up and launched in its first frame, one flight
// step a frame after, its slot freed when the motion reports arrival.
#include "tests/recompiled/arcade/arcade_6/object_fixture.h"

namespace {
using namespace arcade_6_test;

constexpr u32 kSlot = slot_at(300), kParent = slot_at(20);
constexpr u32 kPlace = 0x060447EA, kMotion = 0x060448E0;

u32 g_fifth, g_stack;
bool g_parent_present;
void place_stand_in(SH2Context& ctx) {
    g_calls.push_back({kPlace, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7]});
    // An absent parent leaves the position untouched and answers 1, which sends the handler to its
    // own position plus offset.
    if (g_parent_present) {
        st32(ctx.r[4] + 52, 0x00500000);
        st32(ctx.r[4] + 56, 0x00600000);
        st32(ctx.r[4] + 60, 0x00700000);
    }
    ctx.r[0] = g_parent_present ? 0 : 1;
    rts(ctx);
}
void motion_stand_in(SH2Context& ctx) {
    g_calls.push_back({kMotion, ctx.r[4], ctx.r[5], ctx.r[6], ctx.r[7]});
    // The fifth argument is passed on the stack and lies at r15 when the routine is entered.
    g_fifth = ld32(ctx.r[15]);
    g_stack = ctx.r[15];
    ctx.r[0] = g_answers[kMotion];
    // The byte at slot + 16 is the motion's own state: 1 launches, becomes 2 and answers 0
    // whatever answer was chosen, so a launch never counts as an arrival. An answer of 2 puts it
    // back to 1.
    if (ld8(ctx.r[4]) == 1) {
        st8(ctx.r[4], 2);
        ctx.r[0] = 0;
    } else if (ctx.r[0] == 2) {
        st8(ctx.r[4], 1);
    }
    rts(ctx);
}

class ReturningParticle : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        stand_in(kPlace, place_stand_in);
        stand_in(kMotion, motion_stand_in);
        g_parent_present = true;
        put8(kSlot, 9);
        put32(kSlot + 8, kParent);
        put32(kSlot + 52, 0x00010000);
        put32(kSlot + 56, 0x00020000);
        put32(kSlot + 60, 0x00030000);
        put32(kSlot + 76, 0x00001000);
        put32(kSlot + 80, 0x00002000);
        put32(kSlot + 84, 0x00003000);
        // The negative angle word shows that the handler sign-extends it: the placement receives
        // 0xFFFF8040.
        put16(kSlot + 94, 0x8040);
        put16(kSlot + 24, 0x1234);
        put8(kSlot + 0x90, 5);
    }
    void frame() { handler(p_arcade_6::f_060EB750, kSlot); }
};

TEST_F(ReturningParticle, first_frame_sets_up_places_and_launches) {
    // The second draw sets the speed: 0x200 + (0x12345FFF & 0x3FF) = 0x5FF, so the upper bits do
    // not count.
    g_randoms = {0xFFFF0006, 0x12345FFF};
    const u32 sp = ctx.r[15];
    frame();
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get8(kSlot + 16), 2u) << "launched in the same frame";
    EXPECT_EQ(get16(kSlot + 20), 3u);
    EXPECT_EQ(get16(kSlot + 22), 0x0080u);
    EXPECT_EQ(get16(kSlot + 24), 0u);
    EXPECT_EQ(get16(kSlot + 102), 0u);
    EXPECT_EQ(get32(kSlot + 108), 0x06074694u);
    EXPECT_EQ(get8(kSlot + 0x90), 0u);
    EXPECT_EQ(get32(kSlot + 76), 0x00500000u);
    EXPECT_EQ(get32(kSlot + 80), 0x00600000u);
    EXPECT_EQ(get32(kSlot + 84), 0x00700000u) << "z is the parent's";
    ASSERT_EQ(order(), (std::vector<u32>{kRandom, kPlace, kRandom, kMotion}));
    EXPECT_EQ(g_calls[1], (Call{kPlace, kSlot, 0xFFFF8040, 0, 0}));
    EXPECT_EQ(g_calls[3], (Call{kMotion, kSlot + 16, kSlot + 76, 0x5FF, 0x4000}));
    EXPECT_EQ(g_fifth, 0x00003C00u);
    EXPECT_EQ(g_stack, sp - 16) << "three saved registers and the pushed spread";
    EXPECT_EQ(get8(kSlot), 9u);
}

TEST_F(ReturningParticle, parent_gone_keeps_position_plus_offset_as_home) {
    g_parent_present = false;
    frame();
    // The stored position gains the offset, 0x10000 + 0x1000 = 0x11000, and the same sum becomes
    // home.
    EXPECT_EQ(get32(kSlot + 52), 0x00011000u);
    EXPECT_EQ(get32(kSlot + 76), 0x00011000u);
    EXPECT_EQ(get32(kSlot + 80), 0x00022000u);
    EXPECT_EQ(get32(kSlot + 84), 0x00033000u) << "the z offset counts only here";
}

TEST_F(ReturningParticle, flight_draws_speed_each_frame_and_frees_on_arrival) {
    frame();
    struct Case {
        // The draws cover both ends of the speed range, 0x200 and 0x5FF. The arrival comes last
        // because it frees the slot and resets the motion's state.
        u32 random, result, kind;
    } cases[] = {{0, 1, 9}, {0xFFFFFC00, 1, 9}, {0x000003FF, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.random);
        g_calls.clear();
        g_randoms = {c.random};
        g_answers[kMotion] = c.result;
        frame();
        ASSERT_EQ(order(), (std::vector<u32>{kRandom, kMotion}));
        EXPECT_EQ(g_calls[1].r6, 0x200 + (c.random & 0x3FF));
        EXPECT_EQ(get8(kSlot), c.kind);
    }
    EXPECT_EQ(get8(kSlot + 16), 1u) << "set back by the motion, left alone here";
}

TEST_F(ReturningParticle, other_phases_do_nothing) {
    for (u32 phase : {2u, 0xFFu}) {
        SCOPED_TRACE(phase);
        g_calls.clear();
        put8(kSlot + 2, phase);
        frame();
        EXPECT_TRUE(g_calls.empty());
        EXPECT_EQ(get8(kSlot), 9u);
        // The word at +22 is 0x0080 after a set-up, so 0 shows that none took place.
        EXPECT_EQ(get16(kSlot + 22), 0u);
    }
}

} // namespace
