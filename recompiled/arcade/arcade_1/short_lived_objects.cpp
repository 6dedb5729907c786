// Stage 1's small objects: one that starts a palette cycle once linked entry
// 4 is in use, one that animates character 0x224 in VDP1 VRAM for a while,
// and one that frees itself at once.
#include "recompiled/arcade/arcade_1/arcade_1.h"
#include "recompiled/arcade/arcade_1/main_program.h"
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"

namespace p_arcade_1 {

// Three independent object routines, each given its slot address in r4 and steered by the slot's
// phase byte; a zero in the kind byte gives the slot back. The first makes a single attempt to
// start a palette cycle and frees its slot in the same call. The second sets up in one call, then
// in each later call steps its script, sends its character and waits for the transfer, until its
// frame count runs out. The third only frees a slot that is still in phase 0.
Routine r_060E6258{module, 0x060E6258, f_060E6258, 59};
Routine r_060E62CE{module, 0x060E62CE, f_060E62CE, 142};
Routine r_060E63EA{module, 0x060E63EA, f_060E63EA, 12};

namespace {
constexpr u32 kKind = 0x00, kPhase = 0x02, kCredit = 0x90, kHitMask = 0x91;

// The palette-cycle starter.
namespace cycle_at {
constexpr u32 kLink = 0x020, kRegister = 0x060;
} // namespace cycle_at
constexpr u32 kCycleEntryId = 4, kVariant = 0x70;
constexpr u32 kCycleRecords[] = {0x060401E0, 0x06040240, 0x0604037C, 0x060403CC};
constexpr u32 kNoEntry = 0xFFFFFFFF;

// The character streamer.
namespace stream_at {
constexpr u32 kLoadSet = 0x03C, kScriptDraw = 0x044, kStart = 0x05A, kStartDraw = 0x062, kPalette = 0x09A;
constexpr u32 kUnmask = 0x0A6, kStep = 0x0AE, kSend = 0x0B6, kPoll = 0x0BE, kRelease = 0x0E2;
} // namespace stream_at
constexpr u32 kSpriteSet = 59, kCharacter = 0x224, kSpriteScreen = 0x100, kColourIndex = 0x240;
constexpr u32 kScriptA = 0x060E9D38, kScriptB = 0x060E9F40, kPatternTable = 0x060F1A64, kLifetime = 2400;
constexpr u32 kRecord = 0x10, kPattern = 0x14, kLoadedPalette = 0x64, kScript = 0x68, kTable = 0x6C;
constexpr u32 kFrames = 0x7A;

void stream_set_up(const StageCode& c, u32 s) {
    namespace at = stream_at;
    c.run(0x016, 0x03A, 16);
    st8(s + kCredit, 0);
    st8(s + kHitMask, 0);
    st32(s + kTable, kPatternTable);
    st16(s + kPattern, 1);
    // Pattern 1 against a loaded number of 0 makes the two differ, so the first frame call loads a
    // palette unless the pattern changes first.
    st16(s + kLoadedPalette, 0);
    c.call(p_stv::f_0604A170, at::kLoadSet, s, kSpriteSet, kCharacter);
    const u32 r = c.random(at::kScriptDraw);
    c.run(0x048, 0x058, 8);
    c.call(p_stv::f_060141CC, at::kStart, s + kRecord, (r & 7) >= 4 ? kScriptB : kScriptA);
    st16(s + kFrames, 0);
    const u32 start = c.random(at::kStartDraw);
    c.run(0x066, 0x07A, 10);
    // The start call has to come first, because the pointer is read back here and moved on by 0 to
    // 63 longs. A draw of 10 skips 40 bytes; the largest skip, 252 bytes, is less than the 520
    // bytes between the two scripts.
    st32(s + kScript, ld32(s + kScript) + (start & 63) * 4);
    st8(s + kPhase, 1);
}

void stream_frame(const StageCode& c, u32 s) {
    namespace at = stream_at;
    c.run(0x07C, 0x08A, 7);
    // Compared before the script steps, so a pattern number that changes during the step gets its
    // palette at the next call.
    if (ld16(s + kPattern) != ld16(s + kLoadedPalette)) {
        c.run(0x08C, 0x098, 6);
        // Patterns count from 1 and this argument from 0, so pattern 1 passes 0.
        c.call(p_stv::f_0604A2B8, at::kPalette, u16(ld16(s + kPattern) - 1), kSpriteScreen, kColourIndex);
        st16(s + kLoadedPalette, ld16(s + kPattern));
    }
    c.run(0x09E, 0x0A4, 4);
    c.call(p_stv::f_0605EB8C, at::kUnmask);
    c.call(p_stv::f_0601417A, at::kStep, s + kRecord);
    c.call(p_stv::f_0604A254, at::kSend, s);
    // The transfer's end comes from the emulated DMA and its interrupt, which
    // the polls of this loop let run.
    while (true) {
        c.run(0x0BA, 0x0BC, 2);
        if (c.call(p_stv::f_0605ECEE, at::kPoll) == 0) break;
        c.run(0x0C2, 0x0C4, 2);
        c.loop();
    }
    c.run(0x0C2, 0x0D8, 11);
    st16(s + kFrames, ld16(s + kFrames) + 1);
    // The count is raised before the test and 2400 still passes, so the object ends on its 2401st
    // frame call.
    if (i32(lds16(s + kFrames)) <= i32(kLifetime)) return;
    c.run(0x0DA, 0x0E0, 4);
    c.call(p_stv::f_06058746, at::kRelease, kCharacter);
    st8(s + kKind, 0);
}

} // namespace

void f_060E6258(SH2Context& ctx) {
    namespace at = cycle_at;
    const StageCode c(ctx, r_060E6258);
    c.run(0x00, 0x18, 13);
    const u32 s = ctx.r[4];
    save(ctx, {14, 13, 12});
    const u32 phase = ld8(s + kPhase);
    if (phase == 0) {
        c.run(0x1A, 0x1E, 3);
        // There is no waiting for the entry: if the lookup fails now, the slot is freed and no
        // cycle starts.
        if (c.call(p_stv::f_060136A4, at::kLink, s, kCycleEntryId) == kNoEntry) {
            c.run(0x24, 0x28, 3);
            st8(s + kKind, 0);
        } else {
            c.run(0x2A, 0x3C, 10);
            st8(s + kCredit, 0);
            st8(s + kHitMask, 0);
            // The word is sign-extended into an unsigned value, so one comparison rejects both
            // ends: 0xFFFF becomes 0xFFFFFFFF and fails the test, while 2 picks the third record.
            // A rejected variant still frees the slot.
            const u32 variant = lds16(s + kVariant);
            if (variant < 4) {
                c.run(0x3E, 0x5E, 8);
                c.call(p_stv::f_06032BCC, at::kRegister, kCycleRecords[variant]);
            }
            c.run(0x64, 0x68, 3);
            st8(s + kPhase, ld8(s + kPhase) + 1);
            st8(s + kKind, 0);
        }
    } else if (phase == 1) {
        c.run(0x6A, 0x6C, 2);
        st8(s + kKind, 0);
    }
    c.run(0x6E, 0x74, 4);
    restore(ctx, {14, 13, 12});
    rts(ctx);
}

void f_060E62CE(SH2Context& ctx) {
    const StageCode c(ctx, r_060E62CE);
    c.run(0x00, 0x12, 10);
    const u32 s = ctx.r[4];
    save(ctx, {14, 13, 12, 8});
    // The phase is read once, so the set-up call does not also run a frame.
    const u32 phase = ld8(s + kPhase);
    if (phase == 0) stream_set_up(c, s);
    else if (phase == 1) stream_frame(c, s);
    c.run(0x0E6, 0x0F2, 7);
    restore(ctx, {14, 13, 12, 8});
    rts(ctx);
}

// Makes no calls and touches only r0 and r3, so it saves no registers.
void f_060E63EA(SH2Context& ctx) {
    const StageCode c(ctx, r_060E63EA);
    c.run(0x00, 0x08, 5);
    ctx.r[0] = ld8(ctx.r[4] + kPhase);
    if (ctx.r[0] == 0) {
        c.run(0x0A, 0x0E, 3);
        ctx.r[3] = 0;
        st8(ctx.r[4] + kKind, ctx.r[3]);
    }
    c.run(0x10, 0x12, 2);
    rts(ctx);
}

} // namespace p_arcade_1
