// Mode 14 run pass by pass with every callee stood in by a routine that logs
// its arguments: the routine's frame built as its prologue leaves it, the
// firmware's two start services at their vectors, and a frame wait that ends
// the mode after a set number of passes.
#pragma once
#include <cstring>
#include <stdexcept>
#include <utility>
#include <vector>

#include "recompiled/arcade/stv/late_modes/late_modes.h"
#include "tests/recompiled/arcade/stv/stv_fixture.h"

namespace stv_test {

constexpr u32 kStatusEntry = 0x06001500; // play_status_service
constexpr u32 kGrantEntry = 0x06001520;  // start_request_service
constexpr u32 kFrameWait = 0x0605D9CA;

// Every routine the loop and the translated steps call.
constexpr u32 kCallees[] = {
    0x060588AC, 0x06058AF4, 0x06058AB8, 0x0600DB78, 0x06005FC8,   0x06010460,  0x06058954, 0x0601F498,
    0x0601FCAA, 0x06012BF2, 0x06012E2A, 0x0605DE0C, 0x0600D78A,   0x06011B64,  0x0604B5CA, 0x06010BA4,
    0x0605840C, 0x060585FA, 0x0605831A, 0x06058608, 0x06058600,   0x0605D668,  0x0605B3AC, 0x0605349C,
    0x0605C164, 0x0605B820, 0x060110EC, 0x0605B17C, 0x0600DB6A,   0x06011266,  0x060384DA, 0x0605878A,
    0x0600DA48, 0x0605AF4C, 0x0605D8BC, 0x0601F334, 0x060110CE,   0x06005C88,  0x060155F4, 0x0605D514,
    0x0602EA3E, 0x060110BC, 0x06038344, 0x06005C50, kStatusEntry, kGrantEntry, 0x06011A48, 0x0600DA56,
    0x0604FBE0, 0x06011B44, 0x06059F2E,
};

struct Call {
    u32 to, r4, r5, r6, r7, top, pass;
    bool operator==(const Call&) const = default;
};
inline std::vector<Call> g_calls;
inline u32 g_pass = 1;
inline u32 g_passes = 1;      // the pass after which the frame wait ends the mode
inline u32 g_granted[2] = {}; // start_request_service's r0 by player
// The frame points the two VDP1 commands saw, read through r5 at the call.
inline std::vector<std::pair<i32, i32>> g_points;

template <u32 Address> void record(SH2Context& ctx) {
    const u32* r = ctx.r;
    g_calls.push_back({Address, r[4], r[5], r[6], r[7], ld32(r[15]), g_pass});
    if (Address == 0x06058AF4 || Address == 0x06058AB8)
        g_points.push_back({i32(i16(ld16(r[5]))), i32(i16(ld16(r[5] + 2)))});
    if (Address == kGrantEntry) ctx.r[0] = g_granted[r[4] & 1];
    if (Address == 0x0604FBE0) ctx.r[0] = r[4] + 6; // a block three cells wide
    rts(ctx);
}
inline void frame_wait(SH2Context& ctx) {
    if (g_pass > 10000) throw std::runtime_error("the mode never ended");
    g_calls.push_back({kFrameWait, 0, 0, 0, 0, 0, g_pass});
    if (g_pass++ >= g_passes && ld8(p_stv::kModeByte) == 14) st8(p_stv::kModeByte, 0);
    rts(ctx);
}

// The unsigned-to-double conversion: r0 as a double through the pointer on
// top of the stack, which it takes off.
inline void to_double(SH2Context& ctx) {
    const double d = double(ctx.r[0]);
    u64 bits;
    std::memcpy(&bits, &d, 8);
    const u32 at = ld32(ctx.r[15]);
    st32(at, u32(bits >> 32));
    st32(at + 4, u32(bits));
    ctx.r[15] += 4;
    rts(ctx);
}

template <size_t... I> void stand_in_all(auto&& stand_in, std::index_sequence<I...>) {
    (stand_in(kCallees[I], record<kCallees[I]>), ...);
}

class AttractTest : public StvTest {
  protected:
    void SetUp() override {
        StvTest::SetUp();
        g_calls.clear();
        g_points.clear();
        g_pass = g_passes = 1;
        g_granted[0] = g_granted[1] = 0;
        stand_in_all([this](u32 a, SH2Fn fn) { stand_in(a, fn); },
                     std::make_index_sequence<std::size(kCallees)>());
        stand_in(kFrameWait, frame_wait);
        stand_in(0x06053E5C, to_double);
        put32(p_stv::kInPlayService, kStatusEntry);
        put32(p_stv::kStartVector, kGrantEntry);
        put8(p_stv::kModeByte, 14);
        put32(0x0608DA88, 352);
        put32(0x0608DA8C, 224);
        // The jump table as the program image holds it.
        constexpr i16 kOffsets[26] = {80,   730,  924,  1030, 1098, 1246, 1288, 1492, 2078,
                                      2188, 2540, 2582, 2768, 2920, 2962, 3264, 3352, 3648,
                                      3730, 3976, 4066, 4348, 4580, 4838, 5012, 5054};
        for (u32 n = 0; n < 26; n++)
            put16(p_stv::late::kJumpTable + 2 * n, u16(kOffsets[n]));
    }
    // The routine's frame as its prologue leaves it: r14 to r8 and PR saved,
    // then 4 more bytes; registers marked so that the epilogue shows.
    void build_frame() {
        ctx.r[15] = kStack;
        for (int i = 14; i >= 8; i--)
            push(ctx, 0xA5A50000u + i);
        push(ctx, kReturn);
        ctx.r[15] -= 4;
    }
    // The sequence at a step: its sub-mode, its timer and the language.
    static void at_step(u32 sub_mode, u32 timer, u32 language = 0) {
        put8(p_stv::kSubModeByte, sub_mode);
        put32(p_stv::late::kSequenceTimer, timer);
        put32(p_stv::kLanguageWord, language);
    }
    // Runs the entry until the mode ends and checks the frame came down.
    void run_entry(SH2Fn fn, u32 passes) {
        g_passes = passes;
        build_frame();
        ctx.pr = 0x06005B40;
        fn(ctx);
        EXPECT_EQ(ctx.pc, kReturn);
        EXPECT_EQ(ctx.pr, kReturn);
        expect_saved();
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
};

} // namespace stv_test
