// The explosion pieces: the fast pieces' handler with its hit entry, the
// destroyed ship's burst and the plain bomb's burst.
#include "tests/recompiled/arcade/stv/player_ships/ships_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;
namespace pc = p_stv::ships::callee;

constexpr u32 kPiece = slot_at(60);

// Predicts the generator: the next seed is five times the old one plus 0x3573, wrapping at 32
// bits, so 0x5555 gives 0x1E01C. The burst tests walk this chain beside the code under test, so
// they also fix the order in which numbers are drawn.
u32 lcg(u32 s) {
    return s * 5 + 0x3573;
}

// Runs the piece's handler with its callees faked, so a test sees the calls it makes, the hit
// entry it writes and whether it frees its slot.
class FastPiece : public ShipsTest {
  protected:
    void SetUp() override {
        ShipsTest::SetUp();
        fake<cal::kMove>();
        // Reads velocity_left at call time through the captured fixture, so a case can change the
        // result without installing the fake again.
        fake<cal::kDecayAll>([this](SH2Context& c) { c.r[0] = velocity_left; });
        fake<0x0600DBAE>();
        // Moves x by 0.5 so that a hit entry written before the scroll step would show 1.0 instead
        // of 1.5.
        fake<pc::kScrollPosition>([](SH2Context& c) { put32(c.r[4] + 36, get32(c.r[4] + 36) + fx(0.5)); });
        put8(kPiece, 6);
        put8(kPiece + sl::kHitMask, 55);
        put8(kPiece + sl::kDamage, 4);
        put8(kPiece + sl::kOwner, 0x06);
        put32(kPiece + sl::kX, fx(1.0));
        put32(kPiece + sl::kY, fx(2.0));
        put32(kPiece + sl::kZ, fx(3.0));
        // With 1 here the entry is expected in the second list: its count is the second long of
        // kHitListCounts, and its storage starts 0x1000 bytes in, which is 128 entries of 32
        // bytes.
        put32(kHitListFilled, 1);
    }
    u32 velocity_left = 1;
};

TEST_F(FastPiece, the_hit_phase_frame_follows_the_scroll_and_enters_the_piece) {
    struct Case {
        const char* name;
        u32 counter, phase, count, velocity;
        bool entered;
    };
    // The low four bits of the frame counter are compared with the whole phase word: 0x123 gives 3
    // and matches phase 3, while 0x1F gives 15 and does not match 0xFFFF. A count of 128 blocks
    // the entry even when the phase matches, as 0x13 does with 3.
    const Case cases[] = {
        {"its frame", 0x123, 3, 5, 1, true},
        {"another frame", 0x124, 3, 5, 1, false},
        {"stopped: freed but still entered", 0x10, 0, 5, 0, true},
        {"phase 16 never matches", 0x10, 16, 5, 1, false},
        {"negative phase never matches", 0x1F, 0xFFFF, 5, 1, false},
        {"list full", 0x13, 3, 128, 1, false},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        put8(kPiece, 6);
        put32(kPiece + sl::kX, fx(1.0));
        put32(kPlayFrameCounter, c.counter);
        put16(kPiece + sl::kWord122, c.phase);
        put32(kHitListCounts + 4, c.count);
        velocity_left = c.velocity;
        call_on(f_06017B56, kPiece);
        // The stopped piece loses its kind byte, yet its entry is still expected below, so freeing
        // must not cut the frame short.
        EXPECT_EQ(get8(kPiece), c.velocity ? 6u : 0u) << c.name;
        const bool scroll = (c.counter & 15) == c.phase;
        std::vector<u32> want{cal::kMove, cal::kDecayAll, 0x0600DBAE};
        if (scroll) want.push_back(pc::kScrollPosition);
        EXPECT_EQ(order(), want) << c.name;
        EXPECT_EQ(g_calls[1].r4(), kPiece + 16);
        EXPECT_EQ(get32(kHitListCounts + 4), c.entered ? c.count + 1 : c.count) << c.name;
        if (!c.entered) continue;
        const u32 e = ps::kHitLists + 0x1000 + 32 * c.count;
        EXPECT_EQ(get8(e), 55u);
        EXPECT_EQ(get8(e + 1), 0xC0u);
        EXPECT_EQ(get8(e + 2), 4u);
        EXPECT_EQ(get8(e + 3), 0x06u);
        EXPECT_EQ(get32(e + 4), kPiece);
        EXPECT_EQ(get32(e + 8), fx(1.5)); // after the scroll step
        EXPECT_EQ(get32(e + 12), fx(2.0));
        EXPECT_EQ(get32(e + 20), 0x000A0000u);
    }
}

