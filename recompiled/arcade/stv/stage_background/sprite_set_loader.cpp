// The sprite set loader: an object in slots 7-13 that loads one item of a
// sprite set's load list a frame, so a large set is spread over many frames.
// A failed load does not stop it; a load entry of 0 items wraps to 65536, and
// a set table entry of 0 is walked from address 0, as the game does.
#include "recompiled/arcade/stv/render_queue/render_queue.h"
#include "recompiled/arcade/stv/render_queue/render_queue_memory.h"
#include "recompiled/arcade/stv/stage_background/stage_background.h"
#include "recompiled/arcade/stv/stage_background/stage_background_memory.h"

namespace p_stv {

Routine r_06023F8A{module, 0x06023F8A, f_06023F8A, 105};
Routine r_0602405C{module, 0x0602405C, f_0602405C, 22};
Routine r_06024088{module, 0x06024088, f_06024088, 24};

using namespace stage_background;

namespace {

constexpr u32 kHandler = 0x06023F8A;
constexpr u32 kListEnd = 0xFFFF;
constexpr u32 kLargestSet = 256;

// The two starts: the set number (a word) or the list address (a long) kept
// in a stack long across the spawn in slots 7-13, then stored into the new
// slot; r0 = 0, or -1 with nothing written; r4 = the slot or 0.
void start(SH2Context& ctx, const Timing& tm, bool on_list, u32 ret) {
    u32* r = ctx.r;
    push(ctx, ctx.pr);
    r[15] -= 4;
    const u32 kept = r[15];
    if (on_list)
        st32(kept, r[4]);
    else
        st16(kept, r[4]);
    const u32 at = spawn_loader(ctx, tm, kHandler, ret);
    r[4] = at;
    if (at == 0) {
        r[0] = 0xFFFFFFFF;
    } else {
        if (on_list) {
            st32(at + set_loader::kEntry, ld32(kept));
            st16(at + set_loader::kSetNumber, kListEnd);
        } else {
            st16(at + set_loader::kSetNumber, ld16(kept));
        }
        r[0] = 0;
    }
    r[15] += 4;
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace

void f_06023F8A(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06023F8A);
    u32* r = ctx.r;
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    const u32 s = r[14];
    auto leave = [&] {
        ctx.pr = pop(ctx);
        r[14] = pop(ctx);
        rts(ctx);
    };
    const u32 phase = ld8(s + object::kPhase);
    if (phase == 2) {
        r[4] = ld32(s + set_loader::kItemTable);
        r[5] = lds16(s + set_loader::kItem);
        r[6] = lds16(s + set_loader::kCharacter);
        r[7] = lds16(s + set_loader::kColour);
        polled_call(ctx, tm, f_0600D7F8, 0x06024014);
        st16(s + set_loader::kItem, ld16(s + set_loader::kItem) + ld16(s + set_loader::kItemStep));
        st16(s + set_loader::kCharacter,
             ld16(s + set_loader::kCharacter) + ld16(s + set_loader::kCharacterStep));
        const u32 left = (ld16(s + set_loader::kItemsLeft) - 1) & 0xFFFF;
        st16(s + set_loader::kItemsLeft, left);
        if (left == 0) {
            st32(s + set_loader::kEntry, ld32(s + set_loader::kEntry) + load_entry::kSize);
            st8(s + object::kPhase, 1);
        }
        return leave();
    }
    if (phase > 2) return leave();
    if (phase == 0) {
        const u32 n = ld16(s + set_loader::kSetNumber);
        if (n <= kLargestSet) st32(s + set_loader::kEntry, ld32(ld32(kSpriteSetTablePointer) + n * 4));
    }
    const u32 at = ld32(s + set_loader::kEntry);
    if (ld16(at + load_entry::kItem) == kListEnd) {
        st8(s + object::kKind, 0);
        return leave();
    }
    st16(s + set_loader::kItem, ld16(at + load_entry::kItem));
    st16(s + set_loader::kItemStep, ld16(at + load_entry::kItemStep));
    st16(s + set_loader::kCharacter, ld16(at + load_entry::kCharacter));
    st16(s + set_loader::kCharacterStep, ld16(at + load_entry::kCharacterStep));
    st16(s + set_loader::kColour, ld16(at + load_entry::kColour));
    st16(s + set_loader::kItemsLeft, ld16(at + load_entry::kCount));
    st32(s + set_loader::kItemTable, ld32(at + load_entry::kItemTable));
    st8(s + object::kPhase, 2);
    leave();
}

void f_0602405C(SH2Context& ctx) {
    start(ctx, core_entry(ctx, r_0602405C), false, 0x0602406C);
}

void f_06024088(SH2Context& ctx) {
    start(ctx, core_entry(ctx, r_06024088), true, 0x06024098);
}

} // namespace p_stv
