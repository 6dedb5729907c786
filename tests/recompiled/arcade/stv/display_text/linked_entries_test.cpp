// Linked background entries: the search that selects frame entries and links
// objects, the placements on a linked entry, the shadow points and a point
// carried into an entry found by id.
#include "tests/recompiled/arcade/stv/display_text/display_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;
namespace pl = dt::placed;
namespace le = dt::linked;

constexpr u32 kObj = 0x0607C000; // a slot
constexpr u32 kOut = 0x06070000;

u32 entry(u32 i) {
    return kLinkedEntryTable + i * dt::kLinkedEntrySize;
}
// Writes just the flags and the id. A test that needs a position, step or scale has to put it in
// separately.
void put_entry(u32 i, u32 flags, u32 id) {
    put16(entry(i) + le::kFlags, flags);
    put16(entry(i) + le::kId, id);
}

// The operand log is global and outlives a test, so it is emptied here. Multiply and divide are
// computed for real because the expected positions come from their results.
class LinkedEntries : public DisplayTest {
  protected:
    void SetUp() override {
        DisplayTest::SetUp();
        g_fixed_ops.clear();
        stand_in(de::kFixedMultiply, fixed_multiply_stand_in);
        stand_in(de::kFixedDivide, fixed_divide_stand_in);
    }
};

TEST_F(LinkedEntries, search_takes_the_lowest_entry_in_use_with_the_ids_low_word) {
    struct Case {
        const char* what;
        std::vector<std::pair<u32, u32>> entries; // flags, id of entries 0..
        u32 selector;
        i32 found; // -1 none
    };
    // An entry is in use when bit 15 of its flags is set, so 0x7FFF is not. The lowest match wins,
    // entry 1 over entry 2 in the second row. The selector is cut to its low word, 0x00010004
    // finding id 4, but the id is compared at full width, so 0x0104 is not 4.
    const Case cases[] = {
        {"empty table", {{0, 4}, {0x7FFF, 4}}, 4, -1},
        {"two in use with the id", {{0, 0}, {0x8000, 8}, {0xFFFF, 8}}, 8, 1},
        {"not in use is passed over", {{0x7FFF, 4}, {0, 0}, {0, 0}, {0, 0}, {0x8000, 4}}, 4, 4},
        {"only the low word counts", {{0x8000, 1}, {0x8000, 4}}, 0x00010004, 1},
        {"id compared whole", {{0x8000, 0x0104}}, 4, -1},
    };
    struct Member {
        SH2Fn fn;
        u32 into; // 0: the object's link
    };
    // The first two take the selector in r4 and store the entry in a global long. The third takes
    // the object in r4 and the selector in r5 and stores the entry in the object's link.
    const Member members[] = {
        {f_060135F4, kLinkedEntryPointer}, {f_0601364C, kSecondFrameEntry}, {f_060136A4, 0}};
    for (const Case& c : cases)
        for (const Member& m : members) {
            // Starts over for every pair, since a row writes only its own entries and one left in
            // use by an earlier row could be found.
            SetUp();
            for (u32 i = 0; i < c.entries.size(); i++)
                put_entry(i, c.entries[i].first, c.entries[i].second);
            // Three different marks, so a failed search or a store to the wrong place shows up in
            // the long concerned.
            put32(kLinkedEntryPointer, 0x1111);
            put32(kSecondFrameEntry, 0x2222);
            put32(kObj + pl::kLink, 0x3333);
            put8(kShadowFlag, 0);
            if (m.into == 0) {
                ctx.r[4] = kObj;
                ctx.r[5] = c.selector;
            } else {
                ctx.r[4] = c.selector;
            }
            mark_saved();
            run(m.fn);
            expect_saved();
            const u32 found = c.found < 0 ? 0 : entry(u32(c.found));
            EXPECT_EQ(ctx.r[0], c.found < 0 ? 0xFFFFFFFFu : 0u) << c.what;
            EXPECT_EQ(get32(kLinkedEntryPointer), m.into == kLinkedEntryPointer && found ? found : 0x1111u);
            EXPECT_EQ(get32(kSecondFrameEntry),
                      m.into == kSecondFrameEntry && found ? found : 0x2222u);
            EXPECT_EQ(get32(kObj + pl::kLink), m.into == 0 && found ? found : 0x3333u) << c.what;
            // The two searches for frame entries also raise the shadow flag, but only on success;
            // linking an object leaves it alone.
            EXPECT_EQ(get8(kShadowFlag), m.into != 0 && found ? 0xFFu : 0u) << c.what;
            // The linking search hands the entry back in r5, while r0 tells only success or
            // failure.
            if (m.into == 0 && found) { EXPECT_EQ(ctx.r[5], found) << c.what; }
        }
}

