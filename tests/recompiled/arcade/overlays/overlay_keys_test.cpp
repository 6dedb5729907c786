// The arcade program's stage overlay keys against its registered modules: a
// call into the overlay window finds an overlay only through its key.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "runtime/board/machine_board.h"
#include "runtime/core/sh2.h"

namespace {

constexpr u32 kOverlayBase = 0x060E0000;

TEST(ArcadeOverlayKeys, every_registered_overlay_has_its_key_and_every_key_its_overlay) {
    sh2_registry_init();
    ASSERT_NE(sh2_module("STV"), nullptr) << "the arcade program's modules are linked in";
    std::vector<const SH2Module*> overlays;
    for (int i = 0; i < g_sh2_nmodules; i++)
        if (g_sh2_modules[i]->base == kOverlayBase) overlays.push_back(g_sh2_modules[i]);
    const std::span<const OverlaySignature> keys = stv_overlay_keys();
    for (const SH2Module* m : overlays) {
        SCOPED_TRACE(m->name);
        EXPECT_EQ(m->kind, kModuleOverlay);
        EXPECT_EQ(std::count_if(keys.begin(), keys.end(),
                                [m](const OverlaySignature& k) { return k.module_crc == m->crc; }),
                  1);
    }
    std::set<u32> heads;
    for (const OverlaySignature& k : keys) {
        SCOPED_TRACE(testing::Message() << std::hex << k.head_crc);
        EXPECT_TRUE(heads.insert(k.head_crc).second) << "two overlays under one key";
        EXPECT_EQ(std::count_if(overlays.begin(), overlays.end(),
                                [&k](const SH2Module* m) { return m->crc == k.module_crc; }),
                  1);
    }
    EXPECT_LE(keys.size(), 7u);
}

} // namespace
