// The ship-variant sprite object: the spawn frame's set-up and first glide,
// the volley frame, the recede and drift approaches with their steps, and
// the end once the sequence has ended.
#include "tests/recompiled/saturn/stg_e/stg_e_fixture.h"

namespace stg_e_test {
namespace {

constexpr u32 kObj = 0x0607DEF8 + 4 * 192;
constexpr u32 kFlags = 0x060EFA8C;
constexpr u32 kVariant = 0x060EFA94;
constexpr u32 kShotLists = 0x060E9530;
constexpr u32 kLoad = 0x0604DEF0;
constexpr u32 kProject = 0x0600C1F4;
constexpr u32 kScript = 0x0601617C;
constexpr u32 kAnimate = 0x0601612A;
constexpr u32 kSpawn = 0x060324A4;
constexpr u32 kSound = 0x060120EC;
constexpr u32 kMove = 0x060163C2;
constexpr u32 kApproach = 0x06045120;
constexpr u32 kUpload = 0x0604DFE0;
constexpr u32 kQueue = 0x0600DF42;
// The 28 bytes are seven saved longs. The 112 are the 27 longs of the copy (108 bytes) with the
// scratch long beneath them, which the + 4 steps over.
constexpr u32 kCopy = kStack - 28 - 112 + 4; // below r14-r9, PR and the scratch long

// The spawn stand-in notes the first long of the list it is handed.
u32 g_list_head;
// Reads through r5 while the call is running, so a test can compare the list's contents as well as
// its address. The last field logged is the argument passed on the stack, found at r15.
void spawn_noting_list(SH2Context& c) {
    log().push_back({kSpawn, c.r[4], c.r[5], c.r[6], c.r[7], get32(c.r[15])});
    g_list_head = get32(c.r[5]);
    rts(c);
}

class VariantSpriteTest : public StgETest {
  protected:
    void SetUp() override {
        StgETest::SetUp();
        record<kLoad>();
        record<kProject>();
        record<kScript>();
        record<kAnimate>();
        stand_in(kSpawn, spawn_noting_list);
        record<kSound>();
        record<kMove>();
        record<kApproach>();
        record<kUpload>();
        record<kQueue>();
        // 27 longs make three lists of nine, 36 bytes apart, so the lists start with the values
        // 0x5B000000, 0x5B000009 and 0x5B000012.
        for (u32 i = 0; i < 27; i++)
            put32(kShotLists + 4 * i, 0x5B000000 + i);
        // A nonzero byte 0 marks the slot as taken, since the routine frees it by writing 0 there.
        // Byte 2 is the phase, here 0 for the spawn frame.
        put_bytes(kObj, {1, 0, 0, 0});
    }
    void step() { run(p_stg_e::f_060E1700, kObj); }
    // Gathers r6, the step size, from each approach call in call order. An approach that is
    // skipped shortens the list, so comparing the whole vector checks the number of calls too.
    std::vector<u32> steps() const {
        std::vector<u32> out;
        for (const Call& c : calls_to(kApproach))
            out.push_back(c.r6);
        return out;
    }
};

// Variants 0 to 2 load their own graphics and take their own pattern table, while 7 stands for a
// variant without either. The positions and speeds are 16.16 fixed point: 0xFF9C0000 is -100.0,
// 0x001E0000 is 30.0 and 0x0000C000 is 0.75.
TEST_F(VariantSpriteTest, spawn_frame_sets_up_glides_once_and_draws) {
    struct Case {
        u32 variant;
        bool loads;
        u32 set, character, patterns;
    } const cases[] = {
        {0, true, 69, 16, 0x060ED348},
        {1, true, 70, 17, 0x060ED3AC},
        {2, true, 71, 18, 0x060ED410},
        {7, false, 0, 0, 0x77777777},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        log().clear();
        put_bytes(kObj, {1, 0, 0, 0});
        // A marker value: variant 7 must leave the pattern pointer as it was, so this number has
        // to survive the frame.
        put32(kObj + 108, 0x77777777);
        // Starts at 9 so that reading 0 afterwards shows the routine cleared the word itself.
        put16(kObj + 112, 9);
        put32(kVariant, c.variant);
        step();
        std::vector<u32> expected{kProject, kScript, kAnimate, kMove, kUpload, kQueue};
        // The load comes before everything else when it happens, so it goes in at the front of the
        // expected order and its arguments are found in log()[0].
        if (c.loads) {
            expected.insert(expected.begin(), kLoad);
            EXPECT_EQ(log()[0].r5, c.set);
            EXPECT_EQ(log()[0].r6, c.character);
        }
        EXPECT_EQ(addresses(), expected);
        EXPECT_EQ(calls_to(kScript)[0].r5, 0x060E8D34u);
        EXPECT_EQ(get32(kObj + 108), c.patterns);
        EXPECT_EQ(get16(kObj + 122), 59u);
        EXPECT_EQ(get16(kObj + 112), 0u);
        EXPECT_EQ(get8(kObj + 2), 1u);
        EXPECT_EQ(get16(kObj + 20), 1u);
        EXPECT_EQ(get16(kObj + 24), 0x0500u);
        const u32 place[] = {0xFF9C0000, 0x001E0000, 0, 0x0000C000, 0x0000028F, 0};
        for (u32 i = 0; i < 6; i++)
            EXPECT_EQ(get32(kObj + 52 + 4 * i), place[i]) << i;
        // Checking the first and the last long covers both ends of the copy: offset 104 is 4 x 26,
        // and 26 is 0x1A.
        EXPECT_EQ(get32(kCopy), 0x5B000000u);
        EXPECT_EQ(get32(kCopy + 104), 0x5B00001Au);
    }
}

// In phase 1 a timer of 1 runs out in this frame, which fires the volley and moves on to phase 2.
// The list handed over is the variant's part of the stack copy: variant 2 gives 2 x 36 = 72 bytes,
// or 18 longs, so its head is 0x5B000012.
TEST_F(VariantSpriteTest, volley_frame_fires_the_variants_list_with_its_sound) {
    struct Case {
        u8 variant_byte;
        u32 head; // first long of the list handed over
        i32 offset;
    } const cases[] = {{0, 0x5B000000, 0}, {1, 0x5B000009, 36}, {2, 0x5B000012, 72}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.variant_byte));
        log().clear();
        put_bytes(kObj, {1, 0, 1, 0});
        put16(kObj + 122, 1);
        put32(kVariant, c.variant_byte);
        step();
        EXPECT_EQ(addresses(), (std::vector<u32>{kScript, kSpawn, kSound, kMove, kUpload, kQueue}));
        EXPECT_EQ(calls_to(kScript)[0].r5, 0x060E8D58u);
        const Call spawn = calls_to(kSpawn)[0];
        EXPECT_EQ(spawn.r4, kObj);
        // The pointer must lead into the copy in the routine's frame, not into the table at
        // kShotLists.
        EXPECT_EQ(spawn.r5, u32(i32(kCopy) + c.offset));
        EXPECT_EQ(g_list_head, c.head);
        EXPECT_EQ(spawn.r6, 0u);
        EXPECT_EQ(spawn.r7, 320u);
        EXPECT_EQ(spawn.extra, 64u);
        EXPECT_EQ(calls_to(kSound)[0].r4, 0x8052u);
        EXPECT_EQ(get16(kObj + 20), 8u);
        EXPECT_EQ(get16(kObj + 122), 60u);
        EXPECT_EQ(get8(kObj + 2), 2u);
    }
}

