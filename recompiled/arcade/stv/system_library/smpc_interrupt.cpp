// The SMPC interrupt handler of the peripheral library and the row writers it
// calls. On the board the pads sit in the I/O port block, not on the SMPC, so
// a peripheral batch announces one pad per port and fills its row from the
// ports while stepping over the output registers as if it had read them.
#include "recompiled/arcade/stv/system_library/peripheral_request.h"

namespace p_stv {

Routine r_0605E012{module, 0x0605E012, f_0605E012, 685};
Routine r_0605E56C{module, 0x0605E56C, f_0605E56C, 12};
Routine r_0605E584{module, 0x0605E584, f_0605E584, 2};
Routine r_0605E5E2{module, 0x0605E5E2, f_0605E5E2, 189};
Routine r_0605E8C0{module, 0x0605E8C0, f_0605E8C0, 15};

namespace {
using namespace syslib;

constexpr u32 kSmpcSr = 0x20100061;
constexpr u32 kSmpcIreg0 = 0x20100001;
constexpr u32 kOreg0 = 0x20100021;
constexpr u32 kRequestFull = 1;
constexpr u32 kConnectedDirectly = 0xF0;
constexpr u32 kPadSize = 2;

constexpr u32 oreg(u32 n) {
    return kOreg0 + 2 * n;
}

bool state_is(u32 v) {
    return ld8(periph::kRequestState) == v;
}
void set_state(u32 v) {
    st8(periph::kRequestState, v);
}

// The empty routine's body where the handler carries it inline.
void empty_inline(SH2Context& ctx, const Timing& tm, u32 ret) {
    branch_poll(ctx, tm);
    ctx.pr = ret;
    enter(ctx, r_0605E584);
    rts(ctx);
}

void status_block() {
    st8(periph::kStatusRecord, ld8(oreg(8)));
    st8(periph::kStatusRecord + 1, ld8(oreg(9)));
    const u32 high = ld8(oreg(10));
    st16(periph::kStatusRecord + 2, high << 8 | ld8(oreg(11)));
    u32 battery = 0;
    for (u32 n = 12; n <= 15; n++)
        battery = battery << 8 | ld8(oreg(n));
    st32(periph::kStatusRecord + 4, battery);
    st8(periph::kStatusByte, ld8(oreg(0)));
    st8(periph::kStatusReady, 1);
}

// Seconds first: OREG7 down to OREG1.
void clock_bytes() {
    const u32 buffer = ld32(periph::kClockWrite);
    for (u32 k = 0; k < 7; k++)
        st8(buffer + k, ld8(oreg(7 - k)));
    st8(periph::kClockReceived, 1);
}

// One pass over the current port; true when the port ends here.
bool pass(SH2Context& ctx, const Timing& tm) {
    const u32 owed = ld32(periph::kPortRemaining);
    if (owed == ld32(periph::kProgressBaseline)) {
        set_state(request::kRefused);
        return true;
    }
    st32(periph::kProgressBaseline, owed);
    if (ld8(periph::kStepHeader) == 1) {
        st8(periph::kStepHeader, 0);
        ctx.r[4] = 0;
        polled_call(ctx, tm, f_0605E8C0, 0x0605E260);
        st8(periph::kDeviceSize, kPadSize);
        st8(periph::kStepData, 1);
        st32(periph::kOregPointer, ld32(periph::kOregPointer) + 2);
        empty_inline(ctx, tm, 0x0605E270);
        if (state_is(request::kIssued)) return true;
    }
    if (ld8(periph::kStepData) == 1) {
        st8(periph::kStepData, 0);
        ctx.r[4] = lds8(periph::kDeviceSize);
        polled_call(ctx, tm, f_0605E8DE, 0x0605E2B6);
        const u32 size = ld8(periph::kDeviceSize), room = ld8(periph::kRecordDataSize);
        st8(periph::kKeepBytes, size < room ? size : room);
        const u32 pointer = ld32(periph::kOregPointer);
        // A device whose data would run past OREG31 is not stored.
        if (pointer + 2 * ld8(periph::kDeviceSize) <= kSmpcSr) {
            st8(periph::kDataStep, 2);
            st32(periph::kDataAddress, pointer);
            st32(periph::kOregPointer, pointer + 2 * ld8(periph::kDeviceSize));
            st8(periph::kStepDone, 1);
        }
    }
    if (ld8(periph::kStepDone) == 1) {
        st8(periph::kStepDone, 0);
        polled_call(ctx, tm, f_0605E5E2, 0x0605E3AA);
        st32(periph::kRecordCount, ld32(periph::kRecordCount) + 1);
        polled_call(ctx, tm, f_0605E56C, 0x0605E3B8);
        if (state_is(kRequestFull)) return true;
        st32(periph::kPortRemaining, ld32(periph::kPortRemaining) - 1);
        st8(periph::kStepHeader, 1);
        empty_inline(ctx, tm, 0x0605E3DE);
        if (state_is(request::kIssued)) return true;
    }
    return false;
}

void peripheral_batch(SH2Context& ctx, const Timing& tm) {
    const u32 kind = ld8(kSmpcSr) & 0xC0;
    const u32 started = ld32(periph::kPortsStarted);
    const bool accepted = (kind == 0xC0 && started == 0) || (kind == 0x80 && started != 0);
    if (!accepted) return set_state(request::kRefused);
    set_state(request::kIdle);
    st32(periph::kOregPointer, kOreg0);
    for (bool first = true; i32(ld32(periph::kPortIndex)) < 4; first = false) {
        if (!first) branch_poll(ctx, tm);
        if (i32(ld32(periph::kPortRemaining)) <= 0) {
            st32(periph::kPortRemaining, 1);
            const u32 header = ld32(periph::kPortsWrite) + 2 * ld32(periph::kPortIndex);
            st8(header, kConnectedDirectly);
            st8(header + 1, 1);
            st32(periph::kPortsStarted, ld32(periph::kPortsStarted) + 1);
            st8(periph::kStepHeader, 1);
            st32(periph::kOregPointer, ld32(periph::kOregPointer) + 2);
            polled_call(ctx, tm, f_0605E584, 0x0605E204);
            if (state_is(request::kIssued)) return;
        }
        st32(periph::kProgressBaseline, 0);
        for (bool again = false; i32(ld32(periph::kPortRemaining)) > 0; again = true) {
            if (again) branch_poll(ctx, tm);
            if (pass(ctx, tm)) break;
        }
        if (i32(ld32(periph::kPortRemaining)) <= 0) st32(periph::kPortIndex, ld32(periph::kPortIndex) + 1);
        if (!state_is(request::kIdle)) return;
    }
}

// False where the SMPC gets no answer (the status block of mode 0).
bool take_results(SH2Context& ctx, const Timing& tm) {
    const u32 state = ld8(periph::kRequestState);
    if (state == request::kHeld) return true;
    // No request outstanding. Values above 4, which this program never
    // stores, are taken like 2.
    if (state == request::kIdle || state == kRequestFull || state == request::kRefused) {
        set_state(request::kRefused);
        return true;
    }
    switch (ld8(periph::kLibraryMode)) {
    case 0:
        status_block();
        return false;
    case 2:
        if (ld8(periph::kClockReceived) == 0) {
            // SR bit 7: the output registers hold peripheral data, not the status.
            if ((ld8(kSmpcSr) & 0x80) != 0) {
                set_state(request::kRefused);
            } else {
                clock_bytes();
                set_state(request::kIssued);
            }
            return true;
        }
        [[fallthrough]];
    case 1:
        peripheral_batch(ctx, tm);
        return true;
    default:
        return true;
    }
}

// A continue toggles bit 7; a break repeats it with bit 6 set.
void answer() {
    const u32 state = ld8(periph::kRequestState);
    if (state == request::kIssued) {
        const u32 bits = ~ld8(periph::kContinueBits) & 0xFF;
        st8(periph::kContinueBits, bits);
        st8(kSmpcIreg0, bits & 0x80);
    } else if (state <= request::kHeld) {
        st8(kSmpcIreg0, (ld8(periph::kContinueBits) & 0x80) | 0x40);
    }
}
} // namespace

void f_0605E012(SH2Context& ctx) {
    const Timing tm = library_entry(ctx, r_0605E012);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[15] -= 4;
    const u32 level_word = r[15];
    st32(level_word, mask_interrupts(ctx));
    if (take_results(ctx, tm)) answer();
    restore_level(ctx, ld32(level_word));
    r[15] += 4;
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}

// The capacity is compared signed with the zero-extended word.
void f_0605E56C(SH2Context& ctx) {
    library_entry(ctx, r_0605E56C);
    if (i32(ld32(periph::kRecordCount)) >= i32(ld16(periph::kRecordLimit)))
        st8(periph::kRequestState, kRequestFull);
    rts(ctx);
}

void f_0605E584(SH2Context& ctx) {
    library_entry(ctx, r_0605E584);
    rts(ctx);
}

namespace {
// The pad lines of a player port in the order of the pad's first data byte.
u32 pad_first_byte(u32 m, u32 start_line) {
    return ((m >> 6) & 1) << 7 | ((m >> 7) & 1) << 6 | ((m >> 4) & 1) << 5 | ((m >> 5) & 1) << 4 |
           start_line << 3 | (m & 1) << 2 | ((m >> 2) & 1) << 1 | ((m >> 1) & 1);
}
// X, Y and Z from three lines of the extra port; R, L and the rest released.
u32 pad_second_byte(u32 lines, u32 low) {
    return 0x8F | ((lines >> low) & 1) << 6 | ((lines >> (low + 1)) & 1) << 5 |
           ((lines >> (low + 2)) & 1) << 4;
}
} // namespace

// Active low throughout: the lines pass as they are, every unfed bit reads 1.
void f_0605E5E2(SH2Context& ctx) {
    library_entry(ctx, r_0605E5E2);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, r[13]);
    push(ctx, r[12]);
    push(ctx, ctx.macl);
    const u32 n = ld32(periph::kRecordCount);
    const u32 data = ld32(periph::kRecordsWrite) + (ld8(periph::kRecordDataSize) + 2) * n + 2;
    constexpr u32 kPlayer1 = 0x20400001, kPlayer2 = 0x20400003, kSystem = 0x20400005;
    constexpr u32 kExtraA = 0x20400009, kExtraB = 0x2040000B;
    switch (n) {
    case 0:
    case 1: {
        const u32 m = ld8(n == 0 ? kPlayer1 : kPlayer2);
        const u32 start = (ld8(kSystem) >> (n == 0 ? 4 : 5)) & 1;
        st8(data, pad_first_byte(m, start));
        st8(data + 1, pad_second_byte(ld8(kExtraB), n == 0 ? 0 : 4));
        break;
    }
    case 2:
    case 3: {
        const u32 m = ld8(n == 2 ? kExtraA : kExtraB);
        st8(data, pad_first_byte(m, (m >> 3) & 1));
        st8(data + 1, 0xFF);
        break;
    }
    default:
        break;
    }
    ctx.macl = pop(ctx);
    r[12] = pop(ctx);
    r[13] = pop(ctx);
    r[14] = pop(ctx);
    rts(ctx);
}

// Byte 0 of the current row; MACL kept on the stack across the multiply.
void f_0605E8C0(SH2Context& ctx) {
    library_entry(ctx, r_0605E8C0);
    push(ctx, ctx.macl);
    ctx.macl = (ld8(periph::kRecordDataSize) + 2) * ld32(periph::kRecordCount);
    st8(ld32(periph::kRecordsWrite) + ctx.macl, ctx.r[4]);
    ctx.macl = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
