// The handler of an emitter object: it draws nothing and never moves, spawns
// its children from an emitter_table entry, one attempt every interval
// frames after a first delay, and frees its slot with the last attempt. An
// attempt that finds slots 208-255 full is lost but still counts.
#include "recompiled/saturn/mnk/enemies_b/enemies_b.h"
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/math_vdp1/math_vdp1.h"

namespace p_mnk {

Routine r_0603105E{module, 0x0603105E, f_0603105E, 291};

namespace {
using namespace helper_slot;

namespace emitter_entry {
constexpr u32 kMode = 0;
constexpr u32 kCount = 2;
constexpr u32 kFirstDelay = 4;
constexpr u32 kInterval = 6;
constexpr u32 kHandler = 8;
constexpr u32 kX = 12; // x, y, z whole-unit words
constexpr u32 kHeading = 18;
constexpr u32 kFirstWord = 20;
constexpr u32 kSecondWord = 22;
} // namespace emitter_entry

constexpr u32 kAttemptsLeft = enemy_slot::kTimer;
constexpr u32 kWait = b_slot::kStayTimer;
constexpr u32 kStateBytes = 0x90; // +0x90 and +0x91, cleared at the start

// The entry named by the word +112, its offset formed in 16 bits.
u32 entry_of(u32 emitter) {
    return kit::kEmitterTable + exts16(lds16(emitter + slot::kStartWord) * kit::kEmitterEntrySize);
}

// A jitter of -16 to +15 whole units from bits 16-20 of a random draw.
u32 jitter(const HandlerCode& c, u32 jsr) {
    return (c.call(f_0605B91E, jsr) & 0x001F0000) - 0x00100000;
}

// The child placed by the entry's mode; false for a mode that places nothing.
bool place_child(const HandlerCode& c, u32 emitter, u32 entry, u32 child) {
    const u32 mode = lds16(entry + emitter_entry::kMode);
    if (mode > 4) return false;
    u32 offset[3];
    for (u32 k = 0; k < 3; k++) {
        c.run(0x8C + 0x0A * k, 0x92 + 0x0A * k, 5);
        offset[k] = c.call(f_0605B2F4, 0x92 + 0x0A * k, lds16(entry + emitter_entry::kX + 2 * k));
    }
    const u32 px = ld32(emitter + kX), py = ld32(emitter + kY), pz = ld32(emitter + kZ);
    u32 x = offset[0], y = offset[1], z = offset[2];
    switch (mode) {
    case 0:
        c.run(0xB0, 0xBE, 8);
        break;
    case 1:
        c.run(0xC0, 0xDA, 16);
        x += px;
        y += py;
        z += pz;
        break;
    case 2:
        c.run(0xDC, 0xF2, 14);
        x += px;
        y += py;
        break;
    case 3: {
        c.run(0xF4, 0x11A, 22);
        const u32 x_min = ld32(kPlayBounds);
        const i32 span = i32(ld32(kPlayXMax) - x_min);
        x += x_min + u32(span / 2);
        y += ld32(kPlayYMin);
        break;
    }
    case 4: {
        c.run(0x11C, 0x122, 5);
        const u32 j1 = jitter(c, 0x122);
        c.run(0x126, 0x12A, 3);
        const u32 j2 = jitter(c, 0x12A);
        c.run(0x12E, 0x14C, 18);
        x += px + j1;
        y += py + j2;
        break;
    }
    }
    st32(child + kX, x);
    st32(child + kY, y);
    st32(child + kZ, z);
    return true;
}
} // namespace

void f_0603105E(SH2Context& ctx) {
    const HandlerCode c(ctx, r_0603105E);
    u32* r = ctx.r;
    c.run(0x00, 0x10, 12);
    push_saved(ctx, 11);
    push(ctx, r[8]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    const u32 state = ld8(r[14] + slot::kPhase);
    if (state <= 1) {
        if (state == 0) {
            c.run(0x12, 0x3E, 22);
            st8(r[14] + slot::kKind, kit::kEmitterKind);
            st8(r[14] + kStateBytes, 0);
            st8(r[14] + kStateBytes + 1, 0);
            r[13] = entry_of(r[14]);
            st16(r[14] + kAttemptsLeft, ld16(r[13] + emitter_entry::kCount));
            st16(r[14] + kWait, ld16(r[13] + emitter_entry::kFirstDelay));
            st8(r[14] + slot::kPhase, ld8(r[14] + slot::kPhase) + 1);
        }
        c.run(0x40, 0x48, 6);
        const u32 wait = ld16(r[14] + kWait);
        if (wait != 0) {
            c.run(0x4A, 0x50, 5);
            st16(r[14] + kWait, wait - 1);
        } else {
            c.run(0x52, 0x80, 20);
            r[13] = entry_of(r[14]);
            r[12] = c.call(f_06007CEC, 0x80, ld32(r[13] + emitter_entry::kHandler), kit::kEmitterFirstSlot,
                           kit::kEmitterSlots);
            c.run(0x84, 0x8A, 4);
            if (r[12] != 0 && place_child(c, r[14], r[13], r[12])) {
                c.run(0x14E, 0x16E, 18);
                st16(r[12] + kHeading, ld16(r[13] + emitter_entry::kHeading) << 8);
                st16(r[12] + enemy_slot::kWordA, ld16(r[13] + emitter_entry::kFirstWord));
                st16(r[12] + enemy_slot::kWordB, ld16(r[13] + emitter_entry::kSecondWord));
            }
            c.run(0x170, 0x17E, 9);
            const u32 left = (ld16(r[14] + kAttemptsLeft) - 1) & 0xFFFF;
            st16(r[14] + kAttemptsLeft, left);
            if (left == 0) {
                c.run(0x180, 0x184, 3);
                st8(r[14] + slot::kKind, 0);
            } else {
                c.run(0x186, 0x19A, 12);
                st16(r[14] + kWait, ld16(r[13] + emitter_entry::kInterval));
                st16(r[14] + kWait, ld16(r[14] + kWait) - 1);
            }
        }
    }
    c.run(0x21E, 0x22E, 12);
    ctx.pr = pop(ctx);
    r[8] = pop(ctx);
    pop_saved(ctx, 11);
    rts(ctx);
}

} // namespace p_mnk
