// The list spawners: absolute and parent-relative positions, the heading and
// parameter words of the longer entries, the aimed headings and the stop at
// the first spawn that finds the range full.
#include "tests/recompiled/saturn/mnk/enemies_b/kit_fixture.h"

namespace {
using namespace kit_test;

// The relative spawners are handed the address 16 bytes into the parent's slot, not the slot
// itself.
constexpr u32 kParent = slot_at(230);
constexpr u32 kParentRecord = kParent + 16;
// A count word with bit 15 set makes the search run downwards, so 0x8040 from slot 256 gives out
// 319 first and 318 next. With a plain 0x40 the search begins at 256.
constexpr u32 kTop = slot_at(319), kBelowTop = slot_at(318);

class ListSpawnerTest : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        clear_slots(256, 64);
        // The half unit in x (160.5) shows that a relative entry keeps the parent's fraction: word
        // 0xFFF8 is -8, and 0x00A08000 - 0x00080000 = 0x00988000.
        put_vec(kParent + kX, 0x00A08000, 0x00200000, 0x00300000);
    }
    // Old contents of the slots the objects take.
    static void previous_occupants() {
        // Recognisable values go into both slots, so a field the spawner leaves alone can be told
        // from one it clears. The 8-byte form must keep all of them, while the 12-byte forms must
        // write 0 at 114.
        for (u32 s : {kTop, kBelowTop}) {
            put16(s + kHeading, 0xAAAA);
            put16(s + 112, 0xBBBB);
            put16(s + 114, 0xCCCC);
            put32(s + kVelocityX, 0x12345678);
        }
    }
};

