// The small routines the stage's handlers call directly: the drawable-record
// reset, the offsets of an object's four reserved pieces, and the count of
// one turret group's live members.
#include "tests/recompiled/saturn/stg_l/stg_l_fixture.h"

namespace stg_l_test {
namespace {

constexpr u32 kRec = 0x06040000;

class HelpersTest : public StgLTest {};

TEST_F(HelpersTest, record_reset_sets_its_eight_fields_and_keeps_the_rest) {
    // Every byte of the record made distinct, as after a flashing hit.
    for (u32 i = 0; i < 96; i++)
        put_bytes(kRec + i, {u8(i * 7 + 3)});
    // A copy taken before the first pass, against which the untouched bytes are compared in both
    // passes.
    std::vector<u8> before(96);
    for (u32 i = 0; i < 96; i++)
        before[i] = u8(get8(kRec + i));
    // The second pass resets a record that is already reset, which must change nothing more.
    for (int pass = 0; pass < 2; pass++) {
        SCOPED_TRACE(pass);
        run(p_stg_l::f_060E1BDA, kRec);
        EXPECT_EQ(get16(kRec + 6), 0x0080u);
        EXPECT_EQ(get16(kRec + 8), 0u);
        EXPECT_EQ(get16(kRec + 86), 0u);
        EXPECT_EQ(get16(kRec + 82), 0x0180u);
        EXPECT_EQ(get32(kRec + 92), 0x060F3210u);
        EXPECT_EQ(get32(kRec + 48), 0u);
        EXPECT_EQ(get32(kRec + 52), 0u);
        EXPECT_EQ(get32(kRec + 56), 0u);
        for (u32 i = 0; i < 96; i++) {
            // The eight fields cover 22 of the 96 bytes, and the other 74 must keep their pattern.
            const bool written = (i >= 6 && i < 10) || (i >= 48 && i < 60) || (i >= 82 && i < 84) ||
                                 (i >= 86 && i < 88) || (i >= 92 && i < 96);
            if (!written) {
                EXPECT_EQ(get8(kRec + i), before[i]) << "byte +" << i;
            }
        }
        EXPECT_EQ(ctx.r[0], 82u);
        EXPECT_EQ(ctx.r[3], 0x0180u);
        EXPECT_EQ(ctx.r[5], 0u);
        EXPECT_EQ(ctx.r[4], kRec);
    }
}

// The clamp is signed: 0xFFFFFFFF and 0x80000000 are negative and become 0, while 0x7FFFFFFF is
// the largest positive value and passes unchanged.
TEST_F(HelpersTest, piece_offsets_put_the_first_piece_at_0_and_the_others_at_the_value_never_below_0) {
    constexpr u32 kRun = 0x06050000;
    struct Case {
        const char* name;
        u32 value, stored;
    } const cases[] = {
        {"20.0", 0x00140000, 0x00140000},    {"zero", 0, 0},
        {"minus one", 0xFFFFFFFF, 0},        {"most negative", 0x80000000, 0},
        {"largest", 0x7FFFFFFF, 0x7FFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Five records are filled though the routine handles four, so a loop running one too far
        // damages the fifth. Each word holds its own offset, which makes a misplaced store
        // visible.
        for (u32 i = 0; i < 5 * 96; i += 4)
            put32(kRun + i, 0x11110000 + i);
        put32(kObj + kPieces, kRun);
        ctx.r[5] = c.value;
        run(p_stg_l::f_060E445C);
        for (u32 k = 0; k < 5; k++)
            for (u32 i = 0; i < 96; i += 4) {
                const u32 at = kRun + 96 * k + i;
                // Only the word at +64 of the first four pieces may change: 0 in the first, the
                // clamped value in the other three.
                const u32 expected = k < 4 && i == 64 ? (k == 0 ? 0 : c.stored) : 0x11110000 + 96 * k + i;
                EXPECT_EQ(get32(at), expected) << "piece " << k << " +" << i;
            }
        EXPECT_EQ(get32(kObj + kPieces), kRun);
        EXPECT_EQ(ctx.r[0], 64u);
        // The pointer ends just past the fourth piece, 4 * 96 = 384 bytes on.
        EXPECT_EQ(ctx.r[4], kRun + 384);
        EXPECT_EQ(ctx.r[5], c.stored);
        EXPECT_EQ(ctx.r[6], 4u);
        EXPECT_EQ(ctx.r[7], 4u);
        EXPECT_EQ(ctx.t, 1u);
    }
}

TEST_F(HelpersTest, group_count_counts_kind_126_of_the_group_in_the_enemy_range_on_16_bits) {
    struct Member {
        u32 slot;
        u8 kind;
        u16 group;
    };
    struct Case {
        const char* name;
        std::vector<Member> members;
        // The range is slots 208 to 255, both included, so 207 and 256 are there as neighbours
        // that must not count. Groups are compared on their low 16 bits: 0x00010007 matches 7, and
        // 0xFFFFFFFF matches 0xFFFF.
        u32 group, count;
    } const cases[] = {
        {"none", {}, 3, 0},
        {"the caller alone", {{230, 126, 3}}, 3, 1},
        {"another group is not counted", {{230, 126, 3}, {231, 126, 4}}, 3, 1},
        {"first and last slot of the range", {{208, 126, 5}, {255, 126, 5}, {240, 126, 5}}, 5, 3},
        {"outside the range never counts", {{207, 126, 5}, {256, 126, 5}, {100, 126, 5}}, 5, 0},
        {"exploded or gone", {{210, 1, 2}, {211, 0, 2}, {212, 127, 2}, {213, 126, 2}}, 2, 1},
        {"compared on 16 bits", {{220, 126, 0xFFFF}, {221, 126, 7}}, 0x1234FFFF, 1},
        {"minus one matches 0xFFFF", {{220, 126, 0xFFFF}}, 0xFFFFFFFF, 1},
        {"above bit 15 ignored", {{220, 126, 7}}, 0x00010007, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All slots are emptied for each case, otherwise members of the previous one would be
        // counted again.
        for (u32 k = 0; k < 384; k++) {
            put_bytes(slot_at(k), {0});
            put16(slot_at(k) + kGroup, 0);
        }
        for (const Member& m : c.members) {
            put_bytes(slot_at(m.slot), {m.kind});
            put16(slot_at(m.slot) + kGroup, m.group);
        }
        run(p_stg_l::f_060E3462, c.group);
        EXPECT_EQ(ctx.r[0], c.count);
    }
}

TEST_F(HelpersTest, the_loops_poll_at_their_backward_branches_outside_combat_and_charge_units_in_it) {
    struct Case {
        const char* name;
        SH2Fn fn;
        // A loop over n items branches back n - 1 times: 48 slots give 47 polls and 4 pieces give
        // 3.
        i32 polls;
    } const cases[] = {
        {"group count", p_stg_l::f_060E3462, 47},
        {"piece offsets", p_stg_l::f_060E445C, 3},
    };
    put32(kObj + kPieces, 0x06050000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set({});
        // The budget is refilled before each run so that ticks() measures this run alone.
        ctx.poll_budget = kBudget;
        run(c.fn);
        EXPECT_EQ(ticks(), c.polls);
        EXPECT_EQ(ostrel_timing::pending_issue_units, 0u);

        set({.combat = 1});
        ctx.poll_budget = kBudget;
        run(c.fn);
        // In combat the charge may sit partly in whole ticks and partly in units still pending.
        // One tick stands for 15 units, so the sum is tested.
        EXPECT_GT(ticks() * 15 + i32(ostrel_timing::pending_issue_units), 0);
    }
}

} // namespace
} // namespace stg_l_test

namespace stg_l_test {
namespace {

TEST_F(HelpersTest, the_record_reset_charges_by_the_tier_in_force) {
    set({});
    run(p_stg_l::f_060E1BDA, kRec);
    // The reset has no loop and so no backward branch to poll at, which makes 0 the right count
    // outside combat.
    EXPECT_EQ(ticks(), 0);
    EXPECT_EQ(ostrel_timing::pending_issue_units, 0u);

    set({.combat = 1});
    run(p_stg_l::f_060E1BDA, kRec);
    // 34 units in total, however they are split: two ticks and 4 pending would be 2 * 15 + 4.
    EXPECT_EQ(ticks() * 15 + i32(ostrel_timing::pending_issue_units), 34);

    set({.issuing = 1, .combat = 1, .load_timing = 1, .mode = 0x0602});
    // Reset first, so that the cycle checked below was reached by this run.
    sh2_issue::reset();
    run(p_stg_l::f_060E1BDA, kRec);
    EXPECT_GT(sh2_issue::master.issue_cycle, 0u);
}

} // namespace
} // namespace stg_l_test
