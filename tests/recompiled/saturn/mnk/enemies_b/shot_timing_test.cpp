// The timing of the shot and trail handlers: each tier leaves the same
// memory, combat on the master charges issue units and the issue tier
// reports instruction words.
#include "tests/recompiled/saturn/mnk/enemies_b/shot_fixture.h"

namespace {
using namespace shot_test;

// Steps ten handlers of shots, sprites and trail enemies from one fixed starting memory and
// compares what they leave under three timing settings. The run method rebuilds that memory, steps
// a handler for its own number of frames and returns an image of the object slot, the seed and the
// queue length. The untimed run gives the reference, and the combat and issue tiers must reproduce
// it while their own counters move. A last test repeats one handler as the second processor.
struct Handler {
    const char* name;
    SH2Fn fn;
    u32 frames;
};
const Handler kHandlers[] = {
    {"enemy shot", p_mnk::f_0603052A, 3},      {"charge part", p_mnk::f_06030096, 2},
    {"burst emitter", p_mnk::f_06030358, 9},   {"effect sprite", p_mnk::f_0602EE38, 3},
    {"steering enemy", p_mnk::f_0602F1B4, 3},  {"trail enemy", p_mnk::f_0602F5B8, 4},
    {"straight launch", p_mnk::f_0602FA5C, 4}, {"projectile", p_mnk::f_060306C0, 3},
    {"drift sprite", p_mnk::f_060308F0, 3},    {"ribbon part", p_mnk::f_0602EFC4, 11},
};

class ShotTiming : public ShotTest {
  protected:
    std::vector<u8> run(const Handler& h) {
        // Whatever an earlier run left in the object table, shot records or rings would change the
        // next one, so these are zeroed before each run.
        std::memset(g_wram_h + (kObjectTable & 0xFFFFF), 0, kObjectTableEnd - kObjectTable);
        std::memset(g_wram_h + (kShotPool1 & 0xFFFFF), 0, kShotRecords * kShotRecordSize);
        std::memset(g_wram_h + (kRingInUse & 0xFFFFF), 0, kRings);
        put_bytes(kObject, {1, 0, 0, 0});
        put16(kObject + enemy_slot::kWordB, 3);
        put32(kObject + slot::kParent, kParentSlot);
        put_script(kChargeScript, {{0x21, 0, 0}, {0x22, 0, 1}});
        answers()[shot_callee::kKeepTurned] = kParentSlot;
        // The seed is part of the image, so it must start equal in every run for the comparison to
        // mean anything.
        put32(kRandomSeed, 0x4321);
        put16(kDisplayListCount, 0);
        put16(kPartPoolCount, 0);
        ctx.poll_budget = kBudget;
        for (u32 n = 0; n < h.frames; n++)
            step(h.fn, kObject);
        std::vector<u8> image(g_wram_h + (kObject & 0xFFFFF),
                              g_wram_h + (kObject & 0xFFFFF) + kObjectSlotSize);
        // Only the low byte of the seed and of the queue length enter the image; other memory
        // outside the slot is not compared.
        image.push_back(u8(get32(kRandomSeed)));
        image.push_back(u8(queued()));
        return image;
    }
};

TEST_F(ShotTiming, every_tier_leaves_the_same_frames) {
    for (const Handler& h : kHandlers) {
        SCOPED_TRACE(h.name);
        set({});
        const std::vector<u8> untimed = run(h);
        EXPECT_GT(ticks(), 0) << "a branch poll before each call";

        set({.combat = 1, .mode = 0x0602});
        EXPECT_EQ(run(h), untimed);
        EXPECT_GT(units(), 0u);

        set({.issuing = 1, .combat = 1, .load_timing = 1, .mode = 0x0602});
        // Resetting between handlers keeps the cycle check below tied to the run that follows, not
        // to an earlier handler.
        sh2_issue::reset();
        EXPECT_EQ(run(h), untimed);
        EXPECT_GT(sh2_issue::master.issue_cycle, 0u);
    }
}

TEST_F(ShotTiming, the_slave_charges_no_issue_units) {
    set({.combat = 1, .mode = 0x0602});
    // Processor 1 is the slave: with combat timing on it must leave the pending issue units at 0,
    // yet its polls still use ticks.
    ctx.cpu = 1;
    run(kHandlers[0]);
    EXPECT_EQ(ostrel_timing::pending_issue_units, 0u);
    EXPECT_GT(ticks(), 0);
}

} // namespace
