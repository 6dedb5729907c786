// Score awards and extra lives: who is credited how much, the award codes,
// the extra life at a threshold and the thresholds that follow it.
#include "recompiled/saturn/mnk/main_loop/main_loop_memory.h"
#include "tests/recompiled/saturn/mnk/enemy_common/contact_fixture.h"

namespace contact_test {
namespace {

// Scores are 32-bit words, one per player counted from 0; lives are single bytes laid out the same
// way.
constexpr u32 kScores = 0x060C55B4;
constexpr u32 kLives = 0x060C55AC;
constexpr u32 kSlot = kObject;

struct Redraw {
    u32 player, pr, sp;
};
// The list is static and outlives a test, so SetUp and any loop that counts redraws must clear it
// first.
std::vector<Redraw>& redraws() {
    static std::vector<Redraw> r;
    return r;
}
// Records the return address and stack pointer on entry. They show whether the routine was called,
// with a return address inside the award code, or jumped to as a last step, with the original
// caller's address and stack.
void redraw(SH2Context& c) {
    redraws().push_back({c.r[4], c.pr, c.r[15]});
    rts(c);
}

class AwardTest : public ContactTest {
  protected:
    void SetUp() override {
        ContactTest::SetUp();
        redraws().clear();
        stand_in(hit_callee::kLivesRedraw, redraw);
        // Setting 2 selects row 2, so by default the thresholds run 1000, then 5000, then none.
        put32(p_mnk::kExtendSetting, 2);
        row(2, 1000, 5000, 0);
    }
    void row(u32 r, u32 a, u32 b, u32 c) {
        put32(kExtendTable + 12 * r, a);
        put32(kExtendTable + 12 * r + 4, b);
        put32(kExtendTable + 12 * r + 8, c);
    }
    void player(u32 p, u32 score, u32 threshold, u32 lives = 3) {
        put32(kScores + 4 * p, score);
        put32(kExtendThresholds + 4 * p, threshold);
        put_bytes(kLives + p, {u8(lives)});
    }
    u32 score(u32 p) { return get32(kScores + 4 * p); }
    u32 threshold(u32 p) { return get32(kExtendThresholds + 4 * p); }
    u32 lives(u32 p) { return get8(kLives + p); }
    // Pairs of player index and award code, in call order, so a test can compare both who got a
    // flash and what it showed.
    std::vector<std::pair<u32, u32>> flashes() {
        std::vector<std::pair<u32, u32>> v;
        for (const Call& c : calls_of(hit_callee::kAwardFlash))
            v.push_back({c.r4, c.r5});
        return v;
    }
    size_t sounds() {
        size_t n = 0;
        for (const Call& c : calls_of(kSoundRaw))
            n += c.r4 == kExtraLifeSound;
        return n;
    }
    // Sets the slot's credit bits and multiplier, runs the destruction award, and checks that the
    // saved registers survive it.
    void destroyed(u32 bits, u32 multiplier, u32 award) {
        put8(kSlot + hit_slot::kHitFlags, bits);
        put8(kSlot + hit_slot::kMultiplier, multiplier);
        mark_saved();
        call(f_0602A246, kSlot, award);
        expect_saved();
    }
};

// Bits 0 and 1 credit players 1 and 2. Bit 3 multiplies the award by the count less 2, so count 7
// pays 15 * 5 = 75 with code 5. A count below 3 halves it instead, with code 0x82. Bit 4 quarters
// it, 15 to 3, with code 0x84. Both divisions round down, so -15 halves to -8. A plain award makes
// no flash.
TEST_F(AwardTest, destruction_award_by_its_credit_bits) {
    struct Case {
        const char* name;
        u32 bits, multiplier, award;
        u32 p1, p2;
        std::vector<std::pair<u32, u32>> flashes;
    } const cases[] = {
        {"plain, player 1", 0x01, 0, 15, 15, 0, {}},
        {"plain, both", 0x03, 0, 15, 15, 15, {}},
        {"multiplied by count - 2", 0x0A, 7, 15, 0, 75, {{1, 5}}},
        {"count 3 multiplies by 1", 0x09, 3, 15, 15, 0, {{0, 1}}},
        {"count 2 halves", 0x09, 2, 15, 7, 0, {{0, 0x82}}},
        {"count 0 halves", 0x09, 0, 15, 7, 0, {{0, 0x82}}},
        {"quartered", 0x13, 0, 15, 3, 3, {{0, 0x84}, {1, 0x84}}},
        {"bit 3 wins over bit 4", 0x19, 4, 15, 30, 0, {{0, 2}}},
        {"negative award halves downward", 0x09, 1, u32(-15), u32(-8), 0, {{0, 0x82}}},
        {"nobody credited", 0x18, 4, 15, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        player(0, 0, 0);
        player(1, 0, 0);
        destroyed(c.bits, c.multiplier, c.award);
        EXPECT_EQ(score(0), c.p1);
        EXPECT_EQ(score(1), c.p2);
        EXPECT_EQ(flashes(), c.flashes);
        EXPECT_EQ(get8(kSlot + hit_slot::kHitFlags), 0u);
    }
}

// Only the low five bits are cleared: 0xE1 becomes 0xE0. That removes both player credits, which
// is why the repeated award pays nothing.
TEST_F(AwardTest, destruction_award_keeps_the_high_credit_bits) {
    player(0, 0, 0);
    destroyed(0xE1, 0, 10);
    EXPECT_EQ(get8(kSlot + hit_slot::kHitFlags), 0xE0u);
    EXPECT_EQ(score(0), 10u);
    // A second award for the same slot credits nobody.
    call(f_0602A246, kSlot, 10);
    EXPECT_EQ(score(0), 10u);
}

// Both scores stand 10 below the threshold, so any award that got through would show up as a score
// change, an extra life and a redraw. The slot's credit bits must also stay, even for the
// destruction award that normally clears them.
TEST_F(AwardTest, the_no_awards_bit_stops_all_four) {
    put16(kPlayerFlags, 0x0080);
    player(0, 990, 1000);
    player(1, 990, 1000);
    const u32 e = add_entry(0, 0x01, hit_entry::kBox, kOwnerA, 0, 0x03);
    put8(kSlot + hit_slot::kHitFlags, 0x1B);
    call(f_0602A246, kSlot, 50);
    call(f_0602A38C, kSlot, 50);
    call(f_0602A44C, 50);
    call(f_0602A4DC, e);
    EXPECT_EQ(score(0), 990u);
    EXPECT_EQ(score(1), 990u);
    EXPECT_EQ(lives(0), 3u);
    EXPECT_EQ(get8(kSlot + hit_slot::kHitFlags), 0x1Bu);
    EXPECT_TRUE(log().empty());
    EXPECT_TRUE(redraws().empty());
}

// A life is due when the new score is at or above a nonzero threshold. The threshold then moves
// one step, and the same award does not test it again: 990 + 9000 = 9990 passes both 1000 and 5000
// but gives one life and leaves 5000 pending.
TEST_F(AwardTest, one_extra_life_per_award_at_the_threshold) {
    struct Case {
        const char* name;
        u32 score, threshold, award, lives;
        u32 lives_after, threshold_after;
    } const cases[] = {
        {"threshold 0: no life", 990, 0, 50, 3, 3, 0},
        {"just short", 990, 1000, 9, 3, 3, 1000},
        {"exactly the threshold", 990, 1000, 10, 3, 4, 5000},
        {"past two thresholds: one life", 990, 1000, 9000, 3, 4, 5000},
        {"lives wrap at 8 bits", 990, 1000, 10, 255, 0, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        player(0, c.score, c.threshold, c.lives);
        put8(kSlot + hit_slot::kHitFlags, 0x01);
        call(f_0602A38C, kSlot, c.award);
        EXPECT_EQ(score(0), c.score + c.award);
        EXPECT_EQ(lives(0), c.lives_after);
        EXPECT_EQ(threshold(0), c.threshold_after);
        const bool life = c.lives_after != c.lives;
        EXPECT_EQ(sounds(), life ? 1u : 0u);
        EXPECT_EQ(redraws().size(), life ? 1u : 0u);
        // The plain award leaves the credit bits.
        EXPECT_EQ(get8(kSlot + hit_slot::kHitFlags), 0x01u);
    }
}

// The first award leaves the score at 9990 with threshold 5000. The award of 0 still runs the
// comparison, gives the second life and moves on to the row's closing 0, after which no more lives
// are due.
TEST_F(AwardTest, an_award_of_0_gives_the_life_a_passed_threshold_still_owes) {
    player(0, 990, 1000);
    put8(kSlot + hit_slot::kHitFlags, 0x01);
    call(f_0602A38C, kSlot, 9000);
    EXPECT_EQ(lives(0), 4u);
    EXPECT_EQ(threshold(0), 5000u);
    call(f_0602A38C, kSlot, 0);
    EXPECT_EQ(lives(0), 5u);
    EXPECT_EQ(threshold(0), 0u);
    EXPECT_EQ(sounds(), 2u);
}

TEST_F(AwardTest, player_2s_redraw_ends_the_plain_awards) {
    const u32 e = add_entry(0, 0x01, hit_entry::kBox, kOwnerA, 0, 0x03);
    struct Case {
        const char* name;
        SH2Fn fn;
        u32 r4, r5, amount;
    } const cases[] = {
        {"slot award", f_0602A38C, kSlot, 10, 10},
        {"award to those in play", f_0602A44C, 10, 0, 10},
        {"hit-entry award", f_0602A4DC, e, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one hit entry and do not go through SetUp again, so the records, scores
        // and credit bits are reset by hand.
        redraws().clear();
        log().clear();
        player(0, 995, 1000);
        player(1, 995, 1000);
        put8(kSlot + hit_slot::kHitFlags, 0x03);
        call(c.fn, c.r4, c.r5);
        EXPECT_EQ(score(0), 995 + c.amount);
        EXPECT_EQ(score(1), 995 + c.amount);
        ASSERT_EQ(redraws().size(), 2u);
        EXPECT_EQ(redraws()[0].player, 0u);
        // Player 1's redraw must come back into the award routine, since player 2 is still to be
        // credited.
        EXPECT_NE(redraws()[0].pr, kReturn);
        // Player 2's redraw returns straight to the caller, frame released.
        EXPECT_EQ(redraws()[1].player, 1u);
        EXPECT_EQ(redraws()[1].pr, kReturn);
        EXPECT_EQ(redraws()[1].sp, kStack);
    }
    // The destruction award calls player 2's redraw and goes on.
    redraws().clear();
    player(1, 995, 1000);
    destroyed(0x02, 0, 10);
    ASSERT_EQ(redraws().size(), 1u);
    EXPECT_NE(redraws()[0].pr, kReturn);
}

// Bit 0x10 of the ship word keeps player 1 out of the award and bit 0x20 player 2. A hit entry
// pays a fixed 10 to each player named by its credit bits 0 and 1; credit 4 names neither, so
// nobody is paid.
TEST_F(AwardTest, awards_to_those_in_play_and_to_hit_entries) {
    struct Case {
        u32 ship_word, p1, p2;
    } const cases[] = {{0x0000, 100, 100}, {0x0010, 0, 100}, {0x0020, 100, 0}, {0x0030, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ship_word);
        player(0, 0, 0);
        player(1, 0, 0);
        put16(kShipWord, c.ship_word);
        call(f_0602A44C, 100);
        EXPECT_EQ(score(0), c.p1);
        EXPECT_EQ(score(1), c.p2);
    }
    for (u32 credit : {0x01u, 0x02u, 0x03u, 0x04u}) {
        SCOPED_TRACE(credit);
        player(0, 0, 0);
        player(1, 0, 0);
        call(f_0602A4DC, add_entry(0, 0x01, hit_entry::kBox, kOwnerA, 0, credit));
        EXPECT_EQ(score(0), credit & 1 ? 10u : 0u);
        EXPECT_EQ(score(1), credit & 2 ? 10u : 0u);
    }
}

// Entries are read in order. An even entry above the current threshold becomes the next one, and a
// 0 ends the row with threshold 0, even when larger entries follow. An odd entry is a repeat step
// with its low bit dropped: 20001 adds 20000, so 5000 goes to 25000 and then 45000. From
// 0x10000000 on, repeating leaves the threshold alone. If all three entries are even and none is
// above, it also stays as it is.
TEST_F(AwardTest, next_threshold_from_the_extend_row) {
    struct Case {
        const char* name;
        u32 a, b, c;
        u32 threshold, after;
    } const cases[] = {
        {"fixed second life", 1000, 5000, 0, 1000, 5000},
        {"then none", 1000, 5000, 0, 5000, 0},
        {"then repeating", 1000, 5000, 20001, 5000, 25000},
        {"repeating on", 1000, 5000, 20001, 25000, 45000},
        {"repeating stops at 0x10000000", 1000, 5000, 20001, 0x10000000, 0x10000000},
        {"repeating just below it", 1000, 5000, 20001, 0x0FFFFFFF, 0x0FFFFFFF + 20000},
        {"an odd first entry repeats from the start", 3001, 0, 0, 3000, 6000},
        {"a row that starts with 0", 0, 5000, 0, 1000, 0},
        {"all even, none above", 1000, 2000, 3000, 3000, 3000},
        {"even entries compare unsigned", 1000, 0x80000000, 0, 5000, 0x80000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        row(2, c.a, c.b, c.c);
        // Player index 1 uses the second threshold word, matching the low byte 0x01 of the
        // argument below.
        put32(kExtendThresholds + 4, c.threshold);
        mark_saved();
        call(f_0602A1CC, 0xFFFFFF01); // only the low byte names the player
        expect_saved();
        EXPECT_EQ(threshold(1), c.after);
    }
    // The row comes from the setting's low byte.
    put32(p_mnk::kExtendSetting, 0x12345605);
    row(5, 7000, 0, 0);
    put32(kExtendThresholds, 1000);
    call(f_0602A1CC, 0);
    EXPECT_EQ(threshold(0), 7000u);
}

} // namespace
} // namespace contact_test
