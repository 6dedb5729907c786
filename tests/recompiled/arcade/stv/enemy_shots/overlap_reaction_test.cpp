// The box scan against the previous list and the overlap reaction: damage
// while the scan's damage byte is 0, the pushes, the owner's record and the
// entries a contact spends.
#include "tests/recompiled/arcade/stv/enemy_shots/hits_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

constexpr u32 kOwnerRecord = 0x06026324;
// The scan's damage byte. The reaction gets its address on the stack, reads it to decide on damage
// and stores the damage answer in it.
constexpr u32 kFlag = 0x06034000;

class OverlapTest : public HitTest {
  protected:
    void SetUp() override {
        HitTest::SetUp();
        // List 1 is the previous list, the one the scan reads, so the tests here add their entries
        // to it.
        lists(0, 1);
        stand_in(kOwnerRecord, stand_ins::recorder<kOwnerRecord>);
        stand_in(callee::kWeightedPush, stand_ins::recorder<callee::kWeightedPush>);
        stand_in(callee::kHeavierPush, stand_ins::recorder<callee::kHeavierPush>);
        // The mask holds 0x20, shared with the damaging entries, and 0x10, the contact bit. Tests
        // that need another combination overwrite it after SetUp.
        place(kObject, 0, 0, 0, 0x30);
    }
    // `result` is the result so far, passed in r7; the returned r0 is the result after this entry.
    u32 react(u32 e, u32 result, u32 flag) {
        put8(kFlag, flag);
        return call(f_0602603C, kObject, kRecord, e, result, {kFlag});
    }
};

// A damaging entry calls the damage routine while the flag is 0, and its answer becomes the flag:
// 0xFF there gives a result of -1. With the flag already set, a result so far of 0xFF also comes
// back as -1, so the low byte is taken as signed. Without a damaging class, contact on the entry's
// side gives 1, and without it the result so far is returned unchanged.
TEST_F(OverlapTest, results_by_class_and_damage_byte) {
    struct Case {
        const char* what;
        u32 klass, object_mask, result, flag, answer;
        u32 r0, flag_after;
        std::vector<u32> calls;
    } cases[] = {
        {"damaging, flag 0", 0x28, 0x30, 0, 0, 0, 1, 0, {callee::kDamage, kOwnerRecord}},
        {"damaging, destroyed", 0x28, 0x30, 0, 0, 0xFF, 0xFFFFFFFF, 0xFF, {callee::kDamage, kOwnerRecord}},
        {"damaging, flag set, 0", 0x28, 0x30, 0, 1, 0, 1, 1, {kOwnerRecord}},
        {"damaging, flag set, -1", 0x28, 0x30, 0xFF, 1, 0, 0xFFFFFFFF, 1, {kOwnerRecord}},
        {"damaging weighted push",
         0xA0,
         0x30,
         0,
         0,
         1,
         1,
         1,
         {callee::kDamage, callee::kWeightedPush, kOwnerRecord}},
        {"neither side contacts", 0x01, 0x01, 0x7F, 0, 0, 0x7F, 0, {}},
        {"both sides contact", 0x10, 0x10, 0xFF, 0, 0, 1, 0, {}},
        {"only the object contacts", 0x01, 0x10, 0, 0, 0, 0, 0, {}},
        {"only the entry contacts", 0x11, 0x01, 0, 0, 0, 1, 0, {callee::kDamage, callee::kHeavierPush}},
    };
    for (const Case& c : cases) {
        SetUp();
        // Has to come after SetUp, which places the object with mask 0x30.
        put8(kObject + slot::kMask, c.object_mask);
        g_answers = {c.answer};
        const u32 e = add_entry(1, c.klass, entry::kBox, kOwnerA);
        EXPECT_EQ(react(e, c.result, c.flag), c.r0) << c.what;
        EXPECT_EQ(get8(kFlag), c.flag_after) << c.what;
        EXPECT_EQ(called(), c.calls) << c.what;
        // The argument order differs by routine: damage takes the object, the reaction record and
        // the entry; the owner's record takes the entry, then the object; the pushes take the
        // object and the entry's owner.
        for (const Call& k : g_calls) {
            if (k.address == callee::kDamage) {
                EXPECT_EQ(k.r4, kObject);
                EXPECT_EQ(k.r5, kRecord);
                EXPECT_EQ(k.r6, e);
            } else if (k.address == kOwnerRecord) {
                EXPECT_EQ(k.r4, e);
                EXPECT_EQ(k.r5, kObject);
            } else {
                EXPECT_EQ(k.r4, kObject);
                EXPECT_EQ(k.r5, kOwnerA);
            }
        }
    }
}

