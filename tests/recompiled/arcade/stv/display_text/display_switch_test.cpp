// Display on and off on TVMD and its image, and the sprite window of NBG1.
#include "tests/recompiled/arcade/stv/display_text/display_fixture.h"

namespace stv_test {
namespace {

using namespace p_stv;

class DisplaySwitch : public DisplayTest {};

TEST_F(DisplaySwitch, on_and_off_change_the_register_at_once_and_the_image_bit_15_only) {
    struct Case {
        const char* what;
        std::vector<SH2Fn> steps;
        u32 tvmd, image, tvmd_after, image_after;
    };
    // Register and image are judged apart because they can differ: off takes the register from
    // 0x8110 to 0x0010, so bit 8 goes along with bit 15, while the image keeps bit 8 at 0x0110. On
    // then adds bit 15 to what each holds, which is why 0x0123 and 0x0456 become 0x8123 and 0x8456
    // with neither copied over the other.
    const Case cases[] = {
        {"off", {f_060110EC}, 0x8110, 0x8110, 0x0010, 0x0110},
        {"off then on", {f_060110EC, f_060110CE}, 0x8110, 0x8110, 0x8010, 0x8110},
        {"on while on", {f_060110CE}, 0x8001, 0x8001, 0x8001, 0x8001},
        {"on", {f_060110CE}, 0x0123, 0x0456, 0x8123, 0x8456},
    };
    for (const Case& c : cases) {
        st16(dt::kTvmd, c.tvmd);
        put16(p_stv::kVdp2RegisterImage, c.image);
        for (SH2Fn fn : c.steps) {
            // Marked anew for each step, so a register lost by the first routine is not hidden by
            // the second.
            mark_saved();
            run(fn);
            expect_saved();
        }
        EXPECT_EQ(ld16(dt::kTvmd), c.tvmd_after) << c.what;
        EXPECT_EQ(get16(p_stv::kVdp2RegisterImage), c.image_after) << c.what;
    }
}

TEST_F(DisplaySwitch, sprite_window_set_up_calls_the_library_then_marks_and_sets_spctl_bit_4) {
    record<de::kSpriteControl>();
    record<de::kWindowSetup>();
    put16(p_stv::kSpctlImage, 0xABC3);
    // Bit 0 is set beforehand to show that bit 7 is added to the pending changes, giving 0x81.
    put8(kRegisterChanges, 0x01);
    mark_saved();
    run(f_06011768);
    expect_saved();
    // Both take r4 to r6.
    ASSERT_EQ(g_calls.size(), 2u);
    EXPECT_EQ(given(g_calls[0], 3), (Call{de::kSpriteControl, 3, 0, 1, 0}));
    EXPECT_EQ(given(g_calls[1], 3), (Call{de::kWindowSetup, 0, 8, 0, 0}));
    EXPECT_EQ(get16(p_stv::kSpctlImage), 0xABD3u);
    EXPECT_EQ(get8(kRegisterChanges), 0x81u);
    EXPECT_EQ(ticks(), 2);
}

} // namespace
} // namespace stv_test
