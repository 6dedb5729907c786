// Parts placed around a parent: the heading's direction byte, the turned and
// truncated offsets, the z offset in full, the wrapped angle, the drops that
// leave the part as it was, and MACL kept for the caller.
#include <gtest/gtest.h>

#include "tests/recompiled/saturn/mnk/display_list/display_fixture.h"

namespace {
using namespace display_test;

// Places a part relative to a parent and checks its position, angle, draw state and list entry.
// SetUp fills the direction tables and the parent's position, and place() loads heading, offsets
// and added angle before it runs a routine with the parent in r4, the part in r5 and the angle in
// r6. Three routines turn the x and y offsets by the parent's heading, while a fourth copies the
// parent's position. A full list or a zero pattern stops them before the part is touched.
constexpr u32 kPart = kRecord;

class PlacedParts : public DisplayTest {
  protected:
    void SetUp() override {
        DisplayTest::SetUp();
        // Made-up factors that differ for every entry; the y table starts a
        // quarter turn into the x table, so one run of 320 words serves both.
        for (u32 a = 0; a < 320; a++)
            put16(kDirectionXTable + 2 * a, u16(i16(factor(a))));
        put32(kParent + record::kPositionX, 0x00100000);
        put32(kParent + record::kPositionY, 0xFFF00000);
        put32(kParent + record::kPositionZ, 0x00050000);
        record_at(kPart, 9);
    }
    // Signed values with an irregular step, so a neighbouring index or a swapped table gives a
    // different result. The y factor for direction 255 is entry 319, the last of the 320 words.
    static i32 factor(u32 i) { return i32(i) * 3 - 400 + (i % 7) * 11; }
    static i32 sx(u32 a) { return factor(a); }
    static i32 cy(u32 a) { return factor(a + 64); }
    void place(SH2Fn fn, u16 heading, u32 ox, u32 oy, u32 oz, u32 angle) {
        put16(kParent + record::kAngleWord, heading);
        put32(kPart + record::kOffsetX, ox);
        put32(kPart + record::kOffsetY, oy);
        put32(kPart + record::kOffsetZ, oz);
        ctx.r[4] = kParent;
        ctx.r[5] = kPart;
        ctx.r[6] = angle;
        // The turn needs multiplies, which can overwrite MACL, so a mark is loaded before the run
        // and checked after it. As this sits in the helper, drops and copies are checked too.
        ctx.macl = 0x5EED5EED;
        run(fn);
        EXPECT_EQ(ctx.macl, 0x5EED5EEDu);
    }
};

// The three turning routines differ in the draw state they leave, so one table of cases serves
// them.
struct Turner {
    const char* name;
    SH2Fn fn;
    u8 draw_state;
};
const Turner kTurners[] = {
    {"state 2", f_0600F0B0, 2}, {"state 11", f_0600F1F8, 11}, {"state 14", f_0600F304, 14}};

// The heading's high byte picks the factors s and k. Offsets are shifted right by 8 with sign,
// then x gains k*ox - s*oy and y gains s*ox + k*oy. For heading 0, s is -400 and k is -197, so an
// x offset of 1.0 (256 after the shift) moves x by -50432 to 0x000F3B00 and y by -102400 to
// 0xFFEE7000. The shift rounds down: 0xFF becomes 0, but -1 stays -1.
TEST_F(PlacedParts, turned_offsets_follow_the_heading_byte) {
    struct Case {
        const char* name;
        u16 heading;
        u32 ox, oy, oz, angle;
        u32 direction;
        i32 ox8, oy8; // offsets after the shift
        u16 angle_after;
    } cases[] = {
        {"heading 0", 0x0000, 0x00010000, 0, 0x00030000, 0, 0, 256, 0, 0x0000},
        {"low byte ignored", 0x00FF, 0x00010000, 0, 0, 1, 0, 256, 0, 0x0100},
        {"direction 1", 0x0100, 0x00010000, 0x00020000, 0, 0, 1, 256, 512, 0x0100},
        {"direction 255", 0xFF80, 0, 0x00010000, 0xFFFF0000, 0x10, 255, 0, 256, 0xFF90},
        {"sub-unit offset drops out", 0x4000, 0x000000FF, 0x000000FF, 0, 0, 0x40, 0, 0, 0x4000},
        {"minus one raw rounds down", 0x4000, 0xFFFFFFFF, 0xFFFFFFFF, 0, 0, 0x40, -1, -1, 0x4000},
        {"angle wraps at 16 bits", 0xFF00, 0x00008000, 0, 0, 0x0200, 255, 128, 0, 0x0100},
    };
    for (const Turner& t : kTurners) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(t.name) + ": " + c.name);
            list_count(4);
            place(t.fn, c.heading, c.ox, c.oy, c.oz, c.angle);
            const i32 s = sx(c.direction), k = cy(c.direction);
            EXPECT_EQ(get32(kPart + record::kPositionX), u32(0x00100000 + k * c.ox8 - s * c.oy8));
            EXPECT_EQ(get32(kPart + record::kPositionY), u32(i32(0xFFF00000) + s * c.ox8 + k * c.oy8));
            // The z offset is added whole, with no shift or turn: 5.0 plus 0xFFFF0000 (-1.0) gives
            // 4.0.
            EXPECT_EQ(get32(kPart + record::kPositionZ), 0x00050000 + c.oz);
            // The angle adds the full heading word, including the low byte that the direction
            // ignores: 0x00FF + 1 = 0x0100. The sum keeps 16 bits, so 0xFF00 + 0x0200 wraps to
            // 0x0100.
            EXPECT_EQ(get16(kPart + record::kAngleWord), c.angle_after);
            EXPECT_EQ(get8(kPart + record::kDrawState), t.draw_state);
            EXPECT_EQ(entry(4), kPart);
            EXPECT_EQ(list_count(), 5u);
            EXPECT_EQ(get32(kStack - 16), c.direction * 2); // the table offset's stack long
        }
    }
}

