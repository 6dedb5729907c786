// Colour changes deferred to the vertical blank: copies and palette lists put
// into vram_transfer_queue, the queue emptied and served, and colour blends
// staged in colour_ram_shadow and queued from there.
//
// An entry's first long is its in-use mark and is written first; the stores
// that fill one entry are made with no time charged between them, so the
// V-Blank-IN service, which runs only at a poll point, never sees a half
// filled entry.
#include "recompiled/saturn/mnk/game_state/game_state.h"
#include "recompiled/saturn/mnk/game_state/game_state_memory.h"
#include "recompiled/saturn/mnk/main_loop/mode_calls.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/startup/distances.h"
#include "recompiled/saturn/mnk/startup/vblank_in.h"
#include "runtime/core/frame.h"

namespace p_mnk {

Routine r_06011ABC{module, 0x06011ABC, f_06011ABC, 52};
Routine r_06011B76{module, 0x06011B76, f_06011B76, 25};
Routine r_06011BA8{module, 0x06011BA8, f_06011BA8, 34};
Routine r_06011BEC{module, 0x06011BEC, f_06011BEC, 55};
Routine r_06011C5E{module, 0x06011C5E, f_06011C5E, 26};
Routine r_06011C92{module, 0x06011C92, f_06011C92, 31};
Routine r_06011CD0{module, 0x06011CD0, f_06011CD0, 27};

namespace {
constexpr u32 kPaletteListKind = 0x10000;
constexpr u32 kQueueFull = u32(-1);
constexpr u32 kBlendLevels = 32;

// The first free entry of the queue, or 0 when every entry is in use.
u32 free_entry(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    block(ctx, tm, 4);
    for (r[7] = 0; r[7] < kQueueEntries; r[7]++) {
        block(ctx, tm, 7);
        r[3] = kVramTransferQueue + kQueueEntrySize * r[7];
        if (ld32(r[3] + queue_entry::kKind) == 0) return r[3];
        branch_poll(ctx, tm);
    }
    return 0;
}
} // namespace

void f_06011CD0(SH2Context& ctx) {
    enter(ctx, r_06011CD0);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    const u32 e = free_entry(ctx, tm);
    block(ctx, tm, 6);
    if (e == 0) {
        r[0] = kQueueFull;
        return rts(ctx);
    }
    st32(e + queue_entry::kKind, r[6]);
    st32(e + queue_entry::kSource, r[4]);
    st32(e + queue_entry::kDestination, r[5]);
    r[0] = 0;
    rts(ctx);
}

void f_06011C5E(SH2Context& ctx) {
    enter(ctx, r_06011C5E);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    const u32 e = free_entry(ctx, tm);
    block(ctx, tm, 6);
    if (e == 0) {
        r[0] = kQueueFull;
        return rts(ctx);
    }
    st32(e + queue_entry::kKind, kPaletteListKind);
    st32(e + queue_entry::kList, r[4]);
    r[0] = 0;
    rts(ctx);
}

void f_06011C92(SH2Context& ctx) {
    enter(ctx, r_06011C92);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    const u32 e = free_entry(ctx, tm);
    block(ctx, tm, 6);
    if (e == 0) {
        r[0] = kQueueFull;
        return rts(ctx);
    }
    block(ctx, tm, 12);
    const u32 sets = ld32(kGraphicsIndex + graphics_index::kPaletteSetTable);
    r[2] = ld32(sets + 4 * (r[4] & 0xFFFF));
    st32(e + queue_entry::kKind, kPaletteListKind);
    st32(e + queue_entry::kList, r[2]);
    r[0] = 0;
    rts(ctx);
}

void f_06011BA8(SH2Context& ctx) {
    enter(ctx, r_06011BA8);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    block(ctx, tm, 50);
    for (u32 i = 0; i < kQueueEntries; i++)
        st32(kVramTransferQueue + kQueueEntrySize * i + queue_entry::kKind, 0);
    rts(ctx);
}

void f_06011BEC(SH2Context& ctx) {
    enter(ctx, r_06011BEC);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    serve_vram_transfer_queue(ctx, tm);
}

void f_06011ABC(SH2Context& ctx) {
    enter(ctx, r_06011ABC);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;

    block(ctx, tm, 14);
    push_saved(ctx, 10);
    push(ctx, ctx.pr);
    const u32 destination = ld32(r[15] + 24);
    r[14] = r[4]; // list A
    r[13] = r[5]; // list B
    r[12] = r[6]; // count
    r[11] = r[7]; // level
    if (r[11] == 0) {
        r[4] = r[14];
    } else if (r[11] >= kBlendLevels) {
        block(ctx, tm, 3);
        r[4] = r[13];
    } else {
        // The shadow word at the destination's byte offset from colour RAM.
        block(ctx, tm, 8);
        r[10] = kColourRamShadow + ((destination + (0u - kColourRam)) & ~1u);
        for (u32 i = 0; i < r[12]; i++) {
            block(ctx, tm, 9);
            r[4] = r[14] + 2 * i;
            r[5] = r[13] + 2 * i;
            r[6] = r[11];
            polled_call(ctx, tm, f_0600456A, 0x06011B4A);
            block(ctx, tm, 5);
            st16(r[10] + 2 * i, r[0]);
            branch_poll(ctx, tm);
        }
        r[4] = r[10];
    }
    block(ctx, tm, 15);
    r[5] = destination;
    r[6] = r[12];
    ctx.pr = pop(ctx);
    pop_saved(ctx, 10);
    jump(ctx, f_06011CD0);
}

void f_06011B76(SH2Context& ctx) {
    enter(ctx, r_06011B76);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 20);
    const u32 palettes = ld32(kGraphicsIndex + graphics_index::kPaletteTable);
    r[4] = ld32(palettes + 8 * (r[4] & 0xFFFF) + 4);
    r[5] = ld32(palettes + 8 * (r[5] & 0xFFFF) + 4);
    jump(ctx, f_06011ABC);
}

} // namespace p_mnk
