// The ship's bank step (lean counter, bank word, roll reports) and the
// pattern picked by the bank index.
#include "tests/recompiled/saturn/mnk/player_weapons/weapons_fixture.h"

namespace {
using namespace weapons_test;

// Two routines are tested on the ship's slot. The bank step takes a speed and changes the lean
// counter and the bank word, or leaves both alone and reports a reversal in r0; the pattern
// routine turns the bank index into a table value. The cases write the slot's signed words through
// ship() and read them back with their sign, since both directions of lean share the same fields.
class ShipBank : public WeaponsTest {
  protected:
    void SetUp() override {
        WeaponsTest::SetUp();
        arithmetic();
    }
    void ship(i16 lean, i16 bank, u16 flags = 0) {
        put16(kShip + ship_slot::kCounter, u16(lean));
        put16(kShip + ship_slot::kBank, u16(bank));
        put16(kShip + ship_slot::kWeaponFlags, flags);
    }
    i32 lean() const { return i16(get16(kShip + ship_slot::kCounter)); }
    i32 bank() const { return i16(get16(kShip + ship_slot::kBank)); }
};

TEST_F(ShipBank, banks_settles_and_reports_reversals) {
    struct Case {
        const char* name;
        u32 speed;
        i16 lean, bank;
        u16 flags;
        u32 result;
        i32 lean_after, bank_after;
    };
    // At 1.0 or more the lean moves by 1 and the bank by 0x80, up to 0x800. Below that the lean
    // falls by 4 and the bank by 0x40 toward 0, stopping there when less than a step is left: 3
    // goes to 0, 5 to 1. A lean of 35 or more against the new direction returns 1 or -1 and
    // changes nothing. Negating 0x80000000 gives the same negative value, so it compares as below
    // 1.0.
    const Case cases[] = {
        {"1.0 toward +x banks", 0x10000, 0, 0, 0, 0, 1, 0x80},
        {"just below 1.0 settles", 0xFFFF, 10, 0x100, 0, 0, 6, 0xC0},
        {"-1.0 banks toward -x", 0xFFFF0000, 0, 0, 0, 0, -1, -0x80},
        {"0x80000000 settles, its magnitude stays negative", 0x80000000, 0, 0x41, 0, 0, 0, 1},
        {"0x780 reaches full bank", 0x20000, 0, 0x780, 0, 0, 1, 0x800},
        {"full bank is stored past it and put back", 0x20000, 0, 0x800, 0, 0, 1, 0x800},
        {"full bank toward -x", 0xFFFE0000, 0, -0x800, 0, 0, -1, -0x800},
        {"lean -35 reverses toward +x unchanged", 0x10000, -35, 0x300, 0, 1, -35, 0x300},
        {"lean -34 leans on", 0x10000, -34, 0, 0, 0, -33, 0x80},
        {"lean 35 reverses toward -x", 0xFFFF0000, 35, -0x200, 0, 0xFFFFFFFF, 35, -0x200},
        {"lean 51 stays while the bank steps", 0x10000, 51, 0, 0, 0, 51, 0x80},
        {"lean -51 stays toward -x", 0xFFFF0000, -51, 0, 0, 0, -51, -0x80},
        {"settling: lean 3 and bank 0x3F to 0", 0, 3, 0x3F, 0, 0, 0, 0},
        {"settling: -4 and -0x40 to 0", 0, -4, -0x40, 0, 0, 0, 0},
        {"settling: 5 and 0x41 by a step", 0, 5, 0x41, 0, 0, 1, 1},
        {"settling: -9 and -0x90 by a step", 0, -9, -0x90, 0, 0, -5, -0x50},
        {"the pose request settles at any speed", 0x50000, -40, 0x400, kPoseRequest, 0, -36, 0x3C0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ship(c.lean, c.bank, c.flags);
        ctx.r[4] = kShip;
        ctx.r[5] = c.speed;
        run(f_0601C992);
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(lean(), c.lean_after);
        EXPECT_EQ(bank(), c.bank_after);
    }
}

// The speed comes first because it decides whether the ship settles at all. The last call sees
// 0x100, the bank before its step.
TEST_F(ShipBank, settling_takes_the_magnitude_of_speed_then_lean_then_bank) {
    ship(-8, 0x100);
    ctx.r[4] = kShip;
    ctx.r[5] = 0x1234;
    run(f_0601C992);
    const auto abs_calls = calls_to(weapon_entry::kAbsolute);
    ASSERT_EQ(abs_calls.size(), 3u);
    EXPECT_EQ(abs_calls[0].r4, 0x1234u);
    EXPECT_EQ(abs_calls[1].r4, u32(-8));
    EXPECT_EQ(abs_calls[2].r4, 0x100u);
}

// The index wraps to 0 to 63: -1 reads entry 63 and 0x40 reads entry 0. The entry is sign-extended
// before 1 is added in 32 bits, so 0xFF gives 0, 0x7F gives 0x80 without turning negative, and
// 0xF0 gives -15.
TEST_F(ShipBank, pattern_is_the_table_entry_of_the_index_plus_one) {
    for (u32 i = 0; i < 64; i++)
        put_bytes(kBankPatterns + i, {u8(i)});
    put_bytes(kBankPatterns + 20, {0xFF});
    put_bytes(kBankPatterns + 21, {0x7F});
    put_bytes(kBankPatterns + 22, {0xF0});
    struct Case {
        i16 index;
        u32 pattern;
    };
    const Case cases[] = {{-1, 64}, {0x40, 1}, {8, 9}, {-8, 57}, {20, 0}, {21, 0x80}, {22, 0xFFFFFFF1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        put16(kShip + ship_slot::kBankIndex, u16(c.index));
        ctx.r[4] = kShip;
        run(f_0601CAC2);
        EXPECT_EQ(ctx.r[0], c.pattern);
        EXPECT_EQ(ctx.r[4], kShip);
    }
}

} // namespace