struct Placement {
    u32 x, y, z, ox, oy, oz;
};
struct Screen {
    u32 x, y, z, step_x, step_y, scale;
};
// Links the object to entry 2, not to the first, so a routine that ignores the link reads other
// memory.
void put_linked(const Placement& o, const Screen& s) {
    const u32 e = entry(2);
    put32(kObj + pl::kLink, e);
    put32(kObj + pl::kX, o.x);
    put32(kObj + pl::kY, o.y);
    put32(kObj + pl::kZ, o.z);
    put32(kObj + pl::kOffsetX, o.ox);
    put32(kObj + pl::kOffsetY, o.oy);
    put32(kObj + pl::kOffsetZ, o.oz);
    put32(e + le::kX, s.x);
    put32(e + le::kY, s.y);
    put32(e + le::kZ, s.z);
    put32(e + le::kStepX, s.step_x);
    put32(e + le::kStepY, s.step_y);
    // Written as a long with 8 whole bits at the top: 0x01000000 is one and 0x00800000 a half.
    put32(e + le::kScale, s.scale);
}

TEST_F(LinkedEntries, placements_follow_the_entrys_depth_step_and_scale) {
    struct Case {
        const char* what;
        SH2Fn fn;
        Placement o;
        Screen s;
        u32 x, y, z;
    };
    // Position and offset differ on every axis, so a result tells which of the two was used.
    const Placement o{0x50000, 0x60000, 0x70000, 0x90000, 0xA0000, 0x20000};
    // The step forms subtract the step from the position: 0x60000 less 0x8000 is 0x58000. The
    // scale forms take the offset less the entry's position, times the scale: (0x90000 - 0x10000)
    // / 2 is 0x40000. z is the offset plus the entry's depth wherever it changes. In the last row
    // the entry's position is first rounded down to whole units, 0x3C000 to 0x30000 and 0xFFFF8000
    // to 0xFFFF0000, giving 0x20000 and 0x60000.
    const Case cases[] = {
        {"depth only", f_060136F0, o, {0, 0, 0x30000, 1, 1, 0}, 0x50000, 0x60000, 0x50000},
        {"y step only", f_06013700, o, {0, 0, 0x30000, 1, 0x8000, 0}, 0x50000, 0x58000, 0x70000},
        {"steps and depth",
         f_06013728,
         o,
         {0, 0, 0x30000, 0x10000, 0xFFFF0000, 0},
         0x40000,
         0x70000,
         0x50000},
        {"zero steps", f_06013728, o, {0, 0, 0, 0, 0, 0}, 0x50000, 0x60000, 0x20000},
        {"scale one", f_06013748, o, {0x10000, 0x20000, 0, 0, 0, 0x01000000}, 0x80000, 0x80000, 0x20000},
        {"scale half", f_06013748, o, {0x10000, 0x20000, 0, 0, 0, 0x00800000}, 0x40000, 0x40000, 0x20000},
        {"half of -1 goes down",
         f_06013748,
         {0, 0, 0, 0xFFFFFFFF, 0, 0},
         {0, 0, 0, 0, 0, 0x00800000},
         0xFFFFFFFF,
         0,
         0},
        {"scale bit 31 is 128.0", f_06013748, {0, 0, 0, 1, 0, 0}, {0, 0, 0, 0, 0, 0x80000000}, 128, 0, 0},
        {"whole units of the screen",
         f_0601378C,
         {0, 0, 0, 0x50000, 0x50000, 0},
         {0x0003C000, 0xFFFF8000, 0, 0, 0, 0x01000000},
         0x20000,
         0x60000,
         0},
    };
    for (const Case& c : cases) {
        put_linked(c.o, c.s);
        ctx.r[4] = kObj;
        mark_saved();
        run(c.fn);
        expect_saved();
        EXPECT_EQ(get32(kObj + pl::kX), c.x) << c.what;
        EXPECT_EQ(get32(kObj + pl::kY), c.y) << c.what;
        EXPECT_EQ(get32(kObj + pl::kZ), c.z) << c.what;
    }
}

