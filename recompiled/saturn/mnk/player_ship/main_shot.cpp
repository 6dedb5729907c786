// The main shot: a press of the fire button starts the fire sequence of the
// player's weapon level, whose steps each fire one volley of shot objects
// beside the ship with the level's shot sound, then wait their own frames.
// The volley routine is a second SH-2 routine that this one enters by a
// branch, so its return is this routine's return.
#include "recompiled/saturn/mnk/main_loop/main_loop.h"
#include "recompiled/saturn/mnk/c_runtime/c_runtime.h"
#include "recompiled/saturn/mnk/enemies_a/enemies_a.h"
#include "recompiled/saturn/mnk/main_loop/mode_calls.h"
#include "recompiled/saturn/mnk/module.h"
#include "recompiled/saturn/mnk/object_helpers/object_helpers.h"
#include "recompiled/saturn/mnk/player_ship/player_ship.h"
#include "recompiled/saturn/mnk/player_ship/player_ship_memory.h"
#include "runtime/video/roster.h"

namespace p_mnk {

Routine r_06018ACC{module, 0x06018ACC, f_06018ACC, 104};

namespace {
constexpr u32 kTopLevel = 5;
constexpr u32 kTrainingMode = 14;
constexpr u32 kDouble65536High = 0x40F00000;
constexpr u32 kOneAndAHalf = 0x00018000;
constexpr u32 kFourthShotMark = 0x8000;
constexpr u32 kFourthAsKind2 = 0x0009;

namespace shot {
constexpr u32 kLaterPattern = 122;
constexpr u32 kFourthMark = 124;
} // namespace shot

// The fire button: A in the training mode, else the player's setting.
u32 fire_mask(u32 p) {
    return ld8(kModeByte) == kTrainingMode ? kButtonA : ld16(kControlSettings + kControlRecordSize * p);
}

// w x 1.5 in 16.16, formed as the game does: the word as a double, times
// 65536.0, truncated, then the 16.16 product with 1.5. The product lands in
// the 8 bytes after the operands, on top of the stack once they are popped.
u32 offset_units(SH2Context& ctx, const Timing& tm, u32 word, u32 ret) {
    u32* r = ctx.r;
    block(ctx, tm, 6);
    r[15] -= 8;
    const u32 area = r[15];
    r[0] = exts16(word);
    push(ctx, area);
    polled_call(ctx, tm, f_060571A4, ret);
    block(ctx, tm, 12);
    push(ctx, 0);
    push(ctx, kDouble65536High);
    push(ctx, ld32(area + 4));
    push(ctx, ld32(area));
    push(ctx, area);
    polled_call(ctx, tm, f_0605729C, ret + 14);
    polled_call(ctx, tm, f_06057118, ret + 18);
    block(ctx, tm, 3);
    r[4] = r[0];
    r[5] = kOneAndAHalf;
    polled_call(ctx, tm, f_0605B2CC, ret + 24);
    return r[0];
}

bool flies_fourth(u32 p) {
    return p <= 1 && roster::fourth[p];
}

// The fourth ship's shots carry a mark and one more hit value.
void mark_fourth_ship(u32 o, u32 p) {
    if (!ostrel_has_lock_state()) return;
    if (flies_fourth(p) || (ld16(kShipKind2Word) == kFourthAsKind2 && ld32(kShipType) == 2)) {
        st16(o + shot::kFourthMark, kFourthShotMark);
        st8(o + obj::kDamage, ld8(o + obj::kDamage) + 1);
    } else {
        st16(o + shot::kFourthMark, 0);
    }
}

// The volley routine, r4 the ship: one fire step.
void volley(SH2Context& ctx, const Timing& tm) {
    u32* r = ctx.r;
    block(ctx, tm, 14);
    push_saved(ctx, 8);
    push(ctx, ctx.pr);
    r[14] = r[4];
    const u32 ship = r[14];
    const u32 p = ld32(kCurrentPlayer);
    r[13] = ld32(kFireStepPointer + 4 * p); // the step
    const u32 v = lds16(r[13]);
    st8(kShotCountdowns + p, ld8(r[13] + 3));
    r[12] = lds16(kBombFirstSlot + 2 * p); // the main shots take the bombs' range of 44 slots
    positional_sound(ctx, tm, ld32(kShotSounds + 4 * ld8(kWeaponLevels + p)), ld32(ship + obj::kX),
                     ld32(ship + obj::kZ), 0x0601891A);
    polled_call(ctx, tm, f_0605B91E, 0x06018934);
    block(ctx, tm, 18);
    r[11] = r[0]; // the random bits, one shot further each shot
    const u32 cp = ld32(kCurrentPlayer);
    const u32 base = flies_fourth(cp) ? kFourthVolleyTable : kVolleyTable;
    r[10] = ld32(base + 32 * (ld32(kShipType) - 1) + 4 * v); // the shot list
    while (i32(lds16(r[10])) >= 0) {
        block(ctx, tm, 5);
        r[4] = kMainShotHandler;
        r[5] = r[12];
        r[6] = kMainShotRange;
        polled_call(ctx, tm, f_06007C38, 0x06018980);
        block(ctx, tm, 3);
        if (r[0] == 0) break;
        r[9] = r[0];
        const u32 o = r[9];
        const u32 n = ld16(r[10]);
        r[10] += 2;
        r[8] = kShipShotTable + exts16(12 * n);
        const u32 e = r[8];
        const u32 dx = offset_units(ctx, tm, ld16(e + 0), 0x060189A0);
        block(ctx, tm, 4);
        st32(o + obj::kX, ld32(ship + obj::kX) + dx);
        const u32 dy = offset_units(ctx, tm, ld16(e + 2), 0x060189D8);
        block(ctx, tm, 40);
        st32(o + obj::kY, ld32(ship + obj::kY) + dy);
        st32(o + obj::kZ, ld32(ship + obj::kZ));
        st16(o + obj::kSpeed, ld16(e + 4));
        st16(o + obj::kHeading, ld16(e + 6));
        st8(o + obj::kDamage, ld16(e + 8));
        st16(o + shot::kLaterPattern, ld16(e + 10));
        st8(o + obj::kCredit, ld8(ship + obj::kCredit) & 3);
        st16(o + obj::kPattern, r[11]);
        mark_fourth_ship(o, cp);
        r[11] = u32(i32(r[11]) >> 1);
        branch_poll(ctx, tm);
    }
    block(ctx, tm, 10);
    st32(kFireStepPointer + 4 * p, r[13] + 4);
    r[0] = ld8(kShotCountdowns + p);
    ctx.pr = pop(ctx);
    pop_saved(ctx, 8);
    rts(ctx);
}
} // namespace

void f_06018ACC(SH2Context& ctx) {
    enter(ctx, r_06018ACC);
    const Timing tm = timing_at_entry(ctx, ModuleFamily::SaturnMain);
    u32* r = ctx.r;
    block(ctx, tm, 10);
    push(ctx, r[14]);
    push(ctx, ctx.pr);
    r[14] = r[4];
    auto undo_frame = [&] {
        ctx.pr = pop(ctx);
        r[14] = pop(ctx);
    };
    const u32 p = ld32(kCurrentPlayer);
    const u32 t = ld8(kShotCountdowns + p);
    if (t != 0) {
        block(ctx, tm, 5);
        st8(kShotCountdowns + p, t - 1);
        if (((t - 1) & 0xFF) != 0) {
            undo_frame();
            return rts(ctx);
        }
    } else {
        block(ctx, tm, 12);
        if ((ld16(kPressedButtons) & fire_mask(p) & 0xFFFF) == 0) {
            undo_frame();
            return rts(ctx);
        }
        block(ctx, tm, 8);
        if (ld8(kWeaponLevels + p) >= kTopLevel && ld8(kWeaponBonusChain) == 0) {
            r[4] = r[14];
            r[5] = kTopLevel - 1;
            polled_call(ctx, tm, f_060193E4, 0x06018B40);
        }
        block(ctx, tm, 8);
        st32(kFireStepPointer + 4 * p, ld32(kFireSequenceStart + 4 * p));
    }
    r[4] = r[14];
    undo_frame();
    volley(ctx, tm);
}

} // namespace p_mnk
