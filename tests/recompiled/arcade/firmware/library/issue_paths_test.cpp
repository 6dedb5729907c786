/*
 * Checks the helpers that tell the timing model which instructions a routine has run. A test
 * writes a few opcodes to ROM, runs a helper from a reset model and compares the cycles with those
 * of the same instructions issued by hand. The helpers follow a branching path, stop a range at a
 * taken branch, and report the code around a library call.
 */
#include "recompiled/arcade/firmware/library/cd_library.h"
#include "recompiled/arcade/firmware/library/screen_setup.h"
#include "tests/recompiled/arcade/firmware/library/library_fixture.h"

namespace p_firmware {
extern Routine r_00005090;
}

namespace {
using namespace library_test;
using namespace p_firmware;

constexpr u16 kNop = 0x0009;
constexpr Timing kIssue{ModuleFamily::Firmware, Tier::issue};

class IssuePaths : public LibraryTest {
  protected:
    void put_code(u32 at, std::initializer_list<u16> words) {
        for (u16 w : words) {
            put_rom16(at, w);
            at += 2;
        }
    }
    // The timing model's state after a run from reset.
    template <typename F> u64 cycles(F run) {
        sh2_issue::reset();
        run();
        return sh2_issue::master.committed_cycle;
    }
};

TEST_F(IssuePaths, a_path_follows_taken_branches_and_skips_what_they_jump_over) {
    put_code(0xF000, {kNop, 0x8903 /* BT F00C */, kNop, kNop, kNop, kNop, 0xA002 /* BRA F014 */, kNop, kNop,
                      kNop, 0x8F03 /* BF/S F01E */, kNop, kNop, kNop});
    // The list gives T for each conditional branch in turn. T = 1 takes the BT at F002 to F00C,
    // the BRA there needs no entry, and T = 1 lets the BF/S at F014 fall through to F018.
    const u64 path = cycles([&] { library::issue_path(ctx, kIssue, 0xF000, 0xF01A, {1, 1}); });
    const u64 by_hand = cycles([&] {
        issue(ctx, kIssue, 0xF000);
        ctx.t = 1;
        issue(ctx, kIssue, 0xF002);
        issue(ctx, kIssue, 0xF00C);
        issue(ctx, kIssue, 0xF014);
        issue(ctx, kIssue, 0xF018);
    });
    // The straight run must cost something else, or a path that ignored its branches could pass as
    // well.
    const u64 straight = cycles([&] { issue(ctx, kIssue, 0xF000, 0xF018); });
    EXPECT_EQ(path, by_hand);
    EXPECT_NE(path, straight);
    EXPECT_EQ(ctx.t, 1u);
}

TEST_F(IssuePaths, a_range_stops_at_a_taken_conditional_branch) {
    put_code(0xF100, {kNop, 0x8B10 /* BF */, kNop, kNop, kNop});
    const u64 short_run = cycles([&] { issue(ctx, kIssue, 0xF100, 0xF102); });
    // Both lengths must differ in cycles, or the comparisons below would prove nothing.
    ASSERT_NE(short_run, cycles([&] { issue(ctx, kIssue, 0xF100, 0xF108); }));
    for (u32 t : {0u, 1u}) {
        SCOPED_TRACE(t);
        const u64 stopped = cycles([&] {
            ctx.t = t;
            library::issue_to_taken(ctx, kIssue, 0xF100, 0xF108);
        });
        // BF is taken when T is 0, so the range ends with the branch at F102. With T at 1 it runs
        // on to F108.
        const u64 by_hand = cycles([&] { issue(ctx, kIssue, 0xF100, t == 0 ? 0xF102 : 0xF108); });
        EXPECT_EQ(stopped, by_hand);
    }
}

// The callee only returns, so the cycles measured come from the call's own report.
void returns_at_once(SH2Context& ctx) { rts(ctx); }

TEST_F(IssuePaths, a_library_call_reports_its_words_only_where_its_site_is_on_record) {
    // Words wherever a call could be thought to stand, so any report costs cycles.
    put_code(0x5090, {kNop, kNop, kNop, kNop, kNop, kNop, kNop, kNop, kNop, kNop, kNop, kNop});
    const auto run = [&](bool recorded) {
        return cycles([&] {
            cdlib::Command c(ctx, kIssue, r_00005090, 8);
            // The same call is made in both runs; giving its address with calls_at is the one
            // difference between them.
            if (recorded) c.calls_at({0x5094});
            c.call(returns_at_once);
            c.done(0);
        });
    };
    EXPECT_EQ(run(false), 0u) << "no words are known for a call whose site is not on record";
    EXPECT_GT(run(true), 0u);
}

} // namespace
