// Stage 2's background: the set-up that programs the VDP2 screens, opens the
// stage's layer entries and places the camera, and the handler of two of
// those entries, which waits for its layer to scroll past a height and then
// either replaces the NBG1 layer or starts and stops a climb that NBG2 and
// RBG0 copy.
#include "recompiled/arcade/arcade_4/arcade_4.h"
#include "recompiled/arcade/arcade_4/arcade_4_memory.h"
#include "recompiled/arcade/arcade_4/object_calls.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "recompiled/arcade/stv/stage_background/stage_background.h"
#include "recompiled/arcade/stv/stage_background/stage_background_memory.h"
#include "recompiled/arcade/stv/stage_background/stage_view.h"
#include "recompiled/arcade/stv/stage_control/stage_control.h"
#include "recompiled/arcade/stv/system_library/system_library_routines.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status_memory.h"

namespace p_arcade_4 {

// Puts stage 2's layers in place and then drives two of them by height. The set-up opens four
// layer entries and writes this first routine's SH-2 address into two of them, with a control byte
// whose low bits count phases. On later calls the handler finds its entry in r4, compares that
// entry's y position with two thresholds and moves the phase on. The entry's id decides whether it
// is replaced or climbs; the climbing one also changes the flags of the NBG2 and RBG0 entries.
Routine r_060E0000{module, 0x060E0000, f_060E0000, 179};
Routine r_060E01A2{module, 0x060E01A2, f_060E01A2, 226};

namespace {
namespace e = p_stv::stage_background::entry;
// Bit 7 lies outside the phase. It is set when the handler is installed and survives the
// increments, so the byte runs 0x80, 0x81, 0x82, 0x83 while the phase reads 0 to 3.
constexpr u32 kPhaseBits = 0x7F;
constexpr u32 kNbg1 = 8, kNbg2 = 16, kRbg0 = 1;
constexpr u32 kFirstHeight = 0x1E000000, kSecondHeight = 0x1C000000;
constexpr u32 kCopyVelocity = 0x0400, kScaledMove = 0x0020;
constexpr u32 kVectorBytes = 12;

// The frame's copies: the step at +0, the target at +12, the velocity at +24.
void copy_motion(SH2Context& ctx) {
    // Lowers the emulated stack by 36 bytes and leaves it there for hand_rbg0_its_motion to read.
    // The caller must add the same 36 back before it pops pr and the saved registers.
    ctx.r[15] -= 3 * kVectorBytes;
    const u32 frame = ctx.r[15];
    for (u32 k = 0; k < kVectorBytes; k += 4) {
        st32(frame + 24 + k, ld32(kRbg0Velocity + k));
        st32(frame + 12 + k, ld32(kRbg0Target + k));
        st32(frame + k, ld32(kRbg0Step + k));
    }
}

void or_flags(u32 entry, u32 bits) {
    // The lookup's result goes straight in here, and 0 means there is no entry to mark.
    if (entry != 0) st16(entry + e::kFlags, ld16(entry + e::kFlags) | bits);
}

void start_climb(const Calls& c, u32 entry) {
    st32(entry + e::kVelocityX, 0);
    st32(entry + e::kTargetVelocityX, 0);
    st32(entry + e::kVelocityY, 0);
    // The + 4 selects y in an x, y, z vector. The target is -0x40000 and the step 0x4000, so
    // sixteen steps lead from rest to full speed.
    st32(entry + e::kTargetVelocityX + 4, 0xFFFC0000);
    st32(entry + e::kVelocityStepX + 4, 0x4000);
    st8(entry + e::kHandlerAControl, ld8(entry + e::kHandlerAControl) + 1);
    or_flags(c.call(p_stv::f_06020940, 0x7E, kNbg2), kCopyVelocity);
    or_flags(c.call(p_stv::f_06020940, 0x90, kRbg0), kCopyVelocity | kScaledMove);
}

void replace_nbg1(const Calls& c, u32 entry) {
    // The phase, handler word and flags are cleared before the same entry is passed on to be set
    // up with the new layer, so this handler is no longer attached to it.
    st8(entry + e::kHandlerAControl, 0);
    st32(entry + e::kHandlerA, 0);
    st16(entry + e::kFlags, 0);
    c.call(p_stv::f_06021D6C, 0x52, kNbg1Config, entry, kNbg1Layer, 0);
    c.call(p_stv::f_060214F4, 0x58, entry);
    // Lowers NBG1 from the priority 4 given at set-up to 2.
    c.call(p_stv::f_0605B17C, 0x62, kNbg1, 2);
    st16(kZoomControlImage, 1); // ZMCTL: NBG0's reduction alone
}

void hand_rbg0_its_motion(const Calls& c, u32 entry) {
    // Waits until the climb has stopped completely, so RBG0 does not change over while its leader
    // still moves.
    if (ld32(entry + e::kVelocityY) != 0) return;
    const u32 rbg0 = c.call(p_stv::f_06020940, 0x11A, kRbg0);
    if (rbg0 == 0) return;
    // 0xFBDF clears 0x0420, exactly the two bits that start_climb set on RBG0. From then on it
    // runs on the velocity, target and step copied below.
    st16(rbg0 + e::kFlags, ld16(rbg0 + e::kFlags) & 0xFBDF);
    const u32 frame = c.ctx.r[15];
    for (u32 k = 0; k < kVectorBytes; k += 4) {
        st32(rbg0 + e::kVelocityX + k, ld32(frame + 24 + k));
        st32(rbg0 + e::kTargetVelocityX + k, ld32(frame + 12 + k));
        st32(rbg0 + e::kVelocityStepX + k, ld32(frame + k));
    }
}
} // namespace

void f_060E0000(SH2Context& ctx) {
    enter(ctx, r_060E0000);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const Calls c{ctx, tm, r_060E0000.address};
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    // Done on every call, whatever the phase, though only phase 4 reads the copies.
    copy_motion(ctx);
    const u32 entry = ctx.r[14] = ctx.r[4];
    const u32 control = ld8(entry + e::kHandlerAControl);
    switch (control & kPhaseBits) {
    case 0:
        st8(entry + e::kHandlerAControl, control + 1);
        ctx.r[0] = e::kHandlerAControl;
        break;
    case 1:
        ctx.r[0] = kFirstHeight;
        // The comparison is signed, and a position equal to the threshold still waits. The height
        // falls towards 0x1E000000, so the event comes on the first call that finds it lower.
        if (i32(ld32(entry + e::kPositionY)) >= i32(kFirstHeight)) break;
        if (ld16(entry + e::kId) == kNbg1)
            replace_nbg1(c, entry);
        else
            start_climb(c, entry);
        break;
    case 2:
        ctx.r[0] = kSecondHeight;
        if (i32(ld32(entry + e::kPositionY)) >= i32(kSecondHeight)) break;
        // A target of zero with the same 0x4000 step slows the climb gradually. Phase 3 then falls
        // to the default case, which changes nothing in the entry.
        st32(entry + e::kTargetVelocityX + 4, 0);
        st32(entry + e::kVelocityStepX + 4, 0x4000);
        st8(entry + e::kHandlerAControl, ld8(entry + e::kHandlerAControl) + 1);
        ctx.r[0] = e::kHandlerAControl;
        break;
    case 4: hand_rbg0_its_motion(c, entry); break;
    default: ctx.r[0] = control & kPhaseBits; break;
    }
    ctx.r[15] += 3 * kVectorBytes;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

namespace {
struct Layer {
    u32 config, description;
};
constexpr Layer kFirstLayer{0x060E65D4, 0x060E8594};
constexpr Layer kLayerA{0x060E6430, 0x060E8260}, kLayerB{0x060E64BC, 0x060E844C};
constexpr Layer kFourthLayer{0x060E6548, 0x060E84F0}, kFifthLayer{0x060E6660, 0x060E8638};
constexpr u32 kScreens[4] = {4, 8, 16, 1}; // NBG0, NBG1, NBG2, RBG0
constexpr u32 kPriorities[7][2] = {{0x0D00, 5}, {0x0200, 2}, {1, 3}, {4, 5}, {8, 4}, {16, 1}, {32, 7}};
constexpr u32 kBackScreenColour = 0x8000;
constexpr u32 kItemOriginal = 47, kItemTranslated = 128, kPaletteIndex = 0x6E0;
constexpr u32 kPlayMode = 6;

// Returns the new entry's address, which can be 0; give_handler checks for that.
u32 open_layer(const Calls& c, const Layer& l, u32 at) {
    return c.call(p_stv::f_06021D00, at, l.config, l.description, 0, 0xFFFFFFFF);
}
void give_handler(u32 entry) {
    if (entry == 0) return;
    st32(entry + e::kHandlerA, r_060E0000.address);
    // Bit 7 with phase 0, so the handler's first call only advances the phase and the height test
    // starts on the second.
    st8(entry + e::kHandlerAControl, 0x80);
}
} // namespace

void f_060E01A2(SH2Context& ctx) {
    enter(ctx, r_060E01A2);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::ArcadeOverlay);
    const Calls c{ctx, tm, r_060E01A2.address};
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    ctx.r[15] -= 4;
    // The colour sits in the stack frame because the later call takes its address, r15, and not
    // its value. The frame must stay until then.
    st16(ctx.r[15], kBackScreenColour);

    c.call(p_stv::f_06010BA4, 0x12);
    c.call(p_stv::f_0605B3AC, 0x1A, kVramConfig);
    c.call(p_stv::f_0602212A, 0x20);
    // This routine takes its arguments in r0, r1 and r2, so they are loaded by hand and the return
    // address is built from c.base, not through c.call.
    ctx.r[1] = p_stv::kScreenRegisterImage;
    ctx.r[2] = kMapRegisters;
    ctx.r[0] = kMapRegisterBytes;
    branch_poll(ctx, tm);
    call(ctx, p_stv::f_0605349C, c.base + 0x2C);
    st32(kLineColourTableImage, 0x25E6FFFC);
    st32(p_stv::kBackScreenImage, 0x25E6FFFE);
    // 0x00010000 is an increment of 1.0 per dot, which shows NBG1 at its natural size.
    st32(p_stv::kNbg1IncrementY, 0x00010000);
    st32(p_stv::kNbg1IncrementX, 0x00010000);
    c.call(p_stv::f_0605C2A4, 0x48, 0x25E6FF00, 1, 1, 0);
    c.call(p_stv::f_0605C164, 0x50, kCyclePatterns);
    c.call(p_stv::f_0605D8BC, 0x5C, 0x25E7FFFE, 1, ctx.r[15]);
    u32 at = 0x64;
    for (u32 screen : kScreens) {
        c.call(p_stv::f_0605B820, at, screen, p_stv::kClosingScreenConfig);
        // Each pass stands for a separate call site six bytes further on: 0x64, 0x6A, 0x70, 0x76.
        at += 6;
    }
    c.call(p_stv::f_06012EDC, 0x80);
    open_layer(c, kFirstLayer, 0x8C);
    c.call(p_stv::f_0601F334, 0x92);
    c.call(p_stv::f_0600DB6A, 0x98, 0);
    if (ld32(p_stv::kLanguageWord) == 0) {
        c.call(p_stv::f_0601147C, 0xA6, kItemOriginal);
    } else {
        c.call(p_stv::f_0601147C, 0xB0, kItemTranslated);
        c.call(p_stv::f_060384DA, 0xBA, kPaletteIndex, 1);
    }
    if (ld8(p_stv::kModeByte) == kPlayMode)
        c.call(p_stv::f_060365C8, 0xC8, 0);
    else
        c.call(p_stv::f_060208C4, 0xD0);
    at = 0xD8;
    for (const auto& [mask, priority] : kPriorities) {
        c.call(p_stv::f_0605B17C, at, mask, priority);
        at += 6;
    }
    // Only these two entries get the handler. It tells them apart by id: the one with NBG1's id 8
    // is replaced, the other starts the climb.
    give_handler(open_layer(c, kLayerA, 0x11A));
    give_handler(open_layer(c, kLayerB, 0x12E));
    open_layer(c, kFourthLayer, 0x142);
    c.call(p_stv::f_06011266, 0x148, 2);
    open_layer(c, kFifthLayer, 0x154);
    c.call(p_stv::f_0600DA48, 0x15A, 0);
    st32(p_stv::kWaitScriptStart, ld32(kLayerScripts));
    st32(p_stv::kFrameScriptStart, ld32(kLayerScripts + 4));
    // Bit 0 allows NBG0 and bit 8 NBG1 to be reduced to half size. Replacing NBG1 later writes 1,
    // which drops bit 8.
    st16(kZoomControlImage, 0x0101);
    c.call(p_stv::f_0605AF4C, 0x172, 3, 0, 0);
    c.call(p_stv::f_0605ADF4, 0x17A, 5);

    p_stv::stage_background::open_stage_view(kScrollStepStart);
    // Releases the colour's frame, so that the next pop finds pr.
    ctx.r[15] += 4;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 11);
    rts(ctx);
}

} // namespace p_arcade_4
