// A made-up PlayStation disc holding the three files the fourth ship is
// converted from, and the files the conversion must give, built here from the
// file layouts rather than from the converter.
#pragma once
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/front/roster_format/roster_format.h"
#include "setup/disc/ps_disc.h"
#include "setup/disc/sha1.h"
#include "tests/support/temp_folder.h"

namespace donor_test {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

using ::TempFolder;

// Makes the parent folders first, so callers can name a nested path straight away. An existing
// file is cut to the new content.
inline void put(const fs::path& p, const Bytes& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A file that cannot be opened gives no bytes, the same as an empty one.
inline Bytes slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Repeatable noise: the same size and seed give the same bytes, so a test can rebuild expected
// content instead of keeping it. The unsigned arithmetic wraps at 32 bits, and the top byte is
// taken because the low bits of such a generator repeat after short periods.
inline Bytes pattern(size_t size, uint32_t seed) {
    Bytes bytes(size);
    uint32_t x = seed * 2654435761u + 3;
    for (uint8_t& b : bytes) {
        x = x * 1664525u + 1013904223u;
        b = uint8_t(x >> 24);
    }
    return bytes;
}

// Stores the low 16 bits, low byte first, and drops the rest. The vector must already reach at +
// 1.
inline void le16(Bytes& b, size_t at, uint32_t v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}

// Texture blocks of at most 8,000 bytes each: fills for runs, literals between.
inline Bytes encode_texture(const Bytes& picture) {
    Bytes out;
    for (size_t block = 0; block < picture.size(); block += 8000) {
        size_t end = std::min(picture.size(), block + 8000);
        // Each block is 's', its codes and a closing 0. "AAAAAB" alone becomes 's', 126, 1, 'A',
        // 1, 'B', 0: a fill of 5 stored as 5 - 4, then one literal byte.
        out.push_back('s');
        size_t i = block;
        while (i < end) {
            size_t run = 1;
            // The cap of 259 keeps run - 4 within a byte, and the test against end keeps a run
            // from crossing into the next block.
            while (i + run < end && picture[i + run] == picture[i] && run < 259)
                run++;
            if (run >= 4) {
                out.insert(out.end(), {126, uint8_t(run - 4), picture[i]});
                i += run;
                continue;
            }
            // Only runs of 1 to 3 get here, so a literal's count can be neither the closing 0 nor
            // the fill code 126.
            size_t n = std::min<size_t>(run, end - i);
            out.push_back(uint8_t(n));
            out.insert(out.end(), picture.begin() + long(i), picture.begin() + long(i + n));
            i += n;
        }
        out.push_back(0);
    }
    return out;
}

// A picture of the given size: header and palette bytes, then runs of pixels.
inline Bytes picture(size_t size, uint32_t seed) {
    Bytes p = pattern(size, seed);
    // Pixels change every 29 bytes, which gives the encoder fills to write and keeps each coded
    // picture short enough to end before the next one's offset in select_file.
    for (size_t i = 544; i < size; i++)
        p[i] = uint8_t((i / 29 + seed) * 37);
    return p;
}

// Builds the three source files first, then the expected results from them, and last the tables
// holding sizes and digests of both. It cannot be copied, since a copy's tables would still point
// at the digest strings of the original.
struct DonorDisc {
    DonorDisc(const DonorDisc&) = delete;
    DonorDisc() {
        frames_file.assign(4000, 0);
        for (int c = 0; c < 15; c++)
            le16(frames_file, 14 + 2 * size_t(c), 0x0421u * uint32_t(c + 1));
        // Frame 0 fills its cell; frame 2 is 3 x 2, shifted right and up.
        size_t e0 = 44, e2 = 44 + 32;
        // Frame entries are 16 bytes long from offset 44: the pixel offset first, width at 8,
        // height at 10, and the shifts right and down at 12 and 14. The 0xFFFF below is -1, one
        // row up.
        le16(frames_file, e0, 2000);
        le16(frames_file, e0 + 8, 40);
        le16(frames_file, e0 + 10, 40);
        le16(frames_file, e2, 3000);
        le16(frames_file, e2 + 8, 3);
        le16(frames_file, e2 + 10, 2);
        le16(frames_file, e2 + 12, 1);
        le16(frames_file, e2 + 14, 0xFFFF);
        le16(frames_file, 44 + 16 + 8, 5); // frame 1: width 5, height 0
        // 40 x 40 pixels at two to a byte take 800 bytes.
        Bytes cell = pattern(800, 11);
        std::copy(cell.begin(), cell.end(), frames_file.begin() + 2000);
        frames_file[3000] = 0x21;
        frames_file[3001] = 0x43;
        frames_file[3002] = 0x65;

        web_file = pattern(3900, 12);

        a = picture(16000, 1);
        b = picture(28384, 2);
        c = picture(30816, 3);
        // Everything outside the three coded pictures is 0xEE.
        select_file.assign(140000, 0xEE);
        auto place = [&](size_t at, const Bytes& p) {
            Bytes code = encode_texture(p);
            std::copy(code.begin(), code.end(), select_file.begin() + long(at));
        };
        place(35940, a);
        place(101108, b);
        place(112556, c);

        // Has to run before the ship table is filled, which takes digests of the results made
        // here.
        build_expected();
        donors = {{{"X_01/ZIKI_03.AM", uint32_t(frames_file.size()), digest(frames_file)},
                   {"BIN/AC.BIN", uint32_t(web_file.size()), digest(web_file)},
                   {"SUZU/GRABIN/SEL_G.BIN", uint32_t(select_file.size()), digest(select_file)}}};
        ship = {{{"ilvo.bin", roster::kFramesSize, 0, digest(frames)},
                 {"ilvo-web.bin", roster::kWebSize, 0, digest(web)},
                 {"ilvo-select.bin", roster::kCardSize, 0, digest(card)}}};
    }

    void build_expected() {
        // 80 cells of 40 x 40 pixels, one byte each. Cells without a picture, such as that of
        // frame 1 with its height of 0, stay zero.
        frames.assign(128000, 0);
        for (size_t k = 0; k < 40; k++)
            for (size_t col = 0; col < 40; col++) {
                // The low half of a byte is the left pixel. The half is picked by the column and
                // not by the running pixel number, which matters for odd widths: row 1 of frame 2
                // reads bytes 0x43, 0x65, 0x65 and gives 3, 6, 5.
                uint8_t byte = frames_file[2000 + (k * 40 + col) / 2];
                frames[k * 40 + col] = col % 2 ? byte >> 4 : byte & 15;
            }
        // Cell 2 starts at 3,200; centred and shifted the picture starts at row 18, column 19.
        const uint8_t small[2][3] = {{1, 2, 3}, {3, 6, 5}};
        // Centring puts 2 rows at (40 - 2) / 2 = 19 and 3 columns at 37 / 2 = 18. The shift of one
        // up and one right makes that 18 and 19.
        for (size_t k = 0; k < 2; k++)
            for (size_t col = 0; col < 3; col++)
                frames[3200 + (18 + k) * 40 + 19 + col] = small[k][col];
        for (int i = 0; i < 15; i++) {
            // Colours change to high byte first with the top bit set: 0x0421 becomes the bytes
            // 0x84, 0x21.
            uint32_t v = 0x0421u * uint32_t(i + 1) | 0x8000;
            frames.push_back(uint8_t(v >> 8));
            frames.push_back(uint8_t(v));
        }
        // The web data is 27 four-byte values, 18 two-byte values and 8 colours, each with its
        // bytes turned round: 108 + 36 + 16 = 160 bytes.
        for (size_t at = 2704; at < 2704 + 108; at += 4)
            for (int i = 3; i >= 0; i--)
                web.push_back(web_file[at + size_t(i)]);
        for (size_t at = 3780; at < 3780 + 36; at += 2)
            web.insert(web.end(), {web_file[at + 1], web_file[at]});
        for (size_t at = 3240; at < 3240 + 16; at += 2)
            web.insert(web.end(), {uint8_t(web_file[at + 1] | 0x80), web_file[at]});
        // Of each picture, 512 bytes from offset 20 and everything from 544 on are kept; the 12
        // bytes between them are left out.
        card.insert(card.end(), a.begin() + 20, a.begin() + 532);
        card.insert(card.end(), a.begin() + 544, a.end());
        card.insert(card.end(), b.begin() + 20, b.begin() + 532);
        card.insert(card.end(), b.begin() + 544, b.end());
        card.insert(card.end(), 320, 0);
        for (size_t r = 0; r < 32; r++)
            for (size_t k = 0; k < 72; k++) {
                // 32 rows of 72 bytes, 128 bytes apart, give 144 pixels a row, low half first.
                uint8_t byte = c[26722 + 128 * r + k];
                card.insert(card.end(), {uint8_t(byte & 15), uint8_t(byte >> 4)});
            }
        // The captions come from the program's own table, so these bytes are not checked
        // independently.
        const auto& captions = ps_disc::english_captions();
        card.insert(card.end(), captions.begin(), captions.end());
        card.insert(card.end(), c.begin() + 20, c.begin() + 52);
    }

    // The pointer stays valid as long as the disc does, because adding to the end of a deque does
    // not move the strings already in it.
    const char* digest(const Bytes& bytes) {
        digests.push_back(disc::sha1(bytes.data(), bytes.size()));
        return digests.back().c_str();
    }

    // The disc as an ISO image made by genisoimage.
    void write_iso(const fs::path& iso, const std::string& system_id = "PLAYSTATION") const {
        fs::path tree = iso.parent_path() / (iso.filename().string() + ".tree");
        put(tree / "X_01" / "ZIKI_03.AM", frames_file);
        put(tree / "BIN" / "AC.BIN", web_file);
        put(tree / "SUZU" / "GRABIN" / "SEL_G.BIN", select_file);
        std::string command = "genisoimage -quiet -sysid '" + system_id + "' -o '" + iso.string() + "' '" +
                              tree.string() + "' 2>/dev/null";
        // A failed genisoimage leaves no partial image, so a caller sees the failure as a missing
        // file.
        if (std::system(command.c_str()) != 0) fs::remove(iso);
        fs::remove_all(tree);
    }

    Bytes frames_file, web_file, select_file, a, b, c;
    Bytes frames, web, card;
    std::deque<std::string> digests; // stable, as the tables point into it
    std::array<ps_disc::DonorFile, 3> donors{};
    std::array<roster::ShipFile, 3> ship{};
};

// Built at the first call and shared by all tests of the program, which is why it is handed out as
// const.
inline const DonorDisc& donor_disc() {
    static const DonorDisc disc;
    return disc;
}

} // namespace donor_test
