// Random command lists: every list ends, draws only into the framebuffer it
// was given, and draws the same picture again from the same VRAM. Run under
// -DOSTREL_SANITIZE=ON this is the rasteriser's overflow and bounds check.
#include "tests/video/vdp1/random_list.h"

namespace vdp1_test {
namespace {

using Fuzz = Vdp1Test;

u64 checksum(const u16* cells, size_t n) {
    u64 h = 1469598103934665603ull;
    for (size_t i = 0; i < n; i++) h = (h ^ cells[i]) * 1099511628211ull;
    return h;
}

TEST_F(Fuzz, random_lists_end_and_stay_inside_their_framebuffer) {
    for (u32 seed = 1; seed <= 200; seed++) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        SetUp();
        RandomList list(seed);
        list.fill(1 + list.below(24));
        u16 tvmr = u16(list.below(2));
        u16 fbcr = u16(list.rng() & 0x1C);  // EOS, DIE, DIL; no requests
        reg(0x00, tvmr);
        reg(0x02, fbcr);
        std::fill(g_fb[1], g_fb[1] + kFbCells, u16(0x5A5A));
        u64 shown = checksum(g_fb[1], kFbCells);

        reg(0x04, 1);
        vdp1_tick(~u64(0) >> 1);
        ASSERT_FALSE(vdp1::g_vdp1.drawing);
        ASSERT_EQ(vdp1_reg_read(0x10, 2) & 2, 2u);
        // Each line of a command counts one step even past the limit.
        ASSERT_LE(vdp1::g_vdp1.pixel_work, 4000000u + 3);
        ASSERT_EQ(checksum(g_fb[1], kFbCells), shown) << "the shown framebuffer was drawn into";
        ASSERT_EQ(checksum(g_ifb, kFbCells), checksum(std::vector<u16>(kFbCells).data(), kFbCells));
        u64 first = checksum(g_fb[0], kFbCells);
        u64 first_hi = checksum(g_hi[0], kHiCells);
        u64 cycles = vdp1::g_vdp1.cycles;

        // The same list again from a clean framebuffer draws the same picture.
        std::fill(g_fb[0], g_fb[0] + kFbCells, u16(0));
        std::fill(g_hi[0], g_hi[0] + kHiCells, u16(0));
        vdp1::g_vdp1.coords = vdp1::Coords{319, 223, 0, 0, 319, 223, 0, 0};
        reg(0x04, 1);
        vdp1_tick(~u64(0) >> 1);
        ASSERT_EQ(checksum(g_fb[0], kFbCells), first);
        ASSERT_EQ(checksum(g_hi[0], kHiCells), first_hi);
        ASSERT_EQ(vdp1::g_vdp1.cycles, cycles);
    }
}

}  // namespace
}  // namespace vdp1_test
