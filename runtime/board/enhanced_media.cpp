// The Enhanced edition's Saturn music and bullet artwork. The artwork block is
// the user data of 256 sectors of the Saturn data track (2352-byte raw
// sectors); three pointer tables of the cartridge are pointed at a copy of it
// appended to the cartridge image.
#include <algorithm>
#include <fstream>
#include <vector>

#include "runtime/board/board.h"
#include "runtime/core/config.h"
#include "runtime/core/game_flags.h"
#include "runtime/core/log.h"
#include "runtime/core/sh2.h"
#include "runtime/host/game_options.h"
#include "runtime/host/notices.h"

namespace {

constexpr u32 kSectorBytes = 2352;
constexpr u32 kUserBytes = 2048;
constexpr u32 kFirstSector = 3624;
constexpr u32 kSectors = 256;
constexpr u32 kArtworkSize = 523528;
// Sync and header of a raw sector come before its user data.
constexpr u64 kFirstUserData = u64(kFirstSector) * kSectorBytes + 16;

constexpr u8 kMusicCodes[20] = {0x77, 0x77, 0x73, 0x74, 0x74, 0x71, 0x77, 0x71, 0x6E, 0x78,
                                0x72, 0x6F, 0x6E, 0x6F, 0x73, 0x76, 0x75, 0x74, 0x71, 0x70};
struct MusicTable {
    u32 offset, stride;
};
constexpr MusicTable kMusicTables[] = {{0x35ECA8, 12}, {0x25ECA8, 12}, {0x0BD951, 24}};

struct PointerTable {
    u32 from, to; // offset in the artwork block, offset in the cartridge image
};
constexpr PointerTable kPointerTables[] = {{0x3F964, 0xBBCD64}, {0x3FA64, 0xBBCE64}, {0x5C130, 0xD7B0D8}};
constexpr u32 kEntries = 16;
constexpr u32 kEntryBytes = 8;

u32 be32(const u8* p) {
    return u32(p[0]) << 24 | u32(p[1]) << 16 | u32(p[2]) << 8 | p[3];
}
void put_be32(u8* p, u32 v) {
    for (int i = 0; i < 4; i++)
        p[i] = u8(v >> (24 - 8 * i));
}

bool read_artwork(std::vector<u8>& block) {
    if (enhanced_data_track.empty()) return false;
    std::ifstream in(enhanced_data_track, std::ios::binary);
    if (!in) return false;
    block.assign(kArtworkSize, 0);
    for (u32 i = 0; i < kSectors; i++) {
        u32 at = kUserBytes * i;
        u32 count = std::min(kUserBytes, kArtworkSize - at);
        in.seekg(std::streamoff(kFirstUserData + u64(kSectorBytes) * i));
        in.read(reinterpret_cast<char*>(block.data() + at), count);
        if (!in || u32(in.gcount()) != count) return false;
    }
    return true;
}

// The tables must lie inside the image the game reads them from.
bool tables_fit(size_t image_size) {
    for (const PointerTable& t : kPointerTables)
        if (t.to + kEntries * kEntryBytes > image_size) return false;
    return true;
}

// The block's identity: its CRC-32 when the build has it; otherwise what the
// block must be to serve, pointer tables whose every entry names a byte of the
// block at its Saturn address 0x00200000 + x.
bool artwork_fits(const std::vector<u8>& block) {
    if (g_stv_checksums.artwork) return sh2_crc32(block.data(), block.size(), 0) == *g_stv_checksums.artwork;
    for (const PointerTable& t : kPointerTables)
        for (u32 e = 0; e < kEntries; e++) {
            u32 stored = be32(block.data() + t.from + e * kEntryBytes + 4);
            if (stored < 0x00200000u || stored - 0x00200000u >= block.size()) return false;
        }
    return true;
}

void fall_back() {
    sat_note("Saturn bullet graphics need the imported Rev A data track. Using ST-V graphics.");
    if (!g_cfg.headless)
        host_notify("Using ST-V bullet graphics", "Import the Saturn disc to use its artwork.");
}

} // namespace

void stv_enhanced_media(bool music, bool bullets) {
    if (!enhanced::active) return;
    std::vector<u8>& image = g_board.cartridge;
    enhanced::saturn_music = music;
    if (music) {
        for (const MusicTable& t : kMusicTables)
            for (u32 k = 0; k < 20; k++)
                if (t.offset + t.stride * k < image.size()) image[t.offset + t.stride * k] = kMusicCodes[k];
    }
    if (!bullets) return;
    std::vector<u8> block;
    if (!read_artwork(block) || !artwork_fits(block) || !tables_fit(image.size())) {
        fall_back();
        return;
    }
    // The copy goes at the end of the image: its byte x is at 0x22000000 + old size + x (cache-through).
    u32 base = 0x21E00000u + u32(image.size());
    for (const PointerTable& t : kPointerTables) {
        for (u32 e = 0; e < kEntries; e++) {
            const u8* from = block.data() + t.from + e * kEntryBytes;
            u8* to = image.data() + t.to + e * kEntryBytes;
            std::copy_n(from, 4, to);
            put_be32(to + 4, be32(from + 4) + base);
        }
    }
    image.insert(image.end(), block.begin(), block.end());
    enhanced::saturn_bullets = true;
    sat_note("Loaded Saturn projectile artwork from Rev A.");
}
