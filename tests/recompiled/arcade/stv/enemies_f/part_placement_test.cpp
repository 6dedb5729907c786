// A part placed on its parent (base point, turned offset, the parent-gone
// answer), the per-axis snap and arrival test, the record movers and the
// default set-up of a part record.
#include "tests/recompiled/arcade/stv/enemies_f/parts_fixture.h"

namespace kit_test {
namespace {

class ParentPlacement : public PartsTest {
  protected:
    void SetUp() override {
        PartsTest::SetUp();
        link();
        put32(kParent + part::kX, 0x00100000);
        put32(kParent + part::kY, 0x00200000);
        put32(kParent + part::kZ, 0x00300000);
        put8(kParent + part::kRecordCount, 3);
        put32(kParent + part::kRecordRun, kRun + run::kBytes);
        for (u32 k = 0; k < 4; k++) // records -1 to 2 of the run
            put32(kRun + run::kBytes * k + run::kX, 0x01000000 * (k + 1));
        factors(0x40, 256, 0);
        factors(0, 0, 256);
    }
};

TEST_F(ParentPlacement, BasePointAndTurnedOffset) {
    struct Case {
        u32 angle, index, flag, offset_x, offset_y, x, y;
    } cases[] = {
        {0x0000, 0, 0, 0x00010000, 0x00020000, 0x00110000, 0x00220000}, // unturned
        {0x4000, 0, 0, 0x00010000, 0x00020000, 0x000E0000, 0x00210000}, // a quarter turn
        {0x40FF, 0, 0, 0x00010000, 0x00020000, 0x000E0000, 0x00210000}, // the low byte counts not
        {0x0000, 2, 1, 0, 0, 0x04000000, 0},                            // the third record
        {0x0000, 3, 1, 0, 0, 0x00100000, 0x00200000},                   // past the count
        {0x0000, 2, 0x10000, 0, 0, 0x00100000, 0x00200000},             // only the low flag bits
        {0x0000, 0xFFFF, 1, 0, 0, 0x01000000, 0},                       // one record before the run
        {0x0000, 0, 0, 0x7FFFFFFF, 0, 0x000FFFFF, 0x00200000},          // the product wraps
    };
    for (const Case& c : cases) {
        put32(kPart + part::kOffsetX, c.offset_x);
        put32(kPart + part::kOffsetY, c.offset_y);
        EXPECT_EQ(run_kit(f_060447EA, kPart, c.angle, c.index, c.flag), 0u);
        EXPECT_EQ(get32(kPart + part::kX), c.x) << std::hex << c.angle << " " << c.index;
        EXPECT_EQ(get32(kPart + part::kY), c.y) << std::hex << c.angle << " " << c.index;
    }
    // The z takes the base point's without offset.
    put32(kPart + part::kOffsetX, 0);
    run_kit(f_060447EA, kPart, 0, 0, 0);
    EXPECT_EQ(get32(kPart + part::kZ), 0x00300000u);
}

TEST_F(ParentPlacement, ParentGoneChangesNothing) {
    put32(kPart + part::kX, 0x1234);
    put8(kParent, 0x41);
    EXPECT_EQ(run_kit(f_060447EA, kPart, 0, 0, 0), 1u);
    EXPECT_EQ(get32(kPart + part::kX), 0x1234u);
    // A freed parent still counts as present for a part whose copy is 0.
    put8(kParent, 0);
    put8(kPart + part::kSerial, 0);
    EXPECT_EQ(run_kit(f_060447EA, kPart, 0, 0, 0), 0u);
    EXPECT_EQ(get32(kPart + part::kX), 0x00100000u);
}

class AxisTests : public KitTest {
  protected:
    static void vec(u32 at, u32 x, u32 y, u32 z) {
        put32(at, x);
        put32(at + 4, y);
        put32(at + 8, z);
    }
};

TEST_F(AxisTests, SnapOntoTarget) {
    struct Case {
        u32 ax, ay, az, threshold, bits, x, y;
    } cases[] = {
        {0x00020000, 0x00050000, 0, 0x00030000, 0x101, 0, 0x00050000},
        {0, 0, 0, 1, 0x111, 0, 0},
        {0, 0, 0, 0, 0, 0, 0}, // threshold 0: nothing even when equal
        {0x00030000, 0xFFFD0000, 0, 0x00030000, 0x100, 0x00030000, 0xFFFD0000}, // equal to it: kept
        {0xFFFF0000, 0, 0, 0x00030000, 0x111, 0, 0},                            // below the target
    };
    for (const Case& c : cases) {
        vec(kValue, c.ax, c.ay, c.az);
        vec(kOther, 0, 0, 0);
        EXPECT_EQ(run_kit(f_06044C2C, kValue, kOther, c.threshold), c.bits)
            << std::hex << c.ax << " " << c.ay;
        EXPECT_EQ(get32(kValue), c.x);
        EXPECT_EQ(get32(kValue + 4), c.y);
    }
}

TEST_F(AxisTests, ArrivalStopsAndReportsNextCall) {
    constexpr u32 kPos = kValue, kTarget = kOther, kVel = 0x060F1020;
    struct Case {
        u32 px, vx, vy, vz, bits, after_vx;
    } cases[] = {
        {0x00050000, 0, 0, 0, 0x111, 0},
        {0x0000FFFF, 0xFFFF0000, 0, 0, 0x110, 0},          // within 1.0 moving down
        {0x00010000, 0xFFFF0000, 0, 0, 0x110, 0xFFFF0000}, // exactly the threshold: moving
        {0xFFF00000, 0xFFFF0000, 0, 0, 0x110, 0},          // passed the target
        {0xFFF00000, 0x00010000, 0, 0, 0x110, 0x00010000}, // far below moving up
        {0x00500000, 0x00010000, 1, 1, 0, 0},              // past it moving up; y, z moving
    };
    for (const Case& c : cases) {
        vec(kPos, c.px, 0x00500000, 0x00500000);
        vec(kTarget, 0, 0, 0);
        vec(kVel, c.vx, c.vy, c.vz);
        EXPECT_EQ(run_kit(f_06044CB4, kPos, kTarget, kVel, 0x00010000), c.bits)
            << std::hex << c.px << " " << c.vx;
        EXPECT_EQ(get32(kVel), c.after_vx) << std::hex << c.px << " " << c.vx;
    }
    // A component stopped by one call gives its bit on the next.
    vec(kPos, 0x0000FFFF, 0, 0);
    vec(kVel, 0xFFFF0000, 0, 0);
    EXPECT_EQ(run_kit(f_06044CB4, kPos, kTarget, kVel, 0x00010000), 0x110u);
    EXPECT_EQ(run_kit(f_06044CB4, kPos, kTarget, kVel, 0x00010000), 0x111u);
    EXPECT_EQ(get32(kPos), 0x0000FFFFu); // the position is only read
}

TEST_F(AxisTests, RecordMoversAndDefaultLook) {
    vec(kRecord + rec::kX, 0x7FFF0000, 5, 7);
    vec(kRecord + rec::kVelocityX, 0x00020000, 1, 0x100);
    ctx.r[0] = 0x1357;
    run_kit(f_06044D42, kRecord);
    EXPECT_EQ(ctx.r[0], 0x1357u);
    EXPECT_EQ(get32(kRecord + rec::kX), 0x80010000u);
    EXPECT_EQ(get32(kRecord + rec::kY), 6u);
    EXPECT_EQ(get32(kRecord + rec::kZ), 7u);
    run_kit(f_06044D54, kRecord);
    EXPECT_EQ(get32(kRecord + rec::kY), 7u);
    EXPECT_EQ(get32(kRecord + rec::kZ), 0x107u);

    put16(kRecord + rec::kPattern, 0x33);
    put8(kRecord + 2, 9);
    for (int twice = 0; twice < 2; twice++)
        run_kit(f_06044D6E, kRecord, 0x12345678, 0xABCD0002);
    EXPECT_EQ(get32(kRecord + run::kFrameTable), 0x06075878u);
    EXPECT_EQ(get16(kRecord + run::kSavedColour), 0x22A0u);
    EXPECT_EQ(get16(kRecord + run::kColour), 0x22A0u);
    EXPECT_EQ(get16(kRecord + run::kDrawFlags), 0x0080u);
    EXPECT_EQ(get32(kRecord + rec::kVelocityX) | get32(kRecord + rec::kVelocityY) |
                  get32(kRecord + rec::kVelocityZ),
              0u);
    EXPECT_EQ(get16(kRecord + run::kGroup), 2u);
    EXPECT_EQ(get16(kRecord + run::kSizeWord), 0x5678u);
    EXPECT_EQ(get16(kRecord + rec::kPattern), 0x33u);
    EXPECT_EQ(get8(kRecord + 2), 9u);
    EXPECT_EQ(get32(kRecord + rec::kX), 0x80030000u); // moved twice, untouched by the set-up
}

} // namespace
} // namespace kit_test
