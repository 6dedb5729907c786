// The start-up message screen. The first message after the start-up sequence
// has armed it sets up the whole VDP2 display (a 352 x 448 interlaced picture
// with two scroll screens); every message then loads its own picture, its page
// of the shared page file, the colours and the digits, and draws its numbers.
#include "recompiled/saturn/mnk/main_loop/message_screen.h"

#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/game_state/game_flow.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/main_loop/main_loop_memory.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/sound_modes/mode_screens.h"
#include "recompiled/saturn/mnk/sound_modes/screen_services.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_library.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"
#include "runtime/core/frame.h"

namespace p_mnk {

// Declared here: their subsystem's header brings memory names that clash with
// this file's.
void f_0601168A(SH2Context& ctx);
void f_060116A8(SH2Context& ctx);
void f_060121E6(SH2Context& ctx);
void f_060121FC(SH2Context& ctx);
void f_0603A784(SH2Context& ctx);
void f_0603AC5C(SH2Context& ctx);

// Ties the SH-2 entry addresses to the functions below; each function hands its own record to
// enter() first.
Routine r_0600742C{module, 0x0600742C, f_0600742C, 244};
Routine r_06007084{module, 0x06007084, f_06007084, 8};
Routine r_060070C4{module, 0x060070C4, f_060070C4, 40};

using namespace saves;

namespace {

// The game image.
constexpr u32 kCyclePatternWords = 0x060693F6;
constexpr u32 kRegisterBlock = 0x06069406;
constexpr u32 kVramConfigRecord = 0x06069450;
constexpr u32 kNbg0Record = 0x06069460;
constexpr u32 kNbg3Record = 0x060694EC;
constexpr u32 kBackColour = 0x060695EA;
constexpr u32 kMessagePath = 0x06069578;
constexpr u32 kMessageFileNames = 0x0607354C;
constexpr u32 kPageFileName = 0x060695BC;
constexpr u32 kColourFileName = 0x060695C8;
constexpr u32 kVramFileName = 0x060695D0;
constexpr u32 kStreamFileName = 0x060695DD;
// A record is one long, so record n lies at + 4 x n. Message 2 uses records 0 and 1; messages 5
// and 6 share record 2.
constexpr u32 kNumberPositions = 0x060695EC; // three of column word, row word

// Destinations.
constexpr u32 kVramPage = 0x25E70000;
constexpr u32 kVramBackColour = 0x25E7FFFE;
constexpr u32 kMessageColourRam = 0x25F00C00;
// The page file is loaded here in one piece, and the chosen page is then copied on to kVramPage.
constexpr u32 kPageCopy = 0x00200000;
constexpr u32 kStreamBuffer = 0x002FAF74;
constexpr u32 kPageSize = 0x800;

constexpr u32 kStartButton = 0x0800;

// Loads r4 to r7 and makes the call. Arguments left out are written as zero, so nothing the caller
// kept in r4 to r7 survives. Fifth arguments go on the stack and must be pushed by the caller
// beforehand.
void call_with(SH2Context& ctx, const Timing& tm, SH2Fn fn, u32 ret, u32 a4, u32 a5 = 0, u32 a6 = 0,
               u32 a7 = 0) {
    block(ctx, tm, 6);
    ctx.r[4] = a4;
    ctx.r[5] = a5;
    ctx.r[6] = a6;
    ctx.r[7] = a7;
    polled_call(ctx, tm, fn, ret);
}

// The one-time display set-up, steps 2 to 18.
void set_up_display(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    block(ctx, tm, 3);
    branch_poll(ctx, tm);
    call(ctx, f_0605CA7C, 0x0600744A);
    call_with(ctx, tm, f_0605D4C0, 0x06007454, 3, 0, 1);
    block(ctx, tm, 10);
    st32(kScreenWidth, 0x160);
    st32(kScreenHeight, 0x1C0);
    call_with(ctx, tm, f_0605D1A2, 0x06007464, 1);
    call_with(ctx, tm, f_06044318, 0x0600746C, 63);
    call_with(ctx, tm, f_0605F908, 0x06007474, kCyclePatternWords);
    call_with(ctx, tm, f_0605EB50, 0x0600747C, kVramConfigRecord);
    block(ctx, tm, 5);
    // This copy takes its arguments in r0 to r2 (size, destination, source), not in r4 to r7, so
    // call_with cannot make the call. The 72 bytes are the full size of the register block.
    r[0] = 72;
    r[1] = kVdp2RegisterBlock;
    r[2] = kRegisterBlock;
    branch_poll(ctx, tm);
    call(ctx, f_06056998, 0x06007488);
    block(ctx, tm, 12);
    st32(kLineColourImage, 0x25E6FFFC);
    st32(kBackScreenImage, 0x25E6FFFE);
    st16(kVdp2Dirty, 1);
    call_with(ctx, tm, f_06061060, 0x0600749E, kVramBackColour, 1, kBackColour);
    block(ctx, tm, 2);
    branch_poll(ctx, tm);
    call(ctx, f_0600DA86, 0x060074A4);
    // The first argument selects screens by bit, the second is the priority. Bit value 4 goes with
    // the NBG0 record below and 32 with the NBG3 record, so NBG0 gets 5 and NBG3 gets 7. A higher
    // VDP2 priority is in front, which puts the text over the picture.
    call_with(ctx, tm, f_0605E920, 0x060074AE, 0x0900, 4);
    call_with(ctx, tm, f_0605E920, 0x060074B6, 4, 5);
    call_with(ctx, tm, f_0605E920, 0x060074BE, 32, 7);
    call_with(ctx, tm, f_0605EFC4, 0x060074C6, 4, kNbg0Record);
    call_with(ctx, tm, f_0605EFC4, 0x060074CE, 32, kNbg3Record);
    block(ctx, tm, 2);
    branch_poll(ctx, tm);
    // The same display-off call that f_0600742C makes when no set-up is due. Either way the files
    // are loaded with the display off.
    call(ctx, f_060116A8, 0x060074D4);
    call_with(ctx, tm, f_0604F438, 0x060074DC, 0);
}

// One number of the message, at a position copied from the game image into
// the frame first: the printer moves the position as it draws.
void print_number(SH2Context& ctx, const Timing& tm, u32 position, u32 value, u32 ret) {
    u32* r = ctx.r;
    block(ctx, tm, 16);
    st32(r[14] + 4, ld32(position));
    push(ctx, 1);
    push(ctx, u32(-2));
    r[4] = r[14] + 4;
    r[5] = 0x81;
    r[6] = 0x5C00;
    r[7] = value;
    branch_poll(ctx, tm);
    call(ctx, f_0603A784, ret);
}
} // namespace

// The message number moves from r4 to r13 at once, because the calls before its use overwrite r4.
// r13, r14 and PR are saved on entry and restored at the end.
void f_0600742C(SH2Context& ctx) {
    enter(ctx, r_0600742C);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 12);
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    // Two longs: the masked message number at r14 + 0 and the position copy at r14 + 4. r14 stays
    // fixed while pushed arguments move r15, so both remain reachable.
    ctx.r[15] -= 8;
    r[14] = ctx.r[15]; // the frame: message number, then the position copy
    r[13] = r[4];

