// Set-up for the ship handler's tests: a ship slot, the game image's phase
// table and entry phases, and recording stand-ins for every callee the
// handler reaches by address.
#pragma once
#include <cmath>

#include "recompiled/saturn/mnk/player_ship/ship_handler.h"
#include "tests/recompiled/saturn/mnk/player_ship/ship_fixture.h"

namespace ship_test {
namespace he = handler_entry;

// The run time's arithmetic that the real callees reach by address.
constexpr u32 kFixedDivide = 0x0605B2E0, kFixedMultiply = 0x0605B2CC, kDivide = 0x06056594;
constexpr u32 kPlanarLength = 0x0605A5AA, kIntegerPart = 0x0605B2FC, kDot = 0x0605B304, kRoot = 0x0605A558;
constexpr u32 kUnsignedToDouble = 0x0605740C, kBlockCopy = 0x060568D8;

// Slot 14 of the object table, at 192 bytes a slot.
constexpr u32 kShipSlot = 0x0607DEF8 + 192 * 14;
constexpr u32 kPads = 0x060F1000;
constexpr u16 kPhaseOffsets[11] = {0x0020, 0x03CE, 0x040C, 0x065A, 0x051E, 0x0544,
                                   0x05B4, 0x043C, 0x0464, 0x047E, 0x0C68};

// Derived tests call handle() with a phase. The real handler runs, and the arithmetic it reaches
// by address is done here on the host, with register use and number formats that the fakes must
// match.
class HandlerTest : public ShipTest {
  protected:
    void SetUp() override {
        ShipTest::SetUp();
        for (u32 k = 0; k < 11; k++)
            put16(kPhaseTable + 2 * k, kPhaseOffsets[k]);
        put32(kPadRecordPointer, kPads);
        record<he::kWeaponLevel, he::kLoadSprite, he::kMainShot, he::kShipWeapon, he::kCopyPattern,
               he::kSurfaceTest, he::kUnsignedRemainder, he::kRingSprites, he::kTrackedSound,
               he::kStopTrackedSound, he::kLowerCounter, he::kDestructionEffects, ship_entry::kLoadSpriteSet,
               ship_entry::kTransferPattern, ship_entry::kAbs, ship_entry::kRandom, ship_entry::kHitBox>();
        record<kFixedDivide, kFixedMultiply, kDivide, kPlanarLength, kIntegerPart, kDot, kRoot>();
        // Both operands have 16 fraction bits, so the dividend is widened to 64 bits before
        // scaling: 1.0 / 2.0 gives 0x8000. A zero divisor gives 0 instead of stopping the test.
        effect(kFixedDivide, [](SH2Context& c) {
            const i64 d = i32(c.r[5]);
            c.r[0] = d == 0 ? 0 : u32((i64(i32(c.r[4])) * 65536) / d);
        });
        effect(kFixedMultiply, fake::fixed_multiply);
        // The dividend is in r1 and the divisor in r0, unlike the fixed-point divide above. The
        // quotient is cut toward zero.
        effect(kDivide, [](SH2Context& c) { c.r[0] = c.r[0] == 0 ? 0 : u32(i32(c.r[1]) / i32(c.r[0])); });
        // The result is rounded down in 16.16: sides of 3.0 and 4.0 give 0x00050000.
        effect(kPlanarLength, [](SH2Context& c) {
            const double x = i32(c.r[4]) / 65536.0, y = i32(c.r[5]) / 65536.0;
            c.r[0] = u32(i32(std::floor(std::sqrt(x * x + y * y) * 65536.0)));
        });
        // Taking the signed upper half rounds down, so -1.5 (0xFFFE8000) gives -2, not -1.
        effect(kIntegerPart, [](SH2Context& c) { c.r[0] = exts16(c.r[4] >> 16); });
        // r4 and r5 are addresses of three-word vectors. The products are summed in 64 bits and
        // shifted once at the end, so their low bits still carry into the result.
        effect(kDot, [](SH2Context& c) {
            i64 sum = 0;
            for (u32 k = 0; k < 3; k++)
                sum += i64(i32(get32(c.r[4] + 4 * k))) * i64(i32(get32(c.r[5] + 4 * k)));
            c.r[0] = u32(u64(sum) >> 16);
        });
        effect(kRoot, [](SH2Context& c) { c.r[0] = u32(std::sqrt(double(c.r[4]) / 65536.0) * 65536.0); });
        record<entry::kSoundRequestRaw, kBlockCopy, ship_entry::kVelocity3, ship_entry::kStopSteps>();
        // r0 is the length in bytes, r1 the destination and r2 the source. Whole longwords are
        // copied, so a length of 6 moves 8 bytes.
        effect(kBlockCopy, [](SH2Context& c) {
            for (u32 k = 0; k < c.r[0]; k += 4)
                put32(c.r[1] + k, get32(c.r[2] + k));
        });
        record<kUnsignedToDouble, ship_entry::kIntToDouble, ship_entry::kDoubleMultiply,
               ship_entry::kDoubleToInt>();
        // The caller pushes the result's address on the stack. It must be popped here, or the
        // handler would go on with its stack four bytes too low.
        effect(kUnsignedToDouble, [](SH2Context& c) {
            fake::put_double(get32(c.r[15]), double(c.r[0]));
            c.r[15] += 4;
        });
        effect(ship_entry::kIntToDouble, fake::int_to_double);
        effect(ship_entry::kDoubleMultiply, fake::double_multiply);
        effect(ship_entry::kDoubleToInt, fake::double_to_int);
        effect(ship_entry::kAbs, [](SH2Context& c) { c.r[0] = i32(c.r[4]) > 0 ? c.r[4] : 0 - c.r[4]; });
        effect(ship_entry::kRandom, fake::random);
        effect(he::kUnsignedRemainder, [](SH2Context& c) { c.r[0] = c.r[0] == 0 ? 0 : c.r[1] % c.r[0]; });
    }
    // One call of the handler for the ship slot, as the object runner makes it,
    // with the caller's registers marked.
    void handle(u32 phase) {
        put_bytes(kShipSlot + slot::kPhase, {u8(phase)});
        // r8 to r14 belong to the caller. Marks from 0x908 to 0x90E show after the run whether the
        // handler restored each one, and macl is checked in the same way.
        for (int i = 8; i <= 14; i++)
            ctx.r[i] = 0x900 + i;
        ctx.macl = 0x5EED;
        run(update_player_input_0601BA40, kShipSlot);
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0x900u + i) << "r" << i;
        EXPECT_EQ(ctx.macl, 0x5EEDu);
    }
    size_t count(u32 at) const { return calls_to(at).size(); }
};

} // namespace ship_test
