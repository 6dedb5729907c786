// Explosion effects in two looks: each sets itself up once (kinds 3 and 4
// come to rest first on a new slot), plays its script and frees the slot on
// the script's end; kinds 3 to 5 and the variant drift with their velocity
// plus the scroll step. The variant plays no sound and registers a hit entry
// in one frame out of 16; it keeps the player and hit-class bytes that its
// spawner gave it, so its entries act like those of the ring it belongs to.
#include "recompiled/arcade/stv/display_text/object_library.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a.h"
#include "recompiled/arcade/stv/enemies_a/enemies_a_helpers.h"
#include "recompiled/arcade/stv/enemy_shots/enemy_shots.h"

namespace p_stv {

Routine r_06028F6C{module, 0x06028F6C, f_06028F6C, 64};
Routine r_06028FEC{module, 0x06028FEC, f_06028FEC, 98};
Routine r_060290B0{module, 0x060290B0, f_060290B0, 64};
Routine r_06029130{module, 0x06029130, f_06029130, 98};
Routine r_060291EC{module, 0x060291EC, f_060291EC, 64};
Routine r_0602926C{module, 0x0602926C, f_0602926C, 94};
Routine r_06029328{module, 0x06029328, f_06029328, 75};

namespace {
using namespace enemies_a;

struct Look {
    u32 script, patterns, colour, sound_base;
};
constexpr Look kFirstLook{kExplosionScript, kSpritePatternTable, 0x06B0, 0x22};
constexpr Look kSecondLook{kExplosionScript2, kExplosionPatternTable, 0x0680, 0x20};
constexpr u32 kDrawFlags = 0x0080;
constexpr u32 kVariantDrawFlags = 0x1080;
constexpr u32 kHitExtent = 0x000A0000;
constexpr u32 kRunning = 2;

struct Kind {
    const Look& look;
    bool drifts;
    bool rests_when_new; // phase 0 clears the velocity
    SH2Fn draw;
};

void set_look(u32 self, const Look& look, u32 flags) {
    st16(self + slot::kDrawMode, flags);
    st32(self + slot::kPatternTable, look.patterns);
    st16(self + slot::kPattern, 1);
    st16(self + slot::kColour, look.colour);
    st8(self + object::kPhase, kRunning);
}

// The script step, freeing the slot at its end; then the drift. false when freed.
bool run_frame(SH2Context& ctx, const Timing& tm, u32 self, bool drifts, u32 a) {
    if (i32(animation_step(ctx, tm, self + slot::kRecord, a)) < 0) {
        st8(self + object::kKind, 0);
        return false;
    }
    if (drifts) {
        via_r4(ctx, tm, f_060277D4, self + slot::kRecord, a + 0x0A);
        via_r4(ctx, tm, f_06014380, self, a + 0x12);
    }
    return true;
}

void effect(SH2Context& ctx, const Routine& self_routine, const Kind& kind) {
    const Timing tm = core_entry(ctx, self_routine);
    const u32 self = ctx.r[4];
    const u32 a = self_routine.address;
    const u32 phase = ld8(self + object::kPhase);
    push(ctx, ctx.pr);
    if (phase <= 1) {
        if (kind.rests_when_new && phase == 0) {
            st32(self + slot::kVelocityZ, 0);
            st32(self + slot::kVelocityY, 0);
            st32(self + slot::kVelocityX, 0);
        }
        st8(self + slot::kHitFlags, 0);
        st8(self + slot::kHitClass, 0);
        set_look(self, kind.look, kDrawFlags);
        animation_start(ctx, tm, self + slot::kRecord, kind.look.script, a + 0x2C);
        const u32 v = random_number(ctx, tm, a + 0x32);
        ctx.pr = pop(ctx);
        ctx.r[4] = kind.look.sound_base + (v & 1);
        branch_poll(ctx, tm);
        return jump(ctx, f_06011B44);
    }
    if (phase == kRunning && run_frame(ctx, tm, self, kind.drifts, a + 0x40)) {
        ctx.pr = pop(ctx);
        return queue_tail(ctx, tm, kind.draw, self + slot::kRecord);
    }
    ctx.pr = pop(ctx);
    rts(ctx);
}
} // namespace

void f_06028F6C(SH2Context& ctx) {
    effect(ctx, r_06028F6C, {kFirstLook, false, false, f_0600E352});
}
void f_060290B0(SH2Context& ctx) {
    effect(ctx, r_060290B0, {kFirstLook, false, false, f_0600DBAE});
}
void f_060291EC(SH2Context& ctx) {
    effect(ctx, r_060291EC, {kSecondLook, false, false, f_0600E352});
}
void f_06028FEC(SH2Context& ctx) {
    effect(ctx, r_06028FEC, {kFirstLook, true, true, f_0600E352});
}
void f_06029130(SH2Context& ctx) {
    effect(ctx, r_06029130, {kFirstLook, true, true, f_0600DBAE});
}
void f_0602926C(SH2Context& ctx) {
    effect(ctx, r_0602926C, {kSecondLook, true, false, f_0600E352});
}

void f_06029328(SH2Context& ctx) {
    const Timing tm = core_entry(ctx, r_06029328);
    const u32 self = ctx.r[4];
    const u32 phase = ld8(self + object::kPhase);
    push(ctx, ctx.pr);
    if (phase <= 1) {
        set_look(self, kSecondLook, kVariantDrawFlags);
        ctx.pr = pop(ctx);
        ctx.r[4] = self + slot::kRecord;
        ctx.r[5] = kSecondLook.script;
        branch_poll(ctx, tm);
        return jump(ctx, f_060141CC);
    }
    if (phase == kRunning && run_frame(ctx, tm, self, true, 0x06029350)) {
        ctx.r[4] = self + slot::kRecord;
        polled_call(ctx, tm, f_0600E352, 0x06029372);
        if ((ld32(kPlayFrameCounter) & 15) == lds16(self + slot::kHitPhase)) {
            ctx.pr = pop(ctx);
            ctx.r[4] = self;
            ctx.r[5] = kHitExtent;
            branch_poll(ctx, tm);
            return jump(ctx, f_06026680);
        }
    }
    ctx.pr = pop(ctx);
    rts(ctx);
}

} // namespace p_stv
