// The character animator: steps an animation script into a character that
// other objects draw with. At each new pattern it copies the pattern's
// palette into the sprite colours and the pattern's pixels into the
// character, waiting for that copy; after 2400 frames it releases the
// character and ends. It draws nothing itself.
#include "recompiled/saturn/stg_b/attached_objects.h"

#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/system_library/system_library.h"

namespace p_stg_b {

// Register r4 brings the object, and its phase byte picks the work: 0 runs the set-up once, 1 runs
// every later frame, and other values do nothing. Set-up starts one of two scripts at a random
// entry. Each running frame steps that script and then compares the pattern it left with the last
// one shown, so the copies are made only on a change. A cleared kind byte ends the object.
Routine r_060E63BE{module, 0x060E63BE, f_060E63BE, 117};

namespace {
constexpr u32 kKind = 0;
constexpr u32 kPhase = 2;
constexpr u32 kRecord = 16;
constexpr u32 kPattern = 20;
constexpr u32 kShownPattern = 100;
constexpr u32 kScript = 104;
constexpr u32 kDrawData = 108;
constexpr u32 kFrames = 122;
constexpr u32 kScoreBits = 144;
constexpr u32 kHitClass = 145;

constexpr u32 kDrawDataValue = 0x060F1B64;
constexpr u32 kSpriteSet = 59;
constexpr u32 kCharacter = 0x224;
constexpr u32 kScriptA = 0x060E9E3C;
constexpr u32 kScriptB = 0x060EA044;
constexpr u32 kSpriteColours = 0x100;
constexpr u32 kFirstColour = 0x240;
constexpr i32 kLastFrame = 2400;

namespace at {
constexpr u32 kLoad = 0x2A;
constexpr u32 kChooseScript = 0x32;
constexpr u32 kStartScript = 0x4A;
constexpr u32 kStartEntry = 0x56;
constexpr u32 kStep = 0x78;
constexpr u32 kPalette = 0x98;
constexpr u32 kDmaReset = 0xA6;
constexpr u32 kCopy = 0xAE;
constexpr u32 kWait = 0xB6;
constexpr u32 kRelease = 0xDE;
} // namespace at

void set_up(const OverlayCode& c, u32 s) {
    st8(s + kScoreBits, 0);
    st8(s + kHitClass, 0);
    st32(s + kDrawData, kDrawDataValue);
    st16(s + kPattern, 1);
    // Differs from the starting pattern of 1, so the first running frame copies its data even if
    // the script step leaves the pattern alone.
    st16(s + kShownPattern, 0);
    c.call(p_mnk::f_0604DEF0, at::kLoad, s, kSpriteSet, kCharacter);
    // The low three bits give 0 to 7: 0 to 3 take the first script, 4 to 7 the second.
    const u32 script = (c.random(at::kChooseScript) & 7) < 4 ? kScriptA : kScriptB;
    c.call(p_mnk::f_0601617C, at::kStartScript, s + kRecord, script);
    st16(s + kFrames, 0);
    // Added after the start call, to what the field then holds. Entries are 4 bytes: a draw of
    // 0x47 is masked to 7 and moves the script 28 bytes on.
    st32(s + kScript, ld32(s + kScript) + 4 * (c.random(at::kStartEntry) & 0x3F));
    st8(s + kPhase, ld8(s + kPhase) + 1);
}

void running(const OverlayCode& c, u32 s) {
    c.call(p_mnk::f_0601612A, at::kStep, s + kRecord);
    if (ld16(s + kPattern) != ld16(s + kShownPattern)) {
        // Patterns count from 1 and palettes from 0, so pattern 1 asks for palette 0.
        c.call(p_mnk::f_0604E044, at::kPalette, ld16(s + kPattern) - 1, kSpriteColours, kFirstColour);
        st16(s + kShownPattern, ld16(s + kPattern));
        c.call(p_mnk::f_060621CC, at::kDmaReset);
        c.call(p_mnk::f_0604DFE0, at::kCopy, s);
        // Polls inside the frame until the call returns 0; nothing below runs before that.
        while (c.call(p_mnk::f_0606232E, at::kWait) != 0) {
        }
    }
    st16(s + kFrames, ld16(s + kFrames) + 1);
    // The count is raised before the test, so the release falls on running frame 2401.
    if (i32(lds16(s + kFrames)) > kLastFrame) {
        c.call(p_mnk::f_0605BEEE, at::kRelease, kCharacter);
        st8(s + kKind, 0);
    }
}
} // namespace

void f_060E63BE(SH2Context& ctx) {
    const OverlayCode c(ctx, r_060E63BE);
    const u32 s = ctx.r[4];
    push(ctx, ctx.r[14]);
    push(ctx, ctx.pr);
    ctx.r[14] = s;
    const u32 phase = ld8(s + kPhase);
    if (phase == 0)
        set_up(c, s);
    else if (phase == 1)
        running(c, s);
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_stg_b
