// The services of the map streamers: the entry's x and y steps, the next row
// of its row stream and the map objects of a rectangle.
#include "tests/recompiled/saturn/mnk/status_scenery/scenery_fixture.h"

namespace {
using namespace scenery_test;

// Runs the recompiled services behind a scrolling map against an entry in emulated work RAM: the x
// and y position steps, the reader of the next row number, and the pass that starts objects for
// records inside a rectangle. A test fills fields of the entry, calls the routine with the entry's
// address in r4, then reads registers or memory back. For objects, helpers build a record list and
// make the five-argument call, and the occupied object slots give the result.
constexpr u32 kObjects = 0x06030000;
constexpr u32 kStream = 0x06031000;

class MapServices : public SceneryTest {
  protected:
    void SetUp() override {
        SceneryTest::SetUp();
        fixed_point();
    }
    const u32 e = linked_entry(1);
};

TEST_F(MapServices, steps_add_the_velocity_or_its_divided_quotient) {
    struct Case {
        SH2Fn fn;
        u32 position, velocity;
        u16 flags;
        u32 divisor;
        u32 before, speed, after;
    };
    // The first two rows add the velocity as it stands: 0x00100000 + 0xFFFF8000 gives 0x000F8000,
    // and 0x7FFFFFFF + 1 wraps to 0x80000000 without saturating. The last two set flag 0x40 and a
    // divisor; 0xFE000000 is -0x02000000, so the quotient is -1.0 and 5.0 becomes 4.0.
    const Case kCases[] = {
        {f_0602456A, entry::kPosX, entry::kVelX, 0x8000, 0, 0x00100000, 0xFFFF8000, 0x000F8000},
        {f_0602459A, entry::kPosY, entry::kVelY, 0x8000, 0, 0x7FFFFFFF, 1, 0x80000000},
        // (velocity << 8) / divisor in 16.16: 0x00020000 << 8 by 0x02000000 is one unit.
        {f_0602456A, entry::kPosX, entry::kVelX, 0x8040, 0x02000000, 0x00050000, 0x00020000, 0x00060000},
        {f_0602459A, entry::kPosY, entry::kVelY, 0x8040, 0xFE000000, 0x00050000, 0x00020000, 0x00040000},
    };
    for (const Case& c : kCases) {
        g_calls.clear();
        put16(e + entry::kFlags, c.flags);
        put32(e + entry::kRefDepth, c.divisor);
        put32(e + c.position, c.before);
        put32(e + c.velocity, c.speed);
        put32(e + entry::kPosZ, 0x1234);
        ctx.r[4] = e;
        run(c.fn);
        EXPECT_EQ(get32(e + c.position), c.after);
        EXPECT_EQ(get32(e + c.velocity), c.speed);
        EXPECT_EQ(get32(e + entry::kPosZ), 0x1234u);
        EXPECT_EQ(g_calls.size(), c.divisor != 0 ? 1u : 0u);
    }
}

TEST_F(MapServices, next_row_runs_the_commands_before_it_and_moves_the_stream_past_it) {
    put16(0x06023A34, 102); // command 0 is the jump: a skipped word, then the target long
    // The first word, 3, has bit 15 clear and is a row: 3 * 16 = 0x30, and the pointer moves two
    // bytes. The second call meets 0x8000, jumps to 0x06031800, jumps again to 0x0603180A and
    // reads 9 there, giving 0x90 with the pointer at 0x0603180C.
    put_words(kStream, {0x0003, 0x8000, 0x0000, 0x0603, 0x1800});
    put_words(0x06031800, {0x8000, 0x0000, 0x0603, 0x180A, 0x0000, 0x0009});
    put32(e + entry::kEntryProgram, kStream);
    ctx.r[4] = e;
    run(f_06025944);
    EXPECT_EQ(ctx.r[0], 0x30u);
    EXPECT_EQ(get32(e + entry::kEntryProgram), kStream + 2);
    ctx.r[4] = e;
    run(f_06025944); // two jumps, then the row
    EXPECT_EQ(ctx.r[0], 0x90u);
    EXPECT_EQ(get32(e + entry::kEntryProgram), 0x0603180Cu);
}

TEST_F(MapServices, rows_are_zero_extended_and_times_16) {
    // 0x7FFF is the largest word with bit 15 clear; its product needs 19 bits, so a result cut to
    // a word would read 0xFFF0.
    put_words(kStream, {0x7FFF});
    put32(e + entry::kEntryProgram, kStream);
    ctx.r[4] = e;
    run(f_06025944);
    EXPECT_EQ(ctx.r[0], 0x7FFF0u);
}

class MapObjects : public MapServices {
  protected:
    // The end mark 0xFFFF goes over the first word of record n + 1, so a list must be filled in
    // ascending n.
    void record(u32 n, u16 kind, i16 x, i16 y, u32 handler = 0x06033000) {
        const u32 at = kObjects + 16 * n;
        put_words(at, {kind, u16(x), u16(y), 0x0007});
        put32(at + 8, handler);
        put_words(at + 12, {u16(0x1200 + n), u16(0x3400 + n)});
        put16(at + 16, 0xFFFF);
    }
    // The fifth argument, y1, goes on the stack. Registers r8 to r14 get known values because the
    // callee must preserve them, and r15 must come back still pointing at y1, which is popped here
    // afterwards.
    void spawn(i32 x0, i32 x1, i32 y0, i32 y1) {
        ctx.r[4] = e;
        ctx.r[5] = u32(x0);
        ctx.r[6] = u32(x1);
        ctx.r[7] = u32(y0);
        ctx.r[15] -= 4;
        put32(ctx.r[15], u32(y1));
        const u32 sp = ctx.r[15];
        for (int i = 8; i <= 14; i++)
            ctx.r[i] = 0x800 + i;
        ctx.pr = kReturn;
        f_06024308(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], sp);
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0x800u + i);
        ctx.r[15] += 4;
    }
    std::vector<u32> active(u32 first, u32 count) const {
        std::vector<u32> v;
        for (u32 n = first; n < first + count; n++)
            if (get8(slot(n)) != 0) v.push_back(n);
        return v;
    }
};

