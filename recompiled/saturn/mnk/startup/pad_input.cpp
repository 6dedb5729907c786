// Pad input: both SMPC peripheral records sampled into pad_state (held,
// previous and newly pressed words, active high), the device classified into
// pad_device_kind, and a six-byte analog stick turned into eight-way
// direction buttons.
//
// The stick conversion at 0x0600545E is reached by a branch from the button
// routine and returns to that routine's caller; its body is copied into the
// button routine. Each routine charges its blocks when it reaches them.
#include "recompiled/saturn/mnk/startup/pad_input.h"

#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/memory_map.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/startup/distances.h"
#include "recompiled/saturn/mnk/startup/pad_packet.h"
#include "runtime/core/frame.h"

namespace p_mnk {

Routine r_060054E6{module, 0x060054E6, f_060054E6, 29};
Routine r_06005520{module, 0x06005520, read_peripheral_buttons_06005520, 201};  // 133 and the stick's 68
Routine r_0600562A{module, 0x0600562A, sample_controller_edges_0600562A, 79};
Routine r_060056C8{module, 0x060056C8, f_060056C8, 26};

namespace {
using namespace peripheral_record;

constexpr u32 kVectorDirection = 0x060355B8;
constexpr u32 kSquareRoot = 0x0600440C;
constexpr i32 kDeadZone = 64;


// The record and kind halfword of port r4 (R in r14, K in r13).
inline u32 record_of(u32 port) { return ld32(kPadRecordPointer) + kPeripheralRecordSize * port; }
inline u32 kind_of(u32 port) { return kPadDeviceKind + 2 * port; }

// Stick conversion: w with the buttons of the nearest eighth of a turn pressed
// when the stick leaves the dead zone. Returns from the button routine.
void stick_buttons(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    const u32 R = r[14];
    block(ctx, tm, {0x0600545E, 0x06005474, 24});
    push(ctx, r[12]);
    push(ctx, ctx.pr);
    push(ctx, ctx.macl);
    r[12] = lds16(R + kButtons);
    r[4] = ld8(R + kAxisX) - 128;
    r[5] = ld8(R + kAxisY) - 128;
    branch_poll(ctx, tm);
    call(ctx, f_060355B8, 0x06005476);

    block(ctx, tm, {0x06005476, 0x0600548C, 19});
    r[13] = exts16(r[0]);  // the direction in 1/256 turn
    {
        const i32 x = i32(ld8(R + kAxisX)) - 128, y = i32(ld8(R + kAxisY)) - 128;
        r[4] = u32(x * x + y * y);
    }
    branch_poll(ctx, tm);
    call(ctx, f_0600440C, 0x0600548E);

    block(ctx, tm, {0x0600548E, 0x060054A0, 17});
    r[0] = exts16(r[0]);
    if (i32(r[0]) > kDeadZone) {
        // Eighth k covers 32k - 16 .. 32k + 15.
        block(ctx, tm, {0x060054AA, 0x060054C0, 14});
        r[1] = u32((i32(i16(u16(r[13] << 8))) + 0x1000) >> 13) & 7;
        block(ctx, tm, {0x060054C2, 0x060054D4, 12});
        r[12] &= ~ld16(kStickDirectionMasks + 2 * r[1]);
    } else {
        block(ctx, tm, {0x060054A2, 0x060054A8, 5});
    }

    block(ctx, tm, {0x060054D6, 0x060054E4, 19});
    r[0] = exts16(r[12]);
    ctx.macl = pop(ctx);
    ctx.pr = pop(ctx);
    r[12] = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

// Axes reset for devices that do not send them.
inline void centre(u32 R, bool first_axis) {
    st8(R + kAxisY, 0x80);
    if (first_axis) st8(R + kAxisX, 0x80);
    st8(R + kAnalog7, 0);
    st8(R + kAnalog6, 0);
}
}  // namespace

void f_060054E6(SH2Context& ctx) {
    enter(ctx, r_060054E6);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, {0x060054E6, 0x060054FC, 18});
    r[2] = record_of(r[4]);
    r[3] = 0xF0;
    st8(r[2] + kType, r[3]);
    r[5] = kind_of(r[4]);
    r[6] = 3;
    st16(r[5], r[6]);
    block(ctx, tm, {0x060054FE, 0x06005514, 24});
    r[7] = 0xFFFF;
    st16(r[2] + kButtons, r[7]);
    r[3] = 0x80;
    st8(r[2] + kAxisY, r[3]);
    st8(r[2] + kAxisX, r[3]);
    block(ctx, tm, {0x06005516, 0x0600551E, 10});
    r[6] = 0;
    st8(r[2] + kAnalog7, r[6]);
    st8(r[2] + kAnalog6, r[6]);
    r[0] = 0xFFFF;
    rts(ctx);
}

void read_peripheral_buttons_06005520(SH2Context& ctx) {
    enter(ctx, r_06005520);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    const u32 port = r[4];

    // 1. A direct port with nothing plugged in marks its record.
    block(ctx, tm, {0x06005520, 0x06005536, 18});
    push(ctx, r[14]);
    push(ctx, r[13]);
    r[14] = record_of(port);
    r[13] = kind_of(port);
    r[1] = ld32(kPortStatusPointer) + 2 * port;
    r[0] = ld8(r[1]);
    if (r[0] == 0xF0) {
        block(ctx, tm, {0x06005538, 0x0600553E, 7});
        r[0] = ld8(r[1] + 1);
        if (r[0] == 0) {
            block(ctx, tm, {0x06005540, 0x06005544, 6});
            st8(r[14] + kType, 0xF0);
        }
    }

    // 2. By device type, and for analog devices by data size.
    const u32 R = r[14];
    block(ctx, tm, {0x06005546, 0x0600554A, 7});
    r[0] = ld8(R + kType);
    if (r[0] == 0x00) {
        block(ctx, tm, {0x060055A0, 0x060055B6, 25});
        st16(r[13], 0);
        centre(R, true);
    } else if (block(ctx, tm, {0x0600554C, 0x0600555C, 14}), r[0] == 0x10) {
        block(ctx, tm, {0x0600555E, 0x06005560, 3});
        r[0] = ld8(R + kSize);
        block(ctx, tm, {0x06005562, 0x06005564, 3});
        block(ctx, tm, {0x060055DA, 0x060055DC, 3});
        if (r[0] == 3) {
            block(ctx, tm, {0x060055EA, 0x060055F2, 11});
            st16(r[13], 0);
            centre(R, false);  // a three-byte device keeps its first axis
        } else if (block(ctx, tm, {0x060055DE, 0x060055E0, 3}), r[0] == 5) {
            block(ctx, tm, {0x060055F4, 0x060055FA, 8});
            st16(r[13], 2);
            st8(R + kAnalog7, 0);
        } else if (block(ctx, tm, {0x060055E2, 0x060055E4, 3}), r[0] == 6) {
            block(ctx, tm, {0x060055FC, 0x060055FE, 5});
            st16(r[13], 1);
            branch_poll(ctx, tm);
            stick_buttons(ctx, tm);
            return;
        } else if (block(ctx, tm, {0x060055E6, 0x060055E8, 3}), r[0] == 9) {
            block(ctx, tm, {0x06005600, 0x0600560E, 15});
            st16(r[13], 2);
        } else {
            block(ctx, tm, {0x06005610, 0x06005618, 12});
            st16(r[13], 2);
        }
    } else {
        // Not connected, or a device the game does not know: no button pressed.
        block(ctx, tm, {0x060055B8, 0x060055CC, 24});
        st16(r[13], 3);
        st16(R + kButtons, 0xFFFF);
        block(ctx, tm, {0x060055CE, 0x060055D8, 11});
        centre(R, true);
    }

    // 3. The button word, through the pad hook.
    block(ctx, tm, {0x0600561A, 0x0600561C, 4});
    block(ctx, tm, {0x0600561E, 0x06005628, 15});
    r[0] = exts16(read_pad_packet(R, port));
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void sample_controller_edges_0600562A(SH2Context& ctx) {
    enter(ctx, r_0600562A);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    constexpr u32 pad1 = kPadState, pad2 = kPadState + kPadStateSize;

    // 1-3. The current records; last frame's held words become the previous ones.
    block(ctx, tm, {0x0600562A, 0x06005640, 26});
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, ctx.pr);
    st32(kPadRecordPointer, ld32(kPeripheralDataPointer));
    st16(pad1 + pad_word::kPrevious, ld16(pad1 + pad_word::kHeld));
    st16(pad2 + pad_word::kPrevious, ld16(pad2 + pad_word::kHeld));
    r[4] = 0;
    branch_poll(ctx, tm);
    call(ctx, read_peripheral_buttons_06005520, 0x06005642);
    block(ctx, tm, {0x06005642, 0x0600564A, 10});
    st16(pad1 + pad_word::kHeld, ~r[0]);

    // 4. Port 1 is read only when port 0 is not an empty direct port.
    block(ctx, tm, {0x0600564C, 0x0600565C, 16});
    r[14] = ld32(kPortStatusPointer);
    bool empty = false;
    if (ld8(r[14]) == 0xF0) {
        block(ctx, tm, {0x0600565E, 0x06005664, 9});
        empty = ld8(r[14] + 1) == 0;
    }
    if (empty) {
        block(ctx, tm, {0x06005666, 0x06005668, 3});
        r[4] = 1;
        branch_poll(ctx, tm);
        call(ctx, f_060054E6, 0x0600566A);
        block(ctx, tm, {0x0600566A, 0x0600566C, 3});
    } else {
        block(ctx, tm, {0x0600566E, 0x06005670, 3});
        r[4] = 1;
        branch_poll(ctx, tm);
        call(ctx, read_peripheral_buttons_06005520, 0x06005672);
    }

    // 5. Newly pressed: held now and not held before.
    block(ctx, tm, {0x06005672, 0x06005688, 24});
    st16(pad2 + pad_word::kHeld, ~r[0]);
    r[1] = ld16(pad1 + pad_word::kHeld);
    st16(pad1 + pad_word::kPressed, (r[1] ^ ld16(pad1 + pad_word::kPrevious)) & r[1]);
    block(ctx, tm, {0x0600568A, 0x060056C6, 23});
    r[1] = ld16(pad2 + pad_word::kHeld);
    st16(pad2 + pad_word::kPressed, (r[1] ^ ld16(pad2 + pad_word::kPrevious)) & r[1]);
    ctx.pr = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

void f_060056C8(SH2Context& ctx) {
    enter(ctx, r_060056C8);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, {0x060056C8, 0x060056DE, 32});
    r[5] = ld32(kPadRecordPointer);
    r[4] = kPreviousPadRecords;
    for (u32 k = 0; k < 8; k++) {
        if (k == 4) block(ctx, tm, {0x060056E0, 0x060056FA, 27});
        r[0] = lds16(r[5] + 2 * k);
        st16(r[4] + 2 * k, r[0]);
    }
    rts(ctx);
}

}  // namespace p_mnk
