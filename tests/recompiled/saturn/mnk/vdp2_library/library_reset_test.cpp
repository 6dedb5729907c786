// The library state reset: its five set-up calls, the colour RAM areas and
// the fade state, and the order of its stores.
#include <vector>

#include "tests/recompiled/saturn/mnk/vdp2_library/vdp2_fixture.h"

namespace {
using namespace vdp2_test;
using namespace p_mnk;
using namespace p_mnk::vdp2;

std::vector<u32> g_calls;
// The callback receives just the context, so the address is a template argument: each
// instantiation logs its own identity and one body serves all five calls.
template <u32 kAddress> void record_reset(SH2Context& ctx) {
    g_calls.push_back(kAddress);
    // A marker for r0. The reset test expects it at exit, which shows that the code after the last
    // call leaves r0 alone.
    ctx.r[0] = 0xFFFFFF80;
    ctx.pc = ctx.pr;
}

// Replaces the five callees with recorders, so what remains to be observed is the routine's own
// stores and exit registers.
class LibraryReset : public Vdp2Test {
  protected:
    void SetUp() override {
        Vdp2Test::SetUp();
        g_calls.clear();
        stand_in(callee::kSpriteControlReset, record_reset<callee::kSpriteControlReset>);
        stand_in(callee::kSpritePriorityReset, record_reset<callee::kSpritePriorityReset>);
        stand_in(callee::kScreenPriorityReset, record_reset<callee::kScreenPriorityReset>);
        stand_in(callee::kSpriteRatioReset, record_reset<callee::kSpriteRatioReset>);
        stand_in(callee::kScreenRatioReset, record_reset<callee::kScreenRatioReset>);
    }
};

TEST_F(LibraryReset, frees_every_colour_area_and_ends_the_fade) {
    // Each byte is filled with the low byte of its address, for example 0xE4 at 0x060D94E4, so the
    // check below can work out what an untouched byte must hold.
    for (u32 a = 0x060D94E0; a < 0x060D9538; a++)
        put_bytes(a, {u8(a)});
    run(f_0605D67C);
    EXPECT_EQ(g_calls, (std::vector<u32>{callee::kSpriteControlReset, callee::kSpritePriorityReset,
                                         callee::kScreenPriorityReset, callee::kSpriteRatioReset,
                                         callee::kScreenRatioReset}));
    for (u32 a = 0x060D94E0; a < 0x060D9538; a++) {
        // The cleared stretch runs from the first area through the long at kColourFromZero. At
        // kFadeState one byte is cleared and its neighbours must keep their fill.
        const bool cleared = (a >= kColourAreas && a < kColourFromZero + 4) || a == kFadeState;
        EXPECT_EQ(get8(a), cleared ? 0u : (a & 0xFF)) << std::hex << a;
    }
    EXPECT_EQ(ctx.pr, kReturn);
    // The nested calls overwrite pr, so the return address has to be saved on the stack and
    // restored from there.
    EXPECT_EQ(get32(kStack - 4), kReturn);
    // From here the exit registers are compared one by one, including leftovers such as the loop
    // limit of 8, because the routine must leave the same register state and not just the same
    // memory.
    EXPECT_EQ(ctx.r[0], 0xFFFFFF80u);
    EXPECT_EQ(ctx.r[1], kFadeState);
    EXPECT_EQ(ctx.r[2], kColourFromZero);
    EXPECT_EQ(ctx.r[3], 0u);
    EXPECT_EQ(ctx.r[4], kColourFromZero);
    EXPECT_EQ(ctx.r[5], 0u);
    EXPECT_EQ(ctx.r[6], 8u);
    EXPECT_EQ(ctx.r[7], 8u);
    EXPECT_EQ(ctx.t, 1u);
    // Five calls and seven passes back through the loop.
    EXPECT_EQ(ticks(), 12);
}

// The window covers these work RAM addresses so that their stores are logged. The full list is ten
// stores: eight longs, one more long and a single byte, where the third field is the size.
TEST_F(LibraryReset, stores_the_areas_then_the_unplaced_mask_then_the_fade_byte) {
    watch(0x060D94E4, 0x060D9534 - 0x060D94E4);
    run(f_0605D67C);
    std::vector<Store> want;
    for (u32 k = 0; k < 8; k++)
        want.push_back({kColourAreas + 4 * k, 0, 4});
    want.push_back({kColourFromZero, 0, 4});
    want.push_back({kFadeState, 0, 1});
    EXPECT_EQ(g_stores, want);
}

} // namespace
