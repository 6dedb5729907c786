// Groups of independent objects spawned from a spawn list, one per entry,
// into the caller's slot range: at the entry's own position or at an offset
// from an origin record, with the longer entries' direction and words; the
// aimed forms take the aim at the chosen player once and add it to the
// directions of the entries that ask for it. A spawn that finds the range
// full ends the list with 0; otherwise the result is the last new object.
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"

namespace p_stv {

Routine r_0602E966{module, 0x0602E966, f_0602E966, 48};
Routine r_0602E9C6{module, 0x0602E9C6, f_0602E9C6, 60};
Routine r_0602EA3E{module, 0x0602EA3E, f_0602EA3E, 62};
Routine r_0602EABA{module, 0x0602EABA, f_0602EABA, 53};
Routine r_0602EB30{module, 0x0602EB30, f_0602EB30, 86};
Routine r_0602EBDC{module, 0x0602EBDC, f_0602EBDC, 88};

namespace {
using namespace enemies_bc;

constexpr u32 kNone = 0xFF;
constexpr u32 kAimFlag = 0x100;

enum class Z { zero, word, origin, origin_word };
enum class Aim { none, word, angle };

struct ListForm {
    u32 entry_size;
    bool relative;              // origin record in r4, list in r5, range in r6 and r7
    int lowest_saved;           // pushes r14 down to this register, then PR
    u32 frame;                  // bytes of locals
    u32 first_word, count_word; // where the range's words lie in the frame
    Z z;
    u32 z_word, direction_word, word112, word114; // entry offsets, kNone when absent
    bool zero114;                                 // +114 written 0 rather than from the entry
    Aim aim;
    int result; // the register that holds the last new object
    u32 at;     // the routine's address, for its call sites
};

void spawn_list(SH2Context& ctx, const Routine& self, const ListForm& f) {
    const Timing tm = core_entry(ctx, self);
    u32* r = ctx.r;
    const u32 origin = r[4];
    u32 entry = f.relative ? r[5] : r[4];
    const u32 first = f.relative ? r[6] : r[5];
    const u32 count = f.relative ? r[7] : r[6];
    save(ctx, f.lowest_saved);
    r[15] -= f.frame;
    st16(r[15] + f.first_word, first);
    st16(r[15] + f.count_word, count);
    u32 aim = 0;
    if (f.aim != Aim::none) {
        r[4] = origin;
        if (f.aim == Aim::word) {
            st16(r[15] + 8, call_fn(ctx, tm, f_0602E6AC, f.at + 0x1A));
        } else {
            r[8] = exts8(call_fn(ctx, tm, f_0602E5F8, f.at + 0x1A));
            aim = r[8];
        }
    }
    u32& last = r[f.result];
    for (bool again = false; ld32(entry) != 0; again = true) {
        if (again) branch_poll(ctx, tm);
        const u32 c = spawn(ctx, tm, ld32(entry), lds16(r[15] + f.first_word), lds16(r[15] + f.count_word),
                            f.at + 0x36);
        last = c;
        if (c == 0) break;
        // The origin is read after each conversion, afresh for every entry.
        const u32 x = to_fixed(ctx, tm, ld16(entry + 4), f.at + 0x40);
        st32(c + slot::kX, (f.relative ? ld32(origin + rec::kX) : 0) + x);
        const u32 y = to_fixed(ctx, tm, ld16(entry + 6), f.at + 0x4A);
        st32(c + slot::kY, (f.relative ? ld32(origin + rec::kY) : 0) + y);
        switch (f.z) {
        case Z::zero:
            st32(c + slot::kZ, 0);
            break;
        case Z::word:
            st32(c + slot::kZ, to_fixed(ctx, tm, ld16(entry + f.z_word), f.at + 0x54));
            break;
        case Z::origin:
            st32(c + slot::kZ, ld32(origin + rec::kZ));
            break;
        case Z::origin_word: {
            const u32 z = to_fixed(ctx, tm, ld16(entry + f.z_word), f.at + 0x54);
            st32(c + slot::kZ, ld32(origin + rec::kZ) + z);
            break;
        }
        }
        if (f.direction_word != kNone) {
            const u32 w = ld16(entry + f.direction_word);
            u32 d = w << 8;
            if (f.aim == Aim::word && (w & kAimFlag)) d += lds16(r[15] + 8);
            if (f.aim == Aim::angle && (w & kAimFlag)) d += aim;
            st16(c + slot::kDirection, d);
        }
        if (f.word112 != kNone) {
            st16(c + slot::kWord112, ld16(entry + f.word112));
            st16(c + slot::kWord114, f.zero114 ? 0 : ld16(entry + f.word114));
        }
        entry += f.entry_size;
    }
    r[0] = last;
    r[15] += f.frame;
    restore(ctx, f.lowest_saved);
    rts(ctx);
}

constexpr ListForm kPositions8{8,     false, 10,    8,     0,         4,  Z::zero,   kNone,
                               kNone, kNone, kNone, false, Aim::none, 13, 0x0602E966};
constexpr ListForm kPositions12{12, false, 10,    8,    4,         0,  Z::zero,   kNone,
                                8,  10,    kNone, true, Aim::none, 14, 0x0602E9C6};
constexpr ListForm kPositions16{16, false, 11, 8,     0,         4,  Z::word,   8,
                                10, 12,    14, false, Aim::none, 13, 0x0602EA3E};
constexpr ListForm kAbout8{8,     true,  10,    8,     0,         4,  Z::origin, kNone,
                           kNone, kNone, kNone, false, Aim::none, 13, 0x0602EABA};
constexpr ListForm kAimedWord12{12, true, 8,     12,   4,         0,  Z::origin, kNone,
                                8,  10,   kNone, true, Aim::word, 13, 0x0602EB30};
constexpr ListForm kAimedAngle16{16, true, 8,  8,     4,          0,  Z::origin_word, 8,
                                 10, 12,   14, false, Aim::angle, 13, 0x0602EBDC};
} // namespace

void f_0602E966(SH2Context& ctx) {
    spawn_list(ctx, r_0602E966, kPositions8);
}
void f_0602E9C6(SH2Context& ctx) {
    spawn_list(ctx, r_0602E9C6, kPositions12);
}
void f_0602EA3E(SH2Context& ctx) {
    spawn_list(ctx, r_0602EA3E, kPositions16);
}
void f_0602EABA(SH2Context& ctx) {
    spawn_list(ctx, r_0602EABA, kAbout8);
}
void f_0602EB30(SH2Context& ctx) {
    spawn_list(ctx, r_0602EB30, kAimedWord12);
}
void f_0602EBDC(SH2Context& ctx) {
    spawn_list(ctx, r_0602EBDC, kAimedAngle16);
}

} // namespace p_stv
