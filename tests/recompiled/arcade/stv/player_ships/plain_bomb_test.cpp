// The plain bomb's life: set-up, flight and ignition, the explosion with its
// ray cycle and size table, the stay on a struck enemy and the end.
#include "tests/recompiled/arcade/stv/player_ships/ships_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;
namespace pc = p_stv::ships::callee;

// Slot 110 holds the bomb under test. The tests write and read its fields directly in memory. Byte
// +2 is the phase: 1 is flight, 2 the stay on a struck enemy, 3 the explosion, and 4 runs the size
// step alone.
constexpr u32 kBomb = slot_at(110);
constexpr u32 kSizes = ps::kBombSizes;

// Runs the bomb's handler one frame at a time with its callees faked, so a test can check both the
// memory it leaves and the order and arguments of its calls.
class PlainBomb : public ShipsTest {
  protected:
    void SetUp() override {
        ShipsTest::SetUp();
        fake_doubles();
        fake<cal::kRandom>(random_behaviour);
        fake<cal::kAnimStart>();
        fake<cal::kAnimStep>();
        fake<cal::kVelocityFromDirection>();
        fake<cal::kMovePlanar>();
        fake<cal::kSound>();
        fake<cal::kGraphicsLoad>();
        fake<cal::kGraphicsCopy>();
        fake<pc::kHitEntry>();
        // The fake reads the member when it is called, so a test can change the answer between two
        // frames by assigning link.
        fake<cal::kFollowLink>([this](SH2Context& c) { c.r[0] = link; });
        fake<0x06018038>();
        fake<0x0600E0C0>();
        fake<0x0600ECAA>();
        fake<0x06010990>();
        put32(kPlayYMin, fx(-100.0));
        // Only the entries for index 1 are filled here and below (offset 4, second item word). The
        // ignition must pick 0x06071111, 0x06072222 and item 6, so an index error shows up as a
        // wrong value.
        put32(kPlayerPatternData + 4, 0x06071111);
        put32(ps::kPlayerScripts + 4, 0x06072222);
        put_words(kPlayerItems, {5, 6});
        put32(kRandomSeed, 0x2468);
    }
    // Clears the call log first, so order() and calls_to() describe the latest frame alone.
    void frame() {
        g_calls.clear();
        call_on(f_060182FA, kBomb);
    }
    u32 link = 0;
};

TEST_F(PlainBomb, set_up_then_flight_until_the_timer_ignites_it) {
    put8(kBomb, 1);
    put16(kBomb + sl::kWord112, 1);
    put8(kBomb + sl::kOwner, 0x02);
    put32(kBomb + sl::kY, fx(50.0));
    put32(kBomb + sl::kZ, fx(20.0));
    frame();
    EXPECT_EQ(get8(kBomb), 5u);
    EXPECT_EQ(get8(kBomb + 2), 1u);
    // The set-up keeps the owner's low bits and adds 0x54: 0x02 becomes 0x56. The end of the bomb
    // reads those low bits again.
    EXPECT_EQ(get8(kBomb + sl::kOwner), 0x56u);
    EXPECT_EQ(get16(kBomb + 98), 384u);
    EXPECT_EQ(get16(kBomb + sl::kWord122), 20u);
    EXPECT_EQ(get16(kBomb + sl::kWord126), 15u);
    EXPECT_EQ(get16(kBomb + 32), 10u);
    EXPECT_EQ(get8(kBomb + sl::kHitMask), 0x3Eu);
    EXPECT_EQ(get8(kBomb + sl::kDamage), 3u);
    EXPECT_EQ(order(), (std::vector<u32>{cal::kAnimStart, cal::kVelocityFromDirection}));
    EXPECT_EQ(g_calls[0].r5(), ps::kBombScript);
    EXPECT_EQ(g_calls[1].r5(), 0u);
    u32 ignited = 0;
    // The timer starts at 20, so frame 20 stores 0 and flies on, and frame 21 stores 0xFFFF and
    // ignites. The bound of 25 only keeps a bomb that never ignites from looping for ever.
    for (u32 f = 1; f <= 25 && ignited == 0; f++) {
        frame();
        EXPECT_EQ(order().back(), 0x0600E0C0u) << f;
        EXPECT_EQ(g_calls.back().r5(), fx(20.0) + 0x000A0000) << f;
        EXPECT_EQ(calls_to(pc::kHitEntry)[0].r5(), 0x000A0000u);
        if (!calls_to(0x06018038).empty()) ignited = f;
    }
    EXPECT_EQ(ignited, 21u);
    // Flight adds 0x4000 to the velocity per frame, and the igniting frame still counts, hence 21
    // steps and not 20.
    EXPECT_EQ(get32(kBomb + sl::kVelocityY), 21u * 0x4000);
    EXPECT_EQ(get8(kBomb + 2), 3u);
    EXPECT_EQ(get32(kBomb + sl::kPatternData), 0x06071111u);
    EXPECT_EQ(calls_to(cal::kAnimStart)[0].r5(), 0x06072222u);
    EXPECT_EQ(calls_to(cal::kGraphicsLoad)[0].r5(), 2u);
    EXPECT_EQ(calls_to(cal::kGraphicsLoad)[0].r6(), 6u);
    EXPECT_EQ(calls_to(cal::kSound)[0].r4(), 0x8019u);
    EXPECT_EQ(get8(kBomb + sl::kDamage), 10u);
    EXPECT_EQ(get8(kBomb + sl::kHitMask), 0x3Fu);
    EXPECT_EQ(get16(kBomb + sl::kWord124), 0u);
    // The igniting frame does the work of two phases: it steps and moves the bomb as in flight,
    // then plays the sound, starts the new script and goes straight on into the explosion, which
    // steps the animation a second time.
    const std::vector<u32> want{cal::kAnimStep,       cal::kMovePlanar,   cal::kSound, cal::kAnimStart,
                                cal::kAnimStep,       cal::kGraphicsLoad, 0x06018038,  pc::kHitEntry,
                                cal::kDoubleMultiply, cal::kDoubleToInt,  0x0600E0C0};
    EXPECT_EQ(order(), want);
}

