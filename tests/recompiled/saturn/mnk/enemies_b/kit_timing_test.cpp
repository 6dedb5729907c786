// The kit's timing: every tier leaves the same memory and registers; combat
// on the master charges issue units, the slave only ticks at the poll
// points, and stage play with load timing reports the instruction words.
#include "tests/recompiled/saturn/mnk/enemies_b/kit_fixture.h"

namespace {
using namespace kit_test;

constexpr u32 kParent = slot_at(230);

class KitTiming : public KitTest {
  protected:
    // A frame of kit calls from a fixed state: a linked list, a chain, an
    // aim, a phase step, a turned attachment and a direction vector.
    std::vector<u8> run_kit() {
        clear_slots(208, 176);
        for (u32 i = 0; i < 320; i++)
            put16(kDirectionXTable + 2 * i, u32(i * 7));
        put_bytes(kParent, {0xE9});
        put_vec(kParent + kX, 0x00100000, 0x00200000, 0x00300000);
        put16(kParent + kHeading, 0x2345);
        put_bytes(kPlayerPresent, {1, 1});
        put_vec(0x060C554C, 0x00500000, 0, 0);
        put_vec(0x060C5558, 0, 0x00500000, 0);
        u32 at = kList;
        for (u32 h : {kHandlerA, kHandlerB})
            at = put_entry(at, h, {1, 2, 3, 0x0140, 4, 5, 0, 0x9900});
        put32(at, 0);
        std::vector<u32> results;
        results.push_back(call_stacked(f_06032562, {kParent, kList, 0x1000, 256}, {0x8040}));
        results.push_back(call_stacked(f_060327A8, {kParent, kList, 0x1000, 208}, {48}));
        results.push_back(call(f_06031B90, kParent + 16));
        put16(kParent + 122, 0x0F80);
        results.push_back(call(f_06031A92, kParent + 122, 0x100, 16));
        put32(slot_at(319) + 8, kParent);
        put_bytes(slot_at(319) + 0x99, {0xE9});
        results.push_back(call(f_06032946, slot_at(319)));
        results.push_back(call(f_060318BC, 0x1234, 0x0400, 100));
        std::vector<u8> image(g_wram_h + (slot_at(208) & 0xFFFFF), g_wram_h + (kObjectTableEnd & 0xFFFFF));
        for (u32 r : results)
            image.push_back(u8(r >> 24)), image.push_back(u8(r >> 8)), image.push_back(u8(r));
        for (u32 k = 0; k < 12; k++)
            image.push_back(u8(get8(0x060D6E70 + k)));
        return image;
    }
};

TEST_F(KitTiming, every_tier_leaves_the_same_frame) {
    const std::vector<u8> untimed = run_kit();
    EXPECT_GT(ticks(), 0);

    set({.combat = 1, .mode = 0x0602});
    ctx.poll_budget = kBudget;
    const std::vector<u8> charged = run_kit();
    EXPECT_EQ(charged, untimed);
    EXPECT_GT(units(), 0u);

    set({.issuing = 1, .combat = 1, .load_timing = 1, .mode = 0x0602});
    sh2_issue::reset();
    const std::vector<u8> issued = run_kit();
    EXPECT_EQ(issued, untimed);
    EXPECT_GT(sh2_issue::master.issue_cycle, 0u);
}

TEST_F(KitTiming, the_slave_charges_no_issue_units) {
    set({.combat = 1, .mode = 0x0602});
    ctx.cpu = 1;
    run_kit();
    EXPECT_EQ(ostrel_timing::pending_issue_units, 0u);
    EXPECT_GT(ticks(), 0);
}

TEST_F(KitTiming, a_longer_list_charges_more) {
    set({.combat = 1, .mode = 0x0602});
    put32(kList, 0);
    call_stacked(f_06032562, {kParent, kList, 0, 256}, {0x40});
    const u32 empty = units();
    set({.combat = 1, .mode = 0x0602});
    ctx.poll_budget = kBudget;
    clear_slots(256, 64);
    put_entry(kList, kHandlerA, {1, 2, 3, 0, 4, 5});
    put32(kList + 16, 0);
    call_stacked(f_06032562, {kParent, kList, 0, 256}, {0x40});
    EXPECT_GT(units(), empty);
    EXPECT_GT(empty, 0u);
}

} // namespace
