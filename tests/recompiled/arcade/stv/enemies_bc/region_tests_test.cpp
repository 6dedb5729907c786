// The fixed-box, play-area and screen tests, and the web-lock spare of the
// members that take a slot.
#include "tests/recompiled/arcade/stv/enemies_bc/enemies_fixture.h"

namespace enemies_test {
namespace {

constexpr u32 kObject = 0x0607C000; // a slot; its record at +16
constexpr u32 kWhole = 0x10000;

// Each region has a member that takes a record and one that takes a slot, apart from the screen
// test, which is run here on a slot only. A result of kYes means outside. The slot members also
// consult the web lock, which is stood in so that a test can decide the reply.
class RegionTests : public EnemiesTest {
  protected:
    void SetUp() override {
        EnemiesTest::SetUp();
        stand_in(enemies_entry::kWebLocked, answering<enemies_entry::kWebLocked>);
        put32(kPlayXMin, u32(-100) * kWhole);
        put32(kPlayXMax, 100 * kWhole);
        put32(kPlayYMin, u32(-50) * kWhole);
        put32(kPlayYMax, 50 * kWhole);
        put32(kScreenWidth, 352);
        put32(kScreenHeight, 224);
    }
    void place(u32 size, u32 x, u32 y, u32 z = 0) {
        put8(kObject + slot::kSize, size);
        put32(kObject + slot::kX, x);
        put32(kObject + slot::kY, y);
        put32(kObject + slot::kZ, z);
    }
    // Both forms read the same object: a record member gets the address kRecord bytes into the
    // slot, a slot member the slot itself.
    u32 test(SH2Fn fn, bool record) {
        ctx.r[4] = record ? kObject + slot::kRecord : kObject;
        mark_saved();
        run(fn);
        expect_saved();
        return ctx.r[0];
    }
};

// The limits are 384 in x, 224 in y and 512 in z on either side of zero, each plus the size. Size
// 10 gives 394.0, which is inside, and one 65536th more is outside. The size byte is unsigned:
// 0xFF widens y to 224 + 255 = 479.
TEST_F(RegionTests, FixedBoxLimitsAreInclusiveAndWidenedBySize) {
    struct Case {
        u32 size, x, y, z;
        bool with_z, inside;
    };
    const Case cases[] = {
        {0, 0, 224 * kWhole, 0, false, true},        {0, 0, 224 * kWhole + 1, 0, false, false},
        {0, 0, u32(-224) * kWhole, 0, false, true},  {0, 0, u32(-224) * kWhole - 1, 0, false, false},
        {10, u32(-394) * kWhole, 0, 0, false, true}, {10, u32(-394) * kWhole - 1, 0, 0, false, false},
        {10, 394 * kWhole, 0, 0, false, true},       {10, 394 * kWhole + 1, 0, 0, false, false},
        {0, 0, 0, 512 * kWhole, true, true},         {0, 0, 0, 512 * kWhole + 1, true, false},
        {4, 0, 0, u32(-516) * kWhole, true, true},   {4, 0, 0, u32(-516) * kWhole - 1, true, false},
        {0, 0, 0, 0x7FFF0000, false, true}, // z is not tested without it
        {0xFF, 0, 479 * kWhole, 0, true, true},      {0xFF, 0, 479 * kWhole + 1, 0, true, false},
    };
    for (const Case& c : cases) {
        place(c.size, c.x, c.y, c.z);
        if (!c.with_z) {
            EXPECT_EQ(test(f_0602DF38, true), c.inside ? kNo : kYes) << std::hex << c.x << " " << c.y;
            // The lock replies kNo, so an object outside is not spared and the box alone decides.
            g_answer_default = kNo;
            EXPECT_EQ(test(f_0602E0E4, false), c.inside ? kNo : kYes) << std::hex << c.x << " " << c.y;
        }
        // The row with a far z holds only for the two-axis members; the members below test z and
        // would call it outside.
        if (!c.with_z && c.z != 0) continue;
        g_answer_default = kNo;
        EXPECT_EQ(test(f_0602E13A, false), c.inside ? kNo : kYes)
            << std::hex << c.x << " " << c.y << " " << c.z;
        EXPECT_EQ(test(f_0602DFAC, true), c.inside ? kNo : kYes)
            << std::hex << c.x << " " << c.y << " " << c.z;
    }
    // The margin is the size byte made 16.16 by the library's shift.
    EXPECT_EQ(calls_of(enemies_entry::kToFixed).front().r4, 0u);
}

// The area is 100 in x and 50 in y on either side of zero, widened by the size on both sides: size
// 2 moves the x limit to 102.0, and a position exactly on it still counts as inside.
TEST_F(RegionTests, PlayAreaTouchingTheEdgesIsInside) {
    struct Case {
        u32 size, x, y;
        bool inside;
    };
    const Case cases[] = {
        {0, 100 * kWhole, 0, true},       {0, 100 * kWhole + 1, 0, false},
        {2, 102 * kWhole, 0, true},       {2, 102 * kWhole + 1, 0, false},
        {2, u32(-102) * kWhole, 0, true}, {2, u32(-102) * kWhole - 1, 0, false},
        {0, 0, 50 * kWhole, true},        {0, 0, u32(-50) * kWhole - 1, false},
    };
    for (const Case& c : cases) {
        place(c.size, c.x, c.y);
        EXPECT_EQ(test(f_0602E00A, true), c.inside ? kNo : kYes) << std::hex << c.x << " " << c.y;
        EXPECT_EQ(test(f_0602E1E0, false), c.inside ? kNo : kYes) << std::hex << c.x << " " << c.y;
    }
}

// An object inside gives kNo without the lock being asked. Outside, a locked object is reported as
// kNo and an unlocked one as kYes.
TEST_F(RegionTests, SlotMembersSpareWebLockedObjectsAndAskOnlyWhenOutside) {
    const SH2Fn slot_members[] = {f_0602E0E4, f_0602E13A, f_0602E1E0, f_0602E23A};
    for (SH2Fn fn : slot_members) {
        place(0, 0, 0);
        g_calls.clear();
        EXPECT_EQ(test(fn, false), kNo);
        EXPECT_TRUE(calls_of(enemies_entry::kWebLocked).empty());
        // The x puts it outside the box and the play area, and a z of 512.0 is already outside the
        // open depth window, so one position serves all four members.
        place(0, 0x7FFF0000, 0, 0x02000000); // outside every region
        g_answers = {kYes};
        EXPECT_EQ(test(fn, false), kNo);
        g_answers = {kNo};
        EXPECT_EQ(test(fn, false), kYes);
        const std::vector<Call> asked = calls_of(enemies_entry::kWebLocked);
        // Only the two outside runs asked, once each, and they passed the slot's address rather
        // than the record's.
        ASSERT_EQ(asked.size(), 2u);
        EXPECT_EQ(asked[1].r4, kObject);
    }
    // The record members never ask.
    g_calls.clear();
    // Two replies that would spare the object are queued; the kYes results show that they are not
    // used. The object still lies outside from the last pass of the loop.
    g_answers = {kYes, kYes};
    EXPECT_EQ(test(f_0602DF38, true), kYes);
    EXPECT_EQ(test(f_0602E00A, true), kYes);
    EXPECT_TRUE(calls_of(enemies_entry::kWebLocked).empty());
}

// Depth must be strictly inside 512.0 either way. The screen bounds are 352 / 2 = 176 and 224 / 2
// = 112 plus size times scale over 256, and are exclusive too: size 16 at 0x80 adds 8, so 183 is
// inside and 184 outside. A scale of 0x8000 is negative and yields a negative bound, which an
// unsigned compare treats as very large.
TEST_F(RegionTests, ScreenTestTakesAnOpenDepthWindowThenScaledScreenBounds) {
    struct Case {
        u32 z, size, scale;
        i16 sx, sy;
        bool inside;
    };
    const Case cases[] = {
        {0x02000000, 0, 0x100, 0, 0, false},  {0x01FFFFFF, 0, 0x100, 0, 0, true},
        {0xFE000000, 0, 0x100, 0, 0, false},  {0xFE000001, 0, 0x100, 0, 0, true},
        {0, 0, 0x100, 175, 0, true},          {0, 0, 0x100, -175, 0, true},
        {0, 0, 0x100, 176, 0, false},         {0, 0, 0x100, -176, 0, false},
        {0, 0, 0x100, 0, 111, true},          {0, 0, 0x100, 0, 112, false},
        {0, 16, 0x100, 191, 0, true},         {0, 16, 0x100, 192, 0, false},
        {0, 16, 0x80, 183, 0, true},          {0, 16, 0x80, 184, 0, false},
        {0, 255, 0x8000, 30000, 30000, true}, // a negative half-width compares as huge
    };
    for (const Case& c : cases) {
        place(c.size, 0, 0, c.z);
        put16(kObject + slot::kScale, c.scale);
        put16(kObject + slot::kScreenX, u16(c.sx));
        put16(kObject + slot::kScreenY, u16(c.sy));
        // The routine must give MACL back unchanged, whichever way the test goes.
        ctx.macl = 0x13579BDF;
        g_answer_default = 0;
        EXPECT_EQ(test(f_0602E23A, false), c.inside ? kNo : kYes)
            << std::hex << c.z << " " << c.sx << " " << c.sy;
        EXPECT_EQ(ctx.macl, 0x13579BDFu);
    }
}

} // namespace
} // namespace enemies_test
