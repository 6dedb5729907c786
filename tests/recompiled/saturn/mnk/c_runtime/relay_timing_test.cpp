// What a relay run costs: its five blocks' issue units in combat on the
// master, the one branch tick before a handler call, and, in stage play with
// load timing on, every instruction reported to the pipeline model instead.
#include "tests/recompiled/saturn/mnk/c_runtime/relay_fixture.h"

namespace relay_test {
namespace {

enum class During { nothing, combat_on, combat_off, stage_play_on };

// Ticks and pending units belong together: 15 units make one tick, and the rest stays pending. The
// call_ticks and call_pending values are compared only when handler is true, so the empty-slot
// rows leave them 0.
struct Case {
    const char* name;
    Flags flags;
    u32 cpu;
    bool handler;
    u32 pending;    // issue units pending at entry
    During during;  // what the handler changes
    i32 call_ticks; // poll ticks charged when the handler is called
    u32 call_pending;
    i32 ticks; // after the run
    u32 left;  // pending units after the run
};

constexpr Flags kCombat = {.combat = 1};
constexpr Flags kFast = {.fast = 1};
constexpr Flags kStagePlay = {.issuing = 1, .combat = 1, .load_timing = 1, .mode = 0x0602};
// Stage play with one of the per-instruction tier's conditions missing.
constexpr Flags kNotFrameWork = {.combat = 1, .load_timing = 1, .mode = 0x0602};
constexpr Flags kLoadTimingOff = {.issuing = 1, .combat = 1, .mode = 0x0602};
constexpr Flags kLoadTimingTwo = {.issuing = 1, .combat = 1, .load_timing = 2, .mode = 0x0602};
constexpr Flags kSubModeOne = {.issuing = 1, .combat = 1, .load_timing = 1, .mode = 0x0601};

// In combat a run with a handler costs 23 units up to the call and 12 after it. From 0 pending
// that is 1 tick and 8 at the call, then 35 units, or 2 ticks and 5. From 14 pending it is 37,
// then 49: 2 and 7, then 3 and 4. An empty slot costs 14. In fast combat the handler call adds one
// to the pending count instead, so 14 becomes a full tick and 5 becomes 6.
const Case kCases[] = {
    {"combat, empty slot", kCombat, 0, false, 0, During::nothing, 0, 0, 0, 14},
    {"combat, handler", kCombat, 0, true, 0, During::nothing, 1, 8, 2, 5},
    {"combat, empty slot, 14 pending", kCombat, 0, false, 14, During::nothing, 0, 0, 1, 13},
    {"combat, handler, 14 pending", kCombat, 0, true, 14, During::nothing, 2, 7, 3, 4},
    {"outside combat, handler", {}, 0, true, 7, During::nothing, 1, 7, 1, 7},
    {"outside combat, empty slot", {}, 0, false, 7, During::nothing, 0, 0, 0, 7},
    {"slave in stage play, handler", kStagePlay, 1, true, 7, During::nothing, 1, 7, 1, 7},
    {"slave in stage play, empty slot", kStagePlay, 1, false, 7, During::nothing, 0, 0, 0, 7},
    {"slave in fast combat, handler", kFast, 1, true, 14, During::nothing, 1, 14, 1, 14},
    {"fast combat, 14 branches pending", kFast, 0, true, 14, During::nothing, 1, 0, 1, 0},
    {"fast combat, 5 branches pending", kFast, 0, true, 5, During::nothing, 0, 6, 0, 6},
    {"fast combat, empty slot", kFast, 0, false, 5, During::nothing, 0, 0, 0, 5},
    {"combat, not in the frame's work", kNotFrameWork, 0, true, 0, During::nothing, 1, 8, 2, 5},
    {"combat, load timing off", kLoadTimingOff, 0, true, 0, During::nothing, 1, 8, 2, 5},
    {"combat, load timing 2", kLoadTimingTwo, 0, true, 0, During::nothing, 1, 8, 2, 5},
    {"combat, mode 6 sub-mode 1", kSubModeOne, 0, true, 0, During::nothing, 1, 8, 2, 5},
    {"combat turned on by the handler", {}, 0, true, 0, During::combat_on, 1, 0, 1, 12},
    {"combat turned off by the handler", kCombat, 0, true, 0, During::combat_off, 1, 8, 1, 8},
    {"stage play entered by the handler", kSubModeOne, 0, true, 0, During::stage_play_on, 1, 8, 2, 5},
};

class RelayTimingTest : public RelayFixture {
  protected:
    // The budget goes back to kBudget because ticks() measures what has been used of it; without
    // this the charges of earlier cases would add up.
    void start(const Flags& f, u32 cpu, u32 pending) {
        set(f);
        ctx.cpu = cpu;
        ostrel_timing::pending_issue_units = pending;
        ctx.poll_budget = kBudget;
        sh2_issue::reset();
        boundaries().clear();
        calls().clear();
    }
};

TEST_F(RelayTimingTest, outside_stage_play_a_run_charges_blocks_and_one_branch_tick) {
    const u32 vectors[] = {0x6F, 0x80, 0xC3, 0xFF};
    u32 v = 0;
    for (const Case& k : kCases) {
        // Successive cases take the four vectors in turn, so the charges are shown not to depend
        // on one stub.
        const u32 n = vectors[v++ % 4];
        SCOPED_TRACE(testing::Message() << k.name << ", vector " << std::hex << n);
        put_slot(n, k.handler ? kHandler : 0);
        // The value of during is copied into the function, because handler_action() is static and
        // keeps the function after this iteration ends.
        handler_action() = [during = k.during](SH2Context&) {
            switch (during) {
            case During::nothing:
                break;
            case During::combat_on:
                ostrel_timing::combat_active = 1;
                break;
            case During::combat_off:
                ostrel_timing::combat_active = 0;
                break;
            case During::stage_play_on:
                // With this mode word the flags of kSubModeOne equal those of kStagePlay. The run
                // has already begun by blocks and must finish that way: the tail still costs 12
                // units and no instruction is reported.
                put16(0x0608FFB8, 0x0602);
                break;
            }
        };
        start(k.flags, k.cpu, k.pending);
        run(entry(n));
        ASSERT_EQ(calls().size(), k.handler ? 1u : 0u);
        if (k.handler) {
            EXPECT_EQ(calls()[0].ticks, k.call_ticks);
            EXPECT_EQ(calls()[0].pending, k.call_pending);
        }
        EXPECT_EQ(ticks(), k.ticks);
        EXPECT_EQ(ostrel_timing::pending_issue_units, k.left);
        EXPECT_TRUE(boundaries().empty()) << "reported " << boundaries().size() << " instructions";
        // PR is set once in SetUp and not again between cases. After a handler call this holds
        // only if the relay has popped the saved PR, and the next case depends on it too.
        EXPECT_EQ(ctx.pc, kDispatcherReturn);
        put_slot(n, 0);
    }
}

TEST_F(RelayTimingTest, in_stage_play_every_instruction_is_reported_in_order_and_no_block_is_charged) {
    // The body's first four instructions load the table address, fetch the slot, test it and
    // branch. An empty slot branches straight to the RTS at 0x06057AD0.
    const std::vector<u32> head = {0x06057AB8, 0x06057ABA, 0x06057ABC, 0x06057ABE};
    // Three pushes, the JSR at 0x06057AC6 and three pops. The JSR's delay slot at 0x06057AC8 is
    // absent because it shares the boundary of its branch.
    const std::vector<u32> call = {0x06057AC0, 0x06057AC2, 0x06057AC4, 0x06057AC6,
                                   0x06057ACA, 0x06057ACC, 0x06057ACE};
    struct Run {
        const char* name;
        bool handler;
        During during;
    };
    // The last run clears combat inside the handler and still expects the pops and the RTS to be
    // reported, so the choice made before the call holds to the end of the run.
    const Run runs[] = {
        {"empty slot", false, During::nothing},
        {"handler", true, During::nothing},
        {"handler that ends combat", true, During::combat_off},
    };
    for (u32 n : {0x6Fu, 0x81u, 0xFFu}) {
        for (const Run& k : runs) {
            SCOPED_TRACE(testing::Message() << k.name << ", vector " << std::hex << n);
            put_slot(n, k.handler ? kHandler : 0);
            handler_action() = [during = k.during](SH2Context&) {
                if (during == During::combat_off) ostrel_timing::combat_active = 0;
            };
            start(kStagePlay, 0, 0);
            ctx.pr = kDispatcherReturn;
            run(entry(n));

            // The stub's MOV and BRA (its SHLL2 rides in the BRA's slot), the
            // body's head, the pushes, call and pops, and the RTS with its slot.
            std::vector<u32> expected = {entry(n), entry(n) + 2};
            expected.insert(expected.end(), head.begin(), head.end());
            if (k.handler) expected.insert(expected.end(), call.begin(), call.end());
            expected.push_back(0x06057AD0);
            EXPECT_EQ(boundaries(), expected);
            EXPECT_FALSE(sh2_issue::retiring());
            EXPECT_EQ(ctx.pc, kDispatcherReturn);
            EXPECT_EQ(ctx.r[0], 4 * n);
            EXPECT_EQ(calls().size(), k.handler ? 1u : 0u);
            if (k.during == During::nothing) {
                // Every unit charged came from the model's cycles: 55 per 42.
                const sh2_issue::TimingState& s = sh2_issue::master;
                EXPECT_GT(s.committed_cycle, 0u);
                // The remainder carries the fraction of a unit that is not yet charged. For
                // example, 10 cycles are worth 550 parts, which is 13 units of 42 with 4 left
                // over. The equation needs a start from 0 pending units, which start(kStagePlay,
                // 0, 0) gives.
                EXPECT_EQ(u64(units()) * 42 + s.unit_remainder, 55 * s.committed_cycle);
            }
            put_slot(n, 0);
        }
    }
}

} // namespace
} // namespace relay_test
