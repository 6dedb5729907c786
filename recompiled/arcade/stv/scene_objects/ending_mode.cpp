// Mode 5, the ending scene: one pass per frame while the mode lasts. The
// set-up builds the screens, sound and objects; the featured player (the
// one in play, the higher score, or a random one) picks the ship graphics
// and the music; the scene then runs a frame a pass, or under the
// frame-step control 0, 1 or 3 frames, until its event 0x8000 or a skip;
// the fade-out and 60 more frames lead to mode 11 or 2.
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/core_modes/core_modes_memory.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/display_text/display_text_memory.h"
#include "recompiled/arcade/stv/math_vdp1/math_vdp1.h"
#include "recompiled/arcade/stv/memory_map.h"
#include "recompiled/arcade/stv/menu_screens/menu_screens_memory.h"
#include "recompiled/arcade/stv/player_ships/player_ships_memory.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"
#include "recompiled/arcade/stv/scene_objects/scene_objects.h"
#include "recompiled/arcade/stv/stage_background/stage_background.h"
#include "recompiled/arcade/stv/stage_background/stage_background_memory.h"
#include "recompiled/arcade/stv/stage_control/stage_control.h"
#include "recompiled/arcade/stv/system_library/system_library_routines.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library.h"
#include "recompiled/arcade/stv/vdp2_library/vdp2_library_memory.h"
#include "recompiled/arcade/stv/weapons_status/weapons_status.h"
#include "runtime/core/call_arguments.h"

namespace p_stv {

// Loops inside one call while the mode byte stays 5, doing one step of the sub-mode byte per pass.
// Sub-mode 0 builds the scene, 1 picks the featured player, 2 runs it, 3 starts the fade-out and 4
// counts the last frames before storing the next mode, which ends the loop. Every pass closes with
// the same two calls, the second of them given the peripheral results. kExitCount links the steps:
// set-up clears it, a skip loads it with 60, and sub-mode 4 leaves when it reads 60.
Routine r_060513FC{module, 0x060513FC, f_060513FC, 881};

using namespace scene_objects;

namespace {

constexpr u32 kEndingMode = 5, kOffsetScreens = 0x13F;
constexpr u32 kBackgroundController = 0x06021B44, kBriefingText = 0x06033B10;

struct Ending {
    SH2Context& ctx;
    const Timing& tm;
    u32 buffer;

