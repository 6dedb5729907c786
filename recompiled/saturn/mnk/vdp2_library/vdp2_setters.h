// The library's screen set-up routines: scroll screens, VRAM, priorities,
// colour RAM, sprite control and shadow, the register defaults and the fades.
// They change the register image and mark what changed; only the palette copy
// writes the VDP2 (its colour RAM) itself.
#pragma once
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_library.h"

namespace p_mnk {

void f_0605DA54(SH2Context& ctx); // one step of the running fade
void f_0605DEFC(SH2Context& ctx); // colour offset A (r4 0) or B moved by r5, r6, r7
void f_0605DF6C(SH2Context& ctx); // defaults of registers 0x0E0-0x0EF
void f_0605E2B0(SH2Context& ctx); // sprite priority numbers 0
void f_0605E320(SH2Context& ctx); // scroll-screen priority numbers 3, 2, 1, 0, 4
void f_0605E372(SH2Context& ctx); // sprite colour-calculation ratios 0
void f_0605E404(SH2Context& ctx); // screen, line and back colour-calculation ratios 0
void f_0605E598(SH2Context& ctx); // sprite shadow on the screens of mask r4
void f_0605E6F0(SH2Context& ctx); // sprite type r4, colour mode r5, window r6
void f_0605E750(SH2Context& ctx); // r6 colours from r7 at index r5 of screen r4's area
void f_0605E7F4(SH2Context& ctx); // colour RAM held by mask r4 given up
void f_0605E816(SH2Context& ctx); // colour RAM for r5 colours of mask r4, TPON r6
void f_0605E920(SH2Context& ctx); // priority number r5 for the screens of mask r4
void f_0605EAB0(SH2Context& ctx); // value fade of mask r4 from r7 to the fifth argument
void f_0605EB38(SH2Context& ctx); // VRAM configuration record r4 cleared
void f_0605EB50(SH2Context& ctx); // VRAM configuration record r4 applied
void f_0605EF90(SH2Context& ctx); // scroll-screen record r4 cleared
void f_0605EFC4(SH2Context& ctx); // screen r4 configured from record r5
void f_0605F934(SH2Context& ctx); // sine of the 16.16-degree angle r4
void f_0605F9A4(SH2Context& ctx); // cosine of the 16.16-degree angle r4
void f_0605FDDE(SH2Context& ctx); // the selected rotation screen updated by tilt r4, turn r5, roll r6
void f_0605FA48(SH2Context& ctx); // rotation screens prepared: table r4, sets r5, uses r6, r7; 0 or 2
void f_0605F908(SH2Context& ctx); // the eight cycle-pattern words from record r4
void f_0606099E(SH2Context& ctx); // the selected rotation screen's matrix turned by r4 about Z
void f_06060B12(SH2Context& ctx); // the selected rotation screen rolled on by r4
void f_06060CB8(
    SH2Context& ctx); // colour-offset fade of offset r4 over r6 frames, colours r7 to the fifth argument
void f_06060E0C(SH2Context& ctx); // colour offset r4 of r6, r7, fifth argument for the screens of mask r5
void f_06060FB0(SH2Context& ctx); // sprite window for the screens of r5: AND logic r4, outside area r6
void f_060610E0(SH2Context& ctx); // VDP1 frame-change mode r4
void f_0606116E(SH2Context& ctx); // the frame wait: a change asked for and waited for
void f_06061190(SH2Context& ctx); // frame-change control reset
void f_060611EC(SH2Context& ctx); // vertical-blank-start step: fields counted, the commit gated
void f_0606121A(SH2Context& ctx); // vertical-blank-end step: the change made, the wait released
void f_06061060(SH2Context& ctx); // back screen of r5 colours from r6 at VRAM r4

namespace vdp2 {

// Second-block words beyond the shared names.
constexpr u32 kSdctlImage = 0x060D949E;
constexpr u32 kLnclenImage = 0x060D94A4;
constexpr u32 kSfprmdImage = 0x060D94A6;
constexpr u32 kSfccmdImage = 0x060D94AA;
constexpr u32 kPrisaImage = 0x060D94AC;
constexpr u32 kPrisbImage = 0x060D94AE;
constexpr u32 kPriscImage = 0x060D94B0;
constexpr u32 kPrisdImage = 0x060D94B2;
constexpr u32 kPrinaImage = 0x060D94B4;
constexpr u32 kPrinbImage = 0x060D94B6;
constexpr u32 kPrirImage = 0x060D94B8;
constexpr u32 kCcrlbImage = 0x060D94C8;
constexpr u32 kClofslImage = 0x060D94CC;
constexpr u32 kCoarImage = 0x060D94CE; // COAG, COAB follow
constexpr u32 kCobrImage = 0x060D94D4; // COBG, COBB follow

// First-block images: the eight cycle-pattern words and the window-control
// bytes (WCTLA high first).
constexpr u32 kCyclePatternImage = 0x060D85DC;
constexpr u32 kWindowControlImage = 0x060D869C;

// Rotation state beyond the shared names: the roll centres and the working
// matrices (nine 16.16 longs in row order per set).
constexpr u32 kRollCentreX = 0x060D9B34;
constexpr u32 kRollCentreY = 0x060D9B3C;
constexpr u32 kRotationMatrices = 0x060D9B44;
constexpr u32 kRotationMatrixSize = 36;

// One marked change of a second-block word: the group's bit first, then the
// word rewritten as (word AND keep) OR value, so a copy between two changes
// sends what is done and the next mark asks for the rest.
inline void mark_group(u32 bit) {
    st8(kVdp2ChangedGroups, ld8(kVdp2ChangedGroups) | bit);
}
inline void marked_field(u32 bit, u32 word, u32 keep, u32 value) {
    mark_group(bit);
    st16(word, (ld16(word) & keep) | value);
}

// Consecutive blocks of a straight run of code, each charged as it starts.
struct CodeRun {
    SH2Context& ctx;
    const Timing& tm;
    u32 at;
    void next(u32 words) {
        span(ctx, tm, at, at + 2 * (words - 1));
        at += 2 * words;
    }
};

} // namespace vdp2
} // namespace p_mnk
