/*
 * Checks the CD block as the host sees it: command answers, HIRQ bits, the data port, and the
 * delay before a command runs or a completion bit appears. Tests write the four command registers
 * and read the same four back as the answer; the TOC and subcode words are then drained through
 * the data port. With both accurate drive and timed access on, a command waits for its due time,
 * otherwise it runs when it is issued. The order matters because an unread answer holds back
 * periodic reports and an open transfer lasts until End Data Transfer.
 */
#include "tests/devices/cdblock/harness.h"

namespace {

using Registers = CdBlockTest;

// The report packs status 1 (PAUSE) and flag 0x80, then control/address 0x41 with track 1, then
// index 1 with the FAD's high byte, then its low word: 0x0096 = 150.
TEST_F(Registers, init_sets_hirq_and_reports_pause_at_fad_150) {
    insert(two_track_disc());
    EXPECT_EQ(hirq(), 0x03D5);
    EXPECT_EQ(answer(), (Answer{0x0180, 0x4101, 0x0100, 0x0096}));
}

TEST_F(Registers, hirq_writes_clear_only_the_zero_bits) {
    // Each case starts from what the last one left: 0x03D5 & 0xFFFE = 0x03D4, then & 0xFFBF =
    // 0x0394. The second writes at offset + 2, which reaches the same register.
    insert(two_track_disc());
    struct Case {
        u32 offset;
        u16 write;
        u16 left;
    } cases[] = {{kCdHirq, 0xFFFE, 0x03D4}, {kCdHirq + 2, 0xFFBF, 0x0394}, {kCdHirq, 0x0000, 0x0000}};
    for (const Case& c : cases) {
        cd_write(c.offset, c.write, 2);
        EXPECT_EQ(hirq(), c.left) << std::hex << c.write;
    }
    cd_write(kCdHirqMask, 0xBEEF, 2);
    EXPECT_EQ(cd_read(kCdHirqMask, 4), 0xBEEFu);
    EXPECT_EQ(cd_read(kCdHirqMask + 2, 2), 0xBEEFu);
    EXPECT_EQ(hirq(), 0) << "the mask raises nothing";
}

TEST_F(Registers, command_answers_and_completion_bits) {
    insert(two_track_disc());
    struct Case {
        const char* what;
        u16 cr[4];
        Answer expect;
        u16 hirq; // bits expected right after the command (fast drive)
    } cases[] = {
        {"Get Status", {0x0000, 0, 0, 0}, {0x0180, 0x4101, 0x0100, 0x0096}, kHirqCmok},
        {"Get Hardware Info", {0x0100, 0, 0, 0}, {0x0100, 0x0201, 0x0000, 0x0400}, kHirqCmok},
        {"Get Session Info, all", {0x0300, 0, 0, 0}, {0x0100, 0, 0x0100, 400}, kHirqCmok},
        {"Get Session Info, session 1", {0x0301, 0, 0, 0}, {0x0100, 0, 0x0100, 0}, kHirqCmok},
        {"Get Session Info, session 2", {0x0302, 0, 0, 0}, {0x0100, 0, 0xFFFF, 0xFFFF}, kHirqCmok},
        {"Get CD Device Connection", {0x3100, 0, 0, 0}, {0x0100, 0, 0x0000, 0}, kHirqCmok},
        {"Get Last Buffer Destination", {0x3200, 0, 0, 0}, {0x0100, 0, 0xFF00, 0}, kHirqCmok},
        {"Get Buffer Size", {0x5000, 0, 0, 0}, {0x0100, 200, 0x1800, 0x00C8}, kHirqCmok},
        {"Get Sector Number, partition 30", {0x5100, 0, 0x1E00, 0}, {0x0100, 0, 0, 0}, kHirqCmok},
        {"Get Sector Info, empty partition", {0x5400, 0, 0x0000, 0}, {0x8100, 0, 0, 0}, kHirqCmok},
        {"Get Copy Error", {0x6700, 0, 0, 0}, {0x0100, 0, 0, 0}, kHirqCmok},
        {"Get Filter Range, filter 30 reads filter 6",
         {0x4100, 0, 0x1E00, 0},
         {0x0100, 0, 0x1EFF, 0xFFFF},
         kHirqCmok | kHirqEsel},
        {"Get Filter Connection", {0x4700, 0, 0x0500, 0}, {0x0100, 0x05FF, 0x0500, 0}, kHirqCmok | kHirqEsel},
        {"Set Sector Length", {0x6003, 0, 0, 0}, {0x0180, 0x4101, 0x0100, 0x0096}, kHirqCmok | kHirqEsel},
        {"Initialize CD System", {0x0410, 0, 0, 0}, {0x0180, 0x4101, 0x0100, 0x0096}, kHirqCmok | kHirqEsel},
        {"Get TOC", {0x0200, 0, 0, 0}, {0x4100, 204, 0, 0}, kHirqCmok | kHirqDrdy},
        {"Get Subcode Q", {0x2000, 0, 0, 0}, {0x4100, 5, 0, 0}, kHirqCmok | kHirqDrdy},
        {"End Data Transfer without a transfer", {0x0600, 0, 0, 0}, {0x01FF, 0xFFFF, 0, 0}, kHirqCmok},
        {"an unknown command is refused", {0x0500, 0, 0, 0}, {0x8100, 0, 0, 0}, kHirqCmok},
    };
    // The cases share one block, so a setting made by one is still there for the next; their order
    // is part of the test.
    for (const Case& c : cases) {
        cmd(0x0600); // no transfer left over from the case before
        clear_hirq(0xFFFF);
        EXPECT_EQ(cmd(c.cr[0], c.cr[1], c.cr[2], c.cr[3]), c.expect) << c.what;
        EXPECT_EQ(hirq(), c.hirq) << c.what;
    }
    // Set Sector Length chose 2352 with its code 3, and the Initialize CD System case after it
    // left that length alone.
    EXPECT_EQ(g_cd.sector_length, 2352u);
}

TEST_F(Registers, filter_settings_read_back_and_filters_past_23_change_nothing) {
    insert(two_track_disc());
    cmd(0x4001, 0x2345, 0x0300, 0x0010); // range of filter 3: start 0x012345, range 0x10
    EXPECT_EQ(cmd(0x4100, 0, 0x0300), (Answer{0x0101, 0x2345, 0x0300, 0x0010}));
    cmd(0x4207, 0xF0E0, 0x0309, 0x3020); // channel 7, masks F0/E0, file 9, values 30/20
    EXPECT_EQ(cmd(0x4300, 0, 0x0300), (Answer{0x0107, 0xF0E0, 0x0309, 0x3020}));
    cmd(0x4445, 0, 0x0300);
    EXPECT_EQ(cmd(0x4500, 0, 0x0300), (Answer{0x0145, 0, 0x0300, 0}));
    // The low bits choose which connector is written. Here 1 stores 07 as the true one and ignores
    // the 04, so the false one still reads FF; below, 2 stores 04 and ignores the 09.
    cmd(0x4601, 0x0704, 0x0300); // only the true connector
    EXPECT_EQ(cmd(0x4700, 0, 0x0300), (Answer{0x0100, 0x07FF, 0x0300, 0}));
    cmd(0x4602, 0x0904, 0x0300); // only the false connector
    EXPECT_EQ(cmd(0x4700, 0, 0x0300), (Answer{0x0100, 0x0704, 0x0300, 0}));
    cmd(0x4480, 0, 0x0300); // clear the conditions, connectors kept
    EXPECT_EQ(cmd(0x4100, 0, 0x0300), (Answer{0x0100, 0, 0x03FF, 0xFFFF}));
    EXPECT_EQ(cmd(0x4300, 0, 0x0300), (Answer{0x0100, 0, 0x0300, 0}));
    EXPECT_EQ(cmd(0x4700, 0, 0x0300), (Answer{0x0100, 0x0704, 0x0300, 0}));

    CdBlock before = g_cd;
    // The high byte of CR3 names filter 0x1E = 30. The command still completes with CMOK and ESEL,
    // so only the comparison with the saved copy shows that nothing was written. For 0x4600 the 3
    // selects both connectors.
    for (u16 code : {0x4000, 0x4200, 0x4400, 0x4600, 0x4800}) {
        clear_hirq(0xFFFF);
        Answer a = cmd(code | 0x0003, 0x1234, 0x1E12, 0x3456);
        EXPECT_EQ(a.cr1 & 0xFF00, 0x0100) << std::hex << code << ": answered with a report";
        EXPECT_EQ(hirq(), kHirqCmok | kHirqEsel) << std::hex << code;
    }
    EXPECT_EQ(std::memcmp(before.filters, g_cd.filters, sizeof before.filters), 0);
    EXPECT_EQ(cmd(0x4100, 0, 0x1E00), (Answer{0x0100, 0, 0x1EFF, 0xFFFF}));
}

// First measures when CMOK and ESEL arrive for each flag, then applies the flags one at a time to
// a block set up so that each has something to undo.
TEST_F(Registers, reset_selector_flags_and_their_selector_times) {
    struct Case {
        u16 cr1;
        u64 esel_ns;
    } cases[] = {{0x4800, 13287}, {0x4804, 35431}, {0x4808, 35431}, {0x4820, 35431},
                 {0x4880, 35431}, {0x4810, 26574}, {0x4840, 26574}};
    insert(plain_disc(8));
    accurate(true);
    ostrel_cd::timed_access = 1;
    for (const Case& c : cases) {
        u64 t = g_now + 1'000'000;
        g_now = t;
        clear_hirq(0xFFFF);
        issue(c.cr1, 0, 0x0000);
        // The clock is set without a tick, so the HIRQ read itself has to bring the block up to
        // date. CMOK comes 7441 ns after the issue and ESEL is counted from there, not from the
        // issue.
        g_now = t + 7441 - 1;
        EXPECT_EQ(hirq(), 0) << std::hex << c.cr1 << ": the command has not run yet";
        g_now = t + 7441;
        EXPECT_EQ(hirq(), kHirqCmok) << std::hex << c.cr1;
        g_now = t + 7441 + c.esel_ns - 1;
        EXPECT_EQ(hirq(), kHirqCmok) << std::hex << c.cr1;
        g_now = t + 7441 + c.esel_ns;
        EXPECT_EQ(hirq(), kHirqCmok | kHirqEsel) << std::hex << c.cr1;
        answer();
    }
    ostrel_cd::timed_access = 0;

    // The flags' effects.
    accurate(false);
    cd_init();
    // The sectors must be read before the connectors change, while filter 0 still leads to
    // partition 0.
    read_sectors(150, 4);
    cmd(0x4601, 0x0300, 0x0000);    // filter 0's true connector: partition 3
    cmd(0x4602, 0x0005, 0x0100);    // filter 1's false connector: filter 5
    cmd(0x4001, 0x0010, 0x0100, 1); // filter 1's range
    cmd(0x3000, 0, 0x0200);
    ASSERT_EQ(g_cd.parts[0].size(), 4u);
    cmd(0x4804);
    EXPECT_EQ(g_cd.parts[0].size(), 0u);
    EXPECT_EQ(g_cd.free_list.size(), 200u);
    cmd(0x4810);
    EXPECT_EQ(g_cd.filters[1].start, 0u);
    EXPECT_EQ(g_cd.filters[1].range, 0xFFFFFFFFu);
    // Only flag 0x80, sent last, clears the false connector. Checking it here shows that 0x10
    // resets the conditions alone.
    EXPECT_EQ(g_cd.filters[1].false_conn, 5) << "connectors stay";
    cmd(0x4820);
    EXPECT_EQ(g_cd.device_conn, kCdNone);
    cmd(0x4840);
    // The reset value of a true connector is the partition with the filter's own number, while a
    // false connector becomes unconnected.
    EXPECT_EQ(g_cd.filters[0].true_conn, 0);
    cmd(0x4880);
    EXPECT_EQ(g_cd.filters[1].false_conn, kCdNone);
}

TEST_F(Registers, a_timed_command_runs_after_a_pending_hirq_bit_is_due) {
    insert(plain_disc(8));
    accurate(true);
    ostrel_cd::timed_access = 1;
    g_now = 1'000'000;
    clear_hirq(0xFFFF);
    issue(0x6200, 0, 0, 0xFFFF); // Delete Sector Data: EHST 42960 ns after it runs
    u64 ran = 1'000'000 + 7441;
    u64 ehst = ran + 42960;
    g_now = ran;
    EXPECT_EQ(hirq() & (kHirqCmok | kHirqEhst), kHirqCmok);
    answer();
    clear_hirq(kHirqCmok); // the game clears CMOK before its next command
    g_now = ran + 1000;
    // Issued at 1008441, this would run at 1015882 on its own. EHST is due at 1050401, so it runs
    // at 1050401 + 7441 = 1057842, and the check at EHST time finds CMOK still clear.
    issue(0x0000); // Get Status
    g_now = ehst;
    EXPECT_EQ(hirq() & (kHirqCmok | kHirqEhst), kHirqEhst);
    g_now = ehst + 7441 - 1;
    EXPECT_EQ(hirq() & kHirqCmok, 0) << "CMOK still clear before max(now, T) + 7441";
    g_now = ehst + 7441;
    EXPECT_EQ(hirq() & kHirqCmok, kHirqCmok);

    // Without timed access, or with the fast drive, commands run at once.
    ostrel_cd::timed_access = 0;
    clear_hirq(0xFFFF);
    issue(0x0000);
    EXPECT_EQ(hirq(), kHirqCmok);
    ostrel_cd::timed_access = 1;
    // Timed access alone delays nothing: with the fast drive, CMOK and the EHST that came 42960 ns
    // later above are both set at once.
    accurate(false);
    clear_hirq(0xFFFF);
    issue(0x6200, 0, 0, 0xFFFF);
    EXPECT_EQ(hirq(), kHirqCmok | kHirqEhst);
}

TEST_F(Registers, a_periodic_report_waits_until_the_answer_is_read) {
    insert(two_track_disc());
    issue(0x0100); // Get Hardware Info, answer not read yet
    clear_hirq(0xFFFF);
    run_to(40'000'000);
    // SCDQ is raised on schedule even though the report itself is withheld from the registers.
    EXPECT_TRUE(hirq() & kHirqScdq);
    EXPECT_EQ(answer(), (Answer{0x0100, 0x0201, 0x0000, 0x0400}));
    // 20 ms is more than one period of 16666667 ns, so a report is sure to arrive once the answer
    // has been read.
    run_to(60'000'000);
    Answer periodic = answer();
    EXPECT_EQ(periodic.cr1, 0x2180) << "periodic flag, PAUSE, CD-ROM flag";
    EXPECT_EQ(periodic.cr4, 150);

    // The signature counts as unread too, so 40 ms of ticks, over two periods, leave it in place.
    cd_power_on_signature();
    run_to(100'000'000);
    EXPECT_EQ(answer(), (Answer{0x0043, 0x4442, 0x4C4F, 0x434B}));
}

// The list has 102 entries of two words: 99 track slots, then first track, last track and lead-out
// from word 198 on. A track entry is control/address and FAD high byte, then the FAD's low word.
TEST_F(Registers, toc_lists_the_tracks_then_first_last_and_leadout) {
    insert(two_track_disc());
    EXPECT_EQ(cmd(0x0200).cr2, 204);
    std::vector<u16> w = words(204);
    EXPECT_EQ(w[0], 0x4100);
    EXPECT_EQ(w[1], 150);
    EXPECT_EQ(w[2], 0x0100);
    EXPECT_EQ(w[3], 300);
    // Slots of tracks the disc does not have, 3 to 99 here, are filled with 0xFFFF.
    for (int i = 2; i < 99; i++) {
        EXPECT_EQ(w[2 * i], 0xFFFF) << i;
        EXPECT_EQ(w[2 * i + 1], 0xFFFF) << i;
    }
    const u16 tail[6] = {0x4101, 0x0000, 0x0102, 0x0000, 0x0100, 400};
    EXPECT_EQ(std::vector<u16>(w.begin() + 198, w.end()), std::vector<u16>(tail, tail + 6));
    // This extra read is the 205th, yet End Data Transfer below still reports 204.
    EXPECT_EQ(port16(), 0) << "past the end of the list";
    EXPECT_EQ(cmd(0x0600).cr2, 204) << "End Data Transfer counts the words read, at most the list";
}

TEST_F(Registers, subcode_q_gives_the_track_and_both_times_in_bcd) {
    insert(two_track_disc());
    // FAD 532 is 232 past the start of track 2, and 232 = 3 x 75 + 7. The absolute time counts
    // from FAD 0, not 150: 532 = 7 x 75 + 7.
    u32 fad = 300 + 3 * 75 + 7; // 00:03:07 into track 2, 00:07:07 absolute
    cmd(0x1180, u16(fad));
    EXPECT_EQ(cmd(0x2000).cr2, 5);
    // The words hold control/address and track, index and relative minute, relative second and
    // frame, a zero byte and absolute minute, absolute second and frame.
    const u16 q[5] = {0x0102, 0x0100, 0x0307, 0x0000, 0x0707};
    EXPECT_EQ(words(5), std::vector<u16>(q, q + 5));
}

TEST_F(Registers, session_info_and_status_track_follow_the_current_fad) {
    insert(two_track_disc());
    cmd(0x1100, 0x0200); // seek to track 2
    EXPECT_EQ(cmd(0x0000), (Answer{0x0180, 0x0102, 0x0100, 300}));
    cmd(0x1100, 0x0900); // track 9 is cut to the last track
    EXPECT_EQ(cmd(0x0000).cr4, 300);
    // The index of 1 matters: with CR2 fully zero the same command stops the drive instead of
    // seeking.
    cmd(0x1100, 0x0000 | 0x0001); // track 0 is taken as track 1
    EXPECT_EQ(cmd(0x0000).cr4, 150);
}

using RegistersDeathTest = CdBlockTest;

TEST_F(RegistersDeathTest, unknown_offsets_port_writes_and_subcode_rw_stop_the_run) {
    // Each statement below must end the process, so it runs in a child. The threadsafe style
    // starts the test again there, which means the disc is inserted anew before the statement
    // runs, and the parent's block stays untouched.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    insert(two_track_disc());
    EXPECT_EXIT(cd_read(0x90010, 2), testing::ExitedWithCode(1), "CD block read 90010 \\(2 bytes\\)");
    EXPECT_EXIT(cd_read(0x18002, 2), testing::ExitedWithCode(1), "CD block read 18002 \\(2 bytes\\)");
    EXPECT_EXIT(cd_write(0x90030, 0x12, 1), testing::ExitedWithCode(1),
                "CD block write 90030 = 12 \\(1 bytes\\)");
    EXPECT_EXIT(cd_write(0x18000, 0xABCD, 2), testing::ExitedWithCode(1), "CD block write 18000 = ABCD");
    EXPECT_EXIT(cmd(0x2001), testing::ExitedWithCode(1), "CD: Get Subcode R-W");
}

} // namespace
