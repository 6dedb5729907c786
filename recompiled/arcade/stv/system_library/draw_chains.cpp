// The VDP1 draw-priority chains: each command linked into its level's chain
// as it is written, and at the close the chains of a run of levels turned
// into VDP1 jump links, lowest level first, with area B's commands of a level
// behind area A's. The half-word copy serves the command writers.
#include "recompiled/arcade/stv/system_library/system_library.h"

namespace p_stv {

Routine r_0605EF72{module, 0x0605EF72, f_0605EF72, 9};
Routine r_0605EF84{module, 0x0605EF84, f_0605EF84, 38};
Routine r_0605EFD0{module, 0x0605EFD0, f_0605EFD0, 232};

namespace {
using namespace syslib;

constexpr u32 kCommandSize = 32;
constexpr u32 kLinkWord = 2;
constexpr u32 kEmpty = 0xFFFF;

u32 link_word(u32 area, u32 command) {
    return area + kCommandSize * command + kLinkWord;
}

// The chain from head to tail rewritten as link values; the tail's link word
// is left for the join.
void convert(SH2Context& ctx, const Timing& tm, u32 area, u32 base, u32 head, u32 tail) {
    for (u32 c = head; c != tail;) {
        const u32 word = link_word(area, c);
        const u32 next = lds16(word);
        st16(word, base + 4 * next);
        c = next;
        branch_poll(ctx, tm);
    }
}

struct Chain {
    u32 head, tail; // sign-extended words
    bool empty() const { return head == 0xFFFFFFFF; }
};
Chain take_entry(u32 entry) {
    const Chain c{lds16(entry), lds16(entry + 2)};
    st16(entry, kEmpty);
    return c;
}
} // namespace

void f_0605EF72(SH2Context& ctx) {
    const Timing tm = library_entry(ctx, r_0605EF72);
    u32* r = ctx.r;
    for (bool again = false; i32(r[6]) > 0; again = true) {
        if (again) branch_poll(ctx, tm);
        r[0] = lds16(r[5]);
        st16(r[4], r[0]);
        r[4] += 2;
        r[5] += 2;
        r[6] -= 1;
    }
    rts(ctx);
}

// A level of L or more goes into level L - 1; the writer fills command n next.
void f_0605EF84(SH2Context& ctx) {
    library_entry(ctx, r_0605EF84);
    u32* r = ctx.r;
    const u32 levels = ld32(vdp1::kLevelCount);
    u32 level = r[4];
    if (i32(level) >= i32(levels)) level = levels - 1;
    const u32 entry = ld32(vdp1::kChainTable) + 4 * level;
    const u32 n = ld32(vdp1::kStreamCount);
    if (lds16(entry) == 0xFFFFFFFF) {
        st16(entry, n);
        st16(entry + 2, n);
    } else {
        st16(link_word(ld32(vdp1::kStreamBuffer), ld16(entry + 2)), n);
        st16(entry + 2, n);
    }
    r[0] = n;
    rts(ctx);
}

void f_0605EFD0(SH2Context& ctx) {
    const Timing tm = library_entry(ctx, r_0605EFD0);
    u32* r = ctx.r;
    push_saved(ctx, 8);
    r[15] -= 8;
    const u32 frame = r[15];
    st32(frame, r[4]);
    st32(frame + 4, r[7]);

    const u32 base_a = lds16(vdp1::kTableLink) + 4 * ld32(vdp1::kCommandCount);
    const u32 base_b = base_a + 4 * ld32(vdp1::kStreamCount);
    const u32 area_a = ld32(vdp1::kStreamBuffer), area_b = ld32(vdp1::kStreamBufferB);
    const bool dual = area_b != 0;
    u32 entry_a = r[5], entry_b = r[6];
    u32 prev = 0, first = 0;
    // Links the run so far to the chain that starts at link value v.
    const auto join = [&](u32 v) {
        if (prev != 0) st16(prev + kLinkWord, v);
        if (first == 0) first = v;
    };
    for (bool again = false; i32(ld32(frame)) > 0; again = true) {
        if (again) branch_poll(ctx, tm);
        st32(frame, ld32(frame) - 1);
        const Chain a = take_entry(entry_a);
        entry_a += 4;
        if (!a.empty()) convert(ctx, tm, area_a, base_a, a.head, a.tail);
        if (!dual) {
            if (a.empty()) continue;
            join(base_a + 4 * a.head);
            prev = area_a + kCommandSize * a.tail;
            continue;
        }
        const Chain b = take_entry(entry_b);
        entry_b += 4;
        if (!b.empty()) convert(ctx, tm, area_b, base_b, b.head, b.tail);
        if (!a.empty()) {
            join(base_a + 4 * a.head);
            if (!b.empty()) {
                st16(link_word(area_a, a.tail), base_b + 4 * b.head);
                prev = area_b + kCommandSize * b.tail;
            } else {
                prev = area_a + kCommandSize * a.tail;
            }
        } else if (!b.empty()) {
            join(base_b + 4 * b.head);
            prev = area_b + kCommandSize * b.tail;
        }
    }
    r[7] = ld32(frame + 4);
    st32(r[7], prev);
    r[0] = first;
    r[15] += 8;
    pop_saved(ctx, 8);
    rts(ctx);
}

} // namespace p_stv
