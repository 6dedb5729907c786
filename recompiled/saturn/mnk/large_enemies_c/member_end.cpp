// The end of a wave member: the release from its member counter, and the
// short explosion that the two smallest members end with.
#include "recompiled/saturn/mnk/large_enemies_c/large_enemies_c.h"

namespace p_mnk {

// A member's end has two parts: giving back its place in the shared counters, and playing a short
// run of pictures. The explosion needs f_06041CCA first, which stores the first picture and clears
// the phase; f_06041C80 is then called repeatedly and returns 1 in r0 once the run is over.
Routine r_06041C26{module, 0x06041C26, f_06041C26, 18};
Routine r_06041C80{module, 0x06041C80, f_06041C80, 37};
Routine r_06041CCA{module, 0x06041CCA, f_06041CCA, 30};

namespace {

constexpr u32 kExplosionStep = 85;
constexpr u32 kExplosionPictures = 8;
constexpr u32 kOffScreen = 0xFFFF;

// Returns the address of the colour word, which the caller still has to load.
u32 record_colour(u32 s) {
    return wave_work::kRecords + lds8(s + wave_slot::kRecordIndex) * kByValueRecordBytes +
           wave_record::kColour;
}

} // namespace

void f_06041C26(SH2Context& ctx) {
    const HandlerCode c(ctx, r_06041C26);
    const u32 s = ctx.r[4];
    c.run(0x00, 0x08, 6);
    if (ld16(s + wave_slot::kCounted) == kCountedMarker) {
        c.run(0x0A, 0x16, 7);
        const u32 counter = wave_work::kCounters + 2 * exts16(ctx.r[5]);
        // The marker is left in the slot, so a second call for the same member would lower the
        // counter again.
        st16(counter, ld16(counter) - 1);
    }
    c.run(0x18, 0x22, 6);
    // The result depends on the screen flag alone: -1 for 0xFFFF, otherwise 0, whether or not a
    // count was given back.
    ctx.r[0] = ld16(s + wave_slot::kScreenFlag) == kOffScreen ? 0xFFFFFFFF : 0;
    rts(ctx);
}

void f_06041CCA(SH2Context& ctx) {
    const HandlerCode c(ctx, r_06041CCA);
    const u32 s = ctx.r[4];
    c.run(0x00, 0x3A, 30);
    const u32 colour = ld16(record_colour(s));
    st16(s + wave_slot::kSavedColour, colour);
    st16(s + large_slot::kColour, colour);
    st16(s + large_slot::kPattern, ctx.r[5]);
    // The first picture is kept here as well, because f_06041C80 overwrites the pattern field on
    // each call and needs a fixed base to add to.
    st16(s + wave_slot::kPatternBase, ctx.r[5]);
    st8(s + large_slot::kHitMask, 0);
    st8(s + large_slot::kHitFlags, 0);
    st16(s + wave_slot::kSpinPhase, 0);
    st8(s + slot::kPhase, ld8(s + slot::kPhase) + 1);
    rts(ctx);
}

void f_06041C80(SH2Context& ctx) {
    const HandlerCode c(ctx, r_06041C80);
    u32* r = ctx.r;
    c.run(0x00, 0x06, 5);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    const u32 s = r[14] = r[4];
    c.call(f_06016330, 0x08, s);
    c.call(f_0600DF42, 0x0E, s + large_slot::kRecord);
    const u32 picture =
        c.call(f_06031A92, 0x1A, s + wave_slot::kSpinPhase, kExplosionStep, kExplosionPictures);
    c.run(0x1E, 0x2A, 7);
    st16(s + large_slot::kPattern, ld16(s + wave_slot::kPatternBase) + picture);
    r[0] = 0;
    // Once the phase has wrapped, the picture would start over, so the last one is held instead: a
    // base of 40 shows 47. The return value of 1 tells the caller that the explosion has finished.
    if (ld8(kPhaseWrapFlag) != 0) {
        c.run(0x2C, 0x36, 6);
        st16(s + large_slot::kPattern, ld16(s + wave_slot::kPatternBase) + kExplosionPictures - 1);
        r[0] = 1;
    }
    c.run(0x38, 0x48, 5);
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
