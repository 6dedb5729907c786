// A ship's velocity from the lever, its bank step and pattern, its attached
// parts and its hit intake.
#include "tests/recompiled/arcade/stv/player_ships/ships_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

// Exercises the per-frame routines of a ship, each called on its own with the ship's address and,
// where needed, a value placed in r5 beforehand. They communicate through fields of the ship
// record, such as the word at 0x7A, which several of them read, and through r0, which reports a
// roll, a hit or a pattern. The tables are filled with values computed from their index, so a
// result shows which entry was read.
constexpr u32 kShip = 0x0607C000;
constexpr u32 kRecords = 0x060BDA4C;

void absolute_behaviour(SH2Context& c) {
    // Unsigned negation keeps 0x80000000 as it is, still negative as a signed value; one bank case
    // relies on this.
    c.r[0] = i32(c.r[4]) < 0 ? 0u - c.r[4] : c.r[4];
}

class ShipAttitude : public ShipsTest {
  protected:
    void SetUp() override {
        ShipsTest::SetUp();
        fake<cal::kAbsolute>(absolute_behaviour);
        fake_doubles();
        // The y table is the x table a quarter turn on: x = d + 1, y = d + 65.
        for (u32 i = 0; i < 320; i++)
            put16(kDirectionXTable + 2 * i, i + 1);
        // Every entry is 1.0 wider than the one before on each side, which lets a position between
        // two limits tell the entries apart.
        for (u32 n = 0; n < 5; n++) {
            const u32 e = ps::kShipBounds + 16 * n;
            put32(e, fx(-10.0 - n));
            put32(e + 4, fx(10.0 + n));
            put32(e + 8, fx(-20.0 - n));
            put32(e + 12, fx(20.0 + n));
        }
        // With both players present the limits come from entry 0: x within 10.0 and y within 20.0
        // of the centre.
        put8(kPresence, 1);
        put8(kPresence + 1, 1);
    }
};

TEST_F(ShipAttitude, velocity_from_the_lever_in_eight_directions_with_pushes) {
    struct Case {
        u32 bits;
        double x, y;
        u32 direction; // 0x100: no speed
        i32 push_x, push_y;
    };
    const Case cases[] = {
        {0x00, 0, 0, 0x100, 0, 0},
        {0x20, 0, 0, 0, 0, 0},
        {0x60, 0, 0, 32, 0, 0},
        {0x40, 0, 0, 64, 0, 0},
        {0x50, 0, 0, 96, 0, 0},
        {0x10, 0, 0, 128, 0, 0},
        {0x90, 0, 0, 160, 0, 0},
        {0x80, 0, 0, 192, 0, 0},
        {0xA0, 0, 0, 224, 0, 0},
        {0xC0, 0, 0, 0, 0, 0},  // opposite bits: direction 0 at speed
        {0x30, 0, 0, 0, 0, 0},
        {0x0F, 0, 0, 0x100, 0, 0}, // only the lever bits count
        // Beyond x max and below y min with nothing held.
        {0x00, 11, -21, 0x100, -0x10000, 0x10000},
        // Up and right beyond x max: right dropped.
        {0x60, 11, 0, 0, -0x10000, 0},
        // Left beyond x min dropped; down beyond y max dropped.
        {0x90, -11, 21, 0x100, 0x10000, -0x10000},
        // Exactly on the bounds: no push, nothing dropped.
        {0x40, 10, -20, 64, 0, 0},
    };
    put16(kShip + sl::kSpeed, 0x200);
    for (const Case& c : cases) {
        put32(kShip + sl::kX, fx(c.x));
        put32(kShip + sl::kY, fx(c.y));
        ctx.r[5] = c.bits;
        call_on(f_0601A668, kShip);
        const i32 v = c.direction == 0x100 ? 0 : 0x200;
        // The no-speed mark 0x100 becomes direction 0 here, which is harmless as v is 0. For bits
        // 0x60, d is 32, so x is 0x200 * 33 and y is -0x200 * 97.
        const i32 d = c.direction & 0xFF;
        EXPECT_EQ(i32(get32(kShip + sl::kVelocityX)), v * (d + 1) + c.push_x) << c.bits << " " << c.x;
        EXPECT_EQ(i32(get32(kShip + sl::kVelocityY)), c.push_y - v * (d + 65)) << c.bits << " " << c.y;
    }
    // One positive push makes one multiply and one conversion.
    EXPECT_EQ(calls_to(cal::kDoubleMultiply).size(), 2u);
    EXPECT_EQ(calls_to(cal::kDoubleToInt).size(), 2u);
}

