// Shared helpers of the VDP2 compositor files: register, VRAM and colour RAM
// reads (every address wraps into its memory) and colour arithmetic.
#pragma once
#include <cstring>

#include "runtime/core/types.h"
#include "runtime/video/video.h"

namespace vdp2 {

// The 16-bit register at an even offset (big-endian image).
inline u32 reg(u32 offset) {
    offset &= 0x1FE;
    return u32(g_vdp2_regs[offset]) << 8 | g_vdp2_regs[offset + 1];
}
// A register pair as one 32-bit value (upper word first).
inline u32 reg32(u32 offset) {
    return reg(offset) << 16 | reg(offset + 2);
}

inline u32 vram8(u32 a) {
    return g_vdp2_vram[a & 0x7FFFF];
}
// Aligned big-endian words: one load each.
inline u32 vram16(u32 a) {
    u16 v;
    std::memcpy(&v, g_vdp2_vram + (a & 0x7FFFE), 2);
    return __builtin_bswap16(v);
}
inline u32 vram32(u32 a) {
    u32 v;
    std::memcpy(&v, g_vdp2_vram + (a & 0x7FFFC), 4);
    return __builtin_bswap32(v);
}

inline i32 sext(u32 v, int bits) {
    return i32(v << (32 - bits)) >> (32 - bits);
}

// RGB555 (red in the low bits) to 0x00RRGGBB.
inline u32 rgb(u32 c) {
    return (c & 0x1F) << 19 | ((c >> 5) & 0x1F) << 11 | ((c >> 10) & 0x1F) << 3;
}
inline u32 halve(u32 c) {
    return (c >> 1) & 0x7F7F7F;
}

inline u32 cram_mode() {
    return (reg(0x0E) >> 12) & 3;
}
// Index mask of the colour RAM mode: 1024 entries, or 2048 in mode 1.
inline u32 cram_mask(u32 mode) {
    return mode == 1 ? 0x7FF : 0x3FF;
}
// Colour RAM entry i by the mode: the colour in bits 23-0, the entry's MSB in bit 31.
u32 cram_entry(const u8* colours, u32 mode, u32 i);
inline u32 cram_entry(u32 mode, u32 i) {
    return cram_entry(g_vdp2_cram, mode, i);
}
// The colour RAM image that field line `line` is composed with.
const u8* line_colours(int line);

// Colour offset set A (false) or B (true): signed red, green and blue.
struct Offset {
    i32 r, g, b;
};
Offset colour_offset(bool b);
inline u32 apply_offset(u32 c, const Offset& o) {
    auto ch = [](i32 v) { return u32(v < 0 ? 0 : v > 255 ? 255 : v); };
    return ch(i32((c >> 16) & 0xFF) + o.r) << 16 | ch(i32((c >> 8) & 0xFF) + o.g) << 8 |
           ch(i32(c & 0xFF) + o.b);
}

// The features logged once each as not done.
enum Note {
    kNoteRbgMode,
    kNoteCellScroll,
    kNoteMosaic,
    kNoteExtendedCc,
    kNoteRbgGradation,
    kNoteExclusive,
    kNoteLineColourRbg,
    kNoteSpecialByDot,
    kNoteCount
};
// Checks the conditions in their order and logs each the first time it holds.
void check_notes();

} // namespace vdp2
