// The banking flying enemy: set-up by rank and variant, banking, the firing
// decision and fire codes, destruction, the wreck's bounce and end, and the
// removal.
#include "tests/recompiled/arcade/arcade_3/object_fixture.h"

namespace {
using namespace arcade_3_test;

// Slot addresses come from slot_at, and offsets such as +0x96 or +112 in the tests are byte
// offsets into that object's slot.
constexpr u32 kSlot = slot_at(242);
// The eleventh 96-byte record. The set-up test reads this one and the next, 96 bytes on.
constexpr u32 kRecords = 0x060B799C + 96 * 10;
constexpr u32 kRank = 0x0608DBA4, kAppeared = 0x060CC264, kDestroyed = 0x060CC268;
constexpr u32 kCopied = 0x060E7A24, kEntryPointer = 0x060BD9B4, kEntry = 0x060C1BB4;
constexpr u32 kPlayBounds = 0x0608DA98;
constexpr u32 kLink = 0x060136A4, kDepth = 0x060136F0, kEntryPlace = 0x06013728, kStepScript = 0x0601417A,
              kStartScript = 0x060141CC, kMove = 0x06014412, kOffScreen = 0x06014634, kReserve = 0x0601562A,
              kRelease = 0x06015792, kHit = 0x06024826, kScore = 0x06026F26, kRange = 0x0602770A,
              kShadow = 0x0602DEA2, kInView = 0x0602E23A, kCycle = 0x0602E5AE, kAimAngle = 0x0602E6AC,
              kMayFire = 0x0602E77E, kToward = 0x0602E928, kGroup = 0x0602EABA, kShots = 0x0602EFC0,
              kStartMove = 0x06030BDC, kMoveStep = 0x06030D30, kChildren = 0x06044F86,
              kPerspective = 0x0600E352, kPlain = 0x0600ECAA, kActivate = 0x06005F68;

// Called routines are listed in g_calls under their address, and g_answers supplies their results,
// so a test steers the enemy by presetting answers and memory and then running one frame.
class BankingEnemy : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        record<kLink, kDepth, kEntryPlace, kStepScript, kStartScript, kMove, kOffScreen, kReserve, kRelease,
               kHit, kScore, kRange, kShadow, kInView, kCycle, kAimAngle, kMayFire, kToward, kGroup,
               kShots>();
        record<kStartMove, kMoveStep, kChildren, kPerspective, kPlain, kActivate>();
        // A non-zero reservation is the normal case. The set-up test overrides it with 0 to show
        // that the slot is then given up.
        g_answers[kReserve] = kRecords;
        put8(kSlot, 1);
        put32(kSlot + 0xBC, kRecords);
        put32(kEntryPointer, kEntry);
        put32(kRank, 0);
        // Play area -100..100 in x and y.
        put32(kPlayBounds, 0xFF9C0000);
        // The bounds are 16.16 fixed point: 0xFF9C in the upper half is -100 and 0x0064 is 100.
        put32(kPlayBounds + 4, 0xFF9C0000);
        put32(kPlayBounds + 8, 0x00640000);
        put32(kPlayBounds + 12, 0x00640000);
    }
    // Clearing the calls first means that find and count see one frame at a time, even in tests
    // that run several.
    void frame() {
        g_calls.clear();
        routine(p_arcade_3::f_060E450C, kSlot);
    }
    void phase(u32 p) { put8(kSlot + 2, p); }
    u32 phase() const { return get8(kSlot + 2); }
    // Gives the first call to that address in the last frame, or nullptr. A test that expects no
    // call must compare with nullptr before reading any argument.
    const Call* find(u32 at) const {
        for (const Call& c : g_calls)
            if (c.at == at) return &c;
        return nullptr;
    }
};

