// The scatter particle: a small sprite with a random pattern table, speed and
// three-axis direction that tumbles through eight patterns until it leaves
// the depth range or the view.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/large_enemies_c/large_enemies_c.h"

namespace p_mnk {

// Runs one short-lived sprite from a random start until it leaves range. Phase 0 fills the slot
// and goes straight on to the first flight step; later passes only fly. In set_up the order of the
// random draws decides which draw feeds the table, speed, heading, pitch and tumble step.
Routine r_060424C8{module, 0x060424C8, f_060424C8, 140};

namespace {

constexpr u32 kParticleKind = 0xC8;
constexpr u32 kParticleTables = 0x06079A88;
constexpr u32 kTableBytes = 64;
constexpr u32 kColour = 0x0770;
constexpr u32 kPitchSlot = 0x5C;
constexpr u32 kTumbleStep = 0x7A;
constexpr u32 kTumblePhase = 0x7C;
constexpr u32 kTumblePictures = 8;
constexpr u32 kRangeTest = 0x0604ECF0; // r4 record: -1 out of range or view

void set_up(const HandlerCode& c, u32 s) {
    c.run(0x10, 0x1C, 8);
    st8(s + slot::kKind, kParticleKind);
    st16(s + large_slot::kDrawFlags, 0x80);
    st8(s + large_slot::kSize, 8);
    // The helper divides r1 by r0 and returns the remainder, here 0 to 2, which selects one of
    // three 64-byte tables. A draw of 7 leaves 1, giving the table at 0x06079AC8.
    c.ctx.r[1] = c.random(0x1E);
    c.ctx.r[0] = 3;
    const u32 table = c.call(f_060567B8, 0x24);
    c.run(0x28, 0x44, 15);
    st32(s + wave_slot::kGraphics, kParticleTables + kTableBytes * table);
    st16(s + large_slot::kPattern, 1);
    st8(s + large_slot::kHitMask, 0);
    st8(s + large_slot::kHitFlags, 0);
    st16(s + wave_slot::kSavedColour, kColour);
    st16(s + large_slot::kColour, kColour);
    const u32 speed = c.random(0x46);
    c.run(0x4A, 0x52, 5);
    // Speed lies between 0x200 and 0x5FF, so it is never zero.
    st16(s + wave_slot::kSpeed, (speed & 0x3FF) + 0x200);
    const u32 heading = c.random(0x54);
    c.run(0x58, 0x5C, 3);
    st16(s + wave_slot::kHeading, heading & 0xFF);
    const u32 pitch = c.random(0x5E);
    c.run(0x62, 0x6A, 5);
    // The pitch runs from -63 to 64.
    st16(s + kPitchSlot, (pitch & 0x7F) - 63);
    c.call(f_06034DD0, 0x6C, s + large_slot::kRecord);
    c.call(f_0604EEA6, 0x72, s + large_slot::kRecord);
    const u32 step = c.random(0x78);
    c.run(0x7C, 0x88, 7);
    // The step, 0 to 63, is fixed here for the particle's whole life; flight only reads it.
    st16(s + kTumbleStep, step & 0x3F);
    st8(s + slot::kPhase, 1);
}

void flight(const HandlerCode& c, u32 s) {
    c.call(f_06016330, 0x90, s);
    // The range test comes before the pattern change, and a particle that fails it frees its slot
    // and returns at once.
    if (c.call(f_0604ECF0, 0x96, s + large_slot::kRecord) == 0xFFFFFFFF) {
        c.run(0x9E, 0xA0, 2);
        st8(s + slot::kKind, 0);
        return;
    }
    c.run(0xA4, 0xAC, 5);
    const u32 p = c.call(f_06031A92, 0xAE, s + kTumblePhase, ld16(s + kTumbleStep), kTumblePictures);
    c.run(0xB2, 0xB8, 4);
    // Patterns are numbered from 1, as in set_up, so the phase value is raised by one.
    st16(s + large_slot::kPattern, p + 1);
    c.call(f_0600DF42, 0xBA, s + large_slot::kRecord);
}

} // namespace

void f_060424C8(SH2Context& ctx) {
    const HandlerCode c(ctx, r_060424C8);
    u32* r = ctx.r;
    c.run(0x00, 0x0E, 10);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    const u32 s = r[14] = r[4];
    u32 phase = ld8(s + slot::kPhase);
    if (phase == 0) {
        set_up(c, s);
        // Matches the phase set_up has just stored, so the particle flies in the same pass.
        phase = 1;
    }
    if (phase == 1) flight(c, s);
    c.run(0xC0, 0xC6, 5);
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
