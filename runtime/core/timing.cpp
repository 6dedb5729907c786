// The block and branch charges and the graphics decoders' transfer records.
#include "runtime/core/timing.h"

#include "runtime/core/frame.h"

namespace ostrel_timing {
namespace {
// Turns work into poll ticks in two ways. Block and branch charges on the master share one
// counter, pending_issue_units, which holds what has not yet made a tick. The graphics decoders
// instead get a record built from the caller's PR, stack words and the mode halfword, and that
// record keeps its own remainder. The call-site tests therefore have to run at the decoder's
// entry, while PR and the stack are still the caller's.
inline bool master(const SH2Context& ctx) { return ctx.cpu == 0; }

inline void charge_units(SH2Context& ctx, u32 units) {
    // Summed in 64 bits so a large charge cannot wrap. With 10 pending and 25 charged, n is 35:
    // two ticks, 5 left over.
    const u64 n = u64(pending_issue_units) + units;
    // Stored before the ticks, since a tick may deliver an interrupt whose handler charges units
    // to the same counter.
    pending_issue_units = u32(n % 15);
    for (u64 k = n / 15; k > 0; k--) tick(ctx);
}

// The caller's state, as the decoders' entry finds it.
inline u32 word(u32 address) { return ld32(address); }
inline u32 mode_halfword() { return wram::get16(g_wram_h, 0x0608FFB8 & 0xFFFFF); }
inline bool load_timing() { return p_mnk::saturn_load_timing == 1; }
// A stage overlay is loaded: its first four instruction words push r14-r11.
inline bool overlay_signature() {
    return wram::get32(g_wram_h, 0x0E0000) == 0x2FE62FD6 && wram::get32(g_wram_h, 0x0E0004) == 0x2FC62FB6;
}

GraphicsTransfer record(bool enable, u32 width, u32 multiplier, u32 divisor, bool cycle_mode) {
    return {enable, width, multiplier, divisor, cycle_mode, 0, 0xFFFFFFFF};
}
}  // namespace

void advance(SH2Context& ctx, u32 units) {
    if (combat_active == 1 && master(ctx)) charge_units(ctx, units);
}

void branch_poll(SH2Context& ctx) {
    if (fast_combat == 1 && master(ctx)) {
        // Here the counter counts branches, not issue units: fourteen return early and the
        // fifteenth resets it.
        if (++pending_issue_units < 15) return;
        pending_issue_units = 0;
    }
    if (combat_active == 1 && master(ctx)) return;
    tick(ctx);
}

void GraphicsTransfer::advance(SH2Context& ctx, u32 steps) {
    // A zero divisor would never let the loop end; such a record charges nothing.
    if (!enable || divisor == 0) return;
    // At divisor 220 a tick takes 44 steps; at 229, 46 steps make 230 units, so one tick and 1
    // unit carried to the next call.
    accumulator += 5 * steps;
    while (accumulator >= divisor) {
        accumulator -= divisor;
        tick(ctx);
    }
}

GraphicsTransfer sprite_transfer(const SH2Context& ctx) {
    const u32 pr = ctx.pr, sp = ctx.r[15];
    const bool lt = load_timing();
    const bool m = lt && mode_halfword() == 0x0601;
    bool a = false, b = false;
    if (pr == 0x0600DB94 || pr == 0x0600DC10 || pr == 0x0600DC3A || pr == 0x0600DC60)
        a = lt && word(sp + 8) == 0x0600DD78;
    else if (pr == 0x060118EC)
        b = lt && word(sp + 8) == 0x06023714;
    // A narrower case of a: two words further up the stack must match too, and then no overlay is
    // needed.
    const bool e = pr == 0x0600DC60 && a && word(sp + 40) == 0x0600DDC6 && word(sp + 64) == 0x06014872;
    bool enable = b || e || m;
    // Site a alone counts only while the stage overlay is loaded.
    if (!enable && a) enable = overlay_signature();
    return record(enable, b ? 8 : 16, 20, (e || m) ? 229 : 220, m);
}

GraphicsTransfer tile_transfer(const SH2Context& ctx) {
    const u32 pr = ctx.pr, sp = ctx.r[15];
    const bool lt = load_timing();
    bool enable = false, deep = false;
    // Stays 0 unless PR is 0x060117EE under load timing, so the key tests below fail for other
    // callers.
    u32 key = 0;
    if (lt) {
        if (pr == 0x06051A04) {
            enable = overlay_signature();
        } else if (pr == 0x060119FE) {
            enable = word(sp + 4) == 0x06008804 || overlay_signature();
        } else if (pr == 0x060117EE) {
            key = word(sp);
            deep = key == 0x0600B34C || key == 0x0600B350 || key == 0x0600B35C;
            enable = deep || overlay_signature();
        }
    }
    const bool m = lt && mode_halfword() == 0x0601;
    // In this mode an unrecognised caller is still charged, with default costs.
    if (m && !enable) return record(true, 16, 20, 229, true);

    u32 width, multiplier, divisor;
    if (deep) {
        const u32 t = word(sp + 32);
        const bool o = overlay_signature();
        const bool l = o || t == 0x0600BFA8;
        // The stack word wins over the overlay: 6 on a match, else 8 with the overlay, else 9.
        width = t == 0x0600BFA8 ? 6 : l ? 8 : 9;
        multiplier = l ? 12 : 20;
        divisor = o ? 224 : 220;
    } else {
        bool k = false, s = false, plain = false;
        if (key == 0x06024F42) {
            if (word(sp + 24) == 0x0605D6D2) {
                k = true;
                s = overlay_signature();
            } else {
                plain = true;
            }
        } else if (key == 0x060E1532) {
            k = true;
            s = overlay_signature();
        } else if (key == 0x060E7F98) {
            s = overlay_signature();
        }
        if (plain) {
            width = 16, multiplier = 20, divisor = 220;
        } else {
            width = s ? 8 : 16;
            multiplier = s ? 12 : 20;
            divisor = k && overlay_signature() ? 231 : 220;
        }
    }
    // The mode replaces only the divisor; width and multiplier stay as the call site chose them.
    if (m) divisor = 229;
    return record(enable, width, multiplier, divisor, m);
}

}  // namespace ostrel_timing