// The delay is the row's first delay plus the low five bits of the draw, kept in a byte: 250 + 10
// = 260 is stored as 4, and a draw of 0xFFFFFFFF adds 31. Of the three variants, 2 is the one that
// raises the appeared count.
TEST_F(BankingEnemy, set_up_by_rank_row_and_variant) {
    struct Case {
        u32 rank;
        u16 variant;
        u8 first_delay, base;
        u32 draw, delay, appeared;
    } cases[] = {{31, 0, 20, 7, 0, 20, 0}, {32, 1, 250, 8, 10, 4, 0}, {255, 2, 0, 9, 0xFFFFFFFF, 31, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        SetUp();
        put32(kRank, c.rank);
        put16(kSlot + 112, c.variant);
        // Ranks share a row in groups of 32: 31 gives row 0, 32 gives row 1 and 255 gives row 7,
        // so eight words are enough for each table.
        const u32 row = c.rank >> 5;
        put16(kCopied + 16 + 2 * row, c.first_delay);
        put16(kCopied + 34 + 2 * row, c.base);
        put32(0x060EAE90 + 4 * c.variant, 0x06012340 + c.variant);
        put32(kAppeared, 10);
        g_randoms = {c.draw};
        frame();
        EXPECT_EQ(get8(kSlot), 0x8Eu);
        EXPECT_EQ(phase(), 1u);
        EXPECT_EQ(get8(kSlot + 0x96), c.delay);
        EXPECT_EQ(get8(kSlot + 0x97), c.base);
        EXPECT_EQ(get32(kAppeared), 10 + c.appeared);
        EXPECT_EQ(find(kStartMove)->r5, 0x06012340u + c.variant);
        EXPECT_EQ(find(kStartScript)->r5, 0x060E78DAu);
        // Variant 0 is placed by a different routine from variants 1 and 2, and both take the slot
        // in r4.
        EXPECT_EQ(find(c.variant == 0 ? kEntryPlace : kDepth)->r4, kSlot);
        EXPECT_EQ(get16(kRecords + 6), 0x80u);
        EXPECT_EQ(get16(kRecords + 96 + 6), 0x9080u);
        EXPECT_EQ(get16(kRecords + 96 + 8), 0x2180u);
        EXPECT_EQ(find(kPerspective), nullptr) << "nothing drawn";
    }
    SetUp();
    // With nothing reserved the slot byte goes back to 0 and the phase stays 0, so no half-built
    // enemy is left behind.
    g_answers[kReserve] = 0;
    frame();
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(phase(), 0u);
}

// With the frame word at 3 the pattern moves by one, and with it at 4 it stays. A positive x rate
// raises the pattern and stops at 9, a negative one lowers it and stops at 1, and a zero rate
// brings it back towards 5 from either side: 12 to 11, 3 to 4. A pattern already past the limit,
// such as 12 under a positive rate, is left alone.
TEST_F(BankingEnemy, banks_every_fourth_frame_within_its_patterns) {
    struct Case {
        u32 vx;
        u16 pattern, frames;
        u32 after;
    } cases[] = {{1, 5, 3, 6},   {1, 9, 3, 9}, {1, 12, 3, 12}, {0xFFFFFFFF, 1, 3, 1}, {0xFFFFFFFF, 4, 3, 3},
                 {0, 12, 3, 11}, {0, 3, 3, 4}, {0, 5, 3, 5},   {1, 5, 4, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.vx << " " << c.pattern << " " << c.frames);
        SetUp();
        // Set-up leaves the enemy in phase 1, so starting there reaches the flight code without
        // running set-up first.
        phase(1);
        put32(kSlot + 64, c.vx);
        put16(kSlot + 20, c.pattern);
        put16(kSlot + 122, c.frames);
        frame();
        EXPECT_EQ(get16(kSlot + 20), c.after);
    }
}

// Bit 1 of the flags arms the countdown. A delay of 1 reaches 0 and is acted on in the same frame,
// while a delay of 0 must not wrap to 255. Firing reloads with the draw's low six bits plus the
// base, so 0x45 gives 5 + 7 = 12. Outside the area the base is left out and 0x7F gives 63.
TEST_F(BankingEnemy, firing_decision_by_delay_permission_and_area) {
    struct Case {
        u16 flags;
        u8 delay;
        u32 may, x, draw;
        u32 phase, after;
    } cases[] = {
        {0, 0, 0xFFFFFFFF, 0, 5, 1, 0},                // not armed: nothing runs
        {2, 2, 0xFFFFFFFF, 0, 5, 1, 1},                // counting
        {2, 1, 0xFFFFFFFF, 0, 0x45, 2, 5 + 7},         // runs out inside: fires, base 7
        {2, 0, 0, 0, 5, 1, 0},                         // not allowed: asks again next frame
        {2, 0, 0xFFFFFFFF, 0x00650000, 0x7F, 1, 0x3F}, // outside the area: reloaded 0-63
        {2, 0, 0xFFFFFFFF, 0x00640000, 0, 2, 7},       // the bound itself is inside
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.flags << " " << int(c.delay) << " " << c.x);
        SetUp();
        phase(1);
        put16(kSlot + 116, c.flags);
        put8(kSlot + 0x96, c.delay);
        put8(kSlot + 0x97, 7);
        put32(kSlot + 52, c.x);
        g_answers[kMayFire] = c.may;
        g_randoms = {c.draw};
        frame();
        EXPECT_EQ(phase(), c.phase);
        EXPECT_EQ(get8(kSlot + 0x96), c.after);
    }
}

