// The test bodies of the text pages: the work-area pattern test, the serial
// controller loop-back test and the A-Bus device test. The devices are absent
// on the runtime's bus; a store watch on their data or command register
// stands in for a device that answers through its interrupt handler.
#include "recompiled/arcade/cabinet/pages/pages.h"
#include "runtime/core/memory.h"
#include "tests/recompiled/arcade/cabinet/kit_menus/kit_fixture.h"

namespace kit_test {
namespace {

// Addresses of guest routines that the bodies call. BodyTest puts a recorder on each, so the tests
// see the calls and their arguments in place of their effects.
constexpr u32 kPrinter = 0x06017DF4, kHex = 0x060178B0, kScroll = 0x06018438, kFormat = 0x06021BFC;
// The tests choose these addresses themselves: SetUp stores them in the service pointers, and a
// body that calls through a pointer ends up in a recorder.
constexpr u32 kSetInterrupt = 0x06026F00, kSetMask = 0x06026F10, kChangeMask = 0x06026F20;
constexpr u32 kRestore = 0x06026F30, kCheck = 0x06020C80;

// Everything the bodies print or call, in order: the routine and r4, r5.
struct Out {
    u32 at, r4, r5;
    bool operator==(const Out&) const = default;
};
std::vector<Out> g_out;
template <u32 A> void out(SH2Context& ctx) {
    g_out.push_back({A, ctx.r[4], ctx.r[5]});
    rts(ctx);
}
// Picks the calls to one routine and keeps their order, so that a test can count or index them
// without the other output in between.
std::vector<Out> only(u32 at) {
    std::vector<Out> v;
    for (const Out& o : g_out)
        if (o.at == at) v.push_back(o);
    return v;
}

// Prepares the service pointers and the recorders for the three bodies and clears the shared log
// before each test.
class BodyTest : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        g_out.clear();
        put32(service::kSetInterrupt, kSetInterrupt);
        put32(service::kSetInterruptMask, kSetMask);
        put32(service::kChangeInterruptMask, kChangeMask);
        put32(service::kEepromRestore, kRestore);
        // The interrupt mask the bodies must put back when they finish. The tests look for this
        // value in the last calls of the log.
        put32(kScuMaskCopy, 0x0000BFFE);
        stand_in(kPrinter, out<kPrinter>);
        stand_in(kHex, out<kHex>);
        stand_in(kScroll, out<kScroll>);
        stand_in(kFormat, out<kFormat>);
        stand_in(kSetInterrupt, out<kSetInterrupt>);
        stand_in(kSetMask, out<kSetMask>);
        stand_in(kChangeMask, out<kChangeMask>);
        stand_in(kRestore, out<kRestore>);
        stand_in(kit::kLongCopy, out<kit::kLongCopy>);
    }
    void TearDown() override {
        // The watch and its callback are global, so they are taken off here; otherwise stores in a
        // later test would still be answered.
        sh2_set_watch(0, 0);
        g_sh2_watch_report = nullptr;
        KitTest::TearDown();
    }
};

// The work-area pattern test, with a check that writes its pattern into the
// area and answers from a script.
std::vector<u32> g_check_results;
std::vector<Out> g_checks;
// The log entry uses the fields of Out in its own way: the interrupt level during the call, the
// pattern in r4 and the area's first halfword as the check found it. The last one must be read
// before the loop overwrites it.
void check(SH2Context& ctx) {
    g_checks.push_back({ctx.i, ctx.r[4], ld16(kEepromWorkArea)});
    // 64 halfwords cover the 128 bytes of the area, so a body that did not restore it would leave
    // the pattern everywhere.
    for (u32 k = 0; k < 64; k++)
        st16(kEepromWorkArea + 2 * k, ctx.r[4]);
    // The entry for this call is already in the list, so its size less one is the number of the
    // call in the script.
    ctx.r[0] = g_check_results[g_checks.size() - 1];
    rts(ctx);
}

