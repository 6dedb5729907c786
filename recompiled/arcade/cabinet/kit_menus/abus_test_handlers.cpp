// The interrupt handlers of the two A-Bus test devices' pages: the first
// drains the words its device holds into a log of at most 512, the second
// serves its device by the interrupt identification and logs each event.
// Both end by acknowledging the A-Bus interrupt.
#include "recompiled/arcade/cabinet/kit_menus/kit_menus.h"

namespace p_cabinet {

Routine r_060154D4{module, 0x060154D4, f_060154D4, 50};
Routine r_06015538{module, 0x06015538, f_06015538, 250};

namespace {
constexpr u32 kFirstStatus = 0x2588FF04;
constexpr u32 kFirstData = 0x2588FF08;
constexpr u32 kSecondCommandLow = 0x2588FF40;
constexpr u32 kSecondStatus = 0x2588FF48; // read: status; write: commands
constexpr u32 kSecondData = 0x2588FF4C;
constexpr u32 kSecondGateA = 0x2588FF54;
constexpr u32 kSecondGateB = 0x2588FF58;
constexpr u32 kFirstLogSize = 512;

// Five passes of reads through the delay pointer, a poll tick each.
void bus_delay(SH2Context& ctx, const Timing& tm) {
    for (u32 k = 0; k < 5; k++) {
        const u32 a = ld32(kBusDelayPointer);
        ld32(a);
        ld32(a);
        branch_poll(ctx, tm);
    }
}

void append(u32 entry) {
    const u32 n = ld32(kExt15Count) + 1;
    st32(kExt15Count, n);
    st16(kExt15Log + 2 * (n - 1), entry);
}
} // namespace

void f_060154D4(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_060154D4);
    st32(kExt14Interrupts, ld32(kExt14Interrupts) + 1);
    while ((ld8(kFirstStatus) & 0x80) != 0) {
        branch_poll(ctx, tm);
        if (i32(ld32(kExt14Count)) >= i32(kFirstLogSize)) {
            ld16(kFirstData);
            continue;
        }
        const u32 n = ld32(kExt14Count) + 1;
        st32(kExt14Count, n);
        st16(kExt14Log + 2 * (n - 1), ld16(kFirstData));
    }
    st32(kAiAck, 1);
    rts(ctx);
}

void f_06015538(SH2Context& ctx) {
    const Timing tm = kit_entry(ctx, r_06015538);
    u32* r = ctx.r;
    push_regs(ctx, {14, 13, 12, 11});
    r[15] -= 4;
    r[14] = 1;
    st16(kSecondGateA, 0);
    bus_delay(ctx, tm);
    const u32 id = ld16(kSecondStatus) & 0x000E;
    st32(r[15], id);
    const u32 marker = id << 8;
    st16(kSecondGateB, 0);
    bus_delay(ctx, tm);
    st32(kExt15Interrupts, ld32(kExt15Interrupts) + 1);
    switch (ld32(r[15])) {
    case 0:
        append(marker);
        st16(kSecondCommandLow, 0x0028);
        break;
    case 2:
    case 10:
        append(marker);
        st16(kSecondStatus, 0x0010);
        break;
    case 4:
    case 12:
        while ((ld16(kSecondStatus) & 1) != 0) {
            bus_delay(ctx, tm);
            append((ld16(kSecondData) & 0x00FF) | marker);
            bus_delay(ctx, tm);
            branch_poll(ctx, tm);
        }
        bus_delay(ctx, tm);
        st16(kSecondStatus, 0x0020);
        break;
    case 6:
        append(marker);
        break;
    case 8:
        append(marker);
        st16(kSecondStatus, 0x0028);
        break;
    case 14:
        append(marker);
        st16(kSecondStatus, 0x0030);
        break;
    default:
        break;
    }
    bus_delay(ctx, tm);
    st16(kSecondStatus, 0x0038);
    bus_delay(ctx, tm);
    st32(kAiAck, r[14]);
    r[15] += 4;
    pop_regs(ctx, {11, 12, 13, 14});
    rts(ctx);
}

} // namespace p_cabinet
