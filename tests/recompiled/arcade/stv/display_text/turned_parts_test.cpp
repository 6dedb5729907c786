// Parts turned and scaled on their parents, the parent test that frees a
// part, and records placed along a pitch and a heading.
#include "tests/recompiled/arcade/stv/display_text/library_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

constexpr u32 kParentSlot = 0x0607D000;

// Every test starts from a part at kSlot whose parent pointer leads to kParentSlot. The part's own
// position, velocity and heading hold marker values such as 0xEEEE, so a field that a function
// leaves alone can be told from one it writes.
class TurnedParts : public LibraryTest {
  protected:
    void SetUp() override {
        LibraryTest::SetUp();
        put_direction(0x01, 0x0003, 0x0002);
        put8(kParentSlot, 0x12);
        put3(kParentSlot + ls::kX, 0x100000, 0x200000, 0x300000);
        put3(kParentSlot + ls::kVelocityX, 0x11, 0x22, 0x33);
        // Both parent headings have 1 in the high byte, so the turn uses direction 1 when the low
        // byte is simply dropped. Rounding would show: 0x01FF + 0x80 and 0x01AB + 0x80 both give
        // direction 2, for which SetUp puts no factors.
        put16(kParentSlot + ls::kSecondHeading, 0x01FF);
        put16(kParentSlot + ls::kHeading, 0x01AB);
        put16(kParentSlot + ls::kScale, 0x100);
        put32(kSlot + p_stv::object::kParent, kParentSlot);
        put8(kSlot, 0x40);
        // This copy has to equal the parent's first byte, 0x12 here, for the parent to count as
        // still present.
        put8(kSlot + p_stv::object::kParentKind, 0x12);
        put3(kSlot + ls::kX, 0xEEEE, 0xEEEE, 0xEEEE);
        put3(kSlot + ls::kVelocityX, 0xDDDD, 0xDDDD, 0xDDDD);
        put16(kSlot + ls::kHeading, 0x4444);
    }
    void offset(u32 x, u32 y, u32 z) { put3(kSlot + ls::kOffsetX, x, y, z); }
};

// A parent is gone when its first byte differs from the copy kept in the part, whether it was
// cleared (0x00) or reused for another kind (0x13). The pair 0x80 and 0x80 has the sign bit set
// and must still compare equal.
TEST_F(TurnedParts, a_gone_parent_leaves_the_part_and_only_the_test_frees_it) {
    struct Case {
        u32 parent_kind, copy;
        bool alive;
    };
    const Case cases[] = {{0x00, 0x12, false}, {0x13, 0x12, false}, {0x80, 0x80, true}};
    for (const Case& c : cases) {
        for (SH2Fn fn : {f_06013CFA, f_06013D98, f_06013EAE, f_06015462}) {
            // An earlier call may have moved or freed the part, so the markers and the link are
            // written again before each function runs.
            SetUp();
            put8(kParentSlot, c.parent_kind);
            put8(kSlot + p_stv::object::kParentKind, c.copy);
            call_on(fn, kSlot);
            EXPECT_EQ(ctx.r[0], c.alive ? 0u : 0xFFFFFFFFu);
            if (!c.alive) {
                EXPECT_EQ(get3(kSlot + ls::kX), (std::array<u32, 3>{0xEEEE, 0xEEEE, 0xEEEE}));
                EXPECT_EQ(get3(kSlot + ls::kVelocityX), (std::array<u32, 3>{0xDDDD, 0xDDDD, 0xDDDD}));
                EXPECT_EQ(get16(kSlot + ls::kHeading), 0x4444u);
                // The three placing functions report the lost parent through r0 and leave the slot
                // byte alone. f_06015462 also clears that byte, which frees the part.
                EXPECT_EQ(get8(kSlot), fn == f_06015462 ? 0u : 0x40u);
            } else {
                EXPECT_EQ(get8(kSlot), 0x40u);
            }
        }
    }
}

