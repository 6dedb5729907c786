// The priority setter: which fields each mask bit reaches, how wide a field
// it clears, and that unselected rows store nothing.
#include <vector>

#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "tests/recompiled/saturn/mnk/vdp2_library/vdp2_fixture.h"

namespace {
using namespace vdp2_test;
using namespace p_mnk;
using namespace p_mnk::vdp2;

constexpr u32 kWords[] = {kPrisaImage, kPrisbImage, kPriscImage, kPrisdImage,
                          kPrinaImage, kPrinbImage, kPrirImage};

class ScreenPriority : public Vdp2Test {
  protected:
    void priority(u32 mask, u32 v) {
        ctx.r[4] = mask;
        ctx.r[5] = v;
        run(f_0605E920);
    }
    std::vector<u32> words() {
        std::vector<u32> w;
        for (u32 a : kWords)
            w.push_back(get16(a));
        return w;
    }
};

TEST_F(ScreenPriority, each_mask_reaches_its_fields_and_group_bits) {
    struct Case {
        u32 mask, v;
        std::vector<u32> before, after;
        u32 changed;
    };
    const std::vector<u32> clear(7, 0);
    const Case cases[] = {
        {0xFF00, 5, clear, {0x0505, 0x0505, 0x0505, 0x0505, 0, 0, 0}, 0x40},
        {0x0001, 6, {0, 0, 0, 0, 0, 0, 0x0304}, {0, 0, 0, 0, 0, 0, 0x0006}, 0x20},
        {0x0808, 3, clear, {0, 0x0300, 0, 0, 0x0300, 0, 0}, 0x60},
        {0x0006, 7, {0, 0, 0, 0, 0xAAAA, 0, 0}, {0, 0, 0, 0, 0xAA07, 0, 0}, 0x20},
        {0x0004, 7, {0, 0, 0, 0, 0xAAAA, 0, 0}, {0, 0, 0, 0, 0xAA07, 0, 0}, 0x20},
        {0x0088, 2, {0, 0, 0, 0, 0xAAAA, 0, 0}, {0, 0, 0, 0, 0x02AA, 0, 0}, 0x20},
        {0x0030, 1, {0, 0, 0, 0, 0, 0xFFFF, 0}, {0, 0, 0, 0, 0, 0x0101, 0}, 0x20},
        // Only the low byte of r5 counts: a command-list word of -1 is 0xFF.
        {0x0010, 0x0105, clear, {0, 0, 0, 0, 0, 0x0005, 0}, 0x20},
        {0x0010, 0xFFFFFFFF, clear, {0, 0, 0, 0, 0, 0x00FF, 0}, 0x20},
        // Sprite fields are cleared as nibbles, so wide numbers spill.
        {0x0100, 0x17, clear, {0x0017, 0, 0, 0, 0, 0, 0}, 0x40},
        {0x0100, 2, {0x0017, 0, 0, 0, 0, 0, 0}, {0x0012, 0, 0, 0, 0, 0, 0}, 0x40},
        {0x0004, 2, {0, 0, 0, 0, 0x0017, 0, 0}, {0, 0, 0, 0, 0x0002, 0, 0}, 0x20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        for (size_t i = 0; i < 7; i++)
            put16(kWords[i], c.before[i]);
        put_bytes(kVdp2ChangedGroups, {0x01});
        priority(c.mask, c.v);
        EXPECT_EQ(words(), c.after);
        EXPECT_EQ(get8(kVdp2ChangedGroups), c.changed | 0x01);
    }
}

TEST_F(ScreenPriority, masks_that_select_nothing_store_nothing) {
    watch(0x06000000, 0x00100000);
    for (u32 mask : {0u, 0x40u, 0x00010000u, 0xFFFF0040u}) {
        SCOPED_TRACE(mask);
        g_stores.clear();
        priority(mask, 3);
        EXPECT_TRUE(g_stores.empty());
    }
}

TEST_F(ScreenPriority, a_field_selected_twice_is_marked_and_written_twice) {
    watch(kSpctlImage, 0x41);
    priority(0x0006, 4);
    const std::vector<Store> want = {
        {kVdp2ChangedGroups, 0x20, 1},
        {kPrinaImage, 0x0004, 2},
        {kVdp2ChangedGroups, 0x20, 1},
        {kPrinaImage, 0x0004, 2},
    };
    EXPECT_EQ(g_stores, want);
}

} // namespace