// A list lies 12 bytes after the one before, but the offset is kept in one byte. Code 22 gives 21
// * 12 = 252, or 0xFC, and code 23 gives 264, which wraps to 8 and lands inside the first list. A
// negative code ends the firing phase without a shot, although its low bits are 1.
TEST_F(BankingEnemy, fire_codes_pick_their_list_modulo_256) {
    struct Case {
        u32 code, list, phase;
    } cases[] = {{1, 0x060E7940, 2}, {2, 0x060E794C, 2}, {22, 0x060E7A3C, 2}, {23, 0x060E7948, 2},
                 {0, 0, 2},          {0x20, 0, 2},       {0x80000001, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        SetUp();
        phase(2);
        g_answers[kStepScript] = c.code;
        g_answers[kAimAngle] = 0x4000;
        frame();
        const Call* shots = find(kShots);
        if (c.list) {
            ASSERT_NE(shots, nullptr);
            EXPECT_EQ(shots->r5, c.list);
            EXPECT_EQ(shots->r6, 0x4000u);
            EXPECT_EQ(shots->r7, 0x100u);
        } else {
            EXPECT_EQ(shots, nullptr);
        }
        EXPECT_EQ(phase(), c.phase);
    }
}

// The order of g_randoms matters, since the wreck's fields are filled from successive draws. A
// draw of 0 gives the lower end of a signed range, such as 0xFFFE0000 (-2 in 16.16) at +68. The x
// rate is added to, not replaced: 0x10000 + 0x1FFFF.
TEST_F(BankingEnemy, destruction_scores_draws_six_and_is_drawn_once_more_as_a_wreck) {
    phase(1);
    put16(kSlot + 112, 1);
    put16(kSlot + 94, 0x1234);
    put32(kSlot + 64, 0x00010000);
    put32(kDestroyed, 3);
    put16(kCopied + 50, 0xABCD); // the hit block, read from the frame copy
    g_answers[kHit] = 0xFFFFFFFF;
    g_randoms = {0xFFFFFFFF, 0, 0x3F, 0x3FFFF, 0, 0x1FFFF};
    frame();
    EXPECT_EQ(phase(), 3u);
    EXPECT_EQ(find(kScore)->r5, 2000u);
    EXPECT_EQ(find(kGroup)->r5, 0x06066898u);
    EXPECT_EQ(get16(kSlot + 124), 0xFFu);
    EXPECT_EQ(get16(kSlot + 126), 0xF800u);
    EXPECT_EQ(get16(kSlot + 128), 0x3Fu);
    EXPECT_EQ(get32(kSlot + 64), 0x00010000u + 0x1FFFF);
    EXPECT_EQ(get32(kSlot + 68), 0xFFFE0000u);
    EXPECT_EQ(get32(kSlot + 72), 0x3FFFFu);
    EXPECT_EQ(get32(kSlot + 108), 0x060EAE2Cu);
    EXPECT_EQ(get32(kDestroyed), 4u);
    EXPECT_EQ(get32(kRecords + 92), 0x060EAE6Cu) << "heading 0 gives the level table";
    EXPECT_EQ(count(kPerspective), 3u);
    EXPECT_EQ(count(kChildren), 1u);
    EXPECT_EQ(get16(find(kHit)->r5), 0xABCDu);
}

// At -0x801 alone the wreck would stop at 0x7FF above the ground. The expected contact and the
// rate of 0xC00 need the rate to be lowered first, by about 0x1000, and then reversed and halved.
TEST_F(BankingEnemy, the_wreck_bounces_halving_its_rates) {
    phase(3);
    put32(kSlot + 72, u32(-0x801));
    put32(kSlot + 84, 0x1000);
    put16(kSlot + 124, u32(-5));
    put16(kSlot + 126, 7);
    put16(kSlot + 128, 10);
    frame();
    EXPECT_EQ(get32(kSlot + 84), 0u);
    EXPECT_EQ(get32(kSlot + 72), 0xC00u);
    // Halving rounds towards zero, so -5 becomes -2; an arithmetic shift would give -3.
    EXPECT_EQ(i16(get16(kSlot + 124)), -2);
    EXPECT_EQ(get16(kSlot + 126), 3u);
    EXPECT_EQ(count(kPlain), 1u);
    EXPECT_EQ(count(kShadow), 1u);
    EXPECT_EQ(count(kGroup), 0u) << "10 is not a multiple of 6";
}

// The new object's +60 is the wreck's own value plus 2 in 16.16, so 16 becomes 18. The trail must
// be the last call, after the records are released and the explosion handler is activated, and the
// wreck itself is no longer drawn.
TEST_F(BankingEnemy, the_wreck_ends_in_the_explosion_with_a_last_trail) {
    phase(3);
    put16(kSlot + 128, 0);
    g_answers[kGroup] = slot_at(330);
    put32(kSlot + 60, 0x00100000);
    frame();
    EXPECT_EQ(count(kGroup), 2u);
    EXPECT_EQ(get32(slot_at(330) + 60), 0x00120000u);
    EXPECT_EQ(count(kRelease), 1u);
    EXPECT_EQ(find(kActivate)->r4, 0x0602FB9Au);
    EXPECT_EQ(g_calls.back().at, kGroup);
    EXPECT_EQ(g_calls.back().r5, 0x060667F8u);
    EXPECT_EQ(g_calls.back().r7, 0x8040u);
    EXPECT_EQ(count(kPlain), 0u);
}

// Leaving the screen only moves the enemy to phase 5, with no hit test or drawing in that frame.
// The next frame releases the records and frees the slot.
TEST_F(BankingEnemy, removal_takes_two_frames) {
    phase(1);
    put16(kSlot + 116, 1);
    g_answers[kOffScreen] = 1;
    frame();
    EXPECT_EQ(phase(), 5u);
    EXPECT_EQ(count(kHit), 0u);
    EXPECT_EQ(count(kPerspective), 0u);
    frame();
    EXPECT_EQ(get8(kSlot), 0u);
    EXPECT_EQ(count(kRelease), 1u);
    // The slot was just freed, so its first byte is set again before checking that phase 4 makes
    // no recorded call.
    phase(4);
    put8(kSlot, 1);
    frame();
    EXPECT_TRUE(g_calls.empty());
}

} // namespace
