// The display switch on TVMD and its register image, and the sprite window
// set-up.
#include "tests/recompiled/saturn/mnk/game_state/game_state_fixture.h"

namespace {
using namespace game_state_test;
using p_mnk::kVdp2RegisterImage;
using p_mnk::kVdp2Tvmd;

// The register and its image in RAM are set and read separately, so a test can give them different
// values and see which one a routine worked from.
class VideoControlTest : public GameStateTest {
  protected:
    void set_display(u32 tvmd, u32 image) {
        st16(kVdp2Tvmd, tvmd);
        put16(kVdp2RegisterImage, image);
    }
    u32 tvmd() const { return ld16(kVdp2Tvmd); }
    u32 image() const { return get16(kVdp2RegisterImage); }
};

TEST_F(VideoControlTest, display_off_clears_border_mode_in_the_register_only) {
    set_display(0x8110, 0x8110);
    run(p_mnk::f_060116A8);
    // Switching off clears 0x8100 in the register but only 0x8000 in the image. Switching on sets
    // 0x8000 in each, so the register's 0x0100 stays clear and is not brought back from the image.
    EXPECT_EQ(tvmd(), 0x0010u);
    EXPECT_EQ(image(), 0x0110u);
    run(p_mnk::f_0601168A);
    EXPECT_EQ(tvmd(), 0x8010u);
    EXPECT_EQ(image(), 0x8110u);
}

TEST_F(VideoControlTest, display_switches_keep_the_mode_bits) {
    struct Case {
        SH2Fn fn;
        u32 tvmd, image, tvmd_after, image_after;
    };
    // The low bits differ on purpose, 0xD3 in the register and 0xC2 in the image. Each side keeps
    // its own, so neither is written from the other.
    const Case cases[] = {
        {p_mnk::f_0601168A, 0x80D3, 0x80D3, 0x80D3, 0x80D3}, // already on
        {p_mnk::f_0601168A, 0x01D3, 0x00C2, 0x81D3, 0x80C2},
        {p_mnk::f_060116A8, 0x81D3, 0x81C2, 0x00D3, 0x01C2},
        {p_mnk::f_060116A8, 0x00D3, 0x00C2, 0x00D3, 0x00C2}, // already off
    };
    for (const Case& c : cases) {
        set_display(c.tvmd, c.image);
        run(c.fn);
        EXPECT_EQ(tvmd(), c.tvmd_after) << std::hex << c.tvmd;
        EXPECT_EQ(image(), c.image_after) << std::hex << c.image;
    }
}

TEST_F(VideoControlTest, sprite_window_of_nbg1_goes_through_the_library_then_marks_spctl) {
    using namespace p_mnk;
    // The library stood in for: both calls record, and the second clears the
    // marks it is known to set, so the routine's own stores show.
    stub<entry::kSpriteType>();
    stub<gs_entry::kSpriteWindowScreens>([](SH2Context&) { put_bytes(kVdp2ChangedGroups, {0x01}); });
    put16(kSpctlImage, 0xFF20);
    put16(kVdp2Dirty, 5);
    run(f_06011D24);
    ASSERT_EQ(addresses(), (std::vector<u32>{entry::kSpriteType, gs_entry::kSpriteWindowScreens}));
    const Call control = calls_to(entry::kSpriteType)[0];
    EXPECT_EQ((std::vector<u32>{control.r4, control.r5, control.r6}), (std::vector<u32>{3, 0, 1}));
    const Call screens = calls_to(gs_entry::kSpriteWindowScreens)[0];
    EXPECT_EQ((std::vector<u32>{screens.r4, screens.r5, screens.r6}), (std::vector<u32>{0, 8, 0}));
    EXPECT_EQ(get8(kVdp2ChangedGroups), 0x81u);
    // Only 0x0010 is added to the image, and the other bits of 0xFF20 must survive.
    EXPECT_EQ(get16(kSpctlImage), 0xFF30u);
    EXPECT_EQ(get16(kVdp2Dirty), 5u);
}

} // namespace
