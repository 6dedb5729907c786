// The sprite child's frame: moves, tweens, corners, animation and queueing,
// and its removal from the child list.
#include "tests/recompiled/saturn/mnk/stage_events/stage_events_fixture.h"

namespace {
using namespace events_test;
using namespace sprite_child;

constexpr u32 kChild = slot_at(340);

class SpriteChildTest : public EventTest {
  protected:
    // Leaves the child in state 1, the one that moves and draws, with a non-zero pattern so that
    // it can be queued. State 2 removes it.
    void SetUp() override {
        EventTest::SetUp();
        stand_in(sprite_callee::kMovementStep, recorder<sprite_callee::kMovementStep>);
        stand_in(sprite_callee::kPatternUpload, recorder<sprite_callee::kPatternUpload>);
        stand_in(sprite_callee::kCharacterRelease, recorder<sprite_callee::kCharacterRelease>);
        put_bytes(kChild, {0xE5});
        put32(kChild + slot::kHandler, kSpriteChildHandler);
        put16(kChild + kState, 1);
        put16(kChild + kPattern, 1);
    }
    // Runs one frame of the child and checks that the routine returns with the stack pointer it
    // was given.
    void step() {
        ctx.r[4] = kChild;
        call(ctx, f_06038BB6, kReturn);
        EXPECT_EQ(ctx.r[15], kStack);
    }
    // Corners can be negative, so the stored 16 bits are sign-extended.
    i32 corner(u32 field) const { return i16(get16(kChild + field)); }
};

// The child has a pattern and a move flag, so a frame that did run would queue it. A count of 0
// shows that these states return early.
TEST_F(SpriteChildTest, other_states_change_nothing) {
    for (u32 state : {0u, 3u, 0xFFFFu}) {
        put16(kChild + kState, state);
        put16(kChild + kFlags, 0x1000);
        step();
        EXPECT_EQ(get16(kDisplayListCount), 0u);
        EXPECT_EQ(get16(kChild + kFlags), 0x1000u);
        EXPECT_EQ(get8(kChild), 0xE5u);
    }
}

// Positions are 16.16 fixed point. Two steps of 1.0 bring x to 2.0 and the frame count to 0; a
// third step then sets the target 2.5 whatever the velocity would give, and clears the flag. A
// count of n thus takes n + 1 steps. Y has no velocity and jumps straight to 5.0.
TEST_F(SpriteChildTest, a_timed_move_adds_its_velocity_then_lands_on_the_target) {
    put32(kChild + kX, 0);
    put32(kChild + kVelocityX, 0x10000);
    put32(kChild + kTargetX, 0x28000);
    put32(kChild + kTargetY, 0x50000);
    put16(kChild + kMoveFrames, 2);
    put16(kChild + kFlags, 0x1000);
    step();
    step();
    EXPECT_EQ(get32(kChild + kX), 0x20000u);
    EXPECT_EQ(get16(kChild + kMoveFrames), 0u);
    step();
    EXPECT_EQ(get32(kChild + kX), 0x28000u);
    EXPECT_EQ(get32(kChild + kY), 0x50000u);
    EXPECT_EQ(get16(kChild + kFlags), 0u);
}

TEST_F(SpriteChildTest, a_movement_script_takes_precedence_over_a_timed_move) {
    put32(kChild + kVelocityX, 0x10000);
    put16(kChild + kMoveFrames, 0);
    // Sets both 0x2000, the movement script, and 0x1000, the timed move. With a frame count of 0
    // the timed move alone would land and clear its flag; instead the velocity is added and both
    // flags stay.
    put16(kChild + kFlags, 0x3000);
    step();
    EXPECT_EQ(calls_to(sprite_callee::kMovementStep).size(), 1u);
    EXPECT_EQ(get32(kChild + kX), 0x10000u);
    EXPECT_EQ(get16(kChild + kFlags), 0x3000u);
}

TEST_F(SpriteChildTest, tweens_step_then_set_their_end_and_clear_their_group) {
    put16(kChild + kWidthFactor, 0);
    put16(kChild + kWidthStep, 0x40);
    put16(kChild + kWidthFrames, 2);
    put16(kChild + kWidthEnd, 0x100);
    put16(kChild + kHeightFactor, 0x100);
    put16(kChild + kHeightEnd, 0x80);
    put16(kChild + kHeightFrames, 0);
    // Width uses the flag group 0x0F00 and height 0x0010. Height has no frames left, so it takes
    // its end value in the first step and loses its flag. Width needs two steps of 0x40 and a
    // third to take 0x100, which clears all four bits of its group.
    put16(kChild + kFlags, 0x0F10);
    step();
    EXPECT_EQ(get16(kChild + kWidthFactor), 0x40u);
    EXPECT_EQ(get16(kChild + kHeightFactor), 0x80u);
    EXPECT_EQ(get16(kChild + kFlags), 0x0F00u);
    step();
    step();
    EXPECT_EQ(get16(kChild + kWidthFactor), 0x100u);
    EXPECT_EQ(get16(kChild + kFlags), 0u);
}

// A factor of 0x100 is full size. In the last case x is -0.5 and rounds down to -1, and the factor
// 0x80 halves the width of 16 to 8, so left is -9 and right is 7.
TEST_F(SpriteChildTest, corners_follow_the_position_and_the_scaled_half_extents) {
    struct Case {
        u32 x, y, width, height;
        i32 left, top, right, bottom;
    } const cases[] = {
        {0x640000, 0x320000, 0x100, 0x100, 100 - 16, 50 - 8, 100 + 16, 50 + 8},
        {0x640000, 0x320000, 0, 0, 100, 50, 100, 50},
        {0xFFFF8000, 0, 0x80, 0x100, -1 - 8, -8, -1 + 8, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        put32(kChild + kX, c.x);
        put32(kChild + kY, c.y);
        put16(kChild + kHalfWidth, 16);
        put16(kChild + kHalfHeight, 8);
        put16(kChild + kWidthFactor, c.width);
        put16(kChild + kHeightFactor, c.height);
        put16(kChild + kFlags, 0);
        step();
        // The four corners lie 6 bytes apart, each with x first and y 2 bytes later, in the order
        // top left, top right, bottom right, bottom left.
        EXPECT_EQ(corner(0x1C), c.left);
        EXPECT_EQ(corner(0x1E), c.top);
        EXPECT_EQ(corner(0x22), c.right);
        EXPECT_EQ(corner(0x24), c.top);
        EXPECT_EQ(corner(0x28), c.right);
        EXPECT_EQ(corner(0x2A), c.bottom);
        EXPECT_EQ(corner(0x2E), c.left);
        EXPECT_EQ(corner(0x30), c.bottom);
    }
}

TEST_F(SpriteChildTest, a_corner_set_up_bit_keeps_corners_and_factors) {
    put16(kChild + 0x1C, 7);
    put16(kChild + kWidthFactor, 0x33);
    put16(kChild + kWidthFrames, 2);
    // Bit 0x0001 freezes the corners. The width tween's bit is set as well, yet its frame count
    // stays at 2: tweens stop along with the corners. The child is still queued.
    put16(kChild + kFlags, 0x0101);
    step();
    EXPECT_EQ(get16(kChild + 0x1C), 7u);
    EXPECT_EQ(get16(kChild + kWidthFactor), 0x33u);
    EXPECT_EQ(get16(kChild + kWidthFrames), 2u);
    EXPECT_EQ(get16(kDisplayListCount), 1u);
}

// The list holds 256 entries: at count 255 the child takes the last one, at 256 it is left out.
// The pattern upload does not depend on that room, so it is still called once when the list is
// full. Pattern 0 skips both.
TEST_F(SpriteChildTest, it_is_queued_while_its_pattern_is_not_0_and_the_list_has_room) {
    struct Case {
        u32 pattern, count;
        bool queued;
    } const cases[] = {{1, 0, true}, {1, 255, true}, {1, 256, false}, {0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        put16(kChild + kPattern, c.pattern);
        put16(kDisplayListCount, c.count);
        put16(kChild + kFlags, 0x4000);
        call_log().clear();
        step();
        EXPECT_EQ(get16(kDisplayListCount), c.queued ? c.count + 1 : c.count);
        // List entries are 4-byte addresses of the child's record, not of the child itself.
        if (c.queued) { EXPECT_EQ(get32(kDisplayList + 4 * c.count), kChild + kRecord); }
        EXPECT_EQ(calls_to(sprite_callee::kPatternUpload).size(), c.pattern ? 1u : 0u);
    }
}

TEST_F(SpriteChildTest, removal_unlinks_it_releases_its_character_and_frees_the_slot) {
    struct Case {
        const char* name;
        bool first, last;
    } const cases[] = {{"only node", true, true}, {"tail", false, true}, {"middle", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the list by making the owner its own tail. It also clears slots 320 to 383, the
        // child's included, so kind, state and character have to be written again below.
        running({});
        put8(kObject, 0xE2);
        // Nodes are linked at the tail, so the order of these calls is the order of the list:
        // before, the child, after.
        const u32 before = c.first ? 0 : link_child(330, 0xE3, 1);
        put_bytes(kChild, {0xE5});
        link_child(340, 0xE5, 1);
        const u32 after = c.last ? 0 : link_child(350, 0xE4, 2);
        put16(kChild + kState, 2);
        put16(kChild + kCharacter, 0xFFFE);
        call_log().clear();
        put32(kChild + event_child::kOwner, kObject);
        step();
        EXPECT_EQ(get8(kChild), 0u);
        ASSERT_EQ(calls_to(sprite_callee::kCharacterRelease).size(), 1u);
        // The 16-bit character number 0xFFFE reaches the release routine sign-extended.
        EXPECT_EQ(calls_to(sprite_callee::kCharacterRelease)[0].r4, 0xFFFFFFFEu);
        // The owner stands in as the previous node of the first child, so removing an only child
        // leaves the owner's next at 0 and its tail pointing at itself.
        const u32 previous = c.first ? kObject : before;
        EXPECT_EQ(get32(previous + event_child::kNext), after);
        if (c.last) {
            EXPECT_EQ(get32(kObject + event_slot::kTail), previous);
        } else {
            EXPECT_EQ(get32(after + event_child::kPrevious), previous);
            EXPECT_EQ(get32(kObject + event_slot::kTail), after);
        }
        EXPECT_EQ(get16(kDisplayListCount), 0u);
    }
}

} // namespace
