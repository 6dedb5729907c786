// The CD block library against the board's CD block: the exchange's codes
// and flag discipline, the saved report, the status reads and the drive
// commands' records and answers.
#include "tests/recompiled/arcade/firmware/library/cd_fixture.h"

namespace firmware_test {
namespace {
using namespace p_firmware;
using namespace cd_test;

// The exchange (f_00005CF6) takes its flags, a command record and an answer buffer in r4 to r6.
// Its record writer, wait and answer reader are replaced, so a row alone decides how the exchange
// goes: which flags stand in HIRQ or the pending word, what the wait returns and which status byte
// comes back.
TEST_F(CdLibrary, the_exchange_sends_only_with_its_flags_pending_and_codes_the_status) {
    struct Case {
        const char* what;
        // These three go in. status is the first byte of the scripted answer and wait the value
        // that the replaced wait returns; code and pending_after are what the exchange must give
        // for them.
        u32 hirq, pending, flags;
        u32 status, wait;
        u32 code, pending_after;
        bool sent;
    };
    // HIRQ is merged into the pending word first. A success then takes out command ready (bit 0)
    // and the named flags: 0x03D5 with flags 0x0040 leaves 0x0394. A failure after sending takes
    // out ready alone and leaves 0x03D4, so the flag is still there for another try. A failure
    // before sending takes out nothing.
    const Case cases[] = {
        {"no flags", 0x03D5, 0, 0, 0x01, 0, 0, 0x03D4, true},
        {"a flag from HIRQ", 0x03D5, 0, 0x0040, 0x01, 0, 0, 0x0394, true},
        {"a flag pending only", 0x0001, 0x0800, 0x0800, 0x20, 0, 0, 0x0000, true},
        {"a flag missing", 0x03D5, 0, 0x0002, 0x01, 0, u32(-1), 0x03D5, false},
        {"a flag above bit 15", 0x03D5, 0, 0x10040, 0x01, 0, u32(-1), 0x03D5, false},
        {"no command ready", 0x0040, 0, 0x0040, 0x01, 0, u32(-2), 0x0040, false},
        {"ready named as a flag", 0x0040, 0, 0x0041, 0x01, 0, u32(-1), 0x0040, false},
        {"rejected", 0x03D5, 0, 0x0040, 0xFF, 0, u32(-5), 0x03D4, true},
        {"refused 0x80", 0x03D5, 0, 0x0040, 0x80, 0, u32(-6), 0x03D4, true},
        {"refused 0xFE", 0x03D5, 0, 0x0040, 0xFE, 0, u32(-6), 0x03D4, true},
        {"status 0x7F", 0x03D5, 0, 0, 0x7F, 0, 0, 0x03D4, true},
        {"no answer", 0x03D5, 0, 0x0040, 0x01, u32(-3), u32(-3), 0x03D4, true},
    };
    // Flags are tested before command ready: with 0x0041 named and ready absent the code is -1,
    // not -2. Of the statuses, 0xFF gives -5, 0x80 and 0xFE give -6, and 0x7F still passes.
    for (const Case& c : cases) {
        cd_init();
        hirq_to(c.hirq);
        put16(kPending, c.pending);
        g_sent.clear();
        std::memset(g_answer, 0x11, 8);
        g_answer[0] = u8(c.status);
        g_answers[0x5DDC] = {c.wait};
        stand_in(0x5E0E, record_writer);
        stand_in(0x5E3C, answer_reader);
        stand_in(0x5DDC, recorded<0x5DDC>);
        put_bytes(0x06030000, {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07});
        // The 0xAA bytes mark the caller's answer buffer, so a row in which no answer is copied
        // can be told from one in which it is.
        std::memset(g_wram_h + 0x30100, 0xAA, 8);
        // An interrupt level of 3 and a set T bit must both come back unchanged, although the
        // record is written at level 15, as the check on g_sent shows.
        ctx.i = 3;
        ctx.t = 1;
        EXPECT_EQ(run_with(f_00005CF6, c.flags, 0x06030000, 0x06030100), c.code) << c.what;
        EXPECT_EQ(get16(kPending), c.pending_after) << c.what;
        EXPECT_EQ(ctx.i, 3u) << c.what;
        EXPECT_EQ(ctx.t, 1u) << c.what;
        ASSERT_EQ(g_sent.size(), c.sent ? 1u : 0u) << c.what;
        if (!c.sent) {
            EXPECT_EQ(ld16(kHirq), c.hirq) << c.what << ": HIRQ untouched";
            continue;
        }
        EXPECT_EQ(g_sent[0].cr[0], 0x0001u);
        EXPECT_EQ(g_sent[0].level, 15u) << c.what;
        EXPECT_EQ(ld16(kHirq) & (c.flags | 1), 0u) << c.what << ": ready and the flags dropped";
        // A rejected or refused command still hands its answer to the caller. The buffer keeps its
        // 0xAA when the wait itself failed.
        EXPECT_EQ(get8(0x06030100), c.wait == 0 ? c.status : 0xAA) << c.what;
    }
}

// With bit 15 never raised, the wait must run out of reads and return -3 instead of hanging, and
// the word at the caller's address stays as it was.
TEST_F(CdLibrary, the_wait_gives_up_after_its_reads) {
    hirq_to(0x0001);
    put16(0x06030000, 0x1234);
    EXPECT_EQ(run_with(f_00005DDC, 0x8000, 0x06030000), u32(-3));
    EXPECT_EQ(get16(0x06030000), 0x1234u) << "nothing stored";
    // Bit 16 of 0x10001 can never stand in the 16-bit HIRQ, yet bit 0 is enough here for success.
    // The exchange is stricter and answers -1 when it is given 0x10040.
    EXPECT_EQ(run_with(f_00005DDC, 0x10001, 0x06030000), 0u);
    EXPECT_EQ(get16(0x06030000) & 0x0001, 0x0001u) << "the HIRQ word seen";
}

// Two senders share one saved report: f_000064FE stores the whole answer, f_000064FA the status
// byte alone. The position fields therefore outlive later commands whose answers hold something
// else in those bytes.
TEST_F(CdLibrary, the_saved_report_keeps_its_whole_part_through_status_only_commands) {
    stand_in(0x5E3C, answer_reader);
    const u8 whole[8] = {0x21, 0x05, 0x41, 0x02, 0x12, 0x34, 0x56, 0x78};
    std::memcpy(g_answer, whole, 8);
    // The saved report is filled with 0x99 beforehand, so the bytes that no store touches can be
    // recognised.
    std::memset(g_wram_h + 0x2FCC, 0x99, 12);
    put_bytes(0x06030000, {0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(run_with(f_000064FE, 0, 0x06030000), 0u);
    // Eight answer bytes spread over twelve. The status goes to byte 0 and bytes 1 to 3 are a gap
    // left alone. Answer bytes 1 to 4 go to 4 to 7, and the last three become a 32-bit number
    // whose top byte is cleared: 0x34, 0x56, 0x78 reads as 0x00345678.
    const u32 want[12] = {0x21, 0x99, 0x99, 0x99, 0x05, 0x41, 0x02, 0x12, 0x00, 0x34, 0x56, 0x78};
    for (u32 k = 0; k < 12; k++)
        EXPECT_EQ(get8(kReport + k), want[k]) << k;

    // Status and last byte both change, but of the two only the status may reach the saved report.
    // The changed last byte shows up in the caller's own answer.
    g_answer[0] = 0x22;
    g_answer[7] = 0x00;
    EXPECT_EQ(run_with(f_000064FA, 0, 0x06030000, 0x06030100), 0u);
    EXPECT_EQ(get8(kReport), 0x22u);
    for (u32 k = 1; k < 12; k++)
        EXPECT_EQ(get8(kReport + k), want[k]) << k;
    EXPECT_EQ(get8(0x06030107), 0x00u) << "the caller's answer";

    g_answer[0] = 0xFF; // a rejection saves nothing
    EXPECT_EQ(run_with(f_000064FA, 0, 0x06030000, 0x06030100), u32(-5));
    EXPECT_EQ(get8(kReport), 0x22u);

    put32(0x06030200, 0);
    // f_000056B0 sends nothing to get its result here: it copies the saved report, gap bytes
    // included, so the 0x99 values travel too.
    EXPECT_EQ(run_with(f_000056B0, 0x06030200), 0u);
    for (u32 k = 0; k < 12; k++)
        EXPECT_EQ(get8(0x06030200 + k), get8(kReport + k)) << "all twelve bytes: " << k;
}

// These small routines work on HIRQ and the pending word directly. f_00005C2C merges the first
// into the second, 0x0100 with 0x0041 giving 0x0141, and then clears in HIRQ what it has taken
// over, except command ready.
TEST_F(CdLibrary, the_register_routines) {
    put16(kPending, 0x0100);
    hirq_to(0x0041);
    run_with(f_00005C2C, 0);
    EXPECT_EQ(get16(kPending), 0x0141u);
    EXPECT_EQ(ld16(kHirq), 0x0001u) << "all but command ready cleared";
    // The pending word is 16 bits wide, so 0x12345 is stored as 0x2345.
    run_with(f_00005C66, 0x12345);
    EXPECT_EQ(get16(kPending), 0x2345u);
    run_with(f_00005C54, 0);
    EXPECT_EQ(get16(kPending), 0u);
    EXPECT_EQ(run_with(f_00005C26, 0), 0x0001u);
    EXPECT_EQ(run_with(f_00005C20, 0), 0x25818000u);
}

// f_000056BE returns 0 for a status with bit 5 (0x20) set and -8 otherwise. 0xFF also has that bit
// but is a rejection, so it must be ruled out separately. The record is filled in either case, and
// a caller has to look at the code before using it.
TEST_F(CdLibrary, the_periodic_report_read) {
    struct Case {
        u32 status;
        u32 code;
    };
    const Case cases[] = {{0x01, u32(-8)}, {0xFF, u32(-8)}, {0x20, 0}, {0x22, 0}, {0xA2, 0}};
    stand_in(0x5E3C, answer_reader);
    for (const Case& c : cases) {
        const u8 regs[8] = {u8(c.status), 0x01, 0x41, 0x01, 0x01, 0x00, 0x00, 0x96};
        std::memcpy(g_answer, regs, 8);
        std::memset(g_wram_h + 0x30000, 0x77, 12);
        EXPECT_EQ(run_with(f_000056BE, 0x06030000), c.code) << c.status;
        EXPECT_EQ(get8(0x06030000), c.status);
        // Byte 1 belongs to the gap of the twelve-byte record and keeps its fill, while bytes 8 to
        // 11 hold the position with a cleared top byte.
        EXPECT_EQ(get8(0x06030001), 0x77u);
        EXPECT_EQ(get32(0x06030008), 0x96u);
    }
}

// The answer registers can change while they are being read, so f_000056BE reads them in pairs and
// accepts a pair that agrees. It gives up after 100 pairs.
TEST_F(CdLibrary, the_stable_read_retries_until_two_reads_agree) {
    // The counters are static because the replacement reader is a lambda without captures, which
    // cannot reach ordinary locals.
    static u32 reads, settled;
    stand_in(0x5E3C, [](SH2Context& c) {
        reads++;
        for (u32 k = 0; k < 8; k++)
            st8(c.r[4] + k, 0x20);
        // The last byte carries the read's number until the pair that should settle. For 37
        // attempts, reads 1 to 72 all differ while 73 and 74 agree, so success comes after 74
        // reads.
        if (reads < 2 * settled - 1) st8(c.r[4] + 7, reads); // differs between the two reads
        rts(c);
    });
    for (u32 attempts : {37u, 1000u}) {
        reads = 0;
        settled = attempts;
        std::memset(g_wram_h + 0x30000, 0x55, 12);
        const u32 code = run_with(f_000056BE, 0x06030000);
        // 1000 attempts lie beyond the limit, so the routine stops at 200 reads with -3 and leaves
        // the caller's record at 0x55.
        EXPECT_EQ(code, attempts <= 100 ? 0 : u32(-3)) << attempts;
        EXPECT_EQ(reads, attempts <= 100 ? 2 * attempts : 200u) << attempts;
        EXPECT_EQ(get8(0x06030000), attempts <= 100 ? 0x20u : 0x55u) << "untouched after -3";
    }
}

// Nothing is replaced in this test: the routines talk to the emulated CD block, and the expected
// values are its answers.
TEST_F(CdLibrary, the_drive_commands_against_the_cd_block) {
    // Hardware information: bytes 2, 3, 5, 6, 7 of the answer.
    std::memset(g_wram_h + 0x2FCC, 0x99, 12);
    EXPECT_EQ(run_with(f_000057A4, 0x06030000), 0u);
    const u32 info[5] = {0x02, 0x01, 0x00, 0x04, 0x00};
    for (u32 k = 0; k < 5; k++)
        EXPECT_EQ(get8(0x06030000 + k), info[k]) << k;
    EXPECT_EQ(get8(kReport + 4), 0x99u) << "the status byte alone saved";

    // Status: the whole report, in the caller's record and the saved one.
    EXPECT_EQ(run_with(f_00005674, 0x06030100), 0u);
    EXPECT_EQ(get8(0x06030100) & 0x0F, 1u) << "paused";
    // Bytes 1 to 3 are left out because the record's gap is not written, and the two copies may
    // hold different bytes there.
    for (u32 k : {0u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u})
        EXPECT_EQ(get8(0x06030100 + k), get8(kReport + k)) << k;
    // The position is 150 frames, two seconds at the CD's 75 frames a second.
    EXPECT_EQ(get32(kReport + 8), 150u);

    // Session 1 (r4 cut to its low byte): the answer's bytes 4-7 unmasked.
    EXPECT_EQ(run_with(f_0000584C, 0x101, 0x06030200), 0u);
    EXPECT_EQ(get32(0x06030200), 0x01000000u);

    // End of a transfer that was never prepared: the count as 24 bits, data
    // ready cleared.
    st16(kHirq, 0xFFFF);
    EXPECT_EQ(run_with(f_000059CC, 0x06030300), 0u);
    EXPECT_EQ(get32(0x06030300), 0x00FFFFFFu);
    EXPECT_EQ(ld16(kHirq) & 0x0002, 0u);
}

// Preparing a transfer obliges the reader to end it, even when it wants no words. Otherwise data
// ready would stay set and the transfer would remain open.
TEST_F(CdLibrary, a_data_port_read_of_no_words_still_ends_the_transfer) {
    // The table of contents prepared on the data port, then nothing read.
    put_bytes(0x06030000, {0x02, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(run_with(f_000064FA, 0, 0x06030000, 0x06030100), 0u);
    EXPECT_NE(ld16(kHirq) & 0x0002, 0u) << "data ready";
    EXPECT_EQ(run_with(f_00005C90, 0, 0x06030200), 0u) << "the CD block counts no word read";
    EXPECT_EQ(ld16(kHirq) & 0x0002, 0u);
    // Ending the transfer a second time gives the count for a transfer that is not open, 0xFFFFFF,
    // which shows that the read has already ended it.
    EXPECT_EQ(run_with(f_000059CC, 0x06030300), 0u);
    EXPECT_EQ(get32(0x06030300), 0x00FFFFFFu) << "the transfer was ended";
}

// In these rows bit 0 asks for a reset and bit 7 overrides it: 0x01 resets, while 0x81 and 0xFF do
// not. The long delay belongs to the reset case; the other rows must finish in under 100 ticks.
TEST_F(CdLibrary, initialise_waits_out_its_delay_before_a_reset_only) {
    struct Case {
        u32 flags;
        bool reset;
    };
    for (const Case c : {Case{0x01, true}, Case{0x81, false}, Case{0xFF, false}, Case{0x00, false}}) {
        cd_init();
        g_sent.clear();
        stand_in(0x5E0E, record_writer);
        stand_in(0x5E3C, answer_reader);
        stand_in(0x5DDC, recorded<0x5DDC>);
        std::memset(g_answer, 0, 8);
        hirq_to(0x0001);
        put16(kPending, 0);
        ctx.poll_budget = kBudget;
        EXPECT_EQ(run_with(f_000058A0, c.flags, 0x12345, 0x105, 0x10F), 0u) << c.flags;
        ASSERT_EQ(g_sent.size(), 1u);
        EXPECT_EQ(g_sent[0].cr[0], 0x0400u | c.flags);
        // The second argument is cut to 16 bits, 0x12345 becoming 0x2345. The last two are cut to
        // bytes and share one word: 0x105 and 0x10F give 0x050F.
        EXPECT_EQ(g_sent[0].cr[1], 0x2345u);
        EXPECT_EQ(g_sent[0].cr[2], 0xE4E5u) << "the template's";
        EXPECT_EQ(g_sent[0].cr[3], 0x050Fu);
        EXPECT_GE(ticks(), c.reset ? 10500 : 0);
        EXPECT_LT(ticks(), c.reset ? 10600 : 100);
        EXPECT_EQ(get16(kPending), 0u) << c.flags << (c.reset ? ": reset by the routine" : ": ready consumed");
    }
}

// HIRQ holds command ready but not data ready, so the wait inside f_00005C90 runs out. The routine
// must then end the transfer, return -3 and store nothing.
TEST_F(CdLibrary, the_data_port_read_ends_the_transfer_when_data_never_comes) {
    hirq_to(0x0001);
    std::vector<u32> hirq_writes;
    // The watch callback is a plain function pointer and cannot capture, so it reaches the local
    // vector through this static pointer.
    static std::vector<u32>* log;
    log = &hirq_writes;
    sh2_set_watch(kHirq, 2);
    g_sh2_watch_report = [](u32, u32 value, int, const void*) { log->push_back(value & 0xFFFF); };
    put32(0x06030000, 0x5A5A5A5A);
    EXPECT_EQ(run_with(f_00005C90, 4, 0x06030000), u32(-3));
    // The watch is taken off before the vector goes out of scope, since a later write to HIRQ
    // would otherwise be logged through a dangling pointer.
    sh2_set_watch(0, 0);
    g_sh2_watch_report = nullptr;
    EXPECT_EQ(get32(0x06030000), 0x5A5A5A5Au);
    // Writing 0 to a HIRQ bit clears it and writing 1 leaves it alone, so 0xFFFD is the write that
    // clears data ready and nothing else.
    const size_t cleared = std::count(hirq_writes.begin(), hirq_writes.end(), 0xFFFDu);
    EXPECT_EQ(cleared, 2u) << "by the end of the transfer, then by the wait";
}

// A row names a routine, its four arguments and the four command words expected. The template's
// bytes count up to 0xE7 by position, so an expected byte such as 0xE5 shows that the routine left
// that place alone. Wide arguments show the cuts: a filter range of 0x12345678 is sent as the 24
// bits 0x345678.
TEST_F(CdCommands, records_carry_their_parameters_over_the_template) {
    put_bytes(0x06030000, {1, 2, 3, 4, 5, 6}); // a subheader condition
    // A frame position is sent as 24 bits with the top bit set: 0x96 becomes 0x800096, split over
    // the words 0x1080 and 0x0096. The end, 0x800010, follows the mode byte in the same way.
    put32(0x06030100, 1);                      // play: start frame 0x96, end 0x10, mode 0
    put32(0x06030104, 0x96);
    put32(0x06030108, 1);
    put32(0x0603010C, 0x10);
    put8(0x06030110, 0);
    // A track position has no top bit: track 2, index 1 is sent as 00 02 01. The 0x77 bytes after
    // it must not appear in the record.
    put32(0x06030200, 2); // seek: track 2, index 1
    put_bytes(0x06030204, {2, 1, 0x77, 0x77});
    expect_records({
        {"session", f_0000584C, 0x101, 0x06030300, 0, 0, {0x0301, 0xE2E3, 0xE4E5, 0xE6E7}},
        {"play", f_00005AEC, 0x06030100, 0, 0, 0, {0x1080, 0x0096, 0x0080, 0x0010}},
        {"seek", f_00005BAA, 0x06030200, 0, 0, 0, {0x1100, 0x0201, 0xE4E5, 0xE6E7}},
        {"scan", f_00005BE4, 0x101, 0, 0, 0, {0x1201, 0xE2E3, 0xE4E5, 0xE6E7}},
        {"device connection", f_00005A2C, 0x1FF, 0, 0, 0, {0x30E1, 0xE2E3, 0xFFE5, 0xE6E7}},
        {"filter range", f_00005E60, 3, 0x12345678, 0x12345678, 0, {0x4034, 0x5678, 0x0334, 0x5678}},
        {"filter conditions", f_00005F20, 7, 0x06030000, 0, 0, {0x4202, 0x0305, 0x0701, 0x0406}},
        {"filter mode", f_00006002, 4, 0x1C0, 0, 0, {0x44C0, 0xE2E3, 0x04E5, 0xE6E7}},
        {"filter connection", f_000060A0, 2, 1, 5, 0xFF, {0x4601, 0x05FF, 0x02E5, 0xE6E7}},
        {"filter connection reading", f_00006100, 9, 0x06030300, 0x06030304, 0, {0x47E1, 0xE2E3, 0x09E5, 0xE6E7}},
        {"selector reset", f_00006158, 0xFC, 0, 0, 0, {0x48FC, 0xE2E3, 0x00E5, 0xE6E7}},
        {"change directory to the root", f_00005490, 0, 0xFFFFFF, 0, 0, {0x70E1, 0xE2E3, 0x00FF, 0xFFFF}},
        {"read directory", f_000054CC, 0x103, 0x12345678, 0, 0, {0x71E1, 0xE2E3, 0x0334, 0x5678}},
        {"read file 2", f_000055E4, 0, 2, 0, 0, {0x7400, 0x0000, 0x0000, 0x0002}},
        {"read file, wide values", f_000055E4, 3, 0x12345678, 0x01000010, 0, {0x7400, 0x0010, 0x0334, 0x5678}},
        {"abort file", f_0000563C, 0, 0, 0, 0, {0x75E1, 0xE2E3, 0xE4E5, 0xE6E7}},
        {"MPEG 0x92", f_00006242, 0x12345678, 0, 0, 0, {0x9234, 0x5678, 0xE4E5, 0xE6E7}},
        {"MPEG initialise", f_00006288, 0x105, 0, 0, 0, {0x93E1, 0xE205, 0xE4E5, 0xE6E7}},
        {"MPEG 0x94", f_000062BA, 1, 2, 3, 0x104, {0x9401, 0x0203, 0x04E5, 0xE6E7}},
        {"MPEG 0x95", f_00006324, 1, 2, 3, 0x104, {0x9501, 0x0203, 0xE4E5, 0xE604}},
        {"MPEG 0x96", f_00006388, 0x1FF, 0x12345, 0xFFFF0001, 0, {0x96FF, 0x2345, 0xE4E5, 0x0001}},
        {"MPEG 0x97", f_000063D4, 0x107, 0, 0, 0, {0x97E1, 0xE207, 0xE4E5, 0xE6E7}},
    });
}

// A setting names a flag that must already be raised, so with command ready alone it returns -1
// and sends nothing. A reading names none and goes out in the same state.
TEST_F(CdCommands, settings_wait_for_their_flag_and_readings_do_not) {
    hirq_to(0x0001);
    g_sent.clear();
    put16(kPending, 0);
    EXPECT_EQ(run_with(f_00006002, 1, 0x40), u32(-1));
    EXPECT_EQ(run_with(f_00005490, 0, 0xFFFFFF), u32(-1));
    EXPECT_TRUE(g_sent.empty());
    answer_words(0x0140, 0, 0x0100, 0);
    EXPECT_EQ(run_with(f_00006050, 1, 0x06030000), 0u);
    EXPECT_EQ(get32(0x06030000), 0x40u) << "the mode, not the status";
    // The reading before has used up command ready, so it is put back for the abort.
    put16(kPending, 0x0001);
    EXPECT_EQ(run_with(f_0000563C, 0), 0u) << "the abort marks its own flag";
    EXPECT_EQ(g_sent.size(), 2u);
    // The MPEG unit's gate: nothing sent without it, but the initialise.
    g_unit = 0;
    g_sent.clear();
    // Flag and command ready are both pending, so the -20 can come from nothing but the missing
    // unit.
    put16(kPending, 0x0801);
    EXPECT_EQ(run_with(f_000062BA, 1, 2, 3, 4), u32(-20));
    EXPECT_TRUE(g_sent.empty());
    EXPECT_EQ(run_with(f_00006288, 0), 0u);
    EXPECT_EQ(g_sent.size(), 1u);
}

// Each answer is built so that its fields have distinct values, which shows the word and byte that
// every result is taken from.
TEST_F(CdCommands, readings_take_their_fields_from_the_answer) {
    // The first result joins the low byte of word 1 with word 2, 0x01 and 0x2345 giving 0x012345.
    // In word 3 the high byte 0x03 is not part of the second result, which is 0x000096.
    answer_words(0x0101, 0x2345, 0x0300, 0x0096);
    EXPECT_EQ(send(f_00005EB0, 3, 0x06030000, 0x06030004), 0u);
    EXPECT_EQ(get32(0x06030000), 0x00012345u);
    EXPECT_EQ(get32(0x06030004), 0x00000096u);

    // The six condition bytes come back out of their scattered places: 1 from word 3, 2 from word
    // 1, 3 and 5 from word 2, 4 and 6 from word 4. This is the record order of f_00005F20
    // reversed.
    answer_words(0x0102, 0x0305, 0x0701, 0x0406);
    std::memset(g_wram_h + 0x30100, 0, 8);
    EXPECT_EQ(send(f_00005F90, 7, 0x06030100), 0u);
    for (u32 k = 0; k < 6; k++)
        EXPECT_EQ(get8(0x06030100 + k), k + 1) << k;

    answer_words(0x0100, 0x05FF, 0xFF00, 0);
    EXPECT_EQ(send(f_00005A5E, 0x06030200), 0u);
    EXPECT_EQ(get32(0x06030200), 0xFFu);
    EXPECT_EQ(send(f_00006100, 1, 0x06030204, 0x06030208), 0u);
    EXPECT_EQ(get32(0x06030204), 0x05u);
    EXPECT_EQ(get32(0x06030208), 0xFFu);

    // The results leave in a different order from the answer: word 4 first, then word 2, then the
    // high byte of word 3.
    answer_words(0x0100, 5, 0x0100, 0x0002);
    EXPECT_EQ(send(f_00005514, 0x06030300, 0x06030304, 0x06030308), 0u);
    EXPECT_EQ(get32(0x06030300), 2u);
    EXPECT_EQ(get32(0x06030304), 5u);
    EXPECT_EQ(get32(0x06030308), 1u);

    // MPEG: 0x91 keeps the status byte alone, 0x90 the whole answer.
    std::memset(g_wram_h + 0x2FD8, 0x99, 10);
    answer_words(0x2A05, 0x1234, 0x5678, 0x9ABC);
    EXPECT_EQ(send(f_00006200, 0x06030400), 0u);
    EXPECT_EQ(get32(0x06030400), 0x00051234u);
    EXPECT_EQ(get8(0x06002FD8), 0x2Au);
    EXPECT_EQ(get8(0x06002FDA), 0x99u);
    std::memset(g_wram_h + 0x30500, 0x77, 10);
    EXPECT_EQ(send(f_000061A4, 0x06030500), 0u);
    // The ten-byte report keeps gaps at bytes 1 and 5 and reorders the words: status, low byte of
    // word 1, word 3, word 4 and last word 2.
    const u32 report[10] = {0x2A, 0x77, 0x05, 0x56, 0x78, 0x77, 0x9A, 0xBC, 0x12, 0x34};
    for (u32 k = 0; k < 10; k++) {
        EXPECT_EQ(get8(0x06030500 + k), report[k]) << k;
        // The gaps are skipped for the saved copy because it was filled with 0x99 and the caller's
        // with 0x77.
        if (k != 1 && k != 5) { EXPECT_EQ(get8(0x06002FD8 + k), report[k]) << k; }
    }
    EXPECT_EQ(run_with(f_000061E0, 0x06030600), 0u);
    for (u32 k = 0; k < 10; k++)
        EXPECT_EQ(get8(0x06030600 + k), get8(0x06002FD8 + k)) << "all ten: " << k;

    // High values check that bytes are widened without sign: 0xFF must give 255 and 0x80 must give
    // 128.
    answer_words(0x01FF, 0x8001, 0x1234, 0x5678);
    EXPECT_EQ(send(f_00006414, 0x06030700, 0x06030704, 0x06030708, 0x0603070C), 0u);
    EXPECT_EQ(get32(0x06030700), 255u);
    EXPECT_EQ(get32(0x06030704), 128u);
    EXPECT_EQ(get32(0x06030708), 1u);
    EXPECT_EQ(get32(0x0603070C), 0x12345678u);
    EXPECT_EQ(send(f_000064A4, 0x06030710), 0u);
    EXPECT_EQ(get32(0x06030710), 0x12345678u);
}

// The data port read is replaced by a recorder, so the test sees the word count and the
// destination that a list command passes on. The count has 24 bits, the low byte of word 1 above
// word 2: 0x4001 and 0x0002 give 0x10002, which a cut to 16 bits would turn into 2.
TEST_F(CdCommands, word_lists_are_read_by_the_count_that_the_answer_gives) {
    stand_in(0x5C90, recorded<0x5C90>);
    struct Case {
        const char* what;
        SH2Fn fn;
        u32 r4, r5;
        u16 cr1, cr2;
        u32 status, count;
    };
    const Case cases[] = {
        {"table of contents", f_000057F4, 0x06031000, 0, 0x0A00, 0x00CC, 0x0A, 204},
        {"one file's information", f_00005576, 2, 0x06031000, 0x4000, 0x0006, 0x40, 6},
        {"every file's information", f_00005576, 0xFFFFFF, 0x06031000, 0x4001, 0x0002, 0x40, 0x10002},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        answer_words(c.cr1, c.cr2, 0, 0);
        g_answer[0] = u8(c.status);
        EXPECT_EQ(send(c.fn, c.r4, c.r5), 0u) << c.what;
        ASSERT_EQ(calls_to(0x5C90).size(), 1u) << c.what;
        EXPECT_EQ(calls_to(0x5C90)[0].r4, c.count) << c.what;
        EXPECT_EQ(calls_to(0x5C90)[0].r5, 0x06031000u) << c.what;
    }
    // A failed exchange reads nothing.
    g_calls.clear();
    // With command ready absent the exchange fails, and no count from its answer may be used.
    put16(kPending, 0);
    hirq_to(0);
    EXPECT_EQ(run_with(f_000057F4, 0x06031000), u32(-2));
    EXPECT_EQ(run_with(f_00005576, 2, 0x06031000), u32(-2));
    EXPECT_TRUE(calls_to(0x5C90).empty());
}

// f_00005B2A turns a type and a value into three code bytes. Type 1 keeps 24 bits and sets the top
// one, so 0x12345678 gives B4 56 78. Type 2 takes the value's two upper bytes after a zero. Type 3
// copies the second triple of a firmware table, and the other types tested copy the first.
TEST_F(CdCommands, the_position_encoder) {
    // Distinct bytes in the table show which triple was copied.
    for (u32 k = 0; k < 6; k++)
        g_board.firmware[0x6804 + k] = u8(0xA0 + k);
    struct Case {
        u32 type, value;
        u8 code[3];
    };
    const Case cases[] = {
        {1, 0x00000096, {0x80, 0x00, 0x96}}, {1, 0x12345678, {0xB4, 0x56, 0x78}},
        {2, 0x01010000, {0x00, 0x01, 0x01}}, {3, 0, {0xA3, 0xA4, 0xA5}},
        {0, 0, {0xA0, 0xA1, 0xA2}},          {4, 0, {0xA0, 0xA1, 0xA2}},
        {0xFFFFFFFF, 0, {0xA0, 0xA1, 0xA2}},
    };
    for (const Case& c : cases) {
        put32(0x06030000, c.type);
        put32(0x06030004, c.value);
        put32(0x06030100, 0x55555555);
        run_with(f_00005B2A, 0x06030000, 0x06030100);
        for (u32 k = 0; k < 3; k++)
            EXPECT_EQ(get8(0x06030100 + k), c.code[k]) << c.type << " byte " << k;
        EXPECT_EQ(get8(0x06030103), 0x55u);
        // r0 is left holding the last byte sign-extended, so 0x96 comes back as 0xFFFFFF96.
        EXPECT_EQ(ctx.r[0], u32(i32(i8(c.code[2])))) << "the last code byte";
    }
}

} // namespace
} // namespace firmware_test