TEST_F(PlainBomb, early_ignitions) {
    struct Case {
        const char* name;
        u32 struck, link, y;
        u32 phase;
    };
    // The timer is put back to 20 for each case, so only the height or the hit can ignite the
    // bomb. A hit leads to phase 2 when a link kind is present, otherwise to phase 3.
    const Case cases[] = {
        {"low in the play area", 0, 0, u32(fx(-40.0)), 3},
        {"struck with a link", 0x21, 0x21, u32(fx(50.0)), 2},
        {"struck without a link", 0x21, 0, u32(fx(50.0)), 3},
    };
    for (const Case& c : cases) {
        put8(kBomb + 2, 1);
        put16(kBomb + sl::kWord122, 20);
        put8(kBomb + sl::kStruck, c.struck);
        put8(kBomb + sl::kLinkKind, c.link);
        put32(kBomb + sl::kY, c.y);
        frame();
        EXPECT_EQ(calls_to(0x06018038).size(), 1u) << c.name;
        EXPECT_EQ(get8(kBomb + 2), c.phase) << c.name;
    }
}

// The flight timer is a signed word: the frame that lowers it is judged by the
// word it stores, so 0x8000 becomes 0x7FFF and flies on.
TEST_F(PlainBomb, the_flight_timer_ignites_by_the_word_it_stores) {
    struct Case {
        u32 timer, stored;
        bool ignites;
    };
    const Case cases[] = {{1, 0, false}, {0, 0xFFFF, true}, {0x8000, 0x7FFF, false}, {0x8001, 0x8000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.timer);
        put8(kBomb + 2, 1);
        put16(kBomb + sl::kWord122, c.timer);
        put8(kBomb + sl::kStruck, 0);
        put8(kBomb + sl::kLinkKind, 0);
        // Ignition raises the mask to 0x3F, so it must be put back or the next case that flies on
        // would fail its 0x3E check.
        put8(kBomb + sl::kHitMask, 0x3E);
        put32(kBomb + sl::kY, fx(50.0));
        frame();
        EXPECT_EQ(get16(kBomb + sl::kWord122), c.stored);
        EXPECT_EQ(calls_to(0x06018038).size(), c.ignites ? 1u : 0u);
        EXPECT_EQ(calls_to(cal::kSound).size(), c.ignites ? 1u : 0u);
        EXPECT_EQ(get8(kBomb + 2), c.ignites ? 3u : 1u);
        EXPECT_EQ(get8(kBomb + sl::kHitMask), c.ignites ? 0x3Fu : 0x3Eu);
    }
}

