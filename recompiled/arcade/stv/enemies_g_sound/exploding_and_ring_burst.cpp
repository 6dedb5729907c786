// Two ends of an enemy that keep its slot: the exploding enemy plays its own
// break-up and throws one secondary explosion a frame to a random place
// within the spread of its set-up word, until its count is used or its
// animation ends; the ring burst waits its delay, releases its count of
// moving explosions at even headings from a random start, one a frame, waits
// as long again and frees the slot.
#include "recompiled/arcade/stv/enemies_g_sound/enemies_g_sound.h"

namespace p_stv {

Routine r_060485A0{module, 0x060485A0, f_060485A0, 263};
Routine r_060487AE{module, 0x060487AE, f_060487AE, 383};

namespace {
using namespace enemies_g;

// The ring's handlers: kinds 0-2 take the moving explosions of kinds 3-5.
constexpr u32 ring_handler(u32 kind) {
    return kind < 3 ? kExplosionKindTable[kind + 3] : kExplosionKindTable[kind];
}
constexpr u32 kAnimated = 0x0001, kReleasing = 0x0010;
constexpr u32 kMinimumDelay = 1, kMaximumDelay = 10;
constexpr u32 kFullTurn = 0x00010000;
constexpr u32 kBehind = 0x00020000; // the ring's objects start 2.0 farther away

// The break-up of the enemy's own sprite after its exit shot.
void finish_enemy(Handler& h, u32 kind, u32 off) {
    h.release(off);
    h.fire_shots(off + 0x12);
    h.ctx.r[5] = kind;
    h.fn4(f_06049850, h.record(), off + 0x22);
}

void exploding_frame(Handler& h) {
    const u32 obj = h.obj;
    if (i32(h.fn4(f_0601417A, h.record(), 0x9A)) < 0) {
        st8(obj + slot::kKind, 0);
        enemies_bc::restore(h.ctx, 14);
        return rts(h.ctx);
    }
    const i32 count = sword(obj + slot::kWord122);
    st16(obj + slot::kWord122, u32(count + 1));
    // With no handler kept (kinds 9-15) nothing is thrown: an object with a
    // zero handler would send the runner to address 0.
    if (sword(obj + slot::kWord114) > count && ld32(obj + slot::kKept) != 0) {
        st32(kSecondaryTemplate + tmpl::kHandler, ld32(obj + slot::kKept));
        h.ctx.r[5] = kSecondaryTemplate;
        h.ctx.r[6] = kSpawnFirst;
        h.ctx.r[7] = kSpawnCount;
        const u32 thrown = h.fn4(f_0602826E, h.record(), 0xC6);
        if (thrown != 0) st32(thrown + slot::kEntry, ld32(obj + slot::kEntry));
    }
    const u32 kind = explosion_kind(h.control());
    if (kind >= 6 && kind <= 8) h.fn4(f_06042232, obj, 0xEA);
    if (kind >= 3 && kind <= 8) {
        h.fn4(f_060277D4, h.record(), 0xFA);
        h.fn4(f_06014380, obj, 0x104);
    }
    h.ctx.r[4] = h.record();
    h.tail(14, f_0600E352);
}

// Step 4 of a burst frame: one object out at start heading + k x step.
void release_one(Handler& h) {
    SH2Context& ctx = h.ctx;
    const u32 obj = h.obj;
    st32(kRingList, ld32(obj + slot::kKept));
    if (const u32 object = h.spawn_list(kRingList, 0x22A); object != 0) {
        st16(obj + slot::kWord88, (h.random(0x236) & 0xFF) + 128);
        const i32 k = sword(obj + slot::kWord126);
        st16(obj + slot::kWord92, u32(sword(obj + slot::kWord90) * k + sword(obj + slot::kHeading)));
        st32(object + slot::kX, ld32(obj + slot::kX));
        st32(object + slot::kY, ld32(obj + slot::kY));
        st32(object + slot::kZ, ld32(obj + slot::kZ) - kBehind);
        ctx.r[5] = lds16(obj + slot::kWord92);
        ctx.r[6] = lds16(kRingRadii + 2 * ld16(obj + slot::kWord116));
        h.fn4(f_06014570, object + slot::kX, 0x27C);
        const i32 speed = sword(obj + slot::kWord88);
        ctx.r[5] = lds16(obj + slot::kWord92);
        ctx.r[6] = u32(speed < 0 ? -speed : speed);
        h.fn4(f_060423E0, object + slot::kVelocityX, 0x29C);
        st32(object + slot::kEntry, ld32(obj + slot::kEntry));
        st8(object + slot::kPhase, 1);
    }
    st16(obj + slot::kWord126, ld16(obj + slot::kWord126) + 1);
}

void burst_frame(Handler& h) {
    const u32 obj = h.obj;
    const u32 flags = ld16(obj + slot::kWord118);
    if (flags & kAnimated) {
        if (i32(h.fn4(f_0601417A, h.record(), 0x1B0)) < 0)
            st16(obj + slot::kWord118, flags ^ kAnimated);
        else
            h.fn4(f_0600E352, h.record(), 0x1C0);
    }
    if ((ld16(obj + slot::kWord118) & kReleasing) == 0) {
        const u32 delay = (ld8(obj + slot::kByte96) - 1) & 0xFF;
        st8(obj + slot::kByte96, delay);
        if (delay == 0) {
            st16(obj + slot::kWord118, ld16(obj + slot::kWord118) | kReleasing);
            st8(obj + slot::kByte96, ld8(obj + slot::kByte97));
        }
        return;
    }
    if (sword(obj + slot::kWord126) >= sword(obj + slot::kWord114)) {
        const u32 wait = ld8(obj + slot::kByte96);
        if (wait != 0)
            st8(obj + slot::kByte96, wait - 1);
        else
            st8(obj + slot::kKind, 0);
        return;
    }
    release_one(h);
}
} // namespace

void f_060485A0(SH2Context& ctx) {
    Handler h(ctx, r_060485A0);
    const u32 phase = h.phase();
    if (phase > 2) return rts(ctx);
    enemies_bc::save(ctx, 14);
    const u32 obj = h.obj;
    if (phase <= 1) {
        const u32 kind = explosion_kind(h.control());
        finish_enemy(h, kind, 0x18);
        const u32 spread = ld16(obj + slot::kWord122);
        ctx.r[4] = sbyte_high(spread);
        st32(kSecondaryTemplate + tmpl::kHalfWidthX, h.fn(f_06057B4C, 0x48));
        ctx.r[4] = spread & 0xFF;
        st32(kSecondaryTemplate + tmpl::kHalfWidthY, h.fn(f_06057B4C, 0x56));
        h.keep_explosion(kind);
        st16(obj + slot::kWord114, ld16(obj + slot::kWord114) & 0xFF);
        st16(obj + slot::kWord122, 0);
        st8(obj + slot::kPhase, 2);
    }
    exploding_frame(h);
}

void f_060487AE(SH2Context& ctx) {
    Handler h(ctx, r_060487AE);
    const u32 phase = h.phase();
    if (phase > 2) return rts(ctx);
    enemies_bc::save(ctx, 13);
    push(ctx, ctx.macl);
    const u32 obj = h.obj;
    if (phase <= 1) {
        const u32 kind = explosion_kind(h.control());
        finish_enemy(h, kind, 0x1C);
        if (kind < kExplosionKinds) st32(obj + slot::kKept, ring_handler(kind));
        st16(obj + slot::kWord114, ld16(obj + slot::kWord114) & 0xFF);
        ctx.r[1] = kind;
        ctx.r[0] = 3;
        st16(obj + slot::kWord116, h.fn(f_060531F4, 0xEE));
        st16(obj + slot::kWord118, kAnimated);
        st16(obj + slot::kWord126, 0);
        u32 delay = ld8(obj + slot::kByte97) & 0x0F;
        if (delay == 0)
            delay = kMinimumDelay;
        else if (delay > kMaximumDelay)
            delay = kMaximumDelay;
        st8(obj + slot::kByte97, delay);
        st8(obj + slot::kByte96, delay);
        st16(obj + slot::kHeading, h.random(0x13A) & 0xFF00);
        ctx.r[1] = kFullTurn;
        ctx.r[0] = lds16(obj + slot::kWord114);
        st16(obj + slot::kWord90, h.fn(f_06053098, 0x150));
        st8(obj + slot::kPhase, 2);
    }
    burst_frame(h);
    ctx.macl = pop(ctx);
    enemies_bc::restore(ctx, 13);
    rts(ctx);
}

} // namespace p_stv
