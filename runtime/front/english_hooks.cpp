// The English text of an English run, taken from the player's disc: the title
// letters of "SS_A_BET.BIN" (a compressed VDP2 character set) and the stage 1
// caption of the English stage program "STG_E/STG_E.BIN". Anything missing,
// short or not in the expected form leaves the game's own text.
#include "runtime/front/english_hooks.h"

#include <array>
#include <cstring>
#include <string_view>

#include "runtime/core/log.h"
#include "runtime/core/memory.h"
#include "runtime/core/sh2.h"
#include "runtime/devices/cdrom.h"
#include "runtime/video/video.h"

namespace {

constexpr u32 kFontVram = 0x78000;  // where the game loads its own letters
constexpr u32 kTitleBands = 0x4000; // in the font: three bands of 64 cells
constexpr u32 kBandSize = 0x800;
constexpr u32 kTitleLetterVram = 0x7C000;
constexpr u32 kCellSize = 32;

constexpr u32 kChoiceByte = 0x06094F68;
constexpr u32 kSpecialOptionByte = 0x060901A4;
constexpr u32 kTitleBlankCells = 0x25E73596; // row 0, cell 11
constexpr u32 kTitleLetterRow = 0x25E73600;  // row 1, cell 0
constexpr u32 kTextRowStride = 0x80;
constexpr u16 kBlankCell = 0x0A00;
constexpr u16 kLetterName = 0xCE00;
constexpr int kCenterColumn = 22;

constexpr u32 kAnnouncementKind = 0x70;

constexpr u32 kLetterFileInput = 4 * kCdUserSize;
constexpr u32 kLetterStreamStart = 12;

constexpr u32 kCaptionSector = 35;
constexpr u32 kCaptionOffset = 988; // raw offset in that sector: file offset 0x11BCC
constexpr u32 kCaptionBytes = 55;
constexpr u32 kCaptionEnd = 0x80;
constexpr u32 kCaptionFileSize = 0x11C03;

// First cell of "A" to "Z" within a band, and the end of "Z".
constexpr std::array<i32, 27> kLetterCells = {0,  2,  4,  6,  8,  10, 12, 14, 16, 17, 19, 21, 23, 26,
                                              28, 30, 32, 34, 36, 38, 40, 42, 44, 47, 49, 51, 53};

std::array<u8, kEnglishFontSize> english_font;
bool have_english_font = false;
std::optional<u32> expected_letters = kEnglishLetterChecksum;

// Letters that decoded to exactly their size are right when no checksum is
// known, else when their CRC-32 is that checksum.
bool right_letters(const u8* letters) {
    return !expected_letters || sh2_crc32(letters, kEnglishFontSize, 0) == *expected_letters;
}

// The letters' stream: literal runs and repeats of earlier output, each led
// by a control byte; false for a stream that ends early or reaches back past
// what it has produced.
bool decode_letters(const u8* in, u32 size, u8* out) {
    u32 at = kLetterStreamStart, made = 0;
    while (made < kEnglishFontSize) {
        if (at >= size) return false;
        const u8 c = in[at++];
        const u32 n = std::min<u32>(c & 0x7F, kEnglishFontSize - made);
        if (c < 0x80) {
            if (n > size - at) return false;
            std::memcpy(out + made, in + at, n);
            at += n;
            made += n;
            continue;
        }
        if (at >= size) return false;
        const u32 d = in[at++];
        if (n == 0) continue;
        if (d >= made) return false;
        for (u32 k = 0; k < n; k++, made++)
            out[made] = out[made - d - 1];
    }
    return true;
}

bool load_letters_from_disc() {
    u32 fad = 0, size = 0;
    if (!cdrom_find("SS_A_BET.BIN", fad, size) || size < kLetterFileInput) return false;
    std::array<u8, kLetterFileInput> input;
    std::array<u8, kCdSectorSize> raw;
    for (u32 k = 0; k < 4; k++) {
        if (!cdrom_read(fad + k, raw.data())) return false;
        std::memcpy(input.data() + kCdUserSize * k, raw.data() + 16, kCdUserSize);
    }
    std::array<u8, kEnglishFontSize> decoded;
    if (!decode_letters(input.data(), kLetterFileInput, decoded.data())) return false;
    if (!right_letters(decoded.data())) return false;
    if (!expected_letters)
        sat_note("This build has no reference CRC-32 for the English letters; those of SS_A_BET.BIN were "
                 "taken as they decoded.");
    english_font = decoded;
    return true;
}

// The label's width in cells; a space is one.
int cells(char c) {
    if (c == ' ') return 1;
    if (c < 'A' || c > 'Z') return 0;
    return kLetterCells[size_t(c - 'A' + 1)] - kLetterCells[size_t(c - 'A')];
}

std::string_view title_label(u32 choice, bool special) {
    switch (choice) {
    case 0:
        return "LAUNCH";
    case 1:
        return "TRAINING";
    case 2:
        return "OPTIONS";
    default:
        return special ? "SPECIAL ON" : "SPECIAL OFF";
    }
}

} // namespace

