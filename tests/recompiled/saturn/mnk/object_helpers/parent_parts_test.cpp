// Parts on a parent: the kind-byte test and its failure leaving every field,
// the placements' rotation, scale, push and copies, the colour word's real
// re-store, and the presence check that frees the part.
#include "tests/recompiled/saturn/mnk/object_helpers/helpers_fixture.h"

namespace {
using namespace helpers_test;
using namespace helper_slot;

// Places a part slot relative to a parent slot in emulated memory, runs each routine under test
// and compares the part's fields and the registers left behind. The ParentParts cases share one
// parent position, one part offset and matching kind bytes, then vary heading, scale and direction
// entry to separate the placement forms. A placement first compares the parent's kind with the
// part's copy, and writes position, heading or velocity only if they agree. Counts fills chosen
// slots of the object table instead and checks which of them the counting and handler searches
// see.
class ParentParts : public HelperTest {
  protected:
    void SetUp() override {
        HelperTest::SetUp();
        // The parent's kind and the part's stored copy must be equal here, or every placement
        // returns 0xFFFFFFFF before it writes.
        put8(kParentSlot + slot::kKind, 0x42);
        put32(kSlot + slot::kParent, kParentSlot);
        put8(kSlot + slot::kParentKind, 0x42);
        // Positions and offsets are 16.16 values: the parent stands at 16.0, 32.0, 48.0 and the
        // part is offset by 1.0, 2.0, 3.0.
        put_vec(kParentSlot + kX, 0x00100000, 0x00200000, 0x00300000);
        put_vec(kSlot + kOffsetX, 0x00010000, 0x00020000, 0x00030000);
    }
    static void put8(u32 a, u32 v) { put_bytes(a, {u8(v)}); }
};

TEST_F(ParentParts, gone_parent_fails_and_writes_nothing) {
    // The list is static so that the lambda, which captures nothing, can reach it; it outlives the
    // test body, hence the clear.
    static std::vector<u32> stores;
    stores.clear();
    sh2_set_watch(kSlot, 0xC0);
    g_sh2_watch_report = [](u32 a, u32, int, const void*) { stores.push_back(a); };
    // 0x43 differs from the stored copy 0x42 but is not free, so a slot reused by another kind
    // also counts as a gone parent.
    put_bytes(kParentSlot, {0x43});
    for (SH2Fn fn : {f_06015A52, f_06015B4E, f_06015BF2, f_06015CAA, f_06015D48, f_06015E5E}) {
        EXPECT_EQ(call(fn, kSlot), 0xFFFFFFFFu);
        EXPECT_EQ(get32(kSlot + kX), 0u);
    }
    // Reading fields back would miss a store of an unchanged value; the watch over 0xC0 bytes of
    // the part catches that too.
    EXPECT_TRUE(stores.empty());
}

TEST_F(ParentParts, plain_placement_adds_the_offset) {
    EXPECT_EQ(call(f_06015A52, kSlot), 0u);
    EXPECT_EQ(get32(kSlot + kX), 0x00110000u);
    EXPECT_EQ(get32(kSlot + kY), 0x00220000u);
    EXPECT_EQ(get32(kSlot + kZ), 0x00330000u);
    EXPECT_EQ(ctx.r[5], kParentSlot);
    // A free parent passes against a copy of 0, at the stale position.
    put_bytes(kParentSlot, {0});
    put_bytes(kSlot + slot::kParentKind, {0});
    EXPECT_EQ(call(f_06015A52, kSlot), 0u);
    // Records without a test.
    put32(kSlot + kX, 0);
    // This entry takes addresses 16 bytes into the slots, part first and parent second, yet x
    // still lands at the part's kX. Clearing x beforehand keeps the earlier result from passing as
    // this one.
    call(f_06015A86, kSlot + 16, kParentSlot + 16);
    EXPECT_EQ(get32(kSlot + kX), 0x00110000u);
    EXPECT_EQ(ctx.r[0], 68u);
}

TEST_F(ParentParts, turned_placements_use_the_heading_high_byte_and_the_scale) {
    // Index 0x12: S = 0x40, C = 0x80 (made up); scale 2.0.
    put_direction(0x12, 0x40, 0x80);
    put16(kParentSlot + kScale, 0x200);
    // Both headings have the high byte 0x12, so they pick the same direction entry; the low byte
    // must not change the result.
    for (u32 heading : {0x1200u, 0x12FFu}) {
        put16(kParentSlot + kHeading, heading);
        // fm(ox, C*k) - fm(oy, S*k): C*k = 0x10000, S*k = 0x8000.
        EXPECT_EQ(call(f_06015B4E, kSlot), 0u);
        EXPECT_EQ(get32(kSlot + kX), 0x00100000u + 0x00010000 - 0x00010000);
        // y takes ox * S*k = 1.0 * 0.5 = 0x8000 plus oy * C*k = 2.0 * 1.0 = 0x20000.
        EXPECT_EQ(get32(kSlot + kY), 0x00200000u + 0x00008000 + 0x00020000);
        // z is neither turned nor scaled: 0x00300000 + 0x00030000, although the scale is 2.0.
        EXPECT_EQ(get32(kSlot + kZ), 0x00330000u);
        // The shifted forms: SK = 0x80, CK = 0x100, offsets >> 8.
        EXPECT_EQ(call(f_06015D48, kSlot), 0u);
        // With ox >> 8 = 0x100 and oy >> 8 = 0x200, both products are 0x10000 and cancel, giving
        // the same x as the multiplying form.
        EXPECT_EQ(get32(kSlot + kX), 0x00100000u + 0x100 * 0x100 - 0x200 * 0x80);
        EXPECT_EQ(get32(kSlot + kY), 0x00200000u + 0x100 * 0x80 + 0x200 * 0x100);
    }
    // Four products for each of the two headings; the shifted form adds no calls to this callee.
    EXPECT_EQ(calls()[helper_callee::kFixedMultiply], 8);
}

TEST_F(ParentParts, zero_scale_sits_on_the_parent_and_a_negative_one_mirrors) {
    put_direction(0x12, 0x40, 0x80);
    put16(kParentSlot + kHeading, 0x1200);
    struct Case {
        u32 scale, x, y;
    };
    // At scale -2.0, C*k is -0x10000 and S*k is -0x8000, so both turned terms change sign; in x
    // they still cancel. At scale 0 only the parent's x and y remain.
    const Case cases[] = {{0, 0x00100000, 0x00200000},
                          {u32(-0x200), 0x00100000u - 0x10000 + 0x10000, 0x00200000u - 0x8000 - 0x20000}};
    for (const Case& c : cases) {
        put16(kParentSlot + kScale, c.scale);
        EXPECT_EQ(call(f_06015B4E, kSlot), 0u);
        EXPECT_EQ(get32(kSlot + kX), c.x);
        EXPECT_EQ(get32(kSlot + kY), c.y);
        // The z offset survives even a zero scale, so the part sits on the parent in x and y only.
        EXPECT_EQ(get32(kSlot + kZ), 0x00330000u);
        EXPECT_EQ(ctx.r[6], 0u);
        EXPECT_EQ(ctx.r[7], 0u);
    }
}

TEST_F(ParentParts, negative_offset_below_a_unit_still_moves_the_part) {
    put_direction(0, 0, 0x100);
    put16(kParentSlot + kScale, 0x100);
    // The shift is arithmetic: -1 >> 8 stays -1, and -1 * 0x100 moves x by -0x100. The positive
    // 0xFF below becomes 0 and moves nothing, so rounding goes downward.
    put_vec(kSlot + kOffsetX, 0xFFFFFFFF, 0, 0);
    call(f_06015D48, kSlot);
    EXPECT_EQ(get32(kSlot + kX), 0x00100000u - 0x100);
    call(f_06015BF2, kSlot, 0);
    EXPECT_EQ(get32(kSlot + kX), 0x00100000u - 0x100);
    put_vec(kSlot + kOffsetX, 0xFF, 0, 0);
    call(f_06015D48, kSlot);
    EXPECT_EQ(get32(kSlot + kX), 0x00100000u);
}

TEST_F(ParentParts, push_follows_the_heading_while_the_offset_is_only_scaled) {
    put_direction(0x40, 0x100, 0x20);
    put16(kParentSlot + kHeading, 0x4000);
    put16(kParentSlot + kScale, 0x100);
    struct Case {
        u32 r5;
        i32 push;
    };
    // Only the low half of r5 counts, as a signed number: 0x00010000 pushes by 0 and 0x8000 by
    // -32768. A push of 3 adds 0x300 to x and takes 0x60 from y.
    for (const Case c : {Case{0x00010000, 0}, Case{0x8000, -32768}, Case{3, 3}}) {
        // A value unlike the parent's heading, so that the copy made by the placement shows.
        put16(kSlot + kHeading, 0x7777);
        EXPECT_EQ(call(f_06015BF2, kSlot, c.r5), 0u);
        EXPECT_EQ(get32(kSlot + kX), 0x00100000u + 0x00010000 + u32(0x100 * c.push));
        EXPECT_EQ(get32(kSlot + kY), 0x00200000u + 0x00020000 - u32(0x20 * c.push));
        EXPECT_EQ(get16(kSlot + kHeading), 0x4000u);
    }
}

TEST_F(ParentParts, copies_velocity_or_heading_and_restores_the_colour_word) {
    static std::vector<std::pair<u32, int>> stores;
    stores.clear();
    put_direction(0, 0, 0x100);
    put16(kParentSlot + kScale, 0x100);
    put_vec(kParentSlot + kVelocityX, 1, 2, 3);
    put_vec(kSlot + kVelocityX, 9, 9, 9);
    put16(kParentSlot + kHeading, 0x0055);
    put16(kSlot + kColour, 0x8001);
    // The colour word holds the same value before and after, so only a watch can prove that it is
    // stored again.
    sh2_set_watch(kSlot + kColour, 2);
    g_sh2_watch_report = [](u32 a, u32 v, int size, const void*) {
        // Value and size are packed into one number: a halfword store of 0x8001 is reported as
        // 0x8001 * 10 + 2.
        stores.push_back({a, int(v) * 10 + size});
    };
    call(f_06015D48, kSlot);
    EXPECT_EQ(get32(kSlot + kVelocityX + 8), 3u);
    EXPECT_EQ(get16(kSlot + kColour), 0x8001u);
    ASSERT_EQ(stores.size(), 1u);
    EXPECT_EQ(stores[0].second, 0x8001 * 10 + 2);
    call(f_06015E5E, kSlot);
    EXPECT_EQ(get16(kSlot + kHeading), 0x0055u);
    // r8 to r14 must come back with the values they had before the call.
    for (int i : {8, 9, 10, 11, 12, 13, 14})
        EXPECT_EQ(ctx.r[i], made_up_register(i));
}

TEST_F(ParentParts, second_angle_turns_the_whole_offset_and_wraps) {
    put_direction(0x80, 0x100, 0);
    // The high byte 0x80 selects the direction entry; the low byte 0xAB is ignored, and the
    // ordinary heading is set to 0 to keep the two angles apart.
    put16(kParentSlot + kSecondAngle, 0x80AB);
    put16(kParentSlot + kHeading, 0);
    EXPECT_EQ(call(f_06015CAA, kSlot), 0u);
    // Quarter turn: (x, y) -> (-y, x).
    EXPECT_EQ(get32(kSlot + kX), 0x00100000u - 0x00020000);
    EXPECT_EQ(get32(kSlot + kY), 0x00200000u + 0x00010000);
    // Products keep their low 32 bits before the shift.
    put_vec(kSlot + kOffsetX, 0, 0x01000000, 0);
    // 0x01000000 * 0x100 is 2^32, whose low 32 bits are 0, so a y offset of 256.0 leaves x at the
    // parent's.
    call(f_06015CAA, kSlot);
    EXPECT_EQ(get32(kSlot + kX), 0x00100000u + 0);
}

TEST_F(ParentParts, presence_check_frees_the_part_only_when_the_parent_is_gone) {
    put32(kSlot + slot::kHandler, 0x06012345);
    EXPECT_EQ(call(f_06017412, kSlot), 0u);
    put_bytes(kParentSlot, {0});
    EXPECT_EQ(call(f_06017412, kSlot), 0xFFFFFFFFu);
    // Freeing clears the kind byte alone; handler and parent address stay behind as stale values.
    EXPECT_EQ(get8(kSlot + slot::kKind), 0u);
    EXPECT_EQ(get32(kSlot + slot::kHandler), 0x06012345u);
    EXPECT_EQ(get32(kSlot + slot::kParent), kParentSlot);
}

class Counts : public HelperTest {
  protected:
    static u32 slot_at(u32 n) { return kObjectTable + n * kObjectSlotSize; }
};

TEST_F(Counts, kinds_count_in_their_range_by_the_low_byte) {
    // 207 and 256 lie just outside the counted range 208 to 255. Three of its 48 slots then hold
    // 0x90, which leaves 45 for kind 0.
    for (u32 n : {207u, 208u, 230u, 255u, 256u})
        put_bytes(slot_at(n), {0x90});
    EXPECT_EQ(call(f_06015928, 0x190), 3u);
    EXPECT_EQ(call(f_06015928, 0), 45u);
    EXPECT_EQ(call(f_060159A4, 0x90, 207, 2), 2u);
    EXPECT_EQ(call(f_060159A4, 0x90, 124, 0), 0u);
    put_bytes(slot_at(125), {9});
    put_bytes(slot_at(128), {9});
    // The range is a first slot and a length: 124 with length 4 ends at 127, so slot 125 counts
    // and 128 does not.
    EXPECT_EQ(call(f_060159A4, 9, 124, 4), 1u);
    EXPECT_EQ(ctx.r[14], made_up_register(14));
}

TEST_F(Counts, handler_searches_skip_free_slots_and_find_the_lowest) {
    constexpr u32 kHandler = 0x060E1234;
    put32(slot_at(210) + slot::kHandler, kHandler); // free: stale handler
    EXPECT_EQ(call(f_060159E0, kHandler), 0xFFFFFFFFu);
    EXPECT_EQ(call(f_06015A06, kHandler), 0u);
    // The higher slot is filled first, so finding 220 shows that slot number decides and not the
    // order of filling.
    for (u32 n : {240u, 220u}) {
        put_bytes(slot_at(n), {1});
        put32(slot_at(n) + slot::kHandler, kHandler);
    }
    EXPECT_EQ(call(f_060159E0, kHandler), 0u);
    EXPECT_EQ(call(f_06015A06, kHandler), slot_at(220));
    // This search covers a different range: it misses the handler in slots 220 and 240 but finds
    // it in 383.
    EXPECT_EQ(call(f_06015A2C, kHandler), 0xFFFFFFFFu);
    put_bytes(slot_at(383), {5});
    put32(slot_at(383) + slot::kHandler, kHandler);
    EXPECT_EQ(call(f_06015A2C, kHandler), 0u);
}

} // namespace
