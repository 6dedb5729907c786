// Child spawners: the cyclic list's index word (back to 0 after the last
// entry, kept on a full range or a zero handler), the heading from the
// direction word, the linked parts' fields, the offset forms' positions and
// link vectors, and a range that fills up part-way through a list.
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "tests/recompiled/saturn/mnk/mnk_fixture.h"

namespace {
using namespace mnk_test;
using namespace p_mnk;

// Calls the child spawners on small hand-built lists and inspects the slots they fill. A spawner
// searches a range given as first slot and count, takes a free slot for a list entry and stops at
// a zero handler. The fixture fills the slots beforehand with a marker value, so a field that
// still holds it was not written. Children stay in their slots until a test clears the first byte,
// so successive calls move through the range. The forms differ in argument order and in whether
// they store a position, a link vector or both.
constexpr u32 kTable = 0x0607DEF8;
constexpr u32 kFirst = 256;
constexpr u32 kParent = kTable + 0xC0 * 10;
constexpr u32 kList = 0x06030000;
constexpr u32 kIndex = 0x06031000;
constexpr u32 kBlock = 0x06031010;
constexpr u32 kHandler = 0x06044444;
// Marker for untouched fields. Expecting it in a child proves that the spawner skipped the field,
// which a zero fill could not tell from a cleared one.
constexpr u32 kOld = 0xDDDDDDDD;

u32 slot(u32 i) {
    return kTable + 0xC0 * i;
}

class ChildSpawners : public MnkTest {
  protected:
    void SetUp() override {
        MnkTest::SetUp();
        // The fill starts at offset 4 because the first byte marks a slot as taken, and a marker
        // there would leave no slot free.
        for (u32 i = kFirst; i < kFirst + 8; i++)
            for (u32 o = 4; o < 0xC0; o += 4)
                put32(slot(i) + o, kOld);
        put_bytes(kParent, {0x42});
        put32(kParent + 0x34, 0x00100000);
        put32(kParent + 0x38, 0x00200000);
        put32(kParent + 0x3C, 0x00300000);
    }
    // Entries are 12 bytes: a handler long, then four words. Offsets are whole units, so -2 ends
    // up as 0xFFFE0000 in the child.
    void part_entry(u32 at, u32 handler, i16 x, i16 y, u16 direction, u16 param) {
        put32(at, handler);
        put16(at + 4, u16(x));
        put16(at + 6, u16(y));
        put16(at + 8, direction);
        put16(at + 10, param);
    }
    // Entries of this form are 16 bytes, with a depth offset and a second parameter word. A list
    // built with the wrong stride would put the closing zero handler in the wrong place.
    void offset_entry(u32 at, u32 handler, i16 x, i16 y, i16 z, u16 h, u16 p0, u16 p1) {
        put32(at, handler);
        put16(at + 4, u16(x));
        put16(at + 6, u16(y));
        put16(at + 8, u16(z));
        put16(at + 10, h);
        put16(at + 12, p0);
        put16(at + 14, p1);
    }
    // Registers r4-r7 and the stack arguments; r14 marked to show an empty list's result.
    u32 run(SH2Fn fn, std::array<u32, 4> r, std::vector<u32> stack) {
        // The first stack argument lies at the lowest address, where r15 points on entry. The
        // routine must return with r15 unchanged, leaving the arguments to the caller.
        const u32 sp = kStack - 4 * u32(stack.size());
        for (size_t k = 0; k < stack.size(); k++)
            put32(sp + 4 * u32(k), stack[k]);
        for (int i = 0; i < 4; i++)
            ctx.r[4 + i] = r[i];
        ctx.r[15] = sp;
        ctx.pr = kReturn;
        mark_saved();
        fn(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.r[15], sp);
        expect_saved();
        return ctx.r[0];
    }
};

TEST_F(ChildSpawners, cyclic_list_spawns_one_child_and_steps_the_index) {
    // This form takes the address 0x10 into the parent's slot, while the linked and offset forms
    // take the slot itself.
    constexpr u32 kRecord = kParent + 0x10;
    for (u32 k = 0; k < 3; k++)
        part_entry(kList + 12 * k, kHandler + k, -2, 3, 0x0040, 0x1000 + k);
    put32(kList + 36, 0);
    // The index steps by looking at the next entry's handler: after entry 2 that handler is 0, so
    // the index goes back to 0 instead of 3.
    struct Case {
        u32 entry, index_before, index_after;
    } const cases[] = {{0, 0, 1}, {1, 1, 2}, {2, 2, 0}};
    u32 n = kFirst;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        put16(kIndex, c.index_before);
        // The entry's address and the index word are separate arguments, so the caller must keep
        // them in step. The routine reads its entry from the address.
        const u32 child = run(f_0604E3BE, {kRecord, kList + 12 * c.entry, 0, kIndex}, {kFirst, 4});
        EXPECT_EQ(child, slot(n++));
        EXPECT_EQ(get32(child + 4), kHandler + c.entry);
        EXPECT_EQ(get32(child + 0x34), 0x00100000u - 0x20000);
        EXPECT_EQ(get32(child + 0x38), 0x00200000u + 0x30000);
        EXPECT_EQ(get32(child + 0x3C), 0x00300000u) << "the depth copied unchanged";
        EXPECT_EQ(get16(child + 0x5E), 0x4000u);
        EXPECT_EQ(get16(child + 0x70), 0x1000 + c.entry);
        EXPECT_EQ(get32(child + 0x08), kOld);
        EXPECT_EQ(get32(child + 0x40), kOld);
        EXPECT_EQ(get32(child + 0x4C), kOld);
        EXPECT_EQ(get16(kIndex), c.index_after);
    }
    // A full range, then a zero handler: 0 and the index kept.
    put_bytes(slot(kFirst + 3), {1});
    put16(kIndex, 1);
    // The three children above and the slot just marked fill all four places, so the range is the
    // only reason for the 0.
    EXPECT_EQ(run(f_0604E3BE, {kRecord, kList + 12, 0, kIndex}, {kFirst, 4}), 0u);
    EXPECT_EQ(get16(kIndex), 1u);
    // The range now starts at a free slot, which leaves the zero handler as the only cause.
    EXPECT_EQ(run(f_0604E3BE, {kRecord, kList + 36, 0, kIndex}, {kFirst + 4, 4}), 0u);
    EXPECT_EQ(get16(kIndex), 1u);
}