// Draws real numbers from the seed in memory, while the velocity and step routines are faked, so
// the slot fields checked are those the burst itself wrote.
class Bursts : public ShipsTest {
  protected:
    void SetUp() override {
        ShipsTest::SetUp();
        fake<cal::kRandom>(random_behaviour);
        fake<pc::kVelocity3d>();
        fake<pc::kStepAmounts>();
        // First slot of each player's block of 84. The ship burst picks the block by
        // kCurrentPlayer, the bomb by its own kWord112.
        put_words(ps::kBlockSlots, {50, 150});
        put_words(ps::kPieceScript, {0x0A01, 0, 0x0A02, 0, 0x0A03, 0, 0x0A04, 0});
        put32(kRandomSeed, 0x5555);
        put32(kOwner + sl::kX, fx(7.0));
        put32(kOwner + sl::kY, fx(8.0));
        put32(kOwner + sl::kZ, fx(9.0));
        put8(kOwner + sl::kOwner, 0xF2);
    }
    // The control handler's call: r8 holds 0x100, and comes back unchanged.
    void ship_burst() {
        ctx.r[4] = kOwner;
        ctx.r[8] = 0x100;
        run(f_06017BD4);
        EXPECT_EQ(ctx.r[8], 0x100u);
        EXPECT_EQ(ctx.r[15], kStack);
    }
    // A nonzero kind byte marks a slot as taken; a test then zeroes the slots it wants the burst
    // to use.
    static void occupy_block(u32 first) {
        for (u32 i = 0; i < 84; i++)
            put8(slot_at(first + i), 9);
    }
    static constexpr u32 kOwner = slot_at(14);
};

TEST_F(Bursts, a_ship_burst_fills_the_free_slots_with_animated_and_fast_pieces) {
    put32(kCurrentPlayer, 1);
    occupy_block(150);
    for (u32 i = 0; i < 4; i++)
        put8(slot_at(150 + i), 0);
    put8(slot_at(151) + 1, 0x77); // a fast piece keeps its header bytes
    put8(slot_at(151) + 0x9D, 0x66);
    ship_burst();
    EXPECT_EQ(calls_to(cal::kRandom).size(), 12u);
    u32 seed = 0x5555;
    // Indexed by place in the block. Place 0 becomes the animated piece; for the other three the
    // phase is half the place, rounded down, and also selects the pattern word. Place 3 gives
    // phase 1 and 0x0A02.
    const u32 kinds[4] = {1, 6, 6, 6}, phases[4] = {0, 0, 1, 1}, patterns[4] = {0, 0x0A01, 0x0A02, 0x0A02};
    for (u32 i = 0; i < 4; i++) {
        const u32 s = slot_at(150 + i);
        const u32 a = lcg(seed), b = lcg(a), c = lcg(b);
        seed = c;
        EXPECT_EQ(get8(s), kinds[i]) << i;
        EXPECT_EQ(get32(s + 4), i == 0 ? ps::kPieceHandler : ps::kFastPieceHandler);
        // Two bits of the first number give four steps of 0x100 above the base, so the animated
        // piece runs from 0x800 to 0xB00 and the fast ones from 0xE00 to 0x1100.
        EXPECT_EQ(get16(s + sl::kSpeed), (a & 0x300) + (i == 0 ? 0x800 : 0xE00)) << i;
        EXPECT_EQ(get16(s + 94), b & 0xFF);
        EXPECT_EQ(get16(s + 92), c & 0x3F);
        EXPECT_EQ(get32(s + sl::kX), fx(7.0));
        EXPECT_EQ(get32(s + sl::kZ), fx(9.0));
        EXPECT_EQ(get16(s + sl::kWord122), phases[i]) << i;
        EXPECT_EQ(get8(s + sl::kOwner), 0x06u);
        EXPECT_EQ(get8(s + sl::kHitMask), 55u);
        EXPECT_EQ(get8(s + sl::kDamage), 4u);
        if (i > 0) {
            EXPECT_EQ(get16(s + sl::kPattern), patterns[i]) << i;
            EXPECT_EQ(get16(s + sl::kDrawFlags), 0x1080u);
            EXPECT_EQ(get16(s + sl::kColour), 0x00A0u);
            EXPECT_EQ(get32(s + sl::kPatternData), kSpritePatternTable);
        }
    }
    EXPECT_EQ(get32(kRandomSeed), seed);
    EXPECT_EQ(get8(slot_at(151) + 1), 0x77u);
    EXPECT_EQ(get8(slot_at(151) + 0x9D), 0x66u);
    EXPECT_EQ(calls_to(pc::kStepAmounts).size(), 3u);
    EXPECT_EQ(calls_to(pc::kStepAmounts)[0].r5(), 30u);
    EXPECT_EQ(calls_to(pc::kVelocity3d)[0].r4(), slot_at(150) + 16);
    EXPECT_EQ(get8(slot_at(154)), 9u);
}

