// The mode-15 screen's two loop entries: the register set-up and scene
// dispatch at the loop head, and the frame's tail (the Start skips, the
// frame service and the counters) with the mode test. The loop-head entry
// runs one frame's scene and goes on in the tail's entry, which keeps the
// whole sequence inside one host loop until the mode changes.
#include "recompiled/saturn/stg_e/attract_sequence.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/main_loop/screen_frame.h"
#include "recompiled/saturn/mnk/startup/pad_input.h"

namespace p_stg_e {

// Drives the whole sequence, one frame at a time, from two entries that share the same emulated
// registers and stack. frame_body reloads the registers, looks the sub-mode up in the scene table,
// runs that scene and, if asked, the drawing pass; frame_tail then handles leaving, services the
// frame and tests the mode byte. f_060E3B38 runs one body and jumps to f_060E5132, which
// alternates tail and body until the mode is no longer 15 or a scene leaves by address. Scenes
// steer the next frame only through memory, mainly the mode, sub-mode, timer and phase.
Routine r_060E3B38{module, 0x060E3B38, f_060E3B38, 2027};
Routine r_060E5132{module, 0x060E5132, f_060E5132, 2139};

namespace attract {

// The comma expression makes enter run before the entry timing is taken; both must happen in that
// order while tm is being initialised.
Screen::Screen(SH2Context& context, const Routine& self)
    : ctx(context), tm((enter(context, self), timing_at_entry(context, ModuleFamily::SaturnOverlay))) {}

// The first four arguments travel in r4 to r7 and the fifth on the stack. The caller drops it
// afterwards, so r15 is the same before and after.
u32 Screen::call5(u32 target, u32 r4, u32 r5, u32 r6, u32 r7, u32 fifth) {
    push(ctx, fifth);
    const u32 r0 = call(target, r4, r5, r6, r7);
    ctx.r[15] += 4;
    return r0;
}

namespace {

// Scenes read r4, r5 and r6 as frame limits (32, 30 and 92), and the drawing pass takes its
// pointers and its zero from r9, r12 and r13. Calls may overwrite r4 to r7, so everything is set
// again each frame.
void load_registers(SH2Context& ctx) {
    ctx.r[8] = callee::kPriority;
    ctx.r[13] = 0;
    ctx.r[14] = kSceneTimer;
    ctx.r[6] = 92;
    ctx.r[9] = kViewDrift;
    ctx.r[5] = 30;
    ctx.r[10] = callee::kScrollScreen;
    ctx.r[4] = 32;
    ctx.r[11] = kSubModeByte;
    ctx.r[12] = p_mnk::kScrollImage;
}

// The scene table's offsets of sub-states 0 to 6; the later ones have files
// of their own.
constexpr u32 kSetupOffset = 84;
constexpr u32 kLoadsOffset = 716;
// The place in this list plus 2 is the sub-state, so offset 1296 runs opening_scenes with 4.
constexpr u32 kOpeningOffsets[] = {1000, 1082, 1296, 1364, 1454};

End scene(Screen& s, u32 offset) {
    if (offset == kSetupOffset) return scene_setup(s);
    if (offset == kLoadsOffset) return background_loads(s);
    for (u32 i = 0; i < 5; i++)
        if (offset == kOpeningOffsets[i]) return opening_scenes(s, 2 + i);
    return later_scene(s, offset);
}

// One pad's Start skip: its player byte cleared, the display off, a running
// background load stopped and mode 2.
void skip(Screen& s, u32 first, u32 pressed, u32 bit, u32 player_byte) {
    SH2Context& ctx = s.ctx;
    // Both pads' blocks have the same layout, so addresses are counted from first: pad 1's ends at
    // 0x060E5164 + 56 = 0x060E519C, just before pad 2's start at 0x060E519E.
    s.run(first, first + 10, 9);
    if ((ld16(pressed) & 0x0800) == 0) return;
    s.run(first + 12, first + 20, 8);
    if ((ld16(kShipWord) & bit) == 0) return;
    s.run(first + 22, first + 28, 7);
    st8(player_byte, 0);
    s.call_returning(p_mnk::f_060116A8, first + 30);
    s.run(first + 30, first + 36, 7);
    ctx.r[0] = ld32(kScenePhase);
    // Phase 1 is what scroll_scene_load sets once it has started its stream, so leaving then has
    // to stop the load as well.
    bool stop = ctx.r[0] == 1;
    if (!stop) {
        s.run(first + 38, first + 42, 6);
        ctx.r[0] = ld32(kScenePhase);
        stop = ctx.r[0] == 3;
    }
    if (stop) {
        s.run(first + 44, first + 48, 4);
        s.call_returning(p_mnk::f_06012C5E, first + 50);
    }
    s.run(first + 50, first + 56, 8);
    st8(kModeByte, 2);
    st8(kSubModeByte, 0);
}

void frame_service(Screen& s) {
    SH2Context& ctx = s.ctx;
    s.run(0x060E51D8, 0x060E51DC, 4);
    s.call_returning(p_mnk::f_0606116E, 0x060E51DE);
    s.run(0x060E51DE, 0x060E51E6, 6);
    s.call_returning(p_mnk::f_06061530, 0x060E51E8, 0x060900AC, 0x060900B0);
    s.run(0x060E51E8, 0x060E51EC, 4);
    s.call_returning(p_mnk::sample_controller_edges_0600562A, 0x060E51EE);
    s.run(0x060E51EE, 0x060E51F2, 4);
    const u32 reset = s.call_returning(p_mnk::f_0602231C, 0x060E51F4);
    s.run(0x060E51F4, 0x060E51F6, 3);
    ctx.t = reset == 0;
    if (reset != 0) {
        s.run(0x060E51F8, 0x060E51FC, 4);
        s.call_returning(p_mnk::f_06012BE4, 0x060E51FE);
    }
    s.run(0x060E51FE, 0x060E5214, 22);
    st32(p_mnk::kFrameCounter, ld32(p_mnk::kFrameCounter) + 1);
    st32(p_mnk::kSecondPassCounter, ld32(p_mnk::kSecondPassCounter) + 1);
}

} // namespace

bool frame_body(Screen& s) {
    SH2Context& ctx = s.ctx;
    s.run(0x060E3B38, 0x060E3B4E, 14);
    load_registers(ctx);
    ctx.r[0] = ld8(kSubModeByte);
    s.run(0x060E3B50, 0x060E3B54, 4);
    ctx.r[1] = kSceneCount;
    ctx.t = ctx.r[0] >= ctx.r[1];
    // A sub-mode past the table runs no scene and no drawing pass; the frame goes straight to the
    // tail.
    if (ctx.t) {
        s.run(0x060E3B56, 0x060E3B5A, 4);
        ctx.r[0] = kTail;
        return true;
    }
    s.run(0x060E3B5C, 0x060E3B66, 9);
    // Table entries are signed 16-bit offsets, so the index is doubled: sub-state 17 reads at byte
    // 34 and gets 3740.
    ctx.r[0] <<= 1;
    ctx.r[1] = ctx.r[0];
    ctx.r[0] = lds16(kSceneTable + ctx.r[1]);
    const u32 start = kSceneBase + ctx.r[0];
    End end = scene(s, ctx.r[0]);
    if (end == End::Draw) {
        // A scene lying after the drawing pass reaches it by a backward branch, which is marked
        // here. picture_scene at 0x060E4184 lies before the pass at 0x060E434C and needs no mark.
        if (start > kDrawingPass) s.back();
        end = drawing_pass(s);
    }
    // False means the scene has already jumped elsewhere, so the caller must return without
    // running the tail.
    return end != End::Left;
}

bool frame_tail(Screen& s) {
    SH2Context& ctx = s.ctx;
    s.run(0x060E5132, 0x060E5138, 7);
    if (ld8(kLeaveFlag) != 0) {
        s.run(0x060E513A, 0x060E5142, 10);
        st8(kModeByte, 2);
        st8(kSubModeByte, 0);
    } else {
        skip(s, 0x060E5164, kPad1Pressed, 0x0010, kPlayerBytes);
        skip(s, 0x060E519E, kPad2Pressed, 0x0020, kPlayerBytes + 1);
    }
    // Runs even when the mode has just been changed, so the last frame is serviced and counted
    // too.
    frame_service(s);
    ctx.r[2] = kModeByte;
    ctx.r[0] = ld8(kModeByte);
    ctx.t = ctx.r[0] == 15;
    s.run(0x060E5216, 0x060E5216, 2);
    if (ctx.t) {
        s.run(0x060E5218, 0x060E521C, 4);
        ctx.r[3] = kLoopHead;
        s.back();
        return true;
    }
    s.run(0x060E521E, 0x060E5230, 27);
    // Unwinds in stack order: the local long, then the return address, then the saved registers.
    ctx.r[15] += 4;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
    return false;
}

} // namespace attract

void f_060E3B38(SH2Context& ctx) {
    attract::Screen s(ctx, r_060E3B38);
    if (!attract::frame_body(s)) return;
    jump(ctx, f_060E5132);
}

void f_060E5132(SH2Context& ctx) {
    attract::Screen s(ctx, r_060E5132);
    while (attract::frame_tail(s))
        if (!attract::frame_body(s)) return;
}

} // namespace p_stg_e
