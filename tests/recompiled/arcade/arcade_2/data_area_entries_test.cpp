// The three routine-table entries in the overlay's data area: the stores
// at twice r0, the multiply, the byte loaded in the return's delay slot, and
// the third entry's call relative to its own address.
#include "tests/recompiled/arcade/arcade_2/parts_fixture.h"

namespace {
using namespace arcade_2_test;

// The address just after the third entry's call and its delay slot. A register-relative call adds
// its register to this same address, so with SR at 0 the call lands here.
constexpr u32 kSelfCall = 0x060EF69E;
inline std::vector<u32> g_self_calls;
void self_call_stand_in(SH2Context& ctx) {
    g_self_calls.push_back(ctx.pr);
    // The code after the call stores at twice r0, so this value directs the store to 2 *
    // 0x03000010 = 0x06000020.
    ctx.r[0] = 0x03000010;
    rts(ctx);
}

class DataAreaEntries : public PartsTest {};

TEST_F(DataAreaEntries, the_first_two_store_at_twice_r0_and_load_the_byte_at_twice_mach) {
    const struct {
        SH2Fn fn;
        u32 r0, mach, store_width;
    } cases[] = {
        {p_arcade_2::f_060ECD70, 0x03000101, 0x03000200, 1},
        {p_arcade_2::f_060ECFFC, 0x03000101, 0x03000200, 2},
    };
    for (const auto& c : cases) {
        SetUp();
        put8(0x06000400, 0x85);
        ctx.r[0] = c.r0;
        ctx.mach = c.mach;
        // T starts at 1 so that the routine has to clear it for the check to hold.
        ctx.t = 1;
        call(c.fn);
        const u32 at = 2 * c.r0; // 0x06000202
        EXPECT_EQ(get32(at), c.r0) << "the long store comes last";
        EXPECT_EQ(ctx.macl, c.r0 * c.r0);
        EXPECT_EQ(ctx.mach, c.mach);
        EXPECT_EQ(ctx.t, 0u);
        EXPECT_EQ(ctx.r[0], 0xFFFFFF85u) << "the byte at twice MACH, sign-extended";
        TearDown();
    }
}

inline std::vector<int> g_store_sizes;
void store_report(u32, u32, int size, const void*) {
    g_store_sizes.push_back(size);
}

// The final long store covers the narrow one at the same address, so memory looks alike for both
// routines. Only the watch on the 16 bytes around 0x06000202 can tell a byte store from a word
// store.
TEST_F(DataAreaEntries, the_byte_and_word_stores_differ_only_in_width) {
    for (auto [fn, first] : {std::pair{&p_arcade_2::f_060ECD70, 1}, {&p_arcade_2::f_060ECFFC, 2}}) {
        SetUp();
        g_store_sizes.clear();
        sh2_set_watch(0x06000200, 0x10);
        g_sh2_watch_report = store_report;
        ctx.r[0] = 0x03000101;
        ctx.mach = 0x03000200;
        call(fn);
        EXPECT_EQ(g_store_sizes, (std::vector<int>{first, 4}));
        TearDown();
    }
}

TEST_F(DataAreaEntries, the_third_calls_its_own_address_plus_sr_and_returns_there) {
    g_self_calls.clear();
    stand_in(kSelfCall, self_call_stand_in);
    ctx.t = 0;
    ctx.s = 0;
    ctx.i = 0;
    ctx.q = 0;
    ctx.m = 0;
    ctx.mach = 0x03000200;
    put8(0x06000400, 0x11);
    ctx.pr = kReturn;
    // Called directly, because the inner call overwrites PR and the routine therefore does not
    // come back to kReturn.
    p_arcade_2::f_060EF698(ctx);
    EXPECT_EQ(g_self_calls, (std::vector<u32>{kSelfCall})) << "SR 0: the target is the return address itself";
    EXPECT_EQ(get32(0x06000020), 0x03000010u);
    EXPECT_EQ(ctx.r[0], 0x11u);
    EXPECT_EQ(ctx.pc, kSelfCall) << "the return goes to the PR that the call left";
}

} // namespace