TEST_F(MapObjects, records_inside_the_rectangle_start_objects_in_their_kinds_slots) {
    put32(e + entry::kPlacementList, kObjects);
    record(0, 0x8000, 100, 200);
    spawn(100, 101, 200, 201);
    ASSERT_EQ(active(0, kObjectSlots), (std::vector<u32>{208}));
    EXPECT_EQ(get32(slot(208) + slot::kHandler), 0x06033000u);
    EXPECT_EQ(get32(slot(208) + placed_object::kX), 100u << 16);
    EXPECT_EQ(get32(slot(208) + placed_object::kY), 200u << 16);
    EXPECT_EQ(get32(slot(208) + placed_object::kZ), 7u << 16);
    EXPECT_EQ(get16(slot(208) + placed_object::kWord94), 0x1200u);
    EXPECT_EQ(get16(slot(208) + placed_object::kWord112), 0x3400u);

    struct Case {
        u16 kind;
        u32 first, count;
    };
    const Case kCases[] = {{0x8000, 208, 48}, {0x8001, 208, 112}, {0x8002, 256, 128}, {0x8003, 7, 7}};
    for (const Case& c : kCases) {
        std::memset(g_wram_h + (kObjectTable & 0xFFFFF), 0, kObjectSlots * kObjectSlotSize);
        // Leaves just the last slot of the kind's range free, so the object must land there: 208 +
        // 48 - 1 = 255 for kind 0x8000, 7 + 7 - 1 = 13 for 0x8003. A search one slot short would
        // start nothing.
        for (u32 n = 0; n < kObjectSlots; n++)
            if (n < c.first || n >= c.first + c.count) put_bytes(slot(n), {1});
        for (u32 n = c.first; n + 1 < c.first + c.count; n++)
            put_bytes(slot(n), {1});
        record(0, c.kind, -5, -5);
        spawn(-5, -4, -5, -4);
        EXPECT_EQ(get32(slot(c.first + c.count - 1) + slot::kHandler), 0x06033000u) << c.kind;
    }
}

TEST_F(MapObjects, bounds_are_signed_words_lower_inclusive_upper_exclusive) {
    put32(e + entry::kPlacementList, kObjects);
    struct Case {
        const char* name;
        u16 kind;
        i16 x, y;
        bool spawns;
    };
    // The rectangle x 0..64, y -32..32.
    const Case kCases[] = {
        {"lower corner", 0x8000, 0, -32, true},
        {"last unit", 0x8000, 63, 31, true},
        {"x at the upper bound", 0x8000, 64, 0, false},
        {"y at the upper bound", 0x8000, 0, 32, false},
        {"below x", 0x8000, -1, 0, false},
        {"without bit 15", 0x0000, 10, 0, false},
        {"kind 4", 0x8004, 10, 0, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::memset(g_wram_h + (kObjectTable & 0xFFFFF), 0, kObjectSlots * kObjectSlotSize);
        record(0, c.kind, c.x, c.y);
        // As signed words these are 0, 64, -32 and 32; compared as full longs, 0x10000 would shut
        // out the record at x = 0.
        spawn(0x10000, 0x10040, 0xFFFFFFE0, 0x20); // only the low words count
        EXPECT_EQ(active(0, kObjectSlots).size(), c.spawns ? 1u : 0u);
    }
}

TEST_F(MapObjects, records_start_again_and_no_list_or_a_reversed_rectangle_starts_none) {
    record(0, 0x8000, 10, 10);
    spawn(0, 100, 0, 100);
    EXPECT_TRUE(active(0, kObjectSlots).empty()); // no list on the entry
    put32(e + entry::kPlacementList, kObjects);
    spawn(100, 0, 0, 100);
    EXPECT_TRUE(active(0, kObjectSlots).empty());
    // Starting a record does not use it up, so the second identical call starts it again in the
    // next free slot, 209.
    spawn(0, 100, 0, 100);
    spawn(0, 100, 0, 100);
    EXPECT_EQ(active(0, kObjectSlots), (std::vector<u32>{208, 209}));
}

} // namespace
