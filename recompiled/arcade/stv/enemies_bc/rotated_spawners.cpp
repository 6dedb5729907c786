// Groups of independent objects at offsets from an origin record: an entry
// may turn its x-y offset by the caller's direction (bit 9 of its direction
// word) and take its heading relative to that direction (bit 8). Only the
// direction's high byte turns the offset; the whole word reaches the heading.
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"

namespace p_stv {

Routine r_0602ECDE{module, 0x0602ECDE, f_0602ECDE, 125};
Routine r_0602EDEC{module, 0x0602EDEC, f_0602EDEC, 130};

namespace {
using namespace enemies_bc;

constexpr u32 kRelative = 0x100, kTurned = 0x200;
// The slot count's word with nine registers and 8 bytes of locals below it.
constexpr u32 kCountWord = 46;

struct TurnedForm {
    u32 entry_size;
    bool with_z;                          // a z offset at +8, the rest 2 bytes on
    u32 direction_word, word112, word114; // word114 0 when absent
    u32 at;
};

void spawn_turned(SH2Context& ctx, const Routine& self, const TurnedForm& f) {
    const Timing tm = core_entry(ctx, self);
    u32* r = ctx.r;
    save(ctx, 8);
    push(ctx, ctx.macl);
    r[15] -= 8;
    st16(r[15], r[6]);
    st16(r[15] + 4, r[7]);
    const u32 origin = r[4];
    u32 entry = r[5];
    const u32 d2 = (ld16(r[15]) >> 8) * 2;
    for (bool again = false; ld32(entry) != 0; again = true) {
        if (again) branch_poll(ctx, tm);
        const u32 c = spawn(ctx, tm, ld32(entry), lds16(r[15] + 4), lds16(r[15] + kCountWord), f.at + 0x2A);
        r[13] = c;
        if (c == 0) break;
        const u32 flags = ld16(entry + f.direction_word);
        if (flags & kTurned) {
            const u32 tx = lds16(kDirectionXTable + d2), ty = lds16(kDirectionYTable + d2);
            const u32 x = lds16(entry + 4), y = lds16(entry + 6);
            ctx.macl = x * ty;
            const u32 xy = ctx.macl;
            ctx.macl = y * tx;
            st32(c + slot::kX, ((xy - ctx.macl) << 8) + ld32(origin + rec::kX));
            ctx.macl = x * tx;
            const u32 xx = ctx.macl;
            ctx.macl = y * ty;
            st32(c + slot::kY, ((xx + ctx.macl) << 8) + ld32(origin + rec::kY));
        } else {
            const u32 x = to_fixed(ctx, tm, ld16(entry + 4), f.at + 0x5C);
            st32(c + slot::kX, ld32(origin + rec::kX) + x);
            const u32 y = to_fixed(ctx, tm, ld16(entry + 6), f.at + 0x68);
            st32(c + slot::kY, ld32(origin + rec::kY) + y);
        }
        const u32 z = f.with_z ? to_fixed(ctx, tm, ld16(entry + 8), f.at + 0x74) : 0;
        st32(c + slot::kZ, ld32(origin + rec::kZ) + z);
        u32 heading = flags << 8;
        if (flags & kRelative) heading += ld16(r[15]);
        st16(c + slot::kDirection, heading);
        st16(c + slot::kWord112, ld16(entry + f.word112));
        st16(c + slot::kWord114, f.word114 == 0 ? 0 : ld16(entry + f.word114));
        entry += f.entry_size;
    }
    r[0] = r[13];
    r[15] += 8;
    ctx.macl = pop(ctx);
    restore(ctx, 8);
    rts(ctx);
}

constexpr TurnedForm kTurned12{12, false, 8, 10, 0, 0x0602ECDE};
constexpr TurnedForm kTurned16{16, true, 10, 12, 14, 0x0602EDEC};
} // namespace

void f_0602ECDE(SH2Context& ctx) {
    spawn_turned(ctx, r_0602ECDE, kTurned12);
}
void f_0602EDEC(SH2Context& ctx) {
    spawn_turned(ctx, r_0602EDEC, kTurned16);
}

} // namespace p_stv