TEST_F(PlacedParts, dropped_part_keeps_its_old_placement) {
    struct Case {
        const char* name;
        u32 count;
        u16 pattern;
    } cases[] = {{"list full", 256, 9}, {"no pattern", 0, 0}};
    const std::pair<const char*, SH2Fn> routines[] = {{"turned 2", f_0600F0B0},
                                                      {"turned 11", f_0600F1F8},
                                                      {"turned 14", f_0600F304},
                                                      {"copied", f_0600F17E}};
    for (auto [name, fn] : routines) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(name) + ": " + c.name);
            mark_entries();
            list_count(c.count);
            record_at(kPart, c.pattern);
            // These marks go in before place(), which writes only the part's offsets. A routine
            // that moved the part before testing for a drop would overwrite them, and the angle
            // would become 0x1244.
            put32(kPart + record::kPositionX, 0x01010101);
            put32(kPart + record::kPositionY, 0x02020202);
            put32(kPart + record::kPositionZ, 0x03030303);
            put16(kPart + record::kAngleWord, 0x4444);
            place(fn, 0x1234, 0x00010000, 0x00010000, 0x00010000, 0x10);
            EXPECT_EQ(get32(kPart + record::kPositionX), 0x01010101u);
            EXPECT_EQ(get32(kPart + record::kPositionY), 0x02020202u);
            EXPECT_EQ(get32(kPart + record::kPositionZ), 0x03030303u);
            EXPECT_EQ(get16(kPart + record::kAngleWord), 0x4444u);
            EXPECT_EQ(get8(kPart + record::kDrawState), 0x77u);
            EXPECT_EQ(list_count(), c.count);
            EXPECT_EQ(entry(0), 0xDEAD0000u);
        }
    }
}

// The offsets are loaded as 7.0 to show that this routine ignores them, z included. The angle is
// still the wrapped sum, 0xFFF0 + 0x0020 = 0x0010, and the draw state is 2.
TEST_F(PlacedParts, copied_part_takes_the_parent_position_without_offsets) {
    list_count(0);
    place(f_0600F17E, 0xFFF0, 0x00070000, 0x00070000, 0x00070000, 0x0020);
    EXPECT_EQ(get32(kPart + record::kPositionX), 0x00100000u);
    EXPECT_EQ(get32(kPart + record::kPositionY), 0xFFF00000u);
    EXPECT_EQ(get32(kPart + record::kPositionZ), 0x00050000u);
    EXPECT_EQ(get16(kPart + record::kAngleWord), 0x0010u);
    EXPECT_EQ(get8(kPart + record::kDrawState), 2u);
    EXPECT_EQ(entry(0), kPart);
    EXPECT_EQ(list_count(), 1u);
}

TEST_F(PlacedParts, placing_charges_by_path_in_combat) {
    set({.combat = 1});
    struct Case {
        SH2Fn fn;
        u32 count;
        u32 units;
    } cases[] = {{f_0600F0B0, 0, 156}, {f_0600F0B0, 256, 31}, {f_0600F17E, 0, 55}, {f_0600F17E, 256, 12}};
    for (const Case& c : cases) {
        // Pending units and the poll budget carry over from one run to the next, so both are reset
        // for each case to be measured from the same start.
        ostrel_timing::pending_issue_units = 0;
        ctx.poll_budget = kBudget;
        list_count(c.count);
        place(c.fn, 0, 0, 0, 0, 0);
        // A count of 256 takes the drop path, which still has a cost: 31 units against 156 for a
        // turned part, and 12 against 55 for a copied one.
        EXPECT_EQ(units(), c.units) << c.count;
    }
}

} // namespace
