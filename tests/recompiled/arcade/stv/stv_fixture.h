// Shared set-up for the STV routine tests: a clean board with STV active,
// timing switches off, a context whose poll budget stays above 0 (so no
// device runs and every tick shows in the budget), and the firmware's backup
// services stood in at their vectors by small routines that do what the
// firmware does and log each call.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/module.h"
#include "runtime/board/board.h"
#include "runtime/board/io_ports.h"
#include "runtime/board/machine_board.h"
#include "runtime/core/frame.h"

namespace stv_test {

constexpr i32 kBudget = 100000;
constexpr u32 kStack = 0x060FFF00;
constexpr u32 kReturn = 0x06006000; // a caller inside STV

// Where the firmware answers its services; the tests' stand-ins sit there.
constexpr u32 kAreaBaseEntry = 0x0000372C;
constexpr u32 kTimeCountEntry = 0x00003744;
constexpr u32 kLaneAccessEntry = 0x06001412;
// The game's area in slot 0 of backup memory.
constexpr u32 kAreaBase = 0x20180100;

inline void put8(u32 address, u32 v) {
    wram::put8(wram_image(address), address & 0xFFFFF, v);
}
inline void put16(u32 address, u32 v) {
    wram::put16(wram_image(address), address & 0xFFFFF, v);
}
inline void put32(u32 address, u32 v) {
    wram::put32(wram_image(address), address & 0xFFFFF, v);
}
inline void put_words(u32 address, std::initializer_list<u16> words) {
    for (u16 w : words) {
        put16(address, w);
        address += 2;
    }
}
inline void put_bytes(u32 address, std::initializer_list<u8> bytes) {
    for (u8 b : bytes)
        put8(address++, b);
}
inline u32 get8(u32 address) {
    return wram::get8(wram_image(address), address & 0xFFFFF);
}
inline u32 get16(u32 address) {
    return wram::get16(wram_image(address), address & 0xFFFFF);
}
inline u32 get32(u32 address) {
    return wram::get32(wram_image(address), address & 0xFFFFF);
}

// The stored byte at an odd address of the area, and 16- and 32-bit values on
// the lane, as the firmware lays them out.
inline u8& stored(u32 offset) {
    return g_board.backup[((kAreaBase + offset) & 0xFFFF) / 2];
}
inline void put_lane16(u32 offset, u32 v) {
    stored(offset + 1) = u8(v >> 8);
    stored(offset + 3) = u8(v);
}
inline void put_lane32(u32 offset, u32 v) {
    for (u32 k = 0; k < 4; k++)
        stored(offset + 1 + 2 * k) = u8(v >> (24 - 8 * k));
}
inline u32 lane16(u32 offset) {
    return u32(stored(offset + 1)) << 8 | stored(offset + 3);
}
inline u32 lane32(u32 offset) {
    u32 v = 0;
    for (u32 k = 0; k < 4; k++)
        v = v << 8 | stored(offset + 1 + 2 * k);
    return v;
}

// One firmware service call as the stand-ins saw it.
struct ServiceCall {
    u32 entry, r4, r5, r6;
    bool operator==(const ServiceCall&) const = default;
};
inline std::vector<ServiceCall> g_service_calls;
inline u32 g_time_count = 0;
inline u32 g_area_base = kAreaBase;

inline void area_base_stand_in(SH2Context& ctx) {
    g_service_calls.push_back({kAreaBaseEntry, 0, 0, 0});
    ctx.r[0] = g_area_base;
    rts(ctx);
}
inline void time_count_stand_in(SH2Context& ctx) {
    g_service_calls.push_back({kTimeCountEntry, 0, 0, 0});
    ctx.r[0] = g_time_count;
    rts(ctx);
}
// The lane operations of the services program, single-byte bus accesses.
inline void lane_access_stand_in(SH2Context& ctx) {
    u32* r = ctx.r;
    g_service_calls.push_back({kLaneAccessEntry, r[4], r[5], r[6]});
    const u32 a = r[5], v = r[6];
    switch (r[4]) {
    case 0:
        r[0] = ld8(a + 1) << 8 | ld8(a + 3);
        break;
    case 1:
        r[0] = ld8(a + 1) << 24 | ld8(a + 3) << 16 | ld8(a + 5) << 8 | ld8(a + 7);
        break;
    case 2:
        st8(a + 3, v);
        st8(a + 1, v >> 8);
        break;
    case 3:
        st8(a + 7, v);
        st8(a + 5, v >> 8);
        st8(a + 3, v >> 16);
        st8(a + 1, v >> 24);
        r[0] = 0;
        break;
    default:
        break;
    }
    rts(ctx);
}

struct Flags {
    u8 combat = 0, fast = 0;
};

// Set (by OSTREL_COMBAT_FORCED in the environment) when the estimate's
// comparison runs the tests with combat on throughout, whatever they ask for,
// so that every routine they reach runs in the issue tier.
inline u8 combat_forced() {
    static const u8 forced = std::getenv("OSTREL_COMBAT_FORCED") != nullptr;
    return forced;
}

class StvTest : public ::testing::Test {
  protected:
    void SetUp() override {
        sh2_registry_init();
        sh2_deactivate_all();
        sh2_activate(&p_stv::module);
        std::memset(g_wram_h, 0, kWorkRamSize);
        std::memset(g_wram_l, 0, kWorkRamSize);
        std::memset(g_board.backup, 0, sizeof g_board.backup);
        // Cabinet memory for the run alone: a vertical blank that the devices
        // run must not write a file.
        g_board.path = "-";
        g_board.countdown = 0;
        smpc_reset_vblank() = 0; // a system reset a test before asked for
        stv_timing::remainder_ns[0] = stv_timing::remainder_ns[1] = 0;
        std::memset(&ctx, 0, sizeof ctx);
        ctx.r[15] = kStack;
        ctx.pr = kReturn;
        ctx.poll_budget = kBudget;
        g_cpu = &g_master;
        sh2_issue::reset();
        set({});
        g_service_calls.clear();
        g_time_count = 0;
        g_area_base = kAreaBase;
        put32(p_stv::service::kAreaBase, kAreaBaseEntry);
        put32(p_stv::service::kTimeCount, kTimeCountEntry);
        put32(p_stv::service::kLaneAccess, kLaneAccessEntry);
        put32(p_stv::kBackupAreaBase, kAreaBase);
        stand_in(kAreaBaseEntry, area_base_stand_in);
        stand_in(kTimeCountEntry, time_count_stand_in);
        stand_in(kLaneAccessEntry, lane_access_stand_in);
    }
    void TearDown() override {
        while (!stand_ins_.empty())
            stand_ins_.pop_back();
        set({});
        sh2_set_watch(0, 0);
        g_sh2_watch_report = nullptr;
    }
    void set(const Flags& f) {
        ostrel_timing::combat_active = f.combat | combat_forced();
        ostrel_timing::fast_combat = f.fast;
        ostrel_timing::pending_issue_units = 0;
        timing_estimate::pending = nullptr;
        estimate_base_ = timing_estimate::charged_units;
    }
    // The issue units the estimate charged since set(): in combat all that
    // the routines whose words are not reported charge.
    u32 estimated() const { return u32(timing_estimate::charged_units - estimate_base_); }
    // In combat, for a routine whose words are not reported: all it charged
    // is the estimate, and the estimate charged something (an estimate that
    // charges nothing would leave both at 0 and agree as well).
    static ::testing::AssertionResult only_estimate(u32 charged, u32 estimate) {
        if (estimate == 0) return ::testing::AssertionFailure() << "the estimate charged nothing";
        if (charged != estimate)
            return ::testing::AssertionFailure()
                   << charged << " units charged, " << estimate << " by the estimate";
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult only_the_estimate() const { return only_estimate(units(), estimated()); }
    // A test routine in place of the callee at address until the test ends.
    void stand_in(u32 address, SH2Fn fn) {
        stand_ins_.push_back(std::make_unique<RoutineOverride>(address, fn));
    }
    // Calls the routine as a caller at kReturn would and checks it came back there.
    void run(SH2Fn fn) {
        ctx.pr = kReturn;
        fn(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        // The caller's next step would charge a routine that neither
        // reported nor polled: a leaf timed by the estimate.
        timing_estimate::settle_pending(ctx);
    }
    i32 ticks() const { return kBudget - ctx.poll_budget; }
    // Issue units charged: the ticks and the units short of the next one.
    u32 units() const { return 15 * u32(ticks()) + ostrel_timing::pending_issue_units; }
    size_t lane_calls(u32 op) const {
        size_t n = 0;
        for (const ServiceCall& c : g_service_calls)
            n += c.entry == kLaneAccessEntry && c.r4 == op;
        return n;
    }
    // r8-r14 set to marks before a call and checked after it.
    void mark_saved() {
        for (int i = 8; i <= 14; i++)
            ctx.r[i] = 0xA5A50000u + i;
    }
    void expect_saved() {
        for (int i = 8; i <= 14; i++)
            EXPECT_EQ(ctx.r[i], 0xA5A50000u + i) << "r" << i;
        EXPECT_EQ(ctx.r[15], kStack);
    }
    SH2Context ctx;

  private:
    std::vector<std::unique_ptr<RoutineOverride>> stand_ins_;
    u64 estimate_base_ = 0;
};

} // namespace stv_test
