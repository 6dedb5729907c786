// The relays of vectors 0x6F-0xFF: found at their addresses, the handler
// called with MACL, MACH and PR kept on whatever stack r15 names, the words
// taken back as the handler left them, and the runs that stop.
#include <algorithm>

#include "runtime/devices/bios.h"
#include "tests/recompiled/saturn/mnk/c_runtime/relay_fixture.h"

namespace relay_test {
namespace {

using HighVectorRelayTest = RelayFixture;

// Runs the relays by entry address and observes them from three sides: the context after the
// return, the recorded handler calls, and the reported stores. An empty handler slot ends a relay
// early; a filled one makes it push MACL, MACH and PR, call the handler, and pop the three words
// again. The tests vary the vector, what the handler does, and the memory the stack lies in. The
// last two go further out, entering through the BIOS dispatcher and making a handler call fail.
constexpr u32 kFirst = 0x6F, kLast = 0xFF;

// The entry's position in the module's sorted table, or nfuncs.
u32 position(u32 address) {
    // The binary search depends on the table being sorted by address.
    const SH2Entry* begin = p_mnk::module.funcs;
    const SH2Entry* end = begin + p_mnk::module.nfuncs;
    const SH2Entry* e =
        std::lower_bound(begin, end, address, [](const SH2Entry& x, u32 a) { return x.address < a; });
    // The search yields the first entry not below the address, which on a miss is a neighbour or
    // the end. The end test must come first, as the end must not be read.
    return e != end && e->address == address ? u32(e - begin) : p_mnk::module.nfuncs;
}

// Vector n must sit exactly n - 0x6F places after the first relay in the table, so a missing entry
// or a foreign one in between fails at the vector where it occurs.
TEST_F(HighVectorRelayTest, each_relay_is_an_entry_of_seventeen_instructions_in_an_unbroken_run) {
    const u32 first = position(entry(kFirst));
    ASSERT_LT(first, p_mnk::module.nfuncs);
    for (u32 n = kFirst; n <= kLast; n++) {
        SCOPED_TRACE(n);
        const u32 i = position(entry(n));
        ASSERT_EQ(i, first + (n - kFirst));
        EXPECT_EQ(p_mnk::module.sizes[i], 17u);
        // The mark is cleared first, so that a 1 afterwards can only come from this run.
        p_mnk::module.ran[i] = 0;
        run(entry(n));
        EXPECT_EQ(p_mnk::module.ran[i], 1u);
    }
    // The body they share is never called by address.
    EXPECT_EQ(sh2_lookup(kRelayTail), nullptr);
}

TEST_F(HighVectorRelayTest, an_empty_slot_returns_at_once_touching_no_memory_and_no_other_register) {
    // Watches all of high work RAM, so that a push anywhere in it would appear in stores().
    watch(0x06000000, kWorkRamSize);
    for (u32 n = kFirst; n <= kLast; n++) {
        SCOPED_TRACE(n);
        mark_registers();
        ctx.r[15] = kStack;
        ctx.pr = kDispatcherReturn;
        // Cleared so that the return address left by the vector before cannot satisfy the check.
        ctx.pc = 0;
        run(entry(n));
        EXPECT_EQ(ctx.pc, kDispatcherReturn);
        // The registers show the lookup: r0 is the slot's offset, 0x1BC for vector 0x6F, r1 the
        // table's base, r2 the word found there, and T the result of the test for zero.
        EXPECT_EQ(ctx.r[0], 4 * n);
        EXPECT_EQ(ctx.r[1], kInterruptHandlerTable);
        EXPECT_EQ(ctx.r[2], 0u);
        EXPECT_EQ(ctx.t, 1u);
        for (u32 i = 3; i < 15; i++)
            EXPECT_EQ(ctx.r[i], 0x11111111 * i + 0x0100) << "r" << i;
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(ctx.pr, kDispatcherReturn);
        EXPECT_EQ(ctx.mach, 0x4D414348u);
        EXPECT_EQ(ctx.macl, 0x4D41434Cu);
    }
    EXPECT_TRUE(stores().empty());
    EXPECT_TRUE(calls().empty());
}

TEST_F(HighVectorRelayTest, a_handler_runs_with_the_relay_registers_and_its_changes_to_mac_and_pr_are_undone) {
    struct Case {
        u32 n, r0, slot;
    };
    // The offsets and slot addresses are written out rather than computed, so they check the
    // lookup independently. Each slot is 0x060D9C38 plus r0: for 0xFF, 0x060D9C38 + 0x3FC =
    // 0x060DA034.
    const Case cases[] = {
        {0x6F, 0x1BC, 0x060D9DF4}, {0x70, 0x1C0, 0x060D9DF8}, {0x7F, 0x1FC, 0x060D9E34},
        {0x80, 0x200, 0x060D9E38}, {0x81, 0x204, 0x060D9E3C}, {0xC0, 0x300, 0x060D9F38},
        {0xFE, 0x3F8, 0x060DA030}, {0xFF, 0x3FC, 0x060DA034},
    };
    constexpr u32 kNested = 0x0600A100;
    stand_in(kNested, [](SH2Context& c) { rts(c); });
    // A multiply-accumulate and a nested call, as a C handler makes them.
    handler_action() = [](SH2Context& c) {
        // The nested call moves pc, so the address to return to is kept and restored. Without that
        // the relay would see its handler return to the wrong place, which stops the run.
        const u32 back = c.pc;
        mac_l(c, 0x40000000, 0x10);
        call_via(c, kNested, 0x0600A010);
        c.pc = back;
        c.r[3] = 0x33333333;
        c.r[14] = 0xEEEEEEEE;
        c.t = 1;
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.n);
        calls().clear();
        put32(k.slot, kHandler);
        mark_registers();
        ctx.r[15] = kStack;
        ctx.pr = kDispatcherReturn;
        run(entry(k.n));
        ASSERT_EQ(calls().size(), 1u);
        const Call& c = calls()[0];
        EXPECT_EQ(c.r0, k.r0);
        EXPECT_EQ(c.r1, kInterruptHandlerTable);
        EXPECT_EQ(c.r2, kHandler);
        EXPECT_EQ(c.t, 0u);
        EXPECT_EQ(c.pr, kHandlerReturn);
        // Three words lower than at entry. MACL was pushed first and PR last, so PR is on top.
        EXPECT_EQ(c.r15, kStack - 12);
        EXPECT_EQ(c.stack[0], kDispatcherReturn);
        EXPECT_EQ(c.stack[1], 0x4D414348u);
        EXPECT_EQ(c.stack[2], 0x4D41434Cu);

        EXPECT_EQ(ctx.pc, kDispatcherReturn);
        EXPECT_EQ(ctx.pr, kDispatcherReturn);
        EXPECT_EQ(ctx.mach, 0x4D414348u);
        EXPECT_EQ(ctx.macl, 0x4D41434Cu);
        EXPECT_EQ(ctx.r[15], kStack);
        // What the handler left in the other registers stays.
        EXPECT_EQ(ctx.r[3], 0x33333333u);
        EXPECT_EQ(ctx.r[14], 0xEEEEEEEEu);
        EXPECT_EQ(ctx.r[4], 0x11111111u * 4 + 0x0100);
        EXPECT_EQ(ctx.t, 1u);
        // Emptied again, so that only the slot under test holds a handler.
        put32(k.slot, 0);
    }
}

TEST_F(HighVectorRelayTest, the_relay_takes_back_whatever_the_handler_left_on_its_stack) {
    struct Case {
        const char* name;
        std::function<void(SH2Context&)> action;
        u32 pr, mach, macl, r15;
    };
    // The relay pops PR, MACH and MACL from wherever r15 stands, without comparing it with its
    // value before the call. In the second case r15 is 8 lower, at kStack - 20: the first two pops
    // take the handler's new words, and the third reaches kStack - 12, where the relay had saved
    // PR. MACL thus receives kDispatcherReturn, and r15 ends at kStack - 8.
    const Case cases[] = {
        {"saved words overwritten",
         [](SH2Context& c) {
             put32(c.r[15], 0x06003000);
             put32(c.r[15] + 4, 0xAAAA0001);
             put32(c.r[15] + 8, 0xAAAA0002);
         },
         0x06003000, 0xAAAA0001, 0xAAAA0002, kStack},
        {"stack left two words low",
         [](SH2Context& c) {
             c.r[15] -= 8;
             put32(c.r[15], 0x06003100);
             put32(c.r[15] + 4, 0xBBBB0001);
         },
         0x06003100, 0xBBBB0001, kDispatcherReturn, kStack - 8},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        put_slot(0x90, kHandler);
        handler_action() = k.action;
        ctx.r[15] = kStack;
        ctx.pr = kDispatcherReturn;
        ctx.mach = kMach;
        ctx.macl = kMacl;
        run(entry(0x90));
        EXPECT_EQ(ctx.pr, k.pr);
        // The relay returns through the popped PR, so a changed word also changes where it goes.
        EXPECT_EQ(ctx.pc, k.pr);
        EXPECT_EQ(ctx.mach, k.mach);
        EXPECT_EQ(ctx.macl, k.macl);
        EXPECT_EQ(ctx.r[15], k.r15);
    }
}

TEST_F(HighVectorRelayTest, a_stack_in_any_memory_keeps_the_three_words_and_reports_each_push) {
    struct Case {
        u32 stack;   // r15 at entry
        u32 backing; // where the word below it lands in work RAM
    };
    const Case cases[] = {
        {0x06001F00, 0x06001EFC}, // high work RAM
        {0x00201F00, 0x00201EFC}, // low work RAM
        {0x26001F00, 0x06001EFC}, // high work RAM, cache-through
        {0x20201F00, 0x00201EFC}, // low work RAM, cache-through
        {0x0E001F00, 0x06001EFC}, // an image of high work RAM, reached through the bus
    };
    // Filled once, since every case uses this vector and none empties the slot.
    put_slot(0xA5, kHandler);
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << k.stack);
        stores().clear();
        calls().clear();
        // Clears the cache-through bit, so a stack at 0x26001F00 is watched at 0x06001EF4. The
        // expected stores below still carry the address as pushed, with that bit.
        watch((k.stack - 12) & 0xDFFFFFFF, 12);
        ctx.r[15] = k.stack;
        ctx.pr = kDispatcherReturn;
        ctx.mach = kMach;
        ctx.macl = kMacl;
        run(entry(0xA5));
        const std::vector<Store> expected = {
            {k.stack - 4, kMacl, 4}, {k.stack - 8, kMach, 4}, {k.stack - 12, kDispatcherReturn, 4}};
        EXPECT_EQ(stores(), expected);
        ASSERT_EQ(calls().size(), 1u);
        EXPECT_EQ(calls()[0].stack[0], kDispatcherReturn);
        // Read at the plain address, to show that the pushes reached the real memory behind the
        // mirror and not just the report.
        EXPECT_EQ(get32(k.backing), kMacl);
        EXPECT_EQ(get32(k.backing - 4), kMach);
        EXPECT_EQ(get32(k.backing - 8), kDispatcherReturn);
        EXPECT_EQ(ctx.r[15], k.stack);
        EXPECT_EQ(ctx.pc, kDispatcherReturn);
        EXPECT_EQ(ctx.mach, kMach);
        EXPECT_EQ(ctx.macl, kMacl);
    }
}

