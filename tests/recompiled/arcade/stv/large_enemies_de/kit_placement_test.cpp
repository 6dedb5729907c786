// The kit's switches and placements: scroll screens on and off, shadow
// records at the cast point, the jump's launch speed and gravity step,
// parts about a leader by offset lists, single records at the object and
// a part's colour following its parent.
#include "tests/recompiled/arcade/stv/large_enemies_de/large_fixture.h"

namespace large_test {
namespace {

constexpr u32 kSecondView = 0x06013894, kFirstView = 0x0601382A, kOwnView = 0x060137D8;
constexpr u32 kBgon = 0x060D0A4C, kDirty = 0x06078874;
// x and y have low bits set and y is negative, so a lost fraction or a wrong sign extension would
// change the sums checked below.
constexpr u32 kCastX = 0x00101234, kCastY = 0xFFE05678, kCastZ = 0x00300000;

// A cast-point routine that writes a fixed point into the three longs at r5.
template <u32 Target> void cast(SH2Context& ctx) {
    // The address is logged with the call, which is how a test tells which of the three routines
    // the code under test selected.
    g_seen.push_back({Target, ctx.r[4], ctx.r[5], 0, 0, 0});
    st32(ctx.r[5], kCastX);
    st32(ctx.r[5] + 4, kCastY);
    st32(ctx.r[5] + 8, kCastZ);
    rts(ctx);
}
// The 16.16 quotient r4 / r5 as the library's.
void fixed_divide(SH2Context& ctx) {
    // The dividend is widened to 64 bits before the shift so that its upper bits are not lost: 1.0
    // / 2.0 is 0x100000000 / 0x20000 = 0x8000. A zero divisor answers 0 instead of dividing.
    ctx.r[0] = ctx.r[5] == 0 ? 0 : u32((i64(i32(ctx.r[4])) << 16) / i32(ctx.r[5]));
    rts(ctx);
}

class Kit : public LargeTest {
  protected:
    void SetUp() override {
        LargeTest::SetUp();
        stand_in(kSecondView, cast<kSecondView>);
        stand_in(kFirstView, cast<kFirstView>);
        stand_in(kOwnView, cast<kOwnView>);
        stand_in(0x06057B38, fixed_divide);
    }
    // Arguments beyond the four registers go in pushed. The result is whatever the routine leaves
    // in r0, which for a routine without a real answer is just its last working value.
    u32 call(SH2Fn fn, u32 r4, u32 r5, u32 r6 = 0, u32 r7 = 0, std::initializer_list<u32> pushed = {}) {
        call_pushed(fn, r4, r5, r6, r7, pushed);
        return ctx.r[0];
    }
    // Offset-list entries from kList on, ended by x word 0x100.
    static void offsets(std::initializer_list<std::pair<u16, u16>> entries, u16 end = 0x100) {
        u32 at = kList;
        for (auto [x, y] : entries) {
            put16(at, x);
            put16(at + 2, y);
            at += 4;
        }
        // The end is recognised by the x word: 0xFF01 to 0x00FF (-255 to 255) are offsets, while
        // 0x0100, 0xFF00 and 0x7FFF all stop the list.
        put16(at, end);
        // A marker beside the end word; it would show up in a record if the end were taken for an
        // entry.
        put16(at + 2, 0x1234);
    }
};

TEST_F(Kit, ScreenSwitchesChangeOnlyTheSixScreenBits) {
    struct Case {
        SH2Fn fn;
        u32 mask, before, after;
    };
    // The masks are cut to the low six bits: 0x1F00 | 0x3F = 0x1F3F when switching on, 0xFFFF &
    // ~0x3F = 0xFFC0 when switching off. A mask of 0 leaves the register as it was.
    const Case cases[] = {{f_060407D0, 0xFFFF, 0x1F00, 0x1F3F}, {f_060407E4, 0xFFFF, 0xFFFF, 0xFFC0},
                          {f_060407D0, 0x0005, 0x0001, 0x0005}, {f_060407E4, 0x0002, 0x0001, 0x0001},
                          {f_060407D0, 0, 0x1234, 0x1234}};
    for (const Case& c : cases) {
        put16(kBgon, c.before);
        // Starting from 7 shows that the flag is stored as 1, not counted up or merged in, and
        // that this happens even when no screen bit changes.
        put16(kDirty, 7);
        call(c.fn, c.mask, 0);
        EXPECT_EQ(get16(kBgon), c.after) << std::hex << c.mask;
        EXPECT_EQ(get16(kDirty), 1u);
    }
}

TEST_F(Kit, JumpLaunchSpeedAndGravityStep) {
    const u32 v32 = call(f_06040CE2, 0x00200000, 0);
    // The speed is the square root of 2 * g * h, with g = 0x3EB8 / 65536 = 0.245: 2 * 0.245 * 32 =
    // 15.68, whose root is about 3.96. A quarter of the height, 8.0, gives half the speed.
    EXPECT_NEAR(double(i32(v32)) / 65536, 3.9597, 0.001);
    // A negative height counts by its magnitude.
    EXPECT_EQ(call(f_06040CE2, 0xFFE00000, 0), v32);
    EXPECT_NEAR(double(i32(call(f_06040CE2, 0x00080000, 0))) / 65536, 1.9799, 0.001);
    EXPECT_EQ(call(f_06040CE2, 0, 0), 0u);

    // From the ground with the speed for 32.0: 33 steps up and down, the 34th lands.
    constexpr u32 kSpeed = 0x06080000, kHeight = 0x06080004;
    put32(kSpeed, v32);
    put32(kHeight, 0);
    i32 peak = 0;
    for (int step = 1; step <= 33; step++) {
        // 0 means still in the air. The speed and height are updated in place, so every step
        // depends on the one before and the loop stops at the first wrong answer.
        ASSERT_EQ(call(f_06040D34, kSpeed, kHeight), 0u) << step;
        peak = std::max(peak, i32(get32(kHeight)));
    }
    // The peak lies above the 32.0 asked for because a step moves by the old speed before gravity
    // reduces it. Seventeen rising steps add 17 * 3.9597 - 0.245 * 136, about 34.0.
    EXPECT_NEAR(double(peak) / 65536, 34.0, 0.5);
    EXPECT_EQ(call(f_06040D34, kSpeed, kHeight), 1u);
    // Landing clears both values, so a height that went below the ground is not left behind.
    EXPECT_EQ(get32(kSpeed), 0u);
    EXPECT_EQ(get32(kHeight), 0u);
    // On the ground at rest it lands at once; above it, it starts to fall.
    EXPECT_EQ(call(f_06040D34, kSpeed, kHeight), 1u);
    put32(kHeight, 0x00050000);
    EXPECT_EQ(call(f_06040D34, kSpeed, kHeight), 0u);
    // The height is unchanged after the first step from rest, since the old speed of 0 was
    // applied; the fall shows in the speed first.
    EXPECT_EQ(get32(kHeight), 0x00050000u);
    EXPECT_EQ(get32(kSpeed), 0u - 0x3EB8);
}

TEST_F(Kit, ShadowRecordBySelectorTakesTheObjectsLook) {
    put16(kObject + field::kPattern, 0x0021);
    put16(kObject + field::kDirection, 0xBEEF);
    struct Case {
        u32 selector, surface;
    };
    // The low word of the selector decides, whatever the upper half holds. 1 and 2 name the first
    // and second view; the other values tried, 0 and 3, fall to the object's own view.
    const Case cases[] = {{1, kFirstView}, {0xFFFF0001, kFirstView}, {2, kSecondView}, {0x12340002, kSecondView},
                          {0, kOwnView},   {3, kOwnView}};
    for (const Case& c : cases) {
        g_seen.clear();
        // Both offsets are signed low words in whole units: 0xFFFE is -2 and subtracts 0x20000,
        // and 0x00010003 counts as 3 and adds 0x30000.
        call(f_060409A0, kObject, record(2), 0xFFFE, 0x00010003, {c.selector});
        ASSERT_EQ(g_seen.size(), 1u);
        // The cast point is written straight into the record, so x, y and z must lie there as
        // three consecutive longs. The offsets are added afterwards.
        EXPECT_EQ(g_seen[0], (Seen{c.surface, kObject, record(2) + rec::kX, 0, 0, 0})) << std::hex << c.selector;
        EXPECT_EQ(get32(record(2) + rec::kX), kCastX - 0x20000);
        EXPECT_EQ(get32(record(2) + rec::kY), kCastY + 0x30000);
        EXPECT_EQ(get32(record(2) + rec::kZ), kCastZ);
        EXPECT_EQ(get16(record(2) + rec::kPattern), 0x21u);
        EXPECT_EQ(get16(record(2) + rec::kAngle), 0xBEEFu);
    }
}

TEST_F(Kit, ShadowRecordsOfTheRunTakeTheirSourcesLook) {
    for (u32 i = 0; i < 6; i++) {
        put16(record(i) + rec::kPattern, 0x10 + i);
        put16(record(i) + rec::kAngle, 0x100 * i);
    }
    // One record: flags choose the surface, the index is masked.
    struct Case {
        u32 word, surface, index;
    };
    // Bit 0x8000 alone selects the first view, together with 0x4000 the second, and neither the
    // object's own. What remains of the low word is the index: 0xC003 means record 3.
    for (const Case c : {Case{0xC003, kSecondView, 3}, Case{0x8001, kFirstView, 1}, Case{0x00010002, kOwnView, 2}}) {
        g_seen.clear();
        // The last argument names the record whose look is copied, again by its low word:
        // 0x00010004 is record 4, with pattern 0x14 and angle 0x400.
        call(f_06040AD0, kObject, c.word, 0x00010004);
        EXPECT_EQ(g_seen[0].target, c.surface) << std::hex << c.word;
        EXPECT_EQ(get32(record(c.index) + rec::kX), kCastX);
        EXPECT_EQ(get16(record(c.index) + rec::kPattern), 0x14u);
        EXPECT_EQ(get16(record(c.index) + rec::kAngle), 0x400u);
    }
    // A list: one record per entry, each moved by its own offset.
    for (u32 i = 0; i < 6; i++)
        put16(record(i) + rec::kPattern, 0x10 + i);
    offsets({{0x00FF, 1}, {0xFF01, 0x0200}}, 0xFF00);
    g_seen.clear();
    // Record 5 is the one a third entry would fill, so its marker shows that the list stopped
    // after two.
    put32(record(5) + rec::kX, 0x77);
    // The target and the source advance together: records 3 and 4 are placed and take their
    // patterns from records 0 and 1.
    call(f_06040B68, kObject, 0x8003, 0, kList);
    EXPECT_EQ(order(), (std::vector<u32>{kFirstView, kFirstView}));
    EXPECT_EQ(get32(record(3) + rec::kX), kCastX + 0x00FF0000);
    EXPECT_EQ(get32(record(3) + rec::kY), kCastY + 0x00010000);
    EXPECT_EQ(get32(record(4) + rec::kX), kCastX + 0xFF010000);
    EXPECT_EQ(get32(record(4) + rec::kY), kCastY + 0x02000000);
    EXPECT_EQ(get16(record(3) + rec::kPattern), 0x10u);
    EXPECT_EQ(get16(record(4) + rec::kPattern), 0x11u);
    EXPECT_EQ(get32(record(5) + rec::kX), 0x77u);
    // A list that ends at once places nothing.
    for (u16 end : {u16(0x0100), u16(0xFF00), u16(0x7FFF)}) {
        offsets({}, end);
        g_seen.clear();
        call(f_06040B68, kObject, 0, 0, kList);
        EXPECT_TRUE(g_seen.empty());
    }
}

// The real cast point with shadow_direction (0.5, 0.5, 1.0).
TEST_F(Kit, TheCastPointMovesHalfTheDepthDifference) {
    constexpr u32 kEntry = 0x060C1BB4;
    // Puts the translated routine in place of the fixed answer, so that the placement and the cast
    // run together here.
    stand_in(kFirstView, f_0601382A);
    put32(0x060BD9B4, kEntry);
    // The depth is reached through the pointer set above, at offset 32 of the entry it points to.
    put32(kEntry + 32, 0xFFFB0000); // -5.0
    put32(0x0608DB4C, 0x8000);
    put32(0x0608DB50, 0x8000);
    put32(0x0608DB54, 0x10000);
    put32(kObject + field::kX, 0x00100000);
    put32(kObject + field::kY, 0x00200000);
    put32(kObject + field::kZ, 0x00030000);
    call(f_060409A0, kObject, record(0), 2, 3, {1});
    // The object at 3.0 is 8.0 away from the depth -5.0, and half of that is 4.0. With the offsets
    // 2 and 3 this makes x + 6.0 and y + 7.0, while z becomes the depth itself.
    EXPECT_EQ(get32(record(0) + rec::kX), 0x00100000u + 0x00060000);
    EXPECT_EQ(get32(record(0) + rec::kY), 0x00200000u + 0x00070000);
    EXPECT_EQ(get32(record(0) + rec::kZ), 0xFFFB0000u);
}

class Placement : public Kit {
  protected:
    static constexpr u32 kLeader = 0x06080100;
    void SetUp() override {
        Kit::SetUp();
        // The tables hold words indexed by the high byte of an angle, so 0x1200 and 0x12FF both
        // find entry 0x12. Small unequal values make swapped factors or signs visible in the
        // result.
        put16(kDirectionXTable + 2 * 0x12, 3);    // s
        put16(kDirectionYTable + 2 * 0x12, 0xFFFB); // c = -5
        put16(kDirectionXTable, 0);
        put16(kDirectionYTable, 200);
        put32(kLeader + rec::kX, 0x01000000);
        put32(kLeader + rec::kY, 0x02000000);
        put32(kLeader + rec::kZ, 0x00400000);
        put16(kLeader + rec::kColour, 0x06B0);
        put16(kLeader + rec::kNormalColour, 0x01C0);
        // The filler makes an untouched word read 0x7777, which is how the tests tell that a
        // colour was not copied.
        fill_records(0, 4, 0x77);
    }
};

TEST_F(Placement, PartsAboutTheLeaderByTheList) {
    offsets({{0x00FF, 2}, {0xFF01, 0x0300}});
    struct Case {
        SH2Fn fn;
        bool turned, colours;
    };
    for (const Case c : {Case{f_06040E88, true, true}, Case{f_06040FAA, true, false}, Case{f_06040F58, false, false}}) {
        for (u32 angle : {0x1200u, 0x12FFu}) {
            fill_records(0, 4, 0x77);
            put16(kLeader + rec::kAngle, angle);
            call(c.fn, record(0), kLeader, kList);
            const i32 xs[] = {0xFF, -0xFF}, ys[] = {2, 0x300};
            for (u32 i = 0; i < 2; i++) {
                const i32 x = xs[i], y = ys[i];
                // The turned offset is (x * c - y * s, x * s + y * c), cut to a signed word and
                // scaled by 256. For (255, 2) with s = 3 and c = -5 this is -1281 and 755. Without
                // turning, the offset is taken as whole units.
                const u32 dx = c.turned ? u32(i32(i16(x * -5 - y * 3)) * 256) : u32(x) << 16;
                const u32 dy = c.turned ? u32(i32(i16(x * 3 + y * -5)) * 256) : u32(y) << 16;
                EXPECT_EQ(get32(record(i) + rec::kX), 0x01000000 + dx) << i;
                EXPECT_EQ(get32(record(i) + rec::kY), 0x02000000 + dy) << i;
                EXPECT_EQ(get32(record(i) + rec::kZ), 0x00400000u);
                EXPECT_EQ(get16(record(i) + rec::kColour), c.colours ? 0x06B0u : 0x7777u);
                EXPECT_EQ(get16(record(i) + rec::kNormalColour), c.colours ? 0x01C0u : 0x7777u);
            }
            // Two entries fill two records, and the two behind them must keep their filler.
            EXPECT_EQ(records(2, 2), std::vector<u8>(2 * kRunRecordSize, 0x77));
        }
    }
    // x 200 at c = 200 wraps: 40000 becomes -25536.
    offsets({{200, 0}});
    put16(kLeader + rec::kAngle, 0x0000);
    call(f_06040E88, record(0), kLeader, kList);
    EXPECT_EQ(get32(record(0) + rec::kX), 0x01000000u - 25536 * 256);
    // A list ended at once writes nothing.
    fill_records(0, 4, 0x77);
    offsets({}, 0xFF00);
    call(f_06040E88, record(0), kLeader, kList);
    EXPECT_EQ(records(0, 4), std::vector<u8>(4 * kRunRecordSize, 0x77));
}

TEST_F(Placement, SingleRecordsAtTheObject) {
    put32(kObject + field::kX, 0x01000000);
    put32(kObject + field::kY, 0x02000000);
    put32(kObject + field::kZ, 0x00400000);
    put16(kObject + field::kColour, 0x06B0);
    put16(kObject + field::kBaseColour, 0x01C0);
    put16(kObject + field::kDirection, 0x12FF);
    struct Case {
        SH2Fn fn;
        bool turned, colours;
    };
    for (const Case c : {Case{f_060410CC, false, false}, Case{f_0604111A, true, true}, Case{f_060411EC, true, false}}) {
        // Offset (0, 0): exactly the object's position.
        fill_records(0, 4, 0x77);
        // The record index is the low word, so 0x00010001 means record 1. A zero offset stays zero
        // when turned, which isolates the copied position and colours.
        call(c.fn, kObject, 0x00010001, 0, 0);
        EXPECT_EQ(get32(record(1) + rec::kX), 0x01000000u);
        EXPECT_EQ(get32(record(1) + rec::kY), 0x02000000u);
        EXPECT_EQ(get32(record(1) + rec::kZ), 0x00400000u);
        EXPECT_EQ(get16(record(1) + rec::kColour), c.colours ? 0x06B0u : 0x7777u);
        EXPECT_EQ(get16(record(1) + rec::kNormalColour), c.colours ? 0x01C0u : 0x7777u);
        // (-1, -4): x from the low half of r6.
        call(c.fn, kObject, 2, 0x0001FFFF, 0xFFFC);
        const i32 x = -1, y = -4;
        // For (-1, -4) both turned sums are 17: 5 + 12 for x and -3 + 20 for y.
        const u32 dx = c.turned ? u32(i32(i16(x * -5 - y * 3)) * 256) : u32(x) << 16;
        const u32 dy = c.turned ? u32(i32(i16(x * 3 + y * -5)) * 256) : u32(y) << 16;
        EXPECT_EQ(get32(record(2) + rec::kX), 0x01000000 + dx);
        EXPECT_EQ(get32(record(2) + rec::kY), 0x02000000 + dy);
        // The value left in r0 is part of the check: the turned routines leave the y offset as -4
        // in the upper half, the plain one leaves the y it stored, 0x01FC0000.
        EXPECT_EQ(ctx.r[0], c.turned ? 0xFFFC0000u : 0x02000000 + dy);
    }
    // Index -1 writes the record before the run.
    call(f_060410CC, kObject, 0xFFFF, 0, 0);
    // The index is a signed word, so 0xFFFF reaches one record size below kRun; a caller has to
    // keep it within the run itself.
    EXPECT_EQ(get32(kRun - kRunRecordSize + rec::kZ), 0x00400000u);
}

TEST_F(Kit, PartColourFollowsItsParent) {
    const u32 kParentSlot = enemies_test::slot(301);
    constexpr u32 kFlag = 0x06080200;
    put32(kObject + 8, kParentSlot);
    struct Case {
        u32 parent, base, flag;
        u32 colour_after, flag_after;
    };
    // A difference copies the parent's colour and sets the flag. When the two are equal again, a
    // set flag causes one last copy and is cleared; with the flag already 0 the part's colour is
    // left alone. From 0x8000 up the comparison never finds them equal, since 0xFFFFA100 is set
    // against 0x0000A100, so the copy goes on.
    const Case cases[] = {
        {0x0400, 0x0400, 0, 0x5555, 0},      // equal, not following
        {0x06B0, 0x0400, 0, 0x06B0, 1},      // differ
        {0x0400, 0x0400, 1, 0x0400, 0},      // equal again
        {0x0400, 0x0400, 0xFFFF, 0x0400, 0}, // any non-zero flag follows
        {0xA100, 0xA100, 0, 0xA100, 1},      // signed against unsigned: never equal
    };
    for (const Case& c : cases) {
        put16(kParentSlot + field::kColour, c.parent);
        put16(kObject + field::kBaseColour, c.base);
        // A marker that survives when no colour is copied.
        put16(kObject + field::kColour, 0x5555);
        put16(kFlag, c.flag);
        call(f_060412A0, kObject, kFlag);
        EXPECT_EQ(get16(kObject + field::kColour), c.colour_after) << std::hex << c.parent << " " << c.flag;
        EXPECT_EQ(get16(kFlag), c.flag_after) << std::hex << c.parent << " " << c.flag;
    }
}

} // namespace
} // namespace large_test