TEST_F(ListSpawnerTest, each_form_places_its_entries_and_writes_only_its_fields) {
    struct Case {
        const char* name;
        SH2Fn f;
        bool relative;
        u32 size;
        // The heading word counts by its low byte, which becomes the high byte of the heading:
        // 0x01C0 gives 0xC000 and 0xFE05 gives 0x0500. The absolute forms ignore bit 8; the
        // relative cases here keep it clear so that no aim is added.
        std::initializer_list<u16> words; // after the handler
        u32 x, y, z, heading, first, second;
    } const cases[] = {
        {"absolute 8", f_06031E4A, false, 8, {0xFFF8, 3}, 0xFFF80000, 0x00030000, 0, 0xAAAA, 0xBBBB, 0xCCCC},
        {"absolute 12",
         f_06031EAA,
         false,
         12,
         {0xFFF8, 3, 0x01C0, 7},
         0xFFF80000,
         0x00030000,
         0,
         0xC000,
         7,
         0},
        {"absolute 16",
         f_06031F22,
         false,
         16,
         {0xFFF8, 3, 5, 0xFE05, 7, 9},
         0xFFF80000,
         0x00030000,
         0x00050000,
         0x0500,
         7,
         9},
        {"relative 12",
         f_06032014,
         true,
         12,
         {0xFFF8, 3, 0xFE05, 7},
         0x00988000,
         0x00230000,
         0x00300000,
         0x0500,
         7,
         0},
        {"relative 16",
         f_060320C0,
         true,
         16,
         {0xFFF8, 3, 5, 0x0040, 7, 9},
         0x00988000,
         0x00230000,
         0x00350000,
         0x4000,
         7,
         9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_slots(256, 64);
        previous_occupants();
        put_entry(kList, kHandlerA, c.words);
        put_entry(kList + c.size, kHandlerB, c.words);
        // A zero handler long ends the list, so it has to stand exactly two entry sizes in; a
        // spawner with a wrong stride would miss it.
        put32(kList + 2 * c.size, 0);
        mark_saved();
        const u32 last =
            c.relative ? call(c.f, kParentRecord, kList, 256, 0x8040) : call(c.f, kList, 256, 0x8040);
        expect_saved();
        // The result is the slot of the last object made, not of the first.
        EXPECT_EQ(last, kBelowTop);
        EXPECT_EQ(get32(kTop + 4), kHandlerA);
        EXPECT_EQ(get32(kBelowTop + 4), kHandlerB);
        for (u32 s : {kTop, kBelowTop}) {
            EXPECT_EQ(get32(s + kX), c.x);
            EXPECT_EQ(get32(s + kY), c.y);
            EXPECT_EQ(get32(s + kZ), c.z);
            EXPECT_EQ(get16(s + kHeading), c.heading);
            EXPECT_EQ(get16(s + 112), c.first);
            EXPECT_EQ(get16(s + 114), c.second);
            EXPECT_EQ(get32(s + kVelocityX), 0x12345678u);
        }
    }
}

// Both spawners add the aim to 0x4000, but at different scales. For the answer -16, f_06032014
// adds whole directions, 0x40 - 0x10 = 0x30, giving 0x3000. f_060320C0 adds the answer unshifted
// to the 16-bit heading, 0x4000 - 0x10 = 0x3FF0.
TEST_F(ListSpawnerTest, the_aimed_spawners_add_the_aim_where_bit_8_asks) {
    struct Case {
        u32 answer, by_heading, by_direction; // the aim's direction answer
    } const cases[] = {{0xFFFFFFF0, 0x3000, 0x3FF0}, {16, 0x5000, 0x4010}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        answers()[kDirection] = c.answer;
        put_bytes(kPlayerPresent, {1, 0});
        clear_slots(256, 64);
        put_entry(kList, kHandlerA, {0, 0, 0x0140, 1});
        put32(kList + 12, 0);
        call(f_06032014, kParentRecord, kList, 256, 0x40);
        EXPECT_EQ(get16(slot_at(256) + kHeading), c.by_heading);
        clear_slots(256, 64);
        put_entry(kList, kHandlerA, {0, 0, 0, 0x0140, 1, 2});
        put32(kList + 16, 0);
        call(f_060320C0, kParentRecord, kList, 256, 0x40);
        EXPECT_EQ(get16(slot_at(256) + kHeading), c.by_direction);
    }
}

// No end mark is written after the third entry, because the walk has to end at the second one,
// whose search fails. The result is then 0 even though the first object was made and stays in
// place.
TEST_F(ListSpawnerTest, a_full_range_stops_the_list_at_the_failed_entry) {
    fill_slots(256, 63); // room for one, at 319
    put_entry(kList, kHandlerA, {1, 2});
    put_entry(kList + 8, kHandlerB, {3, 4});
    put_entry(kList + 16, kHandlerC, {5, 6});
    EXPECT_EQ(call(f_06031E4A, kList, 256, 0x40), 0u);
    EXPECT_EQ(get32(kTop + 4), kHandlerA);
    EXPECT_EQ(get32(kTop + kX), 0x00010000u);
    // A count of 0 finds nothing at all.
    clear_slots(256, 64);
    // The low bits of 0x8000 hold a count of 0; bit 15 gives just the search direction. The free
    // slots are therefore never looked at.
    EXPECT_EQ(call(f_06031F22, kList, 256, 0x8000), 0u);
    EXPECT_EQ(get8(kTop), 0u);
}

// The result register is set only by a spawn, so with no entries the caller's r13 comes back. A
// caller can't take a nonzero result as proof that something was made.
TEST_F(ListSpawnerTest, an_empty_list_returns_r13_and_the_aimed_ones_still_aim) {
    put32(kList, 0);
    for (SH2Fn f : {f_06031E4A, f_06031EAA, f_06031F22}) {
        ctx.r[13] = 0x13131313;
        EXPECT_EQ(call(f, kList, 256, 0x40), 0x13131313u);
    }
    for (SH2Fn f : {f_06032014, f_060320C0}) {
        log().clear();
        ctx.r[13] = 0x13131313;
        EXPECT_EQ(call(f, kParentRecord, kList, 256, 0x40), 0x13131313u);
        // The aim is worked out before the first entry is read, which is why one direction call is
        // logged even for an empty list.
        EXPECT_EQ(direction_calls(), 1);
    }
    EXPECT_EQ(get8(slot_at(256)), 0u);
}

} // namespace
