// The Enhanced edition's Saturn music codes and bullet artwork: what reaches
// the cartridge image, and that a data track that is not the expected one
// changes nothing.
#include <gtest/gtest.h>

#include "runtime/board/board.h"
#include "runtime/core/game_flags.h"
#include "runtime/host/game_options.h"
#include "tests/board/board_fixture.h"

namespace {

using namespace board_test;

constexpr size_t kArtwork = 523528;
constexpr u64 kTrackStart = 0x820F90;

u32 be32(const u8* p) {
    return u32(p[0]) << 24 | u32(p[1]) << 16 | u32(p[2]) << 8 | p[3];
}

class EnhancedMedia : public BoardFiles {
  protected:
    std::vector<u8> block;
    fs::path track;

    void SetUp() override {
        BoardFiles::SetUp();
        enhanced::active = true;
        enhanced::saturn_music = enhanced::saturn_bullets = false;
        g_cfg.headless = true;
        block = pattern(kArtwork, 7);
        // Table entries hold Saturn addresses of bytes of the block.
        for (u32 from : {0x3F964u, 0x3FA64u, 0x5C130u})
            for (u32 e = 0; e < 16; e++) {
                u32 v = 0x00200000 + e * 0x100 + from / 16;
                for (int i = 0; i < 4; i++)
                    block[from + e * 8 + 4 + i] = u8(v >> (24 - 8 * i));
            }
        g_stv_checksums.artwork = crc(block);
        track = root / "saturn" / "track.bin";
        write_track(block);
        enhanced_data_track = track.string();
        open_ok();
        enhanced::active = true;
    }
    void TearDown() override {
        enhanced::saturn_music = enhanced::saturn_bullets = false;
        BoardFiles::TearDown();
    }
    // Raw 2352-byte sectors with the block's bytes as their user data.
    void write_track(const std::vector<u8>& user, size_t cut = 0) {
        std::vector<u8> raw(kTrackStart + 2352 * 256, 0xEE);
        for (u32 i = 0; i < 256; i++) {
            size_t at = 2048 * size_t(i), count = std::min<size_t>(2048, kArtwork - at);
            std::copy_n(user.begin() + ptrdiff_t(at), count, raw.begin() + ptrdiff_t(kTrackStart + 2352 * i));
        }
        raw.resize(raw.size() - cut);
        write_file(track, raw);
    }
};

TEST_F(EnhancedMedia, outside_the_enhanced_edition_nothing_changes) {
    enhanced::active = false;
    std::vector<u8> before = g_board.cartridge;
    stv_enhanced_media(true, true);
    EXPECT_EQ(g_board.cartridge, before);
    EXPECT_FALSE(enhanced::saturn_music);
    EXPECT_FALSE(enhanced::saturn_bullets);
}

TEST_F(EnhancedMedia, music_codes_go_into_all_three_tables) {
    stv_enhanced_media(true, false);
    EXPECT_TRUE(enhanced::saturn_music);
    struct Case {
        u32 offset;
        u8 code;
    };
    const Case cases[] = {{0x35ECA8, 0x77},
                          {0x35ECA8 + 12 * 19, 0x70},
                          {0x25ECA8 + 12 * 8, 0x6E},
                          {0x0BD951, 0x77},
                          {0x0BD951 + 24 * 9, 0x78}};
    for (const Case& c : cases)
        EXPECT_EQ(g_board.cartridge[c.offset], c.code) << std::hex << c.offset;
    EXPECT_EQ(g_board.cartridge.size(), size_t(kCartridgeSize));
    // Music off later in the run leaves the rewritten tables as they are.
    stv_enhanced_media(false, false);
    EXPECT_FALSE(enhanced::saturn_music);
    EXPECT_EQ(g_board.cartridge[0x35ECA8], 0x77);
}

TEST_F(EnhancedMedia, the_artwork_is_appended_and_the_tables_point_at_it) {
    stv_enhanced_media(false, true);
    ASSERT_TRUE(enhanced::saturn_bullets);
    ASSERT_EQ(g_board.cartridge.size(), kCartridgeSize + kArtwork);
    EXPECT_TRUE(std::equal(block.begin(), block.end(), g_board.cartridge.begin() + kCartridgeSize));
    const u8* entry = g_board.cartridge.data() + 0xBBCD64;
    EXPECT_EQ(be32(entry), be32(block.data() + 0x3F964));
    EXPECT_EQ(be32(entry + 4), be32(block.data() + 0x3F964 + 4) + 0x21E00000 + kCartridgeSize);
    // A second load appends another copy and points the tables there.
    stv_enhanced_media(false, true);
    ASSERT_EQ(g_board.cartridge.size(), kCartridgeSize + 2 * kArtwork);
    const u8* last = g_board.cartridge.data() + 0xD7B0D8 + 15 * 8;
    EXPECT_EQ(be32(last + 4),
              be32(block.data() + 0x5C130 + 15 * 8 + 4) + 0x21E00000 + kCartridgeSize + kArtwork);
}

TEST_F(EnhancedMedia, a_track_that_is_not_the_expected_one_appends_nothing) {
    struct Case {
        const char* what;
        int damage; // 0 none, 1 a changed byte, 2 a short file, 3 no track named
    };
    const Case cases[] = {{"another revision", 1}, {"a short file", 2}, {"no track", 3}};
    for (const Case& c : cases) {
        std::vector<u8> user = block;
        if (c.damage == 1) user[1000] ^= 0xFF;
        write_track(user, c.damage == 2 ? 3000 : 0);
        enhanced_data_track = c.damage == 3 ? std::string() : track.string();
        std::vector<u8> before = g_board.cartridge;
        stv_enhanced_media(false, true);
        EXPECT_EQ(g_board.cartridge, before) << c.what;
        EXPECT_FALSE(enhanced::saturn_bullets) << c.what;
    }
}

// No published checksum: a block whose pointer tables all name bytes of the
// block serves; one with a pointer outside it is not this artwork.
TEST_F(EnhancedMedia, without_a_known_checksum_the_block_must_point_into_itself) {
    g_stv_checksums.artwork = std::nullopt;
    std::vector<u8> outside = block;
    const u32 past = 0x00200000 + kArtwork;
    for (int i = 0; i < 4; i++)
        outside[0x3FA64 + 5 * 8 + 4 + size_t(i)] = u8(past >> (24 - 8 * i));
    struct Case {
        const char* what;
        const std::vector<u8>* user;
        bool loaded;
    };
    const Case cases[] = {{"pointers into the block", &block, true},
                          {"a pointer past its end", &outside, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enhanced::saturn_bullets = false;
        write_track(*c.user);
        const size_t before = g_board.cartridge.size();
        stv_enhanced_media(false, true);
        EXPECT_EQ(enhanced::saturn_bullets, c.loaded);
        EXPECT_EQ(g_board.cartridge.size(), before + (c.loaded ? kArtwork : 0));
    }
}

} // namespace
