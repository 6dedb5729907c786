// Mode 4 run pass by pass with every callee stood in by a routine that logs
// its arguments (and the two stack longs and the cursor words it was handed);
// the peripheral read of the frame end ends the mode after a set number of
// passes, and the double routines and the divide do what the program's do.
#pragma once
#include <cstring>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "recompiled/arcade/stv/late_modes/late_modes.h"
#include "tests/recompiled/arcade/stv/stv_fixture.h"

// Its own namespace: the mode-14 fixture of this program logs calls too.
namespace stv_test::mode4 {

constexpr u32 kStatusService = 0x06001500;
constexpr u32 kGrantService = 0x06001520;
constexpr u32 kPeripheralRead = 0x0605DE0C;
constexpr u32 kOpen = 0x06021D00, kSpawnShip = 0x06005D8C, kRandom = 0x06058176, kDivide = 0x06053098;
constexpr u32 kMultiply = 0x06053CEC, kToInteger = 0x06053B68;
constexpr u32 kObjects = 0x06005FC8;
constexpr u32 kEntries = 0x060C1BB4;
constexpr u32 kFrame = kStack - 32 - 100; // the handler's frame under the eight saved longs

// Every routine the handler calls but the ones with their own stand-ins.
constexpr u32 kMode4Callees[] = {
    0x0605D9CA, 0x060407E4, 0x0604BF34,     0x060592D4,    0x06059D18, 0x060599FA, 0x0600D78A, 0x06005C88,
    0x0605840C, 0x060585FA, 0x0605831A,     0x06058608,    0x060155F4, 0x0602212A, 0x0605C164, 0x0605B3AC,
    0x0605349C, 0x060110EC, 0x06058600,     0x06012EDC,    0x0605D8BC, 0x0605B17C, 0x0600DA48, 0x06011266,
    0x0601147C, 0x0601F334, 0x060384DA,     0x0603643C,    0x0605C2A4, 0x0605AF4C, 0x0605ADF4, 0x060135F4,
    0x06005CD8, 0x0601E0E0, 0x0600DB6A,     0x060110CE,    0x0604B5CA, 0x06012F08, 0x06011A38, 0x06011B44,
    0x06012E2A, 0x0600DB78, 0x060588AC,     0x06058AF4,    0x06058AB8, kObjects,   0x06010460, 0x06058954,
    0x06037084, 0x06036FB0, 0x06036CDC,     0x060371B4,    0x06036AA4, 0x0604A348, 0x0604C234, 0x06005C50,
    0x0605D668, 0x0605D514, kStatusService, kGrantService,
};

struct Call {
    u32 to, r4, r5, r6, r7;
    u32 stack0, stack1; // the two longs on top of the stack
    u32 column, row;    // the words at r4 or r5 on the stack (a cursor or a point)
    u32 pass;
};
inline std::vector<Call> g_calls;
inline u32 g_pass = 1;
inline u32 g_passes = 1; // the pass after which the peripheral read ends the mode
inline u32 g_granted[2] = {};
inline u32 g_random = 0;
inline u32 g_open[4] = {};              // the entry each open returns, by index
inline std::vector<u32> g_spawned;      // the ship spawner's results, in turn
inline std::function<void()> g_between; // run after each pass's peripheral read

template <u32 Address> void record(SH2Context& ctx) {
    const u32* r = ctx.r;
    auto on_stack = [](u32 a) { return a >= kStack - 0x1000 && a < kStack; };
    const u32 words = on_stack(r[4]) ? r[4] : on_stack(r[5]) ? r[5] : 0;
    g_calls.push_back({Address, r[4], r[5], r[6], r[7], ld32(r[15]), ld32(r[15] + 4), words ? ld16(words) : 0,
                       words ? ld16(words + 2) : 0, g_pass});
    if (Address == kGrantService) ctx.r[0] = g_granted[r[4] & 1];
    rts(ctx);
}
inline void open_entry(SH2Context& ctx) {
    record<kOpen>(ctx);
    ctx.r[0] = g_open[ctx.r[7] & 3];
}
inline void spawn_ship(SH2Context& ctx) {
    record<kSpawnShip>(ctx);
    ctx.r[0] = 0;
    if (!g_spawned.empty()) {
        ctx.r[0] = g_spawned.front();
        g_spawned.erase(g_spawned.begin());
    }
}
inline void random_number(SH2Context& ctx) {
    record<kRandom>(ctx);
    ctx.r[0] = g_random;
}
inline void divide(SH2Context& ctx) {
    record<kDivide>(ctx);
    ctx.r[0] = ctx.r[0] == 0 ? 0 : u32(i32(ctx.r[1]) / i32(ctx.r[0]));
}
inline double get_double(u32 at) {
    const u64 bits = u64(ld32(at)) << 32 | ld32(at + 4);
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
}
// The product of the doubles at [sp + 4] and [sp + 12] stored through [sp];
// the five longs come off.
inline void multiply(SH2Context& ctx) {
    record<kMultiply>(ctx);
    const double p = get_double(ctx.r[15] + 4) * get_double(ctx.r[15] + 12);
    u64 bits;
    std::memcpy(&bits, &p, 8);
    const u32 at = ld32(ctx.r[15]);
    st32(at, u32(bits >> 32));
    st32(at + 4, u32(bits));
    ctx.r[15] += 20;
}
inline void to_integer(SH2Context& ctx) {
    record<kToInteger>(ctx);
    ctx.r[0] = u32(i32(get_double(ctx.r[15])));
    ctx.r[15] += 8;
}
inline void peripheral_read(SH2Context& ctx) {
    if (g_pass > 10000) throw std::runtime_error("the mode never ended");
    record<kPeripheralRead>(ctx);
    if (g_between) g_between();
    if (g_pass++ >= g_passes && ld8(p_stv::kModeByte) == 4) st8(p_stv::kModeByte, 0);
}

template <size_t... I> void stand_in_mode4(auto&& stand_in, std::index_sequence<I...>) {
    (stand_in(kMode4Callees[I], record<kMode4Callees[I]>), ...);
}

class Mode4Test : public StvTest {
  protected:
    void SetUp() override {
        StvTest::SetUp();
        g_calls.clear();
        g_pass = g_passes = 1;
        g_granted[0] = g_granted[1] = 0;
        g_random = 0;
        for (u32 n = 0; n < 4; n++)
            g_open[n] = kEntries + 0x140 * n;
        g_spawned.clear();
        g_between = nullptr;
        stand_in_mode4([this](u32 a, SH2Fn fn) { stand_in(a, fn); },
                       std::make_index_sequence<std::size(kMode4Callees)>());
        stand_in(kOpen, open_entry);
        stand_in(kSpawnShip, spawn_ship);
        stand_in(kRandom, random_number);
        stand_in(kDivide, divide);
        stand_in(kMultiply, multiply);
        stand_in(kToInteger, to_integer);
        stand_in(kPeripheralRead, peripheral_read);
        put32(p_stv::kInPlayService, kStatusService);
        put32(p_stv::kStartVector, kGrantService);
        put8(p_stv::kModeByte, 4);
        put32(0x0608DA88, 352);
        put32(0x0608DA8C, 224);
    }
    // The handler as the main loop calls it, for a number of passes; the
    // registers it must keep and the stack are checked afterwards.
    void run_passes(u32 passes) {
        g_passes = passes;
        mark_saved();
        ctx.r[15] = kStack;
        run(p_stv::f_0604CCD0);
        expect_saved();
    }
    // One pass in a sub-state.
    void run_sub_state(u32 sub_state) {
        put8(p_stv::kSubModeByte, sub_state);
        run_passes(1);
    }
    static std::vector<Call> calls_to(u32 to) {
        std::vector<Call> v;
        for (const Call& c : g_calls)
            if (c.to == to) v.push_back(c);
        return v;
    }
    static std::vector<u32> order() {
        std::vector<u32> v;
        for (const Call& c : g_calls)
            v.push_back(c.to);
        return v;
    }
    static bool scene_frame_ran() { return !calls_to(kObjects).empty(); }
};

} // namespace stv_test::mode4
