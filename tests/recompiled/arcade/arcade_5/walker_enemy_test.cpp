// The walker enemy: set-up and entry, the walking frame's turn, facing and
// stride steps, destruction and the bottom bound, and the tail's fire
// control, muzzle parts, bullet group and drawing.
#include "tests/recompiled/arcade/arcade_5/object_fixture.h"

namespace {
using namespace arcade_5_test;

constexpr u32 kSlot = slot_at(140);
constexpr u32 kRecords = 0x060C4000, kProgress = 0x0608DBA4, kTables = 0x060EE080;
constexpr u32 kReserve = 0x0601562A, kLink = 0x060136A4, kFill = 0x06040D90, kPlace = 0x06013748;
constexpr u32 kToFixed = 0x06057B4C, kProject = 0x0600BEF8, kAnchors = 0x06042248, kFollow = 0x06013728;
constexpr u32 kOnScreen = 0x0604AE64, kHit = 0x06024826, kScore = 0x06026F26, kWreck = 0x060458D8;
constexpr u32 kHandOver = 0x06005F68, kAim = 0x0602E6AC, kTurn = 0x0602E8B2, kStride = 0x0602E5AE;
constexpr u32 kRate = 0x060E67D4, kMove = 0x06014412, kPlaceRecords = 0x06040F58, kRelease = 0x06015792;
constexpr u32 kFireTest = 0x0604230C, kSpawn = 0x0602F07E, kGroup = 0x0604A662, kDraw = 0x0600E0C0;
// The handler takes 36 bytes of stack before its 444-byte local area. The highest table copy
// starts at 408 and is 36 long, which ends exactly at 444.
constexpr u32 kFrame = kStack - 36 - 444;

void to_fixed_stand_in(SH2Context& ctx) {
    recorder<kToFixed>(ctx);
    ctx.r[0] = ctx.r[4] << 16;
}
void turn_stand_in(SH2Context& ctx) {
    recorder<kTurn>(ctx);
    ctx.r[0] = ctx.r[5];
}
// The stride control sets the sign it is answered.
void rate_stand_in(SH2Context& ctx) {
    recorder<kRate>(ctx);
    // The handler reads the sign from the slot, not from r0, so an ordinary answer would not reach
    // it. Key 1 is no routine's address and is borrowed to carry the value.
    put16(kSlot + 128, g_answers[1]);
}

class Walker : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        record<kReserve, kLink, kFill, kPlace, kProject, kAnchors, kFollow, kOnScreen, kHit, kScore, kWreck,
               kHandOver, kAim, kStride, kMove, kPlaceRecords, kRelease, kFireTest, kSpawn, kGroup, kDraw>();
        stand_in(kToFixed, to_fixed_stand_in);
        stand_in(kTurn, turn_stand_in);
        stand_in(kRate, rate_stand_in);
        g_answers[kReserve] = kRecords;
        put8(kSlot, 1);
        // Set-up would store this pointer; tests that start in a later phase need it in place.
        put32(kSlot + 0xBC, kRecords);
        // A table byte holds the low byte of its own offset, so a copied or looked-up value tells
        // where it came from.
        for (u32 i = 0; i < 436; i++)
            put8(kTables + i, i & 0xFF);
    }
    // The log is not emptied here: a test that runs a second frame clears g_calls itself, and the
    // counts in the looped cases rely on SetUp and TearDown for an empty one.
    void frame() { handler(p_arcade_5::f_060E6110, kSlot); }
    const Call* first(u32 at) const {
        for (const Call& c : g_calls)
            if (c.at == at) return &c;
        return nullptr;
    }
    size_t count(u32 at) const {
        size_t n = 0;
        for (const Call& c : g_calls)
            n += c.at == at;
        return n;
    }
    void walking(u32 phase = 3) {
        put8(kSlot + 2, phase);
        // The fire countdown runs at 55 and stops at 56, so 100 keeps the tail from spawning
        // anything.
        put16(kSlot + 30, 100); // no fire
    }
};