TEST_F(ChildSpawners, heading_from_the_direction_word_and_the_angle) {
    constexpr u32 kRecord = kParent + 0x10;
    // The low byte, shifted up by 8, is the heading, and bit 8 adds the angle: 0x0140 with 0x2000
    // gives 0x4000 + 0x2000 = 0x6000. Bit 9 adds nothing. 0xC000 + 0x4000 wraps to 0 in the 16-bit
    // field.
    struct Case {
        u16 direction;
        u32 angle, heading;
    } const cases[] = {
        {0x0140, 0x2000, 0x6000},
        {0x0040, 0x2000, 0x4000},
        {0x0240, 0x2000, 0x4000},
        {0x01C0, 0x4000, 0x0000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        // The range is a single slot, so it has to be freed before each spawn or the call would
        // return 0.
        put_bytes(slot(kFirst), {0});
        part_entry(kList, kHandler, 0, 0, c.direction, 0);
        put32(kList + 12, 0);
        const u32 child = run(f_0604E3BE, {kRecord, kList, c.angle, kIndex}, {kFirst, 1});
        ASSERT_EQ(child, slot(kFirst));
        EXPECT_EQ(get16(child + 0x5E), c.heading);
        put_bytes(slot(kFirst), {0});
        run(f_0604E460, {kParent, kList, c.angle, 5}, {0, 0, 0, kFirst, 1});
        EXPECT_EQ(get16(child + 0x5E), c.heading);
    }
}

TEST_F(ChildSpawners, linked_parts_carry_the_parent_and_the_call_parameters) {
    part_entry(kList, kHandler, -2, 7, 0x0110, 0x0AB1);
    part_entry(kList + 12, kHandler + 1, 1, 0, 0x0020, 0x0AB2);
    put32(kList + 24, 0);
    // The result is the address of the last child, not the first or a count. The fourth argument
    // is cut to its low half, so 0x10005 is stored as 5.
    const u32 last =
        run(f_0604E460, {kParent, kList, 0x3000, 0x10005}, {0x1234, 0x5678, 0x06045000, kFirst, 4});
    EXPECT_EQ(last, slot(kFirst + 1));
    for (u32 k = 0; k < 2; k++) {
        SCOPED_TRACE(k);
        const u32 child = slot(kFirst + k);
        EXPECT_EQ(get32(child + 0x08), kParent);
        EXPECT_EQ(get8(child + 0x99), 0x42u);
        // The entry's offsets go into the link vector, not the position, and the depth part is 0.
        EXPECT_EQ(get32(child + 0x4C), k == 0 ? 0xFFFE0000u : 0x10000u);
        EXPECT_EQ(get32(child + 0x50), k == 0 ? 0x70000u : 0u);
        EXPECT_EQ(get32(child + 0x54), 0u);
        EXPECT_EQ(get16(child + 0x5E), k == 0 ? 0x4000u : 0x2000u);
        EXPECT_EQ(get16(child + 0x70), 0x0AB1 + k);
        EXPECT_EQ(get16(child + 0x74), 5u);
        EXPECT_EQ(get16(child + 0x76), 0x1234u);
        EXPECT_EQ(get16(child + 0x78), 0x5678u);
        EXPECT_EQ(get32(child + 0xA0), 0x06045000u);
        EXPECT_EQ(get32(child + 0x34), kOld) << "no position";
    }
}

TEST_F(ChildSpawners, offset_lists_place_children_about_the_parent) {
    offset_entry(kList, kHandler, -2, 1, 4, 0x8000, 0x0101, 0x0202);
    offset_entry(kList + 16, kHandler + 1, 0, -1, 0, 0x1234, 0x0303, 0x0404);
    put32(kList + 32, 0);
    // Three longs for the form that copies a given link vector; the distinct values would reveal
    // swapped components.
    put32(kBlock, 0x380);
    put32(kBlock + 4, 0);
    put32(kBlock + 8, 0xFFFFFFFF);
    struct Case {
        const char* name;
        SH2Fn fn;
        std::array<u32, 4> r;
        std::vector<u32> stack;
        std::array<u32, 3> link;
    } const cases[] = {
        {"cleared", f_0604E54E, {kParent, kList, kFirst, 4}, {}, {0, 0, 0}},
        {"given", f_0604E5F8, {kParent, kList, kBlock, kFirst}, {4}, {0x380, 0, 0xFFFFFFFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both slots must be free again, since the second form searches the same range as the
        // first.
        put_bytes(slot(kFirst), {0});
        put_bytes(slot(kFirst + 1), {0});
        EXPECT_EQ(run(c.fn, c.r, c.stack), slot(kFirst + 1));
        const u32 a = slot(kFirst), b = slot(kFirst + 1);
        EXPECT_EQ(get32(a + 0x34), 0x00100000u - 0x20000);
        EXPECT_EQ(get32(a + 0x38), 0x00200000u + 0x10000);
        EXPECT_EQ(get32(a + 0x3C), 0x00300000u + 0x40000);
        EXPECT_EQ(get32(b + 0x38), 0x00200000u - 0x10000);
        for (u32 child : {a, b})
            for (u32 k = 0; k < 3; k++)
                EXPECT_EQ(get32(child + 0x4C + 4 * k), c.link[k]);
        // The heading word is stored whole here, with no shift and no angle.
        EXPECT_EQ(get16(a + 0x5E), 0x8000u);
        EXPECT_EQ(get16(a + 0x70), 0x0101u);
        EXPECT_EQ(get16(a + 0x72), 0x0202u);
        EXPECT_EQ(get16(b + 0x5E), 0x1234u);
        EXPECT_EQ(get32(a + 0x08), kOld);
        EXPECT_EQ(get32(a + 0x40), kOld);
    }
}

TEST_F(ChildSpawners, a_range_filling_up_ends_the_list_with_0) {
    for (u32 k = 0; k < 5; k++)
        offset_entry(kList + 16 * k, kHandler + k, 0, 0, 0, 0, 0, 0);
    put32(kList + 80, 0);
    // The third entry finds no slot in a range of two. The result is 0 although two complete
    // children exist and stay, so 0 does not mean that nothing was spawned.
    EXPECT_EQ(run(f_0604E54E, {kParent, kList, kFirst, 2}, {}), 0u);
    EXPECT_EQ(get32(slot(kFirst) + 4), kHandler);
    EXPECT_EQ(get32(slot(kFirst + 1) + 4), kHandler + 1);
    EXPECT_EQ(get32(slot(kFirst) + 0x4C), 0u) << "set up in full";
    EXPECT_EQ(get8(slot(kFirst + 2)), 0u);

    // A list that is empty from the start spawns nothing; r0 keeps r14's value.
    put32(kList, 0);
    // No entry sets the result, so r0 is whatever r14 held on entry, here the marked value. A
    // non-zero result is thus no proof of a child.
    EXPECT_EQ(run(f_0604E54E, {kParent, kList, kFirst + 4, 2}, {}), 0xA5A5000Eu);
    EXPECT_EQ(get8(slot(kFirst + 4)), 0u);
}

} // namespace
