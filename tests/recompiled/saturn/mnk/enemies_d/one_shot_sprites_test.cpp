// One-shot sprites: their looks by member and spawn flags, the life of the
// picture-count members by rate, the script member's record and script, the
// size step's threshold and the scroll follow.
#include "tests/recompiled/saturn/mnk/enemies_d/parts_fixture.h"

namespace kit_d_test {
namespace {

// The two helpers split a sprite's life in two: spawn() writes a fresh slot in phase 0, so the
// next handled call does the set-up, and life() runs the same handler until the slot is free.
class OneShotTest : public PartTest {
  protected:
    // The flags word doubles as the size word in the size tests. The rate word goes where the
    // heading lies, and its high byte is the rate, 0 counting as 256: 0x0012 runs at 256, 0x8000
    // at 128, 0x01FF at 1.
    void spawn(u32 flags, u32 rate_word) {
        // Byte 0 is the kind, which must not be 0 or life() would stop at once; byte 2 is the
        // phase.
        put_bytes(kPartSlot, {1, 0, 0, 0});
        put16(kPartSlot + kFlags, flags);
        put16(kPartSlot + kHeading, rate_word);
        put_vec(kPartSlot + kX, 0, 0, 0);
        put_vec(kPartSlot + kVelocityX, 0, 0, 0);
    }
    // The pattern words drawn call by call until the slot is freed.
    std::vector<u32> life(SH2Fn f) {
        std::vector<u32> drawn;
        // The bound of 5000 only stops a sprite that never ends from hanging the test; the slowest
        // case here needs 2048 calls.
        for (int n = 0; n < 5000 && kind() != 0; n++) {
            // With the count back at 0, queued() tells about this one call. The call that frees
            // the slot draws nothing and so adds no pattern.
            put16(kDisplayListCount, 0);
            handle(f);
            if (queued() == 1) drawn.push_back(get16(kPartSlot + kPattern));
        }
        return drawn;
    }
};

// Both ends are included, so range(2, 8) holds seven patterns. A first above last gives an empty
// list.
std::vector<u32> range(u32 first, u32 last) {
    std::vector<u32> v;
    for (u32 p = first; p <= last; p++)
        v.push_back(p);
    return v;
}

// The phase grows by the rate on each call and the pattern is its high byte plus 1. At rate 256
// the first call already reaches phase 256 and shows pattern 2, and the eighth reaches 8 * 256 =
// 2048, wraps and frees the slot. That makes seven pictures in eight calls; at 128 it takes
// sixteen.
TEST_F(OneShotTest, counted_members_take_their_looks_and_live_by_their_rate) {
    struct Case {
        const char* name;
        SH2Fn fn;
        u32 flags, rate_word;
        u32 kind, colour, table;
        std::vector<u32> drawn;
        int calls;
    } const cases[] = {
        {"eight, bit 12, rate 256", f_060460C4, 0x1000, 0x0012, 0xCF, 0x0460, 0x0607A02C, range(2, 8), 8},
        {"eight, rate 128",
         f_060460C4,
         0x0000,
         0x8000,
         0xCE,
         0x0470,
         0x0607A02C,
         {1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8},
         16},
        {"thirteen, bit 12 ignored", f_0604621E, 0x1000, 0x00FF, 0xDC, 0x07E0, 0x060F11B0, range(2, 13), 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorded calls pile up within a test, and the count of phase calls below is meant
        // for one case.
        seen().clear();
        spawn(c.flags, c.rate_word);
        put16(kDisplayListCount, 0);
        // The first call is made by hand so that the set-up can be checked before life() runs the
        // sprite to its end.
        handle(c.fn);
        EXPECT_EQ(kind(), c.kind);
        EXPECT_EQ(phase(), 1u);
        EXPECT_EQ(get16(kPartSlot + kColour), c.colour);
        EXPECT_EQ(get16(kPartSlot + kBaseColour), c.colour);
        EXPECT_EQ(get32(kPartSlot + kPatternTable), c.table);
        EXPECT_EQ(get16(kPartSlot + kMode), 0x0080u);
        // The spawn flags are used up by the set-up: 0x1000 chooses the looks of the first member
        // and then reads as 0.
        EXPECT_EQ(get16(kPartSlot + kFlags), 0u);
        std::vector<u32> drawn;
        // Since life() starts at the second call, the first call's picture has to be put in front
        // here.
        if (queued() == 1) drawn.push_back(get16(kPartSlot + kPattern));
        const std::vector<u32> rest = life(c.fn);
        drawn.insert(drawn.end(), rest.begin(), rest.end());
        EXPECT_EQ(drawn, c.drawn);
        // The wrapping call counts too, so this is one more than the pictures drawn.
        EXPECT_EQ(int(calls_to(kit_callee::kPhaseWord).size()), c.calls);
        EXPECT_EQ(kind(), 0u);
    }
}

// Eight pictures of 256 steps each, at one step a call, make 2048 calls.
TEST_F(OneShotTest, a_rate_of_one_lasts_2048_calls) {
    spawn(0, 0x01FF);
    handle(f_060460C4);
    const std::vector<u32> drawn = life(f_060460C4);
    EXPECT_EQ(calls_to(kit_callee::kPhaseWord).size(), 2048u);
    // One call was made before life() and the last one wraps without drawing, which leaves 2048 -
    // 2 pictures.
    EXPECT_EQ(drawn.size(), 2046u); // the first call's picture is not counted here
    EXPECT_EQ(drawn.front(), 1u);
    EXPECT_EQ(drawn.back(), 8u);
}

// The size is in 1/256 units and is divided by the depth: 65 gives 65 * 256 / 200 = 83, or 0x53.
// The counted members apply it from 64 on, the script member only from 65. A quotient of 0 is
// stored as 1.
TEST_F(OneShotTest, the_size_word_sizes_from_64_and_the_script_member_above_it) {
    struct Case {
        SH2Fn fn;
        u32 size, camera;
        u32 scale, second;
    } const cases[] = {
        {f_060460C4, 63, fx(200), 0x01EB, 0xBEEF},  // the draw's 1.5 / depth
        {f_060460C4, 64, fx(200), 0x0051, 0x0051},  // 0.25 / 200.0
        {f_0604621E, 384, fx(200), 0x01EB, 0x01EB}, // the draw's own scale
        {f_0604635A, 64, fx(200), 0x01EB, 0xBEEF},  {f_0604635A, 65, fx(200), 0x0053, 0x0053},
        {f_060460C4, 64, 0x7FFF0000, 1, 1}, // the quotient's low half 0
    };
    // The long first entry keeps the script member from ending in the one call made.
    put_script(kScript, {{3, 9, 0}});
    put_bytes(kEffect, {0x12});
    put32(kEffect + 4, 0x06033000);
    put_words(kEffect + 8, {0x1234, 0x55});
    put32(kEffect + 12, kScript);
    // The record has a size word of its own, but 0x300 would give 0x3D7 at this depth; the
    // expected scales follow the spawned word.
    put16(kEffect + 16, 0x300);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " " << std::hex << c.camera);
        // The sprite stands at z = 0, so the camera's z is the depth.
        put32(kCameraPosition + 8, c.camera);
        spawn(c.size, 0x4000);
        put32(kPartSlot + kEffectRecord, kEffect);
        // This marker shows whether the size step ran. With size 384, which is 1.5, the scale
        // equals the draw's own, and only the second scale tells the two apart.
        put16(kPartSlot + kSecondScale, 0xBEEF);
        handle(c.fn);
        EXPECT_EQ(get16(kPartSlot + kScale), c.scale);
        EXPECT_EQ(get16(kPartSlot + kSecondScale), c.second);
    }
}

// The record supplies the mode byte at +0, the pattern table at +4, the colour at +8, the speed at
// +10, the script at +12 and a further word at +16.
TEST_F(OneShotTest, the_script_member_takes_its_looks_from_the_record_and_ends_with_its_script) {
    put_script(kScript, {{3, 1, 0}, {0xFFFF, 0, 0}, {4, 0, 0x80}});
    put_bytes(kEffect, {0x92});
    put32(kEffect + 4, 0x06033000);
    put_words(kEffect + 8, {0x1234, 0x55});
    put32(kEffect + 12, kScript);
    put16(kEffect + 16, 0x8100); // a negative size word: no size
    spawn(0x8000, 0);
    put32(kPartSlot + kEffectRecord, kEffect);
    put16(kPartSlot + kSecondScale, 0xBEEF);
    put16(kDisplayListCount, 0);
    handle(f_0604635A);
    EXPECT_EQ(kind(), 0xE1u);
    EXPECT_EQ(get16(kPartSlot + kMode), 0x92u);
    EXPECT_EQ(get32(kPartSlot + kPatternTable), 0x06033000u);
    EXPECT_EQ(get16(kPartSlot + kColour), 0x1234u);
    EXPECT_EQ(get16(kPartSlot + kBaseColour), 0x1234u);
    EXPECT_EQ(get16(kPartSlot + kSpeed), 0x55u);
    // The flags now read as the record's word at +16, while the spawned 0x8000 is found in
    // kWord114.
    EXPECT_EQ(get16(kPartSlot + kFlags), 0x8100u);
    EXPECT_EQ(get16(kPartSlot + kWord114), 0x8000u);
    // The heading word was spawned as 0 and comes out as 0x100.
    EXPECT_EQ(get16(kPartSlot + kHeading), 0x100u);
    EXPECT_EQ(get16(kPartSlot + kSecondScale), 0xBEEFu);
    // Pattern 3 for two frames; the jump entry with offset 0 is passed over,
    // and the entry with flags bit 7 ends the sprite undrawn.
    EXPECT_EQ(queued(), 1u);
    EXPECT_EQ(get16(kPartSlot + kPattern), 3u);
    handle(f_0604635A);
    // The list count is not reset between these calls, so it adds up: one, two, and still two
    // after the call that ends the sprite.
    EXPECT_EQ(queued(), 2u);
    handle(f_0604635A);
    EXPECT_EQ(kind(), 0u);
    EXPECT_EQ(queued(), 2u);
}

// The null record must be noticed before the first write: the mode marker and the spawned flags
// survive, and only the kind is cleared.
TEST_F(OneShotTest, the_script_member_without_a_record_frees_its_slot_and_writes_nothing) {
    spawn(5, 0x4000);
    put16(kPartSlot + kMode, 0xBEEF);
    put32(kPartSlot + kEffectRecord, 0);
    handle(f_0604635A);
    EXPECT_EQ(kind(), 0u);
    EXPECT_EQ(get16(kPartSlot + kMode), 0xBEEFu);
    EXPECT_EQ(get16(kPartSlot + kFlags), 5u);
    EXPECT_EQ(queued(), 0u);
}

// The vector at this address is added to the velocity before the velocity moves the sprite. From
// 0.5 the x velocity becomes 1.5 and then 2.5, so x reads 1.5 and then 4.0; with bit 15 it stays
// 0.5 and x reads 0.5 and 1.0.
TEST_F(OneShotTest, the_scroll_follow_grows_the_velocity_unless_bit_15_stops_it) {
    put_vec(0x060900C8, fx(1), 0, fx(3));
    struct Case {
        u32 flags;
        u32 x1, x2, vz;
    } const cases[] = {{0, fx(1.5), fx(4), fx(6)}, {0x8000, fx(0.5), fx(1), 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        // Rate 1 keeps the sprite alive far longer than the two calls needed.
        spawn(c.flags, 0x0100);
        put32(kPartSlot + kVelocityX, fx(0.5));
        handle(f_060460C4);
        EXPECT_EQ(get32(kPartSlot + kX), c.x1);
        handle(f_060460C4);
        EXPECT_EQ(get32(kPartSlot + kX), c.x2);
        EXPECT_EQ(get32(kPartSlot + kVelocityZ), c.vz);
        // The z velocity does grow to 6.0 in the first case, yet it is not applied to the
        // position.
        EXPECT_EQ(get32(kPartSlot + kZ), 0u); // z never moves
    }
}

// Phase 2 reaches neither the set-up nor the running phase, so the kind, the rate word and the
// record of calls stay as they were.
TEST_F(OneShotTest, phases_above_one_leave_the_slot_alone) {
    for (SH2Fn f : {f_060460C4, f_0604621E, f_0604635A}) {
        spawn(0, 0x4000);
        put_bytes(kPartSlot + 2, {2});
        handle(f);
        EXPECT_EQ(kind(), 1u);
        EXPECT_EQ(get16(kPartSlot + kHeading), 0x4000u);
        EXPECT_TRUE(seen().empty());
    }
}

} // namespace
} // namespace kit_d_test