// The plain turn sums first and shifts by 8 after: offsets 0x80, 0x80 give x = 0x80 * 2 - 0x80 * 3
// = -0x80, which becomes -1, and y = 0x280, which becomes 2. The scaled turns drop the low 8 bits
// of the offset beforehand, so 0xFF counts as 0 and -1 stays -1. Offset 0x10000 at scale 0x200
// becomes 0x200, and the factors 2 and 3 then give 0x400 and 0x600.
TEST_F(TurnedParts, offsets_turn_by_the_parents_heading) {
    struct Case {
        const char* what;
        SH2Fn fn;
        u32 ox, oy, scale;
        u32 x, y;
    };
    // Direction 1: sx = 3, cy = 2. Turned: (ox cy - oy sx, ox sx + oy cy).
    const Case cases[] = {
        {"plain turn, shifted after the sum", f_06013CFA, 0x80, 0x80, 0x100, 0x100000 - 1, 0x200000 + 2},
        {"no offset lands on the parent", f_06013CFA, 0, 0, 0x100, 0x100000, 0x200000},
        {"scaled: small offsets count nothing", f_06013D98, 0xFF, 0xFF, 0x100, 0x100000, 0x200000},
        {"scaled: -1 counts as -1", f_06013D98, 0xFFFFFFFF, 0, 0x100, 0x100000 - 2, 0x200000 - 3},
        {"scaled: scale 0", f_06013D98, 0x10000, 0x10000, 0, 0x100000, 0x200000},
        {"scaled, with the heading", f_06013EAE, 0x10000, 0, 0x200, 0x100000 + 0x400, 0x200000 + 0x600},
    };
    for (const Case& c : cases) {
        SetUp();
        offset(c.ox, c.oy, 0x5000);
        // This replaces the 0x100 from SetUp, so it has to come after that call.
        put16(kParentSlot + ls::kScale, c.scale);
        call_on(c.fn, kSlot);
        EXPECT_EQ(ctx.r[0], 0u) << c.what;
        EXPECT_EQ(get32(kSlot + ls::kX), c.x) << c.what;
        EXPECT_EQ(get32(kSlot + ls::kY), c.y) << c.what;
        // Z is the plain sum 0x300000 + 0x5000 in every case, even at scale 0: it is neither
        // turned nor scaled.
        EXPECT_EQ(get32(kSlot + ls::kZ), 0x305000u) << c.what;
        // Besides the position, f_06013D98 hands down the parent's velocity and f_06013EAE its
        // heading. f_06013CFA hands down neither, so the markers stay.
        const bool velocity = c.fn == f_06013D98, heading = c.fn == f_06013EAE;
        EXPECT_EQ(get32(kSlot + ls::kVelocityX), velocity ? 0x11u : 0xDDDDu) << c.what;
        EXPECT_EQ(get32(kSlot + ls::kVelocityZ), velocity ? 0x33u : 0xDDDDu) << c.what;
        EXPECT_EQ(get16(kSlot + ls::kHeading), heading ? 0x01ABu : 0x4444u) << c.what;
    }
}