TEST_F(LinkedEntries, shadows_lie_on_the_chosen_entry_along_the_slope) {
    struct Case {
        const char* what;
        u32 z, depth, slope_x, slope_y, divisor;
        u32 dx, dy;
    };
    // The shift is the height over the entry, divided by the divisor and multiplied by each slope.
    // In the last row 0x40000 by 2.0 is 0x20000, which gives 0x20000 at slope 1.0 and 0x8000 at
    // slope 0.25. The multiply rounds down, so one unit above gives 0 but one unit below gives -1.
    const Case cases[] = {
        {"on the plane", 0x30000, 0x30000, 0x8000, 0x8000, 0x10000, 0, 0},
        {"two above", 0x50000, 0x30000, 0x8000, 0x8000, 0x10000, 0x10000, 0x10000},
        {"one unit above adds nothing", 0x30001, 0x30000, 0x8000, 0x8000, 0x10000, 0, 0},
        {"one unit below goes down", 0x2FFFF, 0x30000, 0x8000, 0x8000, 0x10000, 0xFFFFFFFF, 0xFFFFFFFF},
        {"a stage's own slope", 0x50000, 0x10000, 0x10000, 0x4000, 0x20000, 0x20000, 0x8000},
    };
    struct Member {
        SH2Fn fn;
        u32 entry_long; // 0: the object's link
        u32 r0_is_y;
    };
    // The three differ in where the entry comes from and in what r0 holds at the end: y for the
    // first two, 0 for the third.
    const Member members[] = {
        {f_060137D8, 0, 1}, {f_0601382A, kLinkedEntryPointer, 1}, {f_06013894, kSecondFrameEntry, 0}};
    for (const Case& c : cases)
        for (const Member& m : members) {
            SetUp();
            // The other entries are decoys at another depth.
            for (u32 i = 0; i < 3; i++)
                put32(entry(i) + le::kZ, 0x7770000);
            // Link, first and second pointer lead to entries 0, 1 and 2. Only the one this member
            // should use gets the row's depth.
            const u32 e = entry(m.entry_long == kSecondFrameEntry ? 2 : m.entry_long ? 1 : 0);
            put32(e + le::kZ, c.depth);
            put32(kObj + pl::kLink, entry(0));
            put32(kLinkedEntryPointer, entry(1));
            put32(kSecondFrameEntry, entry(2));
            put32(kDepthFactorX, c.slope_x);
            put32(kDepthFactorY, c.slope_y);
            put32(kShadowDivisor, c.divisor);
            put32(kObj + pl::kX, 0x1000000);
            put32(kObj + pl::kY, 0x2000000);
            put32(kObj + pl::kZ, c.z);
            // The second pass writes the result over the object's own position, so the routine
            // must have read z before it stores the new one. The position is put back before each
            // pass for that reason.
            for (u32 out : {kOut, kObj + pl::kX}) {
                put32(kObj + pl::kX, 0x1000000);
                put32(kObj + pl::kY, 0x2000000);
                put32(kObj + pl::kZ, c.z);
                ctx.r[4] = kObj;
                ctx.r[5] = out;
                mark_saved();
                run(m.fn);
                expect_saved();
                EXPECT_EQ(get32(out), 0x1000000 + c.dx) << c.what;
                EXPECT_EQ(get32(out + 4), 0x2000000 + c.dy) << c.what;
                EXPECT_EQ(get32(out + 8), c.depth) << c.what;
                EXPECT_EQ(ctx.r[0], m.r0_is_y ? 0x2000000 + c.dy : 0u) << c.what;
            }
        }
    // The divide, then the x and y factor each times the quotient.
    g_fixed_ops.clear();
    // Slopes and divisor are still those of the last row, 0x10000, 0x4000 and 0x20000. The height
    // is 0x40000, so the quotient handed to both multiplies is 0x20000.
    put32(entry(1) + le::kZ, 0x10000);
    put32(kObj + pl::kZ, 0x50000);
    ctx.r[4] = kObj;
    ctx.r[5] = kOut;
    run(f_0601382A);
    EXPECT_EQ(g_fixed_ops,
              (std::vector<std::pair<u32, u32>>{{0x40000, 0x20000}, {0x10000, 0x20000}, {0x4000, 0x20000}}));
}

