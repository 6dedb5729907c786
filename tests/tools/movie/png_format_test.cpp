// The PNG writer's exact bytes: one IDAT of stored deflate blocks, checked
// here byte by byte and by an independent decoder (python3's zlib).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "runtime/tools/movie.h"
#include "runtime/video/frame.h"
#include "tests/support/temp_folder.h"

namespace {

// Builds small frames in memory, encodes them with png_bytes or write_png and checks the result
// against the PNG layout. The first two tests index the byte vector at fixed offsets, reading
// chunk fields high byte first as PNG stores them, while block lengths inside the deflate stream
// are read low byte first. The last test goes through a file on disk and a python3 script, so that
// the checksums and pixels are also judged by code that shares nothing with the writer.
u32 be32(const std::vector<u8>& b, size_t at) {
    return u32(b[at]) << 24 | u32(b[at + 1]) << 16 | u32(b[at + 2]) << 8 | b[at + 3];
}

// The unsigned product wraps, and its odd multiplier gives neighbouring pixels unlike colours, so
// a swapped or shifted pixel shows up. The mask keeps the top byte zero: pixel 1 is 0x3779B1.
Frame frame_of(i32 w, i32 h) {
    Frame f;
    f.width = w;
    f.height = h;
    for (i32 i = 0; i < w * h; i++)
        f.pixels.push_back(u32(i * 2654435761u) & 0xFFFFFF);
    return f;
}

TEST(PngFormat, a_one_pixel_picture_is_the_72_byte_file_of_one_stored_block) {
    Frame f;
    f.width = f.height = 1;
    f.pixels = {0x00A1B2C3};
    std::vector<u8> b = png_bytes(f);
    // 8 signature bytes, 25 for IHDR, 27 for IDAT (12 around its 15 data bytes) and 12 for IEND.
    // The fixed offsets below rest on this size, hence the ASSERT.
    ASSERT_EQ(b.size(), 72u);
    const std::vector<u8> head = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D',
                                  'R',  0,   0,   0,   1,    0,    0,    0,    1, 8, 2, 0,  0,   0};
    EXPECT_EQ(std::vector<u8>(b.begin(), b.begin() + 29), head);
    EXPECT_EQ(be32(b, 33), 15u); // 2 header bytes, 5 block header bytes, 4 data bytes, 4 checksum bytes
    EXPECT_EQ(std::string(b.begin() + 37, b.begin() + 41), "IDAT");
    // The zlib header 78 01, a final stored block (01), its length 4 low byte first, the
    // complement FFFB, then the row's filter byte 0 and the pixel as R, G, B.
    const std::vector<u8> idat = {0x78, 0x01, 0x01, 0x04, 0x00, 0xFB, 0xFF, 0x00, 0xA1, 0xB2, 0xC3};
    EXPECT_EQ(std::vector<u8>(b.begin() + 41, b.begin() + 52), idat);
    // The Adler-32 of the raw bytes: the second sum, then the first, high bytes first.
    u32 a = 1, s = 0;
    // The sums end at a = 535 and s = 1038, so the stored value is 0x040E0217.
    for (u8 x : {0x00, 0xA1, 0xB2, 0xC3}) {
        a = (a + x) % 65521;
        s = (s + a) % 65521;
    }
    EXPECT_EQ(be32(b, 52), s << 16 | a);
    EXPECT_EQ(be32(b, 60), 0u);
    EXPECT_EQ(std::string(b.begin() + 64, b.begin() + 68), "IEND");
    EXPECT_EQ(be32(b, 68), 0xAE426082u); // the CRC of "IEND" alone
}

// Raw data of 771 rows of 1 + 3 x 28 bytes is exactly 65535 bytes; 16384 rows
// of 1 + 3 x 1 bytes are 65536.
TEST(PngFormat, blocks_hold_65535_bytes_and_the_last_one_the_rest) {
    struct Case {
        i32 w, h;
        std::vector<u32> lengths;
    };
    // The first case fills its block exactly and must not be followed by an empty one. In the
    // third, 300 rows of 1501 bytes make 450300, which is six full blocks and 57090.
    const Case cases[] = {{28, 771, {65535}},
                          {1, 16384, {65535, 1}},
                          {500, 300, {65535, 65535, 65535, 65535, 65535, 65535, 57090}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        std::vector<u8> b = png_bytes(frame_of(c.w, c.h));
        // IDAT's data starts at 41, and the first block follows the two zlib header bytes.
        size_t at = 41 + 2;
        for (size_t i = 0; i < c.lengths.size(); i++) {
            bool last = i + 1 == c.lengths.size();
            // Bit 0 marks the final block; the zero type bits above it mean stored.
            EXPECT_EQ(b[at], last ? 1 : 0);
            u32 len = b[at + 1] | u32(b[at + 2]) << 8;
            u32 nlen = b[at + 3] | u32(b[at + 4]) << 8;
            EXPECT_EQ(len, c.lengths[i]);
            EXPECT_EQ(nlen, ~len & 0xFFFF);
            at += 5 + len;
        }
        EXPECT_EQ(be32(b, 33), at + 4 - 41); // the checksum ends the stream
    }
}

TEST(PngFormat, an_independent_decoder_reads_the_pixels_back_and_every_crc_holds) {
    if (std::system("python3 -c 'import zlib' >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    TempFolder dir;
    Frame f = frame_of(37, 23);
    std::string png = (dir.path / "p.png").string();
    write_png(png, f);
    std::string script = (dir.path / "check.py").string();
    std::FILE* out = std::fopen(script.c_str(), "w");
    ASSERT_NE(out, nullptr);
    // The script steps over the signature, then 12 + n bytes per chunk. A failed assert makes
    // python3 exit non-zero, which pclose reports below.
    std::fputs("import sys, zlib, struct\n"
               "b = open(sys.argv[1], 'rb').read()\n"
               "at, idat, size = 8, b'', None\n"
               "while at < len(b):\n"
               "    n, = struct.unpack('>I', b[at:at+4]); kind = b[at+4:at+8]; data = b[at+8:at+8+n]\n"
               "    crc, = struct.unpack('>I', b[at+8+n:at+12+n])\n"
               "    assert zlib.crc32(kind + data) == crc, kind\n"
               "    if kind == b'IHDR': size = struct.unpack('>II', data[:8])\n"
               "    if kind == b'IDAT': idat += data\n"
               "    at += 12 + n\n"
               "raw = zlib.decompress(idat)\n"
               "w, h = size\n"
               "rows = [raw[y*(1+3*w):(y+1)*(1+3*w)] for y in range(h)]\n"
               "assert all(r[0] == 0 for r in rows)\n"
               "sys.stdout.write(''.join(r[1:].hex() for r in rows))\n",
               out);
    // Closing flushes the script to disk before python3 opens it.
    std::fclose(out);
    std::string command = "python3 " + script + " " + png;
    std::FILE* p = popen(command.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string hex;
    char buf[4096];
    // The 37 x 23 pixels come as 5106 hex digits, more than one buffer, so the loop reads until
    // the pipe ends.
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;)
        hex.append(buf, n);
    EXPECT_EQ(pclose(p), 0);
    std::string expected;
    for (u32 px : f.pixels) {
        char six[8];
        std::snprintf(six, sizeof six, "%06x", px);
        expected += six;
    }
    EXPECT_EQ(hex, expected);
}

} // namespace