// The length is a signed word, so 0xFFFF is -1. With qx = 255 the x product is -1 * 1 * 255 =
// -255, and dividing by 256 toward zero gives 0, where an arithmetic shift would give -1. Z takes
// length * 4 without the division, hence -4 or 4.
TEST_F(TurnedParts, a_placement_divides_x_and_y_toward_zero_and_rounds_its_angles) {
    constexpr u32 kA = 0x06074000, kB = 0x06074100;
    // Pitch direction p: its y factor 1 and x factor 4; heading direction q.
    put_direction(0x7F, 0x0004, 0x0001);
    // Directions 0x80 and 0 have zero factors, so a pitch that rounds to either one leaves the
    // position unmoved. 0x7F7F + 0x80 = 0x7FFF still picks 0x7F, while 0x7F80 + 0x80 = 0x8000
    // picks 0x80.
    put_direction(0x80, 0x0000, 0x0000);
    put_direction(0x00, 0x0000, 0x0000);
    struct Case {
        const char* what;
        u32 pitch, heading, length;
        u32 qx, qy;
        u32 dx, dy, dz;
    };
    const Case cases[] = {
        {"-255 rounds to 0", 0x7F7F, 0x1000, 0xFFFF, 255, 0, 0, 0, 0xFFFFFFFC},
        {"-256 is -1", 0x7F7F, 0x1000, 0xFFFF, 256, 0, 0xFFFFFFFF, 0, 0xFFFFFFFC},
        {"+255 is 0", 0x7F7F, 0x1000, 1, 255, 0, 0, 0, 4},
        {"y negated", 0x7F7F, 0x1000, 1, 0, 512, 0, 0xFFFFFFFE, 4},
        {"0x7F80 rounds up to 0x80", 0x7F80, 0x1000, 1, 256, 256, 0, 0, 0},
        {"0xFF80 wraps to 0", 0xFF80, 0x1000, 1, 256, 256, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        put_direction(0x7F, 0x0004, 0x0001);
        put_direction(0x10, c.qx, c.qy);
        put3(kA + lr::kX, 0x1000, 0x2000, 0x3000);
        put16(kB + lr::kPitch, c.pitch);
        put16(kB + lr::kHeading, c.heading);
        // The length of the placement is read from the record's speed word.
        put16(kB + lr::kSpeed, c.length);
        ctx.r[5] = kB;
        call_on(f_06014082, kA);
        EXPECT_EQ(get3(kB + lr::kX), (std::array<u32, 3>{0x1000 + c.dx, 0x2000 + c.dy, 0x3000 + c.dz}))
            << c.what;
    }
}

TEST_F(TurnedParts, a_chain_adds_each_links_angle_offsets) {
    constexpr u32 kRun = 0x06075000;
    put16(kRun + lr::kPitch, 0x0000);
    put16(kRun + lr::kHeading, 0xF000);
    for (u32 i = 1; i < 4; i++) {
        put16(kRun + 96 * i + lr::kPitchOffset, 0);
        put16(kRun + 96 * i + lr::kHeadingOffset, 0x1000);
        put16(kRun + 96 * i + lr::kLinkLength, 2);
    }
    // Each call reads the record before it as the parent, so the links must be done from front to
    // back. The headings run 0xF000, 0x0000, 0x1000, 0x2000, wrapping at 16 bits on the first
    // link.
    for (u32 i = 1; i < 4; i++) {
        ctx.r[5] = kRun + 96 * i;
        call_on(f_06013FC0, kRun + 96 * (i - 1));
        EXPECT_EQ(get16(kRun + 96 * i + lr::kHeading), (0xF000u + 0x1000 * i) & 0xFFFF) << i;
    }
}

// Only the low half of the length counts: 0x00010000 is zero and gives a plain copy, and 0xFFFF is
// -1. X gains length * 0x10 and y loses length * 0x20 with no shift, so length 2 gives 0x1020 and
// 0x1FC0.
TEST_F(TurnedParts, a_step_along_a_heading_copies_on_a_zero_length) {
    put_direction(0xA5, 0x0010, 0x0020);
    constexpr u32 kFrom = 0x06076000, kTo = 0x06076100;
    struct Case {
        u32 length;
        std::array<u32, 3> to;
    };
    const Case cases[] = {
        {0x00010000, {0x1000, 0x2000, 0x3000}},
        {0x0000FFFF, {0x1000 - 0x10, 0x2000 + 0x20, 0x3000}},
        {2, {0x1020, 0x1FC0, 0x3000}},
    };
    for (const Case& c : cases) {
        put3(kFrom, 0x1000, 0x2000, 0x3000);
        ctx.r[5] = kTo;
        // The low half 0xA5C0 picks direction 0xA5 by its high byte, where rounding would pick
        // 0xA6. The 1 in the upper half must have no effect.
        ctx.r[6] = 0x0001A5C0;
        ctx.r[7] = c.length;
        call_on(f_06014130, kFrom);
        EXPECT_EQ(get3(kTo), c.to) << std::hex << c.length;
        // Source and destination are now the same record. The first call left kFrom untouched, so
        // the same result is expected, and the start point has to be written again for the next
        // case.
        ctx.r[5] = kFrom; // in place
        ctx.r[6] = 0x0001A5C0;
        ctx.r[7] = c.length;
        call_on(f_06014130, kFrom);
        EXPECT_EQ(get3(kFrom), c.to) << "in place " << std::hex << c.length;
    }
}

} // namespace
} // namespace stv_test
