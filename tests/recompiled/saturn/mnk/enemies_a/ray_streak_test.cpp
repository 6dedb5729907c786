// The ray streak: its set-up draw, its nine-frame life and its end when the
// parent is gone.
#include "tests/recompiled/saturn/mnk/enemies_a/enemies_fixture.h"

namespace {
using namespace enemies_test;
using namespace helper_slot;

// The tests drive the ray's handler one call at a time on a slot tied to a live parent, then read
// back what it left in memory. The fixture prepares a phase 0 slot, the parent, a colour table and
// two direction entries, and step() adds a check of the saved registers. The phase byte carries
// the state between calls: 0 sets up velocity and offset without queueing, 1 to 7 draw, and 8 ends
// the ray. Seeds are planted beforehand, so expected values come from the same random sequence.
constexpr u32 kRay = slot_at(330);

class RayTest : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        // Consecutive values make the chosen index readable from the colour: entry 5 holds 0x105.
        for (u32 i = 0; i < 16; i++)
            put16(kRayColours + 2 * i, 0x100 + i);
        put_vec(kCameraPosition, 0, 0, 0x1000000);
        put_bytes(kParentSlot, {0x66});
        put_vec(kParentSlot + kX, 0x10000, 0x20000, 0x30000);
        put_bytes(kRay, {1, 0, 0, 0});
        put32(kRay + slot::kParent, kParentSlot);
        put_bytes(kRay + slot::kParentKind, {0x66});
        put_direction(0x12, 0x40, 0x30);
        put_direction(0, 0, 0x100);
    }
    void step() {
        ctx.r[4] = kRay;
        mark_saved();
        run(f_0602C11C);
        expect_saved();
    }
    int draws() { return calls()[helper_callee::kRandom]; }
};

TEST_F(RayTest, first_frame_takes_speed_pitch_and_heading_from_one_draw) {
    // The three results use separate bytes of the draw. For 0xFF9A7FFF the low byte gives 0x4000 +
    // 0xFF * 0x40 = 0x7FC0, the next gives (0x7F - 0x40) << 8 = 0x3F00, and the third gives
    // 0x9A00.
    struct Case {
        u32 r, speed, pitch, heading;
    } const cases[] = {
        {0x00124000, 0x4000, 0x0000, 0x1200},
        {0xFF9A7FFF, 0x7FC0, 0x3F00, 0x9A00}, // bit 23: a negative heading word
        {0x00000000, 0x4000, 0xC000, 0x0000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        put_bytes(kRay + slot::kPhase, {0});
        // The leftover 9s show that set-up replaces the offset; adding to it would leave it 9
        // above the velocity.
        put_vec(kRay + kOffsetX, 9, 9, 9);
        put32(kRandomSeed, seed_before(c.r));
        step();
        EXPECT_EQ(get8(kRay), 4u);
        EXPECT_EQ(get8(kRay + slot::kPhase), 1u);
        EXPECT_EQ(get16(kRay + enemy_slot::kDrawFlags), 0xC0u);
        EXPECT_EQ(get16(kRay + kSpeed), c.speed);
        EXPECT_EQ(get16(kRay + 92), c.pitch);
        EXPECT_EQ(get16(kRay + kHeading), c.heading);
        // The offset is the velocity once.
        for (u32 k = 0; k < 3; k++)
            EXPECT_EQ(get32(kRay + kOffsetX + 4 * k), get32(kRay + kVelocityX + 4 * k));
        EXPECT_EQ(queued(), 0u);
    }
    // Pitch 0: a velocity in the plane.
    put_bytes(kRay + slot::kPhase, {0});
    put32(kRandomSeed, seed_before(0x00124000));
    step();
    EXPECT_EQ(get32(kRay + kVelocityZ), 0u);
    EXPECT_EQ(get32(kRay + kVelocityX), 0x40u * 0x4000);
}

TEST_F(RayTest, lives_nine_frames_drawing_seven_with_a_fresh_colour_each) {
    put32(kRandomSeed, 1234);
    step();
    const u32 v = get32(kRay + kVelocityX);
    u32 s = next_random(1234);
    for (u32 frame = 1; frame <= 8; frame++) {
        SCOPED_TRACE(frame);
        step();
        EXPECT_EQ(get8(kRay + slot::kPhase), frame + 1);
        // Placed on the parent before this frame's move outward.
        EXPECT_EQ(get32(kRay + kX), 0x10000 + frame * v);
        if (frame < 8) {
            s = next_random(s);
            EXPECT_EQ(get16(kRay + kColour), 0x100 + (s & 15));
            EXPECT_EQ(get8(kRay), 4u);
        }
    }
    EXPECT_EQ(get8(kRay), 0u);
    EXPECT_EQ(draws(), 8);
    EXPECT_EQ(calls()[helper_callee::kUnsignedToDouble], 7);
    EXPECT_EQ(queued(), 7u);
    // Set-up stores one velocity and the seven drawn frames add one each. The eighth call still
    // places the ray but ends it without moving the offset again.
    EXPECT_EQ(get32(kRay + kOffsetX), 8 * v);
}

TEST_F(RayTest, ends_at_once_when_the_parent_is_gone_or_the_phase_is_past_8) {
    // A parent mismatch leaves phase and position alone. With a matching kind the phase byte
    // advances even on the ending call, so 0xFF wraps to 0.
    struct Case {
        const char* name;
        u32 phase, parent_kind;
        u32 phase_after;
        int draws;
    } const cases[] = {
        {"parent gone", 3, 0, 3, 0},      {"parent replaced by another kind", 3, 0x67, 3, 0},
        {"phase 8", 8, 0x66, 9, 0},       {"phase 0x80", 0x80, 0x66, 0x81, 0},
        {"phase 0xFF", 0xFF, 0x66, 0, 0}, {"a new parent of the same kind keeps it", 3, 0x66, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls().clear();
        put_bytes(kRay, {4, 0, u8(c.phase), 0});
        put_bytes(kParentSlot, {u8(c.parent_kind)});
        put32(kRay + kX, 0xABCD);
        step();
        EXPECT_EQ(get8(kRay) != 0, c.draws == 1);
        EXPECT_EQ(get8(kRay + slot::kPhase), c.phase_after);
        EXPECT_EQ(draws(), c.draws);
        EXPECT_EQ(get32(kRay + kX) == 0xABCD, c.parent_kind != 0x66);
    }
}

TEST_F(RayTest, the_colour_table_is_copied_below_the_saved_registers_on_every_call) {
    // Phase 0x20 ends the ray without a draw, so the copy does not depend on a colour being
    // needed.
    put_bytes(kRay, {4, 0, 0x20, 0});
    step();
    for (u32 i = 0; i < 16; i++)
        EXPECT_EQ(get16(kStack - 8 - 32 + 2 * i), 0x100 + i);
}

} // namespace
