// Mode 10, the test menu: nine items under a cursor that the first pad
// moves, their values stepped with Left and Right, and the tests that A, B
// and C start on some of them (disc audio, sound driver commands, sprite
// sets). Leaving hands the starting stage, record index and input source to
// the next play.
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/display_list/display_list.h"
#include "recompiled/saturn/mnk/display_list/screen_setup.h"
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/main_loop/main_loop_memory.h"
#include "recompiled/saturn/mnk/main_loop/mode_calls.h"
#include "recompiled/saturn/mnk/main_loop/screen_frame.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/sound_modes/sound_modes.h"
#include "recompiled/saturn/mnk/startup/pad_input.h"
#include "recompiled/saturn/mnk/status_scenery/status_scenery.h"
#include "runtime/core/frame.h"
#include "recompiled/saturn/mnk/system_library/system_library.h"
#include "recompiled/saturn/mnk/vdp2_library/vdp2_setters.h"

namespace p_mnk {

// Runs the test menu frame by frame while the mode byte is 10. The sub-mode byte picks the work: 0
// draws the screen and takes a first menu step, 1 takes menu steps, and 2 hands over the chosen
// values and changes the mode. Each turn closes with a frame wait and a fresh pad reading, which
// the next menu step uses. The helpers share the registers of ctx: r12 holds the sub-mode byte's
// address, r13 the current item, r10 the previous one, and r15 the frame of value addresses.
Routine r_060091E0{module, 0x060091E0, f_060091E0, 640};

namespace {
constexpr u32 kPad1Pressed = kPadState + pad_word::kPressed;
constexpr u32 kPad1Repeat = kPadState + pad_word::kRepeat;
constexpr u32 kUp = 0x1000, kDown = 0x2000, kLeft = 0x4000, kRight = 0x8000, kStart = 0x0800;
constexpr u32 kA = 0x0400, kC = 0x0200, kB = 0x0100;
// Item 8 is also the exit: it has a label but no value line, and A, B or C on it advances the
// sub-mode.
constexpr u32 kLastItem = 8;

// Stack slots written at entry: addresses of value bytes, and the right step.
namespace frame_slot {
// Offsets from r15, not in item order. They hold only while nothing else is on the stack, so
// pushed print arguments must be dropped before a slot is read.
constexpr u32 kItem4 = 0, kItem1 = 4, kItem6 = 8, kItem3 = 12, kItem2 = 16, kRightStep = 20, kItem5 = 24;
constexpr u32 kSize = 28;
} // namespace frame_slot

constexpr u32 kVdp1Config = 0x06073640;
constexpr u32 kBackColour = 0x06069B40;
constexpr u32 kHeading = 0x06069B44;
constexpr u32 kBackupLine = 0x06069B60;
constexpr u32 kSecondLine = 0x06069B78;
// The label strings differ in length, so their addresses cannot be worked out from the item
// number.
constexpr u32 kLabels[9] = {0x06069B8C, 0x06069B98, 0x06069BA4, 0x06069BB0, 0x06069BBC,
                            0x06069BC8, 0x06069BD8, 0x06069BE8, 0x06069C04};
constexpr u32 kClutLine = 0x06069C0C;
constexpr u32 kLoadedLine = 0x06069C68;
constexpr u32 kLeftLine = 0x06069C84;
constexpr u32 kReleasedLine = 0x06069C48;
constexpr u32 kClearedLine = 0x06069C28;
constexpr u32 kResultCell1 = 0x25E5ED14;
constexpr u32 kResultCell2 = 0x25E5ED94;
constexpr u32 kVdp1Vram = 0x80000;


// Calls of this routine return to their own addresses; the Part gives none,
// so each carries the next free one of a running sequence.
struct Returns {
    u32 next;
    // The step comes before the value is handed out, so a seed of 0x06009220 gives 0x06009228
    // first.
    u32 operator()() { return next += 8; }
};

template <typename... Args>
void call(SH2Context& ctx, const Timing& tm, Returns& ret, SH2Fn fn, Args... args) {
    block(ctx, tm, 6);
    set_arguments(ctx, args...);
    polled_call(ctx, tm, fn, ret());
}
// The formatted print: its argument (if any) pushed first, the format last;
// the caller drops them where the game does.
void print(SH2Context& ctx, const Timing& tm, Returns& ret, u32 cell, u32 format) {
    block(ctx, tm, 6);
    push(ctx, format);
    ctx.r[4] = cell;
    polled_call(ctx, tm, f_060116BE, ret()); // the routine r14 holds throughout the mode
}
// The value lies beneath the format on the stack, so a call leaves 8 bytes for the caller to drop,
// against 4 after print.
void print1(SH2Context& ctx, const Timing& tm, Returns& ret, u32 cell, u32 format, u32 value) {
    block(ctx, tm, 3);
    push(ctx, value);
    print(ctx, tm, ret, cell, format);
}
// Gives the address of a value byte, not the value; callers load the byte through it.
u32 value_at(SH2Context& ctx, u32 slot) {
    return ld32(ctx.r[15] + slot);
}

void setup(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    Returns ret{0x06009220};
    block(ctx, tm, 6);
    // A direction still held from the previous mode may be in the repeat word. Replacing it with
    // the pressed word lets the menu step in this same frame change a value only on a new press.
    st16(kPad1Repeat, ld16(kPad1Pressed));
    call(ctx, tm, ret, f_0605BBB4, kVdp1Config);
    call(ctx, tm, ret, f_0605BDA2, 0, 2, 0);
    // The erase window from the screen size that the previous mode left.
    block(ctx, tm, 12);
    // Adding 0xFFFF subtracts 1 in the low 16 bits: 224 becomes 0x100DF, whose low half is 223.
    // The height goes on the stack as the fifth argument and stays there until the drop of 16
    // below.
    push(ctx, lds16(kScreenHeight + 2) + 0xFFFF);
    call(ctx, tm, ret, f_0605BAC2, 0, 0, 0, lds16(kScreenWidth + 2) + 0xFFFF);
    call(ctx, tm, ret, f_0605BDB0, 0);
    block(ctx, tm, 3);
    polled_call(ctx, tm, f_06007BB0, ret());
    call(ctx, tm, ret, f_060110D4);
    call(ctx, tm, ret, f_0605E920, 0xFF00, 5);
    call(ctx, tm, ret, f_0605E920, 13, 0);
    call(ctx, tm, ret, f_0605E920, 16, 6);
    call(ctx, tm, ret, f_0605E6F0, 1, 1, 1);
    call(ctx, tm, ret, f_06022698);
    call(ctx, tm, ret, f_0605E816, 16, 16, 0);
    call(ctx, tm, ret, f_0600DEFE, 51);
    call(ctx, tm, ret, f_0605BF80, 15);
    block(ctx, tm, 3);
    // The result of f_0605BF80 is kept in r13 because the calls that follow reuse r0. It is
    // counted in units of 8 bytes and printed later on the CLUT line.
    r[13] = (r[0] & 0xFFFF) * 8;
    call(ctx, tm, ret, f_06061060, 0x25E70000, 1, kBackColour);
    block(ctx, tm, 3);
    polled_call(ctx, tm, f_06007824, ret());
    block(ctx, tm, 6);
    // Value 1 starts from the record index byte, and leave later stores it in kDifficultySetting.
    st8(kTestMenuValues + 1, ld8(kRecordIndexByte));

    print(ctx, tm, ret, 0x25E5E188, kHeading);
    print1(ctx, tm, ret, 0x25E5E288, kBackupLine, ld32(saves::kScoreTotal));
    block(ctx, tm, 6);
    // Drops 4 bytes for the window height, 4 for the heading and 8 for the backup line.
    r[15] += 16;
    // The second line appears only for a non-zero day. It drops its own 8 bytes here, so the stack
    // is the same whether or not it was printed.
    if (ld32(saves::kCreationDay) != 0) {
        print1(ctx, tm, ret, 0x25E5E308, kSecondLine, ld32(saves::kCreationDay));
        r[15] += 8;
    }
    // Labels are 0x100 bytes apart in the plane, so item 8 lies at offset 0x800.
    for (u32 n = 0; n <= kLastItem; n++) {
        print(ctx, tm, ret, kTestMenuLabelCell + n * 0x100, kLabels[n]);
        if (n < kLastItem) branch_poll(ctx, tm);
    }
    print1(ctx, tm, ret, 0x25E5EC94, kClutLine, r[13]);
    block(ctx, tm, 4);
    // Nine labels of 4 bytes and the CLUT line of 8 make 44.
    r[15] += 44;

    block(ctx, tm, 4);
    // r13 becomes the cursor from here on, which is possible only now that the CLUT address in it
    // has been printed.
    r[13] = 0;
    r[4] = 0;
    polled_call(ctx, tm, f_060097F6, ret());
    // The value lines of items 0-7, two a turn.
    for (r[10] = 0; (r[10] & 0xFFFF) < 8; r[10] += 2) {
        block(ctx, tm, 6);
        r[4] = r[10];
        polled_call(ctx, tm, f_0600982E, 0x060093F0);
        block(ctx, tm, 4);
        r[4] = r[10] + 1;
        polled_call(ctx, tm, f_0600982E, 0x060093F8);
        if (((r[10] + 2) & 0xFFFF) < 8) branch_poll(ctx, tm);
    }
    call(ctx, tm, ret, f_0605BDA8, 1);
    block(ctx, tm, 5);
    // Raised last, so that later frames skip the set-up.
    st8(r[12], ld8(r[12]) + 1);
}

// b holds just the A, B and C bits newly pressed. The action applies to the item in r13 after any
// cursor move of the same frame.
void item_action(SH2Context& ctx, const Timing& tm, u32 b) {
    u32* r = ctx.r;
    Returns ret{0x060094C0};
    const u32 item = r[13] & 0xFFFF;
    if (item == 3) {
        block(ctx, tm, 6);
        // Any of the three buttons, alone or together, applies the value here: zero passes 1 and
        // 0, 0, and any other value passes 0 and 31, 15.
        if (ld8(value_at(ctx, frame_slot::kItem3)) == 0) {
            call(ctx, tm, ret, f_06050800, 1);
            call(ctx, tm, ret, f_06050392, 0, 0);
        } else {
            call(ctx, tm, ret, f_06050800, 0);
            call(ctx, tm, ret, f_06050392, 31, 15);
        }
        return;
    }
    if (item == kLastItem) {
        block(ctx, tm, 5);
        st8(r[12], ld8(r[12]) + 1);
        return;
    }
    // Items 0 to 2 have values but no action.
    if (item < 4 || item > 7) return;
    block(ctx, tm, 6);
    // Two buttons at once, such as A with B as 0x0500, equal none of the three constants and are
    // ignored for items 4 to 7.
    if (b != kB && b != kC && b != kA) return;
    switch (item) {
    case 4: {
        // With a value of 0, A and C do nothing; B still works.
        const u32 v = ld8(value_at(ctx, frame_slot::kItem4));
        if (b == kA) {
            if (v == 0) return;
            call(ctx, tm, ret, f_06050218, 15, 15);
            call(ctx, tm, ret, f_060500D8, 15);
            block(ctx, tm, 24);
            // The number in the record is one above the menu value, so value 1 plays 2. The same
            // number goes into the start and end halves of the record, with 1 and 99 beside it.
            const u32 v2 = ld8(value_at(ctx, frame_slot::kItem4)) + 1;
            st32(kCdPlayRecord, 2);
            st8(kCdPlayRecord + 4, v2);
            st8(kCdPlayRecord + 5, 1);
            st32(kCdPlayRecord + 8, 2);
            st8(kCdPlayRecord + 12, v2);
            st8(kCdPlayRecord + 13, 99);
            st8(kCdPlayRecord + 16, 1);
            call(ctx, tm, ret, f_06063F4C, kCdPlayRecord);
        } else if (b == kC) {
            if (v == 0) return;
            block(ctx, tm, 10);
            st32(kCdSeekRecord, 2);
            st8(kCdSeekRecord + 4, v + 1);
            st8(kCdSeekRecord + 5, 1);
            call(ctx, tm, ret, f_06063FEA, kCdSeekRecord);
        } else {
            block(ctx, tm, 4);
            // B changes only the first long of the seek record; the other fields keep what they
            // had.
            st32(kCdSeekRecord, 3);
            call(ctx, tm, ret, f_06063FEA, kCdSeekRecord);
        }
        return;
    }
    // A sends item 5's own value, unsigned. B takes the value of item 6 instead, sign-extended,
    // and C needs none.
    case 5:
        if (b == kA)
            call(ctx, tm, ret, f_060505D0, ld8(value_at(ctx, frame_slot::kItem5)));
        else if (b == kC)
            call(ctx, tm, ret, f_0604FEFC);
        else
            call(ctx, tm, ret, f_060504E4, lds8(value_at(ctx, frame_slot::kItem6)));
        return;
    case 6:
        call(ctx, tm, ret, f_0604F438, lds8(value_at(ctx, frame_slot::kItem6)));
        return;
    // Only item 7 gets here, given the range test above. It has no stack slot, so its value is
    // read straight from the table.
    default: {
        const u32 set = ld8(kTestMenuValues + 7);
        if (b == kB) {
            // The graphics index is set up again before the set is loaded, and C does the same
            // before releasing one.
            call(ctx, tm, ret, f_0600DA86);
            call(ctx, tm, ret, f_0600DDDC, set);
            block(ctx, tm, 5);
            // The halfword counts units of 8 bytes: 0x4000 gives 0x20000 bytes, and the second
            // line then shows 0x60000 left of VDP1's 0x80000.
            const u32 w = ld16(kLastCharacterAddress) * 8;
            print1(ctx, tm, ret, kResultCell1, kLoadedLine, w);
            r[15] += 8;
            print1(ctx, tm, ret, kResultCell2, kLeftLine, kVdp1Vram - w);
            r[15] += 8;
        } else if (b == kC) {
            call(ctx, tm, ret, f_0600DA86);
            call(ctx, tm, ret, f_0600DDEA, set);
            print(ctx, tm, ret, kResultCell1, kReleasedLine);
            print(ctx, tm, ret, kResultCell2, kReleasedLine);
            // Drops the formats of both prints together.
            r[15] += 8;
        } else {
            call(ctx, tm, ret, f_0605BF32);
            print(ctx, tm, ret, kResultCell1, kClearedLine);
            print(ctx, tm, ret, kResultCell2, kReleasedLine);
            r[15] += 8;
        }
        return;
    }
    }
}

void menu_step(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    block(ctx, tm, 14);
    // The item before the move is kept, so that its line can be redrawn if the cursor leaves it.
    r[10] = r[13];
    const u32 pressed = ld16(kPad1Pressed);
    const u32 u = pressed & (kUp | kDown);
    // Up from item 0 goes to 8, and Down from 8 reaches 9 and wraps to 0. Both directions at once
    // match neither case and leave the cursor in place.
    if (u == kUp) {
        r[13] = (r[13] & 0xFFFF) == 0 ? kLastItem : r[13] - 1;
    } else if (u == kDown) {
        r[13] += 1;
        if ((r[13] & 0xFFFF) > kLastItem) r[13] = 0;
    }
    if ((r[13] & 0xFFFF) != (r[10] & 0xFFFF)) {
        block(ctx, tm, 3);
        r[4] = r[13];
        polled_call(ctx, tm, f_060097F6, 0x06009452);
        block(ctx, tm, 3);
        r[4] = r[10];
        polled_call(ctx, tm, f_060097E8, 0x06009458);
    }

    block(ctx, tm, 8);
    // Values follow the repeat word, while the cursor above follows the pressed word. Left with
    // Right matches neither case.
    const u32 h = ld16(kPad1Repeat) & (kLeft | kRight);
    if (h == kLeft) {
        r[4] = r[13];
        // 0xFFFF is -1 as a 16-bit step.
        r[5] = 0xFFFF;
        polled_call(ctx, tm, f_06009804, 0x0600946E);
    } else if (h == kRight) {
        r[4] = r[13];
        r[5] = lds16(r[15] + frame_slot::kRightStep);
        polled_call(ctx, tm, f_06009804, 0x0600947E);
    }

    block(ctx, tm, 6);
    // From sub-mode 1 this gives 2, so leave runs on the next turn of the main loop.
    if (ld16(kPad1Pressed) & kStart) st8(r[12], ld8(r[12]) + 1);
    block(ctx, tm, 5);
    const u32 b = ld16(kPad1Pressed) & (kA | kB | kC);
    if (b != 0) item_action(ctx, tm, b);
}

void leave(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    block(ctx, tm, 3);
    polled_call(ctx, tm, f_06022698, 0x06009780);
    block(ctx, tm, 20);
    // The stack slots are still valid here because the frame is released only after the main loop
    // ends.
    st32(kDifficultySetting, ld8(value_at(ctx, frame_slot::kItem1)));
    st8(kModeByte, 2);
    // r11 is 0, so the mode that follows starts with its sub-mode at the beginning.
    st8(r[12], r[11]);
    st32(kTestMenuStart, 0xFFFFFFFF);
    st8(kInputSourceMode, ld8(value_at(ctx, frame_slot::kItem2)));
}

void frame_end(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    block(ctx, tm, 3);
    // The frame wait comes first, then the pad data is fetched, and the edges are taken from it
    // last. Another order would give the next menu step old button words.
    polled_call(ctx, tm, f_0606116E, 0x060097A4);
    block(ctx, tm, 5);
    r[4] = kPeripheralDataPointer;
    r[5] = kPortStatusPointer;
    polled_call(ctx, tm, f_06061530, 0x060097AE);
    block(ctx, tm, 3);
    polled_call(ctx, tm, sample_controller_edges_0600562A, 0x060097B4);
    block(ctx, tm, 3);
    polled_call(ctx, tm, f_0604F6DE, 0x060097BA);
    block(ctx, tm, 3);
    polled_call(ctx, tm, f_060154E6, 0x060097C0);
    block(ctx, tm, 8);
    st32(kFrameCounter, ld32(kFrameCounter) + 1);
}
} // namespace

void f_060091E0(SH2Context& ctx) {
    enter(ctx, r_060091E0);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;

    block(ctx, tm, 46);
    for (u32 n = 14; n >= 8; n--)
        push(ctx, r[n]);
    push(ctx, ctx.pr);
    r[15] -= frame_slot::kSize;
    // The slots point into the table of values, one byte per item. Items 0 and 7 have no slot.
    st32(r[15] + frame_slot::kItem4, kTestMenuValues + 4);
    st32(r[15] + frame_slot::kItem1, kTestMenuValues + 1);
    st32(r[15] + frame_slot::kItem6, kTestMenuValues + 6);
    st32(r[15] + frame_slot::kItem3, kTestMenuValues + 3);
    st32(r[15] + frame_slot::kItem2, kTestMenuValues + 2);
    st16(r[15] + frame_slot::kRightStep, 1);
    st32(r[15] + frame_slot::kItem5, kTestMenuValues + 5);
    r[8] = kLastItem;
    r[9] = 2;
    r[11] = 0;
    r[12] = kSubModeByte;
    r[14] = entry::kPrintFormat;

    for (;;) {
        block(ctx, tm, 5);
        r[0] = ld8(kModeByte);
        // Tested at the top of a turn, so the turn in which leave changes the mode still completes
        // its frame_end.
        if (r[0] != 10) break;
        block(ctx, tm, 5);
        const u32 state = ld8(r[12]);
        // The set-up is followed by a menu step in the same frame, so the menu answers the pad
        // from its first frame.
        if (state == 0) {
            setup(ctx, tm);
            menu_step(ctx, tm);
        } else if (state == 1) {
            menu_step(ctx, tm);
        } else if (state == 2) {
            leave(ctx, tm);
        }
        frame_end(ctx, tm);
        block(ctx, tm, 4);
        if (ld8(kModeByte) == 10) branch_poll(ctx, tm);
    }

    block(ctx, tm, 32);
    // The restore works only if every helper has dropped what it pushed. pr went on last and comes
    // off first, followed by r8 up to r14.
    r[15] += frame_slot::kSize;
    ctx.pr = pop(ctx);
    for (u32 n = 8; n <= 14; n++)
        r[n] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
