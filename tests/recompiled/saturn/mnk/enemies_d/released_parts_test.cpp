// Parts that ride a parent until their script's end mark and then become the
// free-flying object: the twins' end tests, the set-up by spawn flags, the
// attach point, the loss of the parent, and the stage-4 launch phase.
#include "tests/recompiled/saturn/mnk/enemies_d/parts_fixture.h"

namespace kit_d_test {
namespace {

constexpr u32 kAimed = 0x0604751E;
constexpr u32 kLaunchScript = 0x060E7BC8;

// The parent of kind 0x55 stands at (10, 20, 30) and the part at an offset of (1, 2). The two
// headings differ, 0x2200 for the parent and 0x1000 for the part, so a test can see which one was
// taken.
class ReleasedPartTest : public PartTest {
  protected:
    void SetUp() override {
        PartTest::SetUp();
        put_direction(0, 0, 0x100);
        // The small negative y factor, -16 / 256, makes a push along heading 0x4000 show in y as
        // well as in x.
        put_direction(0x40, 0x100, 0xFFF0);
        give_parent();
        put16(kParent + kHeading, 0x2200);
        // Bit 0 stands for another part, so a release must clear only the part's own bit.
        put16(kParent + kPartMask, 0x0001);
        put32(kPartSlot + kOffsetX, fx(1));
        put32(kPartSlot + kOffsetY, fx(2));
        put16(kPartSlot + kHeading, 0x1000);
    }
    // A released part keeps its slot but gets the free flyer's handler at +4, with kind 1 and
    // phase 1. Its flags word is reduced to the variant, 0 or 1.
    void released_as(u32 flags) {
        EXPECT_EQ(kind(), 1u);
        EXPECT_EQ(phase(), 1u);
        EXPECT_EQ(get32(kPartSlot + 4), kFreeFlyer);
        EXPECT_EQ(get16(kPartSlot + kFlags), flags);
    }
};

// On a marked entry without bit 7, f_06046FFE releases the part at once, within its first call.
// f_06046DAA rides on and releases it in the second call, at the entry with bit 7. Low flags of 3
// give the part bit 3, so the parent's mask goes from 0x0001 to 0x0009 and back.
TEST_F(ReleasedPartTest, twins_differ_at_a_marked_entry_without_bit_7) {
    put_script(kChargeScript, {{5, 0, 0x01}, {6, 0, 0x80}});
    put16(kPartSlot + kFlags, 0x0003);
    handle(f_06046FFE);
    released_as(0);
    EXPECT_EQ(queued(), 0u); // the pattern word was still 0 at the draw
    EXPECT_EQ(get16(kParent + kPartMask), 0x0001u);

    put_bytes(kPartSlot, {1, 0, 0, 0});
    put16(kPartSlot + kFlags, 0x0003);
    handle(f_06046DAA);
    EXPECT_EQ(kind(), 0x92u);
    EXPECT_EQ(get16(kParent + kPartMask), 0x0009u);
    EXPECT_EQ(get16(kPartSlot + kPattern), 5u);
    handle(f_06046DAA);
    released_as(0);
    EXPECT_EQ(queued(), 1u); // drawn with pattern 5 before the release
    EXPECT_EQ(get16(kParent + kPartMask), 0x0001u);
}

TEST_F(ReleasedPartTest, a_followed_jump_releases_either_twin) {
    // The jump lands on a plain entry; the step's result still carries the jump.
    put_script(kChargeScript, {{0xFFFF, 0, 1}, {5, 9, 0}});
    for (SH2Fn f : {f_06046DAA, f_06046FFE}) {
        put_bytes(kPartSlot, {1, 0, 0, 0});
        put16(kPartSlot + kFlags, 0x0001);
        handle(f);
        released_as(0);
        // Pattern 5 shows that the script had moved on to the entry after the jump when the part
        // was released.
        EXPECT_EQ(get16(kPartSlot + kPattern), 5u);
    }
}

// The low four bits number the part: 3 gives mask bit 0x0008 and 15 gives 0x8000. They are passed
// on in r6, and bits 4 to 7 in r7. Bit 15 sets the variant. The angle is 0 unless asked for:
// 0x0100 takes the part's own heading, and 0x0510 the parent's.
TEST_F(ReleasedPartTest, set_up_by_spawn_flags) {
    struct Case {
        u32 flags;
        u32 bit, angle, variant;
        u32 r6, r7;
    } const cases[] = {
        {0x8003, 0x0008, 0, 1, 3, 0},      {0x000F, 0x8000, 0, 0, 15, 0},
        {0x0100, 0x0001, 0x1000, 0, 0, 0}, {0x0510, 0x0001, 0x2200, 0, 0, 0x10},
        {0x70F2, 0x0004, 0, 0, 2, 0xF0},
    };
    put_script(kChargeScript, {{5, 9, 0}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        seen().clear();
        put_bytes(kPartSlot, {1, 0, 0, 0});
        put16(kPartSlot + kFlags, c.flags);
        // The mask starts empty here, so after the call it equals the part's own bit.
        put16(kParent + kPartMask, 0);
        put32(kPartSlot + kVelocityX, 0xDEAD);
        handle(f_06046DAA);
        EXPECT_EQ(kind(), 0x92u);
        EXPECT_EQ(phase(), 1u);
        EXPECT_EQ(get16(kPartSlot + kMode), 0x80u);
        EXPECT_EQ(get32(kPartSlot + kPatternTable), kCommonPatternTable);
        EXPECT_EQ(get16(kPartSlot + kColour), 0x670u);
        EXPECT_EQ(get16(kPartSlot + kBaseColour), 0x670u);
        EXPECT_EQ(get8(kPartSlot + kHalfSize), 8u);
        // The top four bits are dropped once they have been read, so 0x70F2 is kept as 0x00F2.
        EXPECT_EQ(get16(kPartSlot + kFlags), c.flags & 0x0FFF);
        EXPECT_EQ(get16(kPartSlot + 118), c.variant);
        EXPECT_EQ(get16(kPartSlot + kPartBit), c.bit);
        EXPECT_EQ(get16(kPartSlot + kPartBitClear), 0xFFFF ^ c.bit);
        EXPECT_EQ(get16(kPartSlot + kAngle), c.angle);
        EXPECT_EQ(get16(kParent + kPartMask), c.bit);
        // The velocity is cleared at set-up, but the offset from the parent, given at spawn, is
        // kept.
        EXPECT_EQ(get32(kPartSlot + kVelocityX), 0u);
        EXPECT_EQ(get32(kPartSlot + kOffsetX), fx(1));
        const auto kept = calls_to(kit_callee::kKeepOnParent);
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(kept[0].r5, exts16(c.angle));
        EXPECT_EQ(kept[0].r6, c.r6);
        EXPECT_EQ(kept[0].r7, c.r7);
        // 1.5 / 170.0, after the draw
        EXPECT_EQ(get16(kPartSlot + kScale), 0x242u);
    }
}

// Pattern 2 picks the second long of the parent's table, at +4, and the words after the first one
// there are the attach point (5, -3). The words at +116 and +120 add 1 and 2 more in whole units,
// so x is 10 + 1 + 5 + 1 and y is 20 + 2 - 3 + 2.
TEST_F(ReleasedPartTest, the_attach_point_and_the_variant_move_the_part) {
    put_script(kChargeScript, {{5, 9, 0}});
    put16(kParent + kPattern, 2);
    put32(kParent + kPatternTable, 0x06033000);
    put32(0x06033004, 0x06033100);
    put_words(0x06033100, {9, 5, 0xFFFD});
    put16(kPartSlot + kFlags, 0x8200);
    put16(kPartSlot + 116, 1);
    put16(kPartSlot + 120, 2);
    handle(f_06046DAA);
    EXPECT_EQ(get32(kPartSlot + kX), fx(10 + 1 + 5 + 1));
    EXPECT_EQ(get32(kPartSlot + kY), fx(20 + 2 - 3 + 2));
    EXPECT_EQ(get32(kPartSlot + kZ), fx(30));
}

TEST_F(ReleasedPartTest, a_release_may_aim_at_the_nearer_player) {
    stand_in(kAimed, part_stand_ins::answering<kAimed>);
    // Only the low half of the answer counts: 0x0300 is added to the part's heading of 0x1000.
    answer()[kAimed] = 0xFFFF0300;
    put_script(kChargeScript, {{5, 0, 0x80}});
    put16(kPartSlot + kFlags, 0x8800);
    handle(f_06046DAA);
    released_as(1);
    EXPECT_EQ(get16(kPartSlot + kHeading), 0x1300u);
    EXPECT_EQ(calls_to(kAimed)[0].r4, kPartSlot + 16);
}

// The parent counts as gone when its kind no longer matches the one the part stored.
TEST_F(ReleasedPartTest, a_part_whose_parent_is_gone_is_freed_before_anything_else) {
    put_script(kChargeScript, {{5, 9, 0}, {6, 0, 0x80}});
    put16(kPartSlot + kFlags, 0x0002);
    handle(f_06046FFE);
    EXPECT_EQ(get16(kParent + kPartMask), 0x0005u);
    put_bytes(kParent, {0x56});
    put16(kDisplayListCount, 0);
    handle(f_06046FFE);
    EXPECT_EQ(kind(), 0u);
    // The mask keeps the part's bit 0x0004, since the slot may hold another object by now and must
    // not be written.
    EXPECT_EQ(get16(kParent + kPartMask), 0x0005u);
    EXPECT_EQ(queued(), 0u);
}

// Here the number and the r7 bits come from the word at +116: 0xF203 loses its top four bits, then
// gives r6 = 3 and r7 = 0x0200. Bit 15 of the flags gives both the variant and the half turn
// passed in r5.
TEST_F(ReleasedPartTest, launch_phase_rides_the_parent_then_hands_over) {
    answers().direction = 0x4000;
    put_script(kLaunchScript, {{7, 1, 0}, {8, 0, 0x80}});
    put16(kPartSlot + kFlags, 0x8000);
    put16(kPartSlot + 116, 0xF203);
    put16(kPartSlot + 122, 0x1234);
    handle(f_06047934);
    EXPECT_EQ(kind(), 0x92u);
    EXPECT_EQ(get16(kPartSlot + kColour), 0x130u);
    EXPECT_EQ(get32(kPartSlot + kPatternTable), 0x060EB374u);
    EXPECT_EQ(get16(kPartSlot + kHeading), 0x4000u);
    EXPECT_EQ(get16(kPartSlot + kSpeed), 0x0C00u);
    EXPECT_EQ(get16(kPartSlot + 116), 0x0203u);
    EXPECT_EQ(get16(kPartSlot + 118), 1u);
    EXPECT_EQ(get16(kPartSlot + kSecondScale), 1u);
    EXPECT_EQ(get16(kPartSlot + 122), 0u);
    const auto kept = calls_to(kit_callee::kKeepOnParent);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].r5, 0xFFFF8000u);
    EXPECT_EQ(kept[0].r6, 3u);
    EXPECT_EQ(kept[0].r7, 0x0200u);
    // The record run is empty, so the parent itself is the anchor; the offset
    // is turned by half a turn and the heading pushes 12.0 along x.
    EXPECT_EQ(get32(kPartSlot + kZ), fx(30));
    EXPECT_EQ(queued(), 1u);
    EXPECT_EQ(get8(kPartSlot + 17), 2u);
    handle(f_06047934);
    EXPECT_EQ(queued(), 2u);
    handle(f_06047934);
    released_as(1);
    EXPECT_EQ(get16(kPartSlot + kHeading), 0x4000u);
    // The first entry is drawn in two calls, and the third call hands the part over without
    // drawing it.
    EXPECT_EQ(queued(), 2u);
}

// The position is worked out anew from the parent in each call and the push is added on top, so x
// stays at 10 + 1 + 12 however long the part rides.
TEST_F(ReleasedPartTest, launch_phase_pushes_along_the_heading_each_frame_without_accumulating) {
    answers().direction = 0x4000;
    put_script(kLaunchScript, {{7, 9, 0}});
    put16(kPartSlot + kFlags, 0x0000);
    handle(f_06047934);
    EXPECT_EQ(get32(kPartSlot + kX), fx(10 + 1 + 12));
    // The y push is the negated factor times the speed: 16 / 256 of 12.0 is 0.75, or 0xC000.
    EXPECT_EQ(get32(kPartSlot + kY), fx(20 + 2) + 0xC000);
    handle(f_06047934);
    EXPECT_EQ(get32(kPartSlot + kX), fx(10 + 1 + 12));
    // A parent kind of 0 differs from the stored 0x55 as well, so the part is freed in this phase
    // too.
    put_bytes(kParent, {0});
    handle(f_06047934);
    EXPECT_EQ(kind(), 0u);
}

} // namespace
} // namespace kit_d_test
