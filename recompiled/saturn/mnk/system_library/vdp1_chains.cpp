// The VDP1 library's draw chains: each priority level threads its commands in
// call order through their link words, and the frame's close turns a range of
// levels into one list of VDP1 jump links, lowest level first. Within a level
// area A's chain is drawn before area B's.
#include "recompiled/saturn/mnk/system_library/system_library.h"
#include "runtime/core/frame_load_timing.h"

namespace p_mnk {

namespace {

using namespace syslib;
using namespace syslib::vdp1_chains;

// While the game loads, a DMA-end interrupt may come in between the walk's
// instructions; combat timing is read afresh at each check.
void check_point(SH2Context& ctx) {
    if (ctx.cpu == 0 && ostrel_timing::combat_active == 1 && p_mnk::saturn_load_timing == 1 &&
        ld16(kModeWord) == kLoadScreenMode)
        saturn_check_load_dma(ctx);
}

// One area's view of the walk: its commands and the jump address of slot 0
// of its first command.
struct Area {
    u32 commands;
    u32 first_slot_link;
    u32 command(u32 n) const { return commands + kCommandSize * n; }
    u32 link(u32 n) const { return first_slot_link + 4 * n; }
};

// Command numbers are 16 bits, so a chain never has more links than this; a
// chain whose last number cannot be reached stops there.
constexpr u32 kMostLinks = 0x10000;

// The links from first to last turned into jump addresses; last's link stays.
void convert_chain(SH2Context& ctx, const Timing& tm, const Area& a, u32 first, u32 last) {
    u32 c = first;
    for (u32 steps = 0; c != last && steps < kMostLinks; steps++) {
        // The pass: the command's link word, the jump address and its store, the loop's test.
        block(ctx, tm, 14);
        check_point(ctx);
        const u32 at = a.command(c) + kLinkWord;
        const u32 next = lds16(at);
        st16(at, a.link(next));
        c = next;
        branch_poll(ctx, tm);
    }
}

// A chain entry read and emptied: its first number (sign-extended) and last.
struct Chain {
    u32 first, last;
    bool present() const { return first != 0xFFFFFFFF; }
};
Chain take_chain(u32 entry) {
    const Chain c{lds16(entry), ld16(entry + 2)};
    st16(entry, kEmpty);
    return c;
}

} // namespace

Routine r_060643B2{module, 0x060643B2, f_060643B2, 9};
Routine r_060643C4{module, 0x060643C4, f_060643C4, 38};
Routine r_06064410{module, 0x06064410, f_06064410, 232};

// Forward, one halfword at a time, so an overlapping copy upwards repeats the
// first halfwords.
void f_060643B2(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_060643B2);
    u32* r = ctx.r;
    while (i32(r[6]) > 0) {
        // The pass: the halfword's load and store, both steps, the count and the branch.
        block(ctx, frame.tm, 11);
        r[0] = lds16(r[5]);
        st16(r[4], r[0]);
        r[4] += 2;
        r[5] += 2;
        if (--r[6] != 0) branch_poll(ctx, frame.tm);
    }
    rts(ctx);
}

// A level past the last is drawn in the last; a negative one in level 0, so
// that the link stays inside the table.
void f_060643C4(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_060643C4);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    // The level's bounds and its entry; then the link's store at the chain's
    // head or at its last command; then the entry's last number and the return.
    block(ctx, tm, 20);
    const i32 levels = i32(ld32(vdp1::kLevelCount));
    i32 level = i32(r[4]);
    if (level >= levels) level = levels - 1;
    if (level < 0) level = 0;
    const u32 entry = ld32(vdp1::kChainTable) + 4 * u32(level);
    r[0] = ld32(vdp1::kCommandCount);
    block(ctx, tm, 8);
    if (lds16(entry) == 0xFFFFFFFF)
        st16(entry, r[0]);
    else
        st16(ld32(vdp1::kCommandArea) + kCommandSize * ld16(entry + 2) + kLinkWord, r[0]);
    block(ctx, tm, 6);
    st16(entry + 2, r[0]);
    rts(ctx);
}

// A negative level count walks nothing.
void f_06064410(SH2Context& ctx) {
    const ::DiscFrame frame(ctx, r_06064410);
    const Timing& tm = frame.tm;
    u32* r = ctx.r;
    // The saves, the frame and the areas' set-up; each level's pass, its
    // chains' takes and joins beside the walks' own charges; the way out.
    block(ctx, tm, 45);
    check_point(ctx);
    push_saved(ctx, 8);
    r[15] -= 8;
    const u32 remaining = r[15], last_cell = r[15] + 4;
    st32(remaining, r[4]);
    st32(last_cell, r[7]);

    const u32 area_b = ld32(vdp1::kCommandAreaB), heads = ld32(vdp1::kSlotCount), count_a = ld32(vdp1::kCommandCount);
    const u32 base = lds16(kBufferCommandsLink);
    const Area a{ld32(vdp1::kCommandArea), base + 4 * heads};
    const Area b{area_b, base + 4 * (heads + count_a)};
    u32 previous = 0, first_link = 0;
    // The link into a level's first command, from the record before it.
    const auto enter_level = [&](u32 link) {
        if (previous != 0) st16(previous + kLinkWord, link);
        if (first_link == 0) first_link = link;
    };

    for (u32 n = ld32(remaining); i32(n) > 0; n = ld32(remaining)) {
        block(ctx, tm, area_b == 0 ? 24 : 36);
        check_point(ctx);
        const Chain ca = take_chain(r[5]);
        if (area_b == 0) {
            if (ca.present()) {
                convert_chain(ctx, tm, a, ca.first, ca.last);
                enter_level(a.link(ca.first));
                previous = a.command(ca.last);
            }
        } else {
            if (ca.present()) convert_chain(ctx, tm, a, ca.first, ca.last);
            const Chain cb = take_chain(r[6]);
            if (cb.present()) convert_chain(ctx, tm, b, cb.first, cb.last);
            if (ca.present()) {
                enter_level(a.link(ca.first));
                if (cb.present()) st16(a.command(ca.last) + kLinkWord, b.link(cb.first));
                previous = cb.present() ? b.command(cb.last) : a.command(ca.last);
            } else if (cb.present()) {
                enter_level(b.link(cb.first));
                previous = b.command(cb.last);
            }
        }
        r[5] += 4;
        r[6] += 4;
        st32(remaining, n - 1);
        if (n - 1 != 0) branch_poll(ctx, tm);
    }

    block(ctx, tm, 32);
    check_point(ctx);
    st32(ld32(last_cell), previous);
    r[0] = first_link;
    r[15] += 8;
    pop_saved(ctx, 8);
    check_point(ctx);
    rts(ctx);
    check_point(ctx);
}

} // namespace p_mnk
