// Shared set-up for the MNK routine tests: a clean machine with MNK active,
// timing switches off, and a context whose poll budget stays above 0 (so no
// device runs and every tick shows in the budget) and whose registers start at
// made-up values.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

#include "recompiled/saturn/mnk/module.h"
#include "runtime/core/frame.h"
#include "tests/support/made_up_registers.h"

namespace mnk_test {

constexpr i32 kBudget = 100000;
constexpr u32 kStack = 0x06001F00;
constexpr u32 kReturn = 0x06006000;  // a caller inside MNK

inline void put_bytes(u32 address, std::initializer_list<u8> bytes) {
    for (u8 b : bytes) {
        wram::put8(wram_image(address), address & 0xFFFFF, b);
        address++;
    }
}
inline void put_words(u32 address, std::initializer_list<u16> words) {
    for (u16 w : words) {
        wram::put16(wram_image(address), address & 0xFFFFF, w);
        address += 2;
    }
}
inline void put16(u32 address, u32 v) { wram::put16(wram_image(address), address & 0xFFFFF, v); }
inline void put32(u32 address, u32 v) { wram::put32(wram_image(address), address & 0xFFFFF, v); }
inline u32 get8(u32 address) { return wram::get8(wram_image(address), address & 0xFFFFF); }
inline u32 get16(u32 address) { return wram::get16(wram_image(address), address & 0xFFFFF); }
inline u32 get32(u32 address) { return wram::get32(wram_image(address), address & 0xFFFFF); }

struct Flags {
    u8 issuing = 0, combat = 0, fast = 0, load_timing = 0;
    u16 mode = 0;
};

// Set (by OSTREL_ISSUE_FORCED in the environment) when the check of the
// fully timed tier runs the tests with that tier on throughout, whatever they
// ask for, so that every routine they reach runs in it.
inline bool issue_forced() {
    static const bool forced = std::getenv("OSTREL_ISSUE_FORCED") != nullptr;
    return forced;
}

// Set (by OSTREL_COMBAT_FORCED without OSTREL_ISSUE_FORCED) when the check
// of the block tier runs the tests with combat on and the fully timed tier's
// flag off throughout, so that every routine they reach is charged by blocks.
inline bool blocks_forced() {
    static const bool forced = std::getenv("OSTREL_COMBAT_FORCED") != nullptr && !issue_forced();
    return forced;
}

class MnkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        sh2_registry_init();
        sh2_deactivate_all();
        sh2_activate(&p_mnk::module);
        std::memset(g_wram_h, 0, kWorkRamSize);
        std::memset(g_wram_l, 0, kWorkRamSize);
        std::memset(&ctx, 0, sizeof ctx);
        made_up_registers(ctx);
        ctx.r[15] = kStack;
        ctx.pr = kReturn;
        ctx.poll_budget = kBudget;
        g_cpu = &g_master;
        sh2_issue::reset();
        timing_estimate::drop_stretches();
        set({});
    }
    void TearDown() override {
        while (!stand_ins_.empty()) stand_ins_.pop_back();
        set({});
        sh2_set_watch(0, 0);
        g_sh2_watch_report = nullptr;
    }
    void set(const Flags& f) {
        const bool forced = issue_forced(), blocks = blocks_forced();
        ostrel_timing::issuing_combat_work = forced ? 1 : blocks ? 0 : f.issuing;
        ostrel_timing::combat_active = forced || blocks ? 1 : f.combat;
        ostrel_timing::fast_combat = forced || blocks ? 0 : f.fast;
        p_mnk::saturn_load_timing = forced ? 1 : f.load_timing;
        ostrel_timing::pending_issue_units = 0;
        timing_estimate::pending = nullptr;
        put16(0x0608FFB8, forced ? 0x0602 : f.mode);
    }
    // A test routine in place of the callee at address until the test ends.
    void stand_in(u32 address, SH2Fn fn) { stand_ins_.push_back(std::make_unique<RoutineOverride>(address, fn)); }
    i32 ticks() const { return kBudget - ctx.poll_budget; }
    // r8-r14 set to marks before a call and checked after it.
    void mark_saved() {
        for (int i = 8; i <= 14; i++)
            ctx.r[i] = 0xA5A50000u + i;
    }
    void expect_saved() {
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0xA5A50000u + i) << "r" << i;
    }
    SH2Context ctx;

  private:
    std::vector<std::unique_ptr<RoutineOverride>> stand_ins_;
};

}  // namespace mnk_test
