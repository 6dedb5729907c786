#include "runtime/devices/cdblock.h"
#include "tests/recompiled/saturn/mnk/system_library/system_library_fixture.h"

namespace syslib_test {
namespace {

using namespace p_mnk::syslib::cd_block;

// The CD block as its registers: HIRQ writes clear the zero bits, a write of
// CR4 answers at once (when answering) by loading the answer words and
// raising command-ready. Register accesses are logged in order.
struct FakeCdBlock {
    u16 hirq = 0;
    u16 cr[4] = {};
    u16 answer[4] = {};
    bool answers = true;
    bool restless = false; // CR1 changes at every read
    u32 hirq_reads = 0, cr_reads = 0;
    std::vector<std::pair<u32, u32>> writes;
};
inline FakeCdBlock g_cd;

u32 fake_cd_read(u32 offset, int) {
    if (offset == 0x90008) {
        g_cd.hirq_reads++;
        return g_cd.hirq;
    }
    if (offset >= 0x90018 && offset <= 0x90024 && (offset & 3) == 0) {
        g_cd.cr_reads++;
        const u32 n = (offset - 0x90018) / 4;
        if (g_cd.restless && n == 0) return g_cd.cr[0]++;
        return g_cd.cr[n];
    }
    return 0;
}
void fake_cd_write(u32 offset, u32 value, int) {
    g_cd.writes.push_back({offset, value});
    if (offset == 0x90008) g_cd.hirq &= u16(value);
    if (offset >= 0x90018 && offset <= 0x90024) g_cd.cr[(offset - 0x90018) / 4] = u16(value);
    if (offset == 0x90024 && g_cd.answers) {
        for (int i = 0; i < 4; i++)
            g_cd.cr[i] = g_cd.answer[i];
        g_cd.hirq |= kCommandReady;
    }
}

class CdBlock : public SysLibTest {
  protected:
    void SetUp() override {
        SysLibTest::SetUp();
        g_cd = {};
        mmio_attach(MmioDevice::CdBlock, fake_cd_read, fake_cd_write);
        set({.combat = 1}); // no ticks in the long waits
        ctx.i = 3;
        mark_saved();
    }
    void TearDown() override {
        mmio_attach(MmioDevice::CdBlock, cd_read, cd_write);
        SysLibTest::TearDown();
    }
    u32 run(SH2Fn fn) {
        ctx.pr = mnk_test::kReturn;
        fn(ctx);
        EXPECT_EQ(ctx.pc, mnk_test::kReturn);
        EXPECT_EQ(ctx.r[15], mnk_test::kStack);
        EXPECT_EQ(ctx.i, 3u);
        expect_saved();
        return ctx.r[0];
    }
    static u32 copy() { return get16(kHirqCopy); }
};

constexpr u32 kCommand = 0x06040000;
constexpr u32 kAnswer = 0x06040010;
constexpr u32 kWord = 0x06040020;

TEST_F(CdBlock, the_exchange_checks_the_flags_sends_the_command_and_checks_the_status) {
    struct Case {
        const char* what;
        u16 hirq, copy_before;
        u32 required;
        u8 status;
        bool answers;
        u32 result;
        u16 copy_after;
        bool sent;
    };
    const Case cases[] = {
        {"only command-ready", 0x0001, 0x0000, 0, 0x01, true, 0, 0x0000, true},
        {"a flag kept in the copy", 0x0001, 0x0040, 0x40, 0x01, true, 0, 0x0000, true},
        {"a required flag missing", 0x0001, 0x0000, 0x40, 0x01, true, u32(-1), 0x0001, false},
        {"above the register", 0x0001, 0x0000, 0x10000, 0x01, true, u32(-1), 0x0001, false},
        {"not ready", 0x0000, 0x0040, 0x40, 0x01, true, u32(-2), 0x0040, false},
        {"rejected", 0x0041, 0x0000, 0x40, 0xFF, true, u32(-5), 0x0040, true},
        {"failed", 0x0041, 0x0000, 0x40, 0x80, true, u32(-6), 0x0040, true},
        {"no answer", 0x0041, 0x0000, 0x40, 0x01, false, u32(-3), 0x0040, true},
        {"other flags stay", 0x0203, 0x0000, 0x02, 0x22, true, 0, 0x0200, true},
    };
    for (const Case& c : cases) {
        g_cd = {};
        g_cd.hirq = c.hirq;
        g_cd.answers = c.answers;
        g_cd.answer[0] = u16(c.status << 8 | 0x12);
        g_cd.answer[1] = 0x3456;
        g_cd.answer[2] = 0x789A;
        g_cd.answer[3] = 0xBCDE;
        put16(kHirqCopy, c.copy_before);
        mnk_test::put_words(kCommand, {0x0300, 0x1111, 0x2222, 0x3333});
        mnk_test::put_words(kAnswer, {0xAAAA, 0xAAAA, 0xAAAA, 0xAAAA});
        ctx.r[4] = c.required;
        ctx.r[5] = kCommand;
        ctx.r[6] = kAnswer;
        EXPECT_EQ(run(f_060640F6), c.result) << c.what;
        EXPECT_EQ(copy(), c.copy_after) << c.what;
        if (!c.sent) {
            EXPECT_TRUE(g_cd.writes.empty()) << c.what;
            EXPECT_EQ(get16(kAnswer), 0xAAAAu) << c.what;
            continue;
        }
        const std::vector<std::pair<u32, u32>> sent = {{0x90008, ~(c.required | 1) & 0xFFFF},
                                                       {0x90018, 0x0300},
                                                       {0x9001C, 0x1111},
                                                       {0x90020, 0x2222},
                                                       {0x90024, 0x3333}};
        EXPECT_EQ(g_cd.writes, sent) << c.what;
        if (c.answers) {
            EXPECT_EQ(get16(kAnswer), u32(c.status << 8 | 0x12)) << c.what;
            EXPECT_EQ(get16(kAnswer + 6), 0xBCDEu) << c.what;
        } else {
            EXPECT_EQ(get16(kAnswer), 0xAAAAu) << c.what;
            EXPECT_EQ(g_cd.hirq_reads, 1 + kFlagReads) << c.what; // the merge, then the wait
        }
    }
}

TEST_F(CdBlock, a_failed_answer_leaves_the_required_flags_for_a_repeat) {
    g_cd.hirq = 0x0041;
    g_cd.answer[0] = 0x8000;
    mnk_test::put_words(kCommand, {0x0300, 0, 0, 0});
    for (u32 expected : {u32(-6), u32(-6)}) {
        ctx.r[4] = 0x40;
        ctx.r[5] = kCommand;
        ctx.r[6] = kAnswer;
        EXPECT_EQ(run(f_060640F6), expected);
    }
    g_cd.answer[0] = 0x2000;
    ctx.r[4] = 0x40;
    ctx.r[5] = kCommand;
    ctx.r[6] = kAnswer;
    EXPECT_EQ(run(f_060640F6), 0u);
    EXPECT_EQ(copy(), 0u);
}

TEST_F(CdBlock, the_flag_routines_keep_the_copy_and_clear_the_register) {
    g_cd.hirq = 0x0243;
    put16(kHirqCopy, 0x0010);
    ctx.r[4] = 0;
    EXPECT_EQ(run(f_06064056), 1u);
    EXPECT_EQ(copy(), 0x0253u);
    EXPECT_EQ(g_cd.hirq, 0x0001u); // all but command-ready
    EXPECT_EQ(ctx.r[3], kHirq);

    ctx.r[4] = 0x8004;
    run(f_06064080);
    EXPECT_EQ(copy(), 0x8257u);
    EXPECT_EQ(g_cd.writes.size(), 1u);

    g_cd.hirq = 0xFFFF;
    run(f_0606406E);
    EXPECT_EQ(g_cd.hirq, kResetFlags);
    EXPECT_EQ(copy(), kResetFlags);

    EXPECT_EQ(run(f_0606404E), u32(kResetFlags));
    EXPECT_EQ(run(f_06064048), kDataPort);
}

TEST_F(CdBlock, the_flag_wait_stores_the_whole_register_or_gives_up_after_its_reads) {
    struct Case {
        u16 hirq;
        u32 wanted, result, reads, stored;
    };
    const Case cases[] = {
        {0x0203, 0x0002, 0, 1, 0x0203},
        {0x0203, 0x0000, u32(-3), kFlagReads, 0x5A5A5A5A},
        {0x0200, 0x0001, u32(-3), kFlagReads, 0x5A5A5A5A},
    };
    for (const Case& c : cases) {
        g_cd = {};
        g_cd.hirq = c.hirq;
        put32(kWord, 0x5A5A5A5A);
        ctx.r[4] = c.wanted;
        ctx.r[5] = kWord;
        EXPECT_EQ(run(f_060641E8), c.result) << c.wanted;
        EXPECT_EQ(g_cd.hirq_reads, c.reads);
        EXPECT_EQ(get32(kWord), c.stored);
        EXPECT_EQ(g_cd.hirq, c.hirq); // the flags seen stay raised
    }
}

// The status decoder of the transfer layer, as it lays out a record.
void decode(SH2Context& x) {
    const u32 image = x.r[4], record = x.r[5];
    put_bytes(record, {u8(get8(image))});
    for (u32 i = 1; i <= 4; i++)
        put_bytes(record + 3 + i, {u8(get8(image + i))});
    put32(record + 8, get32(image + 4) & 0xFFFFFF);
    rts(x);
}

TEST_F(CdBlock, the_periodic_check_decodes_what_the_registers_show) {
    constexpr u32 kRecord = 0x06040040;
    stand_in(0x0606845C, decode);
    struct Case {
        u16 cr1;
        bool restless;
        u32 result;
    };
    const Case cases[] = {
        {0x2112, false, 0},       // a periodic report
        {0x0112, false, u32(-8)}, // the answer to the last command
        {0xFF00, false, u32(-8)}, // rejected, though 0xFF has the periodic bit
        {0x2112, true, u32(-3)},  // never stable: the record is not touched
    };
    for (const Case& c : cases) {
        g_cd = {};
        g_cd.cr[0] = c.cr1;
        g_cd.cr[1] = 0x4203;
        g_cd.cr[2] = 0x0105;
        g_cd.cr[3] = 0x6789;
        g_cd.restless = c.restless;
        for (u32 i = 0; i < 12; i++)
            put_bytes(kRecord + i, {0xEE});
        ctx.r[4] = kRecord;
        EXPECT_EQ(run(f_06063C54), c.result) << std::hex << c.cr1;
        if (c.restless) {
            EXPECT_EQ(g_cd.cr_reads, 800u); // 100 passes of two four-register reads
            EXPECT_EQ(get8(kRecord), 0xEEu);
            continue;
        }
        EXPECT_EQ(get8(kRecord), u32(c.cr1 >> 8));
        EXPECT_EQ(get8(kRecord + 4), u32(c.cr1 & 0xFF));
        EXPECT_EQ(get8(kRecord + 5), 0x42u);
        EXPECT_EQ(get32(kRecord + 8), 0x056789u);
    }
}

TEST_F(CdBlock, the_stable_read_returns_once_two_reads_agree) {
    constexpr u32 kImage = 0x06040060;
    g_cd.cr[0] = 0x2112;
    g_cd.cr[3] = 0x0044;
    ctx.r[4] = kImage;
    EXPECT_EQ(run(f_06063C98), 0u);
    EXPECT_EQ(g_cd.cr_reads, 8u);
    EXPECT_EQ(get16(kImage), 0x2112u);
    EXPECT_EQ(get16(kImage + 6), 0x0044u);
}

TEST_F(CdBlock, the_saved_report_is_copied_whole_with_interrupts_masked) {
    constexpr u32 kDestination = 0x06040080;
    stand_in(0x06057B50, [](SH2Context& x) {
        g_calls.push_back({0x06057B50, x.r[0], x.r[1], x.r[2], x.i});
        for (u32 i = 0; i < x.r[0]; i++)
            put_bytes(x.r[1] + i, {u8(get8(x.r[2] + i))});
        rts(x);
    });
    for (u32 i = 0; i < 12; i++)
        put_bytes(kStatusReport + i, {u8(0x30 + i)});
    ctx.r[4] = kDestination;
    EXPECT_EQ(run(f_06063C4E), 0u);
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0], (Call{0x06057B50, 12, kDestination, kStatusReport, 15}));
    for (u32 i = 0; i < 12; i++)
        EXPECT_EQ(get8(kDestination + i), 0x30 + i);
}

} // namespace
} // namespace syslib_test
