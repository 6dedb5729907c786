// The CD block library against the board's CD block: the exchange's codes
// and flag discipline, the saved report, the status reads and the drive
// commands' records and answers.
#include "recompiled/arcade/firmware/library/cd_library.h"
#include "runtime/devices/cdblock.h"
#include "tests/recompiled/arcade/firmware/boot/firmware_fixture.h"

namespace firmware_test {
namespace {
using namespace p_firmware;

constexpr u32 kHirq = 0x25890008, kPending = 0x06002FC8, kReport = 0x06002FCC;

// The records written to CR1-CR4 and the levels they were written at.
struct Sent {
    u16 cr[4];
    u32 level;
};
std::vector<Sent> g_sent;
void record_writer(SH2Context& ctx) {
    Sent s{};
    for (u32 k = 0; k < 4; k++)
        s.cr[k] = u16(ld16(ctx.r[4] + 2 * k));
    s.level = ctx.i;
    g_sent.push_back(s);
    rts(ctx);
}
// Answers: the bytes the stood-in register read leaves in the answer record.
u8 g_answer[8];
void answer_reader(SH2Context& ctx) {
    for (u32 k = 0; k < 8; k++)
        st8(ctx.r[4] + k, g_answer[k]);
    rts(ctx);
}

class CdLibrary : public FirmwareTest {
  protected:
    void SetUp() override {
        FirmwareTest::SetUp();
        cd_init();
        g_sent.clear();
        for (u32 k = 0; k < 8; k++) // the command template
            g_board.firmware[0x680C + k] = u8(0xE0 + k);
        for (u32 count = 0; count <= 64; count += 4) // the block copy's unrolled entries
            rom32(0x2FB4 + count, 0x2F6E + 4 * (16 - count / 4));
    }
    // The flags in HIRQ cut down to `keep`.
    void hirq_to(u32 keep) { st16(kHirq, keep); }
    // r4-r7 set, the routine run as a firmware caller runs it.
    u32 run_with(SH2Fn fn, u32 r4, u32 r5 = 0, u32 r6 = 0, u32 r7 = 0) {
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        ctx.r[7] = r7;
        call_routine(fn);
        return ctx.r[0];
    }
};

TEST_F(CdLibrary, the_exchange_sends_only_with_its_flags_pending_and_codes_the_status) {
    struct Case {
        const char* what;
        u32 hirq, pending, flags;
        u32 status, wait;
        u32 code, pending_after;
        bool sent;
    };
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
        std::memset(g_wram_h + 0x30100, 0xAA, 8);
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
        EXPECT_EQ(get8(0x06030100), c.wait == 0 ? c.status : 0xAA) << c.what;
    }
}

TEST_F(CdLibrary, the_wait_gives_up_after_its_reads) {
    hirq_to(0x0001);
    put16(0x06030000, 0x1234);
    EXPECT_EQ(run_with(f_00005DDC, 0x8000, 0x06030000), u32(-3));
    EXPECT_EQ(get16(0x06030000), 0x1234u) << "nothing stored";
    EXPECT_EQ(run_with(f_00005DDC, 0x10001, 0x06030000), 0u);
    EXPECT_EQ(get16(0x06030000) & 0x0001, 0x0001u) << "the HIRQ word seen";
}

TEST_F(CdLibrary, the_saved_report_keeps_its_whole_part_through_status_only_commands) {
    stand_in(0x5E3C, answer_reader);
    const u8 whole[8] = {0x21, 0x05, 0x41, 0x02, 0x12, 0x34, 0x56, 0x78};
    std::memcpy(g_answer, whole, 8);
    std::memset(g_wram_h + 0x2FCC, 0x99, 12);
    put_bytes(0x06030000, {0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(run_with(f_000064FE, 0, 0x06030000), 0u);
    const u32 want[12] = {0x21, 0x99, 0x99, 0x99, 0x05, 0x41, 0x02, 0x12, 0x00, 0x34, 0x56, 0x78};
    for (u32 k = 0; k < 12; k++)
        EXPECT_EQ(get8(kReport + k), want[k]) << k;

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
    EXPECT_EQ(run_with(f_000056B0, 0x06030200), 0u);
    for (u32 k = 0; k < 12; k++)
        EXPECT_EQ(get8(0x06030200 + k), get8(kReport + k)) << "all twelve bytes: " << k;
}

TEST_F(CdLibrary, the_register_routines) {
    put16(kPending, 0x0100);
    hirq_to(0x0041);
    run_with(f_00005C2C, 0);
    EXPECT_EQ(get16(kPending), 0x0141u);
    EXPECT_EQ(ld16(kHirq), 0x0001u) << "all but command ready cleared";
    run_with(f_00005C66, 0x12345);
    EXPECT_EQ(get16(kPending), 0x2345u);
    run_with(f_00005C54, 0);
    EXPECT_EQ(get16(kPending), 0u);
    EXPECT_EQ(run_with(f_00005C26, 0), 0x0001u);
    EXPECT_EQ(run_with(f_00005C20, 0), 0x25818000u);
}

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
        EXPECT_EQ(get8(0x06030001), 0x77u);
        EXPECT_EQ(get32(0x06030008), 0x96u);
    }
}

TEST_F(CdLibrary, the_stable_read_retries_until_two_reads_agree) {
    static u32 reads, settled;
    stand_in(0x5E3C, [](SH2Context& c) {
        reads++;
        for (u32 k = 0; k < 8; k++)
            st8(c.r[4] + k, 0x20);
        if (reads < 2 * settled - 1) st8(c.r[4] + 7, reads); // differs between the two reads
        rts(c);
    });
    for (u32 attempts : {37u, 1000u}) {
        reads = 0;
        settled = attempts;
        std::memset(g_wram_h + 0x30000, 0x55, 12);
        const u32 code = run_with(f_000056BE, 0x06030000);
        EXPECT_EQ(code, attempts <= 100 ? 0 : u32(-3)) << attempts;
        EXPECT_EQ(reads, attempts <= 100 ? 2 * attempts : 200u) << attempts;
        EXPECT_EQ(get8(0x06030000), attempts <= 100 ? 0x20u : 0x55u) << "untouched after -3";
    }
}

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
    for (u32 k : {0u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u})
        EXPECT_EQ(get8(0x06030100 + k), get8(kReport + k)) << k;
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
        EXPECT_EQ(g_sent[0].cr[1], 0x2345u);
        EXPECT_EQ(g_sent[0].cr[2], 0xE4E5u) << "the template's";
        EXPECT_EQ(g_sent[0].cr[3], 0x050Fu);
        EXPECT_GE(ticks(), c.reset ? 10500 : 0);
        EXPECT_LT(ticks(), c.reset ? 10600 : 100);
        EXPECT_EQ(get16(kPending), 0u) << c.flags << (c.reset ? ": reset by the routine" : ": ready consumed");
    }
}

TEST_F(CdLibrary, the_data_port_read_ends_the_transfer_when_data_never_comes) {
    hirq_to(0x0001);
    std::vector<u32> hirq_writes;
    static std::vector<u32>* log;
    log = &hirq_writes;
    sh2_set_watch(kHirq, 2);
    g_sh2_watch_report = [](u32, u32 value, int, const void*) { log->push_back(value & 0xFFFF); };
    put32(0x06030000, 0x5A5A5A5A);
    EXPECT_EQ(run_with(f_00005C90, 4, 0x06030000), u32(-3));
    sh2_set_watch(0, 0);
    g_sh2_watch_report = nullptr;
    EXPECT_EQ(get32(0x06030000), 0x5A5A5A5Au);
    const size_t cleared = std::count(hirq_writes.begin(), hirq_writes.end(), 0xFFFDu);
    EXPECT_EQ(cleared, 2u) << "by the end of the transfer, then by the wait";
}

} // namespace
} // namespace firmware_test
