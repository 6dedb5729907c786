// The pad display: a picture of a control pad whose stick and buttons follow
// player 1's pad, and which breaks open into spawns and an explosion when the
// stick is spun through three full turns within a counting window.
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/display_list/display_list_entries.h"
#include "recompiled/saturn/mnk/enemies_d/enemies_d.h"
#include "recompiled/saturn/mnk/enemies_e/enemies_e.h"
#include "recompiled/saturn/mnk/large_enemies_c/large_enemies_c.h"

namespace p_mnk {

// Shows a pad that mirrors the held input and adds up stick rotation until it triggers the
// break-up. The entry routine first builds the spawn lists in its stack frame, then runs phase 0
// or 1; a successful set-up goes straight on to the running step. The current and previous stick
// codes, the spin sum and the window counter stay in the slot between passes. trigger finds the
// lists through r15, so it depends on the entry routine's frame layout.
Routine r_060407B4{module, 0x060407B4, f_060407B4, 420};

namespace {

constexpr u32 kPadKind = 0xF4;
constexpr u32 kPadPictures = 0x06078D60;
constexpr u32 kReplayMode = 14;
constexpr u32 kListA = 0x06071930; // 24 bytes
constexpr u32 kListABytes = 24;
constexpr u32 kListsB = 0x06071948; // 96 bytes: two lists of 48
constexpr u32 kListsBBytes = 96;
constexpr u32 kListB2 = 48;
// The frame is 24 + 96 + 12 = 132 bytes: list A at 0, the two B lists at 24 and 72, and the three
// child longs at 120.
constexpr u32 kFrameBytes = kListABytes + kListsBBytes + 12;
constexpr u32 kChildLongs = kListABytes + kListsBBytes;
constexpr u32 kChildSpeed = 0x380;
constexpr u32 kRecords = 3;
constexpr u32 kRecordBytes = 96;
constexpr u32 kCentre = 1;
// One turn has eight stick positions, so three turns make 24 single steps.
constexpr i32 kThreeTurns = 24;
constexpr u32 kWindow = 63;
constexpr u32 kShotFirst = 320;
constexpr u32 kShotCount = 64;
// Slot fields of its own.
constexpr u32 kSpinSum = 122;
constexpr u32 kWindowCounter = 130;
constexpr u32 kPreviousCode = 140;
constexpr u32 kCode = 142;
// Pad bits.
constexpr u32 kRight = 0x8000, kLeft = 0x4000, kDown = 0x2000, kUp = 0x1000;
constexpr u32 kButtonBits[kRecords] = {0x0400, 0x0100, 0x0200}; // A, B, C
// The codes run clockwise from Down: 2 Down, 3 Down-Left, 4 Left, 5 Up-Left, 6 Up, 7 Up-Right, 8
// Right, 9 Down-Right. Neighbours differ by one except where 9 meets 2, and spin_step relies on
// this order.
constexpr u32 kCodes[3][3] = {{1, 4, 8}, {6, 5, 7}, {2, 3, 9}}; // [none, Up, Down][none, Left, Right]

u32 part_record(u32 s, u32 k) {
    return ld32(s + large_slot::kFirstRecord) + k * kRecordBytes;
}
u32 stick_code(u32 pad) {
    // If opposite bits are both set, Up wins over Down, and Right over Left below.
    const u32 v = (pad & kUp) ? 1 : (pad & kDown) ? 2 : 0;
    const u32 h = (pad & kRight) ? 2 : (pad & kLeft) ? 1 : 0;
    return kCodes[v][h];
}
void show_buttons(const HandlerCode& c, u32 s, u32 pad, u32 at) {
    for (u32 k = 0; k < kRecords; k++) {
        c.run(at + 12 * k, at + 12 * k + 10, 7);
        // Each button has a pair of pictures, the even one for released and the odd one for held:
        // A uses 10 and 11, B 12 and 13, C 14 and 15.
        st16(part_record(s, k) + 4, 10 + 2 * k + ((pad & kButtonBits[k]) ? 1 : 0));
    }
}
// Gives 1 for one position clockwise, -1 for one anticlockwise and 0 for no move or a jump: 9 to 2
// is 1, while 3 to 5 is 0. Neither code may be the centre, since 2 to 1 would count as a step;
// running checks both first.
i32 spin_step(i32 prev, i32 cur) {
    if (cur == 2 && prev == 9) return 1;
    if (cur == 9 && prev == 2) return -1;
    const i32 d = cur - prev;
    return d == 1 || d == -1 ? d : 0;
}

// False when no part records could be had and the slot is free again.
bool set_up(const HandlerCode& c, u32 s) {
    c.run(0x20, 0x24, 3);
    if (c.call(f_06017716, 0x26, s, kRecords) == 0) {
        c.run(0x2E, 0x30, 2);
        // A kind of 0 marks the slot free, and the false return keeps the running step away from
        // records that were not obtained.
        st8(s + slot::kKind, 0);
        return false;
    }
    c.run(0x32, 0x5A, 22);
    st8(s + slot::kKind, kPadKind);
    st16(s + large_slot::kDrawFlags, 0x80);
    st32(s + large_slot::kGraphics, kPadPictures);
    st16(s + large_slot::kPattern, 1);
    st16(s + large_slot::kBaseColour, 0x400);
    st16(s + large_slot::kColour, 0x400);
    st8(s + large_slot::kSize, 4);
    st8(s + large_slot::kHitMask, 0);
    st8(s + large_slot::kHitFlags, 0);
    c.call(f_0604432E, 0x5C, s, 0);
    for (u32 k = 0; k < kRecords; k++) {
        c.call(f_060448FC, 0x62 + 8 * k, s, k, kPadPictures);
        branch_poll(c.ctx, c.tm);
    }
    c.run(0x7C, 0xA4, 22);
    st32(s + large_slot::kZ, 0);
    st32(s + large_slot::kY, 0);
    st32(s + large_slot::kX, 0);
    st16(s + large_slot::kScreenX, 64);
    // 0xFFC0 is -64 in 16 bits.
    st16(s + large_slot::kScreenY, 0xFFC0);
    // Starting from the centre makes the first running pass clear both the spin sum and the window
    // counter.
    st16(s + kPreviousCode, kCentre);
    for (u32 k = 0; k < kRecords; k++) {
        st16(part_record(s, k) + 12, 64);
        st16(part_record(s, k) + 14, 0xFFC0);
    }
    st16(s + kWindowCounter, 0);
    st8(s + slot::kPhase, 1);
    return true;
}

void trigger(const HandlerCode& c, u32 s) {
    u32* r = c.ctx.r;
    // The frame address is taken before anything is pushed, because each push below moves r15.
    const u32 frame = r[15];
    c.call(f_0601788A, 0x180, s);
    c.call(f_06032014, 0x186, s + large_slot::kRecord, frame, kShotFirst, kShotCount);
    for (u32 list = 0; list < 2; list++) {
        c.run(0x18A + 14 * list, 0x194 + 14 * list, 6);
        push(c.ctx, kShotCount);
        c.call(f_0604E5F8, 0x196 + 14 * list, s, frame + kListABytes + kListB2 * list,
                   frame + kChildLongs, kShotFirst);
        // Drops the pushed argument, so that the entry routine later releases its frame from the
        // right address.
        r[15] += 4;
    }
    c.call(f_06007EC8, 0x1B6, kSmallBlast, s);
}

// The running step; false when the trigger ended the display.
bool running(const HandlerCode& c, u32 s) {
    const u32 held = ld16(kPadState);
    show_buttons(c, s, held, 0xB0);
    c.run(0xD4, 0xE8, 10);
    st16(s + kCode, stick_code(held));
    st16(s + large_slot::kPattern, stick_code(held));
    // In this mode the pictures are redrawn from the other input word, but kCode still holds the
    // held pad's code, so the spin count does not follow the pictures.
    if (ld8(kModeByte) == kReplayMode) {
        const u32 taken = ld16(kInputCurrent);
        show_buttons(c, s, taken, 0xEA);
        c.run(0x10E, 0x116, 5);
        st16(s + large_slot::kPattern, stick_code(taken));
    }
    c.run(0x118, 0x122, 6);
    const i32 prev = i16(ld16(s + kPreviousCode));
    const i32 cur = i16(ld16(s + kCode));
    // A previous centre restarts the count, so the move out of the centre is never a step. When
    // only the current code is the centre, nothing is counted and the next pass restarts.
    if (prev == i32(kCentre)) {
        c.run(0x124, 0x12A, 4);
        st16(s + kWindowCounter, 0);
        st16(s + kSpinSum, 0);
    } else if (cur != i32(kCentre)) {
        c.run(0x12C, 0x148, 14);
        st16(s + kSpinSum, ld16(s + kSpinSum) + u32(spin_step(prev, cur)));
        // The counter is 0 on the first counted pass, so that pass's step is dropped. After
        // Centre, Up, Up-Right, the step from 6 to 7 gives a sum of 1 that is cleared at once. The
        // next 63 passes can add up before the sum is cleared again.
        if ((ld16(s + kWindowCounter) & kWindow) == 0) {
            c.run(0x14A, 0x14C, 2);
            st16(s + kSpinSum, 0);
        } else {
            c.run(0x14E, 0x158, 6);
            const i32 sum = i16(ld16(s + kSpinSum));
            // The sum is signed, so steps back cancel steps forward and either direction of spin
            // can trigger.
            if (sum == kThreeTurns || sum == -kThreeTurns) {
                trigger(c, s);
                return false;
            }
        }
        c.run(0x15A, 0x160, 4);
        st16(s + kWindowCounter, ld16(s + kWindowCounter) + 1);
    }
    c.run(0x162, 0x168, 4);
    st16(s + kPreviousCode, ld16(s + kCode));
    c.call(f_0601075E, 0x16A, s + large_slot::kRecord);
    for (u32 k = 0; k < kRecords; k++)
        c.call(f_0601075E, 0x170 + 4 * k, part_record(s, k));
    return true;
}

} // namespace

void f_060407B4(SH2Context& ctx) {
    const HandlerCode c(ctx, r_060407B4);
    u32* r = ctx.r;
    c.run(0x00, 0x0C, 9);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[15] -= kFrameBytes;
    const u32 s = r[14] = r[4];
    // The lists are copied on each pass, whatever the phase, and before set_up or running is
    // called.
    for (u32 k = 0; k < kListABytes; k += 4)
        st32(r[15] + k, ld32(kListA + k));
    // The helper takes its operands in r0 to r2: the byte count, the address in the frame and the
    // address of the lists.
    r[0] = kListsBBytes;
    r[1] = r[15] + kListABytes;
    r[2] = kListsB;
    c.call(f_060568D8, 0x14);
    c.run(0x18, 0x1E, 5);
    st32(r[15] + kChildLongs, kChildSpeed);
    st32(r[15] + kChildLongs + 4, 0);
    st32(r[15] + kChildLongs + 8, 0);
    const u32 phase = ld8(s + slot::kPhase);
    bool go_on = phase == 1;
    if (phase == 0) go_on = set_up(c, s);
    if (go_on) running(c, s);
    c.run(0x1C0, 0x1CA, 8);
    r[15] += kFrameBytes;
    ctx.pr = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

} // namespace p_mnk