// The body saves the area, raises the interrupt level, tries 0xAAAA and then 0x5555 and puts the
// area back. A first failure skips the second check, so the number of results in a case is also
// the number of calls expected.
TEST_F(BodyTest, work_area_test_checks_two_patterns_and_restores_the_area) {
    struct Case {
        const char* name;
        std::vector<u32> results;
        u32 r0;
    };
    const Case cases[] = {{"first fails", {0}, 0}, {"second fails", {1, 0}, 0}, {"both pass", {1, 1}, 1}};
    stand_in(kCheck, check);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_out.clear();
        g_checks.clear();
        g_check_results = c.results;
        for (u32 k = 0; k < 128; k++)
            put8(kEepromWorkArea + k, 0x40 + k);
        // Enters with level 6 to show that the body leaves level 0 and does not return to the
        // level it was called at.
        ctx.i = 6;
        mark_saved();
        run(f_06020CDE);
        expect_saved();
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(ctx.i, 0u);
        ASSERT_EQ(g_checks.size(), c.results.size());
        // Level 15 holds off the maskable interrupts while the area is overwritten. 0x4041 is made
        // of the area's first two bytes, so nothing had changed it before the first check.
        EXPECT_EQ(g_checks[0], (Out{15, 0xAAAA, 0x4041}));
        if (g_checks.size() > 1) {
            // The second check still finds 0xAAAA: the area is restored once at the end, not
            // between the patterns.
            EXPECT_EQ(g_checks[1], (Out{15, 0x5555, 0xAAAA}));
        }
        for (u32 k = 0; k < 128; k++)
            ASSERT_EQ(get8(kEepromWorkArea + k), 0x40 + k) << k;
        // The restore service is called exactly once, whatever the result. Its arguments are
        // compared with themselves, so only the routine is held to a value.
        EXPECT_EQ(g_out, (std::vector<Out>{{kRestore, g_out[0].r4, g_out[0].r5}}));
    }
}

// The serial controller. Its data port watched: each byte sent "arrives" as
// the reply the test sets.
constexpr u32 kSerialIrqs = 0x06033470, kSerialCount = 0x06038494, kSerialLog = 0x06038498;
struct Reply {
    u32 irqs, count, high; // the entry stored is high << 8 | byte
};
Reply g_reply;
// Runs on a store to the data port and leaves memory as the interrupt handler would. The reply is
// there before the body starts to wait, so it meets no time-out.
void serial_reply(u32 address, u32 value, int, const void*) {
    // The upper four address bits choose the cached or uncached view on the SH-2. Masking them
    // makes 0x2588FF4C and 0x0588FF4C the same port.
    if ((address & 0x0FFFFFFF) != 0x0588FF4C) return;
    st32(kSerialIrqs, g_reply.irqs);
    st32(kSerialCount, g_reply.count);
    st16(kSerialLog, g_reply.high << 8 | (value & 0xFF));
}

// Addresses of the message texts. The printer gets its text in r5, so these values tell which line
// was printed.
constexpr u32 kTimeOut = 0x0603279C, kTooMany = 0x060327BC, kEntries = 0x060327D4, kWrongWord = 0x060327EC;

TEST_F(BodyTest, serial_test_on_the_bus_without_a_controller) {
    // With no controller each of the 256 bytes waits until its time-out, so the run needs a very
    // large budget of polls.
    ctx.poll_budget = 1 << 30;
    mark_saved();
    run(f_06020D80);
    expect_saved();
    EXPECT_EQ(ctx.r[0], 0u);
    // The set-up: handler registered, external lines dropped, only the A-Bus open.
    EXPECT_EQ(g_out[0], (Out{kSetInterrupt, 0x5F, 0x06015538}));
    EXPECT_EQ(g_out[1].at, kSetMask);
    EXPECT_EQ(g_out[1].r4, 0xFFFFFFFFu);
    // 0xFFFF7FFF has every bit set but bit 15, the A-Bus bit of the interrupt mask.
    EXPECT_EQ(g_out[2], (Out{kChangeMask, 0xFFFF7FFF, 0}));
    EXPECT_EQ(get32(kBusDelayPointer), kBusDelayWord);
    // RR12 and RR13 read FF.
    EXPECT_EQ(g_out[3], (Out{kPrinter, 0x2000, 0x06032758}));
    EXPECT_EQ(g_out[4], (Out{kHex, 0x2000, 0xFF}));
    EXPECT_EQ(g_out[7], (Out{kPrinter, 0x2000, 0x06032778}));
    EXPECT_EQ(g_out[8], (Out{kHex, 0x2000, 0xFF}));
    EXPECT_EQ(g_out[11], (Out{kPrinter, 0x7000, 0x0603278C}));
    // 256 time-outs, each followed by a copy of the text rows.
    const std::vector<Out> hex = only(kHex);
    // The first two values are RR12 and RR13. After them each time-out prints the byte that was
    // sent, so entry 2 + b must be b.
    ASSERT_EQ(hex.size(), 2u + 256u);
    for (u32 b = 0; b < 256; b++)
        ASSERT_EQ(hex[2 + b].r5, b);
    u32 timeouts = 0;
    for (const Out& o : only(kPrinter))
        timeouts += o.r5 == kTimeOut;
    EXPECT_EQ(timeouts, 256u);
    const std::vector<Out> copies = only(kit::kLongCopy);
    ASSERT_EQ(copies.size(), 256u);
    EXPECT_EQ(copies[0], (Out{kit::kLongCopy, kTextPlane, kTextMap}));
    // The modem lines read all ones: checks 2 (CTS) and 4 (DCD) fail.
    const size_t n = g_out.size();
    EXPECT_EQ(g_out[n - 8], (Out{kPrinter, 0x7000, 0x06032808}));
    EXPECT_EQ(g_out[n - 7], (Out{kPrinter, 0x2000, 0x06032818}));
    EXPECT_EQ(g_out[n - 5], (Out{kPrinter, 0x7000, 0x06032808}));
    EXPECT_EQ(g_out[n - 4], (Out{kPrinter, 0x2000, 0x06032828}));
    // The mask set at the start is undone: first the saved value goes back, then the change
    // routine is called with all ones and zero.
    EXPECT_EQ(g_out[n - 2], (Out{kSetMask, 0x0000BFFE, g_out[n - 2].r5}));
    EXPECT_EQ(g_out[n - 1], (Out{kChangeMask, 0xFFFFFFFF, 0}));
    EXPECT_EQ(get32(kCursorColumn), 7u);
}

