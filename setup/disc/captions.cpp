// The English captions of the fourth ship's select screen, drawn from a small
// built-in font so that no picture data is carried as a file.
#include <string_view>

#include "setup/disc/ps_disc.h"

namespace ps_disc {

namespace {

// 5 x 7 glyphs, one row a byte, the top bit of the five the leftmost pixel.
struct Glyph {
    char letter;
    uint8_t rows[7];
};

constexpr Glyph kGlyphs[] = {
    {'I', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x1F}}, {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}}, {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}}, {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}}, {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}}, {' ', {0, 0, 0, 0, 0, 0, 0}},
};

const Glyph& glyph(char letter) {
    for (const Glyph& g : kGlyphs)
        if (g.letter == letter) return g;
    return kGlyphs[sizeof kGlyphs / sizeof kGlyphs[0] - 1];
}

// Draws text centred in a width x height picture at the given scale, ink on a
// background of 255 (white, or transparent in the small picture).
void draw(uint8_t* picture, int width, int height, std::string_view text, int scale, uint8_t ink) {
    int text_width = int(text.size()) * 6 * scale - scale;
    int left = (width - text_width) / 2, top = (height - 7 * scale) / 2;
    for (size_t i = 0; i < text.size(); i++) {
        const Glyph& g = glyph(text[i]);
        for (int row = 0; row < 7 * scale; row++)
            for (int col = 0; col < 5 * scale; col++)
                if (g.rows[row / scale] >> (4 - col / scale) & 1) {
                    int x = left + int(i) * 6 * scale + col, y = top + row;
                    if (x >= 0 && x < width && y >= 0 && y < height) picture[y * width + x] = ink;
                }
    }
}

std::array<uint8_t, kCaptionBlockSize> make_captions() {
    std::array<uint8_t, kCaptionBlockSize> block;
    block.fill(255);
    draw(block.data(), 218, 88, "ILVO", 8, 0);
    draw(block.data() + 218 * 88, 144, 32, "FOURTH SHIP", 2, 0);
    return block;
}

} // namespace

const std::array<uint8_t, kCaptionBlockSize>& english_captions() {
    static const std::array<uint8_t, kCaptionBlockSize> block = make_captions();
    return block;
}

} // namespace ps_disc