TEST_F(ShipAttitude, lever_speed_adjustments_and_bounds_entry) {
    struct Case {
        i16 w7c, w7a;
        u16 flags;
        i32 speed;
    };
    // Word 0x7C adds 16 per unit, capped at 32 units: 100 gives 512. When it is zero and flag
    // 0x1000 is set, word 0x7A subtracts 8 per unit, capped at 20: 25 gives -160. A non-zero 0x7C
    // takes precedence, as in the third case.
    const Case cases[] = {
        {100, 0, 0, 0x200 + 512}, {-2, 0, 0, 0x200 - 32},   {5, 25, 0x1000, 0x200 + 80},
        {0, 25, 0x1000, 0x200 - 160}, {0, 5, 0x1000, 0x200 - 40}, {0, -3, 0x1000, 0x200 + 24},
        {0, 25, 0, 0x200},
    };
    put16(kShip + sl::kSpeed, 0x200);
    for (const Case& c : cases) {
        put16(kShip + sl::kWord124, u16(c.w7c));
        put16(kShip + 0x7A, u16(c.w7a));
        put16(kShip + sl::kWord128, c.flags);
        ctx.r[5] = 0x20;
        call_on(f_0601A668, kShip);
        EXPECT_EQ(i32(get32(kShip + sl::kVelocityY)), -c.speed * 65) << c.w7c << " " << c.w7a;
    }
    // A speed beyond 16 bits multiplies by its low half.
    put16(kShip + sl::kWord124, 0);
    put16(kShip + sl::kWord128, 0);
    put16(kShip + sl::kSpeed, 0x7FF0);
    put16(kShip + sl::kWord124, 32);
    call_on(f_0601A668, kShip);
    // 0x7FF0 + 512 is 0x81F0, which reads as -32272 in 16 bits, so the velocity changes sign.
    EXPECT_EQ(i32(get32(kShip + sl::kVelocityY)), -i32(i16(0x7FF0 + 512)) * 65);
    // One player present: the camera mode's entry (x max 13 for mode 3).
    put16(kShip + sl::kWord124, 0);
    put8(kPresence, 0);
    put32(kCameraMode, 3);
    // 12.0 is beyond entry 0's limit of 10.0 but within entry 3's 13.0, so a velocity without a
    // push proves which entry was used.
    put32(kShip + sl::kX, fx(12.0));
    ctx.r[5] = 0;
    call_on(f_0601A668, kShip);
    EXPECT_EQ(get32(kShip + sl::kVelocityX), 0u);
}

TEST_F(ShipAttitude, bank_step_steers_levels_and_starts_rolls) {
    struct Case {
        u32 steer;
        u16 flags;
        i16 counter, bank;
        u32 result;
        i16 e_counter, e_bank;
    };
    // Steering moves the counter by 1 and the bank by 0x80, held within 51 and 0x800 either way:
    // 0x790 + 0x80 is cut to 0x800. Levelling moves them towards zero by 4 and 0x40 without
    // crossing it. Steering against a counter that has reached 35 on the other side returns 1 or
    // -1 for a roll.
    const Case cases[] = {
        {0xFFFF, 0, 10, 0x200, 0, 6, 0x1C0},          // below 1.0 levels
        {0x10000, 0, 10, 0x200, 0, 11, 0x280},
        {0xFFFF0000, 0, 10, 0x200, 0, 9, 0x180},
        {0x80000000, 0, 10, 0x200, 0, 6, 0x1C0},      // absolute value negative
        {0x10000, 0, -35, 0x100, 1, -35, 0x100},      // roll, nothing written
        {0x10000, 0, -34, 0x100, 0, -33, 0x180},
        {0xFFFF0000, 0, 35, 0x100, 0xFFFFFFFF, 35, 0x100},
        {0x10000, 0, 51, 0x790, 0, 51, 0x800},
        {0x10000, 0, 20, 0x800, 0, 21, 0x800},
        {0xFFFF0000, 0, -51, -0x7F0, 0, -51, -0x800},
        {0, 0, 3, 63, 0, 0, 0},
        {0, 0, 4, 64, 0, 0, 0},
        {0, 0, 5, -100, 0, 1, -36},
        {0, 0, -6, 0, 0, -2, 0},
        {0x50000, 0x4000, 20, 0x400, 0, 16, 0x3C0},   // no steering while set
    };
    for (const Case& c : cases) {
        put16(kShip + sl::kWord128, c.flags);
        put16(kShip + 0x7A, u16(c.counter));
        put16(kShip + sl::kBank, u16(c.bank));
        ctx.r[5] = c.steer;
        call_on(f_0601A3A2, kShip);
        EXPECT_EQ(ctx.r[0], c.result) << c.steer << " " << c.counter;
        EXPECT_EQ(i16(get16(kShip + 0x7A)), c.e_counter) << c.steer << " " << c.counter;
        EXPECT_EQ(i16(get16(kShip + sl::kBank)), c.e_bank) << c.steer << " " << c.bank;
        // The steering value must survive in r5.
        EXPECT_EQ(ctx.r[5], c.steer);
    }
}