// Phase 5 makes no calls, which leaves the copying as the visible effect of the frame. The eight
// sources follow one another without a gap, 436 bytes together, and the copies fill the local area
// from 8 to 444.
TEST_F(Walker, copies_its_eight_tables_on_every_call) {
    put8(kSlot + 2, 5);
    frame();
    const struct {
        u32 local, source, bytes;
    } tables[] = {{408, 0, 36}, {396, 36, 12}, {360, 48, 36}, {232, 84, 128},
                  {104, 212, 128}, {72, 340, 32}, {40, 372, 32}, {8, 404, 32}};
    for (const auto& t : tables)
        for (u32 i = 0; i < t.bytes; i++)
            ASSERT_EQ(get8(kFrame + t.local + i), (t.source + i) & 0xFF) << t.local << " " << i;
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(get8(kSlot + 2), 5u);
}

TEST_F(Walker, set_up_and_its_failures) {
    // -5 here comes out as 5.0 in the long at 76, and set-up reuses the word for the heading,
    // 0x8000.
    put16(kSlot + 94, 0xFFFB);
    put16(kSlot + 112, 0xC003);
    put32(kProgress, 0x20);
    put8(0x060EFF60 + 1, 7);
    put16(0x060EFF80 + 4, 12);
    put32(kSlot + 56, 0x00330000);
    g_randoms = {0x80000000, 0x4F};
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kReserve, kLink, kRandom, kFill, kPlace, kToFixed, kRandom, kProject}));
    EXPECT_EQ(first(kReserve)->r5, 2u);
    EXPECT_EQ(first(kFill)->r4, kRecords);
    EXPECT_EQ(first(kFill)->r5, kFrame + 360);
    EXPECT_EQ(get8(kSlot), 0xD8u);
    EXPECT_EQ(get16(kSlot + 20), 8u);
    EXPECT_EQ(get32(kSlot + 76), 0x00050000u);
    EXPECT_EQ(get32(kSlot + 80), 0x00330000u);
    EXPECT_EQ(get16(kSlot + 112), 0x4003u);
    EXPECT_EQ(get16(kSlot + 94), 0x8000u);
    EXPECT_EQ(get8(kSlot + 0x97), 7u);
    EXPECT_EQ(get8(kSlot + 0x96), 0x0Fu);
    EXPECT_EQ(get16(kSlot + 0x92), 12u);
    EXPECT_EQ(get16(kSlot + 114), 1u);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_EQ(get32(0x060CC264), 1u);

    // Either failure comes before the first random number: the slot is freed and the counter at
    // 0x060CC264 is not raised.
    for (bool link_fails : {false, true}) {
        SCOPED_TRACE(link_fails);
        SetUp();
        if (link_fails) g_answers[kLink] = 0xFFFFFFFF;
        else g_answers[kReserve] = 0;
        frame();
        EXPECT_EQ(get8(kSlot), 0u);
        EXPECT_EQ(count(kRandom), 0u);
        EXPECT_EQ(get32(0x060CC264), 0u);
        TearDown();
    }
}

TEST_F(Walker, entry_waits_until_on_screen) {
    for (u32 answer : {0xFFFFFFFFu, 0u}) {
        SCOPED_TRACE(answer);
        SetUp();
        put8(kSlot + 2, 1);
        put8(kSlot + 16, 36);
        g_answers[kOnScreen] = answer;
        frame();
        EXPECT_EQ(order(), (std::vector<u32>{kAnchors, kFollow, kProject, kOnScreen}));
        EXPECT_EQ(first(kOnScreen)->r5, 36u);
        EXPECT_EQ(get8(kSlot + 2), answer == 0 ? 2u : 1u);
        TearDown();
    }
}

