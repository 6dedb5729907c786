// Set-up for the VDP1 command writers and the frame close: a command area
// and a chain table of made-up places, and the system library's chain link,
// half-word copy, chain walk and slave job post and wait stood in by small
// routines that do what those do. The wait runs the posted job on a slave
// context, as the slave would while the master waits.
#pragma once
#include "tests/recompiled/arcade/stv/math_vdp1/vdp1_fixture.h"

namespace math_test {
using namespace p_stv::vdp1;

constexpr u32 kArea = 0x06040000, kChains = 0x06041000;
constexpr u32 kAreaB = 0x06042000, kChainsB = 0x06043000;
constexpr u32 kCharacters = 0x06044000;
constexpr u32 kArgs = 0x06045000; // the caller's points, images and corners
constexpr u32 kSlaveStack = 0x060FE000, kJobLoop = 0x0605EEC0;
constexpr u32 kEmpty = 0xFFFF;

inline u32 command_at(u32 n) {
    return kArea + command::kSize * n;
}

inline void chain_link(SH2Context& ctx) {
    u32* r = ctx.r;
    logged<kChainLink>(ctx);
    const u32 last_chain = ld32(kLevelCount) - 1;
    if (i32(r[4]) >= i32(ld32(kLevelCount))) r[4] = last_chain;
    const u32 n = ld32(kStreamCount);
    const u32 e = ld32(kChainTable) + 4 * r[4];
    if (ld16(e) == kEmpty)
        st16(e, n);
    else
        st16(ld32(kStreamBuffer) + command::kSize * ld16(e + 2) + command::kLink, n);
    st16(e + 2, n);
    r[0] = n;
    rts(ctx);
}
inline void copy_words(SH2Context& ctx) {
    u32* r = ctx.r;
    logged<kCopyWords>(ctx);
    for (; i32(r[6]) > 0; r[6]--, r[4] += 2, r[5] += 2)
        st16(r[4], r[0] = lds16(r[5]));
    rts(ctx);
}
// The walk of r4 chains: each command's link word becomes its next's link
// value, chains joined in order, the first area's before the second's.
inline void link_chains(SH2Context& ctx) {
    u32* r = ctx.r;
    logged<kLinkChains>(ctx);
    const u32 l1 = lds16(kTableLink) + 4 * ld32(kCommandCount);
    const u32 l2 = l1 + 4 * ld32(kStreamCount);
    u32 head = 0, tail = 0;
    for (u32 i = 0; i < r[4]; i++)
        for (int b = 0; b < 2; b++) {
            const u32 base = b == 0 ? ld32(kStreamBuffer) : ld32(kStreamBufferB);
            if (b == 1 && base == 0) continue;
            const u32 e = (b == 0 ? r[5] : r[6]) + 4 * i, l = b == 0 ? l1 : l2;
            const u32 first = ld16(e), last = ld16(e + 2);
            st16(e, kEmpty);
            if (first == kEmpty) continue;
            if (tail != 0)
                st16(tail + command::kLink, l + 4 * first);
            else
                head = l + 4 * first;
            for (u32 k = first; k != last;) {
                const u32 c = base + command::kSize * k, next = ld16(c + command::kLink);
                st16(c + command::kLink, l + 4 * next);
                k = next;
            }
            tail = base + command::kSize * last;
        }
    st32(r[7], tail);
    r[0] = head;
    rts(ctx);
}
inline u32 g_job = 0, g_job_argument = 0;
inline void post_job(SH2Context& ctx) {
    logged<kPostSlaveJob>(ctx);
    g_job = ctx.r[4];
    g_job_argument = ctx.r[5];
    rts(ctx);
}
inline void wait_job(SH2Context& ctx) {
    logged<kWaitSlaveJob>(ctx);
    if (g_job != 0) {
        SH2Context slave{};
        slave.cpu = 1;
        slave.poll_budget = kBudget;
        slave.r[15] = kSlaveStack;
        slave.r[4] = g_job_argument;
        call_via(slave, g_job, kJobLoop);
    }
    rts(ctx);
}

class AppendTest : public Vdp1Test {
  protected:
    void SetUp() override {
        Vdp1Test::SetUp();
        g_job = 0;
        stand_in(kChainLink, chain_link);
        stand_in(kCopyWords, copy_words);
        stand_in(kLinkChains, link_chains);
        stand_in(kPostSlaveJob, post_job);
        stand_in(kWaitSlaveJob, wait_job);
        put32(kLevelCount, 8);
        put32(kChainTable, kChains);
        put32(kStreamBuffer, kArea);
        put32(kCharacterTablePointer, kCharacters);
        put16(kClutLink, 0x0400);
        put16(kGouraudLink, 0x0800);
        open_frame();
        // Every slot holds an earlier frame's words.
        for (u32 a = kArea; a < kArea + 32 * command::kSize; a += 2)
            put16(a, 0xEE00 | (a & 0xFF));
    }
    // What the frame open and the initialisation leave: empty chains and areas.
    void open_frame() {
        for (u32 c = 0; c < 8; c++) {
            put32(kChains + 4 * c, 0xFFFFFFFF);
            put32(kChainsB + 4 * c, 0xFFFFFFFF);
        }
        put32(kStreamCount, 0);
        put32(kStreamWrite, kArea);
    }
    u32 first_of(u32 chain) { return get16(kChains + 4 * chain); }
    u32 last_of(u32 chain) { return get16(kChains + 4 * chain + 2); }
    // The words of a slot that nothing should have written.
    static u32 old_word(u32 n, u32 offset) { return 0xEE00 | ((command_at(n) + offset) & 0xFF); }
};

} // namespace math_test