// The push is the owner's velocity scaled by weight, plus the object's own velocity. With owner
// weight 2 and own weight 1, x is 0x100 * 2 + 0x10 = 0x210, and its step is half of that, 0x108.
// Steps are positive and at least 1: -1 halves to 0, which is stored as 1.
TEST_F(OverlapTest, owner_velocity_push_scaled_by_weights_with_steps) {
    struct Case {
        i16 owner_weight, weight;
        i32 owner_vx, vx, vy;
        u32 px, py, sx, sy;
    } cases[] = {
        {2, 1, 0x100, 0x10, 0x4, 0x210, 0x204, 0x108, 0x102},
        {0, 1, 0x100, 0x10, 0x4, 0x110, 0x104, 0x88, 0x82}, // weight 0: unscaled
        {1, 1, 0, 1, -2, 1, u32(-2), 1, 1},                 // |v / 2| of 0 is stored as 1
        {1, 1, 0, -1, 3, u32(-1), 3, 1, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        put16(kOwnerA + slot::kScale, u16(c.owner_weight));
        put16(kObject + slot::kScale, u16(c.weight));
        put_vec(kOwnerA + slot::kVelocity, u32(c.owner_vx), u32(c.owner_vx), 0x55);
        put_vec(kObject + slot::kVelocity, u32(c.vx), u32(c.vy), 1);
        // A marker in the z step: finding it unchanged shows that the reaction writes steps for x
        // and y and leaves z alone.
        put32(kObject + slot::kSteps + 8, 0x777);
        const u32 e = add_entry(1, 0x20, entry::kBox, kOwnerA);
        // A set flag keeps the damage routine out, leaving just the push to be measured.
        react(e, 0, 1);
        EXPECT_EQ(get32(kObject + slot::kExtra), c.px) << c.owner_weight;
        EXPECT_EQ(get32(kObject + slot::kExtra + 4), c.py) << c.owner_weight;
        EXPECT_EQ(get32(kObject + slot::kSteps), c.sx) << c.owner_weight;
        EXPECT_EQ(get32(kObject + slot::kSteps + 4), c.sy) << c.owner_weight;
        EXPECT_EQ(get32(kObject + slot::kSteps + 8), 0x777u);
    }
}

// Bit 0x08 beside 0x20 turns the velocity push off. The owner's velocity is non-zero, so a push
// would replace the 0x99; the owner's record is still called.
TEST_F(OverlapTest, link_class_pushes_nothing) {
    put_vec(kOwnerA + slot::kVelocity, 5, 5, 5);
    put32(kObject + slot::kExtra, 0x99);
    const u32 e = add_entry(1, 0x28, entry::kBox, kOwnerA);
    react(e, 0, 1);
    EXPECT_EQ(get32(kObject + slot::kExtra), 0x99u);
    EXPECT_EQ(called(), std::vector<u32>{kOwnerRecord});
}

// A spent entry has a class byte of 0. Flag 0x40 on the owner protects the met entry, and on the
// object it protects the object's own entry; neither protects the other side.
TEST_F(OverlapTest, contact_spends_the_entry_and_the_first_own_entry) {
    struct Case {
        u32 owner_flags, object_flags;
        bool entry_spent, own_spent;
    } cases[] = {
        {0, 0, true, true},
        {0x40, 0, false, true},
        {0, 0x40, true, false},
    };
    for (const Case& c : cases) {
        SetUp();
        put8(kObject + slot::kMask, 0x01);
        put8(kOwnerA + slot::kFlags, c.owner_flags);
        put8(kObject + slot::kFlags, c.object_flags);
        // Stands ahead of the object's entries, so a search that took the first entry without
        // comparing owners would spend the wrong one. own2 comes last to show that the search
        // stops after one match.
        const u32 other = add_entry(1, 0x01, entry::kBox, kOwnerB);
        const u32 own1 = add_entry(1, 0x01, entry::kBox, kObject);
        const u32 e = add_entry(1, 0x11, entry::kBox, kOwnerA);
        const u32 own2 = add_entry(1, 0x01, entry::kBox, kObject);
        react(e, 0, 0);
        EXPECT_EQ(get8(e) == 0, c.entry_spent);
        EXPECT_EQ(get8(own1) == 0, c.own_spent);
        EXPECT_EQ(get8(own2), 0x01u);
        EXPECT_EQ(get8(other), 0x01u);
    }
}

class BoxScanTest : public OverlapTest {
  protected:
    void SetUp() override {
        OverlapTest::SetUp();
        stand_in(callee::kOverlapReaction, f_0602603C); // the real reaction under the scan
    }
    // The flag goes in by value here, while react passes the address of a byte.
    u32 scan(u32 flag) { return call(f_06025A1E, kObject, kHitShapeTable + 8 * kShapeIndex, kRecord, flag); }
};

// A sphere counts as a box whose half-size is half its radius. At x 1.5, radius 0.9 reaches down
// to 1.05 and misses the part's edge at 1, while radius 1.2 reaches 0.9 and overlaps. A shared
// face is no overlap, as the box ending at -1 shows.
TEST_F(BoxScanTest, overlaps_by_box_vulnerable_parts_and_results) {
    // Box 0 from (-1,-1,-1) to (1,1,1) at the object; box 1 the same, not vulnerable.
    shape(shape::kBoxes, 2, 0);
    box_part(0, {fx(1), fx(1), fx(1)}, {fx(-1), fx(-1), fx(-1)});
    box_part(1, {fx(1), fx(1), fx(1)}, {fx(-1), fx(-1), fx(-1)});
    const u32 inside = add_box(1, 0x20, kOwnerA, {fx(2), fx(2), fx(2)}, {fx(0.5), fx(0.5), fx(0.5)});
    add_box(1, 0x20, kOwnerA, {fx(-1), fx(2), fx(2)}, {fx(-3), 0, 0});    // only touches
    add_box(1, 0x20, kObject, {fx(2), fx(2), fx(2)}, {0, 0, 0});          // own
    add_box(1, 0x01, kOwnerA, {fx(2), fx(2), fx(2)}, {0, 0, 0});          // other class
    add_entry(1, 0x20, 0x40, kOwnerA);                                    // other kind
    const u32 ball_in = add_sphere(1, 0x20, kOwnerB, {fx(0.5), 0, 0}, 1); // half-size 0
    add_sphere(1, 0x20, kOwnerB, {fx(1.5), 0, 0}, fx(0.9));               // half 0.45: outside
    const u32 ball_wide = add_sphere(1, 0x20, kOwnerB, {fx(1.5), 0, 0}, fx(1.2));
    g_answers = {0, 0xFF};
    EXPECT_EQ(scan(0), 0xFFFFFFFFu);
    std::vector<u32> seen;
    for (const Call& c : g_calls)
        if (c.address == callee::kDamage) seen.push_back(c.r6);
    // The second damage answer (-1) ends the damage; the third overlap only records.
    EXPECT_EQ(seen, (std::vector<u32>{inside, ball_in}));
    // Three overlaps give three records: the second part has the same corners but is not
    // vulnerable, so it adds none.
    EXPECT_EQ(count(kOwnerRecord), 3);
    EXPECT_EQ(g_calls.back().r4, ball_wide);
}

// Each half leaves one side empty: first a shape without parts against an entry that would
// overlap, then a part with the list's count set to 0.
TEST_F(BoxScanTest, nothing_to_meet_gives_0) {
    shape(shape::kBoxes, 0, 0);
    add_box(1, 0x20, kOwnerA, {fx(2), fx(2), fx(2)}, {fx(-2), fx(-2), fx(-2)});
    EXPECT_EQ(scan(0), 0u);
    shape(shape::kBoxes, 1, 0);
    box_part(0, {fx(1), fx(1), fx(1)}, {fx(-1), fx(-1), fx(-1)});
    // The entry itself stays in memory; the count alone hides it from the scan.
    put32(kHitListCounts + 4, 0);
    EXPECT_EQ(scan(0), 0u);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(BoxScanTest, a_spent_entry_is_not_met_by_the_next_box_and_a_set_flag_deals_no_damage) {
    shape(shape::kBoxes, 2, 1);
    box_part(0, {fx(1), fx(1), fx(1)}, {fx(-1), fx(-1), fx(-1)});
    box_part(1, {fx(1), fx(1), fx(1)}, {fx(-1), fx(-1), fx(-1)});
    add_box(1, 0x20, kOwnerA, {fx(2), fx(2), fx(2)}, {fx(-2), fx(-2), fx(-2)});
    // Takes the recorder's place and clears the class byte of the entry in r4. Both boxes are
    // vulnerable and overlap the entry, so without this the record would be called twice.
    stand_in(kOwnerRecord, [](SH2Context& c) {
        log_call(kOwnerRecord, c);
        put8(c.r[4], 0); // spent
        rts(c);
    });
    // The flag starts at 1, so the overlap gives 1 without a damage call.
    EXPECT_EQ(scan(1), 1u);
    EXPECT_EQ(count(kOwnerRecord), 1);
    EXPECT_EQ(count(callee::kDamage), 0);
}

} // namespace
} // namespace stv_test
