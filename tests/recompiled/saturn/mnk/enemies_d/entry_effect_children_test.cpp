// The effect children of the spawn steps: their set-up, their removal by the
// animation's wrap, the anchor entry and the view, and their size rule.
#include "tests/recompiled/saturn/mnk/enemies_d/parts_fixture.h"

namespace kit_d_test {
namespace {
using namespace spawn_step;

constexpr u32 kChild = slot_at(340);
constexpr u32 kEnemy = slot_at(250);
constexpr u32 kViewTest = 0x0604ED9E;
constexpr u32 kLinkTo = 0x06015654;
constexpr u32 kQueueDepthRef = 0x0600E454;
constexpr u32 kQueuePerspective = 0x0600E6E6;

class ChildTest : public PartTest {
  protected:
    void SetUp() override {
        PartTest::SetUp();
        stand_in(kViewTest, part_stand_ins::answering<kViewTest>);
        stand_in(kQueueDepthRef, part_stand_ins::answering<kQueueDepthRef>);
        stand_in(kQueuePerspective, part_stand_ins::answering<kQueuePerspective>);
        put_bytes(kChild, {1, 0, 0, 0});
        put32(kEntryA + 32, fx(-100));
        put32(kEntryB + 32, fx(-50));
        put_vec(kChild + 52, fx(1), fx(2), fx(-90));
        put16(kChild + 112, 0x0100);
        put16(kChild + 118, 0x00FF);
    }
    u32 queued_count(u32 queue) const { return u32(calls_to(queue).size()); }
};

// The entry's state is compared as a whole word, so 0x0101 ends the child although its low byte is
// 1, and a depth of exactly -1.0 still counts as low enough. The seed is chosen to make the draw
// 0x10, whose low three bits of 0 leave 0x1080 in the word at +22.
TEST_F(ChildTest, held_child_lives_while_the_current_entry_is_in_state_1_and_below_minus_one) {
    put16(kEntryA + kEntryState, 1);
    put32(kRandomSeed, seed_before(0x10));
    handle(f_06048EE0, kChild);
    EXPECT_EQ(kind(kChild), 0xCFu);
    EXPECT_EQ(phase(kChild), 1u);
    EXPECT_EQ(get16(kChild + 22), 0x1080u); // low three bits of the draw 0
    EXPECT_EQ(get16(kChild + 24), 0x0460u);
    EXPECT_EQ(get32(kChild + 108), 0x0607A02Cu);
    EXPECT_EQ(get32(kChild + 0xB8), 24u * fx(10));
    EXPECT_EQ(get32(kChild + 60), fx(-100));
    EXPECT_EQ(get16(kChild + 20), 1u);
    EXPECT_EQ(queued_count(kQueuePerspective), 1u);
    // Size 1.0 over depth 300.0.
    EXPECT_EQ(get16(kChild + 96), fixed_div(0x100 << 8, fx(300)) & 0xFFFF);
    struct Case {
        const char* name;
        u32 state, z;
        bool lives;
    };
    const Case cases[] = {
        {"state 1 at -1.0 lives", 1, 0xFFFF0000, true},
        {"state 1 just above -1.0 ends", 1, 0xFFFF0001, false},
        {"state 0 ends", 0, fx(-100), false},
        {"state 0x0101 ends", 0x0101, fx(-100), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seen().clear();
        put_bytes(kChild, {0xCF, 0, 1});
        put16(kChild + 122, 0);
        put16(kEntryA + kEntryState, c.state);
        put32(kEntryA + 32, c.z);
        handle(f_06048EE0, kChild);
        EXPECT_EQ(kind(kChild) != 0, c.lives);
        EXPECT_EQ(queued_count(kQueuePerspective), c.lives ? 1u : 0u);
    }
}

// The limit of 40 calls keeps the loop finite if the child does not end. The call that wraps the
// animation frees the child undrawn, with the word at +20 back at its first value 1.
TEST_F(ChildTest, held_child_plays_31_frames_and_ends_on_the_wrap) {
    put16(kEntryA + kEntryState, 1);
    int drawn = 0;
    for (int call = 1; call <= 40 && kind(kChild) != 0; call++) {
        seen().clear();
        handle(f_06048EE0, kChild);
        drawn += int(queued_count(kQueuePerspective));
    }
    EXPECT_EQ(drawn, 31);
    EXPECT_EQ(get16(kChild + 20), 1u);
}

// The view is tested after the random draw and after the first fields are written, so a child
// removed at once still moves the random sequence on by one step.
TEST_F(ChildTest, held_child_outside_the_view_is_freed_in_state_0_after_its_draw) {
    answer()[kViewTest] = 0xFFFFFFFF;
    put16(kEntryA + kEntryState, 1);
    const u32 seed = get32(kRandomSeed);
    handle(f_06048EE0, kChild);
    EXPECT_EQ(kind(kChild), 0u);
    EXPECT_EQ(phase(kChild), 0u);
    EXPECT_EQ(get32(kRandomSeed), next_random(seed));
    EXPECT_EQ(get16(kChild + 24), 0x0460u);
    EXPECT_EQ(queued_count(kQueuePerspective), 0u);
}

// The second scale is written for a size of at least 64 and a marker word of exactly 0x00FF: 64 /
// 256 = 0.25 over 300.0 gives 54 raw units. Otherwise it keeps 0xBEEF.
TEST_F(ChildTest, size_rule_needs_64_and_the_marker_and_a_zero_scale_becomes_one) {
    struct Case {
        u32 size, marker;
        u32 scale;
    };
    // Depth 300.0: (size << 8) / 300.
    const Case cases[] = {
        {63, 0x00FF, 0xBEEF},
        {64, 0x00FF, fixed_div(64 << 8, fx(300)) & 0xFFFF},
        {0x0100, 0xFFFF, 0xBEEF},
        {0x0100, 0x01FF, 0xBEEF},
    };
    for (const Case& c : cases) {
        put_bytes(kChild, {0xCF, 0, 1});
        put16(kChild + 122, 0);
        put16(kEntryA + kEntryState, 1);
        put32(kEntryA + 32, fx(-100));
        put16(kChild + 112, c.size);
        put16(kChild + 118, c.marker);
        put16(kChild + 98, 0xBEEF);
        handle(f_06048EE0, kChild);
        EXPECT_EQ(get16(kChild + 98), c.scale) << c.size << " " << c.marker;
    }
    // Depth 1.0: the quotient 0x10000 has low 16 bits 0.
    put_bytes(kChild, {0xCF, 0, 1});
    put16(kChild + 112, 0x0100);
    put16(kChild + 118, 0x00FF);
    // Puts the camera at -99.0, just 1.0 from the entry, to force the quotient whose low half is
    // 0.
    put32(kCameraPosition + 8, fx(-100) + fx(1));
    handle(f_06048EE0, kChild);
    EXPECT_EQ(get16(kChild + 96), 1u);
    EXPECT_EQ(get16(kChild + 98), 1u);
}

// The start depth of -52.0 is replaced by the current entry's -100.0 within the first call. The
// extra depth at +0xB8 is 24 * 2.0 = 48.0, and with the camera at 200.0 the scale divides by
// 248.0, not by the 300.0 between camera and entry.
TEST_F(ChildTest, landing_effect_runs_51_frames_against_the_second_entry) {
    put16(kChild + 114, 0x8000);
    put32(kChild + 60, fx(-52));
    handle(f_0604923A, kChild);
    EXPECT_EQ(kind(kChild), 0xDCu);
    EXPECT_EQ(phase(kChild), 2u);
    EXPECT_EQ(get16(kChild + 22), 0x0180u);
    EXPECT_EQ(get16(kChild + 24), 0x67E0u);
    EXPECT_EQ(get32(kChild + 108), 0x060F11B0u);
    EXPECT_EQ(get32(kChild + 0xB8), 24u * fx(2));
    // The running step put it on the current entry's depth.
    EXPECT_EQ(get32(kChild + 60), fx(-100));
    const auto q = calls_to(kQueueDepthRef);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].r4, kChild + 16);
    EXPECT_EQ(q[0].r5, fx(-106));
    // Size 1.0 over camera z + the extra depth.
    EXPECT_EQ(get16(kChild + 98), fixed_div(0x100 << 8, fx(248)) & 0xFFFF);
    int drawn = 1;
    for (int call = 2; call <= 60 && kind(kChild) != 0; call++) {
        seen().clear();
        handle(f_0604923A, kChild);
        drawn += int(calls_to(kQueueDepthRef).size());
    }
    EXPECT_EQ(drawn, 51);
}

// The limit includes -1.0: 0xFFFF0000 lives, and one raw unit more ends the child. In state 3 the
// routine must leave the slot as it is, which the untouched 0x7777 shows.
TEST_F(ChildTest, landing_effect_ends_when_the_second_entry_rises_above_minus_one) {
    for (u32 z : {0xFFFF0000u, 0xFFFF0001u}) {
        put_bytes(kChild, {1, 0, 0});
        put32(kEntryB + 32, z);
        handle(f_0604923A, kChild);
        EXPECT_EQ(kind(kChild) != 0, z == 0xFFFF0000u) << std::hex << z;
    }
    put_bytes(kChild, {1, 0, 3});
    put16(kChild + 20, 0x7777);
    handle(f_0604923A, kChild);
    EXPECT_EQ(kind(kChild), 1u);
    EXPECT_EQ(get16(kChild + 20), 0x7777u);
}

// The anchor is the table entry that is marked in use by 0x8000 and has the id word 4, here the
// one at index 3. Set-up takes the top digit 3 off the size word 0x3180, leaving 0x0180, and keeps
// the address of the anchor's word at +0xB0.
TEST_F(ChildTest, drifting_particle_set_up_picks_its_anchor_or_is_removed) {
    const u32 anchor = kLinkedEntryTable + 3 * kLinkedEntrySize;
    put16(anchor, 0x8000);
    put16(anchor + 2, 4);
    put32(anchor + 32, fx(-80));
    put32(kChild + 8, kEnemy);
    put16(kChild + 112, 0x3180);
    put16(kChild + 114, 0);
    handle(f_06048C3A, kChild);
    EXPECT_EQ(kind(kChild), 0xCEu);
    EXPECT_EQ(get32(kChild + 0xA0), anchor);
    EXPECT_EQ(get16(kChild + 124), 1u);
    EXPECT_EQ(get32(kChild + 0x88), anchor + 0xB0);
    EXPECT_EQ(get16(kChild + 24), 0x3470u);
    EXPECT_EQ(get16(kChild + 112), 0x0180u);
    EXPECT_EQ(get32(kChild + 0xB8), fx(-10) << 4);
    EXPECT_LT(get32(kChild + 72), 0x00018000u);
    EXPECT_EQ(get32(kChild + 84), get32(kChild + 72)); // drifting from the first call
    EXPECT_EQ(get16(kChild + 100), 1u);                // fading in
    EXPECT_EQ(get16(kChild + 22), 0x1080u);

    struct Case {
        const char* name;
        u32 in_use, anchor_z, view;
        bool lives;
    };
    const Case cases[] = {
        {"no entry with id 4", 0, fx(-80), 0, false},
        {"anchor at -1024.0 passes", 0x8000, 0xFC000000, 0, true},
        {"anchor just below -1024.0", 0x8000, 0xFBFFFFFF, 0, false},
        {"out of view", 0x8000, fx(-80), 0xFFFFFFFF, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put_bytes(kChild, {1, 0, 0});
        put16(anchor, c.in_use);
        put32(anchor + 32, c.anchor_z);
        answer()[kViewTest] = c.view;
        const u32 seed = get32(kRandomSeed);
        handle(f_06048C3A, kChild);
        EXPECT_EQ(kind(kChild) != 0, c.lives);
        // The search comes before the random draw, the depth and view tests after it: without an
        // anchor the seed stays as it was, while a rejected anchor has already used one draw.
        EXPECT_EQ(get32(kRandomSeed), c.in_use ? next_random(seed) : seed);
    }
}

// Bit 0 of the word at +114 holds the particle still while the enemy is within the half-widths at
// +0xB0 and +0xB4. With the child at x 1.0 and the enemy at -3.0 the distance is 4.0, which is
// still inside; one raw unit more clears the bit.
TEST_F(ChildTest, drifting_particle_holds_in_its_box_and_ends_with_the_anchor_state) {
    const u32 anchor = kLinkedEntryTable + 3 * kLinkedEntrySize;
    put16(anchor, 0x8000);
    put16(anchor + 2, 4);
    put32(anchor + 32, fx(-80));
    put32(kChild + 8, kEnemy);
    put_vec(kEnemy + 52, fx(1), fx(2), 0);
    put32(kChild + 76, 0);
    put32(kChild + 80, 0);
    put32(kChild + 0xB0, fx(4));
    put32(kChild + 0xB4, fx(4));
    put16(kChild + 114, 0x0011);
    handle(f_06048C3A, kChild);
    EXPECT_EQ(get32(kChild + 84), 0u);
    EXPECT_EQ(get16(kChild + 114), 0x0011u);
    // |dx| equal to the half-width is inside; one more is out.
    put32(kEnemy + 52, fx(1) - fx(4));
    handle(f_06048C3A, kChild);
    EXPECT_EQ(get16(kChild + 114), 0x0011u);
    put32(kEnemy + 52, fx(1) - fx(4) - 1);
    handle(f_06048C3A, kChild);
    EXPECT_EQ(get16(kChild + 114), 0x0010u);
    // Clearing the bit does not start the drift in the same call; the next call takes over the
    // speed from +72.
    EXPECT_EQ(get32(kChild + 84), 0u);
    handle(f_06048C3A, kChild);
    EXPECT_EQ(get32(kChild + 84), get32(kChild + 72));
    // Bit 4 keeps the draw flags once the fade-in ends.
    put32(kChild + 84, fx(2));
    put32(kChild + 72, 0);
    handle(f_06048C3A, kChild);
    EXPECT_EQ(get16(kChild + 116), 0u);
    EXPECT_EQ(get16(kChild + 22), 0x1080u);
    // This is the word whose address the set-up stored at +0x88; once it is 1, the next call
    // removes the child without drawing it.
    put16(anchor + 0xB0, 1);
    seen().clear();
    handle(f_06048C3A, kChild);
    EXPECT_EQ(kind(kChild), 0u);
    EXPECT_EQ(queued_count(kQueuePerspective), 0u);
}

} // namespace
} // namespace kit_d_test
