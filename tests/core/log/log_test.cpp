/*
 * Checks the text that notes, traces, fatal stops and the report functions write to standard
 * error, and the coverage file written beside them. The fixture puts the shared globals (both
 * CPUs, the clock, the poll ring, the interrupt counts and the watch range) into a known state,
 * and each test then sets the few it needs and captures the output. Fatal stops end the process,
 * so they run in a child and are judged by its output, its exit status and the files it leaves.
 * Two small modules supply routines whose code addresses and coverage lines the reports must name.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "runtime/core/config.h"
#include "runtime/core/files/files.h"
#include "runtime/core/frame.h"
#include "runtime/core/log.h"
#include "runtime/core/mmio.h"
#include "tests/support/age.h"
#include "tests/support/held_temporary.h"

using ::testing::HasSubstr;

// A test program with three routines; the first two are the poll and store sites.
namespace p_tlog {
SH2Module module{"TLOG", 0x06010000, 0x1000, 0, nullptr, 0, nullptr, nullptr, kModuleProgram};
ModuleRegistration registration{module, 200, ModuleFamily::Test};
void f_06010000(SH2Context& ctx);
void f_06010100(SH2Context& ctx);
void f_06010200(SH2Context& ctx);
// The last number comes back as the third column of this routine's coverage line, here "TLOG
// 06010000 3".
Routine r_06010000{module, 0x06010000, f_06010000, 3};
Routine r_06010100{module, 0x06010100, f_06010100, 5};
Routine r_06010200{module, 0x06010200, f_06010200, 7};
void f_06010000(SH2Context& ctx) {
    enter(ctx, r_06010000);
    ctx.r[0] = 1;
    rts(ctx);
}
void f_06010100(SH2Context& ctx) {
    enter(ctx, r_06010100);
    ctx.r[0] = 2;
    rts(ctx);
}
void f_06010200(SH2Context& ctx) {
    enter(ctx, r_06010200);
    ctx.r[0] = 3;
    rts(ctx);
}
} // namespace p_tlog

// A second module later in the registry, so coverage order spans modules.
namespace p_tlog2 {
// Its base lies below TLOG's, yet its coverage line is expected after TLOG's, so the order is not
// that of the addresses.
SH2Module module{"TLOG2", 0x00201000, 0x100, 0, nullptr, 0, nullptr, nullptr, kModuleProgram};
ModuleRegistration registration{module, 201, ModuleFamily::Test};
// No test here runs this routine. It lends its code address to the poll ring and a line to the
// coverage.
void f_00201000(SH2Context& ctx) {
    rts(ctx);
}
Routine r_00201000{module, 0x00201000, f_00201000, 9};
} // namespace p_tlog2

namespace {

// A return address inside a routine's native code, as a poll or a store records it.
const void* inside(SH2Fn fn) {
    // One byte past the entry, so a lookup that only compares entry addresses would miss it.
    return reinterpret_cast<const char*>(fn) + 1;
}

std::string temp_folder() {
    // mkdtemp writes the final name over the X characters, so this must be a writable array and
    // not a string literal.
    char pattern[] = "/tmp/log-test-XXXXXX";
    const char* dir = mkdtemp(pattern);
    return dir ? dir : "/tmp";
}

std::string read_file(const std::string& path) {
    std::ifstream in(path);
    // A file that cannot be opened gives an empty string, so a missing file fails the comparison
    // in the test and not here.
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class Log : public ::testing::Test {
  protected:
    // Whatever the reports read has to be reset here, or polls and counts left by an earlier test
    // would turn up in the expected text.
    void SetUp() override {
        sh2_registry_init();
        sh2_deactivate_all();
        g_master = {};
        g_slave = {};
        // Clearing the context made it CPU 0, and the reports tell the two processors apart by
        // this number.
        g_slave.cpu = 1;
        g_cpu = &g_master;
        g_now = 0;
        g_trace = false;
        g_stop_reason = nullptr;
        for (const void*& p : g_poll_ring)
            p = nullptr;
        for (u64& n : g_int_counts)
            n = 0;
        // The widest range, so that a range set by an earlier test does not silence watch_report.
        mmio_watch_vblanks(0, ~u64(0));
        // Fatal stops write hw-log.txt there, not into the working folder.
        static const std::string out = temp_folder();
        mmio_set_out_folder(out);
    }
    // Some tests make the slave the running CPU.
    void TearDown() override { g_cpu = &g_master; }
};

TEST_F(Log, note_from_the_slave_at_one_and_a_half_seconds) {
    // The clock counts nanoseconds, so this prints as 1.500, padded to eight characters.
    g_now = 1'500'000'000;
    g_cpu = &g_slave;
    testing::internal::CaptureStderr();
    sat_note("hello %d", 7);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[   1.500 S] hello 7\n");
}

TEST_F(Log, note_from_the_master_and_long_text) {
    // Rounded to milliseconds, not cut off: 12.345678901 prints as 12.346.
    g_now = 12'345'678'901;
    // Long enough to show that a note is not cut at a small buffer size.
    std::string text(3000, 'x');
    testing::internal::CaptureStderr();
    sat_note("%s", text.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[  12.346 M] " + text + "\n");
}

TEST_F(Log, trace_only_when_tracing) {
    testing::internal::CaptureStderr();
    // Comes before g_trace is set and must leave nothing in the captured text.
    sat_trace("quiet");
    g_trace = true;
    sat_trace("loud %s", "yes");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[   0.000 M] loud yes\n");
}

TEST_F(Log, stop_on_the_master_throws_run_stop) {
    // On the master a stop is an exception that unwinds to the caller, with the reason left in
    // g_stop_reason. On the slave the same call ends the process.
    EXPECT_THROW(sat_stop("VBlank limit"), RunStop);
    EXPECT_STREQ(g_stop_reason, "VBlank limit");
}

TEST_F(Log, stop_on_the_slave_is_fatal) {
    g_cpu = &g_slave;
    EXPECT_EXIT(sat_stop("the agent ended it"), ::testing::ExitedWithCode(1),
                HasSubstr(" FATAL] stop requested on the slave: the agent ended it\n  cpu 1 "));
}

TEST_F(Log, fatal_stop_reports_registers_and_ends_with_status_1) {
    for (int i = 0; i < 16; i++)
        g_master.r[i] = 0x11111111u * u32(i);
    // Gives r15 a stack address in high work RAM in place of the 0xFFFFFFFF that the pattern would
    // give it.
    g_master.r[15] = 0x060FFF00;
    g_master.pr = 0x06001234;
    g_master.pc = 0x06005678;
    g_master.t = 1;
    g_master.s = 1;
    // Level 15 gives 0xF0, and S and T add 2 and 1, which is the 0F3 in the report.
    g_master.i = 15;
    g_now = 2'000'000'000;
    // The expected text ends at the colon because the words after it depend on what work RAM
    // holds.
    EXPECT_EXIT(sat_fatal("boom %d", 42), ::testing::ExitedWithCode(1),
                HasSubstr("[   2.000 FATAL] boom 42\n"
                          "  cpu 0  pr 06001234  pc 06005678  sr 0F3\n"
                          "  r0  00000000  r1  11111111  r2  22222222  r3  33333333\n"
                          "  r4  44444444  r5  55555555  r6  66666666  r7  77777777\n"
                          "  r8  88888888  r9  99999999  r10 AAAAAAAA  r11 BBBBBBBB\n"
                          "  r12 CCCCCCCC  r13 DDDDDDDD  r14 EEEEEEEE  r15 060FFF00\n"
                          "  stack (cpu 0, r15 060FFF00):"));
}

TEST_F(Log, fatal_stop_flushes_output_and_writes_its_files) {
    // Made before the child starts, so that both processes know the path and the parent can read
    // what the child wrote.
    std::string folder = temp_folder();
    std::string out = folder + "/stdout.txt";
    std::string coverage = folder + "/coverage.txt";
    g_int_counts[0x41] = 2;
    EXPECT_EXIT(
        {
            mmio_set_out_folder(folder);
            sat_set_coverage(coverage);
            if (!std::freopen(out.c_str(), "w", stdout)) std::abort();
            std::fputs("pending line without a newline", stdout); // still in the buffer
            sat_fatal("late");
        },
        ::testing::ExitedWithCode(1), HasSubstr("  interrupts taken: 41:2\n  last polls in:\n"));
    // The text had no newline and was still in the buffer of stdout, so it reaches the file only
    // if the fatal stop flushes it.
    EXPECT_EQ(read_file(out), "pending line without a newline");
    EXPECT_TRUE(std::ifstream(folder + "/hw-log.txt").good());
    EXPECT_THAT(read_file(coverage), HasSubstr("TLOG 06010000 3 "));
}

TEST_F(Log, a_fatal_stop_says_why_the_stop_state_is_missing) {
    struct Case {
        const char* name;
        std::string state_out;
        bool said;
    };
    const Case cases[] = {{"a state wanted at the stop", temp_folder() + "/run.state", true},
                          {"no state wanted", "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string line =
            "state: none was written at the stop: the run ended on the fatal error above\n";
        using Said = ::testing::Matcher<const std::string&>;
        // Both branches are wrapped in the one matcher type, since HasSubstr and Not give
        // different types that the conditional could not join.
        const Said said = c.said ? Said(HasSubstr(line)) : Said(::testing::Not(HasSubstr(line)));
        // The option is set inside the child, so the parent's configuration stays as it was for
        // the next case.
        EXPECT_EXIT(
            {
                g_cfg.state_out = c.state_out;
                sat_fatal("late");
            },
            ::testing::ExitedWithCode(1), said);
    }
}

TEST_F(Log, backtrace_lists_likely_return_addresses) {
    sh2_activate(&p_tlog::module);
    const u32 sp = 0x060FF002; // rounded down to 0x060FF000
    const u32 words[] = {
        0x06012344, // listed
        0x06012345, // odd
        0x06010100, // a routine's entry
        0x00201000, // outside the program area
        0x06003FFE, // below it
        0x060FFFFE, // listed
    };
    // The words go where the walk begins, at r15 rounded down to a multiple of four. The printed
    // r15 keeps its own value, 060FF002.
    for (u32 i = 0; i < std::size(words); i++)
        wram::put32(g_wram_h, (sp & ~3u) + 4 * i - 0x06000000, words[i]);
    SH2Context ctx{};
    ctx.r[15] = sp;
    testing::internal::CaptureStderr();
    backtrace(ctx);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "  stack (cpu 0, r15 060FF002): 06012344 060FFFFE\n");
    // SetUp does not clear work RAM, so leftover words could appear in a later backtrace.
    for (u32 i = 0; i < std::size(words); i++)
        wram::put32(g_wram_h, (sp & ~3u) + 4 * i - 0x06000000, 0);
}

TEST_F(Log, backtrace_stops_at_24_words_and_the_end_of_ram) {
    // Fills the last 64 KB with values that pass the filter and follow their own offset, so the
    // output shows exactly which words were read. Offset 0xFFFF8 holds 0x0602FFF8.
    for (u32 a = 0x000F0000; a < 0x00100000; a += 4)
        wram::put32(g_wram_h, a, 0x06020000 + a - 0x000F0000);
    SH2Context ctx{};
    ctx.r[15] = 0x060F0000;
    ctx.cpu = 1;
    testing::internal::CaptureStderr();
    backtrace(ctx);
    std::string line = testing::internal::GetCapturedStderr();
    std::string expected = "  stack (cpu 1, r15 060F0000):";
    // The filled area goes on far beyond 24 words, so only the limit of the walk can end the list
    // here.
    for (u32 i = 0; i < 24; i++) {
        char b[16];
        std::snprintf(b, sizeof b, " %08X", 0x06020000 + 4 * i);
        expected += b;
    }
    EXPECT_EQ(line, expected + "\n");

    ctx.r[15] = 0x060FFFF8; // two words left before the end of high work RAM
    testing::internal::CaptureStderr();
    backtrace(ctx);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "  stack (cpu 1, r15 060FFFF8): 0602FFF8 0602FFFC\n");

    ctx.r[15] = 0x00200100; // not high work RAM: no walk
    testing::internal::CaptureStderr();
    backtrace(ctx);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "  stack (cpu 1, r15 00200100):\n");
    for (u32 a = 0x000F0000; a < 0x00100000; a += 4)
        wram::put32(g_wram_h, a, 0);
}

TEST_F(Log, interrupt_counts_in_vector_order) {
    g_int_counts[0x47] = 1;
    // Too large for 32 bits, so a narrower counter or format would show. Vectors with a count of
    // zero are left out of the line.
    g_int_counts[0x40] = 1234567890123ull;
    testing::internal::CaptureStderr();
    report_ints();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "  interrupts taken: 40:1234567890123 47:1\n");
}

TEST_F(Log, hot_spots_rank_routines_by_polls) {
    // The polls are spread over slots 0 to 4, 105 to 107 and 4000, with empty slots between. The
    // counts must come from the whole ring, and the empty slots must not be reported.
    for (int i = 0; i < 5; i++)
        g_poll_ring[i] = inside(p_tlog::f_06010100);
    for (int i = 5; i < 8; i++)
        g_poll_ring[100 + i] = inside(p_tlog::f_06010200);
    g_poll_ring[4000] = inside(p_tlog2::f_00201000);
    testing::internal::CaptureStderr();
    hot_spots();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "  last polls in: TLOG:06010100 x5 TLOG:06010200 x3 TLOG2:00201000 x1\n");
}

TEST_F(Log, host_function_finds_the_routine_containing_code) {
    const HostFn* h = host_function(inside(p_tlog::f_06010200));
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->address, 0x06010200u);
    EXPECT_STREQ(h->module, "TLOG");
    // The entry address itself also belongs to the routine, not just the code after it.
    h = host_function(reinterpret_cast<const void*>(p_tlog::f_06010000));
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->address, 0x06010000u);
    EXPECT_EQ(host_function(nullptr), nullptr);
}

TEST_F(Log, coverage_has_one_line_per_routine_in_registry_order) {
    sh2_activate(&p_tlog::module);
    SH2Context ctx{};
    // One call, so this routine's line must end in 1 and its neighbours' lines in 0.
    sh2_call(ctx, 0x06010100);
    std::string path = temp_folder() + "/coverage.txt";
    // An earlier run stopped while writing, a minute ago.
    std::ofstream(file_temporary(path)) << "stale";
    // Makes the leftover look abandoned. A temporary file still held by another writer is
    // respected instead, as the next test shows.
    age(file_temporary(path));
    write_coverage(path);
    std::string text = read_file(path);
    size_t routines = 0;
    // The expected number is taken from the registry because test modules of other files may be
    // linked into the same program.
    for (int i = 0; i < g_sh2_nmodules; i++)
        routines += g_sh2_modules[i]->nfuncs;
    EXPECT_EQ(size_t(std::count(text.begin(), text.end(), '\n')), routines);
    EXPECT_THAT(text,
                HasSubstr("TLOG 06010000 3 0\nTLOG 06010100 5 1\nTLOG 06010200 7 0\nTLOG2 00201000 9 0\n"));
    EXPECT_FALSE(std::ifstream(file_temporary(path)).good());
}

TEST_F(Log, coverage_failures_are_noted_and_the_run_goes_on) {
    // Runs before the capture starts and must simply return.
    write_coverage(""); // no file asked for
    testing::internal::CaptureStderr();
    write_coverage("/nonexistent-folder/coverage.txt");
    std::string folder = temp_folder();
    // The temporary file can be written beside the folder, and the failure comes only when it
    // should take the folder's name. It must then be removed again.
    write_coverage(folder); // a folder cannot be replaced by a file
    // Another run writing the same file at this moment, its file half written:
    // this one gives way, and the name never holds a part of either.
    const std::string shared = folder + "/shared.txt";
    std::ofstream(shared) << "an earlier run's coverage\n";
    // Lives until the end of the test, so the other writer still holds its file during
    // write_coverage and while the results are read.
    HeldTemporary other(file_temporary(shared), "TLOG 06010000 3 0\n");
    write_coverage(shared);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_THAT(
        err,
        HasSubstr("] coverage: cannot write /nonexistent-folder/coverage.txt: No such file or directory\n"));
    EXPECT_THAT(err, HasSubstr("] coverage: cannot replace " + folder + ": Is a directory\n"));
    EXPECT_THAT(err, HasSubstr("] coverage: cannot replace " + shared +
                               ": another program is writing its own there\n"));
    EXPECT_FALSE(std::ifstream(file_temporary(folder)).good()) << "the written file is not left behind";
    EXPECT_EQ(read_file(file_temporary(shared)), "TLOG 06010000 3 0\n") << "the other run's file was touched";
    EXPECT_EQ(read_file(shared), "an earlier run's coverage\n");
}

TEST_F(Log, watch_report_masks_the_value_to_the_store_size) {
    g_master.pr = 0x06001234;
    std::string vb = std::string("0");
    testing::internal::CaptureStderr();
    // A one-byte store keeps only the low byte of 0xABCDEF12, so 12 is printed. The two-byte store
    // below keeps 0034.
    watch_report(0x06001000, 0xABCDEF12, 1, inside(p_tlog::f_06010100));
    watch_report(0x06001002, 0xABCD0034, 2, inside(p_tlog::f_06010200));
    // With no code address there is no routine to name, so the report prints "?:00000000". The
    // address keeps its 0x26 prefix.
    watch_report(0x26001004, 0x00000012, 4, nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[   0.000 M] store8 06001000 = 12 in TLOG:06010100 (pr 06001234, VBlank " + vb +
                  ")\n"
                  "[   0.000 M] store16 06001002 = 0034 in TLOG:06010200 (pr 06001234, VBlank " +
                  vb +
                  ")\n"
                  "[   0.000 M] store32 26001004 = 00000012 in ?:00000000 (pr 06001234, VBlank " +
                  vb + ")\n");
}

TEST_F(Log, watch_report_only_inside_the_vblank_range) {
    u64 now = 0; // no field clock yet: every access is at VBlank 0
    // The range starts at VBlank 1 and the access happens at 0, so nothing may be printed.
    mmio_watch_vblanks(now + 1, ~u64(0));
    testing::internal::CaptureStderr();
    watch_report(0x06001000, 1, 1, nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // A range from 0 to 0 still includes VBlank 0, so the upper end counts as inside.
    mmio_watch_vblanks(0, now);
    testing::internal::CaptureStderr();
    watch_report(0x06001000, 1, 1, nullptr);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("store8 06001000 = 01"));
}

} // namespace