    // Loads the arguments into registers and returns the call's result. A fifth argument goes on
    // the stack: the caller pushes it first and adds 4 to r15 afterwards.
    template <typename... Args> u32 call4(SH2Fn fn, u32 ret, Args... args) {
        set_arguments(ctx, args...);
        return scene_call(ctx, tm, fn, ret);
    }
    // Colour offsets of set `set` on the mask's screens, the blue from the stack.
    void offsets(u32 set, u32 mask, u32 level, u32 ret) {
        push(ctx, level);
        call4(f_0605D668, ret, set, mask, level, level);
        ctx.r[15] += 4;
    }
    void fade(u32 set, u32 frames, u32 from, u32 to, u32 ret) {
        push(ctx, to);
        call4(f_0605D514, ret, set, 1, frames, from);
        ctx.r[15] += 4;
    }
    void dirty() { st16(vdp2::kVdp2Dirty, 1); }
    // A linked entry opened with its fields cleared, and a block after it.
    void entry(u32 description, u32 record, u32 index, u32 block, u32 bytes, u32 ret) {
        // A result of 0 means no entry was opened, and both the field writes and the block call
        // are skipped. A block of 0, as the banner passes, skips just the block call.
        const u32 e = call4(f_06021D00, ret, description, record, 0, index);
        if (e == 0) return;
        st8(e + 189, 0);
        st8(e + 190, 0);
        st16(e + 176, 0);
        st32(e + 32, 0);
        if (block) call4(f_0604A2DE, ret + 0x1C, block, bytes);
    }
    void frame(u32 ret) { scene_frame(ctx, tm, buffer, ret); }
    // Loading 60 makes last_frames() leave on its first pass, so a skip goes round the fade-out
    // and the closing frames.
    void skip() {
        st32(kExitCount, 60);
        st8(kSubModeByte, 4);
    }
    void set_up();
    void feature();
    void running();
    void last_frames();
};

void Ending::set_up() {
    u32* r = ctx.r;
    call4(f_060407E4, 0x06051432, 31);
    call4(f_0604BF34, 0x06051438);
    call4(f_0604B5CA, 0x06051440, 11);
    call4(f_060592D4, 0x06051446);
    call4(f_06059D18, 0x06051452, 0, 0, 1);
    st32(render_queue::kScreenWidth, 352);
    st32(render_queue::kScreenHeight, 224);
    call4(f_060599FA, 0x06051466, 1);
    call4(f_0600D78A, 0x0605146C);
    call4(f_06005C88, 0x06051472);
    call4(f_0605840C, 0x0605147A, kVdp1LibraryConfig);
    call4(f_060585FA, 0x06051486, 0, 2, 0);
    // The sizes were stored as 32-bit words, and on the big-endian SH-2 the half at +2 is the low
    // one. The call gets 351 in r7 and 223 on the stack, the last column and line.
    push(ctx, lds16(render_queue::kScreenHeight + 2) - 1);
    call4(f_0605831A, 0x060514A0, 0, 0, 0, lds16(render_queue::kScreenWidth + 2) - 1);
    r[15] += 4;
    call4(f_06058608, 0x060514AC, 0);
    call4(f_060155F4, 0x060514B2);
    call4(f_0602212A, 0x060514B8);
    call4(f_0605C164, 0x060514C0, kSceneCyclePatterns);
    call4(f_0605B3AC, 0x060514C8, kSceneVramConfig);
    // This routine takes its arguments in r0 to r2, so they are set by hand instead of through
    // call4.
    r[1] = kScreenRegisterImage;
    r[2] = kSceneScreenRegisters;
    r[0] = 72;
    scene_call(ctx, tm, f_0605349C, 0x060514D6);
    st32(display_text::kLineColourImage, 0x25E6FFFC);
    st32(kBackScreenImage, 0x25E6FFFE);
    dirty();
    call4(f_0605D8BC, 0x060514F8, 0x25E7FFFE, 1, kSceneBackColour);
    call4(f_06058600, 0x06051500, 1);
    call4(f_0605D9CA, 0x06051506);
    call4(f_060110EC, 0x0605150C);
    call4(f_0604A348, 0x06051514, kOffsetScreens);
    // 0xFFFFFF01 is -255, given for red, green and blue alike, so the screen of mask 32 starts
    // black. The fade on the next line takes 30 frames to bring set 0 back to zero.
    offsets(0, 32, 0xFFFFFF01, 0x06051526);
    fade(0, 30, kOffsetsBlack, kOffsetsZero, 0x0605153C);
    const u32 priorities[9][2] = {{0x900, 5}, {0x400, 2}, {0x200, 3}, {1, 2}, {2, 0},
                                  {4, 6},     {32, 7},    {8, 4},     {16, 5}};
    // Each pair is a screen bit and its priority. The call sites lie 8 bytes apart, so k = 8
    // returns to 0x0605158A.
    for (u32 k = 0; k < 9; k++)
        call4(f_0605B17C, 0x0605154A + 8 * k, priorities[k][0], priorities[k][1]);
    call4(f_06011266, 0x06051592, 112);
    call4(f_06011266, 0x0605159A, 128);
    st32(kWaitScriptStart, ld32(kSceneBackgroundScripts));
    st32(kFrameScriptStart, ld32(kSceneBackgroundScripts + 4));
    call4(f_06021D00, 0x060515B6, kFloorDescription, kFloorRecord, 0, 3);
    call4(f_0600DA48, 0x060515BE, 72);
    call4(f_0601F334, 0x060515C4);
    entry(kLayerEntryDescription, kSceneLayerRecord, 1, 123, 4096, 0x060515D2);
    entry(kRingDescription, kRingRecord, 2, 125, 2048, 0x06051606);
    entry(kBannerDescription, kBannerRecord, 0, 0, 0, 0x0605163A);
    st16(kZoomControlImage, 0);
    dirty();
    call4(f_0605AF4C, 0x06051672, 3, 0, 0);
    call4(f_0605ADF4, 0x0605167A, 8);
    call4(f_060135F4, 0x06051682, 8);
    st8(kShadowFlag, 0xFF);
    call4(f_06005CD8, 0x06051694, kBackgroundController, 0, 7);
    const u32 text = call4(f_06005CD8, 0x060516A2, kBriefingText, 7, 7);
    if (text != 0) st16(text + 0x70, 0);
    call4(f_0601E0E0, 0x060516B2);
    // Both camera points start at x 0, y 0 and z 256.0.
    for (u32 camera : {ships::camera::kTarget, kCameraX}) {
        st32(camera, 0);
        st32(camera + 4, 0);
        st32(camera + 8, 0x01000000);
    }
    st32(kDepthFactorX, 0x8000);
    st32(kDepthFactorX + 4, 0x8000);
    // 0x3FF00000 and 0 are the two halves of the double 1.0, which gives 0x10000 in 16.16; the
    // factors before it are 0.5.
    st32(kDepthFactorX + 8, times_65536(ctx, tm, 0x3FF00000, 0, 0x060516E4));
    st32(kStageDistance, 0);
    call4(f_0605D9CA, 0x060516F8);
    call4(f_0600DB6A, 0x06051700, 33);
    st32(kCurrentStage, 17);
    st32(kAutoRun, 1);
    st32(kExitCount, 0);
    st32(kSceneFrame, 0);
    st32(kSceneFlags, 0);
    st32(kSceneCommand, 0);
    call4(f_060110CE, 0x0605172A);
    st8(kSubModeByte, 1);
}

void Ending::feature() {
    call4(f_0604A348, 0x06051738, kOffsetScreens);
    call4(f_060365C8, 0x06051740, 0);
    const u32 ships = ld16(kShipWord);
    const bool one = (ships & 0x10) == 0, two = (ships & 0x20) == 0;
    bool first;
    // A clear bit 0x10 or 0x20 counts that player as in play. The random choice is left for equal
    // scores and for nobody in play; values 8 to 15 of the low four bits pick the first player, an
    // even chance.
    if (one && two && i32(ld32(kPlayerScores)) != i32(ld32(kPlayerScores + 4)))
        first = i32(ld32(kPlayerScores)) > i32(ld32(kPlayerScores + 4));
    else if (one != two)
        first = one;
    else
        first = (call4(f_06058176, 0x06051786) & 15) >= 8;
    // Ship bytes 1 to 3 become 0 to 2. A byte of 0 wraps to 0xFFFFFFFF, which the unsigned test
    // catches and turns into 0 like any other value out of range.
    u32 index = ld8(kShipBytes + (first ? 0 : 1)) - 1;
    if (index > 2) index = 0;
    st32(kSceneVariant, index);
    const u32 items[3] = {130, 140, 142};
    call4(f_06011266, 0x060517C2, items[index]);
    // Set-up has already made this call with 33, the value for index 0, so only 34 or 35 is still
    // to be passed.
    if (index > 0) call4(f_0600DB6A, 0x060517D2, 33 + index);
    call4(f_06011A38, 0x060517E0, 0x806C);
    st8(kSubModeByte, 2);
}

void Ending::running() {
    // The toggle comes before the test of kAutoRun, so a press changes how this same pass runs.
    if (ld32(display_text::kFreezeSetting) != 0 && (ld8(kSystemPressed) & 0x80))
        st32(kAutoRun, ld32(kAutoRun) ^ 1);
    const u32 held1 = ld8(kPadHeld), held2 = ld8(kPlayer2Held);
    const u32 new1 = ld8(kPlayer1Pressed), new2 = ld8(kPlayer2Pressed);
    if (ld32(kAutoRun) & 1) {
        // Either player can skip with a new press of bit 3, or by holding bits 0 to 2 together.
        // The frame below still runs, and the mode ends on the next pass.
        if (((new1 | new2) & 8) || (held1 & 7) == 7 || (held2 & 7) == 7) skip();
        return frame(0x06051842);
    }
    // Under frame-step control the tests go by priority: holding bit 3 runs three frames, then
    // holding bit 0 or newly pressing bit 2 runs one, then a new press of bit 1 skips. With none
    // of these the scene stands still.
    if ((held1 | held2) & 8) {
        for (u32 k = 0; k < 3; k++) {
            if (k > 0) branch_poll(ctx, tm);
            call4(f_06051B5E, 0x0605186A);
        }
        return;
    }
    if (((held1 | held2) & 1) || ((new1 | new2) & 4)) {
        call4(f_06051B5E, 0x0605188E);
        return;
    }
    if ((new1 | new2) & 2) skip();
}

void Ending::last_frames() {
    // The old count is tested, so starting from 0 the passes with 0 to 59 run a frame and the 61st
    // leaves. The test is for equality, so a start above 60 would run past it.
    const u32 count = ld32(kExitCount);
    st32(kExitCount, count + 1);
    if (count != 60) return frame(0x060518E6);
    call4(f_0604A348, 0x06051946, kOffsetScreens);
    call4(f_0601F334, 0x0605194C);
    // Storing another mode ends the loop, after the two closing calls of this pass. The sub-mode
    // goes back to 0 so that it does not carry this scene's 4 along.
    st8(kModeByte, (ld16(kShipWord) & 0x000C) ? 11 : 2);
    st8(kSubModeByte, 0);
}

} // namespace

void f_060513FC(SH2Context& ctx) {
    const Timing tm = scene_entry(ctx, r_060513FC);
    u32* r = ctx.r;
    push_saved(ctx, 12);
    push(ctx, ctx.pr);
    // One word is reserved on the stack and its address becomes the buffer given to each
    // scene_frame. The methods must leave r15 as they found it, or the pops at the end would
    // restore the wrong words.
    r[15] -= 4;
    Ending e{ctx, tm, r[15]};
    for (bool first = true; ld8(kModeByte) == kEndingMode; first = false) {
        if (!first) branch_poll(ctx, tm);
        switch (ld8(kSubModeByte)) {
        case 0:
            e.set_up();
            break;
        case 1:
            e.feature();
            break;
        case 2:
            e.running();
            break;
        case 3:
            e.call4(f_0604A348, 0x060518A6, kOffsetScreens);
            // Set 1 covers the screens of masks 32 and 4 and starts at zero offset, then darkens
            // over 15 frames. This pass runs a frame as well, so the fade is over well before the
            // count reaches 60.
            e.offsets(1, 36, 0, 0x060518B8);
            e.fade(1, 15, kOffsetsZero, kOffsetsBlack, 0x060518CE);
            st8(kSubModeByte, 4);
            e.frame(0x060518D6);
            break;
        case 4:
            e.last_frames();
            break;
        default:
            break;
        }
        e.call4(f_0605D9CA, 0x06051960);
        e.call4(f_0605DE0C, 0x0605196C, display_text::kPeripheralResults, display_text::kPeripheralResults + 4);
    }
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 12);
    rts(ctx);
}

} // namespace p_stv