    // 1. Set-up once per arming, else the display goes off.
    block(ctx, tm, 4);
    if (ld32(kMessageScreenFirstUse) != 0) {
        block(ctx, tm, 3);
        // Cleared before the set-up, so later messages take the other branch until something arms
        // the flag again.
        st32(kMessageScreenFirstUse, 0);
        set_up_display(ctx, tm);
    } else {
        block(ctx, tm, 2);
        branch_poll(ctx, tm);
        call(ctx, f_060116A8, 0x060074E6);
    }

    // 19-21. Sound, directory, frame change.
    call_with(ctx, tm, f_060505D0, 0x060074F0, 0x8032);
    // The directory must be chosen before the loads below, which pass just a file name. f_060121E6
    // undoes this at the end.
    call_with(ctx, tm, f_060124A8, 0x060074F8, kMessagePath);
    call_with(ctx, tm, f_0605BDA8, 0x06007500, 1);
    block(ctx, tm, 2);
    branch_poll(ctx, tm);
    call(ctx, f_0606116E, 0x06007506);

    // 22. The text layer cleared.
    block(ctx, tm, 14);
    // The fill covers 44 x 56 cells from cell 0, 0; with cells of 8 dots that is 352 x 448, the
    // whole picture. Its fifth argument, the blank cell 0x0A00, stays on the stack until after the
    // stream call.
    st32(kTextPlane, kTextMap);
    push(ctx, 0x0A00);
    r[4] = 0;
    r[5] = 0;
    r[6] = 44;
    r[7] = 56;
    branch_poll(ctx, tm);
    call(ctx, f_0603AC5C, 0x0600751E);

    // 23-25. The message's files.
    block(ctx, tm, 12);
    // The mask keeps the table index within 0 to 15, so a number of 18 would show message 2. For
    // message 4 the name pointer is read from 0x0607354C + 16 = 0x0607355C.
    const u32 m = r[13] & 15;
    st32(r[14], m);
    r[4] = ld32(kMessageFileNames + 4 * m);
    r[5] = kVdp2Vram;
    branch_poll(ctx, tm);
    call(ctx, f_060121FC, 0x06007532);
    call_with(ctx, tm, f_060121FC, 0x0600753A, kPageFileName, kPageCopy);
    block(ctx, tm, 4);
    // Read back from the frame to pick the page: message 4 starts at 0x00200000 + 4 x 0x800 =
    // 0x00202000, and 0x800 bytes go to VRAM from there.
    const u32 page = ld32(r[14]);
    call_with(ctx, tm, f_0605187A, 0x0600754A, kVramPage, kPageCopy + page * kPageSize, kPageSize);
    call_with(ctx, tm, f_060121FC, 0x06007552, kColourFileName, kMessageColourRam);
    call_with(ctx, tm, f_060121FC, 0x0600755A, kVramFileName, kCh1Window);

