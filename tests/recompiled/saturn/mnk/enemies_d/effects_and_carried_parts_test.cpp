// The attached animation effect (defaults or a parameter record, its drift,
// its size and the parent's bit 15) and the part released from a large enemy
// (set-up by game progress, the release mark, the released flight and its
// endings).
#include "tests/recompiled/saturn/mnk/enemies_d/parts_fixture.h"

namespace kit_d_test {
namespace {

// Drives one part slot frame by frame through f_0604725E, an effect played on its parent, and
// f_060475B0, a part that rides on its parent until its script releases it. Both set themselves up
// on the first call and can draw in that same call. The scripts written here time the rest: an
// entry with count n is held for n + 1 calls, and its last byte can end the effect (0x80) or
// release the part (0x01). The parent's flag word and part mask show what the slot does to its
// parent.
constexpr u32 kCarriedScript = 0x0606FF08;

class EffectTest : public PartTest {
  protected:
    void SetUp() override {
        PartTest::SetUp();
        put_direction(0, 0, 0x100);
        put_direction(0x40, 0x100, 0xFFF0);
        give_parent();
        put16(kParent + kFlags, 0x0012);
        put16(kPartSlot + kHeading, 0x4000);
        put32(kPartSlot + kEffectRecord, 0);
    }
};

// Set-up clears flag bits 12 to 15 of the slot, and the low three bits, here 5, select part bit 1
// << 5 = 0x20. The parent's bit 15 stays on from the first call until the end. Count 2 draws
// pattern 3 three times; the fourth call meets the 0x80 entry and frees the slot undrawn.
TEST_F(EffectTest, a_default_effect_plays_its_script_on_the_parent_and_clears_bit_15_at_the_end) {
    put_script(kChargeScript, {{3, 2, 0}, {4, 0, 0x80}});
    put16(kPartSlot + kFlags, 0xF105);
    put16(kPartSlot + kSecondScale, 0xBEEF);
    handle(f_0604725E);
    EXPECT_EQ(kind(), 0x92u);
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(get16(kPartSlot + kMode), 0x80u);
    EXPECT_EQ(get32(kPartSlot + kPatternTable), kCommonPatternTable);
    EXPECT_EQ(get16(kPartSlot + kColour), 0x670u);
    EXPECT_EQ(get16(kPartSlot + kBaseColour), 0x670u);
    EXPECT_EQ(get16(kPartSlot + kSpeed), 0u);
    EXPECT_EQ(get16(kPartSlot + 130), 0u);
    EXPECT_EQ(get16(kPartSlot + kWord114), 15u);
    EXPECT_EQ(get16(kPartSlot + kFlags), 0x0105u);
    EXPECT_EQ(get16(kPartSlot + kPartBit), 0x20u);
    EXPECT_EQ(get16(kPartSlot + kAngle), 0x4000u);
    EXPECT_EQ(get16(kParent + kFlags), 0x8012u);
    EXPECT_EQ(queued(), 1u);
    EXPECT_EQ(get16(kPartSlot + kPattern), 3u);
    EXPECT_EQ(get16(kPartSlot + kScale), 0x242u); // 1.5 / 170.0
    EXPECT_EQ(get16(kPartSlot + kSecondScale), 0xBEEFu);
    handle(f_0604725E);
    handle(f_0604725E);
    EXPECT_EQ(queued(), 3u);
    EXPECT_EQ(get16(kParent + kFlags), 0x8012u);
    handle(f_0604725E);
    EXPECT_EQ(kind(), 0u);
    EXPECT_EQ(queued(), 3u);
    EXPECT_EQ(get16(kParent + kFlags), 0x0012u);
}

// The size word counts in 1/256: 64 is 0.25, and 0.25 / 170.0 gives 0x60 for both scales. Below
// 64, with 0xFFC0 read as -64, the first scale comes from the default 1.5 and the second is not
// written, so it keeps 0xBEEF. 384 is 1.5 as well, but writes both.
TEST_F(EffectTest, a_parameter_record_sets_the_looks_the_drift_and_the_size) {
    put_script(kScript, {{9, 9, 0}});
    put_bytes(kEffect, {0x34});
    put32(kEffect + 4, 0x06033000);
    put_words(kEffect + 8, {0x1234, 0x0100});
    put32(kEffect + 12, kScript);
    struct Case {
        u32 size, scale, second;
    } const cases[] = {
        {0, 0x242, 0xBEEF}, {0xFFC0, 0x242, 0xBEEF}, {63, 0x242, 0xBEEF},
        {64, 0x60, 0x60},   {384, 0x242, 0x242},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        give_parent();
        put16(kPartSlot + kFlags, 0);
        put16(kEffect + 16, c.size);
        put32(kPartSlot + kEffectRecord, kEffect);
        // Leftovers in the velocity fields must be replaced at set-up, or they would shift the
        // exact x of 11.0 checked below.
        put_vec(kPartSlot + kVelocityX, 0xDEAD, 0xDEAD, 0xDEAD);
        put16(kPartSlot + kSecondScale, 0xBEEF);
        handle(f_0604725E);
        EXPECT_EQ(get16(kPartSlot + kMode), 0x34u);
        EXPECT_EQ(get32(kPartSlot + kPatternTable), 0x06033000u);
        EXPECT_EQ(get16(kPartSlot + kColour), 0x1234u);
        EXPECT_EQ(get16(kPartSlot + kBaseColour), 0x1234u);
        EXPECT_EQ(get16(kPartSlot + kPattern), 9u);
        EXPECT_EQ(get16(kPartSlot + kScale), c.scale);
        EXPECT_EQ(get16(kPartSlot + kSecondScale), c.second);
        // The drift: 1.0 along x a frame, from the anchor each frame.
        EXPECT_EQ(get32(kPartSlot + kX), fx(11));
        handle(f_0604725E);
        EXPECT_EQ(get32(kPartSlot + kX), fx(12));
        EXPECT_EQ(get32(kPartSlot + kVelocityZ), 0u);
    }
}

// The changed kind byte tells the effect that the slot is no longer its parent. It then frees
// itself undrawn and must not clear bit 15, since that flag word now belongs to something else.
TEST_F(EffectTest, an_effect_whose_parent_is_gone_leaves_the_parent_alone) {
    put_script(kChargeScript, {{3, 9, 0}});
    put16(kPartSlot + kFlags, 0);
    handle(f_0604725E);
    put_bytes(kParent, {0x60});
    put16(kParent + kFlags, 0x8001);
    handle(f_0604725E);
    EXPECT_EQ(kind(), 0u);
    EXPECT_EQ(get16(kParent + kFlags), 0x8001u);
    EXPECT_EQ(queued(), 1u);
}

TEST_F(EffectTest, a_script_ending_at_once_ends_the_effect_on_its_spawn_frame) {
    put_script(kChargeScript, {{3, 0, 0x80}});
    put16(kPartSlot + kFlags, 0);
    handle(f_0604725E);
    EXPECT_EQ(kind(), 0u);
    EXPECT_EQ(get16(kParent + kFlags), 0x0012u);
    EXPECT_EQ(queued(), 0u);
}

// Adds two tables of eight: words for the speed and, directly behind them, longs for the depth
// step. The progress value picks the entry in steps of 32, so 0x5F gives entry 2 and 0xE0 gives
// entry 7.
class CarriedPartTest : public EffectTest {
  protected:
    void SetUp() override {
        EffectTest::SetUp();
        put32(kGameProgress, 0x5F); // entry 2 of the eight
        put_words(0x06071EF4, {1, 2, 0x300, 4, 5, 6, 7, 8});
        for (u32 i = 0; i < 8; i++)
            put32(0x06071F04 + 4 * i, fx(i + 2));
        put_script(kCarriedScript, {{5, 1, 0}, {6, 3, 0x01}, {7, 0, 0x01}});
    }
};

// Low flag bits of 3 set 1 << 3 = 8 in the parent's mask while the part rides, and the release
// clears it. Speed 0x300 is 3.0, so along heading byte 0x40 x gains 3.0 a frame and y gains 3.0 /
// 16 = 0x3000. With flag bit 7 set, z falls by the depth step and stops at 0: 30, 21, 12, 3, 0.
TEST_F(CarriedPartTest, rides_until_the_release_mark_then_flies_and_closes_in_on_depth_zero) {
    put16(kPartSlot + kFlags, 0x1283);
    put16(kParent + kPartMask, 0);
    handle(f_060475B0);
    EXPECT_EQ(kind(), 0x87u);
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(get16(kPartSlot + kColour), 0x640u);
    EXPECT_EQ(get32(kPartSlot + kPatternTable), 0x06075D4Cu);
    EXPECT_EQ(get16(kPartSlot + kHitShape), 1u);
    EXPECT_EQ(get8(kPartSlot + 0x98), 10u);
    EXPECT_EQ(get16(kPartSlot + kSpeed), 0x300u);
    EXPECT_EQ(get16(kPartSlot + kSecondScale), 0x120u);
    EXPECT_EQ(get16(kPartSlot + kFlags), 0x83u);
    EXPECT_EQ(get16(kPartSlot + kAngle), 0u);
    EXPECT_EQ(get16(kParent + kPartMask), 0x8u);
    EXPECT_EQ(enemy_stand_ins::sounds(), std::vector<u32>{47});
    EXPECT_EQ(queued(), 1u);
    handle(f_060475B0);
    EXPECT_EQ(phase(), 1u);
    handle(f_060475B0);
    EXPECT_EQ(phase(), 2u);
    EXPECT_EQ(get8(kPartSlot + kHitResponse), 0x41u);
    EXPECT_EQ(get16(kParent + kPartMask), 0u);
    EXPECT_EQ(get32(kPartSlot + kVelocityX), fx(3));
    EXPECT_EQ(get32(kPartSlot + kVelocityY), 0x3000u);
    EXPECT_EQ(get32(kPartSlot + kX), fx(10)); // drawn where it was attached
    EXPECT_EQ(queued(), 3u);

    put_bytes(kParent, {0}); // the parent no longer matters
    // Changed in flight to show that the depth step follows the current progress: entry 7 holds
    // 9.0, while entry 2 used at set-up holds 4.0.
    put32(kGameProgress, 0xE0);
    handle(f_060475B0);
    EXPECT_EQ(get32(kPartSlot + kX), fx(13));
    EXPECT_EQ(get32(kPartSlot + kY), fx(20) + 0x3000);
    EXPECT_EQ(get32(kPartSlot + kZ), fx(30 - 9));
    EXPECT_EQ(phase(), 2u); // a later mark changes nothing
    EXPECT_EQ(queued(), 4u);
    handle(f_060475B0);
    EXPECT_EQ(get32(kPartSlot + kZ), fx(12));
    handle(f_060475B0);
    handle(f_060475B0);
    EXPECT_EQ(get32(kPartSlot + kZ), 0u);
    EXPECT_EQ(enemy_stand_ins::sounds().size(), 1u);
}

// A hit answer of -1 means no hit, and a range answer of -1 ends the part, while 0 and 1 both keep
// it. An ended part is freed and not queued.
TEST_F(CarriedPartTest, a_released_part_ends_off_range_or_when_hit_and_not_before_release) {
    put_script(kCarriedScript, {{5, 0, 0x01}, {6, 9, 0}});
    struct Case {
        u32 range, hit;
        bool kept;
    } const cases[] = {
        {0, 0xFFFFFFFF, true}, {0xFFFFFFFF, 0xFFFFFFFF, false}, {1, 0xFFFFFFFF, true}, {0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.range << " " << c.hit);
        give_parent();
        put16(kPartSlot + kFlags, 0x0001);
        // This answer would end the part if the attached frame tested for hits.
        enemy_stand_ins::hit_answer() = 0;
        handle(f_060475B0); // attached: never hit-tested
        EXPECT_EQ(phase(), 2u);
        EXPECT_EQ(calls()[enemy_callee::kHitTest], 0);
        answer()[kit_callee::kRangeTest] = c.range;
        enemy_stand_ins::hit_answer() = c.hit;
        put16(kDisplayListCount, 0);
        handle(f_060475B0);
        EXPECT_EQ(kind() != 0, c.kept);
        EXPECT_EQ(queued(), c.kept ? 1u : 0u);
        EXPECT_EQ(get32(kPartSlot + kZ), fx(30)); // without bit 7 z stays
        calls().clear();
    }
}

// State 3 does nothing else, yet both tables are already copied. The 52 bytes of locals hold the
// eight longs from +4 and the eight words from +36, so long entry 7 sits at +32 and word entry 2
// at +40.
TEST_F(CarriedPartTest, a_carried_part_copies_its_tables_to_its_frame_even_when_idle) {
    put_bytes(kPartSlot + 2, {3});
    handle(f_060475B0);
    const u32 frame = kStack - 20 - 52;
    EXPECT_EQ(get16(frame + 36 + 4), 0x300u);
    EXPECT_EQ(get32(frame + 4 + 28), fx(9));
    EXPECT_EQ(kind(), 1u);
    EXPECT_TRUE(seen().empty());
}

} // namespace
} // namespace kit_d_test
