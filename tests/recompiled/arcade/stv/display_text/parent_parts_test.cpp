// Parts on their parent: the parent test, the plain, turned and pushed
// placements, the record placement and the turned word pair.
#include "tests/recompiled/arcade/stv/display_text/display_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;
namespace pl = dt::placed;

constexpr u32 kPart = 0x0607C000, kParent = 0x0607D000;
constexpr u32 kPx = 0x100000, kPy = 0x200000, kPz = 0x300000;

void put_direction(u32 a, u32 x, u32 y) {
    put16(kDirectionXTable + 2 * a, x);
    put16(kDirectionYTable + 2 * a, y);
}

class ParentParts : public DisplayTest {
  protected:
    // The default is a parent that counts: its kind 7 equals the part's copy. Direction 1 is (3,
    // 2) and direction 255 is (-1, 5), since the table words are signed.
    void SetUp() override {
        DisplayTest::SetUp();
        g_fixed_ops.clear();
        stand_in(de::kFixedMultiply, fixed_multiply_stand_in);
        put_direction(1, 3, 2);
        put_direction(255, 0xFFFF, 5);
        put8(kParent, 7);
        put32(kParent + pl::kX, kPx);
        put32(kParent + pl::kY, kPy);
        put32(kParent + pl::kZ, kPz);
        put16(kParent + pl::kHeading, 0x0100);
        put16(kParent + pl::kScale, 0x100);
        put32(kPart + object::kParent, kParent);
        put8(kPart + object::kParentKind, 7);
        put32(kPart + pl::kOffsetX, 0x10000);
        put32(kPart + pl::kOffsetY, 0x20000);
        put32(kPart + pl::kOffsetZ, 0x5000);
        // 0xEEEE marks a position that has not been written; the tests of an absent parent look
        // for it.
        for (u32 k = 0; k < 3; k++)
            put32(kPart + pl::kX + 4 * k, 0xEEEE);
    }
    void place(SH2Fn fn, u32 r5 = 0) {
        ctx.r[4] = kPart;
        ctx.r[5] = r5;
        // MACL gets a known value because the placements may multiply but must hand it back
        // unchanged.
        ctx.macl = 0x1234;
        mark_saved();
        run(fn);
        expect_saved();
        EXPECT_EQ(ctx.macl, 0x1234u);
    }
    static u32 x() { return get32(kPart + pl::kX); }
    static u32 y() { return get32(kPart + pl::kY); }
    static u32 z() { return get32(kPart + pl::kZ); }
};

TEST_F(ParentParts, a_parent_counts_while_its_kind_equals_the_parts_copy) {
    struct Case {
        const char* what;
        u32 parent_kind, copy;
        bool present;
    };
    // Only the two kind bytes are compared. A free slot with a copy of 0 therefore counts as
    // present, and a slot reused by the same kind cannot be told from the first parent.
    const Case cases[] = {
        {"same kind", 7, 7, true},
        {"slot reused by the same kind", 7, 7, true},
        {"freed", 0, 7, false},
        {"taken by another kind", 9, 7, false},
        {"free slot, copy 0", 0, 0, true},
    };
    for (const Case& c : cases)
        for (SH2Fn fn : {f_06013AA2, f_06013B9E, f_06013C42}) {
            SetUp();
            put8(kParent, c.parent_kind);
            put8(kPart + object::kParentKind, c.copy);
            // The heading mark matters because f_06013C42 writes the part's heading; with an
            // absent parent it must not.
            put16(kPart + pl::kHeading, 0x4444);
            place(fn);
            EXPECT_EQ(ctx.r[0], c.present ? 0u : 0xFFFFFFFFu) << c.what;
            if (!c.present) {
                EXPECT_EQ(x(), 0xEEEEu) << c.what;
                EXPECT_EQ(y(), 0xEEEEu);
                EXPECT_EQ(z(), 0xEEEEu);
                EXPECT_EQ(get16(kPart + pl::kHeading), 0x4444u);
                // The test comes before the arithmetic, so an absent parent costs no fixed
                // multiply.
                EXPECT_TRUE(g_fixed_ops.empty());
            } else {
                EXPECT_EQ(z(), kPz + 0x5000) << c.what;
            }
        }
}

