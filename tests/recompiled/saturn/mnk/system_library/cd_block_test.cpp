/*
 * Tests the routines that drive the Saturn's CD block, from single flag operations up to whole
 * commands. The lower tests run against a register model attached in place of the device, while
 * the command tests also replace the exchange routines underneath and record each command handed
 * down. The model, the recorded exchanges and the prepared answer are globals shared with the
 * hooks, so a test that loops over cases has to reset what it checks before each one. Routines are
 * started through the fixture's run, which also checks the return address, stack, interrupt mask
 * and saved registers.
 */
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
    // Lets the stable read be tested against registers that never settle.
    bool restless = false; // CR1 changes at every read
    // Read counters, with which the tests pin down how often a routine polls before it succeeds or
    // gives up.
    u32 hirq_reads = 0, cr_reads = 0;
    u16 next_data = 0x1000; // the data register counts up from here
    // Offset and value of each write in order, so a test can check the sequence as well as the
    // contents.
    std::vector<std::pair<u32, u32>> writes;
};
// Global because the hooks below are plain functions with no fixture to reach.
inline FakeCdBlock g_cd;

u32 fake_cd_read(u32 offset, int) {
    if (offset == 0x90008) {
        g_cd.hirq_reads++;
        return g_cd.hirq;
    }
    // Each read takes the next value, so the words found in a buffer show both how many reads were
    // made and in which order.
    if (offset == 0x98000) return g_cd.next_data++;
    if (offset >= 0x90018 && offset <= 0x90024 && (offset & 3) == 0) {
        g_cd.cr_reads++;
        // The four command registers lie four bytes apart: offset 0x90020 gives 8 / 4 = 2, the
        // third one.
        const u32 n = (offset - 0x90018) / 4;
        // The value moves on after each read, so two passes in a row cannot agree.
        if (g_cd.restless && n == 0) return g_cd.cr[0]++;
        return g_cd.cr[n];
    }
    return 0;
}
void fake_cd_write(u32 offset, u32 value, int) {
    g_cd.writes.push_back({offset, value});
    // Writing 0xFFFD while 0x0082 is raised leaves 0x0080: one bits in the value keep a flag, and
    // no write can raise one.
    if (offset == 0x90008) g_cd.hirq &= u16(value);
    if (offset >= 0x90018 && offset <= 0x90024) g_cd.cr[(offset - 0x90018) / 4] = u16(value);
    // The answer overwrites the command words in the same registers, so a command has to write CR4
    // last. With answers off the flag never rises and the sender runs into its wait limit.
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
        // A mask level the tests can recognise: run expects to find it again after each routine,
        // including those that raise it for a while.
        ctx.i = 3;
        mark_saved();
    }
    void TearDown() override {
        // Puts the emulated device back, or later tests in the same process would still talk to
        // the model.
        mmio_attach(MmioDevice::CdBlock, cd_read, cd_write);
        SysLibTest::TearDown();
    }
    // Calls one routine as a subroutine and returns its r0, after checking that it came back to
    // the caller with the stack, mask and saved registers intact.
    u32 run(SH2Fn fn) {
        ctx.pr = mnk_test::kReturn;
        fn(ctx);
        EXPECT_EQ(ctx.pc, mnk_test::kReturn);
        EXPECT_EQ(ctx.r[15], mnk_test::kStack);
        EXPECT_EQ(ctx.i, 3u);
        expect_saved();
        return ctx.r[0];
    }
    // The flag copy the library keeps in work RAM. Flags cleared in the register survive here
    // until a command uses them up.
    static u32 copy() { return get16(kHirqCopy); }
};

constexpr u32 kCommand = 0x06040000;
constexpr u32 kAnswer = 0x06040010;
constexpr u32 kWord = 0x06040020;

