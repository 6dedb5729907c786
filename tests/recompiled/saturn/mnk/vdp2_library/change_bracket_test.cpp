// The change bracket: how the open and the close move the dirty flag, the
// selector the open stores, and the order of the open's two stores.
#include "tests/recompiled/saturn/mnk/vdp2_library/vdp2_fixture.h"

namespace {
using namespace vdp2_test;
using namespace p_mnk;
using namespace p_mnk::vdp2;

class ChangeBracket : public Vdp2Test {};

TEST_F(ChangeBracket, open_withdraws_only_a_pending_one_and_close_raises_only_a_zero) {
    struct Case {
        u32 before, after_open, after_close;
    };
    const Case cases[] = {
        {0, 0, 1}, {1, 0, 1}, {2, 2, 2}, {3, 3, 3}, {0x8001, 0x8001, 0x8001}, {0xFFFF, 0xFFFF, 0xFFFF}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        put16(kVdp2Dirty, c.before);
        ctx.r[4] = 4;
        run(f_0605CC18);
        EXPECT_EQ(get16(kVdp2Dirty), c.after_open);
        put16(kVdp2Dirty, c.before);
        run(f_0605CC2C);
        EXPECT_EQ(get16(kVdp2Dirty), c.after_close);
        EXPECT_EQ(ticks(), 0);
    }
}

TEST_F(ChangeBracket, open_stores_the_whole_selector_after_the_flag) {
    put16(kVdp2ScreenWidth, 320);
    for (u32 selector : {1u, 32u, 3u, 0x10004u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(selector);
        put16(kVdp2Dirty, 1);
        g_stores.clear();
        watch(0x0607ADA0, 0x20);
        ctx.r[4] = selector;
        run(f_0605CC18);
        EXPECT_EQ(g_stores, (std::vector<Store>{{kVdp2Dirty, 0, 2}, {kSelectedScreen, selector, 4}}));
        EXPECT_EQ(get32(kSelectedScreen), selector);
        EXPECT_EQ(ctx.r[4], selector);
    }
    // The close and a second open leave the screen size alone; the second
    // open replaces the selector.
    ctx.r[4] = 8;
    run(f_0605CC18);
    run(f_0605CC2C);
    EXPECT_EQ(get32(kSelectedScreen), 8u);
    EXPECT_EQ(get16(kVdp2ScreenWidth), 320u);
}

} // namespace
