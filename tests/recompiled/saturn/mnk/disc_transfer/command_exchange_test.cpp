/*
 * Calls CD layer routines by address and compares what they return and leave in memory with the
 * answers scripted in cdb(). The tests on ExchangeTest share a fixed command and a patterned
 * 12-byte report, so they can tell which report bytes an exchange wrote, which it skipped, and
 * whether the caller's interrupt level came back. The tests on the plain fixture cover the
 * neighbouring routines: flag tests, the report wait, the reset, and the two 24-byte tables from
 * which numbers are taken and released. Script fields such as answer, results and hirq have to be
 * set before run, because the routine reads them while it executes.
 */
#include "tests/recompiled/saturn/mnk/disc_transfer/cd_layer_fixture.h"

namespace cd_layer_test {
namespace {

constexpr u32 kCommand = kScratch, kAnswer = kScratch + 0x10, kRecord = kScratch + 0x20;

class ExchangeTest : public CdLayerTest {
  protected:
    void SetUp() override {
        CdLayerTest::SetUp();
        put_bytes(kCommand, {0x51, 0, 0, 0, 0x05, 0, 0, 0});
        // Each report byte starts as 0xC0 plus its index, so a byte the exchange did not write
        // still shows its own position.
        for (u32 i = 0; i < 12; i++)
            put_bytes(kCdStatusReport + i, {u8(0xC0 + i)});
    }
    std::vector<u8> report() const { return bytes_at(kCdStatusReport, 12); }
};

TEST_F(ExchangeTest, an_accepted_command_keeps_the_status_byte_or_the_whole_report) {
    cdb().answer = {0x22, 0x41, 0x01, 0x02, 0x03, 0x0A, 0x0B, 0x0C};
    // The interrupt level sits in bits 4-7 of SR, so 0x30 is level 3. The exchange has to give
    // that level back, which the checks on ctx.i confirm.
    sh2_set_sr(ctx, 0x30);
    mark_saved();
    // The last argument selects what is kept: 0, as here, stores the status byte alone, while the
    // 7 further down stores the whole report.
    EXPECT_EQ(run(0x060683C2, 0x40, kCommand, kAnswer, 0), 0u);
    expect_saved();
    EXPECT_EQ(cdb().end_flags, std::vector<u32>{0x40});
    EXPECT_EQ(cdb().commands[0][0], 0x51);
    std::vector<u8> want = {0x22, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xCB};
    EXPECT_EQ(report(), want);
    EXPECT_EQ(ctx.i, 3u);

    // With the whole report kept, 0x21 goes to byte 0, the next four answer bytes 41 01 02 FF go
    // to bytes 4-7, and the last three go to bytes 9-11. Byte 8 becomes 0 and bytes 1-3 keep their
    // seeded values.
    cdb().answer = {0x21, 0x41, 0x01, 0x02, 0xFF, 0x0A, 0x0B, 0x0C};
    EXPECT_EQ(run(0x060683C2, 0, kCommand, kAnswer, 7), 0u);
    // The frame address drops the index byte that shares its long.
    want = {0x21, 0xC1, 0xC2, 0xC3, 0x41, 0x01, 0x02, 0xFF, 0x00, 0x0A, 0x0B, 0x0C};
    EXPECT_EQ(report(), want);
    EXPECT_EQ(ctx.i, 3u);

    // The status byte alone: the rest is the last full report.
    cdb().answer = {0x02, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(run(0x060683C2, 0, kCommand, kAnswer, 0), 0u);
    want[0] = 0x02;
    EXPECT_EQ(report(), want);
}

TEST_F(ExchangeTest, a_failed_exchange_leaves_the_report_and_the_level) {
    for (u32 code : {u32(-1), u32(-2), u32(-3), u32(-5), u32(-6)}) {
        cdb().results = {code};
        // The mask works out to 0x50, which is level 5.
        sh2_set_sr(ctx, 0xF0 & 0x50);
        const std::vector<u8> before = report();
        // The 1 asks for the whole report, the widest write an exchange can make, yet a failure
        // code must come back with all twelve bytes unchanged.
        EXPECT_EQ(run(0x060683C2, 0x80, kCommand, kAnswer, 1), code);
        EXPECT_EQ(report(), before) << i32(code);
        EXPECT_EQ(ctx.i, 5u);
    }
}

TEST_F(ExchangeTest, the_entries_choose_what_is_kept_and_where_the_answer_goes) {
    const std::vector<u8> untouched(8, 0xEE);
    for (u32 i = 0; i < 8; i++)
        put_bytes(kAnswer + i, {0xEE});
    // The answer entry ignores the caller's r7: the status byte alone is kept.
    cdb().answer = {0x22, 0x41, 0x01, 0x02, 0x03, 0x0A, 0x0B, 0x0C};
    mark_saved();
    EXPECT_EQ(run(0x060683AC, 0x40, kCommand, kAnswer, 7), 0u);
    expect_saved();
    EXPECT_EQ(bytes_at(kAnswer, 8), (std::vector<u8>{0x22, 0x41, 0x01, 0x02, 0x03, 0x0A, 0x0B, 0x0C}));
    std::vector<u8> want = {0x22, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xCB};
    EXPECT_EQ(report(), want);

    // The report entry answers into its own frame and keeps the whole report.
    for (u32 i = 0; i < 8; i++)
        put_bytes(kAnswer + i, {0xEE});
    cdb().answer = {0x21, 0x41, 0x01, 0x02, 0xFF, 0x0A, 0x0B, 0x0C};
    mark_saved();
    EXPECT_EQ(run(0x060683B0, 0x80, kCommand, kAnswer, 0), 0u);
    expect_saved();
    EXPECT_EQ(bytes_at(kAnswer, 8), untouched);
    want = {0x21, 0xC1, 0xC2, 0xC3, 0x41, 0x01, 0x02, 0xFF, 0x00, 0x0A, 0x0B, 0x0C};
    EXPECT_EQ(report(), want);
    // The script's records run on across both calls: index 0 belongs to the answer entry with
    // 0x40, index 1 to the report entry with 0x80.
    EXPECT_EQ(cdb().end_flags, (std::vector<u32>{0x40, 0x80}));
    EXPECT_EQ(cdb().commands[1][0], 0x51);
}

TEST_F(ExchangeTest, the_entries_hand_back_a_failure_and_leave_the_report) {
    // None of these bytes match the seeded report, so a copy made in spite of the failure would
    // show up in the comparison.
    cdb().answer = {0x82, 1, 2, 3, 4, 5, 6, 7};
    for (u32 entry : {0x060683ACu, 0x060683B0u})
        for (u32 code : {u32(-1), u32(-2), u32(-3), u32(-5), u32(-6)}) {
            cdb().results = {code};
            const std::vector<u8> before = report();
            EXPECT_EQ(run(entry, 0, kCommand, kAnswer), code) << std::hex << entry << " " << i32(code);
            EXPECT_EQ(report(), before) << std::hex << entry << " " << i32(code);
        }
}

TEST_F(ExchangeTest, the_kept_report_is_copied_out_under_the_callers_level) {
    for (u32 level : {0u, 7u, 15u}) {
        // Bit 0 of SR is the T flag, set here together with the level. For level 7 the value is
        // 0x71, and the copy must return with both parts as they were.
        sh2_set_sr(ctx, level << 4 | 1);
        // The report begins with 0xC0, so clearing the first long keeps the copy of an earlier
        // pass from satisfying the check on those four bytes.
        put32(kRecord, 0);
        EXPECT_EQ(run(0x06068424, kRecord), 0u);
        EXPECT_EQ(bytes_at(kRecord, 12), report());
        EXPECT_EQ(ctx.i, level);
        EXPECT_EQ(ctx.t, 1u);
    }
}

TEST_F(ExchangeTest, the_decoder_leaves_the_bytes_after_the_status_byte) {
    // The decoder spreads 8 bytes over 12: source byte 0 goes to 0, source 1-4 to 4-7, a zero to 8
    // and source 5-7 to 9-11. Bytes 1-3 of the record are not written, which the 0xEE filler
    // shows.
    put_bytes(kAnswer, {0x81, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE});
    put_bytes(kRecord, {0, 0xEE, 0xEE, 0xEE});
    run(0x0606845C, kAnswer, kRecord);
    const std::vector<u8> want = {0x81, 0xEE, 0xEE, 0xEE, 0x12, 0x34, 0x56, 0x78, 0x00, 0x9A, 0xBC, 0xDE};
    EXPECT_EQ(bytes_at(kRecord, 12), want);
}

TEST_F(ExchangeTest, the_delay_turns_only_for_a_positive_count) {
    // The count is taken as signed. u32(-5) would be a huge unsigned number, but it must return
    // without a single tick, just as 0 does.
    struct Case {
        u32 count;
        bool turns;
    } cases[] = {{0, false}, {u32(-5), false}, {1, true}, {200, true}};
    for (const Case& c : cases) {
        ctx.poll_budget = kBudget;
        const u32 r0 = 0x5A5A;
        // The delay must hand back r0 as it found it, so r0 gets a recognisable value before the
        // call.
        ctx.r[0] = r0;
        ctx.r[4] = c.count;
        ctx.pr = kReturn;
        ostrel_call(ctx, 0x0606847A);
        EXPECT_EQ(ctx.r[0], r0);
        EXPECT_EQ(ctx.r[15], kStack);
        if (c.turns) {
            EXPECT_GE(ticks(), i32(c.count)) << c.count;
        } else {
            EXPECT_EQ(ticks(), 0) << i32(c.count);
        }
    }
}

TEST_F(CdLayerTest, flag_tests_read_hirq_itself) {
    struct Case {
        u32 hirq, mask, want;
    } cases[] = {
        {0xFFFF, 0, 0}, {0x0041, 0x40, 1}, {0x0001, 0x40, 0}, {0x0400, 0x0400, 1}, {0x0200, 0x0100, 0}};
    // If this copy were consulted, the case of 0x0001 against mask 0x40 would give 1, since 0x0FFF
    // contains 0x40. The expected 0 shows that the hardware flags decide.
    put16(0x060DA044, 0x0FFF); // the library's copy of flags seen counts for nothing here
    for (const Case& c : cases) {
        cdb().hirq = c.hirq;
        EXPECT_EQ(run(0x06068212, c.mask), c.want) << std::hex << c.hirq << " " << c.mask;
        // This entry takes no mask and looks at 0x0400 alone, so 0xFFFF gives 1 here although the
        // masked test above gives 0 for an empty mask.
        EXPECT_EQ(run(0x060682F8), (c.hirq & 0x400) ? 1u : 0u);
    }
}

TEST_F(CdLayerTest, the_report_wait_clears_the_flag_it_sees) {
    cdb().hirq = 0x0FFF;
    EXPECT_EQ(run(0x0606831C), 0u);
    EXPECT_EQ(cdb().hirq, 0x0BFFu); // 0x0400 alone cleared
    EXPECT_EQ(cdb().sent.size(), 1u);

    cdb().sent.clear();
    ctx.poll_budget = kBudget;
    // The first wait has taken 0x0400 down and nothing raises it again, so this one runs out: it
    // returns 1, sends nothing and uses up at least the ticks checked below.
    EXPECT_EQ(run(0x0606831C), 1u);
    EXPECT_TRUE(cdb().sent.empty());
    EXPECT_GE(ticks(), 24372);
}

TEST_F(CdLayerTest, the_kept_status_byte_reaches_drive_status_alone) {
    for (u32 i = 0; i < 12; i++)
        put_bytes(kWork + cd_work::kDriveStatus + i, {u8(0x70 + i)});
    put_bytes(kCdStatusReport, {0x82, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    // The status byte comes back sign-extended, so 0x82 becomes 0xFFFFFF82. Only byte 0 of the
    // 12-byte drive status may change.
    EXPECT_EQ(run(0x060682B0), 0xFFFFFF82u);
    std::vector<u8> want = bytes_at(kWork + cd_work::kDriveStatus, 12);
    EXPECT_EQ(want[0], 0x82);
    for (u32 i = 1; i < 12; i++)
        EXPECT_EQ(want[i], 0x70 + i);
}

TEST_F(CdLayerTest, the_reset_keeps_entry_23_and_the_request_blocks_fields) {
    // The whole work area is filled with a non-zero pattern first, so that a cleared field, a
    // field set to -1 and an untouched field can be told apart.
    for (u32 i = 0; i < 876; i += 4)
        put32(kWork + i, 0x11111111);
    run(0x06068238);
    // Two tables of 24 in-use bytes lie side by side, at offsets 0 and 24. The reset frees numbers
    // 0-22 in each and leaves number 23, at offsets 23 and 47, with whatever it held.
    for (u32 i = 0; i < 23; i++) {
        EXPECT_EQ(get8(kWork + i), 0u);
        EXPECT_EQ(get8(kWork + 24 + i), 0u);
    }
    EXPECT_EQ(get8(kWork + 23), 0x11u);
    EXPECT_EQ(get8(kWork + 47), 0x11u);
    EXPECT_EQ(field(cd_work::kTransferPartition), 0xFFFFFFFFu);
    EXPECT_EQ(field(cd_work::kLockSerial), 0xFFFFFFFFu);
    for (u32 off : {48u, 60u, 76u, 80u, 84u, 88u, 476u, 480u, 772u, 780u, 808u, 824u, 840u, 864u})
        EXPECT_EQ(field(off), 0u) << off;
    // These words lie between the cleared ones and keep the fill: 60 is cleared, for instance,
    // while 64, 68 and 72 stay.
    for (u32 off : {64u, 68u, 72u, 92u, 484u, 776u, 784u, 812u, 828u, 844u, 868u, 872u})
        EXPECT_EQ(field(off), 0x11111111u) << off;
}

TEST_F(CdLayerTest, filter_release_and_the_reservation) {
    // The range is checked before the byte: 24 and -1 give -6. Within range only a byte of exactly
    // 1 is released; 0 and 2 both give -7 and stay as they are.
    struct Case {
        u32 filter;
        u8 byte;
        u32 want;
        u8 after;
    } cases[] = {{24, 1, u32(-6), 1}, {u32(-1), 1, u32(-6), 1},
                 {5, 0, u32(-7), 0},  {5, 2, u32(-7), 2},
                 {5, 1, 0, 0},        {23, 1, 0, 0}};
    for (const Case& c : cases) {
        // An out-of-range number has no byte of its own, so entry 0 is watched instead. The
        // comparison is unsigned, which sends u32(-1) there too.
        const u32 at = kWork + 24 + (c.filter < 24 ? c.filter : 0);
        put_bytes(at, {c.byte});
        EXPECT_EQ(run(0x06066E50, c.filter), c.want) << i32(c.filter);
        EXPECT_EQ(get8(at), c.after);
    }
    put_bytes(kWork + 23, {0});
    put_bytes(kWork + 47, {0});
    // The low byte of 0x100 is zero, so reading back 1 shows that the argument is tested as a
    // whole and not stored as a byte. One call sets number 23 in both tables.
    run(0x06066BE0, 0x100);
    EXPECT_EQ(get8(kWork + 23), 1u);
    EXPECT_EQ(get8(kWork + 47), 1u);
    run(0x06066BE0, 0);
    EXPECT_EQ(get8(kWork + 23), 0u);
    EXPECT_EQ(get8(kWork + 47), 0u);
}

TEST_F(CdLayerTest, takes_hand_out_the_lowest_free_number) {
    constexpr u32 kLong = kScratch;
    struct Kind {
        u32 address, table, none_free;
    };
    // Both routines follow the same rules but work on different tables, and each has its own code
    // for a full table.
    for (const Kind& k : {Kind{0x06066E80, 0, u32(-4)}, Kind{0x06066E1E, 24, u32(-3)}}) {
        SCOPED_TRACE(testing::Message() << std::hex << k.address);
        for (u32 n = 0; n < 24; n++)
            put_bytes(kWork + k.table + n, {0});
        // Number 23 reserved: 0-22 in order, then none.
        put_bytes(kWork + k.table + 23, {1});
        for (u32 n = 0; n < 23; n++) {
            EXPECT_EQ(run(k.address, kLong), 0u);
            EXPECT_EQ(get32(kLong), n);
            EXPECT_EQ(get8(kWork + k.table + n), 1u);
        }
        EXPECT_EQ(run(k.address, kLong), k.none_free);
        // A full table also overwrites the caller's long with -1, so a number from an earlier take
        // does not survive there.
        EXPECT_EQ(get32(kLong), 0xFFFFFFFFu);
        // A freed number comes back first; any non-zero byte counts as taken.
        put_bytes(kWork + k.table + 5, {0});
        put_bytes(kWork + k.table + 2, {0x80});
        EXPECT_EQ(run(k.address, kLong), 0u);
        EXPECT_EQ(get32(kLong), 5u);
        // Unreserved, 23 goes last.
        put_bytes(kWork + k.table + 23, {0});
        EXPECT_EQ(run(k.address, kLong), 0u);
        EXPECT_EQ(get32(kLong), 23u);
    }
}

} // namespace
} // namespace cd_layer_test