    // 26-27. The stream, until its step reports the end.
    block(ctx, tm, 4);
    // Fifth argument of the stream call, pushed on top of the 0x0A00 left by the fill.
    push(ctx, 0x100);
    call_with(ctx, tm, f_06012D9C, 0x0600756A, kStreamFileName, 4, 4, kStreamBuffer);
    block(ctx, tm, 2);
    // Drops both leftover longs, 0x0A00 and 0x100, which brings r15 back to r14.
    ctx.r[15] += 8;
    // The step runs at least once; r0 = 0 means there is more to do. The poll inside the if stands
    // for the branch back, so the final pass skips it.
    do {
        block(ctx, tm, 3);
        branch_poll(ctx, tm);
        call(ctx, f_06012F2E, 0x06007572);
        block(ctx, tm, 3);
        if (r[0] == 0) branch_poll(ctx, tm);
    } while (r[0] == 0);

    // 28. The numbers.
    block(ctx, tm, 6);
    u32 released = 0;
    // Only messages 2, 5 and 6 carry numbers. released counts the stack bytes print_number leaves
    // behind, 8 for one number and 16 for two; a new case must keep this in step or the pops at
    // the end read the wrong longs.
    switch (ld32(r[14])) {
    case 2:
        print_number(ctx, tm, kNumberPositions, 26, 0x060075A0);
        print_number(ctx, tm, kNumberPositions + 4, 61, 0x060075B6);
        released = 16;
        break;
    case 5:
        print_number(ctx, tm, kNumberPositions + 8, 61, 0x060075CE);
        released = 8;
        break;
    case 6:
        print_number(ctx, tm, kNumberPositions + 8, 26, 0x060075E6);
        released = 8;
        break;
    default:
        break;
    }
    block(ctx, tm, 2);
    ctx.r[15] += released;

    // 29. Display on, back to the root directory.
    block(ctx, tm, 2);
    branch_poll(ctx, tm);
    // The display comes on only now, after the files are loaded and the numbers drawn, so no
    // half-built picture is seen.
    call(ctx, f_0601168A, 0x060075F2);
    block(ctx, tm, 2);
    branch_poll(ctx, tm);
    call(ctx, f_060121E6, 0x060075F8);
    block(ctx, tm, 10);
    // Frees the 8-byte frame, then pops in the reverse of the push order: PR, r13, r14.
    ctx.r[15] += 8;
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

// Has no return path: the saved r14 and PR are not popped, and the second loop ends only through
// the system exit.
void f_060070C4(SH2Context& ctx) {
    enter(ctx, r_060070C4);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 6);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    // 1. Sixty frames in passes of three.
    for (r[14] = 60; i32(r[14]) > 0; r[14] -= 3) {
        for (u32 k = 0; k < 3; k++) {
            block(ctx, tm, 3);
            r[4] = 0;
            branch_poll(ctx, tm);
            // The three calls have separate return addresses, 6 bytes apart: 0x060070D4,
            // 0x060070DA and 0x060070E0.
            call(ctx, f_06053BDA, 0x060070D4 + 6 * k);
        }
        block(ctx, tm, 4);
        branch_poll(ctx, tm);
    }
    // 2. START, newly pressed, leaves through the system exit.
    while (true) {
        block(ctx, tm, 4);
        r[4] = kStartButton;
        branch_poll(ctx, tm);
        call(ctx, f_06051D20, 0x060070F2);
        block(ctx, tm, 3);
        if (r[0] != 0) {
            block(ctx, tm, 4);
            // The exit address is read from its vector at the moment of the call, hence call_via
            // and not a fixed function.
            const u32 exit = ld32(kBiosExitVector);
            branch_poll(ctx, tm);
            call_via(ctx, exit, 0x060070FE);
        }
        block(ctx, tm, 3);
        r[4] = 0;
        branch_poll(ctx, tm);
        call(ctx, f_06053BDA, 0x06007106);
        branch_poll(ctx, tm);
    }
}

void f_06007084(SH2Context& ctx) {
    enter(ctx, r_06007084);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 6);
    push(ctx, ctx.pr);
    r[4] = 4;
    branch_poll(ctx, tm);
    call(ctx, f_0600742C, 0x06007090);
    block(ctx, tm, 4);
    ctx.pr = pop(ctx);
    // PR is restored before the jump, so f_060070C4 runs in place of this routine, with the
    // original caller's return address.
    jump(ctx, f_060070C4);
}

} // namespace p_mnk
