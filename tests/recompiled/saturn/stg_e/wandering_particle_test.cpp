// The wandering particle: its set-up from the parent, the random draws in
// their order, the two variants' flight arguments, and the end the frame
// after the flight reports it is over.
#include "tests/recompiled/saturn/stg_e/stg_e_fixture.h"

namespace stg_e_test {
namespace {

constexpr u32 kObj = 0x0607DEF8 + 7 * 192;
constexpr u32 kParent = 0x0607DEF8 + 2 * 192;
constexpr u32 kRandom = 0x0605B91E;
constexpr u32 kFlight = 0x060484F2;

// The random stand-in hands out the queued values in turn.
std::vector<u32> g_draws;
// Goes on counting after the queue is used up, when the draws return 0, so an extra draw shows in
// the count instead of going unnoticed.
u32 g_drawn;
void drawing(SH2Context& c) {
    log().push_back({kRandom, 0, 0, 0, 0, 0});
    c.r[0] = g_drawn < g_draws.size() ? g_draws[g_drawn] : 0;
    g_drawn++;
    rts(c);
}

class WanderingParticleTest : public StgETest {
  protected:
    void SetUp() override {
        StgETest::SetUp();
        stand_in(kRandom, drawing);
        record<kFlight>();
        g_draws.clear();
        g_drawn = 0;
        // Fills the whole slot with values made from their offsets, so a field the set-up forgets
        // to write keeps a recognisable number. The fields a test relies on must be written after
        // this loop.
        for (u32 i = 0; i < 192; i += 4)
            put32(kObj + i, 0x2E2E0000 + i);
        put_bytes(kObj, {0x51, 0, 0, 0});
        // The link to the parent, from which the set-up copies the long at offset 60.
        put32(kObj + 8, kParent);
        put32(kParent + 60, 0x00123456);
        put16(kObj + 112, 0);
    }
    void step() { run(p_stg_e::f_060E372E, kObj); }
};

// The first draw gives the word at offset 20, the second the speed and the third the distance.
// 0x41 & 63 is 1, so the speed is 368 + 1; 19 x 5 + 7 leaves 7 after division by 19, so the
// distance is 7 + 1 = 8.
TEST_F(WanderingParticleTest, first_frame_sets_up_from_the_parent_then_flies) {
    g_draws = {0xFFFFFFFD, 0x00000041, 19 * 5 + 7};
    step();
    EXPECT_EQ(g_drawn, 3u);
    EXPECT_EQ(get16(kObj + 22), 0x0080u);
    EXPECT_EQ(get32(kObj + 108), 0x060EDC8Cu);
    EXPECT_EQ(get8(kObj + 16), 1u);
    EXPECT_EQ(get16(kObj + 24), 0x0600u);
    EXPECT_EQ(get16(kObj + 20), 6u); // (0xFD & 7) + 1
    EXPECT_EQ(get16(kObj + 98), 0x0100u);
    EXPECT_EQ(get32(kObj + 60), 0x00123456u);
    EXPECT_EQ(get8(kObj + 2), 1u);
    EXPECT_EQ(get8(kObj), 0x51u);
    EXPECT_EQ(addresses(), (std::vector<u32>{kRandom, kRandom, kRandom, kFlight}));
    const Call f = calls_to(kFlight)[0];
    EXPECT_EQ(f.r4, kObj + 16);
    EXPECT_EQ(f.r5, 368u + 1);
    EXPECT_EQ(f.r6, 9u);
    EXPECT_EQ(f.r7, 8u);
}

// Variant 0 flies at 368 plus the draw's low six bits over a distance of 1 plus the remainder by
// 19; variant 1 uses bases of 624 and 21. A draw of 0xFFFFFFFF leaves 5 as an unsigned remainder,
// giving 6, where a signed one would give 0.
TEST_F(WanderingParticleTest, variant_chooses_the_flight_or_none) {
    struct Case {
        u16 variant;
        u32 speed_draw, distance_draw;
        bool flies;
        u32 speed, distance;
    } const cases[] = {
        {0, 0, 0, true, 368, 1},
        {0, 0xFFFFFFFF, 0xFFFFFFFF, true, 431, 0xFFFFFFFFu % 19 + 1}, // unsigned remainder
        {1, 0, 18, true, 624, 39},
        {1, 63, 19, true, 687, 21},
        {2, 5, 5, false, 0, 0},
        {0xFFFF, 5, 5, false, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.variant);
        log().clear();
        g_draws = {k.speed_draw, k.distance_draw};
        g_drawn = 0;
        put_bytes(kObj, {0x51, 0, 1});
        put16(kObj + 112, k.variant);
        step();
        // Both numbers are drawn even for variants that don't fly, so the variant doesn't change
        // how far the random sequence advances.
        EXPECT_EQ(g_drawn, 2u);
        EXPECT_EQ(get8(kObj + 2), 1u);
        const auto flights = calls_to(kFlight);
        ASSERT_EQ(flights.size(), k.flies ? 1u : 0u);
        if (k.flies) {
            EXPECT_EQ(flights[0].r5, k.speed);
            EXPECT_EQ(flights[0].r7, k.distance);
        }
    }
}

TEST_F(WanderingParticleTest, flight_end_frees_the_slot_on_the_next_frame) {
    struct Case {
        // Only a result of exactly 2 ends the flight; 3 does not. That case must stay last,
        // because the step after the loop needs the object left in state 2.
        u32 result;
        u8 state_after;
    } const cases[] = {{0, 1}, {1, 1}, {3, 1}, {2, 2}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.result);
        put_bytes(kObj, {0x51, 0, 1});
        returns(kFlight, k.result);
        step();
        EXPECT_EQ(get8(kObj + 2), u32(k.state_after));
        EXPECT_EQ(get8(kObj), 0x51u);
    }
    // The freeing frame draws no numbers and makes no flight call, and it leaves the state byte at
    // 2.
    log().clear();
    g_drawn = 0;
    step();
    EXPECT_EQ(get8(kObj), 0u);
    EXPECT_EQ(get8(kObj + 2), 2u);
    EXPECT_TRUE(log().empty());
}

} // namespace
} // namespace stg_e_test