TEST_F(Bursts, an_animated_piece_takes_the_hit_phase_of_the_latest_fast_piece) {
    put32(kCurrentPlayer, 0);
    struct Case {
        std::vector<u32> free;
        u32 phase_of_8;
    };
    // Places 8 and 32 become animated pieces, which take over the phase last given out in the
    // burst: after place 7 it is 3, after 31 it is 15. With no fast piece before it the phase is
    // 0.
    const Case cases[] = {{{7, 8}, 3}, {{5, 8}, 2}, {{8}, 0}, {{31, 32}, 15}};
    for (const Case& c : cases) {
        occupy_block(50);
        for (u32 i : c.free)
            put8(slot_at(50 + i), 0);
        ship_burst();
        const u32 last = c.free.back();
        EXPECT_EQ(get8(slot_at(50 + last)), 1u);
        EXPECT_EQ(get16(slot_at(50 + last) + sl::kWord122), c.phase_of_8) << last;
    }
    // Nothing free: nothing written, no number drawn.
    occupy_block(50);
    g_calls.clear();
    const u32 seed = get32(kRandomSeed);
    call_on(f_06017BD4, kOwner);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(get32(kRandomSeed), seed);
    for (u32 i = 0; i < 84; i++)
        EXPECT_EQ(get8(slot_at(50 + i)), 9u);
}

TEST_F(Bursts, a_bomb_burst_makes_fast_pieces_with_two_numbers_each) {
    constexpr u32 kBomb = slot_at(120);
    // Selects the second block and also pattern 2; the next test leaves it unset and gets the
    // first block and pattern 1.
    put16(kBomb + sl::kWord112, 1);
    put32(kBomb + sl::kX, fx(4.0));
    put32(kBomb + sl::kY, fx(5.0));
    put32(kBomb + sl::kZ, fx(6.0));
    put8(kBomb + sl::kOwner, 0x5A);
    call_on(f_06018038, kBomb);
    EXPECT_EQ(calls_to(cal::kRandom).size(), 168u);
    EXPECT_EQ(ctx.r[0], 0x91u);
    EXPECT_EQ(ctx.r[2], 84u);
    EXPECT_EQ(ctx.r[3], 192u);
    EXPECT_EQ(ctx.t, 1u);
    u32 seed = 0x5555;
    for (u32 i = 0; i < 84; i++) {
        const u32 s = slot_at(150 + i);
        const u32 a = lcg(seed), b = lcg(a);
        seed = b;
        EXPECT_EQ(get8(s), 6u);
        EXPECT_EQ(get16(s + 94), a & 0xFF);
        // Centres the low seven bits: results run from -63 to 64 and are stored as 16 bits, so 0
        // becomes 0xFFC1.
        EXPECT_EQ(get16(s + 92), ((b & 0x7F) - 63) & 0xFFFF);
        EXPECT_EQ(get16(s + sl::kSpeed), 0x1000u);
        EXPECT_EQ(get16(s + sl::kPattern), 2u);
        EXPECT_EQ(get32(s + sl::kPatternData), ps::kBombPieceData);
        EXPECT_EQ(get8(s + sl::kOwner), 0x16u);
        // Unlike in the ship burst, the phase is the place itself modulo 16, so place 83 gets 3.
        EXPECT_EQ(get16(s + sl::kWord122), i & 15);
        EXPECT_EQ(get32(s + sl::kY), fx(5.0));
    }
    EXPECT_EQ(calls_to(pc::kStepAmounts)[0].r5(), 40u);
}

TEST_F(Bursts, a_bomb_burst_skips_slots_in_use) {
    constexpr u32 kBomb = slot_at(120);
    occupy_block(50);
    g_calls.clear();
    call_on(f_06018038, kBomb);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(ctx.r[0], ps::kBlockSlots);
    EXPECT_EQ(get32(kRandomSeed), 0x5555u);

    put8(slot_at(50), 0);
    put8(slot_at(52), 0);
    put8(slot_at(52) + 3, 0x44);
    call_on(f_06018038, kBomb);
    // Slot 50 uses the first two numbers, so slot 52 begins with the third; the taken slot 51
    // draws none.
    const u32 third = lcg(lcg(lcg(0x5555)));
    EXPECT_EQ(get16(slot_at(50) + sl::kWord122), 0u);
    // The phase comes from the place in the block, not from the number of pieces made so far,
    // which would give 1.
    EXPECT_EQ(get16(slot_at(52) + sl::kWord122), 2u);
    EXPECT_EQ(get16(slot_at(52) + 94), third & 0xFF);
    EXPECT_EQ(get8(slot_at(52) + 3), 0x44u);
    EXPECT_EQ(get8(slot_at(51)), 9u);
    EXPECT_EQ(get16(slot_at(50) + sl::kPattern), 1u);
}

} // namespace
} // namespace stv_test
