// The interrupt relays: the empty slot's quick return, the handler call with
// MACL, MACH and PR saved on the stack, and what the handler sees.
#include "tests/recompiled/saturn/mnk/c_runtime/runtime_fixture.h"

namespace runtime_test {
namespace {

constexpr u32 kDispatcherReturn = 0x06000928;
constexpr u32 kHandler = 0x0600A000;
constexpr u32 kHandlerReturn = 0x06057ACA;

// Relays lie 6 bytes apart, so relay 64 starts 384 bytes after the first.
u32 relay(u32 n) {
    return kRelayStubs + 6 * n;
}

// What the handler found, and the registers it leaves changed.
struct Seen {
    u32 r0, r1, r2, pr, r15, t;
    u32 stack[3];
    int calls;
};
Seen seen;
void handler(SH2Context& c) {
    // The right side is built before the assignment, so seen.calls still reads the old count and
    // the total survives the overwrite.
    seen = {c.r[0],
            c.r[1],
            c.r[2],
            c.pr,
            c.r[15],
            c.t,
            {get32(c.r[15]), get32(c.r[15] + 4), get32(c.r[15] + 8)},
            seen.calls + 1};
    c.mach = 0xBAD0BAD0;
    c.macl = 0xBAD1BAD1;
    c.r[3] = 0x33333333;
    c.t = 1;
    rts(c);
    // Must come after rts, which takes the return address from PR. Spoiled earlier, it would send
    // the handler to the wrong place.
    c.pr = 0xBAD2BAD2;
}

class RelayTest : public RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // A plain global outlives a test, so without this the call counts would carry over.
        seen = {};
        ctx.pr = kDispatcherReturn;
        ctx.mach = 0x12345678;
        ctx.macl = 0x9ABCDEF0;
    }
};

TEST_F(RelayTest, every_relay_with_an_empty_slot_returns_at_once) {
    combat();
    for (u32 n = 0; n < kRelays; n++) {
        SCOPED_TRACE(n);
        // Combat is entered once for the whole loop; clearing the count makes the 14 units below
        // the cost of one relay.
        ostrel_timing::pending_issue_units = 0;
        ctx.poll_budget = kBudget;
        ctx.pc = 0;
        run(relay(n));
        EXPECT_EQ(ctx.pc, kDispatcherReturn);
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(ctx.r[0], 4 * n);
        EXPECT_EQ(ctx.r[1], kInterruptHandlerTable);
        EXPECT_EQ(ctx.r[2], 0u);
        EXPECT_EQ(ctx.t, 1u);
        EXPECT_EQ(ctx.pr, kDispatcherReturn);
        EXPECT_EQ(ctx.mach, 0x12345678u);
        EXPECT_EQ(ctx.macl, 0x9ABCDEF0u);
        EXPECT_EQ(units(), 14u);
    }
}

TEST_F(RelayTest, handler_runs_with_the_three_registers_saved_and_gets_them_back) {
    stand_in(kHandler, handler);
    combat();
    for (u32 n : {0u, 22u, 64u, 65u, 71u, 75u, 110u}) {
        SCOPED_TRACE(n);
        put32(kInterruptHandlerTable + 4 * n, kHandler);
        ostrel_timing::pending_issue_units = 0;
        ctx.poll_budget = kBudget;
        // Set anew for each vector, so that one failed restore does not also fail the vectors
        // after it.
        ctx.mach = 0x12345678;
        ctx.macl = 0x9ABCDEF0;
        ctx.pr = kDispatcherReturn;
        run(relay(n));
        EXPECT_EQ(seen.r0, 4 * n);
        EXPECT_EQ(seen.r1, kInterruptHandlerTable);
        EXPECT_EQ(seen.r2, kHandler);
        EXPECT_EQ(seen.pr, kHandlerReturn);
        EXPECT_EQ(seen.t, 0u);
        EXPECT_EQ(seen.r15, kStack - 12);
        // From the new r15 up: PR, MACH, MACL.
        EXPECT_EQ(seen.stack[0], kDispatcherReturn);
        EXPECT_EQ(seen.stack[1], 0x12345678u);
        EXPECT_EQ(seen.stack[2], 0x9ABCDEF0u);
        EXPECT_EQ(ctx.pc, kDispatcherReturn);
        EXPECT_EQ(ctx.r[15], kStack);
        EXPECT_EQ(ctx.pr, kDispatcherReturn);
        EXPECT_EQ(ctx.mach, 0x12345678u);
        EXPECT_EQ(ctx.macl, 0x9ABCDEF0u);
        EXPECT_EQ(ctx.r[3], 0x33333333u); // what the handler left
        EXPECT_EQ(ctx.t, 1u);
        // The full path costs 35 units against 14 for an empty slot.
        EXPECT_EQ(units(), 35u);
        put32(kInterruptHandlerTable + 4 * n, 0);
    }
    // One call for each of the seven vectors listed above, none missed or doubled.
    EXPECT_EQ(seen.calls, 7);
}

TEST_F(RelayTest, pushes_are_reported_to_the_watch_in_order) {
    stand_in(kHandler, handler);
    put32(kInterruptHandlerTable + 4 * 64, kHandler);
    // Covers exactly the three pushed words, from kStack - 12 up to kStack.
    watch(kStack - 12, 12);
    run(relay(64));
    const std::vector<Store> expected = {
        {kStack - 4, 0x9ABCDEF0, 4}, {kStack - 8, 0x12345678, 4}, {kStack - 12, kDispatcherReturn, 4}};
    EXPECT_EQ(stores(), expected);
}

// Combat is never entered here. The empty slot runs first and must leave the tick count at 0, so
// the single tick after the second run belongs to the handler call.
TEST_F(RelayTest, only_a_handler_call_polls_outside_combat) {
    stand_in(kHandler, handler);
    run(relay(64));
    EXPECT_EQ(ticks(), 0);
    put32(kInterruptHandlerTable + 4 * 64, kHandler);
    run(relay(64));
    EXPECT_EQ(ticks(), 1);
}

TEST_F(RelayTest, a_slot_is_read_afresh_at_each_entry) {
    stand_in(kHandler, handler);
    stand_in(kHandler + 0x100, handler);
    put32(kInterruptHandlerTable + 4 * 75, kHandler);
    run(relay(75));
    EXPECT_EQ(seen.r2, kHandler);
    put32(kInterruptHandlerTable + 4 * 75, kHandler + 0x100);
    run(relay(75));
    EXPECT_EQ(seen.r2, kHandler + 0x100);
    EXPECT_EQ(seen.calls, 2);
}

TEST_F(RelayTest, a_cache_through_handler_address_reaches_the_same_routine) {
    stand_in(kHandler, handler);
    put32(kInterruptHandlerTable + 4 * 64, kHandler | 0x20000000);
    run(relay(64));
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(ctx.pc, kDispatcherReturn);
}

} // namespace
} // namespace runtime_test