TEST_F(ShipAttitude, bank_pattern_wraps_the_roll_angle) {
    for (u32 i = 0; i < 64; i++)
        put8(ps::kShipBankPatterns + i, i);
    put8(ps::kShipBankPatterns + 63, 0xFF);
    put8(ps::kShipBankPatterns + 1, 0x7F);
    put8(ps::kShipBankPatterns + 2, 0x80);
    struct Case {
        i16 angle;
        u32 r0;
    };
    // The angle is taken modulo 64 and the signed table byte is returned plus one: -1 reads entry
    // 63, 0xFF, and gives 0; 2 reads 0x80, which is -128, and gives -127.
    for (const Case& c : {Case{-1, 0}, Case{64, 1}, Case{1, 0x80}, Case{2, u32(-127)}, Case{-8, 57}}) {
        put16(kShip + sl::kBankIndex, u16(c.angle));
        call_on(f_0601A4D6, kShip);
        EXPECT_EQ(ctx.r[0], c.r0) << c.angle;
        EXPECT_EQ(ctx.r[5], ctx.r[15] - 64);
    }
}

TEST_F(ShipAttitude, attached_parts_by_frame) {
    // Stands in for a copy with its length in bytes in r0, its destination in r1 and its source in
    // r2.
    fake<ps::callee::kBlockCopy>([](SH2Context& c) {
        for (u32 k = 0; k < c.r[0]; k += 4)
            put32(c.r[1] + k, get32(c.r[2] + k));
    });
    fake<0x0600E1FA>();
    for (u32 i = 0; i < 17; i++)
        put8(ps::kPartsShipPatterns + i, 0x40 + i);
    for (u32 i = 0; i < 8; i++)
        put16(ps::kPartsPatterns + 2 * i, 0x100 + i);
    // Four ships, two parts and three axes make 24 offsets; ship 3, part 1, axis 2 uses the last
    // one, 0x17000.
    for (u32 i = 0; i < 24; i++)
        put32(ps::kPartsOffsets + 4 * i, 0x1000 * i);
    put32(kShip + 0xBC, kRecords + 672);
    put32(kShip + sl::kZ, fx(5.0));
    struct Case {
        u16 frame;
        u32 ship;
        u32 r0, pattern;
        bool drawn;
        u32 part_entry;
    };
    // The ship's pattern index stops at 15, while the parts appear from frame 16 and cycle through
    // eight patterns: 23 uses entry 7 and 24 starts again at 0. Frame 0xFFFF behaves as a large
    // number, not as -1.
    const Case cases[] = {
        {10, 0, 0, 0x4A, false, 0},      {11, 0, 0xFFFF, 0x4B, false, 0}, {15, 0, 0xFFFF, 0x4F, false, 0},
        {16, 0, 0xFFFF, 0x4F, true, 0},  {23, 3, 0xFFFF, 0x4F, true, 7},  {24, 1, 0xFFFF, 0x4F, true, 0},
        {0xFFFF, 2, 0xFFFF, 0x4F, true, 7},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        put32(kCurrentShip, c.ship);
        put16(kShip + 0x7A, c.frame);
        // Clears both parts' pattern words so that a leftover from an earlier case cannot pass for
        // a draw.
        for (u32 part : {0x120u, 0x180u})
            put16(kRecords + 672 + part + 4, 0);
        call_on(f_0601A534, kShip);
        EXPECT_EQ(ctx.r[0], c.r0) << c.frame;
        EXPECT_EQ(get16(kShip + sl::kPattern), c.pattern) << c.frame;
        const auto draws = calls_to(0x0600E1FA);
        ASSERT_EQ(draws.size(), c.drawn ? 2u : 0u) << c.frame;
        if (!c.drawn) {
            EXPECT_EQ(get16(kRecords + 672 + 0x120 + 4), 0u);
            continue;
        }
        for (u32 part = 0; part < 2; part++) {
            const u32 rec = kRecords + 672 + 0x120 + 0x60 * part;
            EXPECT_EQ(draws[part].r4(), kShip + 0x10);
            EXPECT_EQ(draws[part].r5(), rec);
            // The parts' depth argument is 2.0 more than the ship's z of 5.0.
            EXPECT_EQ(draws[part].r6(), fx(7.0));
            EXPECT_EQ(get16(rec + 4), 0x100u + c.part_entry);
            EXPECT_EQ(get16(rec + 8), 0x70u);
            for (u32 a = 0; a < 3; a++)
                EXPECT_EQ(get32(rec + 0x3C + 4 * a), 0x1000 * (6 * c.ship + 3 * part + a)) << c.frame;
        }
    }
}

