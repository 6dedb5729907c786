// Large enemy E's handler: the set-up by variant and spawn flags, the hit
// points by progress, the counters, the successor when destroyed, child
// groups on request, the leave and the projected record.
#include "tests/recompiled/arcade/stv/large_enemies_de/enemy_e_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

constexpr u32 kSlot = 0x0607B9C0 + 0xC0 * 40;
constexpr u32 kClear = 0x060407FA, kPlace = 0x06030BDC, kProject = 0x0600BEF8, kParts = 0x0602EF48,
              kRecords = 0x0601562A, kRecordDraw = 0x0604083C, kHit = 0x06024826, kGroup = 0x06042974,
              kScore = 0x06026F26, kRelease = 0x06015792, kWebLock = 0x0601E420, kRandom = 0x06058176,
              kActivate = 0x06005F68, kManoeuvres = 0x06038CC0, kMaySpawn = 0x0604230C,
              kChildren = 0x0602EFC0, kOutOfView = 0x0604AF08, kDepthMark = 0x0602770A, kMove = 0x06014412,
              kPlaceRecord = 0x060409A0, kDraw = 0x0600E352;
constexpr u32 kCounted = 0x060CC264, kDestroyed = 0x060CC268, kProgress = 0x0608DBA4;
constexpr u32 kReferencePointer = 0x060BD9B4, kReference = 0x06077800, kEntry = 0x060BD9BC;

class LargeEnemyE : public EnemyETest {
  protected:
    void SetUp() override {
        EnemyETest::SetUp();
        record<kClear>();
        record<kPlace>();
        record<kProject>();
        record<kParts>();
        record<kRecords>();
        record<kRecordDraw>();
        record<kHit>();
        record<kGroup>();
        record<kScore>();
        record<kRelease>();
        record<kWebLock>();
        record<kRandom>();
        record<kActivate>();
        record<kManoeuvres>();
        record<kMaySpawn>();
        record<kChildren>();
        record<kOutOfView>();
        record<kDepthMark>();
        record<kMove>();
        record<kPlaceRecord>();
        record<kDraw>();
        // The handler finds the reference object through this pointer, so it must be set before
        // tests write to kReference.
        put32(kReferencePointer, kReference);
        // Entry k holds an address ending in k, so the successor that was activated shows which
        // entry the random draw picked.
        for (u32 k = 0; k < 8; k++)
            put32(0x06071484 + 4 * k, 0x06030000 + k);
        for (u32 k = 0; k < 8; k++)
            put16(0x0607298C + 2 * k, 100 + k);
        // Kind 1 with phase 0 makes the next call run the set-up. Tests of later behaviour replace
        // both through running().
        put8(kSlot, 1);
        put8(kSlot + 2, 0);
    }
    void call() {
        // Just the log is emptied. Answers given earlier stay, so a test whose cases may leave
        // some unused has to clear them itself.
        g_calls.clear();
        ctx.r[4] = kSlot;
        mark_saved();
        run(f_060387E8);
        expect_saved();
    }
    // Skips the set-up and sets no more than kind, phase and flags. Other fields of the slot keep
    // their values from earlier calls, so a test sets the ones it depends on.
    void running(u32 flags) {
        put8(kSlot, 0xEE);
        put8(kSlot + 2, 1);
        put16(kSlot + 112, flags);
    }
};

TEST_F(LargeEnemyE, set_up_by_variant) {
    struct Case {
        u32 flags;
        u32 colour, table, orientation, pattern;
    };
    // The low seven bits are the variant and the higher bits modify it. Variant 19 adds 0x2000 to
    // the colour, 0x200 raises the pattern from 33 to 49, and 0x100 moves variant 7 on to the
    // table 0x100 bytes further.
    const Case cases[] = {
        {19, 0x2280, 0x06073BF4, 0xFF, 33},        {0, 0x280, 0x06073BF4, 0xFF, 33},
        {22 | 0x200, 0x280, 0x06073BF4, 0xFF, 49}, {7, 0x280, 0x060739F4, 0, 33},
        {7 | 0x100, 0x280, 0x06073AF4, 0, 33},
    };
    for (const Case& c : cases) {
        // The previous pass left the slot running, so kind and phase are put back for the set-up
        // to run again.
        put8(kSlot, 1);
        put8(kSlot + 2, 0);
        put16(kSlot + 112, c.flags);
        put32(kCounted, 4);
        put32(kProgress, 0x25);
        call();
        EXPECT_EQ(get8(kSlot), 0xEEu);
        EXPECT_EQ(get8(kSlot + 2), 1u);
        EXPECT_EQ(get16(kSlot + 24), c.colour) << c.flags;
        EXPECT_EQ(get16(kSlot + 102), c.colour) << c.flags;
        EXPECT_EQ(get32(kSlot + 108), c.table) << c.flags;
        EXPECT_EQ(get16(kSlot + 126), c.orientation) << c.flags;
        EXPECT_EQ(get16(kSlot + 20), c.pattern) << c.flags;
        EXPECT_EQ(get16(kSlot + 116), c.flags & 0x7F);
        EXPECT_EQ(get16(kSlot + 146), 102u); // progress 0x25 >> 4 = entry 2
        EXPECT_EQ(get8(kSlot + 145), 0x45u);
        EXPECT_EQ(get8(kSlot + 16), 24u);
        EXPECT_EQ(get32(kCounted), 5u);
        // None of these flags asks for parts or a record, so the set-up ends after the projection.
        EXPECT_EQ(entries_of(g_calls), (std::vector<u32>{kClear, kPlace, kProject}));
        EXPECT_EQ(g_calls[1].r5, 0x0603EBACu);
    }
}

