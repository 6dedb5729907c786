// A part carried by a large enemy: it rides an anchor of its parent until its
// script reads an entry with flags bit 0, then leaves the parent's mask and
// flies straight on at a speed the game's progress chooses, optionally
// closing in on depth 0, until it leaves the screen or a shot hits it.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/draw_frame.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/enemy_common/enemy_common.h"
#include "recompiled/saturn/mnk/memory_map.h"

namespace p_mnk {

Routine r_060475B0{module, 0x060475B0, f_060475B0, 363};

namespace {
using namespace kit_part;

constexpr u32 kSpeedTable = 0x06071EF4; // 8 signed words by progress >> 5
constexpr u32 kDepthSteps = 0x06071F04; // 8 longs by progress >> 5
constexpr u32 kColourWord = 0x0640;
constexpr u32 kReleased = 0x41;
constexpr u32 kHitSound = 47;
constexpr u32 kPower = 0x98;
// The frame: temporaries at +0, the depth steps at +4, the speeds at +36.
constexpr u32 kFrameSize = 52;
// The areas adjoin: 4 + 32 bytes of depth steps reach 36, and 16 bytes of speeds reach the frame
// size of 52.
constexpr u32 kFrameDepthSteps = 4;
constexpr u32 kFrameSpeeds = 36;

// Pops in the reverse order of the pushes in f_060475B0 and leaves the return itself to the
// caller, which either runs rts or jumps on.
void leave(SH2Context& ctx, const HandlerCode& k) {
    k.run(0x2BE, 0x2C8, 8);
    ctx.r[15] += kFrameSize;
    ctx.pr = pop(ctx);
    ctx.r[8] = pop(ctx);
    ctx.r[12] = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
}
// A tail jump: the return address is already restored, so f_0600F03E goes back directly to the
// caller of this routine.
void draw(SH2Context& ctx, const HandlerCode& k, u32 slot) {
    leave(ctx, k);
    ctx.r[4] = slot + 16;
    jump(ctx, f_0600F03E);
}
void end(SH2Context& ctx, const HandlerCode& k, u32 slot) {
    free_slot(slot);
    leave(ctx, k);
    rts(ctx);
}

// Each step covers 32 units of progress, so 0x60 gives 3. Both tables have eight entries, which
// requires progress to stay below 256.
u32 progress_index() {
    return ld32(kGameProgress) >> 5;
}

// Runs once, in phase 0, and reads the speed table from the frame, so the copies in f_060475B0
// must come first.
void set_up(const HandlerCode& k, u32 slot) {
    u32* r = k.ctx.r;
    k.run(0x30, 0x5A, 30);
    st8(slot + slot::kKind, 0x87);
    st16(slot + kMode, kKitMode);
    st32(slot + kPatternTable, kShotPatterns);
    st16(slot + kBaseColour, kColourWord);
    st16(slot + kColour, kColourWord);
    st8(slot + kPlayerBits, 0);
    st8(slot + kHitResponse, 0);
    st16(slot + kPattern, 0);
    st16(slot + kHitShape, 1);
    st8(slot + kHalfSize, 8);
    k.run(0x5C, 0x7A, 22);
    st16(slot + kSpeed, ld16(r[15] + kFrameSpeeds + 2 * progress_index()));
    // The high byte of the flags becomes the scale times 16: 0x1234 gives 0x0120. This has to
    // happen before the next statement, which drops that byte and leaves only the option bits.
    st16(slot + kSecondScale, (lds16(slot + kFlags) >> 4) & 0x0FF0);
    st16(slot + kFlags, ld16(slot + kFlags) & 0x00FF);
    // Must precede the mask update below, which reads kPartBit.
    store_part_bit(k, slot, ld16(slot + kFlags), 0x7C);
    k.run(0x8E, 0xA0, 14);
    st16(slot + kAngle, (ld16(slot + kFlags) & 0x20) ? ld16(slot + kHeading) : 0);
    const u32 parent = ld32(slot + slot::kParent);
    st32(r[15], parent);
    // Marks this part as present in the parent's mask; the release in attached takes the same bit
    // out again.
    st16(parent + kPartMask, ld16(parent + kPartMask) | ld16(slot + kPartBit));
    k.call(f_0604432E, 0xA2, slot, kKeepSecondGroup);
    k.run(0xA6, 0xA8, 2);
    k.call(f_0600C1F4, 0xAA, slot + 16);
    k.run(0xAE, 0xB0, 2);
    k.call(f_0601617C, 0xB2, slot + 16, kShotScript);
    k.run(0xB6, 0xBA, 4);
    st8(slot + kPower, 10);
    request_sound(k.ctx, k.tm, kHitSound, k.base + 0xBC + 4);
    k.run(0xC0, 0xC6, 5);
    st8(slot + slot::kPhase, ld8(slot + slot::kPhase) + 1);
}

// Phase 1. The low flag bits steer the ride on the anchor, and a nonzero result from f_0604831E
// ends the part before its script advances.
void attached(SH2Context& ctx, const HandlerCode& k, u32 slot) {
    k.run(0xC8, 0xDA, 14);
    const u32 flags = ld16(slot + kFlags);
    st16(ctx.r[15], flags);
    const u32 gone =
        k.call(f_0604831E, 0xDC, slot, ld16(slot + kAngle), flags & 0x0F, flags & 0x10);
    k.run(0xE0, 0xE4, 4);
    if (gone != 0) return end(ctx, k, slot);
    if (ld16(slot + kFlags) & 0x40) add_attach_point(k, slot, 0xF8);
    k.run(0x11E, 0x120, 2);
    const u32 step = k.call(f_0601612A, 0x122, slot + 16);
    k.run(0x126, 0x12A, 4);
    // The script entry gives the release. The part is still drawn at its anchor this frame and
    // starts to fly on the next one, when released runs.
    if (step & 1) {
        k.run(0x12C, 0x13A, 10);
        const u32 parent = ld32(slot + slot::kParent);
        // Uses the stored complement of the part's bit, so the marks of the other parts stay as
        // they are.
        st16(parent + kPartMask, ld16(parent + kPartMask) & ld16(slot + kPartBitClear));
        k.call(f_06045F14, 0x13C, slot + kVelocityX, ld16(slot + kHeading), lds16(slot + kSpeed));
        k.run(0x140, 0x14E, 10);
        // Set_up left this at 0; a nonzero value makes released run the hit test.
        st8(slot + kHitResponse, kReleased);
        st8(slot + slot::kPhase, ld8(slot + slot::kPhase) + 1);
    }
    draw(ctx, k, slot);
}

// Phase 2. The script and the motion advance first, so the screen and hit tests judge the new
// position.
void released(SH2Context& ctx, const HandlerCode& k, u32 slot) {
    u32* r = ctx.r;
    k.run(0x150, 0x152, 2);
    k.call(f_0601612A, 0x154, slot + 16);
    k.run(0x158, 0x15A, 2);
    k.call(f_060163C2, 0x15C, slot);
    k.run(0x160, 0x168, 6);
    if (ld16(slot + kFlags) & 0x80) {
        k.run(0x16A, 0x17C, 12);
        // The step comes from the present progress, not from that at launch, so the approach can
        // change speed in flight.
        const u32 step = ld32(r[15] + kFrameDepthSteps + 4 * progress_index());
        k.call(f_06045120, 0x17E, slot + kZ, 0, step);
    }
    k.run(0x182, 0x184, 2);
    const u32 out = k.call(f_0604ECF0, 0x186, slot + 16);
    k.run(0x18A, 0x18E, 4);
    // Only -1 counts as having left the screen; other results let the part fly on.
    if (out == 0xFFFFFFFF) return end(ctx, k, slot);
    k.run(0x190, 0x196, 5);
    if (ld8(slot + kHitResponse) != 0) {
        const u32 hit = k.call(f_06027F00, 0x198, slot);
        k.run(0x19C, 0x1A0, 4);
        // The sense is reversed here: a result of 0 ends the part, and a nonzero one keeps it.
        if (hit == 0) return end(ctx, k, slot);
    }
    draw(ctx, k, slot);
}

} // namespace

// Both tables are copied in every phase, since the frame is rebuilt on each call: set_up uses the
// speeds and released the depth steps.
void f_060475B0(SH2Context& ctx) {
    const HandlerCode k(ctx, r_060475B0);
    u32* r = ctx.r;
    k.run(0, 0x2A, 24);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[12]);
    push(ctx, r[8]);
    push(ctx, ctx.pr);
    r[15] -= kFrameSize;
    copy_to_frame(r[15] + kFrameSpeeds, kSpeedTable, 16);
    copy_to_frame(r[15] + kFrameDepthSteps, kDepthSteps, 32);
    r[14] = r[4];
    const u32 slot = r[14];
    const u32 phase = ld8(slot + slot::kPhase);
    k.run(0x2C, 0x2E, 3);
    switch (phase) {
    case 0:
        set_up(k, slot);
        // A new part is thus placed on its anchor and drawn in the same frame in which it is set
        // up.
        [[fallthrough]];
    case 1:
        return attached(ctx, k, slot);
    case 2:
        return released(ctx, k, slot);
    default:
        leave(ctx, k);
        return rts(ctx);
    }
}

} // namespace p_mnk
