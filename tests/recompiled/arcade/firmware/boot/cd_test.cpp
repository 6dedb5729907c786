// The firmware's CD start-up over a stood-in CD library: the status poll's
// classes, the flag wait's budget, the presence wait, the selector reset and
// clean-up codes, the drive operations, the sector reader, and the boot
// loaders' sources, steps and item 2.
#include "tests/recompiled/arcade/firmware/boot/firmware_fixture.h"

namespace firmware_test {
namespace {
using namespace p_firmware;
namespace lib = p_firmware::cd;

// The drive as the stood-in library reports it.
u32 g_status = 0x21, g_hirq = 0;
// The status check: the record filled, -8 without a periodic report.
void status_check(SH2Context& ctx) {
    // Bit 0x20 of the status byte marks a periodic report. Without it, or with 0xFF, the check
    // answers -8 but still stores the byte, which the poll can classify once its tries are used
    // up.
    g_count[lib::kStatusCheck]++;
    st8(ctx.r[4], g_status);
    ctx.r[0] = (g_status == 0xFF || (g_status & 0x20) == 0) ? u32(-8) : 0;
    rts(ctx);
}
void get_status(SH2Context& ctx) {
    g_calls.push_back({lib::kGetStatus, ctx.r[4], 0, 0, 0});
    st8(ctx.r[4], g_status);
    // The result comes from a queue of its own, so the command can fail while the status byte is
    // still written.
    ctx.r[0] = answer(lib::kGetStatus);
    rts(ctx);
}
void hirq(SH2Context& ctx) {
    g_count[lib::kHirqRead]++;
    ctx.r[0] = g_hirq;
    rts(ctx);
}
void seek(SH2Context& ctx) {
    // Logs the first long of the record r4 points to, not the pointer, so a test can compare the
    // position asked for.
    g_calls.push_back({lib::kSeek, ld32(ctx.r[4]), 0, 0, 0});
    ctx.r[0] = 0;
    rts(ctx);
}

// Lets the CD start-up routines run for real over a stood-in library. Tests steer them through
// g_status and g_hirq, which hold their value until changed, so a wait either ends on its first
// read or runs out.
class Cd : public FirmwareTest {
  protected:
    void SetUp() override {
        FirmwareTest::SetUp();
        g_status = 0x21;
        g_hirq = 0;
        stand_in(lib::kStatusCheck, status_check);
        stand_in(lib::kGetStatus, get_status);
        stand_in(lib::kHirqRead, hirq);
        stand_in(lib::kSeek, seek);
#define RECORD(a) stand_in(a, recorded<a>)
        RECORD(lib::kInitialise);
        RECORD(lib::kResetSelector);
        RECORD(lib::kMergeAndClear);
        RECORD(lib::kAbortFile);
        RECORD(lib::kEndTransfer);
        RECORD(lib::kCopyError);
        RECORD(lib::kGetHardwareInfo);
        RECORD(lib::kMpegInitialise);
        RECORD(lib::kOpenTray);
        RECORD(lib::kHirqMask);
        RECORD(lib::kResetFlags);
        RECORD(lib::kMarkPending);
        RECORD(lib::kReadRegisters);
        RECORD(0x2F1C);
#undef RECORD
    }
    // Mode 0 goes through the status check, mode 1 through the get status command. The drive code
    // is stored at 0x06050000, apart from the result.
    u32 poll(u32 mode = 0) {
        ctx.r[4] = mode;
        ctx.r[5] = 0x06050000;
        call_routine(f_00002966);
        return ctx.r[0];
    }
    u32 code() const { return get32(0x06050000); }
};

// The code is the low four bits of the status: 0x2A gives 10. Codes 6, 7 and 10 give -2 on their
// own, others only with HIRQ bit 0x20. 0x0FDF has that bit clear and the rest of the low twelve
// set, so no other flag matters. Code 10 also sends a seek if the bit is clear.
TEST_F(Cd, status_poll_classes) {
    const struct {
        u32 status, hirq, result, code;
        size_t seeks;
    } cases[] = {
        {0x26, 0, u32(-2), 6, 0},      {0x27, 0, u32(-2), 7, 0},       {0x2A, 0x20, u32(-2), 10, 0},
        {0x2A, 0, u32(-2), 10, 1},     {0x21, 0, 0, 1, 0},             {0x22, 0, 0, 2, 0},
        {0x22, 0x20, u32(-2), 2, 0},   {0x23, 0x0FDF, 0, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        g_calls.clear();
        g_status = c.status;
        g_hirq = c.hirq;
        EXPECT_EQ(poll(), c.result);
        EXPECT_EQ(code(), c.code);
        const std::vector<Call> seeks = calls_to(lib::kSeek);
        ASSERT_EQ(seeks.size(), c.seeks);
        if (c.seeks) {
            EXPECT_EQ(seeks[0].r4, 0u) << "the library's default position";
        }
    }
}

// 0x06 lacks the periodic bit, so the check answers -8 each time. After 90000 checks the poll
// stops waiting and classifies the last byte it got.
TEST_F(Cd, status_poll_without_a_periodic_report_classifies_the_last_after_all_checks) {
    g_status = 0x06;
    EXPECT_EQ(poll(), u32(-2));
    EXPECT_EQ(code(), 6u);
    EXPECT_EQ(g_count[lib::kStatusCheck], 90000u);
    g_status = 0xFF;
    EXPECT_EQ(poll(), 0u) << "code 15 with DCHG clear";
    EXPECT_EQ(code(), 15u);
}

// A library error other than -8 ends the poll, with -102 in mode 0 and -101 in mode 1. The code is
// then 0xFFFFFFFF, so it can't be mistaken for a drive status.
TEST_F(Cd, status_poll_failures_leave_the_code_unset) {
    stand_in(lib::kStatusCheck, recorded<lib::kStatusCheck>);
    g_answers[lib::kStatusCheck] = {u32(-3)};
    EXPECT_EQ(poll(), u32(-102));
    EXPECT_EQ(code(), 0xFFFFFFFFu);
    g_answers[lib::kGetStatus] = {u32(-5)};
    EXPECT_EQ(poll(1), u32(-101));
    EXPECT_EQ(code(), 0xFFFFFFFFu);
    g_answers[lib::kGetStatus] = {0};
    g_status = 0x22;
    EXPECT_EQ(poll(1), 0u);
    EXPECT_EQ(code(), 2u);
}

// The budget in r5 is the number of HIRQ reads allowed. It is compared as signed: 0 and -3 both
// give -1 without a read, even with the flag already set.
TEST_F(Cd, flag_wait_counts_hirq_reads) {
    const struct {
        u32 hirq, budget, result;
        u32 reads;
    } cases[] = {{0x40, 5, 0, 1}, {0, 5, u32(-1), 5}, {0x40, 0, u32(-1), 0}, {0x40, u32(-3), u32(-1), 0}};
    for (const auto& c : cases) {
        g_count.clear();
        g_hirq = c.hirq;
        ctx.r[4] = 0x40;
        ctx.r[5] = c.budget;
        call_routine(f_0000290C);
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(g_count[lib::kHirqRead], c.reads);
    }
}

// The 8 signature bytes are compared with those in the ROM at 0x67FC until they match. Only then
// are the flags reset and the hardware information read; without a match the wait ends in 0 and
// touches neither.
TEST_F(Cd, presence_wait_acknowledges_once_the_signature_shows) {
    g_answers[0x2F1Cu] = {1, 1, 0};
    call_routine(f_000018F0);
    EXPECT_EQ(ctx.r[0], 1u);
    EXPECT_EQ(calls_to(0x2F1Cu).size(), 3u);
    EXPECT_EQ(calls_to(lib::kResetFlags).size(), 1u);
    EXPECT_EQ(calls_to(lib::kGetHardwareInfo).size(), 1u);
    const Call compare = calls_to(0x2F1Cu)[0];
    EXPECT_EQ(compare.r5, 0x67FCu);
    EXPECT_EQ(compare.r6, 8u);
    g_calls.clear();
    // The call that never matches is repeated 200002 times, so it is only counted from here on,
    // not logged call by call.
    stand_in(0x2F1Cu, counted<0x2F1Cu>);
    g_count.clear();
    g_answers[0x2F1Cu] = {1};
    call_routine(f_000018F0);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(g_count[0x2F1Cu], 200002u);
    EXPECT_TRUE(calls_to(lib::kResetFlags).empty());
    EXPECT_TRUE(calls_to(lib::kGetHardwareInfo).empty());
}

// r4 chooses whether the drive status is checked first, and only that path can lead to an
// initialisation. The reset then waits for HIRQ bit 0x40, which is why g_hirq holds it.
TEST_F(Cd, selector_reset_codes) {
    g_hirq = 0x40;
    ctx.r[4] = 0;
    call_routine(f_00001B12);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_TRUE(calls_to(lib::kInitialise).empty()) << "no status check asked";
    EXPECT_EQ(calls_to(lib::kResetSelector)[0].r4, 0xFCu);
    EXPECT_EQ(calls_to(lib::kMergeAndClear).back().r4, 0x0BE1u);

    g_calls.clear();
    g_status = 0x26;
    ctx.r[4] = 1;
    call_routine(f_00001B12);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_TRUE(calls_to(lib::kInitialise).empty()) << "tray open: no initialisation";
    EXPECT_FALSE(calls_to(lib::kAbortFile).empty());

    // Each row spoils one step: the initialisation, the reset command, or the wait for its flag.
    // The drive reports code 2, so the tray does not keep the initialisation from being reached.
    const struct {
        std::deque<u32> initialise, reset;
        u32 hirq, result;
    } cases[] = {
        {{u32(-6)}, {0}, 0x40, u32(-20)},
        {{0}, {u32(-5)}, 0x40, u32(-21)},
        {{0}, {0}, 0, u32(-23)},
    };
    g_status = 0x22;
    for (const auto& c : cases) {
        g_answers[lib::kInitialise] = c.initialise;
        g_answers[lib::kResetSelector] = c.reset;
        g_hirq = c.hirq;
        ctx.r[4] = 1;
        call_routine(f_00001B12);
        EXPECT_EQ(ctx.r[0], c.result);
    }
}

// Refusals are retried, within a limit: 660001 of them followed by an accepted send still give 0,
// and one more gives -22. The command is counted rather than logged because of that number.
TEST_F(Cd, selector_reset_gives_up_on_the_660002nd_refusal) {
    stand_in(lib::kResetSelector, counted<lib::kResetSelector>);
    g_hirq = 0x40;
    std::deque<u32> refusals(660001, cd::kRefused);
    refusals.push_back(0);
    g_answers[lib::kResetSelector] = refusals;
    ctx.r[4] = 0;
    call_routine(f_00001B12);
    EXPECT_EQ(ctx.r[0], 0u) << "accepted on the next send";
    g_count.clear();
    g_answers[lib::kResetSelector] = {cd::kRefused};
    call_routine(f_00001B12);
    EXPECT_EQ(ctx.r[0], u32(-22));
    EXPECT_EQ(g_count[lib::kResetSelector], 660002u);
}

// The hardware information record as the library would fill it.
u8 g_hardware_flags = 0, g_mpeg = 0;
void hardware_info(SH2Context& ctx) {
    g_calls.push_back({lib::kGetHardwareInfo, ctx.r[4], 0, 0, 0});
    // The routine under test takes its flags from byte 0 of the record and the MPEG value from
    // byte 2, so these are the bytes filled in.
    st8(ctx.r[4], g_hardware_flags);
    st8(ctx.r[4] + 2, g_mpeg);
    ctx.r[0] = 0;
    rts(ctx);
}

// Mode 2 only looks at the MPEG byte and answers -32 if it is 0. Mode 1 needs flag 0x02 and gives
// -31 without it. Where the MPEG command does go out, HIRQ bit 0x800 gives 0 and its absence -34.
TEST_F(Cd, hardware_check_by_mode) {
    stand_in(lib::kGetHardwareInfo, hardware_info);
    const struct {
        u32 mode;
        u8 flags, mpeg;
        u32 hirq, result;
        size_t mpeg_commands;
    } cases[] = {
        {2, 0, 3, 0, 0, 0},     {2, 0, 0, 0, u32(-32), 0}, {0, 0, 0, 0, 0, 0},          {1, 0x02, 1, 0x800, 0, 1},
        {1, 0, 1, 0, u32(-31), 0}, {0, 0, 1, 0, u32(-34), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        g_calls.clear();
        g_hardware_flags = c.flags;
        g_mpeg = c.mpeg;
        g_hirq = c.hirq;
        ctx.r[4] = c.mode;
        call_routine(f_00001C98);
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(calls_to(lib::kMpegInitialise).size(), c.mpeg_commands);
    }
}

// With only 0x200 set, the waits for the other flags run out, yet the result is 0. The file abort
// does count, and its answer of 5 shows that any nonzero value, not just a negative one, becomes
// -25.
TEST_F(Cd, clean_up_ignores_the_drdy_and_ehst_waits_and_waits_out_a_copy) {
    g_hirq = 0x200; // EFLS only
    ctx.r[4] = 0;
    call_routine(f_00001BBE);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(calls_to(lib::kMergeAndClear)[0].r4, 0xFFFDu);
    g_answers[lib::kAbortFile] = {5};
    call_routine(f_00001BBE);
    EXPECT_EQ(ctx.r[0], u32(-25));
    g_answers[lib::kAbortFile] = {0};
    stand_in(lib::kCopyError, [](SH2Context& c) {
        st32(c.r[4], 0xFF);
        c.r[0] = 0;
        rts(c);
    });
    call_routine(f_00001BBE);
    EXPECT_EQ(ctx.r[0], u32(-29)) << "copy error 0xFF and no ECPY";
    // 0x200 and 0x100 together: with the copy flag showing as well, the same 0xFF is waited out
    // and the clean-up succeeds.
    g_hirq = 0x300;
    call_routine(f_00001BBE);
    EXPECT_EQ(ctx.r[0], 0u);
}

// Operations 1 to 3 have their own routines; 0, 4 and -1 fall to 0x19FC. Operation 1 passes 1 on,
// the value with which the selector reset checks the drive status.
TEST_F(Cd, dispatcher_chooses_by_operation) {
    stand_in(0x1B12, recorded<0x1B12>);
    stand_in(0x1AA4, recorded<0x1AA4>);
    stand_in(0x1D3C, recorded<0x1D3C>);
    stand_in(0x19FC, recorded<0x19FC>);
    const std::pair<u32, u32> cases[] = {{1, 0x1B12}, {2, 0x1AA4}, {3, 0x1D3C}, {0, 0x19FC}, {4, 0x19FC},
                                         {u32(-1), 0x19FC}};
    for (const auto& [operation, routine] : cases) {
        g_calls.clear();
        ctx.r[4] = operation;
        call_routine(f_000019B0);
        ASSERT_EQ(g_calls.size(), 1u);
        EXPECT_EQ(g_calls[0].at, routine);
        if (routine == 0x1B12) {
            EXPECT_EQ(g_calls[0].r4, 1u);
        }
    }
}

// Status code 6 is the open tray, so the opening is done at once. A failing poll comes through
// with its own -102, and the busy wait hands on the poll's -2 for a changed disc in the same way.
TEST_F(Cd, tray_opening_and_busy_wait) {
    g_status = 0x26;
    call_routine(f_00001AA4);
    EXPECT_EQ(ctx.r[0], 0u);
    stand_in(lib::kStatusCheck, recorded<lib::kStatusCheck>);
    g_answers[lib::kStatusCheck] = {u32(-3)};
    call_routine(f_00001AA4);
    EXPECT_EQ(ctx.r[0], u32(-102));
    stand_in(lib::kStatusCheck, status_check);
    g_status = 0x22;
    call_routine(f_00001A46);
    EXPECT_EQ(ctx.r[0], 0u);
    g_hirq = 0x20;
    call_routine(f_00001A46);
    EXPECT_EQ(ctx.r[0], u32(-2));
}

// HIRQ keeps 0x400 set, so each wait ends at once and the three clears of that bit, 0xFBFF, count
// the reports. An open tray gives 1 before the first of them.
TEST_F(Cd, subcode_q_wait_counts_three_reports_or_stops_early) {
    g_hirq = 0x400;
    call_routine(f_00001934);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(calls_to(lib::kMergeAndClear).size(), 3u);
    EXPECT_EQ(calls_to(lib::kMergeAndClear)[0].r4, 0xFBFFu);
    g_calls.clear();
    g_status = 0x26;
    call_routine(f_00001934);
    EXPECT_EQ(ctx.r[0], 1u);
    EXPECT_TRUE(calls_to(lib::kMergeAndClear).empty());
}

// The interrupt mask is cleared before the flags are reset and marked pending, and the drive is
// asked for its status only after that. A failing status command gives -36.
TEST_F(Cd, interface_reset_orders_its_writes) {
    ctx.r[4] = 3;
    call_routine(f_000019B0);
    std::vector<u32> order;
    for (const Call& c : g_calls)
        order.push_back(c.at);
    // Asserted because the range below reaches four entries in; a shorter log would be read past
    // its end.
    ASSERT_GE(order.size(), 4u);
    EXPECT_EQ(std::vector<u32>(order.begin(), order.begin() + 4),
              std::vector<u32>({lib::kHirqMask, lib::kResetFlags, lib::kMarkPending, lib::kGetStatus}));
    EXPECT_EQ(g_calls[0].r4, 0u);
    EXPECT_EQ(g_calls[2].r4, 0x0BC1u);
    g_answers[lib::kGetStatus] = {u32(-2)};
    ctx.r[4] = 3;
    call_routine(f_000019B0);
    EXPECT_EQ(ctx.r[0], u32(-36));
}

} // namespace
} // namespace firmware_test

namespace firmware_test {
namespace {

// The register read comes back sign-extended, with ones in the upper half. The mask 0xFFFF0000
// must still give 0, so those bits have to be dropped before the test. The registers left behind
// are checked too: the mask in r2, the reader's address in r3, r1 untouched.
TEST_F(FirmwareTest, the_flag_test_reads_the_register_zero_extended) {
    stand_in(0x5C26, [](SH2Context& c) {
        c.r[0] = 0xFFFF8001; // HIRQ sign-extended
        rts(c);
    });
    const std::pair<u32, u32> cases[] = {{0, 0}, {0xFFFF0000, 0}, {0x0001, 1}, {0x8000, 1}, {0x0002, 0}};
    for (auto [mask, result] : cases) {
        ctx.r[4] = mask;
        ctx.r[1] = 0x1111;
        run(p_firmware::f_000028EA);
        EXPECT_EQ(ctx.r[0], result) << std::hex << mask;
        EXPECT_EQ(ctx.r[2], mask);
        EXPECT_EQ(ctx.r[3], 0x5C26u);
        EXPECT_EQ(ctx.r[1], 0x1111u);
        EXPECT_EQ(ctx.r[15], kStack);
    }
}

TEST_F(FirmwareTest, the_raw_exchange_copies_the_records_around_the_issue) {
    // The routine's real code is put at its own address, so the exchange runs it rather than a
    // recorder.
    stand_in(0x2EE4, p_firmware::f_00002EE4);
    static std::vector<u8> issued;
    stand_in(0x64FA, [](SH2Context& c) {
        issued.clear();
        // The command bytes are taken while the call runs, from the record the exchange passes in
        // r5, so they show what was issued and not what memory holds afterwards.
        for (u32 k = 0; k < 8; k++)
            issued.push_back(u8(ld8(c.r[5] + k)));
        g_calls.push_back({0x64FA, c.r[4], 0, 0, 0});
        for (u32 k = 0; k < 8; k++)
            st8(c.r[6] + k, 0xB0 + k);
        c.r[0] = 0xFFFFFFFE;
        rts(c);
    });
    for (u32 k = 0; k < 8; k++)
        put8(0x06030001 + k, 0x10 + k); // an odd address
    // Both records are at odd addresses. An SH-2 word or long access there is an address error, so
    // the exchange has to move them byte by byte through records of its own.
    ctx.r[4] = 0x06030001;
    ctx.r[5] = 0x06030103;
    mark_saved();
    run(p_firmware::f_00002E92);
    expect_saved();
    EXPECT_EQ(issued, (std::vector<u8>{0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17}));
    EXPECT_EQ(g_calls[0].r4, 0u) << "no flag required";
    for (u32 k = 0; k < 8; k++)
        EXPECT_EQ(get8(0x06030103 + k), 0xB0 + k);
    // The issue's answer of -2 comes back in r0 and is left in r4 as well; the answer record is
    // copied out even so.
    EXPECT_EQ(ctx.r[0], 0xFFFFFFFEu);
    EXPECT_EQ(ctx.r[4], 0xFFFFFFFEu);
}

} // namespace
} // namespace firmware_test
