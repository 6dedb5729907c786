// The shedding handler's release of parts: the schedule of releases and of
// the final hand-over, the released part's fields and the chain that links
// them, the chain walk that keeps the chain awake and cuts freed members,
// and the searches that find no visible part.
#include "tests/recompiled/saturn/mnk/enemies_e/remains_fixture.h"

namespace {
using namespace remains_test;

// Steps the shedding handler through its countdown, its releases and its end on one object with
// two detachable parts. A release picks a random record of group B, hides it, spawns a slot in its
// place and appends that slot to a chain that starts at the object and is extended through the
// stored tail. While the object is marked, each frame also walks this chain to wake its members.
// The fixture puts the object at phase 2 with an empty chain, so a test only changes the
// countdown, the visibility or the links it is about.
class PartRelease : public RemainsTest {
  protected:
    // Parts are group-B records 2 and 3, visible; group A records 0 and 1.
    void shedding(u32 countdown, u32 release, u32 index_byte, u32 parts) {
        // The index byte is the interval that reloads the release counter, while the release
        // argument is that counter's present value. The parts argument is the number of releases
        // still to make.
        make_remains(0x0300, parts, index_byte);
        put_words(kObject + kGroupAFirst, {0, 2, 2, 4});
        put16(kObject + kAlive, 1);
        put16(kObject + kCountdown, countdown);
        put_bytes(kObject + kIndexCount, {u8(release)});
        // An empty chain has the object as its own tail, so the first released part is linked into
        // the object's own chain field.
        put32(kObject + kChainTail, kObject);
        // The companion address becomes the routine of the released part.
        put32(kObject + kCompanion, 0x0602C28C);
        put32(data::kSheddingSpawnList + 8, 0);
        put_vec(kObject + kVelocityX, fx(1), fx(2), 0);
        for (u32 i : {2u, 3u}) {
            // The halfword at +0x4A is the visible flag; a release clears it, and a pick of a
            // record with 0 there is tried again.
            put16(record(i) + 0x4A, 1);
            put_vec(record(i) + 36, fx(100 + i), fx(200), fx(300));
        }
        phase(2);
    }
    // A released part as the walk sees it.
    static void member(u32 at, u32 next, u32 pattern, u32 kind = 0xFF) {
        // Kind 0xFF marks a living part and 0 a freed one. Phase 2 is the starting point, so a
        // member woken by the walk shows up as phase 1.
        put_bytes(at, {u8(kind)});
        put_bytes(at + 0x10, {0xFF});
        put32(at + kChainLink, next);
        put16(at + kPattern, pattern);
        put_bytes(at + 2, {2});
    }
};

// The countdown of 3 uses up frames 1 to 3 and the first part goes in frame 4. Interval 2 then
// means three frames from one release to the next, giving frame 7 and, with no parts left, the
// hand-over in frame 10.
TEST_F(PartRelease, releases_one_part_per_interval_then_hands_over) {
    shedding(3, 0, 2, 2);
    std::vector<int> released_in, shots_in;
    int final_frame = 0;
    for (int frame = 1; frame <= 12 && final_frame == 0; frame++) {
        const size_t shots = calls_to(callee::kShotPattern).size();
        const u32 visible = get16(record(2) + 0x4A) + get16(record(3) + 0x4A);
        handle(f_0604A4D0);
        // A drop in the sum of the two visible flags shows a release whichever record the random
        // pick took.
        if (get16(record(2) + 0x4A) + get16(record(3) + 0x4A) < visible) released_in.push_back(frame);
        if (calls_to(callee::kShotPattern).size() > shots) shots_in.push_back(frame);
        if (get32(kObject + 4) == handler::kEnding) final_frame = frame;
    }
    EXPECT_EQ(released_in, (std::vector<int>{4, 7}));
    EXPECT_EQ(shots_in, (std::vector<int>{4, 7, 10}));
    EXPECT_EQ(final_frame, 10);
    // Each shot leaves from its part, the last from the body.
    const std::vector<Call> shots = calls_to(callee::kShotPattern);
    EXPECT_EQ(shots[2].r4, kObject + 16);
    EXPECT_EQ(shots[0].r5, 3u);
}

TEST_F(PartRelease, released_part_replaces_its_record_and_joins_the_chain) {
    shedding(0, 0, 2, 2);
    put16(record(3) + 0x4A, 0); // only record 2 can be picked
    handle(f_0604A4D0);
    const u32 part = kFirstFree;
    EXPECT_EQ(get16(record(2) + 0x4A), 0u);
    EXPECT_EQ(get32(part + 4), 0x0602C28Cu);
    EXPECT_EQ(get8(part + 0), 0xFFu);
    EXPECT_EQ(get8(part + 0x10), 0xFFu);
    EXPECT_EQ(get32(part + kX), fx(102));
    // The part stands 2 further in z than its record, which lies at 300; x is taken over
    // unchanged.
    EXPECT_EQ(get32(part + kZ), fx(302));
    EXPECT_EQ(get32(part + kVelocityX), fx(1));
    EXPECT_EQ(get32(part + kVelocityY), fx(2));
    EXPECT_EQ(get32(part + kLink), 0x060C984Cu);
    EXPECT_EQ(get16(part + kGroupAFirst), 2u);
    // A new part ends the chain, so both the object's link and its tail now name this one slot.
    EXPECT_EQ(get32(part + kChainLink), 0u);
    EXPECT_EQ(get32(kObject + kChainLink), part);
    EXPECT_EQ(get32(kObject + kChainTail), part);
    EXPECT_EQ(get16(kObject + kGroupWord), 1u);
    EXPECT_EQ(get8(kObject + kIndexCount), 2u);
    EXPECT_EQ(calls_to(callee::kShotPattern)[0].r4, record(2));
}

TEST_F(PartRelease, full_table_keeps_the_part_but_counts_the_attempt) {
    // Occupies the whole range from which released parts take their slots, so the spawn must fail.
    for (u32 i = 320; i < 384; i++)
        put_bytes(slot_at(i), {1});
    shedding(0, 0, 2, 2);
    handle(f_0604A4D0);
    EXPECT_EQ(get16(record(2) + 0x4A) + get16(record(3) + 0x4A), 2u);
    // The attempt is still counted and its shot still fired, so a full table cannot hold up the
    // end of the object.
    EXPECT_EQ(get16(kObject + kGroupWord), 1u);
    EXPECT_EQ(get32(kObject + kChainTail), kObject);
    EXPECT_EQ(calls_to(callee::kShotPattern).size(), 1u);
}

// The bound on the picks keeps the search from running for ever when all records are hidden. The
// object then ends at once although parts are still counted, and the single shot is the final one.
TEST_F(PartRelease, no_visible_part_after_598_picks_ends_the_object) {
    shedding(0, 0, 2, 2);
    put16(record(2) + 0x4A, 0);
    put16(record(3) + 0x4A, 0);
    calls().clear();
    handle(f_0604A4D0);
    EXPECT_EQ(get32(kObject + 4), handler::kEnding);
    // 599 picks, then the re-set-up's one draw.
    EXPECT_EQ(calls()[helper_callee::kRandom], 599 + 1);
    EXPECT_EQ(calls_to(callee::kShotPattern).size(), 1u);
}

TEST_F(PartRelease, chain_walk_wakes_members_and_cuts_freed_ones) {
    const u32 a = slot_at(330), b = slot_at(331), c = slot_at(332), d = slot_at(333);
    struct Case {
        const char* name;
        u32 own_mark; // the object's own byte +0x10
        u32 b_kind;
        u32 a_phase, b_phase, a_link;
    } const cases[] = {
        {"walks to the end", 0xFF, 0xFF, 1, 2, b},
        {"cuts at a freed member", 0xFF, 0x00, 1, 2, 0},
        {"does nothing unmarked", 0x00, 0x00, 2, 2, b},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        reset_memory();
        // A countdown of 5 keeps releases out of this frame, so changes to the chain come from the
        // walk alone.
        shedding(5, 0, 2, 2);
        put_bytes(kObject + 0x10, {u8(k.own_mark)});
        put32(kObject + kChainLink, a);
        member(a, b, 9);
        member(b, c, 8, k.b_kind);
        member(c, 0, 20);
        handle(f_0604A4D0);
        // In the second case a is woken before its freed successor is found; its link is then set
        // to 0, which leaves c unreached in phase 2.
        EXPECT_EQ(get8(a + 2), k.a_phase);
        EXPECT_EQ(get8(b + 2), k.b_phase) << "pattern 8 stays";
        EXPECT_EQ(get32(a + kChainLink), k.a_link);
        const bool reaches_c = k.b_kind == 0xFF && k.own_mark == 0xFF;
        EXPECT_EQ(get8(c + 2), reaches_c ? 1u : 2u);
    }
    // A part respawned into the tail's slot links to itself; the walk ends there.
    reset_memory();
    // Without a check for a member that links to itself, the walk would not return from this
    // chain.
    shedding(5, 0, 2, 2);
    put_bytes(kObject + 0x10, {0xFF});
    put32(kObject + kChainLink, d);
    member(d, d, 9);
    handle(f_0604A4D0);
    EXPECT_EQ(get8(d + 2), 1u);
    EXPECT_EQ(get32(d + kChainLink), d);
}

TEST_F(PartRelease, empty_group_b_picks_its_first_record) {
    shedding(0, 0, 2, 1);
    // First and end are both 2, so the group's size is 0 and the pick is 2 + 0. Record 2 is
    // visible and is accepted.
    put_words(kObject + kGroupBFirst, {2, 2});
    handle(f_0604A4D0);
    EXPECT_EQ(get16(kFirstFree + kGroupAFirst), 2u) << "remainder by 0 gives 0";
    EXPECT_EQ(get32(0x060D84C4), 0x44Eu);
}

} // namespace