TEST_F(LargeEnemyE, set_up_with_parts_and_a_record_or_none_free) {
    // 0x2000 asks for a record and 0x800 for the parts; with both, the parts come before the
    // record is requested.
    put16(kSlot + 112, 0x2800);
    answer(kRecords, {0x06079000});
    put32(kCounted, 0);
    call();
    EXPECT_EQ(entries_of(g_calls),
              (std::vector<u32>{kClear, kPlace, kProject, kParts, kRecords, kRecordDraw}));
    EXPECT_EQ(g_calls[3].r6, 208u);
    EXPECT_EQ(g_calls[3].r7, 48u);
    EXPECT_EQ(get32(kCounted), 1u);

    put8(kSlot, 1);
    put8(kSlot + 2, 0);
    call(); // no record answers 0
    EXPECT_EQ(get8(kSlot), 0u);
    // The failed set-up frees the slot and must not raise the count of enemies; it stays at the 1
    // from the first call.
    EXPECT_EQ(get32(kCounted), 1u);
    EXPECT_EQ(get8(kSlot + 2), 0u);
}

TEST_F(LargeEnemyE, destroyed_drifts_and_hands_the_slot_on) {
    struct Case {
        u32 flags, orientation;
        bool locked;
        u32 speed, heading, successor;
    };
    // The orientations 0 and 0xFF keep the heading and drift at 0x200. Orientation 1 turns the
    // heading by 0x8000, from 0x1000 to 0x9000, and negates the speed to 0xFE00. A lock replaces
    // the drawn successor with a fixed one.
    const Case cases[] = {
        {0x100, 0, false, 0x200, 0x1000, 0x06030005},
        {0, 0xFF, true, 0x200, 0x1000, 0x0602926C},
        {0, 1, false, 0xFE00, 0x9000, 0x06030005},
    };
    for (const Case& c : cases) {
        running(c.flags);
        put16(kSlot + 126, c.orientation);
        put16(kSlot + 94, 0x1000);
        put32(kDestroyed, 2);
        answer(kHit, {0xFFFFFFFF});
        if (c.locked) answer(kWebLock, {0xFFFFFFFF});
        // 0x1D & 7 = 5 picks entry 5 of the table, 0x06030005.
        answer(kRandom, {0x1D});
        call();
        EXPECT_EQ(get16(kSlot + 88), c.speed);
        EXPECT_EQ(get16(kSlot + 94), c.heading);
        EXPECT_EQ(get16(kSlot + 98), 0x180u);
        EXPECT_EQ(get32(kDestroyed), 3u);
        const std::vector<Call> act = calls_to(kActivate);
        ASSERT_EQ(act.size(), 1u);
        EXPECT_EQ(act[0].r4, c.successor);
        EXPECT_EQ(act[0].r5, kSlot);
        EXPECT_EQ(calls_to(kScore).at(0).r5, 1000u);
        EXPECT_EQ(calls_to(kGroup).at(0).r5, 3u);
        // The slot now belongs to its successor, so this frame must not draw it as enemy E.
        EXPECT_TRUE(calls_to(kDraw).empty());
        // With a lock the random answer may go unused, and a leftover would feed the next case.
        g_answers.clear();
    }
}

TEST_F(LargeEnemyE, run_marks_the_target_moves_and_draws) {
    running(0);
    put8(kSlot + 144, 3);
    // A non-zero word here leaves the byte at 144 alone; once it is 0, the handler stores 0x20
    // there.
    put16(kReference + 0xB0, 6);
    call();
    EXPECT_EQ(get8(kSlot + 144), 3u);
    // The hit test comes first because a destroyed enemy skips the rest, and the move precedes the
    // draw so that the new position is shown.
    EXPECT_EQ(entries_of(g_calls), (std::vector<u32>{kHit, kManoeuvres, kDepthMark, kMove, kDraw}));
    put16(kReference + 0xB0, 0);
    call();
    EXPECT_EQ(get8(kSlot + 144), 0x20u);
}

