// A movement script's start and its pitch fold; steering and approach on one
// axis.
#include "tests/recompiled/arcade/stv/enemies_bc/enemies_fixture.h"

namespace enemies_test {
namespace {

constexpr u32 kSlot = 0x0607C000;
constexpr u32 kRecord = kSlot + slot::kRecord;
constexpr u32 kHeader = 0x060F0100;
constexpr u32 kOne = 0x10000;

// A header is written at kHeader and started on a slot whose script words hold values the start
// must replace. Position, angles, script state and the closing velocity step are then read back
// from the slot.
class ScriptStart : public EnemiesTest {
  protected:
    void SetUp() override {
        EnemiesTest::SetUp();
        put32(kPlayXMin, 0xFF600000); // -160.0
        put32(kPlayYMin, 0xFF900000);
        put32(kPlayXMax, 0x00A00000);
        put32(kPlayYMax, 0x00700000);
        // The camera stands at 64.0; only the z axis anchors to it.
        put32(kCameraZ, 0x00400000);
        put32(kSlot + slot::kX, 0x00030000);
        put32(kSlot + slot::kY, 0x00040000);
        put32(kSlot + slot::kZ, 0x00050000);
        // State, repeat and wait start with values that differ from the 0, 0 and 1 expected
        // afterwards, so each check proves a write.
        put16(kSlot + script::kState, 0xFFFF);
        put16(kSlot + script::kRepeat, 9);
        put16(kSlot + script::kWait, 0);
    }
    // Three longs and four words make 20 bytes. The last word is the distance in bytes from the
    // header to the first step, so the default of 20 means the steps follow directly.
    void header(u32 x, u32 y, u32 z, u32 speed, u32 heading, u32 pitch, u32 first = 20) {
        put32(kHeader, x);
        put32(kHeader + 4, y);
        put32(kHeader + 8, z);
        put_words(kHeader + 12, {u16(speed), u16(heading), u16(pitch), u16(first)});
    }
    void start() {
        ctx.r[4] = kSlot;
        ctx.r[5] = kHeader;
        mark_saved();
        run(f_06030BDC);
        expect_saved();
        EXPECT_EQ(ctx.r[4], kRecord); // left by the closing velocity step
    }
    u32 pos(u32 axis) const {
        return get32(kSlot + slot::kX + 4 * axis);
    }
};

// The upper half of each long is a signed offset in whole units and the lower half a mode. Mode 1
// adds to the current position, mode 2 to the minimum or, for z, the camera, and mode 3 to the
// maximum; other modes, and mode 3 for z, take the offset as the position. Thus 0x00100002 in x is
// -160 + 16 = -144, or 0xFF700000, and 0x7FFF0001 in y is 32767 + 4, which wraps.
TEST_F(ScriptStart, AnchorModesPlaceEachAxis) {
    struct Case {
        u32 x, y, z;
        u32 px, py, pz;
    };
    const Case cases[] = {
        {0x00100002, 0x00100002, 0x00200002, 0xFF700000, 0xFFA00000, 0x00600000},
        {0xFFF00003, 0xFFF00003, 0x00200003, 0x00900000, 0x00600000, 0x00200000},
        {0x0010FFFC, 0x00000001, 0x00000001, 0x00100000, 0x00040000, 0x00050000},
        {0xFFFF0001, 0x7FFF0001, 0x00010000, 0x00020000, 0x80030000, 0x00010000},
    };
    for (const Case& c : cases) {
        // Each start moves the slot, and mode 1 depends on where it was, so the position is
        // restored for every row.
        SetUp();
        header(c.x, c.y, c.z, 0, 0, 0);
        start();
        EXPECT_EQ(pos(0), c.px);
        EXPECT_EQ(pos(1), c.py);
        EXPECT_EQ(pos(2), c.pz);
    }
}

// The low byte of an angle word is the angle's high byte, and bit 0x100 means add to the old angle
// instead of replacing it. An added pitch past a quarter turn is reflected and the heading turned
// half round: 0x3000 + 0x2000 = 0x5000 becomes 0x8000 - 0x5000 = 0x3000, and heading 0x1000
// becomes 0x9000. Exactly 0x4000 or 0xC000 stays.
TEST_F(ScriptStart, AnglesStateAndVelocity) {
    struct Case {
        u32 old_heading, old_pitch;
        u32 heading, pitch; // header words
        u32 new_heading, new_pitch;
    };
    const Case cases[] = {
        {0xFF80, 0x1234, 0x0102, 0x0000, 0x0180, 0x0000},
        {0xFF80, 0x1234, 0x00C0, 0x0050, 0xC000, 0x5000}, // a set pitch never folds
        {0x1000, 0x3000, 0x0100, 0x0120, 0x9000, 0x3000}, // 0x5000 folds
        {0x1000, 0x3000, 0x0100, 0x0110, 0x1000, 0x4000}, // exactly a quarter stays
        {0x1000, 0xD000, 0x0100, 0x01F0, 0x1000, 0xC000},
        {0x1000, 0xD000, 0x0100, 0x01EF, 0x9000, 0xC100}, // -0x4100 reflects to -0x3F00
    };
    for (const Case& c : cases) {
        SetUp();
        put16(kSlot + slot::kHeading, c.old_heading);
        put16(kSlot + slot::kPitch, c.old_pitch);
        header(0, 0, 0, 0x0100, c.heading, c.pitch, 0xFFF0);
        put16(kDirectionXTable + 2 * (c.new_heading >> 8), 2);
        start();
        EXPECT_EQ(get16(kSlot + slot::kHeading), c.new_heading) << std::hex << c.heading << " " << c.pitch;
        EXPECT_EQ(get16(kSlot + slot::kPitch), c.new_pitch) << std::hex << c.heading << " " << c.pitch;
        EXPECT_EQ(get16(kSlot + slot::kSpeed), 0x100u);
        // The distance word 0xFFF0 is signed, so the first step may lie before the header, here by
        // 16 bytes.
        EXPECT_EQ(get32(kSlot + script::kStep), kHeader - 16);
        EXPECT_EQ(get16(kSlot + script::kWait), 1u);
        EXPECT_EQ(get16(kSlot + script::kState), 0u);
        EXPECT_EQ(get16(kSlot + script::kRepeat), 0u);
    }
    // The closing step is the 3D velocity: a level heading gives x = factor x speed.
    SetUp();
    // Heading byte 0x40 picks this factor: 0x100 * 0x180 = 0x18000.
    put16(kDirectionXTable + 2 * 0x40, 0x100);
    header(0, 0, 0, 0x0180, 0x0040, 0x0000);
    start();
    EXPECT_EQ(get32(kSlot + slot::kVelocityX), 0x18000u);
    EXPECT_EQ(get32(kSlot + slot::kVelocityZ), 0u);
    header(0, 0, 0, 0, 0x0040, 0x0020);
    // An old velocity is planted to show that a speed of 0 clears it instead of leaving it.
    put32(kSlot + slot::kVelocityY, 0x1234);
    start();
    EXPECT_EQ(get32(kSlot + slot::kVelocityX), 0u);
    EXPECT_EQ(get32(kSlot + slot::kVelocityY), 0u);
    EXPECT_EQ(get32(kSlot + script::kStep), kHeader + 20);
}

class AxisSteering : public EnemiesTest {
  protected:
    // All fields from x up to the speed get a filler first, then one axis is set. The third value
    // depends on the routine: steering reads its target there, approach its step, and the other of
    // the two travels in r5.
    void set_axis(u32 axis, u32 position, u32 velocity, u32 second) {
        for (u32 a = rec::kX; a < rec::kSpeed; a += 4)
            put32(kRecord + a, 0x77777777);
        put32(kRecord + rec::kX + axis, position);
        put32(kRecord + rec::kVelocityX + axis, velocity);
        put32(kRecord + rec::kSecondX + axis, second);
    }
    // Returns the new velocity on the chosen axis after checking that the other two velocities
    // still hold the filler.
    u32 push_on(SH2Fn fn, u32 axis, u32 r5) {
        ctx.r[4] = kRecord;
        ctx.r[5] = r5;
        mark_saved();
        run(fn);
        expect_saved();
        // The other axes are untouched.
        for (u32 k = 0; k < 12; k += 4)
            if (k != axis) {
                EXPECT_EQ(get32(kRecord + rec::kVelocityX + k), 0x77777777u);
            }
        return get32(kRecord + rec::kVelocityX + axis);
    }
};

// The push is added when the position is below the target and subtracted when above: 0x100 - 0x800
// gives 0xFFFFF900. There is no speed limit, so the velocity can wrap.
TEST_F(AxisSteering, SteeringPushesTowardTheTarget) {
    struct Case {
        u32 position, target, velocity, push, result;
    };
    const Case cases[] = {
        {kOne, kOne, 0x7FFFFFFF, 0x800, 0x7FFFFFFF}, // on target: unchanged
        {2 * kOne, kOne, 0x100, 0x800, 0xFFFFF900},
        {0xFFFF0000, kOne, 0x100, 0x800, 0x900}, // signed comparison
        {0, kOne, 0x100, 0, 0x100},
        {0, kOne, 0x100, 0xFFFFF800, 0xFFFFF900}, // a negative push pushes away
        {0, kOne, 0x7FFFFFFF, 1, 0x80000000},        // wraps
    };
    // One routine for each of x, y and z; their fields lie four bytes apart, hence 4 * a.
    const SH2Fn fns[] = {f_06031BEE, f_06031C10, f_06031C36};
    for (u32 a = 0; a < 3; a++) {
        for (const Case& c : cases) {
            set_axis(4 * a, c.position, c.velocity, c.target);
            EXPECT_EQ(push_on(fns[a], 4 * a, c.push), c.result) << a << std::hex << " " << c.position;
        }
    }
}

// Moving toward the target adds one step, while resting or moving away adds two: 0x50 moving away
// becomes 0x50 - 0x200 = 0xFFFFFE50. On the target a speed below the step is cleared and one equal
// to it is kept. The velocity 0x80000000 has no positive counterpart in 32 bits, so it is cleared
// even with a step of 0.
TEST_F(AxisSteering, ApproachDoublesAwayAndStopsOnTheTarget) {
    struct Case {
        u32 position, target, velocity, step, result;
        bool absolute; // the stop test asked for |velocity|
    };
    const Case cases[] = {
        {2 * kOne, kOne, 0, 0x100, 0u - 0x200, false},           // from rest
        {0, kOne, 0, 0x100, 0x200, false},
        {2 * kOne, kOne, 0x50, 0x100, 0xFFFFFE50, false},      // moving away
        {2 * kOne, kOne, 0xFFFFFF00, 0x100, 0xFFFFFE00, false},  // moving toward
        {0, kOne, 0xFFFFFF00, 0x100, 0x100, false},
        {0, kOne, 0x300, 0x100, 0x400, false},
        {0x80000000, 0x00010000, 0, 0x100, 0xFFFFFE00, false}, // the side is the wrapped difference's sign
        {kOne, kOne, 0xFFFFFF01, 0x100, 0, true},        // slow: stopped
        {kOne, kOne, 0xFFFFFF00, 0x100, 0xFFFFFF00, true}, // as fast as the step: kept
        {kOne, kOne, 0x80000000, 0, 0, true},
    };
    const SH2Fn fns[] = {f_06031C5C, f_06031CEC, f_06031D7E};
    for (u32 a = 0; a < 3; a++) {
        for (const Case& c : cases) {
            // The count of absolute-value calls below must cover this run only; the routine asks
            // for one just when the position equals the target.
            g_calls.clear();
            set_axis(4 * a, c.position, c.velocity, c.step);
            EXPECT_EQ(push_on(fns[a], 4 * a, c.target), c.result) << a << std::hex << " " << c.velocity;
            const std::vector<Call> abs = calls_of(enemies_entry::kAbsolute);
            EXPECT_EQ(abs.size(), c.absolute ? 1u : 0u);
            if (c.absolute && !abs.empty()) {
                EXPECT_EQ(abs[0].r4, c.velocity);
            }
        }
    }
}

} // namespace
} // namespace enemies_test