TEST_F(BodyTest, serial_loop_back_rules_for_each_reply) {
    struct Case {
        const char* name;
        Reply reply;
        u32 line;     // 0: the byte passes
        u32 received; // the received byte the wrong-word line shows
    };
    const Case cases[] = {
        {"one interrupt, one entry", {1, 1, 0x0C}, 0, 0},
        {"count 0xFFFFFFFF is not two or more", {0xFFFFFFFF, 1, 0x0C}, 0, 0},
        {"two interrupts", {2, 1, 0x0C}, kTooMany, 0},
        {"no entry", {1, 0, 0x0C}, kEntries, 0},
        {"two entries", {1, 2, 0x0C}, kEntries, 0},
        {"another code", {1, 1, 0x0E}, kWrongWord, 5},
    };
    g_sh2_watch_report = serial_reply;
    // The watch covers two bytes from the data port, in the uncached view of the address.
    sh2_set_watch(0x2588FF4C, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_out.clear();
        g_reply = c.reply;
        run(f_06020D80);
        u32 lines = 0, timeouts = 0;
        for (const Out& o : only(kPrinter)) {
            lines += o.r5 == c.line;
            timeouts += o.r5 == kTimeOut;
        }
        EXPECT_EQ(timeouts, 0u);
        if (c.line != 0) {
            EXPECT_EQ(lines, 256u);
        }
        if (c.line == kWrongWord) {
            // Byte 5: sent 05, received 05 (the low byte of the entry).
            const std::vector<Out> hex = only(kHex);
            // A wrong word prints two values for each byte, the one sent and the one received.
            // Byte 5 therefore has entries 12 and 13, after the two register values.
            ASSERT_EQ(hex.size(), 2u + 2 * 256u);
            EXPECT_EQ(hex[2 + 2 * 5].r5, 5u);
            EXPECT_EQ(hex[3 + 2 * 5].r5, c.received);
        }
        // The text rows are copied once for each byte, whether it passes or fails.
        EXPECT_EQ(only(kit::kLongCopy).size(), 256u);
    }
}

// The device at 0x2588FF00. Its command register watched: each command
// "interrupts" as the script for it says.
constexpr u32 kDeviceIrqs = 0x06033478, kDeviceCount = 0x06038090, kDeviceWords = 0x06038094;
// What the device does on one command: the number of interrupts and the words its handler would
// have stored.
struct Answer {
    u32 command, irqs;
    std::vector<u16> words;
};
std::vector<Answer> g_answers;
// Answers a store to the command register from the script. A command without an entry changes
// nothing, which is how an absent device behaves.
void device_answer(u32 address, u32 value, int, const void*) {
    if ((address & 0x0FFFFFFF) != 0x0588FF09) return;
    for (const Answer& a : g_answers) {
        if (a.command != value) continue;
        st32(kDeviceIrqs, a.irqs);
        st32(kDeviceCount, u32(a.words.size()));
        for (size_t k = 0; k < a.words.size(); k++)
            st16(kDeviceWords + 2 * k, a.words[k]);
    }
}

constexpr u32 kBlock = 0x06032838, kLate = 0x06032868, kPassText = 0x060328BC, kLabelTail = 0x06032860;
constexpr u32 kPhase1 = 0x0603284C, kPhase3 = 0x060328F8, kPhase5 = 0x0603292C;

