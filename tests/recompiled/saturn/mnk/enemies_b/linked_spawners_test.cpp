// The linked-part spawners: the parent link, the offsets (with a base vector,
// or placed once on the parent), the headings and the chains tied to earlier
// entries' objects.
#include "tests/recompiled/saturn/mnk/enemies_b/kit_fixture.h"

namespace {
using namespace kit_test;

// Runs five list spawners against one parent and checks the objects they leave in slots 256-319. A
// list is a run of entries, each a handler long and its words, closed by a zero long; each entry
// takes a free slot, and the last object's address comes back. Four forms link every object to the
// parent, while f_060327A8 lets an entry name an earlier object of the same list instead. Objects
// are expected to hold the parent's address at +8 and a byte at +0x99 to match it by. Old slot
// contents are planted first, so that fields a routine must leave alone can be told apart.
constexpr u32 kParent = slot_at(230);
constexpr u32 kBase = 0x06034000;

// The object of entry n, counted from 0, when the range fills from the top: down(0) is slot 319,
// down(1) slot 318.
u32 down(u32 n) {
    return slot_at(319 - n);
}

class LinkedSpawnerTest : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        reset();
    }
    // A free range whose three top slots hold old contents, and the parent.
    static void reset() {
        // Clearing comes first because the marks below must survive it. They leave the slots'
        // first bytes at 0, so the slots still count as free.
        clear_slots(256, 64);
        put_bytes(kParent, {0xEE});
        put_vec(kParent + kX, 0x00100000, 0x00200000, 0x00300000);
        put_vec(kBase, 0x00080000, 0xFFFF0000, 0x00000100);
        for (u32 n = 0; n < 3; n++) {
            put_vec(down(n) + kX, 0x1111, 0x2222, 0x3333);
            put16(down(n) + kHeading, 0xAAAA);
            put16(down(n) + 112, 0xBBBB);
            put16(down(n) + 114, 0xCCCC);
        }
    }
    // The routine's call for a list into 256-319 from the top, base heading 0x2000.
    u32 spawn(SH2Fn f, u32 count = 0x8040) {
        // The 8-byte form takes no base heading, so its four arguments fit in r4-r7 and nothing
        // goes on the stack.
        if (f == f_0603242C) return call(f, kParent, kList, 256, count);
        // The base vector takes r6 here, which moves the heading to r7 and the first slot number
        // to the stack, below the count.
        if (f == f_06032616) return call_stacked(f, {kParent, kList, kBase, 0x2000}, {256, count});
        // The upper half of r6 is filled with ones to show that just the low word counts as the
        // heading.
        return call_stacked(f, {kParent, kList, 0xFFFF2000, 256}, {count});
    }
};