TEST_F(Walker, the_facing_follows_the_heading_unless_turning_is_held) {
    // The circle is cut into 32 sectors of 0x800, numbered from 1, the first centred on 0x8000:
    // facing = (((heading + 0x8400) & 0xFFFF) >> 11) + 1. 0x83FF gives 0x07FF and facing 1, 0x8400
    // gives 0x0800 and facing 2, and 0x7BFF gives 0xFFFF and facing 32. In the last case bit 15 of
    // the word at 112 holds the turn, so the aim is ignored and 0x1234 gives 19.
    struct Case {
        u32 heading, aim, param, heading_after, facing;
    } cases[] = {{0x83FF, 0x83FF, 0, 0x83FF, 1}, {0x8400, 0x8400, 0, 0x8400, 2}, {0x7C00, 0x7C00, 0, 0x7C00, 1},
                 {0x0000, 0x0000, 0, 0x0000, 17}, {0x7BFF, 0x7BFF, 0, 0x7BFF, 32}, {0x1234, 0x8000, 0x8000, 0x1234, 19}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        SetUp();
        walking();
        put16(kSlot + 94, c.heading);
        put16(kSlot + 112, c.param);
        g_answers[kAim] = 0xABCD0000 | c.aim;
        frame();
        EXPECT_EQ(get16(kSlot + 94), c.heading_after);
        EXPECT_EQ(get16(kSlot + 20), c.facing);
        EXPECT_EQ(get16(kRecords + 96 + 4), c.facing + 48);
        EXPECT_EQ(count(kTurn), c.param ? 0u : 1u);
        if (!c.param) {
            EXPECT_EQ(first(kTurn)->r6, 0x100u);
        }
        TearDown();
    }
}

TEST_F(Walker, steps_when_the_stride_pattern_changes_or_every_eighth_standing_frame) {
    // A step is taken when the pattern, 33 + whole, differs from the last one, or when a walker
    // standing on 41 has counted to 8. The rate routine is called on a step whose rate is 0. The
    // count goes from 3 to 4 while standing and returns to 1 after 8; a moving walker leaves it
    // alone.
    struct Case {
        const char* what;
        u32 whole, last, rate, stance, sign;
        bool step, rate_call;
        // vy is the table's long at index whole, times the sign: index 0 holds bytes 0x54 to 0x57,
        // index 1 holds 0x58 to 0x5B and is negated by 0xFFFF, and a sign of 0 gives 0.
        u32 stance_after, vy_after;
    } cases[] = {
        {"first frame: pattern 33 after 1", 0, 1, 0, 1, 1, true, true, 1, 0x54555657},
        {"pattern changes to 34", 1, 33, 64, 5, 0xFFFF, true, false, 5, 0u - 0x58595A5Bu},
        {"standing on 41, counting", 8, 41, 0, 3, 1, false, false, 4, 0},
        {"standing on 41, eighth", 8, 41, 0, 8, 0, true, true, 1, 0},
        {"same pattern 35, moving", 2, 35, 64, 3, 1, false, false, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        walking();
        g_answers[kStride] = c.whole;
        g_answers[1] = c.sign;
        put16(kSlot + 128, c.sign);
        put16(kSlot + 114, c.last);
        put16(kSlot + 126, c.rate);
        put16(kSlot + 122, c.stance);
        frame();
        const u32 pattern = 33 + c.whole;
        EXPECT_EQ(get16(kRecords + 4), pattern);
        EXPECT_EQ(first(kStride)->r4, kSlot + 124);
        EXPECT_EQ(first(kStride)->r6, 16u);
        EXPECT_EQ(count(kMove), c.step ? 1u : 0u);
        EXPECT_EQ(count(kRate), c.rate_call ? 1u : 0u);
        EXPECT_EQ(get16(kSlot + 122), c.stance_after);
        if (c.step) {
            EXPECT_EQ(get16(kSlot + 114), pattern);
            EXPECT_EQ(get32(kSlot + 68), c.vy_after);
        }
        EXPECT_EQ(first(kPlaceRecords)->r6, kFrame + 396);
        TearDown();
    }
}

TEST_F(Walker, destroyed_it_becomes_a_wreck_and_at_the_bottom_it_leaves) {
    put8(kSlot + 2, 2);
    g_answers[kHit] = 0xFFFFFFFF;
    put32(0x06075500 + 4 * 9, 0x06039999);
    g_randoms = {0x29};
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kHit, kScore, kWreck, kRandom, kHandOver}));
    EXPECT_EQ(first(kScore)->r5, 10000u);
    EXPECT_EQ(first(kWreck)->r5, 0x060F1308u);
    EXPECT_EQ(first(kWreck)->r6, 0xFFu);
    EXPECT_EQ(first(kHandOver)->r4, 0x06039999u);
    EXPECT_EQ(get32(0x060CC268), 1u);

    // The bound is 288.0 in 16.16 and is itself still inside; one unit more releases the records
    // and skips the drawing.
    for (u32 y : {0x01200000u, 0x01200001u}) {
        SCOPED_TRACE(y);
        SetUp();
        walking();
        put32(kSlot + 56, y);
        frame();
        const bool gone = y > 0x01200000;
        EXPECT_EQ(get8(kSlot), gone ? 0u : 1u);
        EXPECT_EQ(count(kRelease), gone ? 1u : 0u);
        EXPECT_EQ(count(kDraw), gone ? 0u : 3u);
        TearDown();
    }
}

