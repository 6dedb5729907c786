// Registration into the fill list, the damage one entry deals, the push step
// and the contact query against the previous list.
#include "tests/recompiled/arcade/stv/enemy_shots/hits_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

// Builds an object, its records and hit list entries in emulated memory, runs one routine on them
// and checks the memory, the answer in r0 and the logged calls. The registration tests write into
// the fill list and follow its count, and the contact query reads entries placed in the other
// list. The damage and push tests hand over an entry's address directly, so for them it does not
// matter which list holds it. The table-driven tests restore their state on each pass, either
// through SetUp or by rewriting the fields the routine reads and changes.
constexpr u32 kBoxRecord = 0x06033000;
constexpr u32 kDistance = 0x060044CE;

class RegistrationTest : public HitTest {
  protected:
    // Each owner field gets its own value, so a byte copied to the wrong place in an entry shows
    // up in expect_head. List 0 is the fill list here.
    void SetUp() override {
        HitTest::SetUp();
        lists(0, 1);
        place(kObject, fx(10), fx(20), fx(30), 0x31);
        put8(kObject + slot::kFlags, 0x0B);
        put8(kObject + slot::kDamage, 0xC8);
        // Three upper offsets, then three lower ones, all relative to the owner's position.
        put_longs(kBoxRecord, {fx(1), fx(2), fx(3), fx(-1), fx(-2), fx(-3)});
    }
    void expect_head(u32 e, u32 kind) {
        EXPECT_EQ(get8(e + entry::kMask), 0x31u);
        EXPECT_EQ(get8(e + entry::kShape), kind);
        EXPECT_EQ(get8(e + entry::kDamage), 0xC8u);
        EXPECT_EQ(get8(e + entry::kFlags), 0x0Bu);
        EXPECT_EQ(get32(e + entry::kOwner), kObject);
    }
};

TEST_F(RegistrationTest, single_entries_take_the_owner_as_it_is_now) {
    call(f_060265A0, kObject, kBoxRecord);
    const u32 box = entry_at(0, 0);
    expect_head(box, entry::kBox);
    // Owner position plus record offset, upper corner first: x gives 10 + 1 = 11 and 10 - 1 = 9, z
    // gives 30 + 3 = 33 and 30 - 3 = 27.
    const u32 want[] = {fx(11), fx(22), fx(33), fx(9), fx(18), fx(27)};
    for (u32 k = 0; k < 6; k++)
        EXPECT_EQ(get32(box + 8 + 4 * k), want[k]) << k;

    // A ball over an old box keeps the box's last two longs.
    put32(entry_at(0, 1) + 24, 0x11111111);
    put32(entry_at(0, 1) + 28, 0x22222222);
    // This routine takes the radius itself as its second argument, while the box and part routines
    // take the address of a record. The centre is the owner's position unchanged.
    call(f_06026680, kObject, fx(10));
    const u32 ball = entry_at(0, 1);
    expect_head(ball, entry::kSphere);
    EXPECT_EQ(get32(ball + entry::kUpper), fx(10));
    EXPECT_EQ(get32(ball + entry::kUpper + 8), fx(30));
    EXPECT_EQ(get32(ball + entry::kRadius), fx(10));
    EXPECT_EQ(get32(ball + 24), 0x11111111u);
    EXPECT_EQ(get32(ball + 28), 0x22222222u);

    // A part is a centre offset and a radius: x 10 - 1 = 9, y 20 + 0 = 20, z 30 + 5 = 35, radius
    // 2.
    put_longs(kParts, {fx(-1), 0, fx(5), fx(2)});
    call(f_0602661A, kObject, kParts);
    const u32 part = entry_at(0, 2);
    expect_head(part, entry::kSphere);
    EXPECT_EQ(get32(part + entry::kUpper), fx(9));
    EXPECT_EQ(get32(part + entry::kUpper + 4), fx(20));
    EXPECT_EQ(get32(part + entry::kUpper + 8), fx(35));
    EXPECT_EQ(get32(part + entry::kRadius), fx(2));
    EXPECT_EQ(get32(kHitListCounts), 3u);
    EXPECT_EQ(get32(kHitListCounts + 4), 0u);
}

TEST_F(RegistrationTest, a_full_fill_list_drops_the_entry) {
    lists(1, 0);
    // A list holds 128 entries, so a count of 127 leaves exactly one free. The first call must
    // still store at index 127, which pins the limit from both sides.
    put32(kHitListCounts + 4, 127);
    call(f_06026680, kObject, fx(1));
    EXPECT_EQ(get32(kHitListCounts + 4), 128u);
    EXPECT_EQ(get32(entry_at(1, 127) + entry::kOwner), kObject);
    const u32 past = entry_at(1, 128); // the first long of the indexes
    const u32 before = get32(past);
    // All three routines have their own check of the count. The ball routine takes the address as
    // a radius here, which does not matter because nothing may be stored.
    for (SH2Fn f : {f_06026680, f_060265A0, f_0602661A})
        call(f, kObject, kBoxRecord);
    EXPECT_EQ(get32(kHitListCounts + 4), 128u);
    EXPECT_EQ(get32(past), before);
}