TEST_F(ParentParts, placements_turn_scale_and_push_the_offset) {
    // The plain placement adds the offset as it stands, although the parent has a heading and a
    // scale.
    place(f_06013AA2);
    EXPECT_EQ(x(), kPx + 0x10000);
    EXPECT_EQ(y(), kPy + 0x20000);

    // cx = 256 * 3, cy = 256 * 2; the multiplies in the game's order.
    struct Turned {
        u32 heading, scale, x, y;
    };
    // With the offsets read as 16.16 values 1 and 2, x = 1 * cy - 2 * cx and y = 1 * cx + 2 * cy.
    // Heading 0xFF00 gives cx = -256 and cy = 1280, so x gains 1280 + 512. The heading's low byte
    // is ignored, and scale 0 puts the part on its parent.
    const Turned turned[] = {
        {0x0100, 0x100, kPx + 512 - 1536, kPy + 768 + 1024},
        {0x01FF, 0x100, kPx + 512 - 1536, kPy + 768 + 1024},
        {0xFF00, 0x100, kPx + 1280 + 512, kPy - 256 + 2560},
        {0x0100, 0, kPx, kPy},
    };
    for (const Turned& t : turned) {
        SetUp();
        put16(kParent + pl::kHeading, t.heading);
        put16(kParent + pl::kScale, t.scale);
        place(f_06013B9E);
        EXPECT_EQ(x(), t.x) << std::hex << t.heading;
        EXPECT_EQ(y(), t.y) << std::hex << t.heading;
        EXPECT_EQ(z(), kPz + 0x5000);
    }
    SetUp();
    // The first two products make x and the last two make y. The log is compared as a sequence, so
    // swapping multiplies fails even when the position is right.
    place(f_06013B9E);
    EXPECT_EQ(g_fixed_ops, (std::vector<std::pair<u32, u32>>{
                               {0x10000, 512}, {0x20000, 768}, {0x10000, 768}, {0x20000, 512}}));

    struct Pushed {
        u32 ox, oy, scale, distance, x, y;
    };
    // The offset loses its low byte and is then multiplied by the scale: 0x123456 becomes 0x1234 *
    // 0x100 = 0x123400, and 0xFFFFFF00 becomes -1 * 0x200. The push takes the distance's signed
    // low word, so 0x10002 moves by 2 * 3 = 6 in x and -2 * 2 = -4 in y.
    const Pushed pushed[] = {
        {0x123456, 0x2345FF, 0x100, 0, kPx + 0x123400, kPy + 0x234500},
        {0x10000, 0x20000, 0x100, 0x10002, kPx + 0x10000 + 6, kPy + 0x20000 - 4},
        {0x10000, 0x20000, 0x100, 0xFFFE, kPx + 0x10000 - 6, kPy + 0x20000 + 4},
        {0xFFFFFF00, 0, 0x200, 0, kPx - 0x200, kPy},
    };
    for (const Pushed& p : pushed) {
        SetUp();
        put32(kPart + pl::kOffsetX, p.ox);
        put32(kPart + pl::kOffsetY, p.oy);
        put16(kParent + pl::kScale, p.scale);
        place(f_06013C42, p.distance);
        EXPECT_EQ(x(), p.x) << std::hex << p.ox;
        EXPECT_EQ(y(), p.y) << std::hex << p.oy;
        EXPECT_EQ(z(), kPz + 0x5000);
        // This placement also gives the part the heading of its parent.
        EXPECT_EQ(get16(kPart + pl::kHeading), 0x0100u);
    }
}

TEST_F(ParentParts, record_placement_and_turned_pairs) {
    constexpr u32 rec = 0x06070000, on = 0x06070100;
    // Each sum is the other record's long plus the offset 24 bytes further on in this record:
    // 0x10000 + 0x8000 = 0x18000. The y and z sums carry out of 32 bits and must wrap to 0.
    put32(on + 36, 0x10000);
    put32(on + 40, 0xFFFF0000);
    put32(on + 44, 0xFFFFFFFF);
    put32(rec + 60, 0x8000);
    put32(rec + 64, 0x10000);
    put32(rec + 68, 1);
    ctx.r[4] = rec;
    ctx.r[5] = on;
    run(f_06013AD6);
    EXPECT_EQ(get32(rec + 36), 0x18000u);
    EXPECT_EQ(get32(rec + 40), 0u);
    EXPECT_EQ(get32(rec + 44), 0u);

    // The largest table words test the overflow: 2 * 0x7FFF * 0x7FFF = 0x7FFE0002, shifted right
    // by 8 is 0x7FFE00, and its low word 0xFE00 is what gets stored.
    put_direction(2, 0x7FFF, 0x7FFF);
    struct Pair {
        u32 u, v, angle, u2, v2;
    };
    const Pair pairs[] = {
        {0x100, 0x200, 0x0100, 0xFFFC, 7},   // (512 - 1536) >> 8, (768 + 1024) >> 8
        {0x100, 0x200, 0xFF01FF, 0xFFFC, 7}, // only the low word's bits 8-15
        {0xFFFF, 0, 0x0100, 0xFFFF, 0xFFFF}, // -2 >> 8 and -3 >> 8 stay -1
        {0x7FFF, 0x7FFF, 0x0200, 0, 0xFE00}, // beyond 16 bits: wrapped
    };
    for (const Pair& p : pairs) {
        put16(rec, p.u);
        put16(rec + 2, p.v);
        ctx.r[4] = rec;
        ctx.r[5] = p.angle;
        ctx.macl = 0x1234;
        run(f_06013B36);
        EXPECT_EQ(get16(rec), p.u2) << std::hex << p.u << " " << p.v;
        EXPECT_EQ(get16(rec + 2), p.v2) << std::hex << p.u << " " << p.v;
        EXPECT_EQ(ctx.macl, 0x1234u);
        EXPECT_EQ(ctx.r[15], kStack);
    }
}

} // namespace
} // namespace stv_test