TEST_F(LargeEnemyE, one_shot_children_wait_for_the_pose_and_depth) {
    struct Case {
        u32 pattern, z;
        bool spawned;
    };
    // Patterns 33 and 49 allow the spawn and 34 does not, even at depth 0. A depth of 0x1FFFF
    // passes on either side of 0, while the last case at 0x20000 spawns nothing.
    const Case cases[] = {
        {33, 0x1FFFF, true}, {49, u32(-0x1FFFF), true}, {34, 0, false}, {17, 0x20000, false}};
    for (const Case& c : cases) {
        running(0);
        put16(kSlot + 116, 0x800);
        put16(kSlot + 20, c.pattern);
        put32(kSlot + 60, c.z);
        call();
        const std::vector<Call> kids = calls_to(kChildren);
        EXPECT_EQ(kids.size(), c.spawned ? 1u : 0u) << c.pattern;
        // Without flag 0x1000 the request is used up by the spawn. If the conditions are not met
        // it stays set and is tried again in the next frame.
        EXPECT_EQ(get16(kSlot + 116), c.spawned ? 0u : 0x800u);
        if (!kids.empty()) {
            EXPECT_EQ(kids[0].r6, 0xFFFF8000u);
            EXPECT_EQ(kids[0].r7, 256u);
            // g_fifths runs parallel to g_calls, so the position of the call is needed to find its
            // fifth argument.
            size_t at = 0;
            while (g_calls[at].entry != kChildren)
                at++;
            EXPECT_EQ(g_fifths[at], 64u);
        }
    }
}

TEST_F(LargeEnemyE, repeated_children_count_down_and_test_each_frame) {
    running(0x1000);
    put16(kSlot + 116, 0x800);
    put32(kSlot + 60, 0);
    put16(kSlot + 130, 2);
    call(); // 2 -> 1: nothing more
    EXPECT_TRUE(calls_to(kMaySpawn).empty());
    answer(kMaySpawn, {1});
    // The second draw decides whether the request goes on: 2 & 31 = 2 is not below 2, so it stays,
    // and the counter starts again from 10.
    answer(kRandom, {32, 2});
    call(); // 1 -> 0: the tests run; the group goes, the request stays
    ASSERT_EQ(calls_to(kChildren).size(), 1u);
    EXPECT_EQ(calls_to(kChildren)[0].r6, 0u);
    EXPECT_EQ(get16(kSlot + 116), 0x800u);
    EXPECT_EQ(get16(kSlot + 130), 10u);
    EXPECT_EQ(calls_to(kMaySpawn)[0].r5, 0x00600000u);

    // A counter already at 0 does not hold the tests back, so one call is enough here.
    put16(kSlot + 130, 0);
    answer(kMaySpawn, {1});
    answer(kRandom, {0, 33});
    call(); // second draw 33 & 31 = 1, below 2: the request ends
    EXPECT_EQ(get16(kSlot + 116), 0u);
}

TEST_F(LargeEnemyE, leaving_out_of_view_frees_the_slot) {
    running(0x400);
    // Bit 0x8000 of the request word starts the leave.
    put16(kSlot + 116, 0x8000);
    put32(kSlot + 52, u32(-0x10000));
    call();
    // The negative value at 52 gives a negative step at 64, so the enemy heads out on the side
    // where it already is.
    EXPECT_EQ(get32(kSlot + 64), u32(-0x100));
    EXPECT_EQ(get8(kSlot), 0xEEu);
    answer(kOutOfView, {0xFFFFFFFF});
    call();
    EXPECT_EQ(get8(kSlot), 0u);
    // One release, in the call that finds it out of view. The slot was still occupied after the
    // call before.
    EXPECT_EQ(calls_to(kRelease).size(), 1u);
    EXPECT_TRUE(calls_to(kDraw).empty());
}

TEST_F(LargeEnemyE, projected_record_placed_and_drawn_only_in_front) {
    running(0x2000);
    put32(kSlot + 188, 0x06079000);
    put32(kReference + 32, 0x50000);
    put8(kEntry, 1);
    // 0x60000 lies beyond the reference depth 0x50000, so the record is placed and drawn along
    // with the enemy, making two draws.
    put32(kSlot + 60, 0x60000);
    call();
    ASSERT_EQ(calls_to(kPlaceRecord).size(), 1u);
    EXPECT_EQ(calls_to(kPlaceRecord)[0].r6, 2u);
    EXPECT_EQ(calls_to(kPlaceRecord)[0].r7, 3u);
    EXPECT_EQ(calls_to(kDraw).size(), 2u);
    // Equal depth does not count as in front, and the enemy's own draw is all that remains.
    put32(kSlot + 60, 0x50000);
    call();
    EXPECT_EQ(calls_to(kDraw).size(), 1u);
    // With the entry byte at 0 the record is left out even at a depth that passed before.
    put8(kEntry, 0);
    put32(kSlot + 60, 0x60000);
    call();
    EXPECT_EQ(calls_to(kDraw).size(), 1u);
}

} // namespace
} // namespace stv_test