TEST_F(VariantSpriteTest, a_variant_byte_past_3_wraps_the_list_offset_as_a_byte) {
    put_bytes(kObj, {1, 0, 1, 0});
    put16(kObj + 122, 1);
    put32(kVariant, 4); // 4 x 36 = 144, a byte of -112
    step();
    // Only the address is checked, because 112 bytes below the copy is outside the 27 longs that
    // were filled. Variant 3 still fits a signed byte, as 3 x 36 = 108.
    EXPECT_EQ(calls_to(kSpawn)[0].r5, kCopy - 112);
}

// The approaches run in the order z, x, y, and each step is the distance shifted right and then
// made positive. From z = 0 to 0xF8000000 the distance is 0x08000000, which >> 4 gives 0x00800000;
// the same distance for y, >> 8, gives 0x00080000; x = 0x40 heads for 0 and >> 5 gives 2. Since
// the shift rounds down, x = -1 stays -1 and becomes a step of 1, while x = 31 becomes 0. With y
// and z already at 0xF8000000 their steps are 0.
TEST_F(VariantSpriteTest, recede_steps_by_the_shifted_distance_made_positive) {
    struct Case {
        const char* name;
        u16 timer;
        u32 x, y, z;
        std::vector<u32> steps;
        u8 phase_after;
    } const cases[] = {
        {"every approach", 30, 0x00000040, 0x00000000, 0x00000000, {0x00800000, 2, 0x00080000}, 2},
        {"x below 2^5 stops short", 30, 31, 0xF8000000, 0xF8000000, {0, 0, 0}, 2},
        {"a negative x always moves", 30, 0xFFFFFFFF, 0xF8000000, 0xF8000000, {0, 1, 0}, 2},
        {"the last frame skips z", 1, 0x40, 0xF8000000, 0, {2, 0}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        put_bytes(kObj, {1, 0, 2, 0});
        put16(kObj + 122, c.timer);
        put32(kObj + 52, c.x);
        put32(kObj + 56, c.y);
        put32(kObj + 60, c.z);
        step();
        // In the last case the timer runs out and the z approach is left out, so two steps are
        // expected there instead of three.
        EXPECT_EQ(steps(), c.steps);
        EXPECT_EQ(get8(kObj + 2), c.phase_after);
        // This phase neither advances the script nor applies the movement, yet the sprite is still
        // queued for drawing.
        EXPECT_TRUE(calls_to(kAnimate).empty());
        EXPECT_TRUE(calls_to(kMove).empty());
        EXPECT_EQ(calls_to(kQueue).size(), 1u);
    }
}

TEST_F(VariantSpriteTest, drift_speeds_its_climb_once_its_script_has_looped) {
    struct Case {
        const char* name;
        u16 looped_before;
        u32 animate_result, flags;
        u32 y_step;
        u16 looped_after;
    } const cases[] = {
        {"before looping the fast bit does nothing", 0, 0, 0x800, 0x00008000, 0},
        {"the loop is seen at once", 0, 0xFFFFFFFF, 0x800, 0x00100000, 1},
        {"looped, slow", 1, 0, 0, 0x00080000, 1},
        {"looped, fast", 1, 0, 0x800, 0x00100000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().clear();
        put_bytes(kObj, {1, 0, 3, 0});
        put16(kObj + 112, c.looped_before);
        // The remaining distance of 0x7F is small enough to be shifted away, so the expected x
        // step is 0 while the call itself is still made.
        put32(kObj + 52, 0x05800000 - 0x7F); // stops short of 1408.0
        put32(kObj + 56, 0);
        put32(kObj + 60, 0);
        put32(kFlags, c.flags);
        returns(kAnimate, c.animate_result);
        step();
        EXPECT_EQ(steps(), (std::vector<u32>{0x00400000, 0, c.y_step}));
        EXPECT_EQ(get16(kObj + 112), c.looped_after);
        EXPECT_EQ(calls_to(kApproach)[0].r4, kObj + 60);
        EXPECT_EQ(calls_to(kApproach)[1].r5, 0x05800000u);
        EXPECT_EQ(calls_to(kQueue).size(), 1u);
    }
}

// Adds bit 0 to the flags the drift test uses, and it is that bit which ends the object. The slot
// is freed only after the three approaches have run, and the frame then stops before the upload
// and the queue.
TEST_F(VariantSpriteTest, the_sequences_end_frees_it_after_the_approaches_without_drawing) {
    put_bytes(kObj, {1, 0, 3, 0});
    put32(kFlags, 0x801);
    step();
    EXPECT_EQ(get8(kObj), 0u);
    EXPECT_EQ(calls_to(kApproach).size(), 3u);
    EXPECT_TRUE(calls_to(kUpload).empty());
    EXPECT_TRUE(calls_to(kQueue).empty());
}

// None of the recorded routines is called in phase 4, yet long 13 of the copy, at offset 52, is in
// place. The copy therefore doesn't depend on the phase being one the routine handles.
TEST_F(VariantSpriteTest, other_phases_only_copy_the_shot_lists) {
    put_bytes(kObj, {1, 0, 4, 0});
    step();
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(get32(kCopy + 52), 0x5B00000Du);
}

} // namespace
} // namespace stg_e_test
