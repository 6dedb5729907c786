// The item carrier: its start from one random number, the approach and the
// drop, the drop-off timer, the bank pattern and its departure.
#include "tests/recompiled/arcade/stv/player_ships/ships_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

constexpr u32 kCarrier = slot_at(124);
constexpr u32 kRelease = 0x06015792, kCompanion = 0x060157C8, kShadow = 0x06015800, kDistance = 0x060044DE;
constexpr u32 kPerspective = 0x0600E352;

// Drives the handler one frame at a time on slot 124. Division, clamping, the pull toward zero and
// the byte copy give real results because the handler works on with them.
class ItemCarrier : public ShipsTest {
  protected:
    void SetUp() override {
        ShipsTest::SetUp();
        fake_doubles();
        fake<kRelease>();
        fake<kCompanion>();
        fake<kShadow>();
        fake<kPerspective>();
        fake<kDistance>();
        // Takes its count in r0, destination in r1 and source in r2, unlike the callees that take
        // their arguments from r4 on.
        fake<cal::kByteCopy>([](SH2Context& c) {
            for (u32 i = 0; i < c.r[0]; i++)
                put8(c.r[1] + i, get8(c.r[2] + i));
        });
        // f_06027AD6: toward zero by r5.
        fake<cal::kTowardZero>([](SH2Context& c) {
            const i32 v = i32(c.r[4]), d = i32(c.r[5]);
            c.r[0] = u32((v > d) ? v - d : (v < -d) ? v + d : 0);
        });
        // Works on signed 16-bit values; if the limits are crossed, the upper one wins.
        fake<cal::kClamp>([](SH2Context& c) {
            const i32 v = i16(c.r[4]), lo = i16(c.r[5]), hi = i16(c.r[6]);
            const i32 m = v > lo ? v : lo;
            c.r[0] = u32(m >= hi ? hi : m);
        });
        // Quotient of two 16.16 numbers, truncated toward zero. The dividend is widened to 64 bits
        // first so that the shift keeps its top bits; r5 must not be 0.
        fake<cal::kFixedDivide>([](SH2Context& c) { c.r[0] = u32((i64(i32(c.r[4])) << 16) / i32(c.r[5])); });
        fake<cal::kGraphicsLoad>();
        fake<cal::kVelocityAndSteps>();
        fake<cal::kDecayAll>();
        fake<cal::kTowardPoint>();
        fake<cal::kSteer>();
        fake<cal::kAnimStart>(anim_start_behaviour);
        fake<cal::kAnimStep>();
        fake<cal::kDecayX>();
        fake<cal::kDecayZ>();
        fake<cal::kOffScreen>();
        fake<cal::kMove>();
        fake<cal::kBankStep>();
        fake<cal::kGraphicsCopy>();
        put8(kCarrier, 1);
    }
    void frame() { call_on(f_06016274, kCarrier); }
    void phase(u32 p) { put8(kCarrier + object::kPhase, p); }
};

TEST_F(ItemCarrier, set_up_places_it_from_one_random_number_and_draws_nothing) {
    struct Case {
        u32 bits, x, target_x, y;
    };
    // The number is used in parts. Its upper half n gives the start at 128 + n and the aim at n,
    // the low six bits are added to 48 for y, and an odd number mirrors both x values. So
    // 0x00050001 gives -133, -5 and 49, and 0x003F003E gives 191, 63 and 110.
    const Case cases[] = {
        {0x00050001, u32(-fx(133.0)), u32(-fx(5.0)), fx(49.0)},
        {0x00000000, fx(128.0), 0, fx(48.0)},
        {0x003F003E, fx(191.0), fx(63.0), fx(110.0)},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        phase(0);
        fake_result<cal::kRandom>(c.bits);
        // Differs from the expected targets, one of which is 0, so a missing call cannot pass.
        u32 target_x = 0xFFFF;
        // Reads the target through r5 during the call, because the memory it points to may be
        // reused once the handler goes on. A further argument lies on the stack, at r15.
        fake<cal::kVelocityAndSteps>([&target_x](SH2Context& s) {
            target_x = get32(s.r[5]);
            EXPECT_EQ(get32(s.r[5] + 4), fx(16.0));
            EXPECT_EQ(get32(s.r[5] + 8), fx(96.0));
            EXPECT_EQ(get32(s.r[15]), kCarrier + 0x4C);
        });
        frame();
        EXPECT_EQ(get8(kCarrier), 9u);
        EXPECT_EQ(get8(kCarrier + object::kPhase), 1u);
        EXPECT_EQ(get32(kCarrier + sl::kX), c.x) << std::hex << c.bits;
        EXPECT_EQ(get32(kCarrier + sl::kY), c.y);
        EXPECT_EQ(get32(kCarrier + sl::kZ), fx(256.0));
        EXPECT_EQ(target_x, c.target_x);
        EXPECT_EQ(get8(kCarrier + 0x10), 18u);
        EXPECT_EQ(calls_to(cal::kGraphicsLoad)[0].r5(), 62u);
        EXPECT_EQ(calls_to(cal::kGraphicsLoad)[0].r6(), 3u);
        EXPECT_EQ(calls_to(cal::kVelocityAndSteps)[0].r6(), fx(6.0));
        EXPECT_TRUE(calls_to(kPerspective).empty());
        EXPECT_TRUE(calls_to(kShadow).empty());
        EXPECT_TRUE(calls_to(cal::kMove).empty());
        EXPECT_EQ(calls_to(kCompanion).size(), 1u);
    }
}