bool ensure_english_font() {
    if (have_english_font) return true;
    const u8* vram = g_vdp2_vram + kFontVram;
    if (expected_letters && sh2_crc32(vram, kEnglishFontSize, 0) == *expected_letters) {
        std::memcpy(english_font.data(), vram, kEnglishFontSize);
        have_english_font = true;
        return true;
    }
    have_english_font = load_letters_from_disc();
    return have_english_font;
}

void english_title_choice(SH2Context&, u32) {
    if (!ensure_english_font()) return;
    const std::string_view label = title_label(rt::ld8(kChoiceByte), rt::ld8(kSpecialOptionByte) != 0);

    for (u32 row = 0; row < 6; row++)
        for (u32 cell = 0; cell < 25; cell++)
            st16(kTitleBlankCells + kTextRowStride * row + 2 * cell, kBlankCell);

    int width = 0;
    for (char c : label)
        width += cells(c);
    int column = kCenterColumn - width / 2;
    for (char c : label) {
        const int w = cells(c);
        if (c != ' ' && w > 0) {
            const u32 first = u32(kLetterCells[size_t(c - 'A')]);
            for (u32 band = 0; band < 3; band++) {
                const u32 offset = kBandSize * band + kCellSize * first;
                std::memcpy(g_vdp2_vram + kTitleLetterVram + offset,
                            english_font.data() + kTitleBands + offset, kCellSize * u32(w));
                for (int i = 0; i < w; i++)
                    st16(kTitleLetterRow + kTextRowStride * band + 2 * u32(column + i),
                         kLetterName + 0x40 * band + first + u32(i));
            }
        }
        column += w;
    }
}

void english_briefing_font(SH2Context& ctx, u32) {
    if (rt::ld16(ctx.r[14] + kAnnouncementKind) != 1) return;
    if (ensure_english_font()) std::memcpy(g_vdp2_vram + kFontVram, english_font.data(), kEnglishFontSize);
}

void english_city_caption(SH2Context& ctx, u32) {
    const SH2Module* stage = nullptr;
    for (int i = 0; i < sh2_active_slots() && !stage; i++) {
        const SH2Module* m = sh2_active_slot(i);
        if (m && std::strcmp(m->name, "STG_B") == 0) stage = m;
    }
    if (!stage) return;
    ctx.r[4] = stage->base + stage->size;

    u32 fad = 0, size = 0;
    std::array<u8, kCdSectorSize> raw;
    if (cdrom_find("STG_E/STG_E.BIN", fad, size) && size >= kCaptionFileSize &&
        cdrom_read(fad + kCaptionSector, raw.data()) &&
        raw[kCaptionOffset + kCaptionBytes - 1] == kCaptionEnd) {
        sh2_mem_write(ctx.r[4], raw.data() + kCaptionOffset, kCaptionBytes);
        return;
    }
    st8(ctx.r[4], kCaptionEnd);
    sat_note("Could not read the Stage 1 English caption from the Saturn disc.");
}

namespace english_hooks_test {
void forget_font() {
    have_english_font = false;
}
void expect_checksum(std::optional<u32> crc) {
    expected_letters = crc;
}
} // namespace english_hooks_test