// Puts both kinds of output into one list in the order printed. The printer has its text in r5 and
// the format routine in r4. Text addresses start with 0x06, so their top bit is free to mark the
// formatted ones.
std::vector<u32> printed() {
    std::vector<u32> v;
    for (const Out& o : g_out)
        if (o.at == kPrinter)
            v.push_back(o.r5);
        else if (o.at == kFormat)
            v.push_back(o.r4 | 0x80000000);
    return v;
}

TEST_F(BodyTest, device_test_on_the_bus_without_the_device) {
    mark_saved();
    run(f_06021C98);
    expect_saved();
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(g_out[0], (Out{kSetInterrupt, 0x5E, 0x060154D4}));
    // Without a device nothing passes: kLate appears in every phase, and kBlock twice for
    // registers that do not read back. The body still goes on through all its phases and does not
    // stop at the first failure.
    EXPECT_EQ(printed(), (std::vector<u32>{kBlock, kPhase1, kLabelTail, kLate, kBlock, kLate, kPhase3,
                                           kLabelTail, kLate, kLate, kPhase5, kLabelTail, kLate, kLate}));
    EXPECT_EQ(only(kit::kLongCopy).size(), 5u);
    // The last two calls put the interrupt mask back, as in the serial test.
    EXPECT_EQ(g_out.back(), (Out{kChangeMask, 0xFFFFFFFF, 0}));
    EXPECT_EQ(g_out[g_out.size() - 2].r4, 0x0000BFFEu);
}

// Each case changes the replies to commands 0x43 to 0x46 and lists the lines expected. A phase
// that fails leaves the later ones unaffected: with two interrupts on 0x43 the count line takes
// the place of the pass text, and phases 3 and 5 still pass.
TEST_F(BodyTest, device_test_replies_by_phase) {
    struct Case {
        const char* name;
        std::vector<Answer> answers;
        std::vector<u32> prints; // format prints flagged with the top bit
    };
    const u32 kCount = 0x80000000 | 0x06032884, kWords = 0x80000000 | 0x060328DC;
    // The replies with which every phase passes. The other cases repeat this list with one or two
    // entries changed.
    const std::vector<Answer> good = {
        {0x43, 1, {0x6001}}, {0x44, 1, {0x6801}}, {0x45, 1, {0x6801}}, {0x46, 1, {0x6001}}};
    const Case cases[] = {
        {"every phase passes",
         good,
         {kPhase1, kLabelTail, kPhase1, kPassText, kPhase3, kLabelTail, kPhase3, kPassText, kPhase5,
          kLabelTail, kPhase5, kPassText}},
        {"phase 1 takes two words",
         {{0x43, 1, {0x0100, 0x6001}}, {0x44, 1, {0x6801}}, {0x45, 1, {0x6801}}, {0x46, 1, {0x6001}}},
         {kPhase1, kLabelTail, kPhase1, kPassText, kWords, kPhase3, kLabelTail, kPhase3, kPassText, kPhase5,
          kLabelTail, kPhase5, kPassText}},
        {"phase 1 two words, the first wrong",
         {{0x43, 1, {0x0200, 0x6001}}, {0x44, 1, {0x6801}}, {0x45, 1, {0x6801}}, {0x46, 1, {0x6001}}},
         {kPhase1, kLabelTail, 0x060328A0, kWords, kPhase3, kLabelTail, kPhase3, kPassText, kPhase5,
          kLabelTail, kPhase5, kPassText}},
        {"two interrupts only count",
         {{0x43, 2, {0x6001}}, {0x44, 1, {0x6801}}, {0x45, 1, {0x6801}}, {0x46, 1, {0x6001}}},
         {kPhase1, kLabelTail, kCount, kCount, kPhase3, kLabelTail, kPhase3, kPassText, kPhase5, kLabelTail,
          kPhase5, kPassText}},
        {"a refused command",
         {{0x43, 1, {0x6001}}, {0x44, 1, {0x6901}}, {0x45, 1, {0x1234}}, {0x46, 1, {0x6001}}},
         {kPhase1, kLabelTail, kPhase1, kPassText, kPhase3, kLabelTail, 0x06032910, kPhase5, kLabelTail,
          0x060328C4}},
    };
    g_sh2_watch_report = device_answer;
    // The command register is a single byte, so the watch is one byte wide.
    sh2_set_watch(0x2588FF09, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_out.clear();
        g_answers = c.answers;
        run(f_06021C98);
        // The absent device reads its register block back wrong in phases 1 and 2.
        std::vector<u32> p = printed();
        std::vector<u32> without_block;
        for (u32 v : p)
            if (v != kBlock) without_block.push_back(v);
        EXPECT_EQ(without_block, c.prints);
        EXPECT_EQ(ctx.r[0], 0u) << "the register block always fails here";
    }
}

} // namespace
} // namespace kit_test
