// A player's ship decision: the decision sound, the option entry by a button
// combination with start, the chosen-ship text, the end of the player's
// choosing, and the ship counted in the play record and the bookkeeping.
#include "recompiled/arcade/stv/core_modes/core_modes.h"
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/menu_screens/menu_screens.h"
#include "recompiled/arcade/stv/player_ships/player_ships_memory.h"

namespace p_stv {

Routine r_06009FEC{module, 0x06009FEC, f_06009FEC, 86};

namespace {
constexpr u32 kDecisionSound = 0x8008, kOptionSound = 0x15;
constexpr u32 kStart = 0x08;
constexpr u32 kOptionKeys = 0x27;
// The option tables in the order they are ORed in, each with its key bit.
constexpr struct {
    u32 key, table;
} kOptionTables[] = {{0x01, 0x06061FEC}, {0x02, 0x06061FF0}, {0x04, 0x06061FF8}, {0x20, 0x06061FF4}};
} // namespace

void f_06009FEC(SH2Context& ctx) {
    const Timing tm = menu::page_entry(ctx, r_06009FEC);
    u32* r = ctx.r;
    push_saved(ctx, 11);
    push(ctx, ctx.pr);
    r[14] = r[4];
    r[13] = r[4] & 0xFF;
    r[12] = 2 * r[13];
    u32 sound = kDecisionSound;
    if (i32(ld32(kModeTimer)) > 0) {
        const u32 k = r[5] & 0xFFFF;
        if ((k & kStart) != 0 && ld32(display_text::kSecondLoopEnable) != 0 && ld32(kLanguageWord) == 0) {
            for (const auto& o : kOptionTables)
                if ((k & o.key) != 0) st16(kPlayOptionFlags, ld16(kPlayOptionFlags) | lds16(o.table + r[12]));
            if ((k & kOptionKeys) != 0) sound = kOptionSound;
        }
    }
    r[4] = sound;
    polled_call(ctx, tm, f_06011B44, 0x0600A046);
    r[4] = r[14];
    branch_poll(ctx, tm);
    call(ctx, f_06009A76, 0x0600A04E);
    st16(menu::kShipWord, ld16(menu::kShipWord) & (0xFFFF - lds16(ships::masks::kChoice + r[12])));
    r[4] = r[13];
    r[5] = ld8(kShipBytes + r[13]);
    branch_poll(ctx, tm);
    call(ctx, f_060052CA, 0x0600A06A);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 11);
    jump(ctx, f_06005020);
}

} // namespace p_stv
