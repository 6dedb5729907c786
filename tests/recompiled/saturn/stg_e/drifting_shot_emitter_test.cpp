// The drifting shot emitter: 150 frames standing, the drift with NBG2 and
// its spray every 8th count, the flash at x 304.0 and the fade back 11
// frames later with the slot freed.
#include "recompiled/saturn/stg_e/scene_objects.h"
#include "tests/recompiled/saturn/stg_e/random_numbers_fixture.h"

namespace stg_e_test {
namespace {

// Takes the emitter f_060E5814 through its phases: set-up and standing, the drift, then a hidden
// wait that ends with the slot freed. The halfword at +122 serves them in turn, counting down
// while it stands and up during the drift and the hidden wait, so it has to be zero at each
// change. During the drift the emitter moves by the NBG2 longs and sprays shots into the slot that
// the group call returns. Reaching x 304.0 replaces the spray with the flash.
constexpr u32 kSlot = 0x0607DEF8 + 230 * 192;
constexpr u32 kShot = 0x0607DEF8 + 240 * 192;
constexpr u32 kSeed = 0x0607AD6C;
constexpr u32 kGroup = 0x06032562;
constexpr u32 kFade = 0x06060CB8;
constexpr u32 kDraw = 0x0600DF42;
constexpr u32 kNbg2X = 0x060EFB08;
constexpr u32 kNbg2Y = 0x060EFB0C;

class EmitterTest : public StgETest {
  protected:
    void SetUp() override {
        StgETest::SetUp();
        record<kGroup>(kShot);
        record<kFade>();
        record<kDraw>();
        stand_in(kRandom, Randoms::fn);
        // The queue of random numbers is static and would otherwise carry over from an earlier
        // test.
        Randoms::next().clear();
        // These longs are whole numbers that the drift applies to 16.16 positions: 2 moves x from
        // 0x00100000 to 0x00120000, and -1 moves y from 0x00800000 to 0x007F0000.
        put32(kNbg2X, 2);
        put32(kNbg2Y, 0xFFFFFFFF);
    }
    void spawn(u8 phase, u16 counter = 0, u32 x = 0x00100000) {
        for (u32 i = 0; i < 192; i += 4)
            put32(kSlot + i, 0x5A5A5A5A);
        put_bytes(kSlot, {1, 0, phase, 0});
        put32(kSlot + 52, x);
        put32(kSlot + 56, 0x00800000);
        put32(kSlot + 60, 0x01230000);
        put16(kSlot + 122, counter);
    }
    void step() {
        log().clear();
        run(p_stg_e::f_060E5814, kSlot);
    }
    // Exactly one draw of this slot's block counts as drawn, so a double draw fails as well.
    bool drawn() const { return calls_to(kDraw).size() == 1 && calls_to(kDraw)[0].r4 == kSlot + 16; }
};

TEST_F(EmitterTest, stands_drawn_for_150_frames_then_drifts) {
    spawn(0);
    step();
    EXPECT_EQ(get16(kSlot + 22), 0x00A0u);
    EXPECT_EQ(get32(kSlot + 108), 0x060EF914u);
    EXPECT_EQ(get16(kSlot + 20), 1u);
    EXPECT_EQ(get16(kSlot + 24), 0x0300u);
    EXPECT_EQ(get16(kSlot + 98), 0x0100u);
    // The set-up frame is the first of the 150, so 149 remain. Frame 150 reaches zero and changes
    // phase, and frame 151 makes the first move.
    EXPECT_EQ(get16(kSlot + 122), 149u);
    EXPECT_EQ(get8(kSlot + 2), 1u);
    EXPECT_TRUE(drawn());
    for (int frame = 2; frame <= 150; frame++) {
        step();
        ASSERT_TRUE(drawn()) << frame;
        ASSERT_EQ(get8(kSlot + 2), frame == 150 ? 2u : 1u) << frame;
    }
    EXPECT_EQ(get16(kSlot + 122), 0u);
    EXPECT_EQ(get32(kSlot + 52), 0x00100000u);
    step();
    EXPECT_EQ(get32(kSlot + 52), 0x00120000u);
    EXPECT_EQ(get32(kSlot + 56), 0x007F0000u);
    EXPECT_EQ(get16(kSlot + 122), 1u);
}

TEST_F(EmitterTest, drift_sprays_a_group_on_every_eighth_count) {
    // The count after adding one must be a multiple of eight: 7 gives 8 and sprays, 0xFFFF wraps
    // to 0 and sprays, 0x8000 gives 0x8001 and does not.
    struct Case {
        u16 counter;
        bool spray;
    } const cases[] = {{0, false},     {6, false},     {7, true},      {15, true},
                       {0x7FFF, true}, {0xFFFF, true}, {0x8000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        spawn(2, c.counter);
        Randoms::next() = {0xFFFFFFFF, 0, 0x12345678};
        step();
        EXPECT_EQ(get16(kSlot + 122), u16(c.counter + 1));
        EXPECT_TRUE(drawn());
        if (!c.spray) {
            EXPECT_EQ(addresses(), (std::vector<u32>{kDraw}));
            continue;
        }
        EXPECT_EQ(addresses(), (std::vector<u32>{kGroup, kRandom, kRandom, kRandom, kDraw}));
        EXPECT_EQ(calls_to(kGroup)[0], (Call{kGroup, kSlot, 0x060EC638, 0, 0xD0, 48}));
        // The largest random number yields 0x007FFFFF before the offset. The sum wraps at 32 bits
        // to 0x005FFFFF, just under 96.0, so the offset acts as -32.0.
        EXPECT_EQ(get32(kShot + 76), 0x007FFFFFu + 0xFFE00000);
        EXPECT_EQ(get32(kShot + 80), 0xFFC00000u);
        // This long is the emitter's own depth, copied from +60.
        EXPECT_EQ(get32(kShot + 84), 0x01230000u);
        // Both halfwords come from the third random number, which is why three are drawn and not
        // four.
        EXPECT_EQ(get16(kShot + 112), 0x0178u);
        EXPECT_EQ(get16(kShot + 114), 0x0178u);
    }
}

TEST_F(EmitterTest, a_group_that_found_no_slot_draws_no_random_number) {
    // Zero from the group call means there is no slot to write to, so the random sequence must not
    // advance either.
    returns(kGroup, 0);
    spawn(2, 7);
    step();
    EXPECT_EQ(addresses(), (std::vector<u32>{kGroup, kDraw}));
}

TEST_F(EmitterTest, reaching_304_starts_the_flash_and_draws_once_more) {
    // The limit includes 304.0 itself and the compare is signed: 0xFFF00000 is -16.0, though as an
    // unsigned number it would be past the limit.
    struct Case {
        const char* name;
        u32 x_after;
        bool exits;
    } const cases[] = {
        {"exactly 304.0", 0x01300000, true},
        {"beyond", 0x01400000, true},
        {"just short", 0x012FFFFF, false},
        {"negative", 0xFFF00000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spawn(2, 7, c.x_after - 0x00020000); // a count that would spray
        step();
        EXPECT_EQ(get32(kSlot + 52), c.x_after);
        EXPECT_TRUE(drawn());
        if (!c.exits) {
            EXPECT_EQ(get8(kSlot + 2), 2u);
            continue;
        }
        // The count of 7 would have sprayed, but the exit comes first and leaves just the fade and
        // the last draw.
        EXPECT_EQ(addresses(), (std::vector<u32>{kFade, kDraw}));
        EXPECT_EQ(calls_to(kFade)[0], (Call{kFade, 0, 1, 8, 0x060757F8, 0x060EFA18}));
        EXPECT_EQ(get16(kSlot + 122), 0u);
        EXPECT_EQ(get8(kSlot + 2), 3u);
    }
}

TEST_F(EmitterTest, hidden_for_ten_frames_then_fades_back_and_frees_its_slot) {
    spawn(3, 0);
    for (int frame = 1; frame <= 11; frame++) {
        SCOPED_TRACE(frame);
        step();
        EXPECT_FALSE(drawn());
        // The count goes up from the 0 left by the flash. Ten frames pass without a call, and the
        // eleventh fades and frees the slot.
        EXPECT_EQ(get16(kSlot + 122), u32(frame));
        if (frame < 11) {
            EXPECT_TRUE(log().empty());
            EXPECT_EQ(get8(kSlot), 1u);
        }
    }
    // The last two arguments are those of the flash's fade, swapped, and the third is 32 where the
    // flash used 8.
    EXPECT_EQ(log(), (std::vector<Call>{{kFade, 0, 1, 32, 0x060EFA18, 0x060757F8}}));
    EXPECT_EQ(get8(kSlot), 0u);
}

TEST_F(EmitterTest, phases_above_three_do_nothing) {
    for (u8 phase : {u8(4), u8(0xFF)}) {
        spawn(phase, 5);
        step();
        EXPECT_TRUE(log().empty());
        EXPECT_EQ(get16(kSlot + 122), 5u);
        EXPECT_EQ(get32(kSlot + 52), 0x00100000u);
        EXPECT_EQ(get8(kSlot), 1u);
    }
}

} // namespace
} // namespace stg_e_test
