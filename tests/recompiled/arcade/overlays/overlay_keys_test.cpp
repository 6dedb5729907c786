// The arcade program's module records and its stage overlay keys: a call
// into the overlay window finds an overlay only through its key, and the
// fall-backs find a program only by the place, size and CRC-32 its record
// holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <set>
#include <vector>

#include "runtime/board/machine_board.h"
#include "runtime/core/memory.h"
#include "runtime/core/sh2.h"
#include "tests/support/forced_crc.h"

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

TEST(ArcadeModuleRecords, each_record_holds_its_programs_name_place_size_and_checksums) {
    struct Row {
        const char* name;
        u32 base, size;
        std::optional<u32> image_crc; // none: no reference value is known
        std::optional<u32> head_crc;  // the overlay key; none for the other programs
        u32 kind;
    };
    const Row rows[] = {
        {"STV", 0x06004000, 0x6AD34, std::nullopt, std::nullopt, kModuleProgram},
        {"ARCADE_1", kOverlayBase, 0x12000, 0xB9B4DDC3, 0x25925759, kModuleOverlay},
        {"ARCADE_2", kOverlayBase, 0x12000, 0xCF49732D, 0x3A89C6A8, kModuleOverlay},
        {"ARCADE_3", kOverlayBase, 0xC000, 0x3DB79ABF, 0xF9DCC0A7, kModuleOverlay},
        {"ARCADE_4", kOverlayBase, 0xC000, 0xD83EF92E, 0xE98AC721, kModuleOverlay},
        {"ARCADE_5", kOverlayBase, 0x12000, 0xBE6F0372, 0xD1D12A66, kModuleOverlay},
        // Its length is not known: the record spans the whole overlay window.
        {"ARCADE_6", kOverlayBase, 0x20000, 0x4078C009, 0x8C6EC444, kModuleOverlay},
        {"ARCADE_7", kOverlayBase, 0xA000, 0xCC05E271, 0x731F6E17, kModuleOverlay},
        {"FIRMWARE", 0x00000200, 0xFE00, 0xD5603050, std::nullopt, kModuleOverlay},
        {"DIAGNOSTICS", 0x0002F000, 0x1000, 0xF1E99B75, std::nullopt, kModuleOverlay},
        {"SERVICES", 0x06000C00, 0x2400, std::nullopt, std::nullopt, kModuleOverlay},
        {"CABINET", 0x06010000, 0x28000, std::nullopt, std::nullopt, kModuleOverlay},
        {"CARTRIDGE_BOOT", 0x06004100, 0xF00, 0xF5B60C09, std::nullopt, kModuleOverlay},
        {"WORK_RAM_RESTORE", 0x0021CD1C, 0x50, 0xFA7CFFBB, std::nullopt, kModuleOverlay},
    };
    sh2_registry_init();
    EXPECT_EQ(g_sh2_nmodules, int(std::size(rows))) << "a row for every registered module";
    const std::span<const OverlaySignature> keys = stv_overlay_keys();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const SH2Module* m = sh2_module(row.name);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->base, row.base);
        EXPECT_EQ(m->size, row.size);
        EXPECT_EQ(m->crc, row.image_crc);
        EXPECT_EQ(m->kind, row.kind);
        const auto key = std::find_if(keys.begin(), keys.end(), [&](const OverlaySignature& k) {
            return k.module_crc == row.image_crc;
        });
        if (row.head_crc) {
            ASSERT_NE(key, keys.end());
            EXPECT_EQ(key->head_crc, *row.head_crc);
        } else {
            EXPECT_EQ(key, keys.end());
        }
    }
}

// An image whose CRC-32 over the record's size is the recorded one is found
// at its base by that CRC alone, as the fall-backs look for it.
TEST(ArcadeModuleRecords, an_overlay_image_with_its_recorded_crc_is_identified_by_it) {
    sh2_registry_init();
    for (const char* name : {"ARCADE_1", "ARCADE_2"}) {
        SCOPED_TRACE(name);
        const SH2Module* m = sh2_module(name);
        ASSERT_NE(m, nullptr);
        std::memset(g_wram_h + 0xE0000, 0, 0x20000);
        u8* image = g_wram_h + 0xE0000;
        for (u32 i = 0; i < m->size - 4; i++)
            image[i] = u8(i * 7 + 3);
        force_crc(image, m->size, *m->crc);
        ASSERT_EQ(sh2_crc32(image, m->size, 0), *m->crc);
        EXPECT_EQ(sh2_identify(kOverlayBase), m);
    }
}

} // namespace