TEST_F(ShipAttitude, hit_intake_absorbs_blinks_reports_and_registers) {
    fake<cal::kRegisterHit>();
    put16(ps::kPlayerFlagBits, 0x0001);
    put16(ps::kPlayerFlagBits + 2, 0x0002);
    put32(ps::kNormalHitBoxes, 0x06070000);
    put32(ps::kNormalHitBoxes + 4, 0x06070020);
    put32(ps::kFlaggedHitBoxes, 0x06070040);
    put32(ps::kFlaggedHitBoxes + 4, 0x06070060);
    struct Case {
        u32 player;
        u16 hit, flags;
        u8 flash;
        u32 r0;
        u8 e_flash, entry_byte;
        u32 box;
    };
    // The low byte of the hit word is the blink length, 0x5A being 90 frames. A hit with length 0
    // is still reported as -1, but a running blink swallows a hit and keeps its count. The
    // player's own flag bit selects the second box table and the entry byte 4.
    const Case cases[] = {
        {0, 0, 0, 7, 0, 7, 2, 0x06070000},
        {0, 0x005A, 0, 7, 0, 7, 2, 0x06070000},          // absorbed while blinking
        {1, 0x005A, 0, 0, 0xFFFFFFFF, 90, 2, 0x06070020}, // a new blink
        {0, 0x0100, 0, 0, 0xFFFFFFFF, 0, 2, 0x06070000},  // zero blink frames
        {1, 0, 0x0002, 3, 0, 3, 4, 0x06070060},
        {0, 0, 0x0002, 3, 0, 3, 2, 0x06070000},          // the other player's bit
    };
    for (const Case& c : cases) {
        g_calls.clear();
        put32(kCurrentPlayer, c.player);
        put16(kPlayOptionFlags, c.flags);
        // Set again for each case because the call clears bit 0, with or without a hit, and must
        // keep the other bits.
        put16(p_stv::kHeldButtons, 0x0071);
        put16(kShip + 0x7E, c.hit);
        put8(kShip + 0x9A, c.flash);
        put8(kShip + 0x9B, 9);
        call_on(f_0601AF42, kShip);
        EXPECT_EQ(ctx.r[0], c.r0) << c.hit;
        EXPECT_EQ(get8(kShip + 0x9A), c.e_flash) << c.hit;
        EXPECT_EQ(get16(kShip + 0x7E), 0u);
        EXPECT_EQ(get16(p_stv::kHeldButtons), 0x70u);
        EXPECT_EQ(get8(kShip + 0x91), 0xA5u);
        EXPECT_EQ(get8(kShip + 0x98), c.entry_byte) << c.flags;
        EXPECT_EQ(get8(kShip + 0x9B), 0u);
        // The ship registers itself exactly once in each case, even while it blinks.
        ASSERT_EQ(calls_to(cal::kRegisterHit).size(), 1u);
        EXPECT_EQ(calls_to(cal::kRegisterHit)[0].r4(), kShip);
        EXPECT_EQ(calls_to(cal::kRegisterHit)[0].r5(), c.box) << c.flags;
    }
}

} // namespace
} // namespace stv_test
