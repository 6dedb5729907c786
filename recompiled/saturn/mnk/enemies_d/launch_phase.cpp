// An object a stage-4 enemy carries while it is launched: held at a turned
// offset from its parent (pushed a fixed distance along the heading it aimed
// at set-up) while its launch script plays, then handed to the free-flying
// object from the place where it was last held.
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"

namespace p_mnk {

Routine r_06047934{module, 0x06047934, f_06047934, 175};

namespace {
using namespace kit_part;

constexpr u32 kLaunchScript = 0x060E7BC8;   // in the stage-4 program
constexpr u32 kLaunchPatterns = 0x060EB374; // in the stage-4 program
constexpr u32 kLaunchColour = 0x0130;
constexpr u32 kLaunchSpeed = 0x0C00;
constexpr u32 kAnchorAngle = 112; // replaced by the variant at the hand-over
constexpr u32 kSelector = 116;    // low byte a record index, bits 8-11 the anchor select
constexpr u32 kVariant = 118;
constexpr u32 kLockOnIndex = 122;
constexpr u32 kReAim = 0x0800;

void restore(SH2Context& ctx) {
    ctx.pr = pop(ctx);
    ctx.r[13] = pop(ctx);
    ctx.r[14] = pop(ctx);
}

void set_up(const HandlerCode& k, u32 slot) {
    k.run(0x10, 0x2A, 18);
    st8(slot + slot::kKind, 0x92);
    st16(slot + kMode, kKitMode);
    st32(slot + kPatternTable, kLaunchPatterns);
    st16(slot + kBaseColour, kLaunchColour);
    st16(slot + kColour, kLaunchColour);
    const u32 heading = k.call(f_06031B90, 0x2C, slot + 16);
    k.run(0x30, 0x38, 7);
    st16(slot + kHeading, heading);
    st16(slot + kSpeed, kLaunchSpeed);
    k.call(f_0601617C, 0x3A, slot + 16, kLaunchScript);
    k.run(0x3E, 0x5E, 26);
    st8(slot + kPlayerBits, 0);
    st8(slot + kHitResponse, 0);
    st16(slot + kLockOnIndex, 0);
    st16(slot + kVariant, i16(ld16(slot + kAnchorAngle)) < 0 ? 1 : 0);
    st16(slot + kSelector, ld16(slot + kSelector) & 0x0FFF);
    k.call(f_0604432E, 0x60, slot, kKeepSecondGroup);
    k.run(0x64, 0x6E, 8);
    st16(slot + kSecondScale, ld16(slot + kVariant));
    st8(slot + slot::kPhase, ld8(slot + slot::kPhase) + 1);
}

} // namespace

void f_06047934(SH2Context& ctx) {
    const HandlerCode k(ctx, r_06047934);
    u32* r = ctx.r;
    k.run(0, 0x0C, 10);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = r[14] + 16;
    const u32 slot = r[14];
    const u32 phase = ld8(slot + slot::kPhase);
    if (phase > 1) {
        k.run(0x14E, 0x154, 6);
        restore(ctx);
        return rts(ctx);
    }
    if (phase == 0) set_up(k, slot);

    k.run(0x70, 0x82, 14);
    const u32 selector = ld16(slot + kSelector);
    const u32 gone = k.call(f_0604831E, 0x84, slot, lds16(slot + kAnchorAngle),
                                selector & 0x00FF, selector & 0x0F00);
    k.run(0x88, 0x8C, 4);
    if (gone != 0) {
        k.run(0x8E, 0x92, 3);
        free_slot(slot);
        k.run(0x14E, 0x154, 6);
        restore(ctx);
        return rts(ctx);
    }
    k.run(0x94, 0x9E, 8);
    k.call(f_06016520, 0xA0, slot + kX, ld16(slot + kHeading), lds16(slot + kSpeed));
    k.run(0xA4, 0xA6, 2);
    const u32 step = k.call(f_0601612A, 0xA8, r[13]);
    k.run(0xAC, 0xB0, 4);
    if (i32(step) >= 0) {
        k.run(0xB2, 0xBA, 7);
        r[4] = r[13];
        restore(ctx);
        return jump(ctx, f_0600F03E);
    }
    k.run(0xBC, 0xC8, 10);
    st16(slot + kAnchorAngle, ld16(slot + kVariant));
    if (ld16(slot + kAnchorAngle) & kReAim) {
        k.run(0xCA, 0xCC, 2);
        const u32 heading = k.call(f_06031B90, 0xCE, r[13]);
        k.run(0xD2, 0xD4, 2);
        st16(slot + kHeading, heading);
    }
    k.run(0xD6, 0xE6, 13);
    r[4] = kFreeFlyer;
    r[5] = slot;
    restore(ctx);
    jump(ctx, f_06007EC8);
}

} // namespace p_mnk