TEST_F(HighVectorRelayTest, the_bios_dispatcher_reaches_a_handler_through_an_installed_relay) {
    for (u32 n : {0x6Fu, 0x7Fu}) {
        SCOPED_TRACE(n);
        calls().clear();
        put_slot(n, kHandler);
        // The arguments of the BIOS call: the vector number in r4 and the relay to install in r5.
        ctx.r[4] = n;
        ctx.r[5] = entry(n);
        ctx.pr = kReturn;
        ASSERT_TRUE(bios_call(ctx, 0x1300)); // SYS_SETUINT
        EXPECT_EQ(get32(0x06000000 + 4 * n), 0x1000 + 4 * n);
        // Set only after the install call, so that the checks below concern the dispatch alone.
        ctx.mach = kMach;
        ctx.macl = kMacl;
        bios_dispatch(ctx, n);
        ASSERT_EQ(calls().size(), 1u);
        // PR was last set to kReturn here, so this word shows that the dispatcher supplied its own
        // return address before entering the relay.
        EXPECT_EQ(calls()[0].stack[0], kDispatcherReturn);
        EXPECT_EQ(ctx.pc, kDispatcherReturn);
        EXPECT_EQ(ctx.mach, kMach);
        EXPECT_EQ(ctx.macl, kMacl);
    }
}

TEST_F(HighVectorRelayTest, a_handler_that_strays_stops_the_run) {
    struct Case {
        const char* name;
        u32 slot;
        const char* message;
    };
    // The messages are regular expressions, hence the escaped parentheses. The second case never
    // gets as far as the handler action: the call itself finds no routine, with PR already holding
    // the relay's return point.
    const Case cases[] = {
        {"returns elsewhere", kHandler, "returned to 06001234, expected 06057ACA"},
        {"no routine at the slot's address", 0x0600B000,
         "call to 0600B000, not an entry of an active module \\(from pr 06057ACA\\)"},
    };
    handler_action() = [](SH2Context& c) { c.pc = 0x06001234; };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        put_slot(0xE0, k.slot);
        // The run ends the process, so it is made in a child process; the parent goes on to the
        // next case.
        EXPECT_EXIT(run(entry(0xE0)), testing::ExitedWithCode(1), k.message);
    }
}

} // namespace
} // namespace relay_test