TEST_F(Walker, the_tail_fires_muzzle_parts_then_the_bullet_group_and_draws_three_sprites) {
    put8(kSlot + 2, 4);
    put16(kSlot + 30, 55);
    put8(kSlot + 0x96, 1);
    put8(kSlot + 0x97, 40);
    put16(kSlot + 20, 32);
    put16(kSlot + 94, 0xFC00);
    put32(kSlot + 60, 0x00100000);
    g_answers[kFireTest] = 1;
    // Both spawns answer the same slot, so the checks on it below see what the second part wrote
    // last.
    g_answers[kSpawn] = slot_at(260);
    g_randoms = {0x48};
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kFireTest, kSpawn, kToFixed, kToFixed, kSpawn, kToFixed, kToFixed, kRandom,
                                         kDraw, kDraw, kDraw}));
    EXPECT_EQ(get16(kSlot + 112), 0xC000u);
    EXPECT_EQ(first(kSpawn)->r5, kFrame + 8);
    EXPECT_EQ(first(kSpawn)->r6, 0xFFFFFC00u);
    EXPECT_EQ(first(kSpawn)->r7, 256u);
    // The part's heading is the centre of the sector for facing 32: 0x8000 + 31 * 0x800 is
    // 0x17800, cut to 0x7800. It is not the walker's own heading, 0xFC00.
    EXPECT_EQ(get16(slot_at(260) + 94), 0x7800u);
    // Entry 31 of the second table (frame + 104) is the part's last word.
    EXPECT_EQ(get32(slot_at(260) + 76), u32(i16(get16(kFrame + 104 + 124))) << 16);
    EXPECT_EQ(get32(slot_at(260) + 80), u32(i16(get16(kFrame + 104 + 126))) << 16);
    EXPECT_EQ(get8(kSlot + 0x96), 40u);
    EXPECT_EQ(g_calls[8].r4, kRecords + 96);
    EXPECT_EQ(g_calls[9].r4, kRecords);
    EXPECT_EQ(g_calls[10].r4, kSlot + 16);
    EXPECT_EQ(g_calls[10].r5, 0x000E0000u);

    // Bit 15 cleared from outside: the group fires on the next tail.
    g_calls.clear();
    // Firing set bits 14 and 15. Bit 14 alone means that the group is still owed, and it is
    // cleared once the group has gone; while bit 15 is set, turning is held too.
    put16(kSlot + 112, 0x4000);
    put16(kSlot + 30, 56);
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{kGroup, kDraw, kDraw, kDraw}));
    EXPECT_EQ(get16(kSlot + 112), 0u);
    EXPECT_EQ(first(kGroup)->r5, kFrame + 408);
    EXPECT_EQ(first(kGroup)->r7, 5u);
    EXPECT_EQ(get8(kSlot + 0x96), 40u) << "screen y 56 stops the countdown";
}

TEST_F(Walker, a_random_reload_of_16_and_a_failed_fire_test) {
    // The delay starts at 0, which counts as run out. 0x47 reloads 16, while 0x48 takes the slot's
    // own byte at 0x97, here 40. A failed fire test spawns nothing and leaves the delay at 0.
    struct Case {
        u32 random, test, delay_after;
        bool fired;
    } cases[] = {{0x47, 1, 16, true}, {0x48, 1, 40, true}, {0x00, 0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.random);
        SetUp();
        put8(kSlot + 2, 4);
        put16(kSlot + 20, 1);
        put8(kSlot + 0x97, 40);
        g_answers[kFireTest] = c.test;
        g_randoms = {c.random};
        frame();
        EXPECT_EQ(get8(kSlot + 0x96), c.delay_after);
        EXPECT_EQ(count(kSpawn), c.fired ? 2u : 0u);
        EXPECT_EQ(get16(kSlot + 112), c.fired ? 0xC000u : 0u);
        TearDown();
    }
}

} // namespace