TEST_F(CdBlock, the_exchange_checks_the_flags_sends_the_command_and_checks_the_status) {
    // The result tells how far the exchange got: -1 a required flag is missing, -2 not ready for a
    // command, -3 no answer in time, -5 rejected, -6 failed. With the first two nothing is sent.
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
    // The register is merged into the copy first. In the last case 0x0203 is merged, command-ready
    // and the required 0x02 are used up, and 0x0200 stays. After a rejection, a failure or a
    // missing answer the required 0x40 stays in the copy as well.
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
        // The status is the high byte of the first answer word: 0x22 gives 0x2212.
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
        // A refused command must leave both the registers and the caller's answer record
        // untouched.
        if (!c.sent) {
            EXPECT_TRUE(g_cd.writes.empty()) << c.what;
            EXPECT_EQ(get16(kAnswer), 0xAAAAu) << c.what;
            continue;
        }
        // The required flags and command-ready are cleared before the first command word goes out,
        // so a command-ready seen afterwards belongs to this command. For a required 0x40 the
        // value is 0xFFBE.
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
    // The first send clears 0x40 in the register. The second gets as far as -6, and not -1,
    // because the copy still holds the flag.
    for (u32 expected : {u32(-6), u32(-6)}) {
        ctx.r[4] = 0x40;
        ctx.r[5] = kCommand;
        ctx.r[6] = kAnswer;
        EXPECT_EQ(run(f_060640F6), expected);
    }
    // A good status at last uses up the flag, and the copy ends empty.
    g_cd.answer[0] = 0x2000;
    ctx.r[4] = 0x40;
    ctx.r[5] = kCommand;
    ctx.r[6] = kAnswer;
    EXPECT_EQ(run(f_060640F6), 0u);
    EXPECT_EQ(copy(), 0u);
}