TEST_F(RegistrationTest, hit_shape_registration_by_shape_class) {
    struct Case {
        u32 klass, parts, count_before, count_after;
    } cases[] = {
        {shape::kBoxes, 5, 125, 128}, // elements 3 and 4 dropped
        {shape::kSpheres, 2, 0, 2},   {shape::kBoxes, 0, 0, 0}, {shape::kTurned, 3, 0, 0}, {0x10, 3, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        shape(c.klass, c.parts);
        // Box parts serve the sphere class too: the check below reads only the first long, which
        // is x in both layouts. Element 0 has x offset 1, so it lands at 10 + 1 = 11.
        for (u32 i = 0; i < c.parts; i++)
            box_part(i, {fx(i + 1), fx(1), fx(1)}, {0, 0, 0});
        put32(kHitListCounts, c.count_before);
        call(f_06026520, kObject);
        EXPECT_EQ(get32(kHitListCounts), c.count_after) << std::hex << c.klass;
        if (c.count_after > c.count_before) {
            const u32 e = entry_at(0, c.count_before);
            EXPECT_EQ(get8(e + entry::kShape), c.klass == shape::kBoxes ? entry::kBox : entry::kSphere);
            EXPECT_EQ(get32(e + entry::kUpper), fx(11)); // element 0 first
        }
        // A poll before each call and at each branch back to the next element.
        const u32 n = c.count_after - c.count_before;
        // Dropped elements still cost their polls. Five boxes starting from a count of 125 store
        // three entries but poll 2 * 5 - 1 = 9 times, so the expectation uses the part count and
        // not the growth of the list.
        const u32 elements = c.klass == shape::kBoxes || c.klass == shape::kSpheres ? c.parts : 0;
        EXPECT_EQ(ticks(), i32(elements == 0 ? 0 : 2 * elements - 1)) << n;
    }
}

class DamageTest : public HitTest {};

// Damage is the entry's byte, lowered to the cap when the cap is non-zero and smaller. A kill
// answers -1 and ors the credit byte's 0x1B bits into the flags: 0xE6 leaves 0x02. Survivors keep
// their flags, and answer 1 only if the record has 0x40 or the hit was blocked by guard and flash
// together.
TEST_F(DamageTest, damage_step_cases) {
    struct Case {
        u32 rec_flags, cap, flash, damage, mask, credit;
        i16 hp;
        i16 hp_after;
        u32 flags_after, multiplier_after, r0;
    } cases[] = {
        {0x80, 0, 1, 50, 0x30, 0x01, 10, 10, 0x40, 0, 1},                // guarded while flashing
        {0x80, 0, 0, 5, 0x30, 0x01, 10, 5, 0x40, 0, 0},                  // guarded, no flash
        {0x00, 0, 0, 50, 0x20, 0x01, 10, 1, 0x40, 0, 0},                 // no 0x10: held at 1
        {0x00, 0, 0, 0, 0x10, 0xFF, 0, 0, 0x40 | 0x1B, 7, 0xFFFFFFFF},   // 0 points: any damage kills
        {0x00, 0, 0, 50, 0x10, 0xE6, 10, 0, 0x40 | 0x02, 0, 0xFFFFFFFF}, // no multiplier without 0x08
        {0x00, 3, 0, 200, 0x10, 0, 10, 7, 0x40, 0, 0},                   // capped at 3
        {0x00, 0, 0, 200, 0x10, 0, 300, 100, 0x40, 0, 0},                // bytes above 127 count high
        {0x40, 0, 0, 5, 0x10, 0, 10, 5, 0x40, 0, 1},                     // a survived hit answers 1
        {0x00, 250, 0, 9, 0x10, 0, 10, 1, 0x40, 0, 0},                   // a cap above the damage
    };
    for (const Case& c : cases) {
        // Only bytes 0 (flags) and 4 (damage cap) vary. A cap of 0 means no cap, as the case going
        // from 300 to 100 shows.
        put_bytes(kRecord, {u8(c.rec_flags), 0, 0, 0, u8(c.cap)});
        put8(kObject + slot::kFlash, c.flash);
        put16(kObject + slot::kHitPoints, u16(c.hp));
        put8(kObject + slot::kFlags, 0x40);
        put8(kObject + slot::kMultiplier, 0);
        // The attacker holds 7 and the object 0, so a 7 on the object afterwards proves the copy,
        // made on a kill when the credit byte has 0x08.
        put8(kOwnerA + slot::kMultiplier, 7);
        const u32 e = add_entry(0, c.mask, entry::kBox, kOwnerA, c.damage, c.credit);
        EXPECT_EQ(call(f_060263D0, kObject, kRecord, e), c.r0) << c.damage << " " << c.hp;
        EXPECT_EQ(i16(get16(kObject + slot::kHitPoints)), c.hp_after) << c.damage << " " << c.hp;
        EXPECT_EQ(get8(kObject + slot::kFlags), c.flags_after) << c.damage << " " << c.hp;
        EXPECT_EQ(get8(kObject + slot::kMultiplier), c.multiplier_after) << c.damage << " " << c.hp;
    }
    EXPECT_EQ(ticks(), 0);
}

TEST_F(DamageTest, push_step_hands_the_owner_on_only_for_mask_bit_0x80) {
    int pushes = 0;
    stand_in(callee::kWeightedPush, [](SH2Context& c) {
        log_call(callee::kWeightedPush, c);
        rts(c);
    });
    // 0x7F has every bit except the one that matters and comes first, so a wrong push for it would
    // already make the count 2 at 0x80.
    for (u32 mask : {0x7Fu, 0x80u, 0xA5u}) {
        const u32 e = add_entry(0, mask, entry::kBox, kOwnerB);
        call(f_060266D8, kObject, e);
        if (mask & 0x80) {
            ASSERT_EQ(count(callee::kWeightedPush), ++pushes);
            EXPECT_EQ(g_calls.back().r4, kObject);
            EXPECT_EQ(g_calls.back().r5, kOwnerB);
        }
    }
    EXPECT_EQ(count(callee::kWeightedPush), 2);
}

class ContactQueryTest : public HitTest {
  protected:
    void SetUp() override {
        HitTest::SetUp();
        lists(0, 1);
        place(kObject, fx(10), fx(10), fx(10), 0);
    }
};

// The answer is the address of the entry's owner, or 0 for none. Bounds are strict: the ball's
// centre is 2 units from the object, so size 2 misses, while 2 plus a query size of 0x8000 (half a
// unit) reaches it.
TEST_F(ContactQueryTest, first_contact_entry_reaching_the_object) {
    struct Case {
        const char* what;
        u32 size;
        bool box;
        u32 mask, owner;
        u32 near; // box: the corner distance from the object; ball: its size
        u32 r0;
    } cases[] = {
        {"box strictly around", 0, true, 0x10, kOwnerA, fx(1), kOwnerA},
        {"box touching, size 0", 0, true, 0x10, kOwnerA, 0, 0},
        {"box touching, widened", 0x8000, true, 0x10, kOwnerA, 0, kOwnerA},
        {"size cut to 16 bits", 0x18000, true, 0x10, kOwnerA, 0, kOwnerA},
        {"no contact bit", 0x8000, true, 0xEF, kOwnerA, fx(1), 0},
        {"own entry", 0x8000, true, 0x10, kObject, fx(1), 0},
        {"ball nearer than its size", 0, false, 0x10, kOwnerB, fx(3), kOwnerB},
        {"ball at its size", 0, false, 0x10, kOwnerB, fx(2), 0},
        {"ball with the query size", 0x8000, false, 0x10, kOwnerB, fx(2), kOwnerB},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.box) {
            // Only the upper x face moves with the case; the other five stay one unit away, so
            // that face alone decides. With near at 0 the object lies exactly on it.
            add_box(1, c.mask, c.owner, {fx(10) + c.near, fx(11), fx(11)}, {fx(9), fx(9), fx(9)});
        } else {
            add_sphere(1, c.mask, c.owner, {fx(12), fx(10), fx(10)}, c.near);
        }
        EXPECT_EQ(call(f_06025F54, kObject, c.size), c.r0) << c.what;
    }
}

TEST_F(ContactQueryTest, skips_other_kinds_and_reads_the_list_in_order) {
    EXPECT_EQ(call(f_06025F54, kObject, fx(0.5)), 0u); // empty list
    add_entry(1, 0x10, 0x40, kOwnerA);
    // Both boxes contain the object. The one owned by kOwnerB is added first, so its owner must be
    // the answer.
    add_box(1, 0x10, kOwnerB, {fx(20), fx(20), fx(20)}, {0, 0, 0});
    add_box(1, 0x10, kOwnerA, {fx(20), fx(20), fx(20)}, {0, 0, 0});
    EXPECT_EQ(call(f_06025F54, kObject, 0), kOwnerB);
    EXPECT_EQ(ticks(), 1); // one branch back; the match returns
}

} // namespace
} // namespace stv_test
