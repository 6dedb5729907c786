// Explosion objects: a fresh one (phase 0) takes its sizes from its words,
// a converted enemy (phase 1) keeps what it had; the set-up starts the
// explosion script and sounds a bang by size; every later frame steps the
// script, shrinks the sizes toward 0 by a 64th of their start, moves the
// explosion (with half the scroll step added to its velocity, or on linked
// entry 4) and queues its sprite, until the script ends and frees the slot.
#include "recompiled/arcade/stv/display_text/display_text.h"
#include "recompiled/arcade/stv/enemies_bc/enemies_bc.h"
#include "recompiled/arcade/stv/render_queue/render_queue.h"

namespace p_stv {

Routine r_0602F68C{module, 0x0602F68C, f_0602F68C, 93};
Routine r_0602F746{module, 0x0602F746, f_0602F746, 146};
Routine r_0602F88A{module, 0x0602F88A, f_0602F88A, 125};
Routine r_0602F9AC{module, 0x0602F9AC, f_0602F9AC, 124};

namespace {
using namespace enemies_bc;

enum class Motion { none, scroll, linked };

struct ExplosionForm {
    bool second_size; // +96 shrinks by +116 beside +98
    Motion motion;
    SH2Fn queue;
    u32 queue_address;
    u32 at;
};

// One size word toward 0 by its step through the 16-bit step clamp.
void shrink(SH2Context& ctx, const Timing& tm, u32 s, u32 size, u32 step, u32 ret) {
    ctx.r[4] = lds16(s + size);
    ctx.r[5] = 0;
    ctx.r[6] = lds16(s + step);
    st16(s + size, call_fn(ctx, tm, f_0602E8B2, ret));
}

void explosion(SH2Context& ctx, const Routine& self, const ExplosionForm& f) {
    const Timing tm = core_entry(ctx, self);
    u32* r = ctx.r;
    const bool moves = f.motion == Motion::scroll;
    const int lowest = moves ? 13 : 14;
    save(ctx, lowest);
    const u32 s = r[14] = r[4];
    const u32 phase = ld8(s + slot::kPhase);
    if (phase == 0) {
        if (moves) {
            st32(s + slot::kVelocityZ, 0);
            st32(s + slot::kVelocityY, 0);
            st32(s + slot::kVelocityX, 0);
        }
        st16(s + slot::kSizeWord, ld16(s + slot::kWord112));
        if (f.second_size) st16(s + slot::kSecondSize, ld16(s + slot::kWord114));
    }
    if (phase <= 1) {
        st8(s + slot::kCredit, 0);
        st8(s + slot::kHit, 0);
        st16(s + slot::kDrawMode, kExplosionDrawMode);
        st32(s + slot::kPatternTable, kSpritePatternTable);
        st16(s + slot::kPattern, 1);
        st16(s + slot::kColour, kExplosionColour);
        st8(s + slot::kPhase, 2);
        st16(s + slot::kWord114, u32(i32(lds16(s + slot::kSizeWord)) >> 6));
        if (f.second_size) st16(s + slot::kWord116, u32(i32(lds16(s + slot::kSecondSize)) >> 6));
        r[4] = s + slot::kRecord;
        r[5] = kExplosionScript;
        call_fn(ctx, tm, f_060141CC, f.at + 0x40);
        r[4] = i32(lds16(s + slot::kSizeWord)) >= i32(kLargeSize) ? kLargeBang : kSmallBang;
        if (f.motion == Motion::linked) {
            call_fn(ctx, tm, f_06011B44, f.at + 0x56);
            r[4] = s;
            r[5] = kExplosionEntryId;
            restore(ctx, lowest);
            return tail_fn(ctx, tm, f_060136A4, f.at, 0x060136A4);
        }
        restore(ctx, lowest);
        return tail_fn(ctx, tm, f_06011B44, f.at, 0x06011B44);
    }
    if (phase == 2) {
        r[4] = s + slot::kRecord;
        if (i32(call_fn(ctx, tm, f_0601417A, f.at + 0x70)) < 0) {
            st8(s + slot::kKind, 0);
            restore(ctx, lowest);
            return rts(ctx);
        }
        shrink(ctx, tm, s, slot::kSizeWord, slot::kWord114, f.at + 0x80);
        if (f.second_size) shrink(ctx, tm, s, slot::kSecondSize, slot::kWord116, f.at + 0x90);
        if (moves) {
            r[13] = kScrollStepXYZ;
            for (u32 k = 0; k < 3; k++) {
                const u32 v = s + slot::kVelocityX + 4 * k;
                st32(v, ld32(v) + u32(i32(ld32(r[13] + 4 * k)) >> 1));
            }
            r[4] = s;
            call_fn(ctx, tm, f_06014380, f.at + 0xB0);
        }
        if (f.motion == Motion::linked) {
            r[4] = s;
            call_fn(ctx, tm, f_06013728, f.at + 0xA0);
        }
        r[4] = s + slot::kRecord;
        restore(ctx, lowest);
        return tail_fn(ctx, tm, f.queue, f.at, f.queue_address);
    }
    restore(ctx, lowest);
    rts(ctx);
}

constexpr ExplosionForm kStill{false, Motion::none, f_0600ECAA, 0x0600ECAA, 0x0602F68C};
constexpr ExplosionForm kDriftingTwoSizes{true, Motion::scroll, f_0600ECD4, 0x0600ECD4, 0x0602F746};
constexpr ExplosionForm kOnEntry{true, Motion::linked, f_0600ECD4, 0x0600ECD4, 0x0602F88A};
constexpr ExplosionForm kDrifting{false, Motion::scroll, f_0600ECAA, 0x0600ECAA, 0x0602F9AC};
} // namespace

void f_0602F68C(SH2Context& ctx) {
    explosion(ctx, r_0602F68C, kStill);
}
void f_0602F746(SH2Context& ctx) {
    explosion(ctx, r_0602F746, kDriftingTwoSizes);
}
void f_0602F88A(SH2Context& ctx) {
    explosion(ctx, r_0602F88A, kOnEntry);
}
void f_0602F9AC(SH2Context& ctx) {
    explosion(ctx, r_0602F9AC, kDrifting);
}

} // namespace p_stv