TEST_F(CdBlock, the_flag_routines_keep_the_copy_and_clear_the_register) {
    // The register is merged into what the copy already holds: 0x0010 with 0x0243 gives 0x0253.
    g_cd.hirq = 0x0243;
    put16(kHirqCopy, 0x0010);
    ctx.r[4] = 0;
    EXPECT_EQ(run(f_06064056), 1u);
    EXPECT_EQ(copy(), 0x0253u);
    EXPECT_EQ(g_cd.hirq, 0x0001u); // all but command-ready
    EXPECT_EQ(ctx.r[3], kHirq);

    // This routine adds flags to the copy alone: 0x0253 with 0x8004 gives 0x8257, and the write
    // count of 1 shows that the register was left alone.
    ctx.r[4] = 0x8004;
    run(f_06064080);
    EXPECT_EQ(copy(), 0x8257u);
    EXPECT_EQ(g_cd.writes.size(), 1u);

    // With every flag raised, what remains after the write is exactly the value written.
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
    // The wait ends when a wanted flag is raised. Wanting no flag can never succeed, so that case
    // uses up all its reads just like a flag that stays down.
    const Case cases[] = {
        {0x0203, 0x0002, 0, 1, 0x0203},
        {0x0203, 0x0000, u32(-3), kFlagReads, 0x5A5A5A5A},
        {0x0200, 0x0001, u32(-3), kFlagReads, 0x5A5A5A5A},
    };
    for (const Case& c : cases) {
        g_cd = {};
        g_cd.hirq = c.hirq;
        // The marker shows that the word is stored on success alone, and as a full long with its
        // upper half zero.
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
        // A filler that none of the expected values match, so an untouched record can be told from
        // a decoded one.
        for (u32 i = 0; i < 12; i++)
            put_bytes(kRecord + i, {0xEE});
        ctx.r[4] = kRecord;
        EXPECT_EQ(run(f_06063C54), c.result) << std::hex << c.cr1;
        if (c.restless) {
            EXPECT_EQ(g_cd.cr_reads, 800u); // 100 passes of two four-register reads
            EXPECT_EQ(get8(kRecord), 0xEEu);
            continue;
        }
        // The record is filled in even when the result is -8, so callers must go by the result and
        // not by the record having changed.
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
    // Two passes over four registers: the first to read, the second to confirm.
    EXPECT_EQ(g_cd.cr_reads, 8u);
    EXPECT_EQ(get16(kImage), 0x2112u);
    EXPECT_EQ(get16(kImage + 6), 0x0044u);
}

TEST_F(CdBlock, the_saved_report_is_copied_whole_with_interrupts_masked) {
    constexpr u32 kDestination = 0x06040080;
    // Stands in for the byte copy, which takes its length in r0, the destination in r1 and the
    // source in r2. It notes the interrupt mask in force during the copy.
    stand_in(0x06057B50, [](SH2Context& x) {
        g_calls.push_back({0x06057B50, x.r[0], x.r[1], x.r[2], x.i});
        for (u32 i = 0; i < x.r[0]; i++)
            put_bytes(x.r[1] + i, {u8(get8(x.r[2] + i))});
        rts(x);
    });
    for (u32 i = 0; i < 12; i++)
        put_bytes(kCdStatusReport + i, {u8(0x30 + i)});
    ctx.r[4] = kDestination;
    EXPECT_EQ(run(f_06063C4E), 0u);
    ASSERT_EQ(g_calls.size(), 1u);
    // The 15 is the mask during the copy, so no maskable interrupt can come between two bytes of
    // the report. The check in run then shows that level 3 is back.
    EXPECT_EQ(g_calls[0], (Call{0x06057B50, 12, kDestination, kCdStatusReport, 15}));
    for (u32 i = 0; i < 12; i++)
        EXPECT_EQ(get8(kDestination + i), 0x30 + i);
}

// The transfer layer's exchange entries: each records the command record it
// was given and answers with the case's words and code.
struct Exchange {
    // r7 is kept for entry 0x060683C2 alone and is zero for the others, where the register may
    // hold leftovers that no test should depend on.
    u32 entry, flags, r7;
    std::array<u8, 8> command;
};
inline std::vector<Exchange> g_exchanges;
inline std::array<u16, 4> g_answer;
// The code the next exchanges return. It stays in force until it is changed, so one setting covers
// a command and the end of the transfer that follows it.
inline u32 g_code = 0;
// A template, so that each entry address has a function of its own that knows which entry was
// called.
template <u32 Entry> void exchange(SH2Context& x) {
    Exchange e{Entry, x.r[4], Entry == 0x060683C2 ? x.r[7] : 0, {}};
    for (u32 i = 0; i < 8; i++)
        e.command[i] = u8(get8(x.r[5] + i));
    g_exchanges.push_back(e);
    // Answer words are delivered as the real exchange does: not for codes -1, -2 and -3, where no
    // answer was read, but still for a rejection or a failure. Entry 0x060683B0 is treated as
    // having no answer record, so r6 is not followed.
    if (Entry != 0x060683B0 && g_code != u32(-1) && g_code != u32(-2) && g_code != u32(-3))
        mnk_test::put_words(x.r[6], {g_answer[0], g_answer[1], g_answer[2], g_answer[3]});
    x.r[0] = g_code;
    rts(x);
}

class CdCommands : public CdBlock {
  protected:
    void SetUp() override {
        CdBlock::SetUp();
        g_exchanges.clear();
        g_answer = {0x0012, 0x3456, 0x789A, 0xBCDE};
        g_code = 0;
        stand_in(0x060683C2, exchange<0x060683C2>);
        stand_in(0x060683AC, exchange<0x060683AC>);
        stand_in(0x060683B0, exchange<0x060683B0>);
        stand_in(0x0606845C, decode);
        // Replaces the reset delay: it logs the length asked for and returns at once.
        stand_in(0x0606847A, [](SH2Context& x) {
            g_calls.push_back({0x0606847A, x.r[4], 0, 0, 0});
            rts(x);
        });
    }
    // Fills up with zeros to eight bytes, so a case lists just the leading bytes and still checks
    // that the rest of the record is zero.
    static std::array<u8, 8> bytes(std::initializer_list<u8> b) {
        std::array<u8, 8> a{};
        std::copy(b.begin(), b.end(), a.begin());
        return a;
    }
};

constexpr u32 kPosition = 0x06040100;
constexpr u32 kOut = 0x06040140;

TEST_F(CdCommands, positions_encode_by_kind) {
    struct Case {
        u32 kind, value;
        std::array<u8, 3> bytes;
    };
    // Kind 1 sends the low 24 bits with bit 23 set: 0x123456 becomes 92 34 56. Kind 2 sends a zero
    // and then the two upper bytes of the value. Kind 3 sends all ones, and the other kinds tried
    // send zeros.
    const Case cases[] = {
        {1, 0x00123456, {0x92, 0x34, 0x56}},          {1, 0xFF923456, {0x92, 0x34, 0x56}}, // bit 23 always
        {2, 0x02010000, {0x00, 0x02, 0x01}},          {3, 0x12345678, {0xFF, 0xFF, 0xFF}},
        {0, 0x12345678, {0x00, 0x00, 0x00}},          {4, 0x12345678, {0x00, 0x00, 0x00}},
        {0xFFFFFFFF, 0x12345678, {0x00, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        put32(kPosition, c.kind);
        put32(kPosition + 4, c.value);
        put_bytes(kOut, {0xEE, 0xEE, 0xEE, 0xEE});
        ctx.r[4] = kPosition;
        ctx.r[5] = kOut;
        run(f_06063F90);
        for (u32 i = 0; i < 3; i++)
            EXPECT_EQ(get8(kOut + i), c.bytes[i]) << c.kind << " " << std::hex << c.value;
        // The encoding is three bytes long. A fourth would damage the byte that follows it in a
        // command record.
        EXPECT_EQ(get8(kOut + 3), 0xEEu);
    }
}

TEST_F(CdCommands, each_command_sends_its_words_through_its_entry) {
    struct Case {
        const char* what;
        SH2Fn fn;
        std::array<u32, 4> args;
        u32 entry, r7;
        std::array<u8, 8> command;
    };
    // The play record holds two positions of eight bytes each and a mode byte at 16. The mode
    // lands between the two encoded positions, at byte 4 of the command.
    constexpr u32 kPlay = 0x06040200;
    put32(kPlay, 3);
    put32(kPlay + 8, 3);
    put_bytes(kPlay + 16, {0x7F});
    put32(kPosition, 2);
    put32(kPosition + 4, 0x02010000);
    // Arguments are cut to their field: 0x181 is sent as 0x81, and 0x105 as 5. A wait of 300 is
    // 0x012C and fills bytes 2 and 3. Flags 0x81 have bit 0 set and still cause no reset delay,
    // because bit 7 is set too.
    const Case cases[] = {
        {"get status", f_06063C14, {kOut}, 0x060683C2, 1, bytes({0x00})},
        {"hardware", f_06063D1A, {kOut}, 0x060683AC, 0, bytes({0x01})},
        {"session 1", f_06063DC0, {1, kOut}, 0x060683AC, 0, bytes({0x03, 0x01})},
        {"initialise",
         f_06063E02,
         {0, 300, 5, 15},
         0x060683B0,
         0,
         bytes({0x04, 0x00, 0x01, 0x2C, 0, 0, 0x05, 0x0F})},
        {"initialise 0x80",
         f_06063E02,
         {0x80, 0, 4, 15},
         0x060683B0,
         0,
         bytes({0x04, 0x80, 0, 0, 0, 0, 4, 15})},
        {"initialise 0x81",
         f_06063E02,
         {0x181, 0x1234, 0x105, 0x10F},
         0x060683B0,
         0,
         bytes({0x04, 0x81, 0x12, 0x34, 0, 0, 5, 15})},
        {"command 5", f_06063E6C, {}, 0x060683B0, 0, bytes({0x05})},
        {"end transfer", f_06063EF6, {kOut}, 0x060683AC, 0, bytes({0x06})},
        {"play", f_06063F4C, {kPlay}, 0x060683B0, 0, bytes({0x10, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF})},
        {"seek", f_06063FEA, {kPosition}, 0x060683B0, 0, bytes({0x11, 0x00, 0x02, 0x01})},
        {"command 0x12", f_06064016, {0x1AB}, 0x060683B0, 0, bytes({0x12, 0xAB})},
    };
    for (const Case& c : cases) {
        g_exchanges.clear();
        g_calls.clear();
        g_cd.writes.clear();
        put16(kHirqCopy, 0);
        // Arguments a case leaves out are passed as zero.
        for (int i = 0; i < 4; i++)
            ctx.r[4 + i] = c.args[i];
        run(c.fn);
        EXPECT_EQ(ctx.r[0], 0u) << c.what;
        ASSERT_EQ(g_exchanges.size(), 1u) << c.what;
        EXPECT_EQ(g_exchanges[0].entry, c.entry) << c.what;
        // None of these commands asks for a flag beyond command-ready. The software reset, tested
        // further down, does.
        EXPECT_EQ(g_exchanges[0].flags, 0u) << c.what;
        EXPECT_EQ(g_exchanges[0].r7, c.r7) << c.what;
        EXPECT_EQ(g_exchanges[0].command, c.command) << c.what;
        EXPECT_TRUE(g_calls.empty()) << c.what; // no reset delay
        EXPECT_EQ(get16(kHirqCopy), 0u) << c.what;
    }
}

TEST_F(CdCommands, the_answers_reach_the_callers_records_whatever_the_code) {
    // The code -5 stands for a rejection, after which the answer words exist and must still be
    // passed on to the caller.
    for (u32 code : {0u, u32(-5)}) {
        g_code = code;
        g_answer = {0xFF12, 0x3456, 0x789A, 0xBCDE};
        for (u32 i = 0; i < 12; i++)
            put_bytes(kOut + i, {0xEE});
        ctx.r[4] = kOut;
        EXPECT_EQ(run(f_06063C14), code);
        EXPECT_EQ(get8(kOut), 0xFFu);
        EXPECT_EQ(get32(kOut + 8), 0x9ABCDEu);

        ctx.r[4] = kOut;
        EXPECT_EQ(run(f_06063D1A), code);
        // The five bytes come from the second word, the low byte of the third and the whole
        // fourth. The 0x78 in between is skipped.
        EXPECT_EQ(get8(kOut + 0), 0x34u);
        EXPECT_EQ(get8(kOut + 1), 0x56u);
        EXPECT_EQ(get8(kOut + 2), 0x9Au);
        EXPECT_EQ(get8(kOut + 3), 0xBCu);
        EXPECT_EQ(get8(kOut + 4), 0xDEu);

        ctx.r[4] = 1;
        ctx.r[5] = kOut;
        EXPECT_EQ(run(f_06063DC0), code);
        // The session answer is the third and fourth words joined into one long.
        EXPECT_EQ(get32(kOut), 0x789ABCDEu);

        g_cd.writes.clear();
        ctx.r[4] = kOut;
        EXPECT_EQ(run(f_06063EF6), code);
        // The transfer count is 24 bits wide: the low byte of the first word and the whole second,
        // here 0x12 and 0x3456.
        EXPECT_EQ(get32(kOut), 0x123456u);
        // Ending a transfer also clears data-ready, flag 0x0002, in the register, whatever the
        // code.
        EXPECT_EQ(g_cd.writes, (std::vector<std::pair<u32, u32>>{{0x90008, 0xFFFD}}));
    }
}

TEST_F(CdCommands, a_software_reset_waits_sets_its_flags_and_resets_them_after_a_good_answer) {
    struct Case {
        u32 flags, code;
        u16 copy_after, hirq_after;
    };
    const Case cases[] = {
        {0x01, 0, kResetFlags, kResetFlags & 0xFFFF},
        {0x03, 0, kResetFlags, kResetFlags & 0xFFFF},
        {0x01, u32(-6), 0x0041, 0xFFFF}, // no rewrite after a failure
    };
    for (const Case& c : cases) {
        g_exchanges.clear();
        g_calls.clear();
        g_cd.hirq = 0xFFFF;
        put16(kHirqCopy, 0);
        g_code = c.code;
        ctx.r[4] = c.flags;
        ctx.r[5] = 0;
        ctx.r[6] = 5;
        ctx.r[7] = 15;
        EXPECT_EQ(run(f_06063E02), c.code);
        // One delay of the expected length is the sign that the software reset path was taken.
        EXPECT_EQ(g_calls, (std::vector<Call>{{0x0606847A, 0x2904, 0, 0, 0}}));
        ASSERT_EQ(g_exchanges.size(), 1u);
        EXPECT_EQ(g_exchanges[0].entry, 0x060683B0u);
        EXPECT_EQ(g_exchanges[0].flags, 0x40u);
        EXPECT_EQ(get16(kHirqCopy), c.copy_after) << c.flags << " " << i32(c.code);
        EXPECT_EQ(g_cd.hirq, c.hirq_after);
    }
}

TEST_F(CdCommands, the_data_ready_wait_ends_the_transfer_on_failure_and_always_clears_data_ready) {
    struct Case {
        u16 hirq;
        u32 watch_end, code;
        bool ended;
    };
    // With the end flag watched, 0x0080 gives -4 even if data-ready is raised too. Without it the
    // flag is ignored, and with no flag at all the wait runs out with -3.
    const Case cases[] = {
        {0x0002, 0, 0, false},      {0x0082, 0, 0, false}, // the end flag ignored
        {0x0082, 1, u32(-4), true}, {0x0080, 1, u32(-4), true},
        {0x0002, 1, 0, false},      {0x0000, 0, u32(-3), true},
    };
    for (const Case& c : cases) {
        g_exchanges.clear();
        g_cd.writes.clear();
        g_cd.hirq = c.hirq;
        ctx.r[4] = c.watch_end;
        EXPECT_EQ(run(f_06063EAC), c.code) << std::hex << c.hirq << " " << c.watch_end;
        EXPECT_EQ(g_exchanges.size(), c.ended ? 1u : 0u);
        // After a failure the transfer is closed with command 6, so it is not left open for the
        // next command.
        if (c.ended) {
            EXPECT_EQ(g_exchanges[0].command[0], 0x06u);
        }
        ASSERT_FALSE(g_cd.writes.empty());
        // Clearing data-ready must be the last write on every path, or the next wait could take an
        // old flag for new data.
        EXPECT_EQ(g_cd.writes.back(), (std::pair<u32, u32>{0x90008, 0xFFFD}));
    }
}

TEST_F(CdCommands, the_counted_read_stores_the_words_and_checks_the_count) {
    constexpr u32 kBuffer = 0x06041000;
    struct Case {
        // Both counts are in words: what the caller asks for, and what the end of the transfer
        // reports. A difference gives -7, but the words already read stay in the buffer.
        u32 asked, counted;
        u32 result, stored;
    };
    const Case cases[] = {
        {4, 4, 0, 4},
        {4, 3, u32(-7), 4},
        {0, 0, 0, 0},
        {0, 1, u32(-7), 0},
        {0xFFFFFFFF, 0xFFFFFF, u32(-7), 0}, // a negative count reads nothing
    };
    for (const Case& c : cases) {
        g_exchanges.clear();
        // Without data-ready raised the routine would fail in its wait before it read a word.
        g_cd.hirq = kDataReady;
        g_cd.next_data = 0x1000;
        // Splits the count as the end of the transfer answers it: 0xFFFFFF becomes 0x00FF and
        // 0xFFFF. Being 24 bits wide, it cannot equal the asked 0xFFFFFFFF.
        g_answer = {u16(c.counted >> 16), u16(c.counted), 0, 0};
        // Six words are marked although at most four are read, so a read past the count shows.
        for (u32 i = 0; i < 6; i++)
            put16(kBuffer + 2 * i, 0xEEEE);
        ctx.r[4] = c.asked;
        ctx.r[5] = kBuffer;
        EXPECT_EQ(run(f_0606409E), c.result) << c.asked << " " << c.counted;
        for (u32 i = 0; i < 6; i++)
            EXPECT_EQ(get16(kBuffer + 2 * i), i < c.stored ? 0x1000 + i : 0xEEEEu) << i;
        ASSERT_EQ(g_exchanges.size(), 1u); // the end of the transfer
        EXPECT_EQ(g_exchanges[0].command[0], 0x06u);
    }
}

TEST_F(CdCommands, the_table_of_contents_is_read_only_after_a_good_exchange) {
    constexpr u32 kBuffer = 0x06041000;
    g_cd.hirq = kDataReady;
    g_code = u32(-2);
    ctx.r[4] = kBuffer;
    EXPECT_EQ(run(f_06063D7C), u32(-2));
    // After a failed exchange there is neither a wait for data nor an end of transfer, hence no
    // flag read and a single exchange.
    EXPECT_EQ(g_cd.hirq_reads, 0u);
    EXPECT_EQ(g_exchanges.size(), 1u);

    // A good exchange offers 3 words; the end of the transfer counts them.
    g_exchanges.clear();
    g_code = 0;
    // The same words answer both commands, so the 3 serves as the length offered and then as the
    // count reported at the end, and the two agree.
    g_answer = {0x0000, 0x0003, 0, 0};
    ctx.r[4] = kBuffer;
    EXPECT_EQ(run(f_06063D7C), 0u);
    ASSERT_EQ(g_exchanges.size(), 2u);
    EXPECT_EQ(g_exchanges[0].command[0], 0x02u);
    EXPECT_EQ(g_exchanges[1].command[0], 0x06u);
    for (u32 i = 0; i < 3; i++)
        EXPECT_EQ(get16(kBuffer + 2 * i), 0x1000 + i);
}

} // namespace
} // namespace syslib_test
