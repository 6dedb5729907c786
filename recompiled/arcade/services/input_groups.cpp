// The input groups of one and two players and the system group, rebuilt from
// the port images at every input read. A clock change's carried coin switch
// bits are merged into the system group's held word first, so the system
// step takes them as the previous state and a coin released across the
// change still shows as released.
#include "recompiled/arcade/services/services.h"
#include "recompiled/arcade/services/services_memory.h"

namespace p_services {

Routine r_0600249C{module, 0x0600249C, f_0600249C, 85};
Routine r_0600229C{module, 0x0600229C, f_0600229C, 32};
Routine r_060022DC{module, 0x060022DC, f_060022DC, 32};
Routine r_06002160{module, 0x06002160, f_06002160, 172};
Routine r_060021A4{module, 0x060021A4, f_060021A4, 174};
Routine r_060021F4{module, 0x060021F4, f_060021F4, 173};
Routine r_0600223A{module, 0x0600223A, f_0600223A, 180};
Routine r_0600232C{module, 0x0600232C, f_0600232C, 22};

namespace {
constexpr u32 kCarriedCoins = 0x80; // in services_flags
constexpr u32 kPerPlayerCoins = 0x04;
constexpr u32 kPortC6Enable = 0x04; // in cabinet_config
constexpr u32 kPortB = kPortImages + 4, kPortC = kPortImages + 8;
constexpr u32 kPortE = kPortImages + 12, kPortF = kPortImages + 16, kSmpcPort2 = kPortImages + 20;

// held, then pressed and released against the previous word.
void store_group(u32 group, u32 held, u32 previous) {
    st16(group, held);
    st16(group + switches::kPressed, held & ~previous);
    st16(group + switches::kReleased, ~held & previous);
}

// A player group from its port, its start line (port C bit 4 or 5 shifted
// to bit 10) and the extra held bits in r5.
void player_group(SH2Context& ctx, u32 port, u32 start_shift) {
    u32* r = ctx.r;
    const u32 old = ld16(r[4]);
    st16(r[4] + 2, old);
    const u32 word = ld32(port), c = ld32(kPortC);
    const u32 held = (word & 7) | (word << 2 & 0x3C0) | (c << start_shift & 0x400) | r[5];
    store_group(r[4], held, old);
}

// The step every builder ends in, with r4 = the player mask.
void system_group(SH2Context& ctx) {
    u32* r = ctx.r;
    push(ctx, r[14]);
    r[14] = 4;
    const u32 mask = r[4];
    const u32 previous = ld16(kSystemSwitches);
    st16(kSystemSwitches + 2, previous);
    const u32 c = ld32(kPortC);
    u32 v = (ld32(kSmpcPort2) << 8 & 0x600) | (c << 7 & 0x4000) | (c & 0xC);
    if (ld32(kCabinetConfig) & kPortC6Enable) v |= c << 7 & 0x2000;
    if ((lds8(kCoinFlags) & kPerPlayerCoins) == 0) {
        v |= c & 3;
        if (mask & 1) v |= c & 0x10;
        if (mask & 2) v |= c & 0x20;
        if (mask & 4) v |= ld32(kPortE) << 3 & 0x40;
        if (mask & 8) v |= ld32(kPortF) << 4 & 0x80;
    } else {
        if (mask & 1) v |= c & 0x11;
        if (mask & 2) v |= c & 0x22;
        if (mask & 4) {
            v |= ld32(kPortE) << 3 & 0x40;
            v |= ld32(kPortImages) << 8 & 0x800;
        }
        if (mask & 8) {
            v |= ld32(kPortF) << 4 & 0x80;
            v |= ld32(kPortB) << 9 & 0x1000;
        }
    }
    store_group(kSystemSwitches, v, previous);
    r[0] = ~v & previous;
    r[4] = mask & 8;
    r[6] = kPortC;
    r[7] = kSystemSwitches;
    r[14] = pop(ctx);
    rts(ctx);
}

// Players 3 and 4: the port's start line is its own bit 3, moved to bit 10.
void far_player(SH2Context& ctx, const Timing& tm, u32 group, u32 port, u32 ret) {
    u32* r = ctx.r;
    r[5] = ld32(port);
    r[6] = r[5] << 7 & 0x400;
    r[4] = group;
    branch_poll(ctx, tm);
    call(ctx, f_0600232C, ret);
}

// The three- and four-player builders up to player 3: the carried coins, and
// groups 0 and 1 with no extra bits (their port F is a player's own port).
void three_players(SH2Context& ctx, const Timing& tm, u32 mode, const u32 (&ret)[4]) {
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = kPlayerSwitches;
    r[4] = mode;
    branch_poll(ctx, tm);
    call(ctx, f_0600249C, ret[0]);
    r[4] = r[14];
    r[5] = 0;
    branch_poll(ctx, tm);
    call(ctx, f_0600229C, ret[1]);
    r[4] = r[14] + switches::kRecordSize;
    r[5] = 0;
    branch_poll(ctx, tm);
    call(ctx, f_060022DC, ret[2]);
    far_player(ctx, tm, r[14] + 2 * switches::kRecordSize, kPortE, ret[3]);
}

// Every builder's end: the player mask in r4, its saves taken back, then the
// system step, whose return is the builder's.
void end_builder(SH2Context& ctx, u32 mask) {
    ctx.r[4] = mask;
    ctx.pr = pop(ctx);
    ctx.r[14] = pop(ctx);
    system_group(ctx);
}

void clear_groups(u32 first, u32 count) {
    for (u32 k = 0; k < count; k++) {
        st32(first + k * switches::kRecordSize, 0);
        st32(first + k * switches::kRecordSize + 4, 0);
    }
}

// Both builders: the carried coins, group 0 from port A with port F bits 0-2.
void first_player(SH2Context& ctx, const Timing& tm, u32 mode, u32 merge_return, u32 group_return) {
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = kPlayerSwitches;
    r[4] = mode;
    branch_poll(ctx, tm);
    call(ctx, f_0600249C, merge_return);
    r[5] = ld32(kPortF) << 3 & 0x38;
    r[4] = kPlayerSwitches;
    r[14] += switches::kRecordSize;
    branch_poll(ctx, tm);
    call(ctx, f_0600229C, group_return);
}
} // namespace

void f_0600249C(SH2Context& ctx) {
    enter(ctx, r_0600249C);
    const Timing tm = services_timing(ctx);
    u32* r = ctx.r;
    push(ctx, r[14]);
    r[14] = kServicesState;
    if (ld32(kServicesFlags) & kCarriedCoins) {
        const u32 s = ~lds8(kCarriedCoinSwitches);
        r[5] = kSystemSwitches;
        const u32 held = ld16(r[5]);
        if ((lds8(kCoinFlags) & kPerPlayerCoins) == 0) {
            st16(r[5], (held & 0xFFFC) | (s & 3));
        } else if (r[4] < 4) {
            // The cases lie before the tests that pick them.
            branch_poll(ctx, tm);
            constexpr u32 kKeep[] = {0xFFFE, 0xFFFC, 0xF7FC, 0xE7FC};
            constexpr u32 kTake[] = {0x1, 0x3, 0x3, 0x3};
            constexpr u32 kHigh[] = {0, 0, 0x0800, 0x1800};
            st16(r[5], (held & kKeep[r[4]]) | (s & kTake[r[4]]) | (s << 9 & kHigh[r[4]]));
        }
        st32(kServicesFlags, ld32(kServicesFlags) & ~kCarriedCoins);
    }
    r[14] = pop(ctx);
    rts(ctx);
}

void f_0600229C(SH2Context& ctx) {
    enter(ctx, r_0600229C);
    player_group(ctx, kPortImages, 6);
    rts(ctx);
}

void f_060022DC(SH2Context& ctx) {
    enter(ctx, r_060022DC);
    player_group(ctx, kPortB, 5);
    rts(ctx);
}

void f_06002160(SH2Context& ctx) {
    enter(ctx, r_06002160);
    const Timing tm = services_timing(ctx);
    first_player(ctx, tm, 0, 0x0600216A, 0x0600217C);
    clear_groups(kPlayerSwitches + switches::kRecordSize, 3);
    end_builder(ctx, 1);
}

void f_060021A4(SH2Context& ctx) {
    enter(ctx, r_060021A4);
    const Timing tm = services_timing(ctx);
    u32* r = ctx.r;
    first_player(ctx, tm, 1, 0x060021AE, 0x060021C0);
    r[5] = ld32(kPortF) >> 1 & 0x38;
    r[4] = r[14];
    r[14] += switches::kRecordSize;
    branch_poll(ctx, tm);
    call(ctx, f_060022DC, 0x060021D0);
    clear_groups(kPlayerSwitches + 2 * switches::kRecordSize, 2);
    end_builder(ctx, 3);
}

void f_060021F4(SH2Context& ctx) {
    enter(ctx, r_060021F4);
    const Timing tm = services_timing(ctx);
    three_players(ctx, tm, 2, {0x060021FE, 0x06002204, 0x0600220C, 0x06002222});
    clear_groups(kPlayerSwitches + 3 * switches::kRecordSize, 1);
    end_builder(ctx, 7);
}

void f_0600223A(SH2Context& ctx) {
    enter(ctx, r_0600223A);
    const Timing tm = services_timing(ctx);
    three_players(ctx, tm, 3, {0x06002244, 0x0600224A, 0x06002252, 0x06002268});
    far_player(ctx, tm, kPlayerSwitches + 3 * switches::kRecordSize, kPortF, 0x0600227E);
    end_builder(ctx, 15);
}

// r4 = group, r5 = port image, r6 = the start line at bit 10.
void f_0600232C(SH2Context& ctx) {
    enter(ctx, r_0600232C);
    u32* r = ctx.r;
    const u32 previous = ld16(r[4]);
    st16(r[4] + 2, previous);
    const u32 held = (r[5] << 2 & 0x3C0) | (r[5] & 7) | r[6];
    r[3] = previous;
    r[7] = held;
    store_group(r[4], held, previous);
    rts(ctx);
}

} // namespace p_services
