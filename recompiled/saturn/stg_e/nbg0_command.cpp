// The sequence's NBG0 command: opens or streams the screen's picture, sets
// and fades its colour-calculation ratio, or switches it off, by the command
// in r4; held off while the game state's screen value is set. Every call
// ends with NBG0's scroll at the origin.
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_library.h"
#include "recompiled/saturn/stg_e/stg_e.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"

// The scroll screens' switches, declared here alone: their subsystem's header
// and the palette loader's cannot share a translation unit.
namespace p_stg_e {

// Carries out one picture command for NBG0: f_060E13EE keeps the command in r11 and a zero in r14,
// and carry_out picks the action. Command 0 opens a picture and shows the screen, 7 to 10 change
// only the ratio, 11 hides the screen, and other values stream a picture by number. The helpers
// write r14 as their zero, so it must survive each call. Streaming does not switch NBG0 on and so
// relies on an earlier opening.
Routine r_060E13EE{module, 0x060E13EE, f_060E13EE, 160};

namespace {

constexpr u32 kScreenValue = 0x06090138;
constexpr u32 kEntryDescription = 0x060E8EDC;
constexpr u32 kFirstRecord = 0x060EFE28;
constexpr u32 kSecondRecord = 0x060EFECC;
constexpr u32 kFirstItems = 148;
constexpr u32 kSecondItems = 209;
constexpr u32 kSpriteColours = 0x100;
constexpr u32 kColourIndex = 0x700;
constexpr u32 kLowRamPalette = 0x8000;
constexpr u32 kImageChanged = 0x060D94DC;
constexpr u32 kNbg0On = 1; // on/off coding
constexpr u32 kNbg0 = 4;   // priority, ratio and fade coding
constexpr u32 kNbg3 = 32;

// Fields of the opened linked entry cleared after the opening.
constexpr u32 kEntryByteBE = 0xBE;
constexpr u32 kEntryByteBD = 0xBD;
constexpr u32 kEntryLong20 = 0x20;
constexpr u32 kEntryWordB0 = 0xB0;

namespace at {
constexpr u32 kOpen = 0x3A;
constexpr u32 kEntryPalette = 0x56;
constexpr u32 kShow = 0x60;
constexpr u32 kPriority0 = 0x6A;
constexpr u32 kPriority3 = 0x74;
constexpr u32 kRatio0 = 0x7E;
constexpr u32 kFade0 = 0x8C;
constexpr u32 kRatio7 = 0x98;
constexpr u32 kRatio8 = 0xA2;
constexpr u32 kFade8 = 0xB0;
constexpr u32 kRatio9 = 0xBC;
constexpr u32 kFade9 = 0xCA;
constexpr u32 kRatio10 = 0xD6;
constexpr u32 kFade10 = 0xE4;
constexpr u32 kHide = 0x104;
constexpr u32 kStream = 0x116;
constexpr u32 kPalette = 0x124;
constexpr u32 kRatio = 0x12E;
constexpr u32 kFade = 0x13C;
} // namespace at

void ratio(const OverlayCode& c, u32 jsr, u32 value) {
    c.call(p_mnk::f_0605D6D2, jsr, kNbg0, value);
}

// A ratio fade: the target goes on the stack as the fifth argument.
void fade(const OverlayCode& c, u32 jsr, u32 frames, u32 start, u32 target) {
    SH2Context& ctx = c.ctx;
    // The block begins four bytes after the ratio call that precedes each fade, so the two calls
    // must stay 0x0E apart, as 0x7E and 0x8C are.
    c.run(jsr - 0x0A, jsr + 2, 11);
    push(ctx, target);
    c.call(p_mnk::f_0605EAB0, jsr, kNbg0, 1, frames, start);
    ctx.r[15] += 4;
}

void open_picture(const OverlayCode& c, u32 selector) {
    SH2Context& ctx = c.ctx;
    c.run(0x2A, 0x3C, 10);
    // A result of 0 means no entry was obtained; the field clearing and the palette are then
    // skipped, but NBG0 is still shown and faded.
    const u32 entry = c.call(p_mnk::f_06024EE0, at::kOpen, kEntryDescription,
                             selector != 0 ? kSecondRecord : kFirstRecord, 0, 0);
    c.run(0x3E, 0x42, 3);
    if (entry != 0) {
        c.run(0x44, 0x58, 18);
        // r14 is the zero set on entry to the routine; the four stores differ in width, so they
        // cannot be merged into one loop.
        st8(entry + kEntryByteBE, ctx.r[14]);
        st8(entry + kEntryByteBD, ctx.r[14]);
        st32(entry + kEntryLong20, ctx.r[14]);
        st16(entry + kEntryWordB0, ctx.r[14]);
        c.call(p_mnk::f_0604E044, at::kEntryPalette, kLowRamPalette, kSpriteColours, kColourIndex);
    }
    c.run(0x5A, 0x62, 5);
    c.call(p_mnk::f_06044304, at::kShow, kNbg0On);
    c.run(0x64, 0x6C, 5);
    // NBG0 at 7 goes in front of NBG3 at 6.
    c.call(p_mnk::f_0605E920, at::kPriority0, kNbg0, 7);
    c.run(0x6E, 0x76, 5);
    c.call(p_mnk::f_0605E920, at::kPriority3, kNbg3, 6);
    c.run(0x78, 0x80, 5);
    // The ratio is set to the fade's starting value first, here 31, so the picture does not appear
    // at an old ratio before the fade takes over. The other fades keep the same pairing.
    ratio(c, at::kRatio0, 31);
    fade(c, at::kFade0, 60, 31, 0);
}

void stream_picture(const OverlayCode& c, u32 selector, u32 cmd) {
    SH2Context& ctx = c.ctx;
    c.run(0x108, 0x118, 9);
    // The command itself is the picture's number: command 3 takes item 151 from the first set or
    // 212 from the second, and palette 0x8003 below.
    c.call(p_mnk::f_06011822, at::kStream, (selector != 0 ? kSecondItems : kFirstItems) + ctx.r[11]);
    c.run(0x11A, 0x126, 7);
    c.call(p_mnk::f_0604E044, at::kPalette, kLowRamPalette + cmd, kSpriteColours, kColourIndex);
    c.run(0x128, 0x130, 5);
    ratio(c, at::kRatio, 27);
    fade(c, at::kFade, 60, 27, 0);
}

void carry_out(const OverlayCode& c) {
    SH2Context& ctx = c.ctx;
    c.run(0x16, 0x28, 14);
    // Only the low 16 bits choose the action, taken as signed. A negative command matches no case
    // and falls to the streaming default.
    ctx.r[10] = exts16(ctx.r[11]);
    const u32 cmd = ctx.r[10];
    const u32 selector = ld32(kSequenceSetSelector);
    switch (i32(cmd)) {
    case 0:
        return open_picture(c, selector);
    case 7:
        c.run(0x90, 0x9A, 5);
        return ratio(c, at::kRatio7, 33);
    case 8:
        // Runs from 0 to 27 over 60 frames, the reverse of the fade that stream_picture starts.
        c.run(0x9C, 0xA4, 5);
        ratio(c, at::kRatio8, 0);
        return fade(c, at::kFade8, 60, 0, 27);
    case 9:
        // Commands 9 and 10 are a pair, 0 to 31 and back to 0, each with a length of one frame.
        c.run(0xB6, 0xBE, 5);
        ratio(c, at::kRatio9, 0);
        return fade(c, at::kFade9, 1, 0, 31);
    case 10:
        c.run(0xD0, 0xD8, 5);
        ratio(c, at::kRatio10, 31);
        return fade(c, at::kFade10, 1, 31, 0);
    case 11:
        c.run(0xEA, 0x106, 19);
        // Both updates change a single bit and keep the rest. Bit 0 of the colour-calculation
        // control is NBG0's enable, so blending is off before the screen is hidden.
        st8(kImageChanged, ld8(kImageChanged) | 0x80);
        st16(p_mnk::kCcctlImage, ld16(p_mnk::kCcctlImage) & 0xFFFE);
        c.call(p_mnk::f_06044318, at::kHide, kNbg0On);
        return;
    default:
        return stream_picture(c, selector, cmd);
    }
}

} // namespace

void f_060E13EE(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E13EE);
    c.run(0x00, 0x14, 17);
    push_saved(ctx, 10);
    push(ctx, ctx.pr);
    ctx.r[11] = ctx.r[4];
    ctx.r[14] = 0;
    // A non-zero screen value drops the command without storing it for later; the caller has to
    // send it again.
    if (ld32(kScreenValue) == 0) carry_out(c);
    c.run(0x142, 0x15E, 24);
    // Both scroll longs are cleared even when the command was held off, and the dirty flag is
    // raised after them.
    st32(p_mnk::kScrollImage, ctx.r[14]);
    st32(p_mnk::kScrollImage + 4, ctx.r[14]);
    st16(p_mnk::kVdp2Dirty, 1);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 10);
    rts(ctx);
}

} // namespace p_stg_e