TEST_F(ItemCarrier, approach_steers_at_three_units_and_drops_at_two) {
    phase(2);
    put32(kCarrier + sl::kX, fx(4.0));
    put32(kCarrier + sl::kY, fx(-70.0));
    put32(kCarrier + sl::kZ, fx(10.0));
    fake_result<kDistance>(3);
    frame();
    // 3.0 over 10.0 truncates to 0x4CCC, and with the base of 0x8000 the expected r6 is 0xCCCC.
    EXPECT_EQ(calls_to(cal::kTowardPoint)[0].r6(), 0x8000u + u32((i64(3) << 32) / 0xA0000));
    EXPECT_EQ(calls_to(cal::kSteer)[0].r7(), 0x10000u);
    EXPECT_EQ(get8(kCarrier + object::kPhase), 2u);
    EXPECT_EQ(calls_to(cal::kMove).size(), 1u);

    // Two units: a container in the first free enemy slot, 2.0 nearer; no move.
    g_calls.clear();
    // Takes the first enemy slot, so the container must go to 209.
    put8(slot_at(208), 5);
    fake_result<kDistance>(2);
    frame();
    const u32 box = slot_at(209);
    EXPECT_EQ(get32(box + 4), ps::kContainerHandler);
    EXPECT_EQ(get32(box + sl::kX), fx(4.0));
    EXPECT_EQ(get32(box + sl::kY), fx(-70.0));
    EXPECT_EQ(get32(box + sl::kZ), fx(8.0));
    EXPECT_EQ(get8(kCarrier + object::kPhase), 3u);
    EXPECT_EQ(get16(kCarrier + sl::kWord126), 50u);
    EXPECT_EQ(get32(kCarrier + sl::kStepX), 0x1000u);
    EXPECT_EQ(get32(kCarrier + sl::kStepZ), 0x1000u);
    EXPECT_TRUE(calls_to(cal::kMove).empty());
    EXPECT_EQ(calls_to(kPerspective).size(), 1u);
    // The script runs from the handler's own stack frame, a copy of the table.
    const u32 script = get32(kCarrier + 0x68);
    EXPECT_LT(script, kStack);
    EXPECT_EQ(calls_to(cal::kByteCopy)[0].r[2], 0x06063A70u);
    // The stored pointer leads into a stack frame that ends with the call, so it holds for that
    // frame alone. The call orders in the tests below accordingly begin with the copy.
    EXPECT_EQ(calls_to(cal::kByteCopy)[0].r[1], script);
}

TEST_F(ItemCarrier, drop_off_lasts_until_the_52nd_frame_then_departs_and_leaves_off_screen) {
    phase(3);
    put16(kCarrier + sl::kWord126, 50);
    u32 frames = 0;
    while (get8(kCarrier + object::kPhase) == 3) {
        frame();
        frames++;
    }
    // Two more than the timer set at the drop. The last frame counts in full, since the y velocity
    // changes by -0x800 in all 52.
    EXPECT_EQ(frames, 52u);
    EXPECT_EQ(get32(kCarrier + sl::kVelocityY), u32(-0x800 * 52));
    g_calls.clear();
    fake_result<cal::kOffScreen>(u32(-1));
    frame();
    // The off-screen check comes before the movement, so a departing carrier is released and freed
    // without being moved or drawn in that frame.
    EXPECT_EQ(order(), (std::vector<u32>{cal::kByteCopy, cal::kOffScreen, kRelease}));
    EXPECT_EQ(get8(kCarrier), 0u);
}

TEST_F(ItemCarrier, a_phase_past_the_departure_only_moves_animates_and_draws) {
    phase(7);
    frame();
    EXPECT_EQ(order(), (std::vector<u32>{cal::kByteCopy, cal::kMove, cal::kAnimStep, cal::kGraphicsCopy,
                                         kPerspective, kShadow}));
    EXPECT_EQ(get8(kCarrier + object::kPhase), 7u);
}

TEST_F(ItemCarrier, bank_gives_the_pattern_through_the_bank_table) {
    struct Case {
        u16 bank;
        u32 index, entry;
        u8 table_byte;
        u32 pattern;
    };
    // The index is the bank shifted right by 8 with its sign, so -0x800 gives -8, and the low six
    // bits of that pick table byte 56. The byte is signed and 1 is added to it: 4 gives pattern 5,
    // and 0xFF gives 0.
    const Case cases[] = {
        {u16(-0x800), u32(-8) & 0xFFFF, 56, 4, 5},
        {0x07FF, 7, 7, 9, 10},
        {0x00FF, 0, 0, 0xFF, 0},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        phase(1);
        put32(kCarrier + sl::kY, fx(100.0));
        put32(kCarrier + sl::kVelocityX, fx(1.5));
        put16(kCarrier + sl::kBank, c.bank);
        put8(0x06063A30 + c.entry, c.table_byte);
        frame();
        EXPECT_EQ(get16(kCarrier + sl::kBankIndex), c.index);
        EXPECT_EQ(get16(kCarrier + sl::kPattern), c.pattern);
        // The bank step gets twice the x velocity of 1.5.
        EXPECT_EQ(calls_to(cal::kBankStep)[0].r5(), fx(3.0));
        EXPECT_EQ(order().back(), kShadow);
    }
}

} // namespace
} // namespace stv_test