TEST_F(LinkedEntries, point_on_the_entry_found_by_id_scales_and_truncates) {
    struct Case {
        const char* what;
        u32 scale, px, py;
        u32 rx, ry;
    };
    const u32 ex = 0x100000, ey = 0x200000;
    // The scale is a signed word with 8 fraction bits, 0xFF00 being -1. Here the product is cut
    // toward zero: half of -3 is -1 and half of 3 is 1, unlike the placements above, where half of
    // -1 stays -1.
    const Case cases[] = {
        {"scale one", 0x100, ex + 0x12345, ey - 0x10000, 0x12345, 0xFFFF0000},
        {"half of -3 truncates up", 0x80, ex - 3, ey + 3, 0xFFFFFFFF, 1},
        {"negative scale mirrors", 0xFF00, ex + 0x10000, ey - 0x20000, 0xFFFF0000, 0x20000},
        {"scale zero", 0, ex + 0x10000, ey + 0x10000, 0, 0},
    };
    for (const Case& c : cases) {
        // Entry 0 has the id but is not in use, and entry 3 repeats it without a position being
        // set, so only entry 1 gives the expected point.
        put_entry(0, 0x0000, 1); // the id, not in use
        put_entry(1, 0x8000, 1);
        put_entry(3, 0x8000, 1);
        put32(entry(1) + le::kX, ex);
        put32(entry(1) + le::kY, ey);
        put32(entry(1) + le::kZ, 0x30000);
        put16(entry(1) + le::kScale, c.scale);
        put32(kOut, c.px);
        put32(kOut + 4, c.py);
        put32(kOut + 8, 0x5000);
        // The separate output comes first, because the second pass writes over the source point.
        for (u32 out : {kOut + 0x20, kOut}) {
            // The high word of the selector is set to show that it is ignored here as well.
            ctx.r[4] = 0x10001;
            ctx.r[5] = out;
            ctx.r[6] = kOut;
            mark_saved();
            run(f_060138E8);
            expect_saved();
            EXPECT_EQ(ctx.r[0], 0u);
            EXPECT_EQ(get32(out), c.rx) << c.what;
            EXPECT_EQ(get32(out + 4), c.ry) << c.what;
            // Depth is added unscaled, 0x5000 + 0x30000, whatever the row's scale.
            EXPECT_EQ(get32(out + 8), 0x35000u) << c.what;
        }
    }
    // No entry in use with the id: nothing written.
    put16(entry(1) + le::kFlags, 0x7FFF);
    put16(entry(3) + le::kFlags, 0x7FFF);
    put32(kOut + 0x40, 0xAAAA);
    ctx.r[4] = 1;
    ctx.r[5] = kOut + 0x40;
    ctx.r[6] = kOut;
    run(f_060138E8);
    EXPECT_EQ(ctx.r[0], 0xFFFFFFFFu);
    EXPECT_EQ(get32(kOut + 0x40), 0xAAAAu);
    EXPECT_EQ(ctx.r[15], kStack);
}

} // namespace
} // namespace stv_test
