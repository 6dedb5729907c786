// Groups of objects spawned from a spawn list into a slot range: at the
// list's own positions, or about a parent record, with the longer entries'
// heading and parameter words; two of them turn the marked headings toward
// the chosen player. Each stops at the first entry that finds the range full
// and reports 0; otherwise the object of the last entry.
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

Routine r_06031E4A{module, 0x06031E4A, f_06031E4A, 48};
Routine r_06031EAA{module, 0x06031EAA, f_06031EAA, 60};
Routine r_06031F22{module, 0x06031F22, f_06031F22, 62};
Routine r_06032014{module, 0x06032014, f_06032014, 86};
Routine r_060320C0{module, 0x060320C0, f_060320C0, 88};

namespace {
using namespace helper_slot;

constexpr u32 kNone = 0xFF;
constexpr u32 kAimWord = 8; // the heading aim's frame word

enum class Aim { none, heading, direction };

// What one spawner reads from its entries and how it places them.
struct ListForm {
    u32 entry_size;
    u32 z_word, direction_word, first_word, second_word; // entry offsets, kNone when absent
    bool relative;                                       // about the parent record in r4
    Aim aim;
    int lowest_saved;                   // saves r14 down to this register
    u32 frame, count_word, slot_word;   // frame size and its two word places
    u32 loop, spawn, place, next, tail; // code offsets
};

void spawn_list(const HandlerCode& c, const ListForm& f) {
    SH2Context& ctx = c.ctx;
    u32* r = ctx.r;
    c.run(0x00, f.loop - 0x0C, 14);
    push_saved(ctx, f.lowest_saved);
    push(ctx, ctx.pr);
    r[15] -= f.frame;
    // The registers hold the list and the parent; the words of the slot
    // range lie in the frame and are reloaded for every spawn.
    const u32 parent = f.relative ? r[4] : 0;
    r[14] = f.relative ? r[5] : r[4];
    r[12] = parent;
    st16(r[15] + f.slot_word, f.relative ? r[6] : r[5]);
    st16(r[15] + f.count_word, f.relative ? r[7] : r[6]);
    u32 aim = 0;
    if (f.aim != Aim::none) {
        c.run(f.loop - 0x0A, f.loop - 0x04, 4);
        if (f.aim == Aim::heading) {
            st16(r[15] + kAimWord, c.call(f_06031B90, f.loop - 0x04, parent));
        } else {
            r[11] = exts8(c.call(f_06031ADC, f.loop - 0x04, parent));
        }
        aim = f.aim == Aim::heading ? lds16(r[15] + kAimWord) : r[11];
    }
    for (u32 n = 0;; n++) {
        if (n > 0) branch_poll(ctx, c.tm);
        c.run(f.loop, f.loop + 0x04, 3);
        const u32 handler = ld32(r[14]);
        if (handler == 0) break;
        c.run(f.loop + 0x06, f.spawn, 6);
        r[13] = c.call(f_06007CEC, f.spawn, handler, lds16(r[15] + f.slot_word), lds16(r[15] + f.count_word));
        c.run(f.spawn + 0x04, f.spawn + 0x08, 3);
        if (r[13] == 0) break;
        // Position: each whole-unit word made 16.16, about the parent or alone.
        const u32 axes[] = {4, 6, f.z_word};
        for (u32 k = 0; k < 3; k++) {
            const u32 at = f.place + 0x0C * k;
            c.run(at, at + 0x06, 5);
            const u32 base = f.relative ? ld32(parent + helper_record::kX + 4 * k) : 0;
            const u32 offset = axes[k] == kNone ? 0 : c.call(f_0605B2F4, at + 0x06, lds16(r[14] + axes[k]));
            c.run(at + 0x0A, at + 0x0A, 2);
            st32(r[13] + kX + 4 * k, base + offset);
        }
        if (f.direction_word != kNone) {
            c.run(f.place + 0x30, f.next - 0x02, 16);
            const u32 direction = ld16(r[14] + f.direction_word);
            u32 heading = direction << 8;
            if (f.aim != Aim::none && (direction & 0x100)) heading += aim;
            st16(r[13] + kHeading, heading);
            st16(r[13] + enemy_slot::kWordA, ld16(r[14] + f.first_word));
            st16(r[13] + enemy_slot::kWordB, f.second_word == kNone ? 0 : ld16(r[14] + f.second_word));
        }
        c.run(f.next, f.next + 0x02, 2);
        r[14] += f.entry_size;
    }
    c.run(f.tail, f.tail + 0x0C, 12);
    r[0] = r[13];
    r[15] += f.frame;
    ctx.pr = pop(ctx);
    pop_saved(ctx, f.lowest_saved);
    rts(ctx);
}

// The absolute forms keep the z word of an 8- or 12-byte entry at 0.
constexpr ListForm kAbsolute8{8, kNone, kNone, kNone, kNone, false, Aim::none, 10,
                              8, 4,     0,     0x18,  0x22,  0x2A,  0x4E,      0x52};
constexpr ListForm kAbsolute12{12, kNone, 8, 10,   kNone, false, Aim::none, 10,
                               8,  0,     4, 0x18, 0x22,  0x2A,  0x66,      0x6A};
constexpr ListForm kAbsolute16{16, 8, 10, 12,   14,   false, Aim::none, 11,
                               8,  4, 0,  0x18, 0x22, 0x2A,  0x6A,      0x6E};
constexpr ListForm kAimedByHeading{12, kNone, 8, 10,   kNone, true, Aim::heading, 8,
                                   12, 0,     4, 0x24, 0x2E,  0x36, 0x92,         0x96};
constexpr ListForm kAimedByDirection{16, 8, 10, 12,   14,   true, Aim::direction, 8,
                                     8,  0, 4,  0x24, 0x2E, 0x36, 0x96,           0x9A};
} // namespace

void f_06031E4A(SH2Context& ctx) {
    spawn_list(HandlerCode(ctx, r_06031E4A), kAbsolute8);
}

void f_06031EAA(SH2Context& ctx) {
    spawn_list(HandlerCode(ctx, r_06031EAA), kAbsolute12);
}

void f_06031F22(SH2Context& ctx) {
    spawn_list(HandlerCode(ctx, r_06031F22), kAbsolute16);
}

void f_06032014(SH2Context& ctx) {
    spawn_list(HandlerCode(ctx, r_06032014), kAimedByHeading);
}

void f_060320C0(SH2Context& ctx) {
    spawn_list(HandlerCode(ctx, r_060320C0), kAimedByDirection);
}

} // namespace p_mnk
