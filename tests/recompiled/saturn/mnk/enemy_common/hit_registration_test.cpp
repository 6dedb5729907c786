// Hit-list registration: where an entry lands, what it carries, and what a
// full list does.
#include "tests/recompiled/saturn/mnk/enemy_common/contact_fixture.h"

namespace contact_test {
namespace {
using namespace helper_slot;

constexpr u32 kRegistrant = 0x0607DEF8 + 208 * 0xC0; // an enemy slot, 0x06087AF8
constexpr u32 kBoxPart = 0x06033000;
constexpr u32 kSpherePart = 0x06033040;

class RegistrationTest : public ContactTest {
  protected:
    // The box part holds two corner offsets, +8 and -8 in x and y; the sphere part holds a centre
    // offset followed by its radius. Every value differs from its neighbours where a swapped field
    // would matter.
    void SetUp() override {
        ContactTest::SetUp();
        put_vec(kRegistrant + kX, 0x00100000, 0x00200000, 0x00300000);
        put8(kRegistrant + hit_slot::kMask, 0x91);
        put8(kRegistrant + hit_slot::kPower, 0x07);
        put8(kRegistrant + hit_slot::kHitFlags, 0x2A);
        put_vec(kBoxPart, 0x00080000, 0x00080000, 0);
        put_vec(kBoxPart + 12, 0xFFF80000, 0xFFF80000, 0);
        put_vec(kSpherePart, 0x00010000, 0xFFFF0000, 0x00020000);
        put32(kSpherePart + 12, 0x00050000);
    }
    // The first eight bytes are common to all entries: mask, shape, power and hit flags, then the
    // registrant's address. The shape byte comes from the registering routine, the others from the
    // registrant's slot.
    void expect_head(u32 e, u32 shape) {
        EXPECT_EQ(get8(e + 0), 0x91u);
        EXPECT_EQ(get8(e + 1), shape);
        EXPECT_EQ(get8(e + 2), 0x07u);
        EXPECT_EQ(get8(e + 3), 0x2Au);
        EXPECT_EQ(get32(e + 4), kRegistrant);
    }
};

// The fill index picks both the count and the list. Lists are 0x1000 bytes apart with entries of
// 0x20, so count 5 in list 1 lands at offset 0x10A0. The corners are stored in world space:
// 0x00100000 + 0x00080000 = 0x00180000, and with 0xFFF80000 added 0x00080000.
TEST_F(RegistrationTest, box_entry_goes_to_the_fill_list_at_its_count) {
    put32(kHitFillIndex, 1);
    put32(kHitCounts + 4, 5);
    put32(kHitCounts, 9);
    mark_saved();
    call(f_060298C0, kRegistrant, kBoxPart);
    expect_saved();
    const u32 e = kHitLists + 0x1000 + 5 * 0x20;
    EXPECT_EQ(get32(kHitCounts + 4), 6u);
    EXPECT_EQ(get32(kHitCounts), 9u);
    expect_head(e, 0x80);
    const u32 expected[6] = {0x00180000, 0x00280000, 0x00300000, 0x00080000, 0x00180000, 0x00300000};
    for (u32 k = 0; k < 6; k++)
        EXPECT_EQ(get32(e + 8 + 4 * k), expected[k]) << k;
    // The other list must stay empty, which catches an entry written by the wrong index.
    for (u32 a = kHitLists; a < kHitLists + 0x1000; a += 4)
        ASSERT_EQ(get32(a), 0u) << std::hex << a;
}

// A sphere needs only 24 of the 32 bytes, so whatever an earlier entry left in the last two longs
// remains and must not be read as part of the sphere. f_0602993A adds the part's offset to the
// position (0x00200000 + 0xFFFF0000 = 0x001F0000), while f_060299A0 uses the position itself and
// takes the radius directly in r5.
TEST_F(RegistrationTest, sphere_entries_keep_the_last_two_longs_of_the_slot) {
    struct Case {
        const char* name;
        SH2Fn fn;
        u32 r5;
        u32 centre[3], radius;
    } const cases[] = {
        {"from a part", f_0602993A, kSpherePart, {0x00110000, 0x001F0000, 0x00320000}, 0x00050000},
        {"about the object", f_060299A0, 0x000A0000, {0x00100000, 0x00200000, 0x00300000}, 0x000A0000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put32(kHitCounts, 0);
        const u32 e = kHitLists;
        put32(e + 24, 0xB0B0B0B0);
        put32(e + 28, 0xC0C0C0C0);
        call(c.fn, kRegistrant, c.r5);
        EXPECT_EQ(get32(kHitCounts), 1u);
        expect_head(e, 0xC0);
        for (u32 k = 0; k < 3; k++)
            EXPECT_EQ(get32(e + 8 + 4 * k), c.centre[k]) << k;
        EXPECT_EQ(get32(e + 20), c.radius);
        EXPECT_EQ(get32(e + 24), 0xB0B0B0B0u);
        EXPECT_EQ(get32(e + 28), 0xC0C0C0C0u);
    }
}

// A list holds 0x1000 / 0x20 = 128 entries, so count 127 still has room and 128 has none. When
// full, the routines drop the entry and leave the count as it is.
TEST_F(RegistrationTest, a_full_list_takes_nothing_and_the_last_place_is_taken) {
    struct Case {
        u32 count;
        bool taken;
    } const cases[] = {{127, true}, {128, false}, {0x7FFFFFFF, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        for (SH2Fn fn : {f_060298C0, f_0602993A, f_060299A0}) {
            std::memset(g_wram_h + (kHitLists & 0xFFFFF), 0, 0x2000);
            put32(kHitCounts, c.count);
            call(fn, kRegistrant, fn == f_060299A0 ? 0x10000 : fn == f_060298C0 ? kBoxPart : kSpherePart);
            EXPECT_EQ(get32(kHitCounts), c.taken ? c.count + 1 : c.count);
            // The lists were cleared first, so a shape byte of 0 in the last place means that
            // nothing was written there.
            EXPECT_EQ(get8(kHitLists + 127 * 0x20 + 1), c.taken ? (fn == f_060298C0 ? 0x80u : 0xC0u) : 0u);
        }
    }
}

// The sums wrap and do not saturate: 0x7FFF0000 + 0x00020000 becomes 0x80010000, and 0x80000000 +
// 0xFFFF0000 loses its carry and becomes 0x7FFF0000.
TEST_F(RegistrationTest, positions_wrap_at_32_bits) {
    put_vec(kRegistrant + kX, 0x7FFF0000, 0x80000000, 0);
    put_vec(kBoxPart, 0x00020000, 0xFFFF0000, 0);
    call(f_060298C0, kRegistrant, kBoxPart);
    EXPECT_EQ(get32(kHitLists + 8), 0x80010000u);
    EXPECT_EQ(get32(kHitLists + 12), 0x7FFF0000u);
}

class PartsRegistrationTest : public RegistrationTest {
  protected:
    // Describes the registrant's kind in the shape table: class and part count, then a pointer to
    // an array of part pointers. Each part gets its own x offset, i + 1, so the entries show the
    // order in which the parts were read.
    void parts(u32 klass, u32 count) {
        put16(kRegistrant + hit_slot::kKindWord, kShapeKind);
        const u32 s = kHitShapeTable + kShapeKind * 8;
        put_bytes(s, {u8(klass), u8(count), 0, 0});
        put32(s + 4, kPartArray);
        for (u32 i = 0; i < count; i++) {
            put32(kPartArray + 4 * i, kParts + 32 * i);
            put_vec(kParts + 32 * i, fx(i + 1), 0, 0);
            put_vec(kParts + 32 * i + 12, fx(-1.0 * (i + 1)), 0, 0);
        }
    }
};

// Only classes 0x80 and 0xC0 register. With room for 2 the count starts at 126, two boxes fill it
// to 128 and the third is lost without disturbing the others.
TEST_F(PartsRegistrationTest, every_part_of_the_kind_in_array_order) {
    struct Case {
        u32 klass, count, room, entries;
    } const cases[] = {
        {0x80, 3, 128, 3}, // three boxes
        {0xC0, 2, 128, 2}, // two spheres
        {0x80, 3, 2, 2},   // the third dropped by a full list
        {0x80, 0, 128, 0}, // no parts
        {0x40, 3, 128, 0}, // turning spheres register nothing
        {0x00, 3, 128, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.klass << " x" << c.count << " room " << c.room);
        std::memset(g_wram_h + (kHitLists & 0xFFFFF), 0, 0x2000);
        put32(kHitCounts, 128 - c.room);
        parts(c.klass, c.count);
        mark_saved();
        call(f_06029840, kRegistrant);
        expect_saved();
        EXPECT_EQ(get32(kHitCounts), 128 - c.room + c.entries);
        for (u32 i = 0; i < c.entries; i++) {
            const u32 e = kHitLists + (128 - c.room + i) * 0x20;
            expect_head(e, c.klass);
            // The x values rise by one unit per entry, 0x00110000, 0x00120000 and so on, which
            // proves array order.
            EXPECT_EQ(get32(e + 8), 0x00100000 + fx(i + 1)) << i;
        }
    }
}

} // namespace
} // namespace contact_test