TEST_F(PlainBomb, the_explosion_counts_down_re_aims_and_draws_rays) {
    put8(kBomb + 2, 3);
    put16(kBomb + 98, 384);
    put16(kBomb + sl::kWord126, 2);
    // One size is taken per frame: 400, 400, 200, 200, then the 0 that ends the bomb in the fifth
    // frame. The ray countdown and the width list below are timed to fit those five frames.
    put_words(kSizes, {400, 400, 200, 200, 0});
    put_words(ps::kWidthLists + 32, {7, 9, 0});
    put_words(kBomb + 90, {0x0100});
    // Countdown 2 to 1: no ray.
    frame();
    EXPECT_EQ(get16(kBomb + sl::kWord126), 1u);
    EXPECT_TRUE(calls_to(0x06010990).empty());
    EXPECT_EQ(get16(kBomb + 98), 400u);
    EXPECT_EQ(get16(kBomb + 94), 0u);
    // Countdown 1 to 0: the re-aim with one number.
    put32(kRandomSeed, 0x1234);
    // One random number supplies all the fields. Here r is 0x9077: r & 3 picks list 3 at +48, the
    // low ten bits give 0x77 - 512 = 0xFE77, bits 11 and up give 18 - 512 = 0xFE12, word 90
    // becomes 0 and word 92 becomes 0xF000.
    const u32 r = 0x1234 * 5 + 0x3573;
    frame();
    EXPECT_EQ(calls_to(cal::kRandom).size(), 1u);
    EXPECT_EQ(get32(kBomb + ps::slot::kLockEntry), ps::kWidthLists + (r & 3) * 16);
    EXPECT_EQ(get16(kBomb + 114), ((r & 0x3FF) - 512) & 0xFFFF);
    EXPECT_EQ(get16(kBomb + 116), (((r >> 11) & 0x3FF) - 512) & 0xFFFF);
    EXPECT_EQ(get16(kBomb + 90), (r >> 16) & 0xFF00);
    EXPECT_EQ(get16(kBomb + 92), (((r >> 8) & 0x1F00) - 0x1000) & 0xFFFF);
    // Ray frames walk the list; its end rolls a new countdown.
    put32(kBomb + ps::slot::kLockEntry, ps::kWidthLists + 32);
    put_words(kBomb + 90, {0x0100, 0x0010, 0x0000});
    put_words(kBomb + 114, {0x0020, 0x0003});
    frame();
    const auto rays = calls_to(0x06010990);
    ASSERT_EQ(rays.size(), 1u);
    EXPECT_EQ(rays[0].r4(), kBomb + 16);
    EXPECT_EQ(rays[0].r5(), kBomb + 52);
    EXPECT_EQ(rays[0].r6(), ps::kRaySegments);
    // The list's width goes to four words 6 bytes apart, one per entry of the table passed to the
    // ray call.
    for (u32 a : {0x06070C8Eu, 0x06070C94u, 0x06070C9Au, 0x06070CA0u})
        EXPECT_EQ(get16(a), 7u);
    // The words at 114 and 116 are per-frame steps for those at 90 and 92: 0x0100 + 0x0020 and
    // 0x0010 + 0x0003.
    EXPECT_EQ(get16(kBomb + 90), 0x0120u);
    EXPECT_EQ(get16(kBomb + 92), 0x0013u);
    EXPECT_EQ(get16(kBomb + 96), 384u);
    EXPECT_EQ(get16(kBomb + 98), 200u); // the size step after the ray
    EXPECT_EQ(order().back(), 0x0600ECAAu);
    frame();
    EXPECT_EQ(get16(0x06070C8E), 9u);
    // The list's 0: a countdown of 0-3, and the size table's 0 ends the bomb.
    put16(pl::kShipWord, 0xC0FF);
    put8(kBomb + sl::kOwner, 0x56);
    frame();
    EXPECT_LE(get16(kBomb + sl::kWord126), 3u);
    EXPECT_EQ(get8(kBomb), 0u);
    EXPECT_EQ(get16(pl::kShipWord), 0x40FFu);
    EXPECT_EQ(calls_to(pc::kHitEntry).back().r5(), 0u);
    EXPECT_TRUE(calls_to(0x0600ECAA).empty());
    EXPECT_TRUE(calls_to(cal::kGraphicsCopy).empty());
}

TEST_F(PlainBomb, the_end_gives_the_owners_bomb_bits_back) {
    struct Case {
        u32 owner, after;
    };
    // The owner's low two bits choose what is cleared from 0xC0FF: 1 clears 0x4000, 2 clears
    // 0x8000, and both 0 and 3 clear the pair.
    for (const Case& c : {Case{0x54, 0x00FF}, Case{0x55, 0x80FF}, Case{0x56, 0x40FF}, Case{0x57, 0x00FF}}) {
        put8(kBomb, 5);
        put8(kBomb + 2, 4); // only the size step
        put16(kBomb + sl::kWord124, 0);
        put_words(kSizes, {0});
        put8(kBomb + sl::kOwner, c.owner);
        put16(pl::kShipWord, 0xC0FF);
        frame();
        EXPECT_EQ(order(), std::vector<u32>{pc::kHitEntry}) << c.owner;
        EXPECT_EQ(get16(pl::kShipWord), c.after) << c.owner;
        EXPECT_EQ(get8(kBomb), 0u);
    }
}

TEST_F(PlainBomb, on_a_struck_enemy_until_it_is_gone) {
    put8(kBomb + 2, 2);
    put16(kBomb + sl::kWord126, 0);
    put16(kBomb + 98, 100);
    put32(kBomb + ps::slot::kLockEntry, ps::kWidthLists);
    put_words(ps::kWidthLists, {0});
    // Two sizes other than 0 keep the bomb from ending during the two frames run here.
    put_words(kSizes, {300, 300});
    link = 0;
    frame();
    EXPECT_EQ(get8(kBomb + 2), 2u);
    // A link result of 0xFFFFFFFF means the enemy is gone; 0 in the frame before kept the bomb in
    // phase 2.
    link = 0xFFFFFFFF;
    frame();
    EXPECT_EQ(get8(kBomb + 2), 3u);
    EXPECT_EQ(order().front(), cal::kFollowLink);
    EXPECT_EQ(calls_to(cal::kAnimStep).size(), 1u); // the explosion ran in the same frame
}

} // namespace
} // namespace stv_test
