// The handlers' timing: the same frame leaves the same memory in every tier;
// combat on the master charges issue units, the slave never does, and stage
// play with load timing reports the instruction words.
#include "tests/recompiled/saturn/mnk/enemies_b/handler_fixture.h"

namespace {
using namespace handler_test;

constexpr u32 kEnemy = slot_at(217);

class HandlerTiming : public HandlerTest {
  protected:
    // A climber's set-up frame and its first flight frame, from a fixed state.
    std::vector<u8> run_climber() {
        clear_slots(200, 184);
        put_bytes(kEnemy, {1, 0, 0, 0});
        put_vec(kEnemy + kX, 0, 0x00100000, 0);
        put32(kRandomSeed, 0x4321);
        put16(kDisplayListCount, 0);
        ctx.poll_budget = kBudget;
        step(f_0602E19E, kEnemy);
        step(f_0602E19E, kEnemy);
        std::vector<u8> image(g_wram_h + (kEnemy & 0xFFFFF), g_wram_h + (kEnemy & 0xFFFFF) + kObjectSlotSize);
        image.push_back(u8(get32(kRandomSeed)));
        image.push_back(u8(queued()));
        return image;
    }
};

TEST_F(HandlerTiming, every_tier_leaves_the_same_frame) {
    const std::vector<u8> untimed = run_climber();
    const i32 untimed_ticks = ticks();
    EXPECT_GT(untimed_ticks, 0);

    set({.combat = 1, .mode = 0x0602});
    const std::vector<u8> charged = run_climber();
    EXPECT_EQ(charged, untimed);
    EXPECT_GT(units(), 0u);

    set({.issuing = 1, .combat = 1, .load_timing = 1, .mode = 0x0602});
    sh2_issue::reset();
    const std::vector<u8> issued = run_climber();
    EXPECT_EQ(issued, untimed);
    EXPECT_GT(sh2_issue::master.issue_cycle, 0u);
}

TEST_F(HandlerTiming, the_slave_charges_no_issue_units) {
    set({.combat = 1, .mode = 0x0602});
    ctx.cpu = 1;
    run_climber();
    EXPECT_EQ(ostrel_timing::pending_issue_units, 0u);
    EXPECT_GT(ticks(), 0);
}

TEST_F(HandlerTiming, combat_charges_more_for_a_longer_path) {
    set({.combat = 1, .mode = 0x0602});
    put_bytes(kEnemy, {1, 0, 7, 0});
    ctx.poll_budget = kBudget;
    step(f_0602EB74, kEnemy);
    const u32 idle = units();
    set({.combat = 1, .mode = 0x0602});
    put_bytes(kEnemy, {1, 0, 0, 0});
    ctx.poll_budget = kBudget;
    step(f_0602EB74, kEnemy);
    EXPECT_GT(units(), idle);
    EXPECT_GT(idle, 0u);
}

} // namespace