// Offset words become the high halves of longs: 0xFFF0 gives 0xFFF00000, or -16 units. With the
// base vector that is 0xFFF00000 + 0x00080000 = 0xFFF80000. The placed form adds the parent's
// position instead, so its x is 0x00100000 - 0x00100000 = 0.
TEST_F(LinkedSpawnerTest, each_form_links_its_objects_and_writes_only_its_fields) {
    struct Case {
        const char* name;
        SH2Fn f;
        u32 size;
        u32 ox, oy, oz; // +76, +80, +84, or the position
        bool placed, words;
    } const cases[] = {
        {"8-byte", f_0603242C, 8, 0xFFF00000, 0x00030000, 0, false, false},
        {"16-byte", f_06032562, 16, 0xFFF00000, 0x00030000, 0xFFFF0000, false, true},
        {"with base offsets", f_06032616, 16, 0xFFF80000, 0x00020000, 0xFFFF0100, false, true},
        {"placed on the parent", f_060326E8, 16, 0x00000000, 0x00230000, 0x002F0000, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        // The write order matters for the 8-byte form: the second entry overwrites the surplus
        // words of the first, and the closing zero at +16 overwrites those of the second.
        put_entry(kList, kHandlerA, {0xFFF0, 3, 0xFFFF, 0x0140, 7, 9});
        put_entry(kList + c.size, kHandlerB, {0xFFF0, 3, 0xFFFF, 0x0040, 7, 9});
        put32(kList + 2 * c.size, 0);
        mark_saved();
        EXPECT_EQ(spawn(c.f), down(1));
        expect_saved();
        for (u32 n = 0; n < 2; n++) {
            const u32 o = down(n);
            EXPECT_EQ(get32(o + 4), n == 0 ? kHandlerA : kHandlerB);
            EXPECT_EQ(get32(o + 8), kParent);
            EXPECT_EQ(get8(o + 0x99), 0xEEu);
            const u32 at = c.placed ? kX : 76;
            const u32 x = c.placed ? 0x00100000 + 0xFFF00000 : c.ox;
            EXPECT_EQ(get32(o + at), x);
            EXPECT_EQ(get32(o + at + 4), c.oy);
            if (c.size == 8) {
                EXPECT_EQ(get32(o + at + 8), 0u);
            } else {
                EXPECT_EQ(get32(o + at + 8), c.oz);
            }
            // The forms that store an offset at +76 leave the position alone, so the planted
            // 0x1111 must still be there.
            if (!c.placed) {
                EXPECT_EQ(get32(o + kX), 0x1111u);
            }
            if (c.words) {
                EXPECT_EQ(get16(o + kHeading), n == 0 ? 0x6000u : 0x4000u);
                EXPECT_EQ(get16(o + 112), 7u);
                EXPECT_EQ(get16(o + 114), 9u);
            } else {
                EXPECT_EQ(get16(o + kHeading), 0xAAAAu);
                EXPECT_EQ(get16(o + 112), 0xBBBBu);
                EXPECT_EQ(get16(o + 114), 0xCCCCu);
            }
        }
    }
}

// The low byte of the direction word is the heading's high byte, and bit 8 asks for the base to be
// added: 0x01FF with base 0x0200 gives 0xFF00 + 0x0200, which wraps to 0x0100. Bit 9 alone adds
// nothing, as 0x0240 shows.
TEST_F(LinkedSpawnerTest, headings_add_the_base_heading_modulo_a_turn) {
    struct Case {
        u32 direction, base, heading;
    } const cases[] = {{0x0140, 0x2000, 0x6000},
                       {0x0040, 0x2000, 0x4000},
                       {0x01FF, 0x0200, 0x0100},
                       {0x0240, 0x2000, 0x4000},
                       {0x0140, 0xFFFF8000, 0xC000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        for (SH2Fn f : {f_06032562, f_060326E8}) {
            clear_slots(256, 64);
            put_entry(kList, kHandlerA, {0, 0, 0, u16(c.direction), 0, 0});
            put32(kList + 16, 0);
            // Without bit 15 in the count the range fills from the bottom, so the object is looked
            // for in slot 256.
            call_stacked(f, {kParent, kList, c.base, 256}, {0x40});
            EXPECT_EQ(get16(slot_at(256) + kHeading), c.heading);
        }
    }
}

TEST_F(LinkedSpawnerTest, a_full_range_stops_the_list_and_an_empty_one_returns_the_entry_register) {
    for (SH2Fn f : {f_0603242C, f_06032562, f_06032616, f_060326E8}) {
        clear_slots(256, 64);
        fill_slots(256, 62); // room for two
        u32 at = kList;
        for (u32 h : {kHandlerA, kHandlerB, kHandlerC}) {
            if (f == f_0603242C) {
                at = put_entry(at, h, {1, 2});
            } else {
                at = put_entry(at, h, {1, 2, 3, 0, 0, 0});
            }
        }
        put32(at, 0);
        // The third entry finds no slot and the result is 0, yet the two objects already made stay
        // in place.
        EXPECT_EQ(spawn(f), 0u);
        EXPECT_EQ(get32(down(0) + 4), kHandlerA);
        EXPECT_EQ(get32(down(1) + 4), kHandlerB);
        EXPECT_EQ(get32(down(0) + 8), kParent);
        EXPECT_EQ(spawn(f, 0), 0u);
    }
    put32(kList, 0);
    // With an empty list no object address is ever set, so four of the routines hand back what the
    // caller had in r13 or r14. The two seeds differ to show which register it is; the chain form
    // returns the parent.
    ctx.r[13] = 0x13131313;
    ctx.r[14] = 0x14141414;
    EXPECT_EQ(spawn(f_0603242C), 0x14141414u);
    EXPECT_EQ(spawn(f_06032562), 0x13131313u);
    EXPECT_EQ(spawn(f_06032616), 0x13131313u);
    EXPECT_EQ(spawn(f_060326E8), 0x13131313u);
    EXPECT_EQ(spawn(f_060327A8), kParent);
}

// Link 0 means the parent and link n the object of the nth entry, so the third entry's link 2 is
// down(1). An entry can't name itself or a later one; then the planted 0x5555 and 0x55 stay. For a
// link to an object, +0x99 gets the high byte of the entry's own last word, 0xE9 from 0xE900; for
// the parent it gets the parent's first byte, 0xEE.
TEST_F(LinkedSpawnerTest, a_chain_ties_entries_to_the_parent_to_earlier_objects_or_to_nothing) {
    struct Case {
        const char* name;
        u16 first_link, third_link;
        u32 first_parent, first_serial, third_parent, third_serial;
    } const cases[] = {
        {"to the second", 0, 2, kParent, 0xEE, down(1), 0xE9},
        {"to itself: none", 0, 3, kParent, 0xEE, 0x5555, 0x55},
        {"out of range: none", 1, 0xFFFF, 0x5555, 0x55, 0x5555, 0x55},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_slots(256, 64);
        for (u32 n = 0; n < 3; n++) {
            put32(down(n) + 8, 0x5555);
            put_bytes(down(n) + 0x99, {0x55});
        }
        put_entry(kList, kHandlerA, {1, 2, 3, 0, 7, 8, c.first_link, 0x7100});
        put_entry(kList + 20, kHandlerB, {4, 5, 6, 0x0140, 7, 8, 1, 0x7200});
        put_entry(kList + 40, kHandlerC, {0xFFFF, 0, 0, 0, 7, 8, c.third_link, 0xE900});
        put32(kList + 60, 0);
        mark_saved();
        EXPECT_EQ(spawn(f_060327A8), down(2));
        expect_saved();
        EXPECT_EQ(get32(down(0) + 8), c.first_parent);
        EXPECT_EQ(get8(down(0) + 0x99), c.first_serial);
        EXPECT_EQ(get32(down(1) + 8), down(0));
        EXPECT_EQ(get8(down(1) + 0x99), 0x72u);
        EXPECT_EQ(get32(down(2) + 8), c.third_parent);
        EXPECT_EQ(get8(down(2) + 0x99), c.third_serial);
        EXPECT_EQ(get32(down(1) + 76), 0x00040000u);
        EXPECT_EQ(get32(down(2) + 76), 0xFFFF0000u);
        EXPECT_EQ(get16(down(1) + kHeading), 0x6000u);
    }
}

TEST_F(LinkedSpawnerTest, a_chain_longer_than_its_table_writes_nothing_outside_it) {
    clear_slots(256, 64);
    u32 at = kList;
    // The last entry's link 35 names an object that was made earlier, down(34), but lies beyond
    // what the routine's table records, so it must count as no link.
    for (u32 n = 0; n < 40; n++)
        at = put_entry(at, kHandlerA, {0, 0, 0, 0, 0, 0, u16(n == 39 ? 35 : 0), 0x4400});
    put32(at, 0);
    mark_saved();
    const u32 last = spawn(f_060327A8);
    expect_saved();
    EXPECT_EQ(last, down(39));
    EXPECT_EQ(get32(down(39) + 8), 0x00000000u); // not tied: the slot's old link stays
}

} // namespace
