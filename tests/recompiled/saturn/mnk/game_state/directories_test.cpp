// Directory changes: root, path, file group and fixed directory, and the
// loads of fixed files that follow them.
#include "tests/recompiled/saturn/mnk/game_state/disc_fixture.h"

namespace {
using namespace game_state_test;
using namespace p_mnk;
namespace e = gs_entry;

// Runs the directory routines against a stubbed disc library. A change compares the wanted name
// with kCurrentDirectoryName and stops there if they match; otherwise it makes the root current,
// finds the directory in it, reads its entries into a record and makes that record current. The
// name string is thus the only memory of where the disc stands, and the tests check that it stays
// true when a step fails. The fixed loads go through the same compare first and then read a file
// to a set address.
constexpr u32 kPath = 0x06020000;

class DirectoriesTest : public DiscTest {
  protected:
    // The root is named R and is current at the start. STAGE1 and SHIPS are entries in it with ids
    // 20 and 21, which is what the directory read receives.
    void SetUp() override {
        DiscTest::SetUp();
        put_bytes(kRootDirectoryName, {'R', 0});
        put_string(kCurrentDirectoryName, "R");
        put_string(kFixedDirectoryName, "SHIPS");
        file("STAGE1", 20);
        file("SHIPS", 21);
    }
    std::string current() const { return string_at(kCurrentDirectoryName); }
    // Returns r0, which has three kinds of value: 0 when the directory was already current, the
    // address of the name after a change, and a negative code on failure.
    u32 path(const std::string& p) {
        put_string(kPath, p);
        ctx.r[4] = kPath;
        run(f_060124A8);
        return ctx.r[0];
    }
};

TEST_F(DirectoriesTest, path_reads_the_named_directory_once_and_remembers_its_name) {
    // The result is the string copy's own return value, its destination, so a successful change is
    // not 0.
    EXPECT_EQ(path("/STAGE1"), kCurrentDirectoryName);
    EXPECT_EQ(current(), "STAGE1");
    // The root must be current before the lookup, because the name is searched for in the current
    // directory. The new name is copied last, after the read and the change have succeeded.
    EXPECT_EQ(addresses(), (std::vector<u32>{e::kStringCompare, e::kSetDirectory, e::kFindFile,
                                             e::kReadDirectory, e::kSetDirectory, e::kStringCopy}));
    EXPECT_EQ(calls_to(e::kSetDirectory)[0].r4, kRootRecord);
    const Call read = calls_to(e::kReadDirectory)[0];
    EXPECT_EQ(read.r4, 20u);
    EXPECT_EQ(read.r5, kGroupRecord);
    EXPECT_EQ(calls_to(e::kSetDirectory)[1].r4, kGroupRecord);
    // The record is set up before the read: 16 in its second long, and the address of the entry
    // storage in the third.
    EXPECT_EQ((std::vector<u32>{get32(kGroupRecord), get32(kGroupRecord + 4), get32(kGroupRecord + 8)}),
              (std::vector<u32>{1, 16, kGroupEntries}));

    g_calls.clear();
    EXPECT_EQ(path("/STAGE1"), 0u);
    EXPECT_EQ(addresses(), (std::vector<u32>{e::kStringCompare}));
}

TEST_F(DirectoriesTest, a_path_the_root_lacks_leaves_the_root_current_and_named) {
    // The old name must not survive. The root has already been made current when the lookup fails,
    // so keeping OTHER would make a later change to OTHER skip its read.
    put_string(kCurrentDirectoryName, "OTHER");
    EXPECT_EQ(path("/NOPE"), disc_code::kNotFound);
    EXPECT_EQ(current(), "R");
    EXPECT_EQ(calls_to(e::kSetDirectory)[0].r4, kRootRecord);
    EXPECT_EQ(count(e::kReadDirectory), 0u);
    EXPECT_EQ(pauses(), 0u);
}

TEST_F(DirectoriesTest, a_path_without_its_slash_is_refused_before_any_disc_access) {
    EXPECT_EQ(path("STAGE1"), 0xFFFFFFFFu);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(current(), "R");
}

TEST_F(DirectoriesTest, a_directory_that_cannot_be_read_ends_the_run_after_three_attempts) {
    // The drive is paused after each failed read, the third included, and only then does the run
    // end, hence three reads and three pauses.
    answer<e::kReadDirectory>({u32(-1)});
    put_string(kPath, "/STAGE1");
    ctx.r[4] = kPath;
    EXPECT_EQ(run_to_exit(f_060124A8), 0x060124E6u); // behind the read's call in the path routine
    EXPECT_EQ(count(e::kReadDirectory), 3u);
    EXPECT_EQ(pauses(), 3u);
}

TEST_F(DirectoriesTest, file_groups_pick_their_path) {
    constexpr u32 kDefault = kDefaultGroupPath, kGroup7 = 0x06021100, kGroup6 = 0x06021200,
                  kGroup0 = 0x06021300;
    // The path table starts at group 1, so group g is at 4 * (g - 1): group 7 at offset 24, group
    // 6 at 20, and group 0 one long before the table.
    put32(kFileGroupPaths + 4 * 6, kGroup7);
    put32(kFileGroupPaths + 4 * 5, kGroup6);
    put32(kFileGroupPaths - 4, kGroup0);
    for (u32 a : {kDefault, kGroup7, kGroup6, kGroup0})
        put_string(a, "/R"); // the current one: only the compare is made
    struct Case {
        u32 group, path;
    };
    // Only the low byte of the group counts, so 0x106 is group 6. Groups 8, 16 and 255 take the
    // default path instead of reading past the table.
    const Case cases[] = {{8, kDefault}, {16, kDefault},   {255, kDefault}, {7, kGroup7},
                          {6, kGroup6},  {0x106, kGroup6}, {0, kGroup0}};
    for (const Case& c : cases) {
        g_calls.clear();
        ctx.r[4] = c.group;
        run(f_0601250E);
        ASSERT_EQ(count(e::kStringCompare), 1u);
        // The compare gets the path one byte on, behind its slash, since the current name is kept
        // without one.
        EXPECT_EQ(calls_to(e::kStringCompare)[0].r1, c.path + 1) << c.group;
        EXPECT_EQ(ctx.r[0], 0u);
    }
}

TEST_F(DirectoriesTest, group_6_from_the_stage_start_is_timed_as_combat_work) {
    put32(kFileGroupPaths + 4 * 5, 0x06021200);
    put_string(0x06021200, "/R");
    // A value that is neither 0 nor 1, so a compare that never ran cannot pass for a result. The
    // stub samples the flag in the middle of the call, as it is 0 again by the time the routine
    // returns.
    u8 inside = 0xEE;
    stub<e::kStringCompare>([&inside](SH2Context& c) {
        inside = ostrel_timing::combat_active;
        c.r[0] = 0;
    });
    struct Case {
        u8 load_timing;
        u32 pr, group;
        u8 expected;
    };
    // All three conditions are needed: load timing on, the stage start's return address in pr, and
    // group 6 in the low byte. Each of the last three cases breaks one of them.
    const Case cases[] = {
        {1, kStageStartGroupReturn, 6, 1}, {1, kStageStartGroupReturn, 0x106, 1},
        {0, kStageStartGroupReturn, 6, 0}, {1, kReturn, 6, 0},
        {1, kStageStartGroupReturn, 5, 0},
    };
    for (const Case& c : cases) {
        p_mnk::saturn_load_timing = c.load_timing;
        ostrel_timing::combat_active = 0;
        ostrel_timing::fast_combat = 1;
        ctx.r[4] = c.group;
        ctx.pr = c.pr;
        // Called directly so that the case's own return address stays in pr. The routine has to
        // come back to it, which the pc check confirms.
        f_0601250E(ctx);
        EXPECT_EQ(ctx.pc, c.pr);
        EXPECT_EQ(inside, c.expected);
        EXPECT_EQ(ostrel_timing::combat_active, 0u);
        EXPECT_EQ(ostrel_timing::fast_combat, 1u);
    }
}

TEST_F(DirectoriesTest, root_is_named_whatever_the_library_answers) {
    put_string(kCurrentDirectoryName, "STAGE1");
    // Even the tray code -23 is handed back here and does not end the run, unlike in the directory
    // read further down.
    answer<e::kSetDirectory>({u32(-23)});
    run(f_060121E6);
    EXPECT_EQ(ctx.r[0], u32(-23));
    EXPECT_EQ(calls_to(e::kSetDirectory)[0].r4, kRootRecord);
    EXPECT_EQ(current(), "R");
}

TEST_F(DirectoriesTest, fixed_directory_is_read_with_one_attempt) {
    run(f_0601252C);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(current(), "SHIPS");
    EXPECT_EQ(calls_to(e::kReadDirectory)[0].r5, kFixedRecord);
    // The fixed directory has a record and entry storage of its own, with 12 in the second long
    // where the group record has 16.
    EXPECT_EQ(get32(kFixedRecord + 4), 12u);
    EXPECT_EQ(get32(kFixedRecord + 8), kFixedEntries);

    g_calls.clear();
    run(f_0601252C);
    EXPECT_EQ(addresses(), (std::vector<u32>{e::kStringCompare}));

    // A failed read: its answer back, the old name kept, no pause.
    put_string(kCurrentDirectoryName, "STAGE1");
    answer<e::kReadDirectory>({u32(-1)});
    run(f_0601252C);
    EXPECT_EQ(ctx.r[0], 0xFFFFFFFFu);
    EXPECT_EQ(current(), "STAGE1");
    EXPECT_EQ(pauses(), 0u);

    // Missing from the root: the root is named again.
    files_.erase("SHIPS");
    // This differs from the failed read above: a missing name leaves the root named, a failed read
    // leaves the old name.
    run(f_0601252C);
    EXPECT_EQ(ctx.r[0], disc_code::kNotFound);
    EXPECT_EQ(current(), "R");
}

TEST_F(DirectoriesTest, directory_read_of_one_attempt_still_exits_on_tray_open) {
    // The read itself succeeds and the change of directory reports -23. The exit address is the
    // one inside the shared tray and disc check, so allowing a single attempt does not bypass that
    // check.
    answer<e::kReadDirectory>({4});
    answer<e::kSetDirectory>({u32(-23)});
    ctx.r[4] = kFixedRecord;
    ctx.r[5] = kFixedEntries;
    ctx.r[6] = 12;
    ctx.r[7] = 3;
    EXPECT_EQ(run_to_exit(f_06012466), 0x060121D6u);
}

class FixedLoadsTest : public DiscTest {
  protected:
    // Points groups 0 to 7 and the default at /G, which is already current, so each group change
    // ends at its compare and the tests see only the file reads.
    void SetUp() override {
        DiscTest::SetUp();
        put_bytes(kRootDirectoryName, {'R', 0});
        put_string(kCurrentDirectoryName, "G");
        for (u32 g = 1; g <= 7; g++)
            put32(kFileGroupPaths + 4 * (g - 1), 0x06021000);
        put32(kFileGroupPaths - 4, 0x06021000);
        put_string(0x06021000, "/G");
        put_string(kDefaultGroupPath, "/G");
        // Every fixed name is a file of its own id.
        for (u32 name : {0x0606AD35u, 0x0606AD40u, 0x0606AD4Bu, 0x0606AD56u, 0x0606AD61u, 0x0606AD6Cu,
                         0x0606AC8Au, 0x0606ACA4u, 0x0606AC97u, 0x0606AE10u}) {
            // The id is the low 12 bits of the name's address, so 0x0606AD35 gets id 0xD35 and a
            // read's id tells which name was looked up.
            put_string(name, "F" + std::to_string(name & 0xFFF));
            file("F" + std::to_string(name & 0xFFF), name & 0xFFF);
        }
    }
    // (name address low bits, destination) of every read.
    std::vector<std::pair<u32, u32>> loads() const {
        std::vector<std::pair<u32, u32>> out;
        for (const Call& c : calls_to(gs_entry::kLoadFileById))
            out.push_back({c.r4, c.r6});
        return out;
    }
};

TEST_F(FixedLoadsTest, stage_fixed_file_by_phase) {
    struct Case {
        u32 phase, name, destination;
    };
    // Phases 2 to 5 share one destination, so each of their files replaces the one before. Phases
    // 7, 0 and 16 have no file.
    const Case cases[] = {
        {1, 0xD35, 0x002F9060},
        {2, 0xD56, 0x002F91E0},
        {3, 0xD40, 0x002F91E0},
        {4, 0xD4B, 0x002F91E0},
        {5, 0xD61, 0x002F91E0},
        {6, 0xD6C, 0x002F5AC0},
        {7, 0, 0},
        {0, 0, 0},
        {16, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        put32(kStagePhase, c.phase);
        run(f_06012CC8);
        EXPECT_EQ(count(e::kStringCompare), 1u) << c.phase; // the phase's group made current first
        if (c.name) {
            EXPECT_EQ(loads(), (std::vector<std::pair<u32, u32>>{{c.name, c.destination}})) << c.phase;
            EXPECT_EQ(ctx.r[0], 0x800u);
        } else {
            EXPECT_TRUE(loads().empty());
            // With no file to load, r0 still holds the phase number, so a caller cannot read it as
            // a load result.
            EXPECT_EQ(ctx.r[0], c.phase);
        }
    }
}

TEST_F(FixedLoadsTest, phase_17_file_loads_in_phase_17_or_with_the_language_long_set) {
    struct Case {
        u32 phase, language;
        bool loads;
    };
    // Either condition alone is enough: phase 17 with language 0 loads, and so does phase 3 with
    // language 1.
    const Case cases[] = {{17, 0, true}, {3, 1, true}, {3, 0, false}};
    for (const Case& c : cases) {
        SetUp();
        put32(kStagePhase, c.phase);
        put32(kTextLanguage, c.language);
        run(f_06012CA6);
        if (c.loads) {
            EXPECT_EQ(loads(), (std::vector<std::pair<u32, u32>>{{0xC8A, 0x002F8C00}}));
        } else {
            EXPECT_TRUE(loads().empty());
            EXPECT_EQ(ctx.r[0], 0u);
        }
    }
}

TEST_F(FixedLoadsTest, two_file_load_goes_on_after_a_missing_first_file) {
    run(f_06012D24);
    EXPECT_EQ(loads(), (std::vector<std::pair<u32, u32>>{{0xD35, 0x002F9060}, {0xCA4, kCh1Window}}));
    SetUp();
    // Without its entry the first name is not found. That result must not stop the second load,
    // which goes to the channel 1 window.
    files_.erase("F" + std::to_string(0xD35));
    run(f_06012D24);
    EXPECT_EQ(loads(), (std::vector<std::pair<u32, u32>>{{0xCA4, kCh1Window}}));

    SetUp();
    run(f_06012D36);
    EXPECT_EQ(loads(), (std::vector<std::pair<u32, u32>>{{0xC97, 0x002F0BA0}}));
}

TEST_F(FixedLoadsTest, screen_program_loads_to_the_address_read_at_each_call) {
    // The address is changed between two calls to show that it is read from memory each time and
    // not kept from the first.
    put32(kScreenProgramAddress, 0x060E0000);
    run(f_06012690);
    put32(kScreenProgramAddress, 0x060E8000);
    run(f_06012690);
    EXPECT_EQ(loads(), (std::vector<std::pair<u32, u32>>{{0xE10, 0x060E0000}, {0xE10, 0x060E8000}}));
    EXPECT_EQ(count(e::kStringCompare), 2u);
    EXPECT_EQ(count(e::kReadDirectory), 0u); // group 7's directory was current
}

} // namespace
