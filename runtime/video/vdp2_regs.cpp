// VDP2 registers as the compositor reads them (16-bit registers at even offsets
// of the 512-byte image kept by the field clock):
//   00 TVMD    display on, interlace (LSMD), lines (VRESO), width (HRESO)
//   0E RAMCTL  colour RAM mode (CRMD)
//   20 BGON    layers on, transparent code shown
//   22 MZCTL   mosaic (not done)
//   28 CHCTLA  NBG0/NBG1 colour count, bitmap, character size
//   2A CHCTLB  NBG2/NBG3/RBG0 colour count, character size, RBG0 bitmap
//   2C BMPNA   NBG0/NBG1 bitmap palette and special bits; 2E BMPNB RBG0
//   30-36 PNCN0-3  pattern name form and supplement bits
//   3A PLSZ    plane sizes, RBG0 over-area mode
//   3C MPOFN   map offsets, NBG bitmap bases; 3E MPOFR RBG0 bitmap base
//   40-4E MPABN0-MPCDN3  plane map numbers
//   70-8F      NBG0/NBG1 scroll and zoom; 90-97 NBG2/NBG3 scroll
//   9A SCRCTL  line scroll of NBG0/NBG1
//   A0-A7 LSTA0/1  line scroll tables
//   A8 LCTA    line colour table; AC BKTA back screen table
//   B0 RPMD, B4 KTCTL  rotation parameter mode and coefficients (mode 0 only)
//   B2 RPRCTL  Xst/Yst re-read per line
//   BC RPTA    rotation parameter table
//   C0-CF WPSX0-WPEY1, D8-DF LWTA0/1  windows; D0-D7 WCTLA-D window logic
//   E0 SPCTL   sprite type, colour mode, sprite window, colour calculation condition
//   E2 SDCTL   shadow; E4/E6 CRAOFA/B colour RAM offsets; E8 LNCLEN line colour insertion
//   EA SFPRMD, EE SFCCMD  special priority and colour calculation modes
//   EC CCCTL   colour calculation and gradation
//   F0-F7 PRISA-D sprite priorities; F8-FD PRINA, PRINB, PRIR layer priorities
//   100-107 CCRSA-D sprite ratios; 108-10D CCRNA, CCRNB, CCRR; 10E CCRLB
//   110 CLOFEN, 112 CLOFSL  colour offset on and set B; 114-11F COAR-COBB offsets
#include <cstdio>

#include "runtime/core/log.h"
#include "runtime/core/state.h"
#include "runtime/video/vdp2.h"
#include "runtime/video/vdp2_regs.h"

namespace vdp2 {

namespace {
bool g_noted[kNoteCount];
const u8* (*g_line_colours)(int line) = nullptr;

void note(Note which, const char* text, u32 value) {
    if (g_noted[which]) return;
    g_noted[which] = true;
    sat_note("VDP2: %s (%04X) is not done", text, unsigned(value));
}
} // namespace

u32 cram_entry(const u8* colours, u32 mode, u32 i) {
    if (mode == 2) {
        const u8* e = colours + (i & 0x3FF) * 4;
        return u32(e[0] >> 7) << 31 | u32(e[3]) << 16 | u32(e[2]) << 8 | e[1];
    }
    const u8* e = colours + (i & cram_mask(mode)) * 2;
    u32 c = u32(e[0]) << 8 | e[1];
    return (c >> 15) << 31 | rgb(c);
}

const u8* line_colours(int line) {
    return g_line_colours ? g_line_colours(line) : g_vdp2_cram;
}

Offset colour_offset(bool b) {
    u32 at = b ? 0x11A : 0x114;
    return {sext(reg(at) & 0x1FF, 9), sext(reg(at + 2) & 0x1FF, 9), sext(reg(at + 4) & 0x1FF, 9)};
}

void check_notes() {
    u32 bgon = reg(0x20), chctlb = reg(0x2A), scrctl = reg(0x9A), mzctl = reg(0x22), ccctl = reg(0xEC);
    u32 tvmd = reg(0x00), lnclen = reg(0xE8), sfprmd = reg(0xEA), sfccmd = reg(0xEE);
    bool rbg_unsupported = (bgon & 0x10) && (!(chctlb & 0x200) || (reg(0xB0) & 3) || (reg(0xB4) & 1));
    if ((bgon & 0x20) || rbg_unsupported) note(kNoteRbgMode, "RBG mode", bgon);
    if (scrctl & 0x101) note(kNoteCellScroll, "vertical cell scroll (SCRCTL)", scrctl);
    if (mzctl & 0xF) note(kNoteMosaic, "mosaic (MZCTL)", mzctl);
    if ((ccctl & 0x400) && !(ccctl & 0x8000) && (ccctl & 0x5F))
        note(kNoteExtendedCc, "extended colour calculation (CCCTL)", ccctl);
    if ((ccctl & 0x8000) && ((ccctl >> 12) & 7) == 1)
        note(kNoteRbgGradation, "gradation of RBG0 (CCCTL)", ccctl);
    if (tvmd & 4) note(kNoteExclusive, "an exclusive resolution (TVMD)", tvmd);
    if (lnclen & 0x10) note(kNoteLineColourRbg, "the line colour screen under RBG0 (LNCLEN)", lnclen);
    bool by_dot = false;
    for (int k = 0; k < 4; k++)
        by_dot = by_dot || ((sfprmd >> 2 * k) & 3) == 2 || ((sfccmd >> 2 * k) & 3) == 2;
    if (by_dot)
        note(kNoteSpecialByDot, "special priority or colour calculation by dot (SFPRMD, SFCCMD)", sfprmd);
}

} // namespace vdp2

using namespace vdp2;

void vdp2_set_line_colours(const u8* (*at_line)(int line)) {
    g_line_colours = at_line;
}

int vdp2_lines() {
    u32 vreso = (reg(0x00) >> 4) & 3;
    return vreso == 1 ? 240 : vreso == 2 ? 256 : 224;
}

bool vdp2_rank_palette(bool sprite_layer, u32 out[16]) {
    if (!(reg(0x00) & 0x8000) || !(reg(0x20) & 8) || !(reg(0xFA) & 0x700)) return false;
    u32 mode = cram_mode();
    u32 first = mode == 1 ? 0x6C0 : 0x2C0;
    u32 bit = sprite_layer ? 0x40 : 0x08;
    bool offset = reg(0x110) & bit;
    Offset o = colour_offset(reg(0x112) & bit);
    bool any = false;
    // The colours the field's last line was composed with; after the field,
    // with its records gone, the live colours.
    const u8* colours = line_colours(vdp2_lines() - 1);
    for (u32 i = 0; i < 16; i++) {
        u32 c = cram_entry(colours, mode, first + i) & 0xFFFFFF;
        if (offset) c = apply_offset(c, o);
        out[i] = c;
        if (i > 0 && c != 0) any = true;
    }
    return !sprite_layer || any;
}

void vdp2_state(State& s) {
    s.bytes(g_vdp2_vram, sizeof g_vdp2_vram);
    s.bytes(g_vdp2_cram, sizeof g_vdp2_cram);
    s.bytes(g_vdp2_regs, sizeof g_vdp2_regs);
}
